#pragma once
// The engine's named vertex layouts. Each name describes its vertex streams: XYZ a position (three floats),
// Normal a normal (three floats), Diffuse a colour (four floats), TexN N texture coordinate pairs, BN N blend
// weights (one float each), and "_" starts the next stream. Elements of one stream follow each other without gaps.
//
// The first nineteen layouts have a blend twin named with "_Blend" appended, for drawing a model blended towards
// a second copy of it: stream 0 as in the plain layout, then the same elements again in stream 1 with their
// semantic indices raised past those of stream 0 (POSITION1, NORMAL1, COLOR1, the next texture coordinates),
// then the plain layout's further streams, each one stream up.

#include <cstdint>
#include <string>
#include <vector>

#include "gpu/GpuTypes.h"

namespace qorplatform
{

struct SGpuVertexDeclaration
{
    std::string name;
    // Offsets are explicit (never kGpuAppendAlignedElement).
    std::vector<SGpuInputElementDesc> elements;
    // Bytes per vertex of each stream, by input slot.
    std::vector<uint32_t> strides;
};

// The 44 layouts in build order: each of the first nineteen followed by its twin, then the six with blend weights.
const std::vector<SGpuVertexDeclaration>& GetGpuVertexDeclarations();
// A layout by its exact name; null when there is none.
const SGpuVertexDeclaration* FindGpuVertexDeclaration(const std::string& name);

} // namespace qorplatform
