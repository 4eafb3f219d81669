// The panel's animated buttons over the recording render system, with a form, a decoration file and models written
// by the test: the load and its failures, the diary and map buttons by episode state, the book's attention run, the
// name labels, the pointer test and the strategy button.

#include "GamePanelAnimFixture.h"

using namespace animtest;

TEST_F(GamePanelAnimTest, LoadReadsTheDecorationsAndBindsTheParts)
{
    struct Case
    {
        const char* what;
        std::string decorations; // empty: no file
        size_t sway;
        size_t bookAnims;
        size_t mapAnims;
        bool partsBound;
    };
    const Case cases[] = {
        {"every kind of element", kDecorations, 2, 2, 1, true},
        {"no file", "", 0, 0, 0, false},
        {"no Objects", "<Things><Object><Properties Name='x' Side='Left'/></Object></Things>", 0, 0, 0, false},
    };
    for (const Case& c : cases)
    {
        std::filesystem::remove_all(dir / "game/data");
        WriteFiles(c.decorations);
        // A wide screen shows whether the first layout ran.
        FovX = 1536.0f;
        CGamePanelAnim anim;
        qortest::LogCapture log;
        ASSERT_TRUE(anim.Load(L"gamepanelanim.xml", 9)) << c.what;
        const std::string text = log.Text();
        EXPECT_EQ(anim.m_vecSway.size(), c.sway) << c.what;
        ASSERT_NE(anim.m_tasksButton.m_pMain, nullptr) << c.what;
        EXPECT_EQ(std::wstring(anim.m_tasksButton.m_pNameLabel->GetName()), L"BTasksName") << c.what;
        EXPECT_EQ(anim.m_pLeftSide != nullptr, c.partsBound) << c.what;
        EXPECT_EQ(anim.m_pBStrategy != nullptr, c.partsBound) << c.what;
        EXPECT_EQ(anim.m_bStrategyShown, c.partsBound ? 1 : 0) << c.what;
        EXPECT_EQ(anim.m_hint.Model(CGamePanelAnim::SHintSkip::kBar) != nullptr, c.partsBound) << c.what;
        EXPECT_EQ(anim.m_tasksButton.m_pMain->GetPosition3D().x, c.partsBound ? -485.0f : -400.0f) << c.what;
        anim.InitButtons(0x10001);
        EXPECT_EQ(anim.m_diaryEffect.m_vecAnims.size(), c.bookAnims) << c.what;
        EXPECT_EQ(anim.m_mapEffect.m_vecAnims.size(), c.mapAnims) << c.what;
        EXPECT_EQ(anim.m_diaryEffect.m_vecFrames.size(), 24u) << c.what;
        if (c.sway != 0)
        {
            // "Left" exactly is the left half; "left" is not. The object without a side is dropped, named.
            EXPECT_EQ(std::wstring(anim.m_vecSway[0].pObject->GetName()), L"leaf_left");
            EXPECT_EQ(anim.m_vecSway[0].nSide, -1);
            EXPECT_EQ(std::wstring(anim.m_vecSway[1].pObject->GetName()), L"leaf_lower");
            EXPECT_EQ(anim.m_vecSway[1].nSide, 1);
            EXPECT_NE(text.find("Object leaf_none has no Side"), std::string::npos) << text;
            EXPECT_EQ(anim.m_diaryEffect.m_vecAnims[0].bSelOnly, 0);
            EXPECT_EQ(anim.m_diaryEffect.m_vecAnims[1].bSelOnly, 1);
            EXPECT_FALSE(anim.m_pLeftDecorShadow->GetRender2D());
            EXPECT_FALSE(anim.m_pRightDecorShadow->GetRender2D());
        }
    }

    // The form itself failing fails the load.
    std::filesystem::remove(dir / "game/gamepanelanim.xml");
    qorfile::CGlobalResourcesManagerGetInstance()->ClearCache();
    CGamePanelAnim anim;
    qortest::LogCapture log;
    EXPECT_FALSE(anim.Load(L"gamepanelanim.xml", 9));
    EXPECT_NE(log.Text().find("Init form GamePanelAnim"), std::string::npos);
}

