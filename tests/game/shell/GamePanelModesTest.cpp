// The panel's faces over labels and an episode made in the test: the mode words and what each changes, the mode
// stack, the mode texts and hidden-object line texts, the slide list and slide frame, and a dialogue run click by
// click through the dialog frame (no dialog window: the frame goes on without one).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/EngineGlobals.h"
#include "core/DebugLog.h"
#include "engine/gui/GuiTestSupport.h"
#include "engine/objects/ScriptedMouse.h"
#include "gui/GUILabel.h"
#include "logic/LogicGlobals.h"
#include "objects/StaticObject3D.h"
#include "play/Dialog.h"
#include "play/Logic.h"
#include "saves/InfoPlayer.h"
#include "shell/Game.h"
#include "shell/GamePanel.h"
#include "shell/ShellWindows.h"
#include "support/LogCapture.h"
#include "support/PanelEpisodFake.h"
#include "support/PlayLinkFakes.h"

using qorgame::Vec3f;

namespace
{

std::vector<std::wstring>& DialogWindowJournal()
{
    static std::vector<std::wstring> journal;
    return journal;
}

// "DialogInterface" as a recording form: its look, the cues it shows, the dialogues it is handed; finished when the
// test says so.
class CRecordingDialogWindow : public qorgame::CGUIForm, public CShellDialogWindow
{
public:
    bool Load(const wchar_t*, uint32_t) override { return true; }
    void SetLook(int32_t look) override { DialogWindowJournal().push_back(L"look " + std::to_wstring(look)); }
    void ShowCue(const std::wstring& text, int32_t) override { DialogWindowJournal().push_back(L"cue " + text); }
    void TakeDialog(const std::shared_ptr<CDialog>&) override { DialogWindowJournal().push_back(L"take"); }
    bool IsFinished() override { return finished; }
    int32_t Update(float, qorgame::CMouseCursor*) override { return 0; }
    bool Render() override { return true; }
    static inline bool finished = false;
};

class GamePanelModesTest : public guitest::GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        qorcore::InitAllDebugSystemForConsole();
        logic = std::make_unique<CLogic>();
        g_pCurrentLogic = logic.get();
        logic->m_PredmetsPush[L"knife"];
        panel = std::make_unique<CGamePanel>();
        panel->m_pTextMiniGame = &miniText;
        panel->m_pTextMiniGamePush = &pushText;
        panel->m_pHogListCount = &countText;
        panel->m_pBReload = &reload;
        episode = std::make_unique<qortest::CRecordingPanelEpisod>(&journal);
    }
    void TearDown() override
    {
        panel.reset();
        episode.reset();
        g_pCurrentLogic = nullptr;
        logic.reset();
        qorgame::GetCurrentPlayer().Clear();
        qorgame::DebugSkipMode = 0;
        qorgame::GameSpeed = 1.0f;
        qorgame::SkipHog = false;
        qorgame::SkipMiniGames = false;
        GuiTest::TearDown();
    }
    void Mode(const wchar_t* mode, const wchar_t* text = L"", const wchar_t* option = L"",
              const wchar_t* option2 = L"")
    {
        panel->SetPanelMode(mode, text, option, option2);
    }

    std::vector<std::wstring> journal;
    std::unique_ptr<CLogic> logic;
    std::unique_ptr<CGamePanel> panel;
    std::unique_ptr<qortest::CRecordingPanelEpisod> episode;
    qorgame::CGUILabel miniText;
    qorgame::CGUILabel pushText;
    qorgame::CGUILabel countText;
    qorgame::CGUILabel reload;
    objtest::CScriptedMouse mouse;
};

