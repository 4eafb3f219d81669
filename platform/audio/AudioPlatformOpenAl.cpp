#include "audio/AudioPlatformOpenAl.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <deque>
#include <mutex>
#include <vector>

namespace qorplatform
{

namespace
{

// The one device and context of every engine. Made by the first engine, closed when the last one goes.
class COpenAlDevice
{
public:
    static std::shared_ptr<COpenAlDevice> Acquire()
    {
        std::lock_guard<std::mutex> lock(s_lock);
        std::shared_ptr<COpenAlDevice> device = s_current.lock();
        if (device)
        {
            return device;
        }
        ALCdevice* alcDevice = alcOpenDevice(nullptr);
        if (alcDevice == nullptr)
        {
            return nullptr;
        }
        ALCcontext* context = alcCreateContext(alcDevice, nullptr);
        if (context == nullptr || alcMakeContextCurrent(context) != ALC_TRUE)
        {
            if (context != nullptr)
            {
                alcDestroyContext(context);
            }
            alcCloseDevice(alcDevice);
            return nullptr;
        }
        device = std::shared_ptr<COpenAlDevice>(new COpenAlDevice(alcDevice, context));
        s_current = device;
        return device;
    }

    ~COpenAlDevice()
    {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(m_pContext);
        alcCloseDevice(m_pDevice);
    }

private:
    COpenAlDevice(ALCdevice* device, ALCcontext* context) : m_pDevice(device), m_pContext(context) {}

    static std::mutex s_lock;
    static std::weak_ptr<COpenAlDevice> s_current;

    ALCdevice* m_pDevice;
    ALCcontext* m_pContext;
};

std::mutex COpenAlDevice::s_lock;
std::weak_ptr<COpenAlDevice> COpenAlDevice::s_current;

class CSourceVoiceOpenAl;

// What an engine's voices share with it: the device, the master gain, whether it runs, and its voices.
struct SEngineState
{
    std::shared_ptr<COpenAlDevice> device;
    float masterGain = 1.0f;
    bool bRunning = false;
    std::vector<CSourceVoiceOpenAl*> voices;
};

class CSourceVoiceOpenAl : public CAudioSourceVoice
{
public:
    CSourceVoiceOpenAl(std::shared_ptr<SEngineState> engine, ALuint source, ALenum format, const SAudioFormat& desc)
        : m_engine(std::move(engine)), m_source(source), m_format(format), m_desc(desc)
    {
        m_engine->voices.push_back(this);
        ApplyGain();
    }

    ~CSourceVoiceOpenAl() override
    {
        alSourceStop(m_source);
        DropAllBuffers();
        alDeleteSources(1, &m_source);
        auto& voices = m_engine->voices;
        voices.erase(std::remove(voices.begin(), voices.end(), this), voices.end());
    }

    bool Start() override
    {
        m_bStarted = true;
        Reclaim();
        return Drive() && alGetError() == AL_NO_ERROR;
    }

    bool Stop() override
    {
        m_bStarted = false;
        ALint state = SourceState();
        if (state == AL_PLAYING)
        {
            alSourcePause(m_source);
        }
        return alGetError() == AL_NO_ERROR;
    }

    bool FlushSourceBuffers() override
    {
        alSourceStop(m_source);
        DropAllBuffers();
        m_samplesPlayed = 0;
        return alGetError() == AL_NO_ERROR;
    }

