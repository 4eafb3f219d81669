#pragma once
// A scrolling list of text lines with one selected line: a background widget whose skins draw the frame and whose
// trigger gives the area the lines fill, one below the other from its top edge. A line may show an image (the
// Default object of an image record) at the left, right or middle of its row. The selection moves with the mouse,
// the arrow and page keys or the program; a marker model is moved onto the selected row, and a slider child
// ("Slayder", with its buttons "BPlus" and "BMinus") and the top line follow each other both ways. Changing the
// selection raises the selection-change event, Delete the delete-button event. Main thread only.
//
// The list box owns its marker and its image objects: copies take their own clones, never the source's objects.
// The slider is an ordinary child (a copy, which has no children, has no slider).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "font/Font.h"
#include "gui/GUIBackground.h"
#include "gui/GUIButton.h"
#include "gui/InitInfoText.h"

namespace qorcore
{
class CBaseRenderSystem;
}

namespace qorgame
{

class CStaticObject3D;
class CGUISlayder;

// The pictures of one image, by state: Default, Disable, Focus, Down, Active. Only the Default one is drawn.
struct SInfoImage
{
    static constexpr int kCount = 5;
    enum : int
    {
        DEFAULT = 0,
        DISABLE = 1,
        FOCUS = 2,
        DOWN = 3,
        ACTIVE = 4,
    };

    SInfoImage() = default;
    // Each object cloned.
    SInfoImage(const SInfoImage& other);
    SInfoImage& operator=(const SInfoImage& other);
    SInfoImage(SInfoImage&&) = default;
    SInfoImage& operator=(SInfoImage&&) = default;

    std::unique_ptr<CBaseStaticObject> objects[kCount];
};

class CGUIListBox : public CGUIBackground
{
public:
    struct SLine
    {
        std::wstring text;
        int32_t image = -1;
    };

    CGUIListBox();
    explicit CGUIListBox(CGUIBaseObject* parent);
    // The background (no children, so no slider), every field, clones of the marker and images.
    CGUIListBox(const CGUIListBox& other);
    CGUIListBox& operator=(const CGUIListBox& other);
    ~CGUIListBox() override;

    // Top line up or down by n (kept within the lines), then the selection clamped again.
    virtual void MoveUp(int32_t n);
    virtual void MoveDown(int32_t n);
    // Selection up or down by n; the window follows.
    virtual void MoveSelUp(int32_t n);
    virtual void MoveSelDown(int32_t n);
    virtual bool SetFont(const qorcore::CFont& font);
    // Styles 0 Default, 1 Active, 3 Disable, 4 Focus; other selectors change nothing and read 0.
    virtual bool SetEffectText(ETypeText state, uint32_t value);
    virtual bool SetColorText(ETypeText state, uint32_t value);
    virtual bool SetColorEffectText(ETypeText state, uint32_t value);
    virtual bool SetOrientationText(ETypeText state, uint32_t value);
    virtual bool SetEraseRect(ETypeText state, bool value);
    virtual uint32_t GetEffectText(ETypeText state);
    virtual uint32_t GetColorText(ETypeText state);
    virtual uint32_t GetColorEffectText(ETypeText state);
    virtual uint32_t GetOrientationText(ETypeText state);
    virtual bool GetEraseRect(ETypeText state);
    virtual qormath::Rect2<float> GetTextRect(int32_t coordType, ETypeText state, int32_t mode);
    virtual bool GetSelectRenderTop();
    virtual void SetSelectRenderTop(bool top);
    virtual float GetTextIntervalY();
    virtual void SetTextIntervalY(float gap);
    virtual float GetImageInterval();
    virtual void SetImageInterval(float gap);
    virtual uint32_t GetImageOrientation();
    // Takes over the record's objects; true.
    virtual bool AddImage(SInfoImage image);
    // The first image whose Default object's model has exactly this name; -1 when none.
    virtual int32_t FindIndexImage(const wchar_t* name);
    virtual int32_t GetSelIndex();
    // The selection, clamped to the lines (-1 for none); with show, the window moves to show it. The slider moves
    // into the band of the top line, and the marker onto the selected row.
    virtual void SetSelIndex(int32_t index, bool show);
    virtual int32_t GetLineCount();
    // An image index outside the images is stored as -1.
    virtual void AddLine(const wchar_t* text, int32_t image);
    virtual void InsertLine(int32_t index, const wchar_t* text, int32_t image);
    virtual void DeleteLine(int32_t index);
    virtual void Clear();
    virtual std::wstring GetLineStr(int32_t index);
    virtual int32_t GetLineImage(int32_t index);

