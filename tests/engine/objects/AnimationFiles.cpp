#include "AnimationFiles.h"

#include <cstring>

namespace animtest
{

namespace
{

void PutU32(std::string& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
    {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

} // namespace

float TrackValue(int track, uint32_t frame, int element)
{
    return static_cast<float>(track * 1000 + static_cast<int>(frame) * 16 + element) + 0.5f;
}

std::string TrackFile(const STrackFileDesc& desc)
{
    std::string out;
    PutU32(out, desc.first);
    PutU32(out, desc.end);
    PutU32(out, static_cast<uint32_t>(desc.value1));
    PutU32(out, static_cast<uint32_t>(desc.value0));
    PutU32(out, static_cast<uint32_t>(desc.count));
    const int32_t tracks = desc.written >= 0 ? desc.written : (desc.count > 0 ? desc.count : 0);
    const uint32_t frames = desc.end > desc.first ? desc.end - desc.first : 0;
    for (int32_t t = 0; t < tracks; ++t)
    {
        PutU32(out, static_cast<uint32_t>(100 + t));
        for (uint32_t f = 0; f < frames; ++f)
        {
            for (int k = 0; k < 16; ++k)
            {
                const float value = TrackValue(t, f, k);
                uint32_t bits = 0;
                std::memcpy(&bits, &value, sizeof(bits));
                PutU32(out, bits);
            }
        }
    }
    if (desc.cutTo >= 0 && static_cast<size_t>(desc.cutTo) < out.size())
    {
        out.resize(static_cast<size_t>(desc.cutTo));
    }
    return out;
}

std::string AnimationXml(const std::string& name, const std::string& file, int frames, float seconds)
{
    std::string out = "<Animation Name=\"" + name + "\" FileModel=\"" + file + "\">";
    for (int i = 0; i < frames; ++i)
    {
        out += "<Cadr NumberModel=\"" + std::to_string(i) + "\" MinTime=\"" + std::to_string(seconds) + "\"/>";
    }
    return out + "</Animation>";
}

std::string AnimationsDocument(const std::string& animations)
{
    return "<?xml version=\"1.0\"?>\n<Animations>" + animations + "</Animations>\n";
}

} // namespace animtest
