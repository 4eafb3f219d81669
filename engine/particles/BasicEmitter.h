#pragma once
// One emitter of an effect: its emission parameters from its "Emitter" element, a fixed pool of particle records,
// a modifier chain, ticks of releases while its emission window is open, the per-frame move of its live
// particles, and their drawing. Texture particles are written as quads (six vertices each) into three vertex
// buffers during the update (positions with texture coordinates, the normal pass's colours, the overlay pass's
// colours) and drawn in one call a pass; model particles draw one shared model object each. The line and spline
// emitters change only where a new particle is placed. Particles live in the effect's space, in the X/Z plane:
// rotation turns about Y and Y orders the quads in depth. The emitter is driven by its effect only, never as a
// scene object of its own. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "objects/BaseGeometryObject.h"
#include "particles/Particle.h"
#include "particles/ParticleModifier.h"
#include "particles/ParticleValues.h"
#include "render/Texture.h"
#include "render/VertexBuffer.h"

class TiXmlElement;

namespace qorgame
{
class CCamera;
class CStaticObject3D;
} // namespace qorgame

namespace ParticleEngine
{

enum EmitterTypes : int32_t
{
    BasicEmitterType = 0,
    LineEmitterType = 1,
    SplineEmitterType = 2,
};

enum ParticleTypes : int32_t
{
    ModelParticleType = 0,
    TextureParticleType = 1,
};

// Load flags: particle records and vertex buffers; the texture bits; what the effect loads with; the bit the
// emitter adds for its own texture and model.
constexpr uint32_t kLoadParticles = 0x1;
constexpr uint32_t kLoadTextureBits = 0xff0000;
constexpr uint32_t kLoadEffect = 0x10009;
constexpr uint32_t kLoadOwnResource = 0x100000;

// The most records one emitter's pool may hold; larger counts from data are refused (the vertex buffers alone take
// 232 bytes a particle).
constexpr int32_t kMaxParticlesPerEmitter = 262144;

// Bytes a vertex of the position stream (x, y, z, u, v) and of a colour stream (r, g, b, a).
constexpr uint32_t kPositionStride = 20;
constexpr uint32_t kColorStride = 16;

class CBasicEmitter : public qorgame::CBaseGeometryObject
{
public:
    explicit CBasicEmitter(int32_t count);
    ~CBasicEmitter() override;
    CBasicEmitter(const CBasicEmitter&) = delete;
    CBasicEmitter& operator=(const CBasicEmitter&) = delete;

    // Places a new particle: at the emitter position, spread by the start offset's X and Z.
    virtual void NextParticleParameters(CParticle* particle);
    // Fills a popped record with the random draws of a release and appends it to the active list, or gives it back
    // when load thinning drops it.
    virtual void ReleaseParticle(CParticle* particle, float age);
    // Start opacities times the emitter's alpha and the start scale, before the modifiers run each frame.
    virtual void InitParticlePreUpdate(CParticle* particle);
    // One tick: the tick's particle count (value plus a draw in [-spread, spread - 1]) released at that age, as
    // long as the pool has free records.
    virtual void TickEmitter(float age);
    virtual void InitParticleType(ParticleTypes type);
    // Writes the particle's quad as quad `count` and moves the depth on; nothing past the pool's capacity.
    virtual void setNewPos(CParticle* particle, int32_t& count, float& depth);
    virtual bool NeedOpacityOverlayToRender();
    virtual bool NeedOpacityNormalToRender();
    virtual int32_t GetCalculateMaxCountParticles();
    virtual void ReCalculateNewCountParticles();
    virtual void SetCamera(qorgame::CCamera* camera) { m_Camera = camera; }
    virtual CBasicEmitter* Clone();
    virtual void CloneBaseSettings(CBasicEmitter* destination);
    // Reads the parameters, then builds the records, texture or model and buffers. False when the texture, the
    // declaration, the render settings or a buffer cannot be made.
    virtual bool LoadContent(const TiXmlElement* element, uint32_t flags);
    // At most kMaxParticlesPerEmitter records.
    virtual void SetNewParticlesCount(int32_t count);
    virtual bool LoadModel(const std::wstring& file, const std::wstring& model, uint32_t flags);
    virtual bool InitializeParticlesBuffer(uint32_t flags);
    virtual void Clear();
    virtual void ClearParticle();
    virtual void SetIsWorkEnd(bool end) { m_IsWorkEnd = end; }
    virtual bool GetIsWorkEnd() { return m_IsWorkEnd; }
    virtual void SetParticleType(ParticleTypes type);
    virtual int32_t ParticlesCount() { return m_Particles->Count(); }
    // One frame: emission, the emitter's measured velocity, then (with build) every live particle dies or is
    // modified, moved and, for texture particles, written. Without build nothing ages. 0.
    virtual int32_t Update(float dt, float& depth, bool mayEmit, qorgame::CMouseCursor* cursor, bool build);
    // Draws with the render state the caller has set: no render settings, never the overlay pass.
    virtual bool RenderDefSet();
    virtual float GetMaxLifeParticle() { return m_LifeTime.m_Value + m_LifeTime.m_Variation; }
    virtual void AddPosition3DParticle(const qormath::Vec3<float>& offset);
    virtual void AddPositionX3DParticle(const float& offset);
    virtual void AddPositionY3DParticle(const float& offset);
    virtual void AddPositionZ3DParticle(const float& offset);
    virtual void Start(bool clear);
    virtual void Stop(bool clear);
    virtual void UpdateModifierTextureCadr();
    // The frame count (1 for 0 or less) and the frame size from the texture.
    virtual void SetTextureCadr(int32_t count);

