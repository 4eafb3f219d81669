// The beetle of back 23: the board's set-up, the buttons and the program, slides, quarter turns, exits, the reset,
// the skip, the final animation and drawing.
#include "minigames/Level_e8B23_mg.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/TextCase.h"
#include "objects/GeometryMath.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "scene/BackObject.h"

namespace
{

constexpr float kBeetlePi = 3.14159265358979f;
constexpr float kBeetleHalfPi = kBeetlePi / 2.0f;
constexpr float kBeetleTwoPi = 2.0f * kBeetlePi;

// The program wheels' row: slot j stands at (39 j - 104, 0, -173).
constexpr float kSlotStepX = 39.0f;
constexpr float kSlotFirstX = -104.0f;
constexpr float kSlotZ = -173.0f;

struct SBeetleButtonNames
{
    const wchar_t* model;
    const wchar_t* zone;
};
constexpr SBeetleButtonNames kBeetleButtons[] = {
    {L"s_e8b23knopka_left", L"tm_e8b23knopka_left"},
    {L"s_e8b23knopka_right", L"tm_e8b23knopka_right"},
    {L"s_e8b23knopka_restart", L"tm_e8b23knopka_restart"},
};

// The point `radius` from `centre` in the direction `angle` (0 toward greater z, growing toward smaller x).
qorgame::Vec3f BeetlePolar(const qorgame::Vec3f& centre, float radius, float angle)
{
    if (angle == 0.0f)
    {
        return qorgame::Vec3f(centre.x, centre.y, centre.z + radius);
    }
    return qorgame::Vec3f(centre.x - radius * std::sin(angle), centre.y, centre.z + radius * std::cos(angle));
}

// The angle brought into [-pi, pi]: whole turns taken off toward 0, then one more when still pi or more away.
float BeetleNormalAngle(float angle)
{
    float a = angle - kBeetleTwoPi * std::trunc(angle / kBeetleTwoPi);
    if (std::fabs(a) >= kBeetlePi)
    {
        a -= kBeetleTwoPi * std::trunc(a / kBeetlePi);
    }
    return a;
}

std::shared_ptr<qorgame::CStaticObject3D> LoadBeetleModel(const wchar_t* name)
{
    auto model = std::make_shared<qorgame::CStaticObject3D>();
    if (!model->LoadModel(CLevel_e8B23_mg::kModelFile, name, CLevel_e8B23_mg::kModelFlags))
    {
        return nullptr;
    }
    model->SetRender2D(false);
    return model;
}

} // namespace

const qorgame::Vec3f CLevel_e8B23_mg::kSkipEnd{629.0f, 0.0f, 124.0f};
const qorgame::Vec3f CLevel_e8B23_mg::kSolvedBeetle{633.0f, 0.0f, 126.0f};

void CLevel_e8B23_mg::SProgramSlot::SetLook(float wheel, float blur, float rightArrow, float leftArrow)
{
    m_wheelAlpha = wheel;
    m_blurAlpha = blur;
    m_rightArrowAlpha = rightArrow;
    m_leftArrowAlpha = leftArrow;
}

qorgame::Vec3f CLevel_e8B23_mg::SPlatform::Position() const
{
    return m_model != nullptr ? m_model->GetPosition3D() : qorgame::Vec3f(0.0f, 0.0f, 0.0f);
}

qorgame::Vec3f CLevel_e8B23_mg::SPlatform::CellPosition(int32_t row, int32_t column) const
{
    return qorgame::Vec3f(m_pathOrigin.x + m_pathStep.x * static_cast<float>(column), m_pathOrigin.y,
                          m_pathOrigin.z + m_pathStep.z * static_cast<float>(row));
}

void CLevel_e8B23_mg::SPlatform::SetAngle(float angle)
{
    m_angle = angle;
    if (m_model != nullptr)
    {
        m_model->SetAngleAxisY(angle);
    }
    for (SWall& wall : m_walls)
    {
        for (const auto& model : {wall.m_model, wall.m_shadow})
        {
            if (model != nullptr)
            {
                model->SetAngleAxisY(angle + wall.m_ownAngle);
            }
        }
    }
    PlaceWalls(Position());
}

