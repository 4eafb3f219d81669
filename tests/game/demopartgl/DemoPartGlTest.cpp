// The first part's demo content played inside the whole program, started in this process on the demo data root
// and drawn on Mesa's software renderer, one pass of the main loop every 0.05 s. The real logic, scenes, episode
// and player manager run over the program's temporary per-user folder; the recording panel, map, diary, hint menu
// and help window are installed explicitly, so later real windows do not change what is played; a stand-in game
// object updates the logic and draws the cut-scene or the episode as the game's play state does. Clicks are window
// messages at the screen points of the objects' pick zones, mapped through the game camera as the scenes map the
// pointer back, so a zone, a mesh or a camera that is out of line fails here. The key screens are written as PNG
// files in the test's working folder and named in the test log.

#include <gtest/gtest.h>

#include <cwchar>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/AppGlobals.h"
#include "app/EngineGlobals.h"
#include "interface/RegionFormWindow.h"
#include "objects/BaseGeometryObject.h"
#include "objects/Camera.h"
#include "play/Logic.h"
#include "saves/BasePlayers.h"
#include "saves/InfoPlayer.h"
#include "scene/BaseLevel.h"
#include "scene/SceneLinks.h"
#include "sound/GameSoundSystem.h"
#include "support/AppHarness.h"
#include "support/DemoGame.h"
#include "support/DemoLogicAppGame.h"
#include "support/DemoPlayPanel.h"
#include "support/LogCapture.h"
#include "support/PlayLinkFakes.h"

namespace
{
using qortest::SAppFrame;
using qortest::SPixel;

// The stand-ins the logic creates, journalled into the running test's journal.
std::vector<std::wstring>* g_pJournal = nullptr;
std::shared_ptr<qortest::CDemoPlayPanel> g_pPanel;

SLogicCreators DemoCreators()
{
    SLogicCreators creators;
    creators.gamePanel = []
    {
        g_pPanel = std::make_shared<qortest::CDemoPlayPanel>(g_pJournal);
        return std::shared_ptr<CLogicGamePanelLink>(g_pPanel);
    };
    creators.map = []
    { return std::shared_ptr<CLogicMapLink>(std::make_shared<CRecordingLogicMap>(L"map", g_pJournal)); };
    creators.dnevnik = []
    { return std::shared_ptr<CLogicDnevnikLink>(std::make_shared<CRecordingLogicDnevnik>(L"diary", g_pJournal)); };
    creators.helpMessageWindow = []
    {
        return std::shared_ptr<CLogicHelpMessageWindowLink>(
            std::make_shared<CRecordingLogicHelpMessageWindow>(L"help", g_pJournal));
    };
    creators.hintMenu = []
    { return std::shared_ptr<CLogicHintMenuLink>(std::make_shared<CRecordingLogicHintMenu>(g_pJournal)); };
    // The part's zoom region loads its frame window with the level list.
    creators.regionForm = &qorgame::MakeRegionFormWindow;
    return creators;
}

SPixel Rgb(uint32_t rgb)
{
    return SPixel{static_cast<uint8_t>(rgb), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb >> 16), 0};
}

