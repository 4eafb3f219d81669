// The in-game panel's frame, pointer test, cursors and drawing over scripted widgets, zones, cursor, mouse and
// keyboard, a recording episode and scene, the recording logic windows and a game object with recording windows.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/AppConfig.h"
#include "app/EngineGlobals.h"
#include "engine/gui/GuiTestSupport.h"
#include "engine/objects/ScriptedMouse.h"
#include "gui/GUILabel.h"
#include "input/BaseInputGamepad.h"
#include "input/InputKeyboardWinClassic.h"
#include "logic/LogicGlobals.h"
#include "objects/ObjectRenderSystem.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "play/Logic.h"
#include "render/BaseRenderSystem.h"
#include "render/Texture.h"
#include "saves/InfoPlayer.h"
#include "scene/BaseBack.h"
#include "shell/Game.h"
#include "shell/GamePanel.h"
#include "shell/GamePanelAnim.h"
#include "shell/GamePanelCompanions.h"
#include "support/EpisodFakes.h"
#include "support/PlayLinkFakes.h"
#include "support/RecordingBonusGame.h"
#include "support/RecordingShellWindow.h"

using qorgame::Vec3f;

namespace
{

std::vector<std::string>& FrameJournal()
{
    static std::vector<std::string> journal;
    return journal;
}

std::string FrameNarrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

void JournalNote(const std::string& line)
{
    FrameJournal().push_back(line);
}

// The journal since the last call, joined with "; ".
std::string FrameTake()
{
    std::string out;
    for (const std::string& line : FrameJournal())
    {
        out += (out.empty() ? "" : "; ") + line;
    }
    FrameJournal().clear();
    return out;
}

// Two blank arrow pictures for the panel and a textured mesh for each model, so that the picture a model is
// given can be read back from it.
void GiveArrowPictures(CGamePanel& panel, qorcore::CTexture& own,
                       std::initializer_list<qorgame::CStaticObject3D*> models)
{
    qorcore::CBaseRenderSystem* rs = qorgame::GetObjectRenderSystem();
    ASSERT_NE(rs, nullptr);
    // Each model starts with a picture of its own (own), as a loaded model does.
    for (qorcore::CTexture* texture : {panel.m_texArrows.get(), panel.m_texArrowsSystem.get(), &own})
    {
        ASSERT_TRUE(rs->CreateTexture(*texture, 2, 2, qorcore::QOR_IMAGE_FORMAT_B8G8R8A8, nullptr, QOR_USAGE_DEFAULT, false,
                                      false));
    }
    qormath::Rect2<float> rect;
    rect.right = 2.0f;
    rect.bottom = -1.0f;
    for (qorgame::CStaticObject3D* model : models)
    {
        ASSERT_TRUE(rs->CreateMesh(model->GetMesh(), rect, own));
    }
}

// Whether the model's first picture is that texture.
bool HasPicture(qorgame::CStaticObject3D& model, const qorcore::CTexture& texture)
{
    qorcore::CTexture shown;
    return model.GetMesh().GetTexture(0, 0, shown) && shown.Equal(texture);
}

bool FrameHas(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// A widget whose click and pick the test sets; updates, draws (with opacity) and state clears are journalled.
class CFrameWidget : public qorgame::CGUIBaseObject
{
public:
    explicit CFrameWidget(const wchar_t* name) { SetName(name); }
    bool Render() override
    {
        char alpha[16];
        std::snprintf(alpha, sizeof(alpha), "%.2f", static_cast<double>(m_alpha));
        JournalNote("draw " + FrameNarrow(GetName()) + (m_alpha < 1.0f ? std::string(" ") + alpha : ""));
        return true;
    }
    int32_t Update(float, qorgame::CMouseCursor*) override
    {
        JournalNote("update " + FrameNarrow(GetName()));
        return 0;
    }
    uint32_t GetEvent() override { return clicked ? 0x10u : 0u; }
    void ClearState() override { clicked = false; }
    bool TestPickCursor(qorgame::CMouseCursor*, bool, int32_t) override { return picked; }
    void SetAlpha(float alpha) override { m_alpha = alpha; }

    bool clicked = false;
    bool picked = false;
    float m_alpha = 1.0f;
};

class CFrameModel : public qorgame::CStaticObject3D
{
public:
    explicit CFrameModel(const wchar_t* name) { SetName(name); }
    bool Render() override
    {
        JournalNote("draw " + FrameNarrow(GetName()));
        return true;
    }
};

// A zone whose hit the test sets.
class CFrameZone : public qorgame::CTriangleObject3D
{
public:
    bool PickOrthoPointY(const Vec3f&, int32_t) override { return hit; }
    bool hit = false;
};

// As the game's cursor: the picture last set is the one shown, and a set with `play` restarts its animation
// ("cursor <name>" in the journal). `Frame` models the application's frame: the default cursor back before the
// game update, then the panel's cursor update.
class CFrameCursor : public qorgame::CMouseCursor
{
public:
    bool SetRenderCursor(const wchar_t* name, bool play) override
    {
        shown = FrameNarrow(name);
        if (play)
        {
            JournalNote("cursor " + shown);
        }
        return true;
    }
    std::string Frame(CGamePanel& panel, float dt)
    {
        SetRenderCursor(L"cur_def", false);
        panel.UpdateCursor(dt, this);
        return shown;
    }
    std::string shown;
    void SetVisible(bool visible) override { JournalNote(visible ? "cursor shown" : "cursor hidden"); }
    qormath::Vec3<float> GetPosition3D(bool) override { return position; }
    qormath::Vec3<float> position{100.0f, 0.0f, -200.0f};
};

class CFrameLabel : public qorgame::CGUILabel
{
public:
    bool Render() override
    {
        char alpha[16];
        std::snprintf(alpha, sizeof(alpha), "%.2f", static_cast<double>(m_alpha));
        JournalNote("draw " + FrameNarrow(GetName()) + (m_alpha < 1.0f ? std::string(" ") + alpha : ""));
        return true;
    }
    void SetAlpha(float alpha) override { m_alpha = alpha; }
    float m_alpha = 1.0f;
    bool SetText(const wchar_t* text) override
    {
        shown = text;
        return true;
    }
    bool SetColorText(const SRGBColor& value) override
    {
        colour = value;
        return true;
    }
    std::wstring shown;
    SRGBColor colour{0.0f, 0.0f, 0.0f, 0.0f};
};

class CFrameScene : public qortest::CRecordingEpisodLevel
{
public:
    CFrameScene() : CRecordingEpisodLevel(L"e8back.xml", nullptr) {}
    bool RunAction(const std::wstring& name, int32_t, const qorgame::SLogicAction*, uint32_t,
                   qorgame::SLogicAction*) override
    {
        JournalNote("scene " + FrameNarrow(name));
        return true;
    }
    bool TestCloseButton(qorgame::CMouseCursor*) override { return overClose; }
    bool GetHeldItemOffset(float& offset) override
    {
        offset = heldOffset;
        return heldOffset != 0.0f;
    }
    bool overClose = false;
    float heldOffset = 0.0f;
};

class CFrameEpisod : public qortest::CRecordingEpisod
{
public:
    CFrameEpisod() : CRecordingEpisod(nullptr) {}
    int32_t GetState() override { return state; }
    int32_t GetNextState() override { return next < 0 ? state : next; }
    bool IsTopLevelUnlocked() override { return allowsHints; }
    int32_t GetActiveLevelsCount() override { return scenes; }
    bool DrawsHeldItem() override { return drawsHeld; }
    bool drawsHeld = false;
    int32_t state = 1;
    int32_t next = -1;
    bool allowsHints = true;
    int32_t scenes = 1;
};

// The animated buttons as the panel drives them.
class CFrameAnim : public CGamePanelAnim
{
public:
    bool IsCursorOverButtons(qorgame::CMouseCursor*, bool, bool, bool, CSceneEpisodeLink*) override { return over; }
    void UpdateButtons(float, qorgame::CMouseCursor*, CSceneEpisodeLink*, const std::wstring& target, bool,
                       int32_t) override
    {
        JournalNote("buttons [" + FrameNarrow(target) + "]");
    }
    void UpdateSwayObjects(float) override {}
    void RenderBack() override { JournalNote("anim"); }
    void RenderTop() override {}
    void RenderDiaryButton(CSceneEpisodeLink*) override {}
    void RenderMapButton(CSceneEpisodeLink*) override {}
    void RenderHintDisplay(bool show, qorgame::CBaseObject*, float total, float) override
    {
        JournalNote(std::string("hint display ") + (show ? "on " : "off ") + std::to_string(static_cast<int>(total)));
    }
    void RenderSkipDisplay(bool show, qorgame::CBaseObject*, float total, float) override
    {
        JournalNote(std::string("skip display ") + (show ? "on " : "off ") + std::to_string(static_cast<int>(total)));
    }
    bool over = false;
};

// The dialogue window: its frame and drawing are journalled.
class CFrameDialogWindow : public qortest::CRecordingShellWindow, public CShellDialogWindow
{
public:
    void SetLook(int32_t) override {}
    void ShowCue(const std::wstring&, int32_t) override {}
    void TakeDialog(const std::shared_ptr<CDialog>&) override {}
    bool IsFinished() override { return false; }
    int32_t Update(float, qorgame::CMouseCursor*) override
    {
        JournalNote("dialog update");
        return 0;
    }
    bool Render() override
    {
        JournalNote("dialog draw");
        return true;
    }
};

class CFrameNotice : public CGamePanelStandInMagicMachineNotice
{
public:
    bool IsCursorOverItems(qorgame::CMouseCursor*) override { return over; }
    bool over = false;
};

class CFrameRadiusMouse : public objtest::CScriptedMouse
{
public:
    void SetRadiusTouchPick(float value, bool) override { radius = value; }
};

class GamePanelFrameTest : public guitest::GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        FrameJournal().clear();
        logic = std::make_unique<CLogic>();
        g_pCurrentLogic = logic.get();
        logic->m_pDnevnik = diary = std::make_shared<CRecordingLogicDnevnik>(L"diary", &logicJournal);
        logic->m_pHintMenu = hintMenu = std::make_shared<CRecordingLogicHintMenu>(&logicJournal);
        logic->m_pHelpMessageWindow = help =
            std::make_shared<CRecordingLogicHelpMessageWindow>(L"help", &logicJournal);

        panel = std::make_unique<CGamePanel>();
        panel->m_pBMenu = &menu;
        panel->m_pBHint = &hint;
        panel->m_pBHintDisable = &hintOff;
        panel->m_pBSkip = &skip;
        panel->m_pBSkipDisable = &skipOff;
        panel->m_pBReload = &reload;
        panel->m_pBMove = &move;
        panel->m_pNotReadyHint = &notReadyHint;
        panel->m_pNotReadySkip = &notReadySkip;
        panel->m_fGearRate = 18.0f;
        episode.vPtrActiveLevels.push_back(&scene);
        panel->SetEpisode(&episode);
        qorgame::GetCurrentPlayer().Difficulty = qorgame::SDifficultyInfo();
        // Fully recharged.
        g_fHintRechargeTimer = g_fHogHintRechargeTimer = g_fSkipRechargeTimer = 1000.0f;
    }
    void TearDown() override
    {
        episode.vPtrActiveLevels.clear();
        panel.reset();
        game.reset();
        qortest::ShellWindowJournal() = nullptr;
        g_pCurrentLogic = nullptr;
        logic.reset();
        g_pBackArrowZone = nullptr;
        g_pCurrentCursor = nullptr;
        qorgame::DebugSkipMode = 0;
        g_fHintRechargeTimer = g_fHogHintRechargeTimer = g_fSkipRechargeTimer = 0.0f;
        g_fTimeSinceHint = 1000.0f;
        g_bSimulatedClick = false;
        qorgame::GetCurrentPlayer().Clear();
        GuiTest::TearDown();
    }

