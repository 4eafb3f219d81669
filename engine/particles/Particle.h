#pragma once
// The live particle of an effect emitter and its pool. A record is either on its pool's free stack or in its
// emitter's active list; the pool is filled once to its capacity and records are never made or freed while an
// effect plays. Texture particles are written into the emitter's vertex buffers and drawn in its batch; model
// particles draw the emitter's one shared model object with their own state. Also the process-wide count of
// drawn particles, by which the emitters thin their output under load. Main thread only.

#include <cstdint>
#include <vector>

#include "core/QorMath.h"
#include "particles/ParticleValues.h"

namespace qorgame
{
class CStaticObject3D;
}

namespace ParticleEngine
{

class CParticle
{
public:
    CParticle() = default;
    virtual ~CParticle() = default;
    // One physics step: quadratic drag from the velocity before the step, then velocity, position, age and
    // rotation. 0.
    virtual int32_t Update(float dt) = 0;
    virtual bool Render() = 0;

    int32_t m_Index = 0;
    CColorFloat3 m_Color{1.0f, 1.0f, 1.0f};
    qormath::Vec3<float> m_Position;
    qormath::Vec3<float> m_Scale{1.0f, 1.0f, 1.0f};
    qormath::Vec3<float> m_StartScale;
    qormath::Vec3<float> m_Impulse;
    qormath::Vec3<float> m_Velocity;
    qormath::Vec3<float> m_Direction{0.0f, 0.0f, 1.0f};
    qormath::Vec3<float> m_Resistance;
    float m_OpacityNormal = 1.0f;
    float m_OpacityOverlay = 0.0f;
    float m_StartOpacityNormal = 1.0f;
    float m_StartOpacityOverlay = 0.0f;
    float m_Rotation = 0.0f;
    float m_RotationSpeed = 0.0f;
    float m_ResistanceFactor = 0.0f;
    float m_Age = 0.0f;
    float m_LifeTime = 1.0f;
    bool m_Smoothing = true;
    bool m_Alive = false;
    int32_t m_StartCadr = 0;
    int32_t m_CadrShift = 0;

protected:
    void PhysicsStep(float dt);
};

class CParticleTexture : public CParticle
{
public:
    int32_t Update(float dt) override;
    // Nothing: the emitter draws texture particles in one batch. True.
    bool Render() override;
};

class CParticleModel : public CParticle
{
public:
    explicit CParticleModel(qorgame::CStaticObject3D* model = nullptr) : m_Model(model) {}
    int32_t Update(float dt) override;
    // Sets the whole state of the shared model, then draws it in each pass whose opacity is above 0.01. True.
    bool Render() override;

    // The emitter's shared model; not owned.
    qorgame::CStaticObject3D* m_Model = nullptr;
};

class ParticleCollection
{
public:
    explicit ParticleCollection(int32_t capacity = 0) : m_Capacity(capacity) {}
    virtual ~ParticleCollection();
    ParticleCollection(const ParticleCollection&) = delete;
    ParticleCollection& operator=(const ParticleCollection&) = delete;

    // Reserves room for the capacity when it is positive and the pool is empty.
    void Load();
    // Deletes every record; the capacity stays.
    void UnLoad();
    void ResizeCollection(int32_t n);
    bool IsAddParticle() const { return static_cast<int64_t>(m_Particles.size()) < m_Capacity; }
    // Takes ownership; the new record starts out free, with the pool's size as its index.
    void AddParticle(CParticle* particle);
    // The record on top of the free stack, or null when none is free.
    CParticle* PopFreeParticle();
    void PushFreeParticle(CParticle* particle);
    bool HasFreeParticle() const { return !m_FreeIndices.empty(); }
    int32_t Count() const { return m_Capacity; }
    int32_t Size() const { return static_cast<int32_t>(m_Particles.size()); }

private:
    std::vector<CParticle*> m_Particles;
    std::vector<int32_t> m_FreeIndices;
    int32_t m_Capacity = 0;
};

// Once per frame before drawing: the previous-frame count takes the running count, which starts again at 0.
void ClearGlobalCountRenderParticles();
void AddGlobalCountRenderParticles(int32_t n);
int32_t GetGlobalCountRenderParticles();
// The count the previous frame ended with (read by the emitters' load thinning).
int32_t GetPreviousCountRenderParticles();

} // namespace ParticleEngine
