// The debug overlay's widgets and the interface's forms, models and emitters load from the demo's files.

#include "DemoDataFixture.h"

using namespace qortest::demodata;

TEST_F(DemoData, TheOverlayWidgetsLoadFromTheirFile)
{
    RegisterFonts();
    TiXmlDocumentW document(L"data/xml/fps.xml");
    ASSERT_TRUE(document.LoadFile());
    TiXmlElement* overlay = document.RootElement()->FirstChildElement();
    ASSERT_NE(overlay, nullptr);
    qorgame::CGUILabel label;
    qorgame::CGUIEditBox console;
    qorgame::CGUIListBox list;
    qortest::LogCapture log;
    EXPECT_TRUE(label.Load(overlay->FirstChildElement("Label"), 0x10001));
    EXPECT_TRUE(console.Load(overlay->FirstChildElement("EditBox"), 0x10001));
    EXPECT_TRUE(list.Load(overlay->FirstChildElement("ListBox"), 0x10001));
    // Every font, render setting and model the widgets name is found.
    const std::string text = log.Text();
    EXPECT_EQ(text.find("ERROR"), std::string::npos) << text;
    EXPECT_EQ(text.find("WARNING"), std::string::npos) << text;
}

// Every form the game loads before its main menu (the registered windows, the panel and its side windows, the help
// window) loads through the engine's form with the registry's flags; every model the forms, the main menu, the hint
// menu and the help window take by name is in its mesh file; the panel's dialogue file and the emitter states load.
TEST_F(DemoData, TheInterfaceFormsModelsAndEmittersLoad)
{
    RegisterFonts();
    qortest::LogCapture log;
    const wchar_t* const forms[] = {
        L"data\\interface\\mainmenu\\mainmenu.xml",
        L"data\\interface\\windows\\optionsmenu.xml",
        L"data\\interface\\windows\\badwindowmode.xml",
        L"data\\interface\\windows\\creditsmenu.xml",
        L"data\\interface\\windows\\exitmenu.xml",
        L"data\\interface\\windows\\userdestroymenu.xml",
        L"data\\interface\\windows\\nosound.xml",
        L"data\\interface\\windows\\selectdifficultymenu.xml",
        L"data\\interface\\windows\\customdifficultymenu.xml",
        L"data\\interface\\windows\\winmenu.xml",
        L"data\\interface\\windows\\playmenu.xml",
        L"data\\interface\\windows\\extrasmenuext.xml",
        L"data\\interface\\windows\\guidewnd.xml",
        L"data\\interface\\windows\\selecthintmenu.xml",
        L"data\\interface\\windows\\escmenu.xml",
        L"data\\interface\\windows\\taskmenu.xml",
        L"data\\interface\\windows\\achievementmenu.xml",
        L"data\\interface\\sidebarwindow\\achievementmovemenu.xml",
        L"data\\interface\\text\\dialoginterface.xml",
        L"data\\interface\\text\\rolikinterfacemenu.xml",
        L"data\\interface\\windows\\beyondmenu.xml",
        L"data\\interface\\windows\\gamemessagewindow.xml",
        L"data\\interface\\windows\\congratulationsmenu.xml",
        L"data\\interface\\windows\\gamestartovermenu.xml",
        L"data\\interface\\gamepanel\\gamepanel.xml",
        L"data\\interface\\text\\helpmessagewindow.xml",
        L"data\\interface\\sidebarwindow\\bookksmovemenu.xml",
        L"data\\interface\\sidebarwindow\\collectionmovemenu.xml",
        L"data\\interface\\sidebarwindow\\ghostobjectmovemenu.xml",
        L"data\\interface\\sidebarwindow\\magicmachinemovemenu.xml",
        L"data\\interface\\sidebarwindow\\taskmovemenu.xml",
        L"data\\interface\\bookks\\bookkslevelmm.xml",
        L"data\\interface\\bookks\\page\\p001.xml",
        L"data\\interface\\bookks\\page\\p002.xml",
    };
    for (const wchar_t* file : forms)
    {
        qorgame::CGUIForm form;
        EXPECT_TRUE(form.Load(file, 0x90009)) << WideToUtf8String(file);
        form.Release(0);
    }
    // The children the windows bind by name are there.
    const std::vector<std::pair<const wchar_t*, std::vector<const wchar_t*>>> children = {
        {L"data\\interface\\mainmenu\\mainmenu.xml",
         {L"MainMenuBack", L"B_play", L"B_options", L"B_extras", L"B_quit", L"NameUser", L"Privet"}},
        {L"data\\interface\\windows\\playmenu.xml",
         {L"BGame", L"BBonus", L"BGameCollection", L"BBonusCollection", L"BClose", L"BStartNewSE", L"BStartNewCE"}},
        {L"data\\interface\\gamepanel\\gamepanel.xml",
         {L"gp_bottom", L"gp_hog_panel", L"gp_hog_panel_dark", L"gp_right_Top", L"BLeft", L"BRight", L"BMenu", L"BHint",
          L"BSkip", L"BPlus", L"BReload", L"B_Move", L"LTextCountPredmets", L"LHogListCount", L"LHogName"}},
        {L"data\\interface\\text\\helpmessagewindow.xml", {L"LHelpMessage", L"Close"}},
        // The message box's words stand on a plate of their own (the extras' refusal read straight over the page).
        {L"data\\interface\\windows\\gamemessagewindow.xml",
         {L"Window", L"GameMsgWnd_LTitleWnd", L"GameMsgWnd_LGameMsg", L"GameMsgWnd_BtOk"}},
        {L"data\\interface\\text\\dialoginterface.xml", {L"BSkip"}},
        {L"data\\interface\\text\\rolikinterfacemenu.xml", {L"BSkip"}},
        {L"data\\interface\\sidebarwindow\\achievementmovemenu.xml",
         {L"window", L"icotop", L"icobottom", L"closewindow", L"textachievement", L"titleachievements"}},
        {L"data\\interface\\sidebarwindow\\bookksmovemenu.xml",
         {L"window", L"icobottom", L"closewindow", L"bookkstext", L"bookkscount", L"ico"}},
        {L"data\\interface\\sidebarwindow\\collectionmovemenu.xml",
         {L"Window", L"ICOBottom", L"CloseWindow", L"CollectionText", L"CollectionCount", L"ICO_01", L"ICO_06",
          L"ICO_08"}},
        {L"data\\interface\\sidebarwindow\\ghostobjectmovemenu.xml",
         {L"Window", L"ICOBottom", L"CloseWindow", L"GhostText", L"GhostCount", L"ICO_01", L"ICO_02"}},
        {L"data\\interface\\sidebarwindow\\magicmachinemovemenu.xml",
         {L"Window", L"ICOBottom", L"CloseWindow", L"MagicMachineText", L"MagicMachineCount", L"ICO"}},
        {L"data\\interface\\sidebarwindow\\taskmovemenu.xml",
         {L"Window", L"ICO", L"CloseWindow", L"TaskText", L"TaskTitle", L"ICOTop", L"ICOFin"}},
        {L"data\\interface\\windows\\guidewnd.xml",
         {L"Guide_BtMenu", L"Guide_BtNextImg", L"Guide_BtPrevImg", L"Guide_BtOpenContent", L"Guide_BtChapter0",
          L"Guide_BtChapter1", L"Guide_BkgBlackModel", L"Guide_LPage", L"Guide_LGuideText", L"Guide_LGuideTextSmall",
          L"Guide_LSmallPic1", L"Guide_LSmallPic6", L"Guide_LCloseBigPic"}},
        {L"data\\interface\\windows\\optionsmenu.xml", {L"IcoLanguage", L"BLangMinus", L"BLangPlus"}},
        {L"data\\interface\\bookks\\bookkslevelmm.xml",
         {L"BOpenBook", L"BCloseBook", L"BLeftBook", L"BLeftBookPage", L"BRightBook", L"BRightBookPage",
          L"BookNumerationBottom", L"BookNumerationLeft", L"BookNumerationRight"}},
        {L"data\\interface\\windows\\creditsmenu.xml",
         {L"Line", L"BLeft", L"BRight", L"BOk", L"t_Developer", L"t_DeveloperQOR"}},
    };
    for (const auto& [file, names] : children)
    {
        qorgame::CGUIForm form;
        ASSERT_TRUE(form.Load(file, 0x90009)) << WideToUtf8String(file);
        for (const wchar_t* child : names)
        {
            EXPECT_NE(form.GetChild(child), nullptr) << WideToUtf8String(file) << " " << WideToUtf8String(child);
        }
        form.Release(0);
    }
    // Buttons the forms leave out because they would do nothing here: the main menu's (no link to open, no window to
    // switch players) and the pause menu's Collection (the game binds no window to that choice).
    const std::pair<const wchar_t*, std::vector<const wchar_t*>> absent[] = {
        {L"data\\interface\\mainmenu\\mainmenu.xml", {L"B_moregames", L"B_changePlayer"}},
        {L"data\\interface\\windows\\escmenu.xml", {L"BCollection"}},
    };
    for (const auto& [file, names] : absent)
    {
        qorgame::CGUIForm form;
        ASSERT_TRUE(form.Load(file, 0x90009)) << WideToUtf8String(file);
        for (const wchar_t* child : names)
        {
            EXPECT_EQ(form.GetChild(child), nullptr) << WideToUtf8String(file) << " " << WideToUtf8String(child);
        }
        form.Release(0);
    }

    struct Models
    {
        const wchar_t* file;
        std::vector<const wchar_t*> names;
    };
    const Models models[] = {
        {L"main_menu.qorm",
         {L"mm_back", L"mm_start_caption", L"mm_start_line", L"s_logoce", L"s_logoblikce", L"mm_moon_glow",
          L"mm_star_blink", L"mm_hill_fog"}},
        {L"hintmenu.qorm",
         {L"hm_tl", L"hm_tc", L"hm_tr", L"hm_cl", L"hm_cc", L"hm_cr", L"hm_bl", L"hm_bc", L"hm_br", L"hm_arrow"}},
        {L"help_text.qorm", {L"ico_01"}},
        {L"achievement_move_window.qorm", {L"ico"}},
        {L"morfing_effect.QORM", {L"A_morfEffectOverlay"}},
        {L"guide_window.qorm",
         {L"b_screen_small_01", L"b_screen_small_02", L"b_screen_small_03", L"b_screen_small_04", L"b_screen_small_05",
          L"b_screen_small_06", L"s_screen_big"}},
        {L"extras_window.qorm", {L"ico_achievements", L"s_line_achievements"}},
        {L"achievements_window.qorm", {L"ico", L"icobottom", L"icotop", L"icofinbottom", L"icofin", L"s_line"}},
        {L"tasks_window.qorm", {L"ico", L"icotop", L"icofinbottom", L"icofin", L"s_line"}},
        {L"credits.qorm", {L"cr_line"}},
        {L"options.qorm", {L"opt_langico"}},
    };
    for (const Models& m : models)
    {
        for (const wchar_t* name : m.names)
        {
            qorgame::CStaticObject3D object;
            EXPECT_TRUE(object.LoadModel(m.file, name, 0x10009))
                << WideToUtf8String(m.file) << " " << WideToUtf8String(name);
            object.Release(1);
        }
    }

    // The extras window's entry points and track-row points, and the books' slot points.
    const std::pair<const wchar_t*, const wchar_t*> pointSets[] = {{L"extras_window.qorp", L"p_ico_achievements"},
                                                                   {L"extras_window.qorp", L"p_trackname"},
                                                                   {L"achievements_window.qorp", L"p_ico"},
                                                                   {L"tasks_window.qorp", L"p_ico"}};
    for (const auto& [file, name] : pointSets)
    {
        qorgame::CPointObject3D points;
        EXPECT_TRUE(points.LoadModel(file, name, 9)) << WideToUtf8String(file) << " " << WideToUtf8String(name);
        EXPECT_GT(points.GetCountPoints(), 0u) << WideToUtf8String(name);
        points.Release(1);
    }
    // The books' and the notices' icons (achievements 1 to 22, goals 1 to 23), the guide's screenshots and the
    // options' language icons.
    std::vector<std::wstring> menuPictures;
    for (int n = 1; n <= 23; ++n)
    {
        menuPictures.push_back(Utf8ToWideString(Numbered("tasks_window_zadanie_%.2d.tga", n)));
        if (n <= 22)
        {
            menuPictures.push_back(Utf8ToWideString(Numbered("achievements_window_ico_%.1d.tga", n)));
        }
        if (n <= 5)
        {
            menuPictures.push_back(Utf8ToWideString(Numbered("scr%.3d.jpg", n)));
        }
    }
    for (const std::string& language : config.languages)
    {
        menuPictures.push_back(Utf8ToWideString("langico_" + language + ".tga"));
    }
    for (const std::wstring& picture : menuPictures)
    {
        qorcore::CTexture texture;
        EXPECT_TRUE(rs->LoadTexture(picture.c_str(), texture, 0x10000, QOR_USAGE_DEFAULT)) << WideToUtf8String(picture);
    }

    qorgame::CDialogManager dialogs;
    EXPECT_TRUE(dialogs.Load(L"data\\interface\\gamepanel\\gpdialogs.xml", 9));
    dialogs.Release(0);
    qorgame::CParticleEmiterStateManager emitters;
    EXPECT_TRUE(emitters.Load(L"data\\particles\\emiters.xml"));
    // The states the scenes build their sparkle and find glint from, and the pictures they give them.
    for (const wchar_t* state : {L"pm_fv_part1", L"part_find_sel"})
    {
        EXPECT_NE(emitters.GetState(state), nullptr) << WideToUtf8String(state);
    }
    // The sparks the panel shows over a hint's place.
    ParticleEngine::CParticleEffect hint;
    EXPECT_TRUE(hint.LoadEffect(L"data\\particles\\hint", false, nullptr, 0x10009, 1.0f));
    for (const wchar_t* picture : {L"e_part_01.tga", L"a_zonablesk.tga", L"scr001.jpg", L"scr003.jpg"})
    {
        qorcore::CTexture texture;
        EXPECT_TRUE(rs->LoadTexture(picture, texture, 0x10000, QOR_USAGE_DEFAULT)) << WideToUtf8String(picture);
    }

    const std::string text = log.Text();
    EXPECT_EQ(text.find("ERROR"), std::string::npos) << text;
    EXPECT_EQ(text.find("WARNING"), std::string::npos) << text;
}

