#pragma once
// Conversion of decoded Theora pictures (Y'CbCr of the three chroma layouts, video range) into the two pixel
// layouts the engine uploads: four bytes blue, green, red, 255 (the colour clips) and three bytes red, green,
// blue (the alpha clips, whose first byte is read as opacity). The tables are built once, before any clip decodes;
// after that the conversion only reads them, so any thread may convert.

#include <cstdint>

#include <theora/theoradec.h>

#include "theora/TheoraOutputMode.h"

namespace qorplatform
{

// Builds the tables; later calls do nothing.
void BuildTheoraColourTables();

// Converts the picture region (x, y, width, height) of a decoded buffer with the given chroma layout into `out`
// (rows of width x bytes-per-pixel, no padding). The tables must have been built.
void ConvertTheoraPicture(const th_ycbcr_buffer buffer, th_pixel_fmt layout, int x, int y, int width, int height,
                          int mode, uint8_t* out);

} // namespace qorplatform
