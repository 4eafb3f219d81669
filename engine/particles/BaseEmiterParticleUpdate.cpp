// The emitter's frame step: starting, pushing the frame into its state, births at the step ends the state arms,
// then every live particle aged, moved and written as a quad into the shared buffer.
#include <algorithm>
#include <cmath>

#include "particles/BaseEmiterParticle.h"
#include "particles/ParticleEmiterState.h"
#include "particles/ParticleMatrices.h"

namespace qorgame
{

namespace
{

// v x the rows 0 to 2 of m.
PPVec3 Turn(const PPVec3& v, const Mat4f& m)
{
    return PPVec3(v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0],
                  v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1],
                  v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2]);
}

// A colour channel of 0..1 as the byte it is drawn with, clamped: 1.5 gives 255, not the low byte of 382.
float QuantisedAlpha(float alpha)
{
    if (!(alpha > 0.0f))
    {
        return 0.0f;
    }
    const float scaled = std::min(alpha * 255.0f, 255.0f);
    return std::floor(scaled) / 255.0f;
}

} // namespace

void CBaseEmiterParticle::StartEmiter()
{
    if (m_State != nullptr)
    {
        m_State->Start(m_StateSlot);
    }
}

void CBaseEmiterParticle::CalculateEmiter()
{
    PPVec3 value;
    if (m_State->GetPos(m_StateSlot, value))
    {
        m_Position = value;
    }
    int32_t first = -1;
    int32_t second = -1;
    float blend = 0.0f;
    if (m_State->GetPosArray(m_StateSlot, first, second, blend))
    {
        const int32_t size = static_cast<int32_t>(m_PosArray.size());
        if (second == first || first == -1)
        {
            if (first >= 0 && first < size)
            {
                m_Position = m_PosArray[static_cast<size_t>(first)];
            }
        }
        else if (first >= 0 && first < size && second >= 0 && second < size)
        {
            m_Position = PPAdd(PPScale(m_PosArray[static_cast<size_t>(first)], 1.0f - blend),
                               PPScale(m_PosArray[static_cast<size_t>(second)], blend));
        }
    }
    if (m_State->GetSila(m_StateSlot, value))
    {
        m_Force = value;
    }
    float drag = 0.0f;
    if (m_State->GetKoefSoprotiv(m_StateSlot, drag))
    {
        m_Drag = drag;
    }
}

bool CBaseEmiterParticle::InitParticle(SParticle& particle)
{
    particle.position = m_Position;
    particle.moveIndex = m_State->GetAddParticleIndexMove(m_StateSlot);
    if (m_State->GetAddParticleRegion(m_StateSlot) && !m_Region.Empty())
    {
        Vec3f point;
        if (!m_Region.GenPoint(point))
        {
            return false;
        }
        particle.position = PPAdd(particle.position, point);
    }
    int32_t index = -1;
    if (m_State->GetAddParticlePos(m_StateSlot, index) && index >= 0 &&
        index < static_cast<int32_t>(m_AddPosArray.size()))
    {
        particle.position = m_AddPosArray[static_cast<size_t>(index)];
    }
    PPVec3 vector;
    if (m_State->GetAddParticleDeltaPos(m_StateSlot, vector))
    {
        particle.position = PPAdd(particle.position, vector);
    }
    if (m_State->GetAddParticleImpulse(m_StateSlot, vector))
    {
        particle.velocity = Turn(vector, m_Orientation);
    }
    index = -1;
    particle.index = m_State->GetAddParticleIndex(m_StateSlot, index) && index >= 0 && index < m_CountCadr ? index : 0;
    return true;
}

void CBaseEmiterParticle::PushParticle(SParticle& particle)
{
    if (m_MaxCount < 1)
    {
        return;
    }
    // The oldest particle leaves at once for the state; the list closes the gap after the births of this add, so
    // a burst costs no move of the whole list per birth.
    if (m_Particles.size() - m_DroppedFront >= static_cast<size_t>(m_MaxCount))
    {
        const SParticle& oldest = m_Particles[m_DroppedFront];
        m_State->SubPartRef(oldest.stateSlot, oldest.moveIndex);
        ++m_DroppedFront;
    }
    particle.stateSlot = m_State->AddPartRef(particle.moveIndex);
    m_State->SetPartMaxIndex(particle.stateSlot, particle.moveIndex, m_CountCadr);
    m_State->StartParticle(particle.stateSlot, particle.moveIndex);
    m_Particles.push_back(particle);
}

