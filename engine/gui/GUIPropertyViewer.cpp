#include "gui/GUIPropertyViewer.h"

#include <cstdio>

#include "gui/GUIBackground.h"
#include "gui/GUIButton.h"
#include "gui/GUICheckBox.h"
#include "gui/GUIExtensionLink.h"
#include "gui/GUILabel.h"
#include "objects/BaseTriggerObject.h"
#include "objects/ObjectInput.h"
#include "input/BaseInputMouse.h"

namespace qorgame
{

namespace
{

template <typename T> const T* Get(const View::Bound& value)
{
    const T* const* p = std::get_if<const T*>(&value);
    return p != nullptr ? *p : nullptr;
}

// The bound pointer of a view's own copy: the pointer to alternative I of `owned` is alternative I of the result.
// Built alternative by alternative rather than through std::visit, whose result table g++ cannot see initialised.
template <size_t I = 1> View::Bound PointTo(const View::Owned& owned)
{
    static_assert(std::variant_size_v<View::Owned> == std::variant_size_v<View::Bound>);
    if constexpr (I == std::variant_size_v<View::Owned>)
    {
        return View::Bound();
    }
    else
    {
        if (const auto* value = std::get_if<I>(&owned))
        {
            return View::Bound(std::in_place_index<I>, value);
        }
        return PointTo<I + 1>(owned);
    }
}

// Views own their clones; these open the copy constructors the widgets keep for their own kind.
class CClonedButton : public CGUIButton
{
public:
    explicit CClonedButton(const CGUIButton& other) : CGUIButton(other) {}
};

class CClonedCheckBox : public CGUICheckBox
{
public:
    explicit CClonedCheckBox(const CGUICheckBox& other) : CGUICheckBox(other) {}
};

} // namespace

bool View::Accepts(ViewType type, const Bound& value)
{
    switch (type)
    {
        case VIEW_TEXTURE:
            return std::holds_alternative<const qorcore::CTexture*>(value);
        case VIEW_POSITION:
            return std::holds_alternative<const Vec3f*>(value);
        case VIEW_TEXT:
            return std::holds_alternative<const std::wstring*>(value);
        case VIEW_INT:
            return std::holds_alternative<const int32_t*>(value);
        case VIEW_FLOAT:
        case VIEW_PROGRESS:
        case VIEW_ALPHA:
        case VIEW_MAX_ALPHA:
        case VIEW_PROGRESS_EX:
            return std::holds_alternative<const float*>(value);
        case VIEW_COLOR_TEXT:
        case VIEW_COLOR_EFFECT:
            return std::holds_alternative<const uint32_t*>(value);
        case VIEW_NONE:
            return true;
        case VIEW_CHECK:
        case VIEW_ENABLE:
        case VIEW_VISIBLE:
        case VIEW_HIDDEN:
            return std::holds_alternative<const bool*>(value);
    }
    return false;
}

View::View(Bound value, ViewType type, CGUIBaseObject* widget, bool draw, bool clone, bool refresh)
    : m_Value(value), m_eType(type), m_pWidget(widget), m_bDraw(draw), m_bRefresh(refresh)
{
    m_bRefreshBeforeInput = type == VIEW_POSITION || type == VIEW_TEXT || type == VIEW_INT || type == VIEW_FLOAT ||
                            type == VIEW_VISIBLE || type == VIEW_HIDDEN;
    CloneObject(clone);
}

View::View(Owned value, ViewType type, CGUIBaseObject* widget, bool draw, bool clone)
    : View(Bound(), type, widget, draw, clone, false)
{
    m_Owned = std::move(value);
    m_Value = PointTo(m_Owned);
    m_bRefresh = !ObjectCloned();
}

View::~View() = default;

void View::CloneObject(bool clone)
{
    if (!clone || m_pWidget == nullptr)
    {
        return;
    }
    if (auto* button = dynamic_cast<CGUIButton*>(m_pWidget))
    {
        m_pClone = std::make_unique<CClonedButton>(*button);
    }
    else if (auto* label = dynamic_cast<CGUILabel*>(m_pWidget))
    {
        m_pClone = std::make_unique<CGUILabel>(*label);
    }
    else if (auto* check = dynamic_cast<CGUICheckBox*>(m_pWidget))
    {
        m_pClone = std::make_unique<CClonedCheckBox>(*check);
    }
    else if (auto* background = dynamic_cast<CGUIBackground*>(m_pWidget))
    {
        m_pClone = std::make_unique<CGUIBackground>(*background);
    }
    if (m_pClone)
    {
        m_pWidget = m_pClone.get();
    }
}

void View::WriteText(const std::wstring& text)
{
    if (auto* button = dynamic_cast<CGUIButton*>(m_pWidget))
    {
        button->SetText(text.c_str());
    }
    else if (auto* label = dynamic_cast<CGUILabel*>(m_pWidget))
    {
        label->SetText(text.c_str());
    }
}

void View::RefreshValue()
{
    if (m_pWidget == nullptr)
    {
        return;
    }
    switch (m_eType)
    {
        case VIEW_TEXTURE:
            if (const qorcore::CTexture* texture = Get<qorcore::CTexture>(m_Value))
            {
                if (auto* button = dynamic_cast<CGUIButton*>(m_pWidget))
                {
                    for (int32_t skin = 0; skin <= 4; ++skin)
                    {
                        button->SetTexture(skin, *texture, false);
                    }
                }
                else if (auto* background = dynamic_cast<CGUIBackground*>(m_pWidget))
                {
                    background->SetTexture(0, *texture, false);
                }
            }
            break;
        case VIEW_POSITION:
            if (const Vec3f* position = Get<Vec3f>(m_Value))
            {
                m_pWidget->SetPosition3D(*position);
            }
            break;
        case VIEW_TEXT:
            if (const std::wstring* text = Get<std::wstring>(m_Value))
            {
                WriteText(*text);
            }
            break;
        case VIEW_INT:
            if (const int32_t* number = Get<int32_t>(m_Value))
            {
                WriteText(std::to_wstring(*number));
            }
            break;
        case VIEW_FLOAT:
            if (const float* number = Get<float>(m_Value))
            {
                char text[64];
                std::snprintf(text, sizeof(text), "%.2f", static_cast<double>(*number));
                WriteText(std::wstring(text, text + std::char_traits<char>::length(text)));
            }
            break;
        case VIEW_COLOR_TEXT:
        case VIEW_COLOR_EFFECT:
            if (const uint32_t* color = Get<uint32_t>(m_Value))
            {
                if (auto* label = dynamic_cast<CGUILabel*>(m_pWidget))
                {
                    if (m_eType == VIEW_COLOR_TEXT)
                    {
                        label->SetColorText(*color);
                    }
                    else
                    {
                        label->SetColorEffectText(*color);
                    }
                }
            }
            break;
        case VIEW_PROGRESS:
        case VIEW_PROGRESS_EX:
            if (const float* progress = Get<float>(m_Value))
            {
                const SGUIExtensionLink* link = GetGUIExtensionLink();
                if (link != nullptr && link->setProgress != nullptr)
                {
                    link->setProgress(m_pWidget, m_eType, *progress);
                }
            }
            break;
        case VIEW_ALPHA:
            if (const float* alpha = Get<float>(m_Value))
            {
                m_pWidget->SetAlpha(*alpha);
            }
            break;
        case VIEW_MAX_ALPHA:
            if (const float* alpha = Get<float>(m_Value))
            {
                m_pWidget->SetMaxAlpha(*alpha);
            }
            break;
        case VIEW_NONE:
            break;
        case VIEW_CHECK:
            if (const bool* check = Get<bool>(m_Value))
            {
                if (auto* box = dynamic_cast<CGUICheckBox*>(m_pWidget))
                {
                    box->SetCheck(*check);
                }
            }
            break;
        case VIEW_ENABLE:
            if (const bool* enable = Get<bool>(m_Value))
            {
                m_pWidget->SetEnable(*enable);
            }
            break;
        case VIEW_VISIBLE:
        case VIEW_HIDDEN:
            if (const bool* visible = Get<bool>(m_Value))
            {
                m_pWidget->SetVisible(m_eType == VIEW_VISIBLE ? *visible : !*visible);
            }
            break;
    }
    m_pWidget->SetActiv(m_bActive);
    m_pWidget->SetDown(m_bDown);
}

void View::Render()
{
    if (!m_bVisible || m_pWidget == nullptr)
    {
        return;
    }
    if (m_bRefresh)
    {
        RefreshValue();
    }
    if (!m_bDraw)
    {
        return;
    }
    if (m_eType == VIEW_VISIBLE || m_eType == VIEW_HIDDEN)
    {
        m_pWidget->Render();
    }
    else
    {
        m_pWidget->RenderAlways();
    }
}

void View::SetAlpha(float alpha)
{
    if (m_pWidget != nullptr)
    {
        m_pWidget->SetAlpha(alpha);
    }
}

void View::SetMaxAlpha(float alpha)
{
    if (m_pWidget != nullptr)
    {
        m_pWidget->SetMaxAlpha(alpha);
    }
}

void View::SetScaleX(float x)
{
    if (m_pWidget != nullptr)
    {
        m_pWidget->SetScaleX(x);
    }
}

void View::SetScaleY(float y)
{
    if (m_pWidget != nullptr)
    {
        m_pWidget->SetScaleY(y);
    }
}

void View::SetScaleZ(float z)
{
    if (m_pWidget != nullptr)
    {
        m_pWidget->SetScaleZ(z);
    }
}

void View::SetScale(const Vec3f& scale)
{
    if (m_pWidget != nullptr)
    {
        m_pWidget->SetScale(scale);
    }
}

void View::SetPosition(const Vec3f& position)
{
    if (m_pWidget != nullptr)
    {
        m_pWidget->SetPosition3D(position);
    }
}

void View::SetWorldMatrix3D(const Mat4f& matrix)
{
    if (m_pWidget != nullptr)
    {
        m_pWidget->SetWorldMatrix3D(matrix);
    }
}

bool View::Load(uint32_t flags)
{
    if (m_pClone)
    {
        m_pClone->Load(flags);
    }
    return true;
}

bool View::UnLoad(uint32_t flags)
{
    if (m_pClone)
    {
        m_pClone->UnLoad(flags);
    }
    return true;
}

CGUIPropertyViewer<void*>::CGUIPropertyViewer(void* originalData) : m_pOriginalData(originalData) {}

CGUIPropertyViewer<void*>::~CGUIPropertyViewer()
{
    Clear();
}

View* CGUIPropertyViewer<void*>::AddBound(View::Bound value, View::ViewType type, CGUIBaseObject* widget, bool draw,
                                          bool clone, bool refresh)
{
    if (!View::Accepts(type, value))
    {
        return nullptr;
    }
    m_Views.push_back(std::make_unique<View>(value, type, widget, draw, clone, refresh));
    m_Views.back()->RefreshValue();
    return m_Views.back().get();
}

View* CGUIPropertyViewer<void*>::AddOwned(View::Owned value, View::ViewType type, CGUIBaseObject* widget, bool draw,
                                          bool clone)
{
    if (!View::Accepts(type, PointTo(value)))
    {
        return nullptr;
    }
    m_Views.push_back(std::make_unique<View>(std::move(value), type, widget, draw, clone));
    View* view = m_Views.back().get();
    if (!view->DoRefreshValue())
    {
        view->RefreshValue();
    }
    return view;
}

void CGUIPropertyViewer<void*>::RefreshValue()
{
    for (const auto& view : m_Views)
    {
        view->RefreshValue();
    }
}

void CGUIPropertyViewer<void*>::Clear()
{
    m_Views.clear();
}

bool CGUIPropertyViewer<void*>::Load(uint32_t flags)
{
    for (const auto& view : m_Views)
    {
        view->Load(flags);
    }
    return true;
}

bool CGUIPropertyViewer<void*>::UnLoad(uint32_t flags)
{
    for (const auto& view : m_Views)
    {
        view->UnLoad(flags);
    }
    return true;
}

bool CGUIPropertyViewer<void*>::Render()
{
    for (const auto& view : m_Views)
    {
        if (m_bPositionSet)
        {
            view->SetPosition(m_vViewerPosition);
        }
        view->Render();
    }
    return true;
}

void CGUIPropertyViewer<void*>::Dispatch(View& view, uint32_t bits, CMouseCursor* cursor)
{
    CGUIBaseObject& widget = *view.GetWidget();
    if ((bits & kGuiMouseMove) != 0)
    {
        view.SetActive(true);
        m_bActive = true;
        widget.MouseMove(this, cursor);
    }
    if ((bits & kGuiMouseClick) != 0)
    {
        widget.MouseDown(this, cursor);
    }
    if ((bits & kGuiMouseUp) != 0)
    {
        widget.MouseUp(this, cursor);
    }
    if ((bits & kGuiMousePressed) != 0)
    {
        view.SetDown(true);
        widget.MousePressed(this, cursor);
    }
    if ((bits & kGuiMousePressedTime) != 0)
    {
        view.SetDown(true);
        widget.MousePressedTime(this, cursor);
    }
    if ((bits & kGuiMouseDBClick) != 0)
    {
        widget.MouseDBClick(this, cursor);
    }
    if ((bits & kGuiMouseRUp) != 0)
    {
        widget.MouseRUp(this, cursor);
    }
    if ((bits & kGuiMouseClickNoClient) != 0)
    {
        widget.MouseClickNoClient(this, cursor);
    }
    if ((bits & kGuiNoFocus) != 0)
    {
        widget.NoFocus(this, cursor);
    }
}

int32_t CGUIPropertyViewer<void*>::Update(float, CMouseCursor* cursor)
{
    if (cursor == nullptr || !m_bViewerVisible)
    {
        return 1;
    }
    if (m_Views.empty())
    {
        return 0;
    }
    for (auto it = m_Views.rbegin(); it != m_Views.rend(); ++it)
    {
        View& view = **it;
        CGUIBaseObject* widget = view.GetWidget();
        if (widget == nullptr)
        {
            continue;
        }
        widget->SetPosition3D(m_vViewerPosition);
        CBaseTriggerObject* trigger = widget->GetTrigger();
        if (!view.GetVisible() || !view.DoRender() || trigger == nullptr)
        {
            continue;
        }
        if (view.DoRefreshValue() && view.DoRefreshBeforeInput())
        {
            view.RefreshValue();
        }
        uint32_t bits = 0;
        if (widget->GetEnable() && widget->GetVisible())
        {
            const qormath::Vec2<float> point = GetCursorPosition(cursor);
            Vec3f position(point.x, point.y, 0.0f);
            trigger->HandleMouse(position);
            bits = trigger->GetEvent();
            view.SetActive(false);
            view.SetDown(false);
        }
        if ((bits & kGuiConsumed) == 0 && widget->GetAlpha() != 0.0f)
        {
            Dispatch(view, bits, cursor);
        }
    }
    return 0;
}

void CGUIPropertyViewer<void*>::SetVisible(bool visible)
{
    m_bViewerVisible = visible;
    for (const auto& view : m_Views)
    {
        view->SetVisible(visible);
    }
}

void CGUIPropertyViewer<void*>::SetAlpha(float alpha)
{
    for (const auto& view : m_Views)
    {
        view->SetAlpha(alpha);
    }
}

void CGUIPropertyViewer<void*>::SetMaxAlpha(float alpha)
{
    for (const auto& view : m_Views)
    {
        view->SetMaxAlpha(alpha);
    }
}

void CGUIPropertyViewer<void*>::SetPosition3D(const Vec3f& position)
{
    m_vViewerPosition = position;
    m_bPositionSet = true;
}

void CGUIPropertyViewer<void*>::SetPositionX3D(float x)
{
    m_vViewerPosition.x = x;
    m_bPositionSet = true;
}

void CGUIPropertyViewer<void*>::SetPositionY3D(float y)
{
    m_vViewerPosition.y = y;
    m_bPositionSet = true;
}

void CGUIPropertyViewer<void*>::SetPositionZ3D(float z)
{
    m_vViewerPosition.z = z;
    m_bPositionSet = true;
}

void CGUIPropertyViewer<void*>::SetScaleX(float x)
{
    for (const auto& view : m_Views)
    {
        view->SetScaleX(x);
    }
}

void CGUIPropertyViewer<void*>::SetScaleY(float y)
{
    for (const auto& view : m_Views)
    {
        view->SetScaleY(y);
    }
}

void CGUIPropertyViewer<void*>::SetScaleZ(float z)
{
    for (const auto& view : m_Views)
    {
        view->SetScaleZ(z);
    }
}

void CGUIPropertyViewer<void*>::SetScale(float x, float y, float z)
{
    SetScale(Vec3f(x, y, z));
}

void CGUIPropertyViewer<void*>::SetScale(const Vec3f& scale)
{
    for (const auto& view : m_Views)
    {
        view->SetScale(scale);
    }
}

void CGUIPropertyViewer<void*>::SetWorldMatrix3D(const Mat4f& matrix)
{
    for (const auto& view : m_Views)
    {
        view->SetWorldMatrix3D(matrix);
    }
}

void CGUIPropertyViewer<void*>::ClearState()
{
    CGUIBaseObject::ClearState();
    for (const auto& view : m_Views)
    {
        if (view->GetWidget() != nullptr)
        {
            view->GetWidget()->ClearState();
        }
        view->SetActive(false);
        view->SetDown(false);
    }
}

} // namespace qorgame
