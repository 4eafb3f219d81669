// Seeds of the scrolling and picking widgets: an area with a spline and edges, a view with children, combo boxes
// whole and missing parts, each behind a pick byte.
#include <string>

#include "support/FuzzSupport.h"
#include "support/SeedWriter.h"

void qorfuzz::MakeSeeds(CSeedWriter& seeds)
{
    const std::string area = R"(<ScrollArea Name="a"><Spline Name="PosSizeSpline" FileName="m.qorp" ModelName="s"/>
        <Model Name="AlphaTop" FileName="m.qorm" ModelName="t"/><BaseProperty><TriggerMouse3D>
        <Rect x="-20" y="20" w="40" h="40"/></TriggerMouse3D></BaseProperty>
        <Component><Background Name="b"/></Component></ScrollArea>)";
    seeds.Add("area", std::string(1, '\x10') + area);
    seeds.Add("view", std::string(1, '\x35') + area);
    seeds.Add("view-no-step", std::string(1, '\x01') + area);
    const std::string cell = "<Element><Selected/><IconRow/></Element>";
    const std::string combo = R"(<ComboBox Name="c"><BaseProperty><Event><ESelectElement NameFunc="s"/>
        <EShowHint NameFunc="hint"/></Event></BaseProperty><Property CountRows="2" CountColumns="2"
        TextureVopros="q"><EditFon/><Icon/><ButtonExpand/><ButtonCollaps/><Podlojka/><Slider/>)";
    seeds.Add("combo", std::string(1, '\x22') + combo + cell + cell + cell + cell + "</Property></ComboBox>");
    seeds.Add("combo-short", std::string(1, '\x26') + combo + cell + "</Property></ComboBox>");
    seeds.Add("combo-bare",
              std::string(1, '\x02') + R"(<ComboBox><BaseProperty/><Property CountColumns="0"/></ComboBox>)");
}
