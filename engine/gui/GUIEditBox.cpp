#include "gui/GUIEditBox.h"

#include <tinyxml.h>

#include <cmath>
#include <cstring>

#include "core/DebugLog.h"
#include "font/BaseFontManager.h"
#include "gui/GUIInput.h"
#include "objects/GeometryMath.h"
#include "objects/ObjectInput.h"
#include "objects/ObjectRenderSystem.h"
#include "objects/ScriptFunctions.h"
#include "objects/TriggerMouse3D.h"
#include "objects/XmlValueReaders.h"
#include "render/RenderSystemWinClassic.h"
#include "text/TextManager.h"
#include "xml/TiXmlDocumentW.h"
#include "xml/XmlName.h"
#include "xml/XmlAttributeAccess.h"
#include "xml/XmlElementAccess.h"
#include "xml/XmlNodeAccess.h"

namespace qorgame
{

namespace
{

constexpr uint32_t kCaretFormat = 0x42;
constexpr uint32_t kCaretStride = 28;
constexpr float kMaxBlinkStep = 4.0f;
const char* const kEditCommandElements[] = {"EKeyDown", "EKeyUp", "EEnter", "EGetFocus", "ELostFocus"};

bool IsRectZero(const qormath::Rect2<float>& r)
{
    return r.left == 0.0f && r.top == 0.0f && r.right == 0.0f && r.bottom == 0.0f;
}

} // namespace

CGUIEditBox::CGUIEditBox() : CGUIEditBox(nullptr) {}

CGUIEditBox::CGUIEditBox(CGUIBaseObject* parent) : CGUIBackground(parent) {}

CGUIEditBox::CGUIEditBox(const CGUIEditBox& other) : CGUIEditBox(nullptr)
{
    *this = other;
}

CGUIEditBox& CGUIEditBox::operator=(const CGUIEditBox& other)
{
    if (this == &other)
    {
        return *this;
    }
    CGUIBackground::operator=(other);
    m_Font = other.m_Font;
    m_StyleDefault = other.m_StyleDefault;
    m_StyleDisable = other.m_StyleDisable;
    m_StyleFocus = other.m_StyleFocus;
    m_bPassword = other.m_bPassword;
    m_cPassword = other.m_cPassword;
    m_sRealText = other.m_sRealText;
    m_sText = other.m_sText;
    m_sEnableSymbols = other.m_sEnableSymbols;
    m_sDisableSymbols = other.m_sDisableSymbols;
    m_bOnlyFileSystem = other.m_bOnlyFileSystem;
    m_CaretRect = other.m_CaretRect;
    m_dwColorEnable = other.m_dwColorEnable;
    m_dwColorDisable = other.m_dwColorDisable;
    m_fTimeEnable = other.m_fTimeEnable;
    m_fTimeDisable = other.m_fTimeDisable;
    std::memcpy(m_Vertices, other.m_Vertices, sizeof(m_Vertices));
    // A separate buffer: two boxes writing their carets into one buffer would draw each other's.
    m_CaretBuffer.Clone(other.m_CaretBuffer);
    m_iCursor = other.m_iCursor;
    m_bUpdateCaret = other.m_bUpdateCaret;
    m_fBlinkTime = other.m_fBlinkTime;
    m_bBlinkPhase = other.m_bBlinkPhase;
    m_iRenderSettings = other.m_iRenderSettings;
    m_iDeclaration = other.m_iDeclaration;
    m_iMaxChar = other.m_iMaxChar;
    for (int i = 0; i < CMD_COUNT; ++i)
    {
        m_sEditCommands[i] = other.m_sEditCommands[i];
    }
    m_bKeyDown = other.m_bKeyDown;
    m_bFocusSeen = other.m_bFocusSeen;
    m_bReturnPressed = other.m_bReturnPressed;
    return *this;
}

CGUIEditBox::~CGUIEditBox()
{
    ReleaseEdit();
}

void CGUIEditBox::ReleaseEdit()
{
    m_bOnlyFileSystem = false;
    m_Font.Release(0);
    m_sText.clear();
    m_sEnableSymbols.clear();
    m_sDisableSymbols.clear();
    m_iRenderSettings = -1;
    m_iDeclaration = -1;
    m_StyleDefault.Reset();
    m_StyleDisable.Reset();
    m_StyleFocus.Reset();
    m_CaretRect = qormath::Rect2<float>();
    m_dwColorEnable = 0xFFFFFFFF;
    m_dwColorDisable = 0xFF000000;
    m_fTimeEnable = 0.1f;
    m_fTimeDisable = 0.1f;
    m_iMaxChar = -1;
    m_bPassword = false;
    m_cPassword = L'*';
    m_sRealText.clear();
    m_iCursor = 0;
    m_CaretBuffer.Release(0);
    for (std::wstring& command : m_sEditCommands)
    {
        command.clear();
    }
}

bool CGUIEditBox::Release(int32_t mode)
{
    ReleaseEdit();
    return CGUIBackground::Release(mode);
}

SInitInfoText* CGUIEditBox::Style(ETypeText state)
{
    switch (state)
    {
        case TYPE_TEXT_DEFAULT:
            return &m_StyleDefault;
        case TYPE_TEXT_DISABLE:
            return &m_StyleDisable;
        case TYPE_TEXT_FOCUS:
            return &m_StyleFocus;
        default:
            return nullptr;
    }
}

bool CGUIEditBox::LoadProperty(TiXmlElement* element, bool root, uint32_t flags)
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
    if (const TiXmlAttribute* a = FindAttributeUpper(property, "Password"))
    {
        m_bPassword = BoolValue(a);
    }
    if (const TiXmlAttribute* a = FindAttributeUpper(property, "CharPassword"))
    {
        const std::wstring value = ValueUnicode(a);
        if (!value.empty())
        {
            m_cPassword = value[0];
        }
    }
    if (const TiXmlElement* font = FirstChildElementUpper(property, "Font"))
    {
        SInitInfoFont info;
        LoadInitInfoFont(info, font);
        if (!CreateFontFromInitInfo(m_Font, info, flags))
        {
            QOR_LOG_ERROR("", L"Init font.");
            return false;
        }
    }
    std::wstring initial;
    if (TiXmlElement* text = FirstChildElementUpper(property, "Text"))
    {
        std::wstring group, key;
        if (const TiXmlAttribute* a = FindAttributeUpper(text, "KeyText"))
        {
            group = ValueUnicode(a);
        }
        if (const TiXmlAttribute* a = FindAttributeUpper(text, "NameText"))
        {
            key = ValueUnicode(a);
        }
        if (const TiXmlAttribute* a = FindAttributeUpper(text, "Value"))
        {
            initial = ValueUnicode(a);
        }
        if (const TiXmlAttribute* a = FindAttributeUpper(text, "MaxChar"))
        {
            m_iMaxChar = IntValue(a);
        }
        if (initial.empty() && !key.empty())
        {
            const std::wstring& useGroup = group.empty() ? m_sDefaultKeyText : group;
            initial = CGlobalTextManagerGetInstance()->GetText(useGroup.c_str(), key.c_str());
        }
        if (const TiXmlAttribute* a = FindAttributeUpper(text, "DisableSymbol"))
        {
            m_sDisableSymbols = ValueUnicode(a);
        }
        if (const TiXmlAttribute* a = FindAttributeUpper(text, "EnableSymbol"))
        {
            m_sEnableSymbols = ValueUnicode(a);
        }
        if (const TiXmlAttribute* a = FindAttributeUpper(text, "OnlySymbolFileSystem"))
        {
            SetEnabledOnlySymbolFileSystem(BoolValue(a));
        }
        for (TiXmlElement* child = text->FirstChildElement(); child != nullptr; child = child->NextSiblingElement())
        {
            const std::string& name = child->ValueStr();
            if (qorfile::CXmlName("Default").EqualsNoCase(name))
            {
                std::wstring model;
                if (!m_sLoadName.empty())
                {
                    qorcore::CBaseRenderSystem* renderSystem = GetObjectRenderSystem();
                    model = m_sLoadName + L"_tdef_T";
                    if (renderSystem == nullptr || !renderSystem->IsFileModel(m_sDefaultTriggerModel, model))
                    {
                        model = m_sLoadName + L"_tdef_t";
                    }
                }
                m_StyleDefault = SInitInfoText();
                LoadInitInfoTextWithModel(m_StyleDefault, child, m_sDefaultTriggerModel.c_str(), model.c_str());
            }
            else if (qorfile::CXmlName("Disable").EqualsNoCase(name))
            {
                m_StyleDisable = SInitInfoText();
                LoadInitInfoTextWithModel(m_StyleDisable, child, m_sDefaultTriggerModel.c_str(), L"");
            }
            else if (qorfile::CXmlName("Focus").EqualsNoCase(name))
            {
                m_StyleFocus = SInitInfoText();
                LoadInitInfoTextWithModel(m_StyleFocus, child, m_sDefaultTriggerModel.c_str(), L"");
            }
        }
    }
    if (const TiXmlElement* cursor = FirstChildElementUpper(property, "Cursor"))
    {
        if (const TiXmlAttribute* a = FindAttributeUpper(cursor, "ColorEnable"))
        {
            m_dwColorEnable = DwordValue(a);
        }
        if (const TiXmlAttribute* a = FindAttributeUpper(cursor, "ColorDisable"))
        {
            m_dwColorDisable = DwordValue(a);
        }
        float timeEnable = m_fTimeEnable;
        float timeDisable = m_fTimeDisable;
        if (const TiXmlAttribute* a = FindAttributeUpper(cursor, "TimeEnable"))
        {
            timeEnable = FloatValue(a);
        }
        if (const TiXmlAttribute* a = FindAttributeUpper(cursor, "TimeDisable"))
        {
            timeDisable = FloatValue(a);
        }
        // Phase lengths that would never end a blink step (both 0, or either negative) keep the defaults.
        if (timeEnable < 0.0f || timeDisable < 0.0f || (timeEnable == 0.0f && timeDisable == 0.0f) ||
            !std::isfinite(timeEnable) || !std::isfinite(timeDisable))
        {
            QOR_LOG_ERROR("", L"Invalid caret blink times %g and %g; the defaults stay.",
                          static_cast<double>(timeEnable), static_cast<double>(timeDisable));
        }
        else
        {
            m_fTimeEnable = timeEnable;
            m_fTimeDisable = timeDisable;
        }
        if (const TiXmlElement* rect = FirstChildElementUpper(cursor, "Rect"))
        {
            m_CaretRect = LoadRect2(rect);
        }
    }
    if (TiXmlElement* base = FirstChildElementUpper(element, "BaseProperty"))
    {
        if (TiXmlElement* events = FirstChildElementUpper(base, "Event"))
        {
            for (int i = 0; i < CMD_COUNT; ++i)
            {
                if (TiXmlElement* command = FirstChildElementUpper(events, kEditCommandElements[i]))
                {
                    if (const TiXmlAttribute* a = FindAttributeUpper(command, "NameFunc"))
                    {
                        m_sEditCommands[i] = ValueUnicode(a);
                    }
                }
            }
        }
    }
    if (IsRectZero(m_StyleDefault.m_Rect) && m_pTrigger)
    {
        m_StyleDefault.m_Rect = m_pTrigger->GetRect(kCoordUnits3D, kBoxLocal);
    }
    for (SInitInfoText* style : {&m_StyleDisable, &m_StyleFocus})
    {
        if (!style->m_bLoaded)
        {
            *style = m_StyleDefault;
        }
        style->m_Rect = m_StyleDefault.m_Rect;
    }
    qorcore::CBaseRenderSystem* renderSystem = GetObjectRenderSystem();
    if (renderSystem == nullptr || !renderSystem->CreateVertexBuffer(kCaretBytes, kCaretStride, QOR_USAGE_REWRITTEN,
                                                                     kCaretFormat, nullptr, m_CaretBuffer))
    {
        QOR_LOG_ERROR("", L"Create vertex buffer cursor.");
        return false;
    }
    m_bUpdateCaret = true;
    m_fBlinkTime = 0.0f;
    m_bBlinkPhase = true;
    SetText(initial.c_str());
    UpdateCursor(0.0f);
    m_iRenderSettings = renderSystem->GetRenderSettingsID(L"MT_DIFFUSE_ALPHA_3D_C");
    if (m_iRenderSettings == -1)
    {
        QOR_LOG_ERROR("", L"No find render seting MT_DIFFUSE_ALPHA_3D_C");
        return false;
    }
    m_iDeclaration = renderSystem->GetDeclarationID(L"XYZDiffuse");
    if (m_iDeclaration == -1)
    {
        QOR_LOG_ERROR("", L"No find declaration XYZDiffuse.");
        return false;
    }
    if (root)
    {
        KorectOpornPoint(Vec3f(), this);
    }
    SetAlpha(m_fAlpha);
    return true;
}

