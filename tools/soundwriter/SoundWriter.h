#pragma once
// Mixes the demo game's sounds: voices (a tone, a chord, a sweep between two pitches, seeded noise) placed on a
// time line, each shaped by a linear attack and release, summed into every channel and clipped to -1..1. The result
// is encoded as Ogg Vorbis by OggVorbisEncoder.h.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qorsoundwriter
{

struct SVoice
{
    enum class EKind
    {
        Tone,
        Chord,
        Sweep,
        Noise,
    };

    EKind kind = EKind::Tone;
    // Tone: one pitch; Chord: every pitch at once; Sweep: from the first to the second; Noise: none.
    std::vector<float> frequencies;
    // Seconds from the start of the sound, and how long the voice lasts.
    float start = 0.0f;
    float length = 0.0f;
    // Peak amplitude (0 to 1) after the envelope's rise; a chord shares it among its pitches.
    float volume = 0.5f;
    // Seconds of the linear rise from silence and of the fall back to it at the voice's end.
    float attack = 0.0f;
    float release = 0.0f;
    // Noise only: the generator's seed, so that the same recipe always gives the same file.
    uint32_t seed = 1;
};

struct SSound
{
    int channels = 1;
    long rate = 22050;
    float seconds = 1.0f;
    std::vector<SVoice> voices;
};

// Samples per channel of the sound: its length in seconds at its rate, rounded.
size_t FrameCount(const SSound& sound);
// The interleaved samples of every voice mixed; voices reaching past the end are cut there.
std::vector<float> Mix(const SSound& sound);

} // namespace qorsoundwriter
