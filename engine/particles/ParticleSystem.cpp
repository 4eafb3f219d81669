#include "particles/ParticleSystem.h"

#include <tinyxml.h>

#include <algorithm>

#include "core/DebugLog.h"
#include "objects/ObjectRenderSystem.h"
#include "particles/BaseEmiterParticle.h"
#include "particles/BaseParamInitEmiter.h"
#include "particles/ParticleEmiterStateManager.h"
#include "render/BaseTextureManager.h"
#include "xml/XmlAccess.h"

namespace qorgame
{

namespace
{

constexpr size_t kReserveSlots = 10;
// The creation values of the shared buffer: default usage and the format of position, colour and one texture
// coordinate pair.
constexpr uint32_t kVertexFormat = 322;
constexpr uint32_t kTextureLoadFlags = 0x10000;
constexpr uint32_t kSystemWorldTransform = 256;

} // namespace

CParticleSystem::CParticleSystem() : CBaseGeometryObject(false) {}

CParticleSystem::~CParticleSystem()
{
    CParticleSystem::Release(0);
    m_Textures.clear();
    m_RenderSettings.clear();
}

bool CParticleSystem::Load(TiXmlElement* element, const std::wstring& path, uint32_t flags)
{
    Release(0);
    m_Slots.reserve(kReserveSlots);
    m_RenderOrder.reserve(kReserveSlots);
    if (!LoadProperty(element, flags))
    {
        return false;
    }
    int32_t maxCount = 0;
    if (!PPReadInt(element, "MaxCount", maxCount))
    {
        QOR_LOG_ERROR("", L"ParticleSys. No find attribute MaxCount Name = %ls", m_sName.c_str());
        return false;
    }
    if (!Init(maxCount < 1 ? 0 : maxCount))
    {
        QOR_LOG_ERROR("", L"ParticleSys. Init.");
        return false;
    }
    for (TiXmlElement* child = element->FirstChildElement(); child != nullptr; child = child->NextSiblingElement())
    {
        LoadEmiter(child, path);
    }
    return true;
}

bool CParticleSystem::Init(int32_t maxCount)
{
    Release(0);
    m_Slots.reserve(kReserveSlots);
    m_RenderOrder.reserve(kReserveSlots);
    m_MaxCount = maxCount < 1 ? 0 : maxCount;
    if (m_MaxCount > kMaxParticleCount)
    {
        QOR_LOG_WARNING("", L"ParticleSys. MaxCount %d cut to %d", static_cast<int>(m_MaxCount), kMaxParticleCount);
        m_MaxCount = kMaxParticleCount;
    }
    qorcore::CBaseRenderSystem* renderSystem = GetObjectRenderSystem();
    // A system without room has no buffer to make: nothing is ever locked or drawn from it.
    if (m_MaxCount > 0 &&
        (renderSystem == nullptr ||
         !renderSystem->CreateVertexBuffer(static_cast<uint32_t>(m_MaxCount) * kParticleSize, kVertexSize,
                                           QOR_USAGE_DEFAULT, kVertexFormat, nullptr, m_VertexBuffer)))
    {
        QOR_LOG_ERROR("", L"Create vertex buffer for particle.");
        return false;
    }
    m_DeclarationID = renderSystem != nullptr ? renderSystem->GetDeclarationID(L"XYZDiffuseTex1") : -1;
    m_UsedVertices = 0;
    return true;
}

bool CParticleSystem::LoadEmiter(TiXmlElement* element, const std::wstring& path)
{
    if (element == nullptr)
    {
        return false;
    }
    const std::wstring className = ValueUnicode(element);
    std::wstring stateName;
    PPReadText(element, "NameParameters", stateName);
    CBaseEmiterParticle* emiter = CGlobalParticleEmiterStateManagerGetInstance()->NewEmiter(className.c_str());
    if (emiter == nullptr || !emiter->Load(element, this, path))
    {
        // The scene still loads without it; the warning says which emitter is missing from the picture.
        QOR_LOG_WARNING("", L"ParticleSys. Load emiter class %ls state %ls Name = %ls", className.c_str(),
                        stateName.c_str(), m_sName.c_str());
        delete emiter;
        return false;
    }
    AddEmiterForVector(emiter, emiter->GetLayer());
    return true;
}

int32_t CParticleSystem::AddEmiter(CBaseParamInitEmiter* params, float layer)
{
    if (params == nullptr)
    {
        return -1;
    }
    CBaseEmiterParticle* emiter =
        CGlobalParticleEmiterStateManagerGetInstance()->NewEmiter(params->m_EmiterClassName.c_str());
    if (emiter == nullptr)
    {
        QOR_LOG_ERROR("", L"No register emiter name class %ls", params->m_EmiterClassName.c_str());
        return -1;
    }
    if (!emiter->Init(params, this, layer))
    {
        delete emiter;
        return -1;
    }
    return AddEmiterForVector(emiter, layer);
}

int32_t CParticleSystem::AddEmiterForVector(CBaseEmiterParticle* emiter, float layer)
{
    size_t slot = 0;
    while (slot < m_Slots.size() && m_Slots[slot].emiter != nullptr)
    {
        ++slot;
    }
    if (slot == m_Slots.size())
    {
        m_Slots.push_back(SSlot());
    }
    m_Slots[slot].emiter = emiter;
    m_Slots[slot].updated = false;
    auto place = std::find_if(m_RenderOrder.begin(), m_RenderOrder.end(),
                              [&](int32_t index)
                              {
                                  const CBaseEmiterParticle* other = GetEmiter(index);
                                  return other != nullptr && other->GetLayer() > layer;
                              });
    m_RenderOrder.insert(place, static_cast<int32_t>(slot));
    return static_cast<int32_t>(slot);
}

void CParticleSystem::DeleteRenderEmiters(int32_t slot)
{
    m_RenderOrder.erase(std::remove(m_RenderOrder.begin(), m_RenderOrder.end(), slot), m_RenderOrder.end());
}

CBaseEmiterParticle* CParticleSystem::GetEmiter(int32_t slot) const
{
    return IsSlot(slot) ? m_Slots[static_cast<size_t>(slot)].emiter : nullptr;
}

void CParticleSystem::DropTrailingFreeSlots()
{
    while (!m_Slots.empty() && m_Slots.back().emiter == nullptr)
    {
        DeleteRenderEmiters(static_cast<int32_t>(m_Slots.size() - 1));
        m_Slots.pop_back();
    }
}

int32_t CParticleSystem::Update(float seconds, CMouseCursor*)
{
    m_UsedVertices = 0;
    bool deleted = false;
    for (SSlot& slot : m_Slots)
    {
        slot.updated = true;
        if (slot.emiter == nullptr)
        {
            continue;
        }
        const int32_t room = m_MaxCount - m_UsedVertices / 6;
        const int32_t allowed = std::max(0, std::min(slot.emiter->GetMaxCount(), room));
        m_LockedVertices = nullptr;
        if (allowed >= 1)
        {
            void* data = nullptr;
            if (!m_VertexBuffer.Lock(static_cast<uint32_t>(m_UsedVertices) * kVertexSize,
                                     static_cast<uint32_t>(allowed) * kParticleSize, &data, 0))
            {
                QOR_LOG_ERROR("", L"Lock vertex buffer for particle.");
                return 0;
            }
            m_LockedVertices = static_cast<SVertexParticle*>(data);
        }
        const int32_t written = slot.emiter->Update(seconds, m_UsedVertices, allowed, m_LockedVertices);
        if (slot.emiter->IsFinished())
        {
            delete slot.emiter;
            slot.emiter = nullptr;
            deleted = true;
        }
        if (m_LockedVertices != nullptr)
        {
            m_LockedVertices = nullptr;
            if (!m_VertexBuffer.Unlock())
            {
                QOR_LOG_ERROR("", L"Unlock vertex buffer for particles.");
                return 0;
            }
        }
        m_UsedVertices += written;
    }
    DropTrailingFreeSlots();
    if (deleted)
    {
        m_RenderOrder.erase(std::remove_if(m_RenderOrder.begin(), m_RenderOrder.end(),
                                           [&](int32_t index) { return GetEmiter(index) == nullptr; }),
                            m_RenderOrder.end());
    }
    return 1;
}

void CParticleSystem::BindDrawState()
{
    qorcore::CBaseRenderSystem* renderSystem = GetObjectRenderSystem();
    const Mat4f world = GetWorldMatrix3D();
    renderSystem->SetTransform(kSystemWorldTransform, &world);
    renderSystem->BindDeclaration(m_DeclarationID);
    // A system made without room has no buffer to bind.
    if (!m_VertexBuffer.Empty())
    {
        renderSystem->SetVertexBuffer(0, m_VertexBuffer, 0);
    }
}

bool CParticleSystem::DrawEmiter(CBaseEmiterParticle& emiter)
{
    if (emiter.IsRenderExclusive())
    {
        emiter.RenderExclusive();
        return true;
    }
    const int64_t first = emiter.GetFirstVertex();
    const int64_t triangles = emiter.GetCountTriangles();
    if (first < 0 || triangles <= 0 || first + 3 * triangles > static_cast<int64_t>(m_MaxCount) * 6)
    {
        return true;
    }
    emiter.SetRenderSettingsExclusive();
    qorcore::CBaseRenderSystem* renderSystem = GetObjectRenderSystem();
    for (int32_t pass = 0; pass < emiter.GetCountRenderPart(); ++pass)
    {
        if (!renderSystem->DrawPrimitive(QOR_PT_TRIANGLELIST, static_cast<uint32_t>(first),
                                         static_cast<uint32_t>(triangles)))
        {
            QOR_LOG_ERROR("", L"Render particle.");
            return false;
        }
    }
    return true;
}

bool CParticleSystem::Render()
{
    if (GetObjectRenderSystem() == nullptr)
    {
        return true;
    }
    for (int32_t index : m_RenderOrder)
    {
        if (!IsSlot(index))
        {
            continue;
        }
        BindDrawState();
        SSlot& slot = m_Slots[static_cast<size_t>(index)];
        if (slot.emiter != nullptr && slot.updated && !DrawEmiter(*slot.emiter))
        {
            break;
        }
    }
    return true;
}

bool CParticleSystem::RenderEmiter(int32_t index, bool keepUpdated)
{
    if (!IsSlot(index))
    {
        return false;
    }
    if (GetObjectRenderSystem() == nullptr)
    {
        return true;
    }
    BindDrawState();
    SSlot& slot = m_Slots[static_cast<size_t>(index)];
    if (slot.emiter == nullptr || !slot.updated)
    {
        return true;
    }
    slot.updated = keepUpdated;
    DrawEmiter(*slot.emiter);
    return true;
}

bool CParticleSystem::DeleteEmiter(int32_t slot)
{
    if (slot == -1)
    {
        return true;
    }
    if (!IsSlot(slot))
    {
        QOR_LOG_ERROR("", L"Invalid ID emiter.");
        return false;
    }
    delete m_Slots[static_cast<size_t>(slot)].emiter;
    m_Slots[static_cast<size_t>(slot)].emiter = nullptr;
    DeleteRenderEmiters(slot);
    DropTrailingFreeSlots();
    return true;
}

void CParticleSystem::DeleteAllEmiters()
{
    for (SSlot& slot : m_Slots)
    {
        delete slot.emiter;
    }
    m_Slots.clear();
    m_RenderOrder.clear();
}

void CParticleSystem::Clear()
{
    m_UsedVertices = 0;
    DeleteAllEmiters();
}

void CParticleSystem::Play(bool clear)
{
    for (int32_t index : m_RenderOrder)
    {
        if (CBaseEmiterParticle* emiter = GetEmiter(index))
        {
            emiter->SetState(kEmiterToStart, clear);
        }
    }
}

void CParticleSystem::Stop(int32_t kind)
{
    const bool clear = kind != 2 && kind != 3;
    const bool force = kind == 1 || kind == 3;
    for (int32_t index : m_RenderOrder)
    {
        CBaseEmiterParticle* emiter = GetEmiter(index);
        if (emiter != nullptr && (force || !emiter->GetInfinity()))
        {
            emiter->SetState(kEmiterStopped, clear);
        }
    }
}

void CParticleSystem::SetAlpha(float alpha)
{
    m_Alpha = std::clamp(alpha, 0.0f, 1.0f);
    for (int32_t index : m_RenderOrder)
    {
        if (CBaseEmiterParticle* emiter = GetEmiter(index))
        {
            emiter->SetAlpha(m_Alpha);
        }
    }
}

float CParticleSystem::GetAlpha()
{
    return m_Alpha;
}

bool CParticleSystem::SetEmiterPos(int32_t slot, const PPVec3& position, bool moveParticles)
{
    if (!IsSlot(slot))
    {
        return false;
    }
    if (CBaseEmiterParticle* emiter = GetEmiter(slot))
    {
        emiter->SetPosition(position, moveParticles);
    }
    return true;
}

bool CParticleSystem::SetEmiterDirection(int32_t slot, const PPVec3& direction)
{
    if (!IsSlot(slot))
    {
        return false;
    }
    if (CBaseEmiterParticle* emiter = GetEmiter(slot))
    {
        emiter->SetDirection(direction);
    }
    return true;
}

bool CParticleSystem::SetEmiterState(int32_t slot, int32_t state, bool clear)
{
    if (!IsSlot(slot))
    {
        return false;
    }
    if (CBaseEmiterParticle* emiter = GetEmiter(slot))
    {
        emiter->SetState(state, clear);
    }
    return true;
}

int32_t CParticleSystem::GetEmiterState(int32_t slot)
{
    CBaseEmiterParticle* emiter = GetEmiter(slot);
    return emiter != nullptr ? emiter->GetState() : 0;
}

void CParticleSystem::SetQualYParticleEmiter(int32_t slot)
{
    if (CBaseEmiterParticle* emiter = GetEmiter(slot))
    {
        emiter->SetQualYParticleEmiter();
    }
}

void CParticleSystem::UpdateTempMatrix()
{
    CBaseGeometryObject::UpdateTempMatrix();
    const Mat4f world = GetWorldMatrix3D();
    for (const SSlot& slot : m_Slots)
    {
        if (slot.emiter != nullptr)
        {
            slot.emiter->SetWorldMatrix(world);
        }
    }
}

void CParticleSystem::LoadTransformForMesh()
{
    for (const SSlot& slot : m_Slots)
    {
        if (slot.emiter != nullptr)
        {
            slot.emiter->LoadTransformForMesh();
        }
    }
    CBaseGeometryObject::LoadTransformForMesh();
}

void CParticleSystem::AddTexture(const wchar_t* fileName)
{
    if (fileName == nullptr || m_Textures.count(fileName) != 0)
    {
        return;
    }
    qorcore::CBaseRenderSystem* renderSystem = GetObjectRenderSystem();
    qorcore::CTexture texture;
    if (renderSystem != nullptr && renderSystem->LoadTexture(fileName, texture, kTextureLoadFlags, QOR_USAGE_DEFAULT))
    {
        m_Textures.emplace(fileName, texture);
    }
    texture.Release(0);
}

void CParticleSystem::AddTexture(qorcore::CTexture& texture)
{
    qorcore::CBaseTextureManager* manager = texture.GetTextureManager();
    const wchar_t* name = manager != nullptr ? manager->GetFileName(texture) : texture.GetName().c_str();
    const std::wstring key = name != nullptr ? name : L"";
    if (m_Textures.count(key) == 0)
    {
        m_Textures.emplace(key, texture);
    }
}

bool CParticleSystem::GetTexture(const wchar_t* fileName, qorcore::CTexture& out)
{
    if (fileName == nullptr)
    {
        return false;
    }
    const auto found = m_Textures.find(fileName);
    if (found == m_Textures.end())
    {
        qorcore::CBaseRenderSystem* renderSystem = GetObjectRenderSystem();
        if (renderSystem != nullptr)
        {
            renderSystem->LoadTexture(fileName, out, kTextureLoadFlags, QOR_USAGE_DEFAULT);
        }
        return false;
    }
    qorcore::CTexture& stored = found->second;
    if (qorcore::CBaseTextureManager* manager = stored.GetTextureManager())
    {
        manager->AddRefTexture(stored, out);
    }
    else if (qorcore::CBaseTextureManager* outManager = out.GetTextureManager())
    {
        outManager->DeleteTexture(out, 0);
    }
    else
    {
        out.Release(0);
    }
    return true;
}

void CParticleSystem::AddRenderSettings(const wchar_t* name)
{
    if (name == nullptr || m_RenderSettings.count(name) != 0)
    {
        return;
    }
    qorcore::CBaseRenderSystem* renderSystem = GetObjectRenderSystem();
    const int32_t id = renderSystem != nullptr ? renderSystem->GetRenderSettingsID(name) : -1;
    if (id != -1)
    {
        m_RenderSettings.emplace(name, id);
    }
}

int32_t CParticleSystem::GetRenderSettingsID(const wchar_t* name)
{
    if (name == nullptr)
    {
        return -1;
    }
    const auto found = m_RenderSettings.find(name);
    if (found != m_RenderSettings.end())
    {
        return found->second;
    }
    qorcore::CBaseRenderSystem* renderSystem = GetObjectRenderSystem();
    return renderSystem != nullptr ? renderSystem->GetRenderSettingsID(name) : -1;
}

bool CParticleSystem::Release(int32_t mode)
{
    m_UsedVertices = 0;
    DeleteAllEmiters();
    for (auto& entry : m_Textures)
    {
        if (qorcore::CBaseTextureManager* manager = entry.second.GetTextureManager())
        {
            manager->DeleteTexture(entry.second, mode);
        }
        else
        {
            entry.second.Release(0);
        }
    }
    m_Textures.clear();
    m_VertexBuffer.Release(mode);
    m_MaxCount = 0;
    m_Alpha = 1.0f;
    return CBaseGeometryObject::Release(mode);
}

} // namespace qorgame
