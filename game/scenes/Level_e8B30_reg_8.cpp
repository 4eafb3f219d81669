// Region 8 of back 30: the linked lights' board, input, fades and drawing.
#include "scenes/Level_e8B30_reg_8.h"

#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "scene/BackObject.h"

namespace
{
constexpr int32_t kNone = SLinkedLightsBoard::kNone;
} // namespace

void CLevel_e8B30_reg_8::OnBackStart()
{
    InitBoard();
    // The board draws its chips at its one record; no other custom-drawn record of the region is drawn.
    SetAnchors({kAnchor}, EAnchorMatch::Folded, false);
}

void CLevel_e8B30_reg_8::InitBoard()
{
    ForgetOwnPieces();
    m_Cells.clear();
    m_Links.assign(kLinks, SLink());
    for (int32_t i = 0; i < kLinks; ++i)
    {
        SLink& link = m_Links[static_cast<size_t>(i)];
        link.triangle = GetTriangle(FormatName(L"t_kletka_%.2d", i + 1));
        link.cell = SLinkedLightsBoard::kLinkTable[static_cast<size_t>(i)].cell;
        link.neighbours = SLinkedLightsBoard::Neighbours(i);
    }
    m_Cells.assign(kCells, SCell());
    for (SCell& cell : m_Cells)
    {
        cell.chip = LoadOwnModel(L"s_fishka", kModelFile);
        cell.fire = LoadOwnModel(L"s_fishka_ogon", kModelFile);
        cell.highlight = LoadOwnModel(L"s_fishka_sel", kModelFile);
    }
    for (const SLink& link : m_Links)
    {
        if (link.cell == kNone || link.triangle == nullptr)
        {
            continue;
        }
        const qorgame::Vec3f at = link.triangle->GetPosition3D();
        SCell& cell = m_Cells[static_cast<size_t>(link.cell)];
        for (const auto& model : {cell.chip, cell.fire, cell.highlight})
        {
            PlaceIfAny(model, at);
        }
    }
    ResetPuzzle();
}

void CLevel_e8B30_reg_8::ResetPuzzle()
{
    m_HoverCell = kNone;
    m_bSkipped = false;
    m_bAnimating = false;
    const SLinkedLightsBoard::Lit start = SLinkedLightsBoard::StartLit();
    for (size_t i = 0; i < m_Cells.size(); ++i)
    {
        SCell& cell = m_Cells[i];
        cell.lit = i >= start.size() || start[i];
        cell.highlightAlpha = 0.0f;
        SetAlphaIfAny(cell.highlight, 0.0f);
    }
    for (SCell& cell : m_Cells)
    {
        cell.fireAlpha = cell.lit ? 1.0f : 0.0f;
        SetAlphaIfAny(cell.fire, cell.fireAlpha);
    }
}

void CLevel_e8B30_reg_8::Toggle(int32_t link)
{
    if (link < 0 || link >= static_cast<int32_t>(m_Links.size()) || m_Cells.size() != static_cast<size_t>(kCells))
    {
        return;
    }
    SLinkedLightsBoard::Lit lit = LitCells();
    SLinkedLightsBoard::Toggle(lit, link);
    for (size_t i = 0; i < m_Cells.size(); ++i)
    {
        m_Cells[i].lit = lit[i];
    }
}

SLinkedLightsBoard::Lit CLevel_e8B30_reg_8::LitCells() const
{
    SLinkedLightsBoard::Lit lit{};
    for (size_t i = 0; i < m_Cells.size() && i < lit.size(); ++i)
    {
        lit[i] = m_Cells[i].lit;
    }
    return lit;
}

void CLevel_e8B30_reg_8::OnSkip()
{
    PlaySound(L"b30_reg8_skip");
    m_bSkipped = true;
    for (SCell& cell : m_Cells)
    {
        cell.lit = true;
    }
}

void CLevel_e8B30_reg_8::OnReload()
{
    PlaySound(L"b30_reg8_reset");
    ResetPuzzle();
}

