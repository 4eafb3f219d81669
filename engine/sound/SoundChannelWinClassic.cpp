#include "sound/SoundChannelWinClassic.h"

#include "core/DebugLog.h"
#include "sound/SoundSystemWinClassic.h"
#include "sound/SoundTypes.h"

namespace qorsound
{

namespace
{
constexpr float kMaxFrequencyRatio = 2.0f;
}

CSoundChannelWinClassic::CSoundChannelWinClassic(int number, CSoundSystemWinClassic* system)
    : CBaseSoundChannel(number), m_pSystem(system)
{
}

CSoundChannelWinClassic::~CSoundChannelWinClassic()
{
    if (m_iState != kChannelNotInit)
    {
        Stop();
    }
    m_sourceVoice.reset();
    m_stream.reset();
    m_masteringVoice.reset();
    m_engine.reset();
}

bool CSoundChannelWinClassic::Init(const wchar_t* path, bool stream)
{
    m_sFileName = path != nullptr ? path : L"";
    m_iBufferId = -1;
    if (m_sFileName.empty())
    {
        return false;
    }
    if (m_iState == kChannelNotInit)
    {
        m_engine = qorplatform::GetAudioPlatform()->CreateEngine();
        if (!m_engine)
        {
            QOR_LOG_ERROR("S", L"CSoundChannelWinClassic::Init. Create sound engine.");
            return false;
        }
        m_masteringVoice = m_engine->CreateMasteringVoice();
        if (!m_masteringVoice)
        {
            QOR_LOG_ERROR("S", L"CSoundChannelWinClassic::Init. \u0421reate mastering voice.");
            return false;
        }
        m_masteringVoice->SetVolume(1.0f);
        if (!m_engine->StartEngine())
        {
            QOR_LOG_ERROR("S", L"CSoundChannelWinClassic::Init. Engine play.");
        }
        m_iState = kChannelReady;
    }
    m_sourceVoice.reset();
    m_format = qorplatform::SAudioFormat{};
    if (stream)
    {
        if (!m_stream)
        {
            m_stream = std::make_unique<CSoundBufferStreamWinClassic>();
        }
        if (!m_stream->Load(m_sFileName.c_str()))
        {
            QOR_LOG_ERROR("S", L"CSoundChannelWinClassic::Init. Load stream. File: %ls", m_sFileName.c_str());
            return false;
        }
        if (!m_stream->GoToBegin())
        {
            QOR_LOG_ERROR("S", L"CSoundChannelWinClassic::Init. Go to begin file.");
        }
        m_format = m_stream->GetFormat();
    }
    else
    {
        m_stream.reset();
        m_iBufferId = m_pSystem->FindSoundBuffer(m_sFileName.c_str());
        if (m_iBufferId < 0)
        {
            QOR_LOG_ERROR("S", L"CSoundChannelWinClassic::Init. Get sound buffer. File: %ls", m_sFileName.c_str());
            return false;
        }
        if (!m_pSystem->GetSoundBufferFileInfo(m_iBufferId, m_format))
        {
            QOR_LOG_ERROR("S", L"CSoundChannelWinClassic::Init. GetSoundBufferFileInfo. File: %ls",
                          m_sFileName.c_str());
            return false;
        }
    }
    m_sourceVoice = m_engine->CreateSourceVoice(m_format, kMaxFrequencyRatio);
    if (!m_sourceVoice)
    {
        QOR_LOG_ERROR("S", L"CSoundChannelWinClassic::Init. CreateSourceVoice. File: %ls", m_sFileName.c_str());
        return false;
    }
    return true;
}

bool CSoundChannelWinClassic::QueueStreamBlocks()
{
    if (!m_stream->GoToBegin())
    {
        QOR_LOG_ERROR("S", L"CSoundChannelWinClassic::Play. Go to begin file.");
        return false;
    }
    int queued = 0;
    for (;;)
    {
        qorplatform::SAudioBuffer buffer;
        if (m_stream->ReadBlock(buffer) != kBlockReady)
        {
            break;
        }
        if (!m_sourceVoice->SubmitSourceBuffer(buffer))
        {
            QOR_LOG_ERROR("S", L"CSoundChannelWinClassic::Play. Add buffer from queue source.");
            return false;
        }
        ++queued;
    }
    return queued > 0;
}

bool CSoundChannelWinClassic::Play()
{
    if (m_iState == kChannelNotInit || !m_sourceVoice || !m_engine || (!m_stream && m_iBufferId < 0))
    {
        return false;
    }
    if (m_iState == kChannelPaused)
    {
        if (!m_sourceVoice->Start())
        {
            QOR_LOG_ERROR("S", L"CSoundChannelWinClassic::Play. Source play.");
            Stop();
            return false;
        }
        m_iState = kChannelPlaying;
        return true;
    }
    if (m_iState == kChannelStopped || m_iState == kChannelReady)
    {
        Stop();
        if (m_stream)
        {
            if (!QueueStreamBlocks())
            {
                m_stream->CloseFile();
                m_stream->FreeBlocks();
                return false;
            }
        }
        else
        {
            qorplatform::SAudioBuffer buffer;
            if (!m_pSystem->GetSoundBufferInfo(m_iBufferId, buffer))
            {
                QOR_LOG_ERROR("S", L"CSoundChannelWinClassic::Play. GetSoundBufferInfo.");
                return false;
            }
            buffer.flags = qorplatform::kAudioEndOfStream;
            buffer.loopCount = m_bLoop ? qorplatform::kAudioLoopInfinite : 0;
            if (!m_sourceVoice->SubmitSourceBuffer(buffer))
            {
                QOR_LOG_ERROR("S", L"CSoundChannelWinClassic::Play. Add buffer from queue source.");
                return false;
            }
        }
        // The voice starts at once: the audio layer needs no settling time before a start.
        if (!m_sourceVoice->Start())
        {
            QOR_LOG_ERROR("S", L"CSoundChannelWinClassic::Play. Source play.");
            Stop();
            return false;
        }
        m_engine->StartEngine();
    }
    m_iState = kChannelPlaying;
    return true;
}

void CSoundChannelWinClassic::Stop()
{
    if (m_iState == kChannelNotInit)
    {
        return;
    }
    m_iState = kChannelStopped;
    if (m_sourceVoice)
    {
        m_sourceVoice->Stop();
        m_sourceVoice->FlushSourceBuffers();
    }
    if (m_stream)
    {
        m_stream->CloseFile();
        m_stream->FreeBlocks();
    }
    if (m_engine)
    {
        m_engine->StopEngine();
    }
}

void CSoundChannelWinClassic::SetVolume(float volume)
{
    if (m_sourceVoice && !m_sourceVoice->SetVolume(volume))
    {
        QOR_LOG_ERROR("S", L"CSoundChannelWinClassic::SetVolume. SourceVoice SetVolume.");
    }
}

void CSoundChannelWinClassic::NoteBufferPlayedOut()
{
    if (m_iState != kChannelPlaying || m_stream || !m_sourceVoice)
    {
        return;
    }
    qorplatform::SAudioVoiceState state;
    m_sourceVoice->GetState(state);
    if (state.buffersQueued == 0)
    {
        Stop();
    }
}

bool CSoundChannelWinClassic::IsStopped()
{
    NoteBufferPlayedOut();
    return m_iState == kChannelStopped || m_iState == kChannelReady || m_iState == kChannelNotInit;
}

bool CSoundChannelWinClassic::IsPaused()
{
    return m_iState == kChannelPaused;
}

bool CSoundChannelWinClassic::IsPlaying()
{
    NoteBufferPlayedOut();
    return m_iState == kChannelPlaying;
}

int CSoundChannelWinClassic::GetState(bool)
{
    NoteBufferPlayedOut();
    return m_iState == kChannelNotInit ? SOURCE_NONE : m_iState;
}

void CSoundChannelWinClassic::Pause()
{
    if (m_iState == kChannelPlaying && m_sourceVoice)
    {
        m_sourceVoice->Stop();
        m_iState = kChannelPaused;
    }
}

void CSoundChannelWinClassic::Resume()
{
    if (m_iState != kChannelPaused || !m_sourceVoice)
    {
        return;
    }
    if (!m_sourceVoice->Start())
    {
        QOR_LOG_ERROR("S", L"CSoundChannelWinClassic::Resume. SourceVoice start.");
        Stop();
        return;
    }
    m_iState = kChannelPlaying;
}

float CSoundChannelWinClassic::GetTimePlay()
{
    if ((m_iState != kChannelPlaying && m_iState != kChannelPaused) || !m_sourceVoice || m_format.samplesPerSec == 0)
    {
        return 0.0f;
    }
    qorplatform::SAudioVoiceState state;
    m_sourceVoice->GetState(state);
    return static_cast<float>(static_cast<double>(state.samplesPlayed) / m_format.samplesPerSec);
}

void CSoundChannelWinClassic::Update()
{
    if (!m_sourceVoice || !m_stream || m_iState == kChannelNotInit || m_iState == kChannelStopped)
    {
        return;
    }
    qorplatform::SAudioVoiceState state;
    m_sourceVoice->GetState(state);
    const uint32_t queuedAtStart = state.buffersQueued;
    if (queuedAtStart < 2)
    {
        bool endReached = false;
        bool readFailed = false;
        int submitted = 0;
        for (uint32_t i = 0; i < 2 - queuedAtStart; ++i)
        {
            m_stream->ReleaseBlock();
            qorplatform::SAudioBuffer buffer;
            int result = m_stream->ReadBlock(buffer);
            if (result == kBlockEndOfData)
            {
                endReached = true;
                if (!m_bLoop)
                {
                    break;
                }
                if (!m_stream->GoToBegin())
                {
                    QOR_LOG_ERROR("S", L"CSoundChannelWinClassic::Update. Go to begin file.");
                    Stop();
                    return;
                }
                // Read again into the block just released. A stream that gives nothing even from its start
                // ends here, so that an empty file cannot spin the sound thread.
                result = m_stream->ReadBlock(buffer);
            }
            if (result == kBlockReady)
            {
                if (!m_sourceVoice->SubmitSourceBuffer(buffer))
                {
                    Stop();
                    return;
                }
                ++submitted;
                continue;
            }
            if (result == kBlockNoneFree || result == kBlockEndOfData)
            {
                break;
            }
            QOR_LOG_ERROR("S", L"CSoundChannelWinClassic::Update. Read block.");
            readFailed = true;
            break;
        }
        // Nothing left to play and nothing more to come: the stream is over (or cannot go on).
        if ((endReached || readFailed) && submitted == 0 && queuedAtStart == 0)
        {
            Stop();
        }
    }
    if (m_iState == kChannelStopped)
    {
        Stop();
    }
}

} // namespace qorsound
