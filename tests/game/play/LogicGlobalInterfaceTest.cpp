// What surrounds the episodes: the in-game interface made at start-up from its files, the release of the running
// episode, the fresh start of a game slot, and the queued mounting of part folders with their sounds lists.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "PlayFixture.h"
#include "app/AppConfig.h"
#include "app/LoadProgress.h"
#include "core/DebugLog.h"
#include "dialogs/DialogManager.h"
#include "resources/BaseResourcesManager.h"
#include "saves/InfoPlayer.h"
#include "sound/GameSoundSystem.h"
#include "support/LogCapture.h"
#include "support/StoppingLoadScreen.h"
#include "support/PlayLinkFakes.h"
#include "support/RenderSystemFixture.h"
#include "support/TempDir.h"

namespace
{

using playtest::CJournalEpisode;
using playtest::CJournalLevel;
using Journal = std::vector<std::wstring>;

class LogicGlobalInterfaceTest : public qortest::RenderSystemTest
{
protected:
    void SetUp() override
    {
        qortest::RenderSystemTest::SetUp();
        qorcore::DestroyGlobalDebugLogs();
        qorcore::InitAllDebugSystemForConsole();
    }
    void TearDown() override
    {
        g_pLoadProgress.reset();
        qorcore::DestroyGlobalDebugLogs();
        qortest::RenderSystemTest::TearDown();
    }
    void Write(const std::string& name, const std::string& text)
    {
        const std::filesystem::path path = dir / ("game/data/interface/" + name);
        std::filesystem::create_directories(path.parent_path());
        ASSERT_TRUE(qortest::WriteFileBytes(path.string(), text));
    }
    void WriteAll()
    {
        Write("gamepanel/gamepanel.xml", "<Form Name=\"gamepanel\"/>");
        Write("text/helpmessagewindow.xml", "<Form Name=\"help\"/>");
        Write("text/hintmenu.xml", "<HintMenu/>");
        Write("gamepanel/gpdialogs.xml", "<Dialogs/>");
    }
    Journal journal;
};

TEST_F(LogicGlobalInterfaceTest, MakesAndLoadsTheFourWindowsInOrder)
{
    WriteAll();
    CRecordingLogicCreators creators(&journal);
    CLogic logic;
    ASSERT_TRUE(logic.LoadGlobalInterface());
    EXPECT_EQ(journal, (Journal{L"LoadForm panel data\\interface\\gamepanel\\gamepanel.xml",
                                L"LoadForm help data\\interface\\text\\helpmessagewindow.xml",
                                L"Load hint data\\interface\\text\\hintmenu.xml"}));
    EXPECT_TRUE(logic.m_pGamePanel && logic.m_pHelpMessageWindow && logic.m_pHintMenu && logic.m_pDialogManager);
}

TEST_F(LogicGlobalInterfaceTest, StopsAtTheFirstWindowThatFailsAndKeepsThoseBefore)
{
    struct Case
    {
        const char* what;
        // The file written over the good one ("" removes it), or the creator taken away.
        const char* file;
        const char* text;
        void (*dropCreator)(SLogicCreators&);
        const char* error;
        int made;
    };
    const Case cases[] = {
        {"panel file", "gamepanel/gamepanel.xml", nullptr, nullptr, "CLogic::LoadGlobalInterface. load gamepanel.", 0},
        {"panel creator", nullptr, nullptr, [](SLogicCreators& c) { c.gamePanel = nullptr; },
         "CLogic::LoadGlobalInterface. load gamepanel.", 0},
        {"help file", "text/helpmessagewindow.xml", "<Form", nullptr,
         "CLogic::LoadGlobalInterface. load help message window.", 1},
        {"help creator", nullptr, nullptr, [](SLogicCreators& c) { c.helpMessageWindow = nullptr; },
         "CLogic::LoadGlobalInterface. load help message window.", 1},
        {"hint menu file", "text/hintmenu.xml", nullptr, nullptr, "CLogic::LoadGlobalInterface. load global hint menu",
         2},
        {"hint menu that is a form", "text/hintmenu.xml", "<Form Name=\"hint\"/>", nullptr,
         "CLogic::LoadGlobalInterface. load global hint menu", 2},
        {"hint menu creator", nullptr, nullptr, [](SLogicCreators& c) { c.hintMenu = nullptr; },
         "CLogic::LoadGlobalInterface. load global hint menu", 2},
        {"dialogs file", "gamepanel/gpdialogs.xml", nullptr, nullptr,
         "CLogic::LoadGlobalInterface. No load dialog for gamepanel personages.", 3},
    };
    for (const Case& c : cases)
    {
        WriteAll();
        if (c.file != nullptr)
        {
            if (c.text == nullptr)
            {
                std::filesystem::remove(dir / (std::string("game/data/interface/") + c.file));
            }
            else
            {
                Write(c.file, c.text);
            }
        }
        CRecordingLogicCreators creators(&journal);
        if (c.dropCreator != nullptr)
        {
            SLogicCreators changed = GetLogicCreators();
            c.dropCreator(changed);
            SetLogicCreators(changed);
        }
        CLogic logic;
        qortest::LogCapture log;
        EXPECT_FALSE(logic.LoadGlobalInterface()) << c.what;
        const std::string text = log.Text();
        EXPECT_NE(text.find(c.error), std::string::npos) << c.what << "\n" << text;
        const int made = (logic.m_pGamePanel != nullptr) + (logic.m_pHelpMessageWindow != nullptr) +
                         (logic.m_pHintMenu != nullptr) + (logic.m_pDialogManager != nullptr);
        // The window that failed to load stays in its member too; a missing creator leaves it empty.
        EXPECT_EQ(made, c.dropCreator != nullptr ? c.made : c.made + 1) << c.what;
    }
}

TEST_F(LogicGlobalInterfaceTest, ALoadingStepThatAnswersFalseStopsIt)
{
    WriteAll();
    CRecordingLogicCreators creators(&journal);
    g_pLoadProgress = std::make_unique<qortest::CStoppingLoadScreen>(1);
    CLogic logic;
    EXPECT_FALSE(logic.LoadGlobalInterface());
    EXPECT_TRUE(logic.m_pGamePanel);
    EXPECT_FALSE(logic.m_pHelpMessageWindow);
    EXPECT_EQ(journal.size(), 1u);
}

TEST(LogicReleaseEpisod, DeletesTheEpisodeThenUnbindsWindowsAndScenes)
{
    Journal journal;
    playtest::SCurrentLogic current;
    CLogic& logic = *current.logic;
    logic.m_pGamePanel = std::make_shared<CRecordingLogicGamePanel>(L"panel", &journal);
    logic.m_pMap = std::make_shared<CRecordingLogicMap>(L"map", &journal);
    logic.m_pDnevnik = std::make_shared<CRecordingLogicDnevnik>(L"diary", &journal);
    logic.m_pHelpMessageWindow = std::make_shared<CRecordingLogicHelpMessageWindow>(L"help", &journal);
    logic.m_pEpisod = std::make_unique<CJournalEpisode>(&journal);
    g_arLevels.push_back(new CJournalLevel(L"a", &journal));
    g_arLevels.push_back(new CJournalLevel(L"b", &journal));
    CJournalEpisode stranger(&journal);
    g_arLevels[0]->m_pEpisode = logic.m_pEpisod.get();
    // A link to another episode goes too: every scene is cleared.
    g_arLevels[1]->m_pEpisode = &stranger;

    logic.ReleaseEpisod();
    EXPECT_FALSE(logic.m_pEpisod);
    EXPECT_EQ(journal, (Journal{L"Deleted episode", L"Clear 0 panel", L"SetEpisod null diary", L"SetEpisod null map",
                                L"SetEpisod null help"}));
    EXPECT_EQ(g_arLevels[0]->m_pEpisode, nullptr);
    EXPECT_EQ(g_arLevels[1]->m_pEpisode, nullptr);

    // Without windows or an episode only the scenes are visited.
    logic.m_pGamePanel.reset();
    logic.m_pMap.reset();
    logic.m_pDnevnik.reset();
    logic.m_pHelpMessageWindow.reset();
    journal.clear();
    g_arLevels[0]->m_pEpisode = &stranger;
    logic.ReleaseEpisod();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(g_arLevels[0]->m_pEpisode, nullptr);
}

TEST(LogicResetEpisodeState, EmptiesTheSlotAndRestoresTheMap)
{
    qorgame::GetCurrentPlayer().Clear();
    for (const bool withMap : {true, false})
    {
        Journal journal;
        CLogic logic;
        std::shared_ptr<CRecordingLogicMap> map;
        if (withMap)
        {
            logic.m_pMap = map = std::make_shared<CRecordingLogicMap>(L"map", &journal);
        }
        logic.m_CurrentStep = 4;
        logic.m_CurrentEpisodeName = L"ep";
        qorgame::SEpisodeSaveInfo& slot = qorgame::GetCurrentPlayer().GetCurrentEpisode();
        slot.EpisodeName = L"ep";
        slot.StepName = L"step";
        slot.BackSaves[L"room"] = qorgame::SBackSaveInfo();
        slot.GlobalSaves[L"region"] = qorgame::SBaseSaveInfo();
        slot.Predmets.resize(2);
        slot.SosedList.resize(2);
        slot.SosedList[1].Name = L"second";
        slot.LogicInfo.episode = L"kept";
        slot.HelpMessages = {L"kept"};

        logic.ResetEpisodeState();
        EXPECT_EQ(logic.m_CurrentStep, -1);
        EXPECT_TRUE(logic.m_CurrentEpisodeName.empty());
        EXPECT_TRUE(slot.EpisodeName.empty() && slot.StepName.empty());
        EXPECT_TRUE(slot.BackSaves.empty() && slot.GlobalSaves.empty() && slot.Predmets.empty());
        EXPECT_EQ(slot.SosedList.size(), 2u);
        EXPECT_EQ(slot.LogicInfo.episode, L"kept");
        EXPECT_EQ(slot.HelpMessages.size(), 1u);
        if (withMap)
        {
            EXPECT_EQ(journal, (Journal{L"RestoreSosedLinks 2 map", L"ResetLocationNames map"}));
            EXPECT_EQ(map->sosedLinks, slot.SosedList);
        }
        EXPECT_TRUE(withMap || journal.empty());
    }
    qorgame::GetCurrentPlayer().Clear();
}

// "Exists <path>", "Erase <path>": what mounting and unmounting a part touch.
class CGlobalInterfaceResources : public qorfile::CBaseResourcesManager
{
public:
    bool IsExistFolderResource(const wchar_t* name, uint32_t mask, bool packs) override
    {
        journal.push_back(L"Exists " + std::wstring(name));
        return false;
    }
    void EraseSubFolderResources(const wchar_t* name, uint32_t mask) override
    {
        journal.push_back(L"Erase " + std::wstring(name));
    }
    Journal journal;
};

// "Load <path>" (failing for the names in `failing`), "UnLoad <path>".
class CGlobalInterfaceSounds : public qorgame::CGameSoundSystem
{
public:
    bool Load(const wchar_t* name, bool useCache, LoadCallback callback) override
    {
        journal.push_back(L"Load " + std::wstring(name));
        return failing.count(name) == 0;
    }
    bool UnLoadByFileName(const wchar_t* name, bool eraseEmpty) override
    {
        journal.push_back(L"UnLoad " + std::wstring(name));
        return true;
    }
    std::set<std::wstring> failing;
    Journal journal;
};

class LogicPartQueueTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qorcore::DestroyGlobalDebugLogs();
        qorcore::InitAllDebugSystemForConsole();
        CAppConfig* config = CAppConfig::GetInstance();
        config->m_arModelsPaths = {L"data\\m"};
        config->m_arTexturesPaths.clear();
        config->m_arAnimationsPaths.clear();
        config->m_arVideosPaths.clear();
        config->m_arSoundsPaths.clear();
        SetLogicResourcesManager(&resources);
        SetLogicGameSoundSystem(&sounds);
    }
    void TearDown() override
    {
        SetLogicResourcesManager(nullptr);
        SetLogicGameSoundSystem(nullptr);
        CAppConfig::ReleaseInstance();
        qorcore::DestroyGlobalDebugLogs();
    }
    CGlobalInterfaceResources resources;
    CGlobalInterfaceSounds sounds;
    CLogic logic;
};

