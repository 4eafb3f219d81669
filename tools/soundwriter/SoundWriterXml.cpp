#include "SoundWriterXml.h"

#include <tinyxml.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "OggVorbisEncoder.h"
#include "SoundWriter.h"
#include "common/ToolSupport.h"

namespace qorsoundwriter
{

namespace
{

// The longest sound a recipe may ask for: ten minutes, far above any the game needs, so that a slip of a digit
// stops the recipe instead of filling the disk.
constexpr float kLongestSeconds = 600.0f;

bool IsOggName(const std::string& name)
{
    if (name.empty() || name.find_first_of("/\\:") != std::string::npos || name.size() <= 4)
    {
        return false;
    }
    std::string suffix = name.substr(name.size() - 4);
    for (char& c : suffix)
    {
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return suffix == ".ogg";
}

// Reads the attributes of one element, remembering the first problem.
class CReader
{
public:
    explicit CReader(const TiXmlElement* element) : m_pElement(element) {}

    float Number(const char* name, float fallback, bool required, float low, float high)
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
        if (end == text || *end != 0 || !std::isfinite(value))
        {
            Fail(std::string(name) + " \"" + text + "\" is not a number");
            return fallback;
        }
        if (value < low || value > high)
        {
            std::ostringstream range;
            range << name << " " << value << " is not " << low << " to " << high;
            Fail(range.str());
            return fallback;
        }
        return value;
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

bool ReadVoice(const TiXmlElement* element, float seconds, SVoice& voice, std::string& error)
{
    CReader read(element);
    const std::string& kind = element->ValueStr();
    if (kind == "Tone")
    {
        voice.kind = SVoice::EKind::Tone;
        voice.frequencies.push_back(read.Number("Frequency", 440.0f, true, 1.0f, 20000.0f));
    }
    else if (kind == "Sweep")
    {
        voice.kind = SVoice::EKind::Sweep;
        voice.frequencies.push_back(read.Number("From", 440.0f, true, 1.0f, 20000.0f));
        voice.frequencies.push_back(read.Number("To", 440.0f, true, 1.0f, 20000.0f));
    }
    else if (kind == "Chord")
    {
        voice.kind = SVoice::EKind::Chord;
        const char* text = element->Attribute("Frequencies");
        if (text == nullptr)
        {
            read.Fail("needs Frequencies");
        }
        else
        {
            std::istringstream list(text);
            std::string item;
            while (list >> item)
            {
                char* end = nullptr;
                const float value = std::strtof(item.c_str(), &end);
                if (*end != 0 || !(value >= 1.0f && value <= 20000.0f))
                {
                    read.Fail("Frequencies \"" + item + "\" is not a pitch of 1 to 20000");
                    break;
                }
                voice.frequencies.push_back(value);
            }
            if (read.Error().empty() && voice.frequencies.empty())
            {
                read.Fail("has no Frequencies");
            }
        }
    }
    else if (kind == "Noise")
    {
        voice.kind = SVoice::EKind::Noise;
        voice.seed = static_cast<uint32_t>(read.Number("Seed", 1.0f, false, 0.0f, 16777216.0f));
    }
    else
    {
        read.Fail("is not a voice");
    }
    voice.start = read.Number("Start", 0.0f, false, 0.0f, seconds);
    voice.length = read.Number("Length", seconds - voice.start, false, 0.0f, kLongestSeconds);
    voice.volume = read.Number("Volume", 0.5f, false, 0.0f, 1.0f);
    voice.attack = read.Number("Attack", 0.0f, false, 0.0f, kLongestSeconds);
    voice.release = read.Number("Release", 0.0f, false, 0.0f, kLongestSeconds);
    error = read.Error();
    return error.empty();
}

} // namespace

bool WriteSoundsFromText(const std::string& xmlText, const std::string& folder, std::string& error)
{
    TiXmlDocument document;
    document.Parse(xmlText.c_str(), nullptr, TIXML_ENCODING_UTF8);
    if (document.Error())
    {
        error = std::string("not XML: ") + document.ErrorDesc() + " at line " + std::to_string(document.ErrorRow());
        return false;
    }
    const TiXmlElement* root = document.RootElement();
    if (root == nullptr || root->ValueStr() != "Sounds")
    {
        error = "the root is not Sounds";
        return false;
    }
    if (root->FirstChildElement() == nullptr)
    {
        error = "no Sound element";
        return false;
    }
    for (const TiXmlElement* element = root->FirstChildElement(); element != nullptr;
         element = element->NextSiblingElement())
    {
        CReader read(element);
        const std::string name = element->Attribute("Name") ? element->Attribute("Name") : "";
        SSound sound;
        sound.seconds = read.Number("Seconds", 1.0f, true, 0.01f, kLongestSeconds);
        sound.rate = static_cast<long>(read.Number("Rate", 22050.0f, false, 8000.0f, 48000.0f));
        sound.channels = static_cast<int>(read.Number("Channels", 1.0f, false, 1.0f, 2.0f));
        const float quality = read.Number("Quality", 0.3f, false, -0.1f, 1.0f);
        if (element->ValueStr() != "Sound")
        {
            read.Fail("is not a Sound");
        }
        else if (!IsOggName(name))
        {
            read.Fail("needs a plain Name ending in .ogg (\"" + name + "\")");
        }
        if (!read.Error().empty())
        {
            error = read.Error();
            return false;
        }
        for (const TiXmlElement* child = element->FirstChildElement(); child != nullptr;
             child = child->NextSiblingElement())
        {
            SVoice voice;
            if (!ReadVoice(child, sound.seconds, voice, error))
            {
                error = name + ": " + error;
                return false;
            }
            sound.voices.push_back(voice);
        }
        const std::string bytes = EncodeOggVorbisPcm(Mix(sound), sound.channels, sound.rate, quality);
        const std::string path = folder + "/" + name;
        if (bytes.empty() || !qortools::WriteFileReplacing(path, bytes))
        {
            error = "cannot write " + path;
            return false;
        }
    }
    return true;
}

bool WriteSoundsFromXml(const std::string& xmlPath, const std::string& folder, std::string& error)
{
    std::string text;
    if (!qortools::ReadWholeFile(xmlPath, text))
    {
        error = "cannot open the recipe";
        return false;
    }
    return WriteSoundsFromText(text, folder, error);
}

} // namespace qorsoundwriter
