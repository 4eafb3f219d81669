// The light chips of back 36: the board built from the model file, the turns, the tracing and growth of the light,
// the fades, the skip's turn back and the drawing of chips, beams and markers.
#include "minigames/Level_e8B36_mg.h"

#include <algorithm>
#include <cmath>

#include "objects/GeometryMath.h"
#include "objects/MouseCursor.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "scene/BackObject.h"
#include "scene/SceneLinks.h"

namespace
{
constexpr float kLightChipsPi = 3.14159265f;
constexpr float kLightChipsTwoPi = 2.0f * kLightChipsPi;
constexpr float kLightChipsSixth = kLightChipsPi / 3.0f;

} // namespace

CLevel_e8B36_mg::CLevel_e8B36_mg() : CMiniGameLevel(kRow, kFit) {}

CLevel_e8B36_mg::~CLevel_e8B36_mg()
{
    m_crystalRays.clear();
    m_beams.clear();
    m_chips.clear();
}

CLevel_e8B36_mg::ModelPtr CLevel_e8B36_mg::MakeModel(const wchar_t* name)
{
    auto model = std::make_shared<qorgame::CStaticObject3D>();
    if (!model->LoadModel(kModelFile, name, kModelFlags))
    {
        return nullptr;
    }
    model->SetRender2D(false);
    return TrackOwnPiece(model);
}

qorgame::Vec3f CLevel_e8B36_mg::ChipCentre(int32_t chip) const
{
    qorgame::CTriangleObject3D* zone = m_chips[static_cast<size_t>(chip)].zone;
    return zone != nullptr ? zone->GetPosition3D() : qorgame::Vec3f(0.0f, 0.0f, 0.0f);
}

qorgame::Vec3f CLevel_e8B36_mg::CrystalPosition() const
{
    return m_crystal != nullptr ? m_crystal->GetPosition3D() : qorgame::Vec3f(0.0f, 0.0f, 0.0f);
}

void CLevel_e8B36_mg::OnBackStart()
{
    FitForTapMove();
    BuildBoard();
    SetAnchors({L"s_mg", L"s_kristall"}, EAnchorMatch::Folded, true);
}

void CLevel_e8B36_mg::BuildBoard()
{
    m_chips.assign(SLightChipsBoard::kChips, Chip());
    m_beams.assign(SLightChipsBoard::kBeams, Beam());
    for (int32_t i = 0; i < SLightChipsBoard::kChips; ++i)
    {
        Chip& chip = m_chips[static_cast<size_t>(i)];
        chip.chip = MakeModel(L"s_fishka");
        chip.highlight = MakeModel(L"s_fishka1_selekt");
        chip.hub = MakeModel(L"s_fishka1_lynka");
        chip.hubGlow = MakeModel(L"s_fishka1_lynka_lysh");
        chip.lines.assign(SLightChipsBoard::kSides, nullptr);
        chip.lineGlows.assign(SLightChipsBoard::kSides, nullptr);
        chip.markers.assign(SLightChipsBoard::kSides, nullptr);
        chip.zone =
            GetTriangle(FormatName(L"tm_e8b36_mg_fishka_%.1d", SLightChipsBoard::kTable[static_cast<size_t>(i)].zone));
        for (int32_t j = 0; j < SLightChipsBoard::kSides; ++j)
        {
            chip.lines[static_cast<size_t>(j)] = MakeModel(FormatName(L"s_fishka1_lynka%.1d", kLineNumbers[j]).c_str());
            chip.lineGlows[static_cast<size_t>(j)] = MakeModel(FormatName(L"s_fishka1_lynka%.1d_lysh", j + 1).c_str());
            ModelPtr marker = MakeModel(L"a_lyshik2");
            if (marker)
            {
                marker->SetAngleAxisY(SLightChipsBoard::SideAngle(j));
            }
            chip.markers[static_cast<size_t>(j)] = marker;
        }
        if (chip.zone == nullptr)
        {
            continue;
        }
        const qorgame::Vec3f centre = chip.zone->GetPosition3D();
        for (const ModelPtr& model : {chip.chip, chip.highlight, chip.hub, chip.hubGlow})
        {
            PlaceIfAny(model, centre);
        }
        for (const std::vector<ModelPtr>* side : {&chip.lines, &chip.lineGlows, &chip.markers})
        {
            for (const ModelPtr& model : *side)
            {
                PlaceIfAny(model, centre);
            }
        }
    }
    m_gates[0] = GetModel(L"s_vorota_2");
    m_gates[1] = GetModel(L"s_vorota_1");
    for (Beam& beam : m_beams)
    {
        beam.beam = MakeModel(L"s_tetstyrka");
        beam.deadEnd = MakeModel(L"a_lyshik1");
        if (beam.beam)
        {
            const qormath::AABBox3<float> box = beam.beam->GetAABBox(qorgame::kBoxLocal);
            beam.width = std::fabs(box.vMax.x - box.vMin.x);
            beam.beam->SetScaleZ(kBeamScaleZ);
        }
    }
    for (int32_t gate = 0; gate < SLightChipsBoard::kGateBeams; ++gate)
    {
        Beam& beam = m_beams[static_cast<size_t>(gate)];
        if (m_gates[gate] != nullptr)
        {
            beam.start = m_gates[gate]->GetPosition3D();
        }
        beam.end = ChipCentre(SLightChipsBoard::kStartChips[static_cast<size_t>(gate)]);
        beam.target = beam.end;
    }
    m_crystal = GetModel(L"s_kristall");
    m_crystalRays.assign(SLightChipsBoard::kSides, nullptr);
    for (int32_t j = 0; j < SLightChipsBoard::kSides; ++j)
    {
        ModelPtr ray = MakeModel(L"a_lyshik3");
        if (ray)
        {
            ray->SetAngleAxisY(SLightChipsBoard::SideAngle(j));
        }
        m_crystalRays[static_cast<size_t>(j)] = ray;
    }
    ResetBoard();
}

