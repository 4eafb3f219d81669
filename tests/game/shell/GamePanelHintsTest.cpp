// The panel's hint and skip buttons over a recording episode, scene, sound system, animated buttons and spark
// effects: the recharge timeline, what a press does, the slide's rules and limits, the hint marks' flights and the
// ghost of the target, and the item hint.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/AppConfig.h"
#include "app/EngineGlobals.h"
#include "engine/gui/GuiTestSupport.h"
#include "engine/objects/ScriptedMouse.h"
#include "gui/GUIBaseObject.h"
#include "input/InputKeyboardWinClassic.h"
#include "logic/LogicGlobals.h"
#include "objects/MouseCursor.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "particles/ParticleEffect.h"
#include "play/Logic.h"
#include "saves/InfoPlayer.h"
#include "shell/GamePanel.h"
#include "shell/GamePanelAnim.h"
#include "shell/GamePanelLinks.h"
#include "sound/GameSoundSystem.h"
#include "support/EpisodFakes.h"
#include "support/PanelEpisodFake.h"
#include "support/PlayLinkFakes.h"

using qorgame::Vec3f;

namespace
{

std::vector<std::wstring>& HintJournal()
{
    static std::vector<std::wstring> journal;
    return journal;
}

std::vector<std::wstring> TakeHintJournal()
{
    std::vector<std::wstring> out;
    out.swap(HintJournal());
    return out;
}

int CountLines(const std::vector<std::wstring>& lines, const std::wstring& line)
{
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

class CHintSounds : public qorgame::CGameSoundSystem
{
public:
    bool Play(const std::wstring& name, float, bool) override
    {
        HintJournal().push_back(L"sound " + name);
        return true;
    }
};

// The recharge display as the panel drives it.
class CHintAnim : public CGamePanelAnim
{
public:
    void SetHintReady() override { HintJournal().push_back(L"hint ready"); }
    void SetSkipReady() override { HintJournal().push_back(L"skip ready"); }
    void SetHintFill(float f) override { fills.push_back(f); }
    void SetSkipFill(float f) override { fills.push_back(f); }
    std::vector<float> fills;
};

// A spark effect: where it is put, how often it is run, and its starts and stops.
class CSpark : public ParticleEngine::CParticleEffect
{
public:
    void Clear(bool) override { ++clears; }
    void Start(bool, float) override { ++starts; }
    void Stop(int32_t mode) override { stops.push_back(mode); }
    int32_t Update(float, qorgame::CMouseCursor*) override
    {
        ++updates;
        return 0;
    }
    void SetPosition3D(const qormath::Vec3<float>& p) override
    {
        at = p;
        ++placed;
    }
    void SetWorldMatrix3D(const qorgame::Mat4f& m) override { world = m; }
    Vec3f at;
    qorgame::Mat4f world;
    int clears = 0, starts = 0, updates = 0, placed = 0;
    std::vector<int32_t> stops;
};

class CHintWidget : public qorgame::CGUIBaseObject
{
public:
    bool Render() override { return true; }
    int32_t Update(float, qorgame::CMouseCursor*) override { return 0; }
};

class CHintZone : public qorgame::CTriangleObject3D
{
public:
    bool PickOrthoPointY(const Vec3f&, int32_t) override { return hit; }
    bool hit = false;
};

// The hint target: each draw notes where, with which opacity and whether a world transform was given.
class CHintTarget : public qorgame::CStaticObject3D
{
public:
    bool Render() override
    {
        draws.push_back({GetPosition3D(), m_alpha});
        return true;
    }
    void SetAlpha(float alpha) override { m_alpha = alpha; }
    struct SDraw
    {
        Vec3f at;
        float alpha;
    };
    std::vector<SDraw> draws;
    float m_alpha = 1.0f;
};

class CHintScene : public qortest::CRecordingEpisodLevel
{
public:
    CHintScene() : CRecordingEpisodLevel(L"e8back.xml", &HintJournal()) {}
    bool RunAction(const std::wstring& name, int32_t, const qorgame::SLogicAction*, uint32_t,
                   qorgame::SLogicAction*) override
    {
        HintJournal().push_back(L"scene " + name);
        return true;
    }
};

class CHintEpisod : public qortest::CRecordingPanelEpisod
{
public:
    CHintEpisod() : CRecordingPanelEpisod(&HintJournal()) {}
    int32_t FindHint(int32_t mask) override
    {
        masks.push_back(mask);
        return answer;
    }
    int32_t GetState() override { return state; }
    std::vector<int32_t> masks;
    int32_t answer = 0;
    int32_t state = 1;
};

float HintFlatDistance(const Vec3f& a, const Vec3f& b)
{
    return std::hypot(a.x - b.x, a.z - b.z);
}

class GamePanelHintsTest : public guitest::GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        FovX = 1366.0f;
        FovY = 768.0f;
        HintJournal().clear();
        SetLogicGameSoundSystem(&sounds);
        logic = std::make_unique<CLogic>();
        g_pCurrentLogic = logic.get();
        logic->m_pHintMenu = hintMenu = std::make_shared<CRecordingLogicHintMenu>(&ignored);
        panel = std::make_unique<CGamePanel>();
        anim = std::make_shared<CHintAnim>();
        panel->m_pAnim = anim;
        panel->m_pBHint = &hint;
        panel->m_pBSkip = &skip;
        panel->m_vHintOrigin = Vec3f(0.0f, 0.0f, 0.0f);
        panel->m_fHintSpeed = 75.0f;
        for (int m = 0; m < 2; ++m)
        {
            for (int e = 0; e < 2; ++e)
            {
                auto spark = std::make_unique<CSpark>();
                sparks[m][e] = spark.get();
                panel->m_aHintMarks[static_cast<size_t>(m)].apEffects[e] = std::move(spark);
            }
        }
        episode.vPtrActiveLevels.push_back(&scene);
        panel->SetEpisode(&episode);
        qorgame::GetCurrentPlayer().Difficulty = qorgame::SDifficultyInfo();
        panel->ResetRechargeTimes();
        g_fHintRechargeTimer = g_fHogHintRechargeTimer = g_fSkipRechargeTimer = 0.0f;
    }
    void TearDown() override
    {
        episode.vPtrActiveLevels.clear();
        panel->m_pAnim.reset();
        panel.reset();
        g_pCurrentLogic = nullptr;
        logic.reset();
        SetLogicGameSoundSystem(nullptr);
        CAppConfig::ReleaseInstance();
        qorgame::GetCurrentPlayer().Clear();
        qorgame::DebugSkipMode = 0;
        qorgame::PickedObject = nullptr;
        qorgame::HintPushListOpen = 0;
        qorgame::MiniGameSkipped = 0;
        qorgame::HintUsedPart0 = qorgame::HintUsedPart1 = qorgame::HintUsedHogPart0 = qorgame::HintUsedHogPart1 = 0;
        g_fHintRechargeTimer = g_fHogHintRechargeTimer = g_fSkipRechargeTimer = 0.0f;
        g_fTimeSinceHint = 1000.0f;
        g_bItemTakenWithGamepad = false;
        g_nPanelSlideDepth = 0;
        FovX = FovY = 0.0f;
        GuiTest::TearDown();
    }
    static void ReleaseKey(unsigned char key)
    {
        qorcore::CBaseInputKeyboard* keyboard = qorcore::CGlobalKeyboardGetInstance();
        qorcore::SUpdateKeyInfo press{key, 1};
        keyboard->OnKey(&press);
        keyboard->Update();
        qorcore::SUpdateKeyInfo release{key, 2};
        keyboard->OnKey(&release);
        keyboard->Update();
    }
    static void SettleKeyboard() { qorcore::CGlobalKeyboardGetInstance()->Update(); }

