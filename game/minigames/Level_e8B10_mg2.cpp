// The knobs and chip circles of back 10: the parts' turns, the buttons, the win and the drawing.
#include "minigames/Level_e8B10_mg2.h"

#include <cmath>
#include <numbers>

#include "objects/GeometryMath.h"
#include "objects/MouseCursor.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "scene/BackObject.h"

namespace
{
constexpr float kKnobsPi = std::numbers::pi_v<float>;
constexpr float kKnobsTwoPi = 2.0f * std::numbers::pi_v<float>;

struct SKnobsPartNames
{
    const wchar_t* zone;
    const wchar_t* highlight;
    std::array<const wchar_t*, 2> decorations;
};
constexpr SKnobsPartNames kKnobsPartNames[SKnobsBoard::kParts] = {
    {L"tm_krutilka3", L"s_selectkrutilka3", {L"s_selectkrutilka3", L"s_poloca2"}},
    {L"tm_strelkaselect", L"s_strelkaselect1", {nullptr, nullptr}},
    {L"tm_krutilka1", L"s_selectkrutilka1", {L"s_selectkrutilka1", L"s_zvezda1"}},
    {L"tm_krutilka2", L"s_selectkrutilka2", {L"s_selectkrutilka2", L"s_zvezda2"}},
};
} // namespace

// --- Parts.

CLevel_e8B10_mg2::Part::Part(CLevel_e8B10_mg2& scene, int32_t part, float speed)
    : m_slots(SKnobsBoard::SlotsOf(part)), m_speed(speed), m_Scene(scene), m_iPart(part)
{
}

int32_t CLevel_e8B10_mg2::Part::Index() const
{
    return m_Scene.m_Board.index[m_iPart];
}

bool CLevel_e8B10_mg2::Part::Approach(float target, float seconds)
{
    m_angle = qorgame::StepToward(m_angle, target, seconds * m_speed);
    if (m_angle != target)
    {
        return false;
    }
    m_Scene.m_pTurning = nullptr;
    return true;
}

void CLevel_e8B10_mg2::Part::TurnDecorations()
{
    for (qorgame::CStaticObject3D* decoration : m_decorations)
    {
        if (decoration != nullptr)
        {
            decoration->SetAngleAxisY(m_angle);
        }
    }
}

qorgame::CStaticObject3D* CLevel_e8B10_mg2::Part::ChipOf(int32_t slot) const
{
    const int32_t chip = m_Scene.m_Board.chipAt[slot];
    return chip >= 0 ? m_Scene.m_chips[chip] : nullptr;
}

void CLevel_e8B10_mg2::Circle::PlaceChips()
{
    const float offset = m_angle - static_cast<float>(Index()) * m_angleStep;
    for (size_t i = 0; i < m_slots.size(); ++i)
    {
        if (qorgame::CStaticObject3D* chip = ChipOf(m_slots[i]))
        {
            const float m = static_cast<float>(i) * m_angleStep + offset;
            chip->SetPosition3D({m_centre.x - m_radius * std::sin(m), m_centre.y, m_centre.z + m_radius * std::cos(m)});
        }
    }
}

void CLevel_e8B10_mg2::Circle::Reset()
{
    m_angle = 0.0f;
    m_angleStep = kKnobsTwoPi / static_cast<float>(SKnobsBoard::kCircleIndices);
    TurnDecorations();
    PlaceChips();
}

void CLevel_e8B10_mg2::Circle::StepForward()
{
    m_Scene.m_Board.StepForward(m_iPart);
    m_Scene.m_pTurning = this;
    if (Index() == 0 && m_angle > kKnobsPi)
    {
        m_angle -= kKnobsTwoPi;
    }
}

void CLevel_e8B10_mg2::Circle::StepBack()
{
    const bool wraps = Index() == 0;
    m_Scene.m_Board.StepBack(m_iPart);
    m_Scene.m_pTurning = this;
    if (wraps && m_angle < kKnobsPi)
    {
        m_angle += kKnobsTwoPi;
    }
}

void CLevel_e8B10_mg2::Circle::Update(float seconds, qorgame::CMouseCursor*)
{
    if (m_Scene.m_pTurning != this)
    {
        return;
    }
    const float target = Index() == 0 && m_angle > kKnobsPi ? kKnobsTwoPi : static_cast<float>(Index()) * m_angleStep;
    if (m_angle == target)
    {
        m_Scene.m_pTurning = nullptr;
        return;
    }
    Approach(target, seconds);
    TurnDecorations();
    PlaceChips();
}

