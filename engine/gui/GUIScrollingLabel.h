#pragma once
// A label whose text may be taller than its area: the player drags the text up and down with the mouse, a text
// dragged past either end springs back, and ToTopText sends it back to the top in 0.4 s. A slider from the
// "Additional" element shows the position; while the text fits, a second label from "WideLabel" is drawn instead
// (a page with no scroll indicator can use a wider text area). The slider and the wide label are owned by the
// scrolling label but are not its children: it never updates them. The pointer's place comes from the mouse. Main
// thread only.

#include <memory>

#include "gui/GUILabel.h"
#include "gui/GUISlayder.h"

namespace qorgame
{

class CGUIScrollingLabel : public CGUILabel
{
public:
    CGUIScrollingLabel();
    explicit CGUIScrollingLabel(CGUIBaseObject* parent);
    // The label and every field; the wide label is cloned (a copy never shares it); a copy has no slider.
    CGUIScrollingLabel(const CGUIScrollingLabel& other);
    CGUIScrollingLabel& operator=(const CGUIScrollingLabel& other);
    ~CGUIScrollingLabel() override;

    float GetPercentScroll() const { return m_fPercent; }
    // Only for a scrollable text: the position as a fraction, clamped to [0, 1]; the slider is not moved.
    void SetPercentScroll(float percent);
    bool IsScrollableLabel() const { return m_fTextHeight > m_fVisibleHeight; }
    // Starts the return to the top (scrollable texts only).
    void ToTopText();
    float GetScrollOffset() const { return m_fOffset; }
    float GetScrollRange() const;
    CGUILabel* GetWideLabel() const { return m_pWideLabel.get(); }
    CGUISlayder* GetSlider() const { return m_pSlider.get(); }

    using CGUILabel::SetText;
    // The label's and the wide label's text, then the heights measured again.
    bool SetText(const wchar_t* text) override;
    void SetAlpha(float alpha) override;
    void SetWorldMatrix3D(const Mat4f& matrix) override;
    void LoadTransformForMesh() override;
    using CGUILabel::Load;
    // The slider and the wide label too, then the label's.
    bool Load(uint32_t flags) override;
    bool UnLoad(uint32_t flags) override;
    // The file's first "ScrollingLabel" element; false, with "No load xml file %ls", when it does not load.
    bool Load(const wchar_t* file, uint32_t flags) override;
    // The wide label from the same element, then the label (no measuring, no "Additional").
    bool Load(TiXmlElement* element, uint32_t flags) override;
    // The label, then the heights measured and the "Additional" element read.
    bool Load(TiXmlElement* element, const wchar_t* model, const wchar_t* trigger, const wchar_t* keyText,
              uint32_t flags) override;
    int32_t Update(float dt, CMouseCursor* cursor) override;
    bool Render() override;
    bool Release(int32_t mode) override;

protected:
    void Measure();
    void SetSliderPoint(float point);

    float m_fTextHeight = 0.0f;
    float m_fVisibleHeight = 0.0f;
    float m_fFirstLineHeight = 0.0f;
    float m_fFirstLineInterval = 0.0f;
    float m_fDragStart = 0.0f;
    bool m_bDragging = false;
    bool m_bMoved = false;
    float m_fOffset = 0.0f;
    float m_fSettledOffset = 0.0f;
    float m_fProgress = 0.0f;
    float m_fPercent = 0.0f;
    bool m_bToTop = false;
    std::unique_ptr<CGUISlayder> m_pSlider;
    std::unique_ptr<CGUILabel> m_pWideLabel;
};

} // namespace qorgame
