#include "gui/GUIEditMemo.h"

#include <tinyxml.h>

#include <cmath>
#include <memory>

#include "core/DebugLog.h"
#include "font/BaseFontManager.h"
#include "gui/GUIInput.h"
#include "gui/GUISlayder.h"
#include "objects/GeometryMath.h"
#include "objects/ObjectInput.h"
#include "objects/ObjectRenderSystem.h"
#include "objects/TriggerMouse3D.h"
#include "render/RenderSystemWinClassic.h"
#include "xml/TiXmlDocumentW.h"
#include "xml/XmlNodeAccess.h"

namespace qorgame
{

CGUIEditMemo::CGUIEditMemo() : CGUIEditMemo(nullptr) {}

CGUIEditMemo::CGUIEditMemo(CGUIBaseObject* parent) : CGUIEditBox(parent) {}

CGUIEditMemo::CGUIEditMemo(const CGUIEditMemo& other) : CGUIEditMemo(nullptr)
{
    *this = other;
}

CGUIEditMemo& CGUIEditMemo::operator=(const CGUIEditMemo& other)
{
    if (this != &other)
    {
        CGUIEditBox::operator=(other);
        m_Memo = other.m_Memo;
        m_pScrollBar = nullptr;
        m_pPlus = nullptr;
        m_pMinus = nullptr;
    }
    return *this;
}

CGUIEditMemo::~CGUIEditMemo()
{
    m_pScrollBar = nullptr;
    m_pPlus = nullptr;
    m_pMinus = nullptr;
}

bool CGUIEditMemo::LoadProperty(TiXmlElement* element, bool root, uint32_t flags)
{
    if (!CGUIEditBox::LoadProperty(element, false, flags))
    {
        QOR_LOG_ERROR("", L"Load edit info.");
        return false;
    }
    TiXmlElement* property = FirstChildElementUpper(element, "Property");
    if (property == nullptr)
    {
        return true;
    }
    if (TiXmlElement* bar = FirstChildElementUpper(property, "Slayder"))
    {
        auto slider = std::make_unique<CGUISlayder>(this);
        if (!slider->Load(bar, m_sDefaultFileModel.c_str(), m_sDefaultTriggerModel.c_str(), m_sDefaultKeyText.c_str(),
                          flags))
        {
            QOR_LOG_ERROR("", L"Load slayder for list box.");
        }
        slider->SetName(L"Slayder");
        m_pScrollBar = slider.get();
        AddChild(std::move(slider));
        m_pPlus = m_pScrollBar->GetChild(L"BPlus");
        m_pMinus = m_pScrollBar->GetChild(L"BMinus");
    }
    if (root)
    {
        KorectOpornPoint(Vec3f(), this);
    }
    UpdateTempMatrix();
    // The text set while loading ("Value", or a keyed text) stays: the model keeps it through the new layout.
    ReInitMemo();
    SetAlpha(m_fAlpha);
    return true;
}

void CGUIEditMemo::ReInitMemo()
{
    const std::wstring text = m_Memo.GetMemoText();
    m_Memo.SetRenderType(m_iTypeTextRender);
    m_Memo.InitMemo(m_Font, m_StyleDefault.m_Rect, m_StyleDefault.m_dwOrientation, m_pScrollBar == nullptr);
    m_Memo.SetMemoText(text);
    m_bUpdateCaret = true;
    UpdateMemo();
    UpdateCursor(0.0f);
}

void CGUIEditMemo::UpdateMemo()
{
    m_sText = m_Memo.GetVisibleText();
    const int32_t count = m_Memo.GetCountLines();
    const int32_t visible = m_Memo.GetCountVisibleLines();
    if (m_pScrollBar != nullptr && visible < count)
    {
        const float step = 1.0f / static_cast<float>(count - visible);
        const float e = static_cast<float>(m_Memo.GetFirstLine()) * step;
        const float point = ScrollBarPoint();
        if (point < e || point >= e + step)
        {
            SetScrollBarPoint(e);
        }
    }
    m_bUpdateCaret = true;
}

float CGUIEditMemo::ScrollBarPoint() const
{
    return m_pScrollBar != nullptr ? m_pScrollBar->GetPoint() : 0.0f;
}

void CGUIEditMemo::SetScrollBarPoint(float point)
{
    if (m_pScrollBar != nullptr)
    {
        m_pScrollBar->SetPoint(point);
    }
}

void CGUIEditMemo::CorectMemoFirstLine(int32_t line)
{
    m_Memo.SetFirstLine(line);
    m_bUpdateCaret = true;
}

std::wstring CGUIEditMemo::GetTextOneLine(bool quote)
{
    return m_Memo.GetMemoTextOneLine(quote);
}

std::wstring CGUIEditMemo::GetText()
{
    return m_Memo.GetMemoText();
}

bool CGUIEditMemo::SetText(const wchar_t* text)
{
    m_Memo.SetMemoText(text != nullptr ? text : L"");
    m_bUpdateCaret = true;
    UpdateMemo();
    UpdateCursor(0.0f);
    return true;
}

void CGUIEditMemo::AddChar(wchar_t c)
{
    const bool glyph = m_Font.m_pManager != nullptr && m_Font.m_pManager->IsCharFont(m_Font, c);
    if (glyph || c == 10)
    {
        m_Memo.InsertMemoChar(c);
        m_bUpdateCaret = true;
    }
}

void CGUIEditMemo::DeleteChar(bool back)
{
    m_Memo.RemoveChar(back);
    m_bUpdateCaret = true;
}

void CGUIEditMemo::MoveCursor(MOVE_CURSOR move)
{
    m_Memo.MoveCaret(move);
    m_bUpdateCaret = true;
}

void CGUIEditMemo::CorectText() {}

bool CGUIEditMemo::SetFont(const qorcore::CFont& font)
{
    CGUIEditBox::SetFont(font);
    ReInitMemo();
    return true;
}

bool CGUIEditMemo::SetOrientationText(ETypeText state, uint32_t value)
{
    CGUIEditBox::SetOrientationText(state, value);
    ReInitMemo();
    return true;
}

void CGUIEditMemo::SetFocus(bool focus)
{
    if (m_bEnable)
    {
        SetFocusPr(focus);
    }
    m_bUpdateCaret = true;
}

int32_t CGUIEditMemo::HandleKeyboard()
{
    if (!m_bFocus)
    {
        return 0;
    }
    return GetGuiKeyboard()->IsVKey(kVkEscape, kKeyHeld) ? static_cast<int32_t>(kGuiMouseClickNoClient) : 0;
}

bool CGUIEditMemo::Load(const wchar_t* file, uint32_t flags)
{
    TiXmlDocumentW document;
    if (file == nullptr || !document.LoadFile(file))
    {
        QOR_LOG_ERROR("", L"No load xml file %ls", file != nullptr ? file : L"");
        return false;
    }
    return Load(FirstChildElementUpper(&document, "EditMemo"), flags);
}

bool CGUIEditMemo::Load(uint32_t flags)
{
    m_Memo.LoadMemoFont(flags);
    return CGUIEditBox::Load(flags);
}

bool CGUIEditMemo::UnLoad(uint32_t flags)
{
    m_Memo.UnLoadMemoFont(flags);
    return CGUIEditBox::UnLoad(flags);
}

bool CGUIEditMemo::ReInit()
{
    CGUIEditBox::ReInit();
    ReInitMemo();
    return true;
}

bool CGUIEditMemo::Release(int32_t mode)
{
    m_pScrollBar = nullptr;
    m_pPlus = nullptr;
    m_pMinus = nullptr;
    return CGUIEditBox::Release(mode);
}

bool CGUIEditMemo::UpdateEdit(float)
{
    qorcore::CBaseInputKeyboard* keyboard = GetGuiKeyboard();
    bool acted = false;
    for (wchar_t c = keyboard->GetChar(); c != 0; c = keyboard->GetChar())
    {
        AddChar(c);
        acted = true;
    }
    if (IsKeyPressedOrRepeat(keyboard, kVkReturn))
    {
        AddChar(10);
        acted = true;
    }
    const struct
    {
        unsigned char key;
        int action; // a move, or -1 Delete, -2 Backspace
    } keys[] = {
        {kVkLeft, MOVE_CURSOR_LEFT},
        {kVkRight, MOVE_CURSOR_RIGHT},
        {kVkUp, MOVE_CURSOR_UP},
        {kVkDown, MOVE_CURSOR_DOWN},
        {kVkDelete, -1},
        {kVkBack, -2},
        {kVkHome, MOVE_CURSOR_HOME},
        {kVkEnd, MOVE_CURSOR_END},
    };
    for (const auto& k : keys)
    {
        if (!IsKeyPressedOrRepeat(keyboard, k.key))
        {
            continue;
        }
        if (k.action >= 0)
        {
            MoveCursor(static_cast<MOVE_CURSOR>(k.action));
        }
        else
        {
            DeleteChar(k.action == -2);
        }
        // Moves change the window too, so every acting key refreshes the shown lines.
        acted = true;
    }
    if (acted)
    {
        UpdateMemo();
    }
    return acted;
}

void CGUIEditMemo::UpdateCursor(float dt)
{
    if (m_bUpdateCaret && m_Memo.IsCursorLineVisible())
    {
        float x = 0.0f, y = 0.0f;
        m_Memo.GetCursorPoint(x, y);
        const qormath::Rect2<float>& r = m_StyleDefault.m_Rect;
        SetCaretQuad(r.left + x, r.top + y - m_Memo.GetLineHeight() * 0.5f);
    }
    m_bUpdateCaret = false;
    CGUIEditBox::UpdateCursor(dt);
}

int32_t CGUIEditMemo::Update(float dt, CMouseCursor* cursor)
{
    qorcore::CBaseRenderSystem* renderSystem = GetObjectRenderSystem();
    if (!m_bVisible || renderSystem == nullptr)
    {
        return 0;
    }
    const float point = ScrollBarPoint();
    CGUIBackground::Update(dt, cursor);
    bool clicked = false;
    if (m_pTrigger && (m_pTrigger->GetEvent() & kGuiMouseClick) != 0)
    {
        const qormath::Vec2<float> m = GetCursorPosition(cursor);
        const Vec3f screen(renderSystem->Convert2DToX3D(m.x, 0), 0.0f, renderSystem->Convert2DToZ3D(m.y, 0));
        const Vec3f q = TransformPoint(screen, InverseMatrix(m_matTemp));
        const qormath::Rect2<float>& r = m_StyleDefault.m_Rect;
        m_Memo.SetCursorFromPoint(q.x - r.left, q.z - r.top);
        m_bUpdateCaret = true;
        UpdateMemo();
        clicked = true;
    }
    else if (m_bFocus)
    {
        if (!UpdateEdit(dt) && m_pScrollBar != nullptr && ScrollBarPoint() != point)
        {
            const float span = static_cast<float>(m_Memo.GetCountLines() - m_Memo.GetCountVisibleLines());
            const int32_t line = static_cast<int32_t>(ScrollBarPoint() * span);
            if (line != m_Memo.GetFirstLine())
            {
                CorectMemoFirstLine(line < 0 ? 0 : line);
                UpdateMemo();
            }
        }
    }
    if (m_bFocus || clicked)
    {
        UpdateCursor(dt);
    }
    return 0;
}

bool CGUIEditMemo::Render()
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
    const SInitInfoText& style = m_StyleDefault;
    if (!renderSystem->RenderText(m_Font, m_iTypeTextRender, kCoordUnits3D, style.m_Rect, m_sText, false,
                                  style.m_dwColor, style.m_dwEffect, style.m_dwColorEffect, style.m_dwOrientation,
                                  1.0f))
    {
        QOR_LOG_ERROR("", L"Draw focus text.");
    }
    if (m_bFocus && m_Memo.IsCursorLineVisible())
    {
        return RenderCaret(renderSystem, m_iTypeTextRender == 0);
    }
    return true;
}

} // namespace qorgame
