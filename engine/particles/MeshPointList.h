#pragma once
// The points of a point set as a vector, as emitters fill their position arrays from a point-set file. Main thread
// only.

#include <vector>

#include "particles/PPCommon.h"

namespace qorcore
{
class CMeshPoint;
}

namespace qorgame
{

// Reserves the set's point count, copies the points untransformed and keeps as many as the copy returned (none
// for an empty handle).
std::vector<PPVec3> GetMeshPointList(qorcore::CMeshPoint& points);

} // namespace qorgame
