#pragma once
// The simple progress bar: a background, a bar model whose x scale is the progress, and a foreground, each from the
// widget's model file. Copies get their own clones of the three models. Main thread only.

#include <memory>

#include "gui/GUIBaseObject.h"

namespace qorgame
{

class CStaticObject3D;

class CGUIProgressBarEx : public CGUIBaseObject
{
public:
    explicit CGUIProgressBarEx(CGUIBaseObject* parent = nullptr);
    // The base widget's copy (under the source's parent) and clones of the models.
    CGUIProgressBarEx(const CGUIProgressBarEx& other);
    CGUIProgressBarEx& operator=(const CGUIProgressBarEx& other);
    ~CGUIProgressBarEx() override;

protected:
    // The widget's XML, then "Property" with "Background", "Bar" and "Foreground" (each by "LoadName", load flags
    // plus 9). A model that fails is logged and dropped and the result is false, but the others are still read.
    bool LoadProperty(TiXmlElement* element, bool root, uint32_t flags) override;

public:
    using CGUIBaseObject::Load;
    // The first "ProgressBarEx" element of the file; false with "No load xml file %s".
    bool Load(const wchar_t* file, uint32_t flags) override;
    // Clamped to 0..1; the bar's x scale follows it.
    virtual void SetProgress(float progress);
    virtual float GetProgress() { return m_fProgress; }

    bool Render() override;
    void SetVisible(bool visible) override;
    void SetAlpha(float alpha) override;
    void SetPosition3D(const Vec3f& position) override;
    void SetWorldMatrix3D(const Mat4f& matrix) override;

    CStaticObject3D* GetBar() const { return m_pBar.get(); }
    CStaticObject3D* GetBackground() const { return m_pBackground.get(); }
    CStaticObject3D* GetForeground() const { return m_pForeground.get(); }

private:
    template <typename F> void ForEachModel(F f);

    std::unique_ptr<CStaticObject3D> m_pBackground;
    std::unique_ptr<CStaticObject3D> m_pBar;
    std::unique_ptr<CStaticObject3D> m_pForeground;
    float m_fProgress = 1.0f;
};

} // namespace qorgame
