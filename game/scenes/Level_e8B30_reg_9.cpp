// Region 9 of back 30: the jointed bodies' pieces, grab, drags, crawl, fades and drawing over SJointedBodiesBoard.
#include "scenes/Level_e8B30_reg_9.h"

#include <cmath>

#include "objects/GeometryMath.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "scene/BackObject.h"
#include "scenes/BoardDirections.h"

namespace
{
using JointedModel = CLevel_e8B30_reg_9::Model;

qorgame::Vec3f FlatPoint(qorgame::Vec3f p)
{
    p.y = 0.0f;
    return p;
}

qorgame::Vec3f Midpoint(const qorgame::Vec3f& a, const qorgame::Vec3f& b)
{
    return qorgame::Vec3f((a.x + b.x) * 0.5f, 0.0f, (a.z + b.z) * 0.5f);
}
} // namespace

qorgame::Vec3f CLevel_e8B30_reg_9::CursorPoint(qorgame::CMouseCursor* cursor)
{
    // The pieces live in the region's frame: the cursor is carried into it (the region's placement also lifts it
    // off the plane, which the measures here leave out). The placement raises the region by its depth shift, the
    // 50 units a head is drawn above its position on the screen plane; carried into the frame, the cursor has that
    // shift taken out already, so a press on the drawn head lands on the head's position.
    return FlatPoint(CursorLocalPoint(cursor));
}

bool CLevel_e8B30_reg_9::CellPosition(int32_t cell, qorgame::Vec3f& at) const
{
    if (cell < 0 || cell >= static_cast<int32_t>(m_Cells.size()) ||
        m_Cells[static_cast<size_t>(cell)].triangle == nullptr)
    {
        return false;
    }
    at = m_Cells[static_cast<size_t>(cell)].triangle->GetPosition3D();
    return true;
}

qorgame::Vec3f CLevel_e8B30_reg_9::SegmentPosition(int32_t body, int32_t segment) const
{
    if (body < 0 || body >= static_cast<int32_t>(m_Bodies.size()))
    {
        return qorgame::Vec3f();
    }
    const SBody& b = m_Bodies[static_cast<size_t>(body)];
    if (segment >= 0 && segment < static_cast<int32_t>(b.segments.size()) &&
        b.segments[static_cast<size_t>(segment)] != nullptr)
    {
        return b.segments[static_cast<size_t>(segment)]->GetPosition3D();
    }
    // A segment without a model stands where its cell is.
    const std::vector<int32_t>& cells = m_Board.bodies[static_cast<size_t>(body)];
    qorgame::Vec3f at;
    if (segment >= 0 && segment < static_cast<int32_t>(cells.size()))
    {
        CellPosition(cells[static_cast<size_t>(segment)], at);
    }
    return at;
}

void CLevel_e8B30_reg_9::PlaceSegment(SBody& body, size_t segment, const qorgame::Vec3f& at)
{
    for (const JointedModel* model : {&body.shadows[segment], &body.segments[segment], &body.highlights[segment]})
    {
        if (*model != nullptr)
        {
            (*model)->SetPosition3D(at);
        }
    }
}

void CLevel_e8B30_reg_9::SetSegmentAngle(SBody& body, size_t segment, float angle)
{
    for (const JointedModel* model : {&body.shadows[segment], &body.segments[segment], &body.highlights[segment]})
    {
        if (*model != nullptr)
        {
            (*model)->SetAngleAxisY(angle);
        }
    }
}

void CLevel_e8B30_reg_9::TurnSegment(SBody& body, size_t segment, float by)
{
    for (const JointedModel* model : {&body.shadows[segment], &body.segments[segment], &body.highlights[segment]})
    {
        if (*model != nullptr)
        {
            (*model)->RotateAxisY(by);
        }
    }
}

void CLevel_e8B30_reg_9::PlaceLink(SBody& body, size_t link, const qorgame::Vec3f& a, const qorgame::Vec3f& b)
{
    const qorgame::Vec3f at = Midpoint(a, b);
    for (const JointedModel* model : {&body.links[link], &body.linkShadows[link]})
    {
        if (*model != nullptr)
        {
            (*model)->SetPosition3D(at);
        }
    }
}

