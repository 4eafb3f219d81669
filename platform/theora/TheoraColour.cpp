#include "theora/TheoraColour.h"

#include <mutex>

namespace qorplatform
{

namespace
{
// Fixed point with 16 fraction bits; BT.601 video range (luma 16..235, chroma 16..240 around 128).
struct STables
{
    int32_t y[256];
    int32_t rv[256];
    int32_t gu[256];
    int32_t gv[256];
    int32_t bu[256];
    // Clamps (value >> 16) from -512..767 into 0..255.
    uint8_t clamp[1280];
};

STables g_tables;
std::once_flag g_built;

inline uint8_t Clamp(int32_t fixed)
{
    return g_tables.clamp[(fixed >> 16) + 512];
}

template <int Mode>
void ConvertRows(const th_ycbcr_buffer buffer, int shiftX, int shiftY, int x0, int y0, int width, int height,
                 uint8_t* out)
{
    constexpr int bpp = Mode == kTheoraOutputBgrx ? 4 : 3;
    for (int row = 0; row < height; ++row)
    {
        const int py = y0 + row;
        const uint8_t* lumaRow = buffer[0].data + static_cast<ptrdiff_t>(py) * buffer[0].stride;
        const uint8_t* cbRow = buffer[1].data + static_cast<ptrdiff_t>(py >> shiftY) * buffer[1].stride;
        const uint8_t* crRow = buffer[2].data + static_cast<ptrdiff_t>(py >> shiftY) * buffer[2].stride;
        uint8_t* dst = out + static_cast<size_t>(row) * static_cast<size_t>(width) * bpp;
        for (int col = 0; col < width; ++col)
        {
            const int px = x0 + col;
            const int32_t yy = g_tables.y[lumaRow[px]];
            const int cb = cbRow[px >> shiftX];
            const int cr = crRow[px >> shiftX];
            const uint8_t r = Clamp(yy + g_tables.rv[cr]);
            const uint8_t g = Clamp(yy + g_tables.gu[cb] + g_tables.gv[cr]);
            const uint8_t b = Clamp(yy + g_tables.bu[cb]);
            if constexpr (Mode == kTheoraOutputBgrx)
            {
                dst[0] = b;
                dst[1] = g;
                dst[2] = r;
                dst[3] = 255;
            }
            else
            {
                dst[0] = r;
                dst[1] = g;
                dst[2] = b;
            }
            dst += bpp;
        }
    }
}
} // namespace

int TheoraBytesPerPixel(int mode)
{
    switch (mode)
    {
        case kTheoraOutputBgrx:
            return 4;
        case kTheoraOutputRgb:
            return 3;
        default:
            return 0;
    }
}

void BuildTheoraColourTables()
{
    std::call_once(g_built,
                   []
                   {
                       for (int i = 0; i < 256; ++i)
                       {
                           const double c = i - 128;
                           g_tables.y[i] = static_cast<int32_t>(1.164383 * (i - 16) * 65536.0 + 32768.0);
                           g_tables.rv[i] = static_cast<int32_t>(1.596027 * c * 65536.0);
                           g_tables.gu[i] = static_cast<int32_t>(-0.391762 * c * 65536.0);
                           g_tables.gv[i] = static_cast<int32_t>(-0.812968 * c * 65536.0);
                           g_tables.bu[i] = static_cast<int32_t>(2.017232 * c * 65536.0);
                       }
                       for (int i = 0; i < 1280; ++i)
                       {
                           const int v = i - 512;
                           g_tables.clamp[i] = static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
                       }
                   });
}

void ConvertTheoraPicture(const th_ycbcr_buffer buffer, th_pixel_fmt layout, int x, int y, int width, int height,
                          int mode, uint8_t* out)
{
    const int shiftX = layout == TH_PF_444 ? 0 : 1;
    const int shiftY = layout == TH_PF_420 ? 1 : 0;
    if (mode == kTheoraOutputBgrx)
    {
        ConvertRows<kTheoraOutputBgrx>(buffer, shiftX, shiftY, x, y, width, height, out);
    }
    else if (mode == kTheoraOutputRgb)
    {
        ConvertRows<kTheoraOutputRgb>(buffer, shiftX, shiftY, x, y, width, height, out);
    }
}

} // namespace qorplatform
