// The emitter's set-up: reading its element into a parameter block, building itself from a block, its model,
// texture and render settings, its setters and its release. The frame step is in BaseEmiterParticleUpdate.cpp.
#include "particles/BaseEmiterParticle.h"

#include <tinyxml.h>

#include <cmath>

#include "core/DebugLog.h"
#include "mesh/MeshPoint.h"
#include "mesh/MeshTri.h"
#include "objects/ObjectRenderSystem.h"
#include "particles/BaseParamInitEmiter.h"
#include "particles/MeshPointList.h"
#include "particles/ParticleEmiterState.h"
#include "particles/ParticleEmiterStateManager.h"
#include "particles/ParticleMatrices.h"
#include "particles/ParticleSystem.h"
#include "render/BaseTextureManager.h"
#include "xml/XmlAccess.h"

namespace qorgame
{

namespace
{

// Flags of a model used as a particle shape, of a model read for its transform only, and of point and triangle
// sets.
constexpr uint32_t kModelShapeFlags = 0x110009;
constexpr uint32_t kModelTransformFlags = 0;
constexpr uint32_t kPointSetFlags = 1;

// "File" and "Name" of a child, when the child is there.
bool ReadFileAndName(const TiXmlElement* child, std::wstring& file, std::wstring& name)
{
    if (child == nullptr)
    {
        return false;
    }
    PPReadText(child, "File", file);
    PPReadText(child, "Name", name);
    return true;
}

template <typename Handle>
bool LoadSet(qorcore::CBaseRenderSystem* renderSystem, const std::wstring& file, const std::wstring& name,
             Handle& handle)
{
    if (renderSystem == nullptr || file.empty())
    {
        return false;
    }
    return name.empty() ? renderSystem->LoadMesh(file, handle, 0, kPointSetFlags)
                        : renderSystem->LoadMesh(file, handle, name, kPointSetFlags);
}

// The points of a point-set file; empty when it does not load.
std::vector<PPVec3> LoadPointList(const std::wstring& file, const std::wstring& name)
{
    qorcore::CMeshPoint points;
    std::vector<PPVec3> list;
    if (LoadSet(GetObjectRenderSystem(), file, name, points))
    {
        list = GetMeshPointList(points);
    }
    points.Release(0);
    return list;
}

PPVec3 Row(const Mat4f& m, int row)
{
    return PPVec3(m.m[row][0], m.m[row][1], m.m[row][2]);
}

} // namespace

CBaseEmiterParticle::CBaseEmiterParticle()
{
    BuildOrientation();
}

CBaseEmiterParticle::~CBaseEmiterParticle()
{
    CBaseEmiterParticle::Release();
}

bool CBaseEmiterParticle::LoadParam(CBaseParamInitEmiter* block, const TiXmlElement* element, CParticleSystem*,
                                    const std::wstring& path)
{
    if (block == nullptr || element == nullptr)
    {
        return false;
    }
    PPReadFloat(element, "Layer", m_Layer);
    if (!PPReadText(element, "NameParameters", block->m_StateName))
    {
        QOR_LOG_ERROR("", L"No find attribute NameParameters.");
        return false;
    }
    PPReadBool(element, "Infinity", block->m_Infinity);
    block->m_NoDelete = true;
    PPReadBool(element, "fNoDelete", block->m_NoDelete);
    int32_t maxCount = 0;
    PPReadInt(element, "MaxCount", maxCount);
    block->m_MaxCount = maxCount < 0 ? 0 : maxCount;

    const TiXmlElement* model = FirstChildElementUpper(element, "Model");
    ReadFileAndName(model, block->m_ModelFile, block->m_ModelName);
    ReadFileAndName(FirstChildElementUpper(element, "Pos"), block->m_PointFile, block->m_PointName);
    ReadFileAndName(FirstChildElementUpper(element, "AddPos"), block->m_AddPointFile, block->m_AddPointName);
    ReadFileAndName(FirstChildElementUpper(element, "AddPosRegion"), block->m_RegionFile, block->m_RegionName);
    const TiXmlElement* render = FirstChildElementUpper(element, "Render");
    if (render != nullptr)
    {
        PPReadText(render, "Name", block->m_RenderSettingsName);
        PPReadInt(render, "Count", block->m_RenderCount);
        PPReadBool(render, "fZ", block->m_DepthFlag);
    }
    const TiXmlElement* texture = FirstChildElementUpper(element, "Texture");
    if (texture != nullptr)
    {
        PPReadText(texture, "File", block->m_TextureFile);
        int32_t pictures = 0;
        PPReadInt(texture, "CountCadr", pictures);
        block->m_PictureCount = pictures < 0 ? 0 : pictures;
    }
    // A model named without its file lives in the file the emitter was loaded from.
    if (block->m_ModelFile.empty() && (model != nullptr || FirstChildElementUpper(element, "Pos") != nullptr ||
                                       FirstChildElementUpper(element, "AddPos") != nullptr || render != nullptr))
    {
        block->m_ModelFile = path;
    }
    return true;
}

bool CBaseEmiterParticle::Load(TiXmlElement* element, CParticleSystem* system, const std::wstring& path)
{
    CBaseParamInitEmiter block;
    if (!LoadParam(&block, element, system, path))
    {
        QOR_LOG_ERROR("", L"Load base init param.");
        return false;
    }
    return Init(&block, system, m_Layer);
}

bool CBaseEmiterParticle::Init(CBaseParamInitEmiter* block, CParticleSystem* system, float layer)
{
    if (block == nullptr || system == nullptr)
    {
        return false;
    }
    CParticleEmiterStateManager* manager = CGlobalParticleEmiterStateManagerGetInstance();
    Release();
    m_State = manager->GetState(block->m_StateName.c_str());
    if (m_State == nullptr)
    {
        QOR_LOG_ERROR("", L"No find emiter state %ls", block->m_StateName.c_str());
        return false;
    }
    m_System = system;
    m_Layer = layer;
    m_MaxCount = block->m_MaxCount < 0 ? 0 : block->m_MaxCount;
    if (m_MaxCount > kMaxParticleCount)
    {
        QOR_LOG_WARNING("", L"Emiter MaxCount %d cut to %d", static_cast<int>(m_MaxCount), kMaxParticleCount);
        m_MaxCount = kMaxParticleCount;
    }
    m_Color = block->m_Color;
    m_RenderCount = block->m_RenderCount;
    m_DepthFlag = block->m_DepthFlag;
    for (int i = 0; i < 4; ++i)
    {
        m_QuadRect[i] = block->m_QuadRect[i];
    }
    m_RectSize[0] = std::fabs(m_QuadRect[2] - m_QuadRect[0]);
    m_RectSize[1] = std::fabs(m_QuadRect[3] - m_QuadRect[1]);
    m_Position = block->m_Position;
    m_Direction = block->m_Direction;
    m_Up = block->m_Up;
    m_Infinity = block->m_Infinity;
    m_NoDelete = block->m_NoDelete;
    m_ModelFile = block->m_ModelFile;
    m_ModelName = block->m_ModelName;
    m_RunCode = kEmiterToStart;
    m_Finished = false;

    InitExclusiveTexture(block);
    InitExclusiveRenderSettings(block);
    InitExclusiveMesh(block);
    BuildOrientation();

    m_StateSlot = m_State->AddRef();
    m_State->SetMaxIndexAddIndex(m_StateSlot, m_CountCadr);

    m_PosArray = !block->m_Points.empty() ? block->m_Points : LoadPointList(block->m_PointFile, block->m_PointName);
    if (!m_PosArray.empty())
    {
        m_State->SetMaxIndexPosArray(m_StateSlot, static_cast<int32_t>(m_PosArray.size()));
    }
    m_AddPosArray =
        !block->m_Points2.empty() ? block->m_Points2 : LoadPointList(block->m_AddPointFile, block->m_AddPointName);
    if (!m_AddPosArray.empty())
    {
        m_State->SetMaxIndexAddPosArray(m_StateSlot, static_cast<int32_t>(m_AddPosArray.size()));
    }
    m_Region = block->m_Region;
    if (m_Region.Empty() && !block->m_RegionFile.empty())
    {
        qorcore::CMeshTri triangles;
        if (LoadSet(GetObjectRenderSystem(), block->m_RegionFile, block->m_RegionName, triangles))
        {
            m_Region.CreateRegion(triangles);
        }
        triangles.Release(0);
    }
    m_Alpha = system->GetAlpha();
    return true;
}

void CBaseEmiterParticle::InitExclusiveTexture(CBaseParamInitEmiter* block)
{
    m_CountCadr = block->m_PictureCount;
    if (!block->m_TextureFile.empty())
    {
        if (m_System != nullptr)
        {
            m_System->GetTexture(block->m_TextureFile.c_str(), m_Texture);
        }
    }
    else if (!block->m_Texture.Empty())
    {
        m_Texture = block->m_Texture;
    }
    if (m_CountCadr < 1)
    {
        m_CountCadr = 1;
    }
    if (!m_Texture.Empty())
    {
        m_WidthCadr = 1.0f / static_cast<float>(m_CountCadr);
    }
}

void CBaseEmiterParticle::InitExclusiveTexture(qorcore::CMesh& mesh)
{
    if (m_Texture.Empty())
    {
        mesh.GetTexture(0, 0, m_Texture);
    }
    if (m_CountCadr < 1)
    {
        m_CountCadr = 1;
    }
    if (!m_Texture.Empty())
    {
        m_WidthCadr = 1.0f / static_cast<float>(m_CountCadr);
    }
}

void CBaseEmiterParticle::InitExclusiveRenderSettings(CBaseParamInitEmiter* block)
{
    // The block carries a name only; without one (or for an unknown one) the id stays unset.
    if (!block->m_RenderSettingsName.empty() && m_System != nullptr)
    {
        m_RenderSettingsID = m_System->GetRenderSettingsID(block->m_RenderSettingsName.c_str());
    }
}

void CBaseEmiterParticle::InitExclusiveRenderSettings(qorcore::CMesh& mesh)
{
    if (m_RenderSettingsID == -1)
    {
        m_RenderSettingsID = mesh.GetRenderSettings(0);
    }
}

bool CBaseEmiterParticle::TakeModelTransform(qorcore::CMesh& mesh, uint32_t flags)
{
    qorcore::CBaseRenderSystem* renderSystem = GetObjectRenderSystem();
    if (renderSystem == nullptr || !renderSystem->LoadMesh(m_ModelFile, mesh, m_ModelName, flags))
    {
        QOR_LOG_ERROR("", L"Load model particle.");
        return false;
    }
    const Mat4f transform = mesh.GetTransform();
    m_Position = Row(transform, 3);
    m_Direction = Row(transform, 2);
    m_Up = Row(transform, 1);
    return true;
}

bool CBaseEmiterParticle::InitExclusiveMesh(CBaseParamInitEmiter*)
{
    if (m_ModelFile.empty() || m_ModelName.empty())
    {
        return false;
    }
    qorcore::CMesh mesh;
    if (!TakeModelTransform(mesh, kModelShapeFlags))
    {
        return false;
    }
    const qormath::AABBox3<float> box = mesh.GetBox();
    m_QuadRect[0] = box.vMin.x;
    m_QuadRect[1] = box.vMin.z;
    m_QuadRect[2] = box.vMax.x;
    m_QuadRect[3] = box.vMax.z;
    m_RectSize[0] = std::fabs(m_QuadRect[2] - m_QuadRect[0]);
    m_RectSize[1] = std::fabs(m_QuadRect[3] - m_QuadRect[1]);
    InitExclusiveTexture(mesh);
    InitExclusiveRenderSettings(mesh);
    mesh.Release(0);
    return true;
}

void CBaseEmiterParticle::LoadTransformForMesh()
{
    if (m_ModelFile.empty() || m_ModelName.empty())
    {
        return;
    }
    qorcore::CMesh mesh;
    if (TakeModelTransform(mesh, kModelTransformFlags))
    {
        BuildOrientation();
    }
    mesh.Release(0);
}

void CBaseEmiterParticle::BuildOrientation()
{
    m_Direction = PPNormalised(m_Direction);
    m_Up = PPNormalised(m_Up);
    m_Orientation = qormath::MatLookDir(PPVec3(), m_Direction, m_Up);
}

void CBaseEmiterParticle::SetWorldMatrix(const Mat4f&) {}

void CBaseEmiterParticle::SetPosition(const PPVec3& position, bool moveParticles)
{
    if (moveParticles)
    {
        const PPVec3 shift = PPSub(position, m_Position);
        for (SParticle& particle : m_Particles)
        {
            particle.position = PPAdd(particle.position, shift);
        }
    }
    m_Position = position;
}

void CBaseEmiterParticle::SetQualYParticleEmiter()
{
    for (SParticle& particle : m_Particles)
    {
        particle.position.y = m_Position.y;
    }
}

void CBaseEmiterParticle::SetDirection(const PPVec3& direction)
{
    m_Direction = PPNormalised(direction);
    m_Orientation = qormath::MatLookDir(PPVec3(), m_Direction, m_Up);
}

void CBaseEmiterParticle::SetState(int32_t runCode, bool clear)
{
    if (m_Finished)
    {
        return;
    }
    m_RunCode = runCode;
    if (clear)
    {
        ClearParticles();
    }
}

int32_t CBaseEmiterParticle::GetState()
{
    return m_RunCode;
}

void CBaseEmiterParticle::SetAlpha(float alpha)
{
    m_Alpha = alpha;
}

int32_t CBaseEmiterParticle::GetCountRenderPart()
{
    return m_RenderCount;
}

void CBaseEmiterParticle::SetRenderSettingsExclusive()
{
    qorcore::CBaseRenderSystem* renderSystem = GetObjectRenderSystem();
    if (renderSystem != nullptr)
    {
        renderSystem->BindRenderSettings(m_RenderSettingsID, 0, false, true, false);
        renderSystem->BindTexture(0, m_Texture);
    }
}

void CBaseEmiterParticle::RenderExclusive()
{
    if (m_Finished)
    {
        return;
    }
    for (size_t k = 0; k < m_Particles.size(); ++k)
    {
        RenderParticle(k, m_Particles[k]);
    }
}

void CBaseEmiterParticle::RenderParticle(size_t, SParticle&) {}

void CBaseEmiterParticle::OnOldestParticlesDropped(size_t) {}

void CBaseEmiterParticle::OnParticleMoved(size_t, size_t) {}

void CBaseEmiterParticle::OnParticlesCut(size_t) {}

void CBaseEmiterParticle::Release()
{
    ClearParticles();
    if (m_State != nullptr && m_StateSlot >= 0)
    {
        m_State->SubRef(m_StateSlot);
    }
    m_State = nullptr;
    m_StateSlot = -1;
    m_System = nullptr;
    m_Texture.Release(0);
    m_PosArray.clear();
    m_AddPosArray.clear();
    m_Region = CGeometryRegion3D();
    m_ModelFile.clear();
    m_ModelName.clear();
    m_RenderSettingsID = -1;
    m_Position = PPVec3();
    m_Direction = PPVec3(0.0f, 0.0f, 1.0f);
    m_Up = PPVec3(0.0f, 1.0f, 0.0f);
    m_Force = PPVec3();
    m_Drag = 0.0f;
    for (float& edge : m_QuadRect)
    {
        edge = 0.0f;
    }
    m_RectSize[0] = m_RectSize[1] = 0.0f;
    m_MaxCount = 0;
    m_FirstVertex = 0;
    m_CountTriangles = 0;
    m_RunCode = kEmiterStopped;
    m_Finished = false;
    m_Color = 0xFFFFFFFFu;
    m_CountCadr = 1;
    m_WidthCadr = 1.0f;
    m_Infinity = false;
    m_NoDelete = false;
    m_RenderCount = 1;
    m_DepthFlag = false;
    m_Alpha = 1.0f;
    BuildOrientation();
}

} // namespace qorgame
