#include "OggVorbisEncoder.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace qorsoundwriter
{

namespace
{
void AppendVorbisPage(std::string& out, const ogg_page& page)
{
    out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
}

float Sample(const SOggFixture& fixture, size_t frame, int channel, uint32_t& noise)
{
    switch (fixture.wave)
    {
        case SOggFixture::EWave::Silence:
            return 0.0f;
        case SOggFixture::EWave::Noise:
            noise = noise * 1664525u + 1013904223u;
            return static_cast<float>(static_cast<int32_t>(noise)) / 2147483648.0f * 0.5f;
        case SOggFixture::EWave::Tone:
        default:
            return 0.5f * std::sin(6.2831853f * fixture.frequency * (static_cast<float>(channel) + 1.0f) *
                                   static_cast<float>(frame) / static_cast<float>(fixture.rate));
    }
}
} // namespace

std::string EncodeOggVorbis(const SOggFixture& fixture)
{
    if (fixture.channels < 1)
    {
        return std::string();
    }
    std::vector<float> samples(fixture.frames * static_cast<size_t>(fixture.channels));
    uint32_t noise = 12345;
    for (size_t i = 0; i < fixture.frames; ++i)
    {
        for (int c = 0; c < fixture.channels; ++c)
        {
            samples[i * static_cast<size_t>(fixture.channels) + static_cast<size_t>(c)] = Sample(fixture, i, c, noise);
        }
    }
    return EncodeOggVorbisPcm(samples, fixture.channels, fixture.rate, fixture.quality, fixture.serial);
}

std::string EncodeOggVorbisPcm(const std::vector<float>& interleaved, int channels, long rate, float quality,
                               int serial)
{
    if (channels < 1 || rate < 1)
    {
        return std::string();
    }
    const size_t frames = interleaved.size() / static_cast<size_t>(channels);
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0)
    {
        vorbis_info_clear(&info);
        return std::string();
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, serial);

    std::string out;
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0)
    {
        AppendVorbisPage(out, page);
    }

    constexpr size_t kChunk = 1024;
    size_t done = 0;
    bool finished = false;
    while (!finished)
    {
        const size_t count = std::min(kChunk, frames - done);
        if (count == 0)
        {
            vorbis_analysis_wrote(&dsp, 0);
        }
        else
        {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            for (size_t i = 0; i < count; ++i)
            {
                for (int c = 0; c < channels; ++c)
                {
                    buffer[c][i] = interleaved[(done + i) * static_cast<size_t>(channels) + static_cast<size_t>(c)];
                }
            }
            vorbis_analysis_wrote(&dsp, static_cast<int>(count));
            done += count;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1)
        {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0)
            {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0)
                {
                    AppendVorbisPage(out, page);
                    if (ogg_page_eos(&page) != 0)
                    {
                        finished = true;
                    }
                }
            }
        }
        if (count == 0)
        {
            // Everything is written: the last page may still wait in the stream.
            while (ogg_stream_flush(&stream, &page) != 0)
            {
                AppendVorbisPage(out, page);
            }
            finished = true;
        }
    }

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

} // namespace qorsoundwriter
