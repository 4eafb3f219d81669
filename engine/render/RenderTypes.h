#pragma once
// Small codes shared by the render managers and their platform half.

#include <cstdint>

// The usage a vertex buffer or texture is created with. The managers only keep buffers of different usage
// apart; the platform does not read it.
enum ED3D_USAGE : uint32_t
{
    QOR_USAGE_DEFAULT = 0,
    // Buffers that are rewritten while in use (glyphs, drawing helpers).
    QOR_USAGE_REWRITTEN = 2,
};

// The kind of a light (the numbering of the classic fixed-function light).
enum ED3D_LIGHT_TYPE : int32_t
{
    QOR_LIGHT_NONE = 0,
    QOR_LIGHT_DIRECTIONAL = 3,
};