void CLevel_e8B23_mg::SPlatform::PlaceWalls(const qorgame::Vec3f& centre)
{
    for (SWall& wall : m_walls)
    {
        if (wall.Placed())
        {
            const qorgame::Vec3f at = BeetlePolar(centre, wall.m_radius, m_angle + wall.m_polarAngle);
            wall.m_model->SetPosition3D(at);
            wall.m_shadow->SetPosition3D(at);
        }
    }
}

CLevel_e8B23_mg::CLevel_e8B23_mg() : CMiniGameLevel(kRow, kFit) {}

CLevel_e8B23_mg::~CLevel_e8B23_mg() = default;

qorgame::Vec3f CLevel_e8B23_mg::BeetlePosition() const
{
    return m_beetle.m_model != nullptr ? m_beetle.m_model->GetPosition3D() : qorgame::Vec3f(0.0f, 0.0f, 0.0f);
}

void CLevel_e8B23_mg::MoveBeetle(const qorgame::Vec3f& at)
{
    for (qorgame::CStaticObject3D* model : {m_beetle.m_model, m_beetle.m_shadow})
    {
        PlaceIfAny(model, at);
    }
}

void CLevel_e8B23_mg::InitProgramSlots()
{
    m_slots.assign(static_cast<size_t>(m_capacity), SProgramSlot());
    for (int32_t j = 0; j < m_capacity; ++j)
    {
        SProgramSlot& slot = m_slots[static_cast<size_t>(j)];
        slot.m_shadow = TrackOwnPiece(LoadBeetleModel(L"s_e8b23koleso1_ten"));
        slot.m_blur = TrackOwnPiece(LoadBeetleModel(L"s_e8b23koleso1_blur"));
        slot.m_wheel = TrackOwnPiece(LoadBeetleModel(L"s_e8b23koleso1"));
        slot.m_rightArrow = TrackOwnPiece(LoadBeetleModel(L"a_e8b23koleso1_strelka1_4"));
        slot.m_leftArrow = TrackOwnPiece(LoadBeetleModel(L"a_e8b23koleso1_strelka1_3"));
        slot.ShowEmpty();
        const qorgame::Vec3f at(kSlotStepX * static_cast<float>(j) + kSlotFirstX, 0.0f, kSlotZ);
        for (const auto& model : {slot.m_shadow, slot.m_blur, slot.m_wheel, slot.m_rightArrow, slot.m_leftArrow})
        {
            PlaceIfAny(model, at);
        }
    }
}

void CLevel_e8B23_mg::ResetWallCells()
{
    m_board.ResetWallCells();
}