    std::vector<std::wstring> ignored;
    CHintSounds sounds;
    std::unique_ptr<CLogic> logic;
    std::shared_ptr<CRecordingLogicHintMenu> hintMenu;
    std::unique_ptr<CGamePanel> panel;
    std::shared_ptr<CHintAnim> anim;
    CHintWidget hint;
    CHintWidget skip;
    CSpark* sparks[2][2] = {};
    CHintScene scene;
    CHintEpisod episode;
    objtest::CScriptedMouse mouse;
};

TEST_F(GamePanelHintsTest, HintRechargesInPushModeOnCasual)
{
    ASSERT_EQ(panel->m_fHintRecharge, 15.0f);
    // Quarter seconds: the timer reaches 15 exactly in step 60 and first passes it in step 61.
    for (int step = 1; step <= 70; ++step)
    {
        panel->UpdateRecharge(0.25f);
        const std::vector<std::wstring> lines = TakeHintJournal();
        const bool passes = step == 61;
        EXPECT_EQ(CountLines(lines, L"sound I_Podskazka_gotova"), passes ? 1 : 0) << step;
        EXPECT_EQ(hint.GetVisible(), step >= 61) << step;
        EXPECT_EQ(CountLines(lines, L"hint ready"), step >= 61 ? 1 : 0) << step;
        EXPECT_EQ(panel->m_bRecharging, step < 61 ? 1 : 0) << step;
    }
    EXPECT_EQ(g_fHintRechargeTimer, 16.0f);
    ASSERT_EQ(anim->fills.size(), 60u);
    EXPECT_NEAR(anim->fills.front(), 1.0f - 0.25f / 15.0f * 0.95f, 1e-6f);
    EXPECT_NEAR(anim->fills.back(), 0.05f, 1e-6f);

    // With cheat mode on, releasing H makes the button ready in that very update, sound included.
    CAppConfig::GetInstance()->SetCheatOn(true, true);
    g_fHintRechargeTimer = 3.0f;
    ReleaseKey('H');
    panel->UpdateRecharge(0.1f);
    SettleKeyboard();
    const std::vector<std::wstring> lines = TakeHintJournal();
    EXPECT_EQ(CountLines(lines, L"sound I_Podskazka_gotova"), 1);
    EXPECT_EQ(CountLines(lines, L"hint ready"), 1);
    EXPECT_TRUE(hint.GetVisible());
    // Without cheat mode the key does nothing.
    CAppConfig::GetInstance()->SetCheatOn(false, true);
    g_fHintRechargeTimer = 3.0f;
    ReleaseKey('H');
    panel->UpdateRecharge(0.1f);
    SettleKeyboard();
    EXPECT_FALSE(hint.GetVisible());
}