void CLevel_e8B10_mg2::Cross::Reset()
{
    m_angle = 0.0f;
    TurnDecorations();
}

void CLevel_e8B10_mg2::Cross::StepForward()
{
    const int32_t before = Index();
    m_Scene.m_pTurning = this;
    m_Scene.m_Board.StepForward(m_iPart);
    if (Index() < before && m_angle >= kKnobsPi)
    {
        m_angle -= kKnobsTwoPi;
    }
}

void CLevel_e8B10_mg2::Cross::StepBack()
{
    const int32_t before = Index();
    m_Scene.m_pTurning = this;
    m_Scene.m_Board.StepBack(m_iPart);
    if (Index() > before && m_angle < kKnobsPi)
    {
        m_angle += kKnobsTwoPi;
    }
}

void CLevel_e8B10_mg2::Cross::Update(float seconds, qorgame::CMouseCursor*)
{
    if (m_Scene.m_pTurning != this)
    {
        return;
    }
    const float target =
        Index() == 0 && m_angle > kKnobsPi ? kKnobsTwoPi : static_cast<float>(Index()) * kKnobsPi / 2.0f;
    if (m_angle == target)
    {
        m_Scene.m_pTurning = nullptr;
    }
    else
    {
        Approach(target, seconds);
    }
    TurnDecorations();
    const float c = std::cos(m_angle);
    const float s = std::sin(m_angle);
    for (int32_t i = 0; i < static_cast<int32_t>(m_offsets.size()); ++i)
    {
        qorgame::CStaticObject3D* chip = ChipOf(SKnobsBoard::CrossSlotAt(m_iPart, i, Index()));
        if (chip == nullptr)
        {
            continue;
        }
        const qorgame::Vec3f& o = m_offsets[static_cast<size_t>(i)];
        chip->SetPosition3D(
            {m_centre.x + c * o.x - s * o.z, m_centre.y + o.y, m_centre.z + m_zScale * (c * o.z + s * o.x)});
    }
}

// --- The scene.

CLevel_e8B10_mg2::CLevel_e8B10_mg2()
    : CMiniGameLevel(kRow, kFit), m_crosses{{{*this, 0, 2.0f * kKnobsTwoPi, 1.0f}, {*this, 1, kKnobsTwoPi, 0.7f}}},
      m_circles{{{*this, 2, kKnobsTwoPi}, {*this, 3, kKnobsTwoPi}}}
{
    m_parts = {&m_crosses[0], &m_crosses[1], &m_circles[0], &m_circles[1]};
    m_crosses[0].m_centre = {-6.0f, 0.0f, 68.0f};
    m_crosses[1].m_centre = {-6.0f, 0.0f, 68.0f};
    m_circles[0].m_centre = {-270.0f, 0.0f, 68.0f};
    m_circles[1].m_centre = {258.0f, 0.0f, 68.0f};
    for (Circle& circle : m_circles)
    {
        circle.m_radius = kCircleRadius;
    }
    m_Board.chipAt.fill(-1);
}

CLevel_e8B10_mg2::~CLevel_e8B10_mg2() = default;

void CLevel_e8B10_mg2::ResetPuzzle(bool scramble)
{
    m_pTurning = nullptr;
    m_Board.Reset();
    for (Part* part : m_parts)
    {
        part->Reset();
    }
    if (scramble)
    {
        for (int32_t part : {3, 2, 1, 0})
        {
            m_parts[part]->StepForward();
            m_parts[part]->Update(1.0f, nullptr);
        }
    }
}

void CLevel_e8B10_mg2::OnBackStart()
{
    FitForTapMove();
    SetAnchors({L"a_puhletaet_01"}, EAnchorMatch::Folded, true);
    for (int32_t part = 0; part < SKnobsBoard::kParts; ++part)
    {
        Part& p = *m_parts[part];
        p.m_decorations.clear();
        for (const wchar_t* name : kKnobsPartNames[part].decorations)
        {
            if (name != nullptr)
            {
                p.m_decorations.push_back(GetModel(name));
            }
        }
        SButton& button = m_buttons[part];
        button = SButton();
        button.m_zone = GetTriangle(kKnobsPartNames[part].zone);
        button.m_highlight = GetModel(kKnobsPartNames[part].highlight);
    }
    for (int32_t slot = 0; slot < SKnobsBoard::kSlots; ++slot)
    {
        m_chips[slot] = GetModel(FormatName(L"s_fishka%i", SKnobsBoard::kChipNumbers[slot]));
        if (m_chips[slot] != nullptr)
        {
            m_chips[slot]->SetRender2D(false);
            m_chips[slot]->SavePos();
        }
    }
    // The crosses take their shape from where the chips stand in the scene file.
    for (Cross& cross : m_crosses)
    {
        cross.m_offsets.clear();
        for (int32_t slot : cross.m_slots)
        {
            const qorgame::Vec3f p = m_chips[slot] != nullptr ? m_chips[slot]->GetPosition3D() : qorgame::Vec3f();
            cross.m_offsets.push_back(
                {p.x - cross.m_centre.x, p.y - cross.m_centre.y, (p.z - cross.m_centre.z) / cross.m_zScale});
        }
    }
    ResetPuzzle(true);
    m_trialTurnRunning = false;
    m_active = IsPlayOpen();
    m_trialTurns = m_active ? 0 : kTrialTurns;
}

