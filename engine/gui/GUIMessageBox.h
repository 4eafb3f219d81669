#pragma once
// A message box: a frame of nine textured pieces (corners, edges, centre) sized to fit a title, a wrapped message
// text, a row of up to three push buttons and an optional check box with its own text. The game fills in title and
// text, names the buttons to show, calls VisibleBox and then polls UpdateBox once a frame; the result word says
// which button closed the box (2, 4, 8 for the first, second, third named button, with 0x80) and whether the check
// box was ticked (32) or not (64). Every button also runs "MsBoxClickButton" on release. The frame is drawn by the
// box itself from one vertex buffer of 54 vertices; buttons and check box are ordinary children. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "font/Font.h"
#include "gui/GUIBaseObject.h"
#include "gui/InitInfoText.h"
#include "render/Texture.h"
#include "render/VertexBuffer.h"

namespace qorcore
{
class CBaseRenderSystem;
}

namespace qorgame
{

class CGUIButton;
class CGUICheckBox;

// The whole number nearest to v, halves toward zero.
float SnapHalfTowardZero(float v);

class CGUIMessageBox : public CGUIBaseObject
{
public:
    static constexpr int kCountPieces = 9;
    static constexpr uint32_t kResultFirst = 2;
    static constexpr uint32_t kResultSecond = 4;
    static constexpr uint32_t kResultThird = 8;
    static constexpr uint32_t kResultChecked = 32;
    static constexpr uint32_t kResultUnchecked = 64;
    static constexpr uint32_t kResultClosed = 0x80;

    struct SButtonInfo
    {
        std::wstring name;
        bool keepPlace = false;
        CGUIButton* button = nullptr;
        float loadedX = 0.0f;
        float loadedZ = 0.0f;
    };

    CGUIMessageBox();
    explicit CGUIMessageBox(CGUIBaseObject* parent);
    ~CGUIMessageBox() override;
    CGUIMessageBox(const CGUIMessageBox&) = delete;
    CGUIMessageBox& operator=(const CGUIMessageBox&) = delete;

    virtual bool Clear();
    // The text, wrapped by the text font to the width when the wrap type is not 0; the box is laid out again while
    // shown.
    virtual bool SetText(int32_t coordType, const wchar_t* text, int32_t wrapType, const wchar_t* wrapString,
                         float width);
    virtual bool SetTitle(int32_t coordType, const wchar_t* text, int32_t wrapType, const wchar_t* wrapString,
                          float width);
    virtual bool SetCheckProperty(bool enable, const wchar_t* text);
    // The buttons to show, by name (an empty name selects none).
    virtual bool SetButtonProperty(const wchar_t* first, const wchar_t* second, const wchar_t* third);
    // Lays the box out for the placements (horizontal 0 right of the origin, 1 centred, 2 left; vertical 4
    // centred, 8 above, other values below) and shows it.
    virtual bool VisibleBox(uint32_t horizontal, uint32_t vertical);
    // The frame's update: 0 while hidden, 1 while shown with no named button released; on a release the box hides
    // and answers the button's bit with 0x80 (and the check box's bit).
    virtual uint32_t UpdateBox(float dt, CMouseCursor* cursor);
    virtual bool GetCheck();
    virtual bool SetCheck(bool check);
    virtual void CloseBox();
    virtual bool GetVisibleBox();

    using CGUIBaseObject::Load;
    // The file's first "MessageBox" element; false, with "No load file xml %ls.", when it does not load.
    bool Load(const wchar_t* file, uint32_t flags) override;
    bool Load(uint32_t flags) override;
    bool UnLoad(uint32_t flags) override;
    bool Render() override;
    bool RenderAlways() override;
    bool ReInit() override;
    void ReLoadTexts() override;
    bool Release(int32_t mode) override;
    void SetAlpha(float alpha) override;
    void SetRender2D(bool render2D) override;
    void SetAllTypeSmooth(uint32_t smooth) override;
    void ClearState() override;
    // The frame with its corners, empty while hidden.
    qormath::Rect2<float> GetRectRender(int32_t coordType, int32_t mode) override;

