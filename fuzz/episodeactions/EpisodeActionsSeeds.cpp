// Seeds of the episodeactions target: the executor's rows with blocks and run counters, actions that queue
// themselves with tiny and far delays, a piece deletion whose action queues its own piece again, and a cut one.
#include <string>

#include "support/SeedWriter.h"

namespace
{

const char kSeedRows[] = R"(<Episode><Actions>
<Action Name="a_init" Ref="3"><if Ret="1"><RefQual Type="Obj" par_i1="3"/><Actions><Run Type="Action" par1="rows"/>
</Actions></if><if><RefNoQual Type="Obj" par_i1="1"/><Actions><Run Type="Sound" par1="s"/></Actions></if>
<Visible Type="Obj" par1="o" par2="w" par3="s"/></Action>
<Action Name="rows" Ret="0"><Visible Type="ObjTri" par1="t" par2="s"/><Visible Type="Sadanie_simple" par1="g"
 par2="n" par3="camera"/><Open Type="Sadanie_simple" par1="region" par2="r" key_tips="k"/>
<Open Type="Sadanie_complex" par1="find" par2="gem" par_i1="1"/><Open Type="Sadanie_complex" par1="push" par2="box"/>
<OpenAlwaysPick Type="Sadanie_complex" par1="hog" par2="h"/><Open Type="Level" par1="lv" par2="Global"/>
<Open Type="Level" par1="lv"/><Add Type="Predmet" par1="key" par2="predmet_menu" par_i1="2"/>
<Add Type="Music" par1="m"/><Add Type="GlobalAmbientSound" par1="l"/><Add Type="InteractivePredmet" par1="i"
 par2="g" par3="n" par4="simple"/><Delete Type="Sadanie_simple" par1="f2phog" par2="v"/>
<Delete Type="Sadanie_complex" par1="push" par2="box"/><Delete Type="Predmet" par1="key"/>
<Delete Type="Sadanie_complex_kusok" par1="find" par2="gem" par_i1="1"/><Run Type="End"/><Run Type="End" par1="s"/>
<Run Type="ActionE" par1="rows" par2="global"/><Run Type="Region" par1="reg" par_f1="1"/><Run Type="Beg" par1="s"/>
<Run Type="Rolik" par1="intro"/><Run Type="AmbientSound" par1="a" par_i1="50"/><Run Type="Musik" par1="m"/>
<Run Type="Music" par1="m"/><Run Type="BackMainMenu"/><Run Type="LoadPackage" par1="pk"/>
<Cursor Type="Predmet" par1="Clear"/><Cursor Type="SetType" par1="lupa"/><Cursor Type="SetPredmet" par1="key"/>
<Update Type="Obj" par1="o"/><Update Type="Music" par_f1="0.5"/><VisibleMask Type="Obj" par1="m_" par_i3="2"/>
<Stop Type="AmbientSound" par1="a"/><Stop Type="Music"/><Render2D Type="Obj" par1="o"/><TopRender Type="Obj"
 par1="o" par_i1="2"/><SetTextTips Type="Sadanie_complex_kusok" par1="find" par2="gem" par_i1="1" key_tips="k"/>
<Close Type="Obj"/><if><Open Type="Sadanie_complex" par1="find" par2="gem" par3="kusok" par_i1="1"/>
<Cursor Type="Predmet" par1="NotEmpty"/><Count Type="Predmet" par1="key" par_i1="2"/><Actions>
<Run Type="Action" par1="stack" time="1" time2="3"/></Actions></if></Action>
<Action Name="a_OpenMap"/><Action Name="a_LastHogInGame"><Run Type="Action" par1="a_LastPuzzleInGame"/></Action>
</Actions></Episode>)";

const char kSeedLoops[] = R"(<Episode><Actions>
<Action Name="loop"><Run Type="Action" par1="loop" time="0.000001"/></Action>
<Action Name="ping"><Run Type="ActionE" par1="pong" time="0.0001"/></Action>
<Action Name="pong"><Run Type="Action" par1="ping" time="0.0001"/><Run Type="Sound" par1="s" time="20000"/></Action>
<Action Name="a_unactiv_on_back_v"><Delete Type="Sadanie_simple" par1="f2phog" par2="v" time="1"/></Action>
</Actions></Episode>)";

const char kSeedPieces[] = R"(<Episode><Actions>
<Action Name="start"><Open Type="Sadanie_complex" par1="find" par2="gem"/><Delete Type="Sadanie_complex_kusok"
 par1="find" par2="gem" par_i1="1"/></Action>
<Action Name="del_find_gem"><Delete Type="Sadanie_complex_kusok" par1="find" par2="gem" par_i1="1"/></Action>
</Actions></Episode>)";

} // namespace

void qorfuzz::MakeSeeds(CSeedWriter& seeds)
{
    seeds.Add("rows", kSeedRows);
    seeds.Add("loops", kSeedLoops);
    seeds.Add("pieces", kSeedPieces);
    seeds.Add("rows-cut", std::string(kSeedRows).substr(0, 400));
}
