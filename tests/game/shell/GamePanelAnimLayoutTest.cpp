// The panel's animation on the screen: the placement on several screens and the slide, the recharge display, the
// demo data's book, displays and decorations, the layers' drawing order and a release through the panel's frame.

#include "GamePanelAnimFixture.h"

using namespace animtest;

TEST_F(GamePanelAnimTest, PlacementOnScreensOfEverySizeAndTheSlide)
{
    struct Case
    {
        const char* what;
        float width, height, left, bottom;
        Vec3f tasks, strategy, leftSide, hintBar;
        float map, sway;
    };
    const Case cases[] = {
        {"design screen: nothing moves", 1366, 768, 0, 0, Vec3f(-400, 0, -300), Vec3f(600, 0, 330),
         Vec3f(-650, 0, -340), Vec3f(403, 800, -330), 600, 0},
        {"design screen with margins: still nothing", 1366, 768, 85, 36, Vec3f(-400, 0, -300), Vec3f(600, 0, 330),
         Vec3f(-650, 0, -340), Vec3f(403, 800, -330), 600, 0},
        {"1536 x 864", 1536, 864, 0, 0, Vec3f(-485, 0, -348), Vec3f(685, 0, 378), Vec3f(-735, 0, -388),
         Vec3f(488, 800, -378), 685, -85},
        {"1600 x 900 is as wide as 1536", 1600, 900, 0, 0, Vec3f(-485, 0, -366), Vec3f(685, 0, 396),
         Vec3f(-735, 0, -406), Vec3f(488, 800, -396), 685, -85},
        // The smaller room of the two sides, less its margin, counts; the bottom margin is pinned away.
        {"1600 x 900 with margins", 1600, 900, 85, 36, Vec3f(-400, 0, -366), Vec3f(685, 0, 396), Vec3f(-650, 0, -406),
         Vec3f(403, 800, -396), 600, 0},
        {"1280 x 720 moves inward", 1280, 720, 0, 0, Vec3f(-357, 0, -276), Vec3f(557, 0, 306), Vec3f(-607, 0, -316),
         Vec3f(360, 800, -306), 557, 43},
        {"1280 x 720 with margins", 1280, 720, 85, 36, Vec3f(-357, 0, -276), Vec3f(557, 0, 306), Vec3f(-607, 0, -316),
         Vec3f(360, 800, -306), 557, 43},
    };
    WriteFiles();
    auto anim = LoadAnim();
    qorgame::CStaticObject3D* bar = anim->m_hint.Model(CGamePanelAnim::SHintSkip::kBar);
    ASSERT_NE(bar, nullptr);
    for (const Case& c : cases)
    {
        FovX = c.width;
        FovY = c.height;
        ScreenInsets.left = c.left;
        ScreenInsets.bottom = c.bottom;
        anim->ReInitChangeFov();
        ExpectNear(anim->m_tasksButton.m_pMain->GetPosition3D(), c.tasks, c.what);
        ExpectNear(anim->m_tasksButton.m_pNameLabel->GetPosition3D(), c.tasks, c.what);
        ExpectNear(anim->m_pBStrategy->GetPosition3D(), c.strategy, c.what);
        ExpectNear(anim->m_pLeftSide->GetPosition3D(), c.leftSide, c.what);
        ExpectNear(bar->GetPosition3D(), c.hintBar, c.what);
        EXPECT_NEAR(anim->m_mapButton.m_pMain->GetPosition3D().x, c.map, 1e-3f) << c.what;
        EXPECT_NEAR(anim->m_vecSway[0].pObject->GetPosition3D().x, c.sway, 1e-3f) << c.what;
        // The book frames go with the diary button; the mask's base follows the bar's side.
        EXPECT_NEAR(anim->m_diaryEffect.m_vecFrames[0]->GetPosition3D().z, c.tasks.z, 1e-3f) << c.what;
        EXPECT_NEAR(anim->m_hint.m_fFillBaseX, c.hintBar.x + 1.0f, 1e-3f) << c.what;
    }

    // The slide: buttons, sides and displays go down, the strategy button and the top decorations up.
    anim->RegisterSlideObjects();
    // Every slid object's x, y and z in one list.
    auto positions = [&]
    {
        std::vector<float> out;
        for (const CGamePanelAnim::SSlideRecord& record : anim->m_vecSlideRecords)
        {
            const Vec3f at = record.pObject->GetPosition3D();
            out.insert(out.end(), {at.x, at.y, at.z});
        }
        return out;
    };
    const std::vector<float> shown = positions();
    anim->SetHiddenPositions();
    const std::vector<float> hidden = positions();
    EXPECT_NE(hidden, shown);
    anim->SetShownPositions();
    anim->SlideOut(1.0f);
    EXPECT_EQ(positions(), hidden);
    anim->SlideIn(1.0f);
    EXPECT_EQ(positions(), shown);
    struct Moved
    {
        const char* what;
        qorgame::CBaseGeometryObject* object;
        float dz;
    };
    const Moved moved[] = {
        {"tasks", anim->m_tasksButton.m_pMain, -200}, {"book frame", anim->m_diaryEffect.m_vecFrames[5].get(), -200},
        {"left side", anim->m_pLeftSide, -200},       {"hint bar", bar, -200},
        {"strategy", anim->m_pBStrategy, 200},        {"right top", anim->m_pRightSideTop, 200}};
    for (const Moved& m : moved)
    {
        const float before = m.object->GetPosition3D().z;
        anim->SlideOut(0.5f);
        EXPECT_NEAR(m.object->GetPosition3D().z, before + m.dz / 2, 1e-3f) << m.what;
        anim->SlideIn(0.0f);
        EXPECT_NEAR(m.object->GetPosition3D().z, before + m.dz, 1e-3f) << m.what;
        anim->SetShownPositions();
    }

    // Release forgets the list, so a slide before it is rebuilt touches nothing freed; a second load works.
    anim->Release(0);
    EXPECT_TRUE(anim->m_vecSlideRecords.empty());
    anim->SlideOut(1.0f);
    anim->SetHiddenPositions();
    EXPECT_TRUE(anim->Load(L"gamepanelanim.xml", 9));
    anim->InitButtons(0x10001);
    anim->RegisterSlideObjects();
    EXPECT_FALSE(anim->m_vecSlideRecords.empty());
}

