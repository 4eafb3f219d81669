// The episode's executor: the executor table (one journal line an operation, with its arguments) and the scene names
// and level opening it routes to.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EpisodActionsFixture.h"
#include "support/LogCapture.h"

namespace
{

using playtest::ActsJoinLines;
using playtest::EpisodActionsTest;
using playtest::kActsNoFlags;
using playtest::MakeAction;
using playtest::RunActionAction;
using qorgame::SLogicAction;

using Lines = std::vector<std::wstring>;


// The executor's operations, each writing one journal line with its arguments.
class CExecutorSpyEpisod : public playtest::CActionsTestEpisod
{
public:
    using CActionsTestEpisod::CActionsTestEpisod;

    void SetTriangleVisible(const std::wstring& s, const std::wstring& r, const std::wstring& o, bool shown) override
    {
        Write(L"SetTriangleVisible " + s + L" [" + r + L"] " + o + L" " + F(shown));
    }
    void SetObjectVisible(const std::wstring& s, const std::wstring& r, const std::wstring& o, bool shown,
                          const std::wstring& word, bool reset) override
    {
        Write(L"SetObjectVisible " + s + L" [" + r + L"] " + o + L" " + F(shown) + L" " + word + L" " + F(reset));
    }
    void SetSimpleTaskVisible(const std::wstring& g, const std::wstring& n, bool shown, const std::wstring& word,
                              bool flag) override
    {
        Write(L"SetSimpleTaskVisible " + g + L" " + n + L" " + F(shown) + L" " + word + L" " + F(flag));
    }
    void SetComplexTaskVisible(const std::wstring& g, const std::wstring& n, bool shown, const std::wstring& word,
                               bool flag) override
    {
        Write(L"SetComplexTaskVisible " + g + L" " + n + L" " + F(shown) + L" " + word + L" " + F(flag));
    }
    void AddSimpleObject(const std::wstring& g, const std::wstring& n, const std::wstring& text,
                         const std::wstring& word, bool always, int32_t param) override
    {
        Write(L"AddSimpleObject " + g + L" " + n + L" " + text + L" " + word + L" " + F(always) + L" " +
              std::to_wstring(param));
    }
    void AddComplexObject(const std::wstring& g, const std::wstring& n, const std::wstring& text,
                          const std::wstring& word, bool always, bool mark) override
    {
        Write(L"AddComplexObject " + g + L" " + n + L" " + text + L" " + word + L" " + F(always) + L" " + F(mark));
    }
    bool OpenLevel(const std::wstring& name, const std::wstring& word, bool remember) override
    {
        Write(L"OpenLevel " + name + L" " + word + L" " + F(remember));
        return true;
    }
    bool OpenLevel(const std::wstring& name, const qorgame::Vec3f& target, const std::wstring& entry,
                   const std::wstring& word) override
    {
        Write(L"OpenRegion " + name + L" " + Number(target.x) + L" " + Number(target.y) + L" " + Number(target.z) +
              L" " + entry + L" [" + word + L"]");
        return true;
    }
    bool AddPredmet(const std::wstring& n, int32_t count, int32_t total) override
    {
        Write(L"AddPredmet " + n + L" " + std::to_wstring(count) + L" " + std::to_wstring(total));
        return n != L"unknown";
    }
    bool ShowAddedPredmet(const std::wstring& n, int32_t count, int32_t total, const std::wstring& word,
                          bool quiet) override
    {
        Write(L"ShowAddedPredmet " + n + L" " + std::to_wstring(count) + L" " + std::to_wstring(total) + L" " + word +
              L" " + F(quiet));
        return true;
    }
    bool AddInteractivePredmet(const std::wstring& item, const std::wstring& kind, const std::wstring& g,
                               const std::wstring& n) override
    {
        Write(L"AddInteractivePredmet " + item + L" " + kind + L" " + g + L" " + n);
        return true;
    }
    bool DelInteractivePredmet(const std::wstring& item, const std::wstring& kind, const std::wstring& g,
                               const std::wstring& n) override
    {
        Write(L"DelInteractivePredmet " + item + L" " + kind + L" " + g + L" " + n);
        return true;
    }
    void DelSimpleObject(const std::wstring& g, const std::wstring& n) override
    {
        Write(L"DelSimpleObject " + g + L" " + n);
    }
    void DelComplexObject(const std::wstring& g, const std::wstring& n) override
    {
        Write(L"DelComplexObject " + g + L" " + n);
    }
    void QueueDelKusok(const std::wstring& g, const std::wstring& n, int32_t number) override
    {
        Write(L"QueueDelKusok " + g + L" " + n + L" " + std::to_wstring(number));
    }
    void DecLevelEnd(const std::wstring& s, const std::wstring& r) override { Write(L"DecLevelEnd " + s + L" " + r); }
    void DecLevelBeg(const std::wstring& s, const std::wstring& r) override { Write(L"DecLevelBeg " + s + L" " + r); }
    bool RunLevelAction(const std::wstring& s, const std::wstring& r, const std::wstring& n, int32_t mode,
                        const SLogicAction* match, uint32_t flags, SLogicAction* out) override
    {
        Write(L"RunLevelAction " + s + L" [" + r + L"] " + n + L" " + std::to_wstring(mode));
        return runAnswer;
    }
    bool RunLevelActionChecked(const std::wstring& s, const std::wstring& r, const std::wstring& n, int32_t mode,
                               const SLogicAction* match, uint32_t flags, SLogicAction* out) override
    {
        Write(L"RunLevelActionChecked " + s + L" [" + r + L"] " + n + L" " + std::to_wstring(mode));
        return runAnswer;
    }
    void SetTriangleUpdate(const std::wstring& s, const std::wstring& r, const std::wstring& o, bool flag) override
    {
        Write(L"SetTriangleUpdate " + s + L" [" + r + L"] " + o + L" " + F(flag));
    }
    void SetObjectUpdate(const std::wstring& s, const std::wstring& r, const std::wstring& o, bool flag) override
    {
        Write(L"SetObjectUpdate " + s + L" [" + r + L"] " + o + L" " + F(flag));
    }
    void SetTriangleVisibleMask(const std::wstring& s, const std::wstring& r, const std::wstring& mask, bool shown,
                                int32_t first, int32_t last) override
    {
        Write(L"SetTriangleVisibleMask " + s + L" [" + r + L"] " + mask + L" " + F(shown) + L" " +
              std::to_wstring(first) + L" " + std::to_wstring(last));
    }
    void SetObjectVisibleMask(const std::wstring& s, const std::wstring& r, const std::wstring& mask, bool shown,
                              const std::wstring& word, bool flag, int32_t first, int32_t last) override
    {
        Write(L"SetObjectVisibleMask " + s + L" [" + r + L"] " + mask + L" " + F(shown) + L" " + word + L" " + F(flag) +
              L" " + std::to_wstring(first) + L" " + std::to_wstring(last));
    }
    void SetObjectRender2D(const std::wstring& s, const std::wstring& r, const std::wstring& o, bool flag) override
    {
        Write(L"SetObjectRender2D " + s + L" [" + r + L"] " + o + L" " + F(flag));
    }
    void SetObjectTopRender(const std::wstring& s, const std::wstring& r, const std::wstring& o, int32_t mode) override
    {
        Write(L"SetObjectTopRender " + s + L" [" + r + L"] " + o + L" " + std::to_wstring(mode));
    }
    void SetValueText(const std::wstring& g, const std::wstring& n, const std::wstring& text) override
    {
        Write(L"SetValueText " + g + L" " + n + L" " + text);
    }
    void SetSadanieText(const std::wstring& g, const std::wstring& n, const std::wstring& text) override
    {
        Write(L"SetSadanieText " + g + L" " + n + L" " + text);
    }
    void SetKusokText(const std::wstring& g, const std::wstring& n, int32_t number, const std::wstring& text) override
    {
        Write(L"SetKusokText " + g + L" " + n + L" " + std::to_wstring(number) + L" " + text);
    }

