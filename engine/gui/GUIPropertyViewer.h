#pragma once
// The property viewer: shows program values through existing widgets without a form of its own. Each entry (a View)
// binds a value to a widget and writes the value into the widget, once or on every frame before drawing. The viewer
// owns its views, draws them in order at one common position and feeds the mouse to their widgets, so a viewed
// button or check box still reacts; the widgets' commands then receive the viewer. Main thread only.
//
// A value is bound with its type: each view type accepts one value type (a texture, a position, a wide text, an
// int, a float, a colour, a flag; type 11 any), and a binding of another type is refused. A view either watches the
// caller's value or keeps its own copy of it; a view asked to clone keeps its own copy of the widget (push button,
// label, check box or background, in that order of trial). Views and viewers are not copied.

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "gui/GUIBaseObject.h"
#include "render/Texture.h"

namespace qorgame
{

class View
{
public:
    enum ViewType : int32_t
    {
        VIEW_TEXTURE = 1,
        VIEW_POSITION = 2,
        VIEW_TEXT = 3,
        VIEW_INT = 4,
        VIEW_FLOAT = 5,
        VIEW_COLOR_TEXT = 6,
        VIEW_COLOR_EFFECT = 7,
        VIEW_PROGRESS = 8,
        VIEW_ALPHA = 9,
        VIEW_MAX_ALPHA = 10,
        VIEW_NONE = 11,
        VIEW_CHECK = 12,
        VIEW_ENABLE = 13,
        VIEW_VISIBLE = 14,
        VIEW_HIDDEN = 15,
        VIEW_PROGRESS_EX = 16,
    };
    // A pointer to the value of one of the bindable types, or nothing.
    using Bound = std::variant<std::monostate, const qorcore::CTexture*, const Vec3f*, const std::wstring*,
                               const int32_t*, const float*, const uint32_t*, const bool*>;
    using Owned = std::variant<std::monostate, qorcore::CTexture, Vec3f, std::wstring, int32_t, float, uint32_t, bool>;

    // Whether the type takes that kind of value (type 11 takes any, even none).
    static bool Accepts(ViewType type, const Bound& value);

    // Watches the caller's value (not owned); refreshed every frame when refresh is set.
    View(Bound value, ViewType type, CGUIBaseObject* widget, bool draw, bool clone, bool refresh);
    // Keeps its own copy of the value; rewritten every frame only when the widget is not cloned.
    View(Owned value, ViewType type, CGUIBaseObject* widget, bool draw, bool clone);
    View(const View&) = delete;
    View& operator=(const View&) = delete;
    ~View();

    // Writes the value into the widget by the view type, then the hover and pressed state.
    void RefreshValue();
    // Nothing while invisible or without a widget; refreshes when asked; draws when asked (types 14 and 15 with the
    // widget's own visibility, the others with it forced on for the call).
    void Render();

    bool GetVisible() const { return m_bVisible; }
    void SetVisible(bool visible) { m_bVisible = visible; }
    bool DoRender() const { return m_bDraw; }
    bool DoRefreshValue() const { return m_bRefresh; }
    bool DoRefreshBeforeInput() const { return m_bRefreshBeforeInput; }
    bool ObjectCloned() const { return m_pClone != nullptr; }
    bool OwnsValue() const { return !std::holds_alternative<std::monostate>(m_Owned); }
    ViewType GetViewType() const { return m_eType; }
    CGUIBaseObject* GetWidget() const { return m_pWidget; }
    bool GetActive() const { return m_bActive; }
    bool GetDown() const { return m_bDown; }
    void SetActive(bool active) { m_bActive = active; }
    void SetDown(bool down) { m_bDown = down; }

    void SetAlpha(float alpha);
    void SetMaxAlpha(float alpha);
    void SetScaleX(float x);
    void SetScaleY(float y);
    void SetScaleZ(float z);
    void SetScale(const Vec3f& scale);
    void SetPosition(const Vec3f& position);
    void SetWorldMatrix3D(const Mat4f& matrix);
    // A cloned widget's only; true.
    bool Load(uint32_t flags);
    bool UnLoad(uint32_t flags);

private:
    void CloneObject(bool clone);
    void WriteText(const std::wstring& text);

