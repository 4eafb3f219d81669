// The developer's step commands: cheat mode as the gate, the hot keys and console words, the skip modes, the
// achievement words, and the moves through a fixture list of steps.

#include "LogicFlowFixture.h"

#include "app/AppConfig.h"
#include "app/AppGlobals.h"
#include "app/EngineGlobals.h"
#include "input/InputKeyboardWinClassic.h"
#include "input/InputPlatformNull.h"
#include "window/VirtualKeys.h"

namespace
{

using playtest::FlowStep;
using namespace qorplatform;

class LogicDebugTest : public playtest::LogicFlowTest
{
protected:
    void SetUp() override
    {
        LogicFlowTest::SetUp();
        qorplatform::SetInputPlatform(&input);
        Frame({});
        Frame({});
        CAppConfig::GetInstance()->SetCheatOn(true, true);
        PendingCommand.clear();
        qorgame::SkipMiniGames = false;
        qorgame::SkipHog = false;
        g_pMouseCursor = &mainCursor;
        g_pCurrentCursor = &emptyCursor;
    }
    void TearDown() override
    {
        g_pMouseCursor = nullptr;
        g_pCurrentCursor = nullptr;
        Frame({});
        qorplatform::SetInputPlatform(nullptr);
        CAppConfig::GetInstance()->SetCheatOn(false, true);
        CAppConfig::ReleaseInstance();
        PendingCommand.clear();
        qorgame::SkipMiniGames = false;
        qorgame::SkipHog = false;
        LogicFlowTest::TearDown();
    }
    // One frame of the keyboard with these keys down.
    void Frame(const std::vector<unsigned char>& keys)
    {
        input.keys.fill(0);
        for (unsigned char key : keys)
        {
            input.keys[key] = 0x80;
        }
        qorcore::CBaseInputKeyboard* keyboard = qorcore::CGlobalKeyboardGetInstance();
        keyboard->PreCallbacksUpdate();
        keyboard->Update();
    }
    // The fixture list: cut-scene r0, episode e1, map m3, episode e2, cut-scene r6, episode e3. Its cut-scenes have
    // no clip and its episodes begin at once.
    void FixtureSteps()
    {
        for (const wchar_t* name : {L"e1", L"e2", L"e3"})
        {
            AddEpisode(name);
        }
        WritePart(1, "roliki\\r.xml", "<Rolik/>");
        for (const wchar_t* name : {L"r0", L"r6"})
        {
            logic.m_Roliki[name] = std::make_shared<CBaseRolik>(L"dataepisode_08_01\\data\\roliki\\r.xml");
        }
        logic.m_GamePart = 1;
        logic.m_Steps = {FlowStep(2, 0, L"s0", L"", L"r0"),
                         FlowStep(1, 0, L"s1", L"InitEpisod", L"e1"),
                         FlowStep(1, 0, L"s2", L"CalculateEpisod", L"e1"),
                         FlowStep(0, 0, L"s3"),
                         FlowStep(1, 0, L"s4", L"InitEpisod", L"e2"),
                         FlowStep(1, 0, L"s5", L"CalculateEpisod", L"e2"),
                         FlowStep(2, 0, L"s6", L"", L"r6"),
                         FlowStep(1, 0, L"s7", L"InitEpisod", L"e3"),
                         FlowStep(1, 0, L"s8", L"CalculateEpisod", L"e3")};
    }
    // The logic at that step, with an episode running when it is an episode step.
    void StandAt(int32_t step)
    {
        logic.m_CurrentStep = step;
        logic.m_StepState = 0x0fffffff;
        logic.m_pEpisod.reset();
        if (logic.m_Steps[step].NameState == L"CalculateEpisod")
        {
            logic.m_pEpisod = std::make_unique<qortest::CRecordingFlowEpisod>(&journal);
            logic.m_StepState = 3;
        }
        Slot().Predmets = {qorgame::SPredmetSave{L"key", 1, 1}};
    }

