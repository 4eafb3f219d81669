// The hall's shelf inside the whole program as the program wires it, started in this process on the demo data root
// and drawn on Mesa's software renderer: from the main menu into the game, past the intro clip, to the hall; the
// shelf clicked where the player sees it opens its zoom region in its frame over the dimmed hall, the panel lists
// the six objects, each one clicked where it is drawn is crossed out, the last one brings the notices and the first
// title-book page's congratulation, and once that is answered the region closes back to the hall. The key screens
// are written as PNG files in the test's working folder.

#include <gtest/gtest.h>

#include <cwchar>
#include <filesystem>
#include <iostream>
#include <string>
#include <utility>

#include "GameWiring.h"
#include "app/AppGlobals.h"
#include "app/EngineGlobals.h"
#include "gui/GUILabel.h"
#include "menus/MainMenu.h"
#include "objects/BaseGeometryObject.h"
#include "objects/Camera.h"
#include "play/Logic.h"
#include "saves/InfoPlayer.h"
#include "scene/BaseLevel.h"
#include "shell/Game.h"
#include "shell/GamePanel.h"
#include "shell/GamePanelLinks.h"
#include "support/AppHarness.h"
#include "support/DemoGame.h"
#include "support/LogCapture.h"

namespace
{
using qortest::SAppFrame;
using qortest::SPixel;

const wchar_t* const kShelfGlHall = L"demo_hall.xml";
const wchar_t* const kShelfGlRegion = L"demo_shelf.xml";
// The hall's records of the shelf's picture and zone; the region's records of its six objects are 1 to 6.
constexpr int32_t kShelfGlPicture = 5;
constexpr int32_t kShelfGlZone = 6;
// The colours the probes expect: the shelf's wood in the hall, the region's background between its boards.
constexpr uint32_t kShelfGlWood = 0x6A4420;
constexpr uint32_t kShelfGlBack = 0x5A3A1B;

SPixel ShelfGlRgb(uint32_t rgb)
{
    return SPixel{static_cast<uint8_t>(rgb), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb >> 16), 0};
}

class DemoShelfGlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root = qortest::DataRootDir();
        ASSERT_FALSE(root.empty()) << "QOR_DATA_ROOT is not set";
        InstallGameWiring();
        harness = std::make_unique<qortest::CAppHarness>(root);
    }
    void TearDown() override
    {
        harness.reset();
        RemoveGameWiring();
    }
    // Started, taken past the start screen and the menu's intro, then into the main game up to the hall.
    void StartToHall()
    {
        ASSERT_TRUE(harness->Start());
        ASSERT_NE(g_pGame, nullptr);
        const SAppFrame start = harness->ReadBack();
        rest = {start.width - 8, 8};
        RunUntil(400, [] { return g_pGame->GetState() == G_MAIN_MENU; });
        ASSERT_EQ(g_pGame->GetState(), G_MAIN_MENU);
        auto* menu = CGame::GetWindow<qorgame::CMainMenu>(qorgame::CMainMenu::kWindowName).get();
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(harness->MovePointer(start.width / 2 + 40, start.height / 4));
        for (int guard = 0; guard < 200 && menu->GetState() != qorgame::CMainMenu::kStateMenu; guard += 10)
        {
            ASSERT_TRUE(harness->Frames(10));
            ClickHere();
        }
        ASSERT_EQ(menu->GetState(), qorgame::CMainMenu::kStateMenu);
        ASSERT_TRUE(harness->MovePointer(rest.first, rest.second));
        qorgame::GetCurrentPlayer().CurrentEpisode = 0;
        g_pGame->PushState(G_START_GAME);
        ASSERT_TRUE(harness->Frame());
        ASSERT_NE(g_pCurrentLogic, nullptr);
        RunUntil(400,
                 []
                 {
                     CLogic* logic = g_pCurrentLogic;
                     return logic->m_StepState == 3 && logic->m_pEpisod && Top() == kShelfGlHall &&
                            logic->m_pEpisod->fBlackAlpha == 0.0f && logic->m_FadeMode == 0;
                 });
        ASSERT_EQ(Top(), kShelfGlHall);
    }
    template <class Done> void RunUntil(int limit, Done done)
    {
        for (int frame = 0; frame < limit && !done(); ++frame)
        {
            ASSERT_TRUE(harness->Frame());
        }
    }
    static std::wstring Top()
    {
        CBaseLevel* level = g_pCurrentLogic->m_pEpisod ? g_pCurrentLogic->m_pEpisod->GetTopLevel() : nullptr;
        return level != nullptr && level->GetName() != nullptr ? level->GetName() : L"";
    }
    static CBaseLevel* Scene(const wchar_t* name)
    {
        for (CBaseLevel* level : g_arLevels)
        {
            if (level != nullptr && level->GetName() != nullptr && std::wstring(level->GetName()) == name)
            {
                return level;
            }
        }
        ADD_FAILURE() << "no scene";
        return nullptr;
    }
    // The screen pixel of the middle of a record's model (or, with `zone`, of its pick zone) as the scene places
    // it, through the game camera: the inverse of the mapping the scenes pick with.
    static std::pair<int32_t, int32_t> OnScreen(const wchar_t* scene, int32_t record, bool zone)
    {
        const SBackObject& object = Scene(scene)->m_arObjects[static_cast<size_t>(record)];
        auto* geometry = dynamic_cast<qorgame::CBaseGeometryObject*>(zone ? object.m_pTriangle : object.m_pModel);
        EXPECT_NE(geometry, nullptr) << "record " << record;
        if (geometry == nullptr)
        {
            return {0, 0};
        }
        const qormath::Vec2<float> at = g_pCamera->WorldToOrthoScreen(FovX, FovY, geometry->GetAABBoxPos3D(), true);
        return {static_cast<int32_t>(at.x), static_cast<int32_t>(at.y)};
    }
    static SPixel Probe(const SAppFrame& frame, std::pair<int32_t, int32_t> at)
    {
        SPixel p = frame.At(at.first, at.second);
        p.a = 0;
        return p;
    }
    // A left click at the middle of a record's pick zone, then the pointer back at rest and `settle` passes.
    void Click(const wchar_t* scene, int32_t record, int settle)
    {
        const auto [x, y] = OnScreen(scene, record, true);
        ASSERT_TRUE(harness->MovePointer(x, y));
        ASSERT_TRUE(harness->Frame());
        ClickHere();
        ASSERT_TRUE(harness->MovePointer(rest.first, rest.second));
        RunUntil(settle, [] { return false; });
    }
    void ClickHere()
    {
        qorplatform::SWindowMessage message;
        message.code = qorplatform::kMsgLButtonDown;
        message.x = harness->Input().cursorX;
        message.y = harness->Input().cursorY;
        harness->Input().leftDown = true;
        ASSERT_TRUE(harness->Post(message) && harness->Frame());
        message.code = qorplatform::kMsgLButtonUp;
        harness->Input().leftDown = false;
        ASSERT_TRUE(harness->Post(message) && harness->Frame());
    }
    SAppFrame Screen(const char* name)
    {
        const SAppFrame frame = harness->ReadBack();
        EXPECT_TRUE(qortest::CAppHarness::WritePng(frame, name));
        return frame;
    }

    std::filesystem::path root;
    std::unique_ptr<qortest::CAppHarness> harness;
    std::pair<int32_t, int32_t> rest;
};

} // namespace

