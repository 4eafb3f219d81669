// The in-game panel's frame, pointer test and cursors over scripted widgets, zones, cursor, mouse and keyboard, a
// recording episode and scene, the recording logic windows and a game object with recording windows.

#include "GamePanelFrameFixture.h"

using qorgame::Vec3f;

namespace
{

using namespace frametest;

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
        reload.picked = hint.picked = hintOff.picked = left.picked = menu.picked = false;
        menu.SetVisible(true);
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
        // The menu button is the panel's own: a scene zone reaching under it must not take its click.
        {"menu button", [&] { menu.picked = true; }, false, false, false, true},
        {"hidden menu button", [&] { menu.picked = true; menu.SetVisible(false); }, false, false, false, false},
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

} // namespace
