#pragma once
// A channel on the audio layer: its own engine and mastering voice (made at its first Init and kept until the
// channel goes) and one source voice per file, fed either with a whole buffer from the system's registry or with
// the blocks of its own stream reader. States: 0 playing, 1 paused, 2 stopped, 3 ready, 5 never prepared.
// Used under the sound system's source mutex.

#include <memory>
#include <string>

#include "audio/AudioPlatform.h"
#include "sound/BaseSoundChannel.h"
#include "sound/SoundBufferStreamWinClassic.h"

namespace qorsound
{

class CSoundSystemWinClassic;

class CSoundChannelWinClassic : public CBaseSoundChannel
{
public:
    // `system` (not owned) lends its buffer registry to buffered sounds.
    CSoundChannelWinClassic(int number, CSoundSystemWinClassic* system);
    ~CSoundChannelWinClassic() override;

    bool Init(const wchar_t* path, bool stream) override;
    void SetLoop(bool loop) override { m_bLoop = loop; }
    bool Play() override;
    void Stop() override;
    void SetVolume(float volume) override;
    bool IsStopped() override;
    bool IsPaused() override;
    bool IsPlaying() override;
    int GetState(bool flag) override;
    void Pause() override;
    void Resume() override;
    float GetTimePlay() override;
    void Update() override;

    // For tests.
    int GetRawState() const { return m_iState; }
    CSoundBufferStreamWinClassic* GetStream() const { return m_stream.get(); }
    bool IsLoop() const { return m_bLoop; }

private:
    // A buffered channel whose voice has played everything it was given is stopped, so its slot can be reused.
    void NoteBufferPlayedOut();
    bool QueueStreamBlocks();

    CSoundSystemWinClassic* m_pSystem;
    int m_iBufferId = -1;
    std::wstring m_sFileName;
    bool m_bLoop = false;
    std::unique_ptr<CSoundBufferStreamWinClassic> m_stream;
    int m_iState = 5;
    std::unique_ptr<qorplatform::CAudioEngine> m_engine;
    std::unique_ptr<qorplatform::CAudioMasteringVoice> m_masteringVoice;
    std::unique_ptr<qorplatform::CAudioSourceVoice> m_sourceVoice;
    qorplatform::SAudioFormat m_format;
};

} // namespace qorsound