TEST_F(GamePanelHintsTest, RechargeRunsOnTheProfilesTimers)
{
    // A loaded profile's timers carry on, and a restart the episode writes into the profile reaches the panel.
    std::array<float, qorgame::kHintRechargeCount>& saved = qorgame::GetCurrentPlayer().HintRecharge;
    saved = {14.9f, 3.0f, 29.0f};
    panel->m_eMode = 0;
    panel->UpdateRecharge(0.25f);
    EXPECT_TRUE(hint.GetVisible());
    EXPECT_EQ(saved[0], 16.0f);
    saved[0] = 0.0f;
    panel->UpdateRecharge(0.25f);
    EXPECT_FALSE(hint.GetVisible());
    panel->m_eMode = 1;
    panel->UpdateRecharge(1.0f);
    EXPECT_EQ(saved[1], 4.0f);
    panel->m_eMode = 2;
    panel->OnSkipButton(false);
    EXPECT_EQ(saved[2], 0.0f);
}

TEST_F(GamePanelHintsTest, OptionsOffKeepTheHintHiddenAndTheSkipSilent)
{
    qorgame::GetCurrentPlayer().Difficulty.Hint = false;
    qorgame::GetCurrentPlayer().Difficulty.Skip = false;
    // Every hint mode, with its timer far past the maximum.
    for (int32_t mode : {0, 12, 1, 4, 5, 6, 10})
    {
        panel->m_eMode = mode;
        g_fHintRechargeTimer = g_fHogHintRechargeTimer = 100.0f;
        hint.SetVisible(true);
        panel->UpdateRecharge(0.25f);
        EXPECT_FALSE(hint.GetVisible()) << mode;
        EXPECT_EQ(TakeHintJournal(), std::vector<std::wstring>{}) << mode;
    }
    // The skip still recharges and shows, but never sounds.
    for (int32_t mode : {2, 11})
    {
        panel->m_eMode = mode;
        g_fSkipRechargeTimer = 29.9f;
        panel->UpdateRecharge(0.25f);
        EXPECT_TRUE(skip.GetVisible()) << mode;
        EXPECT_EQ(TakeHintJournal(), std::vector<std::wstring>{L"skip ready"}) << mode;
    }
    // Modes without a button leave the timers alone.
    panel->m_eMode = 3;
    g_fHintRechargeTimer = g_fHogHintRechargeTimer = g_fSkipRechargeTimer = 1.0f;
    panel->UpdateRecharge(0.25f);
    EXPECT_EQ(g_fHintRechargeTimer + g_fHogHintRechargeTimer + g_fSkipRechargeTimer, 3.0f);
}

TEST_F(GamePanelHintsTest, ZeroMaximumCountsAsReadyWithAFiniteFill)
{
    // A damaged profile's zero times, and the mode change's zero step.
    qorgame::GetCurrentPlayer().Difficulty.HintTime = 0;
    qorgame::GetCurrentPlayer().Difficulty.SkipTime = 0;
    panel->ResetRechargeTimes();
    for (const wchar_t* mode : {L"push", L"hog", L"minigame"})
    {
        panel->SetPanelMode(mode, L"", L"", L"");
        panel->UpdateRecharge(0.0f);
        panel->UpdateRecharge(0.5f);
    }
    for (float fill : anim->fills)
    {
        EXPECT_TRUE(std::isfinite(fill));
    }
    EXPECT_TRUE(anim->fills.empty());
    const std::vector<std::wstring> lines = TakeHintJournal();
    EXPECT_GE(CountLines(lines, L"hint ready"), 2);
    EXPECT_GE(CountLines(lines, L"skip ready"), 1);
    EXPECT_EQ(panel->m_bRecharging, 0);
}

