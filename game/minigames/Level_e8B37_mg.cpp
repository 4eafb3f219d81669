// The rings of back 37: the set-up from the scene file, the click's flash and quarter turn, the glows, the skip's
// turn back and flight home.
#include "minigames/Level_e8B37_mg.h"

#include <algorithm>
#include <cmath>

#include "objects/GeometryMath.h"
#include "objects/MouseCursor.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"

namespace
{
constexpr float kQuarterRingsPi = 3.14159265f;
constexpr float kQuarterRingsTwoPi = 2.0f * kQuarterRingsPi;
constexpr float kQuarterRingsQuarter = kQuarterRingsPi / 2.0f;

// The turn about Y: (x cos a - z sin a, y, x sin a + z cos a); the offset itself at angle 0.
qorgame::Vec3f QuarterRingsTurned(const qorgame::Vec3f& v, float a)
{
    if (a == 0.0f)
    {
        return v;
    }
    const float c = std::cos(a);
    const float s = std::sin(a);
    return qorgame::Vec3f(v.x * c - v.z * s, v.y, v.x * s + v.z * c);
}

} // namespace

CLevel_e8B37_mg::CLevel_e8B37_mg() : CMiniGameLevel(kRow, kFit)
{
    // The puzzle may be won again after a re-solve while the value is not 3.
    m_bRepeatWin = true;
}

CLevel_e8B37_mg::~CLevel_e8B37_mg()
{
    m_rings.clear();
    m_parts.clear();
}

qorgame::Vec3f CLevel_e8B37_mg::SlotPosition(int32_t ring, int32_t slot, float angle) const
{
    const SRing& r = m_rings[static_cast<size_t>(ring)];
    const qorgame::Vec3f centre = r.centre != nullptr ? r.centre->GetPosition3D() : qorgame::Vec3f(0.0f, 0.0f, 0.0f);
    const float a = angle - static_cast<float>(slot) * kQuarterRingsQuarter;
    const qorgame::Vec3f offset = QuarterRingsTurned(m_slotOffset, a);
    return qorgame::Vec3f(centre.x + offset.x, centre.y + offset.y, centre.z + offset.z);
}

void CLevel_e8B37_mg::OnBackStart()
{
    FitForTapMove();
    InitBoard();
    SetAnchors({L"Model_Name"}, EAnchorMatch::Folded, true);
}

void CLevel_e8B37_mg::InitBoard()
{
    m_rings.assign(SQuarterRingsBoard::kRings, SRing());
    for (int32_t k = 1; k <= SQuarterRingsBoard::kRings; ++k)
    {
        SRing& ring = m_rings[static_cast<size_t>(k - 1)];
        ring.zone = GetTriangle(FormatName(L"tm_e8b37_mg_%.1d", k));
        ring.picture = GetModel(FormatName(L"s_kryg%.1d_1", k));
        ring.flash = GetModel(FormatName(L"s_kryg%.1d_2", k));
        ring.glow = GetModel(FormatName(L"s_kryg%.1d_3", k));
        ring.centre = GetModel(FormatName(L"s_detal_kvadrat%.1d", k));
        ring.centreShadow = GetModel(FormatName(L"s_detal_kvadrat%.1dten", k));
        for (qorgame::CStaticObject3D* model : {ring.centre, ring.centreShadow})
        {
            SetRender2DIfAny(model, false);
        }
    }
    m_parts.assign(SQuarterRingsBoard::kParts, SPart());
    for (int32_t n = 1; n <= SQuarterRingsBoard::kParts; ++n)
    {
        SPart& part = m_parts[static_cast<size_t>(n - 1)];
        part.model = GetModel(FormatName(L"s_detal%.1d", n));
        part.selection = GetModel(FormatName(L"s_detal%.1d_selekt", n));
        const wchar_t* shadow = n == 2 ? L"s_detal2ten" : n == 20 ? L"s_detal20_tel" : nullptr;
        part.shadow = GetModel(shadow != nullptr ? std::wstring(shadow) : FormatName(L"s_detal%.1d_ten", n));
        for (qorgame::CStaticObject3D* model : {part.model, part.selection, part.shadow})
        {
            SetRender2DIfAny(model, false);
        }
        if (part.model != nullptr)
        {
            part.start = part.model->GetPosition3D();
        }
    }
    m_slotOffset = qorgame::Vec3f(0.0f, 0.0f, 0.0f);
    if (m_rings[0].centre != nullptr && m_parts[0].model != nullptr)
    {
        m_slotOffset = qorgame::Sub(m_parts[0].model->GetPosition3D(), m_rings[0].centre->GetPosition3D());
    }
    ResetBoard();
}