    using qorgame::CBaseGeometryObject::Load;
    bool Load(uint32_t flags) override;
    bool UnLoad(uint32_t flags) override;
    bool Render() override;
    // Nothing: the effect calls the five-argument form. 0.
    int32_t Update(float dt, qorgame::CMouseCursor* cursor) override;
    // The bounds of the quads written in the last update.
    qormath::AABBox3<float> GetAABBox(int32_t mode) override { return m_Box; }
    bool Release(int32_t mode) override;

    qorgame::CCamera* m_Camera = nullptr;
    bool m_IsWorkEnd = false;
    qorgame::CStaticObject3D* m_Model = nullptr;
    float m_Alpha = 1.0f;
    std::wstring m_Name;
    std::wstring m_Author;
    std::wstring m_Description;
    ParticleTypes m_ParticleType = ModelParticleType;
    EmitterTypes m_EmitterType = BasicEmitterType;
    bool m_Enabled = true;
    CVariableFloat m_LifeTime{3.0f, 0.0f};
    int32_t m_ReleasedCount = 0;
    float m_OffsetStartPosition[3] = {0.0f, 0.0f, 0.0f};
    bool m_SpeedDirection = false;
    CVariableFloat m_OpacityNormal{1.0f, 0.0f};
    CVariableFloat m_OpacityOverlay{0.0f, 0.0f};
    bool m_Smoothing = true;
    CVariableColor m_Color;
    CVariableFloat3Extend m_Impulse;
    CVariableFloat3Extend m_Speed;
    qormath::Vec3<float> m_EmitterVelocity;
    float m_VelocityTime = 0.0f;
    CVariableFloat m_Resistance;
    CVariableStepsFloat m_Rotation;
    CVariableFloat m_RotationSpeed;
    bool m_RotationBilateral = false;
    CVariableFloat3 m_Scale;
    std::wstring m_FileName;
    std::wstring m_ModelName;
    std::wstring m_EffectPath;
    CVariableInt m_ParticlesPerTick{1, 0};
    float m_TicksPerSecond = 20.0f;
    float m_EmitStartTime = 0.0f;
    float m_EmitLiveTime = 0.0f;
    float m_Time = 0.0f;
    bool m_Emitting = true;
    float m_TickTimer = 0.0f;
    ParticleCollection* m_Particles = nullptr;
    std::vector<CParticle*> m_ActiveParticles;
    ModifierCollection* m_Modifiers = nullptr;
    qormath::Vec3<float> m_EmitterPosition;
    qormath::Vec3<float> m_LastPosition;
    float m_InertionPercent = 0.0f;
    qorcore::CVertexBuffer m_PositionBuffer;
    float* m_pPositionData = nullptr;
    qorcore::CVertexBuffer m_ColorBuffer;
    float* m_pColorData = nullptr;
    qorcore::CVertexBuffer m_OverlayColorBuffer;
    float* m_pOverlayColorData = nullptr;
    qorcore::CTexture m_Texture;
    int32_t m_TextureCadr = 1;
    CVariableInt m_ParticleCadr;
    int32_t m_DeclarationId = -1;
    int32_t m_RenderSettingsId = -1;
    int32_t m_OverlayRenderSettingsId = -1;
    float m_OpornPoint[2] = {0.0f, 0.0f};
    float m_FrameWidth = 0.0f;
    float m_FrameHeight = 0.0f;
    bool m_FlipTexture = false;
    int32_t m_SkipCount = 0;
    qormath::AABBox3<float> m_Box;
    // Whether the quads of the active list were written in the last update; a failed lock of a vertex buffer
    // leaves it false, and nothing is drawn from buffers that were not written.
    bool m_QuadsWritten = false;

protected:
    // The parameters of the "Emitter" element (no buffer build).
    void ReadEmitterElement(const TiXmlElement* element);
    // Whether load thinning drops this release.
    bool ThinRelease();
    // The emission window of this update and its ticks.
    void Emit(float dt, bool mayEmit);
    // Fills the pool to its capacity with records of the current kind.
    void FillPool();
    // Creates the three vertex buffers and writes their start contents.
    bool CreateBuffers();
    bool LockBuffers();
    void UnlockBuffers();
    void ReleaseBuffers();
    // The draw calls of one frame's passes (`settings`: bind the render settings and draw the overlay pass).
    bool DrawTextureParticles(bool settings);
    qormath::Vec3<float> MeasuredPosition();
    // A length-and-angle vector drawn and turned about Y (the release speed and impulse).
    qormath::Vec3<float> DrawExtend(const CVariableFloat3Extend& value);
};

} // namespace ParticleEngine
