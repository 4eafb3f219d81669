#include "particles/EmiterParticleStaticObj3D.h"

#include "core/DebugLog.h"
#include "objects/StaticObject3D.h"
#include "particles/ParticleEmiterState.h"

namespace qorgame
{

namespace
{

// v x the rows 0 to 2 of m.
PPVec3 TurnStaticObj(const PPVec3& v, const Mat4f& m)
{
    return PPVec3(v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0],
                  v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1],
                  v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2]);
}

} // namespace

CParamInitEmiterStaticObj3D::CParamInitEmiterStaticObj3D()
{
    m_EmiterClassName = L"TEmiterStaticObj3D";
}

CEmiterParticleStaticObj3D::~CEmiterParticleStaticObj3D()
{
    CEmiterParticleStaticObj3D::Release();
}

bool CEmiterParticleStaticObj3D::LoadParam(CBaseParamInitEmiter*, const TiXmlElement*, CParticleSystem*,
                                           const std::wstring&)
{
    return false;
}

bool CEmiterParticleStaticObj3D::Load(TiXmlElement*, CParticleSystem*, const std::wstring&)
{
    return false;
}

void CEmiterParticleStaticObj3D::InitExclusiveTexture(qorcore::CMesh&) {}

void CEmiterParticleStaticObj3D::InitExclusiveTexture(CBaseParamInitEmiter*) {}

bool CEmiterParticleStaticObj3D::Init(CBaseParamInitEmiter* block, CParticleSystem* system, float layer)
{
    // Only a static-object block carries the objects; a plain block would be read past its end.
    const auto* objectBlock = dynamic_cast<const CParamInitEmiterStaticObj3D*>(block);
    if (block != nullptr && objectBlock == nullptr)
    {
        QOR_LOG_ERROR("", L"Init static object emiter. No objects in parameter block.");
        return false;
    }
    if (!CBaseEmiterParticle::Init(block, system, layer))
    {
        QOR_LOG_ERROR("", L"Init base emiter perticle.");
        return false;
    }
    m_Objects = objectBlock->m_Objects;
    m_StartAtObject = objectBlock->m_StartAtObject;
    m_FollowObject = objectBlock->m_FollowObject;
    FinishInit(static_cast<int32_t>(m_Objects.size()));
    return true;
}

CStaticObject3D* CEmiterParticleStaticObj3D::ObjectAt(size_t index) const
{
    return index < m_Objects.size() ? m_Objects[index] : nullptr;
}

bool CEmiterParticleStaticObj3D::InitParticle(SParticle& particle)
{
    particle.moveIndex = m_State->GetAddParticleIndexMove(m_StateSlot);
    int32_t index = -1;
    particle.index = m_State->GetAddParticleIndex(m_StateSlot, index) && index >= 0 && index < m_CountCadr ? index : 0;
    if (m_StartAtObject)
    {
        if (CStaticObject3D* object = ObjectAt(static_cast<size_t>(particle.index)))
        {
            particle.position = object->GetPosition3D();
        }
    }
    else
    {
        particle.position = m_Position;
        index = -1;
        if (m_State->GetAddParticlePos(m_StateSlot, index) && index >= 0 &&
            index < static_cast<int32_t>(m_AddPosArray.size()))
        {
            particle.position = m_AddPosArray[static_cast<size_t>(index)];
        }
    }
    PPVec3 vector;
    if (m_State->GetAddParticleDeltaPos(m_StateSlot, vector))
    {
        particle.position = PPAdd(particle.position, vector);
    }
    if (m_State->GetAddParticleImpulse(m_StateSlot, vector))
    {
        particle.velocity = TurnStaticObj(vector, m_Orientation);
    }
    return true;
}

void CEmiterParticleStaticObj3D::UpdateStateParticle(size_t index, SParticle& particle, float step, float angleSpeed)
{
    CEmiterParticleModels::UpdateStateParticle(index, particle, step, angleSpeed);
    if (m_FollowObject && index < m_Matrices.size())
    {
        if (CStaticObject3D* object = ObjectAt(index))
        {
            m_Matrices[index] = m_Matrices[index] * object->GetWorldMatrix3D();
        }
    }
}

void CEmiterParticleStaticObj3D::RenderParticle(size_t index, SParticle& particle)
{
    if (particle.index < 0)
    {
        return;
    }
    CStaticObject3D* object = ObjectAt(static_cast<size_t>(particle.index));
    if (object == nullptr)
    {
        return;
    }
    // A handle of its own on the object's model, so the particle's alpha does not stay on the scene object.
    qorcore::CMesh model(object->GetMesh());
    DrawModel(model, index, particle);
}

void CEmiterParticleStaticObj3D::Release()
{
    CBaseEmiterParticle::Release();
    m_Objects.clear();
    m_StartAtObject = false;
    m_FollowObject = false;
}

} // namespace qorgame
