// The in-game panel's drawing by mode, its overlays, the portal decision, the returning and held objects and the
// replay windows, over the frame tests' scripted widgets and recording windows.

#include "GamePanelFrameFixture.h"

using qorgame::Vec3f;

namespace
{

using namespace frametest;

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

// On a view taller than the design (a 960 x 600 window makes it 854 units high) the panel stands 43 units lower in
// the mini-game modes; the reload button, whose hit area the panel's motion moves down with it, is drawn there too,
// not a second slide lower over the skip button.
TEST_F(GamePanelFrameTest, TheReloadButtonIsDrawnWhereItAnswers)
{
    class CPlacedWidget : public CFrameWidget
    {
    public:
        CPlacedWidget() : CFrameWidget(L"BReload") {}
        bool Render() override
        {
            drawnZ.push_back(GetPosition3D().z);
            return true;
        }
        std::vector<float> drawnZ;
    };
    const float savedFovY = FovY;
    FovY = 854.0f;
    CPlacedWidget placed;
    placed.SetPosition3D(Vec3f(570.0f, 0.0f, -270.0f));
    placed.SavePos();
    panel->m_pBReload = &placed;
    for (const int32_t mode : {2, 11})
    {
        panel->m_eMode = mode;
        panel->UpdateMotion(0.05f, nullptr);
        const float answers = placed.GetPosition3D().z;
        EXPECT_FLOAT_EQ(answers, -313.0f) << mode;
        placed.drawnZ.clear();
        panel->Render();
        EXPECT_EQ(placed.drawnZ, std::vector<float>{answers}) << mode;
    }
    panel->m_pBReload = &reload;
    FovY = savedFovY;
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
