#pragma once
// The progress bar: a value between 0 and 1 shown with models of the widget's model file, layered by depth: a
// background, one of several filling models, a mask and a foreground. The mask is drawn first with alpha truncation
// and the filling after it, both with the depth test on, so the mask cuts away the part of the filling it covers; the
// progress moves the mask along x (move mode) or scales it along x or z (scale mode). Forms make one for a
// "ProgressBar" component; the property viewer writes bound values into it. Main thread only.
//
// The bar owns its models once: a reload frees the models it replaces, and bars are not copied.

#include <cstdint>
#include <memory>
#include <vector>

#include "gui/GUIBaseObject.h"

namespace qorgame
{

class CStaticObject3D;

class CGUIProgressBar : public CGUIBaseObject
{
public:
    explicit CGUIProgressBar(CGUIBaseObject* parent = nullptr);
    CGUIProgressBar(const CGUIProgressBar&) = delete;
    CGUIProgressBar& operator=(const CGUIProgressBar&) = delete;
    ~CGUIProgressBar() override;

protected:
    // The widget's XML, then "Property": "Displacement", "fScale", "OrientationX", the models "ProgressBack",
    // "ProgressForeground", "AlphaModel" and every "FillingModel" (each by "LoadName"), and "Render2D". False with
    // "Load label property." (null element), "Init base class." or without "Property".
    bool LoadProperty(TiXmlElement* element, bool root, uint32_t flags) override;
    // The mask, the background and the foreground; not the fillings or the widget itself.
    void SetRender2D(bool render2D) override;
    void UpdateTempMatrix() override;

public:
    using CGUIBaseObject::Load;
    // The first "ProgressBar" element of the file; false with "No load xml file %s".
    bool Load(const wchar_t* file, uint32_t flags) override;

    // Clamped to 0..1; moves or scales the mask (without a mask only the value is kept).
    virtual void SetProgress(float progress);
    virtual float GetProgress();
    // Where the mask begins: its drawn box's smallest x at the middle of its y and z; the widget position without
    // a mask.
    virtual Vec3f GetProgressPoint();
    virtual void SetCurrModelFilling(short index) { m_iCurrentFilling = index; }
    // Depths: background h, fillings h + 1, h + 2, ..., mask h + 2, foreground above the last filling.
    virtual void SetHeight(float height);
    // Only the current filling as a Z overlay at depth 11, then the foreground.
    virtual void RenderAsOverlay(float alpha);

    bool Render() override;
    void SetVisible(bool visible) override;
    void SetAlpha(float alpha) override;
    bool Release(int32_t mode) override;

    CStaticObject3D* GetMask() const { return m_pMask.get(); }
    CStaticObject3D* GetBackground() const { return m_pBackground.get(); }
    CStaticObject3D* GetForeground() const { return m_pForeground.get(); }
    size_t GetCountFilling() const { return m_Filling.size(); }
    CStaticObject3D* GetFilling(size_t index) const
    {
        return index < m_Filling.size() ? m_Filling[index].get() : nullptr;
    }
    bool GetScaleMode() const { return m_bScale; }

private:
    template <typename F> void ForEachModel(F f);

    std::unique_ptr<CStaticObject3D> m_pBackground;
    std::vector<std::unique_ptr<CStaticObject3D>> m_Filling;
    std::unique_ptr<CStaticObject3D> m_pMask;
    std::unique_ptr<CStaticObject3D> m_pForeground;
    bool m_bScale = false;
    bool m_bOrientationX = true;
    float m_fDisplacement = 0.0f;
    float m_fOffset = 0.0f;
    int32_t m_iCurrentFilling = 0;
    float m_fMaskScale = 0.0f;
};

} // namespace qorgame
