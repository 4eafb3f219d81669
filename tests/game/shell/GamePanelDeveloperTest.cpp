// The panel's developer commands and switches: the console words against the profile's progress, the notices they
// tell and the panel's switches; the switch operations; the O key on the global keyboard with the console open or
// closed; and the whole of it staying off without cheat mode.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AppConfig.h"
#include "app/AppGlobals.h"
#include "app/GameApp.h"
#include "audio/AudioPlatformNull.h"
#include "core/DebugLog.h"
#include "engine/gui/GuiTestSupport.h"
#include "gpu/GpuPlatformNull.h"
#include "input/InputKeyboardWinClassic.h"
#include "input/InputPlatformNull.h"
#include "saves/InfoPlayer.h"
#include "shell/Game.h"
#include "shell/GamePanel.h"
#include "shell/GamePanelCompanions.h"
#include "shell/ShellPlatformNull.h"
#include "support/EpisodFakes.h"
#include "support/PanelEpisodFake.h"
#include "window/WindowPlatformNull.h"

namespace
{

std::vector<std::wstring>& DevNoticeCalls()
{
    static std::vector<std::wstring> calls;
    return calls;
}

qorgame::SEpisodeSaveInfo& DevRecord()
{
    return qorgame::GetCurrentPlayer().GetCurrentEpisode();
}

// Each notice notes its call with what the command must have changed before it: the page count the book notice
// raises for, the morphing count the ghost notice counts on.
class CDevTaskNotice : public CGamePanelStandInTaskNotice
{
public:
    void Show(const std::wstring& goal, bool isNew) override
    {
        DevNoticeCalls().push_back(L"goal " + goal + (isNew ? L" new" : L" done"));
    }
};

class CDevBookNotice : public CGamePanelStandInBookNotice
{
public:
    using CGamePanelStandInBookNotice::Show;
    bool Show(CSceneEpisodeLink* episode) override
    {
        DevNoticeCalls().push_back(L"page " + std::to_wstring(DevRecord().BookPage) + Of(episode));
        return true;
    }
    static std::wstring Of(CSceneEpisodeLink* episode) { return episode != nullptr ? L"" : L" (no episode)"; }
};

class CDevGhostNotice : public CGamePanelStandInGhostNotice
{
public:
    void OnObjectFound(CSceneEpisodeLink* episode) override
    {
        DevNoticeCalls().push_back(L"ghost " +
                                std::to_wstring(qorgame::GetCurrentPlayer().AchievementCounters[0].Value) +
                                CDevBookNotice::Of(episode));
    }
};

class CDevCollectionNotice : public CGamePanelStandInCollectionNotice
{
public:
    void OnItemFound(CSceneEpisodeLink* episode, int32_t kind, const std::wstring& name) override
    {
        DevNoticeCalls().push_back(L"item " + std::to_wstring(kind) + L" [" + name + L"]" + CDevBookNotice::Of(episode));
    }
};

std::wstring DevJoined(const std::vector<std::wstring>& lines)
{
    std::wstring out;
    for (const std::wstring& line : lines)
    {
        out += (out.empty() ? L"" : L"; ") + line;
    }
    return out;
}

class GamePanelDeveloperTest : public guitest::GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        qorcore::InitAllDebugSystemForConsole();
        DevNoticeCalls().clear();
        qorgame::GetCurrentPlayer().Clear();
        game = std::make_unique<CGame>();
        CAppConfig::GetInstance()->SetCheatOn(true, true);
        panel = std::make_unique<CGamePanel>();
        panel->m_pTaskMove = std::make_shared<CDevTaskNotice>();
        panel->m_pBookKSMove = std::make_shared<CDevBookNotice>();
        panel->m_pGhostObjectMove = std::make_shared<CDevGhostNotice>();
        panel->m_pCollectionMove = std::make_shared<CDevCollectionNotice>();
        episode = std::make_unique<qortest::CRecordingPanelEpisod>(&journal);
        panel->SetEpisode(episode.get());
    }
    void TearDown() override
    {
        PendingCommand.clear();
        episode->vPtrActiveLevels.clear();
        panel.reset();
        episode.reset();
        CAppConfig::GetInstance()->SetCheatOn(false, true);
        CAppConfig::ReleaseInstance();
        game.reset();
        qorgame::GetCurrentPlayer().Clear();
        GuiTest::TearDown();
    }
    // Active scenes, bottom first.
    void Scenes(const std::vector<const wchar_t*>& names)
    {
        for (const wchar_t* name : names)
        {
            levels.push_back(std::make_unique<qortest::CRecordingEpisodLevel>(name, &journal));
            episode->vPtrActiveLevels.push_back(levels.back().get());
        }
    }
    // One frame of the developer step with this console text.
    void Command(const std::wstring& text)
    {
        PendingCommand = text;
        panel->RunDeveloperCommands();
        PendingCommand.clear();
    }
    // A small profile in part 0: one goal, one page, every counter at 3 and one found name of each series.
    static void SeedProgress()
    {
        qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
        player.Clear();
        player.CurrentEpisode = 0;
        player.Episodes[0].TaskList = {{L"g001", 2}};
        player.Episodes[0].BookPages = {L"p005"};
        player.Episodes[0].BookPage = 1;
        for (qorgame::SAchievementCounter& counter : player.AchievementCounters)
        {
            counter.Value = 3;
        }
        player.CollectionItems = {L"c1"};
        player.MorphItems = {L"m1"};
    }
    static std::wstring Pages(const qorgame::SEpisodeSaveInfo& record)
    {
        return DevJoined(record.BookPages) + L" (" + std::to_wstring(record.BookPage) + L")";
    }
    // What the commands may change, on one line.
    std::wstring Progress() const
    {
        const qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
        std::wstring out = L"goals";
        for (const qorgame::STaskSave& goal : player.Episodes[0].TaskList)
        {
            out += L" " + goal.Name + L":" + std::to_wstring(goal.Value);
        }
        out += L" | book " + Pages(player.Episodes[0]) + L" | pair " + Pages(player.Episodes[1]) + L" | counters";
        for (const qorgame::SAchievementCounter& counter : player.AchievementCounters)
        {
            out += L" " + std::to_wstring(counter.Value);
        }
        out += L" | found " + DevJoined(player.CollectionItems) + L" / " + DevJoined(player.MorphItems) + L" | won";
        for (int32_t achievement : player.Achievements)
        {
            out += L" " + std::to_wstring(achievement);
        }
        out += L" | fast " + std::to_wstring(panel->m_bFastRecharge) + L" hidden " +
               std::to_wstring(panel->m_bHiddenByDeveloper) + L" tap " + std::to_wstring(panel->m_bTapMove) +
               L" frame " + std::to_wstring(panel->m_bShowFrameTest);
        return out;
    }

    std::vector<std::wstring> journal;
    std::unique_ptr<CGame> game;
    std::unique_ptr<CGamePanel> panel;
    std::unique_ptr<qortest::CRecordingPanelEpisod> episode;
    std::vector<std::unique_ptr<qortest::CRecordingEpisodLevel>> levels;
};