void CLevel_e8B30_reg_9::SetLinkAngle(SBody& body, size_t link, float angle)
{
    for (const JointedModel* model : {&body.links[link], &body.linkShadows[link]})
    {
        if (*model != nullptr)
        {
            (*model)->SetAngleAxisY(angle);
        }
    }
}

void CLevel_e8B30_reg_9::OnBackStart()
{
    InitBoard();
    SetAnchors({kAnchor}, EAnchorMatch::Folded, true);
}

void CLevel_e8B30_reg_9::InitBoard()
{
    ForgetOwnPieces();
    m_Cells.assign(SJointedBodiesBoard::kCells, SCell());
    m_Bodies.assign(SJointedBodiesBoard::kBodies, SBody());
    for (int32_t c = 0; c < SJointedBodiesBoard::kCells; ++c)
    {
        SCell& cell = m_Cells[static_cast<size_t>(c)];
        cell.triangle = GetTriangle(FormatName(L"t_kletka_%.2d", c + 1));
        const int32_t kind = SJointedBodiesBoard::kLayout[static_cast<size_t>(c)];
        if (kind == SJointedBodiesBoard::kMarked)
        {
            cell.tile = LoadOwnModel(L"s_kletka_norm", kModelFile);
            cell.highlight = LoadOwnModel(L"s_kletka_sel", kModelFile);
        }
        else if (kind == SJointedBodiesBoard::kBlock)
        {
            cell.tile = LoadOwnModel(L"s_block", kModelFile);
        }
        if (cell.triangle != nullptr && cell.tile != nullptr)
        {
            const qorgame::Vec3f at = cell.triangle->GetPosition3D();
            cell.tile->SetPosition3D(at);
            PlaceIfAny(cell.highlight, at);
        }
    }
    for (int32_t b = 0; b < SJointedBodiesBoard::kBodies; ++b)
    {
        SBody& body = m_Bodies[static_cast<size_t>(b)];
        const size_t n = SJointedBodiesBoard::StartCells()[static_cast<size_t>(b)].size();
        for (size_t j = 0; j + 1 < n; ++j)
        {
            body.links.push_back(LoadOwnModel(L"s_connect", kModelFile));
            body.linkShadows.push_back(LoadOwnModel(L"s_connect_ten", kModelFile));
        }
        for (size_t j = 0; j < n; ++j)
        {
            const bool head = j == 0 || j + 1 == n;
            body.shadows.push_back(LoadOwnModel(head ? L"s_golova_ten" : L"s_korpus_ten", kModelFile));
            body.segments.push_back(LoadOwnModel(head ? L"s_golova" : L"s_korpus", kModelFile));
            body.highlights.push_back(head ? LoadOwnModel(L"s_golova_sel", kModelFile) : nullptr);
        }
        body.moveFrom.assign(n, qorgame::Vec3f());
        body.moveTo.assign(n, qorgame::Vec3f());
        body.hovered.assign(n, false);
        body.highlightAlpha.assign(n, 0.0f);
        body.turnApplied.assign(n, 0.0f);
        body.angle.assign(n, 0.0f);
        body.targetAngle.assign(n, 0.0f);
    }
    ResetPuzzle();
}

void CLevel_e8B30_reg_9::ResetPuzzle()
{
    m_SelBody = m_SelSegment = m_MoveDir = m_SelCell = -1;
    m_Phase = EPhase::Hover;
    m_bReleased = false;
    m_MoveTime = 0.0f;
    m_Press.Press(qorgame::Vec3f());
    // The kinds come from the layout map again: a skip before marks every cell, and a board whose blocks stayed
    // marked would need all 72 cells covered.
    m_Board.Reset();
    for (SCell& cell : m_Cells)
    {
        cell.covered = false;
        cell.highlightAlpha = 0.0f;
        SetAlphaIfAny(cell.highlight, 0.0f);
    }
    for (size_t b = 0; b < m_Bodies.size(); ++b)
    {
        SBody& body = m_Bodies[b];
        const std::vector<int32_t>& cells = SJointedBodiesBoard::StartCells()[b];
        const std::vector<float>& degrees = SJointedBodiesBoard::StartAnglesDegrees()[b];
        for (size_t j = 0; j < body.segments.size(); ++j)
        {
            body.hovered[j] = false;
            body.highlightAlpha[j] = 0.0f;
            body.turnApplied[j] = 0.0f;
            SetAlphaIfAny(body.highlights[j], 0.0f);
            const float angle = SJointedBodiesBoard::Degrees(degrees[j]);
            qorgame::Vec3f at;
            if (CellPosition(cells[j], at))
            {
                PlaceSegment(body, j, at);
            }
            if (j > 0)
            {
                PlaceLink(body, j - 1, SegmentPosition(static_cast<int32_t>(b), static_cast<int32_t>(j - 1)),
                          SegmentPosition(static_cast<int32_t>(b), static_cast<int32_t>(j)));
                SetLinkAngle(body, j - 1, angle);
            }
            body.angle[j] = body.targetAngle[j] = angle;
            SetSegmentAngle(body, j, angle);
        }
    }
}

