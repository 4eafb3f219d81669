#pragma once
// Location scenes in which some objects ride on a floating effect object (a model bobbing on the water): each rider
// keeps, from the scene's start, its offset from the floating model and can be put back on it at that offset. The
// riders of back 15's water lily and the crystal of back 42's foam net share this. Main thread only.

#include <initializer_list>
#include <vector>

#include "objects/GeometryMath.h"
#include "scenes/ScenePuzzleLevel.h"

class CROPlavaet;

namespace qorgame
{
class CBaseGeometryObject;
}

class CFloatRidersLevel : public CScenePuzzleLevel
{
public:
    struct SRider
    {
        // The riding scene object; null when the scene lacks it (it is then never moved).
        qorgame::CBaseGeometryObject* object = nullptr;
        // Its position at the scene's start.
        qorgame::Vec3f startPos;
        // Its start position less the floating model's (zero without a floating model).
        qorgame::Vec3f offset;
        // Where it was last put.
        qorgame::Vec3f currentPos;
    };

    CFloatRidersLevel() = default;
    ~CFloatRidersLevel() override = default;

    const std::vector<SRider>& GetRiders() const { return m_riders; }
    CROPlavaet* GetFloat() const { return m_float; }

protected:
    // One record a rider, in order, on the floating object `floatName`: start positions and offsets taken, the
    // riders drawn in 3D. Missing objects are left out silently.
    void AttachRiders(const wchar_t* floatName, std::initializer_list<const wchar_t*> riders);
    // Every rider put at the floating model's position plus its offset; nothing without a floating model.
    void FollowFloat();
    void ForgetSceneObjects() override;

    std::vector<SRider> m_riders;
    CROPlavaet* m_float = nullptr;
};