    // A game object with recording windows for the message, the pause menu and the dialogue.
    void MakeGame()
    {
        qortest::ShellWindowJournal() = &windows;
        g_pCurrentLogic = nullptr;
        game = std::make_unique<CGame>();
        g_pCurrentLogic = logic.get();
        for (const wchar_t* name : {L"GameMsgWindow", L"EscWindow"})
        {
            game->m_windowFactory.RegisterObject<qortest::CRecordingShellWindow>(name);
            ASSERT_TRUE(game->RegisterWindowPr(name, name, 0x90009, 0, 0));
            ASSERT_TRUE(game->LoadWindowPr(game->GetWindowInfo(name)));
        }
        game->m_windowFactory.RegisterObject<CFrameDialogWindow>(L"DialogInterface");
        ASSERT_TRUE(game->RegisterWindowPr(L"DialogInterface", L"DialogInterface", 0x90009, 0, 0));
        ASSERT_TRUE(game->LoadWindowPr(game->GetWindowInfo(L"DialogInterface")));
    }
    std::string WindowLines()
    {
        std::string out;
        for (const std::wstring& line : windows.lines)
        {
            if (line.find(L"SetKeys") != std::wstring::npos)
            {
                out += FrameNarrow(line) + "; ";
            }
        }
        windows.lines.clear();
        return out;
    }
    void CloseAll()
    {
        for (const wchar_t* name : {L"GameMsgWindow", L"EscWindow"})
        {
            game->CloseWindow(name);
        }
    }

