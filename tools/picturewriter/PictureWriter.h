#pragma once
// Draws the demo game's pictures: an RGBA canvas with straight (not premultiplied) alpha, top row first, painted by
// a few operations (fills, gradients, rectangles, ellipses, rings, stars, seeded noise, text through FreeType), and
// written as a 32-bit TGA with alpha (top row first, as the descriptor says) or as a JPEG through libjpeg (colour
// only; a JPEG has no alpha). Shapes are antialiased by sampling each pixel on a 4 x 4 grid, and blended over what
// is there; fills and gradients replace it.

#include <cstdint>
#include <string>
#include <vector>

namespace qorpicturewriter
{

struct SColour
{
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;
};

class CCanvas
{
public:
    CCanvas(int width, int height);

    int Width() const { return m_iWidth; }
    int Height() const { return m_iHeight; }
    SColour At(int x, int y) const { return m_Pixels[Index(x, y)]; }

    // Every pixel becomes the colour.
    void Fill(const SColour& colour);
    // Every pixel takes the colour of its centre's place along the line from (x0, y0) (colour `from`) to (x1, y1)
    // (`to`), clamped beyond the ends.
    void Gradient(float x0, float y0, float x1, float y1, const SColour& from, const SColour& to);
    void Rect(float x, float y, float w, float h, const SColour& colour);
    void Ellipse(float cx, float cy, float rx, float ry, const SColour& colour);
    // The band between radius - width / 2 and radius + width / 2.
    void Ring(float cx, float cy, float radius, float width, const SColour& colour);
    // A star of `points` tips on the outer radius and as many notches on the inner one, the first tip straight up,
    // turned clockwise by `rotation` degrees.
    void Star(float cx, float cy, float outer, float inner, int points, float rotation, const SColour& colour);
    // Adds the same value from -amount to +amount to the red, green and blue of each pixel, from the engine's
    // 15-bit linear congruential generator seeded with `seed`; alpha is left alone.
    void Noise(uint32_t seed, float amount);
    // Blends a coverage mask (0 to 255, `maskWidth` bytes a row) in the colour with its top-left corner at (x, y).
    void BlendMask(int x, int y, const std::vector<uint8_t>& mask, int maskWidth, int maskHeight,
                   const SColour& colour);

    // B, G, R, A bytes, top row first.
    std::vector<uint8_t> Bgra() const;

private:
    size_t Index(int x, int y) const { return static_cast<size_t>(y) * m_iWidth + x; }
    void Blend(int x, int y, const SColour& colour, float coverage);
    // Blends the colour over every pixel of the box, weighted by the share of its 16 sample points `inside` accepts.
    template <typename Inside>
    void Paint(float left, float top, float right, float bottom, const SColour& colour, Inside inside);

    int m_iWidth;
    int m_iHeight;
    std::vector<SColour> m_Pixels;
};

// Draws UTF-8 text with a TrueType font at `size` pixels; `x` is the left edge, the centre or the right edge of the
// line by `align` (-1, 0, 1) and `y` its baseline. False with a message when the font does not open, the text is
// not UTF-8 or a character has no glyph.
bool DrawText(CCanvas& canvas, const std::string& fontFile, int size, float x, float y, int align,
              const std::string& text, const SColour& colour, std::string& error);

// A 32-bit uncompressed TGA, descriptor 0x28 (top row first, 8 alpha bits).
std::string EncodeTga(const CCanvas& canvas);
// A baseline JPEG of the colour at `quality` (1 to 100); empty when libjpeg fails.
std::string EncodeJpeg(const CCanvas& canvas, int quality);

} // namespace qorpicturewriter
