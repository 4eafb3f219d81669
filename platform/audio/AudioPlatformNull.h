#pragma once
// The recording audio layer: engines and voices that keep their queued buffers in memory and write every call
// into a journal, so that sound tests run without a device and play exactly as far as the test says.
// A voice plays nothing by itself: PlayBuffers finishes its oldest queued buffers. Each queued buffer keeps a
// copy of its bytes, so a buffer that the caller rewrites while it is still queued is counted.
//
// Journal lines name objects by id ("Submit voice 3 262144 eos").

#include <set>
#include <string>
#include <vector>

#include "audio/AudioPlatform.h"

namespace qorplatform
{

struct SAudioNullJournal
{
    std::vector<std::string> calls;
    // Names of calls that fail: "CreateEngine", "CreateMasteringVoice", "CreateSourceVoice", "StartEngine",
    // "Start", "Submit", "SetVolume".
    std::set<std::string> failing;

    // The number of calls whose line starts with `prefix`.
    size_t Count(const std::string& prefix) const;
};

class CAudioSourceVoiceNull;

class CAudioPlatformNull : public CAudioPlatform
{
public:
    CAudioPlatformNull();
    ~CAudioPlatformNull() override;

    std::unique_ptr<CAudioEngine> CreateEngine() override;

    // Finishes up to `count` of the oldest queued buffers of every started voice of a running engine.
    void PlayAll(uint32_t count);

    // What the tests read.
    std::shared_ptr<SAudioNullJournal> journal;
    // Every voice that exists, in creation order.
    std::vector<CAudioSourceVoiceNull*> voices;
    int enginesAlive = 0;
    // A buffer submitted while its bytes are still queued on the same voice (the caller reuses memory that
    // has not been played yet).
    int overlappingSubmits = 0;
    // Queued buffers whose bytes changed before they were played or flushed.
    int rewrittenBuffers = 0;

private:
    friend class CAudioSourceVoiceNull;
    friend class CAudioEngineNull;
    uint64_t m_nextId = 1;
};

class CAudioSourceVoiceNull : public CAudioSourceVoice
{
public:
    CAudioSourceVoiceNull(CAudioPlatformNull* platform, uint64_t id, const SAudioFormat& format, bool* engineRuns);
    ~CAudioSourceVoiceNull() override;

    bool Start() override;
    bool Stop() override;
    bool FlushSourceBuffers() override;
    bool SubmitSourceBuffer(const SAudioBuffer& buffer) override;
    void GetState(SAudioVoiceState& state) override;
    bool SetVolume(float volume) override;

    // Plays up to `count` of the oldest queued buffers to their end (a looping buffer never ends); answers the
    // number finished.
    uint32_t PlayBuffers(uint32_t count);
    // Whether the voice plays now: started, and its engine running.
    bool IsAudible() const;

    struct SQueued
    {
        const uint8_t* data;
        std::vector<uint8_t> copy;
        uint32_t flags;
        uint32_t loopCount;
    };

    // What the tests read.
    uint64_t id;
    SAudioFormat format;
    bool bStarted = false;
    float volume = 1.0f;
    std::vector<SQueued> queue;
    uint64_t samplesPlayed = 0;
    // Every buffer that was played to its end, in order.
    std::vector<std::vector<uint8_t>> played;

private:
    void CheckRewritten();
    CAudioPlatformNull* m_pPlatform;
    bool* m_pEngineRuns;
};

} // namespace qorplatform
