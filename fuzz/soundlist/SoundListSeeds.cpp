// Seeds of the sounds-list target: sounds XML files with both sections, every attribute, placeholders, clamps and
// duplicates (control byte 0), and binary caches of such lists with a few near misses (control byte 1).
#include <cstdint>
#include <cstring>
#include <string>

#include "support/SeedWriter.h"

namespace
{
struct SoundListCacheBytes
{
    std::string out = std::string(1, '\1');
    SoundListCacheBytes& I32(int32_t v)
    {
        for (int i = 0; i < 4; ++i)
        {
            out.push_back(static_cast<char>(static_cast<uint32_t>(v) >> (8 * i)));
        }
        return *this;
    }
    SoundListCacheBytes& Stamp() { return I32(0x5F5E1000).I32(0); }
    SoundListCacheBytes& Str(const std::string& ascii)
    {
        I32(static_cast<int32_t>(ascii.size()));
        for (char c : ascii)
        {
            out.push_back(c);
            out.push_back('\0');
        }
        return *this;
    }
    SoundListCacheBytes& Record(const std::string& name, const std::string& file, int32_t type, int32_t priority, float volume,
                       int32_t cached, int32_t stream)
    {
        uint32_t bits;
        std::memcpy(&bits, &volume, 4);
        return Str(name).Str(file).I32(type).I32(priority).I32(static_cast<int32_t>(bits)).I32(cached).I32(stream);
    }
};
} // namespace

void qorfuzz::MakeSeeds(CSeedWriter& seeds)
{
    seeds.Add("xml-full", std::string(1, '\0') +
                              "<?xml version=\"1.0\"?>\n<GameSounds>\n"
                              "<Stream><Sound Name=\"music\" File=\"music\\theme.ogg\" Volume=\"0.6\" NumVolume=\"1\"/>"
                              "</Stream>\n<Sounds>\n"
                              "<Sound Name=\"a\" File=\"sfx\\a.wav\" Volume=\"2.5\" NumVolume=\"-3\" Prioritet=\"120\" "
                              "Cached=\"1\"/>\n<sound name=\"b\" file=\"Music_Empty.OGG\"/>\n"
                              "<Sound Name=\"a\" File=\"again.ogg\"/>\n<Sound File=\"nameless.ogg\"/>\n"
                              "<Sound Name=\"n\" File=\"dir.v2\\track\"/>\n</Sounds>\n</GameSounds>\n");
    seeds.Add("xml-empty", std::string(1, '\0') + "<GameSounds/>");
    seeds.Add("xml-broken", std::string(1, '\0') + "<GameSounds><Sounds><Sound Name=\"a");

    seeds.Add("cache", SoundListCacheBytes()
                           .Stamp()
                           .I32(3)
                           .Record("a", "a.ogg", 0, 3, 0.5f, 1, 0)
                           .Record("b", "empty.ogg", 1, 0, 1.0f, 0, 0)
                           .Record("music", "music\\theme", 2, 120, 2.0f, 0, 1)
                           .out);
    seeds.Add("cache-empty-name", SoundListCacheBytes().Stamp().I32(2).Str("").Record("n", "n.ogg", -1, -5, -1.0f, 7, 9).out);
    seeds.Add("cache-count-too-large", SoundListCacheBytes().Stamp().I32(0x7FFFFFFF).Record("a", "a.ogg", 0, 0, 1.0f, 0, 0).out);
    seeds.Add("cache-stamp-only", SoundListCacheBytes().Stamp().out);
}
