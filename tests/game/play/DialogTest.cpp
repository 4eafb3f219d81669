// Character dialogues: what a dialogue file loads into, the test dialogue made from text keys, the character list,
// the frame update with its cues, talks and end, the finish, the skip and the reload after a change of language.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "LogicFilesFixture.h"
#include "core/TextConvert.h"
#include "play/Dialog.h"
#include "sound/GameSoundSystem.h"
#include "support/EpisodFakes.h"
#include "support/LogCapture.h"
#include "text/TextManager.h"

namespace
{

std::string DialogTestNumber(float value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%g", static_cast<double>(value));
    return text;
}

std::string DialogTestUtf8(const std::wstring& text)
{
    return qorcore::WideToUtf8String(text);
}

// Sounds by name: "Play s 0 1", "Stop s 0.3"; the names in `playing` answer state 0, every other one 2.
class CDialogTestSounds : public qorgame::CGameSoundSystem
{
public:
    explicit CDialogTestSounds(std::vector<std::wstring>* journal) : journal(journal) {}
    bool Play(const std::wstring& name, float fade, bool restart) override
    {
        journal->push_back(L"Play " + name + L" " + qorcore::Utf8ToWideString(DialogTestNumber(fade)) +
                           (restart ? L" 1" : L" 0"));
        return true;
    }
    void Stop(const std::wstring& name, float fade) override
    {
        journal->push_back(L"Stop " + name + L" " + qorcore::Utf8ToWideString(DialogTestNumber(fade)));
    }
    int IsState(const std::wstring& name) override
    {
        for (const std::wstring& sound : playing)
        {
            if (sound == name)
            {
                return 0;
            }
        }
        return 2;
    }
    std::vector<std::wstring> playing;
    std::vector<std::wstring>* journal;
};

const char kDialogTexts[] = R"(<texts><group>
 <group Name="k_dialog_cut"><phrase Name="t_cut" text="Cut line" Character="Ann"/></group>
 <group Name="k_dialog_for_translation"><phrase Name="t_second" text="Second group" Character="Bob"/></group>
 <group Name="k_dialog">
  <phrase Name="t_plain" text="Plain" Character="Ann"/>
  <phrase Name="t_test1" text="one" Character="Ann"/>
  <phrase Name="t_test2" text="two" Character="Bob"/>
  <phrase Name="t_test3" text="three"/>
  <phrase Name="t_test5" text="after the gap"/>
  <phrase Name="t_solo1" text="solo" Character="Bob"/>
 </group>
</group></texts>)";

// The same dialogue texts in a second language: other words and speakers, and one test line fewer.
const char kDialogTextsOther[] = R"(<texts><group>
 <group Name="k_dialog_cut"><phrase Name="t_cut" text="Zeile" Character="Bob"/></group>
 <group Name="k_dialog_for_translation"><phrase Name="t_second" text="Zweite" Character="Ann"/></group>
 <group Name="k_dialog">
  <phrase Name="t_test1" text="eins" Character="Bob"/>
  <phrase Name="t_test2" text="zwei" Character="Ann"/>
 </group>
</group></texts>)";

const char kDialogCharacters[] = R"(<CharacterList>
 <Character Name="Ann" ID="3"/>
 <Character Name="ann" ID="9"/>
 <Character Name="Bob" ID="5"/>
 <Character Name="Bob" ID="6"/>
 <Character Name="Mute"/>
 <Character Name="Mute" ID="8"/>
 <Character ID="4"/>
</CharacterList>)";

class DialogTest : public playtest::LogicFilesTest
{
protected:
    void SetUp() override
    {
        LogicFilesTest::SetUp();
        g_pCurrentLogic = &logic;
        SetLogicGameSoundSystem(&sounds);
        Write("dataepisode_08_01\\data\\text\\help_message\\character_list.xml", kDialogCharacters);
        Write("texts_en.xml", kDialogTexts);
        Write("texts_de.xml", kDialogTextsOther);
        ASSERT_TRUE(qorgame::CGlobalTextManagerGetInstance()->Load(L"texts_en.xml"));
    }
    void TearDown() override
    {
        qorgame::GlobalTextManagerDestroy();
        SetLogicGameSoundSystem(nullptr);
        g_pCurrentLogic = nullptr;
        LogicFilesTest::TearDown();
    }
    // Writes the dialogue file and loads it.
    bool Load(CDialog& dialog, const std::string& xml)
    {
        Write("dialog.xml", xml);
        return dialog.LoadFromXml(L"dialog.xml");
    }
    // The journal since the last call, one entry a line.
    std::string Take()
    {
        std::string text;
        for (const std::wstring& line : journal)
        {
            text += (text.empty() ? "" : "; ") + DialogTestUtf8(line);
        }
        journal.clear();
        return text;
    }