void CLevel_e8B23_mg::InitPlatforms()
{
    static const qorgame::Vec3f kPathOrigins[2] = {{-364.0f, 0.0f, 308.0f}, {181.0f, 0.0f, 308.0f}};
    static const wchar_t* const kPlatformModels[2] = {L"s_e8b23kvadrat_left", L"s_e8b23kvadrat_right"};
    m_platforms.resize(2);
    ResetWallCells();
    for (int32_t p = 0; p < 2; ++p)
    {
        SPlatform& platform = m_platforms[static_cast<size_t>(p)];
        platform.m_model = GetModel(kPlatformModels[p]);
        if (platform.m_model != nullptr)
        {
            platform.m_model->SetRender2D(false);
            platform.m_model->SetPositionY3D(0.0f);
        }
        platform.m_pathOrigin = kPathOrigins[p];
        platform.m_pathStep = qorgame::Vec3f(kCellStep, -0.0f, -kCellStep);
        const std::vector<SBeetleBoard::Wall>& cells = m_board.walls[static_cast<size_t>(p)];
        platform.m_walls.assign(cells.size(), SWall());
        const qorgame::Vec3f centre = platform.Position();
        for (size_t w = 0; w < cells.size(); ++w)
        {
            SWall& wall = platform.m_walls[w];
            const SBeetleBoard::Wall& cell = cells[w];
            const bool sameRow = cell.r1 == cell.r2;
            wall.m_model = TrackOwnPiece(LoadBeetleModel(sameRow ? L"s_e8b23fishka" : L"s_e8b23fishka_02"));
            wall.m_shadow = TrackOwnPiece(LoadBeetleModel(sameRow ? L"s_e8b23fishka_ten" : L"s_e8b23fishka_ten_02"));
            for (const auto& model : {wall.m_model, wall.m_shadow})
            {
                if (model != nullptr)
                {
                    model->SetScale(0.9f, 1.0f, 0.93f);
                }
            }
            if (wall.Placed())
            {
                const qorgame::Vec3f at(
                    centre.x + m_wallGridOffset.x + m_wallGridStep.x * static_cast<float>(cell.c1 + cell.c2) / 2.0f,
                    centre.y,
                    centre.z + m_wallGridOffset.z + m_wallGridStep.z * static_cast<float>(cell.r1 + cell.r2) / 2.0f);
                wall.m_model->SetPosition3D(at);
                wall.m_shadow->SetPosition3D(at);
            }
            wall.m_ownAngle = 0.0f;
            if (cell.c1 == cell.c2)
            {
                wall.m_ownAngle = -kBeetleHalfPi;
                for (const auto& model : {wall.m_model, wall.m_shadow})
                {
                    if (model != nullptr)
                    {
                        model->SetAngleAxisY(-kBeetleHalfPi);
                    }
                }
            }
        }
    }
    for (SPlatform& platform : m_platforms)
    {
        platform.m_restPosition = platform.Position();
        for (SWall& wall : platform.m_walls)
        {
            if (wall.m_model == nullptr)
            {
                continue;
            }
            const qorgame::Vec3f at = wall.m_model->GetPosition3D();
            const float dx = at.x - platform.m_restPosition.x;
            const float dz = at.z - platform.m_restPosition.z;
            wall.m_radius = qorgame::Distance(at, platform.m_restPosition);
            wall.m_polarAngle = std::atan2(-dx, dz);
            wall.m_setUpPosition = at;
        }
    }
}

void CLevel_e8B23_mg::InitBoard()
{
    m_beetle = SBeetle();
    m_beetle.m_model = GetModel(L"s_e8b23fishka_zuk");
    m_beetle.m_shadow = GetModel(L"s_e8b23fishka_zuk_ten");
    for (qorgame::CStaticObject3D* model : {m_beetle.m_model, m_beetle.m_shadow})
    {
        if (model != nullptr)
        {
            model->SetRender2D(false);
            model->SetPositionY3D(0.0f);
        }
    }
    InitProgramSlots();
    m_buttons.assign(3, SButton());
    for (size_t b = 0; b < m_buttons.size(); ++b)
    {
        m_buttons[b].m_model = GetModel(kBeetleButtons[b].model);
        m_buttons[b].m_zone = GetTriangle(kBeetleButtons[b].zone);
    }
    m_platforms.clear();
    m_wallGridOffset = qorgame::Vec3f(-182.0f, 0.0f, 184.0f);
    m_wallGridStep = qorgame::Vec3f(90.25f, -0.0f, -90.5f);
    InitPlatforms();
    m_board.platform = SBeetleBoard::kLeft;
    m_board.row = SBeetleBoard::kEntryRow;
    m_board.column = SBeetleBoard::kEntryColumn;
    for (SPlatform& platform : m_platforms)
    {
        platform.m_startPosition = qorgame::Vec3f(platform.m_pathOrigin.x - kCellStep, platform.m_pathOrigin.y,
                                                  platform.m_pathOrigin.z - 2.0f * kCellStep);
    }
    MoveBeetle(m_platforms[SBeetleBoard::kLeft].m_startPosition);
    if (GetLogicValue(L"find", L"complete_mg_e8b23mg") == 1)
    {
        ShowSolvedBoard();
    }
    for (SPlatform& platform : m_platforms)
    {
        platform.SetAngle(0.0f);
    }
}

