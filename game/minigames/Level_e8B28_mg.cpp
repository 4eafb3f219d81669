// The footprints in the sand of back 28: the field's cells and rays, the walker and its sand, input, the walk, the
// skip's demonstration, the fades, the win, the note at the screen's corner and the drawing at the sand record.
#include "minigames/Level_e8B28_mg.h"

#include <numbers>

#include "app/AppScreenEdges.h"
#include "core/TextCase.h"
#include "effects/SimpleFrameAnim.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "particles/ParticleEffect.h"
#include "scene/BackObject.h"
#include "sound/GameSoundSystem.h"

namespace
{
// The row and column steps of the eight directions.
constexpr int32_t kSandRowStep[CLevel_e8B28_mg::kDirections] = {1, 1, 0, -1, -1, -1, 0, 1};
constexpr int32_t kSandColumnStep[CLevel_e8B28_mg::kDirections] = {0, -1, -1, -1, 0, 1, 1, 1};

std::shared_ptr<qorgame::CStaticObject3D> LoadSandPicture(const wchar_t* name)
{
    auto picture = std::make_shared<qorgame::CStaticObject3D>();
    if (!picture->LoadModel(CLevel_e8B28_mg::kModelFile, name, CLevel_e8B28_mg::kModelFlags))
    {
        return nullptr;
    }
    picture->SetRender2D(false);
    return picture;
}

qorgame::CGameSoundSystem* SandSounds()
{
    return qorgame::CGlobalGameSoundSystemGetInstance();
}
} // namespace

CLevel_e8B28_mg::CLevel_e8B28_mg() : CMiniGameLevel(kRow, kFit) {}

CLevel_e8B28_mg::~CLevel_e8B28_mg()
{
    m_cells.clear();
    m_walker.clear();
    m_footprints.clear();
    m_rays.clear();
    m_path.clear();
}

int32_t CLevel_e8B28_mg::Neighbour(int32_t cell, int32_t direction)
{
    if (cell < 0 || cell >= kCells || direction < 0 || direction >= kDirections)
    {
        return -1;
    }
    const int32_t row = cell / kColumns + kSandRowStep[direction];
    const int32_t column = cell % kColumns + kSandColumnStep[direction];
    if (row < 0 || row >= kRows || column < 0 || column >= kColumns)
    {
        return -1;
    }
    return row * kColumns + column;
}

const wchar_t* CLevel_e8B28_mg::FootprintModel(int32_t direction)
{
    static const wchar_t* const kModels[kDirections] = {L"s_sledi_01", L"s_sledi_02", L"s_sledi_04", L"s_sledi_03",
                                                        L"s_sledi_01", L"s_sledi_02", L"s_sledi_04", L"s_sledi_03"};
    return direction >= 0 && direction < kDirections ? kModels[direction] : kModels[0];
}

bool CLevel_e8B28_mg::FootprintTurned(int32_t direction)
{
    return direction >= 2 && direction <= 5;
}

// --- Start and reset

void CLevel_e8B28_mg::OnBackStart()
{
    FitForTapMove();
    InitBoard();
    SetAnchors({L"s_e8back_28_mg"}, EAnchorMatch::Folded, true);
    ReInitChangeFov();
}