TEST_F(GamePanelModesTest, ModeWordsPickTheFaceAndTheDialogModes)
{
    const struct
    {
        const wchar_t* word;
        int32_t mode;
        bool dialog;
    } rows[] = {{L"push", 0, false},           {L"hog", 1, false},           {L"minigame", 2, false},
                {L"minigame_extr", 2, false},  {L"dialog", 3, true},         {L"hpush", 4, false},
                {L"hog2", 5, false},           {L"hpush_form", 6, false},    {L"dialog2", 7, true},
                {L"dialog_dark", 7, true},     {L"dialog_dark_up", 7, true}, {L"dialog_dark_down", 7, true},
                {L"dialog_gp_down", 8, true},  {L"dialog_gp_up", 9, true},   {L"hog_same_predmet", 10, false},
                {L"minigame_push", 11, false}, {L"minigame_hint", 12, false}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(std::wstring(row.word));
        panel->m_eMode = 0;
        panel->m_fNotReadyHintTime = panel->m_fNotReadySkipTime = 1.0f;
        Mode(row.word, L"mg_x");
        EXPECT_EQ(panel->m_eMode, row.mode);
        EXPECT_EQ(panel->IsDialogMode(), row.dialog);
        EXPECT_EQ(panel->m_fNotReadyHintTime, 0.0f);
        EXPECT_EQ(panel->m_fNotReadySkipTime, 0.0f);
    }
    // An unknown word or another letter case keeps the face but still zeroes the not-ready timers.
    for (const wchar_t* word : {L"Push", L"nothing", L""})
    {
        panel->m_eMode = 5;
        panel->m_fNotReadyHintTime = 1.0f;
        Mode(word);
        EXPECT_EQ(panel->m_eMode, 5);
        EXPECT_EQ(panel->m_fNotReadyHintTime, 0.0f);
    }
}

TEST_F(GamePanelModesTest, HiddenObjectWordsRecordTheirList)
{
    panel->SetEpisode(episode.get());
    panel->m_sHogListName = L"kept";
    panel->m_fPushFade = 1.0f;
    Mode(L"hog");
    EXPECT_EQ(panel->m_fPushFade, 0.0f);
    Mode(L"hog", L"cellar");
    Mode(L"hog2", L"");
    // The named list counts only when the part's logic knows it.
    qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo.SetValue(L"hog", L"spoons", 0);
    Mode(L"hog_same_predmet", L"spoons_hog_same_predmet");
    EXPECT_EQ(panel->m_sHogSameName, L"spoons_hog_same_predmet");
    Mode(L"hog_same_predmet", L"forks_hog_same_predmet");
    Mode(L"hog_same_predmet", L"spoons");
    EXPECT_EQ(journal, (std::vector<std::wstring>{L"PrepareHogList hog kept", L"PrepareHogList hog cellar",
                                                  L"PrepareHogList hog2 kept", L"PrepareHogList hog spoons",
                                                  L"PrepareHogList hog kept", L"PrepareHogList hog kept"}));
    EXPECT_EQ(panel->m_eMode, 10);
}

TEST_F(GamePanelModesTest, MiniGameWordsTreatHandTimerTextAndReloadButton)
{
    struct SRow
    {
        const wchar_t* word;
        const wchar_t* option;
        const wchar_t* option2;
        bool returnsHand;
        bool restarts;
        int reloadShown; // -1 untouched
    };
    const SRow rows[] = {
        {L"minigame", L"no_reload", L"", true, true, 0},      {L"minigame", L"x", L"", true, true, 1},
        {L"minigame_hint", L"no_reload", L"", true, false, -1}, {L"minigame_extr", L"no_reload", L"", false, true, 0},
        {L"minigame_push", L"", L"", true, false, 1},          {L"minigame_push", L"", L"restart", true, true, 1},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(std::wstring(row.word) + L" " + row.option + L" " + row.option2);
        qorgame::CStaticObject3D held;
        panel->TakeFromScene(L"cup", &held, nullptr);
        g_fSkipRechargeTimer = 50.0f;
        reload.SetVisible(true);
        if (row.reloadShown == 1)
        {
            reload.SetVisible(false);
        }
        Mode(row.word, L"mg_long_key", row.option, row.option2);
        EXPECT_EQ(panel->IsHandEmpty(), row.returnsHand);
        EXPECT_EQ(g_fSkipRechargeTimer == 0.0f, row.restarts);
        if (row.reloadShown >= 0)
        {
            EXPECT_EQ(reload.GetVisible(), row.reloadShown == 1);
        }
        else
        {
            EXPECT_TRUE(reload.GetVisible());
        }
        panel->m_vecReturning.clear();
        panel->ReturnHeldItem(0);
        panel->m_vecReturning.clear();
    }
    EXPECT_EQ(std::wstring(panel->m_keyMiniGameText.m_KeyText), L"k_minigame");
    EXPECT_EQ(std::wstring(panel->m_keyMiniGameText.m_NameText), L"mg_long_key");

    // A key without a real text is reported, except for a mini-game replayed from the extras.
    for (const auto& [word, logged] : {std::pair{L"minigame", true}, std::pair{L"minigame_extr", false}})
    {
        qortest::LogCapture log;
        Mode(word, L"");
        EXPECT_EQ(log.Text().find("No text for the mini-game []") != std::string::npos, logged);
    }
}