    std::vector<std::wstring> journal;
    CDialogTestSounds sounds{&journal};
    qortest::CRecordingDialogEpisod episode{&journal};
};

// What a dialogue holds, one part a line: its end and actions, then each talk, line, sound, action and the skip
// points.
std::string DialogSummary(const CDialog& dialog)
{
    std::string text = "end " + DialogTestNumber(dialog.m_EndTime) + " actions " +
                       DialogTestUtf8(dialog.m_StartTalkAction) + " " + DialogTestUtf8(dialog.m_StopTalkAction) + " " +
                       DialogTestUtf8(dialog.m_EndAction) + "\n";
    for (const SDialogTalk& talk : dialog.m_vTalks)
    {
        text += "talk " + DialogTestNumber(talk.Time1) + "-" + DialogTestNumber(talk.Time2) + " " +
                DialogTestUtf8(talk.StartAction) + " " + DialogTestUtf8(talk.StopAction) + "\n";
    }
    for (const SDialogLine& line : dialog.m_vLines)
    {
        text += "line " + DialogTestNumber(line.Time1) + "-" + DialogTestNumber(line.Time2) + " " +
                std::to_string(line.CharacterId) + " [" + DialogTestUtf8(line.CharacterName) + "] " +
                DialogTestUtf8(line.KeyText.m_KeyText) + "/" + DialogTestUtf8(line.KeyText.m_NameText) + " '" +
                DialogTestUtf8(line.Text) + "'\n";
    }
    for (const SDialogCue& cue : dialog.m_vSounds)
    {
        text += "sound " + DialogTestNumber(cue.Time) + " " + DialogTestUtf8(cue.Name) + "\n";
    }
    for (const SDialogCue& cue : dialog.m_vActions)
    {
        text += "action " + DialogTestNumber(cue.Time) + " " + DialogTestUtf8(cue.Name) + "\n";
    }
    text += "skip";
    for (float point : dialog.m_vSkipTimes)
    {
        text += " " + DialogTestNumber(point);
    }
    return text;
}

