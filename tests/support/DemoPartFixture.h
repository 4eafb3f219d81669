#pragma once
// The fixture of the runs that play the demo content through the real logic, scenes and episode over the data root
// the build assembles, headless (the recording GPU layer): the first part's folder and the shared folders it reaches
// linked into the test's game folder, the configured fonts with their drawing defaults, the English texts, the
// configuration's folder lists, a temporary save folder with the profile "player", and the logic's sound system.
// The panel is the demo stand-in, which is both the logic's and the scenes' panel; the map, diary, help window and
// hint menu are recording stand-ins unless a test puts other makers into `creators` before StartGame. Clicks go to
// the objects' pick records as the pointer's dispatch hands them on.

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/AppConfig.h"
#include "core/DevicePerformance.h"
#include "gui/InitInfoText.h"
#include "play/Logic.h"
#include "saves/BasePlayers.h"
#include "saves/InfoPlayer.h"
#include "scene/BaseLevel.h"
#include "sound/GameSoundSystem.h"
#include "support/DemoGame.h"
#include "support/DemoPlayPanel.h"
#include "support/DemoSceneRecords.h"
#include "support/LogCapture.h"
#include "support/LogicFlowFakes.h"
#include "support/PlayLinkFakes.h"
#include "support/RenderSystemFixture.h"
#include "text/TextManager.h"
#include "video/VideoPlayer.h"
#include "xml/TiXmlDocumentW.h"