TEST_F(GamePanelModesTest, FastPlayStopsWhereItsSwitchSays)
{
    const struct
    {
        const wchar_t* word;
        bool hogSwitch;
        bool miniSwitch;
        bool stops;
    } rows[] = {{L"hog", true, false, true},           {L"hpush", true, false, true},
                {L"hpush_form", true, false, true},    {L"hog2", true, false, true},
                {L"hog_same_predmet", true, false, true}, {L"minigame", true, false, false},
                {L"minigame", false, true, true},      {L"minigame_hint", false, true, true},
                {L"minigame_push", false, true, true}, {L"hog", false, true, false},
                {L"push", true, true, false}};
    qorgame::CMouseCursor* const saved = g_pCurrentCursor;
    for (const auto& row : rows)
    {
        SCOPED_TRACE(std::wstring(row.word));
        qorgame::SkipHog = row.hogSwitch;
        qorgame::SkipMiniGames = row.miniSwitch;
        qorgame::GameSpeed = 8.0f;
        qorgame::DebugSkipMode = 2;
        Mode(row.word);
        EXPECT_EQ(qorgame::GameSpeed, row.stops ? 1.0f : 8.0f);
        EXPECT_EQ(qorgame::DebugSkipMode, row.stops ? 0 : 2);
    }
    g_pCurrentCursor = saved;
}

TEST_F(GamePanelModesTest, LeavingAMiniGameKeepsTheHintWait)
{
    const struct
    {
        int32_t from;
        const wchar_t* word;
        bool cleared;
    } rows[] = {{0, L"hog", true},        {2, L"hog", false},        {11, L"hog", false},
                {12, L"hog", false},      {1, L"hog", false},        {10, L"hog_same_predmet", false},
                {1, L"hog_same_predmet", true}, {6, L"hpush_form", false}, {0, L"hpush_form", true}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(std::wstring(row.word) + L" from " + std::to_wstring(row.from));
        panel->m_eMode = row.from;
        qorgame::HintPushListOpen = 1;
        Mode(row.word);
        EXPECT_EQ(qorgame::HintPushListOpen == 0, row.cleared);
    }
}

TEST_F(GamePanelModesTest, StackTextsAndLines)
{
    panel->PushPanelMode(-1);
    EXPECT_TRUE(panel->m_vecModeStack.empty());
    panel->PushPanelMode(1);
    panel->PushPanelMode(2);
    panel->PushPanelMode(-1);
    EXPECT_EQ(panel->m_vecModeStack, std::vector<int32_t>{1});

    const struct
    {
        int32_t mode;
        qorgame::CGUILabel* label;
    } rows[] = {{0, nullptr},      {1, &countText}, {2, &miniText},  {3, nullptr},
                {10, &miniText},  {11, &pushText}, {12, &miniText}, {4, nullptr}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.mode);
        for (qorgame::CGUILabel* label : {&miniText, &pushText, &countText})
        {
            label->SetText(L"-");
        }
        panel->m_eMode = row.mode;
        panel->SetModeText(L"set");
        for (qorgame::CGUILabel* label : {&miniText, &pushText, &countText})
        {
            EXPECT_EQ(label->GetText(), label == row.label ? L"set" : L"-");
        }
    }

    panel->m_vecHogLines.resize(2);
    for (int i = 0; i < 2; ++i)
    {
        panel->m_vecHogLines[static_cast<size_t>(i)].pLabel = std::make_unique<qorgame::CGUILabel>();
    }
    panel->m_vecHogLines[0].sName = L"Cup";
    panel->m_vecHogLines[1].sName = L"cup";
    panel->SetHogLineText(L"CUP", L"a cup");
    EXPECT_EQ(panel->m_vecHogLines[0].pLabel->GetText(), L"a cup");
    EXPECT_EQ(panel->m_vecHogLines[1].pLabel->GetText(), L"");
    EXPECT_EQ(panel->GetHogLineText(L"cUp"), L"a cup");
    EXPECT_EQ(panel->GetHogLineText(L"jug"), L"");
}

