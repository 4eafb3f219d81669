// The gold chip among the turnstiles of back 25: set-up and reset, hover, the drag's decision, the move's legs, the
// win and the gold chip's exit, the skip, the door and drawing.
#include "minigames/Level_e8B25_mg.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/TextCase.h"
#include "objects/GeometryMath.h"
#include "objects/MouseCursor.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "scene/BackObject.h"
#include "scene/SceneLinks.h"

namespace
{
qorgame::Vec3f TurnstileFlat(const qorgame::Vec3f& v)
{
    return qorgame::Vec3f(v.x, 0.0f, v.z);
}

bool TurnstileSame(const qorgame::Vec3f& a, const qorgame::Vec3f& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// The unit step of a direction on the board plane (z up).
qorgame::Vec3f TurnstileStep(int32_t direction)
{
    switch (direction)
    {
        case STurnstileBoard::kUp:
            return qorgame::Vec3f(0.0f, 0.0f, 1.0f);
        case STurnstileBoard::kRight:
            return qorgame::Vec3f(1.0f, 0.0f, 0.0f);
        case STurnstileBoard::kDown:
            return qorgame::Vec3f(0.0f, 0.0f, -1.0f);
        default:
            return qorgame::Vec3f(-1.0f, 0.0f, 0.0f);
    }
}

} // namespace

const qorgame::Vec3f CLevel_e8B25_mg::kLidClosed(5.0f, 0.0f, 35.0f);
const qorgame::Vec3f CLevel_e8B25_mg::kLidOpen(5.0f, 0.0f, 608.483f);

CLevel_e8B25_mg::CLevel_e8B25_mg() : CMiniGameLevel(kRow, kFit)
{
    m_chips.resize(STurnstileBoard::kChips);
    m_turnstiles.resize(STurnstileBoard::kTurnstiles);
    m_cells.resize(STurnstileBoard::kCells);
}

CLevel_e8B25_mg::~CLevel_e8B25_mg()
{
    m_chips.clear();
    m_turnstiles.clear();
    m_cells.clear();
}

qorgame::Vec3f CLevel_e8B25_mg::CellCentre(int32_t cell)
{
    const float column = static_cast<float>(cell % STurnstileBoard::kColumns);
    const float row = static_cast<float>(cell / STurnstileBoard::kColumns);
    return qorgame::Vec3f(-544.0f + (541.0f - -544.0f) * column / 9.0f, 0.0f, 304.0f + (-173.0f - 304.0f) * row / 4.0f);
}

qorgame::Vec3f CLevel_e8B25_mg::TurnstilePosition(int32_t turnstile)
{
    const float column = static_cast<float>(turnstile % STurnstileBoard::kTurnColumns);
    const float row = static_cast<float>(turnstile / STurnstileBoard::kTurnColumns);
    return qorgame::Vec3f(-483.5f + (480.5f - -483.5f) * column * 0.125f, 0.0f,
                          244.0f + (-117.0f - 244.0f) * row / 3.0f);
}

qorgame::Vec3f CLevel_e8B25_mg::ChipPosition(int32_t chip) const
{
    const SChip& c = m_chips[static_cast<size_t>(chip)];
    return c.m_pModel ? TurnstileFlat(c.m_pModel->GetPosition3D()) : c.m_vFrom;
}

void CLevel_e8B25_mg::PlaceChip(SChip& chip, const qorgame::Vec3f& at)
{
    PlaceIfAny(chip.m_pModel, at);
    PlaceIfAny(chip.m_pShadow, at);
    PlaceIfAny(chip.m_pZone, at);
}

void CLevel_e8B25_mg::PlaceTurnstile(STurnstile& turnstile, const qorgame::Vec3f& at)
{
    PlaceIfAny(turnstile.m_pModel, at);
    PlaceIfAny(turnstile.m_pShadow, at);
    PlaceIfAny(turnstile.m_pZone, at);
}

void CLevel_e8B25_mg::TurnTurnstile(STurnstile& turnstile, float angle)
{
    turnstile.m_fAngle = angle;
    if (turnstile.m_pModel)
    {
        turnstile.m_pModel->SetAngleAxisY(angle);
    }
    if (turnstile.m_pShadow)
    {
        turnstile.m_pShadow->SetAngleAxisY(angle);
    }
    if (turnstile.m_pZone)
    {
        turnstile.m_pZone->SetAngleAxisY(angle);
    }
}

void CLevel_e8B25_mg::OnBackStart()
{
    InitBoard();
    ResetBoard();
    FitForTapMove();
    SetAnchors({kLidName}, EAnchorMatch::Folded, true);
    if (GetGatingValue() != 3)
    {
        return;
    }
    // Solved before: the door stands open, the board slid away with its lid.
    m_Phase = EPhase::Finished;
    const qorgame::Vec3f slide(0.0f, 0.0f, kDoorSlide);
    for (int32_t i = 0; i < STurnstileBoard::kChips; ++i)
    {
        SChip& chip = m_chips[static_cast<size_t>(i)];
        chip.m_vFrom = ChipPosition(i);
        chip.m_vTo = qorgame::Add(chip.m_vFrom, slide);
        PlaceChip(chip, chip.m_vTo);
    }
    for (STurnstile& turnstile : m_turnstiles)
    {
        turnstile.m_vFrom = turnstile.m_vPos;
        turnstile.m_vTo = qorgame::Add(turnstile.m_vPos, slide);
        PlaceTurnstile(turnstile, turnstile.m_vTo);
    }
    PlaceIfAny(m_pLid, kLidOpen);
}

void CLevel_e8B25_mg::InitBoard()
{
    m_iSelected = -1;
    m_iActiveTurnstile = -1;
    m_Phase = EPhase::Idle;
    m_bSkipped = false;
    m_bFirstLeg = false;
    m_bDoorOpening = false;
    m_bDoorPending = false;
    m_iMoveResult = 0;
    m_fT = 0.0f;
    m_fTimeLeft = kTimeLimit;
    m_pLid = GetModel(kLidName);
    PlaceIfAny(m_pLid, kLidClosed);
    m_chips.assign(STurnstileBoard::kChips, SChip());
    m_turnstiles.assign(STurnstileBoard::kTurnstiles, STurnstile());
    m_cells.assign(STurnstileBoard::kCells, SBoardCell());
    m_board.Reset();
    for (int32_t cell = 0; cell < STurnstileBoard::kCells; ++cell)
    {
        m_cells[static_cast<size_t>(cell)].m_vPos = CellCentre(cell);
    }
    for (int32_t i = 0; i < STurnstileBoard::kChips; ++i)
    {
        SChip& chip = m_chips[static_cast<size_t>(i)];
        chip.m_iKind = i == STurnstileBoard::kGoldChip ? 2 : 1;
        chip.m_pModel = LoadOwnPiece<qorgame::CStaticObject3D>(
            kModelFile, chip.m_iKind == 2 ? L"s_fishka_zol" : L"s_fishka_sin", kModelFlags);
        chip.m_pShadow = LoadOwnObject<qorgame::CStaticObject3D>(kModelFile, L"s_fishka_zol_ten", kModelFlags);
        chip.m_pZone = LoadOwnPiece<qorgame::CTriangleObject3D>(kZoneFile, L"tm_e8b25mgfishka_zol", kZoneFlags);
        if (chip.m_pModel)
        {
            chip.m_pModel->SetRender2D(false);
            chip.m_vHome = TurnstileFlat(chip.m_pModel->GetPosition3D());
        }
        chip.m_vFrom = chip.m_vHome;
        chip.m_vTo = chip.m_vHome;
    }
    for (int32_t cell = 0; cell < STurnstileBoard::kCells; ++cell)
    {
        const int32_t chip = m_board.cells[static_cast<size_t>(cell)];
        if (chip < 0)
        {
            continue;
        }
        SChip& c = m_chips[static_cast<size_t>(chip)];
        c.m_vHome = CellCentre(cell);
        c.m_vFrom = c.m_vHome;
        c.m_vTo = c.m_vHome;
        PlaceChip(c, c.m_vHome);
    }
    for (int32_t t = 0; t < STurnstileBoard::kTurnstiles; ++t)
    {
        STurnstile& turnstile = m_turnstiles[static_cast<size_t>(t)];
        turnstile.m_vPos = TurnstilePosition(t);
        for (int32_t d = 0; d < 4; ++d)
        {
            const int32_t n = STurnstileBoard::Neighbour(t, d);
            turnstile.m_neighbours[static_cast<size_t>(d)] = n >= 0 ? &m_turnstiles[static_cast<size_t>(n)] : nullptr;
        }
        turnstile.m_cells = STurnstileBoard::TurnstileCells(t);
    }
    for (int32_t t = 0; t < STurnstileBoard::kTurnstiles; ++t)
    {
        STurnstile& turnstile = m_turnstiles[static_cast<size_t>(t)];
        const bool both = STurnstileBoard::kKinds[static_cast<size_t>(t)] == 2;
        turnstile.m_pModel =
            LoadOwnPiece<qorgame::CStaticObject3D>(kModelFile, both ? L"s_krytilka" : L"s_krytilka2", kModelFlags);
        turnstile.m_pShadow = LoadOwnObject<qorgame::CStaticObject3D>(
            kModelFile, both ? L"s_krytilka_ten" : L"s_krytilka2ten", kModelFlags);
        turnstile.m_pZone = LoadOwnPiece<qorgame::CTriangleObject3D>(
            kZoneFile, both ? L"tm_e8b25mgkrytilka" : L"tm_e8b25mgkrytilka2", kZoneFlags);
        for (const auto& model : {turnstile.m_pModel, turnstile.m_pShadow})
        {
            SetRender2DIfAny(model, false);
        }
        PlaceTurnstile(turnstile, turnstile.m_vPos);
    }
}

void CLevel_e8B25_mg::ResetBoard()
{
    m_iSelected = -1;
    m_iActiveTurnstile = -1;
    m_Phase = EPhase::Idle;
    m_bFirstLeg = false;
    m_bSkipped = false;
    m_iMoveResult = 0;
    m_fT = 0.0f;
    m_fTimeLeft = kTimeLimit;
    m_vCursor = qorgame::Vec3f(0.0f, 0.0f, 0.0f);
    m_board.Reset();
    for (SChip& chip : m_chips)
    {
        chip.m_fGlow = 0.0f;
        PlaceChip(chip, chip.m_vHome);
        chip.m_vFrom = chip.m_vHome;
        chip.m_vTo = chip.m_vHome;
    }
    for (STurnstile& turnstile : m_turnstiles)
    {
        turnstile.m_fAngleFrom = 0.0f;
        turnstile.m_fAngleTo = 0.0f;
        TurnTurnstile(turnstile, 0.0f);
    }
}

void CLevel_e8B25_mg::OnReload()
{
    // The gold chip's exit follows a win whose action, achievement and replay mark have run: the board is won and
    // stays so, or the door would slide an unsolved board away.
    if (m_Phase == EPhase::Finished || m_Phase == EPhase::Skipping || m_Phase == EPhase::Exiting)
    {
        return;
    }
    PlaySound(L"b25mg_reset");
    ResetBoard();
}

void CLevel_e8B25_mg::OnSkip()
{
    AddReplayId();
    m_fT = 0.0f;
    m_bSkipped = true;
    // A running exit or a finished board keeps its phase; only the clock and the gold chip's ends restart.
    if (m_Phase != EPhase::Exiting && m_Phase != EPhase::Finished)
    {
        m_Phase = EPhase::Skipping;
    }
    m_bFirstLeg = false;
    m_iMoveResult = 0;
    for (SChip& chip : m_chips)
    {
        chip.m_fGlow = 0.0f;
    }
    SChip& gold = m_chips[STurnstileBoard::kGoldChip];
    gold.m_vFrom = ChipPosition(STurnstileBoard::kGoldChip);
    gold.m_vTo = qorgame::Add(CellCentre(STurnstileBoard::kGoalCell), qorgame::Vec3f(kExitStep, 0.0f, 0.0f));
}

bool CLevel_e8B25_mg::OnOtherAction(const std::wstring& name, int32_t mode)
{
    if (mode == 16 || qorcore::FoldCase(name) != L"start_anim_dver_e8b25mg")
    {
        return true;
    }
    // The door takes its ends from where the pieces stand when it starts, so an earlier action waits for the exit
    // or the skip to end rather than taking the gold chip's place before it has left.
    if (m_Phase == EPhase::Finished)
    {
        StartDoor();
    }
    else
    {
        m_bDoorPending = true;
    }
    return true;
}

void CLevel_e8B25_mg::StartDoor()
{
    m_bDoorPending = false;
    const qorgame::Vec3f slide(0.0f, 0.0f, kDoorSlide);
    for (int32_t i = 0; i < STurnstileBoard::kChips; ++i)
    {
        SChip& chip = m_chips[static_cast<size_t>(i)];
        chip.m_vFrom = ChipPosition(i);
        chip.m_vTo = qorgame::Add(chip.m_vFrom, slide);
    }
    for (STurnstile& turnstile : m_turnstiles)
    {
        turnstile.m_vFrom = turnstile.m_pModel ? TurnstileFlat(turnstile.m_pModel->GetPosition3D()) : turnstile.m_vPos;
        turnstile.m_vTo = qorgame::Add(turnstile.m_vFrom, slide);
    }
    m_fT = 0.0f;
    m_bDoorOpening = true;
}

void CLevel_e8B25_mg::Finish()
{
    m_Phase = EPhase::Finished;
    m_fT = 0.0f;
    if (m_bDoorPending)
    {
        StartDoor();
    }
}

bool CLevel_e8B25_mg::IsRunning()
{
    CScenePanelLink* panel = GetSceneGamePanel();
    return IsPlayOpen() && panel != nullptr && panel->GetPanelMode() == 2 && GetCurrentEvent() != 3;
}

void CLevel_e8B25_mg::UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor)
{
    if (cursor == nullptr || m_chips.size() != STurnstileBoard::kChips)
    {
        return;
    }
    switch (m_Phase)
    {
        case EPhase::Finished:
            if (m_bDoorOpening)
            {
                UpdateDoor(seconds);
            }
            return;
        case EPhase::Exiting:
            UpdateExit(seconds);
            return;
        case EPhase::Skipping:
            UpdateSkip(seconds);
            return;
        case EPhase::Idle:
        case EPhase::Dragging:
        case EPhase::Moving:
            break;
    }
    if (!IsRunning())
    {
        return;
    }
    m_fTimeLeft = qorgame::StepDown(m_fTimeLeft, 0.0f, seconds);
    if (m_Phase == EPhase::Moving)
    {
        UpdateMove(seconds);
    }
    else if (m_Phase == EPhase::Dragging)
    {
        UpdateDrag(seconds, cursor);
    }
    else
    {
        UpdateHover(seconds, cursor);
    }
}