namespace qortest
{

class DemoPartFixture : public NullGpuDemoTest
{
protected:
    void SetUp() override
    {
        NullGpuDemoTest::SetUp();
        // A whole-game run makes millions of GPU calls; writing each as a journal line took a third of a scene
        // test's time, and no whole-game test reads the journal.
        platform.journal->recording = false;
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
        const std::filesystem::path root = DataRootDir();
        ASSERT_FALSE(root.empty()) << "QOR_DATA_ROOT is not set";
        // The part folder and the shared folders the part reaches (the panel's particles, the regions' frame forms
        // named by a level list), as the program's data root holds them.
        std::filesystem::create_directories(dir / "game/dataunpack");
        for (const char* folder :
             {"dataepisode_08_01", "dataunpack/sounds", "data/video", "data/sounds", "data/interface", "data/models",
              "data/textures", "data/particles", "data/level", "localization"})
        {
            LinkFromRoot(folder);
        }
        // The demo configuration's fonts, which the interface forms name, registered as the frame does at start-up.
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
        // The English texts, which the item lists, the panel and the windows read.
        ASSERT_TRUE(qorgame::CGlobalTextManagerGetInstance()->Load(L"localization\\en\\text\\text.xml"));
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
        // The configuration's pictures with words (the start plate, the panel's waiting buttons), registered as
        // localised textures in English, as the frame does at start-up.
        const TiXmlElement* localisation = configFile.RootElement()->FirstChildElement("Localisation");
        ASSERT_NE(localisation, nullptr);
        for (const TiXmlElement* base = localisation->FirstChildElement("DefPath"); base != nullptr;
             base = base->NextSiblingElement("DefPath"))
        {
            for (const TiXmlElement* folder = base->FirstChildElement("TexturesPath"); folder != nullptr;
                 folder = folder->NextSiblingElement("TexturesPath"))
            {
                for (const TiXmlElement* texture = folder->FirstChildElement("Texture"); texture != nullptr;
                     texture = texture->NextSiblingElement("Texture"))
                {
                    const char* parts[] = {base->Attribute("Value"), folder->Attribute("Value"),
                                           texture->Attribute("name")};
                    ASSERT_TRUE(parts[0] && parts[1] && parts[2]);
                    resources->InsertLocalizedFile(parts[0], parts[1], parts[2], qorfile::RESOURCE_TEXTURE);
                }
            }
        }
        resources->SetTempLanguage(L"en");

        std::filesystem::create_directories(dir / "user");
        resources->SetRootSavePath(dir.Wide("user").c_str());
        qorgame::SetPlayersManager(&players);
        qorgame::GetCurrentPlayer().Clear();
        qorgame::GetCurrentPlayer().Name = L"player";
        sounds = qorgame::CGlobalGameSoundSystemGetInstance();
        SetLogicGameSoundSystem(sounds);
        g_pCurrentLogic = &logic;
        DemoPlayStandIns().journal = &journal;
        creators = DemoPlayCreators();
        SetSceneLogicLinkAccessor(&GetCurrentLogicSceneLink);
    }
    void TearDown() override
    {
        logic.Clear();
        g_pCurrentLogic = nullptr;
        SetSceneLogicLinkAccessor(nullptr);
        SetLogicCreators(SLogicCreators());
        DemoPlayStandIns() = SDemoPlayStandIns();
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
    // `folder` of the data root linked at the same place in the test's game folder.
    void LinkFromRoot(const std::string& folder)
    {
        // A second replay in one test finds the link in place.
        const std::filesystem::path link = dir / ("game/" + folder);
        if (!std::filesystem::exists(std::filesystem::symlink_status(link)))
        {
            std::filesystem::create_directory_symlink(std::filesystem::path(DataRootDir()) / folder, link);
        }
    }
    // The bonus chapter's and the extras' part folders beside the main game's.
    void LinkBonusAndExtrasParts()
    {
        LinkFromRoot("dataepisode_08_02");
        LinkFromRoot("dataepisode_08_03");
    }
    // What runs after the logic in every frame (the panel's share of the frame, which the stand-in leaves out).
    virtual void AfterLogicFrame(float seconds) {}
    // Frames of 0.05 s (the video player's and `running`'s updates) until `done` holds (at most `limit`); the frames
    // run.
    template <class Done> int RunUntil(CLogic& running, int limit, Done done)
    {
        int frame = 0;
        while (!done() && frame < limit)
        {
            ++frame;
            // The video player first, as the program's frame updates it before the game.
            qorvideo::CGlobalVideoSystemGetInstance()->Update(0.05f);
            running.Update(0.05f);
            AfterLogicFrame(0.05f);
            // Then the drawing, as the game's frame does it: the cut-scene or the episode.
            if (running.m_StepState == 1 && running.m_pRolik)
            {
                running.m_pRolik->Render();
            }
            else if (running.m_StepState == 3 && running.m_pEpisod)
            {
                running.m_pEpisod->Render();
            }
        }
        return frame;
    }
    template <class Done> int RunUntil(int limit, Done done) { return RunUntil(logic, limit, done); }

    // The logic's makers and the shared sounds list in place, as the shell has them when a game starts.
    void PrepareGame()
    {
        SetLogicCreators(creators);
        ASSERT_TRUE(sounds->Load(L"dataunpack\\sounds\\sounds.xml", false, nullptr));
    }
    // The game started as the shell starts it: the makers and the shared sounds list, the global interface, then
    // Play.
    void StartGame()
    {
        PrepareGame();
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        ASSERT_TRUE(logic.LoadGlobalInterface());
        ASSERT_TRUE(logic.Play());
    }
    // The scene `running`'s episode shows (its base scene), empty when none.
    static std::wstring Shown(CLogic& running)
    {
        CBaseLevel* level = running.m_pEpisod ? running.m_pEpisod->GetBaseLevel() : nullptr;
        return level != nullptr && level->GetName() != nullptr ? level->GetName() : L"";
    }
    std::wstring Shown() { return Shown(logic); }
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
    static int32_t Value(const wchar_t* group, const wchar_t* name)
    {
        return qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo.GetValue(group, name);
    }
    // The demo stand-in panel the logic made last.
    static CDemoPlayPanel* DemoPanel() { return DemoPlayStandIns().panel.get(); }
    // The profile as the save folder holds it, through the game's own reader.
    qorgame::SInfoPlayer Stored()
    {
        qorgame::CBasePlayers reader;
        reader.LoadPlayers();
        qorgame::SInfoPlayer stored;
        EXPECT_EQ(reader.GetPlayerByName(L"player", stored), 0);
        return stored;
    }
    // No error line in the captured log; the log, with the failures above, shown when the test has failed.
    void ExpectNoErrors(LogCapture& log)
    {
        const std::string text = log.Text();
        EXPECT_EQ(ErrorLines(text), "");
        if (HasFailure())
        {
            std::cout << text;
        }
    }

    std::vector<std::wstring> journal;
    CRecordingLogicGame game;
    // The process's game sounds, which the cut-scene and the scenes play through.
    qorgame::CGameSoundSystem* sounds = nullptr;
    qorgame::CBasePlayers players;
    // The makers StartGame installs.
    SLogicCreators creators;
    CLogic logic;
};

} // namespace qortest