TEST_F(GamePanelAnimTest, RechargeDisplayDrawsIdleReadyOrCharging)
{
    WriteFiles();
    auto anim = LoadAnim();
    CButtonWidget ready(L"BHint");
    // Each drawing named by its model (the models sit at their own x): frame 401, icon 402, bar 403, mask 404.
    auto draws = [&]
    {
        std::string out;
        std::string model;
        for (const std::string& line : Recorder().journal)
        {
            const char* names[] = {"frame", "icon", "bar", "mask"};
            if (line.rfind("world", 0) == 0)
            {
                const int x = std::atoi(line.substr(line.find(' ') + 1).c_str());
                model = x >= 401 && x <= 404 ? names[x - 401] : "?";
                continue;
            }
            if (line == "material" || line.rfind("settings", 0) == 0)
            {
                continue;
            }
            out += (out.empty() ? "" : ", ") + (line.rfind("depth", 0) == 0 ? line : model + " " + line);
        }
        Recorder().journal.clear();
        for (const std::wstring& line : AnimJournal())
        {
            out += (out.empty() ? "" : ", ") + std::string(line.begin(), line.end());
        }
        AnimJournal().clear();
        return out;
    };
    struct Case
    {
        const char* what;
        bool show;
        bool withReady, readyVisible;
        float total, elapsed;
        std::string expected;
    };
    const std::string idle = "frame mesh full, icon mesh full";
    const std::string charging =
        "depth on push, mask truncTexture, bar mesh full, depth pop, frame mesh full, icon mesh full";
    const Case cases[] = {
        {"not shown: idle whatever the timers", false, true, true, 10, 5, idle},
        {"option off, ready button visible", true, true, true, 0, 0, "draw BHint"},
        {"option off, ready button hidden", true, true, false, 0, 0, idle},
        {"option off, no ready button", true, false, false, 0, 0, ""},
        {"recharged", true, true, true, 10, 10, "draw BHint"},
        {"charging", true, true, true, 10, 5, charging},
        {"one second left: no glow yet", true, true, true, 10, 9, charging},
        {"half a second left: the glow", true, true, true, 10, 9.5f,
         charging + ", bar overlay 0.666667, icon overlay 0.666667"},
    };
    draws();
    for (const Case& c : cases)
    {
        ready.SetVisible(c.readyVisible);
        anim->RenderHintDisplay(c.show, c.withReady ? &ready : nullptr, c.total, c.elapsed);
        EXPECT_EQ(draws(), c.expected) << c.what;
    }

    // The mask moves right by the fill width as the bar fills, the marker with it; ready puts it back.
    CGamePanelAnim::SHintSkip& hint = anim->m_hint;
    qorgame::CStaticObject3D* mask = hint.Model(CGamePanelAnim::SHintSkip::kMask);
    EXPECT_NEAR(hint.m_fFillWidth, 41.5f, 1e-3f);
    EXPECT_NEAR(mask->GetPosition3D().y, 805.0f, 1e-3f);
    EXPECT_NEAR(anim->m_skip.Model(CGamePanelAnim::SHintSkip::kBar)->GetPosition3D().y, 850.0f, 1e-3f);
    EXPECT_FALSE(mask->GetRender2D());
    const float base = hint.m_fFillBaseX;
    for (const auto& [fill, x] :
         {std::pair{1.0f, base}, std::pair{0.5f, base + 20.75f}, std::pair{0.05f, base + 39.425f}})
    {
        anim->SetHintFill(fill);
        EXPECT_NEAR(mask->GetPosition3D().x, x, 1e-3f) << fill;
    }
    anim->SetHintReady();
    EXPECT_NEAR(mask->GetPosition3D().x, base, 1e-3f);

    // Without the size model the fill width is 0: the mask never moves.
    WriteText("gamepanelanim.xml",
              "<Form Name=\"gamepanelanim\"><Component>" + Widget("BTasks", -400, -300) + "</Component></Form>");
    ASSERT_TRUE(anim->Load(L"gamepanelanim.xml", 9));
    EXPECT_EQ(anim->m_skip.m_fFillWidth, 0.0f);
    mask = anim->m_skip.Model(CGamePanelAnim::SHintSkip::kMask);
    const float skipBase = anim->m_skip.m_fFillBaseX;
    anim->SetSkipFill(0.0f);
    EXPECT_NEAR(mask->GetPosition3D().x, skipBase, 1e-3f);
}