TEST_F(GamePanelHintsTest, HintPressAsksTheEpisodeAndRestartsTheModesTimer)
{
    struct SRow
    {
        const char* what;
        int32_t part;
        int32_t mode;
        int32_t answer;
        bool fast;
        int32_t mask;
        bool found;
        bool hintTimerReset, hogTimerReset;
        uint8_t used0, usedHog0, used1, usedHog1;
    };
    const SRow rows[] = {
        {"push, found", 0, 0, 0x200, false, 0xffffff, true, true, false, 1, 0, 0, 0},
        {"hog, found", 0, 1, 0x1, false, 0xffffff, true, false, true, 1, 1, 0, 0},
        {"hpush_form, map hint", 1, 6, 0x200000, false, 0xffffff, true, false, true, 0, 0, 1, 1},
        {"mini-game hint", 1, 12, 0x10, false, 0xffffff, true, true, false, 0, 0, 1, 0},
        {"nothing found", 0, 0, 0, false, 0xffffff, false, false, false, 1, 0, 0, 0},
        {"pending items only", 0, 10, 0x800000, false, 0xffffff, false, false, false, 1, 1, 0, 0},
        {"replay part 3", 3, 0, 0x4, false, 0x3000004, true, true, false, 0, 0, 0, 0},
        {"replay part 4", 4, 1, 0x4, false, 0x3000004, true, false, true, 0, 0, 0, 0},
        {"fast play", 0, 1, 0x1, true, 0xffffff, true, false, true, 0, 0, 0, 0},
        {"cut-scene part", 2, 0, 0x1, false, 0xffffff, true, true, false, 0, 0, 0, 0},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        // The part is the profile's slot; the mounted data folder (1 for slots 0 and 3) must not stand in for it.
        qorgame::GetCurrentPlayer().CurrentEpisode = row.part;
        logic->m_GamePart = row.part % 3 + 1;
        panel->m_eMode = row.mode;
        episode.answer = row.answer;
        episode.masks.clear();
        qorgame::DebugSkipMode = row.fast ? 2 : 0;
        g_fHintRechargeTimer = g_fHogHintRechargeTimer = 7.0f;
        g_fTimeSinceHint = 5.0f;
        panel->m_fNotReadyHintTime = 1.0f;
        EXPECT_EQ(panel->OnHintButton(L"", false), row.found);
        EXPECT_EQ(episode.masks, std::vector<int32_t>{row.mask});
        EXPECT_EQ(g_fHintRechargeTimer == 0.0f, row.hintTimerReset);
        EXPECT_EQ(g_fHogHintRechargeTimer == 0.0f, row.hogTimerReset);
        EXPECT_EQ(g_fTimeSinceHint, 0.0f);
        EXPECT_EQ(panel->m_fNotReadyHintTime, 0.0f);
        EXPECT_EQ(qorgame::HintUsedPart0, row.used0);
        EXPECT_EQ(qorgame::HintUsedHogPart0, row.usedHog0);
        EXPECT_EQ(qorgame::HintUsedPart1, row.used1);
        EXPECT_EQ(qorgame::HintUsedHogPart1, row.usedHog1);
        EXPECT_EQ(TakeHintJournal(), (std::vector<std::wstring>{L"run a_delete_hint_button_hint",
                                                            L"e8back.xml RunActionPr a_click_hint 0"}));
        qorgame::HintUsedPart0 = qorgame::HintUsedPart1 = qorgame::HintUsedHogPart0 = qorgame::HintUsedHogPart1 = 0;
    }
    // Once set, a flag stays set through later hints outside hidden-object scenes.
    qorgame::GetCurrentPlayer().CurrentEpisode = 0;
    qorgame::DebugSkipMode = 0;
    panel->m_eMode = 1;
    panel->OnHintButton(L"", false);
    panel->m_eMode = 0;
    panel->OnHintButton(L"", false);
    EXPECT_EQ(qorgame::HintUsedHogPart0, 1);
    // The tutorial's own hint messages end themselves.
    TakeHintJournal();
    panel->OnHintButton(L"HintHint", false);
    panel->OnHintButton(L"HintHintHOG", false);
    panel->OnHintButton(L"Other", false);
    const std::vector<std::wstring> lines = TakeHintJournal();
    EXPECT_EQ(CountLines(lines, L"run a_end_Hint"), 1);
    EXPECT_EQ(CountLines(lines, L"run a_end_HintHintHOG"), 1);
    // Without an episode nothing runs and nothing is found; the time still restarts.
    panel->SetEpisode(nullptr);
    g_fTimeSinceHint = 5.0f;
    EXPECT_FALSE(panel->OnHintButton(L"HintHint", false));
    EXPECT_EQ(g_fTimeSinceHint, 0.0f);
    EXPECT_EQ(TakeHintJournal(), std::vector<std::wstring>{});
}

TEST_F(GamePanelHintsTest, NothingFoundLeavesTheTimerRunning)
{
    panel->m_eMode = 0;
    g_fHintRechargeTimer = 4.0f;
    episode.answer = 0;
    panel->OnHintButton(L"", false);
    panel->UpdateRecharge(1.0f);
    EXPECT_EQ(g_fHintRechargeTimer, 5.0f);
}