TEST_F(DialogTest, WhatAFileLoadsInto)
{
    struct Case
    {
        const char* what;
        const char* xml;
        const char* expected;
    };
    const Case cases[] = {
        // Without the three action elements the defaults stay; a talk takes the dialogue's actions.
        {"defaults", R"(<Dialog EndTime="5"><Talk Time1="1" Time2="2"/><Talk/><SkipTime Time="3"/></Dialog>)",
         "end 5 actions a_dialog_start_talk a_dialog_stop_talk a_dialog_end\n"
         "talk 1-2 a_dialog_start_talk a_dialog_stop_talk\n"
         "talk 0-0 a_dialog_start_talk a_dialog_stop_talk\nskip 0 2.9"},
        {"replaced actions",
         R"(<Dialog EndTime="5"><Talk Time1="1" Time2="2"/><Talk StartTalkAction="own"/>
            <StartTalkAction Name="s"/><StopTalkAction Name="t"/><EndDialogAction Name="e"/></Dialog>)",
         "end 180 actions s t e\ntalk 1-2 s t\ntalk 0-0 own t\nskip 0 179.9"},
        // Each action element is looked for after the one before it.
        {"action elements out of order",
         R"(<Dialog><StopTalkAction Name="t"/><EndDialogAction Name="e"/><StartTalkAction Name="s"/></Dialog>)",
         "end 180 actions s a_dialog_stop_talk a_dialog_end\nskip 0 179.9"},
        {"names in any case",
         R"(<dialog endtime="5"><text time1="1" time2="2" text="t_plain"/><sound time="1" name="x"/></dialog>)",
         "end 5 actions a_dialog_start_talk a_dialog_stop_talk a_dialog_end\n"
         "line 1-2 3 [Ann] k_dialog/t_plain 'Plain'\nsound 1 x\nskip 0 1.9"},
        // The key's groups in order; the id from ICO, else from the speaker; a key found nowhere keeps the last
        // group and an empty text.
        {"keys and ids",
         R"(<Dialog EndTime="9"><Text Time1="0" Time2="2" Text="t_cut"/><Text Time1="2" Time2="4" Text="t_second"/>
            <Text Text="t_cut" ICO="Bob"/><Text Text="t_cut" ICO="Nobody"/><Text Text="t_none"/>
            <Text Time1="5" Time2="6" ICO="Ann"/></Dialog>)",
         "end 9 actions a_dialog_start_talk a_dialog_stop_talk a_dialog_end\n"
         "line 0-2 3 [Ann] k_dialog_cut/t_cut 'Cut line'\n"
         "line 2-4 5 [Bob] k_dialog_for_translation/t_second 'Second group'\n"
         "line 0-0 5 [Ann] k_dialog_cut/t_cut 'Cut line'\n"
         "line 0-0 3 [Ann] k_dialog_cut/t_cut 'Cut line'\n"
         "line 0-0 0 [] k_dialog/t_none ''\n"
         "line 5-6 3 [] / ''\n"
         "skip 0 1.9 3.9 -0.1 -0.1 -0.1 5.9"},
        // Skip points: the file's (those with a time), else each line's end, else 179.9 with the end at 180.
        {"cues and skip points",
         R"(<Dialog EndTime="6"><Sound Time="1" Name="s1"/><Sound Name="s2"/><Action Time="2" Name="a1"/>
            <Text Time1="0" Time2="3"/><SkipTime Time="2"/><SkipTime/><SkipTime Time="4.5"/></Dialog>)",
         "end 6 actions a_dialog_start_talk a_dialog_stop_talk a_dialog_end\nline 0-3 0 [] / ''\n"
         "sound 1 s1\nsound 0 s2\naction 2 a1\nskip 0 1.9 4.4"},
        // The test dialogue: keys prefix1, prefix2, ... of "k_dialog" up to the first missing one, 60 s a line.
        {"test dialogue", R"(<Dialog Test="t_test"/>)",
         "end 180 actions a_dialog_start_talk a_dialog_stop_talk a_dialog_end\n"
         "line 0-60 3 [Ann] k_dialog/t_test1 'one'\nline 60.1-120 5 [Bob] k_dialog/t_test2 'two'\n"
         "line 120.1-180 0 [] k_dialog/t_test3 'three'\nskip 0 59.9 119.9 179.9"},
        {"test dialogue of one key", R"(<Dialog Test="t_solo" EndTime="7"/>)",
         "end 180 actions a_dialog_start_talk a_dialog_stop_talk a_dialog_end\n"
         "line 0-180 5 [Bob] k_dialog/t_solo1 'solo'\nskip 0 179.9"},
        {"test dialogue with its own spacing", R"(<Dialog Test="t_test" TestTime="30"/>)",
         "end 90 actions a_dialog_start_talk a_dialog_stop_talk a_dialog_end\n"
         "line 0-30 3 [Ann] k_dialog/t_test1 'one'\nline 30.1-60 5 [Bob] k_dialog/t_test2 'two'\n"
         "line 60.1-90 0 [] k_dialog/t_test3 'three'\nskip 0 29.9 59.9 89.9"},
        {"test dialogue without keys", R"(<Dialog Test="t_nothing" EndTime="7"><SkipTime Time="3"/></Dialog>)",
         "end 7 actions a_dialog_start_talk a_dialog_stop_talk a_dialog_end\nskip 0 2.9"},
        // A file with lines is no test dialogue.
        {"lines win over the test", R"(<Dialog Test="t_test" EndTime="3"><Text Time2="3" Text="t_plain"/></Dialog>)",
         "end 3 actions a_dialog_start_talk a_dialog_stop_talk a_dialog_end\n"
         "line 0-3 3 [Ann] k_dialog/t_plain 'Plain'\nskip 0 2.9"},
    };
    for (const Case& c : cases)
    {
        CDialog dialog;
        ASSERT_TRUE(Load(dialog, c.xml)) << c.what;
        EXPECT_EQ(DialogSummary(dialog), c.expected) << c.what;
        EXPECT_TRUE(dialog.m_bRun) << c.what;
    }

    CDialog dialog;
    EXPECT_FALSE(Load(dialog, "<Other EndTime=\"5\"/>"));
    EXPECT_FALSE(dialog.m_bRun);
    EXPECT_FALSE(dialog.LoadFromXml(L"missing.xml"));
    EXPECT_EQ(dialog.m_FileName, L"missing.xml");
}

