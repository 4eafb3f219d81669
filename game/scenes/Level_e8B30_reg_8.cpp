// Region 8 of back 30: the linked lights' board, input, fades and drawing.
#include "scenes/Level_e8B30_reg_8.h"

#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "scene/BackObject.h"

namespace
{
constexpr int32_t kNone = -1;
} // namespace

// Triangle n (index n - 1): its chip and the chips linked to it.
const std::array<CLevel_e8B30_reg_8::SLinkRow, CLevel_e8B30_reg_8::kLinks> CLevel_e8B30_reg_8::kLinkTable = {{
    {0, {1, 7, kNone, kNone}},    {1, {0, 2, 8, kNone}},         {2, {1, 3, 8, kNone}},
    {3, {2, 4, kNone, kNone}},    {4, {3, 5, 9, kNone}},         {5, {4, 6, 9, kNone}},
    {6, {5, 10, kNone, kNone}},   {7, {0, 11, 12, kNone}},       {kNone, {kNone, kNone, kNone, kNone}},
    {8, {1, 2, 13, 14}},          {kNone, {kNone, kNone, kNone, kNone}}, {kNone, {kNone, kNone, kNone, kNone}},
    {9, {4, 5, 16, 17}},          {kNone, {kNone, kNone, kNone, kNone}}, {10, {6, 18, 19, kNone}},
    {11, {7, 12, kNone, kNone}},  {12, {7, 11, 13, 20}},         {13, {8, 14, 12, 20}},
    {14, {8, 13, 15, 21}},        {15, {14, 16, 21, 22}},        {16, {9, 17, 15, 22}},
    {17, {9, 16, 18, 23}},        {18, {10, 19, 17, 23}},        {19, {10, 18, kNone, kNone}},
    {kNone, {kNone, kNone, kNone, kNone}}, {20, {12, 13, 24, kNone}}, {kNone, {kNone, kNone, kNone, kNone}},
    {21, {14, 15, 22, 25}},       {22, {15, 16, 21, 25}},        {kNone, {kNone, kNone, kNone, kNone}},
    {23, {17, 18, 26, kNone}},    {kNone, {kNone, kNone, kNone, kNone}}, {24, {20, kNone, kNone, kNone}},
    {kNone, {kNone, kNone, kNone, kNone}}, {kNone, {kNone, kNone, kNone, kNone}}, {25, {21, 22, kNone, kNone}},
    {kNone, {kNone, kNone, kNone, kNone}}, {kNone, {kNone, kNone, kNone, kNone}}, {26, {23, kNone, kNone, kNone}},
}};

const std::array<int32_t, 9> CLevel_e8B30_reg_8::kShuffle = {0, 14, 22, 35, 1, 0, 3, 14, 27};

void CLevel_e8B30_reg_8::OnBackStart()
{
    InitBoard();
    SetAnchors({kAnchor}, EAnchorMatch::Folded, true);
}

void CLevel_e8B30_reg_8::InitBoard()
{
    ForgetOwnPieces();
    m_Cells.clear();
    m_Links.assign(kLinks, SLink());
    for (int32_t i = 0; i < kLinks; ++i)
    {
        SLink& link = m_Links[static_cast<size_t>(i)];
        const SLinkRow& row = kLinkTable[static_cast<size_t>(i)];
        link.triangle = GetTriangle(FormatName(L"t_kletka_%.2d", i + 1));
        link.cell = row.cell;
        for (int32_t n : row.neighbours)
        {
            if (n != kNone)
            {
                link.neighbours.push_back(n);
            }
        }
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
            if (model != nullptr)
            {
                model->SetPosition3D(at);
            }
        }
    }
    ResetPuzzle();
}

void CLevel_e8B30_reg_8::ResetPuzzle()
{
    m_HoverCell = kNone;
    m_bSkipped = false;
    m_bAnimating = false;
    for (SCell& cell : m_Cells)
    {
        cell.lit = true;
        cell.highlightAlpha = 0.0f;
        if (cell.highlight != nullptr)
        {
            cell.highlight->SetAlpha(0.0f);
        }
    }
    for (int32_t link : kShuffle)
    {
        Toggle(link);
    }
    for (SCell& cell : m_Cells)
    {
        cell.fireAlpha = cell.lit ? 1.0f : 0.0f;
        if (cell.fire != nullptr)
        {
            cell.fire->SetAlpha(cell.fireAlpha);
        }
    }
}

void CLevel_e8B30_reg_8::Toggle(int32_t link)
{
    if (link < 0 || link >= static_cast<int32_t>(m_Links.size()) || m_Cells.size() != static_cast<size_t>(kCells))
    {
        return;
    }
    const SLink& l = m_Links[static_cast<size_t>(link)];
    if (l.cell == kNone)
    {
        return;
    }
    m_Cells[static_cast<size_t>(l.cell)].lit = !m_Cells[static_cast<size_t>(l.cell)].lit;
    for (int32_t n : l.neighbours)
    {
        m_Cells[static_cast<size_t>(n)].lit = !m_Cells[static_cast<size_t>(n)].lit;
    }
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
        if (cell.lit)
        {
            if (cell.fireAlpha < 1.0f)
            {
                cell.fireAlpha += seconds * kFadeRate;
            }
            else
            {
                cell.fireAlpha = 1.0f;
                ++settled;
            }
        }
        else if (cell.fireAlpha > 0.0f)
        {
            cell.fireAlpha -= seconds * kFadeRate;
        }
        else
        {
            cell.fireAlpha = 0.0f;
            ++settled;
        }
        if (cell.fire != nullptr)
        {
            cell.fire->SetAlpha(cell.fireAlpha);
        }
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
    for (const SCell& cell : m_Cells)
    {
        if (!cell.lit)
        {
            return;
        }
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
        if (j == m_HoverCell)
        {
            cell.highlightAlpha = cell.highlightAlpha < 1.0f ? cell.highlightAlpha + seconds * kFadeRate : 1.0f;
        }
        else
        {
            cell.highlightAlpha = cell.highlightAlpha > 0.0f ? cell.highlightAlpha - seconds * kFadeRate : 0.0f;
        }
        if (cell.highlight != nullptr)
        {
            cell.highlight->SetAlpha(cell.highlightAlpha);
        }
    }
}

void CLevel_e8B30_reg_8::RenderAnchor(const SBackObject& record, size_t anchor)
{
    DrawRecord(record);
    const float a = EntryAlpha(record);
    for (const SCell& cell : m_Cells)
    {
        if (cell.chip != nullptr)
        {
            cell.chip->SetAlpha(a);
        }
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
            if (model != nullptr)
            {
                model->Render();
            }
        }
    }
    // Again, so that a highlight lies over the neighbouring chips.
    for (const SCell& cell : m_Cells)
    {
        if (cell.highlight != nullptr)
        {
            cell.highlight->Render();
        }
    }
}