    std::unique_ptr<CLogic> logic;
    std::vector<std::wstring> logicJournal;
    std::shared_ptr<CRecordingLogicDnevnik> diary;
    std::shared_ptr<CRecordingLogicHintMenu> hintMenu;
    std::shared_ptr<CRecordingLogicHelpMessageWindow> help;
    std::unique_ptr<CGame> game;
    qortest::SShellWindowJournal windows;
    CFrameWidget menu{L"BMenu"}, hint{L"BHint"}, hintOff{L"BHintDisable"}, skip{L"BSkip"}, skipOff{L"BSkipDisable"};
    CFrameWidget reload{L"BReload"}, move{L"B_Move"}, notReadyHint{L"NotReadyHint"}, notReadySkip{L"NotReadySkip"};
    CFrameScene scene;
    CFrameEpisod episode;
    std::unique_ptr<CGamePanel> panel;
};

TEST_F(GamePanelFrameTest, HintAndSkipGating)
{
    MakeGame();
    qorgame::SDifficultyInfo& difficulty = qorgame::GetCurrentPlayer().Difficulty;
    struct Case
    {
        const char* what;
        std::function<void()> set;
        bool disabledUpdated, activeUpdated, messageOpens;
        float notReady;
        uint8_t buttonsActive;
    };
    const Case cases[] = {
        {"ready", [] {}, false, true, false, 0.0f, 1},
        {"option off", [&] { difficulty.Hint = false; }, true, false, true, 0.0f, 0},
        {"recharging", [] { g_fHintRechargeTimer = 3.0f; }, true, true, false, 1.33f, 1},
        // "hog2" is a hidden-object mode: its label follows the hidden-object timer, not the normal one.
        {"hog2, recharging",
         [&]
         {
             panel->m_eMode = 5;
             g_fHogHintRechargeTimer = 3.0f;
         },
         true, true, false, 1.33f, 1},
        {"hog2, the normal timer recharging",
         [&]
         {
             panel->m_eMode = 5;
             g_fHintRechargeTimer = 3.0f;
         },
         false, true, false, 0.0f, 1},
        {"diary opening", [&] { diary->fade = 0.5f; }, false, false, false, 0.0f, 0},
        {"episode busy", [&] { scene.m_arEvents.push_back(8); }, false, false, false, 0.0f, 0},
        {"blocking message", [&] { hintMenu->shownMessage = L"tutorial_1"; }, false, false, false, 0.0f, 0},
        {"hint's own message", [&] { hintMenu->shownMessage = L"hint_button_hint"; }, false, true, false, 0.0f, 1},
        {"not settled", [&] { episode.next = 3; }, false, false, false, 0.0f, 0},
        {"global region", [&] { scene.SetRegionType(2); }, false, false, false, 0.0f, 0},
        {"menu scene, recharging",
         [&]
         {
             scene.SetName(L"e8back_mm.xml");
             g_fHintRechargeTimer = 3.0f;
         },
         false, false, false, 0.0f, 1},
    };
    for (const Case& c : cases)
    {
        c.set();
        hint.clicked = hintOff.clicked = true;
        panel->Update(0.0f, nullptr);
        const std::string frame = FrameTake() + ";";
        EXPECT_EQ(FrameHas(frame, "update BHintDisable;"), c.disabledUpdated) << c.what << ": " << frame;
        EXPECT_EQ(FrameHas(frame, "update BHint;"), c.activeUpdated) << c.what << ": " << frame;
        EXPECT_EQ(CGame::IsWindowOpen(L"GameMsgWindow"), c.messageOpens) << c.what;
        EXPECT_EQ(WindowLines(), c.messageOpens
                                     ? "GameMsgWindow SetKeys t_gmsgwnd_title_dis_hint t_gmsgwnd_msg_dis_hint; "
                                     : "")
            << c.what;
        EXPECT_NEAR(panel->m_fNotReadyHintTime, c.notReady, 1e-4f) << c.what;
        EXPECT_EQ(panel->m_bButtonsActive, c.buttonsActive) << c.what;
        CloseAll();
        difficulty = qorgame::SDifficultyInfo();
        g_fHintRechargeTimer = g_fHogHintRechargeTimer = 1000.0f;
        panel->m_eMode = 0;
        diary->fade = 0.0f;
        scene.m_arEvents.clear();
        hintMenu->shownMessage.clear();
        episode.next = -1;
        scene.SetRegionType(0);
        scene.SetName(L"e8back.xml");
        panel->m_fNotReadyHintTime = 0.0f;
    }

    // The not-ready label: 1.33 s after the click, counted down; a frame without the disabled look cuts it to 0.33.
    // The ready button is not clicked here: a hint press clears the label.
    hint.clicked = false;
    g_fHintRechargeTimer = 3.0f;
    hintOff.clicked = true;
    panel->Update(0.5f, nullptr);
    EXPECT_NEAR(panel->m_fNotReadyHintTime, 0.83f, 1e-4f);
    g_fHintRechargeTimer = 1000.0f;
    panel->Update(0.1f, nullptr);
    EXPECT_NEAR(panel->m_fNotReadyHintTime, 0.23f, 1e-4f);
    FrameTake();

    // The skip in the mini-game modes, and the cases where it is not offered at all.
    struct SkipCase
    {
        int32_t mode;
        int32_t region;
        int32_t part;
        int32_t state;
        bool offered;
    };
    const SkipCase skips[] = {{2, 0, 0, 1, true},   {11, 0, 0, 16, true}, {2, 5, 0, 1, false}, {11, 11, 0, 1, false},
                              {2, 0, 3, 1, false},  {2, 0, 4, 1, false},  {2, 0, 0, 8, false}, {11, 0, 0, 13, false},
                              {0, 0, 0, 1, false},  {2, 0, 1, 1, true},   {2, 0, 2, 1, true}};
    for (const SkipCase& c : skips)
    {
        panel->m_eMode = c.mode;
        scene.SetRegionType(c.region);
        qorgame::GetCurrentPlayer().CurrentEpisode = c.part;
        logic->m_GamePart = c.part % 3 + 1; // the slot's data folder, which must not stand in for it
        episode.state = c.state;
        skip.clicked = false;
        panel->Update(0.0f, nullptr);
        EXPECT_EQ(FrameHas(FrameTake() + ";", "update BSkip;"), c.offered) << c.mode << " " << c.region << " " << c.part << " "
                                                           << c.state;
    }
    scene.SetRegionType(0);
    qorgame::GetCurrentPlayer().CurrentEpisode = 0;
    episode.state = 1;
    panel->m_eMode = 2;
    qorgame::GetCurrentPlayer().Difficulty.Skip = false;
    skipOff.clicked = true;
    panel->Update(0.0f, nullptr);
    EXPECT_TRUE(CGame::IsWindowOpen(L"GameMsgWindow"));
    EXPECT_EQ(WindowLines(), "GameMsgWindow SetKeys t_gmsgwnd_title_dis_skip t_gmsgwnd_msg_dis_skip; ");
    CloseAll();
    qorgame::GetCurrentPlayer().Difficulty.Skip = true;
    g_fSkipRechargeTimer = 1.0f;
    skipOff.clicked = true;
    panel->Update(0.0f, nullptr);
    EXPECT_NEAR(panel->m_fNotReadySkipTime, 1.33f, 1e-4f);
}

