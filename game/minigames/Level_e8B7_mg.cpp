// The butterflies of back 7: board set-up, input, the move, turn, reload and skip tweens, the drawing hook.
#include "minigames/Level_e8B7_mg.h"

#include <cmath>
#include <numbers>

#include "objects/GeometryMath.h"
#include "objects/MouseCursor.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "scene/BackObject.h"

namespace
{
constexpr float kButterflyPi = std::numbers::pi_v<float>;
constexpr float kButterflyTwoPi = 2.0f * std::numbers::pi_v<float>;

float ButterflyWrap(float angle)
{
    while (angle > kButterflyTwoPi)
    {
        angle -= kButterflyTwoPi;
    }
    return angle;
}
} // namespace

CLevel_e8B7_mg::CLevel_e8B7_mg() : CMiniGameLevel(kRow, kFit)
{
    ClearState();
}

CLevel_e8B7_mg::~CLevel_e8B7_mg() = default;

qorgame::Vec3f CLevel_e8B7_mg::CellCentre(const SButterflyCell& cell)
{
    return qorgame::Vec3f(SButterflyBoard::CellX(cell.column), 0.0f, SButterflyBoard::CellZ(cell.row));
}

void CLevel_e8B7_mg::ClearState()
{
    m_iClicked = -1;
    m_iTurning = -1;
    m_Phase = EPhase::Idle;
    m_fT = 0.0f;
}

void CLevel_e8B7_mg::Place(int32_t i, const qorgame::Vec3f& position)
{
    Butterfly& b = m_Butterflies[i];
    PlaceIfAny(b.model, position);
    PlaceIfAny(b.zone, position);
}

void CLevel_e8B7_mg::Turn(int32_t i, float angle)
{
    Butterfly& b = m_Butterflies[i];
    b.angle = angle;
    if (b.model != nullptr)
    {
        b.model->SetAngleAxisY(angle);
    }
    if (b.zone != nullptr)
    {
        b.zone->SetAngleAxisY(angle);
    }
}

qorgame::Vec3f CLevel_e8B7_mg::PositionOf(int32_t i)
{
    // A butterfly without a model starts its tweens from the origin.
    Butterfly& b = m_Butterflies[i];
    return b.model != nullptr ? b.model->GetPosition3D() : qorgame::Vec3f(0.0f, 0.0f, 0.0f);
}

void CLevel_e8B7_mg::InitBoard()
{
    m_Board.Reset();
    for (int32_t i = 0; i < SButterflyBoard::kButterflies; ++i)
    {
        Butterfly& b = m_Butterflies[i];
        b = Butterfly();
        b.model = GetModel(FormatName(L"s_baboshka%.1i", i + 1));
        b.zone = GetTriangle(FormatName(L"t_babochka%.1i", i + 1));
        SetRender2DIfAny(b.model, false);
        Turn(i, kStartAngles[i]);
        Place(i, CellCentre(m_Board.cells[i]));
    }
}

void CLevel_e8B7_mg::ForgetSceneObjects()
{
    for (Butterfly& b : m_Butterflies)
    {
        b.model = nullptr;
        b.zone = nullptr;
    }
}

void CLevel_e8B7_mg::OnBackStart()
{
    ClearState();
    InitBoard();
    SetAnchors({L"Model_Name"}, EAnchorMatch::Folded, true);
    FitForTapMove();
}

void CLevel_e8B7_mg::OnSkip()
{
    PlaySound(L"b7mg_skip");
    ClearState();
    m_Phase = EPhase::Skipping;
    for (int32_t i = 0; i < SButterflyBoard::kButterflies; ++i)
    {
        Butterfly& b = m_Butterflies[i];
        b.fromAngle = b.angle;
        b.toAngle = 0.0f;
        b.fromPosition = PositionOf(i);
        b.toPosition = CellCentre(SButterflyBoard::kTargetCells[i]);
    }
    AddReplayId();
}

void CLevel_e8B7_mg::OnReload()
{
    if (m_Phase == EPhase::Reloading)
    {
        return;
    }
    PlaySound(L"b7mg_reset");
    ClearState();
    m_Phase = EPhase::Reloading;
    m_Board.Reset();
    for (int32_t i = 0; i < SButterflyBoard::kButterflies; ++i)
    {
        Butterfly& b = m_Butterflies[i];
        b.fromAngle = b.angle;
        b.toAngle = kStartAngles[i];
        b.fromPosition = PositionOf(i);
        b.toPosition = CellCentre(m_Board.cells[i]);
    }
}

