#pragma once
// The audio layer: engines, mastering voices and source voices that play 16-bit PCM from a queue of buffers.
// One engine stands for one output; a mastering voice sets its volume; a source voice plays the buffers it is
// given in order, once or (a single buffer) looping, and reports how many it still holds and how many samples
// it has played.
//
// CAudioPlatformOpenAl plays through OpenAL Soft: every engine shares one device and context, made with the first
// engine and closed with the last. CAudioPlatformNull records every call and plays only when a test says so.
// A voice is used by one thread at a time; the engine's callers serialise their calls.

#include <cstdint>
#include <memory>

namespace qorplatform
{

constexpr uint16_t kAudioFormatPcm = 1;

// The sample format of a voice: 16-bit signed little-endian PCM, interleaved channels.
struct SAudioFormat
{
    uint16_t formatTag = 0;
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint32_t avgBytesPerSec = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    uint16_t extraSize = 0;
};

// Buffer flag: no buffer follows this one; the voice's played-sample count starts again after it.
constexpr uint32_t kAudioEndOfStream = 0x40;
// Loop count of a buffer that repeats until the voice is stopped and flushed.
constexpr uint32_t kAudioLoopInfinite = 255;

// One buffer handed to a source voice. The bytes are not copied by every backend: they must stay unchanged
// until the voice has played them or has been flushed.
struct SAudioBuffer
{
    uint32_t flags = 0;
    uint32_t audioBytes = 0;
    const uint8_t* audioData = nullptr;
    // 0 plays the buffer once, kAudioLoopInfinite repeats it.
    uint32_t loopCount = 0;
};

struct SAudioVoiceState
{
    // Buffers not yet played to their end, the one playing included.
    uint32_t buffersQueued = 0;
    // Samples (per channel) played since the voice was created, last flushed or last finished an end-of-stream
    // buffer.
    uint64_t samplesPlayed = 0;
};

class CAudioSourceVoice
{
public:
    CAudioSourceVoice() = default;
    CAudioSourceVoice(const CAudioSourceVoice&) = delete;
    CAudioSourceVoice& operator=(const CAudioSourceVoice&) = delete;
    // Destroying the voice stops it and drops its buffers.
    virtual ~CAudioSourceVoice() = default;

    // Starts or resumes playing the queued buffers (and those queued later).
    virtual bool Start() = 0;
    // Halts playing; the queued buffers stay.
    virtual bool Stop() = 0;
    // Drops every queued buffer; call it on a stopped voice.
    virtual bool FlushSourceBuffers() = 0;
    // Queues a buffer after the others. False for an empty or malformed buffer or when the backend refuses it.
    virtual bool SubmitSourceBuffer(const SAudioBuffer& buffer) = 0;
    virtual void GetState(SAudioVoiceState& state) = 0;
    // 0 silent, 1 unchanged.
    virtual bool SetVolume(float volume) = 0;
};

class CAudioMasteringVoice
{
public:
    CAudioMasteringVoice() = default;
    CAudioMasteringVoice(const CAudioMasteringVoice&) = delete;
    CAudioMasteringVoice& operator=(const CAudioMasteringVoice&) = delete;
    virtual ~CAudioMasteringVoice() = default;

    // The volume of everything the engine plays.
    virtual bool SetVolume(float volume) = 0;
};

class CAudioEngine
{
public:
    CAudioEngine() = default;
    CAudioEngine(const CAudioEngine&) = delete;
    CAudioEngine& operator=(const CAudioEngine&) = delete;
    // Destroy the engine's voices first.
    virtual ~CAudioEngine() = default;

    // Null when the output cannot be opened.
    virtual std::unique_ptr<CAudioMasteringVoice> CreateMasteringVoice() = 0;
    // A voice for 16-bit PCM of one or two channels; null for another format or when the backend refuses it.
    virtual std::unique_ptr<CAudioSourceVoice> CreateSourceVoice(const SAudioFormat& format,
                                                                 float maxFrequencyRatio) = 0;
    // Starts and stops the processing of all of the engine's voices; a stopped engine plays nothing.
    virtual bool StartEngine() = 0;
    virtual void StopEngine() = 0;
};

class CAudioPlatform
{
public:
    CAudioPlatform() = default;
    CAudioPlatform(const CAudioPlatform&) = delete;
    CAudioPlatform& operator=(const CAudioPlatform&) = delete;
    virtual ~CAudioPlatform() = default;

    // Null when no output device can be opened.
    virtual std::unique_ptr<CAudioEngine> CreateEngine() = 0;
};

// The audio layer in use: the one installed with SetAudioPlatform, else the OpenAL backend, made on first use.
CAudioPlatform* GetAudioPlatform();
// Installs a backend (not owned; null goes back to the OpenAL backend).
void SetAudioPlatform(CAudioPlatform* platform);
// Destroys the OpenAL backend if it was made; engines made by it must be gone.
void DestroyAudioPlatform();

} // namespace qorplatform
