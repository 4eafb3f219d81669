#pragma once
// Colour records of materials and drawing.

#include <cstdint>

struct SRGBColor
{
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;

    SRGBColor() = default;
    SRGBColor(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    // 0xAARRGGBB, each byte divided by 255.
    explicit SRGBColor(uint32_t argb)
        : r(((argb >> 16) & 0xFF) / 255.0f), g(((argb >> 8) & 0xFF) / 255.0f), b((argb & 0xFF) / 255.0f),
          a(((argb >> 24) & 0xFF) / 255.0f)
    {
    }
};

struct SColorMaterial
{
    SRGBColor diffuse;
    SRGBColor ambient;
    SRGBColor specular;
    SRGBColor emissive;
    float power = 0.0f;
};
