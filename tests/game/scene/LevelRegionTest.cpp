// Zoom regions and portals: the region's zoom in and out, its depth, the portal arrows, the activation of "region"
// and "portal" objects, a portal click and the back-arrow zone.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "LevelFixture.h"
#include "SceneFixture.h"
#include "app/AppGlobals.h"
#include "particles/ParticleSystem.h"
#include "saves/InfoPlayer.h"
#include "support/SceneLinkFakes.h"

namespace
{

using leveltest::CLevelTestModel;
using leveltest::CRecordingLevel;

class LevelRegion : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qorgame::GetCurrentPlayer().Clear();
        m_savedFovY = FovY;
        FovY = MinViewHeight;
        g_pBackArrowZone = nullptr;
        g_sBackArrowPortal.clear();
    }
    void TearDown() override
    {
        FovY = m_savedFovY;
        g_pBackArrowZone = nullptr;
        qorgame::GetCurrentPlayer().Clear();
    }
    static qorgame::SLogicInfo& Logic() { return qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo; }
    static int32_t MapState(const std::wstring& name)
    {
        for (const qorgame::SMapLevel& level : qorgame::GetCurrentPlayer().GetCurrentEpisode().MapLevels)
        {
            if (level.Name == name)
            {
                return level.State;
            }
        }
        return -1;
    }

    CRecordingSceneLogic logic;

private:
    float m_savedFovY = 0.0f;
};