void CLevel_e8B37_mg::PlacePart(SPart& part, const qorgame::Vec3f& at)
{
    for (qorgame::CStaticObject3D* model : {part.model, part.selection, part.shadow})
    {
        PlaceIfAny(model, at);
    }
}

void CLevel_e8B37_mg::TurnPart(SPart& part, float angle, bool absolute)
{
    for (qorgame::CStaticObject3D* model : {part.model, part.selection, part.shadow})
    {
        if (model == nullptr)
        {
            continue;
        }
        if (absolute)
        {
            model->SetAngleAxisY(angle);
        }
        else
        {
            model->RotateAxisY(angle);
        }
    }
}

void CLevel_e8B37_mg::ResetBoard()
{
    m_skipping = false;
    m_turning = false;
    m_flashing = false;
    m_flashReturning = false;
    m_selected = -1;
    m_timer = 0.0f;
    for (SRing& ring : m_rings)
    {
        ring.flashAlpha = 0.0f;
        ring.glowAlpha = 0.0f;
        ring.angle = 0.0f;
        ring.targetAngle = 0.0f;
        ring.turnedSoFar = 0.0f;
        ring.hover = false;
        SetAlphaIfAny(ring.picture, 1.0f);
        SetAlphaIfAny(ring.flash, 0.0f);
        SetAlphaIfAny(ring.glow, 0.0f);
        for (qorgame::CStaticObject3D* model : {ring.centre, ring.centreShadow})
        {
            if (model != nullptr)
            {
                model->SetAngleAxisY(0.0f);
            }
        }
    }
    m_board.Reset();
    for (SPart& part : m_parts)
    {
        part.selectionAlpha = 0.0f;
        SetAlphaIfAny(part.selection, 0.0f);
        part.turnedSoFar = 0.0f;
        part.angle = 0.0f;
        part.targetAngle = 0.0f;
        PlacePart(part, part.start);
        TurnPart(part, 0.0f, true);
    }
    Shuffle();
    CheckWin();
}

void CLevel_e8B37_mg::AimQuarterTurn(int32_t ring)
{
    SRing& r = m_rings[static_cast<size_t>(ring)];
    r.targetAngle = NextTurnAngle(r.angle, kQuarterRingsQuarter);
    for (const int32_t index : m_board.current[static_cast<size_t>(ring)])
    {
        SPart& part = m_parts[static_cast<size_t>(index)];
        part.targetAngle = NextTurnAngle(part.angle, kQuarterRingsQuarter);
    }
}

void CLevel_e8B37_mg::CompleteQuarterTurn(int32_t ring)
{
    SRing& r = m_rings[static_cast<size_t>(ring)];
    for (qorgame::CStaticObject3D* model : {r.centre, r.centreShadow})
    {
        if (model != nullptr)
        {
            model->SetAngleAxisY(r.targetAngle);
        }
    }
    r.angle = r.targetAngle;
    for (int32_t slot = 0; slot < SQuarterRingsBoard::kSlots; ++slot)
    {
        SPart& part =
            m_parts[static_cast<size_t>(m_board.current[static_cast<size_t>(ring)][static_cast<size_t>(slot)])];
        part.angle = part.targetAngle;
        TurnPart(part, part.angle, true);
        // The part now lies on the slot before.
        PlacePart(part, SlotPosition(ring, slot, kQuarterRingsQuarter));
        part.turnedSoFar = 0.0f;
    }
    r.turnedSoFar = 0.0f;
    m_board.Turn(ring);
    CheckWin();
}

void CLevel_e8B37_mg::Shuffle()
{
    for (const int32_t ring : SQuarterRingsBoard::kShuffle)
    {
        m_selected = ring;
        AimQuarterTurn(ring);
        CompleteQuarterTurn(ring);
    }
    m_selected = -1;
}

void CLevel_e8B37_mg::CheckWin()
{
    if (m_rings.empty() || !m_board.CheckWin())
    {
        return;
    }
    RunWinAction();
    AddReplayId();
}

