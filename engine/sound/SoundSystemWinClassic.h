#pragma once
// The sound system on the audio layer: tests the output at init, owns the sixteen channels, and keeps the
// registry of whole-file sound buffers (a buffer's index is its id; released buffers stay for reuse of their id).
// The registry is used on the main thread only. Reached through the singleton functions below.

#include <memory>
#include <vector>

#include "audio/AudioPlatform.h"
#include "sound/BaseSoundSystem.h"
#include "sound/SoundBufferWinClassic.h"

namespace qorsound
{

class CSoundSystemWinClassic : public CBaseSoundSystem
{
public:
    CSoundSystemWinClassic();
    ~CSoundSystemWinClassic() override;

    bool CloneSound(CSound* target, CSound* source) override;
    bool IsErrorInitSystem() override { return m_bErrorInitSystem.load(); }
    // True only for ".ogg", in any case.
    bool IsSupportedFormat(const wchar_t* extension) override;
    bool Release() override;

    // For tests.
    size_t GetCountSoundBuffers() const { return m_soundBuffers.size(); }
    const CSoundBufferWinClassic* GetSoundBuffer(int id) const;

protected:
    friend class CSoundChannelWinClassic;

    bool InitPlatformPr(CBaseInitParamSoundSystem* params) override;
    bool LoadSoundPlatform(const wchar_t* name, CSound* sound, bool cached, bool stream, bool forceStream) override;
    bool DeleteSound(CSound* sound) override;

    // The first used id whose buffer holds the path (compared without regard to case), or -1.
    virtual int FindSoundBuffer(const wchar_t* path);
    // Decodes the file into a buffer and answers its id, or -1.
    virtual int AddSoundBuffer(const wchar_t* path);
    // Drops one reference; the last one frees the buffer's data and its id.
    virtual bool DeleteSoundBuffer(int id);
    virtual bool GetSoundBufferInfo(int id, qorplatform::SAudioBuffer& buffer);
    virtual bool GetSoundBufferFileInfo(int id, qorplatform::SAudioFormat& format);

private:
    bool IsValidId(int id) const;
    void DeleteAllBuffers();

    std::vector<std::unique_ptr<CSoundBufferWinClassic>> m_soundBuffers;
    std::vector<int> m_freeIds;
    std::vector<int> m_usedIds;
    std::atomic<bool> m_bErrorInitSystem{false};
};

// The one sound system, made on the first call.
CBaseSoundSystem* CGlobalSoundSystemGetInstance();
CSoundSystemWinClassic* CGlobalSoundSystemGetInstance2();
// Whether the singleton exists, without making it.
bool IsGlobalSoundSystemCreated();
void GlobalSoundSystemDestroy();

} // namespace qorsound
