#pragma once
// One emitter of the older particle system. It lives in a particle system, CParticleSystem, which makes it by
// class name ("TBaseEmiter") and loads it from one child of its XML element, or initialises it from a parameter
// block built in code. Its behaviour comes from a named emitter state shared by every emitter that names it: when
// it adds particles and how many, their start impulse, offset and index, and how each particle's scales, alpha,
// angle and spins change over its life. The emitter owns the live particles, moves them under the state's force
// and drag, and writes each as a textured quad (two triangles, six SVertexParticle) straight into its share of
// the system's locked vertex buffer; the system then draws that share in one call per render pass. The mesh and
// static-object emitters derive from it and draw models instead.
//
// Emitter element (the tag is the class name; names in any letter case): attributes "Layer", "NameParameters"
// (required), "Infinity", "fNoDelete", "MaxCount"; children "Model", "Pos", "AddPos", "AddPosRegion" ("File",
// "Name"), "Render" ("Name", "Count", "fZ") and "Texture" ("File", "CountCadr"). Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "mesh/Mesh.h"
#include "objects/GeometryMath.h"
#include "objects/GeometryRegion3D.h"
#include "particles/PPCommon.h"
#include "render/Texture.h"

class TiXmlElement;

namespace qorgame
{

class CBaseParamInitEmiter;
class CParticleEmiterState;
class CParticleSystem;

// One vertex of the shared buffer (the declaration "XYZDiffuseTex1"): 36 bytes.
struct SVertexParticle
{
    float x, y, z;
    float r, g, b, a;
    float u, v;
};
static_assert(sizeof(SVertexParticle) == 36, "the vertex layout is 36 bytes");

// One live particle.
struct SParticle
{
    PPVec3 position;
    PPVec3 velocity;
    // One-shot turn of the velocity and orbit turn about the emitter, radians per second (x/z plane).
    float velocityTurn = 0.0f;
    float angle = 0.0f;
    float alpha = 1.0f;
    // Seconds since birth; negative for a particle born inside the current frame (its first step is the rest).
    float age = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    // Texture picture (or model, or object).
    int32_t index = 0;
    float orbitTurn = 0.0f;
    int32_t stateSlot = -1;
    int32_t moveIndex = 0;
};

// The most particles an emitter or a particle system holds; a larger "MaxCount" is cut to it (the game's largest
// systems hold 1000), so data cannot ask for gigabytes of particles or buffer.
constexpr int32_t kMaxParticleCount = 65536;

// Run codes.
enum : int32_t
{
    kEmiterStopped = 0,
    kEmiterToStart = 1,
    kEmiterRunning = 2,
    kEmiterStopWhenEmpty = 3,
};

class CBaseEmiterParticle
{
public:
    CBaseEmiterParticle();
    CBaseEmiterParticle(const CBaseEmiterParticle&) = delete;
    CBaseEmiterParticle& operator=(const CBaseEmiterParticle&) = delete;
    // Release.
    virtual ~CBaseEmiterParticle();

protected:
    // The element into the block (and "Layer" into the emitter). False for a null element or block, and with
    // "No find attribute NameParameters." when that attribute is missing.
    virtual bool LoadParam(CBaseParamInitEmiter* block, const TiXmlElement* element, CParticleSystem* system,
                           const std::wstring& path);
    // The quad template: with a model file and name, the model (flags 0x110009) gives position, direction, up,
    // quad rectangle, texture and render settings, and is released again. "Load model particle." when it fails.
    virtual bool InitExclusiveMesh(CBaseParamInitEmiter* block);
    virtual void InitExclusiveTexture(qorcore::CMesh& mesh);
    virtual void InitExclusiveTexture(CBaseParamInitEmiter* block);
    virtual void InitExclusiveRenderSettings(qorcore::CMesh& mesh);
    virtual void InitExclusiveRenderSettings(CBaseParamInitEmiter* block);
    virtual void StartEmiter();
    // Position, force and drag at the state's current time.
    virtual void CalculateEmiter();
    // One birth aged `age` (0 or negative); false when it was dropped.
    virtual bool AddParticle(float age);
    // The start values of a new particle; false drops the birth (the region gave no point).
    virtual bool InitParticle(SParticle& particle);
    // Stores a new particle: the oldest is dropped first when the list is full; nothing below a capacity of 1.
    virtual void PushParticle(SParticle& particle);
    // Drops every live particle, giving their slots back to the state.
    virtual void ClearParticles();
    // Births while the armed add has particles left, at most the capacity of them in a frame.
    virtual void CalculateAddParticles(float age);
    // Ages, moves and writes every live particle; the vertices written.
    virtual int32_t CalculateParticles(float dt, SVertexParticle* vertices, int32_t capacity);
    virtual void UpdateStateParticle(size_t index, SParticle& particle, float step, float angleSpeed);
    // The particle's quad at `vertices`: 2 triangles, or 0 (nothing written) when `remaining` is 0 or less.
    virtual int32_t AddInfoParticleForBuffer(size_t index, SParticle& particle, SVertexParticle* vertices,
                                             int32_t remaining);
    // Draws one particle itself; nothing here.
    virtual void RenderParticle(size_t index, SParticle& particle);

