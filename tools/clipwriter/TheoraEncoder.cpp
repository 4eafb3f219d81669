#include "TheoraEncoder.h"

#include <ogg/ogg.h>
#include <theora/theoraenc.h>

#include <cstring>
#include <vector>

namespace qorclipwriter
{

namespace
{
void AppendPage(std::string& out, const ogg_page& page)
{
    out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
}

void Flush(ogg_stream_state& stream, std::string& out)
{
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0)
    {
        AppendPage(out, page);
    }
}

void Drain(ogg_stream_state& stream, std::string& out)
{
    ogg_page page;
    while (ogg_stream_pageout(&stream, &page) != 0)
    {
        AppendPage(out, page);
    }
}

void ToYuv(const STheoraFixture::SColour& c, uint8_t& y, uint8_t& u, uint8_t& v)
{
    RgbToYuv(c.r, c.g, c.b, y, u, v);
}

// An ident packet of a made-up codec: the decoder must pass over its stream.
void WriteOtherStream(std::string& out)
{
    ogg_stream_state other;
    ogg_stream_init(&other, 77);
    unsigned char ident[30] = {0x01, 'x', 'd', 'a', 't', 'a', 0};
    ogg_packet packet{};
    packet.packet = ident;
    packet.bytes = sizeof(ident);
    packet.b_o_s = 1;
    packet.packetno = 0;
    ogg_stream_packetin(&other, &packet);
    Flush(other, out);
    ogg_stream_clear(&other);
}

void WriteOtherData(std::string& out)
{
    ogg_stream_state other;
    ogg_stream_init(&other, 77);
    unsigned char data[40];
    std::memset(data, 0x5a, sizeof(data));
    ogg_packet packet{};
    packet.packet = data;
    packet.bytes = sizeof(data);
    packet.packetno = 1;
    packet.granulepos = 100;
    packet.e_o_s = 1;
    // A page of the other stream in the middle of the Theora pages (its page number does not matter to a reader
    // that skips the stream).
    ogg_stream_packetin(&other, &packet);
    Flush(other, out);
    ogg_stream_clear(&other);
}
} // namespace

void RgbToYuv(uint8_t r8, uint8_t g8, uint8_t b8, uint8_t& y, uint8_t& u, uint8_t& v)
{
    const double r = r8 / 255.0, g = g8 / 255.0, b = b8 / 255.0;
    y = static_cast<uint8_t>(16.0 + 65.481 * r + 128.553 * g + 24.966 * b + 0.5);
    u = static_cast<uint8_t>(128.0 - 37.797 * r - 74.203 * g + 112.0 * b + 0.5);
    v = static_cast<uint8_t>(128.0 + 112.0 * r - 93.786 * g - 18.214 * b + 0.5);
}

