#include "sound/SoundBufferWinClassic.h"

#include <algorithm>
#include <memory>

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
constexpr int kReadStep = 4096;
// The most PCM reserved before decoding starts; a header that claims more grows the buffer as data arrives.
constexpr uint64_t kMaxReservedBytes = 16u << 20;
} // namespace

bool CSoundBufferWinClassic::LoadWav(const wchar_t*)
{
    return false;
}

bool CSoundBufferWinClassic::LoadOgg(const wchar_t* path)
{
    m_data.clear();
    m_data.shrink_to_fit();
    m_format = qorplatform::SAudioFormat{};

    qorfile::CBaseGlobalFilesManager* files = qorfile::CGlobalFilesManagerGetInstance();
    std::shared_ptr<qorfile::CBaseFile> file = files->Open(path, qorfile::FILE_OPEN_READ, kSoundResourceMask);
    if (!file)
    {
        QOR_LOG_ERROR("S", L"CSoundBufferWinClassic::LoadOgg. Open file sound %ls. ", path);
        return false;
    }
    qorplatform::CVorbisDecoder decoder;
    if (decoder.Open(&file, GetOggFileCallbacks()) != 0)
    {
        files->Close(file, false);
        QOR_LOG_ERROR("S", L"CSoundBufferWinClassic::LoadOgg. File %ls. ov_open_callbacks.", path);
        return false;
    }
    const int64_t total = decoder.PcmTotal();
    qorplatform::SVorbisInfo info;
    if (!decoder.GetInfo(info))
    {
        decoder.Clear();
        QOR_LOG_ERROR("S", L"CSoundBufferWinClassic::LoadOgg. File %ls. vorbis_info nullptr.", path);
        return false;
    }

    // The claimed length bounds what is kept; a negative one (a stream that cannot tell) bounds nothing but the
    // size field of a buffer, as the file's own end does. Memory grows as data arrives, so a header that claims
    // far more than the file holds costs no huge allocation.
    const uint64_t most = UINT32_MAX - 3;
    const uint64_t limit =
        total >= 0 ? std::min(static_cast<uint64_t>(total) * static_cast<uint64_t>(info.channels) * 2, most) : most;
    m_data.resize(static_cast<size_t>(std::min(limit, kMaxReservedBytes)));
    size_t used = 0;
    for (;;)
    {
        if (used == m_data.size())
        {
            const uint64_t grown = std::min<uint64_t>(limit, std::max<uint64_t>(used * 2, kReadStep));
            if (grown <= used)
            {
                break;
            }
            m_data.resize(static_cast<size_t>(grown));
        }
        const int want = static_cast<int>(std::min<size_t>(m_data.size() - used, kReadStep));
        bool formatChanged = false;
        const long got =
            DecodeOggStep(decoder, reinterpret_cast<char*>(m_data.data() + used), want, info, formatChanged);
        if (got <= 0)
        {
            if (formatChanged)
            {
                QOR_LOG_ERROR("S",
                              L"CSoundBufferWinClassic::LoadOgg. File %ls. A later link changes the channels or the "
                              L"rate; decoding stops there.",
                              path);
            }
            else if (got < 0)
            {
                QOR_LOG_ERROR("S", L"CSoundBufferWinClassic::LoadOgg. File %ls. Decoding stopped at a damaged part.",
                              path);
            }
            break;
        }
        used += static_cast<size_t>(got);
    }
    m_data.resize(used);
    m_data.shrink_to_fit();

    m_format = MakePcmFormat(info);
    decoder.Clear();
    m_sFileName = path;
    m_iCountRef = 1;
    return true;
}

bool CSoundBufferWinClassic::Load(const wchar_t* path)
{
    if (m_iCountRef != 0)
    {
        QOR_LOG_ERROR("S", L"CSoundBufferWinClassic::Load. iCountRef != 0");
    }
    std::wstring name = path != nullptr ? path : L"";
    const std::wstring extension = qorcore::FoldCase(qorcore::GetFileExtension(name));
    if (extension == L".wav")
    {
        if (!LoadWav(path))
        {
            QOR_LOG_ERROR("S", L"Load file %ls", path);
            return false;
        }
        return true;
    }
    if (extension == L".ogg")
    {
        if (!LoadOgg(path))
        {
            QOR_LOG_ERROR("S", L"Load file %ls", path);
            return false;
        }
        return true;
    }
    return true;
}

bool CSoundBufferWinClassic::GetBufferInfo(qorplatform::SAudioBuffer& buffer)
{
    buffer = qorplatform::SAudioBuffer{};
    if (m_data.empty())
    {
        return false;
    }
    buffer.audioData = m_data.data();
    buffer.audioBytes = static_cast<uint32_t>(m_data.size());
    return true;
}

bool CSoundBufferWinClassic::Release()
{
    if (m_iCountRef != 0)
    {
        QOR_LOG_ERROR("S", L"CSoundBufferWinClassic::Release. iCountRef != 0");
        QOR_LOG_ERROR("S", L"CSoundBufferWinClassic::Release. File %ls.", m_sFileName.c_str());
    }
    m_data.clear();
    m_data.shrink_to_fit();
    m_format = qorplatform::SAudioFormat{};
    m_sFileName.clear();
    return true;
}

} // namespace qorsound