void CLevel_e8B28_mg::InitBoard()
{
    m_cells.resize(kCells);
    m_walker.resize(1);
    m_note = GetModel(L"s_zapiska_smal");
    m_noteZone = GetTriangle(L"tm_e8b28podskazkaobelisk_opn");
    for (int32_t i = 0; i < kCells; ++i)
    {
        SCell& cell = m_cells[static_cast<size_t>(i)];
        cell.m_zone = LoadOwnPiece<qorgame::CTriangleObject3D>(kZoneFile, L"t_place_01", 9);
        SetRender2DIfAny(cell.m_zone, false);
        cell.m_highlight = TrackOwnPiece(LoadSandPicture(L"s_put_select"));
        cell.m_dot = TrackOwnPiece(LoadSandPicture(L"s_put_dot"));
        cell.m_neighbours.resize(kDirections);
        for (int32_t d = 0; d < kDirections; ++d)
        {
            cell.m_neighbours[static_cast<size_t>(d)] = Neighbour(i, d);
        }
    }
    // Every cell starts from the template's place, cell 0's: columns lie towards -x, rows towards +z.
    for (int32_t row = 0; row < kRows; ++row)
    {
        for (int32_t column = 0; column < kColumns; ++column)
        {
            SCell& cell = m_cells[static_cast<size_t>(row * kColumns + column)];
            if (!cell.m_zone)
            {
                continue;
            }
            qorgame::Vec3f at = cell.m_zone->GetPosition3D();
            at.x -= kPitch * static_cast<float>(column);
            at.z += kPitch * static_cast<float>(row);
            cell.m_zone->SetPosition3D(at);
            PlaceIfAny(cell.m_highlight, at);
            PlaceIfAny(cell.m_dot, at);
        }
    }
    SWalker& walker = m_walker.front();
    walker.m_figures.assign(kDirections, nullptr);
    for (int32_t d = 0; d < kDirections; ++d)
    {
        walker.m_figures[static_cast<size_t>(d)] = GetObject<CSimpleFrameAnim>(FormatName(L"o_orlith%d_01", d + 1));
    }
    walker.m_shadow = GetModel(L"s_shadow_orlith");
    // The sand is the walker's own and made anew on every start; the last start's goes with the replacement.
    auto sand = std::make_shared<ParticleEngine::CParticleEffect>();
    if (sand->LoadEffect(kSandFolder, false, nullptr, kModelFlags, 1.0f))
    {
        sand->SetRender2D(false);
        walker.m_sandEffect = sand;
    }
    else
    {
        walker.m_sandEffect.reset();
    }
    for (CSimpleFrameAnim* figure : walker.m_figures)
    {
        if (figure != nullptr)
        {
            figure->PlayLoop();
        }
    }
    // The start cell's place, whatever cell the walker stood on last (its zone when it has no highlight).
    walker.m_start = CellPosition(kStartCell, qorgame::Vec3f(0.0f, 0.0f, 0.0f));
    m_cells[kBlockedCell].m_blocked = true;
    m_footprints.clear();
    ResetGame();
}

void CLevel_e8B28_mg::ResetGame()
{
    m_skipping = false;
    m_walking = false;
    m_stepProgress = 0.0f;
    m_direction = -1;
    m_step = -1;
    m_footprintCount = 0;
    m_currentCell = kStartCell;
    for (SCell& cell : m_cells)
    {
        cell.m_highlightAlpha = 0.0f;
        cell.m_hover = false;
        SetAlphaIfAny(cell.m_highlight, 0.0f);
    }
    if (!m_walker.empty())
    {
        SWalker& walker = m_walker.front();
        walker.m_visible = 0;
        for (int32_t d = 0; d < kDirections && d < static_cast<int32_t>(walker.m_figures.size()); ++d)
        {
            walker.m_alphas[static_cast<size_t>(d)] = d == 0 ? 1.0f : 0.0f;
            if (CSimpleFrameAnim* figure = walker.m_figures[static_cast<size_t>(d)])
            {
                figure->SetAlpha(walker.m_alphas[static_cast<size_t>(d)]);
            }
        }
        PlaceWalker(walker.m_start);
        walker.m_visible = 1;
    }
    BuildRays();
    if (!m_walker.empty() && m_walker.front().m_sandEffect)
    {
        m_walker.front().m_sandEffect->Start(true, 0.0f);
    }
    m_footprints.clear();
    m_path.clear();
}

void CLevel_e8B28_mg::PlaceWalker(const qorgame::Vec3f& at)
{
    if (m_walker.empty())
    {
        return;
    }
    SWalker& walker = m_walker.front();
    for (CSimpleFrameAnim* figure : walker.m_figures)
    {
        PlaceIfAny(figure, at);
    }
    PlaceIfAny(walker.m_shadow, at);
    PlaceIfAny(walker.m_sandEffect, at);
}

void CLevel_e8B28_mg::BuildRays()
{
    m_rays.assign(kDirections, std::vector<int32_t>());
    for (int32_t d = 0; d < kDirections; ++d)
    {
        for (int32_t cell = Neighbour(m_currentCell, d); cell >= 0; cell = Neighbour(cell, d))
        {
            m_rays[static_cast<size_t>(d)].push_back(cell);
        }
    }
}

qorgame::Vec3f CLevel_e8B28_mg::CellPosition(int32_t cell, const qorgame::Vec3f& fallback) const
{
    if (cell < 0 || cell >= static_cast<int32_t>(m_cells.size()))
    {
        return fallback;
    }
    const SCell& c = m_cells[static_cast<size_t>(cell)];
    if (c.m_zone)
    {
        return c.m_zone->GetPosition3D();
    }
    if (c.m_highlight)
    {
        return c.m_highlight->GetPosition3D();
    }
    if (c.m_dot)
    {
        return c.m_dot->GetPosition3D();
    }
    return fallback;
}