std::string EncodeOggTheoraFrames(const STheoraFixture& fixture, const TheoraFrameFill& fill)
{
    if (fixture.width < 1 || fixture.height < 1 || fixture.frames < 1 || fixture.fpsNumerator < 1 ||
        fixture.fpsDenominator < 1)
    {
        return std::string();
    }
    th_info info;
    th_info_init(&info);
    info.frame_width = static_cast<ogg_uint32_t>((fixture.width + 15) & ~15);
    info.frame_height = static_cast<ogg_uint32_t>((fixture.height + 15) & ~15);
    info.pic_width = static_cast<ogg_uint32_t>(fixture.width);
    info.pic_height = static_cast<ogg_uint32_t>(fixture.height);
    info.pic_x = 0;
    info.pic_y = 0;
    info.fps_numerator = static_cast<ogg_uint32_t>(fixture.fpsNumerator);
    info.fps_denominator = static_cast<ogg_uint32_t>(fixture.fpsDenominator);
    info.aspect_numerator = 1;
    info.aspect_denominator = 1;
    info.colorspace = TH_CS_UNSPECIFIED;
    info.pixel_fmt = TH_PF_420;
    info.quality = fixture.quality;
    info.target_bitrate = 0;
    info.keyframe_granule_shift = 6;
    th_enc_ctx* encoder = th_encode_alloc(&info);
    th_info_clear(&info);
    if (encoder == nullptr)
    {
        return std::string();
    }
    int interval = fixture.keyframeInterval;
    th_encode_ctl(encoder, TH_ENCCTL_SET_KEYFRAME_FREQUENCY_FORCE, &interval, sizeof(interval));
    int speed = 0;
    if (th_encode_ctl(encoder, TH_ENCCTL_GET_SPLEVEL_MAX, &speed, sizeof(speed)) == 0)
    {
        th_encode_ctl(encoder, TH_ENCCTL_SET_SPLEVEL, &speed, sizeof(speed));
    }

    std::string out;
    if (fixture.otherStreamFirst)
    {
        WriteOtherStream(out);
    }
    ogg_stream_state stream;
    ogg_stream_init(&stream, 4321);
    th_comment comment;
    th_comment_init(&comment);
    ogg_packet packet;
    bool first = true;
    while (th_encode_flushheader(encoder, &comment, &packet) > 0)
    {
        ogg_stream_packetin(&stream, &packet);
        if (first)
        {
            Flush(stream, out); // the identification header alone on the first page
            first = false;
        }
    }
    Flush(stream, out);
    th_comment_clear(&comment);

    const int fw = (fixture.width + 15) & ~15;
    const int fh = (fixture.height + 15) & ~15;
    std::vector<uint8_t> luma(static_cast<size_t>(fw * fh));
    std::vector<uint8_t> cb(static_cast<size_t>(fw * fh / 4));
    std::vector<uint8_t> cr(static_cast<size_t>(fw * fh / 4));
    for (int f = 0; f < fixture.frames; ++f)
    {
        fill(f, luma.data(), cb.data(), cr.data(), fw, fh);
        th_ycbcr_buffer buffer;
        buffer[0] = {fw, fh, fw, luma.data()};
        buffer[1] = {fw / 2, fh / 2, fw / 2, cb.data()};
        buffer[2] = {fw / 2, fh / 2, fw / 2, cr.data()};
        if (th_encode_ycbcr_in(encoder, buffer) != 0)
        {
            break;
        }
        const bool last = f + 1 == fixture.frames;
        while (th_encode_packetout(encoder, last ? 1 : 0, &packet) > 0)
        {
            ogg_stream_packetin(&stream, &packet);
        }
        Drain(stream, out);
        if (fixture.otherStreamFirst && f == 0)
        {
            WriteOtherData(out);
        }
    }
    Flush(stream, out);
    ogg_stream_clear(&stream);
    th_encode_free(encoder);
    return out;
}

std::string EncodeOggTheora(const STheoraFixture& fixture)
{
    return EncodeOggTheoraFrames(
        fixture,
        [&fixture](int f, uint8_t* luma, uint8_t* cb, uint8_t* cr, int fw, int fh)
        {
            const size_t lumaSize = static_cast<size_t>(fw * fh);
            const size_t chromaSize = lumaSize / 4;
            if (fixture.colours.empty())
            {
                for (int y = 0; y < fh; ++y)
                {
                    for (int x = 0; x < fw; ++x)
                    {
                        luma[static_cast<size_t>(y * fw + x)] =
                            static_cast<uint8_t>(16 + ((x + 3 * f) ^ (y + f)) % 220);
                    }
                }
                for (int y = 0; y < fh / 2; ++y)
                {
                    for (int x = 0; x < fw / 2; ++x)
                    {
                        cb[static_cast<size_t>(y * (fw / 2) + x)] = static_cast<uint8_t>(64 + (x * 2 + f) % 128);
                        cr[static_cast<size_t>(y * (fw / 2) + x)] = static_cast<uint8_t>(64 + (y * 2 + 2 * f) % 128);
                    }
                }
            }
            else
            {
                const size_t n = fixture.colours.size();
                uint8_t y, u, v;
                ToYuv(fixture.colours[static_cast<size_t>(f) % n], y, u, v);
                std::memset(luma, y, lumaSize);
                std::memset(cb, u, chromaSize);
                std::memset(cr, v, chromaSize);
                if (fixture.splitTopBottom)
                {
                    // The bottom half of the picture (rows from the top) in the next colour.
                    ToYuv(fixture.colours[static_cast<size_t>(f + 1) % n], y, u, v);
                    const int half = fixture.height / 2;
                    std::memset(luma + static_cast<size_t>(half * fw), y, static_cast<size_t>((fh - half) * fw));
                    std::memset(cb + static_cast<size_t>(half / 2 * (fw / 2)), u,
                                static_cast<size_t>((fh / 2 - half / 2) * (fw / 2)));
                    std::memset(cr + static_cast<size_t>(half / 2 * (fw / 2)), v,
                                static_cast<size_t>((fh / 2 - half / 2) * (fw / 2)));
                }
            }
        });
}

} // namespace qorclipwriter