void CLevel_e8B30_reg_8::ForgetSceneObjects()
{
    for (SLink& link : m_Links)
    {
        link.triangle = nullptr;
    }
}

void CLevel_e8B30_reg_8::UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor)
{
    if (cursor == nullptr)
    {
        return;
    }
    if (GetLogicValue(L"find", L"activate_mg_e8b30r8") == 3)
    {
        if (m_bSkipped)
        {
            UpdateFires(seconds);
        }
        return;
    }
    if (m_bSkipped)
    {
        UpdateFires(seconds);
        return;
    }
    if (m_bAnimating)
    {
        UpdateFires(seconds);
    }
    else
    {
        UpdateHover(cursor);
    }
    StepHighlights(seconds);
}

void CLevel_e8B30_reg_8::UpdateHover(qorgame::CMouseCursor* cursor)
{
    m_HoverCell = kNone;
    const qorgame::Vec3f point = CursorScenePoint(cursor);
    for (int32_t i = 0; i < static_cast<int32_t>(m_Links.size()); ++i)
    {
        const SLink& link = m_Links[static_cast<size_t>(i)];
        if (link.triangle == nullptr || link.cell == kNone || !link.triangle->PickOrthoPointY(point, 0))
        {
            continue;
        }
        m_HoverCell = link.cell;
        ShowClickCursor(cursor);
        if (IsClick())
        {
            PlaySound(L"b30_reg8_klik");
            m_bAnimating = true;
            Toggle(i);
            m_HoverCell = kNone;
        }
    }
}

void CLevel_e8B30_reg_8::UpdateFires(float seconds)
{
    int32_t settled = 0;
    for (SCell& cell : m_Cells)
    {
        bool done = false;
        cell.fireAlpha = SLinkedLightsBoard::StepFire(cell.fireAlpha, cell.lit, seconds, done);
        settled += done ? 1 : 0;
        SetAlphaIfAny(cell.fire, cell.fireAlpha);
    }
    if (settled != kCells || m_Cells.size() != static_cast<size_t>(kCells))
    {
        return;
    }
    m_bAnimating = false;
    if (m_bSkipped)
    {
        return;
    }
    if (!SLinkedLightsBoard::AllLit(LitCells()))
    {
        return;
    }
    // The base's latch: a board won once in a start tells it once.
    if (RunWin(kWinAction))
    {
        RunAction(kFinalAction, 0, nullptr, static_cast<uint32_t>(-1), nullptr);
    }
}

void CLevel_e8B30_reg_8::StepHighlights(float seconds)
{
    for (int32_t j = 0; j < static_cast<int32_t>(m_Cells.size()); ++j)
    {
        SCell& cell = m_Cells[static_cast<size_t>(j)];
        cell.highlightAlpha = SLinkedLightsBoard::StepHighlight(cell.highlightAlpha, j == m_HoverCell, seconds);
        SetAlphaIfAny(cell.highlight, cell.highlightAlpha);
    }
}

void CLevel_e8B30_reg_8::RenderAnchor(const SBackObject& record, size_t anchor)
{
    DrawRecord(record);
    const float a = EntryAlpha(record);
    for (const SCell& cell : m_Cells)
    {
        SetAlphaIfAny(cell.chip, a);
        if (cell.fire != nullptr && cell.fireAlpha > 0.0f)
        {
            cell.fire->SetAlpha(cell.fireAlpha * a);
        }
        if (cell.highlight != nullptr && cell.highlightAlpha > 0.0f)
        {
            cell.highlight->SetAlpha(cell.highlightAlpha * a);
        }
        for (const auto& model : {cell.chip, cell.fire, cell.highlight})
        {
            RenderIfAny(model);
        }
    }
    // Again, so that a highlight lies over the neighbouring chips.
    for (const SCell& cell : m_Cells)
    {
        RenderIfAny(cell.highlight);
    }
}