    CInputPlatformNull input;
    // The game's main cursor and another one made current.
    qorgame::CMouseCursor mainCursor;
    qorgame::CMouseCursor emptyCursor;
};

TEST_F(LogicDebugTest, WithoutCheatModeOnlyTheCursorRestoreHappens)
{
    FixtureSteps();
    StandAt(2);
    CAppConfig::GetInstance()->SetCheatOn(false, true);
    qorgame::DebugSkipMode = 1;
    PendingCommand = L"next";
    Frame({kVkEnd});
    EXPECT_FALSE(logic.DebugUpdate());
    EXPECT_EQ(qorgame::DebugSkipMode, 0);
    EXPECT_EQ(g_pCurrentCursor, &mainCursor);
    EXPECT_EQ(logic.m_CurrentStep, 2);
    EXPECT_TRUE(logic.m_pEpisod);

    // With cheat mode the same frame asks for the restore again and moves on.
    CAppConfig::GetInstance()->SetCheatOn(true, true);
    Frame({});
    Frame({kVkEnd});
    EXPECT_TRUE(logic.DebugUpdate());
    EXPECT_EQ(qorgame::DebugSkipMode, 1);
    EXPECT_EQ(logic.m_CurrentStep, 3);
}

TEST_F(LogicDebugTest, HotKeysAndConsoleCommands)
{
    struct Case
    {
        std::vector<unsigned char> held;
        std::vector<unsigned char> pressed;
        const wchar_t* console;
        const wchar_t* command;
    };
    const Case cases[] = {
        {{kVkF1}, {kVkAdd}, L"", L"next"},
        {{kVkRControl}, {kVkSubtract}, L"", L"prew"},
        {{kVkF1}, {kVkNumpad0}, L"", L"beg"},
        {{kVkRControl}, {'L'}, L"", L"reload"},
        // A held letter picks the kind of step.
        {{kVkF1, 'E'}, {kVkAdd}, L"", L"next episod"},
        {{kVkRControl, 'R'}, {kVkAdd}, L"", L"next rolik"},
        {{kVkF1, 'E'}, {kVkSubtract}, L"", L"prew episod"},
        {{kVkF1, 'R'}, {kVkSubtract}, L"", L"prew rolik"},
        // Without F1 or Right Ctrl held the keys say nothing; a key held since before is no press.
        {{}, {kVkAdd}, L"", nullptr},
        {{kVkLControl}, {kVkAdd}, L"", nullptr},
        {{kVkF1, kVkAdd}, {}, L"", nullptr},
        // The console's words, in any case; the keys go first.
        {{}, {}, L"NEXT Episod", L"NEXT Episod"},
        {{}, {}, L"achreset", L"achreset"},
        {{kVkF1}, {kVkAdd}, L"allach", L"next"},
        {{}, {}, L"skip", nullptr},
        {{}, {}, L"next  episod", nullptr},
    };
    for (const Case& c : cases)
    {
        Frame({});
        Frame(c.held);
        std::vector<unsigned char> now = c.held;
        now.insert(now.end(), c.pressed.begin(), c.pressed.end());
        Frame(now);
        PendingCommand = c.console;
        std::wstring command;
        const bool found = logic.GetDebugCommand(command);
        const std::string row = c.command != nullptr ? std::string(c.command, c.command + wcslen(c.command)) : "none";
        EXPECT_EQ(found, c.command != nullptr) << row;
        if (c.command != nullptr)
        {
            EXPECT_EQ(command, c.command) << row;
        }
    }
}

TEST_F(LogicDebugTest, SkipModeKeys)
{
    struct Case
    {
        std::vector<unsigned char> held;
        std::vector<unsigned char> pressed;
        bool skipHog;
        int32_t modeBefore;
        int32_t mode;
        float speed;
    };
    const Case cases[] = {
        {{}, {kVkEnd}, false, 0, 1, 1.0f},
        {{}, {kVkEnd}, false, 2, 2, 1.0f},
        {{kVkLControl}, {kVkRight}, false, 0, 2, 1.0f},
        {{kVkLeft}, {kVkRight}, true, 0, 2, 90.0f},
        {{kVkRControl, 'H'}, {kVkRight}, false, 5, 4, 1.0f},
        {{kVkRControl}, {kVkRight}, false, 2, 0, 1.0f},
        {{}, {kVkRight}, false, 0, 0, 1.0f},
    };
    for (const Case& c : cases)
    {
        qorgame::DebugSkipMode = c.modeBefore;
        qorgame::GameSpeed = 1.0f;
        qorgame::SkipHog = c.skipHog;
        Frame({});
        Frame(c.held);
        std::vector<unsigned char> now = c.held;
        now.insert(now.end(), c.pressed.begin(), c.pressed.end());
        Frame(now);
        EXPECT_FALSE(logic.DebugUpdate());
        EXPECT_EQ(qorgame::DebugSkipMode, c.mode) << c.modeBefore << " " << c.held.size();
        EXPECT_EQ(qorgame::GameSpeed, c.speed) << c.modeBefore;
    }

    // F1 with U marks the part finished and gives a profile without a difficulty the first one.
    Player().Difficulty.Level = -1;
    Frame({kVkF1});
    Frame({kVkF1, 'U'});
    logic.DebugUpdate();
    EXPECT_TRUE(Player().PartFinished);
    EXPECT_EQ(Player().Difficulty.Level, 0);

    // A console line that is no logic command goes to a running episode.
    FixtureSteps();
    StandAt(2);
    Frame({});
    PendingCommand = L"hint now";
    journal.clear();
    EXPECT_FALSE(logic.DebugUpdate());
    EXPECT_EQ(journal, std::vector<std::wstring>{L"ExecuteConsoleCommand hint"});
}

TEST_F(LogicDebugTest, CommandWords)
{
    FixtureSteps();
    EXPECT_FALSE(logic.ExecuteDebugCommand({}));
    struct Case
    {
        std::vector<std::wstring> words;
        int32_t mode;
        float speed;
        bool skipMiniGames;
        bool skipHog;
    };
    // Applied in order, each on what the one before left.
    const Case cases[] = {
        {{L"skip"}, 2, 1.0f, false, false},
        {{L"SKIP"}, 0, 1.0f, false, false},
        {{L"skiphlp"}, 4, 80.0f, false, false},
        {{L"skiphlp"}, 0, 80.0f, false, false},
        {{L"skiprolik"}, 5, 80.0f, false, false},
        {{L"skiprolik"}, 0, 80.0f, false, false},
        {{L"skip"}, 2, 80.0f, false, false},
        {{L"skipmg"}, 0, 1.0f, true, false},
        {{L"skiphog"}, 0, 1.0f, true, true},
        {{L"skipmg"}, 0, 1.0f, false, true},
    };
    for (const Case& c : cases)
    {
        g_pCurrentCursor = &emptyCursor;
        EXPECT_TRUE(logic.ExecuteDebugCommand(c.words));
        // Every switch that ends in mode 0 brings the main cursor back.
        EXPECT_EQ(g_pCurrentCursor, c.mode == 0 ? &mainCursor : &emptyCursor) << c.words[0].size();
        EXPECT_EQ(qorgame::DebugSkipMode, c.mode) << c.words[0].size();
        EXPECT_EQ(qorgame::GameSpeed, c.speed);
        EXPECT_EQ(qorgame::SkipMiniGames, c.skipMiniGames);
        EXPECT_EQ(qorgame::SkipHog, c.skipHog);
    }

    // Words that name a step need exactly their second word; these move nothing.
    for (const std::vector<std::wstring>& words :
         std::vector<std::vector<std::wstring>>{{L"episod"}, {L"episod", L"e2", L"x"}, {L"rolik"}, {L"next", L"map"},
                                                {L"unknown"}})
    {
        StandAt(2);
        EXPECT_TRUE(logic.ExecuteDebugCommand(words)) << words.size();
        EXPECT_EQ(logic.m_CurrentStep, 2) << words.size();
        EXPECT_TRUE(logic.m_pEpisod) << words.size();
    }
    StandAt(2);
    EXPECT_TRUE(logic.ExecuteDebugCommand({L"Episod", L"E2"}));
    EXPECT_EQ(logic.m_CurrentStep, 5);

    // The achievement words.
    game.achievementWindow = std::make_shared<qortest::CRecordingAchievementWindow>(3);
    Player().Achievements = {7, 9};
    EXPECT_TRUE(logic.ExecuteDebugCommand({L"allach"}));
    EXPECT_TRUE(Player().Achievements.empty());
    EXPECT_EQ(game.achievements, (std::vector<int32_t>{1, 2, 3}));
    Player().Achievements = {7};
    EXPECT_TRUE(logic.ExecuteDebugCommand({L"delach"}));
    EXPECT_TRUE(Player().Achievements.empty());
    Player().AchievementCounters[10].Value = 4;
    Player().AchievementCounters[0].Reached = true;
    StandAt(5);
    EXPECT_TRUE(logic.ExecuteDebugCommand({L"beg"}));
    for (const qorgame::SAchievementCounter& counter : Player().AchievementCounters)
    {
        EXPECT_EQ(counter, qorgame::SAchievementCounter());
    }
    EXPECT_EQ(logic.m_CurrentStep, 5);

    // The two displays.
    logic.m_pMap = std::make_shared<CRecordingLogicMap>(L"map", &journal);
    journal.clear();
    EXPECT_TRUE(logic.ExecuteDebugCommand({L"logs"}));
    EXPECT_TRUE(logic.m_bLogTextsForSound);
    EXPECT_TRUE(logic.ExecuteDebugCommand({L"map"}));
    EXPECT_EQ(journal, std::vector<std::wstring>{L"ToggleDebugDisplay map"});
}

TEST_F(LogicDebugTest, StepMovesOverTheFixtureList)
{
    FixtureSteps();
    struct Case
    {
        int32_t from;
        int32_t kind;
        int32_t direction;
        // The step that runs afterwards (an episode's start hands over to its episode step).
        int32_t to;
    };
    const Case cases[] = {
        // Back: the current episode's start is passed over once.
        {8, 0, -1, 6},
        {8, 1, -1, 5},
        {8, 2, -1, 6},
        {5, 0, -1, 3},
        {1, 0, -1, 0},
        // The start of the current episode or cut-scene.
        {8, 0, 0, 8},
        {6, 0, 0, 6},
        {5, 2, 0, 0},
        // Forward, never onto an episode step.
        {2, 0, 1, 3},
        {2, 1, 1, 5},
        {2, 2, 1, 6},
        {0, 0, 1, 2},
    };
    for (const Case& c : cases)
    {
        StandAt(c.from);
        logic.MoveStep(c.kind, c.direction);
        EXPECT_EQ(logic.m_CurrentStep, c.to) << c.from << " " << c.kind << " " << c.direction;
        EXPECT_TRUE(Slot().Predmets.empty()) << c.from;
    }

    // Nothing to move to: the running step was stopped and stays so.
    struct Stuck
    {
        int32_t from;
        int32_t direction;
    };
    for (const Stuck& s : {Stuck{8, 1}, Stuck{0, -1}})
    {
        StandAt(s.from);
        journal.clear();
        logic.MoveStep(0, s.direction);
        EXPECT_EQ(logic.m_CurrentStep, s.from);
        EXPECT_FALSE(logic.m_pEpisod);
        EXPECT_EQ(Count(L"Stop"), s.from == 8 ? 1u : 0u);
        EXPECT_FALSE(Slot().Predmets.empty());
    }
    StandAt(8);
    ASSERT_TRUE(logic.ExecuteDebugCommand({L"next"}));
    EXPECT_FALSE(logic.m_pEpisod);

    // Jumps by name, in any case; the steps before count as passed and the slot starts again.
    StandAt(2);
    Slot().EpisodeName = L"e1";
    logic.JumpToStep(2, L"R6");
    EXPECT_EQ(logic.m_CurrentStep, 6);
    EXPECT_EQ(logic.m_StepState, 1);
    EXPECT_TRUE(Slot().EpisodeName.empty());
    StandAt(2);
    logic.JumpToStep(1, L"nothing");
    EXPECT_EQ(logic.m_CurrentStep, 2);
    EXPECT_FALSE(logic.m_pEpisod);
}

TEST_F(LogicDebugTest, RestartAnEpisodeOverItsLogicFileReadAgain)
{
    FixtureSteps();
    WritePart(1, "ep\\e3.xml", "<Episode Name=\"e3\"><Back Name=\"a.xml\"/></Episode>");
    WritePart(1, "logic\\logic.xml",
              "<Logic><Episodes><Episode Path=\"dataepisode_08_01\\data\\ep\\\" XML=\"e3.xml\"/></Episodes></Logic>");
    logic.m_Episodes.clear();
    StandAt(8);
    journal.clear();
    logic.RestartEpisod();
    EXPECT_EQ(logic.m_CurrentStep, 8);
    EXPECT_EQ(logic.m_Episodes.count(L"e3"), 1u);
    EXPECT_EQ(Count(L"Stop"), 1u);
    EXPECT_EQ(Count(L"Init"), 1u);
    EXPECT_TRUE(Slot().Predmets.empty());

    // "reload" lets the episode go without stopping it, gives the map its links back, empties the slot and restarts.
    logic.m_pMap = std::make_shared<CRecordingLogicMap>(L"map", &journal);
    StandAt(8);
    Slot().SosedList = {qorgame::SSosedInfo{L"a"}, qorgame::SSosedInfo{L"b"}};
    Slot().EpisodeName = L"e3";
    journal.clear();
    EXPECT_TRUE(logic.ExecuteDebugCommand({L"reload"}));
    EXPECT_EQ(logic.m_CurrentStep, 8);
    EXPECT_EQ(Count(L"RestoreSosedLinks 2 map"), 1u);
    EXPECT_EQ(Count(L"Refresh map"), 1u);
    EXPECT_EQ(Count(L"Stop"), 0u);
    EXPECT_EQ(Count(L"Init"), 1u);
    EXPECT_TRUE(Slot().SosedList.empty());

    // A cut-scene step starts again as itself; the first step of the list is never restarted.
    StandAt(6);
    logic.RestartEpisod();
    EXPECT_EQ(logic.m_CurrentStep, 6);
    EXPECT_EQ(logic.m_StepState, 1);
    StandAt(0);
    logic.RestartEpisod();
    EXPECT_EQ(logic.m_StepState, 0x0fffffff);
}

} // namespace
