// The bolt lock of back 1: board build, input, the settling, finishing, reload, opening and plank animations.
#include "minigames/Level_e8B1_mg.h"

#include <algorithm>
#include <cmath>

#include "core/DebugLog.h"
#include "core/TextCase.h"
#include "objects/GeometryMath.h"
#include "objects/MouseCursor.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"

namespace
{
// The stop models of bolts 1 to 4.
constexpr int32_t kBoltLockStopNumbers[SBoltLockBoard::kBolts][3] = {{1, 9, 17}, {3, 11, 19}, {2, 10, 18}, {4, 12, 20}};
// Added to each bolt's x when its objects are placed.
constexpr float kBoltLockOffsets[SBoltLockBoard::kBolts] = {-2.0f, -2.0f, 3.0f, 2.0f};
} // namespace

CLevel_e8B1_mg::CLevel_e8B1_mg() : CMiniGameLevel(kRow, kFit)
{
    ResetGame();
}

CLevel_e8B1_mg::~CLevel_e8B1_mg() = default;

void CLevel_e8B1_mg::ResetGame()
{
    m_iDraggedBolt = -1;
    m_iDraggedPeg = -1;
    m_fBoltGrab = 0.0f;
    m_fPegGrab = 0.0f;
    m_fLowestX = 0.0f;
    m_fHighestX = 0.0f;
    m_fPegLowZ = 0.0f;
    m_fPegHighZ = 0.0f;
    m_Phase = EPhase::Idle;
    m_bOpening = false;
    m_bPlanksMoving = false;
    m_fT = 0.0f;
}

float CLevel_e8B1_mg::BoltX(int32_t bolt)
{
    const Bolt& b = m_Bolts[bolt];
    return b.model != nullptr ? b.model->GetPosition3D().x - b.offset : 0.0f;
}

float CLevel_e8B1_mg::GoalX(int32_t bolt) const
{
    return m_fBaseX + static_cast<float>(SBoltLockBoard::kGoalPositions[bolt]) * m_fSlotWidth;
}

void CLevel_e8B1_mg::PlaceBolt(int32_t bolt, float x)
{
    Bolt& b = m_Bolts[bolt];
    const float placed = x + b.offset;
    if (b.model != nullptr)
    {
        b.model->SetPositionX3D(placed);
    }
    if (b.shadow != nullptr)
    {
        b.shadow->SetPositionX3D(placed);
    }
    if (b.zone != nullptr)
    {
        b.zone->SetPositionX3D(placed);
    }
}

void CLevel_e8B1_mg::PlacePeg(int32_t peg, float z)
{
    Peg& p = m_Pegs[peg];
    if (p.model != nullptr)
    {
        p.model->SetPositionZ3D(z);
    }
    if (p.zone != nullptr)
    {
        p.zone->SetPositionZ3D(z);
    }
}

float CLevel_e8B1_mg::PegZ(int32_t peg)
{
    const Peg& p = m_Pegs[peg];
    if (p.model != nullptr)
    {
        return p.model->GetPosition3D().z;
    }
    return p.zone != nullptr ? p.zone->GetPosition3D().z : p.lowZ;
}

bool CLevel_e8B1_mg::PegReleasedLow(float z, float lowZ)
{
    return std::fabs(z - lowZ) < kPegLift / 2.0f;
}

float CLevel_e8B1_mg::StopScale(float distance)
{
    return std::min(1.0f, std::fabs(distance) / 30.0f * 0.035f + 0.965f);
}

void CLevel_e8B1_mg::UpdateStops()
{
    for (int32_t bolt = 0; bolt < SBoltLockBoard::kBolts; ++bolt)
    {
        const float scale = StopScale(BoltX(bolt) - GoalX(bolt));
        for (int32_t i = 0; i < 2; ++i)
        {
            if (qorgame::CStaticObject3D* stop = m_Stops[bolt].models[i])
            {
                stop->SetScaleZ(scale);
            }
        }
    }
}

