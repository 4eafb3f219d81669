// The rings, swords and crystals of back 10: the elements' input and settling, the arms, the win and the drawing.
#include "minigames/Level_e8B10_mg.h"

#include <cmath>
#include <numbers>

#include "input/InputMouseWinClassic.h"
#include "objects/GeometryMath.h"
#include "objects/MouseCursor.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "scene/BackObject.h"
#include "scene/SceneClip.h"

namespace
{
constexpr float kRingsPi = std::numbers::pi_v<float>;
constexpr float kRingsTwoPi = 2.0f * std::numbers::pi_v<float>;

qorgame::Vec3f RingsAdd(const qorgame::Vec3f& a, const qorgame::Vec3f& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

qorgame::Vec3f RingsSub(const qorgame::Vec3f& a, const qorgame::Vec3f& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

qorgame::Vec3f RingsScale(const qorgame::Vec3f& a, float k)
{
    return {a.x * k, a.y * k, a.z * k};
}

// The pointer's button was let go in this frame, or the pointer left the window: a held element is dropped.
bool RingsLetGo()
{
    qorcore::CInputMouseWinClassic* mouse = qorcore::CGlobalMouseGetInstance2();
    return CScenePuzzleLevel::IsRelease() || (mouse != nullptr && !mouse->IsCursorInWindow());
}
} // namespace

const std::array<qorgame::Vec3f, SRingsSwordsBoard::kCrystals> CLevel_e8B10_mg::kSkipPlaces = {{
    {72.01417f, 0.0f, 34.73209f},
    {-72.01402f, 0.0f, 33.26791f},
    {-2.73198f, 0.0f, -6.73206f},
    {-66.54998f, 0.0f, 114.73193f},
    {66.55004f, 0.0f, 113.26811f},
    {-136.43706f, 0.0f, 151.92578f},
    {140.73389f, 0.0f, 151.70525f},
}};

// --- Elements.

CLevel_e8B10_mg::Base::Base(CLevel_e8B10_mg& scene, int32_t element, float speed)
    : m_pSlots(SRingsSwordsBoard::SlotsOf(element)), m_iSlotCount(static_cast<int32_t>(m_pSlots.size())),
      m_fSpeed(speed), m_Scene(scene), m_iElement(element)
{
}

void CLevel_e8B10_mg::Base::ShiftForward()
{
    m_Scene.m_Board.ShiftForward(m_iElement);
}

void CLevel_e8B10_mg::Base::ShiftBackward()
{
    m_Scene.m_Board.ShiftBackward(m_iElement);
}

bool CLevel_e8B10_mg::Base::MayRun() const
{
    return m_Scene.m_pHeld == nullptr || m_Scene.m_pHeld == this;
}

void CLevel_e8B10_mg::Base::ShiftSteps(int32_t from, int32_t to)
{
    for (int32_t i = from; i < to; ++i)
    {
        ShiftForward();
    }
    for (int32_t i = from; i > to; --i)
    {
        ShiftBackward();
    }
}

void CLevel_e8B10_mg::Circle::Reset()
{
    m_fAngle = 0.0f;
    m_iStepIndex = 0;
    m_bHeld = false;
    m_fStep = m_iSlotCount > 0 ? kRingsTwoPi / static_cast<float>(m_iSlotCount) : 0.0f;
    if (m_pModel != nullptr)
    {
        m_pModel->SetAngleAxisY(0.0f);
    }
}

void CLevel_e8B10_mg::Circle::Update(float seconds, qorgame::CMouseCursor* cursor)
{
    if (!MayRun())
    {
        return;
    }
    const qorgame::Vec3f centre = m_pModel != nullptr ? m_pModel->GetPosition3D() : qorgame::Vec3f();
    const qorgame::Vec3f scene = CursorScenePoint(cursor);
    const qorgame::Vec3f local = m_Scene.ToLocalPoint(scene);
    const float pointer = std::atan2(centre.x - local.x, centre.z - local.z);
    float turn = 0.0f;
    if (m_bHeld)
    {
        if (cursor == nullptr)
        {
            return;
        }
        if (RingsLetGo())
        {
            m_bHeld = false;
            PlaySound(L"b10mg_krug_otpuskaem");
            return;
        }
        float angle = kRingsPi - pointer + m_fGrabOffset;
        turn = angle - m_fAngle;
        if (angle < 0.0f)
        {
            angle += kRingsTwoPi;
        }
        m_fAngle = angle;
        const auto index = static_cast<int32_t>(angle / m_fStep + 0.5f);
        ShiftSteps(m_iStepIndex, index);
        m_iStepIndex = index;
    }
    else if (m_Scene.m_pHeld != this)
    {
        if (cursor == nullptr || m_pZone == nullptr || !m_pZone->PickOrthoPointY(scene, 0))
        {
            return;
        }
        if (!IsTouch())
        {
            ShowClickCursor(cursor);
        }
        if (IsClick())
        {
            m_Scene.m_pHeld = this;
            m_bHeld = true;
            m_fGrabOffset = m_fAngle - (kRingsPi - pointer);
            PlaySound(L"b10mg_krug_berem");
        }
        return;
    }
    else
    {
        // Settling on the nearest whole step; the step past the full turn is reached from above, not by turning
        // the whole way back.
        const float target =
            m_iStepIndex == 0 && m_fAngle > kRingsPi ? kRingsTwoPi : static_cast<float>(m_iStepIndex) * m_fStep;
        if (m_fAngle == target)
        {
            m_Scene.m_pHeld = nullptr;
            return;
        }
        const float reach = seconds * m_fSpeed;
        if (std::fabs(target - m_fAngle) <= reach)
        {
            turn = target - m_fAngle;
            m_fAngle = target;
            m_Scene.m_pHeld = nullptr;
        }
        else
        {
            turn = target > m_fAngle ? reach : -reach;
            m_fAngle += turn;
        }
    }
    if (turn != 0.0f)
    {
        if (m_pModel != nullptr)
        {
            m_pModel->SetAngleAxisY(m_fAngle);
        }
        m_Scene.TurnCrystals(*this, centre, turn);
    }
}

int32_t CLevel_e8B10_mg::Line::NearestStep(float q)
{
    return static_cast<int32_t>(std::round(q));
}

void CLevel_e8B10_mg::Line::Place()
{
    PlaceIfAny(m_pModel, m_vPos);
}

void CLevel_e8B10_mg::Line::Reset()
{
    m_vPos = m_vOrigin;
    m_iStepIndex = 0;
    m_bHeld = false;
    Place();
    PlaceIfAny(m_pZone, m_vPos);
}

void CLevel_e8B10_mg::Line::Setup(const wchar_t* model, const wchar_t* zone, const qorgame::Vec3f& direction,
                                  const qorgame::Vec3f& shift)
{
    m_pModel = m_Scene.GetModel(model);
    m_pZone = m_Scene.GetTriangle(zone);
    if (shift.x != 0.0f || shift.y != 0.0f || shift.z != 0.0f)
    {
        if (m_pModel != nullptr)
        {
            m_pModel->AddPosition3D(shift);
        }
        if (m_pZone != nullptr)
        {
            m_pZone->AddPosition3D(shift);
        }
    }
    const qorgame::Vec3f unit = RingsScale(direction, 1.0f / qorgame::VectorLength(direction));
    m_vStep = RingsScale(unit, kSwordStepLength);
    m_fHalfTravel = 2.0f * std::fabs(m_vStep.x);
    m_vPos = m_pModel != nullptr ? m_pModel->GetPosition3D() : qorgame::Vec3f();
    m_vOrigin = m_vPos;
    if (m_pModel != nullptr)
    {
        m_pModel->SetDirection3D(unit);
    }
    if (m_pZone != nullptr)
    {
        m_pZone->SetDirection3D(unit);
    }
}

void CLevel_e8B10_mg::Line::Update(float seconds, qorgame::CMouseCursor* cursor)
{
    if (!MayRun())
    {
        return;
    }
    const qorgame::Vec3f scene = CursorScenePoint(cursor);
    const qorgame::Vec3f local = m_Scene.ToLocalPoint(scene);
    qorgame::Vec3f move;
    bool moved = false;
    if (m_bHeld)
    {
        if (cursor != nullptr && RingsLetGo())
        {
            m_bHeld = false;
            PlaySound(L"b10mg_mech_otpuskaem");
        }
        else if (cursor != nullptr)
        {
            float x = local.x + m_vGrab.x;
            const float lowest = m_vOrigin.x - m_fHalfTravel;
            const float highest = m_vOrigin.x + m_fHalfTravel;
            // The sword waits at its limit; the grab offset takes the excess so that it follows again as soon as
            // the pointer comes back.
            if (x < lowest)
            {
                m_vGrab.x += lowest - x;
                x = lowest;
            }
            else if (x > highest)
            {
                m_vGrab.x -= x - highest;
                x = highest;
            }
            const qorgame::Vec3f pos{x, 0.0f, x / m_vStep.x * m_vStep.z + m_vGrab.z};
            move = RingsSub(pos, m_vPos);
            m_vPos = pos;
            const int32_t index = NearestStep((x - m_vOrigin.x) / m_vStep.x);
            ShiftSteps(m_iStepIndex, index);
            m_iStepIndex = index;
            moved = true;
        }
    }
    else if (m_Scene.m_pHeld != this)
    {
        if (cursor != nullptr && m_pZone != nullptr && m_pZone->PickOrthoPointY(scene, 0))
        {
            if (!IsTouch())
            {
                ShowClickCursor(cursor);
            }
            if (IsClick())
            {
                const qorgame::Vec3f at = m_pModel != nullptr ? m_pModel->GetPosition3D() : m_vPos;
                m_vGrab = {at.x - local.x, 0.0f, at.z - at.x / m_vStep.x * m_vStep.z};
                m_Scene.m_pHeld = this;
                m_bHeld = true;
                PlaySound(L"b10mg_mech_berem");
            }
        }
    }
    else
    {
        // Settling a fixed distance every frame, then landing on the step.
        const qorgame::Vec3f target = RingsAdd(m_vOrigin, RingsScale(m_vStep, static_cast<float>(m_iStepIndex)));
        const qorgame::Vec3f rest = RingsSub(target, m_vPos);
        const float distance = qorgame::VectorLength(rest);
        if (distance == 0.0f)
        {
            m_Scene.m_pHeld = nullptr;
        }
        else if (distance > kSwordSettleStep)
        {
            move = RingsScale(rest, kSwordSettleStep / distance);
            m_vPos = RingsAdd(m_vPos, move);
            moved = true;
        }
        else
        {
            move = rest;
            m_vPos = target;
            moved = true;
            m_Scene.m_pHeld = nullptr;
        }
    }
    if (moved)
    {
        Place();
        m_Scene.MoveCrystals(*this, move);
    }
    PlaceIfAny(m_pZone, m_vPos);
}

void CLevel_e8B10_mg::SArm::Solve()
{
    if (m_pUpper == nullptr)
    {
        return;
    }
    const qorgame::Vec3f s = m_pUpper->GetPosition3D();
    const qorgame::Vec3f t = m_pSword != nullptr ? m_pSword->GetPosition3D() : qorgame::Vec3f();
    const qorgame::Vec3f d = RingsSub(t, s);
    const float h = qorgame::FlatDistance(t, s);
    if (!(std::fabs(m_fUpperLength - m_fForeLength) < h && h < m_fUpperLength + m_fForeLength))
    {
        return;
    }
    const float a = (m_fUpperLength * m_fUpperLength - m_fForeLength * m_fForeLength + h * h) / (2.0f * h);
    const float fx = s.x + d.x * a / h;
    const float fz = s.z + d.z * a / h;
    const float k = std::sqrt(std::fmax(0.0f, m_fUpperLength * m_fUpperLength - a * a));
    const qorgame::Vec3f elbow = m_bRight ? qorgame::Vec3f(fx + d.z * k / h, 0.0f, fz - d.x * k / h)
                                          : qorgame::Vec3f(fx - d.z * k / h, 0.0f, fz + d.x * k / h);
    m_pUpper->SetPosition3D({s.x, 0.0f, s.z});
    m_pUpper->SetDirection3D(RingsSub(elbow, {s.x, 0.0f, s.z}));
    if (m_pFore != nullptr)
    {
        m_pFore->SetPosition3D(elbow);
        m_pFore->SetDirection3D({t.x - elbow.x, 0.0f, t.z - elbow.z});
    }
}

// --- The scene.

CLevel_e8B10_mg::CLevel_e8B10_mg()
    : CMiniGameLevel(kRow, kFit), m_Circles{{{*this, 0, kRingsPi},
                                             {*this, 1, 4.0f * kRingsPi / 3.0f},
                                             {*this, 2, kRingsTwoPi}}},
      m_Lines{{{*this, 3, kRingsTwoPi}, {*this, 4, kRingsTwoPi}}}
{
    m_elements = {&m_Circles[0], &m_Circles[1], &m_Circles[2], &m_Lines[0], &m_Lines[1]};
    m_Board.slots.fill(-1);
}

CLevel_e8B10_mg::~CLevel_e8B10_mg() = default;

void CLevel_e8B10_mg::TurnCrystals(const Base& element, const qorgame::Vec3f& centre, float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    for (int32_t slot : element.m_pSlots)
    {
        const int32_t crystal = m_Board.slots[slot];
        if (crystal < 0 || m_crystals[crystal] == nullptr)
        {
            continue;
        }
        const qorgame::Vec3f r = RingsSub(m_crystals[crystal]->GetPosition3D(), centre);
        m_crystals[crystal]->SetPosition3D(
            {centre.x + c * r.x - s * r.z, centre.y + r.y, centre.z + s * r.x + c * r.z});
    }
}

void CLevel_e8B10_mg::MoveCrystals(const Base& element, const qorgame::Vec3f& move)
{
    for (int32_t slot : element.m_pSlots)
    {
        const int32_t crystal = m_Board.slots[slot];
        if (crystal >= 0 && m_crystals[crystal] != nullptr)
        {
            m_crystals[crystal]->AddPosition3D(move);
        }
    }
}

void CLevel_e8B10_mg::ResetBoard()
{
    m_pHeld = nullptr;
    for (Base* element : m_elements)
    {
        element->Reset();
    }
    for (int32_t i = 0; i < SRingsSwordsBoard::kCrystals; ++i)
    {
        if (m_crystals[i] == nullptr)
        {
            continue;
        }
        if (i < 6)
        {
            const float a = static_cast<float>(i) * kRingsPi / 3.0f;
            m_crystals[i]->SetPosition3D(
                {kBoardCentre.x - kStartRadius * std::sin(a), 0.0f, kBoardCentre.z + kStartRadius * std::cos(a)});
        }
        else
        {
            m_crystals[i]->SetPosition3D(kBoardCentre);
        }
    }
    m_Board.Reset();
    for (SArm& arm : m_Arms)
    {
        arm.Solve();
    }
}

void CLevel_e8B10_mg::OnBackStart()
{
    FitForTapMove();
    SetAnchors({L"s_mechleft", L"s_mechright", L"s_kolco3"}, EAnchorMatch::Folded, true);
    for (int32_t n = 0; n < SRingsSwordsBoard::kRings; ++n)
    {
        m_Circles[n].m_pModel = GetModel(FormatName(L"s_kolco%d", n + 1));
        m_Circles[n].m_pZone = GetTriangle(FormatName(L"t_kolco%d", n + 1));
    }
    m_Lines[0].Setup(L"s_mechleft", L"t_mechleft", kLeftSwordDirection, qorgame::Vec3f());
    m_Lines[1].Setup(L"s_mechright", L"t_mechright", kRightSwordDirection, kRightSwordShift);
    const wchar_t* const armNames[2][3] = {{L"s_plecholeft", L"s_preplechieleft", L"s_mechleft"},
                                           {L"s_plechoright", L"s_preplechieright", L"s_mechright"}};
    for (int32_t side = 0; side < 2; ++side)
    {
        SArm& arm = m_Arms[side];
        arm.m_fUpperLength = kUpperArmLength;
        arm.m_fForeLength = kForeArmLength;
        arm.m_bRight = side == 1;
        arm.m_pUpper = GetModel(armNames[side][0]);
        arm.m_pFore = GetModel(armNames[side][1]);
        arm.m_pSword = GetModel(armNames[side][2]);
        for (qorgame::CStaticObject3D* model : {arm.m_pUpper, arm.m_pFore, arm.m_pSword})
        {
            SetRender2DIfAny(model, false);
        }
        arm.Solve();
    }
    for (int32_t i = 0; i < SRingsSwordsBoard::kCrystals; ++i)
    {
        m_crystals[i] = GetModel(FormatName(L"s_kristall%d", i));
        SetRender2DIfAny(m_crystals[i], false);
    }
    ResetBoard();
    m_bPlaying = IsPlayOpen();
    m_iFreeMoves = m_bPlaying ? 0 : kFreeMoves;
    m_bMoveCounted = false;
}

void CLevel_e8B10_mg::OnReload()
{
    PlaySound(L"b10mg_reset");
    ResetBoard();
}

void CLevel_e8B10_mg::OnSkip()
{
    PlaySound(L"b10mg_skip");
    ResetBoard();
    for (int32_t i = 0; i < SRingsSwordsBoard::kCrystals; ++i)
    {
        PlaceIfAny(m_crystals[i], kSkipPlaces[i]);
    }
    AddReplayId();
    // The crystals now show the solution while the table holds the start: further moves would carry the wrong
    // crystals, so the skip ends the input (the scene's skip action leaves the scene).
    m_bPlaying = false;
    m_iFreeMoves = 0;
    m_bMoveCounted = false;
}

void CLevel_e8B10_mg::UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor)
{
    // The win is told once the step has moved every element.
    bool solved = false;
    if (m_bPlaying || m_iFreeMoves > 0)
    {
        for (Base* element : m_elements)
        {
            element->Update(seconds, cursor);
        }
        for (SArm& arm : m_Arms)
        {
            arm.Solve();
        }
        if (m_bPlaying)
        {
            if (m_pHeld == nullptr && m_Board.IsSolved())
            {
                m_bPlaying = false;
                solved = true;
            }
        }
        else if (m_pHeld != nullptr)
        {
            m_bMoveCounted = m_iFreeMoves > 0;
        }
        else if (m_bMoveCounted)
        {
            --m_iFreeMoves;
            m_bMoveCounted = false;
        }
    }
    if (solved)
    {
        RunWinAction();
        AddReplayId();
    }
}

void CLevel_e8B10_mg::RenderAnchor(const SBackObject& record, size_t anchor)
{
    if (anchor < kSwordAnchors)
    {
        // A sword slid to the top of its line reaches past the picture's top edge: on a screen taller than the
        // picture it would stand over the black band.
        const CSceneClip clip(GetModel(kPicture));
        DrawRecord(record);
        return;
    }
    for (qorgame::CStaticObject3D* crystal : m_crystals)
    {
        RenderIfAny(crystal);
    }
    DrawRecord(record);
}

void CLevel_e8B10_mg::ForgetSceneObjects()
{
    m_pHeld = nullptr;
    for (Base* element : m_elements)
    {
        element->m_pModel = nullptr;
        element->m_pZone = nullptr;
        element->m_bHeld = false;
    }
    for (SArm& arm : m_Arms)
    {
        arm.m_pUpper = nullptr;
        arm.m_pFore = nullptr;
        arm.m_pSword = nullptr;
    }
    m_crystals = {};
}
