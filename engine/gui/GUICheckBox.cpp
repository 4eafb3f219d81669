#include "gui/GUICheckBox.h"

#include <tinyxml.h>

#include <cmath>

#include "core/DebugLog.h"
#include "gui/GUILabel.h"
#include "objects/TriggerMouse3D.h"
#include "xml/TiXmlDocumentW.h"
#include "xml/XmlNodeAccess.h"

namespace qorgame
{

CGUICheckBox::CGUICheckBox() : CGUICheckBox(nullptr) {}

CGUICheckBox::CGUICheckBox(CGUIBaseObject* parent) : CGUIBackground(parent) {}

CGUICheckBox::CGUICheckBox(const CGUICheckBox& other) : CGUICheckBox(nullptr)
{
    *this = other;
}

CGUICheckBox& CGUICheckBox::operator=(const CGUICheckBox& other)
{
    if (this == &other)
    {
        return *this;
    }
    Release(0);
    CGUIBackground::operator=(other);
    if (other.m_pCheck != nullptr)
    {
        auto check = std::make_unique<CGUIBackground>(*other.m_pCheck);
        check->SetName(L"Check");
        m_pCheck = static_cast<CGUIBackground*>(AddChild(std::move(check)));
    }
    if (other.m_pTitle != nullptr)
    {
        auto title = std::make_unique<CGUILabel>(*other.m_pTitle);
        title->SetName(L"Title");
        m_pTitle = static_cast<CGUILabel*>(AddChild(std::move(title)));
    }
    m_bCheck = other.m_bCheck;
    return *this;
}

CGUICheckBox::~CGUICheckBox()
{
    m_bCheck = false;
    m_pCheck = nullptr;
    m_pTitle = nullptr;
}

void CGUICheckBox::SetCheck(bool check)
{
    m_bCheck = check;
}

bool CGUICheckBox::GetCheck()
{
    return m_bCheck;
}

bool CGUICheckBox::Load(const wchar_t* file, uint32_t flags)
{
    TiXmlDocumentW document;
    if (file == nullptr || !document.LoadFile(file))
    {
        QOR_LOG_ERROR("", L"No load xml file %ls", file != nullptr ? file : L"");
        return false;
    }
    return Load(FirstChildElementUpper(&document, "CheckBox"), flags);
}

bool CGUICheckBox::LoadProperty(TiXmlElement* element, bool root, uint32_t flags)
{
    if (!CGUIBackground::LoadProperty(element, false, flags))
    {
        QOR_LOG_ERROR("", L"Load background object check box.");
        return false;
    }
    TiXmlElement* property = FirstChildElementUpper(element, "Property");
    if (property == nullptr)
    {
        return true;
    }
    if (TiXmlElement* check = FirstChildElementUpper(property, "Check"))
    {
        auto mark = std::make_unique<CGUIBackground>(this);
        if (!mark->Load(check, m_sDefaultFileModel.c_str(), m_sDefaultTriggerModel.c_str(), m_sDefaultKeyText.c_str(),
                        flags))
        {
            QOR_LOG_ERROR("", L"Load check for check box");
        }
        mark->SetName(L"Check");
        mark->SetVisible(false);
        m_pCheck = static_cast<CGUIBackground*>(AddChild(std::move(mark)));
    }
    if (TiXmlElement* titleElement = FirstChildElementUpper(property, "Title"))
    {
        auto title = std::make_unique<CGUILabel>(this);
        if (!title->Load(titleElement, m_sDefaultFileModel.c_str(), m_sDefaultTriggerModel.c_str(),
                         m_sDefaultKeyText.c_str(), flags))
        {
            QOR_LOG_ERROR("", L"Load title for check box");
        }
        title->SetName(L"Title");
        m_pTitle = static_cast<CGUILabel*>(AddChild(std::move(title)));
    }
    UpdateTempMatrix();
    if (root)
    {
        KorectOpornPoint(Vec3f(), this);
    }
    SetAlpha(m_fAlpha);
    return true;
}

int32_t CGUICheckBox::Update(float dt, CMouseCursor* cursor)
{
    const int32_t result = CGUIBackground::Update(dt, cursor);
    if ((m_dwEvent & kGuiMouseUp) != 0)
    {
        m_bCheck = !m_bCheck;
        m_dwEvent |= kGuiCheckChange;
        CheckChange(this, cursor);
    }
    return result;
}

bool CGUICheckBox::Render()
{
    if (!m_bVisible)
    {
        return true;
    }
    CGUIBackground::Render();
    if (m_bCheck && m_pCheck != nullptr)
    {
        m_pCheck->SetVisible(true);
        m_pCheck->Render();
        m_pCheck->SetVisible(false);
    }
    return true;
}

bool CGUICheckBox::Release(int32_t mode)
{
    m_bCheck = false;
    m_pCheck = nullptr;
    m_pTitle = nullptr;
    return CGUIBackground::Release(mode);
}

void CGUICheckBox::SetVisible(bool visible)
{
    if (m_pTitle != nullptr)
    {
        m_pTitle->SetVisible(visible);
    }
    m_bVisible = visible;
}

void CGUICheckBox::SetAlpha(float alpha)
{
    CGUIBackground::SetAlpha(alpha);
}

qormath::Rect2<float> CGUICheckBox::GetRectTrigger(int32_t coordType, int32_t mode)
{
    if (coordType == kCoordScreen || coordType == kCoordUnits2D)
    {
        return GetRect2DPr(coordType, GetRectTrigger(kCoordUnits3D, mode), 0);
    }
    if (coordType != kCoordUnits3D)
    {
        return qormath::Rect2<float>();
    }
    float left = 10000.0f, right = -10000.0f, top = -10000.0f, bottom = 10000.0f;
    if (m_pTitle != nullptr)
    {
        float width = 0.0f, height = 0.0f;
        m_pTitle->GetTextLenght(kCoordUnits3D, width, height);
        const qormath::Rect2<float> t = m_pTitle->GetRectTrigger(kCoordUnits3D, 2);
        const uint32_t orientation = m_pTitle->GetOrientationText();
        if ((orientation & 1) != 0)
        {
            left = t.left + t.width / 2.0f - width / 2.0f;
            right = t.left + t.width / 2.0f + width / 2.0f;
        }
        else if ((orientation & 2) != 0)
        {
            left = t.right - width;
            right = t.right;
        }
        else
        {
            left = t.left;
            right = t.left + width;
        }
        top = t.top;
        bottom = t.bottom;
    }
    if (m_pCheck != nullptr)
    {
        const qormath::Rect2<float> c = m_pCheck->GetRectTrigger(kCoordUnits3D, 2);
        if (c.left != 0.0f || c.right != 0.0f)
        {
            left = std::fmin(left, c.left);
            right = std::fmax(right, c.right);
        }
        if (c.top != 0.0f || c.bottom != 0.0f)
        {
            top = std::fmax(top, c.top);
            bottom = std::fmin(bottom, c.bottom);
        }
    }
    if (m_pTrigger)
    {
        const qormath::Rect2<float> g = m_pTrigger->GetRect(kCoordUnits3D, 2);
        left = std::fmin(left, g.left);
        right = std::fmax(right, g.right);
        top = std::fmax(top, g.top);
        bottom = std::fmin(bottom, g.bottom);
    }
    if (left == 10000.0f)
    {
        return qormath::Rect2<float>();
    }
    qormath::Rect2<float> rect;
    rect.left = left;
    rect.right = right;
    rect.top = top;
    rect.bottom = bottom;
    rect.width = std::fabs(right - left);
    rect.height = std::fabs(top - bottom);
    if (mode == 2)
    {
        return GetRectAddLocationTransform3DPr(rect);
    }
    if (mode != 0)
    {
        return GetRectAddTransform3DPr(rect);
    }
    return rect;
}

} // namespace qorgame
