// The map as a player meets it in the walk, on the whole program drawn by Mesa: opened with the panel's map button in
// the wing and inside mini-games (the pond, the lit parts), it draws its page, with the player's marker on the wing's
// place; every place on the page, hovered, shows its name on its name plate. Then the library of back 11, whose
// arrows stand clear of the panel where a player clicks them; the options' language arrows, clicked from English.
// The frames are saved as PNGs.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/TextConvert.h"
#include "gui/GUILabel.h"
#include "interface/HelpMessageWindow.h"
#include "menus/MainMenu.h"
#include "menus/OptionsMenu.h"
#include "objects/TriangleObject3D.h"
#include "play/BaseEpisod.h"
#include "shell/Game.h"
#include "shell/GamePanel.h"
#include "shell/GamePanelAnim.h"
#include "shell/GamePanelLinks.h"
#include "shell/Map.h"
#include "shell/MapPage.h"
#include "support/DemoSceneGlFixture.h"
#include "support/WidgetScreenPoint.h"
#include "support/WingDoors.h"
#include "text/TextManager.h"
#include "window/VirtualKeys.h"

namespace
{

// The episode's state while the map is open and steady.
constexpr int32_t kMapWalkOpenState = 13;
// The page's list and an open place's look, and the name plate's centre piece (map.meshes.xml).
constexpr uint32_t kMapWalkList = 0xCCBF99;
constexpr uint32_t kMapWalkPlate = 0x592E1A;

int32_t MapWalkDistance(const qortest::SPixel& a, const qortest::SPixel& b)
{
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

class MapWalkGlTest : public qortest::DemoSceneGlTest
{
protected:
    // No error and no warning: a mini-game left by the map's travel or the pause menu's Magic machine closes its record
    // in its own scene, so neither the puzzle's scene nor the scene the player arrives in warns of it.
    void TearDown() override
    {
        const std::string text = log->Text();
        size_t start = 0;
        while (start < text.size())
        {
            const size_t end = std::min(text.find('\n', start), text.size());
            const std::string line = text.substr(start, end - start);
            EXPECT_EQ(line.find("ERROR"), std::string::npos) << line;
            EXPECT_EQ(line.find("WARNING"), std::string::npos) << line;
            start = end + 1;
        }
        qortest::DemoSceneGlTest::TearDown();
    }

    static CMap* Map() { return dynamic_cast<CMap*>(g_pCurrentLogic->m_pMap.get()); }
    static int32_t EpisodeState() { return g_pCurrentLogic->m_pEpisod->GetState(); }

    // To the hall with a new profile, the keeper's greeting read and closed, and through the arch into the wing.
    void StartInTheWing()
    {
        StartToHall();
        ASSERT_FALSE(HasFatalFailure());
        auto* greeting = dynamic_cast<CHelpMessageWindow*>(Running().m_pHelpMessageWindow.get());
        ASSERT_NE(greeting, nullptr);
        RunUntil(100, [&] { return greeting->IsShown() && greeting->GetFadeState() == 0; });
        Click(qortest::WidgetScreenPoint(greeting->GetChild(L"Close")));
        RunUntil(40, [&] { return !greeting->IsShown(); });
        Click(RecordPoint(qortest::demoscene::kHall, qortest::demoscene::kHallWingArchZone));
        WaitForScene(qortest::demoscene::kWing);
    }

    // The panel's map button clicked, until the map stands open.
    void OpenMapWithItsButton()
    {
        CGamePanel* panel = GetLogicGamePanel();
        ASSERT_NE(panel, nullptr);
        qorgame::CGUIBaseObject* button = qortest::FindWidget(panel->GetAnim().get(), L"BMap");
        ASSERT_NE(button, nullptr);
        Click(qortest::WidgetScreenPoint(button));
        RunUntil(60, [] { return EpisodeState() == kMapWalkOpenState; });
        ASSERT_EQ(EpisodeState(), kMapWalkOpenState)
            << "the map did not open from " << qorcore::WideToUtf8String(Top());
        Frames(20);
    }

    void CloseMap()
    {
        HoldKey(qorplatform::kVkEscape, 0.05f);
        RunUntil(60, [] { return !g_pCurrentLogic->m_pEpisod->IsMapState(); });
        ASSERT_FALSE(g_pCurrentLogic->m_pEpisod->IsMapState()) << "the map stayed open";
        Frames(10);
    }

    // The map's page is drawn (its list beside the places, the wing's place open, the player's place marked), and
    // the frame is saved.
    void ExpectPage(const std::string& picture)
    {
        CMap* map = Map();
        ASSERT_NE(map, nullptr);
        ASSERT_NE(map->m_pPage, nullptr);
        EXPECT_TRUE(map->m_pPage->IsPageCurrent(0)) << "no page shown";
        const qortest::SAppFrame frame = Picture(picture);
        EXPECT_LE(MapWalkDistance(frame.AtPlane(0.0f, 200.0f), qortest::ProbeRgb(kMapWalkList)), 18)
            << "the page's list";
        EXPECT_LE(MapWalkDistance(frame.AtPlane(400.0f, -200.0f), qortest::ProbeRgb(kMapWalkList)), 18)
            << "the page's list";
        ASSERT_EQ(map->m_mapLocations.count(L"demo_wing"), 1u);
        EXPECT_NE(map->m_mapLocations[L"demo_wing"]->m_bPlayerHere, 0) << "the player is not marked in the wing";
    }

    // Each shown place hovered: its name, the text of "k_map", on the label, and drawn inside its plate (pixels of
    // another colour than the plate's within the plate's middle).
    void ExpectEveryPlaceNamedOnItsPlate(const std::string& prefix)
    {
        CMap* map = Map();
        ASSERT_NE(map, nullptr);
        ASSERT_NE(map->m_pLabel, nullptr);
        int32_t shown = 0;
        for (const wchar_t* name : {L"demo_hall", L"demo_garden", L"demo_wing"})
        {
            const std::string place = qorcore::WideToUtf8String(name);
            SCOPED_TRACE(place);
            SMapLocation* l = map->m_mapLocations[name];
            ASSERT_NE(l, nullptr);
            if (l->m_eState != 2 && l->m_eState != 5)
            {
                continue;
            }
            ++shown;
            ASSERT_NE(l->m_pDefaultTri, nullptr);
            const qorgame::Vec3f at = l->m_pDefaultTri->GetAABBoxPos3D();
            const Point point = qortest::InterfacePlanePoint(at.x, at.z);
            MoveTo(point);
            Frames(12);
            const wchar_t* title = qorgame::CGlobalTextManagerGetInstance()->GetText(L"k_map", name);
            ASSERT_NE(title, nullptr);
            EXPECT_NE(*title, L'\0') << "no name in k_map";
            EXPECT_EQ(std::wstring(map->m_pLabel->GetText()), std::wstring(title));
            const qortest::SAppFrame frame = Picture(prefix + "-" + place + ".png");
            // The plate stands at the place's triangle; its middle 140 x 24 units hold the name.
            int32_t plate = 0;
            int32_t ink = 0;
            for (float x = at.x - 70.0f; x <= at.x + 70.0f; x += 2.0f)
            {
                for (float z = at.z - 12.0f; z <= at.z + 12.0f; z += 2.0f)
                {
                    const int32_t d = MapWalkDistance(frame.AtPlane(x, z), qortest::ProbeRgb(kMapWalkPlate));
                    plate += d <= 18 ? 1 : 0;
                    ink += d > 90 ? 1 : 0;
                }
            }
            EXPECT_GT(plate, 200) << "no plate under the pointer";
            EXPECT_GT(ink, 20) << "no name on the plate";
        }
        EXPECT_EQ(shown, 3) << "the hall, the garden and the wing are on the map";
    }

    // The row of the wing's table that plays `scene`.
    static const qortest::SWingDoor* RowOf(const std::wstring& scene)
    {
        for (const qortest::SWingDoor& row : qortest::WingDoors())
        {
            if (row.scene == scene)
            {
                return &row;
            }
        }
        ADD_FAILURE() << "no row plays " << qorcore::WideToUtf8String(scene);
        return nullptr;
    }
};

} // namespace

// The map from the wing, from the pond of back 21 and from the lit parts of back 19: the page every time, every
// place named on its plate, and the map's way back to the wing leaves the mini-game's panel behind.
TEST_F(MapWalkGlTest, TheMapShowsItsPageFromTheWingAndInsideMiniGamesWithEveryPlaceNamed)
{
    StartInTheWing();
    ASSERT_FALSE(HasFatalFailure());
    OpenMapWithItsButton();
    ASSERT_FALSE(HasFatalFailure());
    ExpectPage("map-walk-wing.png");
    ExpectEveryPlaceNamedOnItsPlate("map-walk-wing");
    CloseMap();
    ASSERT_FALSE(HasFatalFailure());

    for (const wchar_t* scene : {L"e8back_21_mg.xml", L"e8back_19_mg.xml"})
    {
        const std::string name = qorcore::WideToUtf8String(scene);
        SCOPED_TRACE(name);
        const qortest::SWingDoor* row = RowOf(scene);
        ASSERT_NE(row, nullptr);
        ASSERT_EQ(Shown(), qortest::demoscene::kWing);
        row->open(*this);
        ASSERT_FALSE(HasFatalFailure());
        Frames(10);
        qortest::CloseTutorialMessage(*this);
        ASSERT_EQ(Top(), scene);
        OpenMapWithItsButton();
        ASSERT_FALSE(HasFatalFailure());
        ExpectPage("map-walk-" + name.substr(0, name.size() - 4) + ".png");
        CloseMap();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(Top(), scene) << "closing the map leaves the player where the map was opened";
        // Back to the wing, as a player leaves a mini-game: the wing's place on the map.
        Running().m_pEpisod->OpenMap();
        RunUntil(60, [] { return EpisodeState() == kMapWalkOpenState; });
        Frames(20);
        SMapLocation* wing = Map()->m_mapLocations[L"demo_wing"];
        ASSERT_NE(wing, nullptr);
        const qorgame::Vec3f at = wing->m_pDefaultTri->GetAABBoxPos3D();
        Click(qortest::InterfacePlanePoint(at.x, at.z));
        WaitForScene(qortest::demoscene::kWing);
        ASSERT_FALSE(HasFatalFailure());
        // The panel leaves the mini-game with the player: no caption, Reset or Skip stays over the wing.
        Frames(10);
        CGamePanel* panel = GetLogicGamePanel();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->m_eMode, 0) << "the panel kept the mini-game's face in the wing";
        Picture("map-walk-back-from-" + name.substr(0, name.size() - 4) + ".png");
    }
}