    bool SubmitSourceBuffer(const SAudioBuffer& buffer) override
    {
        if (buffer.audioData == nullptr || buffer.audioBytes == 0 || m_desc.blockAlign == 0 ||
            buffer.audioBytes % m_desc.blockAlign != 0)
        {
            return false;
        }
        Reclaim();
        alGetError();
        ALuint id = 0;
        alGenBuffers(1, &id);
        if (alGetError() != AL_NO_ERROR)
        {
            return false;
        }
        alBufferData(id, m_format, buffer.audioData, static_cast<ALsizei>(buffer.audioBytes),
                     static_cast<ALsizei>(m_desc.samplesPerSec));
        bool looping = buffer.loopCount == kAudioLoopInfinite;
        // Only a lone buffer can repeat in OpenAL; a looping buffer behind others plays once.
        if (looping && !m_queue.empty())
        {
            looping = false;
        }
        alSourcei(m_source, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
        alSourceQueueBuffers(m_source, 1, &id);
        if (alGetError() != AL_NO_ERROR)
        {
            alDeleteBuffers(1, &id);
            return false;
        }
        m_queue.push_back({id, buffer.audioBytes / m_desc.blockAlign, (buffer.flags & kAudioEndOfStream) != 0});
        // A started source that ran dry stands stopped: it plays again from the new buffer.
        Drive();
        return true;
    }

    void GetState(SAudioVoiceState& state) override
    {
        Reclaim();
        // A started source whose buffers arrived after it ran dry plays on.
        if (m_bStarted && !m_queue.empty())
        {
            Drive();
        }
        state.buffersQueued = static_cast<uint32_t>(m_queue.size());
        ALint offset = 0;
        if (!m_queue.empty())
        {
            alGetSourcei(m_source, AL_SAMPLE_OFFSET, &offset);
        }
        state.samplesPlayed = m_samplesPlayed + static_cast<uint64_t>(std::max<ALint>(offset, 0));
    }

    bool SetVolume(float volume) override
    {
        m_volume = std::max(volume, 0.0f);
        ApplyGain();
        return alGetError() == AL_NO_ERROR;
    }

    void ApplyGain() { alSourcef(m_source, AL_GAIN, m_volume * m_engine->masterGain); }

    // Follows the engine: a running engine plays a started voice, a stopped one pauses it.
    bool Drive()
    {
        ALint state = SourceState();
        if (m_bStarted && m_engine->bRunning)
        {
            if (state != AL_PLAYING && !m_queue.empty())
            {
                alSourcePlay(m_source);
            }
        }
        else if (state == AL_PLAYING)
        {
            alSourcePause(m_source);
        }
        return true;
    }

private:
    struct SQueued
    {
        ALuint id;
        uint32_t samples;
        bool bEndOfStream;
    };

    ALint SourceState()
    {
        ALint state = AL_INITIAL;
        alGetSourcei(m_source, AL_SOURCE_STATE, &state);
        return state;
    }

    // Takes the played buffers off the source and counts their samples.
    void Reclaim()
    {
        ALint processed = 0;
        alGetSourcei(m_source, AL_BUFFERS_PROCESSED, &processed);
        ALint looping = AL_FALSE;
        alGetSourcei(m_source, AL_LOOPING, &looping);
        if (looping == AL_TRUE)
        {
            // A repeating buffer is never done.
            return;
        }
        for (ALint i = 0; i < processed && !m_queue.empty(); ++i)
        {
            SQueued done = m_queue.front();
            ALuint id = 0;
            alSourceUnqueueBuffers(m_source, 1, &id);
            alDeleteBuffers(1, &id);
            m_queue.pop_front();
            m_samplesPlayed = done.bEndOfStream ? 0 : m_samplesPlayed + done.samples;
        }
    }

    void DropAllBuffers()
    {
        alSourcei(m_source, AL_BUFFER, 0);
        for (const SQueued& queued : m_queue)
        {
            alDeleteBuffers(1, &queued.id);
        }
        m_queue.clear();
        alGetError();
    }

    std::shared_ptr<SEngineState> m_engine;
    ALuint m_source;
    ALenum m_format;
    SAudioFormat m_desc;
    std::deque<SQueued> m_queue;
    uint64_t m_samplesPlayed = 0;
    float m_volume = 1.0f;
    bool m_bStarted = false;
};

class CMasteringVoiceOpenAl : public CAudioMasteringVoice
{
public:
    explicit CMasteringVoiceOpenAl(std::shared_ptr<SEngineState> engine) : m_engine(std::move(engine)) {}

    bool SetVolume(float volume) override
    {
        m_engine->masterGain = std::max(volume, 0.0f);
        for (CSourceVoiceOpenAl* voice : m_engine->voices)
        {
            voice->ApplyGain();
        }
        return alGetError() == AL_NO_ERROR;
    }

private:
    std::shared_ptr<SEngineState> m_engine;
};

class CAudioEngineOpenAl : public CAudioEngine
{
public:
    explicit CAudioEngineOpenAl(std::shared_ptr<COpenAlDevice> device) : m_state(std::make_shared<SEngineState>())
    {
        m_state->device = std::move(device);
    }

    std::unique_ptr<CAudioMasteringVoice> CreateMasteringVoice() override
    {
        return std::make_unique<CMasteringVoiceOpenAl>(m_state);
    }

    std::unique_ptr<CAudioSourceVoice> CreateSourceVoice(const SAudioFormat& format, float) override
    {
        if (format.formatTag != kAudioFormatPcm || format.bitsPerSample != 16 || format.samplesPerSec == 0 ||
            (format.channels != 1 && format.channels != 2))
        {
            return nullptr;
        }
        alGetError();
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR)
        {
            return nullptr;
        }
        // Sounds play as they are, not placed in space.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        ALenum alFormat = format.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
        return std::make_unique<CSourceVoiceOpenAl>(m_state, source, alFormat, format);
    }

    bool StartEngine() override
    {
        m_state->bRunning = true;
        for (CSourceVoiceOpenAl* voice : m_state->voices)
        {
            voice->Drive();
        }
        return alGetError() == AL_NO_ERROR;
    }

    void StopEngine() override
    {
        m_state->bRunning = false;
        for (CSourceVoiceOpenAl* voice : m_state->voices)
        {
            voice->Drive();
        }
        alGetError();
    }

private:
    std::shared_ptr<SEngineState> m_state;
};

} // namespace

std::unique_ptr<CAudioEngine> CAudioPlatformOpenAl::CreateEngine()
{
    std::shared_ptr<COpenAlDevice> device = COpenAlDevice::Acquire();
    if (!device)
    {
        return nullptr;
    }
    return std::make_unique<CAudioEngineOpenAl>(std::move(device));
}

} // namespace qorplatform
