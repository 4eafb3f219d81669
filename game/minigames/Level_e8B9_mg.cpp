// The pieces of back 9: set-up, the click that slides a piece, the win at a slide's end, the skip and the drawing.
#include "minigames/Level_e8B9_mg.h"

#include <algorithm>

#include "objects/GeometryMath.h"
#include "objects/MouseCursor.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "scene/BackObject.h"

CLevel_e8B9_mg::CLevel_e8B9_mg() : CMiniGameLevel(kRow, kFit) {}

CLevel_e8B9_mg::~CLevel_e8B9_mg() = default;

qorgame::Vec3f CLevel_e8B9_mg::CellPosition(int32_t cell) const
{
    if (cell < 0 || static_cast<size_t>(cell) >= m_Cells.size() || m_Cells[cell].area == nullptr)
    {
        return {0.0f, 0.0f, 0.0f};
    }
    return m_Cells[cell].area->GetPosition3D();
}

qorgame::Vec3f CLevel_e8B9_mg::PiecePosition(int32_t piece) const
{
    if (piece < 0 || static_cast<size_t>(piece) >= m_Pieces.size() || m_Pieces[piece].model == nullptr)
    {
        return {0.0f, 0.0f, 0.0f};
    }
    return m_Pieces[piece].model->GetPosition3D();
}

void CLevel_e8B9_mg::ClearMotion()
{
    m_Time = 0.0f;
    m_bMoving = false;
    m_bSkipping = false;
    m_FromCell = -1;
    m_ToCell = -1;
    m_MovingPiece = -1;
}

void CLevel_e8B9_mg::PlacePiece(SPiece& piece, const qorgame::Vec3f& at)
{
    PlaceIfAny(piece.model, at);
    PlaceIfAny(piece.shadow, at);
}

void CLevel_e8B9_mg::PlacePieces()
{
    for (int32_t cell = 0; cell < SNineCellGraph::kCells; ++cell)
    {
        const int32_t piece = m_Graph.pieces[cell];
        if (piece >= 0 && static_cast<size_t>(piece) < m_Pieces.size())
        {
            PlacePiece(m_Pieces[piece], CellPosition(cell));
        }
    }
}

void CLevel_e8B9_mg::OnBackStart()
{
    ClearMotion();
    m_Cells.assign(SNineCellGraph::kCells, SCell());
    m_Pieces.assign(SNineCellGraph::kPieces, SPiece());
    for (int32_t cell = 0; cell < SNineCellGraph::kCells; ++cell)
    {
        m_Cells[cell].area = GetTriangle(FormatName(L"tm_e8b9_mg_%.d", cell + 1));
    }
    for (int32_t piece = 0; piece < SNineCellGraph::kPieces; ++piece)
    {
        m_Pieces[piece].model = GetModel(FormatName(L"s_e8b9_mg_%d", piece + 1));
        m_Pieces[piece].shadow = GetModel(FormatName(L"s_e8b9_mg_%dten", piece + 1));
    }
    m_Graph.Reset();
    PlacePieces();
    FitForTapMove();
    SetAnchors({L"back_____1"}, EAnchorMatch::Folded, false);
}

void CLevel_e8B9_mg::OnReload()
{
    ClearMotion();
    m_Graph.Reset();
    PlacePieces();
    PlaySound(L"b9mg_reset");
}

void CLevel_e8B9_mg::OnSkip()
{
    if (m_Cells.empty())
    {
        // Not set up: nothing to fly, so the skip ends at once.
        AddReplayId();
        return;
    }
    for (int32_t cell = 0; cell < SNineCellGraph::kCells; ++cell)
    {
        const int32_t goal = SNineCellGraph::GoalOf(cell);
        if (goal >= 0 && static_cast<size_t>(goal) < m_Pieces.size())
        {
            m_Pieces[goal].start = PiecePosition(goal);
            m_Pieces[goal].target = CellPosition(cell);
        }
    }
    m_Time = 0.0f;
    m_bSkipping = true;
}

