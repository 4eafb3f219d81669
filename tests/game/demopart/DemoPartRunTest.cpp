// The first part's demo content played by the real logic, scenes and episode over the data root the build
// assembles, headless (the recording GPU layer), with the recording panel, map, diary, hint menu and help window
// installed explicitly and a temporary save folder. The story runs as the player plays it: the intro clip with its
// track, the hall, the garden through the door, the three stars (the third shows the key), the key into the
// inventory, the chest opened with the key on the cursor, the episode's end and the fade to the menus with the part
// marked finished in the saved profile; a second run saves after two stars and a new logic resumes in the garden.
// Clicks go to the objects' pick records as the pointer's dispatch hands them on. Nothing may log an error or a
// missing sound, model or picture.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>

#include "app/AppConfig.h"
#include "core/DevicePerformance.h"
#include "gui/InitInfoText.h"
#include "interface/RegionFormWindow.h"
#include "play/Logic.h"
#include "saves/BasePlayers.h"
#include "saves/InfoPlayer.h"
#include "scene/BaseLevel.h"
#include "sound/GameSoundSystem.h"
#include "support/DemoGame.h"
#include "support/DemoPlayPanel.h"
#include "support/LogCapture.h"
#include "support/LogicFlowFakes.h"
#include "xml/TiXmlDocumentW.h"
#include "support/PlayLinkFakes.h"
#include "support/RenderSystemFixture.h"
#include "video/VideoPlayer.h"

