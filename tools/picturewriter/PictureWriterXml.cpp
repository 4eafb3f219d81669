#include "PictureWriterXml.h"

#include <tinyxml.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "PictureWriter.h"
#include "common/ToolSupport.h"

namespace qorpicturewriter
{

namespace
{

bool IsPlainName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string::npos;
}

bool EndsWith(const std::string& text, const char* suffix)
{
    const size_t length = std::strlen(suffix);
    if (text.size() < length)
    {
        return false;
    }
    for (size_t i = 0; i < length; ++i)
    {
        const char c = text[text.size() - length + i];
        if ((c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) != suffix[i])
        {
            return false;
        }
    }
    return true;
}

// Reads the attributes of one operation, remembering the first problem.
class CReader
{
public:
    explicit CReader(const TiXmlElement* element) : m_pElement(element) {}

    float Number(const char* name, float fallback = 0.0f, bool required = true)
    {
        const char* text = m_pElement->Attribute(name);
        if (text == nullptr)
        {
            if (required)
            {
                Fail(std::string("needs ") + name);
            }
            return fallback;
        }
        char* end = nullptr;
        const float value = std::strtof(text, &end);
        if (end == text || *end != 0)
        {
            Fail(std::string(name) + " \"" + text + "\" is not a number");
            return fallback;
        }
        return value;
    }
    SColour Colour(const char* name, bool required = true)
    {
        const char* text = m_pElement->Attribute(name);
        if (text == nullptr)
        {
            if (required)
            {
                Fail(std::string("needs ") + name);
            }
            return SColour{1, 1, 1, 1};
        }
        const size_t length = std::strlen(text);
        unsigned channels[4] = {0, 0, 0, 255};
        bool ok = text[0] == '#' && (length == 7 || length == 9);
        for (size_t i = 0; ok && i < (length - 1) / 2; ++i)
        {
            char pair[3] = {text[1 + i * 2], text[2 + i * 2], 0};
            char* end = nullptr;
            channels[i] = static_cast<unsigned>(std::strtoul(pair, &end, 16));
            ok = end == pair + 2;
        }
        if (!ok)
        {
            Fail(std::string(name) + " \"" + text + "\" is not #RRGGBB or #RRGGBBAA");
        }
        return SColour{channels[0] / 255.0f, channels[1] / 255.0f, channels[2] / 255.0f, channels[3] / 255.0f};
    }
    std::string Text(const char* name)
    {
        const char* text = m_pElement->Attribute(name);
        if (text == nullptr)
        {
            Fail(std::string("needs ") + name);
            return std::string();
        }
        return text;
    }
    void Fail(const std::string& message)
    {
        if (m_sError.empty())
        {
            m_sError = m_pElement->ValueStr() + " (line " + std::to_string(m_pElement->Row()) + ") " + message;
        }
    }
    const std::string& Error() const { return m_sError; }

private:
    const TiXmlElement* m_pElement;
    std::string m_sError;
};

} // namespace

