// The map's locations and links: reading "map.xml", the generated regions, link and parent editing with the replay
// of saved changes, anchors and travel targets, a second load, and the link operations of the logic and the scenes.

#include <gtest/gtest.h>

#include <functional>

#include "MapFixture.h"
#include "play/BaseEpisod.h"
#include "support/LogCapture.h"

namespace
{

using maptest::MapTest;

// Settings: the close-model setting stands before the open one, so its search after "OpenLocations" finds nothing
// and is left empty; the next setting is searched from the start again.
const char* const kSettings = R"(<MiniatureLocations Name="_mini"/><CloseLocations Name="_close"/>
<OpenLocations Name="_open"/><NoOpenLocations Name="_noopen"/><WayLocations Name="_way"/>
<WayCloseLocations Name="_wayclose"/><Set2DWay Value="true"/><DefTriLocations Name="_t"/>
<PlayerTriLocations Name="_pt"/>)";

// Six levels over the interesting items.
const char* const kLevels = R"(
<Level Name="a" AtionBackOpen="a_act">
  <ZOffset Value="35"/><NumPage Value="2"/>
  <Sosed Name="lost" Portal="po_lost"/>
  <ZeroLengthOfWay Value="1"/>
  <Sosed Name="b" Portal="tr_x_y"/><Sosed Name="c" Portal="po_door"/><Sosed Name="d" Portal="door"/>
  <CloseLocationCondition Condition="early" Text="t0"/>
  <EntryPoint Name="e"/>
  <CloseLocationCondition Condition="c1" Text="t1"/>
  <CloseLocationCondition TypeCondition="hog" Condition="c2" TextGroup="k_other" Text="t2"/>
</Level>
<level name="b" strmodel="bm"><inmap value="0"/><numpage value="3"/><ParentBack Name="a"/><Model Name="ignored"/>
  <Sosed Name="a_reg_1" Portal="tr_reg"/></level>
<Level Name="c"><ParentBack Name="a"/><InMapParentBack Name="b"/><Model Name="cm"/><EntryPoint Name="Empty"/></Level>
<Level Name="d"><ModelOnCurrentPage Name="d_page"/><Sosed Name="a_reg_1" Portal="plain"/>
  <ConnectPrewLocName Name="am"/><ModelOnPrewPage Name="d_way"/><NumPrevPage Value="2"/></Level>
<Level Name="e"><InMap Value="0"/><ParentBack Name="b"/></Level>
<Level Name="f"><ZOffset/></Level>
)";

