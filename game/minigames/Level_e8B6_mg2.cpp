// The ball track of back 6: the level set-up and the chips, the ball's entry, the drag and the slide, the trace and
// the roll, the skip, the reload and drawing.
#include "minigames/Level_e8B6_mg2.h"

#include <array>
#include <cmath>

#include "input/InputMouseWinClassic.h"
#include "objects/GeometryMath.h"
#include "objects/MouseCursor.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "scene/BackObject.h"
#include "sound/GameSoundSystem.h"

namespace
{
constexpr std::array<const wchar_t*, 5> kBallTrackPieces = {L"s_fon1", L"s_fon1_mebel1", L"s_fon1_mebel2",
                                                            L"s_fon1_meb1", L"s_fon1_meb2"};
// Per level: the value that lets the ball fall in, and the action that clears it.
constexpr std::array<const wchar_t*, 3> kBallTrackEntryValues = {
    L"first_moving_ball_e8b6mg2", L"second_moving_ball_e8b6mg2", L"third_moving_ball_e8b6mg2"};
constexpr std::array<const wchar_t*, 3> kBallTrackEntryActions = {
    L"a_delete_first_move_e8b6mg2", L"a_delete_second_move_e8b6mg2", L"a_delete_third_move_e8b6mg2"};

} // namespace

CLevel_e8B6_mg2::CLevel_e8B6_mg2() : CMiniGameLevel(kRow, kFit)
{
    ResetGame();
}

CLevel_e8B6_mg2::~CLevel_e8B6_mg2()
{
    StopRollSound();
    m_Route.clear();
    m_Track.clear();
    m_Chips.clear();
}

void CLevel_e8B6_mg2::ResetGame()
{
    m_DragChip = -1;
    m_Press.Press(qorgame::Vec3f(0.0f, 0.0f, 0.0f));
    m_Phase = EPhase::Idle;
    m_Time = 0.0f;
    m_RouteIndex = 0;
    m_BallStart = qorgame::Vec3f(0.0f, 0.0f, 0.0f);
    m_BallTarget = qorgame::Vec3f(0.0f, 0.0f, 0.0f);
}

qorgame::Vec3f CLevel_e8B6_mg2::BallPosition() const
{
    return m_Ball != nullptr ? m_Ball->GetPosition3D() : qorgame::Vec3f(0.0f, 0.0f, 0.0f);
}

qorgame::Vec3f CLevel_e8B6_mg2::ChipPosition(int32_t chip) const
{
    const SChip& c = m_Chips[static_cast<size_t>(chip)];
    return c.model ? c.model->GetPosition3D() : qorgame::Vec3f(0.0f, 0.0f, 0.0f);
}

std::vector<qorgame::Vec3f> CLevel_e8B6_mg2::ChipWorldPoints(int32_t chip) const
{
    const qorgame::Vec3f at = ChipPosition(chip);
    std::vector<qorgame::Vec3f> points;
    for (const qorgame::Vec3f& offset : m_Chips[static_cast<size_t>(chip)].trackPoints)
    {
        points.push_back(qorgame::Add(at, offset));
    }
    return points;
}

void CLevel_e8B6_mg2::MoveChip(SChip& chip, const qorgame::Vec3f& at)
{
    PlaceIfAny(chip.model, at);
    PlaceIfAny(chip.underlay, at);
    PlaceIfAny(chip.pickMesh, at);
}

void CLevel_e8B6_mg2::MoveBall(const qorgame::Vec3f& at)
{
    PlaceIfAny(m_Ball, at);
    PlaceIfAny(m_BallShadow, at);
}

void CLevel_e8B6_mg2::OnBackStart()
{
    ResetGame();
    SetUpLevel();
    SetAnchors({L"s_fon2", L"s_fon1", L"a_puhletaet_03"}, EAnchorMatch::Folded, false);
    FitForTapMove();
}