namespace
{

// The stand-ins the logic creates, journalled into the running test's journal: the panel both the logic and the
// scenes use, and the recording map, diary, help window and hint menu.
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

class DemoPartRunTest : public qortest::NullGpuDemoTest
{
protected:
    void SetUp() override
    {
        NullGpuDemoTest::SetUp();
        // The process's render system, which the scenes and the item list load their models through.
        qorcore::CRenderSystemWinClassic* rs = qorcore::CGlobalRenderSystemGetInstance2();
        qorcore::SDevInitParams params;
        params.iWidth = 1366;
        params.iHeight = 768;
        params.iScreenOrientation = 1;
        ASSERT_TRUE(rs->Init(&window, params));
        ASSERT_TRUE(rs->LoadRenderSettingsFromXml(L"Data/XML/BaseSettings_WinClassic.xml", true));
        // The clip decodes on the main thread at this device level.
        qorcore::CGlobalDevicePerformanceGetInstance()->SetPerformanceFromCheat(2);
        ASSERT_TRUE(qorvideo::CGlobalVideoSystemGetInstance()->Init());
        const std::filesystem::path root = qortest::DataRootDir();
        ASSERT_FALSE(root.empty()) << "QOR_DATA_ROOT is not set";
        // The part folder and the shared folders the part reaches, as the program's data root holds them.
        std::filesystem::create_directory_symlink(root / "dataepisode_08_01", dir / "game/dataepisode_08_01");
        std::filesystem::create_directories(dir / "game/dataunpack");
        std::filesystem::create_directory_symlink(root / "dataunpack/sounds", dir / "game/dataunpack/sounds");
        for (const char* folder : {"video", "sounds", "interface", "models", "textures"})
        {
            std::filesystem::create_directory_symlink(root / "data" / folder,
                                                      dir / ("game/data/" + std::string(folder)));
        }
        // The demo configuration's fonts, which the interface forms name, registered as the frame does at start-up.
        std::filesystem::create_directory_symlink(root / "localization", dir / "game/localization");
        const std::pair<const wchar_t*, const wchar_t*> fonts[] = {
            {L"Sans", L"sans16"}, {L"SansBold", L"sansbold24"}, {L"Mono", L"mono14"}};
        for (const auto& [font, file] : fonts)
        {
            const std::wstring base = std::wstring(L"localization\\DefFont\\") + file;
            ASSERT_TRUE(rs->AddResourceFont(font, (base + L".tga").c_str(), (base + L".xml").c_str(), L"def", 1.0f, 0));
        }
        // The fonts' default drawing settings from the demo configuration, as the frame applies them.
        TiXmlDocumentW configFile;
        ASSERT_TRUE(configFile.LoadFile((root / "dataunpack/config.xml").string()));
        const TiXmlElement* defFonts = configFile.RootElement()->FirstChildElement("DefFonts");
        ASSERT_NE(defFonts, nullptr);
        qorgame::LoadDefaultInitFont(defFonts->FirstChildElement("DefaultInit"));
        // The configuration's folder lists, as the demo configuration gives them.
        CAppConfig* config = CAppConfig::GetInstance();
        config->m_arTexturesPaths = {L"data\\textures"};
        config->m_arModelsPaths = {L"data\\models"};
        config->m_arSoundsPaths = {L"data\\sounds"};
        config->m_arVideosPaths = {L"data\\video"};
        config->m_arAnimationsPaths = {L"data\\anim"};
        qorfile::CBaseResourcesManager* resources = qorfile::CGlobalResourcesManagerGetInstance();
        resources->PushSubFolderResources(L"data\\video", qorfile::RESOURCE_VIDEO);
        resources->PushSubFolderResources(L"data\\sounds", qorfile::RESOURCE_SOUND);
        resources->PushSubFolderResources(L"data\\models", qorfile::RESOURCE_MODEL);
        resources->PushSubFolderResources(L"data\\textures", qorfile::RESOURCE_TEXTURE);

        std::filesystem::create_directories(dir / "user");
        resources->SetRootSavePath(dir.Wide("user").c_str());
        qorgame::SetPlayersManager(&players);
        qorgame::GetCurrentPlayer().Clear();
        qorgame::GetCurrentPlayer().Name = L"player";
        sounds = qorgame::CGlobalGameSoundSystemGetInstance();
        SetLogicGameSoundSystem(sounds);
        g_pCurrentLogic = &logic;
        g_pJournal = &journal;
        SetLogicCreators(DemoCreators());
        SetSceneLogicLinkAccessor(&GetCurrentLogicSceneLink);
    }
    void TearDown() override
    {
        logic.Clear();
        g_pCurrentLogic = nullptr;
        SetSceneLogicLinkAccessor(nullptr);
        SetLogicCreators(SLogicCreators());
        g_pPanel.reset();
        g_pJournal = nullptr;
        SetLogicGameSoundSystem(nullptr);
        qorgame::GlobalGameSoundSystemDestroy();
        qorgame::SetPlayersManager(nullptr);
        qorgame::GetCurrentPlayer().Clear();
        CAppConfig::ReleaseInstance();
        qorvideo::GlobalVideoSystemDestroy();
        qorcore::GlobalDevicePerformanceDestroy();
        qorcore::GlobalRenderSystemDestroy();
        NullGpuDemoTest::TearDown();
    }
    // Frames of 0.05 s (the video player's and the logic's updates) until `done` holds (at most `limit`); the frames
    // run.
    template <class Done> int RunUntil(int limit, Done done)
    {
        int frame = 0;
        while (!done() && frame < limit)
        {
            ++frame;
            // The video player first, as the program's frame updates it before the game.
            qorvideo::CGlobalVideoSystemGetInstance()->Update(0.05f);
            logic.Update(0.05f);
            // Then the drawing, as the game's frame does it: the cut-scene or the episode.
            if (logic.m_StepState == 1 && logic.m_pRolik)
            {
                logic.m_pRolik->Render();
            }
            else if (logic.m_StepState == 3 && logic.m_pEpisod)
            {
                logic.m_pEpisod->Render();
            }
        }
        return frame;
    }