void CLevel_e8B23_mg::ShowSolvedBoard()
{
    LatchWin();
    MoveBeetle(kSolvedBeetle);
    LiftPlatforms(kFinalLift);
}

void CLevel_e8B23_mg::LiftPlatforms(float lift)
{
    for (SPlatform& platform : m_platforms)
    {
        const qorgame::Vec3f at = qorgame::Add(platform.m_restPosition, qorgame::Vec3f(0.0f, 0.0f, lift));
        PlaceIfAny(platform.m_model, at);
        // The walls keep their places on the platform, turned as it stands: the left platform keeps the angle of
        // its last turns after the beetle has crossed.
        platform.PlaceWalls(at);
    }
}

void CLevel_e8B23_mg::ForgetSceneObjects()
{
    for (SButton& button : m_buttons)
    {
        button.m_model = nullptr;
        button.m_zone = nullptr;
    }
    for (SPlatform& platform : m_platforms)
    {
        platform.m_model = nullptr;
    }
    m_beetle.m_model = nullptr;
    m_beetle.m_shadow = nullptr;
}

void CLevel_e8B23_mg::ClearState()
{
    m_turnCount = 0;
    m_step = 0;
    m_phase = EPhase::Idle;
    m_pressedButton = nullptr;
    m_timer = 0.0f;
}

void CLevel_e8B23_mg::OnBackStart()
{
    ClearState();
    InitBoard();
    SetAnchors({kAnchor}, EAnchorMatch::Exact, true);
    FitForTapMove();
}

void CLevel_e8B23_mg::OnSkip()
{
    if (Built())
    {
        StartSkip();
    }
    AddReplayId();
}

void CLevel_e8B23_mg::OnReload()
{
    // Once won or skipped the board is finished: a reload would make it live again after the final animation has
    // moved the platforms away, and could win a second time.
    if (!Built() || IsWinLatched() || m_phase == EPhase::Skipping || m_phase == EPhase::FinalAnimation)
    {
        return;
    }
    ResetProgram();
}

bool CLevel_e8B23_mg::OnOtherAction(const std::wstring& name, int32_t mode)
{
    if (qorcore::FoldCase(name) == L"start_fina_anim_cpp_b23mg")
    {
        LatchWin();
        m_phase = EPhase::FinalAnimation;
        m_timer = 0.0f;
    }
    return true;
}

void CLevel_e8B23_mg::UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor)
{
    if (cursor == nullptr || !Built())
    {
        return;
    }
    if (IsWinLatched())
    {
        if (m_phase == EPhase::FinalAnimation)
        {
            UpdateFinalAnimation(seconds);
        }
        return;
    }
    if (m_phase == EPhase::Skipping)
    {
        UpdateSkip(seconds);
        return;
    }
    if (!IsPlayOpen())
    {
        return;
    }
    switch (m_phase)
    {
        case EPhase::Idle:
            UpdateInput(cursor);
            break;
        case EPhase::Pressing:
            UpdateButtonPress(seconds);
            break;
        case EPhase::Launching:
            UpdateLaunchPress(seconds);
            break;
        case EPhase::Sliding:
            UpdateSlide(seconds);
            break;
        case EPhase::Turning:
            UpdateTurn(seconds);
            break;
        case EPhase::Failed:
            UpdateFailure(seconds);
            break;
        case EPhase::Resetting:
            UpdateReset(seconds);
            break;
        case EPhase::Skipping:
        case EPhase::FinalAnimation:
            break;
    }
}