TEST_F(GamePanelHintsTest, SkipSolvesTheMiniGameOnTheTopScene)
{
    g_fSkipRechargeTimer = 40.0f;
    g_fTimeSinceHint = 3.0f;
    panel->m_fNotReadySkipTime = 1.0f;
    EXPECT_TRUE(panel->OnSkipButton(false));
    EXPECT_EQ(qorgame::MiniGameSkipped, 1);
    EXPECT_EQ(g_fSkipRechargeTimer, 0.0f);
    EXPECT_EQ(g_fTimeSinceHint, 0.0f);
    EXPECT_EQ(panel->m_fNotReadySkipTime, 0.0f);
    EXPECT_EQ(TakeHintJournal(), std::vector<std::wstring>{L"scene a_skip"});
    panel->SetEpisode(nullptr);
    EXPECT_TRUE(panel->OnSkipButton(false));
    EXPECT_EQ(TakeHintJournal(), std::vector<std::wstring>{});
}

class CSlideCursor : public qorgame::CMouseCursor
{
public:
    qormath::Vec3<float> GetPosition3D(bool) override { return {}; }
};

TEST_F(GamePanelHintsTest, SlideRulesLaterRulesWin)
{
    auto up = std::make_unique<CHintZone>();
    auto centre = std::make_unique<CHintZone>();
    CHintZone* upZone = up.get();
    CHintZone* centreZone = centre.get();
    panel->m_pZoneUp = std::move(up);
    panel->m_pZoneCenter = std::move(centre);
    CSlideCursor cursor;
    struct SRow
    {
        const char* what;
        int32_t mode;
        int32_t state;
        bool overUp, overCentre, taken, touch, menuScene, itemHint, pushWait;
        const wchar_t* message;
        float accel;
        int32_t slideState;
    };
    const SRow rows[] = {
        {"pointer away", 0, 1, false, false, false, false, false, false, false, L"", -2500.0f, 2},
        {"upper zone", 0, 1, true, false, false, false, false, false, false, L"", 2500.0f, 1},
        {"centre zone", 0, 1, false, true, false, false, false, false, false, L"", 2500.0f, 1},
        {"taken with the gamepad", 0, 1, false, false, true, false, false, false, false, L"", 2500.0f, 1},
        {"touch", 0, 1, false, false, false, true, false, false, false, L"", 2500.0f, 1},
        {"menu scene beats the zone", 0, 1, true, false, false, false, true, false, false, L"", -2500.0f, 2},
        {"map state beats the zone", 0, 8, false, true, false, false, false, false, false, L"", -2500.0f, 2},
        {"hog mode beats the menu scene", 1, 1, false, false, false, false, true, false, false, L"", 2500.0f, 1},
        {"mini-game", 2, 1, false, false, false, false, false, false, false, L"", 2500.0f, 1},
        {"item hint", 0, 1, false, false, false, false, false, true, false, L"", 2500.0f, 1},
        {"tutorial message", 0, 1, false, false, false, false, false, false, false, L"hint_craft", 2500.0f, 1},
        {"other message", 0, 1, false, false, false, false, false, false, false, L"hint_other", -2500.0f, 2},
        {"state outside play beats hog", 1, 5, false, false, false, false, false, false, false, L"", -2500.0f, 2},
        {"mini-game hide flag", 2, 1, false, false, false, false, false, false, true, L"", -2500.0f, 2},
        {"hide flag only in mini-games", 1, 1, false, false, false, false, false, false, true, L"", 2500.0f, 1},
        {"dialog down", 8, 1, true, true, false, false, false, false, false, L"", -2500.0f, 2},
        // Rising from far below, the dialog's rise already stands past the slide depth: it stops at once.
        {"dialog up", 9, 8, false, false, false, false, false, false, false, L"", 2500.0f, 0},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        panel->m_eMode = row.mode;
        episode.state = row.state;
        upZone->hit = row.overUp;
        centreZone->hit = row.overCentre;
        g_bItemTakenWithGamepad = row.taken;
        mouse.touch = row.touch;
        panel->m_bIsMenuScene = row.menuScene ? 1 : 0;
        panel->m_bItemHintRun = row.itemHint ? 1 : 0;
        panel->m_fItemHintTime = 1.0f;
        qorgame::HintPushListOpen = row.pushWait ? 1 : 0;
        hintMenu->shownMessage = row.message;
        // Far from both limits.
        panel->m_fSlideY = -1000.0f;
        panel->m_fSlideVel = 0.0f;
        g_nPanelSlideDepth = 5000;
        panel->UpdateMotion(0.001f, &cursor);
        EXPECT_EQ(panel->m_fSlideAccel, row.accel);
        EXPECT_EQ(panel->m_eSlideState, row.slideState);
        EXPECT_EQ(panel->m_eSlideStatePrev, row.slideState);
    }
}

