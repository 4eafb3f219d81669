// Placement of the animated buttons on any screen and their slide out of view and back. Every placement starts
// from an object's stored design position, so running it again on the same screen changes nothing.

#include <algorithm>

#include "app/AppGlobals.h"
#include "app/AppScreenEdges.h"
#include "effects/MaxAnim2.h"
#include "objects/StaticObject3D.h"
#include "particles/ParticleEffect.h"
#include "shell/GamePanel.h"
#include "shell/GamePanelAnim.h"

void CGamePanelAnim::PinToBottom(qorgame::CBaseGeometryObject* object)
{
    if (object == nullptr)
    {
        return;
    }
    object->LoadPosZ();
    const float halfExtraH = (std::min(FovY, MaxViewHeight) - MinViewHeight) / 2.0f;
    qorgame::Vec3f position = object->GetPosition3D();
    position.z = object->GetSavePosZ() - halfExtraH;
    object->SetPosition3D(position);
}

void CGamePanelAnim::AnchorObject(qorgame::CBaseGeometryObject* object, float sideX, float sideZ)
{
    if (sideZ < 0.0f)
    {
        CGamePanel::AnchorToScreenBottom(object, sideX);
    }
    else
    {
        AnchorToScreenEdges(object, sideX, sideZ);
    }
    PinToBottom(object);
}

void CGamePanelAnim::SGamePanelButton::Layout(float sideX, float sideZ)
{
    if (sideX == 0.0f || sideZ == 0.0f)
    {
        return;
    }
    AnchorObject(m_pMain, sideX, sideZ);
    AnchorObject(m_pSecond, sideX, sideZ);
    AnchorObject(m_pExtra, sideX, sideZ);
    if (m_pMain != nullptr && m_pNameLabel != nullptr)
    {
        m_pNameLabel->SetPosition3D(m_pMain->GetPosition3D());
    }
}

void CGamePanelAnim::SDiaryButtonEffect::Layout(float sideX, float sideZ, const qorgame::Vec3f& particlePosition)
{
    for (auto& frame : m_vecFrames)
    {
        if (frame)
        {
            AnchorObject(frame.get(), sideX, sideZ);
        }
    }
    if (m_pParticles)
    {
        m_pParticles->SetPosition3DWithParticles(particlePosition);
    }
    for (SAnim& anim : m_vecAnims)
    {
        AnchorObject(anim.pObject.get(), sideX, sideZ);
    }
}

void CGamePanelAnim::Layout()
{
    AnchorToScreenEdges(m_pBStrategy, 1.0f, 1.0f);
    m_diaryButton.Layout(-1.0f, -1.0f);
    m_diaryEffect.Layout(-1.0f, -1.0f, qorgame::Vec3f());
    m_mapButton.Layout(1.0f, -1.0f);
    m_mapEffect.Layout(1.0f, -1.0f, qorgame::Vec3f());
    m_tasksButton.Layout(-1.0f, -1.0f);

    const std::pair<qorgame::CBaseGeometryObject*, float> sides[] = {
        {m_pLeftDecorShadow, -1.0f}, {m_pLeftSide, -1.0f},    {m_pRightDecorShadow, 1.0f},
        {m_pRightSide, 1.0f},        {m_pLeftSideTop, -1.0f}, {m_pRightSideTop, 1.0f},
    };
    for (const auto& [object, side] : sides)
    {
        CGamePanel::AnchorToScreenBottom(object, side);
    }
    for (SSwayObject& sway : m_vecSway)
    {
        CGamePanel::AnchorToScreenBottom(sway.pObject.get(), static_cast<float>(sway.nSide));
    }
    m_hint.Layout(1.0f, -1.0f);
    m_skip.Layout(1.0f, -1.0f);
    for (const auto& [object, side] : sides)
    {
        PinToBottom(object);
    }
    for (SSwayObject& sway : m_vecSway)
    {
        PinToBottom(sway.pObject.get());
    }
    for (SSlideRecord& record : m_vecSlideRecords)
    {
        if (record.pObject != nullptr)
        {
            record.vBase = record.pObject->GetPosition3D();
        }
    }
}

void CGamePanelAnim::AddSlideObject(qorgame::CBaseGeometryObject* object, int32_t sign)
{
    if (object == nullptr)
    {
        return;
    }
    SSlideRecord record;
    record.pObject = object;
    record.nSign = sign;
    record.vBase = object->GetPosition3D();
    record.vOffset = qorgame::Vec3f(0.0f, 0.0f, m_fSlideDistance);
    m_vecSlideRecords.push_back(record);
}

void CGamePanelAnim::RegisterSlideObjects()
{
    m_vecSlideRecords.clear();
    AddSlideObject(m_pBStrategy, 1);
    m_diaryButton.RegisterSlide(*this, -1);
    m_diaryEffect.RegisterSlide(*this, -1);
    m_mapButton.RegisterSlide(*this, -1);
    m_mapEffect.RegisterSlide(*this, -1);
    m_tasksButton.RegisterSlide(*this, -1);
    for (qorgame::CGUIBaseObject* object : {m_pLeftDecorShadow, m_pLeftSide, m_pRightDecorShadow, m_pRightSide})
    {
        AddSlideObject(object, -1);
    }
    AddSlideObject(m_pLeftSideTop, 1);
    AddSlideObject(m_pRightSideTop, 1);
    m_hint.RegisterSlide(*this, -1);
    m_skip.RegisterSlide(*this, -1);
}

namespace
{

// a + b * k, component by component.
qorgame::Vec3f AddScaled(const qorgame::Vec3f& a, const qorgame::Vec3f& b, float k)
{
    return qorgame::Vec3f(a.x + b.x * k, a.y + b.y * k, a.z + b.z * k);
}

qorgame::Vec3f Hidden(const CGamePanelAnim::SSlideRecord& record)
{
    return AddScaled(record.vBase, record.vOffset, static_cast<float>(record.nSign));
}

} // namespace

void CGamePanelAnim::SetHiddenPositions()
{
    for (SSlideRecord& record : m_vecSlideRecords)
    {
        if (record.pObject != nullptr)
        {
            record.pObject->SetPosition3D(Hidden(record));
        }
    }
}

void CGamePanelAnim::SetShownPositions()
{
    for (SSlideRecord& record : m_vecSlideRecords)
    {
        if (record.pObject != nullptr)
        {
            record.pObject->SetPosition3D(record.vBase);
        }
    }
}

void CGamePanelAnim::SlideOut(float t)
{
    for (SSlideRecord& record : m_vecSlideRecords)
    {
        if (record.pObject != nullptr)
        {
            record.pObject->SetPosition3D(
                AddScaled(record.vBase, record.vOffset, static_cast<float>(record.nSign) * t));
        }
    }
}

void CGamePanelAnim::SlideIn(float t)
{
    for (SSlideRecord& record : m_vecSlideRecords)
    {
        if (record.pObject != nullptr)
        {
            const qorgame::Vec3f hidden = Hidden(record);
            const qorgame::Vec3f back(record.vBase.x - hidden.x, record.vBase.y - hidden.y, record.vBase.z - hidden.z);
            record.pObject->SetPosition3D(AddScaled(hidden, back, t));
        }
    }
}
