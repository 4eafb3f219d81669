// The first part's demo content played inside the whole program, started in this process on the demo data root
// and drawn on Mesa's software renderer, one pass of the main loop every 0.05 s. The real logic, scenes, episode
// and player manager run over the program's temporary per-user folder; the recording panel, map, diary, hint menu
// and help window are installed explicitly, so later real windows do not change what is played; a stand-in game
// object updates the logic and draws the cut-scene or the episode as the game's play state does. Clicks are window
// messages at the screen points of the objects' pick zones, mapped through the game camera as the scenes map the
// pointer back, so a zone, a mesh or a camera that is out of line fails here. The key screens are written as PNG
// files in the test's working folder and named in the test log.

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/AppGlobals.h"
#include "app/EngineGlobals.h"
#include "objects/Camera.h"
#include "play/Logic.h"
#include "saves/BasePlayers.h"
#include "saves/InfoPlayer.h"
#include "scene/SceneLinks.h"
#include "sound/GameSoundSystem.h"
#include "support/DemoGame.h"
#include "support/DemoLogicAppGame.h"
#include "support/DemoPlayPanel.h"
#include "support/DemoProgram.h"
#include "support/DemoSceneRecords.h"
#include "support/LogCapture.h"

namespace
{
using qortest::CDemoProgram;
using qortest::Probe;
using qortest::ProbeRgb;
using qortest::SAppFrame;

// The records of the scenes' objects (their places in RenderObject).
using qortest::demoscene::kHallChest;
using qortest::demoscene::kHallChestOpen;
using qortest::demoscene::kHallDoor;
using qortest::demoscene::kHallChestPicture;
using qortest::demoscene::kGardenStars;
using qortest::demoscene::kGardenKey;
using qortest::demoscene::kGardenPath;
using qortest::demoscene::kStars;
using qortest::demoscene::kHall;
using qortest::demoscene::kGarden;

// The pictures' colours the probes expect (JPEG and the software renderer's filtering blur them a little).
constexpr uint32_t kClipSky = 0x1C3C8C;
constexpr uint32_t kHallDoorGreen = 0x7A9A50;
constexpr uint32_t kGardenPathSand = 0xA08860;
constexpr uint32_t kGardenGrass = 0x3E7A2E;
constexpr uint32_t kStarYellow = 0xFFE040;
constexpr uint32_t kKeyGold = 0xE0B030;
constexpr uint32_t kChestWood = 0x7A4A20;
constexpr uint32_t kChestGold = 0xF0D060;

class DemoPartGlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::filesystem::path root = qortest::DataRootDir();
        ASSERT_FALSE(root.empty()) << "QOR_DATA_ROOT is not set";
        qortest::CDemoLogicAppGame::Install();
        program = std::make_unique<CDemoProgram>(root);
        // The panel is the logic's stand-in, not the game's.
        program->clicksAbovePanel = false;
        ASSERT_TRUE(program->harness.Start());
        game = qortest::CDemoLogicAppGame::Current();
        ASSERT_NE(game, nullptr);
        ASSERT_NE(g_pCamera, nullptr);
        // The pointer rests in the top-right corner, over no object, between clicks.
        const SAppFrame start = program->harness.ReadBack();
        program->rest = {start.width - 8, 8};

