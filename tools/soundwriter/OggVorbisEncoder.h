#pragma once
// Ogg Vorbis files made through libvorbisenc, as the bytes of a file: from samples the caller mixed (the sound
// writer's recipes), or a tone, silence or noise of a chosen length, channel count and rate (the tests' fixtures).
// Decoding such a file gives back exactly as many samples per channel as were given.

#include <cstddef>
#include <string>
#include <vector>

namespace qorsoundwriter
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
// Interleaved samples (-1 to 1) of `channels` channels at `rate`; `quality` as above. Empty when the encoder refuses
// the format.
std::string EncodeOggVorbisPcm(const std::vector<float>& interleaved, int channels, long rate, float quality,
                               int serial = 1234);

} // namespace qorsoundwriter
