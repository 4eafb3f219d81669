#pragma once
// The material of one sub-mesh: its colours, the render setting and vertex declaration it is drawn with, its
// textures (a small stack, one per texture stage, index 0 at the bottom), its smoothing type and its texture clamp
// switch. The fields are public: the mesh reader and the mesh manager fill them and the render system's material
// binding reads them. Main thread only.

#include <cstdint>
#include <vector>

#include "core/Color.h"
#include "render/Texture.h"

namespace qorcore
{

// Clone flag: the copy gets textures of its own (pixel copies) instead of sharing the source's.
constexpr uint32_t MATERIAL_CLONE_TEXTURES = 0x20000;

class CMaterial
{
public:
    // No colour, no render setting, no declaration, no texture, smoothing 0, clamped textures.
    CMaterial() = default;
    // A copy shares the source's textures: each copied handle joins its source's record through the source's
    // texture manager; a source handle without a manager gives an empty one.
    CMaterial(const CMaterial& other);
    // As the copy; assigning a material to itself changes nothing.
    CMaterial& operator=(const CMaterial& other);
    // Both IDs go back to -1 and every texture handle gives back its share.
    ~CMaterial();

    int32_t GetCountTextures() const { return static_cast<int32_t>(m_listTexture.size()); }
    // Appends a handle sharing the texture.
    void PushTexture(const CTexture& texture);
    // Removes the last handle; nothing on an empty list.
    void PopTexture();
    // Replaces the texture at the index by a share of `texture`; false (reported) for an index outside the list.
    bool SetTexture(int32_t index, const CTexture& texture);
    // Hands a share of the texture at the index to `texture`; false without a report outside the list.
    bool GetTexture(int32_t index, CTexture& texture) const;
    // The texture manager's Load (UnLoad) for every handle; a handle without a manager only gets (loses) its loaded
    // mark, and only when the flags hold 0x10000.
    void LoadTextures(uint32_t flags);
    void UnLoadTextures(uint32_t flags);
    // Copies the colours, IDs, smoothing type and clamp; with MATERIAL_CLONE_TEXTURES the textures are copies of
    // their own, else shares of the source's.
    void Clone(const CMaterial& source, uint32_t flags);

    // The alpha of the diffuse and the ambient colour.
    void SetAlphaD3DMaterial(float alpha);
    void SetDiffuseColor(const SRGBColor& color) { m_D3DMaterial.diffuse = color; }
    void SetAmbientColor(const SRGBColor& color) { m_D3DMaterial.ambient = color; }
    void SetSpecularColor(const SRGBColor& color) { m_D3DMaterial.specular = color; }
    void SetEmissiveColor(const SRGBColor& color) { m_D3DMaterial.emissive = color; }
    // True gives smoothing type 1, false 0; the mesh manager may store other values directly.
    void SetTypeSmooth(bool smooth) { m_dwTypeSmooth = smooth ? 1u : 0u; }
    uint32_t GetTypeSmooth() const { return m_dwTypeSmooth; }
    void SetTextureClamp(bool clamp) { m_bTextureClamp = clamp; }
    bool GetTextureClamp() const { return m_bTextureClamp; }

    SColorMaterial m_D3DMaterial;
    int32_t m_iRenderSettings = -1;
    int32_t m_iDeclaration = -1;
    std::vector<CTexture> m_listTexture;
    uint32_t m_dwTypeSmooth = 0;
    bool m_bTextureClamp = true;
};

} // namespace qorcore
