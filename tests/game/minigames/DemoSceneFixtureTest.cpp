// The shared scene fixture's own checks, on the demo's hall, shelf and puzzle wing: the way into the wing through the
// hall's arch, a region opened and closed through its zone and its close button with its records' points picking
// their own triangles, the names a scene's runner ran against the actions the scene ran, and long frames over a
// delayed step. Also the program's registration as several CTest entries.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "objects/TriangleObject3D.h"
#include "support/DemoSceneFixture.h"
#include "support/TestShards.h"

namespace
{

using qortest::demoscene::kHall;
using qortest::demoscene::kShelf;
using qortest::demoscene::kWing;
using Point = qortest::CDemoSceneDriver::Point;
using qorplatform::kVkTab;

class DemoSceneFixtureTest : public qortest::DemoSceneTest
{
};

} // namespace

// CTest starts this program as several entries, each with its share: the variables GoogleTest shards by are set,
// and the index lies inside the count.
TEST(MiniGamesProgram, EachCTestEntryRunsItsShareOfTheTests)
{
    qortest::ExpectRunAsCTestShard();
}

// The hall's arch, clicked where it is drawn, leads into the wing, whose arch leads back; the runners saw the
// portals' actions, and the wing's first entry put it on the map.
TEST_F(DemoSceneFixtureTest, TheWingIsReachedThroughTheHallsArchAndLeftThroughItsOwn)
{
    EnterWing();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Top(), kWing);
    EXPECT_TRUE(ActionRan(kHall, L"mc_portal_demo_wing.xml"));
    EXPECT_TRUE(ActionRan(kWing, L"a_back_beg"));
    const auto& maps = qorgame::GetCurrentPlayer().GetCurrentEpisode().MapLevels;
    EXPECT_TRUE(
        std::any_of(maps.begin(), maps.end(), [](const qorgame::SMapLevel& l) { return l.Name == L"demo_wing"; }))
        << "the wing on the map";

    Click(RecordPoint(kWing, L"TPO_demo_hall.xml"));
    WaitForScene(kHall);
    EXPECT_TRUE(ActionRan(kWing, L"mc_portal_demo_hall.xml"));
    ExpectNoErrors();
}

// The shelf's zone opens its region over the hall; each of the region's records, at the point the fixture gives
// it, is picked by its own triangle and no other; the frame's close button closes it, with the panel back.
TEST_F(DemoSceneFixtureTest, ARegionOpensAndClosesThroughItsZoneAndItsRecordsPickThemselves)
{
    StartToHall();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(OpenRegion(kHall, L"shelf_zone"), kShelf);
    EXPECT_EQ(RegionState(kShelf), 1);
    EXPECT_TRUE(ActionRan(kShelf, L"a_back_start"));

    CBaseLevel* shelf = Scene(kShelf);
    ASSERT_NE(shelf, nullptr);
    int picked = 0;
    for (size_t i = 0; i < shelf->m_arObjects.size(); ++i)
    {
        const SBackObject& record = shelf->m_arObjects[i];
        if (record.m_pTriangle == nullptr)
        {
            continue;
        }
        SCOPED_TRACE(qorcore::WideToUtf8String(record.m_sTriangleModel));
        const qorgame::Vec3f under = WorldUnder(RecordPoint(kShelf, record.m_sTriangleModel));
        for (size_t j = 0; j < shelf->m_arObjects.size(); ++j)
        {
            auto* triangle = dynamic_cast<qorgame::CTriangleObject3D*>(shelf->m_arObjects[j].m_pTriangle);
            if (triangle != nullptr)
            {
                EXPECT_EQ(triangle->PickOrthoPointY(under, 0), i == j) << "record " << j;
            }
        }
        ++picked;
    }
    EXPECT_EQ(picked, 6) << "the six objects' zones";

    CloseRegion();
    EXPECT_EQ(Top(), kHall);
    EXPECT_TRUE(ActionRan(kShelf, L"close_region"));
    EXPECT_EQ(Value(L"region", L"shelf"), 1) << "closed, not solved";
    ExpectNoErrors();
}

// Every door of the wing leads through its own zone: each portal entry names a zone record of the wing, no two
// entries share one, and no two share a name (a portal name opens only its first entry, so a second door into one
// location is a plain zone with its own action).
TEST_F(DemoSceneFixtureTest, EachWingPortalEntryHasAZoneAndANameOfItsOwn)
{
    EnterWing();
    ASSERT_FALSE(HasFatalFailure());
    CBaseLevel* wing = Scene(kWing);
    ASSERT_NE(wing, nullptr);
    ASSERT_NE(wing->m_mapInfo.find(L"portal"), wing->m_mapInfo.end());
    // The doors are the portals and the plain click zones (second doors into a location); each has its own zone.
    std::vector<int32_t> seen;
    for (const wchar_t* group : {L"portal", L"click"})
    {
        const auto entries = wing->m_mapInfo.find(group);
        if (entries == wing->m_mapInfo.end())
        {
            continue;
        }
        std::vector<std::wstring> names;
        for (const SInfoObject& entry : entries->second)
        {
            const std::string name = qorcore::WideToUtf8String(entry.name);
            EXPECT_EQ(std::count(names.begin(), names.end(), entry.name), 0) << name << " twice";
            names.push_back(entry.name);
            ASSERT_GE(entry.ind, 0) << name;
            ASSERT_LT(static_cast<size_t>(entry.ind), wing->m_arObjects.size()) << name;
            EXPECT_NE(wing->m_arObjects[static_cast<size_t>(entry.ind)].m_pTriangle, nullptr)
                << name << ": record " << entry.ind << " is no zone";
            EXPECT_EQ(std::count(seen.begin(), seen.end(), entry.ind), 0)
                << name << ": record " << entry.ind << " is another door's";
            seen.push_back(entry.ind);
        }
    }
    ExpectNoErrors();
}

