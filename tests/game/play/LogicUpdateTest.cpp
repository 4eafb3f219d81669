// The logic's frame: the fade in and out with the return to the menus and its save, the pause while a modal window
// is open, the play-time statistics, the running steps ending and the next beginning, the application's pause, and
// the scenes that forget their saved state when an episode step is passed or undone.

#include "LogicFlowFixture.h"

#include "scene/BaseLevel.h"
#include "support/LogCapture.h"

namespace
{

using playtest::FlowStep;
using playtest::LogicFlowTest;

class LogicUpdateTest : public LogicFlowTest
{
protected:
    // An episode step that runs, with an episode made as the logic makes them.
    void RunEpisodeStep()
    {
        logic.m_Steps = {FlowStep(1, 0, L"s1", L"CalculateEpisod", L"ep1")};
        logic.m_CurrentStep = 0;
        logic.m_StepState = 3;
        logic.m_pEpisod = std::make_unique<qortest::CRecordingFlowEpisod>(&journal);
        episode = static_cast<qortest::CRecordingFlowEpisod*>(logic.m_pEpisod.get());
        logic.m_bGameRunning = true;
        logic.m_FadeMode = 0;
    }
    // What the journal gained since the last call, one letter a call: Update 'u', UpdateLevelSounds 's',
    // PauseForMenu 'P', UnPauseForMenu 'U'.
    std::string Letters()
    {
        std::string letters;
        for (size_t i = seen; i < journal.size(); ++i)
        {
            const std::wstring& line = journal[i];
            letters += line == L"Update"             ? "u"
                       : line == L"UpdateLevelSounds" ? "s"
                       : line == L"PauseForMenu"      ? "P"
                       : line == L"UnPauseForMenu"    ? "U"
                                                      : "";
        }
        seen = journal.size();
        return letters;
    }
    size_t seen = 0;
};

TEST_F(LogicUpdateTest, TheFadeInAfterPlayAndTheFadeOutBackToTheMenus)
{
    // Play darkens the screen first; a Play that fails leaves it so.
    Player().CurrentEpisode = 7;
    EXPECT_FALSE(logic.Play());
    EXPECT_EQ(logic.m_FadeMode, -2);
    Player().CurrentEpisode = 0;
    WriteLists(1, R"(<Map NameStep="m" GamePart="0"/>)");
    ASSERT_TRUE(logic.Play());
    struct Frame
    {
        float seconds;
        int32_t mode;
        float fade;
    };
    for (const Frame& f : {Frame{0.25f, -1, 0.75f}, Frame{0.5f, -1, 0.25f}, Frame{0.5f, 0, 0.0f}, Frame{1, 0, 0}})
    {
        EXPECT_TRUE(logic.Update(f.seconds));
        EXPECT_EQ(logic.m_FadeMode, f.mode) << f.seconds;
        EXPECT_FLOAT_EQ(logic.m_Fade, f.fade) << f.seconds;
    }
    // The overlay followed the fade down to clear.
    EXPECT_EQ(game.dark.opacities, (std::vector<float>{1.0f, 0.75f, 0.25f, 0.0f}));

    // The fade-out sends slots 0 and 1 to the main menu and the extras' slots to the main menu with the extras, with
    // one save; the screen then stays dark and Update answers false.
    struct Case
    {
        int32_t slot;
        int32_t state;
    };
    for (const Case& c : {Case{0, 4}, Case{1, 4}, Case{2, 9}, Case{3, 9}, Case{4, 9}})
    {
        journal.clear();
        game.states.clear();
        game.configSaves = 0;
        game.settingsChanged = true;
        Player().CurrentEpisode = c.slot;
        Player().ActivePackages = {L"episode2"};
        RunEpisodeStep();
        EXPECT_TRUE(logic.RequestBackToMainMenu());
        EXPECT_EQ(logic.m_FadeMode, 1);
        EXPECT_EQ(game.dark.opacities.back(), 0.0f);
        EXPECT_EQ(game.darkVisible, 1.0f);
        std::string answers;
        for (float seconds : {0.5f, 0.25f, 0.5f, 0.5f})
        {
            answers += logic.Update(seconds) ? "T" : "F";
        }
        EXPECT_EQ(answers, "TTFF") << c.slot;
        EXPECT_EQ(logic.m_FadeMode, 2);
        EXPECT_EQ(game.states, std::vector<int32_t>{c.state}) << c.slot;
        EXPECT_TRUE(Player().ActivePackages.empty());
        EXPECT_EQ(Count(L"StopAllSounds"), 1u);
        EXPECT_EQ(Count(L"FlushForSave"), 1u);
        EXPECT_EQ(Count(L"Stop"), 1u);
        EXPECT_EQ(game.configSaves, 1);
        EXPECT_FALSE(game.settingsChanged);
        EXPECT_FALSE(logic.m_bGameRunning);
        EXPECT_EQ(Player().GetCurrentEpisode().StepName, L"s1");
        EXPECT_EQ(game.dark.opacities.back(), 1.0f);
        // Once the game no longer runs nothing more is saved.
        logic.SaveGame();
        EXPECT_EQ(Count(L"FlushForSave"), 1u);
    }
}

TEST_F(LogicUpdateTest, AModalWindowPausesTheStepOnceAndResumesItOnce)
{
    struct Case
    {
        // One character a frame: 'M' a modal window is open.
        const char* modal;
        const char* expected;
    };
    const Case cases[] = {
        {".....", "u u u u u "},
        {"..M..", "u u Ps Uu u "},
        {"..MMM.", "u u Ps s s Uu "},
        {"MM.MM", "Ps s Uu Ps s "},
    };
    for (const Case& c : cases)
    {
        RunEpisodeStep();
        logic.m_bModalOpen = false;
        logic.m_bPausedForModal = false;
        Letters();
        std::string seenFrames;
        for (const char* frame = c.modal; *frame != '\0'; ++frame)
        {
            game.modal = *frame == 'M';
            EXPECT_TRUE(logic.Update(0.01f));
            seenFrames += Letters() + " ";
        }
        EXPECT_EQ(seenFrames, c.expected) << c.modal;
    }
    // Without a game object no window can pause anything.
    RunEpisodeStep();
    logic.m_bModalOpen = false;
    logic.m_bPausedForModal = false;
    Letters();
    SetLogicGameLink(nullptr);
    game.modal = true;
    EXPECT_TRUE(logic.Update(0.01f));
    EXPECT_EQ(Letters(), "u");
    SetLogicGameLink(&game);
}

TEST_F(LogicUpdateTest, PlayTimeStatistics)
{
    logic.m_FadeMode = 0;
    // Time counts in the main game, PartTime in the bonus chapter; the hint timers everywhere, capped.
    struct Case
    {
        int32_t slot;
        float seconds;
        float time;
        float partTime;
        float hintTime;
    };
    const Case cases[] = {
        {0, 10.0f, 10.0f, 0.0f, 19999.0f},
        {1, 10.0f, 0.0f, 10.0f, 19999.0f},
        {2, 10.0f, 0.0f, 0.0f, 19999.0f},
        {0, 50000.0f, 50000.0f, 0.0f, 20000.0f},
    };
    for (const Case& c : cases)
    {
        Player().Clear();
        Player().CurrentEpisode = c.slot;
        Player().HintTimeA = 19989.0f;
        Player().HintTimeB = 19989.0f;
        EXPECT_TRUE(logic.Update(c.seconds));
        EXPECT_EQ(Player().Time, c.time) << c.slot;
        EXPECT_EQ(Player().PartTime, c.partTime) << c.slot;
        EXPECT_EQ(Player().HintTimeA, c.hintTime) << c.slot;
        EXPECT_EQ(Player().HintTimeB, c.hintTime) << c.slot;
    }

    // The quick-play mark goes once Time passes 900 seconds, never on expert or an expert-like setting.
    struct Quick
    {
        int32_t level;
        bool expertLike;
        float seconds;
        bool kept;
    };
    const Quick quick[] = {
        {0, false, 1.0f, true},
        {0, false, 1.5f, false},
        {3, false, 1.5f, false},
        {2, false, 1.5f, true},
        {3, true, 1.5f, true},
    };
    for (const Quick& q : quick)
    {
        Player().Clear();
        if (q.expertLike)
        {
            Player().Difficulty.Tutor = Player().Difficulty.Map = Player().Difficulty.Sparkle = false;
            Player().Difficulty.Morph = Player().Difficulty.MorphHover = false;
            Player().Difficulty.Hint = Player().Difficulty.Skip = false;
        }
        Player().Difficulty.Level = q.level;
        Player().Time = 899.0f;
        EXPECT_TRUE(logic.Update(q.seconds));
        EXPECT_EQ(Player().QuickPlay, q.kept) << q.level << " " << q.seconds;
    }
}

TEST_F(LogicUpdateTest, StepsEndAndTheNextOneBegins)
{
    AddEpisode(L"ep1");
    AddEpisode(L"ep2");
    WritePart(1, "roliki\\intro.xml", "<Rolik/>");
    logic.m_Roliki[L"intro"] = std::make_shared<CBaseRolik>(L"dataepisode_08_01\\data\\roliki\\intro.xml");
    logic.m_Roliki[L"intro"]->SetName(L"intro");
    RunEpisodeStep();
    logic.m_Steps = {FlowStep(1, 0, L"s0", L"InitEpisod", L"ep1"), FlowStep(1, 0, L"s1", L"CalculateEpisod", L"ep1"),
                     FlowStep(2, 0, L"s2", L"", L"intro"), FlowStep(1, 0, L"s3", L"InitEpisod", L"ep2"),
                     FlowStep(1, 0, L"s4", L"CalculateEpisod", L"ep2")};
    logic.m_CurrentStep = 1;

    // The episode runs until its end action has run.
    EXPECT_TRUE(logic.Update(0.1f));
    EXPECT_EQ(logic.m_CurrentStep, 1);
    episode->RunAction(L"a_episod_end", 0, nullptr, 0, nullptr);
    EXPECT_TRUE(logic.Update(0.1f));
    EXPECT_EQ(logic.m_CurrentStep, 2);
    EXPECT_EQ(logic.m_StepState, 1);
    EXPECT_FALSE(logic.m_pEpisod);
    EXPECT_EQ(Slot().StepName, L"s2");
    // A cut-scene without a clip or window ends at its first frame; the next episode is prepared and started.
    EXPECT_TRUE(logic.Update(0.1f));
    EXPECT_EQ(logic.m_CurrentStep, 4);
    EXPECT_EQ(logic.m_StepState, 3);
    EXPECT_EQ(Slot().EpisodeName, L"ep2");
    EXPECT_EQ(Count(L"Init"), 1u);
    EXPECT_EQ(Count(L"Start"), 1u);

    // An episode step whose episode is gone.
    logic.ReleaseEpisod();
    logic.m_CurrentEpisodeName = L"ep9";
    qortest::LogCapture log;
    EXPECT_FALSE(logic.Update(0.1f));
    EXPECT_NE(log.Text().find("CLogic::Update. Invalid temp episod Number = ep9"), std::string::npos);
}

TEST_F(LogicUpdateTest, TheApplicationPauseAndTheSaveActOnlyWhileAGameRuns)
{
    RunEpisodeStep();
    Slot().StepName = L"old";
    struct Case
    {
        const wchar_t* name;
        bool running;
        bool acts;
    };
    for (const Case& c : {Case{L"", true, false}, Case{L"p", false, false}, Case{L"p", true, true}})
    {
        journal.clear();
        Player().Name = c.name;
        logic.m_bGameRunning = c.running;
        logic.OnAppPause();
        EXPECT_EQ(Count(L"OnPause 0"), c.acts ? 1u : 0u) << c.running;
        EXPECT_EQ(Slot().StepName, c.acts ? L"s1" : L"old");
        // The pause writes nothing.
        EXPECT_EQ(Count(L"FlushForSave"), 0u);
        Slot().StepName = L"old";
    }
    logic.m_bGameRunning = false;
    logic.SaveGame();
    EXPECT_EQ(Count(L"FlushForSave"), 0u);
    logic.m_bGameRunning = true;
    logic.SaveGame();
    EXPECT_EQ(journal, (std::vector<std::wstring>{L"OnPause 0", L"FlushForSave", L"Stop"}));
    EXPECT_EQ(Slot().StepName, L"s1");
}

// A scene that notes when it forgets its saved state.
class CForgettingLevel : public CBaseLevel
{
public:
    CForgettingLevel(const wchar_t* name, int number, std::vector<std::wstring>* journal)
        : number(number), journal(journal)
    {
        SetName(name);
    }
    void DeleteOwnSaveInfo(int32_t unused) override
    {
        journal->push_back(L"Forget " + std::wstring(GetName()) + L"#" + std::to_wstring(number));
        CBaseLevel::DeleteOwnSaveInfo(unused);
    }
    int number;
    std::vector<std::wstring>* journal;
};

TEST_F(LogicUpdateTest, PassedAndRevertedEpisodeStepsResetTheFirstSceneOfEachCountedName)
{
    AddEpisode(L"ep1", {L"a.xml", L"b.xml", L"gone.xml"});
    int number = 0;
    for (const wchar_t* name : {L"A.XML", L"a.xml", L"a.xml", L"b.xml", L"c.xml"})
    {
        g_arLevels.push_back(new CForgettingLevel(name, ++number, &journal));
    }
    Slot().BackSaves[L"a.xml"] = qorgame::SBackSaveInfo();
    Slot().BackSaves[L"c.xml"] = qorgame::SBackSaveInfo();
    logic.m_Steps = {FlowStep(1, 0, L"s0", L"calculateEPISOD", L"ep1"), FlowStep(1, 0, L"s1", L"InitEpisod", L"ep1"),
                     FlowStep(0, 0, L"s2", L"CalculateEpisod", L"ep1"),
                     FlowStep(1, 0, L"s3", L"CalculateEpisod", L"unknown")};
    const std::vector<std::wstring> reached = {L"Forget a.xml#2", L"Forget b.xml#4"};
    struct Case
    {
        int32_t step;
        bool reaches;
    };
    for (const Case& c : {Case{0, true}, Case{1, false}, Case{2, false}, Case{3, false}, Case{-1, false},
                          Case{4, false}})
    {
        for (const bool passed : {true, false})
        {
            journal.clear();
            passed ? logic.OnStepPassed(c.step) : logic.OnStepReverted(c.step);
            EXPECT_EQ(journal, c.reaches ? reached : std::vector<std::wstring>{}) << c.step << passed;
        }
    }
    EXPECT_EQ(Slot().BackSaves.count(L"a.xml"), 0u);
    EXPECT_EQ(Slot().BackSaves.count(L"c.xml"), 1u);
}

} // namespace
