#pragma once
// The start-up logos: up to ten pictures "logo001" to "logo0010" (JPEG, else TGA) from a folder, shown one after
// another, each fading in, staying and fading out, on one textured quad in the interface plane at the picture's
// size in pixels. The loading screen advances the fades with its own time steps and draws the current logo; with
// skip on, a left click starts the current logo's fade-out. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "render/Texture.h"
#include "render/VertexBuffer.h"

// One logo picture, its size in pixels and the texture coordinates of its far edges.
struct SLogoTexture
{
    qorcore::CTexture m_texture;
    float m_fWidth = 0.0f;
    float m_fHeight = 0.0f;
    float m_fMaxU = 0.0f;
    float m_fMaxV = 0.0f;
};

class CBaseLogoApp
{
public:
    // Nine floats a vertex (position, colour, texture coordinates: the declaration "XYZDiffuseTex1"), four vertices.
    static constexpr int kVertexFloats = 9;
    static constexpr int kVertexCount = 4;
    static constexpr int kMaxLogos = 10;

    CBaseLogoApp(float timePlus, float timeVisible, float timeMinus, bool skip);
    CBaseLogoApp(const CBaseLogoApp&) = delete;
    CBaseLogoApp& operator=(const CBaseLogoApp&) = delete;

    // Releases what it had, takes the pictures of the folder and makes the quad's buffer. False (with an error)
    // when the declaration, the render settings or the vertex buffer is missing; a folder without pictures loads.
    virtual bool Load(const std::wstring& folder);
    // One step of the fades; false once every logo is done (at once when there are none).
    virtual bool Update(float dt);
    // Draws the current logo; false when there is none.
    virtual bool Render();
    // Releases the pictures and the buffer.
    virtual bool Release();
    virtual ~CBaseLogoApp();

    size_t GetCountLogos() const { return m_arLogos.size(); }
    const SLogoTexture& GetLogo(size_t index) const { return m_arLogos[index]; }
    int GetIndex() const { return m_iIndex; }
    int GetPhase() const { return m_iPhase; }
    float GetAlpha() const { return m_fAlpha; }
    const float* GetVertices() const { return m_arVertices; }

protected:
    // The quad of logo `index` (nothing for an index out of range), copied into the buffer.
    void BuildQuad(int index);
    void UploadVertices();

    float m_arVertices[kVertexCount * kVertexFloats] = {};
    int32_t m_iRenderSettings = 0;
    int32_t m_iDeclaration = 0;
    int m_iIndex = 0;
    // 1 fading in, 0 fully visible, -1 fading out.
    int m_iPhase = 0;
    float m_fPhaseTime = 0.0f;
    float m_fAlpha = 0.0f;
    std::vector<SLogoTexture> m_arLogos;
    float m_fTimePlus = 0.0f;
    float m_fTimeMinus = 0.0f;
    float m_fTimeVisible = 0.0f;
    bool m_bSkip = false;
    qorcore::CVertexBuffer m_vb;
};