TEST_F(MapTest, ReadsLevelsSettingsAndGeneratedRegions)
{
    WriteMeshes({"a_mini", "a_open", "a_close", "a_noopen", "a_way", "a_wayclose", "bm_mini", "cm_open", "cm_way",
                 "d_open", "d_page", "d_way"},
                {"a_t", "a_pt", "cm_t"});
    WriteMapFiles(kSettings + std::string(kLevels), "<Objects/>", "<Form Name=\"help\"/>",
                  "<Form Name=\"page\"><Component><Page/><Page/></Component></Form>");
    CMap map;
    ASSERT_TRUE(LoadMap(map));

    struct Case
    {
        const char* name;
        const char* model;
        bool inMap;
        int32_t state;
        int32_t page;
        float zOffset;
        const char* links;
        // Which of miniature, open, close, no-open, way, default triangle loaded.
        const char* models;
        const char* parent;
        const char* anchor;
    };
    const Case cases[] = {
        // "ZOffset" 35; links only after "ZeroLengthOfWay", with their kinds; the close setting left empty.
        {"a", "a", true, -1, 2, 40.0f, "b:region:x_y c:portal:door d::door", "110111", "-", "-"},
        // Off the map: no models, state 0, page 1, and its "Model" does not count.
        {"b", "bm", false, 0, 1, 75.0f, "a_reg_1:region:reg", "000000", "a", "a"},
        // "Model" overrides; the "Empty" entry point draws no way; anchored through b (off the map) to its parent.
        {"c", "cm", true, -1, 1, 75.0f, "", "010001", "a", "a"},
        // The way of "ModelOnCurrentPage", not its own.
        {"d", "d", true, -1, 1, 75.0f, "a_reg_1::plain", "010010", "-", "-"},
        {"e", "e", false, 0, 1, 75.0f, "", "000000", "b", "a"},
        {"f", "f", true, -1, 1, 75.0f, "", "000000", "-", "-"},
        // One region for the two links to "a_reg_1", made from the first: the owner's page, parent and anchor.
        {"a_reg_1", "a_reg_1", false, 0, 1, 40.0f, "", "000000", "b", "a"},
    };
    ASSERT_EQ(map.m_vecLocations.size(), std::size(cases));
    EXPECT_EQ(map.m_nLocations, 7);
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const Case& c = cases[i];
        const SMapLocation& l = *map.m_vecLocations[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(guitest::Narrow(l.m_sName), c.name);
        EXPECT_EQ(guitest::Narrow(l.m_sModel), c.model);
        EXPECT_EQ(l.m_bInMap != 0, c.inMap);
        EXPECT_EQ(l.m_eState, c.state);
        EXPECT_EQ(l.m_nPage, c.page);
        EXPECT_FLOAT_EQ(l.m_fZOffset, c.zOffset);
        EXPECT_FLOAT_EQ(l.m_fHover, -1.0f);
        EXPECT_EQ(l.m_nIndex, static_cast<int32_t>(i));
        EXPECT_EQ(Links(l), c.links);
        std::string models;
        for (bool loaded : {l.m_pMiniature != nullptr, l.m_pOpenModel != nullptr, l.m_pClosedModel != nullptr,
                            l.m_pNoOpenModel != nullptr, l.m_pWayModel != nullptr, l.m_pDefaultTri != nullptr})
        {
            models += loaded ? '1' : '0';
        }
        EXPECT_EQ(models, c.models);
        EXPECT_EQ(Name(l.m_pParent), c.parent);
        EXPECT_EQ(Name(l.m_pAnchor), c.anchor);
        EXPECT_EQ(l.m_sScenePath, L"dataepisode_08_00\\data\\level\\" + l.m_sName + L".xml");
        EXPECT_TRUE(l.m_sTitle.empty());
        EXPECT_EQ(map.GetLocation(l.m_sName), &l);
    }
    const SMapLocation& a = *map.m_vecLocations[0];
    EXPECT_EQ(a.m_sOpenAction, L"a_act");
    EXPECT_EQ(a.m_bZeroLengthWay, 1);
    EXPECT_EQ(a.m_sEntryPoint, L"e");
    // Close conditions only after "EntryPoint", with their defaults.
    ASSERT_EQ(a.m_vecCloseConditions.size(), 2u);
    EXPECT_EQ(a.m_vecCloseConditions[0].m_sGroup + L"/" + a.m_vecCloseConditions[0].m_sCondition + L"/" +
                  a.m_vecCloseConditions[0].m_sTextGroup + L"/" + a.m_vecCloseConditions[0].m_sText,
              L"find/c1/k_map/t1");
    EXPECT_EQ(a.m_vecCloseConditions[1].m_sGroup + L"/" + a.m_vecCloseConditions[1].m_sTextGroup, L"hog/k_other");
    // "Set2DWay" keeps the way on the 3D path; the player triangle places nothing without effects.
    EXPECT_FALSE(a.m_pWayModel->GetRender2D());
    EXPECT_EQ(std::wstring(map.m_vecLocations[3]->m_pWayModel->GetMesh().GetNameModel()), L"d_page");
    // d continues the way of "am" on page 2: its arrow goes to that page, from d to "am".
    ASSERT_EQ(map.m_pPage->m_vecPages.size(), 2u);
    EXPECT_TRUE(map.m_pPage->m_vecPages[0].vecArrows.empty());
    ASSERT_EQ(map.m_pPage->m_vecPages[1].vecArrows.size(), 1u);
    const CMapPage::SArrow& arrow = map.m_pPage->m_vecPages[1].vecArrows[0];
    EXPECT_EQ(arrow.sStartLocation + L">" + arrow.sEndLocation, L"d>am");
    EXPECT_NE(arrow.pOpen, nullptr);
    EXPECT_FALSE(arrow.pOpen->GetRender2D());
    EXPECT_EQ(map.m_vecLocations[6]->m_sOpenAction, L"reg");
    EXPECT_TRUE(map.m_vecLocations[6]->m_sParentOriginal.empty());
    // The go-back model, the plate and the child windows.
    EXPECT_NE(map.m_pBackModel, nullptr);
    EXPECT_NE(map.m_pPlateCentre, nullptr);
    EXPECT_NE(map.m_pHelpPage, nullptr);
    EXPECT_NE(map.m_pMarkers->m_pOpenMarker, nullptr);
    EXPECT_NE(map.m_pPage, nullptr);
    EXPECT_NE(map.m_pAnimation, nullptr);
}