const wchar_t* const kDevSeeded = L"goals g001:2 | book p005 (1) | pair  (0) | counters 3 3 3 3 3 3 3 3 3 3 3 | found c1 / "
                               L"m1 | won | fast 0 hidden 0 tap 0 frame 0";

} // namespace

TEST_F(GamePanelDeveloperTest, CommandsChangeTheProgressAndTellTheNotices)
{
    struct Row
    {
        const wchar_t* text;
        const wchar_t* notices;
        const wchar_t* progress;
    };
    const Row rows[] = {
        {L"addg 7", L"goal g007 new", L"goals g001:2 g007:1 | book p005 (1)"},
        {L"ADDG 12", L"goal g012 new", L"goals g001:2 g012:1 | book"},
        {L"AddG  1234", L"goal g1234 new", L"goals g001:2 g1234:1 | book"},
        {L"delg 3", L"goal g003 done", L"goals g001:2 | book"},
        {L"addks 123", L"page 2", L"| book p005; p123 (2) | pair  (0) |"},
        {L"allks", L"",
         L"| book p001; p002; p003; p004; p005; p006; p007; p008; p009; p010 (10) | pair p001; p002; p003; p004; p005; "
         L"p006; p007; p008; p009; p010 (10) |"},
        {L"allmorf", L"ghost 29", L"| counters 29 3 3 3 3 3 3 3 3 3 3 |"},
        {L"addmorf", L"ghost 3", kDevSeeded},
        {L"addcoll", L"item 1 [Name]", kDevSeeded},
        {L"allcoll", L"item 1 [Name]", L"| counters 3 7 7 7 8 3 0 0 0 3 3 |"},
        {L"delcoll", L"", L"| counters 0 0 0 0 0 0 0 0 0 0 0 | found  /  |"},
        {L"addmenu", L"ghost 3; page 1; item 1 [Name]; item 6 []", L"| won 1 |"},
        {L"AddMenu", L"ghost 3; page 1; item 1 [Name]; item 6 []", L"| won 1 |"},
        {L"gpoff", L"", L"hidden 1"},
        {L"frame", L"", L"frame 1"},
        {L"Frame", L"", L"frame 1"},
        // Words that name no command, or a command with the wrong number of words.
        {L"addg", L"", kDevSeeded},
        {L"addg 7 8", L"", kDevSeeded},
        {L"addmorf now", L"", kDevSeeded},
        {L"add g 7", L"", kDevSeeded},
        {L"nothing", L"", kDevSeeded},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.text);
        SeedProgress();
        panel->m_bHiddenByDeveloper = panel->m_bShowFrameTest = 0;
        DevNoticeCalls().clear();
        Command(row.text);
        EXPECT_EQ(DevJoined(DevNoticeCalls()), row.notices);
        const std::wstring progress = Progress();
        EXPECT_NE(progress.find(row.progress), std::wstring::npos) << std::string(progress.begin(), progress.end());
    }
    // The pair of the bonus chapter's replay is 3 with 4; the mini-game part fills its own book only.
    for (int32_t part : {2, 4})
    {
        SeedProgress();
        qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
        player.CurrentEpisode = part;
        Command(L"allks");
        EXPECT_EQ(player.Episodes[static_cast<size_t>(part)].BookPage, 10);
        EXPECT_EQ(player.Episodes[3].BookPage, part == 4 ? 10 : 0);
        EXPECT_EQ(player.Episodes[0].BookPage, 1);
    }
}

