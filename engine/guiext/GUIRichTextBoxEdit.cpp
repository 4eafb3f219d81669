// The interactive side of the rich text box: focus by a left press, typing into runs, Backspace and Delete across
// blocks, Enter, the arrow, Home and End keys, and the blinking cursor quad with its own vertex buffer.

#include <algorithm>
#include <cmath>

#include "core/DebugLog.h"
#include "font/BaseFontManager.h"
#include "font/Font.h"
#include "gui/GUIInput.h"
#include "guiext/GUIRichTextBox.h"
#include "objects/ObjectInput.h"
#include "objects/ObjectRenderSystem.h"

namespace qorgame
{

int32_t CGUIRichTextBox::Update(float dt, CMouseCursor* cursor)
{
    const bool wasHovered = m_bHovered;
    m_bHovered = false;
    float x = 0.0f;
    float z = 0.0f;
    if (GetMouseInterfacePoint(cursor, x, z))
    {
        const float lx = std::trunc(x - m_matTemp.m[3][0]);
        const float lz = std::trunc(z - m_matTemp.m[3][2]);
        m_bHovered = m_Rect.left <= lx && lx <= m_Rect.right && m_Rect.bottom <= lz && lz <= m_Rect.top;
    }
    if (!m_Lines.empty() && (m_bHovered || wasHovered))
    {
        const int32_t n = GetLinesCount();
        const int32_t begin = m_Lines[std::clamp(m_iFirstLine, 0, n - 1)];
        const int32_t end = m_iLastLine + 1 < n ? m_Lines[std::max(m_iLastLine + 1, 0)] : GetBlocksCount();
        for (int32_t i = begin; i < end && i < GetBlocksCount(); ++i)
        {
            m_Blocks[i]->Update(dt, cursor);
        }
    }
    qorcore::CBaseInputMouse* mouse = GetObjectMouse();
    if (mouse != nullptr && mouse->IsButton(0, 1))
    {
        SetFocus(m_bEditable && m_bHovered);
    }
    if (m_bFocus && m_bEditable)
    {
        UpdateInput(dt, cursor);
        UpdateCursor(dt);
    }
    return 0;
}

void CGUIRichTextBox::SetFocus(bool focus)
{
    if (m_bEnable)
    {
        SetFocusPr(focus);
    }
    m_bFocus = focus;
    m_bShown = focus;
    m_fBlinkTimer = 0.0f;
    m_bRefreshColor = true;
}

void CGUIRichTextBox::UpdateInput(float, CMouseCursor*)
{
    if (!m_bEditable)
    {
        return;
    }
    qorcore::CBaseInputKeyboard* keyboard = GetGuiKeyboard();
    if (keyboard == nullptr)
    {
        return;
    }
    for (wchar_t c = keyboard->GetChar(); c != 0; c = keyboard->GetChar())
    {
        InsertSymbol(c);
    }
    ProcessKeyS(kKeyPressed);
    ProcessKeyS(kKeyRepeat);
}

void CGUIRichTextBox::ProcessKeyS(int state)
{
    qorcore::CBaseInputKeyboard* keyboard = GetGuiKeyboard();
    if (keyboard->IsVKey(kVkReturn, state) && m_bEditable && m_bMultiline)
    {
        InsertNewLineAtCursor();
        MoveCursor(MOVE_CURSOR_RIGHT);
    }
    if (keyboard->IsVKey(kVkLeft, state))
    {
        MoveCursor(MOVE_CURSOR_LEFT);
    }
    if (keyboard->IsVKey(kVkRight, state))
    {
        MoveCursor(MOVE_CURSOR_RIGHT);
    }
    for (unsigned char key : {kVkUp, kVkDown})
    {
        if (keyboard->IsVKey(key, state))
        {
            m_fBlinkTimer = 0.0f;
            m_bShown = true;
            if (!m_Blocks.empty())
            {
                m_bRefreshGeometry = true;
            }
        }
    }
    if (keyboard->IsVKey(kVkDelete, state))
    {
        DeleteChar(false);
    }
    if (keyboard->IsVKey(kVkBack, state))
    {
        DeleteChar(true);
    }
    if (keyboard->IsVKey(kVkHome, state))
    {
        MoveCursor(MOVE_CURSOR_HOME);
    }
    if (keyboard->IsVKey(kVkEnd, state))
    {
        MoveCursor(MOVE_CURSOR_END);
    }
}

int32_t CGUIRichTextBox::PositionsBefore(int32_t block) const
{
    int32_t sum = 0;
    for (int32_t i = 0; i < block && i < GetBlocksCount(); ++i)
    {
        sum += m_Blocks[i]->GetMaxCursorPos();
    }
    return sum;
}

int32_t CGUIRichTextBox::CursorOffset() const
{
    return m_iCursorPos - PositionsBefore(m_iCursorBlock);
}

void CGUIRichTextBox::RefreshCursor()
{
    m_iPositions = PositionsBefore(GetBlocksCount());
    m_iCursorPos = std::clamp(m_iCursorPos, 0, m_iPositions);
    m_iCursorBlock = GetBlocksCount() - 1;
    int32_t sum = 0;
    for (int32_t i = 0; i < GetBlocksCount(); ++i)
    {
        sum += m_Blocks[i]->GetMaxCursorPos();
        if (sum > m_iCursorPos)
        {
            m_iCursorBlock = i;
            break;
        }
    }
    m_bRefreshGeometry = true;
}

void CGUIRichTextBox::SetCursorPos(int32_t position)
{
    m_iCursorPos = position;
    RefreshCursor();
    m_bRefreshGeometry = true;
}

void CGUIRichTextBox::SetFocusedBlock(int32_t index)
{
    m_iCursorBlock = m_Blocks.empty() ? -1 : std::clamp(index, 0, GetBlocksCount() - 1);
    m_iCursorPos = PositionsBefore(m_iCursorBlock);
    m_bRefreshGeometry = true;
}

CInlineElement* CGUIRichTextBox::InsertDefTextBlockToCurrentPos()
{
    auto run = std::make_unique<CTextBlockBase>(L"", m_DefStyle);
    run->SetEditable(true);
    return InsertBlock(m_iCursorBlock + 1, std::move(run), true);
}

void CGUIRichTextBox::InsertSymbol(wchar_t c)
{
    qorcore::CFont* font = m_DefStyle.GetDefFont();
    if (font == nullptr || font->m_pManager == nullptr || !font->m_pManager->IsCharFont(*font, c) || !m_bEditable)
    {
        return;
    }
    if (m_Blocks.empty())
    {
        InsertDefTextBlockToCurrentPos();
    }
    CInlineElement* block = GetBlock(m_iCursorBlock);
    if (block != nullptr && block->GetElementType() == ET_RETURN_CARET && m_iCursorPos < m_iPositions)
    {
        ++m_iCursorPos;
    }
    RefreshCursor();
    block = GetBlock(m_iCursorBlock);
    if (block != nullptr && block->GetElementType() == ET_NEW_LINE && m_iCursorBlock != 0)
    {
        --m_iCursorBlock;
        block = GetBlock(m_iCursorBlock);
    }
    if (c == L'\t')
    {
        return;
    }
    if (block != nullptr && block->GetElementType() == ET_TEXT && block->GetEditable())
    {
        static_cast<CTextBlockBase*>(block)->InsertChar(c, CursorOffset());
        ++m_iCursorPos;
        ++m_iPositions;
    }
    else
    {
        // The run goes in already holding its character: the layout that inserting runs may merge a new empty run
        // into a neighbour, which would leave nothing to write the character into.
        auto run = std::make_unique<CTextBlockBase>(L"", m_DefStyle);
        run->SetEditable(true);
        run->SetText(std::wstring(1, c));
        InsertBlock(m_iCursorBlock + 1, std::move(run), true);
        ++m_iCursorPos;
        ++m_iPositions;
        RefreshCursor();
    }
    m_bRefreshGeometry = true;
    ReInit();
}

void CGUIRichTextBox::DeleteChar(bool backspace)
{
    for (;;)
    {
        int32_t a = m_iCursorPos;
        int32_t index = 0;
        const int32_t n = GetBlocksCount();
        for (; index < n; ++index)
        {
            const int32_t count = m_Blocks[index]->GetMaxCursorPos();
            if (backspace ? a <= count : a < count)
            {
                break;
            }
            a -= count;
        }
        if (index >= n)
        {
            m_iCursorBlock = n - 1;
            return;
        }
        CInlineElement* block = m_Blocks[index];
        block->DeleteCharCallback(block, nullptr);
        const EElementType type = block->GetElementType();
        if (type == ET_TEXT && block->GetEditable())
        {
            auto* run = static_cast<CTextBlockBase*>(block);
            const bool removes = backspace ? a > 0 : a < run->GetTextLength();
            run->DeleteCharCallback(a, backspace);
            if (backspace && removes)
            {
                --m_iCursorPos;
            }
            if (run->GetMaxCursorPos() == 0)
            {
                DeleteBlock(index, true);
                RefreshCursor();
            }
            m_bRefreshGeometry = true;
            break;
        }
        if (type == ET_SPLITTER || block->GetEditable())
        {
            break;
        }
        if (type == ET_RETURN_CARET)
        {
            m_iCursorPos += backspace ? -1 : 1;
            continue;
        }
        const int32_t count = block->GetMaxCursorPos();
        DeleteBlock(index, true);
        if (backspace)
        {
            m_iCursorPos -= count;
        }
        RefreshCursor();
        m_bRefreshGeometry = true;
        break;
    }
    ReInit();
}

CInlineElement* CGUIRichTextBox::InsertNewLineAtCursor()
{
    auto newLine = std::make_unique<CNewLineBlock>();
    newLine->SetHolder(this);
    CInlineElement* block = GetBlock(m_iCursorBlock);
    if (block != nullptr && block->GetElementType() == ET_RETURN_CARET && m_iCursorPos < m_iPositions)
    {
        ++m_iCursorPos;
    }
    RefreshCursor();
    block = GetBlock(m_iCursorBlock);
    if (block != nullptr && block->GetElementType() == ET_NEW_LINE && m_iCursorBlock != 0)
    {
        --m_iCursorBlock;
        block = GetBlock(m_iCursorBlock);
    }
    if (block == nullptr || block->GetElementType() != ET_TEXT || !block->GetEditable())
    {
        // Refused: the new block is freed here, never left without an owner.
        return nullptr;
    }
    auto* run = static_cast<CTextBlockBase*>(block);
    std::unique_ptr<CTextBlockBase> second = run->CutAt(CursorOffset(), false);
    if (!second)
    {
        second = std::make_unique<CTextBlockBase>(*run);
        second->SetText(L"");
    }
    CInlineElement* inserted = InsertBlock(m_iCursorBlock + 1, std::move(newLine), true);
    InsertBlock(m_iCursorBlock + 1, std::move(second), true);
    RefreshCursor();
    return inserted;
}

void CGUIRichTextBox::MoveCursor(MOVE_CURSOR type)
{
    m_fBlinkTimer = 0.0f;
    m_bShown = true;
    if (m_Blocks.empty())
    {
        return;
    }
    auto isSeparator = [this](int32_t i)
    { return GetBlock(i) != nullptr && GetBlock(i)->GetElementType() == ET_SPLITTER; };
    if (type == MOVE_CURSOR_LEFT || type == MOVE_CURSOR_RIGHT)
    {
        const int32_t old = m_iCursorPos;
        m_iCursorPos =
            type == MOVE_CURSOR_LEFT ? std::max(m_iCursorPos - 1, 0) : std::min(m_iCursorPos + 1, m_iPositions);
        RefreshCursor();
        if (isSeparator(m_iCursorBlock))
        {
            m_iCursorPos = old;
            RefreshCursor();
        }
    }
    else
    {
        m_iCursorLine = 0;
        for (int32_t line = 0; line < GetLinesCount(); ++line)
        {
            if (m_Lines[line] <= m_iCursorBlock)
            {
                m_iCursorLine = line;
            }
        }
        const auto [begin, end] = GetLinesCount() > 0 ? LineBlocks(m_iCursorLine) : std::pair<int32_t, int32_t>(0, 0);
        if (type == MOVE_CURSOR_HOME)
        {
            while (m_iCursorBlock > begin && !isSeparator(m_iCursorBlock - 1))
            {
                --m_iCursorBlock;
            }
            m_iCursorPos = PositionsBefore(m_iCursorBlock);
        }
        else
        {
            while (m_iCursorBlock < end - 1 && !isSeparator(m_iCursorBlock + 1))
            {
                ++m_iCursorBlock;
            }
            CInlineElement* block = GetBlock(m_iCursorBlock);
            if (block != nullptr && m_iCursorBlock > 0 &&
                (block->GetElementType() == ET_RETURN_CARET || block->GetElementType() == ET_NEW_LINE))
            {
                --m_iCursorBlock;
            }
            m_iCursorPos = PositionsBefore(m_iCursorBlock + 1);
        }
        RefreshCursor();
    }
    m_bRefreshGeometry = true;
}

void CGUIRichTextBox::UpdateCursor(float dt)
{
    bool rebuilt = false;
    if (m_bRefreshGeometry)
    {
        RefreshCursor();
        Vec3f point(m_Rect.left, 0.0f, m_Rect.top);
        float height = 16.0f;
        if (CInlineElement* block = GetBlock(m_iCursorBlock))
        {
            point = block->GetCursorCoords(CursorOffset());
            height = block->GetHeight();
        }
        m_CursorShape.height = height;
        m_CursorShape.bottom = m_CursorShape.top - height;
        const float corners[4][2] = {{point.x + m_CursorShape.left, point.z + m_CursorShape.top},
                                     {point.x + m_CursorShape.left, point.z + m_CursorShape.top - height},
                                     {point.x + m_CursorShape.right, point.z + m_CursorShape.top},
                                     {point.x + m_CursorShape.right, point.z + m_CursorShape.top - height}};
        for (int i = 0; i < 4; ++i)
        {
            m_Vertices[i * 7 + 0] = corners[i][0];
            m_Vertices[i * 7 + 1] = point.y;
            m_Vertices[i * 7 + 2] = corners[i][1];
        }
        m_bRefreshGeometry = false;
        rebuilt = true;
    }
    m_fBlinkTimer += dt;
    if (m_fBlinkTimer > m_fBlinkPeriod)
    {
        m_fBlinkTimer = 0.0f;
        m_bShown = !m_bShown;
        m_bRefreshColor = true;
    }
    else if (!m_bRefreshColor)
    {
        if (rebuilt && !m_CursorBuffer.Empty())
        {
            m_CursorBuffer.SetData(0, m_Vertices, kCursorBytes);
        }
        return;
    }
    const uint32_t color = m_bShown ? m_dwShownColor : m_dwHiddenColor;
    for (int i = 0; i < 4; ++i)
    {
        m_Vertices[i * 7 + 3] = static_cast<float>((color >> 16) & 0xFF) / 255.0f;
        m_Vertices[i * 7 + 4] = static_cast<float>((color >> 8) & 0xFF) / 255.0f;
        m_Vertices[i * 7 + 5] = static_cast<float>(color & 0xFF) / 255.0f;
        m_Vertices[i * 7 + 6] = static_cast<float>((color >> 24) & 0xFF) / 255.0f;
    }
    m_bRefreshColor = false;
    if (!m_CursorBuffer.Empty())
    {
        m_CursorBuffer.SetData(0, m_Vertices, kCursorBytes);
    }
}

namespace
{

// Restores the depth test saved when the cursor switched it off, on every way out of the drawing.
class CDepthSwitch
{
public:
    CDepthSwitch(qorcore::CBaseRenderSystem* renderSystem, bool active)
        : m_pRenderSystem(active ? renderSystem : nullptr)
    {
        if (m_pRenderSystem != nullptr)
        {
            m_pRenderSystem->SetGlobalZEnable(false, true);
        }
    }
    ~CDepthSwitch()
    {
        if (m_pRenderSystem != nullptr)
        {
            m_pRenderSystem->PopGlobalZEnable();
        }
    }
    CDepthSwitch(const CDepthSwitch&) = delete;
    CDepthSwitch& operator=(const CDepthSwitch&) = delete;

private:
    qorcore::CBaseRenderSystem* m_pRenderSystem;
};

} // namespace

bool CGUIRichTextBox::RenderCursor()
{
    qorcore::CBaseRenderSystem* renderSystem = GetObjectRenderSystem();
    if (renderSystem == nullptr)
    {
        return false;
    }
    CDepthSwitch depth(renderSystem, m_iTypeTextRender == 0);
    renderSystem->SetTransform3DWorld2D(&m_matTemp, true);
    if (!renderSystem->BindDeclaration(m_iDeclaration))
    {
        QOR_LOG_ERROR("", L"Bind declaration cursor.");
        return false;
    }
    if (!renderSystem->SetVertexBuffer(0, m_CursorBuffer, 0))
    {
        QOR_LOG_ERROR("", L"Set vertex buffer cursor.");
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

} // namespace qorgame