    // The game started as the shell starts it: the shared sounds list, the global interface, then Play.
    void StartGame()
    {
        ASSERT_TRUE(sounds->Load(L"dataunpack\\sounds\\sounds.xml", false, nullptr));
        ASSERT_TRUE(logic.LoadGlobalInterface());
        ASSERT_TRUE(logic.Play());
    }
    // The scene the episode shows (its base scene), empty when none.
    std::wstring Shown()
    {
        CBaseLevel* level = logic.m_pEpisod ? logic.m_pEpisod->GetBaseLevel() : nullptr;
        return level != nullptr && level->GetName() != nullptr ? level->GetName() : L"";
    }
    // A scene of the part's level list.
    static CBaseLevel* Scene(const wchar_t* name)
    {
        for (CBaseLevel* level : g_arLevels)
        {
            if (level != nullptr && level->GetName() != nullptr && std::wstring(level->GetName()) == name)
            {
                return level;
            }
        }
        return nullptr;
    }
    // A click on a scene object's pick zone, as the pointer's dispatch makes it, then a second of frames.
    int32_t Click(const wchar_t* scene, int32_t record, const wchar_t* group, const wchar_t* item)
    {
        CBaseLevel* level = Scene(scene);
        EXPECT_NE(level, nullptr) << scene;
        const int32_t result = level != nullptr ? level->ClickObject(record, L"simple", group, item) : -1;
        RunUntil(20, [] { return false; });
        return result;
    }
    // Through the portal to `scene`, then until the episode shows it (at most 3 s).
    void Portal(const wchar_t* from, int32_t record, const wchar_t* scene)
    {
        Click(from, record, L"portal", scene);
        RunUntil(60, [&] { return Shown() == scene; });
        EXPECT_EQ(Shown(), scene);
    }
    static bool Visible(const wchar_t* scene, int32_t record)
    {
        CBaseLevel* level = Scene(scene);
        EXPECT_NE(level, nullptr) << scene;
        return level != nullptr && level->m_arObjects[static_cast<size_t>(record)].m_bVisible != 0;
    }
    int32_t Value(const wchar_t* group, const wchar_t* name)
    {
        return qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo.GetValue(group, name);
    }
    // The profile as the save folder holds it, through the game's own reader.
    qorgame::SInfoPlayer Stored()
    {
        qorgame::CBasePlayers reader;
        reader.LoadPlayers();
        qorgame::SInfoPlayer stored;
        EXPECT_EQ(reader.GetPlayerByName(L"player", stored), 0);
        return stored;
    }

    std::vector<std::wstring> journal;
    qortest::CRecordingLogicGame game;
    // The process's game sounds, which the cut-scene and the scenes play through.
    qorgame::CGameSoundSystem* sounds = nullptr;
    qorgame::CBasePlayers players;
    CLogic logic;
};

// The records of the scenes' objects (their places in RenderObject).
constexpr int32_t kHallChest = 1;
constexpr int32_t kHallChestOpen = 2;
constexpr int32_t kHallDoor = 3;
constexpr int32_t kGardenStars[] = {1, 2, 3};
constexpr int32_t kGardenKey = 4;
constexpr int32_t kGardenPath = 5;
const wchar_t* const kStars[] = {L"star_1", L"star_2", L"star_3"};

} // namespace

TEST_F(DemoPartRunTest, TheStoryPlaysFromTheIntroToTheMenus)
{
    qortest::LogCapture log;
    StartGame();

    // The intro clip with its track, then the episode prepared and started in the hall.
    EXPECT_EQ(logic.m_StepState, 1);
    ASSERT_TRUE(logic.m_pRolik);
    ASSERT_NE(logic.m_pRolik->Video, nullptr);
    EXPECT_EQ(logic.m_pRolik->m_vTexts.size(), 2u);
    EXPECT_EQ(g_arLevels.size(), 3u);
    const int clipFrames = RunUntil(200, [&] { return logic.m_StepState == 3; });
    EXPECT_GE(clipFrames, 80); // the clip's 4 s at 0.05 s a frame
    ASSERT_TRUE(logic.m_pEpisod);
    RunUntil(40, [&] { return Shown() == L"demo_hall.xml"; });
    EXPECT_EQ(Shown(), L"demo_hall.xml");
    EXPECT_FALSE(Visible(L"demo_hall.xml", kHallChestOpen));

    // The garden through the door; each star taken when clicked; the third one shows the key.
    Portal(L"demo_hall.xml", kHallDoor, L"demo_garden.xml");
    EXPECT_FALSE(Visible(L"demo_garden.xml", kGardenKey));
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(Value(L"find", kStars[i]), 1);
        Click(L"demo_garden.xml", kGardenStars[i], L"find", kStars[i]);
        EXPECT_EQ(Value(L"find", kStars[i]), 3);
        EXPECT_FALSE(Visible(L"demo_garden.xml", kGardenStars[i]));
        EXPECT_EQ(Visible(L"demo_garden.xml", kGardenKey), i == 2);
    }

    // The key into the inventory; back in the hall the key, held on the cursor, opens the chest.
    Click(L"demo_garden.xml", kGardenKey, L"mouse", L"key");
    EXPECT_EQ(Value(L"mouse", L"key"), 3);
    EXPECT_FALSE(Visible(L"demo_garden.xml", kGardenKey));
    EXPECT_EQ(qorgame::GetCurrentPlayer().GetPredmetCount(L"key"), 1);
    Portal(L"demo_garden.xml", kGardenPath, L"demo_hall.xml");
    g_pPanel->Hold(L"key");
    // Checked at once: the episode ends within the next frames and the slot is emptied for a new start.
    EXPECT_EQ(Scene(L"demo_hall.xml")->ClickObject(kHallChest, L"simple", L"push", L"chest"), 0);
    EXPECT_EQ(Value(L"push", L"chest"), 3);
    EXPECT_TRUE(Visible(L"demo_hall.xml", kHallChestOpen));

    // Every counter is down: the episode ends, the part is finished and the game fades back to the menus.
    RunUntil(100, [&] { return !game.states.empty(); });
    EXPECT_EQ(game.states, std::vector<int32_t>{4});
    EXPECT_FALSE(logic.m_pEpisod);
    const qorgame::SInfoPlayer stored = Stored();
    EXPECT_EQ(stored.Episodes[0].CompletionCount, 1);
    EXPECT_TRUE(stored.PartFinished);
    EXPECT_EQ(stored.FinishState1, 1);

    const std::string text = log.Text();
    EXPECT_EQ(qortest::ErrorLines(text), "");
    if (HasFailure())
    {
        // The failures above went to the captured output.
        std::cout << text;
    }
}

