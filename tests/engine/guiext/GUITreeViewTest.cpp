// The tree view: styles from XML, rows laid out under their parents with the content height following expand and
// collapse, clicks and keys moving the active and selected rows, the button commands, rows outside the view left
// undrawn, and a view without its offsets spline or with rows deeper than its styles drawing nothing for them.

#include <gtest/gtest.h>

#include <map>

#include "engine/gui/GuiWidgetSupport.h"
#include "gui/GUIPropertyViewer.h"
#include "guiext/GUITreeView.h"
#include "objects/ScriptFunctions.h"
#include "support/LogCapture.h"

using namespace guitest;
using namespace qorgame;
using qormeshwriter::EMeshFormat;

namespace
{

std::string Style(int level)
{
    return R"(<Style Level=")" + std::to_string(level) + R"("><ChildStyle LoadName="leaf"/>
        <ParentStyle LoadName="branch"><Button Name="ExpandBtn"/><Button Name="CollapseBtn"/></ParentStyle></Style>)";
}

class GuiTreeView : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        // The view: x -100..100, z -50..10 (three rows of 20). Rows are 20 high, level 2 indented by 20.
        WriteMesh("m/tree.qorp", EMeshFormat::Points,
                  {objtest::PointModel("frame", {{-100, 0, 10}, {100, 0, -50}, {100, 0, -300}}),
                   objtest::PointModel("offsets", {{0, 0, 0}, {0, 0, -20}, {20, 0, -40}})});
        WriteMesh("m/rows.qorm", EMeshFormat::Model,
                  {objtest::OneTriangleModel("leaf_def"), objtest::OneTriangleModel("leaf_sel"),
                   objtest::OneTriangleModel("leaf_act"), objtest::OneTriangleModel("branch_def"),
                   objtest::OneTriangleModel("branch_sel"), objtest::OneTriangleModel("branch_act")});
        // Each row picks over x 0..100 and z -10..10 around its place.
        const std::vector<Vec3f> square = {{0, 0, -10}, {100, 0, -10}, {100, 0, 10}, {0, 0, 10}};
        WriteMesh("m/rows.qort", EMeshFormat::Triangles,
                  {objtest::PointModel("leaf_T", square, {0, 1, 2, 0, 2, 3}),
                   objtest::PointModel("branch_t", square, {0, 1, 2, 0, 2, 3})});
    }
    std::unique_ptr<CGUITreeView> Load(const std::string& parts, bool expected = true, CGUITreeView* into = nullptr)
    {
        document.Clear();
        const std::string xml =
            R"(<TreeView Name="tree"><BaseProperty Default_FileName_Model="m\rows.qorm"
               Default_FileName_Trigger="m\rows.qort"/>
               <Spline Name="PosSizeSpline" FileName="m\tree.qorp" ModelName="frame"/>)" +
            parts + "</TreeView>";
        document.Parse(xml.c_str());
        std::unique_ptr<CGUITreeView> view;
        if (into == nullptr)
        {
            view = std::make_unique<CGUITreeView>();
            into = view.get();
        }
        EXPECT_EQ(into->Load(document.RootElement(), 0u), expected) << xml;
        return view;
    }
    static std::string Full()
    {
        return R"(<Spline Name="OffsetsSpline" FileName="m\tree.qorp" ModelName="offsets"/>
            <Lines><Background Name="Vertical"/><Background Name="DCorner"/><Background Name="Corner"/></Lines>
            <NodeStyles>)" +
               Style(1) + Style(2) + "</NodeStyles>";
    }
    // a (a1 (a1x), a2), b: named for the tables.
    void Build(CGUITreeView& view)
    {
        TreeViewNode* root = view.GetRootNode();
        nodes["root"] = root;
        nodes["a"] = root->AddChild();
        nodes["b"] = root->AddChild();
        nodes["a1"] = nodes["a"]->AddChild();
        nodes["a2"] = nodes["a"]->AddChild();
        nodes["a1x"] = nodes["a1"]->AddChild();
    }
    std::string Name(const TreeViewNode* node) const
    {
        for (const auto& entry : nodes)
        {
            if (entry.second == node)
            {
                return entry.first;
            }
        }
        return node == nullptr ? "null" : "?";
    }
    float Z(const char* name) { return nodes[name]->GetWorldPosition().z; }

    TiXmlDocument document;
    std::map<std::string, TreeViewNode*> nodes;
};