void CLevel_e8B1_mg::BuildBoard()
{
    for (int32_t bolt = 0; bolt < SBoltLockBoard::kBolts; ++bolt)
    {
        StopGroup& group = m_Stops[bolt];
        for (int32_t i = 0; i < 3; ++i)
        {
            group.models[i] = GetModel(FormatName(L"s_stop%.1i", kBoltLockStopNumbers[bolt][i]));
            if (group.models[i] != nullptr)
            {
                if (i < 2)
                {
                    group.models[i]->SetScaleZ(1.0f);
                }
                else
                {
                    group.models[i]->SetScaleX(1.0f);
                }
            }
        }
    }
    for (int32_t bolt = 0; bolt < SBoltLockBoard::kBolts; ++bolt)
    {
        Bolt& b = m_Bolts[bolt];
        b = Bolt();
        b.model = GetModel(FormatName(L"s_zasov%.1i", bolt + 1));
        b.shadow = GetModel(FormatName(L"s_tenzasov%.1i", bolt + 1));
        b.zone = GetTriangle(FormatName(L"t_zasov%.1i", bolt + 1));
    }
    for (int32_t peg = 0; peg < SBoltLockBoard::kPegs; ++peg)
    {
        Peg& p = m_Pegs[peg];
        p = Peg();
        p.model = GetModel(FormatName(L"s_detal%.1i", peg + 1));
        p.zone = GetTriangle(FormatName(L"t_detal%.1i", peg + 1));
        p.lowZ = p.model != nullptr ? p.model->GetPosition3D().z : 0.0f;
        // Pegs 1, 3, 4 and 5 stand at their raised height in the scene file.
        if (peg == 0 || peg == 2 || peg == 3 || peg == 4)
        {
            p.lowZ -= kPegLift;
        }
        PlacePeg(peg, p.lowZ);
        // A new start shows the pegs again after a finishing slide faded them out.
        SetAlphaIfAny(p.model, 1.0f);
    }
    m_fBaseX = m_Bolts[0].model != nullptr ? m_Bolts[0].model->GetPosition3D().x : 0.0f;
    const Peg& third = m_Pegs[2];
    const Peg& fourth = m_Pegs[3];
    m_fSlotWidth = third.model != nullptr && fourth.model != nullptr
                       ? (fourth.model->GetPosition3D().x - third.model->GetPosition3D().x) / 9.0f
                       : 0.0f;
    // Pegs 3 and 4 placed by a damaged or edited profile may stand in any order and at any distance. A dragged bolt
    // overshoots its range by one unit: a slot narrower than two units (or of no number) would drop it outside its
    // range, or measure the drop in more slots than an int holds. The lock then keeps its own slot width.
    if (third.model != nullptr && fourth.model != nullptr && !UsableSlotWidth(m_fSlotWidth))
    {
        QOR_LOG_WARNING(
            "", L"CLevel_e8B1_mg. %ls: saved pegs 3 and 4 give no usable slot width (%g), the lock's own %g kept",
            GetName() != nullptr ? GetName() : L"", static_cast<double>(m_fSlotWidth),
            static_cast<double>(kOwnSlotWidth));
        m_fSlotWidth = kOwnSlotWidth;
    }
    for (int32_t peg = 0; peg < SBoltLockBoard::kPegs; ++peg)
    {
        Peg& p = m_Pegs[peg];
        if (p.model != nullptr && p.zone != nullptr)
        {
            const float x =
                kPegOriginX + static_cast<float>(SBoltLockBoard::kPegSlots[peg] - kPegOriginSlot) * m_fSlotWidth;
            p.model->SetPositionX3D(x);
            p.zone->SetPositionX3D(x);
        }
    }
    m_Board.Reset();
    for (int32_t bolt = 0; bolt < SBoltLockBoard::kBolts; ++bolt)
    {
        m_Bolts[bolt].offset = kBoltLockOffsets[bolt];
        PlaceBolt(bolt, m_fBaseX + static_cast<float>(m_Board.positions[bolt]) * m_fSlotWidth);
    }
    for (int32_t peg = 0; peg < SBoltLockBoard::kPegs; ++peg)
    {
        if (m_Board.raised[peg])
        {
            PlacePeg(peg, m_Pegs[peg].lowZ + kPegLift);
        }
    }
    UpdateStops();
    m_pPlank1 = GetModel(L"s_planka1");
    // A scene without the second plank plays on without it; the lookup stays silent and the warning comes once.
    m_pPlank2 = GetObject<qorgame::CStaticObject3D>(L"s_planka2");
    if (m_pPlank2 != nullptr)
    {
        m_pPlank2->SetPositionZ3D(-367.0f);
    }
    else if (!m_bPlankWarned)
    {
        m_bPlankWarned = true;
        QOR_LOG_WARNING("", L"CLevel_e8B1_mg. No model s_planka2 in %ls; the planks slide without it", GetName());
    }
}

