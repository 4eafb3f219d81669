#pragma once
// The kit's output modes, by the numbers the player uses: four bytes blue, green, red, 255 for colour clips; three
// bytes red, green, blue for alpha clips (the first byte is read as opacity).

namespace qorplatform
{

constexpr int kTheoraOutputRgb = 1;
constexpr int kTheoraOutputBgrx = 5;

// Bytes a pixel of an output mode (0 for an unknown mode).
int TheoraBytesPerPixel(int mode);

} // namespace qorplatform