bool CBaseEmiterParticle::AddParticle(float age)
{
    SParticle particle;
    if (!InitParticle(particle))
    {
        return false;
    }
    particle.age = age;
    PushParticle(particle);
    return true;
}

void CBaseEmiterParticle::CalculateAddParticles(float age)
{
    // More births in one frame than the emitter holds would only recycle each other, and a count read from data
    // can be as large as an int: the births of a frame stop at the capacity.
    while (m_BirthsThisFrame < m_MaxCount && m_State->IsAddParticle(m_StateSlot))
    {
        ++m_BirthsThisFrame;
        AddParticle(age);
    }
    RemoveDroppedParticles();
}

void CBaseEmiterParticle::RemoveDroppedParticles()
{
    if (m_DroppedFront == 0)
    {
        return;
    }
    const size_t count = std::min(m_DroppedFront, m_Particles.size());
    m_Particles.erase(m_Particles.begin(), m_Particles.begin() + static_cast<std::ptrdiff_t>(count));
    m_DroppedFront = 0;
    OnOldestParticlesDropped(count);
}

void CBaseEmiterParticle::ClearParticles()
{
    RemoveDroppedParticles();
    if (m_State != nullptr)
    {
        for (const SParticle& particle : m_Particles)
        {
            m_State->SubPartRef(particle.stateSlot, particle.moveIndex);
        }
    }
    m_Particles.clear();
    OnParticlesCut(0);
}

int32_t CBaseEmiterParticle::CalculateParticles(float dt, SVertexParticle* vertices, int32_t capacity)
{
    RemoveDroppedParticles();
    int32_t remaining = capacity;
    int32_t nextVertex = 0;
    size_t kept = 0;
    for (size_t read = 0; read < m_Particles.size(); ++read)
    {
        SParticle& particle = m_Particles[read];
        float step = dt;
        if (particle.age < 0.0f)
        {
            particle.age = -particle.age;
            step = particle.age;
        }
        else
        {
            particle.age += dt;
        }
        const uint32_t result = m_State->PartSetTime(particle.stateSlot, particle.moveIndex, particle.age);
        if (result & kStateEnded)
        {
            m_State->SubPartRef(particle.stateSlot, particle.moveIndex);
            continue;
        }
        if (kept != read)
        {
            m_Particles[kept] = particle;
            OnParticleMoved(read, kept);
        }
        SParticle& live = m_Particles[kept];
        const int32_t slot = live.stateSlot;
        const int32_t move = live.moveIndex;
        const float age = live.age;
        float value = 0.0f;
        if (m_State->GetPartScaleX(slot, move, age, value))
        {
            live.scaleX = value;
        }
        if (m_State->GetPartScaleY(slot, move, age, value))
        {
            live.scaleY = value;
        }
        if (m_State->GetPartAlpha(slot, move, age, value))
        {
            live.alpha = value * m_Alpha;
        }
        if (m_State->GetPartAngle(slot, move, age, value))
        {
            live.angle = value;
        }
        float angleSpeed = 0.0f;
        m_State->GetPartSpeedAngle(slot, move, age, angleSpeed);
        if (m_State->GetPartSpeedVAngle(slot, move, age, value))
        {
            live.velocityTurn = value;
        }
        if (m_State->GetPartSpeedWAngle(slot, move, age, value))
        {
            live.orbitTurn = value;
        }
        int32_t index = 0;
        if (m_State->GetPartIndex(slot, move, age, index) && index >= 0 && index < m_CountCadr)
        {
            live.index = index;
        }
        if (result & kStateLoopIndex)
        {
            index = m_State->GetPartLoopIndex(slot, move);
            if (index > 0 && index < m_CountCadr)
            {
                live.index = index;
            }
        }
        UpdateStateParticle(kept, live, step, angleSpeed);
        const int32_t triangles =
            AddInfoParticleForBuffer(kept, live, vertices != nullptr ? vertices + nextVertex : nullptr, remaining);
        m_CountTriangles += triangles;
        nextVertex += 3 * triangles;
        remaining -= 1;
        ++kept;
    }
    if (kept != m_Particles.size())
    {
        m_Particles.resize(kept);
        OnParticlesCut(kept);
    }
    return 3 * m_CountTriangles;
}