void CLevel_e8B1_mg::ForgetSceneObjects()
{
    m_Stops = {};
    for (Bolt& b : m_Bolts)
    {
        b.model = nullptr;
        b.shadow = nullptr;
        b.zone = nullptr;
    }
    for (Peg& p : m_Pegs)
    {
        p.model = nullptr;
        p.zone = nullptr;
    }
    m_pPlank1 = nullptr;
    m_pPlank2 = nullptr;
}

void CLevel_e8B1_mg::OnBackStart()
{
    ResetGame();
    BuildBoard();
    FitForTapMove();
}

void CLevel_e8B1_mg::OnSkip()
{
    StartFinishing();
    AddReplayId();
}

void CLevel_e8B1_mg::OnReload()
{
    // A lock finishing or finished is won or skipped and stays so: a reload would put the board back to its start
    // under bolts standing at their goals.
    if (m_Phase == EPhase::Finishing || m_Phase == EPhase::Finished)
    {
        return;
    }
    PlaySound(L"b1mg_reset");
    m_Board.Reset();
    for (int32_t bolt = 0; bolt < SBoltLockBoard::kBolts; ++bolt)
    {
        Bolt& b = m_Bolts[bolt];
        b.fromX = BoltX(bolt);
        b.toX = m_fBaseX + static_cast<float>(SBoltLockBoard::kStartPositions[bolt]) * m_fSlotWidth;
    }
    for (int32_t peg = 0; peg < SBoltLockBoard::kPegs; ++peg)
    {
        Peg& p = m_Pegs[peg];
        p.fromZ = PegZ(peg);
        p.toZ = p.lowZ + (SBoltLockBoard::kPegStartRaised[peg] ? kPegLift : 0.0f);
    }
    m_Phase = EPhase::Reloading;
    m_fT = 0.0f;
}

bool CLevel_e8B1_mg::OnOtherAction(const std::wstring& name, int32_t mode)
{
    if (qorcore::FoldCase(name) == L"start_final_anim_b1_mg")
    {
        for (int32_t bolt = 0; bolt < SBoltLockBoard::kBolts; ++bolt)
        {
            Bolt& b = m_Bolts[bolt];
            b.fromX = BoltX(bolt);
            b.toX =
                SBoltLockBoard::kGoalPositions[bolt] == 0 ? m_fBaseX - m_fSlotWidth : m_fBaseX + 12.0f * m_fSlotWidth;
        }
        m_bOpening = true;
        m_fT = 0.0f;
    }
    return true;
}

void CLevel_e8B1_mg::UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor)
{
    if (cursor == nullptr)
    {
        return;
    }
    if (m_Phase == EPhase::Finished)
    {
        if (m_bOpening)
        {
            StepOpening(seconds);
        }
        else if (m_bPlanksMoving)
        {
            StepPlanks(seconds);
        }
        return;
    }
    if (m_Phase == EPhase::Finishing)
    {
        StepFinishing(seconds);
        return;
    }
    if (!IsPlayOpen())
    {
        return;
    }
    switch (m_Phase)
    {
        case EPhase::Reloading:
            StepReload(seconds);
            break;
        case EPhase::DraggingBolt:
            DragBolt(cursor);
            break;
        case EPhase::DraggingPeg:
            DragPeg(cursor);
            break;
        case EPhase::SettlingBolt:
            SettleBolt(seconds);
            break;
        case EPhase::SettlingPeg:
            SettlePeg(seconds);
            break;
        default:
            HoverAndPress(cursor);
            break;
    }
}