    using CGUIBackground::Load;
    // The file's first "ListBox" element; false, with "No load xml file %ls", when it does not load.
    bool Load(const wchar_t* file, uint32_t flags) override;
    bool Load(uint32_t flags) override;
    bool UnLoad(uint32_t flags) override;
    bool Render() override;
    int32_t Update(float dt, CMouseCursor* cursor) override;
    bool ReInit() override;
    bool Release(int32_t mode) override;
    void ReLoadTexts() override;
    void SetAlpha(float alpha) override;
    void SetRender2D(bool render2D) override;
    void SetAllTypeSmooth(uint32_t smooth) override;
    void SetAllTextureClamp(bool clamp) override;
    void KorectOpornPoint(int32_t coordType, const Vec3f& v, bool move) override;

    int32_t GetTopLine() const { return m_iTopLine; }
    int32_t GetVisibleLineCount() const { return m_iVisibleLines; }
    CStaticObject3D* GetMarker() const { return m_pMarker.get(); }
    CGUISlayder* GetSlider() const { return m_pSlider; }
    const SInitInfoText& GetStyle(int index) const { return m_Styles[index]; }
    size_t GetImageCount() const { return m_Images.size(); }

protected:
    qormath::AABBox3<float> GetAABBoxPr() override;
    void FillListNameModels(std::vector<std::wstring>& list) override;
    void UpdateTempMatrix() override;
    int32_t HandleKeyboard() override;
    bool LoadProperty(TiXmlElement* element, bool root, uint32_t flags) override;
    using CGUIBackground::LoadProperty;
    void KorectOpornPoint(const Vec3f& v, CGUIBaseObject* parent) override;

    enum : int
    {
        STYLE_DEFAULT = 0,
        STYLE_ACTIVE = 1,
        STYLE_DISABLE = 2,
        STYLE_FOCUS = 3,
        STYLE_COUNT = 4,
    };

    SInitInfoText* Style(ETypeText state);
    float LineHeight() const;
    // The marker onto the selected row, when that row is shown.
    void PlaceMarker();
    bool IsShown(int32_t line) const;
    // The slider's value, 0 without a slider; and setting it.
    float SliderPoint() const;
    void SetSliderPoint(float point);
    void LoadSlider(TiXmlElement* element, uint32_t flags);
    void LoadImages(TiXmlElement* images, uint32_t flags);
    void ReleaseList(int32_t mode);
    bool BindTransform(qorcore::CBaseRenderSystem* renderSystem);

    std::unique_ptr<CStaticObject3D> m_pMarker;
    CGUISlayder* m_pSlider = nullptr;
    CGUIBaseObject* m_pPlus = nullptr;
    CGUIBaseObject* m_pMinus = nullptr;
    qorcore::CFont m_Font;
    SInitInfoText m_Styles[STYLE_COUNT];
    std::vector<SInfoImage> m_Images;
    bool m_bSelectRenderTop = false;
    float m_fTextIntervalY = 0.0f;
    float m_fImageInterval = 0.0f;
    uint32_t m_dwImageOrientation = 0;
    std::vector<SLine> m_Lines;
    int32_t m_iSelLine = -1;
    int32_t m_iTopLine = 0;
    int32_t m_iVisibleLines = 0;
    Vec3f m_vMarkerOffset;
};

} // namespace qorgame