TEST_F(GamePanelFrameTest, HintUseAndPublishedMarks)
{
    // A hint is used (the time since the last one restarts) only with half a second since the last, no mark
    // running, no published target waiting, and the episode allowing hints; the fast play needs no click.
    struct Case
    {
        const char* what;
        float since;
        bool click, markRunning, published, allows, fast;
        bool used;
    };
    const Case cases[] = {
        {"clicked", 1.0f, true, false, false, true, false, true},
        {"too soon", 0.3f, true, false, false, true, false, false},
        {"mark running", 1.0f, true, true, false, true, false, false},
        {"target waiting", 1.0f, true, false, true, true, false, false},
        {"not allowed", 1.0f, true, false, false, false, false, false},
        {"no click", 1.0f, false, false, false, true, false, false},
        {"fast play", 1.0f, false, false, false, false, true, true},
    };
    for (const Case& c : cases)
    {
        g_fTimeSinceHint = c.since;
        hint.clicked = c.click;
        panel->m_aHintMarks[0].bRunning = c.markRunning ? 1 : 0;
        g_bSimulatedClick = c.published;
        episode.allowsHints = c.allows;
        qorgame::DebugSkipMode = c.fast ? 2 : 0;
        panel->Update(0.0f, nullptr);
        EXPECT_EQ(g_fTimeSinceHint == 0.0f, c.used) << c.what;
    }
    qorgame::DebugSkipMode = 0;
    panel->m_aHintMarks[0].bRunning = 0;

    // The first mark with a state publishes its target (fixed, or through its object's transform) and goes idle.
    g_bSimulatedClick = false;
    panel->m_aHintMarks[0].eState = 0;
    panel->m_aHintMarks[1].eState = 2;
    panel->m_aHintMarks[1].vPos = Vec3f(5, 0, 6);
    panel->Update(0.0f, nullptr);
    EXPECT_TRUE(g_bSimulatedClick);
    EXPECT_EQ(g_vSimulatedClickPoint.x, 5.0f);
    EXPECT_EQ(g_vSimulatedClickPoint.z, 6.0f);
    EXPECT_EQ(panel->m_aHintMarks[1].eState, 0);
    CFrameModel target(L"target");
    target.SetWorldMatrix3D(qorgame::TranslationMatrix(Vec3f(100, 0, 200)));
    panel->m_aHintMarks[0].eState = 1;
    panel->m_aHintMarks[0].pTarget = &target;
    panel->m_aHintMarks[0].vPos = Vec3f(1, 0, 2);
    panel->Update(0.0f, nullptr);
    EXPECT_NEAR(g_vSimulatedClickPoint.x, 101.0f, 1e-4f);
    EXPECT_NEAR(g_vSimulatedClickPoint.z, 202.0f, 1e-4f);
    panel->m_aHintMarks[0].pTarget = nullptr;
    g_bSimulatedClick = false;
}

TEST_F(GamePanelFrameTest, MenuReloadAndGear)
{
    MakeGame();
    menu.clicked = true;
    panel->Update(0.0f, nullptr);
    EXPECT_TRUE(CGame::IsWindowOpen(L"EscWindow"));
    EXPECT_FALSE(menu.clicked);
    // A menu click keeps the animated buttons still for the frame.
    auto anim = std::make_shared<CFrameAnim>();
    panel->m_pAnim = anim;
    hintMenu->shownMessage = L"hint_button_hint";
    menu.clicked = true;
    panel->Update(0.0f, nullptr);
    EXPECT_FALSE(FrameHas(FrameTake(), "buttons"));
    panel->Update(0.0f, nullptr);
    EXPECT_TRUE(FrameHas(FrameTake(), "buttons [hint_button_hint]"));
    CloseAll();

    // The menu key opens the window even without the button.
    panel->m_pBMenu = nullptr;
    qorcore::CBaseInputKeyboard* keyboard = qorcore::CGlobalKeyboardGetInstance();
    qorcore::SUpdateKeyInfo press{210, 1};
    keyboard->OnKey(&press);
    keyboard->Update();
    panel->Update(0.0f, nullptr);
    EXPECT_TRUE(CGame::IsWindowOpen(L"EscWindow"));
    qorcore::SUpdateKeyInfo release{210, 2};
    keyboard->OnKey(&release);
    keyboard->Update();
    keyboard->Update();
    CloseAll();

    // Reload in the mini-game modes.
    panel->m_eMode = 2;
    reload.clicked = true;
    panel->Update(0.0f, nullptr);
    EXPECT_TRUE(FrameHas(FrameTake(), "scene a_reload_minigame"));
    EXPECT_FALSE(reload.clicked);

    // The gear: 18 frames a second, wrapping after the fourth.
    panel->m_eMode = 0;
    panel->m_nGearFrame = 0;
    panel->m_fGearTime = 0.0f;
    const int expected[] = {1, 2, 3, 0, 1};
    for (int frame : expected)
    {
        panel->Update(1.0f / 18.0f + 1e-4f, nullptr);
        EXPECT_EQ(panel->m_nGearFrame, frame);
    }
    panel->Update(0.02f, nullptr);
    EXPECT_EQ(panel->m_nGearFrame, 1);
}