TEST_F(GamePanelModesTest, SlideListMovesOutThenSlidesBackIn)
{
    panel->m_fSlideDistance = 120.0f;
    qorgame::CGUILabel menu;
    panel->m_pBMenu = &menu;
    panel->m_pHogListCount = &countText;
    panel->BuildSlideList();
    // Only the bound widgets, in their order.
    ASSERT_EQ(panel->m_vecSlide.size(), 3u);
    EXPECT_EQ(panel->m_vecSlide[0].pObject, &menu);
    EXPECT_EQ(panel->m_vecSlide[1].pObject, &miniText);
    EXPECT_EQ(panel->m_vecSlide[2].pObject, &countText);
    EXPECT_EQ(panel->m_vecSlide[0].nSign, -1);
    EXPECT_FLOAT_EQ(panel->m_vecSlide[0].vDir.z, 120.0f);
    panel->AddToSlideList(nullptr, 1);
    EXPECT_EQ(panel->m_vecSlide.size(), 3u);

    panel->m_vecSlide[0].vBase = Vec3f(-600.0f, 0.0f, -350.0f);
    Mode(L"dialog_gp_up");
    EXPECT_FLOAT_EQ(menu.GetPosition3D().z, -470.0f) << "out of view before the slide starts";
    for (int i = 0; i < 5; ++i)
    {
        panel->UpdateSlideFrame(0.1f);
    }
    EXPECT_NEAR(panel->m_fSlide, 1.0f, 1e-5f);
    panel->UpdateSlideFrame(0.1f);
    EXPECT_EQ(panel->m_fSlide, 1.0f);
    Mode(L"dialog_gp_down");
    EXPECT_EQ(panel->m_fSlide, 0.0f);
}

// A dialogue of three cues, 0-4 s, 4-8 s and 8-12 s, with skip points at each cue's start.
std::shared_ptr<CDialog> ThreeCues()
{
    auto dialog = std::make_shared<CDialog>();
    for (int i = 0; i < 3; ++i)
    {
        SDialogLine line;
        line.Time1 = 4.0f * static_cast<float>(i);
        line.Time2 = line.Time1 + 4.0f;
        line.Text = L"cue" + std::to_wstring(i);
        dialog->m_vLines.push_back(line);
        dialog->m_vSkipTimes.push_back(line.Time1);
    }
    dialog->m_EndTime = 12.0f;
    dialog->m_bRun = true;
    return dialog;
}

TEST_F(GamePanelModesTest, DialogFrameSkipsOnClicksAfterTheDelay)
{
    Mode(L"dialog");
    panel->m_pDialog = ThreeCues();
    CDialog& dialog = *panel->m_pDialog;
    // In normal play the dialogue runs on and a click in the first 3 s does nothing.
    mouse.frame = "1";
    panel->UpdateDialogFrame(1.0f, nullptr);
    panel->UpdateDialogFrame(1.0f, nullptr);
    EXPECT_FLOAT_EQ(dialog.m_Time, 2.0f);
    EXPECT_FALSE(dialog.m_bFinished);
    mouse.frame.clear();
    panel->UpdateDialogFrame(1.5f, nullptr);
    // After it, a click jumps to the next cue time, then the next; past the last one it ends the dialogue.
    for (float expected : {4.0f, 8.0f})
    {
        mouse.frame = "1";
        dialog.m_CueFlash = 0.0f;
        panel->UpdateDialogFrame(0.0f, nullptr);
        EXPECT_FLOAT_EQ(dialog.m_Time, expected);
        EXPECT_FALSE(dialog.m_bFinished);
        mouse.frame.clear();
        panel->UpdateDialogFrame(0.5f, nullptr);
    }
    mouse.frame = "1";
    dialog.m_CueFlash = 0.0f;
    panel->UpdateDialogFrame(0.0f, nullptr);
    EXPECT_TRUE(dialog.m_bFinished);
    mouse.frame.clear();
}

