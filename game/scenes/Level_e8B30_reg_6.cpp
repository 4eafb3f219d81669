// Region 6 of back 30: the sliding chips' pieces, press and pull, slides, skip and drawing over SIceSlideBoard.
#include "scenes/Level_e8B30_reg_6.h"

#include <cmath>

#include "objects/GeometryMath.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "scene/BackObject.h"
#include "scenes/BoardDirections.h"

namespace
{
constexpr int32_t kNoSlideChip = -1;

} // namespace

qorgame::CTriangleObject3D* CLevel_e8B30_reg_6::CellTriangle(int32_t cell) const
{
    return cell >= 0 && cell < static_cast<int32_t>(m_Triangles.size()) ? m_Triangles[static_cast<size_t>(cell)]
                                                                        : nullptr;
}

qorgame::Vec3f CLevel_e8B30_reg_6::ChipPosition(int32_t chip) const
{
    if (chip < 0 || chip >= static_cast<int32_t>(m_Chips.size()))
    {
        return qorgame::Vec3f();
    }
    if (m_Chips[static_cast<size_t>(chip)].chip != nullptr)
    {
        return m_Chips[static_cast<size_t>(chip)].chip->GetPosition3D();
    }
    qorgame::CTriangleObject3D* triangle = CellTriangle(m_Board.CellOfChip(chip));
    return triangle != nullptr ? triangle->GetPosition3D() : qorgame::Vec3f();
}

void CLevel_e8B30_reg_6::OnBackStart()
{
    InitBoard();
    SetAnchors({kAnchor}, EAnchorMatch::Folded, true);
}

void CLevel_e8B30_reg_6::InitBoard()
{
    ForgetOwnPieces();
    m_Triangles.assign(SIceSlideBoard::kCells, nullptr);
    m_Chips.assign(SIceSlideBoard::kChips, SChip());
    for (int32_t c = 0; c < SIceSlideBoard::kCells; ++c)
    {
        m_Triangles[static_cast<size_t>(c)] = GetTriangle(FormatName(L"t_kletka%.1d", c + 1));
    }
    for (int32_t k = 0; k < SIceSlideBoard::kChips; ++k)
    {
        SChip& chip = m_Chips[static_cast<size_t>(k)];
        chip.chip = GetModel(FormatName(L"s_fishka%.1d", k + 1));
        SetRender2DIfAny(chip.chip, false);
        chip.highlight = LoadOwnModel(L"s_fishka_sel", kModelFile);
    }
    // The chips stand where the solution puts them; the reset then sets the start.
    m_Board.cells = SIceSlideBoard::kSolution;
    for (int32_t c = 0; c < SIceSlideBoard::kCells; ++c)
    {
        const int32_t chip = m_Board.cells[static_cast<size_t>(c)];
        if (chip != SIceSlideBoard::kFree && CellTriangle(c) != nullptr)
        {
            PlaceChip(chip, CellTriangle(c)->GetPosition3D());
        }
    }
    for (int32_t k = 0; k < SIceSlideBoard::kChips; ++k)
    {
        m_Chips[static_cast<size_t>(k)].solutionPos = ChipPosition(k);
    }
    ResetPuzzle();
}

void CLevel_e8B30_reg_6::ResetPuzzle()
{
    m_bSkipped = m_bMoving = m_bDragging = false;
    m_HoverChip = m_SelChip = m_MoveDir = m_SelCell = kNoSlideChip;
    m_MoveTime = 0.0f;
    m_Press.Press(qorgame::Vec3f());
    for (SChip& chip : m_Chips)
    {
        chip.highlightAlpha = 0.0f;
        SetAlphaIfAny(chip.highlight, 0.0f);
    }
    m_Board.Reset();
    for (int32_t c = 0; c < SIceSlideBoard::kCells; ++c)
    {
        const int32_t chip = m_Board.cells[static_cast<size_t>(c)];
        if (chip != SIceSlideBoard::kFree && CellTriangle(c) != nullptr)
        {
            PlaceChip(chip, CellTriangle(c)->GetPosition3D());
        }
    }
}

