// The basic emitter's reading of its element, its records, texture, model and vertex buffers, reloading and
// cloning.
#include <algorithm>

#include "core/DebugLog.h"
#include "objects/ObjectRenderSystem.h"
#include "objects/StaticObject3D.h"
#include "particles/BasicEmitter.h"
#include "particles/PPCommon.h"
#include "render/BaseRenderSystem.h"
#include "xml/XmlAccess.h"

namespace ParticleEngine
{

namespace
{

// The texture coordinates of the six corners with u0 = 0 and u1 = 1.
constexpr float kCornerU[6] = {0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 0.0f};
constexpr float kLoadCornerV[6] = {0.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f};
constexpr float kStartGrey = 0.53333336f;

} // namespace

void CBasicEmitter::ReadEmitterElement(const TiXmlElement* element)
{
    ReadText(element, "EmitterName", m_Name);
    ReadText(element, "Author", m_Author);
    ReadText(element, "Description", m_Description);
    ReadBool(element, "Enabled", m_Enabled);
    float position[3] = {m_EmitterPosition.x, m_EmitterPosition.y, m_EmitterPosition.z};
    ReadXYZ(element, "EmitterPosition", position);
    m_EmitterPosition = qormath::Vec3<float>(position[0], position[1], position[2]);
    m_LastPosition = m_EmitterPosition;
    ReadFloat(element, "ParticleInertionPercent", m_InertionPercent);
    ReadXYZ(element, "OffsetStartPosition", m_OffsetStartPosition);
    ReadBool(element, "SpeedDirection", m_SpeedDirection);
    std::wstring type;
    ReadText(element, "ParticleType", type);
    if (!type.empty() && type[0] == L'M')
    {
        m_ParticleType = ModelParticleType;
    }
    else if (!type.empty() && type[0] == L'T')
    {
        m_ParticleType = TextureParticleType;
    }
    ReadBool(element, "Smoothing", m_Smoothing);
    ReadVariable(element, "ReleaseMaskColor", m_Color, true);
    ReadVariable(element, "ReleaseOpacityNormal", m_OpacityNormal, true);
    ReadVariable(element, "ReleaseOpacityOverlay", m_OpacityOverlay, true);
    ReadVariable(element, "ReleaseImpulse", m_Impulse);
    ReadVariable(element, "ReleaseSpeed", m_Speed);
    ReadVariable(element, "ReleaseResistance", m_Resistance);
    ReadVariable(element, "ReleaseRotation", m_Rotation);
    ReadVariable(element, "RotationVector", m_RotationSpeed);
    ReadBool(element, "IsRotationBilateral", m_RotationBilateral);
    ReadVariable(element, "ReleaseScale", m_Scale);
    ReadText(element, "FileName", m_FileName);
    ReadText(element, "ModelName", m_ModelName);
    ReadVariable(element, "ParticleLiveTime", m_LifeTime);
    ReadVariable(element, "ParticlesPerTick", m_ParticlesPerTick);
    ReadFloat(element, "TicksPerSecond", m_TicksPerSecond);
    if (!(m_TicksPerSecond > 0.0f))
    {
        QOR_LOG_ERROR("", L"BasicEmitter->LoadContent(), Ticks per second %f is not above 0, Emitter: %ls",
                      static_cast<double>(m_TicksPerSecond), m_Name.c_str());
    }
    ReadFloat(element, "EmitStartTime", m_EmitStartTime);
    ReadFloat(element, "EmitLiveTime", m_EmitLiveTime);
    ReadBool(element, "FlipTexture", m_FlipTexture);
    ReadInt(element, "TextureCadr", m_TextureCadr);
    ReadVariable(element, "ParticleCadr", m_ParticleCadr);
    const TiXmlElement* pivot = element ? FirstChildElementUpper(element, "OpornPointParticle") : nullptr;
    if (pivot)
    {
        qorgame::PPReadFloat(pivot, "X", m_OpornPoint[0]);
        qorgame::PPReadFloat(pivot, "Y", m_OpornPoint[1]);
    }
}

bool CBasicEmitter::LoadContent(const TiXmlElement* element, uint32_t flags)
{
    ReadEmitterElement(element);
    return InitializeParticlesBuffer(flags);
}

void CBasicEmitter::FillPool()
{
    while (m_Particles->IsAddParticle())
    {
        if (m_ParticleType == ModelParticleType)
        {
            m_Particles->AddParticle(new CParticleModel(m_Model));
        }
        else
        {
            m_Particles->AddParticle(new CParticleTexture());
        }
    }
}

bool CBasicEmitter::LoadModel(const std::wstring& file, const std::wstring& model, uint32_t flags)
{
    if (m_Model && m_Model->LoadModel(file.c_str(), model.c_str(), flags | kLoadOwnResource))
    {
        return true;
    }
    delete m_Model;
    m_Model = nullptr;
    QOR_LOG_ERROR("", L"BasicEmitter->LoadModel(), Error loading File: %ls, Model: %ls", file.c_str(), model.c_str());
    return false;
}

bool CBasicEmitter::InitializeParticlesBuffer(uint32_t flags)
{
    if (m_FileName.empty())
    {
        QOR_LOG_ERROR("",
                      L"BasicEmitter->InitializeParticlesBuffer(), File name or model name is not correct! %ls, "
                      L"Model: %ls",
                      m_FileName.c_str(), m_ModelName.c_str());
    }
    Clear();
    m_Particles->UnLoad();
    ReleaseBuffers();
    if (flags & kLoadParticles)
    {
        m_Particles->Load();
    }
    if (m_ParticleType == ModelParticleType)
    {
        delete m_Model;
        m_Model = new qorgame::CStaticObject3D();
        if (!LoadModel(m_FileName, m_ModelName, flags))
        {
            QOR_LOG_ERROR("", L"BasicEmitter->InitializeParticlesBuffer(), Error loading file: %ls, Model: %ls",
                          m_FileName.c_str(), m_ModelName.c_str());
        }
        if (flags & kLoadParticles)
        {
            FillPool();
        }
        return true;
    }
    qorcore::CBaseRenderSystem* render = qorgame::GetObjectRenderSystem();
    if (!render->LoadTexture(m_FileName.c_str(), m_Texture, flags | kLoadOwnResource, QOR_USAGE_DEFAULT))
    {
        QOR_LOG_ERROR("", L"BasicEmitter->InitializeParticlesBuffer(), Error loading texture: %ls", m_FileName.c_str());
        return false;
    }
    SetTextureCadr(m_TextureCadr);
    m_DeclarationId = render->GetDeclarationID(L"XYZTex1_Diffuse");
    if (m_DeclarationId == -1)
    {
        QOR_LOG_ERROR("", L"BasicEmitter->InitializeParticlesBuffer(), No find declaration XYZTex1_Diffuse");
        return false;
    }
    const bool texColor = render->IsExistRenderSettings(L"MT_PARTICLE_TEX_COLOR");
    const wchar_t* normal = texColor ? L"MT_PARTICLE_TEX_COLOR" : L"MT_PARTICLE";
    const wchar_t* overlay = texColor ? L"MT_PARTICLE_TEX_COLOR_OVERLAY" : L"MT_PARTICLE_OVERLAY";
    m_RenderSettingsId = render->GetRenderSettingsID(normal);
    if (m_RenderSettingsId == -1)
    {
        QOR_LOG_ERROR("", L"No find render seting %ls", normal);
        return false;
    }
    m_OverlayRenderSettingsId = render->GetRenderSettingsID(overlay);
    if (m_OverlayRenderSettingsId == -1)
    {
        QOR_LOG_ERROR("", L"No find render seting %ls", overlay);
        return false;
    }
    if (!(flags & kLoadParticles))
    {
        return true;
    }
    FillPool();
    return CreateBuffers();
}

bool CBasicEmitter::CreateBuffers()
{
    qorcore::CBaseRenderSystem* render = qorgame::GetObjectRenderSystem();
    const uint32_t count = static_cast<uint32_t>(std::max(m_Particles->Count(), 0));
    if (count == 0)
    {
        return true;
    }
    if (!render->CreateVertexBuffer(count * 6 * kPositionStride, kPositionStride, QOR_USAGE_REWRITTEN, 258, nullptr,
                                    m_PositionBuffer) ||
        !render->CreateVertexBuffer(count * 6 * kColorStride, kColorStride, QOR_USAGE_REWRITTEN, 64, nullptr,
                                    m_ColorBuffer) ||
        !render->CreateVertexBuffer(count * 6 * kColorStride, kColorStride, QOR_USAGE_REWRITTEN, 64, nullptr,
                                    m_OverlayColorBuffer))
    {
        QOR_LOG_ERROR("", L"Create vertex buffer for particle.");
        ReleaseBuffers();
        return false;
    }
    if (!LockBuffers())
    {
        QOR_LOG_ERROR("", L"Lock vertex buffer particle.");
        return true;
    }
    for (uint32_t vertex = 0; vertex < count * 6; ++vertex)
    {
        float* position = m_pPositionData + vertex * 5;
        position[0] = position[1] = position[2] = 0.0f;
        position[3] = kCornerU[vertex % 6];
        position[4] = kLoadCornerV[vertex % 6];
        float* color = m_pColorData + vertex * 4;
        color[0] = color[1] = color[2] = color[3] = kStartGrey;
        float* overlay = m_pOverlayColorData + vertex * 4;
        overlay[0] = overlay[1] = overlay[2] = overlay[3] = 1.0f;
    }
    UnlockBuffers();
    return true;
}

bool CBasicEmitter::LockBuffers()
{
    void* position = nullptr;
    void* color = nullptr;
    void* overlay = nullptr;
    if (!m_PositionBuffer.Lock(&position, 0))
    {
        return false;
    }
    if (!m_ColorBuffer.Lock(&color, 0))
    {
        m_PositionBuffer.Unlock();
        return false;
    }
    if (!m_OverlayColorBuffer.Lock(&overlay, 0))
    {
        m_PositionBuffer.Unlock();
        m_ColorBuffer.Unlock();
        return false;
    }
    m_pPositionData = static_cast<float*>(position);
    m_pColorData = static_cast<float*>(color);
    m_pOverlayColorData = static_cast<float*>(overlay);
    return true;
}

void CBasicEmitter::UnlockBuffers()
{
    // Every buffer is unlocked, whichever fails.
    bool ok = m_PositionBuffer.Unlock();
    ok = m_ColorBuffer.Unlock() && ok;
    ok = m_OverlayColorBuffer.Unlock() && ok;
    if (!ok)
    {
        QOR_LOG_ERROR("", L"Unlock vertex buffer particle.");
    }
    m_pPositionData = m_pColorData = m_pOverlayColorData = nullptr;
}

void CBasicEmitter::ReleaseBuffers()
{
    m_PositionBuffer.Release();
    m_ColorBuffer.Release();
    m_OverlayColorBuffer.Release();
    m_QuadsWritten = false;
}

bool CBasicEmitter::Load(uint32_t flags)
{
    if (flags & kLoadParticles)
    {
        m_Particles->Load();
    }
    if (m_ParticleType == ModelParticleType)
    {
        if (m_Model)
        {
            m_Model->Load(flags);
        }
        if (flags & kLoadParticles)
        {
            FillPool();
        }
        return true;
    }
    if (flags & kLoadParticles)
    {
        FillPool();
    }
    if (flags & kLoadTextureBits)
    {
        m_Texture.Load(flags);
        SetTextureCadr(m_TextureCadr);
    }
    if ((flags & kLoadParticles) && m_PositionBuffer.Empty())
    {
        return CreateBuffers();
    }
    return true;
}

bool CBasicEmitter::UnLoad(uint32_t flags)
{
    if (flags & 0x10001)
    {
        Clear();
    }
    if (flags & kLoadParticles)
    {
        m_Particles->UnLoad();
    }
    if (m_ParticleType == ModelParticleType)
    {
        if (m_Model)
        {
            m_Model->UnLoad(flags);
        }
        return true;
    }
    if (flags & kLoadTextureBits)
    {
        m_Texture.UnLoad(flags);
    }
    if (flags & kLoadParticles)
    {
        ReleaseBuffers();
    }
    return true;
}

void CBasicEmitter::SetTextureCadr(int32_t count)
{
    m_TextureCadr = count <= 0 ? 1 : count;
    if (!m_Texture.Empty())
    {
        m_FrameWidth = static_cast<float>(m_Texture.GetWidth()) / static_cast<float>(m_TextureCadr);
        m_FrameHeight = static_cast<float>(m_Texture.GetHeight());
    }
    else
    {
        m_FrameWidth = m_FrameHeight = 0.0f;
    }
    UpdateModifierTextureCadr();
}

void CBasicEmitter::UpdateModifierTextureCadr()
{
    m_Modifiers->UpdateModifierTextureCadr(m_TextureCadr);
}

void CBasicEmitter::SetParticleType(ParticleTypes type)
{
    InitParticleType(type);
}

void CBasicEmitter::InitParticleType(ParticleTypes type)
{
    m_ParticleType = type;
    Clear();
    m_Particles->UnLoad();
    InitializeParticlesBuffer(kLoadEffect);
}

void CBasicEmitter::SetNewParticlesCount(int32_t count)
{
    ClearParticle();
    m_Particles->ResizeCollection(std::min(count, kMaxParticlesPerEmitter));
    InitializeParticlesBuffer(kLoadEffect);
}

int32_t CBasicEmitter::GetCalculateMaxCountParticles()
{
    const double perTick = static_cast<double>(m_ParticlesPerTick.m_Value) + m_ParticlesPerTick.m_Variation;
    const double life = static_cast<double>(m_LifeTime.m_Value) + m_LifeTime.m_Variation;
    return qorgame::PPWrapAdd(qorgame::PPTruncToInt(perTick * m_TicksPerSecond * life), 2);
}

void CBasicEmitter::ReCalculateNewCountParticles()
{
    SetNewParticlesCount(GetCalculateMaxCountParticles());
}

CBasicEmitter* CBasicEmitter::Clone()
{
    auto* clone = new CBasicEmitter(m_Particles->Count());
    CloneBaseSettings(clone);
    return clone;
}

void CBasicEmitter::CloneBaseSettings(CBasicEmitter* d)
{
    d->SetIsWorkEnd(m_IsWorkEnd);
    d->m_Name = m_Name;
    d->m_Author = m_Author;
    d->m_Description = m_Description;
    d->m_EmitterPosition = m_EmitterPosition;
    d->m_LastPosition = m_LastPosition;
    d->m_InertionPercent = m_InertionPercent;
    d->m_EmitterType = m_EmitterType;
    d->m_ParticleType = m_ParticleType;
    d->m_Enabled = m_Enabled;
    d->m_LifeTime = m_LifeTime;
    std::copy(m_OffsetStartPosition, m_OffsetStartPosition + 3, d->m_OffsetStartPosition);
    d->m_EmitStartTime = m_EmitStartTime;
    d->m_EmitLiveTime = m_EmitLiveTime;
    d->m_Time = m_Time;
    d->m_SpeedDirection = m_SpeedDirection;
    d->m_OpacityNormal = m_OpacityNormal;
    d->m_OpacityOverlay = m_OpacityOverlay;
    d->m_Smoothing = m_Smoothing;
    d->m_Color = m_Color;
    d->m_Impulse = m_Impulse;
    d->m_Speed = m_Speed;
    d->m_Resistance = m_Resistance;
    d->m_Rotation = m_Rotation;
    d->m_RotationSpeed = m_RotationSpeed;
    d->m_RotationBilateral = m_RotationBilateral;
    d->m_Scale = m_Scale;
    d->m_FileName = m_FileName;
    d->m_ModelName = m_ModelName;
    d->m_EffectPath = m_EffectPath;
    d->m_ParticlesPerTick = m_ParticlesPerTick;
    d->m_TicksPerSecond = m_TicksPerSecond;
    d->m_OpornPoint[0] = m_OpornPoint[0];
    d->m_OpornPoint[1] = m_OpornPoint[1];
    d->m_FrameWidth = m_FrameWidth;
    d->m_FrameHeight = m_FrameHeight;
    d->m_TextureCadr = m_TextureCadr;
    d->m_ParticleCadr = m_ParticleCadr;
    d->m_FlipTexture = m_FlipTexture;
    d->m_ReleasedCount = 0;
    d->m_TickTimer = 0.0f;
    for (int32_t i = 0; i < m_Modifiers->Count(); ++i)
    {
        d->m_Modifiers->Add((*m_Modifiers)[i]->Clone());
    }
    d->InitializeParticlesBuffer(kLoadParticles);
}

} // namespace ParticleEngine