    Bound m_Value;
    ViewType m_eType;
    CGUIBaseObject* m_pWidget = nullptr;
    Owned m_Owned;
    std::unique_ptr<CGUIBaseObject> m_pClone;
    bool m_bVisible = true;
    bool m_bDraw = false;
    bool m_bRefresh = false;
    bool m_bRefreshBeforeInput = false;
    bool m_bActive = false;
    bool m_bDown = false;
};

template <typename T> class CGUIPropertyViewer;

// The viewer over values of any bindable type.
template <> class CGUIPropertyViewer<void*> : public CGUIBaseObject
{
public:
    CGUIPropertyViewer(const CGUIPropertyViewer&) = delete;
    CGUIPropertyViewer& operator=(const CGUIPropertyViewer&) = delete;
    ~CGUIPropertyViewer() override;

    // Appends a view watching the value and writes the value once; null, nothing added, when the view type does
    // not take that type of value.
    template <typename T>
    View* AddView(const T* value, View::ViewType type, CGUIBaseObject* widget, bool draw, bool clone, bool refresh)
    {
        return AddBound(View::Bound(value), type, widget, draw, clone, refresh);
    }
    // A view of type 11 binds nothing.
    View* AddView(View::ViewType type, CGUIBaseObject* widget, bool draw, bool clone, bool refresh)
    {
        return AddBound(View::Bound(), type, widget, draw, clone, refresh);
    }
    // Appends a view over its own copy of the value; written once unless it rewrites every frame. Null when the
    // type does not take the value.
    template <typename T>
    View* AddViewCopy(const T& value, View::ViewType type, CGUIBaseObject* widget, bool draw, bool clone)
    {
        return AddOwned(View::Owned(value), type, widget, draw, clone);
    }

    void RefreshValue();
    void Clear();
    void* GetOriginalData() const { return m_pOriginalData; }
    size_t GetCountViews() const { return m_Views.size(); }
    View* GetView(size_t index) const { return index < m_Views.size() ? m_Views[index].get() : nullptr; }

    using CGUIBaseObject::Load;
    bool Load(uint32_t flags) override;
    bool UnLoad(uint32_t flags) override;
    // Each view at the viewer's position (when one was set), drawn in order; true.
    bool Render() override;
    // The mouse into each visible drawn view's widget, last view first; 1 without a cursor or while hidden.
    int32_t Update(float dt, CMouseCursor* cursor) override;
    void SetVisible(bool visible) override;
    bool GetVisible() override { return m_bViewerVisible; }
    void SetAlpha(float alpha) override;
    void SetMaxAlpha(float alpha) override;
    void SetPosition3D(const Vec3f& position) override;
    void SetPositionX3D(float x) override;
    void SetPositionY3D(float y) override;
    void SetPositionZ3D(float z) override;
    Vec3f GetPosition3D() override { return m_vViewerPosition; }
    void SetScaleX(float x) override;
    void SetScaleY(float y) override;
    void SetScaleZ(float z) override;
    void SetScale(float x, float y, float z) override;
    void SetScale(const Vec3f& scale) override;
    void SetWorldMatrix3D(const Mat4f& matrix) override;
    void ClearState() override;

protected:
    explicit CGUIPropertyViewer(void* originalData);

private:
    View* AddBound(View::Bound value, View::ViewType type, CGUIBaseObject* widget, bool draw, bool clone, bool refresh);
    View* AddOwned(View::Owned value, View::ViewType type, CGUIBaseObject* widget, bool draw, bool clone);
    // Runs the widget's handlers of the frame's bits with the viewer as the object.
    void Dispatch(View& view, uint32_t bits, CMouseCursor* cursor);

    std::vector<std::unique_ptr<View>> m_Views;
    void* m_pOriginalData = nullptr;
    Vec3f m_vViewerPosition;
    bool m_bPositionSet = false;
    bool m_bViewerVisible = false;
};

// The exported viewer; the owner data is handed back by GetOriginalData and never read.
class CGUIPropertyViewerVoid : public CGUIPropertyViewer<void*>
{
public:
    explicit CGUIPropertyViewerVoid(void* originalData = nullptr) : CGUIPropertyViewer<void*>(originalData) {}
};

} // namespace qorgame
