#pragma once
// The multi-segment progress bar: a total made of up to five coloured parts, each drawn with its own filling model.
// One mask model, placed along the bar by a point-set spline, is drawn before each filling with alpha truncation and
// scaled to the part of the total beyond the running sum up to that segment, so the segments follow one another
// along the bar. Main thread only.
//
// The bar owns its models once: a reload frees the models it replaces, and a copy gets clones of its own.

#include <cstdint>
#include <memory>
#include <vector>

#include "gui/GUIBaseObject.h"

namespace qorgame
{

class CStaticObject3D;
class CPointObject3D;
class CGUIRichTextBox;

// A total and up to five {segment index, value} pairs; an index of -1 names no segment.
struct MultiProgress
{
    static constexpr int kPairs = 5;
    int total = 0;
    struct SPair
    {
        int index = -1;
        int value = 0;
    } pairs[kPairs];
};

class CGUIMultiProgressBar : public CGUIBaseObject
{
public:
    struct SSegment
    {
        std::unique_ptr<CStaticObject3D> filling;
        std::unique_ptr<CGUIRichTextBox> text;
        int value = 0;
    };

    explicit CGUIMultiProgressBar(CGUIBaseObject* parent = nullptr);
    // The base widget's copy (under the source's parent) with clones of every model and text box.
    CGUIMultiProgressBar(const CGUIMultiProgressBar& other);
    CGUIMultiProgressBar& operator=(const CGUIMultiProgressBar& other);
    ~CGUIMultiProgressBar() override;

protected:
    // The widget's XML, then "Property": "ProgressBack", every "FillingModel" (a segment each), "AplhaRight" (the
    // mask), "SplineAlhpa" (from the point file beside the model file), "Style" for every segment's text box, and
    // "Render2D". False with "Load label property." (null element), "Init base class." or without "Property".
    bool LoadProperty(TiXmlElement* element, bool root, uint32_t flags) override;
    // The mask only.
    void SetRender2D(bool render2D) override;

public:
    using CGUIBaseObject::Load;
    // The first "MultiProgressBar" element of the file; false with "No load xml file %s".
    bool Load(const wchar_t* file, uint32_t flags) override;

    // Every value back to 0, then each pair naming an existing segment sets its value and is listed in the order.
    virtual void SetProgress(const MultiProgress& progress);

    // With a total of 0 or less only the base widget draws.
    bool Render() override;
    void SetPosition3D(const Vec3f& position) override;

    CStaticObject3D* GetBackground() const { return m_pBackground.get(); }
    CStaticObject3D* GetMask() const { return m_pMask.get(); }
    CPointObject3D* GetSpline() const { return m_pSpline.get(); }
    size_t GetSegmentCount() const { return m_Segments.size(); }
    const SSegment& GetSegment(size_t index) const { return m_Segments[index]; }
    const std::vector<int>& GetOrder() const { return m_Order; }
    int GetTotal() const { return m_iTotal; }

private:
    void ReleaseModels();

    std::unique_ptr<CStaticObject3D> m_pBackground;
    std::unique_ptr<CStaticObject3D> m_pMask;
    std::unique_ptr<CPointObject3D> m_pSpline;
    std::vector<SSegment> m_Segments;
    std::vector<int> m_Order;
    int m_iTotal = 0;
};

} // namespace qorgame