int32_t CLevel_e8B28_mg::RayCell(int32_t direction, int32_t index) const
{
    if (direction < 0 || direction >= static_cast<int32_t>(m_rays.size()))
    {
        return -1;
    }
    const std::vector<int32_t>& ray = m_rays[static_cast<size_t>(direction)];
    return index >= 0 && index < static_cast<int32_t>(ray.size()) ? ray[static_cast<size_t>(index)] : -1;
}

qorgame::Vec3f CLevel_e8B28_mg::FigureOnePosition() const
{
    if (!m_walker.empty() && !m_walker.front().m_figures.empty() && m_walker.front().m_figures.front() != nullptr)
    {
        return m_walker.front().m_figures.front()->GetPosition3D();
    }
    return qorgame::Vec3f(0.0f, 0.0f, 0.0f);
}

void CLevel_e8B28_mg::ClearHovers()
{
    for (SCell& cell : m_cells)
    {
        cell.m_hover = false;
    }
}

// --- Actions

void CLevel_e8B28_mg::OnReload()
{
    PlaySound(L"b28mg_reset");
    ResetGame();
    ReInitChangeFov();
}

void CLevel_e8B28_mg::OnSkip()
{
    PlaySound(L"b28mg_skip");
    ResetGame();
    if (m_walker.empty())
    {
        return;
    }
    m_skipping = true;
    m_skipMove = 0;
    m_direction = kRoute[0].first;
    m_lastStep = kRoute[0].second - 1;
    m_step = 0;
    SWalker& walker = m_walker.front();
    walker.m_from = FigureOnePosition();
    walker.m_to = CellPosition(RayCell(m_direction, 0), walker.m_to);
    ClearHovers();
    m_stepProgress = 0.0f;
    m_walking = true;
    for (CSimpleFrameAnim* figure : walker.m_figures)
    {
        if (figure != nullptr)
        {
            figure->PlayLoop();
        }
    }
    LayFootprint();
}

bool CLevel_e8B28_mg::OnOtherAction(const std::wstring& name, int32_t /*mode*/)
{
    const std::wstring folded = qorcore::FoldCase(name);
    if (folded == L"first_e8n28_mg" || folded == L"del_mouse_e8b28podskazkaobelisk_close")
    {
        ReInitChangeFov();
    }
    return true;
}

bool CLevel_e8B28_mg::ReInitChangeFov()
{
    // The note and its zone move together: with either missing neither is placed.
    if (m_note == nullptr || m_noteZone == nullptr)
    {
        return true;
    }
    for (qorgame::CBaseGeometryObject* object :
         {static_cast<qorgame::CBaseGeometryObject*>(m_note), static_cast<qorgame::CBaseGeometryObject*>(m_noteZone)})
    {
        object->SetPositionZ3D(-160.0f);
        object->SavePosZ();
        AnchorToScreenEdges(object, 1.0f, -1.0f);
    }
    return true;
}

void CLevel_e8B28_mg::ForgetSceneObjects()
{
    m_note = nullptr;
    m_noteZone = nullptr;
    for (SWalker& walker : m_walker)
    {
        walker.m_figures.assign(walker.m_figures.size(), nullptr);
        walker.m_shadow = nullptr;
    }
}

// --- Sounds

void CLevel_e8B28_mg::PauseSounds()
{
    if (m_walking && SandSounds() != nullptr)
    {
        SandSounds()->Pause(kStepSound);
    }
    CMiniGameLevel::PauseSounds();
}

void CLevel_e8B28_mg::UnPauseSounds()
{
    if (m_walking && SandSounds() != nullptr)
    {
        SandSounds()->UnPause(kStepSound);
    }
    CMiniGameLevel::UnPauseSounds();
}

void CLevel_e8B28_mg::StopSounds()
{
    if (m_walking && SandSounds() != nullptr)
    {
        SandSounds()->Stop(kStepSound, 0.0f);
    }
    CMiniGameLevel::StopSounds();
}

// --- Per frame

void CLevel_e8B28_mg::UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor)
{
    if (cursor == nullptr || m_walker.empty() || !IsPlayOpen() || GetLogicValue(L"find", L"dont_touch_e8b28mg") == 1)
    {
        return;
    }
    if (m_skipping)
    {
        UpdateDemonstration(seconds);
    }
    else if (m_walking)
    {
        UpdateWalk(seconds);
    }
    else
    {
        UpdateInput(cursor);
    }
    UpdateFades(seconds);
}