// The doors fill the wing's niches in order: each door's zone stands in a niche of its own (slot n in column n % 13
// and row n / 13), and from the first niche to the last door's only slot 51 is left empty, for the click on an empty
// niche below.
TEST_F(DemoSceneFixtureTest, TheDoorsFillTheNichesInOrderButOne)
{
    EnterWing();
    ASSERT_FALSE(HasFatalFailure());
    CBaseLevel* wing = Scene(kWing);
    ASSERT_NE(wing, nullptr);
    std::map<int32_t, std::string> doors;
    for (const wchar_t* group : {L"portal", L"click"})
    {
        const auto entries = wing->m_mapInfo.find(group);
        if (entries == wing->m_mapInfo.end())
        {
            continue;
        }
        for (const SInfoObject& entry : entries->second)
        {
            const std::string name = qorcore::WideToUtf8String(entry.name);
            auto* zone = dynamic_cast<qorgame::CTriangleObject3D*>(
                wing->m_arObjects[static_cast<size_t>(entry.ind)].m_pTriangle);
            ASSERT_NE(zone, nullptr) << name;
            const qorgame::Vec3f at = zone->GetAABBoxPos3D();
            if (at.x < -600.0f)
            {
                continue; // the arch back to the hall
            }
            const int32_t column = static_cast<int32_t>(std::lround((at.x + 552.0f) / 92.0f));
            const int32_t row = static_cast<int32_t>(std::lround((320.0f - at.z) / 86.0f));
            EXPECT_NEAR(at.x, -552.0f + 92.0f * static_cast<float>(column), 1.0f) << name << " off its niche";
            EXPECT_NEAR(at.z, 320.0f - 86.0f * static_cast<float>(row), 1.0f) << name << " off its niche";
            const int32_t slot = row * 13 + column;
            EXPECT_TRUE(doors.emplace(slot, name).second) << name << " shares slot " << slot << " with " << doors[slot];
        }
    }
    ASSERT_FALSE(doors.empty());
    std::vector<int32_t> empty;
    for (int32_t slot = 0; slot < doors.rbegin()->first; ++slot)
    {
        if (doors.count(slot) == 0)
        {
            empty.push_back(slot);
        }
    }
    EXPECT_EQ(empty, std::vector<int32_t>{51});
    ExpectNoErrors();
}

// What RunAction runs reaches the runner's record, in order, with the names the actions ran themselves; a name the
// scene does not define still reached its runner. The sounds asked for by name are kept in order too, though no
// sound plays headless.
TEST_F(DemoSceneFixtureTest, ActionsRunListsTheNamesASceneRanInOrder)
{
    EnterWing();
    ASSERT_FALSE(HasFatalFailure());
    const size_t before = ActionsRun(kHall).size();
    EXPECT_TRUE(RunAction(kHall, L"a_open_nothing"));
    EXPECT_TRUE(RunAction(kHall, L"a_global_ambient"));
    const std::vector<std::wstring> run = ActionsRun(kHall);
    ASSERT_EQ(run.size(), before + 2);
    EXPECT_EQ(run[before], L"a_open_nothing");
    EXPECT_EQ(run[before + 1], L"a_global_ambient");
    EXPECT_TRUE(ActionsRun(kWing).empty() || ActionsRun(kWing).back() != L"a_open_nothing") << "kept per scene";
    const size_t sounds = SoundsPlayed().size();
    qorgame::CGameSoundSystem* system = qorgame::CGlobalGameSoundSystemGetInstance();
    system->Play(L"I_Podskazka_gotova", 0.0f, true);
    system->PlayLoop(L"demo_hall_ambience", 0.0f, false);
    ASSERT_EQ(SoundsPlayed().size(), sounds + 2);
    EXPECT_EQ(SoundsPlayed()[sounds], L"I_Podskazka_gotova");
    EXPECT_TRUE(SoundPlayed(L"demo_hall_ambience"));
    ExpectNoErrors();
}

