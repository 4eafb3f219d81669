#pragma once
// A cursor frame drawn as a textured quad: one frame of a horizontal strip of equally wide frames, its hot spot
// placed at the cursor position. The "Texture" element: "File" (required), "CountCadr" (default 1), a "Point"
// child for the hot spot ("XOrientation" CENTER/RIGHT, "YOrientation" CENTER/BOTTOM, exact upper case, and a "Pos"
// child with "X" and "Y"), an "Animation" child (see BaseObjectCursor.h) and "RenderName" (default
// "MT_MOUSE_CURSOR"). Copies share the texture and the vertex buffer. Main thread only.

#include "core/Color.h"
#include "objects/BaseObjectCursor.h"
#include "render/Texture.h"
#include "render/VertexBuffer.h"

namespace qorgame
{

class CTextureObjectCursor : public CBaseObjectCursor
{
public:
    struct SVertex
    {
        float x = 0.0f, y = 0.0f, z = 0.0f;
        float u = 0.0f, v = 0.0f;
    };

    CTextureObjectCursor();
    CTextureObjectCursor(const CTextureObjectCursor&) = default;
    CTextureObjectCursor& operator=(const CTextureObjectCursor&) = default;
    ~CTextureObjectCursor() override;

    // Release, then the texture, hot spot, sequence, render IDs and the quad's buffer; false (logged) without an
    // element, without "File", when the texture does not load or the buffer cannot be made.
    bool Load(TiXmlElement* element) override;
    // Advances the sequence; a changed frame rewrites the quad's 80 bytes. Always true.
    bool Update(float dt) override;
    void Play() override { m_Player.Play(); }
    // The translation (x, y, 0.2).
    void SetPosition(const qormath::Vec2<float>& position) override;
    // The alpha of the diffuse and ambient colours.
    void SetAlpha(float alpha) override;
    // The quad in the 2D mode without wide margins; a failing step is logged and drawing goes on. True.
    bool Render() override;
    void Release() override;

    // What tests read.
    const qormath::Vec2<float>& GetHotSpot() const { return m_HotSpot; }
    const SVertex* GetVertices() const { return m_Vertices; }
    const SCursorFramePlayer& GetPlayer() const { return m_Player; }
    const SColorMaterial& GetMaterial() const { return m_Material; }
    const qormath::Mat4<float>& GetTransform() const { return m_Transform; }

protected:
    void ShowFrame(int32_t frame);
    void SetU(float u0, float u1);

    qormath::Vec2<float> m_HotSpot;
    qormath::Vec2<float> m_TextureSize;
    SCursorFramePlayer m_Player;
    qorcore::CVertexBuffer m_VertexBuffer;
    SVertex m_Vertices[4];
    int32_t m_DeclarationID = -1;
    SColorMaterial m_Material;
    int32_t m_RenderSettingsID = -1;
    qorcore::CTexture m_Texture;
    qormath::Mat4<float> m_Transform;
};

} // namespace qorgame
