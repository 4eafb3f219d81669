#pragma once
// The demo data tests' shared set-up: the data root the build assembles beside the program, its two configuration
// files read with TinyXML as the frame reads them, and a render system over the recording GPU layer with the root's
// folders pushed into the resources manager and the base render settings loaded.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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
#include "gui/GUIButton.h"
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

namespace qortest::demodata
{

using qorcore::Utf8ToWideString;
using qorcore::WideToUtf8String;

inline const std::filesystem::path kRoot = QOR_DATA_ROOT_DIR;

inline std::string Numbered(const char* format, int number)
{
    char text[32];
    std::snprintf(text, sizeof(text), format, number);
    return text;
}

inline std::string Attribute(const TiXmlElement* element, const char* name)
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

inline SConfig ReadConfig()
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
inline std::vector<std::string> LanguageFolders(const SConfig& config)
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

} // namespace qortest::demodata