TEST_F(GamePanelDeveloperTest, MissingNoticesAreSkippedWhileTheProgressChanges)
{
    panel->m_pTaskMove.reset();
    panel->m_pBookKSMove.reset();
    panel->m_pGhostObjectMove.reset();
    panel->m_pCollectionMove.reset();
    SeedProgress();
    for (const wchar_t* text : {L"addg 7", L"delg 7", L"addks 8", L"allmorf", L"allcoll", L"addmenu", L"addcoll"})
    {
        Command(text);
    }
    EXPECT_EQ(Progress(), L"goals g001:2 g007:1 | book p005; p008 (2) | pair  (0) | counters 29 7 7 7 8 3 0 0 0 3 3 "
                          L"| found c1 / m1 | won 1 | fast 0 hidden 0 tap 0 frame 0");
}

TEST_F(GamePanelDeveloperTest, SwitchesToggleAndFollowTheirConditions)
{
    // The fast recharge toggles back and the recharge follows the difficulty again.
    qorgame::SDifficultyInfo& difficulty = qorgame::GetCurrentPlayer().Difficulty;
    difficulty.HintTime = 30;
    difficulty.SkipTime = 60;
    Command(L"hint3");
    EXPECT_EQ(panel->m_bFastRecharge, 1);
    EXPECT_FLOAT_EQ(panel->m_fHintRecharge, 1.1f);
    EXPECT_FLOAT_EQ(panel->m_fHogHintRecharge, 1.1f);
    EXPECT_FLOAT_EQ(panel->m_fSkipRecharge, 1.1f);
    Command(L"HINT3");
    EXPECT_EQ(panel->m_bFastRecharge, 0);
    EXPECT_FLOAT_EQ(panel->m_fHintRecharge, 30.0f);
    EXPECT_FLOAT_EQ(panel->m_fSkipRecharge, 60.0f);

    // Tap-move toggles every time and re-initialises the top scene only while the episode is at rest.
    Scenes({L"b.xml", L"r.xml"});
    Command(L"tapmove");
    EXPECT_TRUE(panel->IsTapMoveOn());
    episode->iState = 2;
    Command(L"TapMove");
    EXPECT_FALSE(panel->IsTapMoveOn());
    episode->iState = 1;
    Command(L"tapmove");
    EXPECT_TRUE(panel->IsTapMoveOn());
    EXPECT_EQ(DevJoined(journal), L"r.xml ReInit; r.xml ReInit");
    episode->vPtrActiveLevels.clear();
    Command(L"tapmove");
    EXPECT_FALSE(panel->IsTapMoveOn());

    // The panel hides and shows again from the console; without cheat mode it cannot be hidden.
    Command(L"gpoff");
    EXPECT_TRUE(panel->IsHiddenByDeveloper());
    Command(L"gpon");
    EXPECT_FALSE(panel->IsHiddenByDeveloper());
    CAppConfig::GetInstance()->SetCheatOn(false, true);
    panel->SetHiddenByDeveloper(true);
    EXPECT_FALSE(panel->IsHiddenByDeveloper());

    // The gear at the pointer only with the difficulty's zone-marker option.
    const struct
    {
        bool option;
        bool on;
        uint8_t marker;
    } markers[] = {{true, true, 1}, {true, false, 0}, {false, true, 0}, {false, false, 0}};
    for (const auto& row : markers)
    {
        difficulty.ItemGlow = row.option;
        panel->m_bZoneMarker = 1 - row.marker;
        panel->SetZoneMarkerFlag(row.on);
        EXPECT_EQ(panel->m_bZoneMarker, row.marker) << row.option << row.on;
    }
}