void CLevel_e8B23_mg::UpdateInput(qorgame::CMouseCursor* cursor)
{
    const qorgame::Vec3f at = CursorScenePoint(cursor);
    // One click starts one press. Where zones overlap, the last button in order that takes the click is the one
    // pressed (the launch before a turn, the right turn before the left): two presses at once would enter a turn
    // into a program the launch has started running.
    int32_t clicked = -1;
    for (size_t b = 0; b < m_buttons.size(); ++b)
    {
        const SButton& button = m_buttons[b];
        const bool turn = b != static_cast<size_t>(kLaunchButton);
        if (button.m_zone == nullptr || (turn && m_turnCount >= m_capacity) || !button.m_zone->PickOrthoPointY(at, 0))
        {
            continue;
        }
        ShowClickCursor(cursor);
        if (IsClick())
        {
            clicked = static_cast<int32_t>(b);
        }
    }
    if (clicked < 0)
    {
        return;
    }
    m_timer = 0.0f;
    if (clicked == kLaunchButton)
    {
        PlaySound(L"b23mg_nazhimaem_knopku_zapuska");
        m_phase = EPhase::Launching;
        return;
    }
    PlaySound(L"b23mg_nazhimaem_knopku");
    m_pressedButton = &m_buttons[static_cast<size_t>(clicked)];
    m_phase = EPhase::Pressing;
    SProgramSlot& slot = m_slots[static_cast<size_t>(m_turnCount)];
    slot.m_right = clicked == kRightButton;
    slot.m_left = !slot.m_right;
    slot.ShowSpinning();
}

bool CLevel_e8B23_mg::StepPress(SButton& button, float seconds)
{
    m_timer += kPressRate * seconds;
    if (m_timer < 1.0f)
    {
        const float s = m_timer < 0.5f ? 1.0f - 0.06f * m_timer : 0.97f + 0.06f * (m_timer - 0.5f);
        button.m_scale = s;
        if (button.m_model != nullptr)
        {
            button.m_model->SetScale(s, 1.0f, s);
        }
        return false;
    }
    button.m_scale = 1.0f;
    if (button.m_model != nullptr)
    {
        button.m_model->SetScale(1.0f, 1.0f, 1.0f);
    }
    return true;
}

void CLevel_e8B23_mg::UpdateButtonPress(float seconds)
{
    if (m_pressedButton == nullptr || !StepPress(*m_pressedButton, seconds))
    {
        return;
    }
    m_slots[static_cast<size_t>(m_turnCount)].ShowEntered();
    ++m_turnCount;
    m_phase = EPhase::Idle;
    if (m_turnCount == m_capacity)
    {
        StartRun();
    }
}

void CLevel_e8B23_mg::UpdateLaunchPress(float seconds)
{
    if (!StepPress(m_buttons[static_cast<size_t>(kLaunchButton)], seconds))
    {
        return;
    }
    m_phase = EPhase::Idle;
    m_timer = 0.0f;
    if (m_turnCount != 0)
    {
        StartRun();
    }
}

void CLevel_e8B23_mg::UpdateFailure(float seconds)
{
    m_timer += kFailRate * seconds;
    if (m_timer >= 1.0f)
    {
        ResetProgram();
    }
}

void CLevel_e8B23_mg::StartRun()
{
    m_board.row = SBeetleBoard::kEntryRow;
    m_board.column = SBeetleBoard::kEntryColumn;
    MoveBeetle(Current().m_startPosition);
    FindSlideTarget();
    StartSlide();
    m_step = 0;
}

void CLevel_e8B23_mg::FindSlideTarget()
{
    m_board.Slide();
}

void CLevel_e8B23_mg::StartSlide()
{
    m_beetle.m_tweenStart = BeetlePosition();
    m_beetle.m_tweenEnd = Current().CellPosition(m_board.row, m_board.column);
    if (qorgame::DistanceSquared(m_beetle.m_tweenStart, m_beetle.m_tweenEnd) > kSlideSoundDistance2)
    {
        PlaySound(L"b23mg_zhuk_dvizhetsya");
    }
    m_phase = EPhase::Sliding;
    m_timer = 0.0f;
}

void CLevel_e8B23_mg::UpdateSlide(float seconds)
{
    m_timer += kSlideRate * seconds;
    if (m_timer < 1.0f)
    {
        MoveBeetle(qorgame::Lerp(m_beetle.m_tweenStart, m_beetle.m_tweenEnd, qorgame::EaseOutSine(m_timer)));
        return;
    }
    MoveBeetle(m_beetle.m_tweenEnd);
    m_phase = EPhase::Turning;
    m_timer = 0.0f;
    // A change of platform resets; the win leaves the board idle (or already in the final animation its action
    // started).
    if (CheckExit() || IsWinLatched())
    {
        return;
    }
    if (m_step == m_turnCount)
    {
        m_phase = EPhase::Failed;
        return;
    }
    PrepareTurn();
}

