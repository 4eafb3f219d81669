// Seeds of the theora target: short clips made by the tests' encoder (solid colours and a moving pattern, one with
// a foreign stream first) with the control byte in front (looping, alpha form, thinning, first frame), and a few
// near misses (cut in the headers and in the frames, flipped bytes in a frame).
#include <string>

#include "support/SeedWriter.h"
#include "TheoraEncoder.h"

void qorfuzz::MakeSeeds(CSeedWriter& seeds)
{
    qorclipwriter::STheoraFixture solid;
    solid.width = 16;
    solid.height = 16;
    solid.frames = 6;
    solid.fpsNumerator = 25;
    solid.colours = {{255, 0, 0}, {0, 0, 255}};
    qorclipwriter::STheoraFixture pattern = solid;
    pattern.width = 24;
    pattern.height = 8;
    pattern.colours.clear();
    pattern.otherStreamFirst = true;
    pattern.keyframeInterval = 3;
    pattern.quality = 10;

    const std::string one = qorclipwriter::EncodeOggTheora(solid);
    const std::string two = qorclipwriter::EncodeOggTheora(pattern);
    seeds.Add("solid", std::string(1, '\0') + one);
    seeds.Add("solid-loop-alpha", std::string(1, '\3') + one);
    seeds.Add("pattern-thin-first", std::string(1, '\x0c') + two);
    seeds.Add("pattern-loop", std::string(1, '\1') + two);

    seeds.Add("cut-headers", std::string(1, '\0') + one.substr(0, one.size() / 6));
    seeds.Add("cut-frames", std::string(1, '\1') + two.substr(0, two.size() * 3 / 4));
    std::string flipped = two;
    for (size_t i = flipped.size() * 2 / 3; i < flipped.size(); i += 7)
    {
        flipped[i] = static_cast<char>(flipped[i] ^ 0x42);
    }
    seeds.Add("flipped-frames", std::string(1, '\1') + flipped);
}
