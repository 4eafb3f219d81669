#pragma once
// A handle on a model made of sub-meshes, with what this use of it adds: how often each sub-mesh is drawn and an
// overall alpha.

#include <cstdint>

#include "core/Color.h"
#include "mesh/BaseMesh.h"
#include "mesh/SubMesh.h"
#include "render/Texture.h"

namespace qorcore
{

class CMesh : public CBaseMesh
{
public:
    CMesh() = default;
    // The copy shares the source's record, holding what the source holds, with its alpha and count render (an
    // empty source gives an empty copy).
    CMesh(const CMesh& other);
    // As the copy, after giving up this handle's own record; assigning a handle to itself keeps it.
    CMesh& operator=(const CMesh& other);
    // Flags 0 share as the copy does; other flags give this handle a private copy of the source's record (the
    // manager's CloneMesh). Ends with the source's alpha and count render. False when the source has no manager or
    // the copy fails.
    virtual bool Clone(CMesh& source, uint32_t flags);

    // Questions and changes through the manager; without a manager a query answers
    // 0, -1, false or an all-zero record and a change is refused with false.
    virtual int32_t GetCountVertex();
    virtual int32_t GetCountFaces();
    virtual int32_t GetCountSubMeshes();
    // A copy of the sub-mesh sharing its buffers and textures; a write into those buffers reaches every sharer.
    virtual bool GetSubMesh(int32_t subMesh, CSubMesh& out);
    // Changes give this handle a record of its own first.
    virtual bool SetSubMesh(int32_t subMesh, const CSubMesh& sub);
    virtual bool AddSubMesh(const CSubMesh& sub);
    virtual int32_t GetRenderSettings(int32_t subMesh);
    virtual bool SetRenderSettings(int32_t subMesh, int32_t id);
    virtual bool GetTexture(int32_t subMesh, int32_t index, CTexture& texture);
    virtual bool SetTexture(int32_t subMesh, int32_t index, const CTexture& texture);
    virtual bool PushTexture(int32_t subMesh, const CTexture& texture);
    virtual bool PopTexture(int32_t subMesh);
    virtual SColorMaterial GetD3DMaterial(int32_t subMesh);
    virtual bool SetD3DMaterial(int32_t subMesh, const SColorMaterial& material);
    virtual bool SetAlphaMaterial(int32_t subMesh, float alpha);
    virtual bool SetAlphaMaterialAll(float alpha);
    virtual bool SetTypeSmooth(int32_t subMesh, uint32_t type);
    virtual bool SetAllTypeSmooth(uint32_t type);
    virtual bool SetTextureClamp(int32_t subMesh, bool clamp);
    virtual bool SetAllTextureClamp(bool clamp);
    // The manager's handle requests; false without a manager.
    bool Load(uint32_t flags) override;
    bool UnLoad(uint32_t flags) override;
    // Negative values give 0; there is no upper bound.
    virtual void SetAlphaAll(float alpha);
    virtual float GetAlphaAll();
    // With the flag, a handle drawn in 2D answers 0 and one drawn in 3D answers 4 without asking the manager;
    // otherwise the sub-mesh material's smoothing type. 0 without a manager.
    virtual uint32_t GetTypeSmooth(int32_t subMesh, bool useRender2D);
    // The sub-mesh material's clamp switch; false without a manager.
    virtual bool GetTextureClamp(int32_t subMesh);
    virtual int32_t GetCountRender();
    // Values below 1 are ignored.
    virtual void SetCountRender(int32_t count);

    bool Release(int32_t remove) override;
    ~CMesh() override;

    bool GetLoadTexture() const { return m_bLoadTexture; }

protected:
    friend class CBaseMeshManager;

    bool m_bLoadTexture = false;
    int32_t m_iCountRender = 1;
    float m_fAlphaAll = 1.0f;
};

} // namespace qorcore
