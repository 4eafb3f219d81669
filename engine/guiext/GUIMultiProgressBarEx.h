#pragma once
// The side-by-side multi-segment bar: segment bars laid one after another along x, each scaled to its share of the
// total, inside a frame of a left cap, a middle piece stretched to the filled length and a right cap moved to its
// end. The full length is the x distance between the last two points of a spline from the point file beside the
// model file. Alpha and visibility stay with the widget, not its models. Main thread only.
//
// The bar owns its models once: a reload frees the models it replaces, and a copy gets clones of its own.

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "gui/GUIBaseObject.h"

namespace qorgame
{

class CStaticObject3D;
class CPointObject3D;

class CGUIMultiProgressBarEx : public CGUIBaseObject
{
public:
    static constexpr int _countPieces = 3;

    explicit CGUIMultiProgressBarEx(CGUIBaseObject* parent = nullptr);
    // The base widget's copy (under the source's parent) with clones of every model.
    CGUIMultiProgressBarEx(const CGUIMultiProgressBarEx& other);
    CGUIMultiProgressBarEx& operator=(const CGUIMultiProgressBarEx& other);
    ~CGUIMultiProgressBarEx() override;

protected:
    // The widget's XML, then "Property": "Background" (its "LoadName" plus "_L", "_M" and "_R" make the frame),
    // every "Bar", and "SplineMaxSize". Loading stops with false at the first model that fails.
    bool LoadProperty(TiXmlElement* element, bool root, uint32_t flags) override;

public:
    using CGUIBaseObject::Load;
    // The first "MultiProgressBar" element of the file; false with "No load xml file %s".
    bool Load(const wchar_t* file, uint32_t flags) override;

    // The (bar index, amount) entries and the total; the frame's middle is stretched to fill × the full length and
    // the right cap moved to its end.
    virtual void SetProgress(const std::vector<std::pair<int, unsigned int>>& entries, int total, float fill);

    // The frame; the bars only while the total is positive.
    bool Render() override;
    void SetPosition3D(const Vec3f& position) override;

    CStaticObject3D* GetPiece(int index) const { return m_pPieces[static_cast<size_t>(index)].get(); }
    size_t GetBarCount() const { return m_Bars.size(); }
    CStaticObject3D* GetBar(size_t index) const { return m_Bars[index].get(); }
    CPointObject3D* GetSpline() const { return m_pSpline.get(); }
    float GetMaxSize() const { return m_fMaxSize; }

private:
    void ReleaseModels();
    void PlaceRightPiece();

    std::array<std::unique_ptr<CStaticObject3D>, _countPieces> m_pPieces;
    std::vector<std::unique_ptr<CStaticObject3D>> m_Bars;
    std::unique_ptr<CPointObject3D> m_pSpline;
    float m_fMaxSize = 0.0f;
    float m_fFill = 1.0f;
    int m_iTotal = 0;
    std::vector<std::pair<int, unsigned int>> m_Entries;
};

} // namespace qorgame
