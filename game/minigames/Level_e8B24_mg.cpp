// The chips and rays of back 24: set-up, hover and drag along the track, the drop's slide, the skip, the glows, the
// ray fade and drawing.
#include "minigames/Level_e8B24_mg.h"

#include <algorithm>
#include <cmath>

#include "core/TextCase.h"
#include "objects/GeometryMath.h"
#include "objects/MouseCursor.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "scene/BackObject.h"

CLevel_e8B24_mg::CLevel_e8B24_mg() : CMiniGameLevel(kRow, kFit) {}

CLevel_e8B24_mg::~CLevel_e8B24_mg()
{
    m_draggedChip = nullptr;
    m_hoveredChip = nullptr;
    m_links.clear();
    m_chips.clear();
}

qorgame::Vec3f CLevel_e8B24_mg::ChipPosition(const SChip& chip)
{
    return chip.m_model != nullptr ? chip.m_model->GetPosition3D() : qorgame::Vec3f(0.0f, 0.0f, 0.0f);
}

void CLevel_e8B24_mg::ClearPlayState()
{
    m_draggedChip = nullptr;
    m_hoveredChip = nullptr;
    m_grabAngle = 0.0f;
    m_Phase = EPhase::Hover;
    m_isFadingRays = false;
    m_animTime = 0.0f;
}

void CLevel_e8B24_mg::OnBackStart()
{
    FitForTapMove();
    ClearPlayState();
    InitGame();
    SetAnchors({kRenderRecord}, EAnchorMatch::Folded, true);
}

void CLevel_e8B24_mg::InitGame()
{
    m_center = SChipsRaysTrack::Centre();
    m_radius = SChipsRaysTrack::Radius();
    m_chips.assign(SChipsRaysTrack::kChips, SChip());
    for (int32_t i = 0; i < SChipsRaysTrack::kChips; ++i)
    {
        SChip& chip = m_chips[static_cast<size_t>(i)];
        const int32_t number = i + 1;
        chip.m_model = GetModel(FormatName(L"s_e8b24fishka%.1i", number));
        chip.m_shadow = GetModel(FormatName(L"s_e8b24fishka%.1i_ten", number));
        chip.m_glow = GetModel(FormatName(L"s_e8b24fishka%.1i_zasvet", number));
        chip.m_zone = GetTriangle(FormatName(L"t_e8b24fishka%.1i", number));
        for (qorgame::CStaticObject3D* model : {chip.m_model, chip.m_shadow, chip.m_glow})
        {
            if (model != nullptr)
            {
                model->SetPositionY3D(0.0f);
            }
        }
        if (chip.m_zone != nullptr)
        {
            chip.m_zone->SetPositionY3D(0.0f);
            chip.m_zone->SetScale(0.84f, 1.0f, 0.84f);
        }
        const float angle = SChipsRaysTrack::AngleOf(ChipPosition(chip), m_center);
        chip.m_angle = angle;
        chip.m_homeAngle = angle;
        PlaceChip(chip, angle);
    }
    m_links.assign(SChipsRaysTrack::kRays, SLink());
    for (int32_t r = 0; r < SChipsRaysTrack::kRays; ++r)
    {
        SLink& link = m_links[static_cast<size_t>(r)];
        link.m_chipA = &m_chips[static_cast<size_t>(SChipsRaysTrack::kRayChips[r][0])];
        link.m_chipB = &m_chips[static_cast<size_t>(SChipsRaysTrack::kRayChips[r][1])];
        auto line = std::make_shared<qorgame::CStaticObject3D>();
        if (line->LoadModel(kModelFile, kLineModel, kModelFlags))
        {
            line->SetRender2D(false);
            line->SetScaleX(kLineWidth);
            line->SetAlpha(kLineAlpha);
            link.m_line = TrackOwnPiece(line);
        }
        UpdateLink(link);
        link.m_targetFrom = SChipsRaysTrack::TargetFrom(r);
        link.m_targetTo = SChipsRaysTrack::TargetTo(r);
    }
    if (IsPlayOpen())
    {
        ResetPositions();
        return;
    }
    // Solved before: the chips stay home, lit, and the rays are gone.
    m_Phase = EPhase::Finished;
    for (SChip& chip : m_chips)
    {
        chip.m_glowAlpha = kFullGlow;
    }
    for (SLink& link : m_links)
    {
        SetAlphaIfAny(link.m_line, 0.0f);
    }
}