void CLevel_e8B30_reg_9::OnSkip()
{
    PlaySound(L"b30_reg9_skip");
    m_Phase = EPhase::Skipped;
    m_Board.ShowSolution();
    for (size_t b = 0; b < m_Bodies.size(); ++b)
    {
        SBody& body = m_Bodies[b];
        const std::vector<int32_t>& cells = SJointedBodiesBoard::SolutionCells()[b];
        for (size_t j = 0; j < body.segments.size(); ++j)
        {
            qorgame::Vec3f at;
            if (CellPosition(cells[j], at))
            {
                PlaceSegment(body, j, at);
            }
            body.hovered[j] = false;
            if (j > 0)
            {
                PlaceLink(body, j - 1, SegmentPosition(static_cast<int32_t>(b), static_cast<int32_t>(j - 1)),
                          SegmentPosition(static_cast<int32_t>(b), static_cast<int32_t>(j)));
            }
        }
    }
    for (SCell& cell : m_Cells)
    {
        cell.covered = true;
    }
}

void CLevel_e8B30_reg_9::OnReload()
{
    PlaySound(L"b30_reg9_reset");
    ResetPuzzle();
}

void CLevel_e8B30_reg_9::ForgetSceneObjects()
{
    for (SCell& cell : m_Cells)
    {
        cell.triangle = nullptr;
    }
}

void CLevel_e8B30_reg_9::UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor)
{
    if (cursor == nullptr || m_Cells.empty() || GetLogicValue(kLockGroup, kLockName) != 1)
    {
        return;
    }
    switch (m_Phase)
    {
        case EPhase::Skipped:
            StepFades(seconds);
            return;
        case EPhase::Won:
            return;
        case EPhase::Moving:
            StepMove(seconds, cursor);
            break;
        case EPhase::Dragging:
            UpdateDrag(cursor);
            break;
        case EPhase::Hover:
            UpdateHover(cursor);
            break;
    }
    for (int32_t c = 0; c < SJointedBodiesBoard::kCells; ++c)
    {
        m_Cells[static_cast<size_t>(c)].covered =
            m_Board.kind[static_cast<size_t>(c)] == SJointedBodiesBoard::kMarked &&
            m_Board.occupant[static_cast<size_t>(c)] != -1;
    }
    StepFades(seconds);
}

void CLevel_e8B30_reg_9::UpdateHover(qorgame::CMouseCursor* cursor)
{
    m_SelBody = m_SelSegment = m_MoveDir = m_SelCell = -1;
    const qorgame::Vec3f cursorPoint = CursorPoint(cursor);
    const qorgame::Vec3f p = cursorPoint;
    for (int32_t b = 0; b < static_cast<int32_t>(m_Bodies.size()); ++b)
    {
        SBody& body = m_Bodies[static_cast<size_t>(b)];
        for (int32_t j = 0; j < static_cast<int32_t>(body.segments.size()); ++j)
        {
            if (!m_Board.IsHead(b, j))
            {
                continue;
            }
            const float d = qorgame::VectorLength(qorgame::Sub(p, SegmentPosition(b, j)));
            if (d < kGrabRadius)
            {
                body.hovered[static_cast<size_t>(j)] = true;
                if (IsClick())
                {
                    m_Phase = EPhase::Dragging;
                    m_SelBody = b;
                    m_SelSegment = j;
                    m_Press.Press(cursorPoint);
                    m_SelCell = m_Board.bodies[static_cast<size_t>(b)][static_cast<size_t>(j)];
                }
            }
            else
            {
                body.hovered[static_cast<size_t>(j)] = false;
            }
        }
    }
}