// A delayed step (a pause record's action, queued behind the scene's events) waits its time in long frames: queued
// for 1.5 s, the episode's action that leaves for the hall has not run after 1 s of half-second frames, and has after
// one more second.
TEST_F(DemoSceneFixtureTest, AdvanceCarriesLongFramesOverADelayedStep)
{
    EnterWing();
    ASSERT_FALSE(HasFatalFailure());
    Scene(kWing)->AddDelayedAction(1500, L"a_open_demo_hall");
    Advance(1.0f, 0.5f);
    EXPECT_EQ(Shown(), kWing);
    Advance(1.0f, 0.5f);
    WaitForScene(kHall);
    ExpectNoErrors();
}

// The game saved in the wing and resumed by a new logic comes back to the wing, which stays on the map; the
// operations go on with the resumed logic.
TEST_F(DemoSceneFixtureTest, SaveAndResumeComesBackWhereTheGameStood)
{
    EnterWing();
    ASSERT_FALSE(HasFatalFailure());
    SaveAndResume();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Shown(), kWing);
    EXPECT_EQ(&Running(), g_pCurrentLogic);
    Click(RecordPoint(kWing, L"TPO_demo_hall.xml"));
    WaitForScene(kHall);
    ExpectNoErrors();
}

// The pointer's and the keyboard's operations as the mouse service, the keyboard and the game cursor see them in
// the frames that follow: the cursor on the point given, each button's press, hold and release, a held key, and a
// finger's tap while touch is on.
TEST_F(DemoSceneFixtureTest, PressesKeysAndTapsReachTheMouseTheKeyboardAndTheCursor)
{
    EnterWing();
    ASSERT_FALSE(HasFatalFailure());
    qorcore::CBaseInputMouse* mouse = qorcore::CGlobalMouseGetInstance();
    qorcore::CBaseInputKeyboard* keyboard = qorcore::CGlobalKeyboardGetInstance();
    // An empty niche (slot 51, the last of the fourth row): nothing there answers a click.
    const Point at = ScenePoint(kWing, {552.0f, 0.0f, 62.0f});
    MoveTo(at);
    const qormath::Vec2<float> cursor = g_pCurrentCursor->GetPosition2D(true);
    EXPECT_EQ(Point(static_cast<int32_t>(cursor.x), static_cast<int32_t>(cursor.y)), at);
    const qorgame::Vec3f under = WorldUnder(at);
    EXPECT_NEAR(under.x, 552.0f, 1.5f);
    EXPECT_NEAR(under.z, 62.0f, 1.5f);

    for (int button : {kLeft, kRight})
    {
        SCOPED_TRACE(button);
        const auto slot = static_cast<unsigned char>(button);
        Press(at, button);
        EXPECT_TRUE(mouse->IsButton(slot, 1)) << "just pressed";
        Frame(kFrameSeconds);
        EXPECT_TRUE(mouse->IsButton(slot, 2)) << "held";
        Release(button);
        EXPECT_TRUE(mouse->IsButton(slot, 4)) << "just released";
        Frames(kClickGap);
    }

    KeyDown(kVkTab);
    EXPECT_TRUE(keyboard->IsVKey(kVkTab, 1)) << "Tab just pressed";
    Advance(0.5f);
    EXPECT_TRUE(keyboard->IsVKey(kVkTab, 2)) << "Tab held";
    KeyUp(kVkTab);
    EXPECT_FALSE(keyboard->IsVKey(kVkTab, 2)) << "Tab let go";

    // Touch stays on through the frames a finger rests (the cursor polled every frame does not end it), and a tap
    // is the left button's press and release.
    SetTouch(true);
    MoveTo(at);
    Frames(5);
    EXPECT_TRUE(mouse->IsActiveTouch()) << "a finger on the screen";
    Press(at);
    EXPECT_TRUE(mouse->IsButton(0, 1)) << "a tap goes down";
    Release();
    EXPECT_TRUE(mouse->IsButton(0, 4)) << "and up";
    Frames(kClickGap);
    EXPECT_TRUE(mouse->IsActiveTouch());
    SetTouch(false);
    Frames(4);
    EXPECT_FALSE(mouse->IsActiveTouch()) << "the mouse again";
    EXPECT_EQ(Top(), kWing) << "nothing in an empty niche opened";
    ExpectNoErrors();
}

// Tap-move on with a lower view: the panel answers it, the screen-height global follows, and the fixture's points
// still land on what they name (the arch's point picks the arch and its click leads to the hall).
TEST_F(DemoSceneFixtureTest, SetTapMoveLowersTheViewAndThePointsFollow)
{
    EnterWing();
    ASSERT_FALSE(HasFatalFailure());
    SetTapMove(true, 700.0f);
    ASSERT_FALSE(HasFatalFailure());
    Frames(5);
    EXPECT_TRUE(GetLogicGamePanel()->IsTapMoveOn());
    EXPECT_EQ(FovY, 700.0f);
    const Point arch = RecordPoint(kWing, L"TPO_demo_hall.xml");
    auto* zone = dynamic_cast<qorgame::CTriangleObject3D*>(Scene(kWing)->m_arObjects[1].m_pTriangle);
    ASSERT_NE(zone, nullptr);
    EXPECT_TRUE(zone->PickOrthoPointY(WorldUnder(arch), 0));
    Click(arch);
    WaitForScene(kHall);
    ExpectNoErrors();
}