void CLevel_e8B24_mg::ResetPositions()
{
    for (int32_t i = 0; i < static_cast<int32_t>(m_chips.size()); ++i)
    {
        SChip& chip = m_chips[static_cast<size_t>(i)];
        chip.m_angle = SChipsRaysTrack::kStartAngles[static_cast<size_t>(i)];
        PlaceChip(chip, chip.m_angle);
    }
    for (SLink& link : m_links)
    {
        UpdateLink(link);
    }
}

void CLevel_e8B24_mg::PlaceChip(SChip& chip, float angle)
{
    const qorgame::Vec3f at = SChipsRaysTrack::PointAt(angle, m_center, m_radius);
    for (qorgame::CStaticObject3D* model : {chip.m_model, chip.m_shadow, chip.m_glow})
    {
        PlaceIfAny(model, at);
    }
    PlaceIfAny(chip.m_zone, at);
}

void CLevel_e8B24_mg::UpdateLink(SLink& link)
{
    if (!link.m_line || link.m_chipA == nullptr || link.m_chipB == nullptr)
    {
        return;
    }
    const qorgame::Vec3f a = ChipPosition(*link.m_chipA);
    const qorgame::Vec3f d = qorgame::Sub(ChipPosition(*link.m_chipB), a);
    const float length = qorgame::VectorLength(d);
    link.m_line->SetPosition3D(a);
    // Two chips on one point give the line no direction; it keeps its last one, at length 0.
    if (length > 0.0f)
    {
        link.m_line->SetDirection3D(d);
    }
    link.m_line->SetScaleZ(length);
}

void CLevel_e8B24_mg::UpdateLinksOfDragged()
{
    for (SLink& link : m_links)
    {
        if (m_draggedChip != nullptr && (link.m_chipA == m_draggedChip || link.m_chipB == m_draggedChip))
        {
            UpdateLink(link);
        }
    }
}

void CLevel_e8B24_mg::OnReload()
{
    PlaySound(L"b24mg_reset");
    ClearPlayState();
    ResetPositions();
}

void CLevel_e8B24_mg::OnSkip()
{
    PlaySound(L"b24mg_skip");
    m_animTime = 0.0f;
    // A finished board stays finished (only the tween's clock restarts, as it always has).
    if (m_Phase != EPhase::Finished)
    {
        m_Phase = EPhase::Skipping;
    }
    for (SChip& chip : m_chips)
    {
        chip.m_fromAngle = chip.m_angle;
        chip.m_toAngle = chip.m_angle + SChipsRaysTrack::Wrap(chip.m_homeAngle - chip.m_angle);
    }
    AddReplayId();
}

bool CLevel_e8B24_mg::OnOtherAction(const std::wstring& name, int32_t mode)
{
    if (qorcore::FoldCase(name) == L"rays_off_b24_mg")
    {
        m_isFadingRays = true;
    }
    return true;
}

float CLevel_e8B24_mg::CursorAngle(qorgame::CMouseCursor* cursor)
{
    // The track lies in the scene's unscrolled space, so the pointer is carried there first.
    return SChipsRaysTrack::AngleOf(ToLocalPoint(CursorScenePoint(cursor)), m_center);
}

void CLevel_e8B24_mg::UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor)
{
    if (cursor == nullptr || m_chips.empty())
    {
        return;
    }
    if (m_Phase != EPhase::Finished)
    {
        m_hoveredChip = nullptr;
        if (m_Phase == EPhase::Skipping)
        {
            SkipStep(seconds);
        }
        else if (IsPlayOpen())
        {
            if (m_Phase == EPhase::Dragging)
            {
                DragStep(cursor);
            }
            else if (m_Phase == EPhase::Snapping)
            {
                SnapStep(seconds);
            }
            else
            {
                HoverTest(cursor);
            }
        }
        GlowStep(seconds);
        return;
    }
    if (!m_isFadingRays)
    {
        return;
    }
    m_animTime += seconds * kFadeRate;
    if (m_animTime < 1.0f)
    {
        for (SChip& chip : m_chips)
        {
            chip.m_glowAlpha = qorgame::StepUp(chip.m_glowAlpha, kFullGlow, seconds * kFadeGlowRate);
            SetAlphaIfAny(chip.m_glow, chip.m_glowAlpha);
        }
        for (SLink& link : m_links)
        {
            SetAlphaIfAny(link.m_line, 1.0f - m_animTime);
        }
        return;
    }
    for (SChip& chip : m_chips)
    {
        chip.m_glowAlpha = kFullGlow;
        SetAlphaIfAny(chip.m_glow, kFullGlow);
    }
    for (SLink& link : m_links)
    {
        SetAlphaIfAny(link.m_line, 0.0f);
    }
    m_isFadingRays = false;
}

