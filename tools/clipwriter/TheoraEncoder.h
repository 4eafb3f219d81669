#pragma once
// Ogg Theora clips made through libtheora's encoder, as the bytes of a file: a picture size, a frame rate and a
// number of frames, each frame drawn by the caller (the clip writer's recipes) or, for the tests' fixtures, a solid
// colour (cycling through `colours`) or a moving pattern that gives the decoder real work. Optionally a stream that
// is not Theora comes first in the file, as an audio track would.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qorclipwriter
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

// Fills frame `frame`'s planes: luma `frameWidth` x `frameHeight` bytes, each chroma plane half that each way (4:2:0,
// BT.601 video range). The frame size is the picture size rounded up to 16; the picture is its top-left part.
using TheoraFrameFill =
    std::function<void(int frame, uint8_t* luma, uint8_t* cb, uint8_t* cr, int frameWidth, int frameHeight)>;
// The clip of `format`'s size, rate, frame count, key frame interval, quality and other stream (its colours are not
// used), each frame filled by `fill`. Empty when the format is refused.
std::string EncodeOggTheoraFrames(const STheoraFixture& format, const TheoraFrameFill& fill);

// BT.601 video range, the inverse of the decoder's conversion.
void RgbToYuv(uint8_t r, uint8_t g, uint8_t b, uint8_t& y, uint8_t& u, uint8_t& v);

// The picture size and time of one frame as the encoder wrote it (for checking the decoder).
inline float TheoraFrameTime(const STheoraFixture& fixture, int frame)
{
    return static_cast<float>(frame) * static_cast<float>(fixture.fpsDenominator) /
           static_cast<float>(fixture.fpsNumerator);
}

} // namespace qorclipwriter
