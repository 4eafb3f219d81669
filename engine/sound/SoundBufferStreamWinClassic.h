#pragma once
// One channel's stream reader: decodes its Ogg Vorbis file block by block into a ring of three blocks of
// 256 KiB while the sound plays. Blocks are allocated at the first open of a play and reused in ring order.
// Used by the main thread and the sound thread, always under the sound system's source mutex.

#include <cstdint>
#include <memory>
#include <string>

#include "audio/AudioPlatform.h"
#include "audio/VorbisDecoder.h"
#include "files/BaseFile.h"

namespace qorsound
{

// Answers of ReadBlock.
constexpr int kBlockReady = 4;
constexpr int kBlockNoneFree = 3;
constexpr int kBlockError = 2;
constexpr int kBlockEndOfData = 1;

constexpr uint32_t kStreamBlockSize = 0x40000;
constexpr int kStreamBlockCount = 3;

class CSoundBufferStreamWinClassic
{
public:
    CSoundBufferStreamWinClassic() = default;
    CSoundBufferStreamWinClassic(const CSoundBufferStreamWinClassic&) = delete;
    CSoundBufferStreamWinClassic& operator=(const CSoundBufferStreamWinClassic&) = delete;
    virtual ~CSoundBufferStreamWinClassic();

    // Always false: WAV is not played.
    virtual bool LoadWav(const wchar_t* path);
    // Opens the stored file for decoding and allocates the blocks; false (with an error) when it cannot.
    virtual bool LoadOgg(const wchar_t* path);
    // Decodes the next block into the lowest free block: kBlockReady (the buffer describes it), kBlockNoneFree,
    // kBlockError or kBlockEndOfData (nothing decoded).
    virtual int ReadOggBlock(qorplatform::SAudioBuffer& buffer);
    virtual int ReadWavBlock(qorplatform::SAudioBuffer& buffer);
    // Remembers an ".ogg" path (any case; opened by the first read); false for ".wav" and other extensions.
    virtual bool Load(const wchar_t* path);
    virtual int ReadBlock(qorplatform::SAudioBuffer& buffer);
    // Frees the block at the ring index (the oldest filled one) and advances the index.
    virtual void ReleaseBlock();
    virtual void ResetBlocks();
    // Back to the first sample, opening the file when needed; false when it cannot be opened.
    virtual bool GoToBegin();
    virtual void CloseFile();
    virtual void FreeBlocks();
    virtual bool Release();
    virtual const qorplatform::SAudioFormat& GetFormat() const { return m_format; }

    // For tests: whether the blocks are allocated, and whether a file is open.
    bool HasBlocks() const { return m_blocks[0].data != nullptr; }
    bool IsFileOpen() const { return m_decoder != nullptr; }

private:
    struct SBlock
    {
        std::unique_ptr<uint8_t[]> data;
        uint32_t filled = 0;
        bool bLast = false;
        bool bFree = true;
    };

    int m_iMode = 0;
    SBlock m_blocks[kStreamBlockCount];
    std::shared_ptr<qorfile::CBaseFile> m_file;
    std::unique_ptr<qorplatform::CVorbisDecoder> m_decoder;
    std::wstring m_sFileName;
    qorplatform::SAudioFormat m_format;
    // The channels and rate of the file's first link, which every block keeps.
    qorplatform::SVorbisInfo m_info;
    int m_iRingIndex = 0;
    // Set when decoding met a lasting error or a link of another format: reads answer the end of the data until
    // the next rewind.
    bool m_bDecodingEnded = false;
};

} // namespace qorsound