TEST_F(GamePanelDeveloperTest, OKeyFinishesTheBaseSceneOncePerPressWhileTheConsoleIsClosed)
{
    // A console whose open state the test sets, over the null platform layers.
    class CConsoleApp : public CGameApp
    {
    public:
        bool IsConsoleVisible() override { return open; }
        bool open = false;
    };
    qorplatform::CWindowPlatformNull window;
    qorplatform::CInputPlatformNull input;
    qorplatform::CGpuPlatformNull gpu;
    qorplatform::CAudioPlatformNull audio;
    qorplatform::CShellPlatformNull shell;
    qorplatform::SetWindowPlatform(&window);
    qorplatform::SetInputPlatform(&input);
    qorplatform::SetGpuPlatform(&gpu);
    qorplatform::SetAudioPlatform(&audio);
    qorplatform::SetShellPlatform(&shell);
    auto app = std::make_unique<CConsoleApp>();
    g_pBaseGameApp = app.get();

    // One keyboard frame with O down or up.
    auto keys = [&](bool down)
    {
        input.keys.fill(0);
        input.keys[0x4F] = down ? 0x80 : 0;
        qorcore::CBaseInputKeyboard* keyboard = qorcore::CGlobalKeyboardGetInstance();
        keyboard->PreCallbacksUpdate();
        keyboard->Update();
    };
    // O goes down, the developer step runs; a second frame with O held runs it again; then O goes up.
    auto pressO = [&]()
    {
        keys(true);
        panel->RunDeveloperCommands();
        keys(true);
        panel->RunDeveloperCommands();
        keys(false);
    };
    pressO();
    EXPECT_TRUE(journal.empty()) << "no base scene";
    Scenes({L"e8back_hog3.xml", L"r.xml"});
    pressO();
    EXPECT_EQ(DevJoined(journal), L"run end_hog_e8back_hog3.xml");
    journal.clear();
    app->open = true;
    pressO();
    EXPECT_TRUE(journal.empty()) << "the console is open";
    app->open = false;
    panel->RunDeveloperCommands();
    EXPECT_TRUE(journal.empty()) << "no key";

    g_pBaseGameApp = nullptr;
    app.reset();
    qorplatform::SetShellPlatform(nullptr);
    qorplatform::SetAudioPlatform(nullptr);
    qorplatform::SetGpuPlatform(nullptr);
    qorplatform::SetInputPlatform(nullptr);
    qorplatform::SetWindowPlatform(nullptr);
}

TEST_F(GamePanelDeveloperTest, NothingRunsWithoutCheatMode)
{
    SeedProgress();
    Scenes({L"b.xml"});
    for (bool cheat : {false, true})
    {
        CAppConfig::GetInstance()->SetCheatOn(cheat, true);
        PendingCommand = L"gpoff";
        panel->Update(0.0f, nullptr);
        PendingCommand = L"addg 7";
        panel->Update(0.0f, nullptr);
        PendingCommand.clear();
        EXPECT_EQ(panel->IsHiddenByDeveloper(), cheat);
        EXPECT_EQ(DevRecord().TaskList.size(), cheat ? 2u : 1u);
        EXPECT_EQ(DevJoined(DevNoticeCalls()), cheat ? L"goal g007 new" : L"");
    }
}