    const qormath::Rect2<float>& GetFrameRect() const { return m_FrameRect; }
    const SInitInfoText& GetTextStyle() const { return m_TextStyle; }
    const SInitInfoText& GetTitleStyle() const { return m_TitleStyle; }
    const std::vector<SButtonInfo>& GetButtons() const { return m_Buttons; }
    CGUICheckBox* GetCheckBox() const { return m_pCheckBox; }
    int32_t GetTileCountX() const { return m_iTilesX; }
    int32_t GetTileCountZ() const { return m_iTilesZ; }
    const float* GetFrameVertices() const { return m_Vertices; }
    int32_t GetNamedIndex(int i) const { return m_iNamed[i]; }

protected:
    qormath::AABBox3<float> GetAABBoxPr() override;
    bool LoadProperty(TiXmlElement* element, bool root, uint32_t flags) override;
    using CGUIBaseObject::LoadProperty;
    virtual bool RenderPr();

    void LoadPiece(int index, const std::wstring& model, uint32_t flags);
    void LoadChildren(TiXmlElement* property, TiXmlElement* first, uint32_t flags);
    void BuildVertices(float gap);
    void ReleaseBox();
    bool BindTextTransform(qorcore::CBaseRenderSystem* renderSystem);
    std::wstring Wrap(qorcore::CFont& font, int32_t coordType, const std::wstring& text, int32_t type,
                      const std::wstring& wrap, float width);

    float m_Vertices[54 * 5] = {};
    float m_PieceUV[kCountPieces][6][2] = {};
    qorcore::CVertexBuffer m_VertexBuffer;
    qorcore::CTexture m_Textures[kCountPieces];
    // "Tit": N_TC, N_CL, N_CR, N_BC, N_CC.
    float m_Tiles[5] = {};
    float m_fTileX = 0.0f;
    float m_fTileZ = 0.0f;
    int32_t m_iTilesX = 0;
    int32_t m_iTilesZ = 0;
    int32_t m_iRenderSettings = -1;
    int32_t m_iDeclaration = -1;
    SColorMaterial m_Material;
    SInitInfoText m_TextStyle;
    qorcore::CFont m_TextFont;
    SInitInfoText m_TitleStyle;
    qorcore::CFont m_TitleFont;
    std::vector<SButtonInfo> m_Buttons;
    CGUICheckBox* m_pCheckBox = nullptr;
    qormath::Rect2<float> m_FrameRect;
    float m_fCornerW = 0.0f;
    float m_fCentreW = 0.0f;
    float m_fCornerH = 0.0f;
    float m_fCentreH = 0.0f;
    enum : int
    {
        M_TEXT_TOP,
        M_TEXT_BOTTOM,
        M_TEXT_X,
        M_TITLE_TOP,
        M_TITLE_BOTTOM,
        M_BUTTON_X,
        M_BUTTON_BOTTOM,
        M_BUTTON_CENTER,
        M_CHECK_X,
        M_CHECK_BOTTOM,
        M_COUNT,
    };
    float m_Margins[M_COUNT] = {};
    bool m_bShown = false;
    bool m_bCheckState = false;
    std::wstring m_sShownText;
    std::wstring m_sShownTitle;
    std::wstring m_sText;
    std::wstring m_sTitle;
    bool m_bCheckEnabled = false;
    std::wstring m_sCheckText;
    std::wstring m_sButtonNames[3];
    uint32_t m_dwHorizontal = 1;
    uint32_t m_dwVertical = 4;
    float m_fTextWidth = 0.0f;
    float m_fTitleWidth = 0.0f;
    int32_t m_iTextWrap = 0;
    std::wstring m_sTextWrap;
    int32_t m_iTitleWrap = 0;
    std::wstring m_sTitleWrap;
    uint32_t m_dwResult = 0;
    int32_t m_iNamed[3] = {-1, -1, -1};
    uint32_t m_dwSmooth = 0;
};

} // namespace qorgame
