#include "particles/EmiterParticleMesh.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>

#include "core/DebugLog.h"
#include "objects/ObjectRenderSystem.h"
#include "particles/ParticleEmiterState.h"
#include "particles/ParticleMatrices.h"
#include "xml/XmlAccess.h"

namespace qorgame
{

namespace
{

constexpr uint32_t kMeshShapeFlags = 0x110009;
constexpr uint32_t kMeshWorldTransform = 256;

} // namespace

CParamInitEmiterMesh::CParamInitEmiterMesh()
{
    m_EmiterClassName = L"TEmiterMesh";
}

CParamInitEmiterMesh::~CParamInitEmiterMesh()
{
    CParamInitEmiterMesh::ClearModels();
}

void CParamInitEmiterMesh::Clear()
{
    CBaseParamInitEmiter::Clear();
    ClearModels();
}

void CParamInitEmiterMesh::AddModel(const qorcore::CMesh& model)
{
    m_Models.push_back(model);
}

void CParamInitEmiterMesh::ClearModels()
{
    for (qorcore::CMesh& model : m_Models)
    {
        model.Release(0);
    }
    m_Models.clear();
}

// ----- per-particle matrices -----

void CEmiterParticleModels::PushParticle(SParticle& particle)
{
    CBaseEmiterParticle::PushParticle(particle);
    // Matrices of dropped particles leave with them; the new one starts with the identity.
    while (m_Matrices.size() < m_Particles.size())
    {
        m_Matrices.push_back(IdentityMatrix());
    }
}

void CEmiterParticleModels::OnOldestParticlesDropped(size_t count)
{
    m_Matrices.erase(m_Matrices.begin(),
                     m_Matrices.begin() + static_cast<std::ptrdiff_t>(std::min(count, m_Matrices.size())));
}

void CEmiterParticleModels::OnParticleMoved(size_t from, size_t to)
{
    if (from < m_Matrices.size() && to < m_Matrices.size())
    {
        m_Matrices[to] = m_Matrices[from];
    }
}

void CEmiterParticleModels::OnParticlesCut(size_t count)
{
    if (m_Matrices.size() > count)
    {
        m_Matrices.resize(count);
    }
}

void CEmiterParticleModels::ClearParticles()
{
    CBaseEmiterParticle::ClearParticles();
    m_Matrices.clear();
}

int32_t CEmiterParticleModels::AddInfoParticleForBuffer(size_t, SParticle&, SVertexParticle*, int32_t)
{
    return 0;
}

void CEmiterParticleModels::UpdateStateParticle(size_t index, SParticle& particle, float step, float angleSpeed)
{
    CBaseEmiterParticle::UpdateStateParticle(index, particle, step, angleSpeed);
    if (index >= m_Matrices.size())
    {
        return;
    }
    const PPVec3 forward = particle.angle == 0.0f ? PPVec3(0.0f, 0.0f, 1.0f)
                                                  : PPVec3(-std::sin(particle.angle), 0.0f, std::cos(particle.angle));
    m_Matrices[index] = qormath::MatLookDir(particle.position, forward, PPVec3(0.0f, 1.0f, 0.0f)) * m_World;
}

void CEmiterParticleModels::DrawModel(qorcore::CMesh& model, size_t index, const SParticle& particle)
{
    qorcore::CBaseRenderSystem* renderSystem = GetObjectRenderSystem();
    if (renderSystem == nullptr || index >= m_Matrices.size())
    {
        return;
    }
    Mat4f matrix = m_Matrices[index];
    for (int column = 0; column < 4; ++column)
    {
        matrix.m[0][column] *= particle.scaleX;
        matrix.m[2][column] *= particle.scaleY;
    }
    model.SetAlphaAll(particle.alpha * m_Alpha);
    renderSystem->SetTransform(kMeshWorldTransform, &matrix);
    renderSystem->RenderMesh(model, false);
}

void CEmiterParticleModels::FinishInit(int32_t count)
{
    m_CountCadr = count;
    m_State->SetMaxIndexAddIndex(m_StateSlot, count);
    m_RenderExclusive = true;
    m_World = IdentityMatrix();
}

void CEmiterParticleModels::SetWorldMatrix(const Mat4f& matrix)
{
    m_World = matrix;
}

// ----- mesh emitter -----

CEmiterParticleMesh::~CEmiterParticleMesh()
{
    CEmiterParticleMesh::Release();
}

bool CEmiterParticleMesh::LoadParam(CBaseParamInitEmiter* block, const TiXmlElement* element, CParticleSystem* system,
                                    const std::wstring& path)
{
    if (!CBaseEmiterParticle::LoadParam(block, element, system, path))
    {
        return false;
    }
    const TiXmlElement* models = FirstChildElementUpper(element, "Models");
    if (models == nullptr)
    {
        return false;
    }
    auto* meshBlock = dynamic_cast<CParamInitEmiterMesh*>(block);
    qorcore::CBaseRenderSystem* renderSystem = GetObjectRenderSystem();
    for (const TiXmlElement* model = FirstChildElementUpper(models, "Model"); model != nullptr;
         model = NextSiblingElementUpper(model, "Model"))
    {
        std::wstring file;
        std::wstring name;
        PPReadText(model, "File", file);
        PPReadText(model, "Name", name);
        if (name.empty() || meshBlock == nullptr || renderSystem == nullptr)
        {
            continue;
        }
        qorcore::CMesh mesh;
        if (renderSystem->LoadMesh(file.empty() ? path : file, mesh, name, kMeshShapeFlags))
        {
            meshBlock->AddModel(mesh);
        }
        mesh.Release(0);
    }
    return true;
}

bool CEmiterParticleMesh::Load(TiXmlElement* element, CParticleSystem* system, const std::wstring& path)
{
    CParamInitEmiterMesh block;
    if (!LoadParam(&block, element, system, path))
    {
        QOR_LOG_ERROR("", L"Load param init emiter mesh");
        return false;
    }
    return Init(&block, system, m_Layer);
}

void CEmiterParticleMesh::InitExclusiveTexture(qorcore::CMesh&) {}

void CEmiterParticleMesh::InitExclusiveTexture(CBaseParamInitEmiter*) {}

bool CEmiterParticleMesh::Init(CBaseParamInitEmiter* block, CParticleSystem* system, float layer)
{
    if (!CBaseEmiterParticle::Init(block, system, layer))
    {
        QOR_LOG_ERROR("", L"Init base emiter perticle.");
        return false;
    }
    if (const auto* meshBlock = dynamic_cast<const CParamInitEmiterMesh*>(block))
    {
        m_Models = meshBlock->m_Models;
    }
    FinishInit(static_cast<int32_t>(m_Models.size()));
    return true;
}

void CEmiterParticleMesh::RenderParticle(size_t index, SParticle& particle)
{
    if (particle.index < 0 || static_cast<size_t>(particle.index) >= m_Models.size())
    {
        return;
    }
    DrawModel(m_Models[static_cast<size_t>(particle.index)], index, particle);
}

void CEmiterParticleMesh::Release()
{
    CBaseEmiterParticle::Release();
    for (qorcore::CMesh& model : m_Models)
    {
        model.Release(0);
    }
    m_Models.clear();
}

} // namespace qorgame
