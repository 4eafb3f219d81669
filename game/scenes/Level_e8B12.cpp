// Back 12: the totems' effects following their floating bobs.
#include "scenes/Level_e8B12.h"

#include "effects/ROPlavaet.h"
#include "objects/BaseGeometryObject.h"
#include "objects/StaticObject3D.h"

CLevel_e8B12::STotem CLevel_e8B12::MakeTotem(CROPlavaet* floater, qorgame::CBaseGeometryObject* magic1,
                                             qorgame::CBaseGeometryObject* magic2)
{
    STotem totem;
    totem.floater = floater;
    totem.magic1 = magic1;
    totem.magic2 = magic2;
    totem.basePosition = magic1 != nullptr ? magic1->GetPosition3D() : qorgame::Vec3f(0.0f, 0.0f, 0.0f);
    totem.position = totem.basePosition;
    if (floater != nullptr && floater->GetModel() != nullptr)
    {
        const qorgame::Vec3f model = floater->GetModel()->GetPosition3D();
        totem.offset = qorgame::Vec3f(totem.basePosition.x - model.x, totem.basePosition.y - model.y,
                                      totem.basePosition.z - model.z);
        for (qorgame::CBaseGeometryObject* magic : {magic1, magic2})
        {
            SetRender2DIfAny(magic, false);
        }
    }
    return totem;
}

void CLevel_e8B12::FollowTotem(STotem& totem)
{
    if (totem.floater == nullptr || totem.floater->GetModel() == nullptr)
    {
        return;
    }
    const qorgame::Vec3f model = totem.floater->GetModel()->GetPosition3D();
    totem.position =
        qorgame::Vec3f(model.x + totem.offset.x, model.y + totem.offset.y, model.z + totem.offset.z);
    for (qorgame::CBaseGeometryObject* magic : {totem.magic1, totem.magic2})
    {
        PlaceIfAny(magic, totem.position);
    }
}

void CLevel_e8B12::OnBackStart()
{
    InitTotems();
}

void CLevel_e8B12::ForgetSceneObjects()
{
    m_totems.clear();
}

void CLevel_e8B12::InitTotems()
{
    m_totems.clear();
    m_totems.reserve(kTotems);
    for (int32_t n = 1; n <= kTotems; ++n)
    {
        m_totems.push_back(MakeTotem(GetObject<CROPlavaet>(FormatName(L"a_totem2_%.2d_levitir", n)),
                                     GetObject<qorgame::CBaseGeometryObject>(FormatName(L"a_magic2_%.2d_01", n)),
                                     GetObject<qorgame::CBaseGeometryObject>(FormatName(L"a_magic2_%.2d_02", n))));
    }
}

void CLevel_e8B12::FollowTotems()
{
    for (STotem& totem : m_totems)
    {
        FollowTotem(totem);
    }
}

void CLevel_e8B12::UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor)
{
    if (cursor != nullptr)
    {
        FollowTotems();
    }
}

int32_t CLevel_e8B12::UpdateWhileCovered(float seconds, qorgame::CMouseCursor* cursor)
{
    if (cursor != nullptr)
    {
        FollowTotems();
    }
    UpdateObjects(seconds);
    return 0;
}
