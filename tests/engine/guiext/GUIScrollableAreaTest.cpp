// The scrollable area: rectangles from the spline, children moved together by the scroll fractions, updates only
// while the mouse is inside the view, edge models drawn before the children, load failures and a second load.

#include <gtest/gtest.h>

#include "engine/gui/GuiTestSupport.h"
#include "guiext/GUIScrollableArea.h"
#include "objects/PointObject3D.h"
#include "objects/StaticObject3D.h"
#include "support/LogCapture.h"

using namespace guitest;
using namespace qorgame;
using qormeshwriter::EMeshFormat;

namespace
{

class GuiScrollableArea : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        // Origin (-100, 0, 100), view 200 x 100, content 300 x 400 (down and to the right of the origin).
        WriteMesh("m/area.qorp", EMeshFormat::Points,
                  {objtest::PointModel("frame", {{-100, 0, 100}, {100, 0, 0}, {200, 0, -300}}),
                   objtest::PointModel("small", {{0, 0, 0}, {50, 0, -50}, {20, 0, -20}}),
                   objtest::PointModel("two", {{0, 0, 0}, {50, 0, -50}})});
        WriteMesh("m/edges.qorm", EMeshFormat::Model,
                  {objtest::OneTriangleModel("top"), objtest::OneTriangleModel("left")});
    }
    std::unique_ptr<CGUIScrollableArea> Load(const std::string& parts, bool expected = true,
                                             CGUIScrollableArea* into = nullptr)
    {
        document.Clear();
        const std::string xml = R"(<ScrollArea Name="area">)" + parts + R"(<Component>
            <Background Name="a"/>
            <Background Name="b"><BaseProperty><Event><EMouseClick NameFunc="click"/></Event>
              <TriggerMouse3D><Rect x="-150" y="150" w="300" h="300"/></TriggerMouse3D></BaseProperty></Background>
            </Component></ScrollArea>)";
        document.Parse(xml.c_str());
        std::unique_ptr<CGUIScrollableArea> area;
        if (into == nullptr)
        {
            area = std::make_unique<CGUIScrollableArea>();
            into = area.get();
        }
        EXPECT_EQ(into->Load(document.RootElement(), 0u), expected) << xml;
        return area;
    }
    static std::string Spline(const char* model = "frame")
    {
        return std::string(R"(<Spline Name="PosSizeSpline" FileName="m\area.qorp" ModelName=")") + model + R"("/>)";
    }
    static std::string Edges()
    {
        return R"(<model name="AlphaTop" filename="m\edges.qorm" modelname="top"/>
                  <Model Name="AlphaLeft" FileName="m\edges.qorm" ModelName="left"/>)";
    }

    TiXmlDocument document;
};

TEST_F(GuiScrollableArea, ChildrenMoveTogetherWithTheFractions)
{
    qortest::LogCapture log;
    auto area = Load(Spline() + Edges());
    EXPECT_FLOAT_EQ(area->GetViewRect().width, 200);
    EXPECT_FLOAT_EQ(area->GetViewRect().height, 100);
    EXPECT_FLOAT_EQ(area->GetContentRect().width, 300);
    EXPECT_FLOAT_EQ(area->GetContentRect().height, 400);
    EXPECT_FLOAT_EQ(area->GetClientHeight(), 100);
    EXPECT_TRUE(objtest::VecNear(area->GetScrollOrigin(), Vec3f(-100, 0, 100)));
    EXPECT_TRUE(area->GetEdgeElementMissing()) << "bottom and right are not named";
    EXPECT_EQ(log.Text().find("All alpha model is nullptr."), std::string::npos);
    ASSERT_EQ(area->GetCountChildren(), 2u);

    const struct Case
    {
        float x, z; // fractions asked
        float storedX, storedZ;
        float offsetX, offsetZ;
    } cases[] = {
        {0, 0, 0, 0, 0, 0},
        {0.5f, 0.25f, 0.5f, 0.25f, 50, 75},
        {-0.5f, 7, 0, 1, 0, 300},
        {1, 1, 1, 1, 100, 300},
    };
    for (const Case& c : cases)
    {
        area->SetScrollX(c.x);
        area->SetScrollZ(c.z);
        EXPECT_FLOAT_EQ(area->GetScrollX(), c.storedX);
        EXPECT_FLOAT_EQ(area->GetScrollZ(), c.storedZ);
        const Vec3f at(-100 + c.offsetX, 0, 100 + c.offsetZ);
        for (size_t i = 0; i < 2; ++i)
        {
            EXPECT_TRUE(objtest::VecNear(area->GetChildAt(i)->GetPosition3D(), at)) << c.x << " " << c.z;
        }
    }

    // A content not larger than the view keeps the offset at 0.
    auto small = Load(Spline("small") + Edges());
    small->SetScrollX(1);
    small->SetScrollZ(1);
    EXPECT_TRUE(objtest::VecNear(small->GetScrollOffset(), Vec3f()));

    // A copy owns its own spline and edges.
    CGUIScrollableArea copy(*area);
    ASSERT_NE(copy.GetSpline(), nullptr);
    EXPECT_NE(copy.GetSpline(), area->GetSpline());
    EXPECT_NE(copy.GetEdge(CGUIScrollableArea::EDGE_TOP), area->GetEdge(CGUIScrollableArea::EDGE_TOP));
}