TEST_F(LogicPartQueueTest, AMountedPartIsNotMountedAgainButReloadsItsSounds)
{
    logic.m_LoadedParts = {1};
    logic.m_PartsToUnload = {0, 3};
    logic.m_PartsToLoad = {1, 2};
    logic.LoadReourcesPathActiveEpisodes();
    EXPECT_EQ(resources.journal, (Journal{L"Exists dataepisode_08_02\\data\\m"}));
    EXPECT_EQ(sounds.journal, (Journal{L"Load dataepisode_08_01\\dataunpack\\sounds\\sounds.xml",
                                       L"Load dataepisode_08_02\\dataunpack\\sounds\\sounds.xml"}));
    EXPECT_EQ(logic.m_LoadedParts, (std::list<int32_t>{1, 2}));
    EXPECT_TRUE(logic.m_PartsToLoad.empty());
    EXPECT_TRUE(logic.m_PartsToUnload.empty());
    EXPECT_TRUE(logic.m_bGamePartChanged);
}

TEST_F(LogicPartQueueTest, UnmountsOnlyMountedParts)
{
    logic.m_LoadedParts = {1, 2};
    logic.m_PartsToUnload = {0, 3, 2};
    logic.LoadReourcesPathActiveEpisodes();
    EXPECT_EQ(resources.journal, (Journal{L"Erase dataepisode_08_02", L"Erase dataepisode_08_02\\data\\m"}));
    EXPECT_EQ(sounds.journal, (Journal{L"UnLoad dataepisode_08_02\\dataunpack\\sounds\\sounds.xml"}));
    EXPECT_EQ(logic.m_LoadedParts, (std::list<int32_t>{1}));
    EXPECT_TRUE(logic.m_PartsToUnload.empty());
    EXPECT_FALSE(logic.m_bGamePartChanged);
}

TEST_F(LogicPartQueueTest, APartWhoseSoundsFailStillCountsAsLoaded)
{
    sounds.failing = {L"dataepisode_08_02\\dataunpack\\sounds\\sounds.xml"};
    logic.m_PartsToLoad = {2, 3};
    qortest::LogCapture log;
    logic.LoadReourcesPathActiveEpisodes();
    const std::string text = log.Text();
    EXPECT_NE(text.find("CLogic::LoadReourcesPathActiveEpisodes. Load games sound. number episod 2"), std::string::npos)
        << text;
    EXPECT_EQ(text.find("number episod 3"), std::string::npos) << text;
    EXPECT_EQ(logic.m_LoadedParts, (std::list<int32_t>{2, 3}));
    EXPECT_TRUE(logic.m_bGamePartChanged);
}

} // namespace
