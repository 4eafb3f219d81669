#include "audio/AudioPlatformNull.h"

#include <algorithm>
#include <cstring>
#include <sstream>

namespace qorplatform
{

namespace
{
std::string Real(float value)
{
    std::ostringstream stream;
    stream << value;
    return stream.str();
}

// Answers whether the named call succeeds, after writing its journal line.
bool Check(SAudioNullJournal& journal, const std::string& name, const std::string& line)
{
    journal.calls.push_back(line);
    return journal.failing.count(name) == 0;
}
} // namespace

size_t SAudioNullJournal::Count(const std::string& prefix) const
{
    return static_cast<size_t>(std::count_if(calls.begin(), calls.end(),
                                             [&](const std::string& line)
                                             { return line.compare(0, prefix.size(), prefix) == 0; }));
}

class CAudioMasteringVoiceNull : public CAudioMasteringVoice
{
public:
    CAudioMasteringVoiceNull(std::shared_ptr<SAudioNullJournal> journal, uint64_t id)
        : m_journal(std::move(journal)), m_id(id)
    {
    }
    ~CAudioMasteringVoiceNull() override
    {
        m_journal->calls.push_back("DestroyMasteringVoice " + std::to_string(m_id));
    }

    bool SetVolume(float volume) override
    {
        return Check(*m_journal, "SetMasterVolume", "SetMasterVolume " + std::to_string(m_id) + " " + Real(volume));
    }

private:
    std::shared_ptr<SAudioNullJournal> m_journal;
    uint64_t m_id;
};

class CAudioEngineNull : public CAudioEngine
{
public:
    CAudioEngineNull(CAudioPlatformNull* platform, uint64_t id) : m_pPlatform(platform), m_id(id)
    {
        ++m_pPlatform->enginesAlive;
    }
    ~CAudioEngineNull() override
    {
        --m_pPlatform->enginesAlive;
        m_pPlatform->journal->calls.push_back("DestroyEngine " + std::to_string(m_id));
    }

    std::unique_ptr<CAudioMasteringVoice> CreateMasteringVoice() override
    {
        uint64_t id = m_pPlatform->m_nextId++;
        if (!Check(*m_pPlatform->journal, "CreateMasteringVoice",
                   "CreateMasteringVoice " + std::to_string(id) + " engine " + std::to_string(m_id)))
        {
            return nullptr;
        }
        return std::make_unique<CAudioMasteringVoiceNull>(m_pPlatform->journal, id);
    }

    std::unique_ptr<CAudioSourceVoice> CreateSourceVoice(const SAudioFormat& format, float maxFrequencyRatio) override
    {
        uint64_t id = m_pPlatform->m_nextId++;
        std::string line = "CreateSourceVoice " + std::to_string(id) + " engine " + std::to_string(m_id) + " " +
                           std::to_string(format.channels) + "ch " + std::to_string(format.samplesPerSec);
        if (!Check(*m_pPlatform->journal, "CreateSourceVoice", line) || format.formatTag != kAudioFormatPcm ||
            format.bitsPerSample != 16 || format.blockAlign == 0)
        {
            return nullptr;
        }
        return std::make_unique<CAudioSourceVoiceNull>(m_pPlatform, id, format, &m_bRunning);
    }

    bool StartEngine() override
    {
        if (!Check(*m_pPlatform->journal, "StartEngine", "StartEngine " + std::to_string(m_id)))
        {
            return false;
        }
        m_bRunning = true;
        return true;
    }