TEST_F(GuiTreeView, LayoutAndContentHeightFollowExpandAndCollapse)
{
    auto view = Load(Full());
    EXPECT_EQ(view->GetCountNodeStyles(), 2u);
    ASSERT_NE(view->GetTreeStyle(), nullptr);
    EXPECT_NE(view->GetTreeStyle()->lastCorner, nullptr);
    Build(*view);
    EXPECT_EQ(nodes["a1"]->GetLevel(), 2);
    EXPECT_EQ(nodes["a"]->NextSibling(), nodes["b"]);
    EXPECT_EQ(nodes["b"]->PrevSibling(), nodes["a"]);

    objtest::CScriptedMouse mouse;
    mouse.position = Pixel(500, 500); // outside the view: only the layout and the scroll range run
    const struct Case
    {
        const char* step;
        float content; // height of the visible rows
        float aExtent, bZ, a2Z;
    } cases[] = {
        {"", 40, 20, -20, 0},
        {"expand a", 80, 60, -60, -40},
        {"expand a1", 100, 80, -80, -60},
        {"collapse a", 40, 20, -20, -60},
        {"expand all", 100, 80, -80, -60},
    };
    for (const Case& c : cases)
    {
        const std::string step = c.step;
        if (step == "expand a")
        {
            nodes["a"]->Expand();
        }
        else if (step == "expand a1")
        {
            nodes["a1"]->Expand();
        }
        else if (step == "collapse a")
        {
            nodes["a"]->Collapse();
        }
        else if (step == "expand all")
        {
            view->GetRootNode()->ExpandAll();
        }
        view->Update(0.016f, nullptr);
        EXPECT_FLOAT_EQ(view->GetContentRect().height, c.content) << c.step;
        EXPECT_FLOAT_EQ(nodes["a"]->GetExtentRect().height, c.aExtent) << c.step;
        EXPECT_FLOAT_EQ(Z("b"), c.bZ) << c.step;
        if (nodes["a"]->GetExpanded())
        {
            EXPECT_FLOAT_EQ(Z("a2"), c.a2Z) << c.step;
        }
    }
    EXPECT_FLOAT_EQ(Z("a1x"), -40);
    EXPECT_TRUE(view->CanScroll());

    // Rows inserted above keep the offset in units; a content shorter than the offset scrolls back to the top.
    view->SetScrollZ(0.5f); // range 40: offset 20
    EXPECT_FLOAT_EQ(view->GetScrollOffset().z, 20);
    nodes["a"]->InsertBefore();
    view->Update(0.016f, nullptr);
    EXPECT_FLOAT_EQ(view->GetContentRect().height, 120);
    EXPECT_FLOAT_EQ(view->GetScrollOffset().z, 20);
    EXPECT_FLOAT_EQ(Z("a"), 20 - 20) << "below the new row, moved up by the offset";
    EXPECT_EQ(nodes["a"]->InsertAfter()->NextSibling(), nodes["b"]);
    EXPECT_EQ(view->GetRootNode()->InsertAfter(), nullptr);
    view->GetRootNode()->CollapseAll();
    view->GetRootNode()->Expand();
    view->Update(0.016f, nullptr);
    EXPECT_FLOAT_EQ(view->GetContentRect().height, 80);
    EXPECT_FLOAT_EQ(view->GetScrollZ(), 1) << "the offset of 20 is now the whole range";
    EXPECT_FLOAT_EQ(view->GetScrollOffset().z, 20);
    view->Clear();
    view->Update(0.016f, nullptr);
    EXPECT_FLOAT_EQ(view->GetContentRect().height, 0);
    EXPECT_FALSE(view->CanScroll());
    EXPECT_FLOAT_EQ(view->GetScrollZ(), 0);
    EXPECT_EQ(view->GetSelectedNode(), nullptr);
}