void CLevel_e8B6_mg2::SetUpLevel()
{
    m_Level = 0;
    if (GetLogicValue(L"find", L"e8back_6_mg2_current_level_02") == 1)
    {
        m_Level = 1;
    }
    if (GetLogicValue(L"find", L"e8back_6_mg2_current_level_03") == 1)
    {
        m_Level = 2;
    }
    m_Track.clear();
    m_Route.clear();
    m_BallSpeed = kBallSpeed;
    m_Ball = GetModel(L"a_sharik");
    m_BallShadow = GetModel(L"a_sharik_ten");
    for (qorgame::CStaticObject3D* ball : {m_Ball, m_BallShadow})
    {
        if (ball != nullptr)
        {
            ball->SetScaleX(kBallScale);
            ball->SetScaleZ(kBallScale);
        }
    }
    // The furniture of the first background belongs to levels 1 and 3 only.
    const bool furnished = m_Level != 1;
    for (const wchar_t* name : kBallTrackPieces)
    {
        if (qorgame::CStaticObject3D* piece = GetModel(name))
        {
            piece->SetAlpha(furnished ? 1.0f : 0.0f);
            SetObjectVisibleFlag(name, furnished);
        }
    }
    const SBallTrackBoard::SLevelInfo& info = SBallTrackBoard::kLevelInfo[static_cast<size_t>(m_Level)];
    MoveBall(info.ballPlace);
    if (GetLogicValue(L"find", kBallTrackEntryValues[static_cast<size_t>(m_Level)]) == 1)
    {
        PlaySound(L"b6mg2_sharik_padaet");
        RunAction(kBallTrackEntryActions[static_cast<size_t>(m_Level)], 0, nullptr, static_cast<uint32_t>(-1), nullptr);
        m_BallStart = info.entryStart;
        m_BallTarget = info.ballPlace;
        MoveBall(m_BallStart);
        m_Phase = EPhase::Entering;
        m_Time = 0.0f;
    }
    BuildChips();
    PlaceChips();
}

void CLevel_e8B6_mg2::BuildChips()
{
    m_Board.Reset(m_Level);
    m_Chips.assign(SBallTrackBoard::kChips, SChip());
    m_ChipCount = SBallTrackBoard::kChips;
    for (int32_t i = 0; i < SBallTrackBoard::kChips; ++i)
    {
        SChip& chip = m_Chips[static_cast<size_t>(i)];
        const SBallTrackBoard::SChip& rules = m_Board.chips[static_cast<size_t>(i)];
        chip.pickMesh = LoadOwnPiece<qorgame::CTriangleObject3D>(kPickFile, kPickName, kPickFlags);
        chip.model = LoadOwnPiece<qorgame::CStaticObject3D>(
            kModelFile, SBallTrackBoard::TopModel(rules.kind, rules.sideA, rules.sideB, rules.fixed), kModelFlags);
        const wchar_t* lower = SBallTrackBoard::LowerModel(rules.kind, rules.sideA, rules.sideB, rules.fixed);
        // A block has nothing under the ball: an object with no model loaded.
        chip.underlay = lower != nullptr ? LoadOwnObject<qorgame::CStaticObject3D>(kModelFile, lower, kModelFlags)
                                         : std::make_shared<qorgame::CStaticObject3D>();
        if (rules.kind != SBallTrackBoard::kBlock)
        {
            qorgame::Vec3f origin(0.0f, 0.0f, 0.0f);
            if (chip.model)
            {
                chip.model->SetPositionY3D(0.0f);
                origin = chip.model->GetPosition3D();
            }
            for (const qorgame::Vec3f& point : SBallTrackBoard::ShapePoints(rules.kind, rules.sideA, rules.sideB))
            {
                chip.trackPoints.push_back(qorgame::Sub(point, origin));
            }
        }
        for (const auto& model : {chip.model, chip.underlay})
        {
            SetRender2DIfAny(model, false);
        }
    }
}

void CLevel_e8B6_mg2::PlaceChips()
{
    m_Board.PlaceAtStart();
    for (int32_t i = 0; i < SBallTrackBoard::kChips && i < static_cast<int32_t>(m_Chips.size()); ++i)
    {
        const SBallTrackBoard::SChip& rules = m_Board.chips[static_cast<size_t>(i)];
        MoveChip(m_Chips[static_cast<size_t>(i)], SBallTrackBoard::CellCentre(rules.column, rules.row));
    }
}

void CLevel_e8B6_mg2::OnSkip()
{
    PlaySound(L"b6mg2_skip");
    // A skip during the roll takes the ball from where it rolls: its looped sound ends with the roll.
    StopRollSound();
    m_Time = 0.0f;
    // A finished board stays finished (the ball's ends and the clock are set all the same).
    if (m_Phase != EPhase::Finished)
    {
        m_Phase = EPhase::Skipping;
    }
    m_BallStart = BallPosition();
    m_BallTarget = SBallTrackBoard::kLevelInfo[static_cast<size_t>(m_Level)].skipTarget;
    if (GetLogicValue(L"find", L"e8back_6_mg2_current_level_03") == 1)
    {
        AddReplayId();
    }
}

