#include "audio/VorbisDecoder.h"

#include <vorbis/vorbisfile.h>

namespace qorplatform
{

static_assert(kVorbisHole == OV_HOLE && kVorbisBadLink == OV_EBADLINK && kVorbisInvalid == OV_EINVAL,
              "the decoder's codes are vorbisfile's");

struct CVorbisDecoder::SState
{
    OggVorbis_File file{};
    SVorbisCallbacks callbacks{};
    void* source = nullptr;
    bool bOpen = false;
};

CVorbisDecoder::CVorbisDecoder() : m_state(std::make_unique<SState>()) {}

CVorbisDecoder::~CVorbisDecoder()
{
    Clear();
}

int CVorbisDecoder::Open(void* source, const SVorbisCallbacks& callbacks)
{
    Clear();
    m_state->callbacks = callbacks;
    m_state->source = source;
    ov_callbacks ov{};
    ov.read_func = callbacks.read;
    ov.seek_func = callbacks.seek;
    ov.close_func = callbacks.close;
    ov.tell_func = callbacks.tell;
    int result = ov_open_callbacks(source, &m_state->file, nullptr, 0, ov);
    if (result != 0)
    {
        // vorbisfile leaves the source open when it fails.
        m_state->file = OggVorbis_File{};
        return result;
    }
    m_state->bOpen = true;
    // After the open, vorbisfile may stand at the last link of a chained file; reading from there would skip
    // every link before it. A stream that cannot seek is read from where it is.
    if (ov_seekable(&m_state->file) != 0)
    {
        ov_pcm_seek(&m_state->file, 0);
    }
    return 0;
}

bool CVorbisDecoder::IsOpen() const
{
    return m_state->bOpen;
}

bool CVorbisDecoder::GetInfo(SVorbisInfo& info)
{
    if (!m_state->bOpen)
    {
        return false;
    }
    vorbis_info* vi = ov_info(&m_state->file, -1);
    if (vi == nullptr)
    {
        return false;
    }
    info.channels = vi->channels;
    info.rate = vi->rate;
    return true;
}

int64_t CVorbisDecoder::PcmTotal()
{
    return m_state->bOpen ? ov_pcm_total(&m_state->file, -1) : OV_EINVAL;
}

long CVorbisDecoder::Read(char* buffer, int length, SVorbisInfo* format)
{
    if (!m_state->bOpen)
    {
        return OV_EINVAL;
    }
    int section = 0;
    const long got = ov_read(&m_state->file, buffer, length, 0, 2, 1, &section);
    if (format != nullptr && got > 0)
    {
        vorbis_info* vi = ov_info(&m_state->file, section);
        *format = vi != nullptr ? SVorbisInfo{vi->channels, vi->rate} : SVorbisInfo{};
    }
    return got;
}

int CVorbisDecoder::PcmSeek(int64_t sample)
{
    return m_state->bOpen ? ov_pcm_seek(&m_state->file, sample) : OV_EINVAL;
}

void CVorbisDecoder::Clear()
{
    if (m_state->bOpen)
    {
        ov_clear(&m_state->file);
        m_state->bOpen = false;
    }
    m_state->file = OggVorbis_File{};
}

} // namespace qorplatform