TEST_F(GamePanelHintsTest, SlideStopsAtItsLimits)
{
    panel->m_pZoneCenter = std::make_unique<CHintZone>();
    panel->m_pZoneCenterHog = std::make_unique<CHintZone>();
    CSlideCursor cursor;
    g_nPanelSlideDepth = 86;
    panel->m_fSlideDistance = 200.0f;
    const float b = panel->GetPanelBottomOffset();
    struct SRow
    {
        const char* what;
        int32_t mode;
        float start;
        bool taken;
        float end;
    };
    const SRow rows[] = {
        {"push sinks to the slide depth", 0, -b, false, -86.0f - b},
        {"hog rises to the top", 1, -86.0f - b, false, -b},
        {"dialog down goes the extra depth", 8, -b, false, -286.0f - b},
        {"dialog up stops at the slide depth", 9, -286.0f - b, false, -86.0f - b},
        {"dialog up with the gamepad flag rises to the top", 9, -286.0f - b, true, -b},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        panel->m_eMode = row.mode;
        g_bItemTakenWithGamepad = row.taken;
        panel->m_fSlideY = row.start;
        panel->m_fSlideVel = 0.0f;
        for (int frame = 0; frame < 200; ++frame)
        {
            panel->UpdateMotion(0.02f, &cursor);
        }
        EXPECT_FLOAT_EQ(panel->m_fSlideY, row.end);
        EXPECT_EQ(panel->m_fSlideVel, 0.0f);
        EXPECT_EQ(panel->m_eSlideState, 0);
        EXPECT_FLOAT_EQ(panel->m_pZoneCenter->GetPosition3D().z, row.end);
        EXPECT_FLOAT_EQ(panel->m_pZoneCenterHog->GetPosition3D().z, row.end);
    }
}

TEST_F(GamePanelHintsTest, MarkFliesStraightToTheCircleThenCirclesTheTarget)
{
    const Vec3f target(975.0f, 0.0f, 0.0f);
    qorgame::CStaticObject3D follow;
    panel->StartHintMark(target, nullptr, 0, &follow);
    EXPECT_EQ(TakeHintJournal(), std::vector<std::wstring>{L"sound I_Poyavlenie_podskazki_1"});
    EXPECT_EQ(sparks[0][0]->starts, 1);
    EXPECT_EQ(sparks[0][0]->updates, 1);
    EXPECT_EQ(panel->m_aHintMarks[0].eState, 0);
    sparks[0][1]->placed = 0;

    const float dt = 1.0f / 64.0f;
    float reached = -1.0f;
    Vec3f previous;
    for (int frame = 1; frame <= 200; ++frame)
    {
        panel->UpdateMotion(dt, nullptr);
        const float t = static_cast<float>(frame) * dt;
        const Vec3f at = sparks[0][0]->at;
        if (reached < 0.0f && HintFlatDistance(at, Vec3f()) > 900.0f * t - 0.05f)
        {
            // Straight from the hint origin at 900 units a second.
            EXPECT_NEAR(HintFlatDistance(at, Vec3f()), 900.0f * t, 0.05f) << t;
        }
        else
        {
            // Then round the target at the same speed.
            reached = reached < 0.0f ? t : reached;
            EXPECT_NEAR(HintFlatDistance(at, target), 75.0f, 0.01f) << t;
            EXPECT_NEAR(HintFlatDistance(at, previous), 900.0f * dt, 0.5f) << t;
        }
        previous = at;
        // The second spark: 0.2618 s behind, not placed before.
        if (t <= 0.2618f)
        {
            EXPECT_EQ(sparks[0][1]->placed, 0) << t;
        }
    }
    EXPECT_GT(reached, 0.0f);
    EXPECT_TRUE(panel->m_aHintMarks[0].bRunning);

    // Mark 0 ends just after 3.5 s; its sparks are left to fade.
    for (int frame = 201; frame <= 230; ++frame)
    {
        panel->UpdateMotion(dt, nullptr);
    }
    EXPECT_FALSE(panel->m_aHintMarks[0].bRunning);
    EXPECT_EQ(sparks[0][0]->stops, std::vector<int32_t>{2});
    EXPECT_EQ(sparks[0][1]->stops, std::vector<int32_t>{2});
    EXPECT_FALSE(panel->RenderHintTargets());
}

TEST_F(GamePanelHintsTest, TargetInsideTheRadiusIsPassedThroughToTheFarSide)
{
    // |T - O| = 50 is within the radius of 75: no turn, the circle is met at P = T + 75 u = (125, 0, 0), reached
    // after |P - O| / 900 s.
    panel->StartHintMark(Vec3f(50.0f, 0.0f, 0.0f), nullptr, 0, nullptr);
    const float dt = 1.0f / 64.0f;
    for (int frame = 1; frame <= 12; ++frame)
    {
        panel->UpdateMotion(dt, nullptr);
        const float t = static_cast<float>(frame) * dt;
        const Vec3f at = sparks[0][0]->at;
        if (t < 125.0f / 900.0f)
        {
            EXPECT_NEAR(at.x, 900.0f * t, 1e-3f) << t;
            EXPECT_NEAR(at.z, 0.0f, 1e-3f) << t;
        }
        else
        {
            EXPECT_NEAR(HintFlatDistance(at, Vec3f(50.0f, 0.0f, 0.0f)), 75.0f, 1e-3f) << t;
            EXPECT_LT(at.z, 0.0f) << "turns by a negative angle";
        }
    }
}