void CLevel_e8B10_mg2::OnReload()
{
    PlaySound(L"b10mg2_reset");
    ResetPuzzle(true);
}

void CLevel_e8B10_mg2::OnSkip()
{
    PlaySound(L"b10mg2_skip");
    ResetPuzzle(false);
    // The board now stands solved: without this the next frame's win test would run the win action, which a skip
    // never does.
    m_active = false;
    m_trialTurns = 0;
    AddReplayId();
}

bool CLevel_e8B10_mg2::UpdateInput(float seconds, qorgame::CMouseCursor* cursor)
{
    if (m_pTurning != nullptr || (!m_active && m_trialTurns == 0))
    {
        cursor = nullptr;
    }
    const qorgame::Vec3f scene = CursorScenePoint(cursor);
    for (int32_t c = 0; c < SKnobsBoard::kParts; ++c)
    {
        SButton& button = m_buttons[c];
        button.m_hover = false;
        if (cursor == nullptr)
        {
            continue;
        }
        if (button.m_zone != nullptr && button.m_zone->PickOrthoPointY(scene, 0))
        {
            button.m_hover = true;
            if (button.m_pressed)
            {
                if (IsRelease())
                {
                    PlaySound(L"16_Otpuskaem_knopku");
                    button.m_pressed = false;
                    button.m_hover = false;
                    m_parts[c]->StepBack();
                    PlaySound(L"b10mg2_nazhatie_knopki_strelka_krestik");
                    PlaySound(c == 1 ? L"b10mg2_nazhimaem_strelku" : L"b10mg2_nazhimaem_krestik");
                    cursor = nullptr;
                }
            }
            else
            {
                if (!IsTouch())
                {
                    ShowClickCursor(cursor);
                }
                if (IsClick())
                {
                    PlaySound(L"16_Nazhimaem_na_knopku");
                    button.m_pressed = true;
                }
            }
        }
        else if (button.m_pressed && IsRelease())
        {
            // A release elsewhere cancels the press.
            button.m_pressed = false;
        }
    }
    for (Part* part : m_parts)
    {
        part->Update(seconds, cursor);
    }
    if (!m_active)
    {
        if (m_pTurning != nullptr)
        {
            m_trialTurnRunning = m_trialTurns != 0;
        }
        else if (m_trialTurnRunning)
        {
            --m_trialTurns;
            m_trialTurnRunning = false;
        }
        return false;
    }
    if (m_pTurning == nullptr && m_Board.IsSolved())
    {
        m_active = false;
        return true;
    }
    return false;
}

void CLevel_e8B10_mg2::UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor)
{
    if (UpdateInput(seconds, cursor))
    {
        RunWinAction();
        AddReplayId();
    }
}

void CLevel_e8B10_mg2::RenderAnchor(const SBackObject& record, size_t anchor)
{
    if (!IsTouch())
    {
        for (const SButton& button : m_buttons)
        {
            if (button.m_hover && !button.m_pressed && button.m_highlight != nullptr)
            {
                button.m_highlight->SetAlpha(1.0f);
                button.m_highlight->Render();
            }
        }
    }
    if (m_pTurning == nullptr)
    {
        for (int32_t slot = 0; slot < SKnobsBoard::kSlots; ++slot)
        {
            if (m_Board.IsHome(slot) && m_chips[slot] != nullptr)
            {
                m_chips[slot]->RenderAsOverlay(kOverlayAlpha);
            }
        }
    }
    DrawRecord(record);
}

void CLevel_e8B10_mg2::ForgetSceneObjects()
{
    m_pTurning = nullptr;
    for (Part* part : m_parts)
    {
        part->m_decorations.clear();
    }
    m_buttons = {};
    m_chips = {};
}