TEST_F(GuiTreeView, KeysMoveTheActiveRowAndEnterSelectsIt)
{
    auto view = Load(Full());
    Build(*view);
    objtest::CScriptedMouse mouse;
    mouse.position = Pixel(500, 500);
    CScriptedKeyboard keyboard;
    view->SetActivNode(nodes["a1x"]);
    EXPECT_TRUE(nodes["a"]->GetExpanded() && nodes["a1"]->GetExpanded()) << "the active row is made visible";
    view->SetActivNode(nodes["a"]);
    nodes["a"]->Collapse();
    const struct Case
    {
        unsigned char key;
        const char* active;
        bool aExpanded;
    } cases[] = {
        {kVkDown, "b", false},    {kVkDown, "b", false},  {kVkUp, "a", false},   {kVkRight, "a", true},
        {kVkRight, "a1", true},   {kVkDown, "a1x", true}, {kVkDown, "a2", true}, {kVkUp, "a1x", true},
        {kVkLeft, "a1", true},    {kVkLeft, "a1", true},  {kVkUp, "a", true},    {kVkLeft, "a", false},
        {kVkLeft, "root", false},
    };
    for (const Case& c : cases)
    {
        keyboard.Frame({{c.key, {kKeyPressed}}});
        view->Update(0.016f, nullptr);
        EXPECT_EQ(Name(view->GetActiveNode()), c.active) << int(c.key);
        EXPECT_EQ(nodes["a"]->GetExpanded(), c.aExpanded) << int(c.key);
    }
    view->SetActivNode(nodes["b"]);
    keyboard.Frame({{kVkReturn, {kKeyPressed}}});
    view->Update(0.016f, nullptr);
    EXPECT_EQ(view->GetSelectedNode(), nodes["b"]);
    EXPECT_TRUE(nodes["b"]->GetSelected());
    view->SetActivNode(nodes["a2"]);
    view->Update(0.016f, nullptr);
    EXPECT_EQ(view->GetSelectedNode(), nodes["a2"]);
    EXPECT_FALSE(nodes["b"]->GetSelected());
    EXPECT_TRUE(nodes["a"]->GetExpanded());

    // Collapsing moves a direct child's selection to the row; a hidden grandchild keeps its own.
    nodes["a"]->Collapse();
    EXPECT_EQ(view->GetSelectedNode(), nodes["a"]);
    EXPECT_FALSE(nodes["a2"]->GetSelected());
    view->SetSelectedNode(nodes["a1x"]);
    EXPECT_TRUE(nodes["a"]->GetExpanded() && nodes["a1"]->GetExpanded());
    nodes["a"]->Collapse();
    EXPECT_EQ(view->GetSelectedNode(), nodes["a1x"]);
    // Nodes of another view are refused.
    auto other = Load(Full());
    view->SetSelectedNode(other->GetRootNode()->AddChild());
    EXPECT_EQ(view->GetSelectedNode(), nodes["a1x"]);
}

TEST_F(GuiTreeView, ClicksSelectThenToggleAndButtonsRunTheirCommands)
{
    auto view = Load(Full());
    Build(*view);
    objtest::CScriptedMouse mouse;
    view->Update(0.016f, nullptr);
    mouse.position = Pixel(50, 0); // over a
    const struct Case
    {
        const char* frame;
        bool selected, expanded;
    } cases[] = {
        {"", false, false}, {"1", true, false}, {"", true, false}, {"1", true, true}, {"1", true, false},
    };
    for (const Case& c : cases)
    {
        mouse.frame = c.frame;
        view->Update(0.016f, nullptr);
        EXPECT_EQ(view->GetActiveNode(), nodes["a"]);
        EXPECT_EQ(nodes["a"]->GetSelected(), c.selected) << c.frame;
        EXPECT_EQ(nodes["a"]->GetExpanded(), c.expanded) << c.frame;
    }
    mouse.frame = "";
    mouse.position = Pixel(50, -40); // below the rows
    view->Update(0.016f, nullptr);
    EXPECT_EQ(view->GetActiveNode(), nullptr);

    // Rows with children show their buttons through a viewer whose owner data is the row.
    CGUIPropertyViewerVoid* viewer = nodes["a"]->GetButtonViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->GetOriginalData(), nodes["a"]);
    EXPECT_EQ(viewer->GetCountViews(), 2u);
    EXPECT_EQ(nodes["b"]->GetButtonViewer(), nullptr);
    CScriptFunctions* commands = CGlobalScriptSystemGetInstance();
    commands->ExecuteCommand(L"GUITreeViewExpandBtnClick", static_cast<CBaseObject*>(viewer));
    EXPECT_TRUE(nodes["a"]->GetExpanded());
    commands->ExecuteCommand(L"GUITreeViewCollapseBtnClick", static_cast<CBaseObject*>(viewer));
    EXPECT_TRUE(nodes["a"]->GetExpanded()) << "one button per row and frame";
    view->Update(0.016f, nullptr);
    commands->ExecuteCommand(L"GUITreeViewCollapseBtnClick", static_cast<CBaseObject*>(viewer));
    EXPECT_FALSE(nodes["a"]->GetExpanded());
    commands->ExecuteCommand(L"GUITreeViewExpandBtnClick", static_cast<CBaseObject*>(view.get()));
    EXPECT_FALSE(nodes["a"]->GetExpanded()) << "an object that is no viewer is ignored";
}

