#pragma once
// The value slider: a background widget whose skins draw the track and whose trigger gives the track's extent, with
// a thumb child "Begunok" that moves along it, optional plus and minus buttons ("BPlus", "BMinus") that step the
// value, and the gamepad's LEFT and RIGHT buttons stepping a focused slider. The value stays inside
// [minimum, maximum]; the minimum sits at the track's left end (top end for a vertical track). Dragging the thumb
// moves the value with the pointer. The slider raises no event of its own when its value changes. Main thread only.

#include "gui/GUIBackground.h"

namespace qorgame
{

class CGUIButton;

class CGUISlayder : public CGUIBackground
{
public:
    CGUISlayder();
    explicit CGUISlayder(CGUIBaseObject* parent);
    ~CGUISlayder() override;

    // The value clamped to the range, and the thumb placed.
    virtual void SetPoint(float value);
    virtual void SetPointMin(float value);
    virtual void SetPointMax(float value);
    virtual float GetPoint();
    virtual float GetMinPoint();
    virtual float GetMaxPoint();
    virtual void SetButtonStep(float step);
    virtual CGUIBackground* GetBegunok();
    CGUIButton* GetButtonPlus() const { return m_pPlus; }
    CGUIButton* GetButtonMinus() const { return m_pMinus; }
    bool GetOrientationX() const { return m_bOrientationX; }
    bool IsDragging() const { return m_bDragging; }

    using CGUIBackground::Load;
    // The file's first "Slayder" element; false, with "No load xml file %ls", when the file does not load.
    bool Load(const wchar_t* file, uint32_t flags) override;
    // The drag, the widget's frame, then the steps of the buttons or the gamepad.
    int32_t Update(float dt, CMouseCursor* cursor) override;
    bool ReInit() override;
    bool Release(int32_t mode) override;
    // This slider's focus (while enabled), then the thumb's and the buttons'.
    void SetFocus(bool focus) override;
    void KorectOpornPoint(int32_t coordType, const Vec3f& v, bool move) override;

protected:
    CGUISlayder(const CGUISlayder&) = delete;
    CGUISlayder& operator=(const CGUISlayder&) = delete;

    bool LoadProperty(TiXmlElement* element, bool root, uint32_t flags) override;
    using CGUIBackground::LoadProperty;
    void KorectOpornPoint(const Vec3f& v, CGUIBaseObject* parent) override;
    // The thumb offset back to the value, and the thumb placed.
    virtual void SetPosBeg();

    void PlaceThumb();
    void RereadThumbBase();
    void StartDrag(float x, float y);
    void DragStep(float x, float y);

    CGUIBackground* m_pBegunok = nullptr;
    CGUIButton* m_pPlus = nullptr;
    CGUIButton* m_pMinus = nullptr;
    Vec3f m_vBegunokBase;
    float m_fOffset = 0.0f;
    float m_fPoint = 0.0f;
    float m_fPointMax = 0.0f;
    float m_fPointMin = 0.0f;
    float m_fButtonStep = 0.0f;
    bool m_bOrientationX = true;
    float m_fGrabX = -1.0f;
    float m_fGrabZ = -1.0f;
    float m_fAnchorX = 0.0f;
    float m_fAnchorZ = 0.0f;
    float m_fLastX = 0.0f;
    float m_fLastY = 0.0f;
    bool m_bDragging = false;
};

} // namespace qorgame