void CLevel_e8B37_mg::UpdateInput(qorgame::CMouseCursor* cursor)
{
    m_selected = -1;
    const qorgame::Vec3f at = CursorScenePoint(cursor);
    const bool touch = IsTouch();
    for (int32_t i = 0; i < static_cast<int32_t>(m_rings.size()); ++i)
    {
        SRing& ring = m_rings[static_cast<size_t>(i)];
        if (ring.zone == nullptr || !ring.zone->PickOrthoPointY(at, 0))
        {
            ring.hover = false;
            continue;
        }
        ring.hover = !touch;
        if (!touch)
        {
            ShowClickCursor(cursor);
        }
        if (!IsClick() || m_turning)
        {
            continue;
        }
        PlaySound(L"b37mg_nazhimaem");
        AimQuarterTurn(i);
        m_selected = i;
        m_turning = true;
        m_flashing = true;
        m_timer = 0.0f;
        ring.turnedSoFar = 0.0f;
        ring.glowAlpha = 0.0f;
        SetAlphaIfAny(ring.glow, 0.0f);
        m_board.solved[static_cast<size_t>(i)] = false;
        ring.hover = false;
        for (const int32_t index : m_board.current[static_cast<size_t>(i)])
        {
            m_board.inPlace[static_cast<size_t>(index)] = false;
        }
    }
}

void CLevel_e8B37_mg::UpdateFlash(float dt)
{
    if (m_selected < 0)
    {
        m_flashing = false;
        m_flashReturning = false;
        return;
    }
    SRing& ring = m_rings[static_cast<size_t>(m_selected)];
    if (!m_flashReturning)
    {
        ring.flashAlpha = qorgame::StepUp(ring.flashAlpha, 1.0f, kFlashRate * dt);
        m_flashReturning = ring.flashAlpha >= 1.0f;
    }
    else
    {
        ring.flashAlpha = qorgame::StepDown(ring.flashAlpha, 0.0f, kFlashRate * dt);
        if (ring.flashAlpha <= 0.0f)
        {
            m_flashing = false;
            m_flashReturning = false;
        }
    }
    SetAlphaIfAny(ring.flash, ring.flashAlpha);
    SetAlphaIfAny(ring.picture, 1.0f - ring.flashAlpha);
}

void CLevel_e8B37_mg::UpdateTurn(float dt)
{
    if (m_selected < 0)
    {
        m_turning = false;
        return;
    }
    SRing& ring = m_rings[static_cast<size_t>(m_selected)];
    m_timer += kTurnRate * dt;
    if (m_timer >= 1.0f)
    {
        CompleteQuarterTurn(m_selected);
        m_turning = false;
        return;
    }
    const float a = m_timer * kQuarterRingsQuarter;
    for (qorgame::CStaticObject3D* model : {ring.centre, ring.centreShadow})
    {
        if (model != nullptr)
        {
            model->RotateAxisY(a - ring.turnedSoFar);
        }
    }
    ring.angle += a - ring.turnedSoFar;
    ring.turnedSoFar = a;
    for (int32_t slot = 0; slot < SQuarterRingsBoard::kSlots; ++slot)
    {
        SPart& part =
            m_parts[static_cast<size_t>(m_board.current[static_cast<size_t>(m_selected)][static_cast<size_t>(slot)])];
        TurnPart(part, a - part.turnedSoFar, false);
        part.turnedSoFar = a;
        PlacePart(part, SlotPosition(m_selected, slot, a));
    }
}

void CLevel_e8B37_mg::StepGlows(float dt)
{
    const float step = kGlowRate * dt;
    for (int32_t i = 0; i < static_cast<int32_t>(m_rings.size()); ++i)
    {
        SRing& ring = m_rings[static_cast<size_t>(i)];
        if (m_board.solved[static_cast<size_t>(i)])
        {
            ring.glowAlpha = qorgame::StepUp(ring.glowAlpha, 1.0f, step);
        }
        else if (ring.hover)
        {
            ring.glowAlpha = qorgame::StepUp(ring.glowAlpha, kHoverGlow, step);
        }
        else
        {
            ring.glowAlpha = qorgame::StepDown(ring.glowAlpha, 0.0f, step);
        }
        SetAlphaIfAny(ring.glow, ring.glowAlpha);
    }
    for (int32_t n = 0; n < static_cast<int32_t>(m_parts.size()); ++n)
    {
        SPart& part = m_parts[static_cast<size_t>(n)];
        part.selectionAlpha = m_board.inPlace[static_cast<size_t>(n)]
                                  ? qorgame::StepUp(part.selectionAlpha, 1.0f, step)
                                  : qorgame::StepDown(part.selectionAlpha, 0.0f, step);
        SetAlphaIfAny(part.selection, part.selectionAlpha);
    }
}

