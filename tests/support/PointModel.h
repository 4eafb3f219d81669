#pragma once
// Models for the mesh writer, for the tests that write mesh files: bare points or triangles, and a textured
// rectangle of the interface plane.
// Programs that include this link qor_meshwriter.

#include <cstdint>
#include <string>
#include <vector>

#include "MeshWriter.h"
#include "core/QorMath.h"

namespace qortest
{

// The points, then (for a triangle set) three indices a triangle.
inline qormeshwriter::SModelDesc PointModel(const std::string& name, const std::vector<qormath::Vec3<float>>& points,
                                            const std::vector<uint32_t>& indices = {})
{
    qormeshwriter::SModelDesc model;
    model.name = name;
    for (const qormath::Vec3<float>& p : points)
    {
        model.positions.insert(model.positions.end(), {p.x, p.y, p.z});
    }
    model.indices = indices;
    qormeshwriter::ComputeBox(model);
    return model;
}

// A rectangle of the interface plane (x across, z up) facing the viewer, two triangles textured with the whole
// picture.
inline qormeshwriter::SModelDesc TexturedRectangle(const char* name, float left, float right, float bottom, float top,
                                                   const char* texture)
{
    qormeshwriter::SModelDesc model;
    model.name = name;
    const float quad[6][3] = {{left, 0, bottom}, {right, 0, bottom}, {right, 0, top},
                              {left, 0, bottom}, {right, 0, top},    {left, 0, top}};
    const float uv[6][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 1}, {1, 0}, {0, 0}};
    for (int i = 0; i < 6; ++i)
    {
        model.positions.insert(model.positions.end(), {quad[i][0], quad[i][1], quad[i][2]});
        model.normals.insert(model.normals.end(), {0.0f, -1.0f, 0.0f});
        model.texCoords.insert(model.texCoords.end(), {uv[i][0], uv[i][1]});
    }
    qormeshwriter::SSubMeshDesc sub;
    sub.triangles = 2;
    sub.texture = texture;
    model.subMeshes = {sub};
    qormeshwriter::ComputeBox(model);
    return model;
}

} // namespace qortest