void CLevel_e8B1_mg::HoverAndPress(qorgame::CMouseCursor* cursor)
{
    const qorgame::Vec3f scene = CursorScenePoint(cursor);
    const qorgame::Vec3f local = ToLocalPoint(scene);
    auto under = [&scene](qorgame::CTriangleObject3D* zone)
    { return zone != nullptr && zone->PickOrthoPointY(scene, 0); };
    auto pressPeg = [&](int32_t peg)
    {
        ShowClickCursor(cursor);
        if (!IsClick() || !m_Board.CanTakePeg(peg))
        {
            return;
        }
        m_iDraggedPeg = peg;
        m_fPegGrab = local.z - PegZ(peg);
        m_fPegLowZ = m_Pegs[peg].lowZ;
        m_fPegHighZ = m_Pegs[peg].lowZ + kPegLift;
        m_Phase = EPhase::DraggingPeg;
        PlaySound(L"b1mg_melkuyu_shtukovinu_berem");
    };
    for (int32_t bolt = 0; bolt < SBoltLockBoard::kBolts; ++bolt)
    {
        for (const std::vector<int32_t>* pegs : {&m_Board.secondRowPegs[bolt], &m_Board.firstRowPegs[bolt]})
        {
            for (int32_t peg : *pegs)
            {
                if (under(m_Pegs[peg].zone))
                {
                    pressPeg(peg);
                    return;
                }
            }
        }
        if (under(m_Bolts[bolt].zone))
        {
            ShowCursor(cursor, L"cur_vzat");
            if (IsClick())
            {
                m_iDraggedBolt = bolt;
                int32_t lowest = 0;
                int32_t highest = 0;
                m_Board.SlideRange(bolt, lowest, highest);
                m_fLowestX = m_fBaseX + static_cast<float>(lowest) * m_fSlotWidth;
                m_fHighestX = m_fBaseX + static_cast<float>(highest) * m_fSlotWidth;
                m_fBoltGrab = local.x - BoltX(bolt);
                m_Phase = EPhase::DraggingBolt;
                PlaySound(L"b1mg_plastinu_berem");
            }
            return;
        }
    }
}

void CLevel_e8B1_mg::DragBolt(qorgame::CMouseCursor* cursor)
{
    const int32_t bolt = m_iDraggedBolt;
    if (IsHold())
    {
        const float x = std::clamp(CursorLocalPoint(cursor).x - m_fBoltGrab, m_fLowestX - 1.0f, m_fHighestX + 1.0f);
        PlaceBolt(bolt, x);
        UpdateStops();
        return;
    }
    // Without a slot width (a scene lacking the pegs that give it) every drop lands on slot 0.
    const float q = m_fSlotWidth != 0.0f ? (BoltX(bolt) - m_fBaseX) / m_fSlotWidth : 0.0f;
    const int32_t position = SBoltLockBoard::DropSlot(q);
    Bolt& b = m_Bolts[bolt];
    b.fromX = BoltX(bolt);
    b.toX = m_fBaseX + static_cast<float>(position) * m_fSlotWidth;
    m_Board.positions[bolt] = position;
    m_Phase = EPhase::SettlingBolt;
    m_fT = 0.0f;
    UpdateStops();
    PlaySound(L"b1mg_plastinu_berem");
}

void CLevel_e8B1_mg::DragPeg(qorgame::CMouseCursor* cursor)
{
    const int32_t peg = m_iDraggedPeg;
    if (IsHold())
    {
        PlacePeg(peg, std::clamp(CursorLocalPoint(cursor).z - m_fPegGrab, m_fPegLowZ, m_fPegHighZ));
        return;
    }
    PlaySound(L"b1mg_melkuyu_shtukovinu_otpuskaem");
    Peg& p = m_Pegs[peg];
    p.fromZ = PegZ(peg);
    const bool lower = PegReleasedLow(p.fromZ, p.lowZ);
    p.toZ = lower ? p.lowZ : p.lowZ + kPegLift;
    m_Board.PlacePeg(peg, !lower);
    m_Phase = EPhase::SettlingPeg;
    m_fT = 0.0f;
}

void CLevel_e8B1_mg::SettleBolt(float seconds)
{
    const int32_t bolt = m_iDraggedBolt;
    const Bolt& b = m_Bolts[bolt];
    m_fT += kBoltSettleRate * seconds;
    if (m_fT < 1.0f)
    {
        PlaceBolt(bolt, qorgame::LerpValue(b.fromX, b.toX, qorgame::EaseOutSine(m_fT)));
        UpdateStops();
        return;
    }
    PlaceBolt(bolt, b.toX);
    m_Phase = EPhase::Idle;
    m_iDraggedBolt = -1;
    UpdateStops();
    TestWin();
}

void CLevel_e8B1_mg::SettlePeg(float seconds)
{
    const int32_t peg = m_iDraggedPeg;
    const Peg& p = m_Pegs[peg];
    m_fT += kPegSettleRate * seconds;
    if (m_fT < 1.0f)
    {
        PlacePeg(peg, qorgame::LerpValue(p.fromZ, p.toZ, qorgame::EaseOutSine(m_fT)));
        return;
    }
    PlacePeg(peg, p.toZ);
    m_Phase = EPhase::Idle;
    m_iDraggedPeg = -1;
}

