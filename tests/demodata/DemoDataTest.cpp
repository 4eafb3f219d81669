// The demo data root beside the program, read as the game reads it: the configuration's text files in every
// language folder hold the same keys; every font it configures registers and every font a file names is one of
// them; the cursors, the frame's models, the loading screen's models, the logos and the localised caption load;
// the debug overlay's widgets load from their file. The render system runs over the recording GPU layer.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/TextConvert.h"
#include "dialogs/DialogManager.h"
#include "font/Font.h"
#include "gui/GUIForm.h"
#include "gui/GUIEditBox.h"
#include "gui/GUILabel.h"
#include "gui/GUIListBox.h"
#include "gui/InitInfoText.h"
#include "objects/MouseCursor.h"
#include "objects/PointObject3D.h"
#include "objects/StaticObject3D.h"
#include "particles/ParticleEffect.h"
#include "particles/ParticleEmiterStateManager.h"
#include "render/Texture.h"
#include "support/LogCapture.h"
#include "support/RenderSystemFixture.h"
#include "text/TextManager.h"
#include "xml/TiXmlDocumentW.h"

namespace
{

using qorcore::Utf8ToWideString;
using qorcore::WideToUtf8String;

const std::filesystem::path kRoot = QOR_DATA_ROOT_DIR;

std::string Attribute(const TiXmlElement* element, const char* name)
{
    const char* value = element != nullptr ? element->Attribute(name) : nullptr;
    return value != nullptr ? value : "";
}

// A configured font: its name and its sub-fonts' glyph and metric files.
struct SConfiguredFont
{
    std::string name;
    std::vector<std::pair<std::string, std::string>> files;
};

// What the data test needs of the two configuration files, read with TinyXML directly (the configuration object
// belongs to the application frame); the default font and text styles are applied as the frame applies them.
struct SConfig
{
    std::string defFontsPath;
    std::vector<SConfiguredFont> fonts;
    std::string defaultFont;
    std::string defPath, textPath, textFile;
    std::vector<std::string> addTextFiles;
    std::vector<std::string> localisedTextures, texturesPath;
    std::vector<std::string> languages;
    std::vector<std::string> renderSettings;
};

SConfig ReadConfig()
{
    SConfig config;
    for (const char* file : {"dataunpack/config.xml", "dataunpack/config_pc.xml"})
    {
        TiXmlDocumentW document(Utf8ToWideString(file));
        EXPECT_TRUE(document.LoadFile()) << file;
        const TiXmlElement* root = document.RootElement();
        EXPECT_NE(root, nullptr) << file;
        if (root == nullptr)
        {
            continue;
        }
        if (const TiXmlElement* settings = root->FirstChildElement("RenderSetings"))
        {
            config.renderSettings.push_back(Attribute(settings->FirstChildElement("File"), "Name"));
        }
        if (const TiXmlElement* defFonts = root->FirstChildElement("DefFonts"))
        {
            qorgame::LoadDefaultInitFont(defFonts->FirstChildElement("DefaultInit"));
            config.defFontsPath = Attribute(defFonts->FirstChildElement("Path"), "Value");
            for (const TiXmlElement* font = defFonts->FirstChildElement("Font"); font;
                 font = font->NextSiblingElement("Font"))
            {
                SConfiguredFont configured{Attribute(font, "FontName"), {}};
                for (const TiXmlElement* sub = font->FirstChildElement("SubFont"); sub;
                     sub = sub->NextSiblingElement("SubFont"))
                {
                    configured.files.emplace_back(Attribute(sub, "FileFont"), Attribute(sub, "FileMetrik"));
                }
                config.fonts.push_back(configured);
            }
            config.defaultFont = Attribute(defFonts->FirstChildElement("DefaultInit"), "Name");
        }
        if (const TiXmlElement* text = root->FirstChildElement("Text"))
        {
            qorgame::LoadDefaultInitText(text->FirstChildElement("DefaultInit"));
        }
        if (const TiXmlElement* localisation = root->FirstChildElement("Localisation"))
        {
            for (const TiXmlElement* path = localisation->FirstChildElement(); path; path = path->NextSiblingElement())
            {
                if (path->ValueStr() == "DefPath")
                {
                    config.defPath = Attribute(path, "Value");
                }
                if (const TiXmlElement* textures = path->FirstChildElement("TexturesPath"))
                {
                    for (const TiXmlElement* t = textures->FirstChildElement("Texture"); t;
                         t = t->NextSiblingElement("Texture"))
                    {
                        config.localisedTextures.push_back(Attribute(t, "name"));
                        config.texturesPath.push_back(Attribute(textures, "Value"));
                    }
                }
                if (const TiXmlElement* e = path->FirstChildElement("TextPath"))
                {
                    config.textPath = Attribute(e, "Value");
                }
                if (const TiXmlElement* e = path->FirstChildElement("TextFile"))
                {
                    config.textFile = Attribute(e, "Value");
                }
                for (const TiXmlElement* e = path->FirstChildElement("AddTextFile"); e;
                     e = e->NextSiblingElement("AddTextFile"))
                {
                    config.addTextFiles.push_back(Attribute(e, "Value"));
                }
            }
        }
        if (const TiXmlElement* languages = root->FirstChildElement("Languages"))
        {
            for (const TiXmlElement* l = languages->FirstChildElement("Language"); l;
                 l = l->NextSiblingElement("Language"))
            {
                config.languages.push_back(Attribute(l, "name"));
            }
        }
    }
    return config;
}

// The language folders beside the default fonts' folder, as the resources manager lists them.
std::vector<std::string> LanguageFolders(const SConfig& config)
{
    std::vector<std::string> folders;
    for (const auto& entry : std::filesystem::directory_iterator(kRoot / config.defPath))
    {
        const std::string name = entry.path().filename().string();
        if (entry.is_directory() && name != "DefFont")
        {
            folders.push_back(name);
        }
    }
    std::sort(folders.begin(), folders.end());
    return folders;
}

class DemoData : public qortest::RenderSystemTest
{
protected:
    void SetUp() override
    {
        qortest::RenderSystemTest::SetUp();
        qorfile::CBaseResourcesManager* resources = qorfile::CGlobalResourcesManagerGetInstance();
        resources->PushFolderResources(kRoot.wstring().c_str(), qorfile::RESOURCE_ALL);
        resources->PushSubFolderResources(L"data\\textures", qorfile::RESOURCE_TEXTURE);
        resources->PushSubFolderResources(L"data\\models", qorfile::RESOURCE_MODEL);
        config = ReadConfig();
        // The localised pictures in the default language, as the frame maps them.
        for (size_t i = 0; i < config.localisedTextures.size(); ++i)
        {
            resources->InsertLocalizedFile(config.defPath.c_str(), config.texturesPath[i].c_str(),
                                           config.localisedTextures[i].c_str(), qorfile::RESOURCE_TEXTURE);
        }
        resources->SetTempLanguage("en");
        // The frame loads the base render settings itself; a configuration lists only files added to them.
        ASSERT_TRUE(rs->LoadRenderSettingsFromXml(L"Data/XML/BaseSettings_WinClassic.xml", true));
        for (const std::string& file : config.renderSettings)
        {
            ASSERT_TRUE(rs->LoadRenderSettingsFromXml(Utf8ToWideString(file).c_str(), false)) << file;
        }
    }

