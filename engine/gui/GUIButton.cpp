#include "gui/GUIButton.h"

#include <tinyxml.h>

#include <cmath>

#include "core/DebugLog.h"
#include "font/BaseFontManager.h"
#include "font/Font.h"
#include "gui/GUIGlobals.h"
#include "objects/ObjectRenderSystem.h"
#include "objects/TriggerMouse3D.h"
#include "render/BaseRenderSystem.h"
#include "text/TextManager.h"
#include "xml/TiXmlDocumentW.h"
#include "xml/XmlAttributeAccess.h"
#include "xml/XmlElementAccess.h"
#include "xml/XmlName.h"
#include "xml/XmlNodeAccess.h"

namespace qorgame
{

namespace
{

struct SState
{
    const char* element;
    const wchar_t* name;
    const wchar_t* firstSuffix;
    const wchar_t* secondSuffix;
};

constexpr SState kStates[CGUIButton::kCountStates] = {
    {"Default", L"Default", L"_tdef_T", L"_tdef_t"}, {"Active", L"Active", L"_tsel_T", L"_tsel_t"},
    {"Down", L"Down", L"_tdown_T", L"_tdown_t"},     {"Disable", L"Disable", L"_tdis_T", L"_tdis_t"},
    {"Focus", L"Focus", L"_tfoc_T", L"_tfoc_t"},
};

int StateOf(const std::string& element)
{
    for (int i = 0; i < CGUIButton::kCountStates; ++i)
    {
        if (qorfile::CXmlName(kStates[i].element).EqualsNoCase(element))
        {
            return i;
        }
    }
    return -1;
}

bool IsZeroRect(const qormath::Rect2<float>& r)
{
    return r.left == 0.0f && r.top == 0.0f && r.right == 0.0f && r.bottom == 0.0f;
}

} // namespace

CGUIButton::CGUIButton() : CGUIButton(nullptr) {}

CGUIButton::CGUIButton(CGUIBaseObject* parent) : CGUIBackground(parent) {}

CGUIButton::CGUIButton(const CGUIButton& other) : CGUIButton(nullptr)
{
    *this = other;
}

CGUIButton& CGUIButton::operator=(const CGUIButton& other)
{
    if (this == &other)
    {
        return *this;
    }
    Release(0);
    CGUIBackground::operator=(other);
    for (int i = 0; i < kCountStates; ++i)
    {
        if (other.m_pFonts[i])
        {
            m_pFonts[i] = std::make_unique<qorcore::CFont>(*other.m_pFonts[i]);
        }
        if (other.m_pStyles[i])
        {
            m_pStyles[i] = std::make_unique<SInitInfoText>(*other.m_pStyles[i]);
        }
        if (other.m_pTextPerenos[i])
        {
            m_pTextPerenos[i] = std::make_unique<std::wstring>(*other.m_pTextPerenos[i]);
        }
        if (other.m_pRects[i])
        {
            m_pRects[i] = std::make_unique<qormath::Rect2<float>>(*other.m_pRects[i]);
            m_pRects[i]->width = std::fabs(m_pRects[i]->right - m_pRects[i]->left);
            m_pRects[i]->height = std::fabs(m_pRects[i]->bottom - m_pRects[i]->top);
        }
    }
    m_sText = other.m_sText;
    m_KeyText = other.m_KeyText;
    m_bUpdateRenderInfo = true;
    m_bUpdateTextInfo = true;
    return *this;
}

CGUIButton::~CGUIButton()
{
    FreeStates();
}

void CGUIButton::FreeStates()
{
    for (int i = 0; i < kCountStates; ++i)
    {
        if (m_pFonts[i])
        {
            m_pFonts[i]->Release(0);
        }
        m_pFonts[i].reset();
        m_pStyles[i].reset();
        m_pTextPerenos[i].reset();
        m_pRenderInfo[i].reset();
        m_pRects[i].reset();
    }
}

bool CGUIButton::Release(int32_t mode)
{
    FreeStates();
    m_KeyText = SInitInfoKeyText();
    m_sText.clear();
    m_bUpdateRenderInfo = false;
    m_bUpdateTextInfo = false;
    return CGUIBackground::Release(mode);
}

std::wstring CGUIButton::StateModel(int state)
{
    if (m_sLoadName.empty())
    {
        return std::wstring();
    }
    const std::wstring first = m_sLoadName + kStates[state].firstSuffix;
    qorcore::CBaseRenderSystem* renderSystem = GetObjectRenderSystem();
    if (renderSystem != nullptr && renderSystem->IsFileModel(m_sDefaultTriggerModel, first))
    {
        return first;
    }
    return m_sLoadName + kStates[state].secondSuffix;
}

bool CGUIButton::LoadProperty(TiXmlElement* element, bool root, uint32_t flags)
{
    if (!CGUIBackground::LoadProperty(element, false, flags))
    {
        QOR_LOG_ERROR("", L"Load background button.");
        return false;
    }
    TiXmlElement* property = FirstChildElementUpper(element, "Property");
    if (property == nullptr)
    {
        return true;
    }
    FreeStates();
    if (const TiXmlElement* font = FirstChildElementUpper(property, "Font"))
    {
        for (const TiXmlElement* child = font->FirstChildElement(); child != nullptr;
             child = child->NextSiblingElement())
        {
            const int state = StateOf(child->ValueStr());
            if (state < 0)
            {
                continue;
            }
            SInitInfoFont info;
            LoadInitInfoFont(info, child);
            m_pFonts[state] = std::make_unique<qorcore::CFont>();
            if (!CreateFontFromInitInfo(*m_pFonts[state], info, flags))
            {
                QOR_LOG_ERROR("", L"Init %ls font.", kStates[state].name);
                return false;
            }
        }
        if (!m_pFonts[TYPE_TEXT_DEFAULT])
        {
            SInitInfoFont info;
            LoadInitInfoFont(info, font);
            m_pFonts[TYPE_TEXT_DEFAULT] = std::make_unique<qorcore::CFont>();
            if (!CreateFontFromInitInfo(*m_pFonts[TYPE_TEXT_DEFAULT], info, flags))
            {
                QOR_LOG_ERROR("", L"Init Default font.");
                m_pFonts[TYPE_TEXT_DEFAULT].reset();
            }
        }
    }
    const TiXmlElement* text = FirstChildElementUpper(property, "Text");
    if (text != nullptr)
    {
        LoadInitInfoKeyText(m_KeyText, text, m_sDefaultKeyText.c_str());
        if (const TiXmlAttribute* value = FindAttributeUpper(text, "Value"))
        {
            m_sText = ValueUnicode(value);
        }
        if (m_sText.empty() && m_KeyText.m_NameText[0] != L'\0')
        {
            m_sText = CGlobalTextManagerGetInstance()->GetText(m_KeyText.m_KeyText, m_KeyText.m_NameText);
        }
        for (const TiXmlElement* child = text->FirstChildElement(); child != nullptr;
             child = child->NextSiblingElement())
        {
            const int state = StateOf(child->ValueStr());
            if (state < 0)
            {
                continue;
            }
            m_pStyles[state] = std::make_unique<SInitInfoText>();
            LoadInitInfoTextWithModel(*m_pStyles[state], child, m_sDefaultTriggerModel.c_str(),
                                      StateModel(state).c_str());
        }
        if (!m_pStyles[TYPE_TEXT_DEFAULT])
        {
            m_pStyles[TYPE_TEXT_DEFAULT] = std::make_unique<SInitInfoText>();
            LoadInitInfoTextWithModel(*m_pStyles[TYPE_TEXT_DEFAULT], text, m_sDefaultTriggerModel.c_str(),
                                      StateModel(TYPE_TEXT_DEFAULT).c_str());
        }
    }
    if (!m_pStyles[TYPE_TEXT_DEFAULT])
    {
        m_pStyles[TYPE_TEXT_DEFAULT] = std::make_unique<SInitInfoText>();
        LoadInitInfoTextWithModel(*m_pStyles[TYPE_TEXT_DEFAULT], nullptr, m_sDefaultTriggerModel.c_str(),
                                  StateModel(TYPE_TEXT_DEFAULT).c_str());
    }
    qorcore::CBaseRenderSystem* renderSystem = GetObjectRenderSystem();
    if (!m_sLoadName.empty() && renderSystem != nullptr)
    {
        for (int state = TYPE_TEXT_ACTIVE; state < kCountStates; ++state)
        {
            if (m_pStyles[state])
            {
                continue;
            }
            const std::wstring model = StateModel(state);
            qormath::AABBox3<float> box;
            if (renderSystem->IsFileModel(m_sDefaultTriggerModel, model) &&
                renderSystem->GetAABBox(box, m_sDefaultTriggerModel, model) &&
                (box.vMin.x != 0.0f || box.vMax.x != 0.0f || box.vMin.z != 0.0f || box.vMax.z != 0.0f))
            {
                auto rect = std::make_unique<qormath::Rect2<float>>();
                rect->left = box.vMin.x;
                rect->top = box.vMax.z;
                rect->right = box.vMax.x;
                rect->bottom = box.vMin.z;
                rect->width = std::fabs(rect->right - rect->left);
                rect->height = std::fabs(rect->top - rect->bottom);
                m_pRects[state] = std::move(rect);
            }
        }
    }
    SInitInfoText& defaultStyle = *m_pStyles[TYPE_TEXT_DEFAULT];
    if (IsZeroRect(defaultStyle.m_Rect) && m_pTrigger)
    {
        defaultStyle.m_Rect = m_pTrigger->GetRect(kCoordUnits3D, kBoxLocal);
    }
    for (int state = TYPE_TEXT_ACTIVE; state < kCountStates; ++state)
    {
        if (m_pStyles[state] && IsZeroRect(m_pStyles[state]->m_Rect))
        {
            m_pStyles[state]->m_Rect = defaultStyle.m_Rect;
        }
    }
    m_bUpdateRenderInfo = true;
    m_bUpdateTextInfo = true;
    if (root)
    {
        KorectOpornPoint(Vec3f(), this);
    }
    SetAlpha(m_fAlpha);
    return true;
}

void CGUIButton::KorectOpornPoint(const Vec3f& v, CGUIBaseObject* parent)
{
    CGUIBackground::KorectOpornPoint(v, parent);
}

void CGUIButton::UpdateRenderInfo()
{
    if (!m_bUpdateRenderInfo)
    {
        return;
    }
    m_bUpdateRenderInfo = false;
    for (int i = 0; i < kCountStates; ++i)
    {
        if (!m_pFonts[i] && !m_pStyles[i] && !m_pRects[i])
        {
            continue;
        }
        if (!m_pRenderInfo[i])
        {
            // A new entry draws the caption as it stands until the layout has run for it.
            m_pRenderInfo[i] = std::make_unique<SButtonRenderInfo>();
            m_pRenderInfo[i]->pText = &m_sText;
            m_bUpdateTextInfo = true;
        }
        SButtonRenderInfo& info = *m_pRenderInfo[i];
        info.pFont = m_pFonts[i] ? m_pFonts[i].get() : m_pFonts[TYPE_TEXT_DEFAULT].get();
        info.pStyle = m_pStyles[i] ? m_pStyles[i].get() : m_pStyles[TYPE_TEXT_DEFAULT].get();
        info.pRect = m_pRects[i].get();
    }
}

void CGUIButton::UpdateTextInfo()
{
    if (!m_bUpdateTextInfo)
    {
        return;
    }
    UpdateRenderInfo();
    m_bUpdateTextInfo = false;
    for (int i = 0; i < kCountStates; ++i)
    {
        SButtonRenderInfo* info = m_pRenderInfo[i].get();
        if (info == nullptr)
        {
            continue;
        }
        info->pText = &m_sText;
        if (info->pStyle == nullptr || info->pFont == nullptr)
        {
            continue;
        }
        const SInitInfoText& style = *info->pStyle;
        const qormath::Rect2<float>& rect = info->pRect != nullptr ? *info->pRect : style.m_Rect;
        qorcore::CFont& font = *info->pFont;
        const float scaleX = font.GetScaleX();
        const float scaleY = font.GetScaleY();
        if (style.m_iPerenos != 0)
        {
            if (!m_pTextPerenos[i])
            {
                m_pTextPerenos[i] = std::make_unique<std::wstring>();
            }
            *m_pTextPerenos[i] =
                font.InsertPerenos(m_iTypeTextRender, kCoordUnits3D, m_sText, rect, style.m_iPerenos,
                                   style.m_PerenosString, style.m_iTypeScale, style.m_fMinScale, style.m_fMaxScale);
            info->pText = m_pTextPerenos[i].get();
        }
        else if (style.m_iTypeScale == 1 || style.m_iTypeScale == 2)
        {
            font.CorrectFontScale(m_iTypeTextRender, kCoordUnits3D, m_sText, rect, style.m_iTypeScale,
                                  style.m_fMinScale, style.m_fMaxScale);
        }
        else
        {
            continue;
        }
        info->fScaleX = font.GetScaleX();
        info->fScaleY = font.GetScaleY();
        font.SetScaleX(scaleX);
        font.SetScaleY(scaleY);
    }
}

bool CGUIButton::BindTransform(qorcore::CBaseRenderSystem* renderSystem)
{
    if (m_iTypeTextRender == 1)
    {
        return renderSystem->SetTransform3DWorld2D(&m_matTemp, false);
    }
    return renderSystem->SetTransform2DWorld2D(&m_matTemp2D, false);
}

bool CGUIButton::Render()
{
    qorcore::CBaseRenderSystem* renderSystem = GetObjectRenderSystem();
    if (!m_bVisible || renderSystem == nullptr)
    {
        return true;
    }
    UpdateRenderInfo();
    UpdateTextInfo();
    CGUIBackground::Render();
    BindTransform(renderSystem);
    SButtonRenderInfo* info = nullptr;
    if (m_bEnable)
    {
        if (m_bDown && m_pRenderInfo[TYPE_TEXT_DOWN])
        {
            info = m_pRenderInfo[TYPE_TEXT_DOWN].get();
        }
        else if (m_bActive && m_pRenderInfo[TYPE_TEXT_ACTIVE])
        {
            info = m_pRenderInfo[TYPE_TEXT_ACTIVE].get();
        }
        else if (m_bFocus && m_pRenderInfo[TYPE_TEXT_FOCUS])
        {
            info = m_pRenderInfo[TYPE_TEXT_FOCUS].get();
        }
    }
    else if (m_pRenderInfo[TYPE_TEXT_DISABLE])
    {
        info = m_pRenderInfo[TYPE_TEXT_DISABLE].get();
    }
    if (info == nullptr)
    {
        info = m_pRenderInfo[TYPE_TEXT_DEFAULT].get();
    }
    if (info == nullptr || info->pFont == nullptr || info->pStyle == nullptr || info->pText == nullptr)
    {
        return true;
    }
    const SInitInfoText& style = *info->pStyle;
    const qormath::Rect2<float>& rect = info->pRect != nullptr ? *info->pRect : style.m_Rect;
    if (GetRenderRectTextLabel())
    {
        renderSystem->RenderRect(m_iTypeTextRender, kCoordUnits3D, rect, true, true);
    }
    qorcore::CFont& font = *info->pFont;
    const float scaleX = font.GetScaleX();
    const float scaleY = font.GetScaleY();
    if (style.m_iTypeScale != 0)
    {
        font.SetScaleX(info->fScaleX);
        font.SetScaleY(info->fScaleY);
    }
    if (!renderSystem->RenderText(font, m_iTypeTextRender, kCoordUnits3D, rect, *info->pText, style.m_bEraseRect,
                                  style.m_dwColor, style.m_dwEffect, style.m_dwColorEffect, style.m_dwOrientation,
                                  m_fMaxAlpha * m_fAlpha))
    {
        QOR_LOG_ERROR("", L"Draw text.");
    }
    if (style.m_iTypeScale != 0)
    {
        font.SetScaleX(scaleX);
        font.SetScaleY(scaleY);
    }
    return true;
}

bool CGUIButton::Load(uint32_t flags)
{
    for (auto& font : m_pFonts)
    {
        if (font && font->m_pManager != nullptr)
        {
            font->Load(flags);
        }
    }
    return CGUIBackground::Load(flags);
}

bool CGUIButton::UnLoad(uint32_t flags)
{
    for (auto& font : m_pFonts)
    {
        if (font && font->m_pManager != nullptr)
        {
            font->UnLoad(flags);
        }
    }
    return CGUIBackground::UnLoad(flags);
}

bool CGUIButton::Load(const wchar_t* file, uint32_t flags)
{
    TiXmlDocumentW document;
    if (file == nullptr || !document.LoadFile(file))
    {
        QOR_LOG_ERROR("", L"No load xml file %ls", file != nullptr ? file : L"");
        return false;
    }
    return Load(FirstChildElementUpper(&document, "Button"), flags);
}

bool CGUIButton::ReInit()
{
    for (auto& font : m_pFonts)
    {
        if (font)
        {
            font->m_bChange = true;
        }
    }
    if (!CGUIBackground::ReInit())
    {
        QOR_LOG_ERROR("", L"ReInit base class.");
        return false;
    }
    m_bUpdateTextInfo = true;
    return true;
}

void CGUIButton::ReLoadTexts()
{
    CGUIBackground::ReLoadTexts();
    for (auto& font : m_pFonts)
    {
        if (font)
        {
            font->m_bChange = true;
        }
    }
    if (m_KeyText.m_NameText[0] != L'\0')
    {
        m_sText = CGlobalTextManagerGetInstance()->GetText(m_KeyText.m_KeyText, m_KeyText.m_NameText);
        m_bUpdateTextInfo = true;
    }
}

bool CGUIButton::SetFont(ETypeText state, const qorcore::CFont& font)
{
    if (state < 0 || state >= kCountStates)
    {
        return false;
    }
    if (!m_pFonts[state])
    {
        m_pFonts[state] = std::make_unique<qorcore::CFont>();
    }
    *m_pFonts[state] = font;
    m_bUpdateRenderInfo = true;
    m_bUpdateTextInfo = true;
    return true;
}

SInitInfoText& CGUIButton::StyleFor(ETypeText state)
{
    if (!m_pStyles[state])
    {
        m_pStyles[state] = state != TYPE_TEXT_DEFAULT && m_pStyles[TYPE_TEXT_DEFAULT]
                               ? std::make_unique<SInitInfoText>(*m_pStyles[TYPE_TEXT_DEFAULT])
                               : std::make_unique<SInitInfoText>();
    }
    // A new or changed style shows at the next draw.
    m_bUpdateRenderInfo = true;
    return *m_pStyles[state];
}

bool CGUIButton::SetEffectText(ETypeText state, uint32_t effect)
{
    if (state < 0 || state >= kCountStates)
    {
        return false;
    }
    StyleFor(state).m_dwEffect = effect;
    return true;
}

bool CGUIButton::SetColorText(ETypeText state, uint32_t color)
{
    if (state < 0 || state >= kCountStates)
    {
        return false;
    }
    StyleFor(state).m_dwColor = color;
    return true;
}

bool CGUIButton::SetColorEffectText(ETypeText state, uint32_t color)
{
    if (state < 0 || state >= kCountStates)
    {
        return false;
    }
    StyleFor(state).m_dwColorEffect = color;
    return true;
}

bool CGUIButton::SetOrientationText(ETypeText state, uint32_t orientation)
{
    if (state < 0 || state >= kCountStates)
    {
        return false;
    }
    StyleFor(state).m_dwOrientation = orientation;
    m_bUpdateTextInfo = true;
    return true;
}

bool CGUIButton::SetEraseRect(ETypeText state, bool erase)
{
    if (state < 0 || state >= kCountStates)
    {
        return false;
    }
    StyleFor(state).m_bEraseRect = erase;
    m_bUpdateTextInfo = true;
    return true;
}

namespace
{
const SInitInfoText* StyleOrDefault(const std::unique_ptr<SInitInfoText>* styles, ETypeText state)
{
    if (state >= 0 && state < CGUIButton::kCountStates && styles[state])
    {
        return styles[state].get();
    }
    return styles[TYPE_TEXT_DEFAULT].get();
}
} // namespace

uint32_t CGUIButton::GetEffectText(ETypeText state)
{
    const SInitInfoText* style = StyleOrDefault(m_pStyles, state);
    return style != nullptr ? style->m_dwEffect : 0;
}

uint32_t CGUIButton::GetColorText(ETypeText state)
{
    const SInitInfoText* style = StyleOrDefault(m_pStyles, state);
    return style != nullptr ? style->m_dwColor : 0;
}

uint32_t CGUIButton::GetColorEffectText(ETypeText state)
{
    const SInitInfoText* style = StyleOrDefault(m_pStyles, state);
    return style != nullptr ? style->m_dwColorEffect : 0;
}

uint32_t CGUIButton::GetOrientationText(ETypeText state)
{
    const SInitInfoText* style = StyleOrDefault(m_pStyles, state);
    return style != nullptr ? style->m_dwOrientation : 0;
}

bool CGUIButton::GetEraseRect(ETypeText state)
{
    const SInitInfoText* style = StyleOrDefault(m_pStyles, state);
    return style != nullptr && style->m_bEraseRect;
}

qorcore::CFont* CGUIButton::GetFont(ETypeText state)
{
    if (state >= 0 && state < kCountStates && m_pFonts[state])
    {
        return m_pFonts[state].get();
    }
    return m_pFonts[TYPE_TEXT_DEFAULT].get();
}

qormath::Rect2<float> CGUIButton::GetTextRect(int32_t coordType, ETypeText state, int32_t mode)
{
    UpdateRenderInfo();
    qormath::Rect2<float> rect;
    if (state >= 0 && state < kCountStates && m_pRects[state])
    {
        rect = *m_pRects[state];
    }
    else if (const SInitInfoText* style = StyleOrDefault(m_pStyles, state))
    {
        rect = style->m_Rect;
    }
    if (coordType == kCoordScreen || coordType == kCoordUnits2D)
    {
        return GetRect2DPr(coordType, rect, mode);
    }
    if (coordType == kCoordUnits3D)
    {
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
    return qormath::Rect2<float>();
}

std::wstring CGUIButton::GetText()
{
    return m_sText;
}

bool CGUIButton::SetText(const wchar_t* text)
{
    m_sText = text != nullptr ? text : L"";
    m_bUpdateTextInfo = true;
    return true;
}

} // namespace qorgame
