#pragma once
// The particle effect: the scene object (scene type PARTICLE_EFFECT) that plays one effect folder, whose
// "settingsparticleeffect.xml" names its emitters (basic, line, spline) with their modifier chains. It owns its
// emitters and the effect clock (which a factor from the file and one from the loader speed up or slow down),
// hands its alpha, position, priority and camera down to the emitters each frame, keeps the union of their boxes
// for visibility tests, and ends (silent and hidden) once every emitter has closed its window and lost its last
// particle. An endless effect is pre-run when loaded and ignores stops that are not forced. Moving the effect
// leaves its live particles where they are, so a moving effect draws a trail. Main thread only.
//
// The effect file (names matched ignoring case):
//   ParticleEffect / EffectSettings: EffectName, Author, Description (each "Value"), Position ("X", "Y", "Z"),
//   KoefSpeedTime ("Value"), Emitters / Emitter ("EmitterType": first character B, L or S, else basic;
//   "ParticlesCount", else 1000) with the emitter's elements and Modifiers / Modifier ("ModifierType").

#include <cstdint>
#include <string>

#include "particles/BasicEmitter.h"
#include "particles/EmitterCollection.h"
#include "particles/ParticleModifier.h"

class TiXmlElement;

namespace ParticleEngine
{

// The most particle records all emitters of one effect may hold together; an emitter that would pass it fails to
// load (a count from data never turns into a huge allocation).
constexpr int64_t kMaxParticlesPerEffect = 262144;

class CParticleEffect : public CEmitterCollection
{
public:
    CParticleEffect();
    explicit CParticleEffect(int32_t countFactor);
    ~CParticleEffect() override;
    CParticleEffect(const CParticleEffect&) = delete;
    CParticleEffect& operator=(const CParticleEffect&) = delete;

    // The defaults: alpha 1, both clock factors 1, count factor 1, mesh matrix identity, clock 0, flags off.
    virtual void Initialize();
    // LoadEffectXML with "settingsparticleeffect.xml".
    virtual bool LoadEffect(const std::wstring& folder, bool infinity, const qormath::Mat4<float>* matrix,
                            uint32_t flags, float speed);
    // False (nothing logged) when the file cannot be read or has no "ParticleEffect" root, and at the first
    // emitter that fails (logged; the emitters before it stay).
    virtual bool LoadEffectXML(const std::wstring& folder, const std::wstring& file, bool infinity,
                               const qormath::Mat4<float>* matrix, uint32_t flags, float speed);
    virtual bool LoadEmmiter(const TiXmlElement* element, uint32_t flags);
    // Null when the "ModifierType" has no class.
    virtual CModifier* LoadModifier(const TiXmlElement* element);
    virtual CBasicEmitter* GetEmitterInstance(EmitterTypes type, int32_t count);
    virtual CModifier* GetModifierInstance(ModifierTypes type);
    // Moves the effect with its particles.
    virtual void SetPosition3DWithParticles(const qormath::Vec3<float>& position);
    // Clock 0, running again, every emitter restarted; a positive pre-time releases that span's particles at
    // once (they move from the next update on).
    virtual void Start(bool clear, float preTime);
    virtual bool IsEffectWorkEnd() { return m_IsEffectWorkEnd; }
    virtual void SetStartMatrix(const qormath::Mat4<float>& matrix) { m_StartMatrix = matrix; }
    virtual void SetCamera(qorgame::CCamera* camera);
    // Every emitter's ClearParticle (particles only) or Clear.
    virtual void Clear(bool particlesOnly);
    virtual CParticleEffect* Clone();
    virtual const qormath::Mat4<float>& GetStartMatrix() { return m_StartMatrix; }
    virtual qorgame::CCamera* GetCamera() { return m_Camera; }
    // One frame; 1 while ended or paused, else 0.
    virtual int32_t Update(float dt, qorgame::CMouseCursor* cursor, bool build);
    virtual void SetSinhronizeUpdateRender(bool on);
    // Freezes and hides the effect until Start.
    virtual void SetPause() { m_Pause = true; }
    virtual void SetEnabledEmitter(const std::wstring& name, bool on);
    virtual void SetEnabledEmitter(int32_t index, bool on);

    using CEmitterCollection::Load;
    // "Infinity", "Speed", "Path" (required), "FileObjTransform" (else the default file) and "NameObjTransform"
    // of a scene object element; always loads with the effect's own flags.
    bool Load(TiXmlElement* element, const std::wstring& defaultTransformFile, uint32_t flags) override;
    // Every emitter's Load, then the pre-run of an endless effect.
    bool Load(uint32_t flags) override;
    bool Render() override;
    int32_t Update(float dt, qorgame::CMouseCursor* cursor) override { return Update(dt, cursor, true); }
    bool UnLoad(uint32_t flags) override;
    void LoadTransformForMesh() override;
    void SetAlpha(float alpha) override;
    float GetAlpha() override { return m_Alpha; }
    // 0 stop and clear, 2 stop and let the particles finish; 1 and 3 the same, also for an endless effect.
    void Stop(int32_t mode) override;
    void SetPriority(qorgame::EObjectPriority priority) override;
    // The box of the last update under the final transform against (left, top, right, bottom) as x and z ranges.
    bool InRect(qormath::Rect2<float> rect) override;
    void SetPosition3D(const qormath::Vec3<float>& position) override;
    void SetPositionX3D(float x) override;
    void SetPositionY3D(float y) override;
    void SetPositionZ3D(float z) override;
    // Gives the emitter the effect's camera and priority.
    void AddEmitter(CBasicEmitter* emitter) override;

    qormath::Mat4<float> m_StartMatrix;
    float m_Alpha = 1.0f;
    qorgame::CCamera* m_Camera = nullptr;
    bool m_IsEffectWorkEnd = false;
    bool m_Pause = false;
    bool m_Infinity = false;
    qormath::Mat4<float> m_MeshMatrix;
    qormath::AABBox3<float> m_Box;
    int32_t m_CountFactor = 1;
    bool m_AlphaChanged = false;
    std::wstring m_EffectPath;
    std::wstring m_EffectName;
    std::wstring m_Author;
    std::wstring m_Description;
    float m_Time = 0.0f;
    float m_KoefSpeedTime = 1.0f;
    float m_Speed = 1.0f;
    bool m_SinhronizeUpdateRender = false;
    qormath::Mat4<float> m_RenderMatrix;

protected:
    void UpdateTempMatrix() override;
    // The pool sizes of every emitter together.
    int64_t PooledParticles();
};

} // namespace ParticleEngine