void CLevel_e8B9_mg::ForgetSceneObjects()
{
    ClearMotion();
    m_Pieces.clear();
    m_Cells.clear();
}

void CLevel_e8B9_mg::UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor)
{
    if (cursor == nullptr || m_Cells.empty())
    {
        return;
    }
    if (m_bSkipping)
    {
        UpdateSkip(seconds);
    }
    else if (IsPlayOpen())
    {
        if (m_bMoving)
        {
            UpdateSlide(seconds);
        }
        else
        {
            UpdateIdle(seconds, cursor);
        }
    }
}

void CLevel_e8B9_mg::UpdateIdle(float seconds, qorgame::CMouseCursor* cursor)
{
    const qorgame::Vec3f at = CursorScenePoint(cursor);
    const bool touch = IsTouch();
    const float step = kGlowRate * seconds;
    for (int32_t cell = 0; cell < SNineCellGraph::kCells; ++cell)
    {
        const int32_t piece = m_Graph.pieces[cell];
        if (piece < 0)
        {
            continue;
        }
        SPiece& held = m_Pieces[piece];
        qorgame::CTriangleObject3D* area = m_Cells[cell].area;
        if (area == nullptr || !area->PickOrthoPointY(at, 0))
        {
            if (!touch)
            {
                held.glow = qorgame::StepDown(held.glow, 0.0f, step);
            }
            continue;
        }
        if (!touch)
        {
            held.glow = qorgame::StepUp(held.glow, kMaxGlow, step);
        }
        // A slide may have started at an earlier cell of this frame; one slide at a time.
        if (!IsClick() || m_bMoving)
        {
            continue;
        }
        const int32_t empty = m_Graph.EmptyNeighbour(cell);
        if (empty < 0)
        {
            continue;
        }
        m_FromCell = cell;
        m_ToCell = empty;
        m_MovingPiece = piece;
        held.start = CellPosition(cell);
        held.target = CellPosition(empty);
        m_Time = 0.0f;
        m_bMoving = true;
        PlaySound(L"b9mg_dvigaem");
    }
}

void CLevel_e8B9_mg::UpdateSlide(float seconds)
{
    m_Time += seconds * kSlideRate;
    SPiece& piece = m_Pieces[m_MovingPiece];
    if (m_Time < 1.0f)
    {
        PlacePiece(piece, qorgame::Lerp(piece.start, piece.target, m_Time));
        return;
    }
    PlacePiece(piece, piece.target);
    m_Graph.Slide(m_FromCell, m_ToCell);
    ClearMotion();
    if (m_Graph.IsSolved() && !IsWinLatched())
    {
        AddReplayId();
        RunWinAction();
        RunAction(kFinalAction, 0, nullptr, static_cast<uint32_t>(-1), nullptr);
    }
}

void CLevel_e8B9_mg::UpdateSkip(float seconds)
{
    m_Time += seconds * kSkipRate;
    if (m_Time < 1.0f)
    {
        for (SPiece& piece : m_Pieces)
        {
            qorgame::Vec3f at = qorgame::Lerp(piece.start, piece.target, m_Time);
            at.z +=
                kSkipArc * qorgame::VectorLength(qorgame::Sub(piece.target, piece.start)) * m_Time * (1.0f - m_Time);
            PlacePiece(piece, at);
        }
        return;
    }
    for (SPiece& piece : m_Pieces)
    {
        PlacePiece(piece, piece.target);
    }
    AddReplayId();
    // The cells take the layout the pieces now show, and a slide the skip overtook ends with them: clicks after the
    // skip move pieces from where they stand.
    m_Graph.Solve();
    ClearMotion();
}

void CLevel_e8B9_mg::RenderAnchor(const SBackObject& record, size_t anchor)
{
    DrawRecord(record);
    for (SPiece& piece : m_Pieces)
    {
        RenderIfAny(piece.shadow);
        if (piece.model != nullptr)
        {
            piece.model->Render();
            piece.model->RenderAsOverlay(piece.glow);
        }
    }
}
