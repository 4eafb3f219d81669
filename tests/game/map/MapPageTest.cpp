// The map's pages: reading "mappage.xml" (tabs, models, pick meshes, sizes and arrows), the tabs and the close
// button, the alphas, the page icons, and which way arrows draw.

#include <gtest/gtest.h>

#include "MapFixture.h"
#include "saves/InfoPlayer.h"

namespace
{

using maptest::CCountingStatic;
using maptest::CMapWidget;
using maptest::MapTest;

class MapPages : public MapTest
{
protected:
    bool LoadPages(CMapPage& pages, const std::string& components)
    {
        WritePart("interface/map/mappage.xml",
                  R"(<Form Name="pages"><BaseProperty Default_FileName_Model="projectmap.qorm" )"
                  R"(Default_FileName_Trigger="projectmap.qort"/><Component>)" +
                      components + "</Component></Form>");
        std::wstring path;
        logic->GetResourcePath(path, 0, L"interface\\map\\mappage.xml", 2, false);
        return pages.Load(path.c_str(), CMap::kLoadFlags);
    }
    static std::string Current(CMapPage& pages)
    {
        std::string out;
        for (size_t i = 0; i < pages.m_vecPages.size(); ++i)
        {
            out += pages.IsPageCurrent(static_cast<int32_t>(i)) ? '1' : '0';
        }
        return out;
    }
};

TEST_F(MapPages, ReadsTabsModelsSizesAndArrows)
{
    WriteMeshes({"list1", "top1", "ar1", "ar1c", "ar2", "ar4"}, {"pa1"});
    CMapPage pages;
    ASSERT_TRUE(LoadPages(pages, R"(<Button Name="BClose"/><Label Name="LMapName"/><Button Name="Tab1"/>
<Page><AdditionalArrow Name="ar4" StartLocation="s" EndLocation="e"/><Button Name="Tab1"/><List Name="list1"/>
  <TopList Name="top1"/><PointActive Name="pa1"/><PointMorf Name="nothing"/><MinSize SizeX="0.4"/>
  <AdditionalArrow Name="ar1" NameClose="ar1c" StartLocation="s" EndLocation="e" Set2DWay="true"/>
  <AdditionalArrow Name="ar2" StartLocation="s" EndLocation="e2"/>
  <AdditionalArrow Name="ar2" StartLocation="s"/><AdditionalArrow StartLocation="s" EndLocation="e"/></Page>
<page><button/><additionalarrow name="ar4" startlocation="a" endlocation="b"/></page>
<Page><AdditionalArrow Name="nomodel" StartLocation="a" EndLocation="b"/></Page>)"));
    ASSERT_EQ(pages.m_vecPages.size(), 3u);
    EXPECT_NE(pages.m_pBClose, nullptr);
    EXPECT_NE(pages.m_pLMapName, nullptr);
    EXPECT_EQ(pages.m_pTopModel, nullptr);
    EXPECT_EQ(Current(pages), "100");

    CMapPage::SPage& first = pages.m_vecPages[0];
    EXPECT_EQ(first.pTab, pages.GetChild(L"Tab1"));
    EXPECT_NE(first.pList, nullptr);
    EXPECT_NE(first.pTopList, nullptr);
    EXPECT_NE(first.pPointActive, nullptr);
    EXPECT_EQ(first.pPointMorf, nullptr);
    EXPECT_EQ(first.pPointCollection, nullptr);
    EXPECT_FLOAT_EQ(first.vMinSize.x, 0.4f);
    EXPECT_FLOAT_EQ(first.vMinSize.z, 0.9f);
    // Only the arrows after the button with a name and both ends; "Set2DWay" is false without the attribute.
    ASSERT_EQ(first.vecArrows.size(), 2u);
    EXPECT_NE(first.vecArrows[0].pClosed, nullptr);
    EXPECT_FALSE(first.vecArrows[0].pOpen->GetRender2D());
    EXPECT_FALSE(first.vecArrows[0].pClosed->GetRender2D());
    EXPECT_EQ(first.vecArrows[1].pClosed, nullptr);
    EXPECT_EQ(first.vecArrows[1].pOpen->GetRender2D(), first.pList->GetRender2D());
    EXPECT_TRUE(first.vecArrows[1].pOpen->GetRender2D());
    // A page whose button has no name has no tab rather than the one before; its arrows are read.
    EXPECT_EQ(pages.m_vecPages[1].pTab, nullptr);
    EXPECT_EQ(pages.m_vecPages[1].vecArrows.size(), 1u);
    // Without a button every arrow counts; one whose model fails stays, without a model.
    ASSERT_EQ(pages.m_vecPages[2].vecArrows.size(), 1u);
    EXPECT_EQ(pages.m_vecPages[2].vecArrows[0].pOpen, nullptr);
    // An arrow for a page that is not there is not added.
    pages.AddArrow(L"projectmap.qorm", L"ar1", L"", false, 3, L"a", L"b", 0);
    pages.AddArrow(L"projectmap.qorm", L"ar1", L"", false, -1, L"a", L"b", 0);
    EXPECT_EQ(pages.m_vecPages[2].vecArrows.size(), 1u);
}

TEST_F(MapPages, OnlyTheCloseButtonAndOtherPagesTabsReact)
{
    WriteMeshes({});
    CMapPage none;
    ASSERT_TRUE(LoadPages(none, ""));
    CMapWidget close(L"BClose");
    CMapWidget top(L"TopModel");
    none.m_pBClose = &close;
    none.m_pTopModel = &top;
    EXPECT_EQ(none.Update(0.1f, nullptr), CMapPage::kNothing);
    close.clicked = true;
    EXPECT_EQ(none.Update(0.1f, nullptr), CMapPage::kClosed);
    EXPECT_FALSE(close.clicked);
    // No page: the picture over the pages stays transparent.
    none.SetAlpha(0.8f, 0.5f);
    EXPECT_FLOAT_EQ(top.GetAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(close.GetAlpha(), 0.5f);
    none.Render(nullptr);
    EXPECT_EQ(close.renders + top.renders, 2);
    none.m_pBClose = none.m_pTopModel = nullptr;

    CMapPage two;
    ASSERT_TRUE(LoadPages(two, "<Page/><Page/>"));
    CMapWidget tab0(L"Tab0");
    CMapWidget tab1(L"Tab1");
    two.m_vecPages[0].pTab = &tab0;
    two.m_vecPages[1].pTab = &tab1;
    two.m_pTopModel = &top;
    // Two pages: full at half the fade.
    two.SetAlpha(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(top.GetAlpha(), 1.0f);
    two.SetAlpha(0.25f, 0.5f);
    EXPECT_FLOAT_EQ(top.GetAlpha(), 0.5f);
    EXPECT_FLOAT_EQ(tab0.GetAlpha(), 0.25f);

    // The current page's tab is not even updated; another's click selects it with its sound.
    tab0.clicked = true;
    EXPECT_EQ(two.Update(0.1f, nullptr), CMapPage::kNothing);
    EXPECT_EQ(tab0.updates, 0);
    EXPECT_TRUE(sounds.played.empty());
    tab1.clicked = true;
    EXPECT_EQ(two.Update(0.1f, nullptr), CMapPage::kPageChanged);
    EXPECT_EQ(Current(two), "01");
    EXPECT_EQ(sounds.played, std::vector<std::wstring>{L"I_Vkladka"});
    EXPECT_FALSE(tab1.clicked);
    // Now the first tab answers.
    EXPECT_EQ(two.Update(0.1f, nullptr), CMapPage::kPageChanged);
    EXPECT_EQ(Current(two), "10");
    // The page flags: set one by one, cleared together; outside the list nothing.
    two.SetPageCurrent(1);
    two.SetPageHasMorph(7);
    EXPECT_EQ(Current(two), "11");
    two.m_vecPages[1].pTab = nullptr;
    tab0.SetEnable(false);
    two.ResetPageFlags();
    EXPECT_EQ(Current(two), "00");
    EXPECT_TRUE(tab0.GetEnable());
    two.m_vecPages[0].pTab = nullptr;
    two.m_pTopModel = nullptr;
}

TEST_F(MapPages, ArrowsDrawByTheirReachedEndsAndTheirStates)
{
    WriteMeshes({});
    CMapPage pages;
    ASSERT_TRUE(LoadPages(pages, "<Page/>"));
    CMapPage::SPage& page = pages.m_vecPages[0];
    // A: only an open picture, s -> e. B: both pictures, s2 -> e2.
    page.vecArrows.resize(2);
    auto* aOpen = new CCountingStatic;
    auto* bOpen = new CCountingStatic;
    auto* bClosed = new CCountingStatic;
    page.vecArrows[0].pOpen.reset(aOpen);
    page.vecArrows[0].sStartLocation = L"s";
    page.vecArrows[0].sEndLocation = L"e";
    page.vecArrows[1].pOpen.reset(bOpen);
    page.vecArrows[1].pClosed.reset(bClosed);
    page.vecArrows[1].sStartLocation = L"s2";
    page.vecArrows[1].sEndLocation = L"e2";

    struct Case
    {
        const char* name;
        std::vector<std::wstring> marks;
        std::vector<qorgame::SMapLevel> levels;
        bool current;
        int a, bOpen, bClosed;
        float aAlpha; // after SetPagesAlpha (0.8)
    };
    const Case cases[] = {
        {"end only", {L"e"}, {}, true, 0, 0, 0, 0.8f},
        {"start only", {L"s"}, {}, true, 0, 0, 0, 0.8f},
        {"both ends", {L"s", L"e"}, {}, true, 1, 0, 0, 0.8f},
        {"closed picture without an entry", {L"s2", L"e2"}, {}, true, 0, 0, 0, 0.8f},
        {"closed way", {L"s2", L"e2"}, {{L"s2", 3}}, true, 0, 0, 1, 0.8f},
        {"one entry per end", {L"s2", L"e2"}, {{L"s2", 2}, {L"e2", 3}}, true, 0, 1, 1, 0.8f},
        {"other states", {L"s2", L"e2"}, {{L"e2", 5}, {L"x", 3}}, true, 0, 0, 0, 0.8f},
        // Without a closed picture the arrow vanishes while an end is closed, and draws open anyway.
        {"no closed picture", {L"s", L"e"}, {{L"e", 3}}, true, 1, 0, 0, 0.0f},
        {"page not current", {L"s", L"e", L"s2", L"e2"}, {{L"s2", 2}}, false, 0, 0, 0, 0.8f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        pages.ResetPageFlags();
        pages.SelectPage(c.current ? 0 : 5);
        for (const std::wstring& mark : c.marks)
        {
            pages.MarkArrowEnds(mark);
        }
        Record().MapLevels = c.levels;
        aOpen->renders = bOpen->renders = bClosed->renders = 0;
        pages.RenderArrows();
        EXPECT_EQ(aOpen->renders, c.a);
        EXPECT_EQ(bOpen->renders, c.bOpen);
        EXPECT_EQ(bClosed->renders, c.bClosed);
        pages.SetPagesAlpha(0.8f, 0.1f);
        EXPECT_FLOAT_EQ(aOpen->GetAlpha(), c.aAlpha);
        EXPECT_FLOAT_EQ(bClosed->GetAlpha(), 0.8f);
    }
}

TEST_F(MapPages, IconsOfEveryPageDrawByItsFlagsAndTheDifficulty)
{
    WriteMeshes({}, {"pa", "pm"});
    CMapPage pages;
    ASSERT_TRUE(LoadPages(pages, R"(<Page><PointActive Name="pa"/><PointActiveMark Name="pm"/></Page><Page/>)"));
    CMapGlobalIco icons;
    auto* open = new CCountingStatic;
    auto* action = new CCountingStatic;
    auto* player = new CCountingStatic;
    icons.m_pOpenMarker.reset(open);
    icons.m_pActionMarker.reset(action);
    icons.m_pPlayer.reset(player);
    struct Case
    {
        bool active, playerHere, mapOption;
        int open, action, player;
    };
    const Case cases[] = {
        {false, false, true, 0, 0, 0},
        {true, false, true, 1, 1, 0},
        {true, false, false, 0, 0, 0},
        // With the player here the open marker shows whatever the option; the action marker only with it.
        {true, true, false, 1, 0, 1},
        {true, true, true, 1, 1, 1},
        {false, true, true, 0, 0, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(&c - cases));
        pages.ResetPageFlags();
        // The page is not current: its icons still draw.
        pages.SelectPage(1);
        if (c.active)
        {
            pages.SetPageHasActive(0);
        }
        if (c.playerHere)
        {
            pages.SetPagePlayerHere(0);
        }
        qorgame::GetCurrentPlayer().Difficulty.Map = c.mapOption;
        open->renders = action->renders = player->renders = 0;
        EXPECT_TRUE(pages.Render(&icons));
        EXPECT_EQ(open->renders, c.open);
        EXPECT_EQ(action->renders, c.action);
        EXPECT_EQ(player->renders, c.player);
    }
}

} // namespace