bool CLevel_e8B23_mg::CheckExit()
{
    if (!m_board.AtExit())
    {
        return false;
    }
    if (m_board.platform == SBeetleBoard::kLeft)
    {
        m_board.platform = SBeetleBoard::kRight;
        m_board.row = SBeetleBoard::kEntryRow;
        m_board.column = SBeetleBoard::kEntryColumn;
        MoveBeetle(Current().m_startPosition);
        ResetProgram();
        return true;
    }
    m_phase = EPhase::Idle;
    RunWinAction();
    for (SProgramSlot& slot : m_slots)
    {
        slot.ShowEmpty();
    }
    AddReplayId();
    return false;
}

void CLevel_e8B23_mg::PrepareTurn()
{
    SPlatform& platform = Current();
    const bool right = m_slots[static_cast<size_t>(m_step)].m_right;
    const float quarter = right ? kBeetleHalfPi : -kBeetleHalfPi;
    platform.m_turnStartAngle = platform.m_angle;
    platform.m_turnEndAngle = platform.m_angle + quarter;
    m_board.Turn(right);
    const qorgame::Vec3f centre = platform.Position();
    const qorgame::Vec3f beetle = BeetlePosition();
    m_beetle.m_turnStartAngle = std::atan2(-(beetle.x - centre.x), beetle.z - centre.z);
    m_beetle.m_turnEndAngle = m_beetle.m_turnStartAngle + quarter;
    m_beetle.m_radius = qorgame::Distance(beetle, centre);
    ++m_step;
    PlaySound(L"b23mg_platforma_vraschaetsya");
    m_slots[static_cast<size_t>(m_step - 1)].ShowSpinning();
}

void CLevel_e8B23_mg::UpdateTurn(float seconds)
{
    SPlatform& platform = Current();
    m_timer += kTurnRate * seconds;
    const qorgame::Vec3f cell = platform.CellPosition(m_board.row, m_board.column);
    if (m_timer < 1.0f)
    {
        const float t = m_timer;
        platform.SetAngle(qorgame::LerpValue(platform.m_turnStartAngle, platform.m_turnEndAngle, t));
        const float angle = qorgame::LerpValue(m_beetle.m_turnStartAngle, m_beetle.m_turnEndAngle, t);
        qorgame::Vec3f at = BeetlePolar(platform.Position(), m_beetle.m_radius, angle);
        if (t > 0.95f)
        {
            // The last twentieth settles the beetle on its cell's centre, off the turning circle.
            at = qorgame::Lerp(at, cell, 20.0f * (t - 0.95f));
        }
        MoveBeetle(at);
        return;
    }
    platform.SetAngle(platform.m_turnEndAngle);
    MoveBeetle(cell);
    FindSlideTarget();
    m_slots[static_cast<size_t>(m_step - 1)].ShowEmpty();
    StartSlide();
}

void CLevel_e8B23_mg::SpinSlotsIfUsed()
{
    bool used = false;
    for (const SProgramSlot& slot : m_slots)
    {
        used = used || !slot.IsEmptyLook();
    }
    if (used)
    {
        for (SProgramSlot& slot : m_slots)
        {
            slot.ShowSpinning();
        }
    }
}

void CLevel_e8B23_mg::PrepareHop(const qorgame::Vec3f& to)
{
    SpinSlotsIfUsed();
    m_beetle.m_tweenStart = BeetlePosition();
    m_beetle.m_tweenEnd = to;
    SPlatform& platform = Current();
    platform.m_turnStartAngle = BeetleNormalAngle(platform.m_angle);
    platform.m_turnEndAngle = 0.0f;
}