void CGUIEditBox::KorectOpornPoint(const Vec3f& v, CGUIBaseObject* parent)
{
    CGUIBackground::KorectOpornPoint(v, parent);
}

bool CGUIEditBox::Load(const wchar_t* file, uint32_t flags)
{
    TiXmlDocumentW document;
    if (file == nullptr || !document.LoadFile(file))
    {
        QOR_LOG_ERROR("", L"No load xml file %ls", file != nullptr ? file : L"");
        return false;
    }
    return Load(FirstChildElementUpper(&document, "EditBox"), flags);
}

bool CGUIEditBox::Load(uint32_t flags)
{
    if (m_Font.m_pManager != nullptr)
    {
        m_Font.Load(flags);
    }
    return CGUIBackground::Load(flags);
}

bool CGUIEditBox::UnLoad(uint32_t flags)
{
    if (m_Font.m_pManager != nullptr)
    {
        m_Font.UnLoad(flags);
    }
    return CGUIBackground::UnLoad(flags);
}

bool CGUIEditBox::ReInit()
{
    m_Font.m_bChange = true;
    if (!CGUIBaseObject::ReInit())
    {
        QOR_LOG_ERROR("", L"ReInit base class.");
        return false;
    }
    UpdateCursor(0.0f);
    return true;
}