    // Registers every configured font for every language, as the frame does at start-up.
    void RegisterFonts()
    {
        for (const SConfiguredFont& font : config.fonts)
        {
            for (const auto& [glyphs, metrics] : font.files)
            {
                EXPECT_TRUE(rs->AddResourceFont(
                    Utf8ToWideString(font.name).c_str(), Utf8ToWideString(config.defFontsPath + "\\" + glyphs).c_str(),
                    Utf8ToWideString(config.defFontsPath + "\\" + metrics).c_str(), L"def", 1.0f, 0))
                    << font.name << " from " << glyphs << " and " << metrics;
            }
        }
    }

    SConfig config;
};

} // namespace

TEST_F(DemoData, EveryLanguageFolderHoldsTheSameTextKeys)
{
    const std::vector<std::string> folders = LanguageFolders(config);
    std::vector<std::string> configured = config.languages;
    std::sort(configured.begin(), configured.end());
    EXPECT_EQ(folders, configured) << "each configured language has its folder, and only those";
    ASSERT_FALSE(config.textFile.empty());
    ASSERT_FALSE(config.addTextFiles.empty());

    std::map<std::string, std::set<std::string>> keysByLanguage;
    for (const std::string& language : folders)
    {
        qorgame::CTextManager texts;
        std::vector<std::string> files = {config.textFile};
        files.insert(files.end(), config.addTextFiles.begin(), config.addTextFiles.end());
        for (const std::string& file : files)
        {
            const std::string name = config.defPath + "\\" + language + "\\" + config.textPath + "\\" + file;
            EXPECT_TRUE(texts.Load(Utf8ToWideString(name).c_str())) << name;
        }
        std::set<std::string>& keys = keysByLanguage[language];
        for (const auto& group : texts.GetGroups())
        {
            for (const auto& [key, phrase] : group.m_Phrases)
            {
                keys.insert(WideToUtf8String(group.m_Name) + "/" + WideToUtf8String(key));
                EXPECT_FALSE(phrase.m_Text.empty()) << language << ": " << WideToUtf8String(key) << " has no text";
            }
        }
        EXPECT_TRUE(texts.IsHaveText(L"default", L"window_app_name_CE")) << language << ": the window title";
    }
    for (const auto& [language, keys] : keysByLanguage)
    {
        EXPECT_EQ(keys, keysByLanguage.begin()->second) << language << " and " << keysByLanguage.begin()->first;
    }
}

