// Region 7 of back 30: the ray chips' pieces, input, moves, fades and drawing over the rules of SRayChipsBoard.
#include "scenes/Level_e8B30_reg_7.h"

#include <cmath>

#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "scene/BackObject.h"

namespace
{
constexpr int32_t kNoPiece = -1;
constexpr const wchar_t* kArrowNames[4] = {L"s_top", L"s_right", L"s_bottom", L"s_left"};
} // namespace

qorgame::CTriangleObject3D* CLevel_e8B30_reg_7::CellTriangle(int32_t cell) const
{
    return cell >= 0 && cell < static_cast<int32_t>(m_Triangles.size()) ? m_Triangles[static_cast<size_t>(cell)]
                                                                          : nullptr;
}

void CLevel_e8B30_reg_7::OnBackStart()
{
    InitBoard();
    SetAnchors({kAnchor}, EAnchorMatch::Folded, true);
}

void CLevel_e8B30_reg_7::InitBoard()
{
    ForgetOwnPieces();
    m_Segments.assign(SRayChipsBoard::kSegments, SRaySegment());
    m_Chips.assign(SRayChipsBoard::kChips, SChip());
    m_Blocks.assign(SRayChipsBoard::kBlocks, SBlock());
    m_Triangles.assign(SRayChipsBoard::kCells, nullptr);
    for (int32_t c = 0; c < SRayChipsBoard::kCells; ++c)
    {
        m_Triangles[static_cast<size_t>(c)] = GetTriangle(FormatName(L"t_kletka_%.2d", c + 1));
    }
    for (int32_t k = 0; k < SRayChipsBoard::kChips; ++k)
    {
        SChip& chip = m_Chips[static_cast<size_t>(k)];
        chip.chip = LoadOwnModel(L"s_fishka", kModelFile);
        chip.highlight = LoadOwnModel(L"s_fishka_sel", kModelFile);
        for (int32_t d = 0; d < 4; ++d)
        {
            chip.arrows[static_cast<size_t>(d)] = LoadOwnModel(kArrowNames[d], kModelFile);
        }
    }
    for (int32_t b = 0; b < SRayChipsBoard::kBlocks; ++b)
    {
        SBlock& block = m_Blocks[static_cast<size_t>(b)];
        if (b < SRayChipsBoard::kCrystals)
        {
            block.model = LoadOwnModel(L"s_block_hrustal", kModelFile);
            block.highlight = LoadOwnModel(L"s_block_hrustal_sel", kModelFile);
        }
        else
        {
            block.model = LoadOwnModel(L"s_block", kModelFile);
        }
    }
    // The pieces stand where the solution puts them; the reset then sets the start.
    const SRayChipsBoard::Layout& solution = SRayChipsBoard::SolutionLayout();
    for (int32_t c = 0; c < SRayChipsBoard::kCells; ++c)
    {
        qorgame::CTriangleObject3D* triangle = CellTriangle(c);
        const SRayChipsBoard::SCell& cell = solution[static_cast<size_t>(c)];
        if (triangle == nullptr || cell.index < 0)
        {
            continue;
        }
        const qorgame::Vec3f at = triangle->GetPosition3D();
        if (cell.kind == SRayChipsBoard::kChip && cell.index < SRayChipsBoard::kChips)
        {
            PlaceChip(cell.index, at);
        }
        else if ((cell.kind == SRayChipsBoard::kCrystal || cell.kind == SRayChipsBoard::kPlain) &&
                 cell.index < SRayChipsBoard::kBlocks)
        {
            SBlock& block = m_Blocks[static_cast<size_t>(cell.index)];
            for (const auto& model : {block.model, block.highlight})
            {
                PlaceIfAny(model, at);
            }
        }
    }
    for (int32_t k = 0; k < SRayChipsBoard::kChips; ++k)
    {
        m_Chips[static_cast<size_t>(k)].solutionPos = ChipPosition(k);
    }
    for (SRaySegment& segment : m_Segments)
    {
        segment.model = LoadOwnModel(L"s_luch", kModelFile);
        if (segment.model != nullptr)
        {
            segment.model->SetScaleZ(0.5f);
            const qormath::AABBox3<float> box = segment.model->GetAABBox(qorgame::kBoxDrawn);
            segment.length = std::fabs(box.vMax.x - box.vMin.x);
        }
    }
    ResetPuzzle();
}

