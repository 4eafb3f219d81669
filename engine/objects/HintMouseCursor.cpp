#include "objects/HintMouseCursor.h"

#include <tinyxml.h>

#include "core/DebugLog.h"
#include "objects/ObjectRenderSystem.h"
#include "render/BaseRenderSystem.h"
#include "xml/XmlAttributeAccess.h"
#include "xml/XmlElementAccess.h"
#include "xml/XmlNodeAccess.h"

namespace qorgame
{

namespace
{

constexpr uint32_t kHintFontFlags = 0x2100FF;
constexpr int32_t kDefaultMaxLength = 400;

CHintCursorLink* g_pHintCursorLink = nullptr;
HintBalloonMaker g_pHintBalloonMaker = nullptr;
constexpr uint32_t kBalloonLoadFlags = 0x10001;
constexpr uint32_t kBalloonLeft = 2;
constexpr uint32_t kBalloonAbove = 8;

void ReadFloat(const TiXmlElement* element, const char* name, float& target)
{
    if (const TiXmlAttribute* attribute = FindAttributeUpper(element, name))
    {
        target = FloatValue(attribute);
    }
}

float AtLeastMinimumScale(float scale)
{
    return scale <= 0.0f ? 0.01f : scale;
}

uint32_t WithAlpha(uint32_t color, float alpha)
{
    float value = alpha * 255.0f;
    value = value < 0.0f ? 0.0f : (value > 255.0f ? 255.0f : value);
    return (color & 0x00FFFFFFu) | (static_cast<uint32_t>(value) << 24);
}

} // namespace

void SetHintCursorLink(CHintCursorLink* link)
{
    g_pHintCursorLink = link;
}

CHintCursorLink* GetHintCursorLink()
{
    return g_pHintCursorLink;
}

void SetHintBalloonMaker(HintBalloonMaker maker)
{
    g_pHintBalloonMaker = maker;
}

HintBalloonMaker GetHintBalloonMaker()
{
    return g_pHintBalloonMaker;
}

CHintMouseCursor::~CHintMouseCursor()
{
    Release();
}

void CHintMouseCursor::Release()
{
    m_Hints.clear();
    m_Current = -1;
    m_Next = -1;
    m_NextText.clear();
    m_TextSetThisFrame = false;
    m_NextAtPoint = false;
}

const CHintMouseCursor::SHintCursor* CHintMouseCursor::GetHint(int32_t index) const
{
    return index >= 0 && index < GetCountHints() ? m_Hints[static_cast<size_t>(index)].get() : nullptr;
}

std::unique_ptr<CHintMouseCursor::SHintCursor> CHintMouseCursor::LoadStyle(TiXmlElement* element)
{
    auto style = std::make_unique<SHintCursor>();
    const TiXmlAttribute* name = FindAttributeUpper(element, "Name");
    if (name == nullptr)
    {
        QOR_LOG_ERROR("", L"No find attribute name for hint cursor");
        return nullptr;
    }
    style->m_Name = ValueUnicode(name);
    if (style->m_Name.empty())
    {
        QOR_LOG_ERROR("", L"empty name hint cursor");
        return nullptr;
    }
    if (const TiXmlAttribute* perenos = FindAttributeUpper(element, "fPerenos"))
    {
        style->m_Perenos = IntValue(perenos);
    }
    if (const TiXmlAttribute* perenosString = FindAttributeUpper(element, "PerenosString"))
    {
        style->m_PerenosString = ValueUnicode(perenosString);
    }
    if (const TiXmlAttribute* maxLength = FindAttributeUpper(element, "MaxLenght"))
    {
        style->m_MaxLength = IntValue(maxLength);
        if (style->m_MaxLength < 0)
        {
            style->m_MaxLength = kDefaultMaxLength;
        }
    }
    const TiXmlElement* font = FirstChildElementUpper(element, "Font");
    if (font == nullptr)
    {
        QOR_LOG_ERROR("", L"No fond teg Font for hint cursor");
        return nullptr;
    }
    CHintCursorLink* link = GetHintCursorLink();
    if (link == nullptr || !link->CreateFont(font, style->m_Font, kHintFontFlags))
    {
        QOR_LOG_ERROR("", L"Init font for hint cursor %ls.", style->m_Name.c_str());
        return nullptr;
    }
    link->LoadTextStyle(FirstChildElementUpper(element, "Text"), style->m_TextStyle);
    if (const TiXmlElement* margins = FirstChildElementUpper(element, "Otstup"))
    {
        qormath::Rect2<float>& m = style->m_Margins;
        ReadFloat(margins, "Left", m.left);
        ReadFloat(margins, "Top", m.top);
        ReadFloat(margins, "Right", m.right);
        ReadFloat(margins, "Bottom", m.bottom);
        m.width = m.right > m.left ? m.right - m.left : m.left - m.right;
        m.height = m.bottom > m.top ? m.bottom - m.top : m.top - m.bottom;
    }
    if (const TiXmlElement* move = FirstChildElementUpper(element, "Move"))
    {
        if (const TiXmlElement* beg = FirstChildElementUpper(move, "Beg"))
        {
            ReadFloat(beg, "Time", style->m_BegTime);
            ReadFloat(beg, "AlphaBeg", style->m_BegAlphaBeg);
            ReadFloat(beg, "ScaleBeg", style->m_BegScaleBeg);
            ReadFloat(beg, "AlphaEnd", style->m_BegAlphaEnd);
            ReadFloat(beg, "ScaleEnd", style->m_BegScaleEnd);
        }
        if (const TiXmlElement* end = FirstChildElementUpper(move, "End"))
        {
            ReadFloat(end, "Time", style->m_EndTime);
            ReadFloat(end, "AlphaEnd", style->m_EndAlphaEnd);
            ReadFloat(end, "ScaleEnd", style->m_EndScaleEnd);
        }
    }
    if (TiXmlElement* podlogka = FirstChildElementUpper(element, "Podlogka"))
    {
        HintBalloonMaker maker = GetHintBalloonMaker();
        style->m_Balloon = maker != nullptr ? maker() : nullptr;
        if (!style->m_Balloon || !style->m_Balloon->Load(podlogka, kBalloonLoadFlags))
        {
            QOR_LOG_ERROR("", L"Init podlogka for hint cursor name %ls", style->m_Name.c_str());
            style->m_Balloon.reset();
        }
        else
        {
            style->m_Balloon->SetFont(style->m_Font);
        }
    }
    return style;
}

bool CHintMouseCursor::Load(TiXmlElement* root)
{
    if (root == nullptr)
    {
        return false;
    }
    for (TiXmlElement* element = FirstChildElementUpper(root, "HintCursor"); element != nullptr;
         element = NextSiblingElementUpper(element, "HintCursor"))
    {
        std::unique_ptr<SHintCursor> style = LoadStyle(element);
        if (!style)
        {
            QOR_LOG_ERROR("", L"Load Hint Cursor.");
            continue;
        }
        m_Hints.push_back(std::move(style));
    }
    return true;
}

int32_t CHintMouseCursor::FindHint(const wchar_t* name) const
{
    if (name == nullptr)
    {
        return -1;
    }
    for (size_t i = 0; i < m_Hints.size(); ++i)
    {
        if (m_Hints[i]->m_Name == name)
        {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

void CHintMouseCursor::SetText(const wchar_t* name, const wchar_t* text)
{
    SetText(FindHint(name), text);
}

void CHintMouseCursor::SetText(int32_t index, const wchar_t* text)
{
    if (GetHint(index) != nullptr && text != nullptr && text[0] != L'\0')
    {
        SetTextEx(index, text);
    }
}

void CHintMouseCursor::SetText(const qormath::Vec3<float>& point, const wchar_t* name, const wchar_t* text, uint32_t h,
                               uint32_t v)
{
    SetText(point, FindHint(name), text, h, v);
}

void CHintMouseCursor::SetText(const qormath::Vec3<float>& point, int32_t index, const wchar_t* text, uint32_t h,
                               uint32_t v)
{
    if (GetHint(index) != nullptr && text != nullptr && text[0] != L'\0')
    {
        SetTextEx(point, index, text, h, v);
    }
}

void CHintMouseCursor::SetTextEx(int32_t index, const wchar_t* text)
{
    if (m_Current == -1)
    {
        m_Current = index;
        m_Next = -1;
        m_NextAtPoint = false;
        Show(*m_Hints[static_cast<size_t>(index)], text);
    }
    else if (m_Current == index && m_Hints[static_cast<size_t>(index)]->m_Text == text)
    {
        Show(*m_Hints[static_cast<size_t>(index)], text);
        m_Next = -1;
        m_NextText.clear();
        m_NextAtPoint = false;
    }
    else
    {
        m_Next = index;
        m_NextText = text;
        m_NextAtPoint = false;
    }
    m_TextSetThisFrame = true;
}

void CHintMouseCursor::SetTextEx(const qormath::Vec3<float>& point, int32_t index, const wchar_t* text, uint32_t h,
                                 uint32_t v)
{
    if (m_Current == -1)
    {
        m_Current = index;
        m_Next = -1;
        m_NextAtPoint = false;
        ShowAt(*m_Hints[static_cast<size_t>(index)], point, text, h, v);
    }
    else if (m_Current == index && m_Hints[static_cast<size_t>(index)]->m_Text == text)
    {
        ShowAt(*m_Hints[static_cast<size_t>(index)], point, text, h, v);
        m_Next = -1;
        m_NextText.clear();
        m_NextAtPoint = false;
    }
    else
    {
        m_Next = index;
        m_NextText = text;
        m_NextPoint = point;
        m_NextOrientH = h;
        m_NextOrientV = v;
        m_NextAtPoint = true;
    }
    m_TextSetThisFrame = true;
}

void CHintMouseCursor::Show(SHintCursor& style, const std::wstring& text)
{
    style.m_FollowCursor = true;
    ShowText(style, text);
}

void CHintMouseCursor::ShowAt(SHintCursor& style, const qormath::Vec3<float>& point, const std::wstring& text,
                              uint32_t h, uint32_t v)
{
    style.m_FollowCursor = false;
    if (qorcore::CBaseRenderSystem* rs = GetObjectRenderSystem())
    {
        style.m_Transform.m[3][0] = rs->Convert3DToX2D(point.x, 0);
        style.m_Transform.m[3][1] = rs->Convert3DToY2D(point.z, 0);
    }
    ShowText(style, text);
    if (style.m_Balloon)
    {
        style.m_Balloon->ReOrientationMislya(h, v);
    }
}

void CHintMouseCursor::ShowText(SHintCursor& style, const std::wstring& text)
{
    if (text.empty())
    {
        Close(style);
    }
    else if (text == style.m_Text)
    {
        Again(style);
    }
    else
    {
        style.m_Text = text;
        Open(style);
    }
}

void CHintMouseCursor::Open(SHintCursor& style)
{
    if (style.m_Balloon)
    {
        style.m_Balloon->GenMislya(0, style.m_Text.c_str(), 0, 0, style.m_Perenos, style.m_PerenosString.c_str(),
                                   static_cast<float>(style.m_MaxLength), 0.0f);
        style.m_Balloon->StartMislya(0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
    }
    else
    {
        float width = 0.0f, height = 0.0f;
        style.m_Font.GetTextLength(0, 0, style.m_Text, width, height);
        style.m_TextRect = qormath::Rect2<float>();
        style.m_TextRect.width = width;
        style.m_TextRect.height = height;
    }
    if (!style.m_WaitPosition && style.m_FollowCursor)
    {
        Place(style, m_LastCursor);
    }
    style.m_AlphaTo = style.m_BegAlphaEnd >= 0.0f ? style.m_BegAlphaEnd : 1.0f;
    style.m_AlphaFrom = style.m_BegAlphaBeg >= 0.0f ? style.m_BegAlphaBeg : style.m_AlphaTo;
    style.m_ScaleTo = style.m_BegScaleEnd >= 0.0f ? style.m_BegScaleEnd : 1.0f;
    style.m_ScaleFrom = style.m_BegScaleBeg >= 0.0f ? style.m_BegScaleBeg : style.m_ScaleTo;
    style.m_ScaleTo = AtLeastMinimumScale(style.m_ScaleTo);
    style.m_ScaleFrom = AtLeastMinimumScale(style.m_ScaleFrom);
    style.m_Alpha = style.m_AlphaFrom;
    style.m_Scale = style.m_ScaleFrom;
    style.m_TimeLeft = style.m_BegTime;
    style.m_State = kOpening;
}

void CHintMouseCursor::Again(SHintCursor& style)
{
    if (style.m_State != kClosing)
    {
        return;
    }
    style.m_AlphaTo = style.m_BegAlphaEnd >= 0.0f ? style.m_BegAlphaEnd : 1.0f;
    style.m_ScaleTo = AtLeastMinimumScale(style.m_BegScaleEnd >= 0.0f ? style.m_BegScaleEnd : 1.0f);
    style.m_AlphaFrom = style.m_Alpha;
    style.m_ScaleFrom = style.m_Scale;
    // The part of the closing fade already run becomes the part of the opening fade still to run.
    const float done = style.m_EndTime - style.m_TimeLeft;
    style.m_TimeLeft = done;
    if (style.m_EndTime == 0.0f)
    {
        style.m_TimeLeft = style.m_BegTime;
    }
    else if (style.m_BegTime != 0.0f)
    {
        style.m_TimeLeft = (style.m_EndTime / style.m_BegTime) * done;
    }
    style.m_State = kOpening;
}

void CHintMouseCursor::Close(SHintCursor& style)
{
    if (style.m_State != kOpening && style.m_State != kShown)
    {
        return;
    }
    style.m_AlphaTo = style.m_EndAlphaEnd >= 0.0f ? style.m_EndAlphaEnd : style.m_Alpha;
    style.m_AlphaFrom = style.m_Alpha;
    style.m_ScaleTo = AtLeastMinimumScale(style.m_EndScaleEnd >= 0.0f ? style.m_EndScaleEnd : style.m_Scale);
    style.m_ScaleFrom = style.m_Scale;
    style.m_TimeLeft = style.m_EndTime;
    style.m_State = kClosing;
}

void CHintMouseCursor::ResetStyle(SHintCursor& style)
{
    style.m_Text.clear();
    style.m_Transform.Identity();
    style.m_State = kHidden;
    if (style.m_Balloon)
    {
        style.m_Balloon->EndMislya(0.0f, 0.0f, 0.0f, 0.0f);
    }
    style.m_WaitPosition = true;
}

void CHintMouseCursor::Apply(SHintCursor& style)
{
    if (style.m_Balloon)
    {
        style.m_Balloon->SetAlpha(style.m_Alpha);
        style.m_Balloon->SetScaleX(style.m_Scale);
        style.m_Balloon->SetScaleY(style.m_Scale);
        return;
    }
    style.m_TextStyle.m_dwColor = WithAlpha(style.m_TextStyle.m_dwColor, style.m_Alpha);
    style.m_TextStyle.m_dwColorEffect = WithAlpha(style.m_TextStyle.m_dwColorEffect, style.m_Alpha);
    style.m_Transform.m[0][0] = style.m_Scale;
    style.m_Transform.m[1][1] = style.m_Scale;
    style.m_Transform.m[2][2] = 1.0f;
}

int32_t CHintMouseCursor::Update(float dt)
{
    if (m_Current == -1)
    {
        return 0;
    }
    SHintCursor& style = *m_Hints[static_cast<size_t>(m_Current)];
    if (m_Next != -1)
    {
        ShowText(style, std::wstring());
    }
    if (style.m_State == kOpening || style.m_State == kClosing)
    {
        const bool opening = style.m_State == kOpening;
        const float total = opening ? style.m_BegTime : style.m_EndTime;
        style.m_TimeLeft -= dt;
        if (style.m_TimeLeft <= 0.0f)
        {
            style.m_TimeLeft = 0.0f;
            if (opening)
            {
                style.m_Alpha = style.m_AlphaTo;
                style.m_Scale = style.m_ScaleTo;
                style.m_State = kShown;
            }
            else
            {
                style.m_Text.clear();
                style.m_State = kHidden;
                if (style.m_Balloon)
                {
                    style.m_Balloon->EndMislya(0.0f, 0.0f, 0.0f, 0.0f);
                }
            }
        }
        else
        {
            const float d = total > 0.0f ? (total - style.m_TimeLeft) / total : 1.0f;
            style.m_Alpha = (1.0f - d) * style.m_AlphaFrom + d * style.m_AlphaTo;
            style.m_Scale = (1.0f - d) * style.m_ScaleFrom + d * style.m_ScaleTo;
        }
        Apply(style);
    }
    if (style.m_State != kHidden)
    {
        return 0;
    }
    if (m_Next == -1)
    {
        m_Current = -1;
        return 0;
    }
    ResetStyle(style);
    SHintCursor& next = *m_Hints[static_cast<size_t>(m_Next)];
    ResetStyle(next);
    m_Current = m_Next;
    const std::wstring text = m_NextText;
    if (m_NextAtPoint)
    {
        ShowAt(next, m_NextPoint, text, m_NextOrientH, m_NextOrientV);
    }
    else
    {
        Show(next, text);
    }
    m_Next = m_Current;
    return 0;
}

void CHintMouseCursor::Place(SHintCursor& style, const qormath::Vec2<float>& cursor)
{
    qorcore::CBaseRenderSystem* rs = GetObjectRenderSystem();
    if (rs == nullptr)
    {
        return;
    }
    const float kw = rs->GetKW(), kh = rs->GetKH();
    const float l = kw * style.m_Margins.left, r = kw * style.m_Margins.right;
    const float t = kh * style.m_Margins.top, b = kh * style.m_Margins.bottom;
    const float screenW = static_cast<float>(rs->GetModeWidth());
    const float screenH = static_cast<float>(rs->GetModeHeight());
    float w = style.m_TextRect.width, h = style.m_TextRect.height;
    if (style.m_Balloon)
    {
        if (style.m_State == kHidden)
        {
            style.m_Transform.m[3][0] = cursor.x;
            style.m_Transform.m[3][1] = cursor.y;
            return;
        }
        const qormath::Rect2<float> rect = style.m_Balloon->GetRect(0, 0);
        w = rect.width;
        h = rect.height;
    }
    const bool below = cursor.y + h + b <= screenH;
    const bool right = cursor.x + w + r <= screenW;
    const float x = right ? cursor.x + r : cursor.x + l;
    const float y = below ? cursor.y + b : cursor.y + t;
    if (style.m_Balloon)
    {
        style.m_Balloon->ReOrientationMislya(right ? 0 : kBalloonLeft, below ? 0 : kBalloonAbove);
        style.m_Balloon->SetPosition(qormath::Vec3<float>(x, y, 0.0f), 0);
    }
    else
    {
        style.m_TextRect.left = right ? 0.0f : -w;
        style.m_TextRect.right = right ? w : 0.0f;
        style.m_TextRect.top = below ? 0.0f : -h;
        style.m_TextRect.bottom = below ? h : 0.0f;
    }
    style.m_Transform.m[3][0] = x;
    style.m_Transform.m[3][1] = y;
}

void CHintMouseCursor::UpdatePosition(const qormath::Vec2<float>& cursor)
{
    m_LastCursor = cursor;
    if (m_Current == -1)
    {
        return;
    }
    SHintCursor& style = *m_Hints[static_cast<size_t>(m_Current)];
    style.m_WaitPosition = false;
    if (style.m_FollowCursor)
    {
        Place(style, cursor);
    }
    else if (style.m_Balloon)
    {
        style.m_Balloon->SetPosition(qormath::Vec3<float>(style.m_Transform.m[3][0], style.m_Transform.m[3][1], 0.0f),
                                     0);
    }
}

void CHintMouseCursor::Render()
{
    if (m_Current != -1)
    {
        SHintCursor& style = *m_Hints[static_cast<size_t>(m_Current)];
        qorcore::CBaseRenderSystem* rs = GetObjectRenderSystem();
        if (style.m_Balloon && !style.m_WaitPosition && style.m_State != kHidden && !style.m_Text.empty())
        {
            style.m_Balloon->Render();
        }
        else if (rs != nullptr && !style.m_WaitPosition && style.m_State != kHidden && !style.m_Text.empty())
        {
            rs->SetTransform2DWorld2D(&style.m_Transform, false);
            rs->RenderText(style.m_Font, 0, 0, style.m_TextRect, style.m_Text, false, style.m_TextStyle.m_dwColor,
                           style.m_TextStyle.m_dwEffect, style.m_TextStyle.m_dwColorEffect, 0, 1.0f);
        }
    }
    if (!m_TextSetThisFrame)
    {
        m_Next = -1;
        m_NextText.clear();
        if (m_Current != -1)
        {
            ShowText(*m_Hints[static_cast<size_t>(m_Current)], std::wstring());
        }
    }
    m_TextSetThisFrame = false;
}

void CHintMouseCursor::Clear()
{
    if (m_Current != -1)
    {
        ResetStyle(*m_Hints[static_cast<size_t>(m_Current)]);
    }
    m_Current = -1;
    m_Next = -1;
    m_NextText.clear();
    m_NextAtPoint = false;
}

} // namespace qorgame
