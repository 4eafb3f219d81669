#include "gui/GUILabel.h"

#include <tinyxml.h>

#include <cmath>
#include <cstdio>

#include "core/DebugLog.h"
#include "gui/GUIGlobals.h"
#include "objects/ObjectRenderSystem.h"
#include "objects/TriangleObject3D.h"
#include "objects/TriggerMouse3D.h"
#include "render/RenderSystemWinClassic.h"
#include "text/TextManager.h"
#include "xml/TiXmlDocumentW.h"
#include "xml/XmlAttributeAccess.h"
#include "xml/XmlElementAccess.h"
#include "xml/XmlNodeAccess.h"

namespace qorgame
{

namespace
{

constexpr uint32_t kLabelFontFlags = 0x2100FF;

uint32_t ComponentByte(float value)
{
    const float clamped = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
    return static_cast<uint32_t>(clamped * 255.0f) & 0xFF;
}

} // namespace

uint32_t ColorToArgb(const SRGBColor& color)
{
    return (ComponentByte(color.a) << 24) | (ComponentByte(color.r) << 16) | (ComponentByte(color.g) << 8) |
           ComponentByte(color.b);
}

CGUILabel::CGUILabel() : CGUILabel(nullptr) {}

CGUILabel::CGUILabel(CGUIBaseObject* parent) : CGUIBaseObject(parent) {}

CGUILabel::CGUILabel(const CGUILabel& other) : CGUILabel(nullptr)
{
    *this = other;
}

CGUILabel& CGUILabel::operator=(const CGUILabel& other)
{
    if (this == &other)
    {
        return *this;
    }
    CGUIBaseObject::operator=(other);
    m_Font = other.m_Font;
    m_InfoText = other.m_InfoText;
    m_sText = other.m_sText;
    m_sTextPerenos = other.m_sTextPerenos;
    m_KeyText = other.m_KeyText;
    return *this;
}

CGUILabel::~CGUILabel()
{
    m_Font.Release(0);
    m_sText.clear();
    m_sTextPerenos.clear();
}

bool CGUILabel::LoadProperty(TiXmlElement* element, bool root, uint32_t flags)
{
    if (element == nullptr)
    {
        QOR_LOG_ERROR("", L"Load label property.");
        return false;
    }
    if (!CGUIBaseObject::LoadProperty(element, false, flags))
    {
        QOR_LOG_ERROR("", L"Init base class.");
        return false;
    }
    const TiXmlElement* font = FirstChildElementUpper(element, "Font");
    const TiXmlElement* text = FirstChildElementUpper(element, "Text");
    if (font != nullptr)
    {
        SInitInfoFont info;
        LoadInitInfoFont(info, font);
        if (!CreateFontFromInitInfo(m_Font, info, kLabelFontFlags))
        {
            QOR_LOG_ERROR("", L"Init default font.");
        }
    }
    SInitInfoText style;
    if (text != nullptr)
    {
        LoadInitInfoKeyText(m_KeyText, text, m_sDefaultKeyText.c_str());
        if (const TiXmlAttribute* value = FindAttributeUpper(text, "Value"))
        {
            m_sText = ValueUnicode(value);
        }
        LoadInitInfoText(style, text);
        if (m_sText.empty() && m_KeyText.m_NameText[0] != L'\0')
        {
            m_sText = CGlobalTextManagerGetInstance()->GetText(m_KeyText.m_KeyText, m_KeyText.m_NameText);
        }
    }
    else
    {
        LoadInitInfoText(style, nullptr);
    }
    m_InfoText = style;
    const qormath::Rect2<float>& r = m_InfoText.m_Rect;
    if (r.left == 0.0f && r.right == 0.0f && r.top == 0.0f && r.bottom == 0.0f)
    {
        MeasureRect(flags);
    }
    if (m_InfoText.m_iPerenos != 0)
    {
        Wrap();
    }
    else
    {
        m_sTextPerenos.clear();
        CorrectFontScale();
    }
    if (root)
    {
        KorectOpornPoint(Vec3f(), this);
    }
    SetAlpha(m_fAlpha);
    for (const auto& child : m_Children)
    {
        child->SetAlpha(m_fAlpha * m_fMaxAlpha);
    }
    return true;
}

void CGUILabel::MeasureRect(uint32_t flags)
{
    if (m_pTrigger)
    {
        m_InfoText.m_Rect = m_pTrigger->GetRect(kCoordUnits3D, kBoxLocal);
        return;
    }
    qorcore::CBaseRenderSystem* renderSystem = GetObjectRenderSystem();
    if (renderSystem == nullptr || m_sDefaultTriggerModel.empty())
    {
        return;
    }
    const std::wstring upper = m_sLoadName + L"_T";
    const std::wstring model = renderSystem->IsFileModel(m_sDefaultTriggerModel, upper) ? upper : m_sLoadName + L"_t";
    CTriangleObject3D measure;
    if (measure.LoadModel(m_sDefaultTriggerModel.c_str(), model.c_str(), flags | kGuiLoadPlacementFromModel))
    {
        const qormath::AABBox3<float> box = measure.GetAABBox(kBoxLocal);
        qormath::Rect2<float> rect;
        rect.left = box.vMin.x;
        rect.top = box.vMax.z;
        rect.right = box.vMax.x;
        rect.bottom = box.vMin.z;
        rect.width = rect.right - rect.left;
        rect.height = rect.top - rect.bottom;
        m_InfoText.m_Rect = rect;
    }
}

void CGUILabel::KorectOpornPoint(const Vec3f& v, CGUIBaseObject* parent)
{
    CGUIBaseObject::KorectOpornPoint(v, parent);
}

bool CGUILabel::Load(uint32_t flags)
{
    m_Font.Load(flags);
    return CGUIBaseObject::Load(flags);
}

bool CGUILabel::UnLoad(uint32_t flags)
{
    m_Font.UnLoad(flags);
    return CGUIBaseObject::UnLoad(flags);
}

bool CGUILabel::Load(const wchar_t* file, uint32_t flags)
{
    TiXmlDocumentW document;
    if (file == nullptr || !document.LoadFile(file))
    {
        QOR_LOG_ERROR("", L"No load xml file %ls", file != nullptr ? file : L"");
        return false;
    }
    return Load(FirstChildElementUpper(&document, "Label"), flags);
}

bool CGUILabel::Release(int32_t mode)
{
    m_Font.Release(mode);
    m_sText.clear();
    m_sTextPerenos.clear();
    CGUIBaseObject::Release(0);
    return true;
}

void CGUILabel::ReLoadTexts()
{
    CGUIBaseObject::ReLoadTexts();
    m_Font.m_bChange = true;
    if (m_KeyText.m_NameText[0] == L'\0')
    {
        return;
    }
    m_sText = CGlobalTextManagerGetInstance()->GetText(m_KeyText.m_KeyText, m_KeyText.m_NameText);
    if (m_InfoText.m_iPerenos != 0)
    {
        Wrap();
    }
    else
    {
        m_sTextPerenos.clear();
        CorrectFontScale();
    }
}

bool CGUILabel::ReInit()
{
    if (!CGUIBaseObject::ReInit())
    {
        QOR_LOG_ERROR("", L"ReInit base class.");
        return false;
    }
    m_Font.m_bChange = true;
    Layout();
    return true;
}

void CGUILabel::Wrap()
{
    m_sTextPerenos = m_Font.InsertPerenos(m_iTypeTextRender, kCoordUnits3D, m_sText, m_InfoText.m_Rect,
                                          m_InfoText.m_iPerenos, m_InfoText.m_PerenosString, m_InfoText.m_iTypeScale,
                                          m_InfoText.m_fMinScale, m_InfoText.m_fMaxScale);
}

void CGUILabel::Layout()
{
    if (m_InfoText.m_iPerenos != 0)
    {
        Wrap();
    }
    else
    {
        CorrectFontScale();
    }
}

void CGUILabel::CorrectFontScale()
{
    if (m_InfoText.m_iTypeScale == 1 || m_InfoText.m_iTypeScale == 2)
    {
        m_Font.CorrectFontScale(m_iTypeTextRender, kCoordUnits3D, Shown(), m_InfoText.m_Rect, m_InfoText.m_iTypeScale,
                                m_InfoText.m_fMinScale, m_InfoText.m_fMaxScale);
    }
}

bool CGUILabel::BindTransform(qorcore::CBaseRenderSystem* renderSystem)
{
    if (m_iTypeTextRender == 1)
    {
        return renderSystem->SetTransform3DWorld2D(&m_matTemp, false);
    }
    return renderSystem->SetTransform2DWorld2D(&m_matTemp2D, false);
}

bool CGUILabel::Render()
{
    return RenderSymbols(-1);
}

bool CGUILabel::RenderSymbols(int32_t count)
{
    qorcore::CBaseRenderSystem* renderSystem = GetObjectRenderSystem();
    if (renderSystem == nullptr)
    {
        QOR_LOG_ERROR("", L"Null memory\n");
        return false;
    }
    if (!m_bVisible)
    {
        return true;
    }
    BindTransform(renderSystem);
    if (GetRenderRectTextLabel())
    {
        renderSystem->RenderRect(m_iTypeTextRender, kCoordUnits3D, m_InfoText.m_Rect, true, true);
    }
    const std::wstring& shown = Shown();
    const std::wstring text =
        static_cast<uint32_t>(count) >= shown.size() ? shown : shown.substr(0, static_cast<size_t>(count));
    if (!renderSystem->RenderText(m_Font, m_iTypeTextRender, kCoordUnits3D, m_InfoText.m_Rect, text,
                                  m_InfoText.m_bEraseRect, m_InfoText.m_dwColor, m_InfoText.m_dwEffect,
                                  m_InfoText.m_dwColorEffect, m_InfoText.m_dwOrientation, m_fAlpha * m_fMaxAlpha))
    {
        QOR_LOG_ERROR("", L"Draw default text.");
    }
    return true;
}

bool CGUILabel::RenderSymbol(int32_t index)
{
    qorcore::CBaseRenderSystem* renderSystem = GetObjectRenderSystem();
    if (renderSystem == nullptr)
    {
        QOR_LOG_ERROR("", L"Null memory\n");
        return false;
    }
    BindTransform(renderSystem);
    if (!renderSystem->RenderSymbol(index, m_Font, m_iTypeTextRender, kCoordUnits3D, m_InfoText.m_Rect, Shown(),
                                    m_InfoText.m_bEraseRect, m_InfoText.m_dwColor, m_InfoText.m_dwEffect,
                                    m_InfoText.m_dwColorEffect, m_InfoText.m_dwOrientation, m_fAlpha * m_fMaxAlpha))
    {
        QOR_LOG_ERROR("", L"Draw symbol text.");
    }
    return true;
}

qormath::Rect2<float> CGUILabel::GetRectRender(int32_t coordType, int32_t mode)
{
    return GetTextRect(coordType, mode);
}

bool CGUILabel::SetFont(const qorcore::CFont& font)
{
    // The handle's assignment unbinds the label's font through its manager and binds a copy of the given one.
    m_Font = font;
    return true;
}

bool CGUILabel::SetEffectText(uint32_t effect)
{
    m_InfoText.m_dwEffect = effect;
    return true;
}

bool CGUILabel::SetColorText(const SRGBColor& color)
{
    m_InfoText.m_dwColor = ColorToArgb(color);
    return true;
}

bool CGUILabel::SetColorText(uint32_t color)
{
    m_InfoText.m_dwColor = color;
    return true;
}

bool CGUILabel::SetColorEffectText(const SRGBColor& color)
{
    m_InfoText.m_dwColorEffect = ColorToArgb(color);
    return true;
}

bool CGUILabel::SetColorEffectText(uint32_t color)
{
    m_InfoText.m_dwColorEffect = color;
    return true;
}

bool CGUILabel::SetOrientationText(uint32_t orientation)
{
    m_InfoText.m_dwOrientation = orientation;
    return true;
}

bool CGUILabel::SetEraseRect(bool erase)
{
    m_InfoText.m_bEraseRect = erase;
    return true;
}

bool CGUILabel::SetPerenos(int32_t type, const wchar_t* text)
{
    m_InfoText.m_iPerenos = type;
    if (type != 0)
    {
        if (text != nullptr)
        {
            CopyFixedText(m_InfoText.m_PerenosString, std::wstring(text));
        }
        Wrap();
    }
    return true;
}

uint32_t CGUILabel::GetEffectText()
{
    return m_InfoText.m_dwEffect;
}

uint32_t CGUILabel::GetColorText()
{
    return m_InfoText.m_dwColor;
}

uint32_t CGUILabel::GetColorEffectText()
{
    return m_InfoText.m_dwColorEffect;
}

uint32_t CGUILabel::GetOrientationText()
{
    return m_InfoText.m_dwOrientation;
}

bool CGUILabel::GetEraseRect()
{
    return m_InfoText.m_bEraseRect;
}

int32_t CGUILabel::GetTypePerenos()
{
    return m_InfoText.m_iPerenos;
}

bool CGUILabel::SetTextScale(int32_t mode, float maxScale, float minScale)
{
    m_InfoText.m_iTypeScale = mode;
    m_InfoText.m_fMaxScale = maxScale;
    m_InfoText.m_fMinScale = minScale;
    Layout();
    return true;
}

bool CGUILabel::SetTextScale(int32_t mode, float maxScale)
{
    m_InfoText.m_iTypeScale = mode;
    m_InfoText.m_fMaxScale = maxScale;
    Layout();
    return true;
}

std::wstring CGUILabel::GetText()
{
    return m_sText;
}

std::wstring CGUILabel::GetTextPerenos()
{
    return Shown();
}

bool CGUILabel::SetText(float value)
{
    char text[64];
    std::snprintf(text, sizeof(text), "%f", static_cast<double>(value));
    return SetText(std::wstring(text, text + std::char_traits<char>::length(text)).c_str());
}

bool CGUILabel::SetText(int32_t value)
{
    return SetText(std::to_wstring(value).c_str());
}

bool CGUILabel::SetText(const wchar_t* text)
{
    m_sText = text != nullptr ? text : L"";
    Layout();
    return true;
}

bool CGUILabel::GetTextLenght(int32_t coordType, float& width, float& height)
{
    return GetTextLenght(m_iTypeTextRender, coordType, width, height);
}

bool CGUILabel::GetTextLenght(int32_t renderType, int32_t coordType, float& width, float& height)
{
    width = 0.0f;
    height = 0.0f;
    if (m_Font.m_pManager != nullptr)
    {
        m_Font.GetTextLength(renderType, coordType, Shown(), width, height);
    }
    return true;
}

qormath::Rect2<float> CGUILabel::GetTextRect(int32_t coordType, int32_t mode)
{
    if (coordType == kCoordScreen || coordType == kCoordUnits2D)
    {
        return GetRect2DPr(coordType, m_InfoText.m_Rect, mode);
    }
    if (coordType == kCoordUnits3D)
    {
        if (mode == 2)
        {
            return GetRectAddLocationTransform3DPr(m_InfoText.m_Rect);
        }
        if (mode != 0)
        {
            return GetRectAddTransform3DPr(m_InfoText.m_Rect);
        }
        return m_InfoText.m_Rect;
    }
    return qormath::Rect2<float>();
}

bool CGUILabel::SetTextRect(const qormath::Rect2<float>& rect)
{
    m_InfoText.m_Rect = rect;
    m_InfoText.m_Rect.width = std::fabs(rect.right - rect.left);
    m_InfoText.m_Rect.height = std::fabs(rect.bottom - rect.top);
    return true;
}

Vec3f CGUILabel::GetCenter(int32_t coordType, int32_t mode)
{
    if (coordType == kCoordScreen || coordType == kCoordUnits2D)
    {
        return GetCenterRect2DPr(coordType, m_InfoText.m_Rect, mode);
    }
    if (coordType == kCoordUnits3D)
    {
        return GetCenterRect3DPr(m_InfoText.m_Rect, mode != 0);
    }
    return Vec3f();
}

} // namespace qorgame