void CLevel_e8B28_mg::UpdateInput(qorgame::CMouseCursor* cursor)
{
    const qorgame::Vec3f point = CursorScenePoint(cursor);
    for (int32_t d = 0; d < kDirections && d < static_cast<int32_t>(m_rays.size()); ++d)
    {
        const std::vector<int32_t>& ray = m_rays[static_cast<size_t>(d)];
        for (int32_t k = 0; k < static_cast<int32_t>(ray.size()); ++k)
        {
            const int32_t f = ray[static_cast<size_t>(k)];
            SCell& cell = m_cells[static_cast<size_t>(f)];
            if (!cell.m_zone || cell.m_blocked || !cell.m_zone->PickOrthoPointY(point, 0))
            {
                cell.m_hover = false;
                continue;
            }
            // The two diagonal steps past the blocked cell's corner.
            if ((m_currentCell == 17 && (f == 3 || f == 1)) || ((m_currentCell == 3 || m_currentCell == 1) && f == 17))
            {
                return;
            }
            cell.m_hover = true;
            if (!IsClick())
            {
                continue;
            }
            SWalker& walker = m_walker.front();
            m_lastStep = k;
            m_direction = d;
            m_step = 0;
            walker.m_from = FigureOnePosition();
            walker.m_to = CellPosition(ray.front(), walker.m_to);
            walker.m_visible = static_cast<uint8_t>(1u << d);
            ClearHovers();
            m_stepProgress = 0.0f;
            m_walking = true;
            PlaySound(kStepSound);
            for (CSimpleFrameAnim* figure : walker.m_figures)
            {
                if (figure != nullptr)
                {
                    figure->PlayLoop();
                }
            }
            LayFootprint();
            m_currentCell = f;
            if (!m_path.empty() && m_path.back().first == d)
            {
                m_path.back().second += k + 1;
            }
            else
            {
                m_path.emplace_back(d, k + 1);
            }
            return;
        }
    }
}

void CLevel_e8B28_mg::UpdateWalk(float dt)
{
    SWalker& walker = m_walker.front();
    m_stepProgress += kWalkRate * dt;
    if (m_stepProgress < 1.0f)
    {
        const qorgame::Vec3f& a = walker.m_from;
        const qorgame::Vec3f& b = walker.m_to;
        PlaceWalker(qorgame::Lerp(a, b, m_stepProgress));
        for (int32_t d = 0; d < kDirections && d < static_cast<int32_t>(walker.m_figures.size()); ++d)
        {
            CSimpleFrameAnim* figure = walker.m_figures[static_cast<size_t>(d)];
            if (figure != nullptr && (walker.m_visible & (1u << d)) != 0)
            {
                figure->Update(dt, nullptr);
            }
        }
        if (walker.m_sandEffect)
        {
            walker.m_sandEffect->Update(dt, nullptr);
        }
        return;
    }
    PlaceWalker(walker.m_to);
    if (m_step == m_lastStep)
    {
        m_walking = false;
        if (SandSounds() != nullptr)
        {
            SandSounds()->Stop(kStepSound, 0.0f);
        }
        BuildRays();
        for (CSimpleFrameAnim* figure : walker.m_figures)
        {
            if (figure != nullptr)
            {
                figure->SetFrame(0);
                figure->Update(dt, nullptr);
            }
        }
        CheckWin();
        return;
    }
    // Each step starts the step sound again.
    PlaySound(kStepSound);
    ++m_step;
    m_stepProgress = 0.0f;
    walker.m_from = walker.m_to;
    walker.m_to = CellPosition(RayCell(m_direction, m_step), walker.m_to);
    LayFootprint();
}

void CLevel_e8B28_mg::UpdateDemonstration(float dt)
{
    if (m_skipMove < kRouteMoves)
    {
        m_stepProgress += kSkipRate * dt;
    }
    if (m_stepProgress < 1.0f || m_skipMove >= kRouteMoves - 1)
    {
        return;
    }
    SWalker& walker = m_walker.front();
    if (m_step == m_lastStep)
    {
        m_walking = false;
        const int32_t reached = RayCell(m_direction, m_lastStep);
        if (reached >= 0)
        {
            m_currentCell = reached;
        }
        ++m_skipMove;
        m_step = 0;
        m_direction = kRoute[static_cast<size_t>(m_skipMove)].first;
        m_lastStep = kRoute[static_cast<size_t>(m_skipMove)].second - 1;
        BuildRays();
        walker.m_from = walker.m_to;
        walker.m_to = CellPosition(RayCell(m_direction, 0), walker.m_to);
        ClearHovers();
        m_stepProgress = 0.0f;
        m_walking = true;
    }
    else
    {
        ++m_step;
        m_stepProgress = 0.0f;
        walker.m_from = walker.m_to;
        walker.m_to = CellPosition(RayCell(m_direction, m_step), walker.m_to);
    }
    LayFootprint();
}