TEST_F(GamePanelAnimTest, MissingBookFramesStayEmptyAndDrawNothing)
{
    WriteFiles(kDecorations, {3, 17});
    auto anim = LoadAnim();
    const auto& frames = anim->m_diaryEffect.m_vecFrames;
    ASSERT_EQ(frames.size(), 24u);
    for (size_t i = 0; i < frames.size(); ++i)
    {
        EXPECT_EQ(frames[i] == nullptr, i == 2 || i == 16) << i;
    }
    Recorder().Take();
    anim->m_diaryEffect.m_nFrame = 2;
    anim->m_diaryEffect.RenderFrame(0);
    EXPECT_EQ(Recorder().Take(), "");
    anim->m_diaryEffect.m_nFrame = 3;
    anim->m_diaryEffect.RenderFrame(0);
    EXPECT_NE(Recorder().Take().find("-596"), std::string::npos) << "the fourth frame sits at x -596";
}

TEST_F(GamePanelAnimTest, DiaryButtonFollowsTheEpisodeState)
{
    const std::string opens = "sound I_Otkrytie_dnevnika; RunAction a_delete_hint_dnevnik 0; ClearState BDnevnik; "
                              "StopHintMarks panel; ClearHeldItem 1 panel; OpenDiary";
    struct Case
    {
        const char* what;
        int32_t state;
        bool clickMain, clickSecond;
        int32_t blockClicks;
        float fade;
        std::string journal;
        int32_t frame;      // -1: not checked
        int32_t afterClose; // the episode's window after closing
    };
    const Case cases[] = {
        // In play the book opens the diary, after the panel has stopped its marks and taken back the held item.
        {"playing", 1, true, false, 0, 0.0f, opens, -1, 0},
        {"playing, state 16", 16, true, false, 0, 0.0f, opens, -1, 0},
        {"blocked clicks keep it shut", 1, true, false, 1, 0.0f, "", -1, 0},
        {"another state: only the click's own work", 5, true, false, 0, 0.0f,
         "sound I_Otkrytie_dnevnika; RunAction a_delete_hint_dnevnik 0; ClearState BDnevnik", -1, 0},
        // Open: the close widget closes it, blocked or not; the book itself does nothing.
        {"open, close clicked", 8, false, true, 0, 0.0f, "ClearState BDnevnikClose; CloseDiary", -1, 0},
        {"open, close clicked while blocked", 8, false, true, 1, 0.0f, "ClearState BDnevnikClose; CloseDiary", -1, 0},
        {"open, book clicked", 8, true, false, 0, 0.0f, "", -1, 0},
        // Opening and closing: the book follows the window's fade, half again as fast.
        {"opening at half fade", 7, true, false, 0, 0.5f, "", 17, 0},
        {"closing at full fade", 9, false, true, 0, 1.0f, "", 23, 0},
        {"closing at no fade", 9, false, false, 0, 0.0f, "", 0, 0},
        // Over the map: the map closes and the diary opens after it.
        {"map open", 13, true, false, 0, 0.0f,
         "sound I_Otkrytie_dnevnika; RunAction a_delete_hint_dnevnik 0; ClearState BDnevnik; CloseMap", -1, 7},
    };
    WriteFiles();
    auto anim = LoadAnim();
    BindWidgets(*anim);
    for (const Case& c : cases)
    {
        CButtonsEpisod episode;
        episode.state = c.state;
        diary->fade = c.fade;
        diaryMain.clicked = c.clickMain;
        diarySecond.clicked = c.clickSecond;
        diaryLabel.SetAlpha(0.7f);
        Take();
        anim->UpdateDiaryButton(0.1f, nullptr, &episode, L"", false, c.blockClicks);
        EXPECT_EQ(Take(), c.journal) << c.what;
        if (c.frame >= 0)
        {
            EXPECT_EQ(anim->m_diaryEffect.m_nFrame, c.frame) << c.what;
        }
        EXPECT_EQ(episode.iWindowAfterClose, c.afterClose) << c.what;
        if (c.journal.find("ClearState") != std::string::npos)
        {
            EXPECT_EQ(diaryLabel.GetAlpha(), 0.0f) << c.what << ": the caption goes at the click";
        }
    }
}

