// The first part's demo content played by the real logic, scenes and episode over the data root the build
// assembles, with the recording panel, map, diary, hint menu and help window and a temporary save folder: the
// intro clip's step, then the episode prepared and started in the hall; every list, scene, model, picture and sound
// the part names is found, and nothing logs an error.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/AppConfig.h"
#include "core/DevicePerformance.h"
#include "play/Logic.h"
#include "saves/BasePlayers.h"
#include "saves/InfoPlayer.h"
#include "scene/BaseLevel.h"
#include "sound/GameSoundSystem.h"
#include "support/DemoGame.h"
#include "support/LogCapture.h"
#include "support/LogicFlowFakes.h"
#include "support/PlayLinkFakes.h"
#include "support/RenderSystemFixture.h"
#include "video/VideoPlayer.h"

namespace
{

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
        for (const char* folder : {"video", "sounds"})
        {
            std::filesystem::create_directory_symlink(root / "data" / folder, dir / ("game/data/" + std::string(folder)));
        }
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

        std::filesystem::create_directories(dir / "user");
        resources->SetRootSavePath(dir.Wide("user").c_str());
        qorgame::SetPlayersManager(&players);
        qorgame::GetCurrentPlayer().Clear();
        qorgame::GetCurrentPlayer().Name = L"player";
        sounds = qorgame::CGlobalGameSoundSystemGetInstance();
        SetLogicGameSoundSystem(sounds);
        g_pCurrentLogic = &logic;
    }
    void TearDown() override
    {
        logic.Clear();
        g_pCurrentLogic = nullptr;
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
    // Frames of 0.05 s (the video player's and the logic's updates) until `done` holds (at most `limit`); the frames run.
    template <class Done> int RunUntil(int limit, Done done)
    {
        int frame = 0;
        while (!done() && frame < limit)
        {
            ++frame;
            // The video player first, as the program's frame updates it before the game.
            qorvideo::CGlobalVideoSystemGetInstance()->Update(0.05f);
            logic.Update(0.05f);
        }
        return frame;
    }

    std::vector<std::wstring> journal;
    CRecordingLogicCreators creators{&journal};
    qortest::CRecordingLogicGame game;
    // The process's game sounds, which the cut-scene and the scenes play through.
    qorgame::CGameSoundSystem* sounds = nullptr;
    qorgame::CBasePlayers players;
    CLogic logic;
};

// The log's lines that report a fault.
std::string ErrorLines(const std::string& log)
{
    std::istringstream lines(log);
    std::string line, errors;
    while (std::getline(lines, line))
    {
        std::string lower = line;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        if (lower.find("error") != std::string::npos || lower.find("no load") != std::string::npos ||
            lower.find("not find") != std::string::npos || lower.find("not exist") != std::string::npos)
        {
            errors += line + "\n";
        }
    }
    return errors;
}

} // namespace

TEST_F(DemoPartRunTest, TheIntroPlaysAndTheEpisodeStartsInTheHall)
{
    qortest::LogCapture log;
    ASSERT_TRUE(sounds->Load(L"dataunpack\\sounds\\sounds.xml", false, nullptr));
    ASSERT_TRUE(logic.Play());
    EXPECT_EQ(logic.m_StepState, 1);
    ASSERT_EQ(g_arLevels.size(), 2u);
    RunUntil(200, [&] { return logic.m_StepState == 3; });
    EXPECT_EQ(logic.m_StepState, 3);
    logic.Update(0.05f);
    const std::string text = log.Text();
    std::cout << text;
    EXPECT_EQ(ErrorLines(text), "");
}
