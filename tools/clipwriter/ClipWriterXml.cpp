#include "ClipWriterXml.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "PictureWriter.h"
#include "PictureWriterXml.h"
#include "TheoraEncoder.h"
#include "common/ToolSupport.h"

namespace qorclipwriter
{

namespace
{

// The longest clip a recipe may ask for (ten minutes at 25 frames a second), so that a slip of a digit stops the
// recipe instead of filling the disk.
constexpr int kMostFrames = 15000;

bool IsOgvName(const std::string& name)
{
    if (name.size() <= 4 || name.find_first_of("/\\:") != std::string::npos)
    {
        return false;
    }
    std::string suffix = name.substr(name.size() - 4);
    for (char& c : suffix)
    {
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return suffix == ".ogv";
}

// A whole-number attribute in [low, high]; `fallback` when it is missing and not required. Problems go to `error`
// (the first one kept).
int Whole(const TiXmlElement* element, const char* name, int fallback, bool required, int low, int high,
          std::string& error)
{
    const char* text = element->Attribute(name);
    std::string problem;
    long value = fallback;
    if (text == nullptr)
    {
        if (required)
        {
            problem = std::string("needs ") + name;
        }
    }
    else
    {
        char* end = nullptr;
        value = std::strtol(text, &end, 10);
        if (end == text || *end != 0 || value < low || value > high)
        {
            problem = std::string(name) + " \"" + text + "\" is not a whole number of " + std::to_string(low) + " to " +
                      std::to_string(high);
            value = fallback;
        }
    }
    if (!problem.empty() && error.empty())
    {
        error = element->ValueStr() + " (line " + std::to_string(element->Row()) + ") " + problem;
    }
    return static_cast<int>(value);
}

// One shot's picture as the encoder's planes, the frame size padded by repeating the picture's last row and column.
struct SPlanes
{
    std::vector<uint8_t> luma, cb, cr;
};

SPlanes ToPlanes(const qorpicturewriter::CCanvas& canvas, int fw, int fh)
{
    SPlanes planes;
    planes.luma.resize(static_cast<size_t>(fw * fh));
    std::vector<uint8_t> u(static_cast<size_t>(fw * fh)), v(static_cast<size_t>(fw * fh));
    for (int y = 0; y < fh; ++y)
    {
        for (int x = 0; x < fw; ++x)
        {
            const qorpicturewriter::SColour c =
                canvas.At(std::min(x, canvas.Width() - 1), std::min(y, canvas.Height() - 1));
            // Over black: what has alpha shows darker, as it would on the clip's black picture.
            auto byte = [&c](float channel)
            { return static_cast<uint8_t>(std::clamp(channel * c.a, 0.0f, 1.0f) * 255.0f + 0.5f); };
            const size_t i = static_cast<size_t>(y * fw + x);
            RgbToYuv(byte(c.r), byte(c.g), byte(c.b), planes.luma[i], u[i], v[i]);
        }
    }
    // 4:2:0: each chroma sample is the mean of its 2 x 2 block.
    const int cw = fw / 2, ch = fh / 2;
    planes.cb.resize(static_cast<size_t>(cw * ch));
    planes.cr.resize(static_cast<size_t>(cw * ch));
    for (int y = 0; y < ch; ++y)
    {
        for (int x = 0; x < cw; ++x)
        {
            const size_t a = static_cast<size_t>(2 * y * fw + 2 * x), b = a + static_cast<size_t>(fw);
            planes.cb[static_cast<size_t>(y * cw + x)] =
                static_cast<uint8_t>((u[a] + u[a + 1] + u[b] + u[b + 1] + 2) / 4);
            planes.cr[static_cast<size_t>(y * cw + x)] =
                static_cast<uint8_t>((v[a] + v[a + 1] + v[b] + v[b + 1] + 2) / 4);
        }
    }
    return planes;
}

bool WriteClip(const TiXmlElement* clip, const std::string& folder, const std::string& fontFolder, std::string& error)
{
    const std::string name = clip->Attribute("Name") ? clip->Attribute("Name") : "";
    STheoraFixture format;
    format.colours.clear();
    format.width = Whole(clip, "Width", 16, true, 16, 1920, error);
    format.height = Whole(clip, "Height", 16, true, 16, 1088, error);
    format.fpsNumerator = Whole(clip, "Fps", 25, false, 1, 60, error);
    format.quality = Whole(clip, "Quality", 48, false, 0, 63, error);
    if (error.empty() && clip->ValueStr() != "Clip")
    {
        error = clip->ValueStr() + " (line " + std::to_string(clip->Row()) + ") is not a Clip";
    }
    if (error.empty() && !IsOgvName(name))
    {
        error = "Clip (line " + std::to_string(clip->Row()) + ") needs a plain Name ending in .ogv (\"" + name + "\")";
    }
    if (!error.empty())
    {
        return false;
    }
    // Each shot is drawn once; the frames name the shot they show.
    const int fw = (format.width + 15) & ~15;
    const int fh = (format.height + 15) & ~15;
    std::vector<SPlanes> shots;
    std::vector<size_t> frameShot;
    for (const TiXmlElement* shot = clip->FirstChildElement(); shot != nullptr; shot = shot->NextSiblingElement())
    {
        if (shot->ValueStr() != "Shot")
        {
            error = name + ": " + shot->ValueStr() + " (line " + std::to_string(shot->Row()) + ") is not a Shot";
            return false;
        }
        const int frames = Whole(shot, "Frames", 1, true, 1, kMostFrames, error);
        if (error.empty() && frameShot.size() + static_cast<size_t>(frames) > kMostFrames)
        {
            error = "Shot (line " + std::to_string(shot->Row()) + ") makes the clip longer than " +
                    std::to_string(kMostFrames) + " frames";
        }
        if (!error.empty())
        {
            error = name + ": " + error;
            return false;
        }
        qorpicturewriter::CCanvas canvas(format.width, format.height);
        canvas.Fill(qorpicturewriter::SColour{0.0f, 0.0f, 0.0f, 1.0f});
        for (const TiXmlElement* op = shot->FirstChildElement(); op != nullptr; op = op->NextSiblingElement())
        {
            if (!qorpicturewriter::DrawOperation(canvas, op, fontFolder, error))
            {
                error = name + ": " + error;
                return false;
            }
        }
        shots.push_back(ToPlanes(canvas, fw, fh));
        frameShot.insert(frameShot.end(), static_cast<size_t>(frames), shots.size() - 1);
    }
    if (frameShot.empty())
    {
        error = name + ": no Shot";
        return false;
    }
    format.frames = static_cast<int>(frameShot.size());
    const std::string bytes = EncodeOggTheoraFrames(format,
                                                    [&](int frame, uint8_t* luma, uint8_t* cb, uint8_t* cr, int, int)
                                                    {
                                                        const SPlanes& planes =
                                                            shots[frameShot[static_cast<size_t>(frame)]];
                                                        std::memcpy(luma, planes.luma.data(), planes.luma.size());
                                                        std::memcpy(cb, planes.cb.data(), planes.cb.size());
                                                        std::memcpy(cr, planes.cr.data(), planes.cr.size());
                                                    });
    const std::string path = folder + "/" + name;
    if (bytes.empty() || !qortools::WriteFileReplacing(path, bytes))
    {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace

bool WriteClipsFromText(const std::string& xmlText, const std::string& folder, const std::string& fontFolder,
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
    if (root == nullptr || root->ValueStr() != "Clips")
    {
        error = "the root is not Clips";
        return false;
    }
    if (root->FirstChildElement() == nullptr)
    {
        error = "no Clip element";
        return false;
    }
    for (const TiXmlElement* clip = root->FirstChildElement(); clip != nullptr; clip = clip->NextSiblingElement())
    {
        if (!WriteClip(clip, folder, fontFolder, error))
        {
            return false;
        }
    }
    return true;
}

bool WriteClipsFromXml(const std::string& xmlPath, const std::string& folder, const std::string& fontFolder,
                       std::string& error)
{
    std::string text;
    if (!qortools::ReadWholeFile(xmlPath, text))
    {
        error = "cannot open the recipe";
        return false;
    }
    return WriteClipsFromText(text, folder, fontFolder, error);
}

} // namespace qorclipwriter