TEST_F(GamePanelAnimTest, MapButtonFollowsTheEpisodeState)
{
    const std::string opens = "sound I_Otkrytie_dnevnika; RunAction a_delete_hint_button_map 0; ClearState BMap; "
                              "StopHintMarks panel; ClearHeldItem 1 panel; OpenMap";
    struct Case
    {
        const char* what;
        int32_t state;
        bool clickMain, clickSecond, underMain, underSecond;
        int32_t blockClicks;
        std::string journal;
        int32_t animMode;
        int32_t afterClose;
    };
    const Case cases[] = {
        {"playing", 1, true, false, false, false, 0, opens, 3, 0},
        {"playing, state 16, blocked clicks are not the map's", 16, true, false, true, false, 1, opens, 4, 0},
        {"diary open: it closes and the map opens after it", 8, true, false, false, false, 0,
         "sound I_Otkrytie_dnevnika; RunAction a_delete_hint_button_map 0; ClearState BMap; CloseDiary", 3, 12},
        {"open: the close widget closes it", 13, false, true, false, true, 0, "ClearState BMapClose; CloseMap", 4, 0},
        {"open: the button itself does nothing", 13, true, false, true, false, 0, "", 3, 0},
        {"opening: only the decorations", 12, true, true, true, false, 0, "", 4, 0},
        {"closing: only the decorations", 14, true, true, false, false, 0, "", 3, 0},
    };
    WriteFiles();
    auto anim = LoadAnim();
    BindWidgets(*anim);
    for (const Case& c : cases)
    {
        CButtonsEpisod episode;
        episode.state = c.state;
        mapMain.clicked = c.clickMain;
        mapSecond.clicked = c.clickSecond;
        mapMain.under = c.underMain;
        mapSecond.under = c.underSecond;
        Take();
        anim->UpdateMapButton(0.1f, nullptr, &episode, L"", false, c.blockClicks);
        EXPECT_EQ(Take(), c.journal) << c.what;
        EXPECT_EQ(anim->m_mapEffect.m_nAnimMode, c.animMode) << c.what;
        EXPECT_EQ(episode.iWindowAfterClose, c.afterClose) << c.what;
    }
    // Without an episode nothing happens.
    mapMain.clicked = true;
    anim->UpdateMapButton(0.1f, nullptr, nullptr, L"", false, 0);
    EXPECT_EQ(Take(), "");
}

TEST_F(GamePanelAnimTest, TutorialRestrictionAndSaveFlagsSilenceAButton)
{
    WriteFiles();
    auto anim = LoadAnim();
    BindWidgets(*anim);
    CButtonsEpisod episode;
    struct Case
    {
        const wchar_t* allowed;
        bool diaryReacts, mapReacts;
    };
    const Case cases[] = {{L"hint_button_map", false, true}, {L"hint_button_dnevnik", true, false}};
    for (const Case& c : cases)
    {
        diaryMain.clicked = mapMain.clicked = true;
        diaryMain.under = true;
        diaryLabel.SetAlpha(0.5f);
        Take();
        anim->UpdateButtons(0.1f, nullptr, &episode, c.allowed, true, 0);
        const std::string journal = Take();
        EXPECT_EQ(journal.find("OpenDiary") != std::string::npos, c.diaryReacts) << journal;
        EXPECT_EQ(journal.find("OpenMap") != std::string::npos, c.mapReacts) << journal;
        if (!c.diaryReacts)
        {
            EXPECT_EQ(diaryLabel.GetAlpha(), 0.5f) << "the caption is not even faded";
        }
    }

    // Without the diary or the map in the save, that button is hidden, silent and not picked.
    for (bool diaryFlag : {false, true})
    {
        qorgame::SEpisodeSaveInfo& save = qorgame::GetCurrentPlayer().GetCurrentEpisode();
        save.DnevnikEnabled = diaryFlag;
        save.MapEnabled = !diaryFlag;
        diaryMain.clicked = mapMain.clicked = true;
        diaryMain.picked = mapMain.picked = true;
        Take();
        anim->UpdateButtons(0.1f, nullptr, &episode, L"", false, 0);
        anim->RenderDiaryButton(&episode);
        anim->RenderMapButton(&episode);
        const std::string journal = Take();
        CGamePanelAnim::SGamePanelButton& off = diaryFlag ? anim->m_mapButton : anim->m_diaryButton;
        EXPECT_EQ(off.m_bVisible, 0);
        EXPECT_EQ(off.m_bPickable, 0);
        EXPECT_FALSE(off.Pick(nullptr, 0));
        EXPECT_EQ(journal.find(diaryFlag ? "BMap" : "BDnevnik"), std::string::npos) << journal;
        EXPECT_NE(journal.find(diaryFlag ? "OpenDiary" : "OpenMap"), std::string::npos) << journal;
        diaryMain.picked = mapMain.picked = false;
    }
}

