#pragma once
// A whole sound file decoded into memory once (16-bit PCM) and shared, by reference count, by every sound that
// plays it. The sound system's buffer registry owns the buffers; they are used on the main thread only.
// WAV files are refused; Ogg Vorbis files are decoded; a file of any other extension leaves the buffer empty.

#include <cstdint>
#include <string>
#include <vector>

#include "audio/AudioPlatform.h"

namespace qorsound
{

class CSoundBufferWinClassic
{
public:
    CSoundBufferWinClassic() = default;
    CSoundBufferWinClassic(const CSoundBufferWinClassic&) = delete;
    CSoundBufferWinClassic& operator=(const CSoundBufferWinClassic&) = delete;
    virtual ~CSoundBufferWinClassic() = default;

    // Always false: WAV is not played.
    virtual bool LoadWav(const wchar_t* path);
    // Decodes the whole file; false (with an error on the sound channel) when it cannot be opened or decoded.
    virtual bool LoadOgg(const wchar_t* path);
    // By the path's extension: ".ogg" decodes, ".wav" fails, any other answers true and loads nothing.
    virtual bool Load(const wchar_t* path);
    // Points the buffer description at the PCM; false without data.
    virtual bool GetBufferInfo(qorplatform::SAudioBuffer& buffer);
    virtual const std::wstring& GetFileName() const { return m_sFileName; }
    virtual bool IsEmpty() const { return m_data.empty(); }
    virtual void AddRef() { ++m_iCountRef; }
    virtual void DelRef() { --m_iCountRef; }
    virtual int GetRefCount() const { return m_iCountRef; }
    // Frees the data (the object stays for reuse).
    virtual bool Release();
    virtual const qorplatform::SAudioFormat& GetFormat() const { return m_format; }

    uint32_t GetSize() const { return static_cast<uint32_t>(m_data.size()); }

private:
    std::vector<uint8_t> m_data;
    std::wstring m_sFileName;
    int m_iCountRef = 0;
    qorplatform::SAudioFormat m_format;
};

} // namespace qorsound