void CGUIEditBox::ReLoadTexts()
{
    CGUIBaseObject::ReLoadTexts();
    m_Font.m_bChange = true;
}

std::wstring CGUIEditBox::GetText()
{
    return m_bPassword ? m_sRealText : m_sText;
}

bool CGUIEditBox::SetText(const wchar_t* text)
{
    const std::wstring value = text != nullptr ? text : L"";
    if (m_bPassword)
    {
        m_sRealText = value;
        m_sText.assign(value.size(), m_cPassword);
    }
    else
    {
        m_sText.clear();
        m_iCursor = 0;
        for (wchar_t c : value)
        {
            AddChar(c);
        }
    }
    MoveCursor(MOVE_CURSOR_END);
    CorectText();
    return true;
}

int32_t CGUIEditBox::GetTextLength()
{
    return static_cast<int32_t>(m_sText.size());
}

void CGUIEditBox::SetMaxInputChar(int32_t count)
{
    m_iMaxChar = count < 0 ? -1 : count;
}

void CGUIEditBox::SetEnableSymbol(const wchar_t* symbols)
{
    m_sEnableSymbols = symbols != nullptr ? symbols : L"";
}

std::wstring CGUIEditBox::GetEnableSymbol()
{
    return m_sEnableSymbols;
}

void CGUIEditBox::SetDisableSymbol(const wchar_t* symbols)
{
    m_sDisableSymbols = symbols != nullptr ? symbols : L"";
}