    bool runAnswer = true;

private:
    static std::wstring F(bool value) { return value ? L"1" : L"0"; }
};

struct SExecRow
{
    const char* label;
    int32_t verb;
    int32_t type;
    const wchar_t* par1;
    const wchar_t* par2;
    const wchar_t* par3;
    const wchar_t* par4;
    int32_t i1;
    int32_t i2;
    int32_t i3;
    int32_t i4;
    int32_t mode;
    bool result;
    Lines lines;
};

SLogicAction ExecAction(const SExecRow& row)
{
    SLogicAction action = MakeAction(row.verb, row.type, row.par1, row.par2, row.par3);
    action.par4 = row.par4;
    action.par_i1 = row.i1;
    action.par_i2 = row.i2;
    action.par_i3 = row.i3;
    action.par_i4 = row.i4;
    action.par_f1 = 1.5f;
    action.par_f2 = 2.5f;
    action.par_f3 = 3.5f;
    action.key_tips = L"tip";
    return action;
}

TEST_F(EpisodActionsTest, ExecutorTable)
{
    using namespace qorgame;
    const int32_t V = LOGIC_VERB_VISIBLE, O = LOGIC_VERB_OPEN, OA = LOGIC_VERB_OPEN_ALWAYS_PICK, A = LOGIC_VERB_ADD,
                  D = LOGIC_VERB_DELETE, R = LOGIC_VERB_RUN, C = LOGIC_VERB_CURSOR, U = LOGIC_VERB_UPDATE,
                  VM = LOGIC_VERB_VISIBLE_MASK, S = LOGIC_VERB_STOP, R2 = LOGIC_VERB_RENDER_2D,
                  TR = LOGIC_VERB_TOP_RENDER, T = LOGIC_VERB_SET_TEXT_TIPS;
    // clang-format off
    const SExecRow rows[] = {
        // Visible.
        {"Visible ObjTri", V, 0, L"t", L"s", L"", L"", 1, 0, 0, 0, 0, true, {L"SetTriangleVisible s [] t 1"}},
        {"Visible ObjTri par3", V, 0, L"t", L"s", L"s3", L"", 0, 0, 0, 0, 0, true, {L"SetTriangleVisible s3 [] t 0"}},
        {"Visible Obj", V, 1, L"o", L"w", L"s", L"", 1, 1, 0, 0, 0, true, {L"SetObjectVisible s [] o 1 w 1"}},
        {"Visible Obj par4", V, 1, L"o", L"w", L"s", L"s4", 1, 0, 0, 0, 0, true, {L"SetObjectVisible s4 [] o 1 w 0"}},
        {"Visible simple", V, 2, L"g", L"n", L"camera", L"", 1, 1, 0, 0, 0, true,
         {L"SetSimpleTaskVisible g n 1 camera 1"}},
        {"Visible complex", V, 3, L"g", L"n", L"", L"", 0, 1, 0, 0, 0, true, {L"SetComplexTaskVisible g n 0  1"}},
        // Open and OpenAlwaysPick.
        {"Open simple", O, 2, L"g", L"n", L"camera", L"", 0, 0, 0, 0, 0, true,
         {L"AddSimpleObject g n tip camera 0 0"}},
        {"Open complex", O, 3, L"g", L"n", L"", L"", 1, 0, 0, 0, 0, true, {L"AddComplexObject g n tip  0 1"}},
        {"Open complex no mark", O, 3, L"g", L"n", L"", L"", 2, 0, 0, 0, 0, true, {L"AddComplexObject g n tip  0 0"}},
        {"OpenAlwaysPick simple", OA, 2, L"g", L"n", L"", L"", 0, 0, 0, 0, 0, true, {L"AddSimpleObject g n tip  1 0"}},
        {"OpenAlwaysPick complex", OA, 3, L"g", L"n", L"", L"", 1, 0, 0, 0, 0, true,
         {L"AddComplexObject g n tip  1 1"}},
        {"Open Level", O, 12, L"lv", L"hog", L"", L"", 0, 0, 0, 0, 0, true, {L"OpenLevel lv hog 1"}},
        // Add.
        {"Add Predmet", A, 9, L"key", L"predmet_menu", L"", L"", 2, 3, 0, 0, 0, true,
         {L"AddPredmet key 2 3", L"ShowAddedPredmet key 2 3 predmet_menu 0"}},
        {"Add Predmet quiet", A, 9, L"key", L"w", L"", L"", 2, 3, 0, 0, 8, true,
         {L"AddPredmet key 2 3", L"ShowAddedPredmet key 2 3 w 1"}},
        {"Add Predmet refused", A, 9, L"unknown", L"w", L"", L"", 0, 0, 0, 0, 0, true, {L"AddPredmet unknown 0 0"}},
        {"Add Music", A, 36, L"m", L"", L"", L"", 0, 0, 0, 0, 0, true, {L"AddMusic m"}},
        {"Add GlobalAmbientSound", A, 43, L"l", L"", L"", L"", 0, 0, 0, 0, 2, true, {L"AddLoopSound l"}},
        {"Add InteractivePredmet", A, 60, L"i", L"g", L"n", L"simple", 0, 0, 0, 0, 0, true,
         {L"AddInteractivePredmet i simple g n"}},
        // Delete.
        {"Delete simple", D, 2, L"g", L"n", L"", L"", 0, 0, 0, 0, 0, true, {L"DelSimpleObject g n"}},
        {"Delete complex", D, 3, L"g", L"n", L"", L"", 0, 0, 0, 0, 0, true, {L"DelComplexObject g n"}},
        {"Delete Predmet", D, 9, L"key", L"", L"", L"", 2, 0, 0, 0, 0, true, {L"RemovePredmet key 2 panel"}},
        {"Delete kusok", D, 38, L"g", L"n", L"", L"", 4, 0, 0, 0, 0, true, {L"QueueDelKusok g n 4"}},
        {"Delete InteractivePredmet", D, 60, L"i", L"g", L"n", L"complex", 0, 0, 0, 0, 0, true,
         {L"DelInteractivePredmet i complex g n"}},
        // Run.
        {"Run End scene", R, 7, L"s", L"r", L"", L"", 0, 0, 0, 0, 0, true, {L"DecLevelEnd s r"}},
        {"Run Action", R, 13, L"act", L"s", L"r", L"", 0, 0, 0, 0, 4, true, {L"RunLevelAction s [r] act 4"}},
        {"Run ActionE", R, 14, L"act", L"s", L"r", L"", 0, 0, 0, 0, 0, true, {L"RunLevelActionChecked s [r] act 0"}},
        {"Run Region", R, 15, L"reg", L"", L"", L"", 0, 0, 0, 0, 0, true, {L"OpenRegion reg 1.5 2.5 3.5 reg []"}},
        {"Run Beg", R, 16, L"s", L"r", L"", L"", 0, 0, 0, 0, 0, true, {L"DecLevelBeg s r"}},
        {"Run Beg without a scene", R, 16, L"", L"r", L"", L"", 0, 0, 0, 0, 0, true, {}},
        {"Run Rolik", R, 21, L"intro", L"", L"", L"", 0, 0, 0, 0, 0, true, {L"SetTempRolik intro"}},
        {"Run AmbientSound", R, 26, L"amb", L"", L"", L"", 50, 1, 0, 0, 0, true,
         {L"AddAmbientSound amb 0.5 1.5 1 2.5 3.5"}},
        {"Run Sound", R, 27, L"snd", L"", L"", L"", 0, 1, 0, 0, 4, true, {L"AddSound snd 1 1.5 1"}},
        {"Run Sound not restarted", R, 27, L"snd", L"", L"", L"", 200, 2, 0, 0, 0, true, {L"AddSound snd 2 1.5 0"}},
        {"Run Musik", R, 28, L"mus", L"", L"", L"", 0, 0, 0, 0, 0, true,
         {L"AddGlobalAmbientSound mus 1 1.5 0 2.5 3.5"}},
        {"Run Music", R, 36, L"m", L"", L"", L"", 0, 0, 0, 0, 0, true, {L"PlayMusic m"}},
        // Sound and music stay out of a flush and off the stack.
        {"Run Sound in a flush", R, 27, L"snd", L"", L"", L"", 0, 0, 0, 0, 2, true, {}},
        {"Run AmbientSound off the stack", R, 26, L"amb", L"", L"", L"", 0, 0, 0, 0, 8, true, {}},
        {"Run Musik off the stack", R, 28, L"mus", L"", L"", L"", 0, 0, 0, 0, 8, true, {}},
        {"Run Music in a flush", R, 36, L"m", L"", L"", L"", 0, 0, 0, 0, 2, true, {}},
        {"Stop AmbientSound in a flush", S, 26, L"amb", L"", L"", L"", 0, 0, 0, 0, 2, true, {}},
        {"Stop Musik off the stack", S, 28, L"mus", L"", L"", L"", 0, 0, 0, 0, 8, true, {}},
        // Cursor.
        {"Cursor Clear", C, 9, L"CLEAR", L"", L"", L"", 1, 0, 0, 0, 0, true, {L"ClearHeldItem 1 panel"}},
        {"Cursor Predmet other word", C, 9, L"key", L"", L"", L"", 1, 0, 0, 0, 0, true, {}},
        {"Cursor SetType", C, 23, L"lupa", L"", L"", L"", 0, 0, 0, 0, 0, true, {L"SetItemType lupa panel"}},
        {"Cursor SetPredmet", C, 24, L"key", L"", L"", L"", 0, 0, 0, 0, 0, true, {L"PutItemInHand key panel"}},
        {"Cursor SetPredmet empty", C, 24, L"", L"", L"", L"", 0, 0, 0, 0, 0, true, {L"ClearHeldItem 0 panel"}},
        // Update, masks, drawing flags.
        {"Update ObjTri", U, 0, L"t", L"s", L"r", L"", 1, 0, 0, 0, 0, true, {L"SetTriangleUpdate s [r] t 1"}},
        {"Update Obj", U, 1, L"o", L"s", L"r", L"", 0, 0, 0, 0, 0, true, {L"SetObjectUpdate s [r] o 0"}},
        {"Update Music", U, 36, L"", L"", L"", L"", 0, 0, 0, 0, 8, true, {L"SetMusicVolume 1.5 2.5"}},
        {"VisibleMask ObjTri", VM, 0, L"m_", L"s", L"r", L"", 1, 2, 3, 0, 0, true,
         {L"SetTriangleVisibleMask s [r] m_ 1 2 3"}},
        {"VisibleMask Obj", VM, 1, L"m_", L"w", L"s", L"r", 1, 1, 2, 3, 0, true,
         {L"SetObjectVisibleMask s [r] m_ 1 w 1 2 3"}},
        {"Stop AmbientSound", S, 26, L"amb", L"", L"", L"", 0, 0, 0, 0, 0, true, {L"DelAmbientSound amb 1.5"}},
        {"Stop Musik", S, 28, L"mus", L"", L"", L"", 0, 0, 0, 0, 4, true, {L"DelGlobalAmbientSound mus 1.5"}},
        {"Stop Music", S, 36, L"", L"", L"", L"", 0, 0, 0, 0, 2, true, {L"StopMusic 1.5 1"}},
        {"Render2D Obj", R2, 1, L"o", L"s", L"r", L"", 1, 0, 0, 0, 0, true, {L"SetObjectRender2D s [r] o 1"}},
        {"TopRender Obj", TR, 1, L"o", L"s", L"r", L"", 2, 0, 0, 0, 0, true, {L"SetObjectTopRender s [r] o 2"}},
        {"SetTextTips simple", T, 2, L"g", L"n", L"", L"", 0, 0, 0, 0, 0, true, {L"SetValueText g n tip"}},
        {"SetTextTips complex", T, 3, L"g", L"n", L"", L"", 0, 0, 0, 0, 0, true, {L"SetSadanieText g n tip"}},
        {"SetTextTips kusok", T, 38, L"g", L"n", L"", L"", 5, 0, 0, 0, 0, true, {L"SetKusokText g n 5 tip"}},
        // Nothing to do: the test mode, other verbs and targets.
        {"test mode", V, 1, L"o", L"w", L"s", L"", 1, 0, 0, 0, 1, true, {}},
        {"Close", LOGIC_VERB_CLOSE, 1, L"o", L"", L"", L"", 0, 0, 0, 0, 0, true, {}},
        {"Run on an unlisted target", R, 22, L"anim", L"", L"", L"", 0, 0, 0, 0, 0, true, {}},
        {"SetWeight", LOGIC_VERB_SET_WEIGHT, 1, L"o", L"", L"", L"", 0, 0, 0, 0, 0, true, {}},
        // The probe follows only Run on Action and ActionE, answering their result.
        {"probe Visible", V, 1, L"o", L"w", L"s", L"", 1, 0, 0, 0, 16, false, {}},
        {"probe Run Action", R, 13, L"act", L"", L"", L"", 0, 0, 0, 0, 16, false, {L"RunLevelAction  [] act 16"}},
    };
    // clang-format on
    CExecutorSpyEpisod spy(&journal);
    for (const SExecRow& row : rows)
    {
        journal.clear();
        spy.runAnswer = row.mode != 16;
        SLogicAction action = ExecAction(row);
        EXPECT_EQ(spy.ExecuteAction(action, row.mode, false), row.result) << row.label;
        EXPECT_EQ(journal, row.lines) << row.label << "\n" << ::testing::PrintToString(ActsJoinLines(journal));
        EXPECT_TRUE(spy.vDelayedActions.empty()) << row.label;
    }

    // Run End on the episode lowers the slot's counter.
    Info().episodeEnd = 2;
    SLogicAction end = MakeAction(R, 7, L"episode");
    spy.ExecuteAction(end, 0, false);
    end.par1.clear();
    spy.ExecuteAction(end, 0, false);
    EXPECT_EQ(Info().episodeEnd, 0);

    // Loading a package names the action to run after it; the lists grow only with a game object.
    SLogicAction package = MakeAction(R, 62, L"pk");
    spy.ExecuteAction(package, 0, false);
    EXPECT_EQ(Slot().WaitingAction2, L"a_after_loading_package_pk");
    EXPECT_TRUE(Slot().LoadedPackages.empty());
    CInstalledLogicGame game(&journal);
    spy.ExecuteAction(package, 0, false);
    EXPECT_EQ(Slot().LoadedPackages, std::list<std::wstring>{L"pk"});

    // Back to the menus starts the logic's fade.
    SLogicAction back = MakeAction(R, 46);
    spy.ExecuteAction(back, 0, false);
    EXPECT_EQ(current.logic->m_FadeMode, 1);
    EXPECT_EQ(current.logic->m_Fade, 0.0f);
}

TEST_F(EpisodActionsTest, SceneNamesAndLevelOpening)
{
    qortest::CRecordingActionLevel* a = AddEpisodLevel(L"a", false);
    Group(L"g");
    // "global" is the episode's own name, exactly: "Global" is looked up as a scene, and there is none.
    SLogicAction run = RunActionAction(L"g", L"global");
    EXPECT_TRUE(ep->ExecuteAction(run, 0, false));
    EXPECT_EQ(journal, (Lines{L"a RunAction g 8", L"OnAction g 0"}));
    journal.clear();
    run.par2 = L"Global";
    EXPECT_FALSE(ep->RunLevelAction(L"Global", L"", L"g", 0, nullptr, kActsNoFlags, nullptr));
    EXPECT_TRUE(ep->ExecuteAction(run, 0, false));
    EXPECT_EQ(journal, Lines{});
    // A scene off the stack runs in mode 8 when run in mode 0.
    run.par2 = L"A";
    run.par3 = L"r";
    ep->ExecuteAction(run, 0, false);
    ep->vPtrActiveLevels.push_back(a);
    ep->ExecuteAction(run, 0, false);
    EXPECT_EQ(journal, (Lines{L"a RunActionInBack [r] g 8", L"a RunActionInBack [r] g 0"}));

    // A level that does not open leaves the episode without a next state.
    ep->iNextState = 5;
    SLogicAction open = MakeAction(qorgame::LOGIC_VERB_OPEN, playtest::kTestTypeLevel, L"nowhere", L"");
    ep->ExecuteAction(open, 0, false);
    EXPECT_EQ(ep->iNextState, 0);
    // "global" (any case) with a panel goes through the panel's episode.
    journal.clear();
    panel->SetEpisod(ep.get());
    open.par2 = L"GLOBAL";
    ep->iNextState = 5;
    ep->ExecuteAction(open, 0, false);
    EXPECT_EQ(journal, (Lines{L"SetEpisod panel", L"GoToLevel nowhere"}));
    EXPECT_EQ(ep->iNextState, 5);
}

} // namespace