void CLevel_e8B25_mg::UpdateCursor(qorgame::CMouseCursor* cursor)
{
    // Distances and drags are measured where the pieces stand, in the scene's unscrolled space.
    m_vCursor = TurnstileFlat(ToLocalPoint(CursorScenePoint(cursor)));
}

void CLevel_e8B25_mg::UpdateHover(float dt, qorgame::CMouseCursor* cursor)
{
    UpdateCursor(cursor);
    const qorgame::Vec3f scene = CursorScenePoint(cursor);
    m_iSelected = -1;
    float best = 100000000.0f;
    for (int32_t i = 0; i < STurnstileBoard::kChips; ++i)
    {
        const SChip& chip = m_chips[static_cast<size_t>(i)];
        if (!chip.m_pZone || !chip.m_pZone->PickOrthoPointY(scene, 0))
        {
            continue;
        }
        const qorgame::Vec3f at = ChipPosition(i);
        const float d2 = qorgame::FlatDistanceSquared(at, m_vCursor);
        if (d2 < best)
        {
            best = d2;
            m_iSelected = i;
        }
    }
    const bool touch = IsTouch();
    for (int32_t i = 0; i < STurnstileBoard::kChips; ++i)
    {
        SChip& chip = m_chips[static_cast<size_t>(i)];
        if (i != m_iSelected)
        {
            chip.m_fGlow = qorgame::StepDown(chip.m_fGlow, 0.0f, 2.0f * dt);
            continue;
        }
        if (!touch)
        {
            ShowCursor(cursor, L"cur_vzat");
            chip.m_fGlow = qorgame::StepUp(chip.m_fGlow, kMaxGlow, dt);
        }
        if (IsClick())
        {
            chip.m_fGlow = touch ? 0.0f : kMaxGlow;
            m_vPress = m_vCursor;
            chip.m_vFrom = ChipPosition(i);
            m_Phase = EPhase::Dragging;
        }
    }
}

