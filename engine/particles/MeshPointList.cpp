#include "particles/MeshPointList.h"

#include "mesh/MeshPoint.h"

namespace qorgame
{

std::vector<PPVec3> GetMeshPointList(qorcore::CMeshPoint& points)
{
    std::vector<PPVec3> list(points.GetCountPoints());
    const uint32_t copied = points.GetListPoints(list.data(), static_cast<uint32_t>(list.size()), false);
    list.resize(copied < list.size() ? copied : list.size());
    return list;
}

} // namespace qorgame