TEST_F(GamePanelAnimTest, AttentionRunTimeline)
{
    WriteFiles();
    auto anim = LoadAnim();
    BindWidgets(*anim);
    CButtonsEpisod episode;
    anim->PlayDiaryAttention();
    EXPECT_EQ(Take(), "sound I_Otkrytie_dnevnika");
    EXPECT_EQ(anim->m_diaryEffect.m_fTime, 5.0f);

    // One step of 0.1 s a character: the frame as a letter ('a' closed, 'x' the last of 24), 'S' where the closing
    // sound plays. The book opens over the first half second, stays open, closes over the last half second.
    std::string frames;
    std::string sounds;
    for (int step = 0; step < 50; ++step)
    {
        anim->UpdateDiaryButton(0.1f, nullptr, &episode, L"", false, 0);
        frames += static_cast<char>('a' + anim->m_diaryEffect.m_nFrame);
        sounds += Take() == "sound I_Zakrytie_dnevnika" ? 'S' : '.';
    }
    EXPECT_EQ(frames, "ejotx" + std::string(40, 'x') + "tojea");
    // The clock is a float: after 42 steps of 0.1 s it still reads a hair over 0.8, so the sound falls in the
    // next frame, once.
    EXPECT_EQ(sounds, std::string(42, '.') + "S" + std::string(7, '.'));
    // The same hair is left after 50 steps; the next frame ends the run.
    EXPECT_GT(anim->m_diaryEffect.m_fTime, 0.0f);
    anim->UpdateDiaryButton(0.1f, nullptr, &episode, L"", false, 0);
    EXPECT_EQ(anim->m_diaryEffect.m_fTime, 0.0f);
    EXPECT_EQ(anim->m_diaryEffect.m_nFrame, 0);
    EXPECT_EQ(Take(), "");

    // During the run the open book opens the diary.
    anim->PlayDiaryAttention();
    Take();
    anim->UpdateDiaryButton(1.0f, nullptr, &episode, L"", false, 0);
    diarySecond.clicked = true;
    anim->UpdateDiaryButton(0.1f, nullptr, &episode, L"", false, 0);
    EXPECT_EQ(Take(), "sound I_Otkrytie_dnevnika; RunAction a_delete_hint_dnevnik 0; ClearState BDnevnikClose; "
                      "StopHintMarks panel; ClearHeldItem 1 panel; OpenDiary");
    // The diary showing in the last half second ends the run with the book open, and no closing sound.
    episode.state = 7;
    anim->UpdateDiaryButton(3.5f, nullptr, &episode, L"", false, 0);
    EXPECT_EQ(Take(), "");
    EXPECT_EQ(anim->m_diaryEffect.m_fTime, 0.0f);
    EXPECT_EQ(anim->m_diaryEffect.m_nFrame, 23);
}

TEST_F(GamePanelAnimTest, NameLabelFadesWithThePointer)
{
    WriteFiles();
    auto anim = LoadAnim();
    BindWidgets(*anim);
    objtest::CScriptedMouse mouse;
    CGamePanelAnim::SGamePanelButton& button = anim->m_diaryButton;
    struct Step
    {
        bool underMain, underSecond, touch;
        float alpha;
    };
    const Step steps[] = {
        {true, false, false, 0.15f},  {true, false, false, 0.3f},   {false, true, false, 0.45f},
        {true, false, false, 0.6f},   {true, false, false, 0.75f},  {true, false, false, 0.9f},
        {true, false, false, 1.0f},   {false, false, false, 0.75f}, {false, false, false, 0.5f},
        {false, false, false, 0.25f}, {false, false, false, 0.0f},  {false, false, false, 0.0f},
        {true, false, false, 0.15f},  {true, false, true, 0.0f},
    };
    int index = 0;
    for (const Step& s : steps)
    {
        diaryMain.under = s.underMain;
        diarySecond.under = s.underSecond;
        mouse.touch = s.touch;
        button.UpdateNameLabel(0.1f);
        EXPECT_NEAR(diaryLabel.GetAlpha(), s.alpha, 1e-5f) << "step " << index++;
    }
    // Drawn only while it shows and the pointer is not a touch.
    Take();
    for (bool touch : {true, false})
    {
        mouse.touch = touch;
        for (float alpha : {0.0f, 0.4f})
        {
            diaryLabel.SetAlpha(alpha);
            button.RenderNameLabel();
        }
    }
    EXPECT_EQ(Take(), "draw BDnevnikName");
}