// What a window or a mini-game showed goes with it. The diary and the map, each opened from its panel button and
// closed with Escape (the pointer still over the button, where the opening click left it), then with its close
// button: no caption stays over the button once the pointer has gone. The plank pallets' door opened, then the pause
// menu's Magic machine: the machine's room shows the panel's plain face, not the mini-game's caption, Reset and Skip.
TEST_F(MapWalkGlTest, AClosedDiaryAndALeftMiniGameLeaveNothingOnThePanel)
{
    StartInTheWing();
    ASSERT_FALSE(HasFatalFailure());
    CGamePanel* panel = GetLogicGamePanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->m_pAnim, nullptr);
    CBaseEpisod* episode = Running().m_pEpisod.get();
    ASSERT_NE(episode, nullptr);
    const Point away = RecordPoint(qortest::demoscene::kWing, L"TPO_e8back_4_mg.xml");
    struct SWindow
    {
        const char* name;
        CGamePanelAnim::SGamePanelButton* button;
        int32_t openState;
        bool (CBaseEpisod::*shown)();
    };
    const SWindow windows[] = {{"the diary", &panel->m_pAnim->m_diaryButton, 8, &CBaseEpisod::IsDiaryState},
                               {"the map", &panel->m_pAnim->m_mapButton, kMapWalkOpenState, &CBaseEpisod::IsMapState}};
    for (const SWindow& window : windows)
    {
        CGamePanelAnim::SGamePanelButton& button = *window.button;
        ASSERT_NE(button.m_pMain, nullptr) << window.name;
        ASSERT_NE(button.m_pSecond, nullptr) << window.name;
        ASSERT_NE(button.m_pNameLabel, nullptr) << window.name;
        for (const bool escape : {true, false})
        {
            SCOPED_TRACE(std::string(window.name) + (escape ? " closed with Escape" : " closed with its button"));
            const Point at = qortest::WidgetScreenPoint(button.m_pMain);
            MoveTo(at);
            Frames(20);
            EXPECT_GT(button.m_pNameLabel->GetAlpha(), 0.5f) << "the caption shows over the button";
            Click(at);
            RunUntil(80, [&] { return episode->GetState() == window.openState; });
            ASSERT_EQ(episode->GetState(), window.openState) << "it did not open";
            Frames(20);
            if (escape)
            {
                HoldKey(qorplatform::kVkEscape, 0.05f);
            }
            else
            {
                Click(qortest::WidgetScreenPoint(button.m_pSecond));
            }
            RunUntil(80, [&] { return !(episode->*window.shown)(); });
            ASSERT_FALSE((episode->*window.shown)()) << "it did not close";
            EXPECT_FALSE(CGame::IsWindowOpen(L"EscWindow")) << "the key that closed it opened the pause menu";
            MoveTo(away);
            Frames(30);
            EXPECT_EQ(button.m_pNameLabel->GetAlpha(), 0.0f) << "its caption stays over its button";
        }
    }
    Picture("map-walk-diary-closed.png");

    OpenDoor(L"e8back_4_mg.xml");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(panel->m_eMode, 2) << "the mini-game's face";
    HoldKey(qorplatform::kVkEscape, 0.05f);
    RunUntil(40, [] { return CGame::IsWindowOpen(L"EscWindow"); });
    ASSERT_TRUE(CGame::IsWindowOpen(L"EscWindow")) << "Escape opens the pause menu";
    Frames(20);
    program->ClickWidget(L"EscWindow", L"BMagicMachine");
    RunUntil(60, [] { return !g_pGame->IsModalWindowOpen(); });
    WaitForScene(L"e8back_mm.xml");
    ASSERT_FALSE(HasFatalFailure());
    Frames(10);
    EXPECT_EQ(panel->m_eMode, 0) << "the machine's room shows the mini-game's panel";
    Picture("map-walk-machine-room-after-a-mini-game.png");
}