TEST_F(GamePanelAnimTest, TheDemoDataHoldsTheBookTheDisplaysAndTheDecorations)
{
    qorfile::CBaseResourcesManager* resources = qorfile::CGlobalResourcesManagerGetInstance();
    resources->PushFolderResources(std::filesystem::path(QOR_DATA_ROOT_DIR).wstring().c_str(), qorfile::RESOURCE_ALL);
    resources->PushSubFolderResources(L"data\\models", qorfile::RESOURCE_MODEL);
    CGamePanelAnim anim;
    qortest::LogCapture log;
    ASSERT_TRUE(anim.Load(L"data\\interface\\gamepanel\\gamepanel.xml", 9));
    anim.InitButtons(0x10001);
    const std::string text = log.Text();
    EXPECT_EQ(text.find("CGamePanelAnim"), std::string::npos) << text;
    for (const auto& frame : anim.m_diaryEffect.m_vecFrames)
    {
        EXPECT_NE(frame, nullptr);
    }
    for (const CGamePanelAnim::SHintSkip* display : {&anim.m_hint, &anim.m_skip})
    {
        for (auto model : {CGamePanelAnim::SHintSkip::kFrame, CGamePanelAnim::SHintSkip::kIcon,
                           CGamePanelAnim::SHintSkip::kBar, CGamePanelAnim::SHintSkip::kMask})
        {
            EXPECT_NE(display->Model(model), nullptr) << model;
        }
    }
    EXPECT_EQ(anim.m_vecSway.size(), 2u);
    EXPECT_EQ(anim.m_diaryEffect.m_vecAnims.size(), 2u);
    EXPECT_EQ(anim.m_mapEffect.m_vecAnims.size(), 1u);
    // The diary and map buttons with their open-window widgets and captions.
    for (const CGamePanelAnim::SGamePanelButton* button : {&anim.m_diaryButton, &anim.m_mapButton})
    {
        EXPECT_NE(button->m_pMain, nullptr);
        EXPECT_NE(button->m_pSecond, nullptr);
        EXPECT_NE(button->m_pNameLabel, nullptr);
    }
}

