// Seeds of the sound target: short Ogg Vorbis files of one and two channels made by the tests' encoder, with the
// control byte in front (plain or upper-case extension, looping or not), chained files of two links (the same
// format, then another), and a few near misses (cut short, a damaged page, bytes flipped in the audio).
#include <string>

#include "OggVorbisEncoder.h"
#include "support/SeedWriter.h"

void qorfuzz::MakeSeeds(CSeedWriter& seeds)
{
    qorsoundwriter::SOggFixture mono;
    mono.channels = 1;
    mono.rate = 8000;
    mono.frames = 600;
    mono.quality = -0.1f;
    qorsoundwriter::SOggFixture stereo = mono;
    stereo.channels = 2;
    stereo.rate = 11025;
    stereo.frames = 900;
    stereo.wave = qorsoundwriter::SOggFixture::EWave::Noise;

    const std::string one = qorsoundwriter::EncodeOggVorbis(mono);
    const std::string two = qorsoundwriter::EncodeOggVorbis(stereo);
    seeds.Add("mono", std::string(1, '\0') + one);
    seeds.Add("mono-loop-upper", std::string(1, '\3') + one);
    seeds.Add("stereo-loop", std::string(1, '\2') + two);

    // Links need serial numbers of their own.
    qorsoundwriter::SOggFixture second = mono;
    second.serial = 77;
    seeds.Add("chained-same", std::string(1, '\2') + one + qorsoundwriter::EncodeOggVorbis(second));
    second = stereo;
    second.serial = 78;
    seeds.Add("chained-other-format", std::string(1, '\0') + one + qorsoundwriter::EncodeOggVorbis(second));
    // A whole first link, then the start of a second one: its first page and no more, so its headers cannot be read.
    seeds.Add("chained-cut-link", std::string(1, '\0') + one + qorsoundwriter::EncodeOggVorbis(second).substr(0, 200));

    seeds.Add("cut", std::string(1, '\2') + two.substr(0, two.size() * 3 / 4));
    std::string flipped = two;
    for (size_t i = flipped.size() * 3 / 4; i < flipped.size(); i += 5)
    {
        flipped[i] = static_cast<char>(flipped[i] ^ 0x21);
    }
    seeds.Add("flipped-audio", std::string(1, '\2') + flipped);
    std::string header = one;
    header[40] = static_cast<char>(header[40] ^ 0x7F);
    seeds.Add("damaged-header", std::string(1, '\0') + header);
}
