#pragma once
// The material of one sub-mesh: its colours, the render setting and vertex declaration it is drawn with, its
// textures (one per texture stage, in order), its smoothing type and its texture clamp switch. The fields are
// public: the mesh manager fills them and the render system's material binding reads them.

#include <cstdint>
#include <vector>

#include "core/Color.h"
#include "render/Texture.h"

namespace qorcore
{

class CMaterial
{
public:
    // No colour, no render setting, no declaration, no texture, smoothing 0, clamped textures.
    CMaterial() = default;
    // A copy shares the source's textures: each copied handle joins its source's record.
    CMaterial(const CMaterial& other) = default;
    CMaterial& operator=(const CMaterial& other) = default;
    ~CMaterial() = default;

    int32_t GetCountTextures() const { return static_cast<int32_t>(m_listTexture.size()); }

    SColorMaterial m_D3DMaterial;
    int32_t m_iRenderSettings = -1;
    int32_t m_iDeclaration = -1;
    std::vector<CTexture> m_listTexture;
    uint32_t m_dwTypeSmooth = 0;
    bool m_bTextureClamp = true;
};

} // namespace qorcore