void CLevel_e8B36_mg::ResetBoard()
{
    m_autoSolving = false;
    m_turning = false;
    m_raysGrowing = false;
    m_tweenTime = 0.0f;
    m_turnProgress = 0.0f;
    m_previousProgress = 0.0f;
    m_selected = -1;
    m_board.Reset();
    for (int32_t i = 0; i < static_cast<int32_t>(m_chips.size()); ++i)
    {
        Chip& chip = m_chips[static_cast<size_t>(i)];
        chip.highlightAlpha = 0.0f;
        SetAlphaIfAny(chip.highlight, 0.0f);
        chip.shownLines = SLightChipsBoard::kTable[static_cast<size_t>(i)].solvedLines;
        chip.hovered = false;
        SetGlow(chip, 0.0f);
        chip.angle = 0.0f;
        chip.targetAngle = 0.0f;
        SetChipAngle(chip, 0.0f);
    }
    if (IsPlayOpen())
    {
        ScrambleBoard();
        TraceRays();
    }
}

void CLevel_e8B36_mg::ScrambleBoard()
{
    for (const int32_t index : SLightChipsBoard::kScramble)
    {
        Chip& chip = m_chips[static_cast<size_t>(index)];
        chip.targetAngle = NextTurnAngle(chip.angle, kLightChipsSixth);
        SetChipAngle(chip, chip.targetAngle);
        chip.angle = chip.targetAngle;
        m_board.TurnChip(index);
    }
}

void CLevel_e8B36_mg::TraceRays()
{
    if (!m_board.Trace())
    {
        // The light never settled: the board solves itself instead of tracing forever.
        m_autoSolving = true;
        RunAction(L"a_skip", 0, nullptr, static_cast<uint32_t>(-1), nullptr);
        return;
    }
    if (!m_board.spread)
    {
        return;
    }
    m_raysGrowing = true;
    for (const int32_t index : m_board.previous)
    {
        Beam& beam = m_beams[static_cast<size_t>(index)];
        const int32_t from = m_board.beamFrom[static_cast<size_t>(index)];
        const int32_t to = m_board.beamTo[static_cast<size_t>(index)];
        beam.start = ChipCentre(from);
        beam.target = to == SLightChipsBoard::kCrystal ? CrystalPosition() : ChipCentre(to);
        const bool grows = std::find(m_board.growing.begin(), m_board.growing.end(), index) != m_board.growing.end();
        beam.end = grows ? beam.start : beam.target;
        if (grows && !m_autoSolving)
        {
            PlaySound(L"b36mg_luchik_poyavlyaetsya");
        }
        PlaceBeam(beam);
    }
}