TEST_F(GamePanelHintsTest, SecondSparkRepeatsTheFirstAndMarkOneWaits)
{
    panel->StartHintMark(Vec3f(400.0f, 0.0f, 300.0f), nullptr, 0, nullptr);
    panel->StartHintMark(Vec3f(-400.0f, 0.0f, 300.0f), nullptr, 1, nullptr);
    panel->StartHintMark(Vec3f(1.0f, 0.0f, 1.0f), nullptr, 2, nullptr);
    sparks[1][0]->placed = 0;
    std::vector<Vec3f> first;
    const float dt = 0.125f;
    for (int frame = 1; frame <= 16; ++frame)
    {
        panel->UpdateMotion(dt, nullptr);
        first.push_back(sparks[0][0]->at);
        const float t0 = panel->m_aHintMarks[0].fTime;
        if (t0 < 0.75f)
        {
            EXPECT_EQ(panel->m_aHintMarks[1].fTime, 0.0f) << t0;
            EXPECT_EQ(sparks[1][0]->placed, 0) << t0;
        }
        else
        {
            EXPECT_NEAR(panel->m_aHintMarks[1].fTime, t0 - 0.75f + dt, 1e-5f);
        }
    }
    // 0.2618 s behind: the second spark at 2.0 s stands where the first would be at 1.7382 s, on the circle.
    const Vec3f second = sparks[0][1]->at;
    EXPECT_NEAR(HintFlatDistance(second, Vec3f(400.0f, 0.0f, 300.0f)), 75.0f, 0.01f);
    EXPECT_GT(HintFlatDistance(second, first.back()), 1.0f);
}

TEST_F(GamePanelHintsTest, TargetOnTheOriginStaysFinite)
{
    panel->m_vHintOrigin = Vec3f(50.0f, 0.0f, -40.0f);
    panel->StartHintMark(Vec3f(50.0f, 0.0f, -40.0f), nullptr, 0, nullptr);
    for (int frame = 0; frame < 40; ++frame)
    {
        panel->UpdateMotion(0.05f, nullptr);
        const Vec3f at = sparks[0][0]->at;
        ASSERT_TRUE(std::isfinite(at.x) && std::isfinite(at.z)) << frame;
        // Out along x to the circle, then round it.
        if (0.05f * static_cast<float>(frame + 1) >= 75.0f / 900.0f)
        {
            EXPECT_NEAR(HintFlatDistance(at, Vec3f(50.0f, 0.0f, -40.0f)), 75.0f, 0.01f) << frame;
        }
    }
}

TEST_F(GamePanelHintsTest, GhostOfTheTargetFadesInHoldsAndFadesOut)
{
    const struct
    {
        float t, alpha;
    } curve[] = {{0.0f, 0.0f}, {0.35f, 0.3f}, {0.7f, 0.6f}, {2.0f, 0.6f}, {3.0f, 0.6f},
                 {3.25f, 0.3f}, {3.5f, 0.0f}, {4.0f, 0.0f}};
    for (const auto& point : curve)
    {
        EXPECT_NEAR(CGamePanel::HintGhostAlpha(point.t), point.alpha, 1e-5f) << point.t;
    }

    CHintTarget target;
    target.SetPosition3D(Vec3f(10.0f, 0.0f, 20.0f));
    panel->StartHintMark(Vec3f(10.0f, 0.0f, 20.0f), &target, 0, nullptr);
    EXPECT_TRUE(panel->RenderHintTargets());
    EXPECT_TRUE(target.draws.empty()) << "nothing to draw at opacity 0";
    panel->UpdateMotion(1.0f, nullptr);
    target.SetPosition3D(Vec3f(99.0f, 0.0f, 99.0f));
    EXPECT_TRUE(panel->RenderHintTargets());
    ASSERT_EQ(target.draws.size(), 1u);
    EXPECT_NEAR(target.draws[0].alpha, 0.6f, 1e-5f);
    EXPECT_EQ(target.draws[0].at.x, 10.0f);
    EXPECT_EQ(target.draws[0].at.z, 20.0f);
    // Put back as it was.
    EXPECT_EQ(target.GetPosition3D().x, 99.0f);
    EXPECT_EQ(target.m_alpha, 1.0f);
}

