#pragma once
// The scene object of the older particle system, scene type "PARTICLE" (the in-game panel also builds four in
// code). It owns a set of emitters, made by class name through the emitter-state manager's factory, one shared
// vertex buffer into which all of them write their particle quads every frame (six "XYZDiffuseTex1" vertices, 216
// bytes, a particle; room for "MaxCount" particles), a draw order sorted by layer (equal layers in the order they
// were added), and the textures and render-settings ids its emitters share by name. Emitter slot indices handed out
// stay valid while other emitters come and go: free slots are reused first and only trailing free slots are given
// back. Emitters that finish during an update are deleted.
//
// Its XML element: the object's common properties, "MaxCount" (required), and one child per emitter whose tag is
// the emitter's class name. Main thread only.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "objects/BaseGeometryObject.h"
#include "particles/PPCommon.h"
#include "render/Texture.h"
#include "render/VertexBuffer.h"

namespace qorgame
{

class CBaseEmiterParticle;
class CBaseParamInitEmiter;
struct SVertexParticle;

class CParticleSystem : public CBaseGeometryObject
{
public:
    // Bytes of one vertex and of one particle in the shared buffer.
    static constexpr uint32_t kVertexSize = 36;
    static constexpr uint32_t kParticleSize = 6 * kVertexSize;

    CParticleSystem();
    CParticleSystem(const CParticleSystem&) = delete;
    CParticleSystem& operator=(const CParticleSystem&) = delete;
    // Release (0), then the registries.
    ~CParticleSystem() override;

protected:
    // Files an emitter into the first free slot (or a new one) and into the draw order before the first emitter of
    // a greater layer; the slot index.
    virtual int32_t AddEmiterForVector(CBaseEmiterParticle* emiter, float layer);
    // Every occurrence of the slot in the draw order.
    virtual void DeleteRenderEmiters(int32_t slot);
    // The base update, then every emitter gets the world matrix.
    void UpdateTempMatrix() override;

public:
    using CBaseGeometryObject::Load;
    // Common properties, "MaxCount" and the emitters. False with "ParticleSys. No find attribute MaxCount Name = %s"
    // or "ParticleSys. Init."; an emitter that cannot be made or loaded is left out with a warning naming its class
    // and state, and the load goes on.
    bool Load(TiXmlElement* element, const std::wstring& path, uint32_t flags) override;
    // (Re)creates the vertex buffer for that many particles (below 1: none). False with "Create vertex buffer for
    // particle.".
    virtual bool Init(int32_t maxCount);
    // One emitter whose class is the element's tag.
    virtual bool LoadEmiter(TiXmlElement* element, const std::wstring& path);
    virtual void AddTexture(qorcore::CTexture& texture);
    virtual void AddTexture(const wchar_t* fileName);
    virtual void AddRenderSettings(const wchar_t* name);
    // A registered texture shared into `out` (true), else the file loaded straight into `out` (false).
    virtual bool GetTexture(const wchar_t* fileName, qorcore::CTexture& out);
    // The registered id, else the render system's answer.
    virtual int32_t GetRenderSettingsID(const wchar_t* name);
    // An emitter from a block built in code: its slot, or -1 ("No register emiter name class %s" for an unknown
    // class).
    virtual int32_t AddEmiter(CBaseParamInitEmiter* params, float layer);
    // Forwarded to the emitter of the slot: false for a slot outside the list, true otherwise (a free slot does
    // nothing).
    virtual bool SetEmiterPos(int32_t slot, const PPVec3& position, bool moveParticles);
    virtual bool SetEmiterDirection(int32_t slot, const PPVec3& direction);
    virtual bool SetEmiterState(int32_t slot, int32_t state, bool clear);
    // 0 for a bad or free slot.
    virtual int32_t GetEmiterState(int32_t slot);
    virtual void SetQualYParticleEmiter(int32_t slot);
    // Draws one emitter now; its updated mark becomes `keepUpdated`, so false keeps Render from drawing it again
    // this frame. False for a slot outside the list.
    virtual bool RenderEmiter(int32_t slot, bool keepUpdated);
    virtual void Clear();
    // Slot -1 does nothing (true); another slot outside the list logs "Invalid ID emiter." and answers false.
    virtual bool DeleteEmiter(int32_t slot);
    // Every emitter to be started again; `clear` drops their particles.
    virtual void Play(bool clear);

    bool Render() override;
    // 1, or 0 after a vertex-buffer failure (the later emitters are not updated then).
    int32_t Update(float seconds, CMouseCursor* cursor) override;
    bool Release(int32_t mode) override;
    void LoadTransformForMesh() override;
    // Clamped to 0..1 and passed to every emitter.
    void SetAlpha(float alpha) override;
    float GetAlpha() override;
    // Kinds 1 and 3 stop infinite emitters too; kinds 2 and 3 keep the particles.
    void Stop(int32_t kind) override;

    int32_t GetMaxCount() const { return m_MaxCount; }
    int32_t GetUsedVertices() const { return m_UsedVertices; }
    int32_t GetDeclarationID() const { return m_DeclarationID; }
    size_t GetCountSlots() const { return m_Slots.size(); }
    // The emitter of a slot, or null.
    CBaseEmiterParticle* GetEmiter(int32_t slot) const;
    const std::vector<int32_t>& GetRenderOrder() const { return m_RenderOrder; }
    qorcore::CVertexBuffer& GetVertexBuffer() { return m_VertexBuffer; }
    size_t GetCountTextures() const { return m_Textures.size(); }

private:
    struct SSlot
    {
        CBaseEmiterParticle* emiter = nullptr;
        bool updated = false;
    };

    bool IsSlot(int32_t slot) const { return slot >= 0 && static_cast<size_t>(slot) < m_Slots.size(); }
    // The world transform, declaration and stream every emitter draws with.
    void BindDrawState();
    // Draws one emitter's share; false when a draw failed ("Render particle.").
    bool DrawEmiter(CBaseEmiterParticle& emiter);
    void DeleteAllEmiters();
    void DropTrailingFreeSlots();

    int32_t m_DeclarationID = -1;
    int32_t m_UsedVertices = 0;
    SVertexParticle* m_LockedVertices = nullptr;
    qorcore::CVertexBuffer m_VertexBuffer;
    std::vector<SSlot> m_Slots;
    std::vector<int32_t> m_RenderOrder;
    int32_t m_MaxCount = 0;
    std::map<std::wstring, qorcore::CTexture> m_Textures;
    std::map<std::wstring, int32_t> m_RenderSettings;
    float m_Alpha = 1.0f;
};

} // namespace qorgame
