#pragma once
// A speech or thought balloon: a frame of 5 x 5 textured pieces grown around a block of wrapped text, one piece
// replaced by the tail picture at the corner or edge the balloon is anchored by. It lies in its object's X-Z plane
// (x right, z up, y 0); the object transform places it and the open and close animations scale x and z together and
// fade text and frame. The dialog manager keeps a pool of these built from one template element; the game also
// shows subtitles with one. Main thread only.
//
// Anchor flags are those of text orientation: horizontal 0 left, 1 centre, 2 right; vertical 0 top, 4 centre,
// 8 bottom. Dock flags (low nibble horizontal, next nibble vertical, 0x100 wrap widths follow the screen) adapt a
// layout made for the design screen size to the current one.

#include <array>
#include <cstdint>
#include <string>

#include "core/Color.h"
#include "font/Font.h"
#include "gui/InitInfoText.h"
#include "objects/BaseGeometryObject.h"
#include "render/Texture.h"
#include "render/VertexBuffer.h"

namespace qorgame
{

// Halves go toward zero: 2.5 gives 2, 2.6 gives 3, -2.5 gives -2.
float NearWhole(float x);

class CMislya : public CBaseGeometryObject
{
public:
    static constexpr int kGrid = 5;
    static constexpr int kQuads = kGrid * kGrid;
    static constexpr int kVertices = kQuads * 6;
    static constexpr int kFloatsPerVertex = 5;
    static constexpr uint32_t kBufferBytes = kVertices * kFloatsPerVertex * sizeof(float);

    // Animation states.
    static constexpr int32_t kIdle = 0;
    static constexpr int32_t kOpening = 1;
    static constexpr int32_t kOpen = 2;
    static constexpr int32_t kClosing = -1;

    CMislya();
    // Member by member; the texture, font and buffer handles by their own copies.
    CMislya(const CMislya& other);
    CMislya& operator=(const CMislya& other);
    ~CMislya() override;

    using CBaseGeometryObject::Load;
    // Reads the template ("Property" with its attributes, "Font", "Text"), loads the textures, makes the vertex
    // buffer. False with "Null xml element.", "Init text font.", "No find declaration XYZTex1" or
    // "Mislya Load. Create Vertex Buffer".
    bool Load(TiXmlElement* element, uint32_t flags) override;
    // The font again, and the textures too when flags has a bit of 0x00FF0000; true.
    bool Load(uint32_t flags) override;
    bool UnLoad(uint32_t flags) override;

    // Kind 2 (and 0): the text in interface units; kind 1: the lengths in pixels (divided by KW). Stores the text,
    // wraps and measures it, and builds the frame around it.
    virtual void GenMislya(int32_t kind, const wchar_t* text, uint32_t hFlags, uint32_t vFlags, int32_t wrapMode,
                           const wchar_t* wrapString, float maxLength, float fixedWidth);
    // Opening: the "from" values applied at once when time > 0, else open straight away.
    virtual void StartMislya(float time, float scaleFrom, float scaleTo, float textAlphaFrom, float textAlphaTo,
                             float frameAlphaFrom, float frameAlphaTo);
    // Closing from the values the opening went to; idle at once when time <= 0.
    virtual void EndMislya(float time, float scaleTo, float textAlphaTo, float frameAlphaTo);
    // Rebuilds the frame with new anchor flags while the balloon shows and the flags differ.
    virtual void ReOrientationMislya(uint32_t hFlags, uint32_t vFlags);
    // Outer sizes; kind 0 in pixels (times KW or KH), 1 and 2 in units, other kinds 0.
    virtual float GetWidth(int32_t kind);
    virtual float GetHeight(int32_t kind);
    virtual bool IsOpenMislya() { return m_iState == kOpen; }
    virtual bool IsMoveOpenMislya() { return m_iState == kOpening; }
    virtual bool IsMoveCloseMislya() { return m_iState == kClosing; }
    virtual bool IsActiveMislya() { return m_iState != kIdle; }
    // This balloon's font becomes a copy of the given one.
    virtual void SetFont(const qorcore::CFont& font);
    virtual void SetDock(uint32_t flags, int32_t width, int32_t height);