void CLevel_e8B30_reg_7::ResetPuzzle()
{
    m_bSkipped = m_bMoving = m_bDragging = m_bHolding = m_bSelected = false;
    m_SelChip = m_HoverChip = m_OriginCell = kNoPiece;
    m_MoveTime = 0.0f;
    m_Press.Press(qorgame::Vec3f());
    m_CursorPos = qorgame::Vec3f();
    for (SRaySegment& segment : m_Segments)
    {
        segment.dimmed = false;
        segment.alpha = 1.0f;
        SetAlphaIfAny(segment.model, 1.0f);
    }
    m_Board.Reset();
    for (int32_t c = 0; c < SRayChipsBoard::kCells; ++c)
    {
        const SRayChipsBoard::SCell& cell = m_Board.cells[static_cast<size_t>(c)];
        if (cell.kind == SRayChipsBoard::kChip && CellTriangle(c) != nullptr)
        {
            PlaceChip(cell.index, CellTriangle(c)->GetPosition3D());
        }
    }
    for (SBlock& block : m_Blocks)
    {
        block.highlightAlpha = 0.0f;
        SetAlphaIfAny(block.highlight, 0.0f);
    }
    for (int32_t k = 0; k < static_cast<int32_t>(m_Chips.size()); ++k)
    {
        m_Chips[static_cast<size_t>(k)].highlightAlpha = 0.0f;
        SetAlphaIfAny(m_Chips[static_cast<size_t>(k)].highlight, 0.0f);
        ResetChipRays(k);
    }
    UpdateRays();
}

void CLevel_e8B30_reg_7::PlaceChip(int32_t chip, const qorgame::Vec3f& at)
{
    if (chip < 0 || chip >= static_cast<int32_t>(m_Chips.size()))
    {
        return;
    }
    SChip& piece = m_Chips[static_cast<size_t>(chip)];
    for (const auto& model : {piece.chip, piece.highlight})
    {
        PlaceIfAny(model, at);
    }
    for (int32_t d = 0; d < 4; ++d)
    {
        if (SRayChipsBoard::SendsRay(chip, d) && piece.arrows[static_cast<size_t>(d)] != nullptr)
        {
            piece.arrows[static_cast<size_t>(d)]->SetPosition3D(at);
        }
    }
}

qorgame::Vec3f CLevel_e8B30_reg_7::ChipPosition(int32_t chip) const
{
    if (chip >= 0 && chip < static_cast<int32_t>(m_Chips.size()) && m_Chips[static_cast<size_t>(chip)].chip != nullptr)
    {
        return m_Chips[static_cast<size_t>(chip)].chip->GetPosition3D();
    }
    // A chip without a model stands where its cell is.
    qorgame::CTriangleObject3D* triangle = CellTriangle(m_Board.CellOfChip(chip));
    return triangle != nullptr ? triangle->GetPosition3D() : qorgame::Vec3f();
}

void CLevel_e8B30_reg_7::ResetChipRays(int32_t chip)
{
    if (chip < 0 || chip >= SRayChipsBoard::kChips || m_Segments.size() != static_cast<size_t>(SRayChipsBoard::kSegments))
    {
        return;
    }
    const qorgame::Vec3f start = ChipPosition(chip);
    for (int32_t d = 0; d < 4; ++d)
    {
        const int32_t s = SRayChipsBoard::kChipSegments[static_cast<size_t>(chip)][static_cast<size_t>(d)];
        if (s == kNoPiece)
        {
            continue;
        }
        SRaySegment& segment = m_Segments[static_cast<size_t>(s)];
        segment.start = start;
        segment.end = SRayChipsBoard::EdgePoint(start, d);
    }
    for (SRaySegment& segment : m_Segments)
    {
        UpdateSegment(segment);
    }
}

void CLevel_e8B30_reg_7::UpdateRays()
{
    m_Board.UpdateRays();
    if (m_Segments.size() != static_cast<size_t>(SRayChipsBoard::kSegments))
    {
        return;
    }
    for (int32_t k = 0; k < SRayChipsBoard::kChips; ++k)
    {
        for (int32_t d = 0; d < 4; ++d)
        {
            const int32_t s = SRayChipsBoard::kChipSegments[static_cast<size_t>(k)][static_cast<size_t>(d)];
            const int32_t stop = s == kNoPiece ? kNoPiece : m_Board.segmentStop[static_cast<size_t>(s)];
            if (stop < 0 || stop >= static_cast<int32_t>(m_Blocks.size()))
            {
                continue;
            }
            const SBlock& block = m_Blocks[static_cast<size_t>(stop)];
            if (block.model == nullptr)
            {
                continue;
            }
            SRaySegment& segment = m_Segments[static_cast<size_t>(s)];
            segment.start = ChipPosition(k);
            segment.end = block.model->GetPosition3D();
        }
    }
    for (SRaySegment& segment : m_Segments)
    {
        UpdateSegment(segment);
    }
}