TEST_F(GamePanelAnimTest, BackAndTopLayersDrawTheirPartsInOrder)
{
    WriteFiles();
    auto anim = LoadAnim();
    BindWidgets(*anim);
    CButtonWidget left(L"gp_left_side"), right(L"gp_right_side"), leftTop(L"gp_left_side_top"),
        rightTop(L"gp_right_side_top");
    anim->m_pLeftSide = &left;
    anim->m_pRightSide = &right;
    anim->m_pLeftSideTop = &leftTop;
    anim->m_pRightSideTop = &rightTop;
    anim->m_bStrategyShown = 1;
    Take();
    anim->RenderBack();
    anim->RenderTop();
    EXPECT_EQ(Take(), "draw BStrategy; draw gp_left_side; draw gp_right_side; draw gp_left_side_top; "
                      "draw gp_right_side_top");
    // Without its parts a layer draws nothing and does not fail.
    anim->m_pLeftSide = anim->m_pRightSide = anim->m_pLeftSideTop = anim->m_pRightSideTop = nullptr;
    anim->m_pBStrategy = nullptr;
    anim->RenderBack();
    anim->RenderTop();
    EXPECT_EQ(Take(), "");
}

// The panel's frame updates the whole form and then the buttons: a press and release over a button's widget must
// reach the button, so that its window opens once.
TEST_F(GamePanelAnimTest, AReleaseOnAButtonThroughThePanelsFrameOpensItsWindowOnce)
{
    struct Case
    {
        const char* what;
        float x, z;
        const char* opens;
    };
    const Case cases[] = {
        {"diary", -380.0f, -220.0f, "OpenDiary"},
        {"map", 380.0f, -220.0f, "OpenMap"},
    };
    WriteFiles();
    auto button = [](const char* name, int x)
    {
        return std::string("<Background Name=\"") + name + "\"><BaseProperty><TriggerMouse3D><Rect x=\"" +
               std::to_string(x) + "\" y=\"-200\" w=\"40\" h=\"40\"/></TriggerMouse3D></BaseProperty></Background>";
    };
    WriteText("gamepanelanim.xml", "<Form Name=\"gamepanelanim\"><Component>" + button("BDnevnik", -400) +
                                       button("BMap", 360) + "</Component></Form>");
    for (const Case& c : cases)
    {
        CGamePanel panel;
        panel.m_pAnim = LoadAnim();
        CButtonsEpisod episode;
        panel.SetEpisode(&episode);
        objtest::CScriptedMouse mouse;
        mouse.position = Pixel(c.x, c.z);
        Take();
        for (const char* frame : {"", "1", "2", "4", "", ""})
        {
            mouse.frame = frame;
            panel.Update(0.02f, nullptr);
        }
        const std::string journal = Take();
        size_t opened = 0;
        for (size_t at = journal.find(c.opens); at != std::string::npos; at = journal.find(c.opens, at + 1))
        {
            ++opened;
        }
        EXPECT_EQ(opened, 1u) << c.what << ": " << journal;
        panel.SetEpisode(nullptr);
    }
}
