#include "particles/Particle.h"

#include <cmath>

#include "objects/StaticObject3D.h"
#include "particles/PPCommon.h"
#include "system/FrameCode.h"

namespace ParticleEngine
{

namespace
{

int32_t g_CountRender = 0;
int32_t g_CountRenderPrevious = 0;

} // namespace

void CParticle::PhysicsStep(float dt)
{
    const float squared = m_Velocity.x * m_Velocity.x + m_Velocity.y * m_Velocity.y + m_Velocity.z * m_Velocity.z;
    const float speed = squared == 1.0f ? 1.0f : std::sqrt(squared);
    const float drag = -speed * m_ResistanceFactor;
    m_Resistance = qormath::Vec3<float>(m_Velocity.x * drag, m_Velocity.y * drag, m_Velocity.z * drag);
    if (squared > 0.0f)
    {
        m_Direction = m_Velocity;
    }
    m_Velocity.x += dt * (m_Impulse.x + m_Resistance.x);
    m_Velocity.y += dt * (m_Impulse.y + m_Resistance.y);
    m_Velocity.z += dt * (m_Impulse.z + m_Resistance.z);
    m_Position.x += dt * m_Velocity.x;
    m_Position.y += dt * m_Velocity.y;
    m_Position.z += dt * m_Velocity.z;
    m_Age += dt;
    m_Rotation += dt * m_RotationSpeed;
}

int32_t CParticleTexture::Update(float dt)
{
    PhysicsStep(dt);
    return 0;
}

bool CParticleTexture::Render()
{
    return true;
}

int32_t CParticleModel::Update(float dt)
{
    PhysicsStep(dt);
    return 0;
}

bool CParticleModel::Render()
{
    if (!m_Model)
    {
        return true;
    }
    m_Model->SetPosition3D(m_Position);
    m_Model->SetScale(m_Scale);
    m_Model->SetAngleAxisX(0.0f);
    m_Model->SetAngleAxisY(m_Rotation);
    m_Model->SetAngleAxisZ(0.0f);
    m_Model->SetRender2D(!m_Smoothing);
    if (m_OpacityNormal > 0.01f)
    {
        m_Model->SetAlpha(m_OpacityNormal);
        m_Model->Render();
    }
    if (m_OpacityOverlay > 0.01f)
    {
        m_Model->SetAlpha(m_OpacityOverlay);
        m_Model->RenderAsOverlay(m_OpacityOverlay);
    }
    return true;
}

ParticleCollection::~ParticleCollection()
{
    UnLoad();
}

void ParticleCollection::Load()
{
    if (m_Capacity > 0 && m_Particles.empty())
    {
        m_Particles.reserve(static_cast<size_t>(m_Capacity));
        m_FreeIndices.reserve(static_cast<size_t>(m_Capacity));
    }
}

void ParticleCollection::UnLoad()
{
    for (CParticle* particle : m_Particles)
    {
        delete particle;
    }
    m_Particles.clear();
    m_FreeIndices.clear();
}

void ParticleCollection::ResizeCollection(int32_t n)
{
    UnLoad();
    m_Capacity = n;
    Load();
}

void ParticleCollection::AddParticle(CParticle* particle)
{
    particle->m_Index = static_cast<int32_t>(m_Particles.size());
    m_FreeIndices.push_back(particle->m_Index);
    m_Particles.push_back(particle);
}

CParticle* ParticleCollection::PopFreeParticle()
{
    if (m_FreeIndices.empty())
    {
        return nullptr;
    }
    const int32_t index = m_FreeIndices.back();
    m_FreeIndices.pop_back();
    return m_Particles[static_cast<size_t>(index)];
}

void ParticleCollection::PushFreeParticle(CParticle* particle)
{
    m_FreeIndices.push_back(particle->m_Index);
}

QOR_FRAME_CODE void ClearGlobalCountRenderParticles()
{
    g_CountRenderPrevious = g_CountRender;
    g_CountRender = 0;
}

void AddGlobalCountRenderParticles(int32_t n)
{
    // Wraps rather than overflows when nothing clears it (a program that never draws a frame).
    g_CountRender = qorgame::PPWrapAdd(g_CountRender, n);
}

QOR_FRAME_CODE int32_t GetGlobalCountRenderParticles()
{
    return g_CountRender;
}

int32_t GetPreviousCountRenderParticles()
{
    return g_CountRenderPrevious;
}

} // namespace ParticleEngine