void CLevel_e8B1_mg::StepReload(float seconds)
{
    m_fT += kReloadRate * seconds;
    const float k = m_fT < 1.0f ? qorgame::EaseOutSine(m_fT) : 1.0f;
    for (int32_t bolt = 0; bolt < SBoltLockBoard::kBolts; ++bolt)
    {
        const Bolt& b = m_Bolts[bolt];
        PlaceBolt(bolt, qorgame::LerpValue(b.fromX, b.toX, k));
    }
    for (int32_t peg = 0; peg < SBoltLockBoard::kPegs; ++peg)
    {
        const Peg& p = m_Pegs[peg];
        PlacePeg(peg, m_fT < 1.0f ? qorgame::LerpValue(p.fromZ, p.toZ, k) : p.toZ);
    }
    if (m_fT >= 1.0f)
    {
        for (int32_t bolt = 0; bolt < SBoltLockBoard::kBolts; ++bolt)
        {
            PlaceBolt(bolt, m_Bolts[bolt].toX);
        }
        ResetGame();
    }
}

void CLevel_e8B1_mg::TestWin()
{
    if (!m_Board.IsSolved())
    {
        return;
    }
    RunWinAction();
    StartFinishing();
    AddReplayId();
}

void CLevel_e8B1_mg::StartFinishing()
{
    PlaySound(L"b1mg_skip");
    m_fT = 0.0f;
    // A skip after the finish leaves the lock finished (only the bolts' tween restarts, as it always has).
    if (m_Phase != EPhase::Finished)
    {
        m_Phase = EPhase::Finishing;
    }
    for (int32_t bolt = 0; bolt < SBoltLockBoard::kBolts; ++bolt)
    {
        Bolt& b = m_Bolts[bolt];
        b.fromX = BoltX(bolt);
        b.toX = GoalX(bolt);
    }
}

void CLevel_e8B1_mg::StepFinishing(float seconds)
{
    m_fT += kFinishRate * seconds;
    const bool done = m_fT >= 1.0f;
    for (int32_t bolt = 0; bolt < SBoltLockBoard::kBolts; ++bolt)
    {
        const Bolt& b = m_Bolts[bolt];
        PlaceBolt(bolt, done ? b.toX : qorgame::LerpValue(b.fromX, b.toX, m_fT));
    }
    for (Peg& p : m_Pegs)
    {
        SetAlphaIfAny(p.model, done ? 0.0f : 1.0f - m_fT);
    }
    if (done)
    {
        m_Phase = EPhase::Finished;
    }
    UpdateStops();
}

void CLevel_e8B1_mg::StepOpening(float seconds)
{
    m_fT += kOpeningRate * seconds;
    const bool done = m_fT >= 1.0f;
    for (int32_t bolt = 0; bolt < SBoltLockBoard::kBolts; ++bolt)
    {
        const Bolt& b = m_Bolts[bolt];
        PlaceBolt(bolt, done ? b.toX : qorgame::LerpValue(b.fromX, b.toX, m_fT));
    }
    const float scaleZ = done ? 0.84f : 0.965f - 0.125f * m_fT;
    const float scaleX = done ? 0.81f : 1.0f - 0.19f * m_fT;
    for (StopGroup& group : m_Stops)
    {
        for (int32_t i = 0; i < 3; ++i)
        {
            if (group.models[i] == nullptr)
            {
                continue;
            }
            if (i < 2)
            {
                group.models[i]->SetScaleZ(scaleZ);
            }
            else
            {
                group.models[i]->SetScaleX(scaleX);
            }
        }
    }
    if (done)
    {
        m_bOpening = false;
        m_bPlanksMoving = true;
        m_fT = 0.0f;
    }
}

void CLevel_e8B1_mg::StepPlanks(float seconds)
{
    m_fT += kPlanksRate * seconds;
    const bool done = m_fT >= 1.0f;
    if (m_pPlank1 != nullptr)
    {
        m_pPlank1->SetPositionZ3D(done ? 100.0f : 615.0f - 515.0f * m_fT);
    }
    if (m_pPlank2 != nullptr)
    {
        m_pPlank2->SetPositionZ3D(done ? 100.0f : 467.0f * m_fT - 367.0f);
    }
    if (done)
    {
        m_bPlanksMoving = false;
    }
}