void CLevel_e8B30_reg_9::UpdateDrag(qorgame::CMouseCursor* cursor)
{
    const qorgame::Vec3f c = CursorPoint(cursor);
    const qorgame::Vec3f v = m_Press.Movement(c);
    const bool beyond = m_Press.Beyond(c);
    const bool released = IsRelease();
    // A held button waits for a drag of more than the threshold; a release with no movement at all ends the grab;
    // a release after any movement moves once.
    if (!(released && qorgame::VectorLength(v) > 0.0f) && !beyond)
    {
        if (released)
        {
            m_Phase = EPhase::Hover;
        }
        return;
    }
    m_MoveDir = NearestDirection(v);
    m_Phase = EPhase::Hover;
    if (m_SelBody < 0 || m_SelBody >= static_cast<int32_t>(m_Bodies.size()))
    {
        return;
    }
    const int32_t target = m_Board.HeadTarget(m_SelBody, m_SelSegment, m_MoveDir);
    if (target == -1)
    {
        return;
    }
    PlaySound(L"b30_reg9_dvizhenie");
    m_Phase = EPhase::Moving;
    m_bReleased = !beyond;
    m_MoveTime = 0.0f;

    SBody& body = m_Bodies[static_cast<size_t>(m_SelBody)];
    const auto n = static_cast<int32_t>(body.segments.size());
    const int32_t g = m_SelSegment;
    // Every segment's place before anything moves.
    std::vector<qorgame::Vec3f> before(static_cast<size_t>(n));
    for (int32_t s = 0; s < n; ++s)
    {
        before[static_cast<size_t>(s)] = FlatPoint(SegmentPosition(m_SelBody, s));
    }
    body.moveFrom[static_cast<size_t>(g)] = before[static_cast<size_t>(g)];
    qorgame::Vec3f to = before[static_cast<size_t>(g)];
    CellPosition(target, to);
    body.moveTo[static_cast<size_t>(g)] = FlatPoint(to);
    body.targetAngle[static_cast<size_t>(g)] =
        SJointedBodiesBoard::TargetAngle(body.angle[static_cast<size_t>(g)], m_MoveDir);
    body.turnApplied.assign(static_cast<size_t>(n), 0.0f);

    // The followers, from the grabbed head towards the far end: each takes the place of the one before it.
    const int32_t step = g == 0 ? 1 : -1;
    const int32_t farEnd = g == 0 ? n - 1 : 0;
    for (int32_t s = g + step; s >= 0 && s < n; s += step)
    {
        const auto i = static_cast<size_t>(s);
        const auto p = static_cast<size_t>(s - step);
        body.moveFrom[i] = before[i];
        body.moveTo[i] = before[p];
        if (s != farEnd)
        {
            body.targetAngle[i] = SJointedBodiesBoard::TargetAngle(
                body.angle[i], NearestDirection(qorgame::Sub(body.moveTo[i], body.moveFrom[i])));
        }
        else
        {
            body.targetAngle[i] = SJointedBodiesBoard::FarEndAngle(body.targetAngle[p]);
        }
    }
    // The head takes its cell now and the far end frees its own, so the board is right for the whole move.
    m_Board.MoveHead(m_SelBody, g, m_MoveDir);
    m_SelCell = target;
}