TEST_F(DemoShelfGlTest, TheShelfsObjectsAreClickedWhereTheyAreDrawnAndCrossedOut)
{
    qortest::LogCapture log;
    StartToHall();
    ASSERT_FALSE(HasFatalFailure());
    const SAppFrame hall = Screen("demo-shelf-hall.png");
    EXPECT_TRUE(qortest::Near(Probe(hall, OnScreen(kShelfGlHall, kShelfGlPicture, false)), ShelfGlRgb(kShelfGlWood),
                              16))
        << "the shelf on the hall's wall";

    // The shelf opens its region; the panel lists the six objects.
    Click(kShelfGlHall, kShelfGlZone, 1);
    RunUntil(60, [] { return Top() == kShelfGlRegion && Scene(kShelfGlRegion)->m_nRegionState == 1; });
    ASSERT_EQ(Top(), kShelfGlRegion);
    RunUntil(20, [] { return false; });
    CGamePanel* panel = GetLogicGamePanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->m_vecHogLines.size(), 6u);
    const wchar_t* const names[] = {L"Cup", L"Ring", L"Candle", L"Book", L"Apple", L"Coin"};
    for (size_t i = 0; i < 6; ++i)
    {
        EXPECT_EQ(panel->m_vecHogLines[i].pLabel->GetText(), names[i]);
    }
    const SAppFrame region = Screen("demo-shelf-region.png");
    // Between the top two boards, left of the middle, where no object stands.
    EXPECT_TRUE(qortest::Near(Probe(region, OnScreen(kShelfGlRegion, 0, false)), ShelfGlRgb(kShelfGlBack), 24))
        << "the region's background in the middle of the screen";

    // Each object clicked where it is drawn leaves the shelf and its line is crossed out.
    for (int32_t piece = 1; piece <= 6; ++piece)
    {
        SCOPED_TRACE(piece);
        Click(kShelfGlRegion, piece, piece == 3 ? 8 : 20);
        EXPECT_FALSE(Scene(kShelfGlRegion)->m_arObjects[static_cast<size_t>(piece)].m_bVisible);
        EXPECT_EQ(panel->m_vecHogLines[static_cast<size_t>(piece - 1)].bDone, 1);
        if (piece == 3)
        {
            Screen("demo-shelf-crossing.png");
        }
    }
    Screen("demo-shelf-found.png");

    // The rewards.
    const qorgame::SEpisodeSaveInfo& slot = qorgame::GetCurrentPlayer().GetCurrentEpisode();
    EXPECT_EQ(slot.DnevnikPages, std::vector<std::wstring>{L"p003"});
    EXPECT_EQ(slot.BookPages, std::vector<std::wstring>{L"p002"});
    EXPECT_EQ(qorgame::GetCurrentPlayer().Achievements, std::vector<int32_t>{18});
    // The first page of the title book brings its congratulation (the profile's tutorial notices are on).
    RunUntil(60, [] { return g_pGame->IsModalWindowOpen(); });
    ASSERT_TRUE(g_pGame->IsModalWindowOpen());
    const SAppFrame congratulation = Screen("demo-shelf-congratulation.png");
    ASSERT_TRUE(harness->MovePointer(congratulation.PlaneColumn(0.0f), congratulation.PlaneRow(-56.0f)));
    ASSERT_TRUE(harness->Frame());
    ClickHere();
    RunUntil(60, [] { return !g_pGame->IsModalWindowOpen(); });
    EXPECT_FALSE(g_pGame->IsModalWindowOpen());
    // With nothing left to find, the region closes back to the hall by itself.
    RunUntil(100, [] { return Top() == kShelfGlHall; });
    EXPECT_EQ(Top(), kShelfGlHall);
    RunUntil(40, [] { return false; });
    Screen("demo-shelf-back.png");

    const std::string text = log.Text();
    EXPECT_EQ(text.find("ERROR"), std::string::npos);
    EXPECT_EQ(text.find("WARNING"), std::string::npos);
    if (HasFailure())
    {
        std::cout << text;
    }
}