TEST_F(DemoPartRunTest, ASavedGameResumesInTheGardenWithTwoStarsGone)
{
    qortest::LogCapture log;
    StartGame();
    RunUntil(200, [&] { return logic.m_StepState == 3; });
    RunUntil(40, [&] { return Shown() == L"demo_hall.xml"; });
    Portal(L"demo_hall.xml", kHallDoor, L"demo_garden.xml");
    for (int i = 0; i < 2; ++i)
    {
        Click(L"demo_garden.xml", kGardenStars[i], L"find", kStars[i]);
    }
    // The game's release: the logic's save, then the profile.
    logic.SaveGame();
    players.SaveCurrentPlayer(false);
    logic.Clear();
    qorgame::GetCurrentPlayer().Clear();
    ASSERT_EQ(players.GetPlayerByName(L"player", qorgame::GetCurrentPlayer()), 0);
    EXPECT_EQ(qorgame::GetCurrentPlayer().Episodes[0].StepName, L"Step_003");

    // A new logic resumes at the saved step, in the garden, with the first two stars gone and the third there.
    CLogic resumed;
    g_pCurrentLogic = &resumed;
    ASSERT_TRUE(resumed.LoadGlobalInterface());
    ASSERT_TRUE(resumed.Play());
    EXPECT_EQ(resumed.m_CurrentStep, 2);
    EXPECT_EQ(resumed.m_StepState, 3);
    ASSERT_TRUE(resumed.m_pEpisod);
    for (int i = 0; i < 40 && (resumed.m_pEpisod->GetBaseLevel() == nullptr ||
                               std::wstring(resumed.m_pEpisod->GetBaseLevel()->GetName()) != L"demo_garden.xml");
         ++i)
    {
        qorvideo::CGlobalVideoSystemGetInstance()->Update(0.05f);
        resumed.Update(0.05f);
        resumed.m_pEpisod->Render();
    }
    CBaseLevel* shown = resumed.m_pEpisod->GetBaseLevel();
    ASSERT_NE(shown, nullptr);
    EXPECT_STREQ(shown->GetName(), L"demo_garden.xml");
    CBaseLevel* garden = Scene(L"demo_garden.xml");
    ASSERT_NE(garden, nullptr);
    EXPECT_EQ(Value(L"find", L"star_1"), 3);
    EXPECT_EQ(Value(L"find", L"star_2"), 3);
    EXPECT_EQ(Value(L"find", L"star_3"), 1);
    EXPECT_FALSE(garden->m_arObjects[kGardenStars[0]].m_bVisible);
    EXPECT_FALSE(garden->m_arObjects[kGardenStars[1]].m_bVisible);
    EXPECT_TRUE(garden->m_arObjects[kGardenStars[2]].m_bVisible);
    EXPECT_FALSE(garden->m_arObjects[kGardenKey].m_bVisible);
    resumed.Clear();
    g_pCurrentLogic = &logic;

    const std::string text = log.Text();
    EXPECT_EQ(qortest::ErrorLines(text), "");
    if (HasFailure())
    {
        // The failures above went to the captured output.
        std::cout << text;
    }
}