// The records of the scenes' objects (their places in RenderObject).
constexpr int32_t kHallChest = 1;
constexpr int32_t kHallChestOpen = 2;
constexpr int32_t kHallDoor = 3;
constexpr int32_t kHallChestPicture = 4;
constexpr int32_t kGardenStars[] = {1, 2, 3};
constexpr int32_t kGardenKey = 4;
constexpr int32_t kGardenPath = 5;
const wchar_t* const kStars[] = {L"star_1", L"star_2", L"star_3"};
const wchar_t* const kHall = L"demo_hall.xml";
const wchar_t* const kGarden = L"demo_garden.xml";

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
        root = qortest::DataRootDir();
        ASSERT_FALSE(root.empty()) << "QOR_DATA_ROOT is not set";
        qortest::CDemoLogicAppGame::Install();
        harness = std::make_unique<qortest::CAppHarness>(root);
        ASSERT_TRUE(harness->Start());
        game = qortest::CDemoLogicAppGame::Current();
        ASSERT_NE(game, nullptr);
        ASSERT_NE(g_pCamera, nullptr);
        // The pointer rests in the top-right corner, over no object, between clicks.
        const SAppFrame start = harness->ReadBack();
        rest = {start.width - 8, 8};

        // The player manager over the program's per-user folder, with profile "player" and slot 0.
        qorgame::SetPlayersManager(&players);
        qorgame::GetCurrentPlayer().Clear();
        qorgame::GetCurrentPlayer().Name = L"player";
        g_pJournal = &journal;
        SetLogicCreators(DemoCreators());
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
        g_pPanel.reset();
        g_pJournal = nullptr;
        harness.reset();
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
    // Passes until `done` holds (at most `limit`); the passes made.
    template <class Done> int RunUntil(int limit, Done done)
    {
        int frame = 0;
        while (!done() && frame < limit)
        {
            ++frame;
            EXPECT_TRUE(harness->Frame());
        }
        return frame;
    }
    std::wstring Shown() const
    {
        CBaseLevel* level = logic->m_pEpisod ? logic->m_pEpisod->GetBaseLevel() : nullptr;
        return level != nullptr && level->GetName() != nullptr ? level->GetName() : L"";
    }
    // Until the episode shows `scene` and its black cover has lifted (at most 4 s).
    void WaitForScene(const wchar_t* scene)
    {
        RunUntil(80,
                 [&]
                 {
                     return Shown() == scene && logic->m_pEpisod->iBlackDirection == 0 &&
                            logic->m_pEpisod->fBlackAlpha == 0.0f;
                 });
        ASSERT_EQ(Shown(), scene);
        ASSERT_EQ(logic->m_pEpisod->fBlackAlpha, 0.0f) << "the black cover lifted";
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
        ADD_FAILURE() << "no scene " << std::string(name, name + std::wcslen(name));
        return nullptr;
    }
    // The middle of a record's drawn model (or, with `zone`, of its pick zone) in the scene's world.
    static qormath::Vec3<float> Middle(const wchar_t* scene, int32_t record, bool zone)
    {
        CBaseLevel* level = Scene(scene);
        if (level == nullptr)
        {
            return {};
        }
        const SBackObject& object = level->m_arObjects[static_cast<size_t>(record)];
        auto* geometry = dynamic_cast<qorgame::CBaseGeometryObject*>(zone ? object.m_pTriangle : object.m_pModel);
        EXPECT_NE(geometry, nullptr) << "record " << record;
        return geometry != nullptr ? geometry->GetAABBoxPos3D() : qormath::Vec3<float>();
    }
    // A scene point as the screen's pixel: through the game camera over the interface's view, the inverse of the
    // mapping the scenes pick with.
    static std::pair<int32_t, int32_t> OnScreen(const qormath::Vec3<float>& world)
    {
        const qormath::Vec2<float> screen = g_pCamera->WorldToOrthoScreen(FovX, FovY, world, true);
        return {static_cast<int32_t>(screen.x), static_cast<int32_t>(screen.y)};
    }
    static SPixel PixelAt(const SAppFrame& frame, const qormath::Vec3<float>& world)
    {
        const auto [x, y] = OnScreen(world);
        SPixel p = frame.At(x, y);
        p.a = 0;
        return p;
    }
    // A left click at the middle of a record's pick zone, then the pointer back at rest and `settle` passes.
    void Click(const wchar_t* scene, int32_t record, int settle = 20)
    {
        const auto [x, y] = OnScreen(Middle(scene, record, true));
        ASSERT_TRUE(harness->MovePointer(x, y));
        ASSERT_TRUE(harness->Frame());
        qorplatform::SWindowMessage message;
        message.code = qorplatform::kMsgLButtonDown;
        message.x = x;
        message.y = y;
        harness->Input().leftDown = true;
        ASSERT_TRUE(harness->Post(message) && harness->Frame());
        message.code = qorplatform::kMsgLButtonUp;
        harness->Input().leftDown = false;
        ASSERT_TRUE(harness->Post(message) && harness->Frame());
        ASSERT_TRUE(harness->MovePointer(rest.first, rest.second));
        RunUntil(settle, [] { return false; });
    }
    static bool Visible(const wchar_t* scene, int32_t record)
    {
        CBaseLevel* level = Scene(scene);
        return level != nullptr && level->m_arObjects[static_cast<size_t>(record)].m_bVisible != 0;
    }
    static int32_t Value(const wchar_t* group, const wchar_t* name)
    {
        return qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo.GetValue(group, name);
    }
    // The frame just presented, written as `name`.
    SAppFrame Screen(const char* name)
    {
        const SAppFrame frame = harness->ReadBack();
        EXPECT_TRUE(qortest::CAppHarness::WritePng(frame, name));
        return frame;
    }

    std::filesystem::path root;
    std::unique_ptr<qortest::CAppHarness> harness;
    qortest::CDemoLogicAppGame* game = nullptr;
    std::pair<int32_t, int32_t> rest;
    std::vector<std::wstring> journal;
    qorgame::CBasePlayers players;
    std::unique_ptr<CLogic> logic;
};

} // namespace