TEST_F(GamePanelFrameTest, ExitArrowsTimeline)
{
    objtest::CScriptedMouse mouse;
    mouse.touch = true;
    // Two exits: one in the scene, one below the panel's edge.
    CFrameModel door(L"door"), low(L"low");
    CFrameModel doorZone(L"doorZone"), lowZone(L"lowZone");
    door.SetPosition3D(Vec3f(0, 0, 0));
    doorZone.SetPosition3D(Vec3f(30, 0, 40));
    low.SetPosition3D(Vec3f(100, 0, -300));
    lowZone.SetPosition3D(Vec3f(200, 0, -300));
    scene.m_arObjects.resize(2);
    scene.m_arObjects[0].m_pModel = &door;
    scene.m_arObjects[0].m_pTriangle = &doorZone;
    scene.m_arObjects[1].m_pModel = &low;
    scene.m_arObjects[1].m_pTriangle = &lowZone;
    scene.m_vPortalArrows.resize(2);
    scene.m_vPortalArrows[0].object = 0;
    scene.m_vPortalArrows[1].object = 1;
    struct SForget
    {
        CFrameScene& scene;
        ~SForget()
        {
            scene.m_arObjects.clear();
            scene.m_vPortalArrows.clear();
        }
    } forget{scene};
    qorcore::CTexture own;
    GiveArrowPictures(*panel, own, {&door, &low});
    qorgame::GetCurrentPlayer().CursorWindows = 1;

    move.clicked = true;
    panel->Update(0.0f, nullptr);
    ASSERT_EQ(panel->m_vecExitArrows.size(), 2u);
    // The arrows wear the picture of the cursor option.
    EXPECT_TRUE(HasPicture(door, *panel->m_texArrowsSystem));
    EXPECT_TRUE(HasPicture(low, *panel->m_texArrowsSystem));
    qorgame::GetCurrentPlayer().CursorWindows = 0;
    const CGamePanel::SExitArrow& first = panel->m_vecExitArrows[0];
    EXPECT_NEAR(first.vDir.x, 0.6f, 1e-4f);
    EXPECT_NEAR(first.vDir.z, 0.8f, 1e-4f);
    EXPECT_EQ(first.bAbovePanel, 0);
    EXPECT_EQ(panel->m_vecExitArrows[1].bAbovePanel, 1);
    EXPECT_NEAR(panel->m_vecExitArrows[1].vDir.z, -1.0f, 1e-4f);
    EXPECT_NEAR(door.GetPosition3D().y, 249.0f, 1e-4f);
    move.clicked = false;
    for (int i = 0; i < 4; ++i)
    {
        panel->Update(1.0f, nullptr);
        EXPECT_EQ(panel->m_vecExitArrows.size(), 2u) << i;
    }
    panel->Update(1.0f, nullptr);
    EXPECT_TRUE(panel->m_vecExitArrows.empty());
    EXPECT_EQ(panel->m_bShowExits, 0);

    // A state change clears them; a scene of region type 4 never shows them.
    move.clicked = true;
    panel->Update(0.0f, nullptr);
    EXPECT_EQ(panel->m_vecExitArrows.size(), 2u);
    move.clicked = false;
    episode.state = 19;
    panel->Update(0.1f, nullptr);
    EXPECT_TRUE(panel->m_vecExitArrows.empty());
    episode.state = 1;
    scene.SetRegionType(4);
    move.clicked = true;
    panel->Update(0.0f, nullptr);
    EXPECT_TRUE(panel->m_vecExitArrows.empty());
}

TEST_F(GamePanelFrameTest, TouchRadiusComesBackInEveryModeFamily)
{
    CFrameRadiusMouse mouse;
    for (int32_t mode : {3, 8, 9, 7, 0, 2})
    {
        mouse.radius = 25.0f;
        panel->m_eMode = mode;
        panel->Update(0.1f, nullptr);
        EXPECT_EQ(mouse.radius, 25.0f) << mode;
    }
}