    void SetAlpha(float alpha) override;
    int32_t Update(float dt, CMouseCursor* cursor) override;
    bool Render() override;
    void Stop(int32_t mode) override;
    // Wraps and measures the unwrapped text again (the screen factor may have changed); true.
    bool ReInit() override;
    bool Release(int32_t mode) override;

    // What the tests and the owner read.
    int32_t GetState() const { return m_iState; }
    int32_t GetTailColumn() const { return m_iTailColumn; }
    int32_t GetTailRow() const { return m_iTailRow; }
    const qormath::Rect2<float>& GetInnerRect() const { return m_RectInner; }
    const qormath::Rect2<float>& GetTextRect() const { return m_RectText; }
    const std::wstring& GetText() const { return m_sText; }
    const float* GetVertices() const { return m_Vertices.data(); }
    uint32_t GetTextColor() const { return m_InfoText.m_dwColor; }
    float GetFrameAlpha() const { return m_Material.diffuse.a; }
    uint32_t GetDock() const { return m_dwDock; }

protected:
    qormath::AABBox3<float> GetAABBoxPr() override;
    // Builds the frame for a text block of that size; width and height grow to at least one centre piece.
    virtual void GenMislyaEx(float& width, float& height, uint32_t hFlags, uint32_t vFlags);

private:
    void ReadProperty(const TiXmlElement* property, uint32_t flags);
    void ApplyAnimation(float textAlpha, float frameAlpha, float scale);
    void SetTextAlpha(float alpha);
    void WriteQuad(int row, int column, const float* xs, const float* zs, const float* us0, const float* us1,
                   const float* vs0, const float* vs1);
    // The object transform with the dock adjustment of its translation.
    Mat4f FrameTransform();
    void ResetMeasures();

    // Piece sizes, texture splits, natural stretch sizes, text margins.
    float m_fWidthLeft = 0, m_fWidthCenter = 0, m_fWidthRight = 0;
    float m_fHeightTop = 0, m_fHeightCenter = 0, m_fHeightBottom = 0;
    float m_fDuLeft = 0, m_fDuCenter = 0, m_fDuRight = 0, m_fDu = 0;
    float m_fDvTop = 0, m_fDvCenter = 0, m_fDvBottom = 0, m_fDv = 0;
    float m_fStretchWidth = 0, m_fStretchHeight = 0;
    float m_fTextTop = 0, m_fTextBottom = 0, m_fTextY = 0, m_fTextX = 0;

    qorcore::CTexture m_TextureFrame;
    qorcore::CTexture m_TextureTail;
    int32_t m_iRenderSettings = -1;
    int32_t m_iDeclaration = -1;
    SColorMaterial m_Material;
    qormath::Rect2<float> m_RectInner;
    qormath::Rect2<float> m_RectText;
    qorcore::CFont m_Font;
    SInitInfoText m_InfoText;
    std::wstring m_sText;
    int32_t m_iWrapMode = 0;
    std::wstring m_sWrapString;
    float m_fFixedWidth = 0;
    float m_fMaxLength = 0;
    std::wstring m_sTextSource;
    qorcore::CVertexBuffer m_Buffer;
    std::array<float, kVertices * kFloatsPerVertex> m_Vertices{};
    int32_t m_iTailColumn = -1;
    int32_t m_iTailRow = -1;
    int32_t m_iState = kIdle;
    float m_fScaleFrom = 1, m_fScaleTo = 1;
    float m_fTextAlphaFrom = 1, m_fTextAlphaTo = 1;
    float m_fFrameAlphaFrom = 1, m_fFrameAlphaTo = 1;
    float m_fElapsed = 0, m_fDuration = 0;
    uint32_t m_dwHFlags = 0, m_dwVFlags = 0;
    uint32_t m_dwDock = 0;
    int32_t m_iDesignWidth = 0;
    int32_t m_iDesignHeight = 0;
};

} // namespace qorgame
