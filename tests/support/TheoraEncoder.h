#pragma once
// Ogg Theora clips made in the test through libtheora's encoder, as the bytes of a file: a picture size, a frame
// rate and a number of frames, each frame a solid colour (cycling through `colours`) or a moving pattern that
// gives the decoder real work. Optionally a stream that is not Theora comes first in the file, as an audio track
// would.

#include <cstdint>
#include <string>
#include <vector>

namespace qortest
{

struct STheoraFixture
{
    struct SColour
    {
        uint8_t r = 0;
        uint8_t g = 0;
        uint8_t b = 0;
    };

    int width = 32;
    int height = 16;
    int fpsNumerator = 25;
    int fpsDenominator = 1;
    int frames = 10;
    // Frame i is colours[i % size]; empty: the moving pattern.
    std::vector<SColour> colours{{255, 0, 0}};
    // Solid frames split in two: the top half of frame i is colours[i % size], the bottom half the next colour
    // (so a picture turned upside down shows).
    bool splitTopBottom = false;
    // A first stream of another kind (its own header page and a data page) before the Theora stream.
    bool otherStreamFirst = false;
    // Frames between key frames.
    int keyframeInterval = 64;
    // libtheora's quality, 0 to 63.
    int quality = 48;
};

std::string EncodeOggTheora(const STheoraFixture& fixture);

// The picture size and time of one frame as the encoder wrote it (for checking the decoder).
inline float TheoraFrameTime(const STheoraFixture& fixture, int frame)
{
    return static_cast<float>(frame) * static_cast<float>(fixture.fpsDenominator) /
           static_cast<float>(fixture.fpsNumerator);
}

} // namespace qortest