void CLevel_e8B6_mg2::OnReload()
{
    if (m_Phase == EPhase::Rolling)
    {
        return;
    }
    PlaySound(L"b6mg2_reset");
    ResetGame();
    PlaceChips();
}

void CLevel_e8B6_mg2::UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor)
{
    if (cursor == nullptr || m_Phase == EPhase::Finished || m_Chips.size() != SBallTrackBoard::kChips)
    {
        return;
    }
    if (m_Phase == EPhase::Skipping)
    {
        UpdateSkip(seconds);
        return;
    }
    if (!IsPlayOpen())
    {
        return;
    }
    switch (m_Phase)
    {
        case EPhase::Entering:
            UpdateEntry(seconds);
            break;
        case EPhase::Rolling:
            UpdateRoll(seconds);
            break;
        case EPhase::Dragging:
            UpdateDrag(cursor);
            break;
        case EPhase::Sliding:
            UpdateSlide(seconds);
            break;
        default:
            UpdateIdle(cursor);
            break;
    }
}

qorgame::Vec3f CLevel_e8B6_mg2::CursorPoint(qorgame::CMouseCursor* cursor)
{
    // Drags are measured where the chips stand, in the scene's unscrolled space.
    const qorgame::Vec3f local = ToLocalPoint(CursorScenePoint(cursor));
    return qorgame::Vec3f(local.x, 0.0f, local.z);
}

void CLevel_e8B6_mg2::UpdateEntry(float dt)
{
    m_Time += dt * kEntryRate;
    if (m_Time < 1.0f)
    {
        MoveBall(qorgame::Lerp(m_BallStart, m_BallTarget, m_Time));
        return;
    }
    MoveBall(m_BallTarget);
    m_Phase = EPhase::Idle;
    m_Time = 0.0f;
}

void CLevel_e8B6_mg2::UpdateIdle(qorgame::CMouseCursor* cursor)
{
    const qorgame::Vec3f scene = CursorScenePoint(cursor);
    for (int32_t i = 0; i < SBallTrackBoard::kChips; ++i)
    {
        const SChip& chip = m_Chips[static_cast<size_t>(i)];
        if (!m_Board.chips[static_cast<size_t>(i)].movable || !chip.pickMesh ||
            !chip.pickMesh->PickOrthoPointY(scene, 0))
        {
            continue;
        }
        ShowCursor(cursor, L"cur_vzat");
        if (IsClick())
        {
            m_DragChip = i;
            m_Press.Press(CursorPoint(cursor));
            m_Phase = EPhase::Dragging;
        }
        return;
    }
}

void CLevel_e8B6_mg2::UpdateDrag(qorgame::CMouseCursor* cursor)
{
    if (!IsHold() || !qorcore::CGlobalMouseGetInstance2()->IsCursorInWindow() || m_DragChip < 0)
    {
        m_Phase = EPhase::Idle;
        m_DragChip = -1;
        return;
    }
    ShowCursor(cursor, L"cur_vzat");
    const qorgame::Vec3f at = CursorPoint(cursor);
    if (!m_Press.Beyond(at))
    {
        return;
    }
    const qorgame::Vec3f moved = m_Press.Movement(at);
    const int32_t side = SBallTrackBoard::DragSide(moved.x, moved.z);
    int32_t column = 0;
    int32_t row = 0;
    if (side < 0 || !m_Board.CanSlide(m_DragChip, side, column, row))
    {
        m_Phase = EPhase::Idle;
        m_DragChip = -1;
        return;
    }
    m_Board.chips[static_cast<size_t>(m_DragChip)].column = column;
    m_Board.chips[static_cast<size_t>(m_DragChip)].row = row;
    PlaySound(L"b6mg2_dvigaem");
    SChip& chip = m_Chips[static_cast<size_t>(m_DragChip)];
    chip.slideStart = ChipPosition(m_DragChip);
    chip.slideTarget = SBallTrackBoard::CellCentre(column, row);
    m_Time = 0.0f;
    m_Phase = EPhase::Sliding;
}

