#pragma once
// Recognising a triangle list whose second half repeats its first half's triangles wound the other way, when its
// data is written (the vertex buffer manager keeps the answers on the sub buffer).

#include <cstdint>

namespace qorcore
{

// The vertex from which a triangle list's second half repeats its first half's triangles wound the other way (each
// corner's bytes equal, or a rotation of them; with a normal after the position, the normal may differ), else 0.
uint32_t MirroredFrom(const void* data, uint32_t length, uint32_t stride, uint32_t fvf);

// Whether the first `half` vertices' triangles lie in one plane with no two of them sharing an inner point, so that
// no view puts two of them over one pixel.
bool HalfApart(const void* data, uint32_t stride, uint32_t fvf, uint32_t half);

} // namespace qorcore