void CBaseEmiterParticle::UpdateStateParticle(size_t, SParticle& particle, float step, float angleSpeed)
{
    if (angleSpeed != 0.0f)
    {
        particle.angle += step * angleSpeed;
    }
    if (particle.velocityTurn != 0.0f)
    {
        particle.velocity = Turn(particle.velocity, qormath::MatRotationY(particle.velocityTurn * step));
        particle.velocityTurn = 0.0f;
    }
    particle.velocity.x += (m_Force.x - particle.velocity.x * m_Drag) * step;
    particle.velocity.y += (m_Force.y - particle.velocity.y * m_Drag) * step;
    particle.velocity.z += (m_Force.z - particle.velocity.z * m_Drag) * step;
    particle.position = PPAdd(particle.position, PPScale(particle.velocity, step));
    if (particle.orbitTurn != 0.0f)
    {
        const PPVec3 offset =
            Turn(PPSub(particle.position, m_Position), qormath::MatRotationY(particle.orbitTurn * step));
        particle.position = PPAdd(m_Position, offset);
    }
}

int32_t CBaseEmiterParticle::AddInfoParticleForBuffer(size_t, SParticle& particle, SVertexParticle* vertices,
                                                      int32_t remaining)
{
    if (remaining <= 0 || vertices == nullptr)
    {
        return 0;
    }
    const float c = std::cos(particle.angle);
    const float s = std::sin(particle.angle);
    const float left = m_QuadRect[0] * particle.scaleX;
    const float right = m_QuadRect[2] * particle.scaleX;
    const float top = m_QuadRect[1] * particle.scaleY;
    const float bottom = m_QuadRect[3] * particle.scaleY;
    const float uLeft = static_cast<float>(particle.index) * m_WidthCadr;
    const float uRight = static_cast<float>(particle.index + 1) * m_WidthCadr;
    const float red = static_cast<float>((m_Color >> 16) & 0xFFu) / 255.0f;
    const float green = static_cast<float>((m_Color >> 8) & 0xFFu) / 255.0f;
    const float blue = static_cast<float>(m_Color & 0xFFu) / 255.0f;
    const float alpha = QuantisedAlpha(particle.alpha);
    auto corner = [&](float x, float y, float u, float v)
    {
        // R = (cos a, 0, sin a), U = (-sin a, 0, cos a).
        SVertexParticle vertex;
        vertex.x = particle.position.x + c * x - s * y;
        vertex.y = particle.position.y;
        vertex.z = particle.position.z + s * x + c * y;
        vertex.r = red;
        vertex.g = green;
        vertex.b = blue;
        vertex.a = alpha;
        vertex.u = u;
        vertex.v = v;
        return vertex;
    };
    vertices[0] = corner(left, top, uLeft, 1.0f);
    vertices[1] = corner(right, top, uRight, 1.0f);
    vertices[2] = corner(left, bottom, uLeft, 0.0f);
    vertices[3] = vertices[1];
    vertices[4] = corner(right, bottom, uRight, 0.0f);
    vertices[5] = vertices[2];
    return 2;
}

int32_t CBaseEmiterParticle::Update(float dt, int32_t firstVertex, int32_t capacity, SVertexParticle* vertices)
{
    m_FirstVertex = firstVertex;
    m_CountTriangles = 0;
    if (m_Finished || m_State == nullptr)
    {
        return 0;
    }
    if (m_RunCode == kEmiterToStart)
    {
        StartEmiter();
        m_RunCode = kEmiterRunning;
    }
    uint32_t result = 0;
    m_BirthsThisFrame = 0;
    if (m_RunCode == kEmiterRunning)
    {
        m_State->PushTime(m_StateSlot, dt);
        float toBoundary = 0.0f;
        while ((result = m_State->Calculate(m_StateSlot, toBoundary)) & kStateAddArmed)
        {
            CalculateEmiter();
            CalculateAddParticles(toBoundary - dt);
        }
        CalculateEmiter();
    }
    const int32_t written = CalculateParticles(dt, vertices, capacity);
    if (m_Particles.empty())
    {
        const bool kept = m_Infinity || m_NoDelete;
        if (m_RunCode == kEmiterRunning && (result & kStateEnded))
        {
            m_Finished = !kept;
            m_RunCode = kEmiterStopped;
        }
        else if (m_RunCode == kEmiterStopWhenEmpty || (m_RunCode == kEmiterStopped && !kept))
        {
            m_Finished = true;
        }
    }
    return written;
}

} // namespace qorgame