    void StopEngine() override
    {
        m_pPlatform->journal->calls.push_back("StopEngine " + std::to_string(m_id));
        m_bRunning = false;
    }

private:
    CAudioPlatformNull* m_pPlatform;
    uint64_t m_id;
    // Read by the engine's voices, which the engine outlives.
    bool m_bRunning = false;
};

CAudioPlatformNull::CAudioPlatformNull() : journal(std::make_shared<SAudioNullJournal>()) {}

CAudioPlatformNull::~CAudioPlatformNull() = default;

std::unique_ptr<CAudioEngine> CAudioPlatformNull::CreateEngine()
{
    uint64_t id = m_nextId++;
    if (!Check(*journal, "CreateEngine", "CreateEngine " + std::to_string(id)))
    {
        return nullptr;
    }
    return std::make_unique<CAudioEngineNull>(this, id);
}

void CAudioPlatformNull::PlayAll(uint32_t count)
{
    for (CAudioSourceVoiceNull* voice : voices)
    {
        if (voice->IsAudible())
        {
            voice->PlayBuffers(count);
        }
    }
}

CAudioSourceVoiceNull::CAudioSourceVoiceNull(CAudioPlatformNull* platform, uint64_t voiceId,
                                             const SAudioFormat& voiceFormat, bool* engineRuns)
    : id(voiceId), format(voiceFormat), m_pPlatform(platform), m_pEngineRuns(engineRuns)
{
    m_pPlatform->voices.push_back(this);
}

CAudioSourceVoiceNull::~CAudioSourceVoiceNull()
{
    m_pPlatform->journal->calls.push_back("DestroyVoice " + std::to_string(id));
    auto& list = m_pPlatform->voices;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

bool CAudioSourceVoiceNull::Start()
{
    if (!Check(*m_pPlatform->journal, "Start", "Start voice " + std::to_string(id)))
    {
        return false;
    }
    bStarted = true;
    return true;
}

bool CAudioSourceVoiceNull::Stop()
{
    m_pPlatform->journal->calls.push_back("Stop voice " + std::to_string(id));
    bStarted = false;
    return true;
}

bool CAudioSourceVoiceNull::FlushSourceBuffers()
{
    m_pPlatform->journal->calls.push_back("Flush voice " + std::to_string(id));
    CheckRewritten();
    queue.clear();
    samplesPlayed = 0;
    return true;
}

bool CAudioSourceVoiceNull::SubmitSourceBuffer(const SAudioBuffer& buffer)
{
    std::string line = "Submit voice " + std::to_string(id) + " " + std::to_string(buffer.audioBytes);
    if ((buffer.flags & kAudioEndOfStream) != 0)
    {
        line += " eos";
    }
    if (buffer.loopCount == kAudioLoopInfinite)
    {
        line += " loop";
    }
    if (!Check(*m_pPlatform->journal, "Submit", line) || buffer.audioData == nullptr || buffer.audioBytes == 0)
    {
        return false;
    }
    CheckRewritten();
    for (const SQueued& queued : queue)
    {
        const uint8_t* begin = queued.data;
        const uint8_t* end = queued.data + queued.copy.size();
        if (buffer.audioData < end && begin < buffer.audioData + buffer.audioBytes)
        {
            ++m_pPlatform->overlappingSubmits;
        }
    }
    queue.push_back({buffer.audioData, std::vector<uint8_t>(buffer.audioData, buffer.audioData + buffer.audioBytes),
                     buffer.flags, buffer.loopCount});
    return true;
}

void CAudioSourceVoiceNull::GetState(SAudioVoiceState& state)
{
    state.buffersQueued = static_cast<uint32_t>(queue.size());
    state.samplesPlayed = samplesPlayed;
}

bool CAudioSourceVoiceNull::SetVolume(float value)
{
    if (!Check(*m_pPlatform->journal, "SetVolume", "SetVolume voice " + std::to_string(id) + " " + Real(value)))
    {
        return false;
    }
    volume = value;
    return true;
}

bool CAudioSourceVoiceNull::IsAudible() const
{
    return bStarted && *m_pEngineRuns;
}

uint32_t CAudioSourceVoiceNull::PlayBuffers(uint32_t count)
{
    CheckRewritten();
    uint32_t finished = 0;
    while (finished < count && !queue.empty() && queue.front().loopCount != kAudioLoopInfinite)
    {
        SQueued& front = queue.front();
        played.push_back(front.copy);
        samplesPlayed += format.blockAlign != 0 ? front.copy.size() / format.blockAlign : 0;
        if ((front.flags & kAudioEndOfStream) != 0)
        {
            samplesPlayed = 0;
        }
        queue.erase(queue.begin());
        ++finished;
    }
    return finished;
}

void CAudioSourceVoiceNull::CheckRewritten()
{
    for (SQueued& queued : queue)
    {
        if (!queued.copy.empty() && std::memcmp(queued.data, queued.copy.data(), queued.copy.size()) != 0)
        {
            ++m_pPlatform->rewrittenBuffers;
            // Counted once.
            queued.data = queued.copy.data();
        }
    }
}

} // namespace qorplatform
