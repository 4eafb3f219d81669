#include "FontAtlasXml.h"

#include <tinyxml.h>

#include <cstdlib>

#include "common/ToolSupport.h"

namespace qorfontatlas
{

namespace
{

bool IsPlainName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string::npos;
}

bool ReadInt(const TiXmlElement* element, const char* name, int low, int high, int& value, std::string& error)
{
    const char* text = element->Attribute(name);
    if (text == nullptr)
    {
        return true;
    }
    char* end = nullptr;
    const long parsed = std::strtol(text, &end, 10);
    if (end == text || *end != 0 || parsed < low || parsed > high)
    {
        error = std::string(name) + " \"" + text + "\" is not a number from " + std::to_string(low) + " to " +
                std::to_string(high);
        return false;
    }
    value = static_cast<int>(parsed);
    return true;
}

} // namespace

bool ReadFontList(const std::string& xmlText, const std::string& fontFolder, std::vector<SFontAtlasDesc>& fonts,
                  std::string& error)
{
    TiXmlDocument document;
    document.Parse(xmlText.c_str(), nullptr, TIXML_ENCODING_UTF8);
    if (document.Error())
    {
        error = std::string("not XML: ") + document.ErrorDesc() + " at line " + std::to_string(document.ErrorRow());
        return false;
    }
    const TiXmlElement* root = document.RootElement();
    if (root == nullptr || root->ValueStr() != "Fonts")
    {
        error = "the root is not Fonts";
        return false;
    }
    for (const TiXmlElement* element = root->FirstChildElement("Font"); element != nullptr;
         element = element->NextSiblingElement("Font"))
    {
        SFontAtlasDesc desc;
        desc.name = element->Attribute("Name") ? element->Attribute("Name") : "";
        const std::string file = element->Attribute("File") ? element->Attribute("File") : "";
        if (!IsPlainName(desc.name) || !IsPlainName(file))
        {
            error = "a Font needs a plain Name and File (\"" + desc.name + "\", \"" + file + "\")";
            return false;
        }
        desc.font = fontFolder + "/" + file;
        if (!ReadInt(element, "Size", 4, 256, desc.size, error) ||
            !ReadInt(element, "Width", 8, 4096, desc.width, error) ||
            !ReadInt(element, "Height", 8, 4096, desc.height, error))
        {
            error = "font " + desc.name + ": " + error;
            return false;
        }
        const char* ascii = element->Attribute("Ascii");
        if (ascii != nullptr && std::string(ascii) != "0" && std::string(ascii) != "false")
        {
            desc.chars = AsciiCharacters();
        }
        if (const char* chars = element->Attribute("Chars"))
        {
            if (!qortools::DecodeUtf8(chars, desc.chars))
            {
                error = "font " + desc.name + ": Chars is not UTF-8 text";
                return false;
            }
        }
        fonts.push_back(desc);
    }
    if (fonts.empty())
    {
        error = "no Font element";
        return false;
    }
    return true;
}

bool WriteFontsFromXml(const std::string& xmlPath, const std::string& folder, const std::string& fontFolder,
                       std::string& error)
{
    std::vector<SFontAtlasDesc> fonts;
    std::string text;
    if (!qortools::ReadWholeFile(xmlPath, text))
    {
        error = "cannot read the font list";
        return false;
    }
    if (!ReadFontList(text, fontFolder, fonts, error))
    {
        return false;
    }
    for (const SFontAtlasDesc& desc : fonts)
    {
        if (!WriteFontAtlas(desc, folder, error))
        {
            return false;
        }
    }
    return true;
}

} // namespace qorfontatlas