void CLevel_e8B30_reg_7::UpdateSegment(SRaySegment& segment)
{
    if (segment.model == nullptr)
    {
        return;
    }
    // A flat model (length 0) keeps its scale rather than taking an infinite one.
    const SRayChipsBoard::SSegmentPose pose = SRayChipsBoard::SegmentPose(segment.start, segment.end, segment.length);
    segment.model->SetPosition3D(pose.position);
    segment.model->SetDirection3D(pose.direction);
    if (pose.scaled)
    {
        segment.model->SetScaleX(pose.scaleX);
    }
}

void CLevel_e8B30_reg_7::SetChipDimmed(int32_t chip, bool dimmed)
{
    if (chip < 0 || chip >= SRayChipsBoard::kChips || m_Segments.size() != static_cast<size_t>(SRayChipsBoard::kSegments))
    {
        return;
    }
    for (int32_t s : SRayChipsBoard::kChipSegments[static_cast<size_t>(chip)])
    {
        if (s != kNoPiece)
        {
            m_Segments[static_cast<size_t>(s)].dimmed = dimmed;
        }
    }
}

int32_t CLevel_e8B30_reg_7::HitCell(const qorgame::Vec3f& point) const
{
    for (int32_t c = 0; c < static_cast<int32_t>(m_Triangles.size()); ++c)
    {
        qorgame::CTriangleObject3D* triangle = m_Triangles[static_cast<size_t>(c)];
        if (triangle != nullptr && triangle->PickOrthoPointY(point, 0))
        {
            return c;
        }
    }
    return kNoPiece;
}

void CLevel_e8B30_reg_7::OnSkip()
{
    PlaySound(L"b30_reg7_skip");
    m_bSkipped = true;
    m_MoveTime = 0.0f;
    m_SelChip = m_HoverChip = kNoPiece;
    for (int32_t k = 0; k < static_cast<int32_t>(m_Chips.size()); ++k)
    {
        SChip& chip = m_Chips[static_cast<size_t>(k)];
        chip.highlightAlpha = 0.0f;
        SetAlphaIfAny(chip.highlight, 0.0f);
        chip.moveTo = chip.solutionPos;
        chip.moveFrom = ChipPosition(k);
    }
    m_Board.ApplySolution();
}

void CLevel_e8B30_reg_7::OnReload()
{
    PlaySound(L"b30_reg7_reset");
    ResetPuzzle();
}

void CLevel_e8B30_reg_7::ForgetSceneObjects()
{
    for (auto& triangle : m_Triangles)
    {
        triangle = nullptr;
    }
}

void CLevel_e8B30_reg_7::UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor)
{
    if (cursor == nullptr || m_Chips.empty())
    {
        return;
    }
    if (GetLogicValue(kLockGroup, kLockName) != 1)
    {
        if (m_bSkipped)
        {
            SkipStep(seconds);
        }
        StepFades(seconds);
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
        if (m_SelChip != kNoPiece)
        {
            ResetChipRays(m_SelChip);
        }
    }
    else if (m_bHolding)
    {
        m_CursorPos = CursorScenePoint(cursor);
        const bool moved = m_Press.Beyond(m_CursorPos);
        if (IsRelease())
        {
            m_bHolding = false;
            (moved ? m_bDragging : m_bSelected) = true;
        }
        else if (moved)
        {
            m_bDragging = true;
            m_bHolding = false;
        }
    }
    else
    {
        UpdateHover(cursor);
    }
    StepFades(seconds);
}

void CLevel_e8B30_reg_7::UpdateHover(qorgame::CMouseCursor* cursor)
{
    const qorgame::Vec3f point = CursorScenePoint(cursor);
    if (!m_bSelected)
    {
        m_HoverChip = m_SelChip = kNoPiece;
    }
    for (int32_t c = 0; c < static_cast<int32_t>(m_Triangles.size()); ++c)
    {
        qorgame::CTriangleObject3D* triangle = m_Triangles[static_cast<size_t>(c)];
        if (triangle == nullptr || !triangle->PickOrthoPointY(point, 0))
        {
            continue;
        }
        const SRayChipsBoard::SCell& cell = m_Board.cells[static_cast<size_t>(c)];
        if (!m_bSelected)
        {
            if (cell.kind != SRayChipsBoard::kChip)
            {
                continue;
            }
            m_HoverChip = cell.index;
            ShowClickCursor(cursor);
            if (IsClick())
            {
                PlaySound(L"b30_reg7_hod");
                m_OriginCell = c;
                m_SelChip = cell.index;
                m_bHolding = true;
                ResetChipRays(m_SelChip);
                SetChipDimmed(m_SelChip, true);
                m_Press.Press(point);
                m_Chips[static_cast<size_t>(m_SelChip)].moveFrom = ChipPosition(m_SelChip);
            }
            continue;
        }
        if (cell.kind == SRayChipsBoard::kEmpty)
        {
            ShowClickCursor(cursor);
            if (IsClick())
            {
                Drop(c);
                return;
            }
        }
        else if (c == m_OriginCell)
        {
            ShowClickCursor(cursor);
            if (IsClick())
            {
                // The selection ends where it began; the chip's rays stay as they are until it moves.
                m_bMoving = m_bDragging = m_bHolding = m_bSelected = false;
                m_SelChip = kNoPiece;
                m_MoveTime = 0.0f;
                return;
            }
        }
    }
}