TEST_F(DemoData, EveryConfiguredFontRegistersAndEveryNamedFontIsConfigured)
{
    ASSERT_FALSE(config.fonts.empty());
    RegisterFonts();
    std::set<std::string> configured;
    for (const SConfiguredFont& font : config.fonts)
    {
        ASSERT_FALSE(font.files.empty()) << font.name;
        configured.insert(font.name);
        qorcore::CFont created;
        EXPECT_TRUE(rs->CreateFontW(created, Utf8ToWideString(font.name).c_str(), false, 100, 0)) << font.name;
    }
    // The fonts the other files name: the default text style, the overlay's widgets and the hint cursor.
    std::vector<std::string> named = {config.defaultFont};
    for (const char* file : {"data/xml/fps.xml", "data/cursors/cursors.xml"})
    {
        TiXmlDocumentW document(Utf8ToWideString(file));
        ASSERT_TRUE(document.LoadFile()) << file;
        std::vector<const TiXmlElement*> stack = {document.RootElement()};
        while (!stack.empty())
        {
            const TiXmlElement* element = stack.back();
            stack.pop_back();
            if (element->ValueStr() == "Font")
            {
                named.push_back(Attribute(element, "Name"));
            }
            for (const TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement())
            {
                stack.push_back(child);
            }
        }
    }
    for (const std::string& name : named)
    {
        EXPECT_EQ(configured.count(name), 1u) << "\"" << name << "\" is named but not configured";
    }
}