void CLevel_e8B36_mg::EndGrowth()
{
    for (const int32_t index : m_board.growing)
    {
        Beam& beam = m_beams[static_cast<size_t>(index)];
        beam.end = beam.target;
    }
    m_tweenTime = 0.0f;
    m_board.growing.clear();
    m_raysGrowing = false;
}

void CLevel_e8B36_mg::UpdateRayGrowth(float dt)
{
    if (!m_autoSolving)
    {
        m_tweenTime += kGrowRate * dt;
    }
    if (m_tweenTime < 1.0f)
    {
        for (const int32_t index : m_board.growing)
        {
            Beam& beam = m_beams[static_cast<size_t>(index)];
            beam.end = qorgame::Lerp(beam.start, beam.target, m_tweenTime);
        }
        return;
    }
    const bool solvedNow = !m_autoSolving && m_board.IsSolved();
    EndGrowth();
    if (solvedNow)
    {
        RunWinAction();
        AddReplayId();
    }
}

void CLevel_e8B36_mg::UpdateRotation(float dt)
{
    if (m_selected < 0 || m_selected >= static_cast<int32_t>(m_chips.size()))
    {
        m_turning = false;
        return;
    }
    Chip& chip = m_chips[static_cast<size_t>(m_selected)];
    m_tweenTime += kTurnRate * dt;
    if (m_tweenTime < 1.0f)
    {
        m_turnProgress = m_tweenTime * kLightChipsSixth;
        const float step = m_turnProgress - m_previousProgress;
        RotateChipBy(chip, step);
        chip.angle += step;
        m_previousProgress = m_turnProgress;
        return;
    }
    SetChipAngle(chip, chip.targetAngle);
    chip.angle = chip.targetAngle;
    m_turning = false;
    m_tweenTime = 0.0f;
    m_turnProgress = 0.0f;
    m_previousProgress = 0.0f;
    m_board.TurnChip(m_selected);
    m_board.growing.clear();
    TraceRays();
    m_selected = -1;
}

void CLevel_e8B36_mg::HandleInput(qorgame::CMouseCursor* cursor)
{
    m_selected = -1;
    const qorgame::Vec3f at = CursorLocalPoint(cursor);
    bool taken = false;
    for (int32_t i = 0; i < static_cast<int32_t>(m_chips.size()); ++i)
    {
        Chip& chip = m_chips[static_cast<size_t>(i)];
        if (chip.zone == nullptr)
        {
            continue;
        }
        const qorgame::Vec3f centre = chip.zone->GetPosition3D();
        if (qorgame::FlatDistance(at, centre) > kReach)
        {
            chip.hovered = false;
            continue;
        }
        chip.hovered = !IsTouch();
        // Reaches of neighbouring chips touch; only the first chip in reach takes the click, so no other keeps a
        // target angle it never turns to.
        if (!taken && IsClick())
        {
            taken = true;
            m_selected = i;
            chip.targetAngle = NextTurnAngle(chip.targetAngle, kLightChipsSixth);
            m_turning = true;
            if (!m_autoSolving)
            {
                PlaySound(L"b36mg_krutim");
            }
            SetGlow(chip, 0.0f);
        }
    }
}

void CLevel_e8B36_mg::SetGlow(Chip& chip, float alpha)
{
    chip.glowAlpha = alpha;
    SetAlphaIfAny(chip.hubGlow, alpha);
    for (const ModelPtr& glow : chip.lineGlows)
    {
        SetAlphaIfAny(glow, alpha);
    }
}

void CLevel_e8B36_mg::UpdateFades(float dt)
{
    for (int32_t i = 0; i < static_cast<int32_t>(m_chips.size()); ++i)
    {
        Chip& chip = m_chips[static_cast<size_t>(i)];
        const bool lit = m_board.lit[static_cast<size_t>(i)];
        chip.highlightAlpha =
            qorgame::StepToward(chip.highlightAlpha, lit || chip.hovered ? 1.0f : 0.0f, kHighlightRate * dt);
        SetAlphaIfAny(chip.highlight, chip.highlightAlpha);
        SetGlow(chip, qorgame::StepToward(chip.glowAlpha, lit ? 1.0f : 0.0f, kGlowRate * dt));
    }
}