TEST_F(MapTest, BonusPartsTakeTheCeFiles)
{
    for (int32_t part : {0, 1, 3, 4})
    {
        SCOPED_TRACE(part);
        // Only the bonus files exist.
        SetGamePart(1);
        WriteMeshes({"a_open"}, {"a_t"});
        SetGamePart(part);
        WriteMapFiles(R"(<OpenLocations Name="_open"/><DefTriLocations Name="_t"/><Level Name="a"/>)");
        CMap map;
        ASSERT_TRUE(LoadMap(map));
        const bool bonus = part == 1 || part == 4;
        EXPECT_EQ(map.m_pBackModel != nullptr, bonus);
        EXPECT_EQ(map.m_vecLocations[0]->m_pOpenModel != nullptr, bonus);
        EXPECT_EQ(map.m_vecLocations[0]->m_pDefaultTri != nullptr, bonus);
    }
}

// Four locations on the map: a links to b; c and d are free.
const char* const kLinkLevels = R"(<Level Name="a"><Sosed Name="b" Portal="po_b"/></Level><Level Name="b"/>
<Level Name="c"/><Level Name="d"/>)";

TEST_F(MapTest, EditsLinksParentsAndStatesAsATable)
{
    WriteMeshes({});
    WriteMapFiles(kLinkLevels);
    struct Case
    {
        const char* name;
        std::function<bool(CMap&)> step;
        bool result;
        const char* linksOfA;
        const char* logged; // empty: nothing logged
    };
    using Sosed = qorgame::SSosedInfo;
    const Case cases[] = {
        {"add", [](CMap& m) { return m.AddLink(L"a", L"c", L"tr_c_1"); }, true, "b:portal:b c:region:c_1", ""},
        {"add twice", [](CMap& m) { return m.AddLink(L"a", L"C", L"po_x"); }, false, "b:portal:b c:region:c_1", ""},
        {"other case", [](CMap& m) { return m.AddLink(L"A", L"d", L"d"); }, true, "b:portal:b c:region:c_1 d::d", ""},
        {"unknown location", [](CMap& m) { return m.AddLink(L"zz", L"d", L"d"); }, false,
         "b:portal:b c:region:c_1 d::d", "CMap::AddLink. No location zz"},
        // A neighbour the map does not have keeps no target.
        {"unknown neighbour", [](CMap& m) { return m.AddLink(L"a", L"zz", L"po_z"); }, true,
         "b:portal:b c:region:c_1 d::d zz:portal:z?", "CMap::AddLink. No location zz for the link of a"},
        {"remove keeps order", [](CMap& m) { return m.RemoveLink(L"a", L"C"); }, true, "b:portal:b d::d zz:portal:z?",
         ""},
        {"remove missing link", [](CMap& m) { return m.RemoveLink(L"a", L"c"); }, false, "b:portal:b d::d zz:portal:z?",
         ""},
        {"remove unknown", [](CMap& m) { return m.RemoveLink(L"zz", L"c"); }, false, "b:portal:b d::d zz:portal:z?",
         "CMap::RemoveLink. No location zz"},
        {"remove b", [](CMap& m) { return m.RemoveLink(L"a", L"b"); }, true, "d::d zz:portal:z?", ""},
        // Undone last first: the removed b comes back before the added d goes.
        {"undo",
         [](CMap& m)
         {
             m.UndoLinks({Sosed{L"a", L"d", L"d", 1}, Sosed{L"a", L"b", L"po_b", 0}});
             return true;
         },
         true, "zz:portal:z? b:portal:b", ""},
        {"undo through the logic's link",
         [](CMap& m)
         {
             m.RestoreSosedLinks(
                 {Sosed{L"a", L"c", L"po_c", 0}, Sosed{L"a", L"zz", L"", 1}, Sosed{L"a", L"b", L"", 7}});
             return true;
         },
         true, "b:portal:b c:portal:c", ""},
        {"scene's acceptance", [](CMap& m) { return m.AcceptSosed(L"a", L"d", L"po_d"); }, true,
         "b:portal:b c:portal:c d:portal:d", ""},
        {"scene's removal", [](CMap& m) { return m.AcceptSosedRemoval(L"a", L"b"); }, true, "c:portal:c d:portal:d",
         ""},
        {"state of an unknown name",
         [](CMap& m)
         {
             m.SetLocationState(L"A", 2);
             return m.GetLocation(L"a")->m_eState == -1;
         },
         true, "c:portal:c d:portal:d", "CMap::SetLocationState. No location A"},
        {"parent in any case", [](CMap& m) { return m.SetParentBack(L"C", L"a") && m.AcceptParrent(L"D", L"c"); }, true,
         "c:portal:c d:portal:d", ""},
        {"parent of an unknown name", [](CMap& m) { return m.SetParentBack(L"zz", L"a"); }, false,
         "c:portal:c d:portal:d", "CMap::SetParentBack. No location zz"},
    };
    CMap map;
    ASSERT_TRUE(LoadMap(map));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        qortest::LogCapture log;
        EXPECT_EQ(c.step(map), c.result);
        const std::string text = log.Text();
        EXPECT_EQ(Links(*map.GetLocation(L"a")), c.linksOfA);
        if (*c.logged == '\0')
        {
            EXPECT_EQ(text.find("CMap::"), std::string::npos) << text;
        }
        else
        {
            EXPECT_NE(text.find(c.logged), std::string::npos) << text;
        }
    }
    EXPECT_EQ(map.GetLocation(L"c")->m_sParent, L"a");
    EXPECT_EQ(map.GetLocation(L"d")->m_sParent, L"c");
    map.ResetLocationNames();
    EXPECT_TRUE(map.GetLocation(L"c")->m_sParent.empty());

    // States come from the map-level list, the first entry of the exact name; the others are -1.
    Record().MapLevels = {{L"b", 2}, {L"c", 3}, {L"b", 5}, {L"D", 2}};
    map.SetLocationState(L"a", 5);
    map.RefreshMarks();
    std::string states;
    for (const auto& location : map.m_vecLocations)
    {
        states += std::to_string(location->m_eState) + " ";
    }
    EXPECT_EQ(states, "-1 2 3 -1 ");
    bool hasObject = false;
    bool active = true;
    int32_t type = 0;
    EXPECT_TRUE(map.FindLocation(L"c", hasObject, active, type));
    EXPECT_TRUE(hasObject);
    EXPECT_FALSE(active);
    EXPECT_EQ(type, 3);
    EXPECT_FALSE(map.FindLocation(L"C", hasObject, active, type));
    EXPECT_TRUE(map.ToggleAllLocationsOpen());
    EXPECT_FALSE(map.ToggleAllLocationsOpen());
}