void CLevel_e8B30_reg_7::Drop(int32_t cell)
{
    if (m_SelChip == kNoPiece || m_OriginCell < 0 || !m_Board.IsFree(cell) || CellTriangle(cell) == nullptr)
    {
        return;
    }
    SChip& chip = m_Chips[static_cast<size_t>(m_SelChip)];
    m_bMoving = true;
    chip.moveFrom = ChipPosition(m_SelChip);
    chip.moveTo = CellTriangle(cell)->GetPosition3D();
    // The cells change now; the rays are walked again when the chip has landed.
    std::swap(m_Board.cells[static_cast<size_t>(cell)], m_Board.cells[static_cast<size_t>(m_OriginCell)]);
    m_MoveTime = 0.0f;
}

void CLevel_e8B30_reg_7::Return()
{
    if (m_SelChip == kNoPiece)
    {
        return;
    }
    SChip& chip = m_Chips[static_cast<size_t>(m_SelChip)];
    chip.moveTo = chip.moveFrom;
    chip.moveFrom = ChipPosition(m_SelChip);
    m_bMoving = true;
    m_bDragging = false;
}

void CLevel_e8B30_reg_7::DragStep(qorgame::CMouseCursor* cursor)
{
    const qorgame::Vec3f point = CursorScenePoint(cursor);
    m_CursorPos = point;
    m_CursorPos.y = 0.0f;
    m_CursorPos.z -= kDragLowering;
    PlaceChip(m_SelChip, m_CursorPos);
    if (!SRayChipsBoard::InsideDragArea(m_CursorPos))
    {
        Return();
    }
    if (!IsClick() && !IsRelease())
    {
        return;
    }
    PlaySound(L"b30_reg7_otpuskaem");
    for (int32_t c = 0; c < static_cast<int32_t>(m_Triangles.size()); ++c)
    {
        qorgame::CTriangleObject3D* triangle = m_Triangles[static_cast<size_t>(c)];
        if (triangle != nullptr && m_Board.IsFree(c) && triangle->PickOrthoPointY(point, 0))
        {
            Drop(c);
            return;
        }
    }
    // A chip already on its way back (it left the drag area in this frame) keeps that way: a second return would
    // aim it at where it now hangs.
    if (!m_bMoving)
    {
        Return();
    }
}

void CLevel_e8B30_reg_7::MoveStep(float seconds)
{
    if (m_SelChip == kNoPiece)
    {
        m_bMoving = false;
        return;
    }
    m_MoveTime += seconds * kMoveRate;
    SChip& chip = m_Chips[static_cast<size_t>(m_SelChip)];
    if (m_MoveTime < 1.0f)
    {
        PlaceChip(m_SelChip, qorgame::HopLerp(chip.moveFrom, chip.moveTo, m_MoveTime, kHopHeight));
        ResetChipRays(m_SelChip);
        return;
    }
    PlaceChip(m_SelChip, chip.moveTo);
    m_MoveTime = 0.0f;
    m_bMoving = m_bDragging = m_bHolding = false;
    SetChipDimmed(m_SelChip, false);
    ResetChipRays(m_SelChip);
    m_SelChip = kNoPiece;
    m_bSelected = false;
    UpdateRays();
    // The base's latch: a board won once in a start tells it once.
    if (m_Board.AllLit() && RunWin(kWinAction))
    {
        RunAction(kFinalAction, 0, nullptr, static_cast<uint32_t>(-1), nullptr);
    }
}

