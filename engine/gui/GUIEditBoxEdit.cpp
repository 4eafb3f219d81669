// The edit box's editing: the character filters, caret moves, deletions, paste and the keyboard's commands.

#include "gui/GUIEditBox.h"

#include <cwchar>

#include "font/BaseFontManager.h"
#include "gui/GUIInput.h"
#include "objects/ScriptFunctions.h"

namespace qorgame
{

bool IsFileSystemName(const std::wstring& name, bool complete)
{
    if (name.empty() || name.size() > kMaxFileSystemName || name == L"." || name == L"..")
    {
        return false;
    }
    for (wchar_t c : name)
    {
        if (c < 0x20 || c == 0x7F || std::wcschr(L"\\/<>:\"|?*", c) != nullptr)
        {
            return false;
        }
    }
    if (name.front() == L'.' || name.front() == L' ')
    {
        return false;
    }
    return !complete || (name.back() != L'.' && name.back() != L' ');
}

float CGUIEditBox::TextWidth(const std::wstring& text)
{
    float width = 0.0f, height = 0.0f;
    if (m_Font.m_pManager != nullptr && !text.empty())
    {
        m_Font.m_pManager->GetTextLength(m_Font, m_iTypeTextRender, kCoordUnits3D, text, width, height);
    }
    return width;
}

float CGUIEditBox::CharWidth(wchar_t c)
{
    float width = 0.0f, height = 0.0f;
    if (m_Font.m_pManager != nullptr)
    {
        m_Font.m_pManager->GetCharLength(m_Font, m_iTypeTextRender, kCoordUnits3D, c, width, height);
    }
    return width;
}

float CGUIEditBox::Interval(wchar_t a, wchar_t b)
{
    return m_Font.m_pManager != nullptr
               ? m_Font.m_pManager->GetIntervalX(m_Font, m_iTypeTextRender, kCoordUnits3D, a, b)
               : 0.0f;
}

bool CGUIEditBox::IsAddChar(wchar_t c)
{
    float needed = TextWidth(m_sText) + CharWidth(c);
    if (!m_sText.empty())
    {
        needed += Interval(c, m_sText.back());
    }
    return needed <= m_StyleDefault.m_Rect.width;
}

void CGUIEditBox::AddChar(wchar_t c)
{
    if (m_Font.m_pManager == nullptr || !m_Font.m_pManager->IsCharFont(m_Font, c))
    {
        return;
    }
    std::wstring& content = m_bPassword ? m_sRealText : m_sText;
    if (m_iMaxChar >= 0 && static_cast<int32_t>(content.size()) >= m_iMaxChar)
    {
        return;
    }
    if (!m_sEnableSymbols.empty())
    {
        if (m_sEnableSymbols.find(c) == std::wstring::npos)
        {
            return;
        }
    }
    else if (!m_sDisableSymbols.empty() && m_sDisableSymbols.find(c) != std::wstring::npos)
    {
        return;
    }
    if (!IsAddChar(c))
    {
        return;
    }
    const size_t at = static_cast<size_t>(m_iCursor) < content.size() ? static_cast<size_t>(m_iCursor) : content.size();
    if (m_bOnlyFileSystem)
    {
        // The name is judged by its characters alone: no file is created, opened or deleted to probe it.
        std::wstring candidate = content;
        candidate.insert(at, 1, c);
        if (!IsFileSystemName(candidate, false))
        {
            return;
        }
    }
    if (m_bPassword)
    {
        m_sRealText.insert(at, 1, c);
        m_sText.insert(at < m_sText.size() ? at : m_sText.size(), 1, m_cPassword);
    }
    else
    {
        m_sText.insert(at, 1, c);
    }
    MoveCursor(MOVE_CURSOR_RIGHT);
}

void CGUIEditBox::MoveCursor(MOVE_CURSOR move)
{
    const int32_t length = static_cast<int32_t>(m_sText.size());
    switch (move)
    {
        case MOVE_CURSOR_LEFT:
            m_iCursor = m_iCursor > 0 ? m_iCursor - 1 : 0;
            break;
        case MOVE_CURSOR_RIGHT:
            m_iCursor = m_iCursor < length ? m_iCursor + 1 : length;
            break;
        case MOVE_CURSOR_HOME:
            m_iCursor = 0;
            break;
        case MOVE_CURSOR_END:
            m_iCursor = length;
            break;
        default:
            break;
    }
    m_bUpdateCaret = true;
}

void CGUIEditBox::DeleteChar(bool back)
{
    const size_t cursor = static_cast<size_t>(m_iCursor);
    if (back)
    {
        if (m_iCursor > 0 && cursor <= m_sText.size())
        {
            m_sText.erase(cursor - 1, 1);
            if (m_bPassword && cursor - 1 < m_sRealText.size())
            {
                m_sRealText.erase(cursor - 1, 1);
            }
            MoveCursor(MOVE_CURSOR_LEFT);
        }
    }
    else if (cursor < m_sText.size())
    {
        m_sText.erase(cursor, 1);
        if (m_bPassword && cursor < m_sRealText.size())
        {
            m_sRealText.erase(cursor, 1);
        }
    }
    m_bUpdateCaret = true;
}

void CGUIEditBox::CorectText()
{
    float width = TextWidth(m_sText);
    size_t remaining = m_sText.size();
    while (width > m_StyleDefault.m_Rect.width && remaining > 0)
    {
        const wchar_t last = m_sText[remaining - 1];
        width -= CharWidth(last);
        if (remaining > 1)
        {
            width -= Interval(m_sText[remaining - 2], last);
        }
        --remaining;
    }
    if (remaining < m_sText.size())
    {
        m_sText.resize(remaining);
        if (m_bPassword && m_sRealText.size() > remaining)
        {
            m_sRealText.resize(remaining);
        }
    }
    m_bUpdateCaret = true;
    if (m_iCursor > static_cast<int32_t>(m_sText.size()))
    {
        m_iCursor = static_cast<int32_t>(m_sText.size());
    }
}

void CGUIEditBox::InsertTextFromClipboard()
{
    qorcore::CDataClipboard data;
    GetGuiClipboard()->GetData(data);
    if (!data.IsText())
    {
        return;
    }
    for (const wchar_t* c = data.GetText(); *c != 0 && *c != 10 && *c != 13; ++c)
    {
        AddChar(*c);
    }
}

bool CGUIEditBox::UpdateEdit(float)
{
    qorcore::CBaseInputKeyboard* keyboard = GetGuiKeyboard();
    bool acted = false;
    for (wchar_t c = keyboard->GetChar(); c != 0; c = keyboard->GetChar())
    {
        AddChar(c);
        acted = true;
    }
    if (IsKeyPressedOrRepeat(keyboard, kVkLeft))
    {
        MoveCursor(MOVE_CURSOR_LEFT);
    }
    if (IsKeyPressedOrRepeat(keyboard, kVkRight))
    {
        MoveCursor(MOVE_CURSOR_RIGHT);
    }
    if (IsKeyPressedOrRepeat(keyboard, kVkDelete))
    {
        DeleteChar(false);
        acted = true;
    }
    if (IsKeyPressedOrRepeat(keyboard, kVkBack))
    {
        DeleteChar(true);
        acted = true;
    }
    if (IsKeyPressedOrRepeat(keyboard, kVkHome))
    {
        MoveCursor(MOVE_CURSOR_HOME);
    }
    if (IsKeyPressedOrRepeat(keyboard, kVkEnd))
    {
        MoveCursor(MOVE_CURSOR_END);
    }
    if (keyboard->IsVKey(kVkShift, kKeyHeld) && keyboard->IsVKey(kVkInsert, kKeyPressed))
    {
        InsertTextFromClipboard();
    }
    return acted;
}

int32_t CGUIEditBox::HandleKeyboard()
{
    qorcore::CBaseInputKeyboard* keyboard = GetGuiKeyboard();
    if (!m_bFocus)
    {
        m_bKeyDown = false;
        if (m_bFocusSeen)
        {
            RunEditCommand(CMD_LOST_FOCUS);
        }
        m_bFocusSeen = false;
        return 0;
    }
    const bool returnPressed = keyboard->IsVKey(kVkReturn, kKeyPressed);
    const bool returnActs = returnPressed || keyboard->IsVKey(kVkReturn, kKeyRepeat);
    const bool escapeHeld = keyboard->IsVKey(kVkEscape, kKeyHeld);
    if (returnPressed)
    {
        RunEditCommand(CMD_ENTER);
    }
    if (keyboard->IsAnyVKeys())
    {
        if (!m_bKeyDown)
        {
            RunEditCommand(CMD_KEY_DOWN);
        }
        m_bKeyDown = true;
    }
    else
    {
        if (m_bKeyDown)
        {
            RunEditCommand(CMD_KEY_UP);
        }
        m_bKeyDown = false;
    }
    if (!m_bFocusSeen)
    {
        RunEditCommand(CMD_GET_FOCUS);
    }
    m_bFocusSeen = true;
    return returnActs || escapeHeld ? static_cast<int32_t>(kGuiMouseClickNoClient) : 0;
}

} // namespace qorgame
