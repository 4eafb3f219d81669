#pragma once
// Files of the loading screen made by the tests and the fuzz target: progress files from their float values and
// models of the screen through the mesh writer.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "MeshWriter.h"

namespace loadprogresstest
{

// The bytes of a progress file: each value as a little-endian 32-bit float.
inline std::string ProgressFile(const std::vector<float>& values)
{
    std::string bytes;
    for (float value : values)
    {
        uint32_t bits = 0;
        std::memcpy(&bits, &value, 4);
        for (int i = 0; i < 4; ++i)
        {
            bytes.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
        }
    }
    return bytes;
}

// A rectangle in the interface plane (x across, z up), seen from above (y), with texture coordinates; both windings,
// so that it shows whatever the culling.
inline qormeshwriter::SModelDesc Rectangle(const std::string& name, float left, float bottom, float right, float top,
                                           float y, const std::string& texture)
{
    qormeshwriter::SModelDesc model;
    model.name = name;
    const float corners[4][5] = {{left, bottom, 0, 1}, {right, bottom, 1, 1}, {right, top, 1, 0}, {left, top, 0, 0}};
    for (int index : {0, 1, 2, 0, 2, 3, 2, 1, 0, 3, 2, 0})
    {
        model.positions.insert(model.positions.end(), {corners[index][0], y, corners[index][1]});
        model.normals.insert(model.normals.end(), {0.0f, 1.0f, 0.0f});
        model.texCoords.insert(model.texCoords.end(), {corners[index][2], corners[index][3]});
    }
    qormeshwriter::SSubMeshDesc sub;
    sub.triangles = 4;
    sub.texture = texture;
    model.subMeshes.push_back(sub);
    qormeshwriter::ComputeBox(model);
    return model;
}

} // namespace loadprogresstest