TEST_F(GamePanelFrameTest, PointerOverPanelRulesInOrder)
{
    CFrameCursor cursor;
    auto anim = std::make_shared<CFrameAnim>();
    auto notice = std::make_shared<CFrameNotice>();
    panel->m_pAnim = anim;
    panel->m_pMagicMachineMove = notice;
    CFrameZone* centre = new CFrameZone;
    CFrameZone* centreHog = new CFrameZone;
    CFrameZone* up = new CFrameZone;
    CFrameZone* right = new CFrameZone;
    panel->m_pZoneCenter.reset(centre);
    panel->m_pZoneCenterHog.reset(centreHog);
    panel->m_pZoneUp.reset(up);
    panel->m_pZoneRight.reset(right);
    CFrameWidget left(L"BLeft");
    panel->m_pBLeft = &left;
    auto reset = [&]
    {
        reload.picked = hint.picked = hintOff.picked = left.picked = false;
        anim->over = notice->over = false;
        centre->hit = centreHog->hit = up->hit = right->hit = false;
        help->shown = help->overClose = false;
        reload.SetVisible(true);
        scene.overClose = false;
        g_bUpperZoneOpen = 0;
        panel->m_eMode = 0;
        qorgame::GetCurrentPlayer().Difficulty.Hint = true;
    };
    struct Case
    {
        const char* what;
        std::function<void()> set;
        bool checkPortal, checkScene, forHint;
        bool over;
    };
    const Case cases[] = {
        {"nothing", [] {}, true, true, true, false},
        {"reload in a mini-game", [&] { panel->m_eMode = 2; reload.picked = true; }, false, false, false, true},
        {"reload outside", [&] { reload.picked = true; }, false, false, false, false},
        {"animated buttons", [&] { anim->over = true; }, false, false, false, true},
        {"centre with portal check", [&] { centre->hit = true; }, true, false, false, true},
        {"centre without", [&] { centre->hit = true; }, false, false, false, false},
        {"hog centre in mode 1", [&] { panel->m_eMode = 1; centreHog->hit = true; }, true, false, false, true},
        {"plain centre in mode 1", [&] { panel->m_eMode = 1; centre->hit = true; }, true, false, false, false},
        {"upper strip", [&] { up->hit = true; }, true, false, false, true},
        {"upper strip let through", [&] { up->hit = true; g_bUpperZoneOpen = 1; }, true, false, false, false},
        {"notice items", [&] { notice->over = true; }, false, false, false, true},
        {"help close", [&] { help->shown = help->overClose = true; }, false, false, false, true},
        {"help hidden", [&] { help->overClose = true; }, false, false, false, false},
        {"right zone for the hint", [&] { right->hit = true; hint.picked = true; }, false, false, true, true},
        {"right zone over the hint", [&] { right->hit = true; hint.picked = true; }, false, false, false, false},
        {"right zone, hints off", [&] { right->hit = true; hint.picked = true;
                                        qorgame::GetCurrentPlayer().Difficulty.Hint = false; }, false, false, false,
         true},
        {"right zone over the disabled hint", [&] { right->hit = true; hintOff.picked = true; }, false, false, false,
         false},
        {"right zone elsewhere", [&] { right->hit = true; }, false, false, false, true},
        {"side button", [&] { left.picked = true; }, false, false, false, true},
        {"hidden side button", [&] { left.picked = true; left.SetVisible(false); }, false, false, false, false},
        {"scene close button", [&] { scene.overClose = true; }, false, true, false, true},
        {"scene not asked", [&] { scene.overClose = true; }, false, false, false, false},
    };
    for (const Case& c : cases)
    {
        reset();
        left.SetVisible(true);
        c.set();
        EXPECT_EQ(panel->IsPointerOverPanel(&cursor, c.checkPortal, c.checkScene, c.forHint), c.over) << c.what;
    }
    reset();
    anim->over = true;
    EXPECT_FALSE(panel->IsPointerOverPanel(nullptr, true, true, true));
    panel->m_pBLeft = nullptr;
}

TEST_F(GamePanelFrameTest, CursorKinds)
{
    CFrameCursor cursor;
    struct Case
    {
        const wchar_t* name;
        int32_t kind;
    };
    for (const Case& c : {Case{L"SHESTERNI", 1}, Case{L"push", 2}, Case{L"Click", 3}, Case{L"glaz", 4},
                          Case{L"LUPA", 5}, Case{L"fixed", 7}, Case{L"other", 0}, Case{L"", 0}})
    {
        panel->SetCursorKindByName(c.name, nullptr, nullptr);
        EXPECT_EQ(panel->GetCursorKind(), c.kind) << FrameNarrow(c.name);
    }

    // The go-back arrow points down for the go-back zone, along x-z towards any other zone.
    CFrameModel arrow(L"arrow");
    arrow.SetPosition3D(Vec3f(0, 0, 0));
    CFrameZone back, other;
    back.SetPosition3D(Vec3f(0, 0, 50));
    other.SetPosition3D(Vec3f(-30, 7, -40));
    g_pBackArrowZone = &back;
    qorcore::CTexture own;
    GiveArrowPictures(*panel, own, {&arrow});
    panel->SetCursorKindByName(L"Portal", &arrow, &back);
    EXPECT_EQ(panel->GetCursorKind(), 6);
    EXPECT_TRUE(HasPicture(arrow, *panel->m_texArrows));
    EXPECT_FALSE(HasPicture(arrow, *panel->m_texArrowsSystem));
    EXPECT_NEAR(panel->m_vArrowDir.z, -1.0f, 1e-5f);
    panel->SetCursorKindByName(L"portal", &arrow, &other);
    EXPECT_NEAR(panel->m_vArrowDir.x, -0.6f, 1e-5f);
    EXPECT_NEAR(panel->m_vArrowDir.y, 0.0f, 1e-5f);
    EXPECT_NEAR(panel->m_vArrowDir.z, -0.8f, 1e-5f);
    panel->UpdateCursor(0.0f, &cursor);
    EXPECT_EQ(FrameTake(), "cursor hidden");
    EXPECT_NEAR(arrow.GetPosition3D().y, 249.0f, 1e-5f);

    // The option off leaves only the plain cursor.
    qorgame::GetCurrentPlayer().Difficulty.MorphHover = false;
    panel->SetCursorKind(4, nullptr, nullptr);
    EXPECT_EQ(panel->GetCursorKind(), 0);
    EXPECT_EQ(panel->m_pArrowObject, nullptr);
    qorgame::GetCurrentPlayer().Difficulty.MorphHover = true;

    // Frame by frame, with the application's reset to the default cursor before each: the kind's picture shows for
    // as long as the kind lasts, and restarts only when the kind changes.
    std::string shown;
    for (int32_t kind : {4, 4, 4, 1, 0, 1, 1})
    {
        panel->SetCursorKind(kind, nullptr, nullptr);
        shown += cursor.Frame(*panel, 0.1f) + " ";
    }
    EXPECT_EQ(shown, "cur_glaz cur_glaz cur_glaz cur_shesternya cur_def cur_shesternya cur_shesternya ");
    EXPECT_EQ(FrameTake(), "cursor cur_glaz; cursor cur_shesternya; cursor cur_shesternya");
    // With a gamepad and nothing in the inventory the gear is the plain click; with an entry it is the gear again.
    qorcore::CGlobalGamepadGetInstance()->SetIsActive(0, true);
    shown.clear();
    for (int32_t kind : {0, 1, 1})
    {
        panel->SetCursorKind(kind, nullptr, nullptr);
        shown += cursor.Frame(*panel, 0.1f) + " ";
    }
    panel->m_nItems = 1;
    for (int32_t kind : {0, 1})
    {
        panel->SetCursorKind(kind, nullptr, nullptr);
        shown += cursor.Frame(*panel, 0.1f) + " ";
    }
    qorcore::CGlobalGamepadGetInstance()->SetIsActive(0, false);
    panel->m_nItems = 0;
    EXPECT_EQ(shown, "cur_def cur_click cur_click cur_def cur_shesternya ");
    EXPECT_EQ(FrameTake(), "cursor cur_click; cursor cur_shesternya");
    EXPECT_NEAR(panel->m_vCursorPos.x, 100.0f, 1e-5f);
}