TEST_F(MapTest, ReplaysSavedChangesAndParentsInOrderSkippingUnknownNames)
{
    WriteMeshes({});
    WriteMapFiles(kLinkLevels);
    Record().SosedList = {{L"a", L"c", L"po_c", 1}, {L"a", L"b", L"", 0}, {L"A", L"b", L"tr_b_2", 1},
                          {L"ghost", L"a", L"", 1}, {L"a", L"c", L"", 0}, {L"a", L"d", L"", 3}};
    qorgame::GetCurrentPlayer().ParrentList = {{L"B", L"c"}, {L"ghost", L"a"}, {L"b", L"d"}};
    CMap map;
    qortest::LogCapture log;
    ASSERT_TRUE(LoadMap(map));
    const std::string text = log.Text();
    EXPECT_EQ(Links(*map.GetLocation(L"a")), "b:region:b_2");
    EXPECT_NE(text.find("CMap::AddLink. No location ghost"), std::string::npos) << text;
    EXPECT_NE(text.find("CMap::SetParentBack. No location ghost"), std::string::npos) << text;
    // The last parent wins and is resolved with the links.
    EXPECT_EQ(Name(map.GetLocation(L"b")->m_pParent), "d");
    EXPECT_EQ(map.GetLocation(L"b")->m_nParentIndex, 3);
    EXPECT_EQ(map.GetLocation(L"a")->m_vecLinks[0].m_pTarget, map.GetLocation(L"b"));
}

