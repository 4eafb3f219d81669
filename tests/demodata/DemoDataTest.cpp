// The demo data root beside the program, read as the game reads it: the configuration's text files in every
// language folder hold the same keys; every font it configures registers and every font a file names is one of
// them; the cursors, the frame's models, the loading screen's models, the logos and the localised caption load;
// the debug overlay's widgets load from their file. The render system runs over the recording GPU layer.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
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
#include "render/TextureManagedInfo.h"
#include "support/LogCapture.h"
#include "support/RenderSystemFixture.h"
#include "text/TextManager.h"
#include "xml/TiXmlDocumentW.h"

namespace
{

using qorcore::Utf8ToWideString;
using qorcore::WideToUtf8String;

const std::filesystem::path kRoot = QOR_DATA_ROOT_DIR;

std::string Numbered(const char* format, int number)
{
    char text[32];
    std::snprintf(text, sizeof(text), format, number);
    return text;
}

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
            // The reader keeps one phrase a name, so a name written twice in a group silently loses one text.
            TiXmlDocumentW document(Utf8ToWideString(name));
            ASSERT_TRUE(document.LoadFile()) << name;
            std::function<void(const TiXmlElement*)> checkGroup = [&](const TiXmlElement* group)
            {
                std::set<std::string> names;
                for (const TiXmlElement* child = group->FirstChildElement(); child != nullptr;
                     child = child->NextSiblingElement())
                {
                    if (std::string(child->Value()) == "group")
                    {
                        checkGroup(child);
                    }
                    else if (std::string(child->Value()) == "phrase")
                    {
                        EXPECT_TRUE(names.insert(Attribute(child, "Name")).second)
                            << name << ": " << Attribute(group, "Name") << "/" << Attribute(child, "Name") << " twice";
                    }
                }
            };
            checkGroup(document.RootElement());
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

// Pictures with words lie in the language folders, and only there: the configuration registers each, so the models
// that name them (the start screen's plate, the panel's hint and skip while they wait) show the current language's
// words from their first bind on, and the other language's after a change.
TEST_F(DemoData, PicturesWithWordsComeFromTheLanguageFolder)
{
    const std::set<std::string> registered(config.localisedTextures.begin(), config.localisedTextures.end());
    const std::vector<std::string> languages = LanguageFolders(config);
    for (const std::string& language : languages)
    {
        for (const auto& entry : std::filesystem::directory_iterator(kRoot / config.defPath / language / "textures"))
        {
            const std::string name = entry.path().filename().string();
            const std::string extension = entry.path().extension().string();
            if (extension == ".tga" || extension == ".jpg")
            {
                EXPECT_EQ(registered.count(name), 1u) << language << ": " << name << " is not a localised texture";
                EXPECT_FALSE(std::filesystem::exists(kRoot / "data/textures" / name)) << name << " outside";
            }
        }
    }

    const struct
    {
        const wchar_t* file;
        const wchar_t* model;
        const char* picture;
    } models[] = {{L"main_menu.qorm", L"mm_start_caption", "main_menu_start.tga"},
                  {L"i_game_panel.qorm", L"S_Hint", "gp_hint_idle.tga"},
                  {L"i_game_panel.qorm", L"S_Skip", "gp_skip_idle.tga"}};
    qorfile::CBaseResourcesManager* resources = qorfile::CGlobalResourcesManagerGetInstance();
    std::vector<qorcore::CTexture> textures(std::size(models));
    for (const std::string& language : languages)
    {
        resources->SetTempLanguage(language.c_str());
        rs->ReLoadTexturesLanguage();
        for (size_t i = 0; i < std::size(models); ++i)
        {
            // As the menu and the panel load them: the models first, their pictures read when first drawn.
            qortest::LogCapture log;
            qorgame::CStaticObject3D object;
            const bool loaded = object.LoadModel(models[i].file, models[i].model, 9);
            object.Release(1);
            const bool created =
                textures[i].GetTextureInfo() != nullptr ||
                rs->LoadTexture(Utf8ToWideString(models[i].picture).c_str(), textures[i], 0, QOR_USAGE_DEFAULT);
            const bool bound = created && rs->BindTexture(0, textures[i]);
            const std::string text = log.Text();
            EXPECT_TRUE(loaded && created && bound) << language << ": " << models[i].picture;
            EXPECT_EQ(text.find("ERROR"), std::string::npos) << text;
            const std::shared_ptr<qorcore::STextureManagedInfo>& info = textures[i].GetTextureInfo();
            ASSERT_NE(info, nullptr);
            std::string fullName = WideToUtf8String(info->FullName);
            std::replace(fullName.begin(), fullName.end(), '\\', '/');
            const std::filesystem::path expected =
                kRoot / config.defPath / language / config.texturesPath.front() / models[i].picture;
            EXPECT_EQ(std::filesystem::path(fullName).lexically_normal(), expected.lexically_normal())
                << language << ": " << models[i].picture;
            EXPECT_TRUE(info->uiFlags & qorcore::TEXTURE_INFO_LOCALIZED) << language << ": " << models[i].picture;
        }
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
    // The main menu places these only when its form has them; here they would lead nowhere (no link to open, no
    // window to switch players), so the form leaves them out.
    {
        qorgame::CGUIForm form;
        ASSERT_TRUE(form.Load(L"data\\interface\\mainmenu\\mainmenu.xml", 0x90009));
        for (const wchar_t* child : {L"B_moregames", L"B_changePlayer"})
        {
            EXPECT_EQ(form.GetChild(child), nullptr) << WideToUtf8String(child);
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

namespace
{

// A text that a reader of the demo's files looks up: the groups it tries in order (an empty name is the default
// group), the key, and the file and reader that name it.
struct STextUse
{
    std::vector<std::string> groups;
    std::string key;
    std::string where;
};

bool SameNoCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) {
                                                  return std::tolower(static_cast<unsigned char>(x)) ==
                                                         std::tolower(static_cast<unsigned char>(y));
                                              });
}

// The readers look element and attribute names up without regard to case.
const char* FindAttribute(const TiXmlElement* element, const char* name)
{
    for (const TiXmlAttribute* a = element->FirstAttribute(); a != nullptr; a = a->Next())
    {
        if (SameNoCase(a->Name(), name))
        {
            return a->Value();
        }
    }
    return nullptr;
}

std::string AttributeNoCase(const TiXmlElement* element, const char* name)
{
    const char* value = FindAttribute(element, name);
    return value != nullptr ? value : "";
}

std::vector<const TiXmlElement*> Children(const TiXmlElement* parent, const char* name = nullptr)
{
    std::vector<const TiXmlElement*> found;
    for (const TiXmlElement* child = parent != nullptr ? parent->FirstChildElement() : nullptr; child != nullptr;
         child = child->NextSiblingElement())
    {
        if (name == nullptr || SameNoCase(child->ValueStr(), name))
        {
            found.push_back(child);
        }
    }
    return found;
}

const TiXmlElement* Child(const TiXmlElement* parent, const char* name)
{
    const std::vector<const TiXmlElement*> found = Children(parent, name);
    return found.empty() ? nullptr : found.front();
}

// The help window looks a message of its own group up in the cut-down group first.
std::vector<std::string> HelpGroups(const std::string& group)
{
    if (group.empty() || group == "k_help_message_window")
    {
        return {"k_help_message_window_cut", "k_help_message_window"};
    }
    return {group};
}

// A cut-scene's subtitle lines.
void RolikKeys(const TiXmlElement* rolik, const std::string& where, std::vector<STextUse>& uses)
{
    for (const TiXmlElement* text : Children(rolik, "Text"))
    {
        uses.push_back({{"Video"}, AttributeNoCase(text, "Key"), where});
    }
}

// A form's widgets: a "NameText" in the group of its "KeyText", or else in the default group that the nearest
// "BaseProperty" with "Default_Key_Text" sets for its element and everything inside it. Lines of the credits' pages
// read the same way; a main-menu "Rolik" holds subtitle lines.
void FormKeys(const TiXmlElement* element, std::string group, const std::string& where, std::vector<STextUse>& uses)
{
    if (const TiXmlElement* base = Child(element, "BaseProperty"))
    {
        if (const char* named = FindAttribute(base, "Default_Key_Text"))
        {
            group = named;
        }
    }
    if (SameNoCase(element->ValueStr(), "Rolik"))
    {
        RolikKeys(element, where, uses);
        return;
    }
    const std::string name = AttributeNoCase(element, "NameText");
    if (!name.empty())
    {
        const std::string key = AttributeNoCase(element, "KeyText");
        uses.push_back({{key.empty() ? group : key}, name, where});
    }
    for (const TiXmlElement* child : Children(element))
    {
        FormKeys(child, group, where, uses);
    }
}

// Every text key the demo's data files name, each resolved as the reader of that file resolves it; `readers`
// counts what each reader found (keys by the files' root elements, files for the guide and the books).
std::vector<STextUse> TextUses(std::map<std::string, int>& readers)
{
    std::vector<STextUse> uses;
    // The data folders of the root (the program's own build folders beside them are no data).
    std::vector<std::filesystem::path> files;
    for (const auto& folder : std::filesystem::directory_iterator(kRoot))
    {
        const std::string name = folder.path().filename().string();
        if (!folder.is_directory() || (name != "data" && name != "dataunpack" && name.rfind("dataepisode", 0) != 0))
        {
            continue;
        }
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path()))
        {
            if (entry.is_regular_file() && entry.path().extension() == ".xml")
            {
                files.push_back(entry.path());
            }
        }
    }
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& path : files)
    {
        // Read through the engine's files, from the data root the fixture mounts.
        const std::string file = path.lexically_relative(kRoot).generic_string();
        TiXmlDocumentW document(Utf8ToWideString(file));
        if (!document.LoadFile() || document.RootElement() == nullptr)
        {
            continue;
        }
        const TiXmlElement* root = document.RootElement();
        const std::string kind = root->ValueStr();
        const size_t before = uses.size();
        if (SameNoCase(kind, "Form"))
        {
            FormKeys(root, "", file, uses);
        }
        if (SameNoCase(kind, "Form") && SameNoCase(path.filename().string(), "fullguidepage.xml"))
        {
            // A page's text is its "Text" key, or its "ID"; every line starts with the marker.
            uses.push_back({{"k_guide"}, "t_Marker", file});
            for (const TiXmlElement* page : Children(Child(root, "Component"), "Page"))
            {
                const char* text = FindAttribute(page, "Text");
                uses.push_back({{"k_guide"}, text != nullptr ? text : AttributeNoCase(page, "ID"), file});
            }
            readers["guide"] += 1;
        }
        if (SameNoCase(kind, "Form") && SameNoCase(path.filename().string(), "achievementmenu.xml"))
        {
            // The book lists its count of achievements, the extras page 22 of them; the notice shows one's title.
            const TiXmlElement* count = Child(Child(root, "Component"), "AchievementCount");
            const int listed = std::max(count != nullptr ? std::atoi(AttributeNoCase(count, "Count").c_str()) : 21, 22);
            for (int n = 1; n <= listed; ++n)
            {
                uses.push_back({{"k_achievement_window"}, Numbered("t_title_%.3d", n), file});
                uses.push_back({{"k_achievement_window"}, Numbered("t_text_%.3d", n), file});
            }
            readers["books"] += 1;
        }
        if (SameNoCase(kind, "Form") && SameNoCase(path.filename().string(), "taskmenu.xml"))
        {
            // The goals of both chapters, as the goal cheat gives them, and the goal notice's two headings.
            const TiXmlElement* component = Child(root, "Component");
            const TiXmlElement* main = Child(component, "TaskCount");
            const TiXmlElement* bonus = Child(component, "TaskCECount");
            const int listed = (main != nullptr ? std::atoi(AttributeNoCase(main, "Count").c_str()) : 16) +
                               (bonus != nullptr ? std::atoi(AttributeNoCase(bonus, "Count").c_str()) : 7);
            for (int n = 1; n <= listed; ++n)
            {
                uses.push_back({{"k_goal"}, Numbered("t_title_%.3d", n), file});
                uses.push_back({{"k_goal"}, Numbered("t_text_%.3d", n), file});
            }
            uses.push_back({{"k_goal"}, "t_goal_new", file});
            uses.push_back({{"k_goal"}, "t_goal_chek", file});
            readers["books"] += 1;
        }
        if (SameNoCase(kind, "HintMenu"))
        {
            // The message box is a form; the messages take its default group unless they name one.
            const TiXmlElement* box = Child(root, "MessageBox");
            if (box == nullptr)
            {
                ADD_FAILURE() << file << ": no message box";
                continue;
            }
            FormKeys(box, "", file, uses);
            const TiXmlElement* base = Child(box, "BaseProperty");
            const std::string group = base != nullptr ? AttributeNoCase(base, "Default_Key_Text") : "";
            for (const TiXmlElement* text : Children(root, "Text"))
            {
                const std::string key = AttributeNoCase(text, "KeyText");
                if (FindAttribute(text, "Value") == nullptr && FindAttribute(text, "NameText") != nullptr)
                {
                    uses.push_back({{key.empty() ? group : key}, AttributeNoCase(text, "NameText"), file});
                }
                if (FindAttribute(text, "Title") == nullptr && FindAttribute(text, "NameTitle") != nullptr)
                {
                    uses.push_back({{group}, AttributeNoCase(text, "NameTitle"), file});
                }
            }
        }
        if (SameNoCase(kind, "Dialogs"))
        {
            // The panel's dialogue scenes: a line without its own "Value" names a key.
            const std::string group = AttributeNoCase(root, "Def_Text_Key");
            for (const TiXmlElement* dialog : Children(root, "Dialog"))
            {
                for (const TiXmlElement* message : Children(dialog, "Message"))
                {
                    const TiXmlElement* text = Child(message, "Text");
                    if (text != nullptr && FindAttribute(text, "Value") == nullptr &&
                        !AttributeNoCase(text, "NameText").empty())
                    {
                        const std::string key = AttributeNoCase(text, "KeyText");
                        uses.push_back({{key.empty() ? group : key}, AttributeNoCase(text, "NameText"), file});
                    }
                }
            }
        }
        if (SameNoCase(kind, "Dialog"))
        {
            // A character dialogue's lines: the first of the dialogue groups that holds the key.
            for (const TiXmlElement* text : Children(root, "Text"))
            {
                if (FindAttribute(text, "Text") != nullptr)
                {
                    uses.push_back({{"k_dialog_cut", "k_dialog_for_translation", "k_dialog"},
                                    AttributeNoCase(text, "Text"),
                                    file});
                }
            }
        }
        if (SameNoCase(kind, "HelpMessages"))
        {
            const std::string group = AttributeNoCase(root, "Def_Key_Text");
            for (const TiXmlElement* chain : Children(root, "HelpMessageChain"))
            {
                for (const TiXmlElement* message : Children(chain, "Message"))
                {
                    const char* own = FindAttribute(message, "TextGroup");
                    if (!AttributeNoCase(message, "TextName").empty())
                    {
                        uses.push_back(
                            {HelpGroups(own != nullptr ? own : group), AttributeNoCase(message, "TextName"), file});
                    }
                }
            }
        }
        if (SameNoCase(kind, "Panel"))
        {
            // The items: the panel's name, the hint and the wrong-place texts, each in the list's group for it.
            const TiXmlElement* list = Child(root, "Predmets");
            const std::pair<const char*, const char*> texts[] = {
                {"TextPanel", "Def_Key_Text"},
                {"TextLevelHint", "Def_Key_Text_Hint"},
                {"TextLevelHintCursorWrongPredmet", "Def_Key_Text_CursorWrongPredmet"}};
            for (const TiXmlElement* item : Children(list))
            {
                for (const auto& [attribute, group] : texts)
                {
                    if (!AttributeNoCase(item, attribute).empty())
                    {
                        uses.push_back({{AttributeNoCase(list, group)}, AttributeNoCase(item, attribute), file});
                    }
                }
            }
        }
        if (SameNoCase(kind, "Predmets"))
        {
            // The hidden-object lists' items.
            const std::string group = AttributeNoCase(root, "DefKeyValue");
            for (const TiXmlElement* item : Children(root, "Predmet"))
            {
                const std::string key = AttributeNoCase(item, "KeyText");
                if (FindAttribute(item, "Name") != nullptr && FindAttribute(item, "NameText") != nullptr)
                {
                    uses.push_back({{key.empty() ? group : key}, AttributeNoCase(item, "NameText"), file});
                }
            }
        }
        if (SameNoCase(kind, "Rolik"))
        {
            RolikKeys(root, file, uses);
        }
        if (SameNoCase(kind, "Episode"))
        {
            // The actions that show texts: help messages, top texts and tips, and the goals and achievements they
            // give, whose titles and texts the books and notices show.
            std::vector<const TiXmlElement*> stack = {root};
            while (!stack.empty())
            {
                const TiXmlElement* action = stack.back();
                stack.pop_back();
                const std::vector<const TiXmlElement*> inner = Children(action);
                stack.insert(stack.end(), inner.begin(), inner.end());
                const std::string type = AttributeNoCase(action, "Type");
                const std::string verb = action->ValueStr();
                const std::string par1 = AttributeNoCase(action, "par1");
                const std::string par2 = AttributeNoCase(action, "par2");
                if (!AttributeNoCase(action, "key_tips").empty())
                {
                    uses.push_back({{"k_game_text"}, AttributeNoCase(action, "key_tips"), file});
                }
                if (SameNoCase(type, "HelpMessage") && SameNoCase(verb, "Visible") && !par2.empty())
                {
                    uses.push_back({HelpGroups(AttributeNoCase(action, "par5")), par2, file});
                }
                if (SameNoCase(type, "TopText") && !par1.empty())
                {
                    uses.push_back({{par2.empty() ? "k_game_text" : par2}, par1, file});
                }
                const std::string goal = par2.empty() ? par1 : par2;
                if (SameNoCase(type, "Goal") && SameNoCase(verb, "Open") && par1 != "clear" && goal.size() >= 2)
                {
                    uses.push_back({{"k_goal"}, "t_title_" + goal.substr(1), file});
                    uses.push_back({{"k_goal"}, "t_text_" + goal.substr(1), file});
                }
                if (SameNoCase(type, "Achievement") && SameNoCase(verb, "Open"))
                {
                    const int number = std::atoi(AttributeNoCase(action, "par_i1").c_str());
                    uses.push_back({{"k_achievement_window"}, Numbered("t_title_%.3d", number), file});
                }
            }
        }
        readers[kind] += static_cast<int>(uses.size() - before);
    }
    return uses;
}

} // namespace