TEST_F(DemoData, CursorsModelsAndPicturesLoad)
{
    RegisterFonts();
    qortest::LogCapture log;
    qorgame::CMouseCursor cursor;
    ASSERT_TRUE(cursor.Load(L"data\\cursors\\cursors.xml"));
    for (const wchar_t* name : {L"cur_def", L"cur_shesternya", L"cur_vzat", L"cur_click", L"cur_glaz", L"cur_lupa"})
    {
        EXPECT_NE(cursor.FindCursor(name), nullptr) << WideToUtf8String(name) << ": no frame loaded";
    }
    EXPECT_EQ(cursor.GetCountCursors(), 6u);
    EXPECT_NE(cursor.GetHintCursor(), nullptr);
    cursor.Release(1);

    // The frame's own models, with the names and load flags it uses; the edge model is as large as the largest view.
    struct Model
    {
        const wchar_t* file;
        const wchar_t* name;
        uint32_t flags;
    };
    const Model models[] = {{L"darkness.qorm", L"dark", 0x209},
                            {L"obrezka_screen.qorm", nullptr, 0x1000D},
                            {L"pause.qorm", L"pause", 9},
                            {L"dialog_interface.qorm", L"s_globaldark", 9}};
    for (const Model& m : models)
    {
        qorgame::CStaticObject3D object;
        EXPECT_TRUE(m.name ? object.LoadModel(m.file, m.name, m.flags) : object.LoadModel(m.file, 0, m.flags))
            << WideToUtf8String(m.file);
        if (m.name != nullptr && std::wstring(m.name) == L"dark")
        {
            const qormath::AABBox3<float> box = object.GetAABBox(0);
            EXPECT_FLOAT_EQ(box.vMax.x - box.vMin.x, 1536.0f);
            EXPECT_FLOAT_EQ(box.vMax.z - box.vMin.z, 1024.0f);
        }
        object.Release(1);
    }

    // The loading screen: every model its file lists loads from the mesh file it names; one is the bar.
    TiXmlDocumentW screen(L"data/interface/windows/loadprogress.xml");
    ASSERT_TRUE(screen.LoadFile());
    const TiXmlElement* list = screen.RootElement()->FirstChildElement("Models");
    ASSERT_NE(list, nullptr);
    const std::wstring meshFile = Utf8ToWideString(Attribute(list, "qorm"));
    int count = 0, bars = 0;
    for (const TiXmlElement* model = list->FirstChildElement("Model"); model; model = model->NextSiblingElement())
    {
        qorgame::CStaticObject3D object;
        EXPECT_TRUE(object.LoadModel(meshFile.c_str(), Utf8ToWideString(Attribute(model, "Name")).c_str(), 0x10009))
            << Attribute(model, "Name");
        object.Release(1);
        ++count;
        bars += Attribute(model, "Alpha") == "1" ? 1 : 0;
    }
    EXPECT_EQ(count, 4);
    EXPECT_EQ(bars, 1);
    // Every texture the cursors and models name is found.
    const std::string text = log.Text();
    EXPECT_EQ(text.find("ERROR"), std::string::npos) << text;
    EXPECT_EQ(text.find("WARNING"), std::string::npos) << text;

    // The logos as the logo screen looks for them (a JPEG and a TGA, then nothing), and the caption in every
    // language folder.
    const std::vector<std::pair<std::wstring, bool>> pictures = {{L"DataUnpack/Logo/logo001.jpg", true},
                                                                 {L"DataUnpack/Logo/logo002.tga", true},
                                                                 {L"DataUnpack/Logo/logo003.jpg", false},
                                                                 {L"DataUnpack/Logo/logo003.tga", false}};
    std::vector<std::pair<std::wstring, bool>> all = pictures;
    for (const std::string& language : LanguageFolders(config))
    {
        for (size_t i = 0; i < config.localisedTextures.size(); ++i)
        {
            all.emplace_back(Utf8ToWideString(config.defPath + "\\" + language + "\\" + config.texturesPath[i] + "\\" +
                                              config.localisedTextures[i]),
                             true);
        }
    }
    for (const auto& [name, exists] : all)
    {
        qorcore::CTexture texture;
        EXPECT_EQ(rs->LoadTexture(name.c_str(), texture, 0xd0000, QOR_USAGE_DEFAULT), exists) << WideToUtf8String(name);
    }
}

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
         {L"MainMenuBack", L"B_play", L"B_options", L"B_extras", L"B_moregames", L"B_quit", L"NameUser", L"Privet"}},
        {L"data\\interface\\gamepanel\\gamepanel.xml",
         {L"gp_bottom", L"gp_hog_panel", L"gp_hog_panel_dark", L"gp_right_Top", L"BLeft", L"BRight", L"BMenu", L"BHint",
          L"BSkip", L"BPlus", L"BReload", L"B_Move", L"LTextCountPredmets", L"LHogListCount", L"LHogName"}},
        {L"data\\interface\\text\\helpmessagewindow.xml", {L"LHelpMessage", L"Close"}},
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

    // The extras window's entry points and track-row points.
    for (const wchar_t* name : {L"p_ico_achievements", L"p_trackname"})
    {
        qorgame::CPointObject3D points;
        EXPECT_TRUE(points.LoadModel(L"extras_window.qorp", name, 9)) << WideToUtf8String(name);
        points.Release(1);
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