std::wstring CGUIEditBox::GetDisableSymbol()
{
    return m_sDisableSymbols;
}

void CGUIEditBox::SetEnabledOnlySymbolFileSystem(bool on)
{
    m_bOnlyFileSystem = on;
}

bool CGUIEditBox::GetEnabledOnlySymbolFileSystem()
{
    return m_bOnlyFileSystem;
}

void CGUIEditBox::RunEditCommand(int index)
{
    if (!m_sEditCommands[index].empty())
    {
        CGlobalScriptSystemGetInstance()->ExecuteCommand<CGUIBaseObject>(m_sEditCommands[index].c_str(), this);
    }
}

void CGUIEditBox::OnEnter()
{
    RunEditCommand(CMD_ENTER);
}

bool CGUIEditBox::GetWasReturnPressed()
{
    const bool pressed = m_bReturnPressed;
    m_bReturnPressed = false;
    return pressed;
}

bool CGUIEditBox::SetFont(const qorcore::CFont& font)
{
    m_Font = font;
    return true;
}

bool CGUIEditBox::SetEffectText(ETypeText state, uint32_t value)
{
    if (SInitInfoText* style = Style(state))
    {
        style->m_dwEffect = value;
    }
    return true;
}

bool CGUIEditBox::SetColorText(ETypeText state, uint32_t value)
{
    if (SInitInfoText* style = Style(state))
    {
        style->m_dwColor = value;
    }
    return true;
}