TEST_F(LevelRegion, OpeningAndClosingFollowTheSineOfTheirPhase)
{
    const float sixth = 3.14159265f / 18.0f; // three times this is a phase of pi/6, where the sine is 0.5
    struct Case
    {
        const char* name;
        bool origin;
        bool closing;
        float delay;
        std::vector<float> steps;
        float scale, x, z, alpha, dim;
        int32_t state;
    };
    // The region depth is 50; the origin, when given, is (100, -60).
    const std::vector<Case> cases = {
        {"opening from the origin, halfway", true, false, 0.0f, {sixth}, 0.75f, 50.0f, -5.0f, 0.5f, 0.35f, 2},
        {"opening from the origin, done", true, false, 0.0f, {sixth, 1.0f}, 1.0f, 0.0f, 50.0f, 1.0f, 0.7f, 1},
        {"opening without an origin starts centred", false, false, 0.0f, {0.0f}, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0},
        {"opening without an origin, halfway", false, false, 0.0f, {sixth}, 0.75f, 0.0f, 25.0f, 0.5f, 0.35f, 0},
        {"closing waits its delay", true, true, 0.5f, {0.4f}, 1.0f, 0.0f, 50.0f, 1.0f, 0.7f, 3},
        {"closing after its delay, halfway", true, true, 0.5f, {0.5f + sixth}, 0.65f, 50.0f, -5.0f, 0.5f, 0.35f, 3},
        {"closing done", true, true, 0.5f, {0.5f, 1.0f}, 0.3f, 100.0f, -60.0f, 0.0f, 0.0f, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<std::wstring> journal;
        CRecordingSceneRegionWindow window(journal);
        CRecordingLevel level;
        level.OpenBack(nullptr, nullptr);
        level.m_nRegionType = 1;
        level.m_bIsRegion = true;
        level.m_pRegionWindow = &window;
        auto* dim = new CLevelTestModel(L"dim", &journal);
        level.m_pDimModel.reset(dim);
        // A zoom origin given for an earlier opening only is not used.
        level.SetZoomOrigin(100.0f, 0.0f, -60.0f);
        level.m_bUseZoomOrigin = c.origin;
        level.StartRegionOpening();
        bool running = true;
        if (c.closing)
        {
            while (level.UpdateRegionOpening(1.0f, nullptr))
            {
            }
            level.StartRegionClosing(c.delay);
            for (float step : c.steps)
            {
                running = level.UpdateRegionClosing(step);
            }
        }
        else
        {
            for (float step : c.steps)
            {
                running = level.UpdateRegionOpening(step, nullptr);
            }
        }
        const qorgame::Mat4f& world = level.m_matWorld;
        EXPECT_NEAR(world.m[0][0], c.scale, 1e-4f);
        EXPECT_NEAR(world.m[2][2], c.scale, 1e-4f);
        EXPECT_NEAR(world.m[3][0], c.x, 1e-3f);
        EXPECT_NEAR(world.m[3][2], c.z, 1e-3f);
        EXPECT_NEAR(level.m_fRegionAlpha, c.alpha, 1e-4f);
        EXPECT_NEAR(dim->alpha, c.dim, 1e-4f);
        EXPECT_NEAR(window.windowAlpha, c.alpha, 1e-4f);
        EXPECT_EQ(level.m_nRegionState, c.state);
        EXPECT_EQ(running, c.closing ? c.state != 0 : c.state != 1);
        EXPECT_FLOAT_EQ(logic.panel.regionAlpha, c.steps.back() == 0.0f ? 0.0f : c.alpha);
        level.m_pRegionWindow = nullptr;
    }
}

TEST_F(LevelRegion, AFinishedClosingForgetsTheRegionAndEndsItsWork)
{
    CRecordingLevel level;
    level.m_nRegionType = 1;
    level.m_bIsRegion = true;
    logic.panel.itemDragged = true;
    g_sCurrentRegionName = L"e8back_5.xml";
    level.StartRegionClosing(0.0f);
    EXPECT_EQ(scenetest::Lines(level.journal, {L"RunActionPr", L"StopSounds"}),
              std::vector<std::wstring>{L"RunActionPr close_region"});
    EXPECT_FALSE(level.UpdateRegionClosing(1.0f));
    EXPECT_TRUE(g_sCurrentRegionName.empty());
    EXPECT_EQ(scenetest::Lines(level.journal, {L"PopEvent", L"FlushTimedActions"}),
              (std::vector<std::wstring>{L"PopEvent", L"FlushTimedActions"}));
    EXPECT_EQ(scenetest::Lines(logic.journal, {L"ReturnHandItem"}), std::vector<std::wstring>{L"ReturnHandItem 1"});
}

TEST_F(LevelRegion, RegionDepthByTypeAndScreenHeight)
{
    const float base = MinViewHeight;
    struct Case
    {
        int32_t type;
        float height;
        float depth;
    };
    const std::vector<Case> cases = {
        {0, base, 0.0f},           {1, base, 50.0f},         {1, base + 100.0f, 50.0f},
        {1, base - 128.0f, 55.0f}, {2, base - 128.0f, 0.0f}, {3, base - 128.0f, 0.0f},
        {4, base - 256.0f, 60.0f}, {5, base, 50.0f},         {6, base - 128.0f, 55.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " height " << c.height);
        CRecordingLevel level;
        level.m_nRegionType = c.type;
        FovY = c.height;
        EXPECT_FLOAT_EQ(level.GetDepthShift(), c.depth);
    }
}

TEST_F(LevelRegion, AGlobalRegionNeverRisesWithItsPlaceInTheStack)
{
    CRecordingSceneEpisode episode;
    episode.activeScenes = {L"e8back_1.xml", L"e8back_2.xml", L"e8back_5.xml"};
    for (int32_t type : {1, 2})
    {
        CRecordingLevel level;
        level.OpenBack(&episode, nullptr);
        level.m_nRegionType = type;
        level.StartRegionOpening();
        EXPECT_FLOAT_EQ(level.m_matWorld.m[3][1], type == 2 ? 0.0f : 300.0f) << "type " << type;
    }
}

TEST_F(LevelRegion, PortalArrowsPointFromTheModelTowardsTheZone)
{
    struct Case
    {
        const char* name;
        bool model;
        float zoneX, zoneZ;
        float offsetX, offsetZ;
    };
    const std::vector<Case> cases = {
        {"straight down: x50", true, 0.0f, -10.0f, 0.0f, 50.0f},
        {"slanted: x60", true, 3.0f, 4.0f, -36.0f, -48.0f},
        {"already of length one", true, 0.6f, 0.8f, -36.0f, -48.0f},
        {"zone on the model", true, 0.0f, 0.0f, 0.0f, 0.0f},
        {"no model", false, 3.0f, 4.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CRecordingLevel level;
        const int32_t portal = level.AddRecord(L"s_door", L"tpo_door");
        level.GiveTriangle(portal, c.zoneX, c.zoneZ);
        if (c.model)
        {
            level.GiveModel(portal, 0.0f, 0.0f);
        }
        level.m_mapPortalPoints[portal] = 7;
        level.AddPortalArrow(portal);
        level.AddPortalArrow(portal);
        ASSERT_EQ(level.m_vPortalArrows.size(), 1u);
        EXPECT_EQ(level.m_vPortalArrows[0].pointZone, 7);
        EXPECT_NEAR(level.m_vPortalArrows[0].offsetX, c.offsetX, 1e-4f);
        EXPECT_NEAR(level.m_vPortalArrows[0].offsetZ, c.offsetZ, 1e-4f);
    }
    // A record without a zone gets no arrow.
    CRecordingLevel level;
    level.AddPortalArrow(level.AddRecord(L"s_door"));
    EXPECT_TRUE(level.m_vPortalArrows.empty());
}

TEST_F(LevelRegion, RegionsAndPortalsAreActivatedSavedAndMarkedOnTheMap)
{
    CRecordingLevel level;
    const int32_t region = level.AddRecord(L"s_room", L"t_room");
    const int32_t portal = level.AddRecord(L"s_door", L"tpo_door");
    level.GiveTriangle(portal, 0.0f, 0.0f);
    level.AddEntry(L"region", L"room", region);
    level.AddEntry(L"portal", L"door", portal);
    logic.map.regionLevels[L"room"] = L"loc_room";
    qorgame::GetCurrentPlayer().AddMapLevel(L"loc_room", 0);

    level.ActivateInfoObject(L"region", L"room", nullptr, true);
    const SBackObject& room = level.m_arObjects[static_cast<size_t>(region)];
    EXPECT_EQ(room.m_bVisible, 1);
    EXPECT_EQ(room.m_bActive, 1);
    EXPECT_EQ(room.m_iState, 1);
    EXPECT_EQ(room.m_bActivateFlag, 1);
    bool visible = false;
    bool active = false;
    int32_t state = 0;
    ASSERT_TRUE(level.GetSaveVisible(region, visible));
    ASSERT_TRUE(level.GetSaveActive(region, active));
    ASSERT_TRUE(level.GetSaveState(region, state));
    EXPECT_TRUE(visible && active && state == 1);
    EXPECT_EQ(MapState(L"loc_room"), 2);
    EXPECT_EQ(scenetest::Lines(level.journal, {L"AddHighlight"}),
              std::vector<std::wstring>{L"AddHighlight " + std::to_wstring(region) + L" 0"});

    level.ActivateInfoObject(L"portal", L"door", nullptr, false);
    const SBackObject& door = level.m_arObjects[static_cast<size_t>(portal)];
    EXPECT_EQ(door.m_bVisible, 0);
    EXPECT_EQ(door.m_bActive, 1);
    EXPECT_EQ(door.m_iState, 1);
    ASSERT_TRUE(level.GetSaveVisible(portal, visible));
    EXPECT_FALSE(visible);
    ASSERT_EQ(level.m_vPortalArrows.size(), 1u);
    EXPECT_EQ(scenetest::Lines(level.journal, {L"AddHighlight"}).size(), 1u);

    level.SolveInfoObject(L"region", L"room");
    EXPECT_EQ(MapState(L"loc_room"), 3);
    level.SolveInfoObject(L"portal", L"door");
    EXPECT_TRUE(level.m_vPortalArrows.empty());
    EXPECT_EQ(scenetest::Lines(logic.journal, {L"Refresh"}).size(), 2u);

    // A region the map does not know changes no map level.
    level.ActivateInfoObject(L"region", L"unknown", nullptr, true);
    EXPECT_EQ(scenetest::Lines(logic.journal, {L"Refresh"}).size(), 2u);
}

TEST_F(LevelRegion, APortalClickPlaysTheTransitionAndMovesTheCamera)
{
    struct Case
    {
        const char* name;
        bool runAnswers;
        uint8_t cameraLock;
        bool returnTarget;
        std::vector<std::wstring> calls;
        bool zooms;
    };
    const std::vector<Case> cases = {
        {"camera move", true, 0, false, {L"SetTransitionSoundPlayed 0", L"RunAction beg_camera_portal_door 0"}, true},
        {"the action refuses",
         false,
         0,
         false,
         {L"SetTransitionSoundPlayed 0", L"RunAction beg_camera_portal_door 0"},
         false},
        {"camera locked", true, 1, false, {L"SetTransitionSoundPlayed 0"}, false},
        {"back arrow with a return scene",
         true,
         1,
         true,
         {L"OpenLevel e8back_1.xml  1", L"SetTransitionSoundPlayed 0"},
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CRecordingSceneEpisode episode;
        episode.closing = true;
        episode.runResult = c.runAnswers;
        CRecordingLevel level;
        level.OpenBack(&episode, nullptr);
        const int32_t portal = level.AddRecord(L"s_door", L"tpo_door");
        // Only an open portal takes a click.
        level.m_arObjects[static_cast<size_t>(portal)].m_iState = 1;
        qorgame::CTriangleObject3D* zone = level.GiveTriangle(portal, 0.0f, -300.0f);
        const int32_t point = level.AddRecord(L"", L"TPOC_door");
        level.GiveTriangle(point, 120.0f, 80.0f);
        level.m_mapPortalPoints[portal] = point;
        level.m_bScrollLock = c.cameraLock;
        if (c.returnTarget)
        {
            level.m_bHasReturnTarget = true;
            level.m_sReturnTarget = L"e8back_1.xml";
            g_pBackArrowZone = zone;
        }
        level.ClickObject(portal, L"simple", L"portal", L"door");
        EXPECT_EQ(episode.calls, c.calls);
        EXPECT_EQ(level.m_iZoomState, c.zooms ? 1 : 0);
        if (c.zooms)
        {
            EXPECT_FLOAT_EQ(level.m_vZoomCentreTo.x, 120.0f);
            EXPECT_FLOAT_EQ(level.m_vZoomCentreTo.z, 80.0f);
            EXPECT_FLOAT_EQ(level.m_fZoomScaleX, 1.5f);
        }
        EXPECT_EQ(scenetest::Lines(logic.journal, {L"SetCursorShape"}).back(), L"SetCursorShape 0 - -");
        g_pBackArrowZone = nullptr;
    }

    // Once the episode has played its transition sound, only the flag is reset.
    CRecordingSceneEpisode episode;
    episode.closing = true;
    episode.soundPlayed = true;
    CRecordingLevel level;
    level.OpenBack(&episode, nullptr);
    const int32_t door = level.AddRecord(L"s_door", L"tpo_door");
    level.m_arObjects[static_cast<size_t>(door)].m_iState = 1;
    level.ClickObject(door, L"simple", L"portal", L"door");
    EXPECT_EQ(episode.calls, std::vector<std::wstring>{L"SetTransitionSoundPlayed 0"});

    // A portal that is not open swallows the click: no sound, and the flag is left alone.
    CRecordingSceneEpisode taken;
    taken.closing = true;
    CRecordingLevel closed;
    closed.OpenBack(&taken, nullptr);
    closed.ClickObject(closed.AddRecord(L"s_door", L"tpo_door"), L"simple", L"portal", L"door");
    EXPECT_TRUE(taken.calls.empty());

    // The panel's back button clicks the portal whose zone serves as the back arrow: the return scene opens.
    CRecordingSceneEpisode backEpisode;
    CRecordingLevel backLevel;
    backLevel.OpenBack(&backEpisode, nullptr);
    const int32_t exit = backLevel.AddRecord(L"s_exit", L"tpo_exit");
    SBackObject& exitRecord = backLevel.m_arObjects[static_cast<size_t>(exit)];
    exitRecord.m_iState = 1;
    exitRecord.m_bActive = 1;
    exitRecord.m_bUpdate = 1;
    backLevel.AddEntry(L"portal", L"exit", exit);
    backLevel.m_bHasReturnTarget = true;
    backLevel.m_sReturnTarget = L"e8back_1.xml";
    g_pBackArrowZone = backLevel.GiveTriangle(exit, 0.0f, -300.0f);
    backLevel.ClickSkipPortal();
    EXPECT_EQ(scenetest::Lines(backEpisode.calls, {L"OpenLevel"}),
              std::vector<std::wstring>{L"OpenLevel e8back_1.xml  1"});
    g_pBackArrowZone = nullptr;
}

TEST_F(LevelRegion, TheBackArrowReplacesOnlyTheZonesItShould)
{
    struct Case
    {
        const char* name;
        bool firstMarked;
        float firstZ, secondZ;
        int32_t secondValue;
        bool region;
        bool firstReplaced, secondReplaced;
    };
    const std::vector<Case> cases = {
        {"a marked first zone ends the search", true, -300.0f, -300.0f, 1, false, true, false},
        {"every low zone", false, -300.0f, -240.0f, 1, false, true, true},
        {"a zone above the bottom stays", false, -300.0f, -200.0f, 1, false, true, false},
        {"a portal not open stays", false, -300.0f, -300.0f, 0, false, true, false},
        {"a region has no back arrow", false, -300.0f, -300.0f, 1, true, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        qorgame::GetCurrentPlayer().Clear();
        Logic().SetValue(L"portal", L"p1", 1);
        Logic().SetValue(L"portal", L"p2", c.secondValue);
        CRecordingLevel level;
        level.m_bIsRegion = c.region;
        const int32_t first = level.AddRecord(L"s_p1", L"tpo_p1");
        const int32_t second = level.AddRecord(L"s_p2", L"TPO_p2");
        qorgame::CTriangleObject3D* oldFirst = level.GiveTriangle(first, 0.0f, c.firstZ);
        qorgame::CTriangleObject3D* oldSecond = level.GiveTriangle(second, 0.0f, c.secondZ);
        level.AddEntry(L"portal", L"p1", first);
        level.AddEntry(L"portal", L"p2", second);
        if (c.firstMarked)
        {
            level.m_setBackArrowRecords.insert(first);
        }
        // Every link to a zone that goes is cleared first.
        g_pBackArrowZone = oldFirst;
        level.m_iPanelCursorObject = first;
        level.m_arPressedObjects = {first, second};
        logic.panel.forgotten.clear();

        EXPECT_TRUE(level.SetupBackArrow());
        // No mesh loads without a render system: a replaced zone is left without a pick mesh.
        EXPECT_EQ(level.m_arObjects[static_cast<size_t>(first)].m_pTriangle == nullptr, c.firstReplaced);
        EXPECT_EQ(level.m_arObjects[static_cast<size_t>(second)].m_pTriangle == nullptr, c.secondReplaced);
        if (c.firstReplaced)
        {
            EXPECT_EQ(g_pBackArrowZone, nullptr);
            EXPECT_TRUE(g_sBackArrowPortal.empty());
            EXPECT_EQ(level.m_iPanelCursorObject, -1);
            ASSERT_FALSE(logic.panel.forgotten.empty());
            EXPECT_EQ(logic.panel.forgotten[0], oldFirst);
            EXPECT_EQ(std::count(level.m_arPressedObjects.begin(), level.m_arPressedObjects.end(), first), 0);
        }
        else
        {
            EXPECT_EQ(level.m_iPanelCursorObject, first);
        }
        EXPECT_EQ(level.m_setBackArrowRecords.count(first), c.firstMarked ? 1u : 0u);
        if (!c.secondReplaced)
        {
            EXPECT_EQ(level.m_arObjects[static_cast<size_t>(second)].m_pTriangle, oldSecond);
        }
        g_pBackArrowZone = nullptr;
    }
}

TEST_F(LevelRegion, ARealStartAndAReInitSetTheBackArrowUpAgain)
{
    // A zone that served as the back arrow before is replaced again by the set-up; without a render system the new
    // mesh does not load, so a record left without a pick mesh shows that the set-up ran.
    struct Case
    {
        const char* name;
        int32_t startFlags;
        bool reInit;
        bool setUp;
    };
    const std::vector<Case> cases = {
        {"a refresh start", 0, false, false},
        {"a real start", 1, false, true},
        {"a re-initialisation", 0, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        qorgame::GetCurrentPlayer().Clear();
        Logic().SetValue(L"portal", L"exit", 1);
        CRecordingLevel level;
        level.OpenBack(nullptr, nullptr);
        const int32_t exit = level.AddRecord(L"s_exit", L"tpo_exit");
        level.GiveTriangle(exit, 0.0f, -300.0f);
        level.AddEntry(L"portal", L"exit", exit);
        level.m_setBackArrowRecords.insert(exit);
        g_sBackArrowPortal = L"e8back_9_exit";

        level.StartBack(c.startFlags);
        if (c.reInit)
        {
            level.ReInit();
        }
        EXPECT_EQ(level.m_arObjects[static_cast<size_t>(exit)].m_pTriangle == nullptr, c.setUp);
        EXPECT_EQ(g_sBackArrowPortal.empty(), c.setUp);
        g_sBackArrowPortal.clear();
    }
}

TEST_F(LevelRegion, ARegionWindowLendsItsCloseButtonAndACopyOfItsDimModel)
{
    std::vector<std::wstring> journal;
    CRecordingSceneRegionWindow window(journal);
    leveltest::CLevelTestButton close;
    leveltest::CLevelTestButton background;
    qorgame::CStaticObject3D screenAlpha;
    window.children[L"B_Close"] = &close;
    window.children[L"S_ScreenAlpha"] = &background;
    window.screenAlphaModel = &screenAlpha;

    CRecordingLevel level;
    level.SetRegionWindow(&window, true);
    EXPECT_TRUE(level.m_bIsRegion);
    EXPECT_TRUE(level.m_bWindowAfterPass);
    EXPECT_EQ(level.m_pCloseButton, &close);
    ASSERT_NE(level.m_pDimModel, nullptr);
    EXPECT_NE(level.m_pDimModel.get(), &screenAlpha);

    // The reset takes a fresh copy; the old one is freed, never leaked.
    level.OpenBack(nullptr, nullptr);
    ASSERT_NE(level.m_pDimModel, nullptr);
    EXPECT_FLOAT_EQ(window.windowAlpha, 0.0f);

    // The attach of a restored game is the same reset, with the episode stored.
    CRecordingSceneEpisode episode;
    level.m_pCloseButton = nullptr;
    level.m_pDimModel.reset();
    ASSERT_TRUE(level.OpenBackKeepSounds(&episode, nullptr));
    EXPECT_EQ(level.m_pEpisode, &episode);
    EXPECT_EQ(level.m_pCloseButton, &close);
    EXPECT_NE(level.m_pDimModel, nullptr);

    // Without "B_Close" the opening takes "B_close".
    window.children.erase(L"B_Close");
    window.children[L"B_close"] = &background;
    level.m_pCloseButton = nullptr;
    level.StartRegionOpening();
    EXPECT_EQ(level.m_pCloseButton, &background);
    level.m_pRegionWindow = nullptr;
}

TEST_F(LevelRegion, AStartPublishesTheSceneAndPreparesItsPortalsOrItsRegion)
{
    qorgame::CParticleSystem first;
    qorgame::CParticleSystem second;
    logic.panel.particles[0] = &first;
    logic.panel.particles[1] = &second;
    logic.hasHintMenu = true;

    // A plain scene entered for real.
    CRecordingSceneEpisode episode;
    CRecordingLevel plain;
    plain.OpenBack(&episode, nullptr);
    const int32_t open = plain.AddRecord(L"s_door", L"tpo_door");
    plain.GiveTriangle(open, 0.0f, 0.0f);
    const int32_t shut = plain.AddRecord(L"s_gate", L"tpo_gate");
    plain.GiveTriangle(shut, 0.0f, 0.0f);
    const int32_t point = plain.AddRecord(L"", L"TPOC_door");
    plain.AddEntry(L"portal", L"door", open);
    plain.AddEntry(L"portal", L"gate", shut);
    plain.LoadLogicInfo(nullptr);
    // The logic opened the door earlier: its value is 1 and its record's open state is saved.
    Logic().SetValue(L"portal", L"door", 1);
    plain.ActivateInfoObject(L"portal", L"door", nullptr, false);
    plain.m_vPortalArrows.clear();
    plain.m_bHasReturnTarget = true;
    qorgame::CTriangleObject3D earlierArrow;
    g_pBackArrowZone = &earlierArrow;
    g_sCurrentRegionName = L"e8back_9.xml";

    ASSERT_TRUE(plain.StartBack(1));
    EXPECT_EQ(g_sCurrentSceneName, L"e8back_5.xml");
    EXPECT_TRUE(g_sCurrentRegionName.empty());
    EXPECT_EQ(g_pBackArrowZone, nullptr);
    EXPECT_FALSE(plain.m_bHasReturnTarget);
    EXPECT_EQ(plain.m_pParticles, &first);
    EXPECT_EQ(plain.m_pLevelPanelObject, &second);
    EXPECT_EQ(scenetest::Lines(logic.journal, {L"ResetForScene"}).size(), 1u);
    EXPECT_EQ(logic.hintMenu.calls, (std::vector<std::wstring>{L"ClearDisplayQueue", L"ResetChild", L"SetShown 0"}));
    ASSERT_EQ(plain.m_vPortalArrows.size(), 1u);
    EXPECT_EQ(plain.m_vPortalArrows[0].object, open);
    EXPECT_EQ(plain.m_arObjects[static_cast<size_t>(point)].m_bActive, 0);
    EXPECT_EQ(plain.m_arObjects[static_cast<size_t>(point)].m_bVisible, 0);
    EXPECT_TRUE(plain.m_arEvents.empty());

    // A region entered with the opening flag: the opening event waits, the zoom starts from the origin.
    CRecordingLevel region;
    region.OpenBack(&episode, nullptr);
    region.m_nRegionType = 1;
    region.SetZoomOrigin(40.0f, 0.0f, 20.0f);
    ASSERT_TRUE(region.BeginSceneWithReturn(L"e8back_1.xml", 0x11));
    EXPECT_EQ(g_sCurrentRegionName, L"e8back_5.xml");
    EXPECT_EQ(g_sCurrentSceneName, L"e8back_5.xml");
    EXPECT_EQ(region.m_arEvents, std::vector<int32_t>{4});
    EXPECT_EQ(region.m_iBusyCount, 1);
    EXPECT_EQ(region.m_nRegionState, 2);
    EXPECT_FLOAT_EQ(region.m_matWorld.m[0][0], 0.5f);
    EXPECT_FLOAT_EQ(region.m_matWorld.m[3][0], 40.0f);
    EXPECT_TRUE(region.m_bRegionShown);
    EXPECT_FALSE(region.m_bUseZoomOrigin);
    EXPECT_TRUE(region.m_bHasReturnTarget);
    EXPECT_EQ(region.m_sReturnTarget, L"e8back_1.xml");
    EXPECT_EQ(region.m_pParticles, nullptr);
    g_sCurrentSceneName.clear();
    g_sCurrentRegionName.clear();
}

} // namespace
