// The nearest of the four pull directions.
#include "scenes/BoardDirections.h"

#include <cmath>

int32_t NearestDirection(const qorgame::Vec3f& v)
{
    static constexpr float kUnits[4][2] = {{-1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, -1.0f}};
    int32_t best = 0;
    float bestDistance = 0.0f;
    for (int32_t d = 0; d < 4; ++d)
    {
        const float distance = qorgame::FlatDistance(v, qorgame::Vec3f(kUnits[d][0], 0.0f, kUnits[d][1]));
        if (d == 0 || distance < bestDistance)
        {
            best = d;
            bestDistance = distance;
        }
    }
    return best;
}