void CLevel_e8B6_mg2::UpdateSlide(float dt)
{
    if (m_DragChip < 0)
    {
        m_Phase = EPhase::Idle;
        return;
    }
    SChip& chip = m_Chips[static_cast<size_t>(m_DragChip)];
    m_Time += dt * kSlideRate;
    if (m_Time < 1.0f)
    {
        MoveChip(chip, qorgame::Lerp(chip.slideStart, chip.slideTarget, qorgame::EaseOutSine(m_Time)));
        return;
    }
    MoveChip(chip, chip.slideTarget);
    m_Phase = EPhase::Idle;
    if (m_Board.Trace(m_Track, m_ChipCount))
    {
        BuildRoute();
        m_Time = 0.0f;
        m_RouteIndex = 0;
        m_Phase = EPhase::Rolling;
        if (qorgame::CGameSoundSystem* sounds = qorgame::CGlobalGameSoundSystemGetInstance())
        {
            sounds->PlayLoop(kRollSound, 0.0f, true);
        }
    }
    m_Board.UpdateMovable();
    m_DragChip = -1;
}

void CLevel_e8B6_mg2::BuildRoute()
{
    const SBallTrackBoard::SLevelInfo& info = SBallTrackBoard::kLevelInfo[static_cast<size_t>(m_Level)];
    m_Route.clear();
    m_Route.push_back(BallPosition());
    m_Route.insert(m_Route.end(), info.leadIn.begin(), info.leadIn.end());
    for (int32_t chip : m_Track)
    {
        SBallTrackBoard::AppendChipPoints(m_Route, ChipWorldPoints(chip));
    }
    m_Route.insert(m_Route.end(), info.leadOut.begin(), info.leadOut.end());
}

void CLevel_e8B6_mg2::UpdateRoll(float dt)
{
    qorgame::Vec3f ball = BallPosition();
    const SBallTrackBoard::ERoll step = SBallTrackBoard::Roll(m_Route, m_BallSpeed, dt, m_RouteIndex, m_Time, ball);
    if (m_RouteIndex < static_cast<int32_t>(m_Route.size()))
    {
        MoveBall(ball);
    }
    if (step == SBallTrackBoard::ERoll::InHole)
    {
        PlaySound(L"b6mg2_sharik_upal_v_dyrku");
    }
    if (step != SBallTrackBoard::ERoll::Done)
    {
        return;
    }
    // Stopped while the roll is still the phase, so that its loop ends with it.
    StopRollSound();
    m_Phase = EPhase::Finished;
    RunWinAction();
    if (GetLogicValue(L"find", L"e8back_6_mg2_current_level_03") == 1)
    {
        AddReplayId();
    }
}

void CLevel_e8B6_mg2::UpdateSkip(float dt)
{
    m_Time += dt * kSkipRate;
    if (m_Time < 1.0f)
    {
        MoveBall(qorgame::HopLerp(m_BallStart, m_BallTarget, m_Time, kSkipArc));
        return;
    }
    MoveBall(m_BallTarget);
    m_Phase = EPhase::Finished;
}

void CLevel_e8B6_mg2::StopRollSound()
{
    if (m_Phase != EPhase::Rolling)
    {
        return;
    }
    if (qorgame::CGameSoundSystem* sounds = qorgame::CGlobalGameSoundSystemGetInstance())
    {
        sounds->Stop(kRollSound, 0.0f);
    }
}

void CLevel_e8B6_mg2::RenderAnchor(const SBackObject& record, size_t anchor)
{
    if (m_Phase == EPhase::Skipping && anchor == 2)
    {
        DrawRecord(record);
        for (qorgame::CStaticObject3D* ball : {m_BallShadow, m_Ball})
        {
            RenderIfAny(ball);
        }
        return;
    }
    if (anchor != (m_Level == 1 ? 0u : 1u))
    {
        return;
    }
    DrawRecord(record);
    if (m_Level != 1)
    {
        for (SChip& chip : m_Chips)
        {
            for (const auto& model : {chip.model, chip.underlay})
            {
                if (model)
                {
                    model->RenderShadow(-3.0f, -3.0f, 0.2f);
                    model->RenderShadow(3.0f, 3.0f, 0.2f);
                }
            }
        }
    }
    for (SChip& chip : m_Chips)
    {
        RenderIfAny(chip.underlay);
    }
    if (m_Phase != EPhase::Skipping && m_Phase != EPhase::Finished)
    {
        for (qorgame::CStaticObject3D* ball : {m_BallShadow, m_Ball})
        {
            RenderIfAny(ball);
        }
    }
    for (SChip& chip : m_Chips)
    {
        RenderIfAny(chip.model);
    }
}

void CLevel_e8B6_mg2::ForgetSceneObjects()
{
    StopRollSound();
    if (m_Phase == EPhase::Rolling)
    {
        m_Phase = EPhase::Idle;
    }
    m_Ball = nullptr;
    m_BallShadow = nullptr;
}