TEST_F(GuiScrollableArea, UpdatesOnlyInsideTheViewAndDrawsEdgesFirst)
{
    objtest::CScriptedMouse mouse;
    auto area = Load(Spline() + Edges());
    mouse.frame = "1";
    // The view runs x -100..100 and z 0..100; its border counts as inside.
    mouse.position = Pixel(-50, 50);
    area->Update(0.016f, nullptr);
    EXPECT_EQ(TakeJournal(), "b click");
    mouse.frame = "";
    area->Update(0.016f, nullptr);
    mouse.frame = "1";
    mouse.position = Pixel(100, 50);
    area->Update(0.016f, nullptr);
    EXPECT_EQ(TakeJournal(), "b click") << "the border counts as inside";
    mouse.frame = "";
    area->Update(0.016f, nullptr);
    mouse.frame = "1";
    mouse.position = Pixel(-50, -10);
    EXPECT_EQ(area->Update(0.016f, nullptr), 0);
    EXPECT_EQ(TakeJournal(), "") << "outside the view the children are frozen";

    Recorder().Take();
    EXPECT_TRUE(area->Render());
    EXPECT_EQ(Recorder().Take(), "world2D 0 0 0; truncTexture; world2D 0 0 0; truncTexture")
        << "the top and left edges, cut to their textures";
}

TEST_F(GuiScrollableArea, LoadFailuresAndASecondLoad)
{
    {
        qortest::LogCapture log;
        auto area = Load("", false);
        const std::string text = log.Text();
        EXPECT_NE(text.find("Spline load."), std::string::npos) << text;
        EXPECT_NE(text.find("All alpha model is nullptr."), std::string::npos) << text;
        EXPECT_NE(text.find("GUIScrolleble initialization."), std::string::npos) << text;
        EXPECT_TRUE(area->GetEdgeElementMissing());
        EXPECT_TRUE(area->Render()) << "children drawn without edges";
    }
    {
        qortest::LogCapture log;
        auto area = Load(Spline("two") + R"(<Model Name="AlphaTop" FileName="m\edges.qorm" ModelName="gone"/>)");
        const std::string text = log.Text();
        EXPECT_NE(text.find("GUIScrolleble initialization."), std::string::npos) << "two points are too few";
        EXPECT_NE(text.find("GUIScrolleble initialization, alpha model load."), std::string::npos) << text;
        EXPECT_EQ(area->GetEdge(CGUIScrollableArea::EDGE_TOP), nullptr);
        EXPECT_FLOAT_EQ(area->GetViewRect().width, 0);
    }
    {
        qortest::LogCapture log;
        auto area = Load(R"(<Spline Name="PosSizeSpline" FileName="m\area.qorp" ModelName="none"/>)", true);
        EXPECT_NE(log.Text().find("GUIScrolleble initialization, Spline load."), std::string::npos);
        EXPECT_EQ(area->GetSpline(), nullptr);
    }
    // A second load replaces the first's parts (the sanitizer catches a leak).
    auto area = Load(Spline() + Edges());
    Load(Spline("small"), true, area.get());
    EXPECT_EQ(area->GetEdge(CGUIScrollableArea::EDGE_TOP), nullptr);
    EXPECT_FLOAT_EQ(area->GetViewRect().width, 50);
    EXPECT_EQ(area->GetCountChildren(), 2u);
}

} // namespace