void CLevel_e8B25_mg::UpdateDrag(float dt, qorgame::CMouseCursor* cursor)
{
    UpdateCursor(cursor);
    if (IsRelease() || m_iSelected < 0)
    {
        m_Phase = EPhase::Idle;
        m_iMoveResult = 0;
        return;
    }
    const int32_t direction = STurnstileBoard::DragDirection(m_vCursor.x - m_vPress.x, m_vCursor.z - m_vPress.z);
    if (direction < 0)
    {
        return;
    }
    const STurnstileBoard::SMove move = m_board.Decide(m_board.CellOf(m_iSelected), direction);
    if (move.kind == STurnstileBoard::EMove::Invalid)
    {
        return;
    }
    const bool blocked = move.kind == STurnstileBoard::EMove::Blocked;
    if (move.turnstile >= 0)
    {
        STurnstile& turnstile = m_turnstiles[static_cast<size_t>(move.turnstile)];
        const float degrees = blocked ? move.bumpDegrees : -kQuarterTurnDegrees * static_cast<float>(move.turn);
        turnstile.m_fAngleFrom = turnstile.m_fAngle;
        turnstile.m_fAngleTo = turnstile.m_fAngle + degrees * kDegrees;
        m_Phase = EPhase::Moving;
    }
    else if (move.kind == STurnstileBoard::EMove::Moves)
    {
        m_Phase = EPhase::Moving;
    }
    PlaySound(blocked              ? L"b25mg_fishka_upiraetsya"
              : move.turnstile < 0 ? L"b25mg_fishka_dvizhetsya_na_shag"
                                   : L"b25mg_fishka_prohodit_peregorodku");
    if (m_Phase == EPhase::Moving)
    {
        // A short nudge first: 16 units up or down, 20 sideways.
        SChip& chip = m_chips[static_cast<size_t>(m_iSelected)];
        const qorgame::Vec3f step = TurnstileStep(direction);
        const float nudge = direction == STurnstileBoard::kUp || direction == STurnstileBoard::kDown ? 16.0f : 20.0f;
        chip.m_vTo = qorgame::Add(chip.m_vFrom, qorgame::Vec3f(step.x * nudge, 0.0f, step.z * nudge));
        if (blocked)
        {
            chip.m_vNext =
                qorgame::Add(chip.m_vFrom, qorgame::Vec3f(step.x * move.bumpUnits, 0.0f, step.z * move.bumpUnits));
            m_iMoveResult = 2;
        }
        else
        {
            chip.m_vNext = CellCentre(move.target);
            m_board.Apply(move);
            m_iMoveResult = 1;
        }
        m_bFirstLeg = true;
    }
    m_iActiveTurnstile = move.turnstile;
    if (m_Phase == EPhase::Dragging)
    {
        m_Phase = EPhase::Idle;
    }
}

