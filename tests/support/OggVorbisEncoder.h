#pragma once
// Ogg Vorbis files made in the test through libvorbisenc: a tone, silence or noise of a chosen length, channel
// count and rate, as the bytes of a file. Decoding such a file gives back exactly `frames` samples per channel.

#include <cstddef>
#include <string>

namespace qortest
{

struct SOggFixture
{
    enum class EWave
    {
        Tone,
        Silence,
        Noise,
    };

    int channels = 2;
    long rate = 22050;
    // Samples per channel.
    size_t frames = 22050;
    EWave wave = EWave::Tone;
    float frequency = 440.0f;
    // libvorbisenc's quality, -0.1 to 1.0.
    float quality = 0.0f;
    // The Ogg stream's serial number; the links of a chained file (files joined end to end) differ in it.
    int serial = 1234;
};

std::string EncodeOggVorbis(const SOggFixture& fixture);

} // namespace qortest