void CLevel_e8B36_mg::PlaceBeam(Beam& beam)
{
    const float dx = beam.end.x - beam.start.x;
    const float dz = beam.end.z - beam.start.z;
    const float length = qorgame::Distance(beam.end, beam.start);
    const float scale = beam.width > 0.0f ? length / beam.width : 0.0f;
    qorgame::Vec3f direction(1.0f, 0.0f, 0.0f);
    if (length > 0.0f)
    {
        direction = qorgame::Vec3f(dx / length, 0.0f, dz / length);
    }
    // The models run along their x; their direction (z) is a quarter turn from the beam.
    const qorgame::Vec3f handed(-direction.z, 0.0f, direction.x);
    for (const ModelPtr& model : {beam.beam, beam.deadEnd})
    {
        if (model)
        {
            model->SetPosition3D(beam.start);
            model->SetDirection3D(handed);
            model->SetScaleX(scale);
        }
    }
}

void CLevel_e8B36_mg::PlaceOpenBeams()
{
    for (int32_t i = 0; i < static_cast<int32_t>(m_beams.size()); ++i)
    {
        if (m_board.open[static_cast<size_t>(i)])
        {
            PlaceBeam(m_beams[static_cast<size_t>(i)]);
        }
    }
}

void CLevel_e8B36_mg::RotateChipBy(Chip& chip, float angle)
{
    for (const ModelPtr& model : {chip.chip, chip.highlight})
    {
        if (model)
        {
            model->RotateAxisY(angle);
        }
    }
    for (const std::vector<ModelPtr>* side : {&chip.lines, &chip.lineGlows})
    {
        for (const ModelPtr& model : *side)
        {
            if (model)
            {
                model->RotateAxisY(angle);
            }
        }
    }
}

void CLevel_e8B36_mg::SetChipAngle(Chip& chip, float angle)
{
    for (const ModelPtr& model : {chip.chip, chip.highlight, chip.hub})
    {
        if (model)
        {
            model->SetAngleAxisY(angle);
        }
    }
    for (const std::vector<ModelPtr>* side : {&chip.lines, &chip.lineGlows})
    {
        for (const ModelPtr& model : *side)
        {
            if (model)
            {
                model->SetAngleAxisY(angle);
            }
        }
    }
}

void CLevel_e8B36_mg::OnSkip()
{
    // A growth still running ends at once: while auto-solving its time stands still, and the skip sets it to 0.
    if (m_raysGrowing)
    {
        EndGrowth();
    }
    m_board.ClearMarks();
    m_autoSolving = true;
    for (int32_t i = 0; i < static_cast<int32_t>(m_chips.size()); ++i)
    {
        Chip& chip = m_chips[static_cast<size_t>(i)];
        chip.skipTurnDone = 0.0f;
        chip.targetAngle = 0.0f;
        chip.skipTurnTotal = chip.angle > 0.0f ? std::fabs(kLightChipsTwoPi - chip.angle) : 0.0f;
        SetGlow(chip, 0.0f);
        chip.shownLines = SLightChipsBoard::kTable[static_cast<size_t>(i)].solvedLines;
        m_board.lines[static_cast<size_t>(i)] = chip.shownLines;
    }
    m_tweenTime = 0.0f;
    AddReplayId();
}

void CLevel_e8B36_mg::OnReload()
{
    PlaySound(L"b36mg_reset");
    ResetBoard();
}

void CLevel_e8B36_mg::UpdateSkipTurn(float dt)
{
    m_tweenTime += kSkipRate * dt;
    if (m_tweenTime < 1.0f)
    {
        for (Chip& chip : m_chips)
        {
            if (chip.angle == chip.targetAngle)
            {
                continue;
            }
            const float step = chip.skipTurnTotal * m_tweenTime - chip.skipTurnDone;
            RotateChipBy(chip, step);
            chip.angle += step;
            chip.skipTurnDone = chip.skipTurnTotal * m_tweenTime;
        }
        return;
    }
    for (Chip& chip : m_chips)
    {
        SetChipAngle(chip, chip.targetAngle);
        chip.angle = chip.targetAngle;
    }
    TraceRays();
}

