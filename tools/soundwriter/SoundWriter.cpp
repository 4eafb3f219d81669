#include "SoundWriter.h"

#include <algorithm>
#include <cmath>

namespace qorsoundwriter
{

namespace
{
constexpr double kTwoPi = 6.283185307179586;

// The envelope's gain `t` seconds into a voice of `length` seconds.
float Envelope(const SVoice& voice, double t)
{
    double gain = 1.0;
    if (voice.attack > 0.0f && t < voice.attack)
    {
        gain = t / voice.attack;
    }
    const double left = voice.length - t;
    if (voice.release > 0.0f && left < voice.release)
    {
        gain = std::min(gain, std::max(0.0, left / voice.release));
    }
    return static_cast<float>(gain);
}
} // namespace

size_t FrameCount(const SSound& sound)
{
    if (sound.rate < 1 || !(sound.seconds > 0.0f))
    {
        return 0;
    }
    return static_cast<size_t>(std::llround(static_cast<double>(sound.seconds) * static_cast<double>(sound.rate)));
}

std::vector<float> Mix(const SSound& sound)
{
    const size_t frames = FrameCount(sound);
    const size_t channels = static_cast<size_t>(std::max(sound.channels, 1));
    std::vector<float> mono(frames, 0.0f);
    const double rate = static_cast<double>(sound.rate);
    for (const SVoice& voice : sound.voices)
    {
        if (!(voice.length > 0.0f) || voice.start < 0.0f)
        {
            continue;
        }
        const size_t first = static_cast<size_t>(std::llround(voice.start * rate));
        const size_t count = static_cast<size_t>(std::llround(voice.length * rate));
        // The sweep's phase is the integral of its pitch, so the pitch glides without clicks.
        double phase = 0.0;
        uint32_t noise = voice.seed;
        for (size_t i = 0; i < count && first + i < frames; ++i)
        {
            const double t = static_cast<double>(i) / rate;
            double value = 0.0;
            switch (voice.kind)
            {
                case SVoice::EKind::Tone:
                case SVoice::EKind::Chord:
                    for (float frequency : voice.frequencies)
                    {
                        value += std::sin(kTwoPi * frequency * t);
                    }
                    if (!voice.frequencies.empty())
                    {
                        value /= static_cast<double>(voice.frequencies.size());
                    }
                    break;
                case SVoice::EKind::Sweep:
                {
                    const double from = voice.frequencies.empty() ? 0.0 : voice.frequencies[0];
                    const double to = voice.frequencies.size() < 2 ? from : voice.frequencies[1];
                    const double share = count > 1 ? static_cast<double>(i) / static_cast<double>(count - 1) : 0.0;
                    value = std::sin(phase);
                    phase += kTwoPi * (from + (to - from) * share) / rate;
                    break;
                }
                case SVoice::EKind::Noise:
                    noise = noise * 1664525u + 1013904223u;
                    value = static_cast<double>(static_cast<int32_t>(noise)) / 2147483648.0;
                    break;
            }
            mono[first + i] += static_cast<float>(value) * voice.volume * Envelope(voice, t);
        }
    }
    std::vector<float> out(frames * channels);
    for (size_t i = 0; i < frames; ++i)
    {
        const float value = std::clamp(mono[i], -1.0f, 1.0f);
        for (size_t c = 0; c < channels; ++c)
        {
            out[i * channels + c] = value;
        }
    }
    return out;
}

} // namespace qorsoundwriter