void CLevel_e8B25_mg::UpdateMove(float dt)
{
    if (m_iSelected < 0)
    {
        m_Phase = EPhase::Idle;
        return;
    }
    SChip& chip = m_chips[static_cast<size_t>(m_iSelected)];
    STurnstile* turnstile = m_iActiveTurnstile >= 0 ? &m_turnstiles[static_cast<size_t>(m_iActiveTurnstile)] : nullptr;
    m_fT += kMoveRate * dt;
    if (m_fT < 1.0f)
    {
        PlaceChip(chip, TurnstileFlat(qorgame::Lerp(chip.m_vFrom, chip.m_vTo, m_fT)));
        if (turnstile != nullptr && !m_bFirstLeg)
        {
            TurnTurnstile(*turnstile, qorgame::LerpValue(turnstile->m_fAngleFrom, turnstile->m_fAngleTo, m_fT));
        }
        return;
    }
    m_fT = 0.0f;
    if (m_bFirstLeg)
    {
        PlaceChip(chip, chip.m_vTo);
        chip.m_vFrom = chip.m_vTo;
        chip.m_vTo = chip.m_vNext;
        m_bFirstLeg = false;
        return;
    }
    if (m_iMoveResult == 2)
    {
        // The bump's end: chip and turnstile come back on a third leg.
        if (turnstile != nullptr)
        {
            const float back = turnstile->m_fAngleFrom;
            TurnTurnstile(*turnstile, turnstile->m_fAngleTo);
            turnstile->m_fAngleFrom = turnstile->m_fAngleTo;
            turnstile->m_fAngleTo = back;
        }
        PlaceChip(chip, chip.m_vTo);
        const int32_t cell = m_board.CellOf(m_iSelected);
        chip.m_vFrom = chip.m_vTo;
        chip.m_vTo = cell >= 0 ? CellCentre(cell) : chip.m_vFrom;
        m_iMoveResult = 3;
        return;
    }
    if (turnstile != nullptr)
    {
        TurnTurnstile(*turnstile, turnstile->m_fAngleTo);
        turnstile->m_fAngleFrom = turnstile->m_fAngleTo;
    }
    PlaceChip(chip, chip.m_vTo);
    chip.m_vFrom = chip.m_vTo;
    m_Phase = EPhase::Idle;
    m_iSelected = -1;
    m_iActiveTurnstile = -1;
    m_iMoveResult = 0;
    if (!m_bSkipped)
    {
        CheckWin();
    }
}

