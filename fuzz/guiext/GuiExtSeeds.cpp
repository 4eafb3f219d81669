// Seeds of the scrolling and picking widgets: an area with a spline and edges, a view with children, combo boxes
// whole and missing parts, tree views with and without their offsets spline, each behind a pick byte.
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
    const std::string styles = R"(<NodeStyles><Style Level="1"><ChildStyle LoadName="l"/><ParentStyle LoadName="p">
        <Button Name="ExpandBtn"/><Button Name="CollapseBtn"/></ParentStyle></Style></NodeStyles>)";
    const std::string tree = R"(<TreeView Name="t"><Spline Name="PosSizeSpline" FileName="m.qorp" ModelName="s"/>
        <Spline Name="OffsetsSpline" FileName="m.qorp" ModelName="o"/><Lines><Background Name="Vertical"/>
        <Background Name="DCorner"/><Background Name="Corner"/></Lines>)";
    seeds.Add("tree", std::string(1, '\x47') + tree + styles + "</TreeView>");
    seeds.Add("tree-no-offsets", std::string(1, '\x03') + "<TreeView>" + styles + "</TreeView>");
    seeds.Add("combo-bare",
              std::string(1, '\x02') + R"(<ComboBox><BaseProperty/><Property CountColumns="0"/></ComboBox>)");
}
