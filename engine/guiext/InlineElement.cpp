#include "guiext/InlineElement.h"

#include <algorithm>
#include <cmath>

#include "objects/ObjectInput.h"
#include "objects/ObjectRenderSystem.h"

namespace qorgame
{

bool GetMouseInterfacePoint(CMouseCursor* cursor, float& x, float& z)
{
    qorcore::CBaseRenderSystem* renderSystem = GetObjectRenderSystem();
    if ((cursor == nullptr && GetObjectMouse() == nullptr) || renderSystem == nullptr)
    {
        return false;
    }
    const qormath::Vec2<float> m = GetCursorPosition(cursor);
    x = renderSystem->Convert2DToX3D(m.x, 0);
    z = renderSystem->Convert2DToZ3D(m.y, 0);
    return true;
}

CInlineElement::CInlineElement() : CGUIBaseObject(nullptr) {}

CInlineElement::CInlineElement(const CInlineElement& other) : CGUIBaseObject(other)
{
    *this = other;
}

CInlineElement& CInlineElement::operator=(const CInlineElement& other)
{
    if (this != &other)
    {
        CGUIBaseObject::operator=(other);
        m_pHolder = other.m_pHolder;
        m_eType = other.m_eType;
        m_Rect = other.m_Rect;
        m_Rect.width = std::fabs(m_Rect.right - m_Rect.left);
        m_Rect.height = std::fabs(m_Rect.top - m_Rect.bottom);
        m_pOnClick = other.m_pOnClick;
        m_pOnRightClick = other.m_pOnRightClick;
        m_pOnSelect = other.m_pOnSelect;
        m_pOnDeleteChar = other.m_pOnDeleteChar;
        m_bEditable = other.m_bEditable;
        m_bSelectable = other.m_bSelectable;
        m_bHovered = other.m_bHovered;
        m_fElementAlpha = other.m_fElementAlpha;
    }
    return *this;
}

qormath::Rect2<float> CInlineElement::GetRect() const
{
    qormath::Rect2<float> r = m_Rect;
    r.width = std::fabs(r.right - r.left);
    r.height = std::fabs(r.top - r.bottom);
    return r;
}

void CInlineElement::SetHeight(float height)
{
    m_Rect.height = height;
    m_Rect.bottom = m_Rect.top - height;
}

void CInlineElement::SetLeft(float x)
{
    const float width = GetWidth();
    m_Rect.left = x;
    m_Rect.right = x + width;
}

void CInlineElement::SetRight(float x)
{
    const float width = GetWidth();
    m_Rect.right = x;
    m_Rect.left = x - width;
}

void CInlineElement::SetTop(float y)
{
    const float height = GetHeight();
    m_Rect.top = y;
    m_Rect.bottom = y - height;
}

void CInlineElement::SetBottom(float y)
{
    const float height = GetHeight();
    m_Rect.bottom = y;
    m_Rect.top = y + height;
}

void CInlineElement::MoveTo(float x, float y)
{
    const float width = GetWidth();
    const float height = GetHeight();
    m_Rect.left = x;
    m_Rect.top = y;
    m_Rect.right = x + width;
    m_Rect.bottom = y - height;
}

void CInlineElement::Move(float dx, float dy)
{
    MoveTo(m_Rect.left + dx, m_Rect.top + dy);
}

void CInlineElement::ClickCallback(CInlineElement* element, void* data)
{
    if (m_pOnClick != nullptr)
    {
        m_pOnClick(element, data);
    }
}

void CInlineElement::RightClickCallback(CInlineElement* element, void* data)
{
    if (m_pOnRightClick != nullptr)
    {
        m_pOnRightClick(element, data);
    }
}

void CInlineElement::SelectCallback(CInlineElement* element, void* data)
{
    if (m_pOnSelect != nullptr)
    {
        m_pOnSelect(element, data);
    }
}

void CInlineElement::DeleteCharCallback(CInlineElement* element, void* data)
{
    if (m_pOnDeleteChar != nullptr)
    {
        m_pOnDeleteChar(element, data);
    }
}

void CInlineElement::SetAlpha(float alpha)
{
    CGUIBaseObject::SetAlpha(alpha);
    m_fElementAlpha = std::max(0.0f, m_fMaxAlpha * alpha);
}

} // namespace qorgame
