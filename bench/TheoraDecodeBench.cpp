// Decoding and converting every frame of a 640x360 Ogg Theora clip (60 frames at 30 fps, a moving pattern, key
// frame every 64) to 32-bit blue, green, red, pad pixels: the clip kit (headers, the duration scan at the clip's
// end, the frame queue with its lock, one slot filled and popped per frame, the kit's colour conversion) against a
// baseline that runs a plain libogg/libtheora decode loop over the same bytes in memory and converts each picture
// into one buffer with a plain loop of its own (BT.601 video range in 8-bit fixed point, the formula any
// Y'CbCr-to-RGB converter starts from). Both start from the bytes in memory; the game decodes exactly so, a frame
// at a time.
#include <benchmark/benchmark.h>

#include <ogg/ogg.h>
#include <theora/theoradec.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "TheoraEncoder.h"
#include "theora/TheoraClipManager.h"

namespace
{
constexpr int kWidth = 640;
constexpr int kHeight = 360;
constexpr int kFrames = 60;

const std::string& Clip()
{
    static const std::string bytes = []
    {
        qorclipwriter::STheoraFixture fixture;
        fixture.width = kWidth;
        fixture.height = kHeight;
        fixture.fpsNumerator = 30;
        fixture.frames = kFrames;
        fixture.colours.clear();
        fixture.keyframeInterval = 64;
        return qorclipwriter::EncodeOggTheora(fixture);
    }();
    return bytes;
}

uint8_t Clamp255(int value)
{
    return static_cast<uint8_t>(value < 0 ? 0 : (value > 255 ? 255 : value));
}

// The picture region of a decoded buffer as B, G, R, 255 rows of `width` pixels.
void PlainConvert(const th_ycbcr_buffer picture, th_pixel_fmt layout, int x0, int y0, int width, int height,
                  uint8_t* out)
{
    const int shiftX = layout == TH_PF_444 ? 0 : 1;
    const int shiftY = layout == TH_PF_420 ? 1 : 0;
    for (int row = 0; row < height; ++row)
    {
        const int py = y0 + row;
        const uint8_t* luma = picture[0].data + static_cast<ptrdiff_t>(py) * picture[0].stride;
        const uint8_t* cb = picture[1].data + static_cast<ptrdiff_t>(py >> shiftY) * picture[1].stride;
        const uint8_t* cr = picture[2].data + static_cast<ptrdiff_t>(py >> shiftY) * picture[2].stride;
        uint8_t* dst = out + static_cast<size_t>(row) * width * 4;
        for (int col = 0; col < width; ++col)
        {
            const int px = x0 + col;
            const int c = 298 * (luma[px] - 16) + 128;
            const int d = cb[px >> shiftX] - 128;
            const int e = cr[px >> shiftX] - 128;
            dst[0] = Clamp255((c + 516 * d) >> 8);
            dst[1] = Clamp255((c - 100 * d - 208 * e) >> 8);
            dst[2] = Clamp255((c + 409 * e) >> 8);
            dst[3] = 255;
            dst += 4;
        }
    }
}

void BM_Kit(benchmark::State& state)
{
    const std::string& bytes = Clip();
    qorplatform::CTheoraClipManager manager(6, nullptr);
    for (auto _ : state)
    {
        auto source = std::make_unique<qorplatform::TheoraMemoryDataSource>(bytes.data(), bytes.size(), L"bench");
        qorplatform::CTheoraClip* clip = manager.createVideoClip(std::move(source), qorplatform::kTheoraOutputBgrx);
        if (clip == nullptr)
        {
            state.SkipWithError("clip refused");
            return;
        }
        clip->restart(nullptr);
        int frames = 0;
        while (clip->decodeNextFrame())
        {
            benchmark::DoNotOptimize(clip->getFrameQueue().GetFirstFrame()->pixels.data());
            clip->getFrameQueue().Pop();
            ++frames;
        }
        manager.destroyVideoClip(clip);
        if (frames != kFrames)
        {
            state.SkipWithError("short decode");
            return;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kFrames * kWidth * kHeight * 4);
}

void BM_PlainLibtheora(benchmark::State& state)
{
    const std::string& bytes = Clip();
    std::vector<uint8_t> out(static_cast<size_t>(kWidth) * kHeight * 4);
    for (auto _ : state)
    {
        ogg_sync_state sync;
        ogg_sync_init(&sync);
        char* buffer = ogg_sync_buffer(&sync, static_cast<long>(bytes.size()));
        std::memcpy(buffer, bytes.data(), bytes.size());
        ogg_sync_wrote(&sync, static_cast<long>(bytes.size()));
        ogg_stream_state stream;
        bool streamReady = false;
        th_info info;
        th_comment comment;
        th_setup_info* setup = nullptr;
        th_info_init(&info);
        th_comment_init(&comment);
        th_dec_ctx* decoder = nullptr;
        int headers = 0;
        int frames = 0;
        ogg_page page;
        ogg_packet packet;
        while (ogg_sync_pageout(&sync, &page) == 1)
        {
            if (!streamReady)
            {
                ogg_stream_init(&stream, ogg_page_serialno(&page));
                streamReady = true;
            }
            ogg_stream_pagein(&stream, &page);
            while (ogg_stream_packetout(&stream, &packet) == 1)
            {
                if (headers < 3)
                {
                    if (th_decode_headerin(&info, &comment, &setup, &packet) > 0)
                    {
                        ++headers;
                    }
                    if (headers == 3)
                    {
                        decoder = th_decode_alloc(&info, setup);
                    }
                    continue;
                }
                ogg_int64_t granule;
                if (th_decode_packetin(decoder, &packet, &granule) >= 0)
                {
                    th_ycbcr_buffer picture;
                    th_decode_ycbcr_out(decoder, picture);
                    PlainConvert(picture, info.pixel_fmt, static_cast<int>(info.pic_x), static_cast<int>(info.pic_y),
                                 kWidth, kHeight, out.data());
                    benchmark::DoNotOptimize(out.data());
                    ++frames;
                }
            }
        }
        if (decoder != nullptr)
        {
            th_decode_free(decoder);
        }
        th_setup_free(setup);
        th_comment_clear(&comment);
        th_info_clear(&info);
        if (streamReady)
        {
            ogg_stream_clear(&stream);
        }
        ogg_sync_clear(&sync);
        if (frames != kFrames)
        {
            state.SkipWithError("short decode");
            return;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kFrames * kWidth * kHeight * 4);
}
} // namespace

BENCHMARK(BM_Kit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainLibtheora)->Unit(benchmark::kMillisecond);