TEST_F(GamePanelModesTest, DialogWindowTakesLooksCuesAndEndsTheDialogue)
{
    g_pCurrentLogic = nullptr;
    auto game = std::make_unique<CGame>();
    game->m_windowFactory.RegisterObject<CRecordingDialogWindow>(L"DialogInterface");
    ASSERT_TRUE(game->RegisterWindowPr(L"DialogInterface", L"DialogInterface", 9, 0, 0));
    ASSERT_TRUE(game->LoadWindowPr(game->GetWindowInfo(L"DialogInterface")));
    g_pCurrentLogic = logic.get();
    DialogWindowJournal().clear();
    for (const wchar_t* word : {L"dialog", L"dialog2", L"dialog_dark", L"dialog_dark_up", L"dialog_dark_down"})
    {
        Mode(word);
    }
    EXPECT_EQ(DialogWindowJournal(),
              (std::vector<std::wstring>{L"look 0", L"look 1", L"look 2", L"look 3", L"look 4"}));

    // The cue shown follows the dialogue's time; a click after the delay hands the dialogue over.
    Mode(L"dialog");
    panel->m_pDialog = ThreeCues();
    CDialog& dialog = *panel->m_pDialog;
    DialogWindowJournal().clear();
    panel->UpdateDialogFrame(1.0f, nullptr);
    panel->UpdateDialogFrame(4.0f, nullptr);
    dialog.m_CueFlash = 0.0f;
    mouse.frame = "1";
    panel->UpdateDialogFrame(0.5f, nullptr);
    mouse.frame.clear();
    EXPECT_EQ(DialogWindowJournal(), (std::vector<std::wstring>{L"cue cue0", L"cue cue1", L"cue cue1", L"take"}));
    EXPECT_FLOAT_EQ(dialog.m_Time, 8.0f);

    // The window's finish ends the dialogue and marks the part.
    CRecordingDialogWindow::finished = true;
    panel->UpdateDialogFrame(0.1f, nullptr);
    CRecordingDialogWindow::finished = false;
    EXPECT_TRUE(dialog.m_bFinished);
    EXPECT_EQ(qorgame::GetCurrentPlayer().FinishState1, 1);
    EXPECT_EQ(qorgame::GetCurrentPlayer().FinishState2, 0);
    game.reset();
}

TEST_F(GamePanelModesTest, FastPlayEndsTheDialogueAndMarksThePart)
{
    const struct
    {
        int32_t skip;
        int32_t part;
        bool ends;
    } rows[] = {{0, 0, false}, {5, 0, false}, {2, 0, true}, {2, 1, true}, {4, 3, true}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.skip * 10 + row.part);
        qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
        player.Clear();
        player.CurrentEpisode = row.part;
        Mode(L"dialog");
        panel->m_pDialog = ThreeCues();
        qorgame::DebugSkipMode = row.skip;
        panel->UpdateDialogFrame(0.5f, nullptr);
        qorgame::DebugSkipMode = 0;
        EXPECT_EQ(panel->m_pDialog->m_bFinished, row.ends);
        EXPECT_EQ(player.FinishState1 == 1, row.ends && row.part == 0);
        EXPECT_EQ(player.FinishState2 == 1, row.ends && row.part == 1);
    }
}

TEST_F(GamePanelModesTest, DialoguesStartStopAndRun)
{
    panel->StopDialog();
    panel->RunDialog();
    panel->StartDialog(L"no_such_dialog.xml");
    EXPECT_FALSE(panel->m_pDialog) << "a dialogue that does not load leaves none";
    panel->m_pDialog = ThreeCues();
    panel->m_pDialog->m_CueFlash = 1.0f;
    panel->StopDialog();
    EXPECT_FALSE(panel->m_pDialog->m_bRun);
    EXPECT_EQ(panel->m_pDialog->m_CueFlash, 0.0f);
    panel->RunDialog();
    EXPECT_TRUE(panel->m_pDialog->m_bRun);
}