TEST_F(GuiTreeView, OnlyRowsInsideTheViewAreDrawn)
{
    auto view = Load(Full());
    TreeViewNode* root = view->GetRootNode();
    for (int i = 0; i < 5; ++i)
    {
        root->AddChild();
    }
    objtest::CScriptedMouse mouse;
    mouse.position = Pixel(500, 500);
    view->Update(0.016f, nullptr); // content 100 high
    // Rows at z 0, -20, -40, -60, -80; the view runs from -50 to 10.
    const struct Case
    {
        float fraction; // of a range of 40
        size_t drawn;
    } cases[] = {
        {0, 3},     // 0, -20, -40 drawn; -60's upper edge lies on the bottom
        {0.25f, 4}, // offset 10: 10 .. -70, the row at 10 sits on the top half inside
        {0.5f, 4},  // offset 20: the first row's lower edge lies exactly on the top and is drawn
    };
    for (const Case& c : cases)
    {
        view->SetScrollZ(c.fraction);
        Recorder().Take();
        EXPECT_TRUE(view->Render());
        const std::string drawn = Recorder().Take();
        size_t rows = 0;
        for (size_t at = drawn.find("mesh"); at != std::string::npos; at = drawn.find("mesh", at + 1))
        {
            ++rows;
        }
        EXPECT_EQ(rows, c.drawn) << c.fraction << ": " << drawn;
    }
}

TEST_F(GuiTreeView, MissingSplineOrDeepRowsDrawNothingForThem)
{
    {
        qortest::LogCapture log;
        auto view = Load("<NodeStyles>" + Style(1) + "</NodeStyles>", false);
        EXPECT_NE(log.Text().find("Spline load."), std::string::npos);
        TreeViewNode* a = view->GetRootNode()->AddChild();
        a->AddChild()->AddChild();
        view->GetRootNode()->ExpandAll();
        view->Update(0.016f, nullptr);
        Recorder().Take();
        EXPECT_TRUE(view->Render());
        EXPECT_EQ(Recorder().Take().find("mesh"), std::string::npos) << "without the spline no row is drawn";
    }
    {
        qortest::LogCapture log;
        Load(R"(<Spline Name="OffsetsSpline" FileName="m\tree.qorp" ModelName="none"/>)", false);
        EXPECT_NE(log.Text().find("GUIScrolleble initialization, Spline load."), std::string::npos);
    }
    // Three levels under two styles and a spline of three points: the third level has no style nor indent.
    auto view = Load(Full());
    TreeViewNode* deep = view->GetRootNode()->AddChild()->AddChild()->AddChild();
    deep->AddChild();
    view->GetRootNode()->ExpandAll();
    objtest::CScriptedMouse mouse;
    mouse.position = Pixel(50, -40);
    mouse.frame = "1";
    view->Update(0.016f, nullptr);
    view->SetScrollZ(1);
    EXPECT_TRUE(view->Render());
    EXPECT_EQ(deep->GetStyle(), nullptr);
    EXPECT_EQ(deep->GetButtonViewer(), nullptr);
}

TEST_F(GuiTreeView, TopAndBottomModelsOnlyWithAllFourEdges)
{
    std::string edges;
    for (const char* name : {"AlphaTop", "AlphaBottom", "AlphaLeft", "AlphaRight"})
    {
        edges += std::string(R"(<Model Name=")") + name + R"(" FileName="m\rows.qorm" ModelName="leaf_def"/>)";
    }
    const std::string models = R"(<Model Name="TopModel" FileName="m\rows.qorm" ModelName="branch_def"/>
        <Model Name="BottomModel" FileName="m\rows.qorm" ModelName="none"/>)";
    {
        qortest::LogCapture log;
        auto view = Load(Full() + edges + models);
        EXPECT_NE(log.Text().find("TopModel initialization."), std::string::npos) << "the bottom one is missing";
        EXPECT_FALSE(view->GetEdgeElementMissing());
        EXPECT_NE(view->GetTopModel(), nullptr);
        EXPECT_EQ(view->GetBottomModel(), nullptr);
        Recorder().Take();
        EXPECT_TRUE(view->Render());
        EXPECT_EQ(Recorder().Take().find("truncTexture"), std::string::npos) << "edges masked only when one is missing";
    }
    auto view = Load(Full() + models);
    EXPECT_EQ(view->GetTopModel(), nullptr) << "not read while an edge element is missing";
}

TEST_F(GuiTreeView, ASecondLoadFreesTheFirst)
{
    auto view = Load(Full());
    Build(*view);
    view->SetSelectedNode(nodes["a2"]);
    // The sanitizer catches a leak of the first tree, styles or lines.
    Load(Full().substr(0, Full().find("<NodeStyles>")), true, view.get());
    EXPECT_EQ(view->GetCountNodeStyles(), 0u);
    EXPECT_EQ(view->GetSelectedNode(), nullptr);
    ASSERT_NE(view->GetRootNode(), nullptr);
    EXPECT_FALSE(view->GetRootNode()->IsParent());
    EXPECT_TRUE(view->Release(0));
    EXPECT_EQ(view->GetRootNode(), nullptr);
    view->Update(0.016f, nullptr);
    EXPECT_TRUE(view->Render());

    std::list<std::wstring> names;
    AddModelNamesToList(names, nullptr);
    EXPECT_TRUE(names.empty());
}

} // namespace
