#include "sound/SoundBufferStreamWinClassic.h"

#include "core/DebugLog.h"
#include "core/PathHelpers.h"
#include "core/TextCase.h"
#include "files/BaseGlobalFilesManager.h"
#include "sound/OggFileSource.h"
#include "sound/SoundTypes.h"

namespace qorsound
{

namespace
{
constexpr int kModeOgg = 2;

std::wstring ExtensionOf(const wchar_t* path)
{
    std::wstring name = path != nullptr ? path : L"";
    return qorcore::FoldCase(qorcore::GetFileExtension(name));
}
} // namespace

CSoundBufferStreamWinClassic::~CSoundBufferStreamWinClassic()
{
    CloseFile();
    ResetBlocks();
    FreeBlocks();
}

bool CSoundBufferStreamWinClassic::LoadWav(const wchar_t*)
{
    return false;
}

bool CSoundBufferStreamWinClassic::LoadOgg(const wchar_t* path)
{
    CloseFile();
    m_decoder = std::make_unique<qorplatform::CVorbisDecoder>();
    qorfile::CBaseGlobalFilesManager* files = qorfile::CGlobalFilesManagerGetInstance();
    m_file = files->Open(path, qorfile::FILE_OPEN_READ, kSoundResourceMask);
    if (!m_file)
    {
        m_decoder.reset();
        QOR_LOG_ERROR("S", L"CSoundBufferStreamWinClassic::LoadOgg. Open file sound %ls. ", path);
        return false;
    }
    if (m_decoder->Open(&m_file, GetOggFileCallbacks()) != 0)
    {
        m_decoder.reset();
        files->Close(m_file, false);
        QOR_LOG_ERROR("S", L"CSoundBufferStreamWinClassic::LoadOgg. Open callbacks sound file ogg.");
        return false;
    }
    qorplatform::SVorbisInfo info;
    if (!m_decoder->GetInfo(info))
    {
        // Clearing the decoder closes the file.
        m_decoder->Clear();
        m_decoder.reset();
        QOR_LOG_ERROR("S", L"CSoundBufferStreamWinClassic::LoadOgg. nullptr vorbis info.");
        return false;
    }
    m_format = MakePcmFormat(info);
    m_info = info;
    for (SBlock& block : m_blocks)
    {
        if (!block.data)
        {
            // Not cleared: only the decoded part of a block is ever handed on. Clearing touched all 768 KB of a
            // stream's blocks at every sound's start, most of which a short sound never fills.
            block.data = std::make_unique_for_overwrite<uint8_t[]>(kStreamBlockSize);
        }
        block.filled = 0;
        block.bLast = false;
        block.bFree = true;
    }
    m_bDecodingEnded = false;
    m_iMode = kModeOgg;
    return true;
}

int CSoundBufferStreamWinClassic::ReadOggBlock(qorplatform::SAudioBuffer& buffer)
{
    if (!m_decoder)
    {
        if (!LoadOgg(m_sFileName.c_str()))
        {
            QOR_LOG_ERROR("S", L"CSoundBufferStreamWinClassic::ReadOggBlock. Load file %ls", m_sFileName.c_str());
            return kBlockError;
        }
    }
    buffer = qorplatform::SAudioBuffer{};
    int index = -1;
    for (int i = 0; i < kStreamBlockCount; ++i)
    {
        if (m_blocks[i].bFree)
        {
            index = i;
            break;
        }
    }
    if (index < 0)
    {
        return kBlockNoneFree;
    }
    SBlock& block = m_blocks[index];
    uint32_t filled = 0;
    bool failed = false;
    while (!m_bDecodingEnded && filled < kStreamBlockSize)
    {
        const int want = static_cast<int>(kStreamBlockSize - filled);
        bool formatChanged = false;
        const long got =
            DecodeOggStep(*m_decoder, reinterpret_cast<char*>(block.data.get() + filled), want, m_info, formatChanged);
        if (formatChanged)
        {
            // The voice plays the first link's format: the data ends here until the next rewind.
            QOR_LOG_ERROR("S",
                          L"CSoundBufferStreamWinClassic::ReadOggBlock. A later link changes the channels or the "
                          L"rate; decoding stops there. %ls",
                          m_sFileName.c_str());
            m_bDecodingEnded = true;
            break;
        }
        if (got == 0)
        {
            break;
        }
        if (got < 0)
        {
            // A lasting error ends the data here; a rewind starts over.
            QOR_LOG_ERROR("S", L"CSoundBufferStreamWinClassic::ReadOggBlock. Decoding stopped at a damaged part. %ls",
                          m_sFileName.c_str());
            m_bDecodingEnded = true;
            failed = true;
            break;
        }
        filled += static_cast<uint32_t>(got);
    }
    if (filled == 0)
    {
        return failed ? kBlockError : kBlockEndOfData;
    }
    block.filled = filled;
    block.bLast = filled < kStreamBlockSize;
    block.bFree = false;
    m_iRingIndex = (index + 1) % kStreamBlockCount;
    buffer.audioData = block.data.get();
    buffer.audioBytes = filled;
    if (block.bLast)
    {
        buffer.flags = qorplatform::kAudioEndOfStream;
    }
    return kBlockReady;
}

int CSoundBufferStreamWinClassic::ReadWavBlock(qorplatform::SAudioBuffer&)
{
    return kBlockError;
}

bool CSoundBufferStreamWinClassic::Load(const wchar_t* path)
{
    const std::wstring extension = ExtensionOf(path);
    if (extension == L".ogg")
    {
        if (m_iMode != kModeOgg)
        {
            Release();
        }
        else if (m_sFileName != path)
        {
            // The open decoder belongs to the previous file.
            CloseFile();
        }
        m_iMode = kModeOgg;
        m_sFileName = path;
        return true;
    }
    if (extension == L".wav")
    {
        if (m_iMode != 1)
        {
            Release();
        }
        LoadWav(path);
        QOR_LOG_ERROR("S", L"CSoundBufferStreamWinClassic::Load. Load file %ls", path);
        return false;
    }
    Release();
    return false;
}

int CSoundBufferStreamWinClassic::ReadBlock(qorplatform::SAudioBuffer& buffer)
{
    return m_iMode == kModeOgg ? ReadOggBlock(buffer) : kBlockError;
}

void CSoundBufferStreamWinClassic::ReleaseBlock()
{
    m_blocks[m_iRingIndex].bFree = true;
    m_iRingIndex = (m_iRingIndex + 1) % kStreamBlockCount;
}

void CSoundBufferStreamWinClassic::ResetBlocks()
{
    for (SBlock& block : m_blocks)
    {
        block.bFree = true;
    }
    m_iRingIndex = 0;
}

bool CSoundBufferStreamWinClassic::GoToBegin()
{
    if (m_iMode != kModeOgg)
    {
        return true;
    }
    if (m_decoder)
    {
        m_bDecodingEnded = false;
        // A file that cannot seek back is opened again.
        if (m_decoder->PcmSeek(0) == 0)
        {
            return true;
        }
    }
    if (!LoadOgg(m_sFileName.c_str()))
    {
        QOR_LOG_ERROR("S", L"CSoundBufferStreamWinClassic::GoToBegin. Load file %ls", m_sFileName.c_str());
        return false;
    }
    return true;
}

void CSoundBufferStreamWinClassic::CloseFile()
{
    if (m_decoder)
    {
        // Clearing the decoder closes the file through the files manager.
        m_decoder->Clear();
        m_decoder.reset();
    }
    if (m_file)
    {
        qorfile::CGlobalFilesManagerGetInstance()->Close(m_file, false);
    }
}

void CSoundBufferStreamWinClassic::FreeBlocks()
{
    for (SBlock& block : m_blocks)
    {
        block.data.reset();
        block.filled = 0;
        block.bLast = false;
        block.bFree = true;
    }
}

bool CSoundBufferStreamWinClassic::Release()
{
    CloseFile();
    m_sFileName.clear();
    m_format = qorplatform::SAudioFormat{};
    ResetBlocks();
    return true;
}

} // namespace qorsound
