#include "effects/ROPlavaet.h"

#include <cmath>

#include "core/Random.h"

namespace
{

constexpr float kPlavaetTwoPi = 6.28318530717958647692f;

// The time moved on by dt x rate and brought below 2 pi (a time that is not finite starts again at 0).
float PlavaetAdvance(float time, float dt, float rate)
{
    float next = time + dt * rate;
    if (!std::isfinite(next))
    {
        return 0.0f;
    }
    next = std::fmod(next, kPlavaetTwoPi);
    return next < 0.0f ? next + kPlavaetTwoPi : next;
}

float PlavaetRandomPhase()
{
    return static_cast<float>(qorcore::Rand()) / static_cast<float>(qorcore::kRandMax) * kPlavaetTwoPi;
}

} // namespace

CROPlavaet::CROPlavaet() : m_fPhaseX(PlavaetRandomPhase()), m_fPhaseZ(PlavaetRandomPhase()) {}

CROPlavaet::~CROPlavaet() = default;

bool CROPlavaet::Load(TiXmlElement* element, const std::wstring& path, uint32_t flags)
{
    if (!LoadProperty(element, flags))
    {
        return false;
    }
    SetModel(nullptr);
    m_pModel = LoadEffectModel(element, path, flags);
    if (m_pModel)
    {
        SetPosition3D(m_pModel->GetPosition3D());
    }
    ReadEffectFloat(element, "AmplitudaX", m_fAmplitudaX);
    ReadEffectFloat(element, "AmplitudaZ", m_fAmplitudaZ);
    ReadEffectFloat(element, "ChastotaX", m_fChastotaX);
    ReadEffectFloat(element, "ChastotaZ", m_fChastotaZ);
    PlaceModel();
    return true;
}

bool CROPlavaet::Load(uint32_t flags)
{
    return m_pModel ? m_pModel->Load(flags) : true;
}

bool CROPlavaet::UnLoad(uint32_t flags)
{
    return m_pModel ? m_pModel->UnLoad(flags) : true;
}

bool CROPlavaet::Render()
{
    return m_pModel ? m_pModel->Render() : true;
}

int32_t CROPlavaet::Update(float seconds, qorgame::CMouseCursor*)
{
    if (!IsUpdateForPriority())
    {
        return 0;
    }
    m_fTimeX = PlavaetAdvance(m_fTimeX, seconds, m_fChastotaX);
    m_fTimeZ = PlavaetAdvance(m_fTimeZ, seconds, m_fChastotaZ);
    m_vOffset = qorgame::Vec3f(m_fAmplitudaX * std::sin(m_fTimeX + m_fPhaseX), 0.0f,
                               m_fAmplitudaZ * std::sin(m_fTimeZ + m_fPhaseZ));
    PlaceModel();
    return 0;
}

bool CROPlavaet::Release(int32_t mode)
{
    m_pModel.reset();
    return CBaseGeometryObject::Release(mode);
}

void CROPlavaet::SetAlpha(float alpha)
{
    m_fAlpha = alpha;
    if (m_pModel)
    {
        m_pModel->SetAlpha(alpha);
    }
}

void CROPlavaet::SetModel(const qorgame::CStaticObject3D* model)
{
    m_pModel.reset();
    if (model == nullptr)
    {
        return;
    }
    std::unique_ptr<qorgame::CStaticObject3D> copy = CopyEffectModel(model);
    SetPosition3D(copy->GetPosition3D());
    m_pModel = std::move(copy);
    PlaceModel();
}

void CROPlavaet::UpdateTempMatrix()
{
    CBaseGeometryObject::UpdateTempMatrix();
    PlaceModel();
}

void CROPlavaet::FillListNameModels(std::vector<std::wstring>& list)
{
    AppendEffectModelNames(m_pModel.get(), list);
}

void CROPlavaet::PlaceModel()
{
    if (!m_pModel)
    {
        return;
    }
    const qorgame::Vec3f base = m_vPosition;
    m_pModel->SetPosition3D(qorgame::Vec3f(base.x + m_vOffset.x, base.y + m_vOffset.y, base.z + m_vOffset.z));
    m_pModel->SetWorldMatrix3D(m_matWorld);
}