void CLevel_e8B28_mg::LayFootprint()
{
    ++m_footprintCount;
    if (static_cast<int32_t>(m_footprints.size()) < m_footprintCount)
    {
        AddFootprint();
    }
    SFootprint& footprint = m_footprints[static_cast<size_t>(m_footprintCount - 1)];
    if (footprint.m_sprite && !m_walker.empty())
    {
        footprint.m_sprite->SetPosition3D(m_walker.front().m_from);
    }
}

void CLevel_e8B28_mg::AddFootprint()
{
    SFootprint footprint;
    footprint.m_sprite = TrackOwnPiece(LoadSandPicture(FootprintModel(m_direction)));
    if (footprint.m_sprite)
    {
        if (FootprintTurned(m_direction))
        {
            footprint.m_sprite->SetAngleAxisY(std::numbers::pi_v<float>);
        }
        footprint.m_sprite->SetAlpha(0.0f);
    }
    m_footprints.push_back(std::move(footprint));
}

void CLevel_e8B28_mg::UpdateFades(float dt)
{
    const float step = kFadeRate * dt;
    if (!IsTouch())
    {
        for (SCell& cell : m_cells)
        {
            cell.m_highlightAlpha = qorgame::FadeLoose(cell.m_highlightAlpha, cell.m_hover, step);
            SetAlphaIfAny(cell.m_highlight, cell.m_highlightAlpha);
        }
    }
    SWalker& walker = m_walker.front();
    for (int32_t d = 0; d < kDirections && d < static_cast<int32_t>(walker.m_figures.size()); ++d)
    {
        float& alpha = walker.m_alphas[static_cast<size_t>(d)];
        const bool visible = (walker.m_visible & (1u << d)) != 0;
        alpha = qorgame::FadeLoose(alpha, visible, step);
        if (CSimpleFrameAnim* figure = walker.m_figures[static_cast<size_t>(d)])
        {
            figure->SetAlpha(alpha);
        }
    }
    const float rate = m_skipping ? 30.0f * dt : dt;
    for (int32_t i = 0; i < m_footprintCount && i < static_cast<int32_t>(m_footprints.size()); ++i)
    {
        SFootprint& footprint = m_footprints[static_cast<size_t>(i)];
        footprint.m_alpha = qorgame::StepUpLoose(footprint.m_alpha, 1.0f, rate);
        SetAlphaIfAny(footprint.m_sprite, footprint.m_alpha);
    }
}

void CLevel_e8B28_mg::CheckWin()
{
    if (m_path.size() < kRoute.size())
    {
        return;
    }
    for (size_t i = 0; i < kRoute.size(); ++i)
    {
        if (m_path[i] != kRoute[i])
        {
            return;
        }
    }
    // Once the record begins with the route every later move would match again: the win runs once per start.
    RunWinAction();
}

// --- World matrix and drawing

void CLevel_e8B28_mg::RenderAnchor(const SBackObject& record, size_t anchor)
{
    DrawRecord(record);
    if (m_walker.empty())
    {
        return;
    }
    for (SCell& cell : m_cells)
    {
        RenderIfAny(cell.m_dot);
    }
    for (SFootprint& footprint : m_footprints)
    {
        RenderIfAny(footprint.m_sprite);
    }
    SWalker& walker = m_walker.front();
    RenderIfAny(walker.m_shadow);
    for (SCell& cell : m_cells)
    {
        RenderIfAny(cell.m_highlight);
    }
    if (m_walking && walker.m_sandEffect)
    {
        walker.m_sandEffect->Render();
    }
    for (CSimpleFrameAnim* figure : walker.m_figures)
    {
        RenderIfAny(figure);
    }
    if (GetLogicValue(L"find", L"need_render_tri_e8b28mg") == 1)
    {
        for (SCell& cell : m_cells)
        {
            RenderIfAny(cell.m_zone);
        }
    }
}