bool DrawOperation(CCanvas& canvas, const TiXmlElement* op, const std::string& fontFolder, std::string& error)
{
    CReader read(op);
    const std::string& kind = op->ValueStr();
    if (kind == "Fill")
    {
        const SColour colour = read.Colour("Colour");
        if (read.Error().empty())
        {
            canvas.Fill(colour);
        }
    }
    else if (kind == "Gradient")
    {
        const float x0 = read.Number("X0"), y0 = read.Number("Y0"), x1 = read.Number("X1"), y1 = read.Number("Y1");
        const SColour from = read.Colour("From"), to = read.Colour("To");
        if (read.Error().empty())
        {
            canvas.Gradient(x0, y0, x1, y1, from, to);
        }
    }
    else if (kind == "Rect")
    {
        const float x = read.Number("X"), y = read.Number("Y"), w = read.Number("W"), h = read.Number("H");
        const SColour colour = read.Colour("Colour");
        if (read.Error().empty())
        {
            canvas.Rect(x, y, w, h, colour);
        }
    }
    else if (kind == "Ellipse")
    {
        const float cx = read.Number("CX"), cy = read.Number("CY"), rx = read.Number("RX"), ry = read.Number("RY");
        const SColour colour = read.Colour("Colour");
        if (read.Error().empty())
        {
            canvas.Ellipse(cx, cy, rx, ry, colour);
        }
    }
    else if (kind == "Ring")
    {
        const float cx = read.Number("CX"), cy = read.Number("CY"), r = read.Number("R"), w = read.Number("Width");
        const SColour colour = read.Colour("Colour");
        if (read.Error().empty())
        {
            canvas.Ring(cx, cy, r, w, colour);
        }
    }
    else if (kind == "Star")
    {
        const float cx = read.Number("CX"), cy = read.Number("CY");
        const float outer = read.Number("Outer"), inner = read.Number("Inner");
        const float points = read.Number("Points");
        const float rotation = read.Number("Rotation", 0.0f, false);
        const SColour colour = read.Colour("Colour");
        if (read.Error().empty() && (points < 2 || points > 64))
        {
            read.Fail("Points must be 2 to 64");
        }
        if (read.Error().empty())
        {
            canvas.Star(cx, cy, outer, inner, static_cast<int>(points), rotation, colour);
        }
    }
    else if (kind == "Noise")
    {
        const float seed = read.Number("Seed"), amount = read.Number("Amount");
        if (read.Error().empty())
        {
            canvas.Noise(static_cast<uint32_t>(seed), amount);
        }
    }
    else if (kind == "Text")
    {
        const std::string font = read.Text("Font");
        const float size = read.Number("Size"), x = read.Number("X"), y = read.Number("Y");
        const SColour colour = read.Colour("Colour", false);
        const char* alignText = op->Attribute("Align");
        int align = -1;
        if (alignText != nullptr)
        {
            const std::string value = alignText;
            align = value == "center" ? 0 : value == "right" ? 1 : value == "left" ? -1 : 2;
            if (align == 2)
            {
                read.Fail("Align \"" + value + "\" is not left, center or right");
            }
        }
        if (read.Error().empty() && !IsPlainName(font))
        {
            read.Fail("Font \"" + font + "\" is not a plain name");
        }
        if (read.Error().empty() && (size < 4 || size > 512))
        {
            read.Fail("Size must be 4 to 512");
        }
        const char* text = op->GetText();
        if (read.Error().empty() && (text == nullptr || *text == 0))
        {
            read.Fail("has no text");
        }
        std::string drawError;
        if (read.Error().empty() &&
            !DrawText(canvas, fontFolder + "/" + font, static_cast<int>(size), x, y, align, text, colour, drawError))
        {
            read.Fail(drawError);
        }
    }
    else
    {
        read.Fail("is not a drawing operation");
    }
    error = read.Error();
    return error.empty();
}

bool WritePicturesFromText(const std::string& xmlText, const std::string& folder, const std::string& fontFolder,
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
    if (root == nullptr || root->ValueStr() != "Pictures")
    {
        error = "the root is not Pictures";
        return false;
    }
    if (root->FirstChildElement() == nullptr)
    {
        error = "no Picture element";
        return false;
    }
    for (const TiXmlElement* picture = root->FirstChildElement(); picture != nullptr;
         picture = picture->NextSiblingElement())
    {
        CReader read(picture);
        const std::string name = picture->Attribute("Name") ? picture->Attribute("Name") : "";
        const float width = read.Number("Width"), height = read.Number("Height");
        const float quality = read.Number("Quality", 90.0f, false);
        const bool jpeg = EndsWith(name, ".jpg") || EndsWith(name, ".jpeg");
        if (picture->ValueStr() != "Picture")
        {
            read.Fail("is not a Picture");
        }
        else if (!IsPlainName(name) || (!jpeg && !EndsWith(name, ".tga")))
        {
            read.Fail("needs a plain Name ending in .tga or .jpg (\"" + name + "\")");
        }
        else if (width < 1 || height < 1 || width > 4096 || height > 4096)
        {
            read.Fail("Width and Height must be 1 to 4096");
        }
        if (!read.Error().empty())
        {
            error = read.Error();
            return false;
        }
        CCanvas canvas(static_cast<int>(width), static_cast<int>(height));
        for (const TiXmlElement* op = picture->FirstChildElement(); op != nullptr; op = op->NextSiblingElement())
        {
            if (!DrawOperation(canvas, op, fontFolder, error))
            {
                error = name + ": " + error;
                return false;
            }
        }
        const std::string bytes = jpeg ? EncodeJpeg(canvas, static_cast<int>(quality)) : EncodeTga(canvas);
        const std::string path = folder + "/" + name;
        if (bytes.empty() || !qortools::WriteFileReplacing(path, bytes))
        {
            error = "cannot write " + path;
            return false;
        }
    }
    return true;
}

bool WritePicturesFromXml(const std::string& xmlPath, const std::string& folder, const std::string& fontFolder,
                          std::string& error)
{
    std::string text;
    if (!qortools::ReadWholeFile(xmlPath, text))
    {
        error = "cannot open the recipe";
        return false;
    }
    return WritePicturesFromText(text, folder, fontFolder, error);
}

} // namespace qorpicturewriter