void CLevel_e8B30_reg_6::PlaceChip(int32_t chip, const qorgame::Vec3f& at)
{
    if (chip < 0 || chip >= static_cast<int32_t>(m_Chips.size()))
    {
        return;
    }
    SChip& piece = m_Chips[static_cast<size_t>(chip)];
    PlaceIfAny(piece.chip, at);
    PlaceIfAny(piece.highlight, at);
}

void CLevel_e8B30_reg_6::OnSkip()
{
    PlaySound(L"b30_reg6_skip");
    m_bSkipped = true;
    // The skip is no win, and no later slide may win in this start.
    LatchWin();
    m_HoverChip = m_MoveDir = m_SelCell = m_SelChip = kNoSlideChip;
    m_MoveTime = 0.0f;
    for (SChip& chip : m_Chips)
    {
        if (chip.chip != nullptr)
        {
            chip.moveFrom = chip.chip->GetPosition3D();
        }
        chip.moveTo = chip.solutionPos;
    }
}

void CLevel_e8B30_reg_6::OnReload()
{
    PlaySound(L"b30_reg6_reset");
    ResetPuzzle();
}

void CLevel_e8B30_reg_6::ForgetSceneObjects()
{
    for (auto& triangle : m_Triangles)
    {
        triangle = nullptr;
    }
    for (SChip& chip : m_Chips)
    {
        chip.chip = nullptr;
    }
}

void CLevel_e8B30_reg_6::UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor)
{
    if (cursor == nullptr || m_Chips.empty() || GetLogicValue(kLockGroup, kLockName) != 1)
    {
        return;
    }
    if (m_bSkipped)
    {
        SkipStep(seconds);
        return;
    }
    if (m_bMoving)
    {
        MoveStep(seconds);
    }
    else if (m_bDragging)
    {
        DragStep(cursor);
    }
    else
    {
        UpdateHover(cursor);
    }
    StepHighlights(seconds);
}

void CLevel_e8B30_reg_6::UpdateHover(qorgame::CMouseCursor* cursor)
{
    m_HoverChip = m_MoveDir = m_SelCell = m_SelChip = kNoSlideChip;
    const qorgame::Vec3f point = CursorScenePoint(cursor);
    for (int32_t c = 0; c < static_cast<int32_t>(m_Triangles.size()); ++c)
    {
        qorgame::CTriangleObject3D* triangle = m_Triangles[static_cast<size_t>(c)];
        const int32_t chip = m_Board.cells[static_cast<size_t>(c)];
        if (triangle == nullptr || chip == SIceSlideBoard::kFree || !triangle->PickOrthoPointY(point, 0))
        {
            continue;
        }
        ShowClickCursor(cursor);
        m_HoverChip = chip;
        m_SelCell = c;
        if (IsClick())
        {
            PlaySound(L"b30_reg6_nachalo_dvizheniya");
            m_SelChip = chip;
            m_HoverChip = kNoSlideChip;
            m_bDragging = true;
            m_Press.Press(point);
            return;
        }
    }
}

void CLevel_e8B30_reg_6::DragStep(qorgame::CMouseCursor* cursor)
{
    const qorgame::Vec3f point = CursorScenePoint(cursor);
    const qorgame::Vec3f pull = m_Press.Movement(point);
    if (!IsRelease() && !m_Press.Beyond(point))
    {
        return;
    }
    m_MoveDir = NearestDirection(pull);
    m_bDragging = false;
    // A blocked pull moves nothing and plays nothing.
    const int32_t next = m_Board.NextStep(m_SelCell, m_MoveDir);
    if (next != -1)
    {
        StartStep(next);
    }
}