TEST_F(MapTest, AnchorsAndTravelTargets)
{
    WriteMeshes({});
    // r1 -> r2 -> on (on the map); r3 -> r4 -> (end) with parent p; loop1 <-> loop2 end at their parent.
    WriteMapFiles(R"(<Level Name="on" AtionBackOpen="on_act"/>
<Level Name="r1" AtionBackOpen="r1_act"><InMap Value="0"/><ParentBack Name="p"/><InMapParentBack Name="r2"/></Level>
<Level Name="r2"><InMap Value="0"/><InMapParentBack Name="on"/></Level>
<Level Name="r3" AtionBackOpen="r3_act"><InMap Value="0"/><ParentBack Name="p"/><InMapParentBack Name="r4"/></Level>
<Level Name="r4"><InMap Value="0"/></Level>
<Level Name="p" AtionBackOpen="p_act"/>
<Level Name="loop1"><InMap Value="0"/><ParentBack Name="p"/><InMapParentBack Name="loop2"/></Level>
<Level Name="loop2"><InMap Value="0"/><InMapParentBack Name="loop1"/></Level>
<Level Name="closed" AtionBackOpen="closed_act"/>)");
    CMap map;
    ASSERT_TRUE(LoadMap(map));
    EXPECT_EQ(Name(map.GetLocation(L"r1")->m_pAnchor), "on");
    EXPECT_EQ(Name(map.GetLocation(L"r3")->m_pAnchor), "p");
    EXPECT_EQ(Name(map.GetLocation(L"loop1")->m_pAnchor), "p");
    EXPECT_EQ(Name(map.GetLocation(L"loop2")->m_pAnchor), "-");

    struct Case
    {
        const wchar_t* key;
        int32_t onState; // the state of "on", the anchor of r1
        bool anyAnchor;
        const wchar_t* action;
        const wchar_t* name;
    };
    const Case cases[] = {
        // On the map: shown open (2, 5) gives itself, closed (3) nothing, not listed (-1) goes to its anchor (none).
        {L"on", 2, false, L"on_act", L"on"},
        {L"on_act", 5, false, L"on_act", L"on"},
        {L"closed", 2, false, L"", L""},
        {L"on", -1, false, L"", L""},
        // Off the map: the anchor when it is shown open, or any anchor when asked.
        {L"r1", 2, false, L"on_act", L"on"},
        {L"r1_act", 5, false, L"on_act", L"on"},
        {L"r1", 3, false, L"", L""},
        {L"r1", 3, true, L"on_act", L"on"},
        {L"r1", -1, true, L"on_act", L"on"},
        {L"nothing", 2, true, L"", L""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(guitest::Narrow(c.key) + " " + std::to_string(c.onState) + (c.anyAnchor ? " any" : ""));
        map.SetLocationState(L"on", c.onState);
        map.SetLocationState(L"closed", 3);
        std::wstring action = L"old";
        std::wstring name = L"old";
        map.ResolveLocationTarget(c.key, action, name, c.anyAnchor);
        EXPECT_EQ(action, c.action);
        EXPECT_EQ(name, c.name);
    }
    EXPECT_EQ(map.FindLocationByOpenAction(L"r3_act"), L"r3");
    EXPECT_EQ(map.FindLocationByOpenAction(L"R3_act"), L"");
    EXPECT_EQ(map.FindLocationByOpenAction(L"r3"), L"");
    // The scenes ask it for the location of a region.
    EXPECT_EQ(map.GetLevelNameForRegion(L"r1_act"), L"r1");
}

TEST_F(MapTest, ASecondLoadLeavesOneTable)
{
    WriteMeshes({"a_open"}, {"a_t"});
    WriteMapFiles(R"(<OpenLocations Name="_open"/><DefTriLocations Name="_t"/><PartPlayerLoc Name="nofx"/>
<Level Name="a"><Sosed Name="x_reg" Portal="tr_1"/></Level>)");
    CMap map;
    ASSERT_TRUE(LoadMap(map));
    ASSERT_TRUE(LoadMap(map));
    ASSERT_EQ(map.m_vecLocations.size(), 2u);
    EXPECT_EQ(map.m_nLocations, 2);
    EXPECT_EQ(map.m_mapLocations.size(), 2u);
    EXPECT_EQ(map.GetLocation(L"a"), map.m_vecLocations[0].get());
    EXPECT_NE(map.m_vecLocations[0]->m_pOpenModel, nullptr);
    // Unloading keeps the table; releasing empties it.
    EXPECT_TRUE(map.UnLoad(0x10000));
    EXPECT_EQ(map.m_vecLocations.size(), 2u);
    map.Release(0);
    EXPECT_TRUE(map.m_vecLocations.empty());
    EXPECT_TRUE(map.m_mapLocations.empty());
    EXPECT_EQ(map.m_pPage, nullptr);
}

TEST_F(MapTest, TheGoBackZoneFollowsTheInput)
{
    WriteMeshes({});
    WriteMapFiles("");
    diarytest::CDiaryZone big;
    scene.panel.portalBigZone = &big;
    CMap map;
    ASSERT_TRUE(LoadMap(map));
    EXPECT_EQ(map.m_pBackZone, &big);
    // A touch makes the panel's own zone the exit; back to the mouse, the big one again.
    qorcore::CBaseInputMouse* mouse = qorcore::CGlobalMouseGetInstance();
    qorcore::SUpdatePointerInfo touch{0, 0, 0,
                                      static_cast<uint8_t>(qorcore::kPointerRelease | qorcore::kPointerFromTouch)};
    mouse->OnPointer(&touch);
    mouse->Update();
    ASSERT_TRUE(mouse->IsActiveTouch());
    EXPECT_TRUE(map.ReInitOnChangeActiveTouch());
    EXPECT_EQ(map.m_pBackZone, &zone);
    qorcore::SUpdatePointerInfo release{0, 0, 0, qorcore::kPointerRelease};
    mouse->OnPointer(&release);
    mouse->Update();
    map.ReInitOnChangeActiveTouch();
    EXPECT_EQ(map.m_pBackZone, &big);
}

TEST_F(MapTest, TheCreatorMakesAnUnloadedMapThatServesBothLinks)
{
    std::shared_ptr<CLogicMapLink> made = MakeMap();
    auto* map = dynamic_cast<CMap*>(made.get());
    ASSERT_NE(map, nullptr);
    EXPECT_NE(dynamic_cast<CSceneMapLink*>(made.get()), nullptr);
    EXPECT_TRUE(map->m_vecLocations.empty());
    // The searches of the next step answer nothing yet.
    EXPECT_TRUE(map->FindNearestHintLocation(nullptr, 1, true).empty());
    EXPECT_FALSE(map->HasReachableActiveLocation(L"a"));
    EXPECT_EQ(map->GetHintDistance(), 0.0f);
    // The episode bound last, and the action a location click left (none yet).
    CBaseEpisod episode;
    map->SetEpisod(&episode);
    EXPECT_EQ(made->GetEpisod(), &episode);
    map->ForgetEpisode(nullptr);
    EXPECT_EQ(made->GetEpisod(), nullptr);
    map->m_sPendingAction = L"a_open_back_x";
    EXPECT_EQ(made->GetChosenAction(), L"a_open_back_x");
    made->ClearChosenAction();
    EXPECT_TRUE(map->m_sPendingAction.empty());
    // The scene table is the one the episode fills.
    map->GetSceneTable()[L"a"] = nullptr;
    EXPECT_EQ(map->m_mapScenes.size(), 1u);
}

} // namespace