TEST_F(DialogTest, LoadingAgainReplacesTheFirstFile)
{
    CDialog dialog;
    ASSERT_TRUE(Load(dialog, R"(<Dialog Test="t_test"><Talk Time1="1" Time2="2"/></Dialog>)"));
    ASSERT_TRUE(Load(dialog, R"(<Dialog EndTime="4"><Text Time2="4" Text="t_plain"/></Dialog>)"));
    EXPECT_EQ(DialogSummary(dialog), "end 4 actions a_dialog_start_talk a_dialog_stop_talk a_dialog_end\n"
                                     "line 0-4 3 [Ann] k_dialog/t_plain 'Plain'\nskip 0 3.9");
    EXPECT_EQ(dialog.m_TestPrefix, L"");
}

// A reload that fails while a talk runs leaves the dialogue as it was: it plays on and ends the talk it is in.
TEST_F(DialogTest, AFailedReloadMidTalkKeepsTheDialogue)
{
    const struct Case
    {
        const char* what;
        std::function<bool(CDialog&)> reload;
    } cases[] = {
        {"another root", [this](CDialog& dialog) { return Load(dialog, "<Other EndTime=\"9\"/>"); }},
        {"no file", [](CDialog& dialog) { return dialog.LoadFromXml(L"missing.xml"); }},
    };
    for (const Case& c : cases)
    {
        CDialog dialog;
        ASSERT_TRUE(Load(dialog, R"(<Dialog EndTime="4"><Talk Time1="1" Time2="2" StopTalkAction="a_talk_stop"/>
            <Text Time1="0" Time2="4" Text="t_plain"/></Dialog>)"));
        dialog.Update(1.5f, &episode);
        EXPECT_EQ(Take(), "RunTopLevelAction a_dialog_start_talk 0 -1") << c.what;
        EXPECT_FALSE(c.reload(dialog)) << c.what;
        EXPECT_EQ(dialog.m_CurrentTalk, 0) << c.what;
        EXPECT_EQ(dialog.m_vLines.size(), 1u) << c.what;
        dialog.Update(1.0f, &episode);
        EXPECT_EQ(Take(), "RunActionEverywhere a_talk_stop") << c.what;
        EXPECT_EQ(dialog.m_CurrentTalk, -1) << c.what;
        EXPECT_FLOAT_EQ(dialog.m_Time, 2.5f) << c.what;
    }
}

TEST_F(DialogTest, TestKeysLongerThanTheFieldAreCut)
{
    const std::string prefix(120, 'x');
    Write("texts_long.xml", "<texts><group><group Name=\"k_dialog\"><phrase Name=\"" + prefix +
                                "1\" text=\"long\"/></group></group></texts>");
    ASSERT_TRUE(qorgame::CGlobalTextManagerGetInstance()->Load(L"texts_long.xml"));
    CDialog dialog;
    ASSERT_TRUE(Load(dialog, "<Dialog Test=\"" + prefix + "\"/>"));
    ASSERT_EQ(dialog.m_vLines.size(), 1u);
    EXPECT_EQ(dialog.m_vLines[0].Text, L"long");
    EXPECT_EQ(std::wstring(dialog.m_vLines[0].KeyText.m_NameText), std::wstring(99, L'x'));
}

TEST_F(DialogTest, LogsKeysForSoundWhenAsked)
{
    logic.m_bLogTextsForSound = true;
    qortest::LogCapture log;
    CDialog dialog;
    ASSERT_TRUE(Load(dialog, R"(<Dialog><Text Text="t_second"/><Text Time2="1"/></Dialog>)"));
    const std::string text = log.Text();
    const std::string line =
        "**************************************************************FOR_MAKE_SOUND DIALOG TEXT = t_second";
    EXPECT_NE(text.find(line), std::string::npos) << text;
    EXPECT_EQ(text.find("FOR_MAKE_SOUND", text.find(line) + line.size()), std::string::npos) << text;
}

TEST_F(DialogTest, CharacterIds)
{
    struct Case
    {
        const wchar_t* name;
        int32_t id;
    };
    const Case cases[] = {
        {L"Ann", 3},
        {L"ann", 9},
        {L"ANN", 0},
        // The first of two; a first one without an ID answers 0 even when a later one has one.
        {L"Bob", 5},
        {L"Mute", 0},
        // Nobody of that name; an element without a name is no match for the empty name.
        {L"Nobody", 0},
        {L"", 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(GetCharacterId(c.name), c.id) << DialogTestUtf8(c.name);
    }
    // The list is the current part's: part 2 has none.
    logic.m_GamePart = 2;
    EXPECT_EQ(GetCharacterId(L"Ann"), 0);
    logic.m_GamePart = 1;
    g_pCurrentLogic = nullptr;
    EXPECT_EQ(GetCharacterId(L"Ann"), 0);
}

// The same list, telling a name no character carries from a character without an ID and from no list at all.
TEST_F(DialogTest, CharacterLookupKinds)
{
    struct Case
    {
        const wchar_t* name;
        int32_t part;
        ECharacterLookup kind;
        int32_t id;
    };
    const Case cases[] = {
        {L"Ann", 1, ECharacterLookup::Found, 3},           {L"Mute", 1, ECharacterLookup::NoId, -1},
        {L"Nobody", 1, ECharacterLookup::NoCharacter, -1}, {L"", 1, ECharacterLookup::NoCharacter, -1},
        {L"Ann", 2, ECharacterLookup::NoList, -1},
    };
    for (const Case& c : cases)
    {
        logic.m_GamePart = c.part;
        int32_t id = -1;
        EXPECT_EQ(FindCharacterId(c.name, id), c.kind) << DialogTestUtf8(c.name) << " part " << c.part;
        EXPECT_EQ(id, c.id) << DialogTestUtf8(c.name) << " part " << c.part;
    }
    logic.m_GamePart = 1;
}

TEST_F(DialogTest, CuesIncludeBothEndsOfTheStep)
{
    CDialog dialog;
    ASSERT_TRUE(Load(dialog, R"(<Dialog EndTime="5"><Sound Time="0" Name="s_start"/><Sound Time="0.5" Name="s_end"/>
        <Sound Time="0.75" Name="s_later"/><Action Time="0" Name="a_start"/><Action Time="0.5" Name="a_end"/>
        <Action Time="0.75" Name="a_later"/><SkipTime Time="4"/></Dialog>)"));
    dialog.Update(0.5f, &episode);
    EXPECT_EQ(Take(), "Play s_start 0 1; Play s_end 0 1; RunAction a_start 0 -1; RunAction a_end 0 -1");
    // Both ends count, so a cue on the boundary of two steps is reached by both. Without a handler the sounds still
    // play; no action runs.
    dialog.Update(0.5f, nullptr);
    EXPECT_EQ(Take(), "Play s_end 0 1; Play s_later 0 1");
    // A stopped dialogue stands still.
    dialog.m_bRun = false;
    dialog.Update(3.0f, &episode);
    EXPECT_EQ(dialog.m_Time, 1.0f);
    EXPECT_EQ(Take(), "");
}

TEST_F(DialogTest, SkipPointCue)
{
    CDialog dialog;
    ASSERT_TRUE(Load(dialog, R"(<Dialog EndTime="9"><SkipTime Time="1.1"/><SkipTime Time="5"/></Dialog>)"));
    // The point at 0 is where the first step starts: not lit.
    dialog.Update(0.5f, &episode);
    EXPECT_EQ(dialog.m_CueFlash, 0.0f);
    // The point 1.0 inside the step lights the cue for 0.33 s, refusing skips.
    dialog.Update(0.6f, &episode);
    EXPECT_FLOAT_EQ(dialog.m_CueFlash, 0.33f);
    EXPECT_FALSE(dialog.Skip(&episode));
    dialog.Update(0.3f, &episode);
    EXPECT_FLOAT_EQ(dialog.m_CueFlash, 0.03f);
    EXPECT_FALSE(dialog.Skip(&episode));
    EXPECT_FLOAT_EQ(dialog.m_Time, 1.4f);
    dialog.Update(0.1f, &episode);
    EXPECT_TRUE(dialog.Skip(&episode));
    EXPECT_FLOAT_EQ(dialog.m_Time, 4.9f);
    dialog.Update(0.1f, &episode);
    EXPECT_EQ(dialog.m_CueFlash, 0.0f);
}

TEST_F(DialogTest, TalksAndTheEndOverTime)
{
    CDialog dialog;
    ASSERT_TRUE(Load(dialog, R"(<Dialog EndTime="4"><Talk Time1="1" Time2="2"/>
        <Talk Time1="2" Time2="2.5" StartTalkAction="a_two_start" StopTalkAction="a_two_stop"/>
        <Talk Time1="3.2" Time2="3.6" StartTalkAction="a_three_start"/><SkipTime Time="10"/></Dialog>)"));
    struct Step
    {
        float time;
        const char* journal;
        int32_t talk;
    };
    const Step steps[] = {
        {0.5f, "", -1},
        {1.0f, "RunTopLevelAction a_dialog_start_talk 0 -1", 0},
        {1.5f, "", 0},
        // The second talk follows the first directly: neither action runs.
        {2.0f, "", 1},
        {2.5f, "", 1},
        // Names other than the defaults run on every scene.
        {3.0f, "RunActionEverywhere a_two_stop", -1},
        {3.5f, "RunActionEverywhere a_three_start", 2},
        // 4.0 is the end itself, not past it.
        {4.0f, "RunTopLevelAction a_dialog_stop_talk 0 -1", -1},
        {4.5f, "RunTopLevelAction a_dialog_end 0 -1", -1},
        // A finished dialogue runs its end action on every later update.
        {5.0f, "RunTopLevelAction a_dialog_end 0 -1", -1},
    };
    for (const Step& step : steps)
    {
        dialog.Update(0.5f, &episode);
        EXPECT_FLOAT_EQ(dialog.m_Time, step.time);
        EXPECT_EQ(Take(), step.journal) << step.time;
        EXPECT_EQ(dialog.m_CurrentTalk, step.talk) << step.time;
        EXPECT_EQ(dialog.m_bFinished, step.time > 4.0f) << step.time;
    }
}

TEST_F(DialogTest, EndingInsideAStep)
{
    // A talk that starts in the update that ends the dialogue is stopped again before the end action; one that
    // stops in it runs its stop action twice.
    const char* const files[] = {
        R"(<Dialog EndTime="1"><Talk Time1="1.5" Time2="3" StopTalkAction="a_stop"/><SkipTime Time="9"/></Dialog>)",
        R"(<Dialog EndTime="1"><Talk Time1="0.5" Time2="1" StopTalkAction="a_stop"/><SkipTime Time="9"/></Dialog>)",
    };
    const char* const expected[] = {
        "RunTopLevelAction a_dialog_start_talk 0 -1; RunActionEverywhere a_stop; RunTopLevelAction a_dialog_end 0 -1",
        "RunActionEverywhere a_stop; RunActionEverywhere a_stop; RunTopLevelAction a_dialog_end 0 -1",
    };
    for (size_t i = 0; i < 2; ++i)
    {
        CDialog dialog;
        ASSERT_TRUE(Load(dialog, files[i]));
        dialog.Update(0.75f, &episode);
        Take();
        dialog.Update(1.0f, &episode);
        EXPECT_EQ(Take(), expected[i]) << i;
    }
}

TEST_F(DialogTest, FinishStopsTheLastTalkAndThePlayingSounds)
{
    CDialog dialog;
    ASSERT_TRUE(Load(dialog, R"(<Dialog EndTime="9"><Talk Time1="1" Time2="2"/>
        <Talk Time1="3" Time2="4" StopTalkAction="a_last_stop"/><EndDialogAction Name="a_bye"/>
        <Sound Time="0" Name="s_on"/><Sound Time="1" Name="s_off"/><SkipTime Time="2"/></Dialog>)"));
    sounds.playing = {L"s_on"};
    dialog.Update(2.2f, &episode);
    EXPECT_FLOAT_EQ(dialog.m_CueFlash, 0.33f);
    Take();
    dialog.Finish(&episode);
    EXPECT_EQ(Take(), "RunActionEverywhere a_last_stop; RunActionEverywhere a_bye; Stop s_on 1");
    EXPECT_TRUE(dialog.m_bFinished);
    EXPECT_EQ(dialog.m_CueFlash, 0.0f);
    dialog.Finish(nullptr);
    EXPECT_EQ(Take(), "Stop s_on 1");
}

TEST_F(DialogTest, SkipToTheEndOfTheIntervalOrFinish)
{
    CDialog dialog;
    ASSERT_TRUE(Load(dialog, R"(<Dialog EndTime="9"><Sound Time="0" Name="s1"/><Sound Time="3" Name="s2"/>
        <SkipTime Time="2"/><SkipTime Time="5"/></Dialog>)"));
    sounds.playing = {L"s2"};
    dialog.Update(1.0f, nullptr);
    Take();
    EXPECT_TRUE(dialog.Skip(&episode));
    EXPECT_FLOAT_EQ(dialog.m_Time, 1.9f);
    EXPECT_EQ(Take(), "Stop s1 0.3; Stop s2 0.3");
    // The update from a skip point does not light its cue, and the end of an interval is part of it.
    dialog.Update(0.0f, nullptr);
    EXPECT_TRUE(dialog.Skip(&episode));
    EXPECT_FLOAT_EQ(dialog.m_Time, 1.9f);
    dialog.Update(0.5f, nullptr);
    EXPECT_TRUE(dialog.Skip(&episode));
    EXPECT_FLOAT_EQ(dialog.m_Time, 4.9f);
    Take();
    // Past the last point the skip finishes the dialogue.
    dialog.Update(0.5f, nullptr);
    Take();
    EXPECT_TRUE(dialog.Skip(&episode));
    EXPECT_TRUE(dialog.m_bFinished);
    EXPECT_EQ(Take(), "RunTopLevelAction a_dialog_end 0 -1; Stop s2 1");
    EXPECT_FALSE(dialog.Skip(&episode));

    // A stopped dialogue refuses the skip.
    CDialog stopped;
    ASSERT_TRUE(Load(stopped, R"(<Dialog EndTime="9"><SkipTime Time="2"/></Dialog>)"));
    stopped.Update(1.0f, nullptr);
    stopped.m_bRun = false;
    EXPECT_FALSE(stopped.Skip(&episode));
    EXPECT_FLOAT_EQ(stopped.m_Time, 1.0f);
}

TEST_F(DialogTest, ReloadAfterAChangeOfLanguage)
{
    CDialog lines;
    ASSERT_TRUE(Load(lines, R"(<Dialog EndTime="9"><Text Time2="2" Text="t_cut"/><Text Time1="2" Time2="4"
        Text="t_second" ICO="Nobody"/></Dialog>)"));
    CDialog test;
    ASSERT_TRUE(Load(test, R"(<Dialog Test="t_test" TestTime="10"/>)"));
    qorgame::CGlobalTextManagerGetInstance()->Release();
    ASSERT_TRUE(qorgame::CGlobalTextManagerGetInstance()->Load(L"texts_de.xml"));

    lines.ReLoadTexts();
    EXPECT_EQ(DialogSummary(lines), "end 9 actions a_dialog_start_talk a_dialog_stop_talk a_dialog_end\n"
                                    "line 0-2 3 [Bob] k_dialog_cut/t_cut 'Zeile'\n"
                                    "line 2-4 5 [Ann] k_dialog_for_translation/t_second 'Zweite'\nskip 0 1.9 3.9");
    test.ReLoadTexts();
    EXPECT_EQ(DialogSummary(test), "end 20 actions a_dialog_start_talk a_dialog_stop_talk a_dialog_end\n"
                                   "line 0-10 5 [Bob] k_dialog/t_test1 'eins'\n"
                                   "line 10.1-20 3 [Ann] k_dialog/t_test2 'zwei'\nskip 0 9.9 19.9");
}

} // namespace