bool CGUIEditBox::SetColorEffectText(ETypeText state, uint32_t value)
{
    if (SInitInfoText* style = Style(state))
    {
        style->m_dwColorEffect = value;
    }
    return true;
}

bool CGUIEditBox::SetOrientationText(ETypeText state, uint32_t value)
{
    if (SInitInfoText* style = Style(state))
    {
        style->m_dwOrientation = value;
    }
    return true;
}

bool CGUIEditBox::SetEraseRect(ETypeText state, bool value)
{
    if (SInitInfoText* style = Style(state))
    {
        style->m_bEraseRect = value;
    }
    return true;
}

uint32_t CGUIEditBox::GetEffectText(ETypeText state)
{
    SInitInfoText* style = Style(state);
    return style != nullptr ? style->m_dwEffect : 0;
}

uint32_t CGUIEditBox::GetColorText(ETypeText state)
{
    SInitInfoText* style = Style(state);
    return style != nullptr ? style->m_dwColor : 0;
}

uint32_t CGUIEditBox::GetColorEffectText(ETypeText state)
{
    SInitInfoText* style = Style(state);
    return style != nullptr ? style->m_dwColorEffect : 0;
}

uint32_t CGUIEditBox::GetOrientationText(ETypeText state)
{
    SInitInfoText* style = Style(state);
    return style != nullptr ? style->m_dwOrientation : 0;
}

bool CGUIEditBox::GetEraseRect(ETypeText state)
{
    SInitInfoText* style = Style(state);
    return style != nullptr && style->m_bEraseRect;
}

qormath::Rect2<float> CGUIEditBox::GetTextRect(int32_t coordType, int32_t mode)
{
    const qormath::Rect2<float>& rect = m_StyleDefault.m_Rect;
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
        return mode != 0 ? GetRectAddTransform3DPr(rect) : rect;
    }
    return qormath::Rect2<float>();
}

void CGUIEditBox::SetEnable(bool enable)
{
    m_bEnable = enable;
    for (const auto& child : m_Children)
    {
        child->SetEnable(enable);
    }
    m_bUpdateCaret = true;
    if (!enable)
    {
        m_bActive = false;
    }
}

void CGUIEditBox::SetFocusPr(bool focus)
{
    const bool changed = focus != m_bFocus;
    m_bFocus = focus;
    m_bUpdateCaret = true;
    if (!changed)
    {
        return;
    }
    if (focus)
    {
        m_bReturnPressed = false;
        // Only characters typed while the box has the focus reach it.
        GetGuiKeyboard()->EnableInputChar();
    }
    else
    {
        GetGuiKeyboard()->DisableInputChar();
    }
}

void CGUIEditBox::SetAlpha(float alpha)
{
    CGUIBackground::SetAlpha(alpha);
    float a = m_fMaxAlpha * m_fAlpha;
    a = a < 0.0f ? 0.0f : (a > 1.0f ? 1.0f : a);
    const uint32_t top = static_cast<uint32_t>(a * 255.0f) << 24;
    for (SInitInfoText* style : {&m_StyleDefault, &m_StyleDisable, &m_StyleFocus})
    {
        style->m_dwColor = (style->m_dwColor & 0x00FFFFFF) | top;
        style->m_dwColorEffect = (style->m_dwColorEffect & 0x00FFFFFF) | top;
    }
}