        // The player manager over the program's per-user folder, with profile "player" and slot 0.
        qorgame::SetPlayersManager(&players);
        qorgame::GetCurrentPlayer().Clear();
        qorgame::GetCurrentPlayer().Name = L"player";
        qortest::DemoPlayStandIns().journal = &journal;
        SetLogicCreators(qortest::DemoPlayCreators());
        SetSceneLogicLinkAccessor(&GetCurrentLogicSceneLink);
        logic = std::make_unique<CLogic>();
        g_pCurrentLogic = logic.get();
    }
    void TearDown() override
    {
        if (logic)
        {
            logic->Clear();
        }
        g_pCurrentLogic = nullptr;
        logic.reset();
        SetSceneLogicLinkAccessor(nullptr);
        SetLogicCreators(SLogicCreators());
        qortest::DemoPlayStandIns() = qortest::SDemoPlayStandIns();
        program.reset();
        qortest::CDemoLogicAppGame::Uninstall();
        qorgame::SetPlayersManager(nullptr);
        qorgame::GetCurrentPlayer().Clear();
    }

    // The game started as the shell starts it: the shared sounds list, the global interface, then Play.
    void StartGame()
    {
        ASSERT_TRUE(qorgame::CGlobalGameSoundSystemGetInstance()->Load(L"dataunpack\\sounds\\sounds.xml", false,
                                                                        nullptr));
        ASSERT_TRUE(logic->LoadGlobalInterface());
        ASSERT_TRUE(logic->Play());
    }
    static qortest::CDemoPlayPanel* Panel() { return qortest::DemoPlayStandIns().panel.get(); }

    std::unique_ptr<CDemoProgram> program;
    qortest::CDemoLogicAppGame* game = nullptr;
    std::vector<std::wstring> journal;
    qorgame::CBasePlayers players;
    std::unique_ptr<CLogic> logic;
};

} // namespace