void CLevel_e8B37_mg::OnSkip()
{
    m_timer = 0.0f;
    m_skipping = true;
    // A flash cut short by the skip leaves its ring plain.
    m_flashing = false;
    m_flashReturning = false;
    m_turning = false;
    for (int32_t i = 0; i < static_cast<int32_t>(m_rings.size()); ++i)
    {
        SRing& ring = m_rings[static_cast<size_t>(i)];
        m_board.solved[static_cast<size_t>(i)] = true;
        ring.hover = true;
        ring.targetAngle = ring.angle != 0.0f ? kQuarterRingsTwoPi - ring.angle : 0.0f;
        ring.flashAlpha = 0.0f;
        SetAlphaIfAny(ring.flash, 0.0f);
        SetAlphaIfAny(ring.picture, 1.0f);
    }
    for (int32_t n = 0; n < static_cast<int32_t>(m_parts.size()); ++n)
    {
        SPart& part = m_parts[static_cast<size_t>(n)];
        part.targetAngle = part.angle != 0.0f ? kQuarterRingsTwoPi - part.angle : 0.0f;
        part.skipStart = part.model != nullptr ? part.model->GetPosition3D() : qorgame::Vec3f(0.0f, 0.0f, 0.0f);
        part.skipEnd = part.start;
        m_board.inPlace[static_cast<size_t>(n)] = true;
    }
    AddReplayId();
}

void CLevel_e8B37_mg::UpdateSkip(float dt)
{
    m_timer += kSkipRate * dt;
    const float t = m_timer;
    if (t < 1.0f)
    {
        for (int32_t i = 0; i < static_cast<int32_t>(m_rings.size()); ++i)
        {
            SRing& ring = m_rings[static_cast<size_t>(i)];
            if (ring.targetAngle != 0.0f)
            {
                for (qorgame::CStaticObject3D* model : {ring.centre, ring.centreShadow})
                {
                    if (model != nullptr)
                    {
                        model->SetAngleAxisY(ring.angle + ring.targetAngle * t);
                    }
                }
            }
        }
        // Every part once (a shared part stands in two lists and moves the same either way).
        for (SPart& part : m_parts)
        {
            TurnPart(part, part.angle + part.targetAngle * t, true);
            const qorgame::Vec3f d = qorgame::Sub(part.skipEnd, part.skipStart);
            const float arc = kSkipArc * qorgame::VectorLength(d) * (t - t * t);
            PlacePart(part, qorgame::Vec3f(part.skipStart.x + d.x * t, part.skipStart.y + d.y * t,
                                           part.skipStart.z + d.z * t + arc));
        }
        return;
    }
    for (SRing& ring : m_rings)
    {
        for (qorgame::CStaticObject3D* model : {ring.centre, ring.centreShadow})
        {
            if (model != nullptr)
            {
                model->SetAngleAxisY(0.0f);
            }
        }
        ring.angle = 0.0f;
    }
    for (SPart& part : m_parts)
    {
        TurnPart(part, 0.0f, true);
        PlacePart(part, part.start);
        part.angle = 0.0f;
    }
}

void CLevel_e8B37_mg::OnReload()
{
    PlaySound(L"b37mg_reset");
    ResetBoard();
}

void CLevel_e8B37_mg::UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor)
{
    if (cursor == nullptr || m_rings.empty())
    {
        return;
    }
    if (IsPlayOpen())
    {
        if (m_skipping)
        {
            UpdateSkip(seconds);
        }
        else if (m_flashing)
        {
            UpdateFlash(seconds);
        }
        else if (m_turning)
        {
            UpdateTurn(seconds);
        }
        else
        {
            UpdateInput(cursor);
        }
    }
    StepGlows(seconds);
}

void CLevel_e8B37_mg::ForgetSceneObjects()
{
    for (SRing& ring : m_rings)
    {
        ring = SRing();
    }
    for (SPart& part : m_parts)
    {
        part.model = nullptr;
        part.selection = nullptr;
        part.shadow = nullptr;
    }
}
