#pragma once
// A point set or triangle set model for the mesh writer, for the tests that write mesh files of bare points.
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

} // namespace qortest
