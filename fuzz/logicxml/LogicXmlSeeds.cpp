// Seeds of the logicxml target: for each reader a file with every element it knows, one with faults, and a cut one.
#include <string>

#include "support/SeedWriter.h"

namespace
{

const char kSeedActions[] = R"(<Episode><Actions>
<Action Name="a" Ref="2" Ret="0"><Visible Type="Obj" par1="x" par_i1="2" par_f4="1.5" time="2" time2="5" key_tips="k"
 DoNotStopHint="1"/><Open Type="Sadanie_simple" par1="push" par2="gem" par_i1="3"/>
<Add Type="InteractivePredmet" par1="key" par2="push" par3="door" par4="complex"/>
<if Type="or" Ret="2"><Visible Type="obj" par1="a"/><NoOpen/><Visible Type="Level"/>
<Actions><Run Type="Sound" par_f4="2"/><Run/></Actions></if><if><Actions><Run Type="Sound"/></Actions></if>
<Jump Type="Obj"/></Action><Action Name="a"/><Action/><Action Name="e" Ret="0"/></Actions></Episode>)";

const char kSeedEpisode[] = R"(<Episode Name="ep"><End Value="-2"/><Actions><Action Name="t"><Run Type="Sound"/>
</Action></Actions><Level LoadFrom="ep\" File="inc.xml"/><Level File="x.xml"/><GlobalRegion File="ep\inc.xml"/>
<Back Name="a"><End Value="2"/><Beg Value="5"/><Actions><Action Name="a1"><Run Type="Sound"/></Action></Actions>
<Region Name="r"><End Value="1"/><Actions><Action Name="r1"><Run Type="Sound"/></Action></Actions></Region>
<Region Name="r"/><Region Name=""/></Back><Back/><Back Name="a"/><Region Name="g"><End Value="1"/><Actions>
<Action Name="g1"><Run Type="Sound"/></Action></Actions></Region></Episode>)";

const char kSeedLogic[] = R"(<Logic><Episodes><Episode Path="ep\" XML="top.xml"/><Episode Path="ep\" XML="inc.xml"/>
<Episode XML="top.xml"/><Episode Path="ep\" XML="none.xml"/></Episodes></Logic>)";

const char kSeedItems[] = R"(<Panel><Predmets Def_Key_Text="p" Def_Key_Text_Hint="h" Def_Key_Text_CursorWrongPredmet="w">
<find Name="gem" Model="m\gem.qorm" TextPanel="t"/><find Name="cup" Model="m\one.qorm" count="2"/>
<find Name="cup2" Model="m\one.qorm"/><find Name="x" Model="m\none.qorm"/><push Name="k" Model="m\one.qorm"
 TextPanel="a" TextLevelHint="b" TextLevelHintCursorWrongPredmet="c" KeyTextTips="d" MiniGamePush="1"/>
<push Name="k2" Model="x"/><free Name="f" Model="m\one.qorm"/><region Name="r" RegionName=""/>
<region Name="r2" Model="m\one.qorm"/><back Name="b" BackName="s"/><replace Name="z" Model="m"/></Predmets></Panel>)";

const char kSeedHog[] = R"(<Predmets DefKeyValue="hog"><Predmet Name="a" NameText="t_a"/>
<Predmet Name="b" NameText="t_b" KeyText="own"/><Predmet Name="a" NameText="t"/><Predmet Name="c"/></Predmets>)";

const char kSeedSteps[] = R"(<Steps><Level NameStep="s1" Name="n" NameState="InitEpisod" Value="ep" Value2="v"
 GamePart="1"/><Rolik NameStep="s2" Value="r"/><Map NameStep="s3"/><Cutscene NameStep="s4"/><Level/></Steps>)";

const char kSeedRoliki[] = R"(<Roliki><Rolik Name="a" File="rolik.xml"/><Rolik Name="b" File=""/>
<Rolik Name="a" File="rolik.xml"/><Rolik Name="c" File="none.xml"/></Roliki>)";

const char kSeedChains[] = R"(<HelpMessages Def_Key_Text="k" Def_Overwrite_Top_Text="1"><HelpMessageChain Name="c">
<Message TextName="m1" NameCharacter="o" SoundName="s" DialogPath="d" LifeTime="2" TextGroup="g" Overwrite="0"/>
<Message TextName="m2"/><Message/><ActionAfter Name="after"/></HelpMessageChain><HelpMessageChain Name="c"/>
</HelpMessages>)";

} // namespace

void qorfuzz::MakeSeeds(CSeedWriter& seeds)
{
    const std::pair<const char*, const char*> files[] = {
        {"actions", kSeedActions}, {"episode", kSeedEpisode}, {"include", kSeedEpisode}, {"logic", kSeedLogic},
        {"items", kSeedItems},     {"hog", kSeedHog},         {"steps", kSeedSteps},     {"roliki", kSeedRoliki},
    };
    for (size_t i = 0; i < std::size(files); ++i)
    {
        const std::string body = files[i].second;
        seeds.Add(files[i].first, std::string(1, static_cast<char>(i)) + body);
        seeds.Add(std::string(files[i].first) + "-cut", std::string(1, static_cast<char>(i)) + body.substr(0, 90));
    }
    seeds.Add("chains", std::string(1, '\6') + kSeedChains);
}
