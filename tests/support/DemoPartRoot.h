#pragma once
// The first game part's demo data as the program's data root holds it, for headless runs of the real logic, scenes
// and episode on the recording GPU layer: the process's render system with the demo render settings, the video
// system, the part folder and the shared folders it reaches linked into the test's game folder, the configured fonts
// with their drawing defaults, the English texts, the configuration's folder lists, a temporary save folder with the
// profile "player", and the logic's sound system. A test adds the logic's creators it wants (SetLogicCreators) and
// its logic.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "app/AppConfig.h"
#include "core/DevicePerformance.h"
#include "gui/InitInfoText.h"
#include "play/Logic.h"
#include "saves/BasePlayers.h"
#include "saves/InfoPlayer.h"
#include "sound/GameSoundSystem.h"
#include "support/DemoGame.h"
#include "support/RenderSystemFixture.h"
#include "text/TextManager.h"
#include "video/VideoPlayer.h"
#include "xml/TiXmlDocumentW.h"

namespace qortest
{

class DemoPartRootTest : public NullGpuDemoTest
{
protected:
    void SetUp() override
    {
        NullGpuDemoTest::SetUp();
        qorcore::CRenderSystemWinClassic* rs = qorcore::CGlobalRenderSystemGetInstance2();
        qorcore::SDevInitParams params;
        params.iWidth = 1366;
        params.iHeight = 768;
        params.iScreenOrientation = 1;
        ASSERT_TRUE(rs->Init(&window, params));
        ASSERT_TRUE(rs->LoadRenderSettingsFromXml(L"Data/XML/BaseSettings_WinClassic.xml", true));
        // Clips decode on the main thread at this device level.
        qorcore::CGlobalDevicePerformanceGetInstance()->SetPerformanceFromCheat(2);
        ASSERT_TRUE(qorvideo::CGlobalVideoSystemGetInstance()->Init());
        const std::filesystem::path root = DataRootDir();
        ASSERT_FALSE(root.empty()) << "QOR_DATA_ROOT is not set";
        std::filesystem::create_directory_symlink(root / "dataepisode_08_01", dir / "game/dataepisode_08_01");
        std::filesystem::create_directories(dir / "game/dataunpack");
        std::filesystem::create_directory_symlink(root / "dataunpack/sounds", dir / "game/dataunpack/sounds");
        for (const char* folder : {"video", "sounds", "interface", "models", "textures", "particles"})
        {
            std::filesystem::create_directory_symlink(root / "data" / folder,
                                                      dir / ("game/data/" + std::string(folder)));
        }
        std::filesystem::create_directory_symlink(root / "localization", dir / "game/localization");
        const std::pair<const wchar_t*, const wchar_t*> fonts[] = {
            {L"Sans", L"sans16"}, {L"SansBold", L"sansbold24"}, {L"Mono", L"mono14"}};
        for (const auto& [font, file] : fonts)
        {
            const std::wstring base = std::wstring(L"localization\\DefFont\\") + file;
            ASSERT_TRUE(rs->AddResourceFont(font, (base + L".tga").c_str(), (base + L".xml").c_str(), L"def", 1.0f, 0));
        }
        TiXmlDocumentW configFile;
        ASSERT_TRUE(configFile.LoadFile((root / "dataunpack/config.xml").string()));
        const TiXmlElement* defFonts = configFile.RootElement()->FirstChildElement("DefFonts");
        ASSERT_NE(defFonts, nullptr);
        qorgame::LoadDefaultInitFont(defFonts->FirstChildElement("DefaultInit"));
        // The English texts, which the item lists and the panel read.
        ASSERT_TRUE(qorgame::CGlobalTextManagerGetInstance()->Load(L"localization\\en\\text\\text.xml"));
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
    }
    void TearDown() override
    {
        SetLogicCreators(SLogicCreators());
        SetLogicGameSoundSystem(nullptr);
        qorgame::GlobalGameSoundSystemDestroy();
        qorgame::GlobalTextManagerDestroy();
        qorgame::SetPlayersManager(nullptr);
        qorgame::GetCurrentPlayer().Clear();
        CAppConfig::ReleaseInstance();
        qorvideo::GlobalVideoSystemDestroy();
        qorcore::GlobalDevicePerformanceDestroy();
        qorcore::GlobalRenderSystemDestroy();
        NullGpuDemoTest::TearDown();
    }
    // The profile as the save folder holds it, through the game's own reader.
    static qorgame::SInfoPlayer StoredPlayer()
    {
        qorgame::CBasePlayers reader;
        reader.LoadPlayers();
        qorgame::SInfoPlayer stored;
        EXPECT_EQ(reader.GetPlayerByName(L"player", stored), 0);
        return stored;
    }

    qorgame::CGameSoundSystem* sounds = nullptr;
    qorgame::CBasePlayers players;
};

} // namespace qortest