TEST_F(DemoData, EveryTextKeyTheFilesNameIsInEveryLanguage)
{
    std::map<std::string, int> readers;
    const std::vector<STextUse> uses = TextUses(readers);
    // The readers whose files the demo has name keys; a reader that finds none has lost its files.
    for (const char* reader : {"Form", "HintMenu", "HelpMessages", "Panel", "Rolik", "guide", "books"})
    {
        EXPECT_GT(readers[reader], 0) << reader;
    }
    for (const std::string& language : LanguageFolders(config))
    {
        qorgame::CTextManager texts;
        std::vector<std::string> files = {config.textFile};
        files.insert(files.end(), config.addTextFiles.begin(), config.addTextFiles.end());
        for (const std::string& file : files)
        {
            const std::string name = config.defPath + "\\" + language + "\\" + config.textPath + "\\" + file;
            ASSERT_TRUE(texts.Load(Utf8ToWideString(name).c_str())) << name;
        }
        ASSERT_FALSE(texts.GetGroups().empty());
        const std::wstring defaultGroup = texts.GetGroups().front().m_Name;
        for (const STextUse& use : uses)
        {
            bool found = false;
            for (const std::string& group : use.groups)
            {
                const std::wstring name = group.empty() ? defaultGroup : Utf8ToWideString(group);
                found = found || texts.IsHaveText(name.c_str(), Utf8ToWideString(use.key).c_str());
            }
            EXPECT_TRUE(found) << language << ": " << use.where << " names \"" << use.key << "\" in \""
                               << use.groups.front() << "\"";
        }
    }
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
