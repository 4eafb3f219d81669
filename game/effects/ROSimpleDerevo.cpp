#include "effects/ROSimpleDerevo.h"

#include <cmath>

#include "core/Random.h"

namespace
{

constexpr float kDerevoTwoPi = 6.28318530717958647692f;
constexpr float kDerevoRadiansPerDegree = 0.01745329251994329577f;

} // namespace

CROSimpleDerevo::CROSimpleDerevo()
    : m_fPhase(static_cast<float>(qorcore::Rand()) / static_cast<float>(qorcore::kRandMax) * kDerevoTwoPi)
{
}

CROSimpleDerevo::~CROSimpleDerevo() = default;

bool CROSimpleDerevo::Load(TiXmlElement* element, const std::wstring& path, uint32_t flags)
{
    if (!LoadProperty(element, flags))
    {
        return false;
    }
    m_pModel = LoadEffectModel(element, path, flags);
    m_fApplied = 0.0f;
    m_carry.Place(*this, m_pModel.get());
    ReadEffectFloat(element, "Amplituda", m_fAmplituda);
    ReadEffectFloat(element, "Chastota", m_fChastota);
    return true;
}

bool CROSimpleDerevo::Load(uint32_t flags)
{
    return m_pModel ? m_pModel->Load(flags) : true;
}

bool CROSimpleDerevo::UnLoad(uint32_t flags)
{
    return m_pModel ? m_pModel->UnLoad(flags) : true;
}

bool CROSimpleDerevo::Render()
{
    return m_pModel ? m_pModel->Render() : true;
}

int32_t CROSimpleDerevo::Update(float seconds, qorgame::CMouseCursor*)
{
    float time = m_fTime + seconds * m_fChastota;
    time = std::isfinite(time) ? std::fmod(time, kDerevoTwoPi) : 0.0f;
    m_fTime = time < 0.0f ? time + kDerevoTwoPi : time;
    const float angle = m_fAmplituda * kDerevoRadiansPerDegree * std::sin(m_fTime + m_fPhase);
    if (m_pModel && std::isfinite(angle))
    {
        m_pModel->RotateAxisY(angle - m_fApplied);
        m_fApplied = angle;
    }
    return 0;
}

bool CROSimpleDerevo::Release(int32_t mode)
{
    m_carry.Stop();
    m_pModel.reset();
    m_fApplied = 0.0f;
    return CBaseGeometryObject::Release(mode);
}

void CROSimpleDerevo::SetAlpha(float alpha)
{
    m_fAlpha = alpha;
    if (m_pModel)
    {
        m_pModel->SetAlpha(alpha);
    }
}

void CROSimpleDerevo::LoadTransformForMesh()
{
    m_carry.Stop();
    CBaseGeometryObject::LoadTransformForMesh();
    m_carry.Place(*this, m_pModel.get());
}

void CROSimpleDerevo::UpdateTempMatrix()
{
    CBaseGeometryObject::UpdateTempMatrix();
    CEffectCarry::Carry(*this, m_pModel.get(), m_carry.Moved(*this));
}

void CROSimpleDerevo::FillListNameModels(std::vector<std::wstring>& list)
{
    AppendEffectModelNames(m_pModel.get(), list);
}