void CLevel_e8B24_mg::HoverTest(qorgame::CMouseCursor* cursor)
{
    const qorgame::Vec3f at = CursorScenePoint(cursor);
    for (SChip& chip : m_chips)
    {
        if (chip.m_zone == nullptr || !chip.m_zone->PickOrthoPointY(at, 0))
        {
            continue;
        }
        m_hoveredChip = &chip;
        ShowClickCursor(cursor);
        if (IsClick())
        {
            PlaySound(L"b24mg_berem");
            m_grabAngle = CursorAngle(cursor);
            m_draggedChip = &chip;
            m_Phase = EPhase::Dragging;
        }
        return;
    }
}

void CLevel_e8B24_mg::DragStep(qorgame::CMouseCursor* cursor)
{
    if (m_draggedChip == nullptr)
    {
        m_Phase = EPhase::Hover;
        return;
    }
    SChip& chip = *m_draggedChip;
    const float d = CursorAngle(cursor) - m_grabAngle;
    if (IsHold())
    {
        ShowCursor(cursor, L"cur_vzat");
        PlaceChip(chip, chip.m_angle + d);
        UpdateLinksOfDragged();
        return;
    }
    PlaySound(L"b24mg_otpuskaem");
    PlaceChip(chip, chip.m_angle + d);
    chip.m_angle = SChipsRaysTrack::Wrap(chip.m_angle + d);
    UpdateLinksOfDragged();
    m_Phase = EPhase::Hover;
    SettleDrop();
}

void CLevel_e8B24_mg::SettleDrop()
{
    std::vector<float> angles;
    angles.reserve(m_chips.size());
    for (const SChip& chip : m_chips)
    {
        angles.push_back(chip.m_angle);
    }
    SChip& dropped = *m_draggedChip;
    const int32_t index = static_cast<int32_t>(m_draggedChip - m_chips.data());
    float to = 0.0f;
    if (!SChipsRaysTrack::SettleDrop(angles, index, m_minSpacing, to))
    {
        m_draggedChip = nullptr;
        CheckWin();
        return;
    }
    dropped.m_fromAngle = dropped.m_angle;
    dropped.m_toAngle = to;
    m_Phase = EPhase::Snapping;
    m_animTime = 0.0f;
}

void CLevel_e8B24_mg::SnapStep(float dt)
{
    if (m_draggedChip == nullptr)
    {
        m_Phase = EPhase::Hover;
        return;
    }
    SChip& chip = *m_draggedChip;
    m_animTime += dt * kSnapRate;
    if (m_animTime < 1.0f)
    {
        PlaceChip(chip, chip.m_fromAngle + SChipsRaysTrack::Wrap(chip.m_toAngle - chip.m_fromAngle) * m_animTime);
        UpdateLinksOfDragged();
        return;
    }
    PlaceChip(chip, chip.m_toAngle);
    chip.m_angle = SChipsRaysTrack::Wrap(chip.m_toAngle);
    UpdateLinksOfDragged();
    m_draggedChip = nullptr;
    m_Phase = EPhase::Hover;
    CheckWin();
}

void CLevel_e8B24_mg::SkipStep(float dt)
{
    m_animTime += dt * kSkipRate;
    const bool done = m_animTime >= 1.0f;
    for (SChip& chip : m_chips)
    {
        PlaceChip(chip, done ? chip.m_homeAngle : qorgame::LerpValue(chip.m_fromAngle, chip.m_toAngle, m_animTime));
    }
    for (SLink& link : m_links)
    {
        UpdateLink(link);
    }
    if (done)
    {
        m_animTime = 0.0f;
        m_Phase = EPhase::Finished;
    }
}