void CLevel_e8B25_mg::CheckWin()
{
    if (!m_board.IsSolved())
    {
        return;
    }
    if (m_fTimeLeft > 0.0f)
    {
        AddAchievement(kAchievement);
    }
    AddReplayId();
    m_iSelected = STurnstileBoard::kGoldChip;
    SChip& gold = m_chips[STurnstileBoard::kGoldChip];
    gold.m_vTo = qorgame::Add(gold.m_vFrom, qorgame::Vec3f(kExitStep, 0.0f, 0.0f));
    m_Phase = EPhase::Exiting;
    RunWinAction();
}

void CLevel_e8B25_mg::UpdateExit(float dt)
{
    SChip& gold = m_chips[STurnstileBoard::kGoldChip];
    m_fT += kExitRate * dt;
    if (m_fT < 1.0f)
    {
        PlaceChip(gold, TurnstileFlat(qorgame::Lerp(gold.m_vFrom, gold.m_vTo, m_fT)));
        return;
    }
    PlaceChip(gold, gold.m_vTo);
    gold.m_vFrom = gold.m_vTo;
    m_iSelected = -1;
    Finish();
}

void CLevel_e8B25_mg::UpdateSkip(float dt)
{
    m_fT += kSkipRate * dt;
    if (m_fT >= 1.0f)
    {
        for (SChip& chip : m_chips)
        {
            PlaceChip(chip, chip.m_vTo);
        }
        Finish();
        return;
    }
    const float c = (1.0f - std::cos(std::numbers::pi_v<float> * m_fT)) * 0.5f;
    for (SChip& chip : m_chips)
    {
        if (TurnstileSame(chip.m_vFrom, chip.m_vTo))
        {
            continue;
        }
        const float d = qorgame::VectorLength(qorgame::Sub(chip.m_vTo, chip.m_vFrom));
        qorgame::Vec3f at = TurnstileFlat(qorgame::Lerp(chip.m_vFrom, chip.m_vTo, c));
        at.z += kSkipArc * d * (c - c * c);
        PlaceChip(chip, at);
    }
}