TEST_F(GamePanelAnimTest, PointerTestInItsOrder)
{
    WriteFiles();
    auto anim = LoadAnim();
    BindWidgets(*anim);
    struct Case
    {
        const char* what;
        CButtonWidget* picked;
        int32_t state; // 0: no episode
        bool run, strategyShown, answer;
    };
    const Case cases[] = {
        {"book in play", &diaryMain, 1, false, true, true},
        {"book while the diary shows", &diaryMain, 8, false, true, false},
        {"close widget while the diary shows", &diarySecond, 9, false, true, true},
        {"close widget in play", &diarySecond, 1, false, true, false},
        {"close widget during a run", &diarySecond, 1, true, true, true},
        {"book without an episode", &diaryMain, 0, false, true, false},
        {"strategy", &strategy, 1, false, true, true},
        {"hidden strategy", &strategy, 1, false, false, false},
        {"map", &mapMain, 1, false, true, true},
        {"map's close widget", &mapSecond, 13, false, true, false},
        {"tasks", &tasksMain, 1, false, true, true},
    };
    for (const Case& c : cases)
    {
        CButtonsEpisod episode;
        episode.state = c.state;
        c.picked->picked = true;
        anim->m_diaryEffect.m_fTime = c.run ? 2.0f : 0.0f;
        anim->m_bStrategyShown = c.strategyShown ? 1 : 0;
        EXPECT_EQ(anim->IsCursorOverButtons(nullptr, false, false, false, c.state != 0 ? &episode : nullptr), c.answer)
            << c.what;
        c.picked->picked = false;
    }
}

TEST_F(GamePanelAnimTest, StrategyButtonOpensTheGuideOrTheMessage)
{
    WriteFiles();
    auto anim = LoadAnim();
    BindWidgets(*anim);
    qortest::SShellWindowJournal windows;
    qortest::ShellWindowJournal() = &windows;
    g_pCurrentLogic = nullptr;
    auto game = std::make_unique<CGame>();
    auto registerWindow = [&](const wchar_t* name)
    {
        game->m_windowFactory.RegisterObject<qortest::CRecordingShellWindow>(name);
        ASSERT_TRUE(game->RegisterWindowPr(name, name, 0x90009, 0, 0));
    };
    CButtonsEpisod episode;

    // The guide is not registered: the message window gets the caution texts and opens.
    registerWindow(L"GameMsgWindow");
    ASSERT_TRUE(game->LoadWindowPr(game->GetWindowInfo(L"GameMsgWindow")));
    strategy.clicked = true;
    anim->UpdateStrategyButton(0.1f, nullptr, &episode);
    EXPECT_EQ(Take(), "ClearState BStrategy");
    EXPECT_NE(std::find(windows.lines.begin(), windows.lines.end(),
                        L"GameMsgWindow SetKeys t_gmsgwnd_title_caution t_gmsgwnd_msg_content_after_main_game"),
              windows.lines.end());
    EXPECT_TRUE(CGame::IsWindowOpen(L"GameMsgWindow"));
    game->CloseWindow(L"GameMsgWindow");

    registerWindow(L"GuideWindow");
    strategy.clicked = true;
    anim->UpdateStrategyButton(0.1f, nullptr, &episode);
    EXPECT_TRUE(CGame::IsWindowOpen(L"GuideWindow"));
    game->CloseWindow(L"GuideWindow");
    Take();

    // With the diary or the map on screen the button is neither shown nor updated.
    for (int32_t state : {7, 8, 12, 13})
    {
        episode.state = state;
        strategy.clicked = true;
        anim->UpdateStrategyButton(0.1f, nullptr, &episode);
        anim->RenderStrategyButton();
        EXPECT_EQ(anim->m_bStrategyShown, 0) << state;
        EXPECT_EQ(Take(), "") << state;
    }
    EXPECT_FALSE(CGame::IsWindowOpen(L"GuideWindow"));
    game.reset();
    qortest::ShellWindowJournal() = nullptr;
    g_pCurrentLogic = logic.get();

    // A new game: hidden only on a touch screen in the first menu scene.
    objtest::CScriptedMouse mouse;
    struct Case
    {
        bool touch;
        const wchar_t* scene;
        uint8_t shown;
    };
    for (const Case& c :
         {Case{true, L"e1back_mm.xml", 0}, Case{true, L"e1back.xml", 1}, Case{false, L"e1back_mm.xml", 1}})
    {
        mouse.touch = c.touch;
        episode.topScene = c.scene;
        anim->m_bStrategyShown = 7;
        anim->OnEpisodeChanged(&episode);
        EXPECT_EQ(anim->m_bStrategyShown, c.shown);
    }
}