TEST_F(GamePanelFrameTest, DrawingByMode)
{
    MakeGame();
    auto anim = std::make_shared<CFrameAnim>();
    panel->m_pAnim = anim;
    CFrameWidget bottom(L"bottom"), hog(L"hog"), mini(L"mini"), miniPush(L"miniPush"), decor(L"decor"), hpush(L"hpush");
    CFrameWidget hpushForm(L"hpushForm"), hog2(L"hog2"), same(L"same"), rightTop(L"rightTop"), right(L"BRight");
    CFrameLabel text, textPush;
    text.SetName(L"text");
    textPush.SetName(L"textPush");
    panel->m_pBottom = &bottom;
    panel->m_pHogBack = &hog;
    panel->m_pMiniGameBack = &mini;
    panel->m_pMiniGamePushBack = &miniPush;
    panel->m_pMiniGamePushDecor = &decor;
    panel->m_pHpushBack = &hpush;
    panel->m_pHpushFormBack = &hpushForm;
    panel->m_pHog2Back = &hog2;
    panel->m_pHogSameBack = &same;
    panel->m_pRightTop = &rightTop;
    panel->m_pBRight = &right;
    panel->m_pTextMiniGame = &text;
    panel->m_pTextMiniGamePush = &textPush;
    panel->m_pMenuBack = std::make_unique<CFrameModel>(L"menuPlate");
    panel->m_pHintBack = std::make_unique<CFrameModel>(L"hintPlate");
    panel->m_fPushFade = 0.25f;
    struct Case
    {
        int32_t mode;
        const char* face;
    };
    const Case cases[] = {
        {0, "draw bottom; anim; hint display on 60; draw rightTop; draw BRight; draw BMenu"},
        {1, "draw hog; anim; hint display on 60; draw rightTop; draw BMenu"},
        {2, "draw mini; draw BReload; draw text 0.75; anim; skip display on 60; draw rightTop; draw BMenu"},
        {4, "draw hpush 0.75; anim; hint display on 60; draw rightTop; draw BMenu"},
        {5, "draw hog2; anim; draw rightTop; draw BMenu"},
        {6, "draw hpushForm; anim; hint display on 60; draw rightTop; draw BMenu"},
        {10, "draw same; draw text 0.75; anim; hint display on 60; draw rightTop; draw BMenu"},
        {11, "draw miniPush; draw decor; draw BReload; draw textPush 0.75; anim; skip display on 60; draw rightTop; "
             "draw BMenu"},
        {12, "draw mini; draw text 0.75; anim; hint display on 60; draw rightTop; draw BMenu"},
        {7, "anim; hint display on 60; draw rightTop; draw BRight; draw BMenu; dialog draw"},
        {3, "dialog draw"},
    };
    for (const Case& c : cases)
    {
        panel->m_eMode = c.mode;
        right.SetVisible(true);
        FrameTake();
        panel->Render();
        const std::string expected =
            c.mode == 3 ? std::string(c.face) : std::string("draw menuPlate; draw hintPlate; ") + c.face;
        EXPECT_EQ(FrameTake(), expected) << c.mode;
    }

    // The menu scene draws the recharge display inactive; the developer hides the panel only with cheat mode.
    panel->m_eMode = 0;
    panel->m_bIsMenuScene = 1;
    panel->Render();
    EXPECT_TRUE(FrameHas(FrameTake(), "hint display off"));
    panel->m_bIsMenuScene = 0;
    panel->m_bHiddenByDeveloper = 1;
    panel->Render();
    EXPECT_NE(FrameTake(), "");
    CAppConfig::GetInstance()->SetCheatOn(true, true);
    panel->Render();
    EXPECT_EQ(FrameTake(), "");
    CAppConfig::ReleaseInstance();
    panel->m_bHiddenByDeveloper = 0;
    game->m_hideInterface = true;
    panel->Render();
    EXPECT_EQ(FrameTake(), "");
    panel->m_pBRight = nullptr;
}

TEST_F(GamePanelFrameTest, OverlaysDrawTheHelpWindowItUpdates)
{
    panel->RenderOverlays();
    EXPECT_EQ(help->renders, 1);
    logic->m_pHelpMessageWindow.reset();
    EXPECT_TRUE(panel->RenderOverlays());
}

TEST_F(GamePanelFrameTest, PortalDecision)
{
    struct Case
    {
        int32_t logicValue;
        int32_t state;
        int32_t next;
        int32_t scenes;
        int32_t region;
        bool shown;
    };
    const Case cases[] = {
        {1, 1, 1, 1, 0, true},    {0, 1, 1, 1, 0, false},   {0, 8, 8, 1, 0, true},   {0, 13, 13, 1, 0, true},
        {0, 16, 16, 1, 0, true},  {0, 20, 20, 1, 0, true},  {0, 23, 23, 1, 0, true}, {0, 15, 15, 3, 0, true},
        {0, 15, 15, 2, 0, false}, {0, 17, 16, 1, 0, true},  {0, 7, 7, 2, 0, true},   {0, 7, 7, 1, 0, false},
        {0, 18, 18, 2, 4, true},  {0, 18, 18, 2, 2, false}, {0, 18, 18, 1, 4, false},
    };
    for (const Case& c : cases)
    {
        qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo.SetValue(L"portal", L"e8back", c.logicValue);
        episode.state = c.state;
        episode.next = c.next;
        episode.scenes = c.scenes;
        scene.SetRegionType(c.region);
        EXPECT_EQ(panel->IsPortalShown(nullptr), c.shown)
            << c.logicValue << " " << c.state << " " << c.scenes << " " << c.region;
    }
}