void CLevel_e8B30_reg_7::SkipStep(float seconds)
{
    m_MoveTime += seconds * kSkipRate;
    for (int32_t k = 0; k < static_cast<int32_t>(m_Chips.size()); ++k)
    {
        SChip& chip = m_Chips[static_cast<size_t>(k)];
        if (m_MoveTime < 1.0f)
        {
            if (chip.moveFrom.x != chip.moveTo.x || chip.moveFrom.y != chip.moveTo.y || chip.moveFrom.z != chip.moveTo.z)
            {
                PlaceChip(k, qorgame::HopLerp(chip.moveFrom, chip.moveTo, m_MoveTime, kHopHeight));
                ResetChipRays(k);
            }
            continue;
        }
        PlaceChip(k, chip.moveTo);
        SetChipDimmed(k, false);
        ResetChipRays(k);
    }
    if (m_MoveTime >= 1.0f)
    {
        UpdateRays();
        // The skip lights every crystal whatever the walk says.
        m_Board.lit.fill(true);
    }
}

void CLevel_e8B30_reg_7::StepFades(float seconds)
{
    const float step = seconds * kFadeRate;
    for (int32_t k = 0; k < static_cast<int32_t>(m_Chips.size()); ++k)
    {
        SChip& chip = m_Chips[static_cast<size_t>(k)];
        chip.highlightAlpha = qorgame::FadeLoose(chip.highlightAlpha, k == m_HoverChip, step);
        SetAlphaIfAny(chip.highlight, chip.highlightAlpha);
    }
    for (int32_t b = 0; b < SRayChipsBoard::kCrystals && b < static_cast<int32_t>(m_Blocks.size()); ++b)
    {
        SBlock& block = m_Blocks[static_cast<size_t>(b)];
        const bool lit = m_Board.lit[static_cast<size_t>(b)];
        block.highlightAlpha = qorgame::FadeLoose(block.highlightAlpha, lit, step);
        SetAlphaIfAny(block.highlight, block.highlightAlpha);
    }
    for (SRaySegment& segment : m_Segments)
    {
        segment.alpha =
            qorgame::StepLooseToward(segment.alpha, !segment.dimmed, segment.dimmed ? kDimmedAlpha : 1.0f, step);
        SetAlphaIfAny(segment.model, segment.alpha);
    }
}

void CLevel_e8B30_reg_7::RenderAnchor(const SBackObject& record, size_t anchor)
{
    DrawRecord(record);
    const float a = EntryAlpha(record);
    auto renderSegment = [&](const SRaySegment& segment) {
        if (segment.model != nullptr && segment.alpha > 0.0f)
        {
            segment.model->SetAlpha(segment.alpha * a);
            segment.model->Render();
        }
    };
    auto renderArrows = [&](int32_t k) {
        const SChip& chip = m_Chips[static_cast<size_t>(k)];
        for (int32_t d = 0; d < 4; ++d)
        {
            if (SRayChipsBoard::SendsRay(k, d) && chip.arrows[static_cast<size_t>(d)] != nullptr)
            {
                chip.arrows[static_cast<size_t>(d)]->SetAlpha(a);
                chip.arrows[static_cast<size_t>(d)]->Render();
            }
        }
    };
    for (const SChip& chip : m_Chips)
    {
        RenderIfAny(chip.chip);
    }
    for (const SRaySegment& segment : m_Segments)
    {
        renderSegment(segment);
    }
    for (int32_t k = 0; k < static_cast<int32_t>(m_Chips.size()); ++k)
    {
        const SChip& chip = m_Chips[static_cast<size_t>(k)];
        SetAlphaIfAny(chip.chip, a);
        if (chip.highlight != nullptr && chip.highlightAlpha > 0.0f)
        {
            chip.highlight->SetAlpha(chip.highlightAlpha * a);
        }
        renderArrows(k);
    }
    for (const SBlock& block : m_Blocks)
    {
        SetAlphaIfAny(block.model, a);
        if (block.highlight != nullptr && block.highlightAlpha > 0.0f)
        {
            block.highlight->SetAlpha(block.highlightAlpha * a);
        }
        RenderIfAny(block.model);
        RenderIfAny(block.highlight);
    }
    for (const SChip& chip : m_Chips)
    {
        RenderIfAny(chip.highlight);
    }
    // The grabbed or selected chip with its rays and arrows once more, over everything.
    if (m_SelChip >= 0 && m_SelChip < static_cast<int32_t>(m_Chips.size()))
    {
        RenderIfAny(m_Chips[static_cast<size_t>(m_SelChip)].chip);
        for (int32_t s : SRayChipsBoard::kChipSegments[static_cast<size_t>(m_SelChip)])
        {
            if (s != kNoPiece && s < static_cast<int32_t>(m_Segments.size()))
            {
                renderSegment(m_Segments[static_cast<size_t>(s)]);
            }
        }
        renderArrows(m_SelChip);
    }
}