TEST_F(GamePanelHintsTest, PointerOnTheTargetFixesTheMarkInFastPlay)
{
    qorgame::CStaticObject3D target;
    target.SetPosition3D(Vec3f(200.0f, 0.0f, 100.0f));
    qorgame::CStaticObject3D picked;
    picked.SetPosition3D(Vec3f(200.5f, 0.0f, 100.5f));
    qorgame::PickedObject = &picked;
    qorgame::DebugSkipMode = 2;
    panel->StartHintMark(Vec3f(), &target, 0, nullptr);
    EXPECT_EQ(panel->m_aHintMarks[0].eState, 2);
    // The sparks stay dark in fast play.
    EXPECT_EQ(sparks[0][0]->starts, 0);
    EXPECT_EQ(sparks[0][0]->stops, std::vector<int32_t>{0});
    picked.SetPosition3D(Vec3f(300.0f, 0.0f, 100.0f));
    panel->StartHintMark(Vec3f(), &target, 1, nullptr);
    EXPECT_EQ(panel->m_aHintMarks[1].eState, 1);
    panel->StartHintMarkAt(Vec3f(), &target, 1);
    EXPECT_EQ(panel->m_aHintMarks[1].eState, 2);
    qorgame::DebugSkipMode = 0;
    panel->StartHintMarkAt(Vec3f(), &target, 1);
    EXPECT_EQ(panel->m_aHintMarks[1].eState, 0);
    panel->ClearHintMarks();
    EXPECT_FALSE(panel->m_aHintMarks[0].bRunning || panel->m_aHintMarks[1].bRunning);
    EXPECT_EQ(panel->m_aHintMarks[1].fTime, 0.0f);
}

TEST_F(GamePanelHintsTest, ItemHintScrollsTheStripWaitsAndEnds)
{
    panel->m_avBigSlotPos[0] = Vec3f(-300.0f, 0.0f, -340.0f);
    panel->m_fBigSlotStep = 80.0f;
    for (int i = 0; i < 10; ++i)
    {
        panel->m_apItems[static_cast<size_t>(i)]->sName = L"item" + std::to_wstring(i);
        panel->m_apItems[static_cast<size_t>(i)]->eState = 1;
    }
    panel->m_nItems = 10;
    panel->ShowItemHint(L"item9");
    EXPECT_EQ(panel->m_nFirstVisible, 3);
    EXPECT_TRUE(panel->m_bItemHintRun);
    EXPECT_TRUE(panel->m_aHintMarks[0].bRunning);
    const Vec3f at = panel->m_aHintMarks[0].vPos;
    EXPECT_EQ(at.x, panel->GetItemPosition(L"item9", false).x);
    // The mark waits through the first half second.
    for (int frame = 1; frame <= 40; ++frame)
    {
        panel->UpdateMotion(0.125f, nullptr);
        const float t = static_cast<float>(frame) * 0.125f;
        if (t <= 0.5f)
        {
            EXPECT_EQ(panel->m_aHintMarks[0].fTime, 0.0f) << t;
        }
        EXPECT_EQ(panel->m_bItemHintRun != 0, t <= 4.7f) << t;
    }
    // An entry held in the cursor gets no hint.
    panel->ClearHintMarks();
    panel->m_apItems[2]->eState = 4;
    panel->ShowItemHint(L"item2");
    EXPECT_FALSE(panel->m_bItemHintRun);
    EXPECT_FALSE(panel->m_aHintMarks[0].bRunning);
}

TEST_F(GamePanelHintsTest, ButtonGlowsFollowTheirButtons)
{
    hint.SetVisible(true);
    skip.SetVisible(false);
    panel->m_fSkipGlow = 0.5f;
    for (int frame = 0; frame < 3; ++frame)
    {
        panel->UpdateMotion(0.4f, nullptr);
    }
    EXPECT_EQ(panel->m_fHintGlow, 1.0f);
    EXPECT_EQ(panel->m_fSkipGlow, 0.0f);
    qorgame::GetCurrentPlayer().Difficulty.Hint = false;
    panel->UpdateMotion(0.25f, nullptr);
    EXPECT_EQ(panel->m_fHintGlow, 0.75f);
}

TEST_F(GamePanelHintsTest, PositionsForArrowsAndFlights)
{
    EXPECT_EQ(panel->GetHintOrigin().x, 0.0f);
    panel->m_vHintOrigin = Vec3f(593.0f, 0.0f, -361.0f);
    EXPECT_EQ(panel->GetHintOrigin().z, -361.0f);
    EXPECT_EQ(panel->GetPortalZonePosition().x, 0.0f);
    panel->m_pPortalZone = std::make_unique<CHintZone>();
    panel->m_pPortalZone->SetPosition3D(Vec3f(-600.0f, 0.0f, -300.0f));
    EXPECT_EQ(panel->GetPortalZonePosition().x, -600.0f);
    panel->m_pAnim.reset();
    EXPECT_EQ(panel->GetDiaryButtonPosition().x, 0.0f);
    EXPECT_EQ(panel->GetMapButtonPosition().x, 0.0f);
}

} // namespace
