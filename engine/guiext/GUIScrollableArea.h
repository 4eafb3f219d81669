#pragma once
// A form whose children move together inside a fixed view rectangle over a larger content rectangle. Both
// rectangles come from a three-point spline model ("Spline" named "PosSizeSpline": point 0 the origin, point 1 the
// view corner, point 2 the content corner); four optional edge models ("Model" named "AlphaTop", "AlphaBottom",
// "AlphaLeft", "AlphaRight") are drawn before the children and mask what scrolls out of the view. The owner sets the
// scroll position as two fractions in [0, 1]; every child is placed at the origin plus the scroll offset. Rectangles
// lie in the interface plane (x to the right, z upward). The scroll view and the tree view derive from it. Main
// thread only.

#include <cstdint>
#include <memory>

#include "gui/GUIForm.h"

namespace qorgame
{

class CPointObject3D;
class CStaticObject3D;

class CGUIScrollableArea : public CGUIForm
{
public:
    // The edge models, in their drawing order.
    enum : int
    {
        EDGE_TOP = 0,
        EDGE_BOTTOM = 1,
        EDGE_LEFT = 2,
        EDGE_RIGHT = 3,
        EDGE_COUNT = 4,
    };

    CGUIScrollableArea();
    explicit CGUIScrollableArea(CGUIBaseObject* parent);
    // The form part and every field; the spline and the edge models cloned, so a copy never shares them.
    CGUIScrollableArea(const CGUIScrollableArea& other);
    CGUIScrollableArea& operator=(const CGUIScrollableArea& other);
    ~CGUIScrollableArea() override;

    // Clamped into [0, 1]; the offset on that axis becomes max (content − view, 0) × fraction and every child is
    // placed at the origin plus the offset.
    virtual void SetScrollX(float fraction);
    virtual void SetScrollZ(float fraction);
    float GetScrollX() const { return m_fScrollX; }
    float GetScrollZ() const { return m_fScrollZ; }
    float GetClientHeight() const { return m_ViewRect.height; }

    // While the mouse lies inside the view rectangle (border included) the widget's own update; otherwise 0 and
    // neither the area nor its children are updated.
    int32_t Update(float dt, CMouseCursor* cursor) override;
    // Depth test on (previous state pushed), the edge models, the children, the depth test restored.
    bool Render() override;
    // The base operation, then the area's temp matrix to each edge model.
    void SetWorldMatrix3D(const Mat4f& matrix) override;
    bool Release(int32_t mode) override;

    const qormath::Rect2<float>& GetViewRect() const { return m_ViewRect; }
    const qormath::Rect2<float>& GetContentRect() const { return m_ContentRect; }
    const Vec3f& GetScrollOrigin() const { return m_vScrollOrigin; }
    const Vec3f& GetScrollOffset() const { return m_vScrollOffset; }
    CPointObject3D* GetSpline() const { return m_pSpline.get(); }
    CStaticObject3D* GetEdge(int index) const { return m_pEdges[index].get(); }
    bool GetEdgeElementMissing() const { return m_bEdgeElementMissing; }

protected:
    // The form's XML, then the spline ("Spline load." and false when its element is missing or incomplete), the
    // edge models, the rectangles from the spline's first three points ("GUIScrolleble initialization." when there
    // are fewer), and every child re-anchored at the origin. A second load frees what the first loaded.
    bool LoadProperty(TiXmlElement* element, bool root, uint32_t flags) override;
    using CGUIForm::LoadProperty;
    void UpdateTempMatrix() override;

    // The first child of parent with this element name (ignoring case) whose "Name" (attribute name ignoring case)
    // equals name exactly; null when none.
    static TiXmlElement* FindComponent(TiXmlElement* parent, const char* element, const char* name);
    // Places every child at the origin plus the offset.
    void PlaceChildren();
    void ReleaseParts();
    void EdgesFollowMatrix();

    qormath::Rect2<float> m_ViewRect;
    qormath::Rect2<float> m_ContentRect;
    Vec3f m_vScrollOrigin;
    Vec3f m_vScrollOffset;
    float m_fScrollX = 0.0f;
    float m_fScrollZ = 0.0f;
    std::unique_ptr<CPointObject3D> m_pSpline;
    bool m_bEdgeElementMissing = false;
    std::unique_ptr<CStaticObject3D> m_pEdges[EDGE_COUNT];
};

} // namespace qorgame
