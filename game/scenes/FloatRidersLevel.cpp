// Riders on a floating object: their offsets at the start, and following the bobbing model.
#include "scenes/FloatRidersLevel.h"

#include "effects/ROPlavaet.h"
#include "objects/BaseGeometryObject.h"
#include "objects/StaticObject3D.h"

void CFloatRidersLevel::AttachRiders(const wchar_t* floatName, std::initializer_list<const wchar_t*> riders)
{
    m_riders.assign(riders.size(), SRider());
    m_float = GetObject<CROPlavaet>(floatName);
    qorgame::CStaticObject3D* floating = m_float != nullptr ? m_float->GetModel() : nullptr;
    size_t i = 0;
    for (const wchar_t* name : riders)
    {
        SRider& rider = m_riders[i++];
        rider.object = GetObject<qorgame::CBaseGeometryObject>(name);
        if (rider.object != nullptr)
        {
            rider.startPos = rider.currentPos = rider.object->GetPosition3D();
        }
        if (floating != nullptr)
        {
            const qorgame::Vec3f base = floating->GetPosition3D();
            rider.offset = qorgame::Vec3f(rider.currentPos.x - base.x, rider.currentPos.y - base.y,
                                          rider.currentPos.z - base.z);
        }
        SetRender2DIfAny(rider.object, false);
    }
}

void CFloatRidersLevel::FollowFloat()
{
    qorgame::CStaticObject3D* floating = m_float != nullptr ? m_float->GetModel() : nullptr;
    if (floating == nullptr)
    {
        return;
    }
    const qorgame::Vec3f at = floating->GetPosition3D();
    for (SRider& rider : m_riders)
    {
        rider.currentPos = qorgame::Vec3f(at.x + rider.offset.x, at.y + rider.offset.y, at.z + rider.offset.z);
        PlaceIfAny(rider.object, rider.currentPos);
    }
}

void CFloatRidersLevel::ForgetSceneObjects()
{
    m_riders.clear();
    m_float = nullptr;
}