void CLevel_e8B7_mg::UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor)
{
    if (cursor == nullptr || m_Phase == EPhase::Finished)
    {
        return;
    }
    if (m_Phase == EPhase::Skipping)
    {
        if (UpdateHop(seconds))
        {
            m_Phase = EPhase::Finished;
        }
        return;
    }
    if (!IsPlayOpen())
    {
        return;
    }
    switch (m_Phase)
    {
        case EPhase::Reloading:
            if (UpdateHop(seconds))
            {
                m_Phase = EPhase::Idle;
            }
            break;
        case EPhase::Turning:
            UpdateTurn(seconds);
            break;
        case EPhase::Moving:
            UpdateMove(seconds);
            break;
        default:
            Input(cursor);
            break;
    }
}

void CLevel_e8B7_mg::Input(qorgame::CMouseCursor* cursor)
{
    const qorgame::Vec3f scene = CursorScenePoint(cursor);
    for (int32_t i = 0; i < SButterflyBoard::kButterflies; ++i)
    {
        qorgame::CTriangleObject3D* zone = m_Butterflies[i].zone;
        if (zone != nullptr && zone->PickOrthoPointY(scene, 0))
        {
            ShowClickCursor(cursor);
            if (IsClick())
            {
                m_iClicked = i;
                TryMove(i);
            }
            return;
        }
    }
}

void CLevel_e8B7_mg::TryMove(int32_t i)
{
    int32_t turning = -1;
    // A refused push changes nothing and stays silent.
    if (!m_Board.Push(i, nullptr, nullptr, &turning))
    {
        return;
    }
    m_iTurning = turning;
    for (int32_t k = 0; k < SButterflyBoard::kButterflies; ++k)
    {
        Butterfly& b = m_Butterflies[k];
        b.fromPosition = PositionOf(k);
        b.toPosition = CellCentre(m_Board.cells[k]);
    }
    PlaySound(L"b7mg_dvizhenie");
    m_fT = 0.0f;
    // A finished board takes no move: its pushes wait for a reload, which sets the board again.
    if (m_Phase != EPhase::Finished)
    {
        m_Phase = EPhase::Moving;
    }
}

void CLevel_e8B7_mg::UpdateMove(float seconds)
{
    m_fT += kTweenRate * seconds;
    if (m_fT < 1.0f)
    {
        const float e = qorgame::EaseOutSine(m_fT);
        for (int32_t i = 0; i < SButterflyBoard::kButterflies; ++i)
        {
            const Butterfly& b = m_Butterflies[i];
            Place(i, qorgame::Lerp(b.fromPosition, b.toPosition, e));
        }
        return;
    }
    for (int32_t i = 0; i < SButterflyBoard::kButterflies; ++i)
    {
        Place(i, m_Butterflies[i].toPosition);
    }
    m_Phase = EPhase::Idle;
    if (m_Board.IsSolved())
    {
        // The latch runs the win action once per start, even when a reload lets the puzzle be won again.
        RunWinAction();
        m_Phase = EPhase::Finished;
        AddReplayId();
    }
    if (m_iTurning >= 0)
    {
        PlaySound(L"b7mg_povorachivaetsya");
        m_fT = 0.0f;
        // The winning move's turn is set up but never runs: the finished board stands as it is.
        if (m_Phase != EPhase::Finished)
        {
            m_Phase = EPhase::Turning;
        }
        Butterfly& b = m_Butterflies[m_iTurning];
        b.angle = ButterflyWrap(b.angle);
        b.fromAngle = b.angle;
        b.toAngle = b.angle + kButterflyPi;
    }
}

void CLevel_e8B7_mg::UpdateTurn(float seconds)
{
    m_fT += kTweenRate * seconds;
    if (m_iTurning < 0)
    {
        m_Phase = EPhase::Idle;
        return;
    }
    const Butterfly& b = m_Butterflies[m_iTurning];
    if (m_fT < 1.0f)
    {
        Turn(m_iTurning, qorgame::LerpValue(b.fromAngle, b.toAngle, m_fT));
        return;
    }
    Turn(m_iTurning, b.toAngle);
    m_Butterflies[m_iTurning].angle = ButterflyWrap(b.angle);
    m_Board.TurnAround(m_iTurning);
    m_Phase = EPhase::Idle;
    m_iTurning = -1;
}

bool CLevel_e8B7_mg::UpdateHop(float seconds)
{
    m_fT += kTweenRate * seconds;
    const bool done = m_fT >= 1.0f;
    for (int32_t i = 0; i < SButterflyBoard::kButterflies; ++i)
    {
        const Butterfly& b = m_Butterflies[i];
        if (done)
        {
            Place(i, b.toPosition);
            Turn(i, b.toAngle);
            continue;
        }
        Place(i, qorgame::HopLerp(b.fromPosition, b.toPosition, m_fT, 1.5f));
        Turn(i, qorgame::LerpValue(b.fromAngle, b.toAngle, m_fT));
    }
    return done;
}

void CLevel_e8B7_mg::RenderAnchor(const SBackObject& record, size_t anchor)
{
    for (const Butterfly& b : m_Butterflies)
    {
        RenderIfAny(b.model);
    }
    DrawRecord(record);
}