TEST_F(DemoPartGlTest, TheStoryPlayedWithClicksWhereThePlayerSeesTheObjects)
{
    qortest::LogCapture log;
    StartGame();
    ASSERT_TRUE(harness->MovePointer(rest.first, rest.second));

    // The intro clip: a second in, its first shot's night sky fills the middle of the screen.
    EXPECT_EQ(logic->m_StepState, 1);
    RunUntil(20, [] { return false; });
    ASSERT_EQ(logic->m_StepState, 1);
    const SAppFrame clip = Screen("demo-part-clip.png");
    SPixel sky = clip.At(clip.width / 2, clip.height / 2);
    sky.a = 0;
    EXPECT_TRUE(qortest::Near(sky, Rgb(kClipSky), 24)) << "the clip's sky";

    // The hall once the clip ends and the black cover lifts: its door shows under the door's portal zone, and the
    // locked chest's wood where the open chest's gold will show.
    RunUntil(200, [&] { return logic->m_StepState == 3; });
    ASSERT_TRUE(logic->m_pEpisod);
    WaitForScene(kHall);
    const SAppFrame hall = Screen("demo-part-hall.png");
    EXPECT_TRUE(qortest::Near(PixelAt(hall, Middle(kHall, kHallDoor, true)), Rgb(kHallDoorGreen), 20))
        << "the hall's door";
    EXPECT_TRUE(qortest::Near(PixelAt(hall, Middle(kHall, kHallChestOpen, false)), Rgb(kChestWood), 12))
        << "the locked chest";
    EXPECT_TRUE(Visible(kHall, kHallChestPicture));
    EXPECT_FALSE(Visible(kHall, kHallChestOpen));

    // The garden through the door: its path back lies under the path's portal zone, the stars are drawn.
    Click(kHall, kHallDoor);
    WaitForScene(kGarden);
    const SAppFrame garden = Screen("demo-part-garden.png");
    EXPECT_TRUE(qortest::Near(PixelAt(garden, Middle(kGarden, kGardenPath, true)), Rgb(kGardenPathSand), 24))
        << "the garden's path";
    for (int32_t star : kGardenStars)
    {
        EXPECT_TRUE(qortest::Near(PixelAt(garden, Middle(kGarden, star, false)), Rgb(kStarYellow), 12))
            << "star record " << star;
    }
    EXPECT_TRUE(qortest::Near(PixelAt(garden, Middle(kGarden, kGardenKey, false)), Rgb(kGardenGrass), 20))
        << "no key on the grass yet";

    // Each star is taken when clicked and leaves the garden's picture; the third one shows the key.
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(Value(L"find", kStars[i]), 1);
        Click(kGarden, kGardenStars[i]);
        EXPECT_EQ(Value(L"find", kStars[i]), 3);
        const SAppFrame after = harness->ReadBack();
        EXPECT_FALSE(Visible(kGarden, kGardenStars[i]));
        EXPECT_FALSE(qortest::Near(PixelAt(after, Middle(kGarden, kGardenStars[i], false)), Rgb(kStarYellow), 40))
            << "the star is gone from the picture";
        EXPECT_EQ(Visible(kGarden, kGardenKey), i == 2);
    }
    const SAppFrame key = Screen("demo-part-key.png");
    EXPECT_TRUE(qortest::Near(PixelAt(key, Middle(kGarden, kGardenKey, false)), Rgb(kKeyGold), 12)) << "the key";

    // The key onto the inventory strip.
    Click(kGarden, kGardenKey);
    EXPECT_EQ(Value(L"mouse", L"key"), 3);
    EXPECT_FALSE(Visible(kGarden, kGardenKey));
    EXPECT_EQ(qorgame::GetCurrentPlayer().GetPredmetCount(L"key"), 1);
    EXPECT_EQ(g_pPanel->strip, std::vector<std::wstring>{L"key"});
    EXPECT_TRUE(qortest::Near(PixelAt(harness->ReadBack(), Middle(kGarden, kGardenKey, false)), Rgb(kGardenGrass),
                              20))
        << "the key is gone from the grass";

    // Back in the hall, the key taken from the strip onto the cursor opens the chest.
    Click(kGarden, kGardenPath);
    WaitForScene(kHall);
    ASSERT_TRUE(g_pPanel->TakeFromStrip(L"key"));
    const qormath::Vec3<float> chestMiddle = Middle(kHall, kHallChestOpen, false);
    // Read at once: the episode's end starts its fade within the next passes.
    Click(kHall, kHallChest, 1);
    EXPECT_EQ(Value(L"push", L"chest"), 3);
    EXPECT_TRUE(Visible(kHall, kHallChestOpen));
    EXPECT_FALSE(Visible(kHall, kHallChestPicture));
    EXPECT_TRUE(g_pPanel->strip.empty()) << "the key leaves the strip";
    const SAppFrame opened = Screen("demo-part-chest-open.png");
    EXPECT_TRUE(qortest::Near(PixelAt(opened, chestMiddle), Rgb(kChestGold), 12)) << "the open chest's gold";

    // Every counter is down: the episode ends, the part is finished and the game fades back to the menus.
    RunUntil(200, [&] { return !game->states.empty(); });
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