TEST_F(DemoPartGlTest, TheStoryPlayedWithClicksWhereThePlayerSeesTheObjects)
{
    qortest::LogCapture log;
    StartGame();
    ASSERT_TRUE(program->harness.MovePointer(program->rest.first, program->rest.second));

    // The intro clip: a second in, its first shot's night sky fills the middle of the screen.
    EXPECT_EQ(logic->m_StepState, 1);
    program->RunUntil(20, [] { return false; });
    ASSERT_EQ(logic->m_StepState, 1);
    const SAppFrame clip = program->Screen("demo-part-clip.png");
    EXPECT_TRUE(qortest::Near(Probe(clip, clip.width / 2, clip.height / 2), ProbeRgb(kClipSky), 24))
        << "the clip's sky";

    // The hall once the clip ends and the black cover lifts: its door shows under the door's portal zone, and the
    // locked chest's wood where the open chest's gold will show.
    program->RunUntilClipDone([&] { return logic->m_StepState == 3; }, "the episode after the intro clip");
    ASSERT_TRUE(logic->m_pEpisod);
    program->WaitForScene(kHall);
    const SAppFrame hall = program->Screen("demo-part-hall.png");
    EXPECT_TRUE(qortest::Near(CDemoProgram::PixelOf(hall, kHall, kHallDoor, true), ProbeRgb(kHallDoorGreen), 20))
        << "the hall's door";
    EXPECT_TRUE(qortest::Near(CDemoProgram::PixelOf(hall, kHall, kHallChestOpen, false), ProbeRgb(kChestWood), 12))
        << "the locked chest";
    EXPECT_TRUE(CDemoProgram::Visible(kHall, kHallChestPicture));
    EXPECT_FALSE(CDemoProgram::Visible(kHall, kHallChestOpen));

    // The garden through the door: its path back lies under the path's portal zone, the stars are drawn.
    program->Click(kHall, kHallDoor);
    program->WaitForScene(kGarden);
    const SAppFrame garden = program->Screen("demo-part-garden.png");
    EXPECT_TRUE(qortest::Near(CDemoProgram::PixelOf(garden, kGarden, kGardenPath, true), ProbeRgb(kGardenPathSand), 24))
        << "the garden's path";
    for (int32_t star : kGardenStars)
    {
        EXPECT_TRUE(qortest::Near(CDemoProgram::PixelOf(garden, kGarden, star, false), ProbeRgb(kStarYellow), 12))
            << "star record " << star;
    }
    EXPECT_TRUE(qortest::Near(CDemoProgram::PixelOf(garden, kGarden, kGardenKey, false), ProbeRgb(kGardenGrass), 20))
        << "no key on the grass yet";

    // Each star is taken when clicked and leaves the garden's picture; the third one shows the key.
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(CDemoProgram::Value(L"find", kStars[i]), 1);
        program->Click(kGarden, kGardenStars[i]);
        EXPECT_EQ(CDemoProgram::Value(L"find", kStars[i]), 3);
        const SAppFrame after = program->harness.ReadBack();
        EXPECT_FALSE(CDemoProgram::Visible(kGarden, kGardenStars[i]));
        EXPECT_FALSE(
            qortest::Near(CDemoProgram::PixelOf(after, kGarden, kGardenStars[i], false), ProbeRgb(kStarYellow), 40))
            << "the star is gone from the picture";
        EXPECT_EQ(CDemoProgram::Visible(kGarden, kGardenKey), i == 2);
    }
    const SAppFrame key = program->Screen("demo-part-key.png");
    EXPECT_TRUE(qortest::Near(CDemoProgram::PixelOf(key, kGarden, kGardenKey, false), ProbeRgb(kKeyGold), 12))
        << "the key";

    // The key onto the inventory strip.
    program->Click(kGarden, kGardenKey);
    EXPECT_EQ(CDemoProgram::Value(L"mouse", L"key"), 3);
    EXPECT_FALSE(CDemoProgram::Visible(kGarden, kGardenKey));
    EXPECT_EQ(qorgame::GetCurrentPlayer().GetPredmetCount(L"key"), 1);
    EXPECT_EQ(Panel()->strip, std::vector<std::wstring>{L"key"});
    EXPECT_TRUE(qortest::Near(CDemoProgram::PixelOf(program->harness.ReadBack(), kGarden, kGardenKey, false),
                              ProbeRgb(kGardenGrass), 20))
        << "the key is gone from the grass";

    // Back in the hall, the key taken from the strip onto the cursor opens the chest.
    program->Click(kGarden, kGardenPath);
    program->WaitForScene(kHall);
    ASSERT_TRUE(Panel()->TakeFromStrip(L"key"));
    const std::pair<int32_t, int32_t> chestMiddle = CDemoProgram::OnScreen(kHall, kHallChestOpen, false);
    // Read at once: the episode's end starts its fade within the next passes.
    program->Click(kHall, kHallChest, 1);
    EXPECT_EQ(CDemoProgram::Value(L"push", L"chest"), 3);
    EXPECT_TRUE(CDemoProgram::Visible(kHall, kHallChestOpen));
    EXPECT_FALSE(CDemoProgram::Visible(kHall, kHallChestPicture));
    EXPECT_TRUE(Panel()->strip.empty()) << "the key leaves the strip";
    const SAppFrame opened = program->Screen("demo-part-chest-open.png");
    EXPECT_TRUE(qortest::Near(Probe(opened, chestMiddle), ProbeRgb(kChestGold), 12)) << "the open chest's gold";

    // Every counter is down: the episode ends, the part is finished and the game fades back to the menus.
    program->RunUntil(200, [&] { return !game->states.empty(); });
    EXPECT_EQ(game->states, std::vector<int32_t>{4});
    ASSERT_FALSE(game->dark.opacities.empty());
    EXPECT_FLOAT_EQ(game->dark.opacities.back(), 1.0f) << "the dim overlay is fully dark before the menus";
    EXPECT_FALSE(logic->m_pEpisod);
    qorgame::CBasePlayers reader;
    reader.LoadPlayers();
    qorgame::SInfoPlayer stored;
    ASSERT_EQ(reader.GetPlayerByName(L"player", stored), 0);
    EXPECT_EQ(stored.Episodes[0].CompletionCount, 1);
    EXPECT_TRUE(stored.PartFinished);

    const std::string text = log.Text();
    EXPECT_EQ(qortest::ErrorLines(text), "");
    if (HasFailure())
    {
        std::cout << text;
    }
}