bool CLevel_e8B23_mg::StepHop(float seconds)
{
    SPlatform& platform = Current();
    m_timer += kResetRate * seconds;
    if (m_timer < 1.0f)
    {
        const float t = m_timer;
        const qorgame::Vec3f& from = m_beetle.m_tweenStart;
        const qorgame::Vec3f& to = m_beetle.m_tweenEnd;
        MoveBeetle(qorgame::HopLerp(from, to, t, 1.25f));
        platform.SetAngle(qorgame::LerpValue(platform.m_turnStartAngle, platform.m_turnEndAngle, t));
        return false;
    }
    MoveBeetle(m_beetle.m_tweenEnd);
    platform.SetAngle(0.0f);
    for (SProgramSlot& slot : m_slots)
    {
        slot.ShowEmpty();
    }
    return true;
}

void CLevel_e8B23_mg::ResetProgram()
{
    PlaySound(L"b23mg_reset");
    ClearState();
    PrepareHop(Current().m_startPosition);
    if (Current().m_turnStartAngle != 0.0f)
    {
        PlaySound(L"b23mg_platforma_vraschaetsya_bystro");
    }
    if (qorgame::DistanceSquared(m_beetle.m_tweenStart, m_beetle.m_tweenEnd) != 0.0f)
    {
        PlaySound(L"b23mg_zhuk_vozvraschaetsya_nazad");
    }
    m_phase = EPhase::Resetting;
}

void CLevel_e8B23_mg::UpdateReset(float seconds)
{
    if (!StepHop(seconds))
    {
        return;
    }
    ResetWallCells();
    m_board.row = SBeetleBoard::kEntryRow;
    m_board.column = SBeetleBoard::kEntryColumn;
    m_phase = EPhase::Idle;
}

void CLevel_e8B23_mg::StartSkip()
{
    PlaySound(L"b23mg_skip");
    // A finished board stays as it is: the beetle is out already, and the final animation, which shares the timer,
    // would start over from the platforms' rest places.
    if (IsWinLatched())
    {
        return;
    }
    m_timer = 0.0f;
    m_phase = EPhase::Skipping;
    PrepareHop(kSkipEnd);
}

void CLevel_e8B23_mg::UpdateSkip(float seconds)
{
    if (!StepHop(seconds))
    {
        return;
    }
    LatchWin();
    m_phase = EPhase::Idle;
}

void CLevel_e8B23_mg::UpdateFinalAnimation(float seconds)
{
    m_timer = qorgame::StepUp(m_timer, 1.0f, kFinalRate * seconds);
    LiftPlatforms(kFinalLift * m_timer);
    if (m_timer >= 1.0f)
    {
        m_phase = EPhase::Idle;
        RunAction(L"a_fina_anim_b23mg", 0, nullptr, static_cast<uint32_t>(-1), nullptr);
    }
}

void CLevel_e8B23_mg::RenderAnchor(const SBackObject& record, size_t anchor)
{
    for (const SProgramSlot& slot : m_slots)
    {
        RenderIfAny(slot.m_shadow);
    }
    for (const SProgramSlot& slot : m_slots)
    {
        const std::pair<const std::shared_ptr<qorgame::CStaticObject3D>*, float> looks[] = {
            {&slot.m_blur, slot.m_blurAlpha},
            {&slot.m_wheel, slot.m_wheelAlpha},
            {&slot.m_rightArrow, slot.m_rightArrowAlpha},
            {&slot.m_leftArrow, slot.m_leftArrowAlpha},
        };
        for (const auto& look : looks)
        {
            if (*look.first != nullptr && look.second != 0.0f)
            {
                (*look.first)->SetAlpha(look.second);
                (*look.first)->Render();
            }
        }
    }
    for (const SPlatform& platform : m_platforms)
    {
        RenderIfAny(platform.m_model);
        for (const SWall& wall : platform.m_walls)
        {
            RenderIfAny(wall.m_shadow);
        }
        for (const SWall& wall : platform.m_walls)
        {
            RenderIfAny(wall.m_model);
        }
    }
    DrawRecord(record);
}