int32_t CGUIEditBox::Update(float dt, CMouseCursor* cursor)
{
    if (!m_bVisible)
    {
        return 0;
    }
    qorcore::CBaseInputMouse* mouse = GetObjectMouse();
    if (mouse == nullptr)
    {
        return 0;
    }
    const bool hadFocus = m_bFocus;
    CGUIBackground::Update(dt, cursor);
    if (!m_bFocus)
    {
        m_bUpdateCaret = true;
        return 0;
    }
    if (!hadFocus)
    {
        m_bUpdateCaret = true;
    }
    UpdateEdit(dt);
    UpdateCursor(dt);
    qorcore::CBaseRenderSystem* renderSystem = GetObjectRenderSystem();
    if (renderSystem != nullptr && mouse->IsButton(0, 4))
    {
        const qormath::Rect2<float> r = GetTextRect(kCoordUnits3D, 1);
        const qormath::Vec2<float> m = GetCursorPosition(cursor);
        const float x = renderSystem->Convert2DToX3D(m.x, 0);
        const float z = renderSystem->Convert2DToZ3D(m.y, 0);
        if (r.left <= x && x <= r.right && r.bottom <= z && z <= r.top)
        {
            const int32_t index =
                m_Font.m_pManager != nullptr
                    ? m_Font.m_pManager->GetIndexChar(m_Font, m_iTypeTextRender, kCoordUnits3D, m_sText, x - r.left,
                                                      r.width, m_StyleDefault.m_dwOrientation)
                    : 0;
            const int32_t length = static_cast<int32_t>(m_sText.size());
            m_iCursor = index + 1 < 0 ? 0 : (index + 1 > length ? length : index + 1);
            m_bUpdateCaret = true;
        }
    }
    return 0;
}

void CGUIEditBox::SetCaretQuad(float x, float z)
{
    const float corners[4][2] = {{x + m_CaretRect.left, z + m_CaretRect.top},
                                 {x + m_CaretRect.left, z + m_CaretRect.bottom},
                                 {x + m_CaretRect.right, z + m_CaretRect.top},
                                 {x + m_CaretRect.right, z + m_CaretRect.bottom}};
    for (int i = 0; i < 4; ++i)
    {
        m_Vertices[i * 7 + 0] = corners[i][0];
        m_Vertices[i * 7 + 1] = 0.0f;
        m_Vertices[i * 7 + 2] = corners[i][1];
    }
}

void CGUIEditBox::PlaceCaret()
{
    const qormath::Rect2<float>& r = m_StyleDefault.m_Rect;
    const float width = TextWidth(m_sText);
    float x = r.left;
    if ((m_StyleDefault.m_dwOrientation & kTextRight) != 0)
    {
        x = r.left + r.width - width;
    }
    else if ((m_StyleDefault.m_dwOrientation & kTextHCenter) != 0)
    {
        x = r.left + r.width / 2.0f - width / 2.0f;
    }
    for (int32_t d = 0; d < m_iCursor && d < static_cast<int32_t>(m_sText.size()); ++d)
    {
        x += CharWidth(m_sText[d]);
        if (d > 0)
        {
            x += Interval(m_sText[d - 1], m_sText[d]);
        }
    }
    const float z = r.top - r.height / 2.0f;
    SetCaretQuad(x, z);
}

void CGUIEditBox::UpdateCursor(float dt)
{
    if (m_bUpdateCaret)
    {
        PlaceCaret();
        m_bUpdateCaret = false;
    }
    m_fBlinkTime += dt;
    if (m_fBlinkTime > kMaxBlinkStep)
    {
        m_fBlinkTime = kMaxBlinkStep;
    }
    // Whole blink cycles leave the phase as it was, so they are taken off as a remainder: subtracting phase after
    // phase would never end for lengths too small to change the timer. Load keeps both lengths finite, non-negative
    // and not both 0. What remains, in (0, cycle], ends at most the current phase and the next one.
    const float cycle = m_fTimeEnable + m_fTimeDisable;
    if (m_fBlinkTime > cycle && cycle > 0.0f)
    {
        m_fBlinkTime = std::fmod(m_fBlinkTime, cycle);
        if (m_fBlinkTime == 0.0f)
        {
            m_fBlinkTime = cycle;
        }
    }
    for (int step = 0; step < 2; ++step)
    {
        const float length = m_bBlinkPhase ? m_fTimeDisable : m_fTimeEnable;
        if (!(m_fBlinkTime > length))
        {
            break;
        }
        m_fBlinkTime -= length;
        m_bBlinkPhase = !m_bBlinkPhase;
    }
    const uint32_t color = m_bBlinkPhase ? m_dwColorDisable : m_dwColorEnable;
    float alpha = m_fMaxAlpha * m_fAlpha;
    alpha = alpha < 0.0f ? 0.0f : alpha;
    for (int i = 0; i < 4; ++i)
    {
        m_Vertices[i * 7 + 3] = static_cast<float>((color >> 16) & 0xFF) / 255.0f;
        m_Vertices[i * 7 + 4] = static_cast<float>((color >> 8) & 0xFF) / 255.0f;
        m_Vertices[i * 7 + 5] = static_cast<float>(color & 0xFF) / 255.0f;
        m_Vertices[i * 7 + 6] = static_cast<float>((color >> 24) & 0xFF) / 255.0f * alpha;
    }
    if (!m_CaretBuffer.Empty())
    {
        m_CaretBuffer.SetData(0, m_Vertices, kCaretBytes);
    }
}