    // The particle list changed: the `count` oldest particles were dropped for room, particle `from` moved to `to` (to
    // < from) while ended particles left, or the list was cut to `count`. Emitters that keep a matrix per particle
    // follow it.
    virtual void OnOldestParticlesDropped(size_t count);
    virtual void OnParticleMoved(size_t from, size_t to);
    virtual void OnParticlesCut(size_t count);

public:
    // A fresh block filled by LoadParam, then Init with the layer read. "Load base init param." when LoadParam
    // fails.
    virtual bool Load(TiXmlElement* element, CParticleSystem* system, const std::wstring& path);
    // The particle system's world matrix; nothing here.
    virtual void SetWorldMatrix(const Mat4f& matrix);
    // With `moveParticles`, the live particles keep their offsets to the emitter.
    virtual void SetPosition(const PPVec3& position, bool moveParticles);
    // Every live particle takes the emitter's y (depth).
    virtual void SetQualYParticleEmiter();
    // Normalised unless zero; the orientation follows.
    virtual void SetDirection(const PPVec3& direction);
    // Ignored once finished; `clear` drops the live particles.
    virtual void SetState(int32_t runCode, bool clear);
    virtual int32_t GetState();
    // Builds the emitter from a block: false for a null block or system, and with "No find emiter state %s" when
    // the state it names is unknown.
    virtual bool Init(CBaseParamInitEmiter* block, CParticleSystem* system, float layer);
    // One frame: `vertices` is this emitter's share of the locked buffer (room for `capacity` particles, null when
    // there is none) starting at vertex `firstVertex`. The vertices written.
    virtual int32_t Update(float dt, int32_t firstVertex, int32_t capacity, SVertexParticle* vertices);
    // Binds the render settings and the texture (stage 0).
    virtual void SetRenderSettingsExclusive();
    // RenderParticle for every live particle; nothing once finished.
    virtual void RenderExclusive();
    virtual int32_t GetCountRenderPart();
    virtual void SetAlpha(float alpha);
    // Back to the defaults: particles dropped, the state slot given back, texture released, arrays emptied.
    virtual void Release();
    // Takes position, direction and up again from the model's transform. "Load model particle." when it fails.
    virtual void LoadTransformForMesh();

    float GetLayer() const { return m_Layer; }
    bool IsFinished() const { return m_Finished; }
    bool IsRenderExclusive() const { return m_RenderExclusive; }
    bool GetInfinity() const { return m_Infinity; }
    bool GetNoDelete() const { return m_NoDelete; }
    int32_t GetMaxCount() const { return m_MaxCount; }
    int32_t GetFirstVertex() const { return m_FirstVertex; }
    int32_t GetCountTriangles() const { return m_CountTriangles; }
    int32_t GetCountCadr() const { return m_CountCadr; }
    float GetWidthCadr() const { return m_WidthCadr; }
    float GetEmiterAlpha() const { return m_Alpha; }
    int32_t GetRenderSettingsID() const { return m_RenderSettingsID; }
    uint32_t GetColor() const { return m_Color; }
    const PPVec3& GetPosition() const { return m_Position; }
    const PPVec3& GetDirection() const { return m_Direction; }
    const PPVec3& GetUp() const { return m_Up; }
    const float* GetQuadRect() const { return m_QuadRect; }
    const std::vector<SParticle>& GetParticles() const { return m_Particles; }
    const std::vector<PPVec3>& GetPosArray() const { return m_PosArray; }
    const std::vector<PPVec3>& GetAddPosArray() const { return m_AddPosArray; }
    CParticleEmiterState* GetEmiterState() const { return m_State; }
    int32_t GetStateSlot() const { return m_StateSlot; }
    qorcore::CTexture& GetTexture() { return m_Texture; }

protected:
    // Loads the model's transform into position, direction and up; false when it does not load.
    bool TakeModelTransform(qorcore::CMesh& mesh, uint32_t flags);
    // Closes the gap the particles dropped for room left at the front of the list.
    void RemoveDroppedParticles();
    void BuildOrientation();

    int32_t m_RenderSettingsID = -1;
    PPVec3 m_Position;
    PPVec3 m_Direction{0.0f, 0.0f, 1.0f};
    PPVec3 m_Up{0.0f, 1.0f, 0.0f};
    PPVec3 m_Force;
    float m_Drag = 0.0f;
    // Left, top, right, bottom, then width and height.
    float m_QuadRect[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float m_RectSize[2] = {0.0f, 0.0f};
    int32_t m_MaxCount = 0;
    std::vector<SParticle> m_Particles;
    // Particles at the front of the list already dropped for room, and births so far this frame.
    size_t m_DroppedFront = 0;
    int32_t m_BirthsThisFrame = 0;
    int32_t m_FirstVertex = 0;
    int32_t m_CountTriangles = 0;
    int32_t m_RunCode = kEmiterStopped;
    bool m_Finished = false;
    // ARGB.
    uint32_t m_Color = 0xFFFFFFFFu;
    bool m_RenderExclusive = false;
    float m_Layer = 0.0f;
    CParticleEmiterState* m_State = nullptr;
    int32_t m_StateSlot = -1;
    std::vector<PPVec3> m_PosArray;
    std::vector<PPVec3> m_AddPosArray;
    CGeometryRegion3D m_Region;
    qorcore::CTexture m_Texture;
    int32_t m_CountCadr = 1;
    float m_WidthCadr = 1.0f;
    bool m_Infinity = false;
    bool m_NoDelete = false;
    Mat4f m_Orientation;
    std::wstring m_ModelFile;
    std::wstring m_ModelName;
    int32_t m_RenderCount = 1;
    bool m_DepthFlag = false;
    float m_Alpha = 1.0f;
    // The particle system that initialised the emitter (not owned).
    CParticleSystem* m_System = nullptr;
};

} // namespace qorgame