void CLevel_e8B24_mg::GlowStep(float dt)
{
    // A glow rises to its cap but never drops to a lower one: a dragged chip's full glow outlasts the hover.
    const float s = dt * kGlowRate;
    const bool touch = IsTouch();
    for (SChip& chip : m_chips)
    {
        if (touch)
        {
            chip.m_glowAlpha = m_Phase == EPhase::Skipping
                                   ? std::max(chip.m_glowAlpha, qorgame::StepUp(chip.m_glowAlpha, kFullGlow, s))
                                   : qorgame::StepDown(chip.m_glowAlpha, 0.0f, s);
        }
        else if (&chip == m_hoveredChip)
        {
            chip.m_glowAlpha = std::max(chip.m_glowAlpha, qorgame::StepUp(chip.m_glowAlpha, kHoverGlow, s));
        }
        else if (&chip == m_draggedChip)
        {
            chip.m_glowAlpha = std::max(chip.m_glowAlpha, qorgame::StepUp(chip.m_glowAlpha, kFullGlow, s));
        }
        else
        {
            chip.m_glowAlpha = qorgame::StepDown(chip.m_glowAlpha, 0.0f, s);
        }
        SetAlphaIfAny(chip.m_glow, chip.m_glowAlpha);
    }
}

void CLevel_e8B24_mg::CheckWin()
{
    if (m_chips.size() != SChipsRaysTrack::kChips)
    {
        return;
    }
    std::array<qorgame::Vec3f, SChipsRaysTrack::kChips> at{};
    for (int32_t i = 0; i < SChipsRaysTrack::kChips; ++i)
    {
        at[static_cast<size_t>(i)] = ChipPosition(m_chips[static_cast<size_t>(i)]);
    }
    if (!SChipsRaysTrack::IsSolved(at))
    {
        return;
    }
    m_animTime = 0.0f;
    RunWinAction();
    m_Phase = EPhase::Finished;
    AddReplayId();
}

void CLevel_e8B24_mg::RenderChip(SChip& chip)
{
    if (chip.m_isDrawn)
    {
        return;
    }
    chip.m_isDrawn = true;
    RenderIfAny(chip.m_model);
    if (chip.m_glow != nullptr && chip.m_glowAlpha != 0.0f)
    {
        chip.m_glow->Render();
    }
}

void CLevel_e8B24_mg::RenderAnchor(const SBackObject& record, size_t anchor)
{
    DrawRecord(record);
    for (SChip& chip : m_chips)
    {
        chip.m_isDrawn = false;
        RenderIfAny(chip.m_shadow);
    }
    auto joinsDragged = [&](const SLink& link)
    { return m_draggedChip != nullptr && (link.m_chipA == m_draggedChip || link.m_chipB == m_draggedChip); };
    // The dragged chip's rays and their other chips are held back, so that what moves lies on top.
    auto heldBack = [&](const SChip* chip)
    {
        return std::any_of(m_links.begin(), m_links.end(),
                           [&](const SLink& link)
                           { return joinsDragged(link) && (link.m_chipA == chip || link.m_chipB == chip); });
    };
    for (SLink& link : m_links)
    {
        if (!joinsDragged(link) && link.m_line)
        {
            link.m_line->Render();
        }
    }
    for (SLink& link : m_links)
    {
        if (joinsDragged(link))
        {
            continue;
        }
        for (SChip* chip : {link.m_chipA, link.m_chipB})
        {
            if (chip != nullptr && !heldBack(chip))
            {
                RenderChip(*chip);
            }
        }
    }
    for (SLink& link : m_links)
    {
        if (joinsDragged(link) && link.m_line)
        {
            link.m_line->Render();
        }
    }
    for (SLink& link : m_links)
    {
        if (!joinsDragged(link))
        {
            continue;
        }
        SChip* other = link.m_chipA == m_draggedChip ? link.m_chipB : link.m_chipA;
        if (other != nullptr)
        {
            RenderChip(*other);
        }
    }
    if (m_draggedChip != nullptr)
    {
        RenderChip(*m_draggedChip);
    }
}

void CLevel_e8B24_mg::ForgetSceneObjects()
{
    for (SChip& chip : m_chips)
    {
        chip.m_model = nullptr;
        chip.m_shadow = nullptr;
        chip.m_glow = nullptr;
        chip.m_zone = nullptr;
    }
}