// A widget's visibility is an attribute of its own element: the form reader takes no "Visible" from its
// "BaseProperty", so one written there would be lost and the widget shown.
TEST(DemoDataForms, NoWidgetPutsItsVisibilityInItsBaseProperty)
{
    const std::regex baseProperty("<BaseProperty\\b[^>]*\\bVisible\\s*=", std::regex::icase);
    for (const char* folder : {"data", "dataunpack", "dataepisode_08_01", "dataepisode_08_02", "dataepisode_08_03"})
    {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(std::filesystem::path(kRoot) / folder))
        {
            if (!entry.is_regular_file() || entry.path().extension() != ".xml")
            {
                continue;
            }
            std::ifstream file(entry.path(), std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            EXPECT_FALSE(std::regex_search(text, baseProperty)) << entry.path().string();
        }
    }
}

// The menus' arrow buttons that step through a list are disabled at its ends; their sign is then drawn dimmed, so a
// player sees which arrow does nothing.
TEST_F(DemoData, TheListArrowsLookDimmedWhileDisabled)
{
    RegisterFonts();
    const std::pair<const wchar_t*, std::vector<const wchar_t*>> arrows[] = {
        {L"data\\interface\\windows\\optionsmenu.xml", {L"BLangMinus", L"BLangPlus"}},
        {L"data\\interface\\windows\\customdifficultymenu.xml",
         {L"BHintLeft", L"BHintRight", L"BSkipLeft", L"BSkipRight"}},
    };
    for (const auto& [file, names] : arrows)
    {
        qorgame::CGUIForm form;
        ASSERT_TRUE(form.Load(file, 0x90009)) << WideToUtf8String(file);
        for (const wchar_t* name : names)
        {
            auto* button = dynamic_cast<qorgame::CGUIButton*>(form.GetChild(name));
            ASSERT_NE(button, nullptr) << WideToUtf8String(name);
            const uint32_t enabled = button->GetColorText(qorgame::TYPE_TEXT_DEFAULT) >> 24;
            const uint32_t disabled = button->GetColorText(qorgame::TYPE_TEXT_DISABLE) >> 24;
            EXPECT_LE(disabled * 2, enabled) << WideToUtf8String(name) << " at most half as opaque";
        }
        form.Release(0);
    }
}