// The library's arrows forward and back stand above the panel, wherever the panel slides to under the pointer.
TEST_F(MapWalkGlTest, TheLibrarysArrowsStandClearOfThePanel)
{
    StartInTheWing();
    ASSERT_FALSE(HasFatalFailure());
    qortest::WingDoor(L"CLevel_e8B11_1").open(*this);
    ASSERT_FALSE(HasFatalFailure());
    const std::wstring library = L"e8back_11_1.xml";
    ASSERT_EQ(Top(), library);
    CGamePanel* panel = GetLogicGamePanel();
    ASSERT_NE(panel, nullptr);
    for (const wchar_t* zone : {L"TPO_e8b11_1sek2_e8b11_1sek3", L"TPO_e8b11_1_back"})
    {
        SCOPED_TRACE(qorcore::WideToUtf8String(zone));
        MoveTo(RecordPoint(library, zone));
        Frames(30);
        EXPECT_FALSE(panel->IsPointerOverPanel(g_pCurrentCursor, true, true, false)) << "the panel covers the arrow";
    }
    Picture("map-walk-library-arrows.png");
}

// The options from the main menu in English. The languages stand in code order (de, en), so English is the last:
// its arrow forward is disabled, the arrow back shows German, and the arrow forward then English again.
TEST_F(MapWalkGlTest, TheLanguageArrowsStepInCodeOrderFromEnglish)
{
    program->StartToMenu();
    ASSERT_FALSE(HasFatalFailure());
    program->ClickWidget(qorgame::CMainMenu::kWindowName, L"B_options");
    RunUntil(60, [] { return CGame::IsWindowOpen(qorgame::COptionsMenu::kWindowName); });
    Frames(20);
    auto options = CGame::GetWindow<qorgame::COptionsMenu>(qorgame::COptionsMenu::kWindowName);
    ASSERT_NE(options, nullptr);
    ASSERT_EQ(options->GetLanguageIndex(), 1) << "English after German";
    EXPECT_FALSE(options->GetChild(L"BLangPlus")->GetEnable()) << "no language after the last";
    program->ClickWidget(qorgame::COptionsMenu::kWindowName, L"BLangMinus");
    Frames(5);
    EXPECT_EQ(options->GetLanguageIndex(), 0) << "the arrow back did nothing";
    Picture("map-walk-options-de.png");
    program->ClickWidget(qorgame::COptionsMenu::kWindowName, L"BLangPlus");
    Frames(5);
    EXPECT_EQ(options->GetLanguageIndex(), 1) << "the arrow forward did nothing";
}