// Records which episode the reset lands a flying page with.
class CLandingBookNotice : public CGamePanelStandInBookNotice
{
public:
    bool EndFlight(CSceneEpisodeLink* episode) override
    {
        landedWith.push_back(episode);
        return true;
    }
    std::vector<CSceneEpisodeLink*> landedWith;
};

TEST_F(GamePanelModesTest, ResetForNewGameEmptiesThePanel)
{
    panel->SetEpisode(episode.get());
    auto map = std::make_shared<CRecordingLogicMap>(L"map", &journal);
    auto diary = std::make_shared<CRecordingLogicDnevnik>(L"diary", &journal);
    map->fade = 0.7f;
    diary->fade = 0.4f;
    logic->m_pMap = map;
    logic->m_pDnevnik = diary;
    auto book = std::make_shared<CLandingBookNotice>();
    panel->m_pBookKSMove = book;
    qorgame::GetCurrentPlayer().GetCurrentEpisode().Predmets.push_back({L"knife", 1, 0});
    panel->AddHogPushPredmet(L"knife", false, Vec3f());
    panel->AddHog2PushPredmet(L"knife", false, Vec3f());
    qorgame::CStaticObject3D cup;
    panel->TakeFromScene(L"cup", &cup, nullptr);
    panel->m_vecReturning.push_back(SReturningObject());
    panel->m_vecModeStack = {1, 2};
    panel->m_pDialog = ThreeCues();
    panel->m_vecExitArrows.resize(2);
    panel->m_bShowExits = 1;
    panel->m_sHogListName = L"cellar";
    panel->m_eMode = 4;
    // The last game left the panel halfway down its slide.
    panel->m_fSlideY = -134.25f;
    panel->m_fSlideVel = -125.0f;
    panel->m_fSlideAccel = -500.0f;
    panel->m_eSlideState = 2;
    panel->m_eSlideStatePrev = 2;
    panel->ResetForNewGame();
    EXPECT_EQ(panel->m_eMode, 0);
    EXPECT_EQ(panel->m_fSlideY, 0.0f) << "the new game's panel starts its slide as the first game's does";
    EXPECT_EQ(panel->m_fSlideVel, 0.0f);
    EXPECT_EQ(panel->m_fSlideAccel, 0.0f);
    EXPECT_EQ(panel->m_eSlideState, 0);
    EXPECT_EQ(panel->m_eSlideStatePrev, 0);
    EXPECT_TRUE(panel->IsHandEmpty());
    EXPECT_EQ(panel->m_pHeldModel, nullptr);
    EXPECT_EQ(panel->m_nHpush, 0);
    EXPECT_EQ(panel->m_nHog2Push, 0);
    EXPECT_FALSE(panel->m_apHpush[0]->pModel) << "models freed";
    EXPECT_FALSE(panel->m_apHog2Push[0]->pModel);
    ASSERT_EQ(panel->m_nItems, 1) << "the strip comes back from the saved inventory";
    EXPECT_EQ(panel->m_apItems[0]->sName, L"knife");
    EXPECT_TRUE(panel->m_vecReturning.empty());
    EXPECT_TRUE(panel->m_vecModeStack.empty());
    EXPECT_FALSE(panel->m_pDialog);
    EXPECT_TRUE(panel->m_vecExitArrows.empty());
    EXPECT_EQ(panel->m_bShowExits, 0);
    EXPECT_TRUE(panel->m_sHogListName.empty());
    EXPECT_EQ(panel->m_fPushFade, 1.0f);
    EXPECT_EQ(panel->m_fGearRate, 18.0f);
    EXPECT_FLOAT_EQ(panel->m_vGearOffset.x, 91.0f);
    EXPECT_FLOAT_EQ(panel->m_vGearOffset.z, -19.0f);
    EXPECT_EQ(map->fade, 0.0f) << "the map button no longer follows a half-open map";
    EXPECT_EQ(diary->fade, 0.0f);
    EXPECT_EQ(book->landedWith, std::vector<CSceneEpisodeLink*>{episode.get()});
}

} // namespace