bool CGUIEditBox::BindTransform(qorcore::CBaseRenderSystem* renderSystem)
{
    if (m_iTypeTextRender == 1)
    {
        return renderSystem->SetTransform3DWorld2D(&m_matTemp, false);
    }
    return renderSystem->SetTransform2DWorld2D(&m_matTemp2D, false);
}

namespace
{

// Restores the depth test saved when the caret switched it off, on every way out of the drawing.
class CDepthSwitchGuard
{
public:
    CDepthSwitchGuard(qorcore::CBaseRenderSystem* renderSystem, bool active)
        : m_pRenderSystem(active ? renderSystem : nullptr)
    {
        if (m_pRenderSystem != nullptr)
        {
            m_pRenderSystem->SetGlobalZEnable(false, true);
        }
    }
    ~CDepthSwitchGuard()
    {
        if (m_pRenderSystem != nullptr)
        {
            m_pRenderSystem->PopGlobalZEnable();
        }
    }
    CDepthSwitchGuard(const CDepthSwitchGuard&) = delete;
    CDepthSwitchGuard& operator=(const CDepthSwitchGuard&) = delete;

private:
    qorcore::CBaseRenderSystem* m_pRenderSystem;
};

} // namespace

bool CGUIEditBox::RenderCaret(qorcore::CBaseRenderSystem* renderSystem, bool switchDepth)
{
    CDepthSwitchGuard depth(renderSystem, switchDepth);
    renderSystem->SetTransform3DWorld2D(&m_matTemp, true);
    if (!renderSystem->BindDeclaration(m_iDeclaration))
    {
        QOR_LOG_ERROR("", L"Bind declaration cursor.");
        return false;
    }
    if (!renderSystem->SetVertexBuffer(0, m_CaretBuffer, 0))
    {
        QOR_LOG_ERROR("", L"Set Vertex Buffer cursor.");
        return false;
    }
    if (!renderSystem->BindRenderSettings(m_iRenderSettings, 0, false, true, false))
    {
        QOR_LOG_ERROR("", L"Bind render seting cursor");
        return false;
    }
    if (!renderSystem->DrawPrimitive(QOR_PT_TRIANGLESTRIP, 0, 2))
    {
        QOR_LOG_ERROR("", L"Draw prmitive cursor");
    }
    return true;
}

bool CGUIEditBox::Render()
{
    if (!m_bVisible)
    {
        return true;
    }
    qorcore::CBaseRenderSystem* renderSystem = GetObjectRenderSystem();
    if (renderSystem == nullptr)
    {
        return true;
    }
    CGUIBackground::Render();
    BindTransform(renderSystem);
    const SInitInfoText* style = &m_StyleDisable;
    const wchar_t* failure = L"Draw disable text.";
    if (m_bFocus && m_bEnable)
    {
        style = &m_StyleFocus;
        failure = L"Draw focus text.";
    }
    else if (m_bEnable)
    {
        style = &m_StyleDefault;
        failure = L"Draw default text.";
    }
    if (!renderSystem->RenderText(m_Font, m_iTypeTextRender, kCoordUnits3D, style->m_Rect, m_sText, style->m_bEraseRect,
                                  style->m_dwColor, style->m_dwEffect, style->m_dwColorEffect, style->m_dwOrientation,
                                  1.0f))
    {
        QOR_LOG_ERROR("", L"%ls", failure);
    }
    if (m_bFocus)
    {
        return RenderCaret(renderSystem, m_iTypeTextRender == 0);
    }
    return true;
}

} // namespace qorgame