void CLevel_e8B30_reg_6::StartStep(int32_t next)
{
    const int32_t chip = m_Board.cells[static_cast<size_t>(m_SelCell)];
    if (chip >= 0 && chip < static_cast<int32_t>(m_Chips.size()))
    {
        SChip& piece = m_Chips[static_cast<size_t>(chip)];
        piece.moveFrom = ChipPosition(chip);
        // A cell without a triangle keeps the step's previous end.
        if (CellTriangle(next) != nullptr)
        {
            piece.moveTo = CellTriangle(next)->GetPosition3D();
        }
    }
    m_bMoving = true;
    m_Board.Step(m_SelCell, next);
    m_SelCell = next;
    m_MoveTime = 0.0f;
}

void CLevel_e8B30_reg_6::MoveStep(float seconds)
{
    const int32_t chip = m_SelCell >= 0 ? m_Board.cells[static_cast<size_t>(m_SelCell)] : kNoSlideChip;
    if (chip < 0 || chip >= static_cast<int32_t>(m_Chips.size()))
    {
        m_bMoving = false;
        return;
    }
    SChip& piece = m_Chips[static_cast<size_t>(chip)];
    m_MoveTime += seconds * kStepRate;
    if (m_MoveTime < 1.0f)
    {
        PlaceChip(chip, qorgame::Lerp(piece.moveFrom, piece.moveTo, m_MoveTime));
        return;
    }
    PlaceChip(chip, piece.moveTo);
    const int32_t next = m_Board.NextStep(m_SelCell, m_MoveDir);
    if (next != -1)
    {
        StartStep(next);
        return;
    }
    PlaySound(L"b30_reg6_konetc_dvizheniya");
    m_MoveTime = 0.0f;
    m_bMoving = false;
    CheckWin();
}

void CLevel_e8B30_reg_6::CheckWin()
{
    // The base's latch: a board won once in a start tells it once.
    if (m_Board.IsSolved() && RunWin(kWinAction))
    {
        RunAction(kFinalAction, 0, nullptr, static_cast<uint32_t>(-1), nullptr);
    }
}

void CLevel_e8B30_reg_6::SkipStep(float seconds)
{
    m_MoveTime += seconds * kSkipRate;
    const float t = m_MoveTime;
    for (int32_t k = 0; k < static_cast<int32_t>(m_Chips.size()); ++k)
    {
        const SChip& chip = m_Chips[static_cast<size_t>(k)];
        if (t >= 1.0f)
        {
            PlaceChip(k, chip.moveTo);
            continue;
        }
        const qorgame::Vec3f d = qorgame::Sub(chip.moveTo, chip.moveFrom);
        if (d.x == 0.0f && d.y == 0.0f && d.z == 0.0f)
        {
            continue;
        }
        qorgame::Vec3f at = qorgame::Lerp(chip.moveFrom, chip.moveTo, t);
        at.z += (t - t * t) * qorgame::Distance(chip.moveFrom, chip.moveTo) * kHopHeight;
        PlaceChip(k, at);
    }
}

void CLevel_e8B30_reg_6::StepHighlights(float seconds)
{
    const float step = seconds * kFadeRate;
    for (int32_t k = 0; k < static_cast<int32_t>(m_Chips.size()); ++k)
    {
        SChip& chip = m_Chips[static_cast<size_t>(k)];
        chip.highlightAlpha = qorgame::FadeLoose(chip.highlightAlpha, k == m_HoverChip, step);
        SetAlphaIfAny(chip.highlight, chip.highlightAlpha);
    }
}

void CLevel_e8B30_reg_6::RenderAnchor(const SBackObject& record, size_t anchor)
{
    DrawRecord(record);
    const float a = EntryAlpha(record);
    for (const SChip& chip : m_Chips)
    {
        if (chip.chip != nullptr)
        {
            // The scene's chips are hidden records: they take the region's frame here, as the own pieces do.
            chip.chip->SetWorldMatrix3D(m_matWorld);
            chip.chip->SetAlpha(a);
            chip.chip->Render();
        }
        if (chip.highlight != nullptr)
        {
            if (chip.highlightAlpha > 0.0f)
            {
                chip.highlight->SetAlpha(chip.highlightAlpha * a);
            }
            chip.highlight->Render();
        }
    }
}