TEST_F(GamePanelFrameTest, ReturningObjectNotReadyOpacityAndCount)
{
    // A returning object half-way: the mean of home and current, raised by a quarter of 1.2 times their distance.
    CFrameModel flying(L"flying");
    SReturningObject record;
    record.pObject = &flying;
    record.vHome = Vec3f(0, 0, 0);
    record.vPos = Vec3f(30, 0, 40);
    record.fFlight = 0.5f;
    panel->m_vecReturning.push_back(record);
    panel->Render();
    EXPECT_NEAR(flying.GetPosition3D().x, 15.0f, 1e-4f);
    EXPECT_NEAR(flying.GetPosition3D().z, 20.0f + 0.25f * 1.2f * 50.0f, 1e-4f);
    panel->m_vecReturning.clear();

    // The not-ready label over 1.33 s: in over 0.33 s, opaque, out over the last 0.33 s.
    const std::pair<float, float> timeline[] = {{1.33f, 0.0f}, {1.165f, 0.5f}, {1.0f, 1.0f}, {0.5f, 1.0f},
                                                {0.33f, 1.0f}, {0.2f, 0.2f},   {0.0f, 0.0f}};
    for (const auto& [t, alpha] : timeline)
    {
        EXPECT_NEAR(CGamePanel::NotReadyAlpha(t), alpha, 1e-3f) << t;
    }
    panel->m_fNotReadyHintTime = 0.2f;
    hintOff.SetPosition3D(Vec3f(500, 0, -300));
    FrameTake();
    panel->Render();
    EXPECT_TRUE(FrameHas(FrameTake(), "draw NotReadyHint 0.20"));

    // The held entry's count: 2/5 in red, 5 in white.
    SPanelItem& item = *panel->m_apItems[0];
    item.pModel = std::make_unique<CFrameModel>(L"held");
    auto label = std::make_unique<CFrameLabel>();
    CFrameLabel* count = label.get();
    item.pCountLabel = std::move(label);
    panel->m_sHeldName = L"key";
    panel->m_pHeldModel = item.pModel.get();
    panel->m_bHeldFromList = 1;
    struct Case
    {
        int32_t count, total;
        const wchar_t* text;
        float green;
    };
    for (const Case& c : {Case{2, 5, L"2/5", 0.0f}, Case{5, 5, L"5", 1.0f}, Case{1, 1, L"1", 1.0f}})
    {
        item.nCount = c.count;
        item.nTotal = c.total;
        panel->RenderHeldItem();
        EXPECT_EQ(count->shown, c.text);
        EXPECT_EQ(count->colour.g, c.green);
        EXPECT_EQ(count->colour.r, 1.0f);
    }
    panel->m_pHeldModel = nullptr;
}

TEST_F(GamePanelFrameTest, HeldItemDrawPoint)
{
    // A held scene object follows the front scene's extra offset, a strip entry never does; an episode that draws
    // the held item itself leaves nothing for the panel to draw.
    objtest::CScriptedMouse mouse;
    CFrameModel held(L"held");
    panel->m_sHeldName = L"key";
    panel->m_pHeldModel = &held;
    panel->m_vCursorPos = Vec3f(100, 0, -50);
    panel->m_vItemOffset = panel->m_vItemOffsetWin = Vec3f(10, 0, 5);
    panel->m_vHeldHome = Vec3f(300, 0, -100);
    struct Case
    {
        const char* what;
        bool touch;
        uint8_t fromList;
        float sceneOffset;
        bool episodeDraws;
        float z; // NAN: not drawn
    };
    const Case cases[] = {
        {"scene object", false, 0, 0.0f, false, -45.0f},
        {"scene object with the scene's offset", false, 0, 30.0f, false, -15.0f},
        {"strip entry ignores the offset", false, 1, 30.0f, false, -45.0f},
        {"touch: at home, raised by 20 and the offset", true, 0, 30.0f, false, -50.0f},
        {"the episode draws it", false, 0, 30.0f, true, NAN},
    };
    for (const Case& c : cases)
    {
        mouse.touch = c.touch;
        panel->m_bHeldFromList = c.fromList;
        scene.heldOffset = c.sceneOffset;
        episode.drawsHeld = c.episodeDraws;
        held.SetPosition3D(Vec3f(0, 0, 0));
        FrameTake();
        panel->RenderHeldItem();
        const bool drawn = FrameHas(FrameTake(), "draw held");
        EXPECT_EQ(drawn, !std::isnan(c.z)) << c.what;
        if (drawn)
        {
            EXPECT_NEAR(held.GetPosition3D().z, c.z, 1e-4f) << c.what;
        }
    }
    scene.heldOffset = 0.0f;
    episode.drawsHeld = false;
    panel->m_pHeldModel = nullptr;
    panel->m_sHeldName.clear();
}

// A magic-machine notice whose frames are counted.
class CFrameCountedNotice : public CGamePanelStandInMagicMachineNotice
{
public:
    int32_t Update(float, qorgame::CMouseCursor*) override
    {
        ++updates;
        return 0;
    }
    int updates = 0;
};

TEST_F(GamePanelFrameTest, ReplayWindowsFollowTheProfileSlot)
{
    // The game part is the profile's slot; the logic mounts the slot's data folder (1 for slots 0 and 3, 2 for 1 and
    // 4, 3 for 2), which must not stand in for it. The bonus-game window lives in the replays (3 and 4), the
    // magic-machine notice everywhere but in the extras' replays (2).
    auto bonus = std::make_shared<qortest::CRecordingBonusGame>();
    auto machine = std::make_shared<CFrameCountedNotice>();
    panel->m_pBonusGameWindow = bonus;
    panel->m_pMagicMachineMove = machine;
    for (int32_t slot = 0; slot < 5; ++slot)
    {
        SCOPED_TRACE(slot);
        qorgame::GetCurrentPlayer().CurrentEpisode = slot;
        logic->m_GamePart = slot % 3 + 1;
        bonus->updates = bonus->draws = bonus->resets = 0;
        machine->updates = 0;
        panel->Update(0.0f, nullptr);
        panel->RenderOverlays();
        const bool replay = slot == 3 || slot == 4;
        EXPECT_EQ(bonus->updates, replay ? 1 : 0);
        EXPECT_EQ(bonus->draws, replay ? 1 : 0);
        EXPECT_EQ(machine->updates, slot == 2 ? 0 : 1);
        panel->ResetForNewGame();
        EXPECT_EQ(bonus->resets, replay ? 1 : 0);
    }
    panel->m_pBonusGameWindow.reset();
    panel->m_pMagicMachineMove.reset();
}

} // namespace