void CLevel_e8B30_reg_9::StepMove(float seconds, qorgame::CMouseCursor* cursor)
{
    if (m_SelBody < 0 || m_SelBody >= static_cast<int32_t>(m_Bodies.size()))
    {
        m_Phase = EPhase::Hover;
        return;
    }
    SBody& body = m_Bodies[static_cast<size_t>(m_SelBody)];
    const size_t n = body.segments.size();
    m_MoveTime += seconds * kMoveRate;
    if (m_MoveTime < 1.0f)
    {
        const float t = m_MoveTime;
        for (size_t i = 0; i < n; ++i)
        {
            const qorgame::Vec3f& from = body.moveFrom[i];
            const qorgame::Vec3f& to = body.moveTo[i];
            const qorgame::Vec3f at(from.x + t * (to.x - from.x), 0.0f, from.z + t * (to.z - from.z));
            PlaceSegment(body, i, at);
            if (i > 0)
            {
                PlaceLink(body, i - 1, SegmentPosition(m_SelBody, static_cast<int32_t>(i - 1)), at);
            }
            if (body.angle[i] != body.targetAngle[i])
            {
                // The turn still left is measured from the angle reached so far, so the turn eases in.
                const float w = SJointedBodiesBoard::TurnLeft(body.targetAngle[i], body.angle[i]) * t;
                TurnSegment(body, i, w - body.turnApplied[i]);
                body.angle[i] += w - body.turnApplied[i];
                body.turnApplied[i] = w;
            }
        }
    }
    else
    {
        for (size_t i = 0; i < n; ++i)
        {
            PlaceSegment(body, i, body.moveTo[i]);
            SetSegmentAngle(body, i, body.targetAngle[i]);
            if (i > 0)
            {
                PlaceLink(body, i - 1, body.moveTo[i - 1], body.moveTo[i]);
                SetLinkAngle(body, i - 1, body.targetAngle[i]);
            }
            body.angle[i] = body.targetAngle[i];
        }
        m_Phase = EPhase::Hover;
        if (!m_bReleased && !IsRelease())
        {
            // Still held: the head stays grabbed and the next move needs a fresh drag from here.
            m_Phase = EPhase::Dragging;
            m_Press.Press(CursorPoint(cursor));
        }
        bool allCovered = true;
        for (int32_t c = 0; c < SJointedBodiesBoard::kCells; ++c)
        {
            if (m_Board.kind[static_cast<size_t>(c)] == SJointedBodiesBoard::kMarked &&
                !m_Cells[static_cast<size_t>(c)].covered)
            {
                allCovered = false;
            }
        }
        if (allCovered)
        {
            m_Phase = EPhase::Won;
            // The base's latch: a board won once in a start tells it once.
            if (RunWin(kWinAction))
            {
                RunAction(kFinalAction, 0, nullptr, static_cast<uint32_t>(-1), nullptr);
            }
        }
    }
    if (IsRelease())
    {
        m_bReleased = true;
    }
}

void CLevel_e8B30_reg_9::StepFades(float seconds)
{
    const float step = seconds * kFadeRate;
    for (SBody& body : m_Bodies)
    {
        for (size_t j = 0; j < body.segments.size(); ++j)
        {
            if (body.highlights[j] == nullptr)
            {
                continue;
            }
            body.highlightAlpha[j] = qorgame::FadeLoose(body.highlightAlpha[j], body.hovered[j], step);
            body.highlights[j]->SetAlpha(body.highlightAlpha[j]);
        }
    }
    for (SCell& cell : m_Cells)
    {
        cell.highlightAlpha = qorgame::FadeLoose(cell.highlightAlpha, cell.covered, step);
        SetAlphaIfAny(cell.highlight, cell.highlightAlpha);
    }
}

void CLevel_e8B30_reg_9::RenderAnchor(const SBackObject& record, size_t anchor)
{
    DrawRecord(record);
    const float a = EntryAlpha(record);
    for (const SCell& cell : m_Cells)
    {
        SetAlphaIfAny(cell.tile, a);
        if (cell.highlight != nullptr && cell.highlightAlpha > 0.0f)
        {
            cell.highlight->SetAlpha(cell.highlightAlpha * a);
        }
        RenderIfAny(cell.tile);
        RenderIfAny(cell.highlight);
    }
    for (const SBody& body : m_Bodies)
    {
        for (const JointedModel& shadow : body.shadows)
        {
            RenderIfAny(shadow);
        }
    }
    for (const SBody& body : m_Bodies)
    {
        for (size_t j = 0; j < body.links.size(); ++j)
        {
            RenderIfAny(body.linkShadows[j]);
            RenderIfAny(body.links[j]);
        }
    }
    for (const SBody& body : m_Bodies)
    {
        for (const std::vector<JointedModel>* list : {&body.links, &body.linkShadows, &body.shadows, &body.segments})
        {
            for (const JointedModel& model : *list)
            {
                SetAlphaIfAny(model, a);
            }
        }
        for (size_t j = 0; j < body.segments.size(); ++j)
        {
            if (body.highlights[j] != nullptr && body.highlightAlpha[j] > 0.0f)
            {
                body.highlights[j]->SetAlpha(body.highlightAlpha[j] * a);
            }
            RenderIfAny(body.segments[j]);
            RenderIfAny(body.highlights[j]);
        }
    }
}