void CLevel_e8B36_mg::ShowNotActiveTip(qorgame::CMouseCursor* cursor)
{
    CScenePanelLink* panel = GetSceneGamePanel();
    if (!IsClick() || panel == nullptr || panel->CapturesCursor(cursor, 1, 1, 1))
    {
        return;
    }
    ShowTips(GetLogicValue(L"find", L"first_open_zapiska_e8b36r3") == 1 ? L"tt_e8b36_mg_not_active2"
                                                                        : L"tt_e8b36_mg_not_active");
}

void CLevel_e8B36_mg::UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor)
{
    if (cursor == nullptr || m_chips.empty())
    {
        return;
    }
    const int32_t value = GetGatingValue();
    if (value == 1 && m_autoSolving)
    {
        if (m_raysGrowing)
        {
            UpdateRayGrowth(seconds);
        }
        else
        {
            UpdateSkipTurn(seconds);
        }
        UpdateFades(seconds);
        PlaceOpenBeams();
        return;
    }
    if (value == 1)
    {
        if (m_raysGrowing)
        {
            UpdateRayGrowth(seconds);
        }
        else if (m_turning)
        {
            UpdateRotation(seconds);
        }
        else
        {
            HandleInput(cursor);
        }
        if (!m_turning)
        {
            UpdateFades(seconds);
        }
        PlaceOpenBeams();
        return;
    }
    if (value != 3)
    {
        ShowNotActiveTip(cursor);
    }
}

void CLevel_e8B36_mg::RenderAnchor(const SBackObject& record, size_t anchor)
{
    DrawRecord(record);
    auto draw = [](const ModelPtr& model) { RenderIfAny(model); };
    auto drawCrystalRays = [&]
    {
        for (int32_t j = 0; j < static_cast<int32_t>(m_crystalRays.size()); ++j)
        {
            if (SLightChipsBoard::Has(m_board.crystalSides, j))
            {
                draw(m_crystalRays[static_cast<size_t>(j)]);
            }
        }
    };
    if (anchor == 1)
    {
        drawCrystalRays();
        return;
    }
    for (int32_t i = 0; i < static_cast<int32_t>(m_beams.size()); ++i)
    {
        if (m_board.open[static_cast<size_t>(i)] && !m_board.IsDeadEnd(i))
        {
            draw(m_beams[static_cast<size_t>(i)].beam);
        }
    }
    for (const int32_t index : m_board.deadEnds)
    {
        const Beam& beam = m_beams[static_cast<size_t>(index)];
        if (m_board.open[static_cast<size_t>(index)] && beam.beam)
        {
            draw(beam.deadEnd);
        }
    }
    auto drawMarkers = [&](int32_t i)
    {
        const Chip& chip = m_chips[static_cast<size_t>(i)];
        for (int32_t j = 0; j < SLightChipsBoard::kSides; ++j)
        {
            if (SLightChipsBoard::Has(m_board.blocked[static_cast<size_t>(i)], j))
            {
                draw(chip.markers[static_cast<size_t>(j)]);
            }
        }
    };
    for (int32_t i = 0; i < static_cast<int32_t>(m_chips.size()); ++i)
    {
        const Chip& chip = m_chips[static_cast<size_t>(i)];
        draw(chip.chip);
        for (int32_t j = 0; j < SLightChipsBoard::kSides; ++j)
        {
            if (SLightChipsBoard::Has(chip.shownLines, j))
            {
                draw(chip.lines[static_cast<size_t>(j)]);
                draw(chip.lineGlows[static_cast<size_t>(j)]);
            }
        }
        draw(chip.hub);
        drawMarkers(i);
    }
    for (const Chip& chip : m_chips)
    {
        draw(chip.hubGlow);
        draw(chip.highlight);
    }
    for (int32_t i = 0; i < static_cast<int32_t>(m_chips.size()); ++i)
    {
        drawMarkers(i);
    }
    drawCrystalRays();
}

void CLevel_e8B36_mg::ForgetSceneObjects()
{
    for (Chip& chip : m_chips)
    {
        chip.zone = nullptr;
    }
    m_crystal = nullptr;
    m_gates[0] = nullptr;
    m_gates[1] = nullptr;
}
