#include "gui/GUIScrollingLabel.h"

#include <tinyxml.h>

#include <cmath>

#include "core/DebugLog.h"
#include "font/BaseFontManager.h"
#include "objects/ObjectInput.h"
#include "objects/ObjectRenderSystem.h"
#include "objects/TriggerMouse3D.h"
#include "render/RenderSystemWinClassic.h"
#include "xml/TiXmlDocumentW.h"
#include "xml/XmlAttributeAccess.h"
#include "xml/XmlElementAccess.h"
#include "xml/XmlNodeAccess.h"

namespace qorgame
{

namespace
{

// A drag this long (interface units) takes the release for itself.
constexpr float kDragThreshold = 5.0f;
constexpr float kToTopRate = 2.5f;
constexpr float kSpringRate = 5.0f;
constexpr uint32_t kWideLabelFlags = 0xFF | 0x10000 | 0x200000;

} // namespace

CGUIScrollingLabel::CGUIScrollingLabel() : CGUIScrollingLabel(nullptr) {}

CGUIScrollingLabel::CGUIScrollingLabel(CGUIBaseObject* parent) : CGUILabel(parent) {}

CGUIScrollingLabel::CGUIScrollingLabel(const CGUIScrollingLabel& other) : CGUIScrollingLabel(nullptr)
{
    *this = other;
}

CGUIScrollingLabel& CGUIScrollingLabel::operator=(const CGUIScrollingLabel& other)
{
    if (this == &other)
    {
        return *this;
    }
    CGUILabel::operator=(other);
    m_fTextHeight = other.m_fTextHeight;
    m_fVisibleHeight = other.m_fVisibleHeight;
    m_fFirstLineHeight = other.m_fFirstLineHeight;
    m_fFirstLineInterval = other.m_fFirstLineInterval;
    m_fDragStart = other.m_fDragStart;
    m_bDragging = other.m_bDragging;
    m_bMoved = other.m_bMoved;
    m_fOffset = other.m_fOffset;
    m_fSettledOffset = other.m_fSettledOffset;
    m_fProgress = other.m_fProgress;
    m_fPercent = other.m_fPercent;
    m_bToTop = other.m_bToTop;
    m_pSlider.reset();
    m_pWideLabel.reset();
    if (other.m_pWideLabel)
    {
        m_pWideLabel = std::make_unique<CGUILabel>(*other.m_pWideLabel);
    }
    return *this;
}

CGUIScrollingLabel::~CGUIScrollingLabel()
{
    m_pSlider.reset();
    m_pWideLabel.reset();
}

float CGUIScrollingLabel::GetScrollRange() const
{
    return m_fTextHeight - m_fVisibleHeight + m_fFirstLineHeight + m_fFirstLineInterval;
}

void CGUIScrollingLabel::SetPercentScroll(float percent)
{
    if (!IsScrollableLabel())
    {
        return;
    }
    m_fPercent = percent < 0.0f ? 0.0f : (percent > 1.0f ? 1.0f : percent);
    m_fOffset = m_fSettledOffset = GetScrollRange() * m_fPercent;
}

void CGUIScrollingLabel::ToTopText()
{
    m_bToTop = IsScrollableLabel();
}

bool CGUIScrollingLabel::SetText(const wchar_t* text)
{
    CGUILabel::SetText(text);
    float width = 0.0f;
    if (m_pWideLabel)
    {
        m_pWideLabel->SetText(text);
        m_pWideLabel->GetTextLenght(m_iTypeTextRender, kCoordUnits3D, width, m_fTextHeight);
    }
    else
    {
        GetTextLenght(m_iTypeTextRender, kCoordUnits3D, width, m_fTextHeight);
    }
    if (m_fTextHeight > m_fVisibleHeight)
    {
        GetTextLenght(m_iTypeTextRender, kCoordUnits3D, width, m_fTextHeight);
    }
    else
    {
        m_fOffset = m_fSettledOffset = 0.0f;
    }
    return true;
}

void CGUIScrollingLabel::SetAlpha(float alpha)
{
    m_fAlpha = alpha;
    for (const auto& child : m_Children)
    {
        child->SetAlpha(m_fMaxAlpha * alpha);
    }
    if (m_pSlider)
    {
        m_pSlider->SetAlpha(m_fMaxAlpha * alpha);
    }
    if (m_pWideLabel)
    {
        m_pWideLabel->SetAlpha(m_fMaxAlpha * alpha);
    }
}

void CGUIScrollingLabel::SetWorldMatrix3D(const Mat4f& matrix)
{
    CGUILabel::SetWorldMatrix3D(matrix);
    if (m_pSlider)
    {
        m_pSlider->SetWorldMatrix3D(matrix);
    }
    if (m_pWideLabel)
    {
        m_pWideLabel->SetWorldMatrix3D(matrix);
    }
}

void CGUIScrollingLabel::LoadTransformForMesh()
{
    CGUILabel::LoadTransformForMesh();
    if (m_pSlider)
    {
        m_pSlider->LoadTransformForMesh();
    }
    if (m_pWideLabel)
    {
        m_pWideLabel->LoadTransformForMesh();
    }
}

bool CGUIScrollingLabel::Load(uint32_t flags)
{
    if (m_pSlider)
    {
        m_pSlider->Load(flags);
    }
    if (m_pWideLabel)
    {
        m_pWideLabel->Load(flags);
    }
    return CGUILabel::Load(flags);
}

bool CGUIScrollingLabel::UnLoad(uint32_t flags)
{
    if (m_pSlider)
    {
        m_pSlider->UnLoad(flags);
    }
    if (m_pWideLabel)
    {
        m_pWideLabel->UnLoad(flags);
    }
    return CGUILabel::UnLoad(flags);
}

bool CGUIScrollingLabel::Load(const wchar_t* file, uint32_t flags)
{
    TiXmlDocumentW document;
    if (file == nullptr || !document.LoadFile(file))
    {
        QOR_LOG_ERROR("", L"No load xml file %ls", file != nullptr ? file : L"");
        return false;
    }
    return Load(FirstChildElementUpper(&document, "ScrollingLabel"), flags);
}

bool CGUIScrollingLabel::Load(TiXmlElement* element, uint32_t flags)
{
    if (m_pWideLabel)
    {
        m_pWideLabel->Load(element, flags);
    }
    return CGUILabel::Load(element, flags);
}

void CGUIScrollingLabel::Measure()
{
    float width = 0.0f;
    GetTextLenght(m_iTypeTextRender, kCoordUnits3D, width, m_fTextHeight);
    if (m_pTrigger)
    {
        m_fVisibleHeight = m_pTrigger->GetRect(kCoordUnits3D, kBoxDrawn).height;
    }
    if (m_fVisibleHeight >= m_fTextHeight)
    {
        m_fOffset = m_fSettledOffset = 0.0f;
    }
    m_fFirstLineHeight = 0.0f;
    m_fFirstLineInterval = 0.0f;
    if (m_Font.m_pManager != nullptr)
    {
        m_fFirstLineHeight = m_Font.m_pManager->GetHeightFirstChar(m_Font, m_iTypeTextRender, kCoordUnits3D);
        m_fFirstLineInterval = m_Font.m_pManager->GetIntervalYFirstChar(m_Font, m_iTypeTextRender, kCoordUnits3D);
    }
}

bool CGUIScrollingLabel::Load(TiXmlElement* element, const wchar_t* model, const wchar_t* trigger,
                              const wchar_t* keyText, uint32_t flags)
{
    const bool loaded = CGUILabel::Load(element, model, trigger, keyText, flags);
    Measure();
    if (element == nullptr)
    {
        return loaded;
    }
    if (TiXmlElement* additional = FirstChildElementUpper(element, "Additional"))
    {
        if (TiXmlElement* element = FirstChildElementUpper(additional, "Slayder"))
        {
            auto slider = std::make_unique<CGUISlayder>();
            if (slider->Load(element, model, trigger, keyText, flags | kGuiLoadPlacementFromModel))
            {
                m_pSlider = std::move(slider);
            }
            else
            {
                QOR_LOG_INFO("", L"ERROR Load Slider in CGUIScrollingLabel. DefaultFileModel = %ls",
                             model != nullptr ? model : L"");
            }
        }
        if (TiXmlElement* wide = FirstChildElementUpper(additional, "WideLabel"))
        {
            if (const TiXmlAttribute* name = FindAttributeUpper(wide, "LoadName"))
            {
                const std::string value = name->ValueStr();
                if (const TiXmlAttribute* own = FindAttributeUpper(element, "LoadName"))
                {
                    element->RemoveAttribute(own->Name());
                }
                element->SetAttribute("LoadName", value);
            }
            auto label = std::make_unique<CGUILabel>();
            if (label->Load(element, model, trigger, keyText, flags | kWideLabelFlags))
            {
                m_pWideLabel = std::move(label);
            }
            else
            {
                QOR_LOG_INFO("", L"ERROR Load WideLabel in CGUIScrollingLabel. DefaultFileModel = %ls",
                             model != nullptr ? model : L"");
            }
        }
    }
    SetAlpha(m_fAlpha);
    return loaded;
}

void CGUIScrollingLabel::SetSliderPoint(float point)
{
    if (m_pSlider)
    {
        m_pSlider->SetPoint(point);
    }
}

int32_t CGUIScrollingLabel::Update(float dt, CMouseCursor* cursor)
{
    const int32_t result = CGUILabel::Update(dt, cursor);
    qorcore::CBaseInputMouse* mouse = GetObjectMouse();
    qorcore::CBaseRenderSystem* renderSystem = GetObjectRenderSystem();
    if (!IsScrollableLabel() || mouse == nullptr || renderSystem == nullptr)
    {
        return result;
    }
    if (m_bToTop)
    {
        m_fProgress += kToTopRate * dt;
        m_fOffset = (1.0f - m_fProgress) * m_fSettledOffset;
        if (m_fProgress >= 1.0f)
        {
            m_fOffset = m_fSettledOffset = m_fProgress = m_fPercent = 0.0f;
            m_bToTop = false;
        }
    }
    const float z = renderSystem->Convert2DToZ3D(GetCursorPosition(cursor).y, 0);
    if (m_pTrigger && (m_pTrigger->GetEvent() & kGuiMouseMove) != 0 && mouse->IsButton(0, 1))
    {
        m_bDragging = true;
        m_fDragStart = z;
    }
    if (m_bDragging)
    {
        const float d = z - m_fDragStart;
        m_fOffset = m_fSettledOffset + d;
        if (std::fabs(d) >= kDragThreshold)
        {
            m_bMoved = true;
        }
    }
    if (mouse->IsButton(0, 4))
    {
        m_bDragging = false;
        m_fSettledOffset = m_fOffset;
        if (m_bMoved)
        {
            mouse->ClearStateButton(0, 4);
            m_bMoved = false;
        }
    }
    if (!m_bDragging)
    {
        const float limit = GetScrollRange() + 1.0f;
        if (m_fOffset < 0.0f)
        {
            m_fProgress += kSpringRate * dt;
            m_fOffset = (1.0f - m_fProgress) * m_fSettledOffset;
            if (m_fProgress >= 1.0f)
            {
                m_fOffset = m_fSettledOffset = m_fPercent = m_fProgress = 0.0f;
            }
        }
        else if (m_fOffset > limit)
        {
            m_fProgress += kSpringRate * dt;
            m_fOffset = (1.0f - m_fProgress) * m_fSettledOffset + limit * m_fProgress;
            if (m_fProgress >= 1.0f)
            {
                m_fOffset = m_fSettledOffset = limit;
                m_fProgress = 0.0f;
            }
        }
        if (m_fProgress == 0.0f)
        {
            return result;
        }
    }
    const float range = GetScrollRange();
    const float percent = range != 0.0f ? m_fOffset / range : 0.0f;
    m_fPercent = percent < 0.0f ? 0.0f : (percent > 1.0f ? 1.0f : percent);
    SetSliderPoint(m_fPercent);
    return result;
}

bool CGUIScrollingLabel::Render()
{
    if (!m_bVisible)
    {
        return true;
    }
    if (!IsScrollableLabel())
    {
        return m_pWideLabel ? m_pWideLabel->Render() : CGUILabel::Render();
    }
    qorcore::CBaseRenderSystem* renderSystem = GetObjectRenderSystem();
    if (renderSystem == nullptr)
    {
        return true;
    }
    qormath::Rect2<float> rect = m_InfoText.m_Rect;
    rect.top += m_fOffset;
    BindTransform(renderSystem);
    const uint32_t orientation =
        m_InfoText.m_iPerenos != 0 ? m_InfoText.m_dwOrientation & ~kTextVCenter : m_InfoText.m_dwOrientation;
    if (!renderSystem->RenderText(m_Font, m_iTypeTextRender, kCoordUnits3D, rect, Shown(), m_InfoText.m_Rect,
                                  m_InfoText.m_dwColor, m_InfoText.m_dwEffect, m_InfoText.m_dwColorEffect, orientation,
                                  1.0f))
    {
        QOR_LOG_ERROR("", L"Draw default text.");
    }
    if (m_pSlider)
    {
        m_pSlider->Render();
    }
    return true;
}

bool CGUIScrollingLabel::Release(int32_t)
{
    if (m_pSlider)
    {
        m_pSlider->Release(0);
    }
    if (m_pWideLabel)
    {
        m_pWideLabel->Release(0);
    }
    m_Font.Release(0);
    m_sText.clear();
    m_sTextPerenos.clear();
    m_fTextHeight = m_fVisibleHeight = m_fFirstLineHeight = m_fFirstLineInterval = 0.0f;
    m_fOffset = m_fSettledOffset = m_fProgress = m_fPercent = 0.0f;
    m_bDragging = m_bMoved = m_bToTop = false;
    CGUIBaseObject::Release(0);
    return true;
}

} // namespace qorgame