void CLevel_e8B25_mg::UpdateDoor(float dt)
{
    m_fT += kDoorRate * dt;
    const float t = std::min(m_fT, 1.0f);
    for (SChip& chip : m_chips)
    {
        PlaceChip(chip, TurnstileFlat(qorgame::Lerp(chip.m_vFrom, chip.m_vTo, t)));
    }
    for (STurnstile& turnstile : m_turnstiles)
    {
        PlaceTurnstile(turnstile, TurnstileFlat(qorgame::Lerp(turnstile.m_vFrom, turnstile.m_vTo, t)));
    }
    PlaceIfAny(m_pLid, TurnstileFlat(qorgame::Lerp(kLidClosed, kLidOpen, t)));
    if (m_fT >= 1.0f)
    {
        m_fT = 0.0f;
        m_bDoorOpening = false;
    }
}

void CLevel_e8B25_mg::RenderAnchor(const SBackObject& record, size_t anchor)
{
    DrawRecord(record);
    for (SChip& chip : m_chips)
    {
        RenderIfAny(chip.m_pShadow);
    }
    for (SChip& chip : m_chips)
    {
        if (chip.m_pModel)
        {
            chip.m_pModel->Render();
            chip.m_pModel->RenderAsOverlay(chip.m_fGlow);
        }
    }
    for (STurnstile& turnstile : m_turnstiles)
    {
        RenderIfAny(turnstile.m_pShadow);
        RenderIfAny(turnstile.m_pModel);
    }
    // Leaving the board, the gold chip passes over the turnstiles.
    if ((m_bSkipped || m_Phase == EPhase::Finished) && !m_chips.empty() && m_chips[STurnstileBoard::kGoldChip].m_pModel)
    {
        m_chips[STurnstileBoard::kGoldChip].m_pModel->Render();
    }
}

void CLevel_e8B25_mg::ForgetSceneObjects()
{
    m_pLid = nullptr;
}
