// The pond of back 21: the board's pieces and pictures, the stone's flight, the wave's moves, the highlights, the
// win, the reload and the drawing above "s_meb_oblaco_02".
#include "minigames/Level_e8B21_mg.h"

#include <cmath>

#include "effects/ROPlavaet.h"
#include "objects/GeometryMath.h"
#include "objects/MouseCursor.h"
#include "objects/StaticObject3D.h"
#include "particles/ParticleEffect.h"

const qorgame::Vec3f CLevel_e8B21_mg::kRockAway = qorgame::Vec3f(10000.0f, 0.0f, 0.0f);
const qorgame::Vec3f CLevel_e8B21_mg::kRockStart = qorgame::Vec3f(-1000.0f, 0.0f, -1000.0f);

namespace
{
std::shared_ptr<qorgame::CStaticObject3D> LoadPondPicture(const std::wstring& name)
{
    if (name.empty())
    {
        return nullptr;
    }
    auto picture = std::make_shared<qorgame::CStaticObject3D>();
    if (!picture->LoadModel(CLevel_e8B21_mg::kModelFile, name.c_str(), CLevel_e8B21_mg::kModelFlags))
    {
        return nullptr;
    }
    return picture;
}

// A tween stopped: inactive, back at its start, progress 0.
template <typename T> void StopPondTween(PropertyInterpolator<T>& tween)
{
    tween.m_forward = false;
    *tween.m_current = *tween.m_start;
    tween.m_progress = 0.0f;
}

} // namespace

// --- The element family

void CLevel_e8B21_mg::RenderableMgElem::Render()
{
    for (const auto& picture : {m_shadow, m_body, m_overlay})
    {
        RenderIfAny(picture);
    }
}

void CLevel_e8B21_mg::RenderableMgElem::SetCell(int32_t column, int32_t row,
                                                const std::shared_ptr<AreaPositionConverter>& /*converter*/)
{
    m_column = column;
    m_row = row;
    SetPosition(CellCentre(column, row));
}

void CLevel_e8B21_mg::RenderableMgElem::SetPosition(const qorgame::Vec3f& position)
{
    PlaceIfAny(m_body, position);
    PlaceIfAny(m_shadow, position);
    PlaceIfAny(m_overlay, position);
}

void CLevel_e8B21_mg::RenderableMgElem::LoadModels()
{
    std::wstring body;
    std::wstring shadow;
    std::wstring overlay;
    switch (m_code)
    {
        case SStonePondBoard::kBottle:
            shadow = L"s_shad_butilka";
            overlay = L"s_meb_butilka";
            break;
        case SStonePondBoard::kReed1:
        case SStonePondBoard::kReed2:
        case SStonePondBoard::kReed3:
            shadow = FormatName(L"s_shad_kamish_%.2i", m_code - 20);
            overlay = FormatName(L"s_meb_kamish_%.2i", m_code - 20);
            break;
        case SStonePondBoard::kHummock:
            body = L"s_kochka";
            overlay = L"s_meb_kochka";
            break;
        case SStonePondBoard::kStone:
            body = L"s_kamen";
            overlay = L"s_meb_kamen";
            break;
        default:
            break;
    }
    m_body = LoadPondPicture(body);
    m_shadow = LoadPondPicture(shadow);
    m_overlay = LoadPondPicture(overlay);
    if (m_code == SStonePondBoard::kHummock || m_code == SStonePondBoard::kStone)
    {
        for (const auto& picture : {m_body, m_overlay})
        {
            if (picture)
            {
                picture->SetScaleX(0.8f);
                picture->SetScaleZ(0.8f);
            }
        }
    }
}

void CLevel_e8B21_mg::UpdatableMgElem::StartMove(int32_t column, int32_t row)
{
    PropertyInterpolator<qorgame::Vec3f>& move = *m_move;
    if (move.m_forward)
    {
        return;
    }
    const qorgame::Vec3f from = CellCentre(m_column, m_row);
    const qorgame::Vec3f to = CellCentre(column, row);
    const float distance = qorgame::FlatDistance(to, from);
    *move.m_start = from;
    *move.m_current = from;
    *move.m_end = to;
    move.m_progress = 0.0f;
    move.m_speed = distance > 0.0f ? kFloatSpeed / distance : 1000.0f;
    move.m_forward = true;
}

bool CLevel_e8B21_mg::UpdatableMgElem::UpdateMove(float dt)
{
    PropertyInterpolator<qorgame::Vec3f>& move = *m_move;
    if (!move.m_forward)
    {
        return false;
    }
    move.m_progress += dt * move.m_speed;
    if (move.m_progress >= 1.0f)
    {
        *move.m_current = *move.m_end;
        move.m_forward = false;
        move.m_progress = 0.0f;
    }
    else
    {
        const float eased = qorgame::EaseOutSine(move.m_progress);
        const qorgame::Vec3f& a = *move.m_start;
        const qorgame::Vec3f& b = *move.m_end;
        *move.m_current = qorgame::Lerp(a, b, eased);
    }
    SetPosition(*move.m_current);
    return move.m_forward;
}

void CLevel_e8B21_mg::SwimmingMgElem::Render()
{
    RenderIfAny(m_shadow);
    RenderIfAny(m_floating);
    RenderIfAny(m_overlay);
}

void CLevel_e8B21_mg::SwimmingMgElem::SetPosition(const qorgame::Vec3f& position)
{
    if (!m_floating)
    {
        PlaceIfAny(m_shadow, position);
        PlaceIfAny(m_overlay, position);
        return;
    }
    m_floating->SetPosition3D(position);
    m_floating->Update(0.0f, nullptr);
    FollowBob();
}

void CLevel_e8B21_mg::SwimmingMgElem::FollowBob()
{
    if (m_floating)
    {
        const qorgame::Vec3f& base = m_floating->GetPosition3D();
        const qorgame::Vec3f& bob = m_floating->GetOffset();
        const qorgame::Vec3f at(base.x + bob.x, base.y + bob.y, base.z + bob.z);
        PlaceIfAny(m_shadow, at);
        PlaceIfAny(m_overlay, at);
    }
}

void CLevel_e8B21_mg::SwimmingMgElem::SetFloatModel(const CROPlavaet* floatTemplate)
{
    if (floatTemplate == nullptr)
    {
        m_floating.reset();
        return;
    }
    m_floating = std::make_shared<CROPlavaet>();
    m_floating->SetModel(floatTemplate->GetModel());
    m_floating->m_fAmplitudaX = floatTemplate->m_fAmplitudaX;
    m_floating->m_fAmplitudaZ = floatTemplate->m_fAmplitudaZ;
    m_floating->m_fChastotaX = floatTemplate->m_fChastotaX;
    m_floating->m_fChastotaZ = floatTemplate->m_fChastotaZ;
    m_floating->m_fPhaseX = floatTemplate->m_fPhaseX;
    m_floating->m_fPhaseZ = floatTemplate->m_fPhaseZ;
    LoadModels();
}

bool CLevel_e8B21_mg::Rock::AnyActive() const
{
    return m_position->m_forward || m_angle->m_forward || m_scale->m_forward || m_alpha->m_forward;
}

void CLevel_e8B21_mg::Rock::Stop()
{
    StopPondTween(*m_position);
    StopPondTween(*m_angle);
    StopPondTween(*m_scale);
    StopPondTween(*m_alpha);
}

bool CLevel_e8B21_mg::Rock::Update(float dt)
{
    if (!m_position->m_forward && !m_angle->m_forward && !m_scale->m_forward)
    {
        if (!m_alpha->m_forward)
        {
            return false;
        }
        m_alpha->UpdateOneWay(dt);
        SetAlphaIfAny(m_picture, *m_alpha->m_current);
        return m_alpha->m_forward;
    }
    m_position->UpdateOneWay(dt);
    qorgame::Vec3f at = *m_position->m_current;
    if (m_position->m_forward)
    {
        const qorgame::Vec3f& a = *m_position->m_start;
        const qorgame::Vec3f& b = *m_position->m_end;
        const float length = qorgame::Distance(b, a);
        const float t = m_position->m_progress;
        at.z += (t - t * t) * kArcHeight * length;
    }
    m_angle->UpdateOneWay(dt);
    const float scale = m_scale->Update(dt, true);
    if (m_picture)
    {
        m_picture->SetPosition3D(at);
        m_picture->SetAngleAxisY(*m_angle->m_current);
        m_picture->SetScaleX(scale);
        m_picture->SetScaleZ(scale);
    }
    if (!m_position->m_forward)
    {
        // The landing: one splash, the fade-out and the ripple where the stone went in.
        PlaySound(L"b21mg_popadanie_v_vodu");
        ++m_splashes;
        if (!m_angle->m_forward && !m_scale->m_forward && !m_alpha->m_forward)
        {
            *m_alpha->m_start = 1.0f;
            *m_alpha->m_current = 1.0f;
            *m_alpha->m_end = 0.0f;
            m_alpha->m_progress = 0.0f;
            m_alpha->m_speed = kFadeRate;
            m_alpha->m_forward = true;
        }
        if (m_ripple != nullptr)
        {
            m_ripple->SetPosition3D(m_picture ? m_picture->GetPosition3D() : at);
            m_ripple->Start(true, 0.0f);
        }
    }
    return true;
}

std::shared_ptr<CLevel_e8B21_mg::MgElem> CLevel_e8B21_mg::MgElemCreator::Create(int32_t code, int32_t column,
                                                                                int32_t row)
{
    if (code == SStonePondBoard::kBottle || (code >= SStonePondBoard::kReed1 && code <= SStonePondBoard::kReed3))
    {
        return std::make_shared<SwimmingMgElem>(code, column, row);
    }
    if (code == SStonePondBoard::kHummock || code == SStonePondBoard::kStone)
    {
        return std::make_shared<RenderableMgElem>(code, column, row);
    }
    return std::make_shared<MgElem>(code, column, row);
}

// --- The scene

CLevel_e8B21_mg::CLevel_e8B21_mg() : CMiniGameLevel(kRow, kFit)
{
    ResetGame();
}

CLevel_e8B21_mg::~CLevel_e8B21_mg() = default;

qorgame::Vec3f CLevel_e8B21_mg::CellCentre(int32_t column, int32_t row)
{
    return qorgame::Vec3f(SStonePondBoard::CentreX(column), 0.0f, SStonePondBoard::CentreZ(row));
}

const CLevel_e8B21_mg::CellSelector* CLevel_e8B21_mg::GetSelector(int32_t cell) const
{
    if (!m_selectors || cell < 0 || cell >= static_cast<int32_t>(m_selectors->m_cells.size()))
    {
        return nullptr;
    }
    return m_selectors->m_cells[static_cast<size_t>(cell)].get();
}

void CLevel_e8B21_mg::ResetGame()
{
    m_converter.reset();
    m_elements.clear();
    m_renderables.clear();
    m_floaters.clear();
    m_moving.clear();
    m_selectors.reset();
    m_rock.reset();
    m_bottle = nullptr;
    m_busy = false;
}

void CLevel_e8B21_mg::BuildBoard()
{
    m_converter = std::make_shared<AreaPositionConverter>();
    m_board.Reset();
    m_selectors = std::make_shared<WorldSelector>();
    for (int32_t cell = 0; cell < SStonePondBoard::kCells; ++cell)
    {
        m_selectors->m_cells.push_back(std::make_shared<CellSelector>());
    }
    for (const SStonePondBoard::Element& e : m_board.elements)
    {
        std::shared_ptr<MgElem> element =
            MgElemCreator::Create(e.code, SStonePondBoard::ColumnOf(e.cell), SStonePondBoard::RowOf(e.cell));
        if (e.code == SStonePondBoard::kBottle)
        {
            m_bottle = dynamic_cast<SwimmingMgElem*>(element.get());
        }
        m_elements.push_back(std::move(element));
    }
    for (const std::shared_ptr<MgElem>& element : m_elements)
    {
        auto* renderable = dynamic_cast<RenderableMgElem*>(element.get());
        if (renderable != nullptr && renderable->m_code != SStonePondBoard::kBottle)
        {
            m_renderables.push_back(renderable);
        }
        if (auto* floater = dynamic_cast<SwimmingMgElem*>(element.get()))
        {
            m_floaters.push_back(floater);
        }
    }
}

void CLevel_e8B21_mg::LoadBoardObjects()
{
    const CROPlavaet* reeds[3] = {GetObject<CROPlavaet>(L"s_kamish_01"), GetObject<CROPlavaet>(L"s_kamish_02"),
                                  GetObject<CROPlavaet>(L"s_kamish_03")};
    for (RenderableMgElem* element : m_renderables)
    {
        if (element->m_code >= SStonePondBoard::kReed1 && element->m_code <= SStonePondBoard::kReed3)
        {
            auto* reed = static_cast<SwimmingMgElem*>(element);
            reed->SetFloatModel(reeds[element->m_code - SStonePondBoard::kReed1]);
            TrackOwnPiece(reed->m_floating);
        }
        else
        {
            element->LoadModels();
            for (const auto& picture : {element->m_body, element->m_shadow, element->m_overlay})
            {
                TrackOwnPiece(picture);
            }
        }
        element->SetCell(element->m_column, element->m_row, m_converter);
    }
    for (const std::shared_ptr<CellSelector>& selector : m_selectors->m_cells)
    {
        selector->m_picture = LoadPondPicture(L"s_sell");
    }
    m_pRipple = GetObject<ParticleEngine::CParticleEffect>(L"a_effect_krugi");
    m_rock = std::make_shared<Rock>();
    m_rock->m_ripple = m_pRipple;
    m_rock->m_picture = LoadPondPicture(L"s_kamen_brosaem");
    if (m_rock->m_picture)
    {
        m_rock->m_picture->SetRender2D(false);
        m_rock->m_picture->SetAlpha(1.0f);
        m_rock->m_picture->SetPosition3D(kRockAway);
    }
    if (m_bottle != nullptr)
    {
        m_bottle->SetFloatModel(GetObject<CROPlavaet>(L"s_butilka"));
    }
}

void CLevel_e8B21_mg::PlaceBoard()
{
    for (int32_t cell = 0; cell < SStonePondBoard::kCells; ++cell)
    {
        PlaceIfAny(m_selectors->m_cells[static_cast<size_t>(cell)]->m_picture,
                   CellCentre(SStonePondBoard::ColumnOf(cell), SStonePondBoard::RowOf(cell)));
    }
    if (m_bottle != nullptr)
    {
        m_bottle->SetPosition(CellCentre(m_bottle->m_column, m_bottle->m_row));
    }
    UpdateBoard(0.0f, nullptr);
}

void CLevel_e8B21_mg::ReloadBoard()
{
    PlaySound(L"b21mg_reset");
    if (!m_selectors)
    {
        return;
    }
    m_board.Reset();
    for (SwimmingMgElem* floater : m_floaters)
    {
        StopPondTween(*floater->m_move);
    }
    HandToElements();
    if (m_rock)
    {
        m_rock->Stop();
        if (m_pRipple != nullptr)
        {
            m_pRipple->Stop(0);
        }
        if (m_rock->m_picture)
        {
            m_rock->m_picture->SetAlpha(1.0f);
            m_rock->m_picture->SetPosition3D(kRockAway);
        }
    }
    m_busy = false;
    m_moving.clear();
}

// Every floater takes its cell from the board and stands at its centre.
void CLevel_e8B21_mg::HandToElements()
{
    for (size_t i = 0; i < m_elements.size(); ++i)
    {
        const SStonePondBoard::Element& e = m_board.elements[i];
        if (auto* floater = dynamic_cast<SwimmingMgElem*>(m_elements[i].get()))
        {
            floater->SetCell(SStonePondBoard::ColumnOf(e.cell), SStonePondBoard::RowOf(e.cell), m_converter);
        }
    }
}

void CLevel_e8B21_mg::OnBackStart()
{
    ResetGame();
    BuildBoard();
    LoadBoardObjects();
    PlaceBoard();
    FitForTapMove();
    SetAnchors({L"s_meb_oblaco_02"}, EAnchorMatch::Folded, true);
}

void CLevel_e8B21_mg::OnSkip()
{
    PlaySound(L"b21mg_skip");
}

void CLevel_e8B21_mg::OnReload()
{
    ReloadBoard();
}

void CLevel_e8B21_mg::UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor)
{
    UpdateBoard(seconds, cursor);
}

void CLevel_e8B21_mg::UpdateBoard(float dt, qorgame::CMouseCursor* cursor)
{
    if (!m_selectors)
    {
        return;
    }
    if (m_pRipple != nullptr)
    {
        m_pRipple->Update(dt, nullptr);
    }
    for (SwimmingMgElem* floater : m_floaters)
    {
        if (floater->m_floating)
        {
            floater->m_floating->Update(dt, nullptr);
            floater->FollowBob();
        }
    }
    for (const std::shared_ptr<CellSelector>& selector : m_selectors->m_cells)
    {
        const float alpha = selector->m_alpha->Update(dt, !m_busy);
        SetAlphaIfAny(selector->m_picture, alpha);
    }
    if (m_busy && m_rock)
    {
        const bool fading = m_rock->m_alpha->m_forward;
        const bool running = m_rock->Update(dt);
        if (!(running && !fading && !m_rock->m_alpha->m_forward))
        {
            if (!m_rock->m_alpha->m_forward)
            {
                m_busy = false;
            }
            for (size_t i = 0; i < m_moving.size();)
            {
                const int32_t index = m_moving[i];
                auto* floater = static_cast<UpdatableMgElem*>(m_elements[static_cast<size_t>(index)].get());
                if (floater->UpdateMove(dt))
                {
                    m_busy = true;
                    ++i;
                    continue;
                }
                m_board.Arrive(index);
                const SStonePondBoard::Element& e = m_board.elements[static_cast<size_t>(index)];
                floater->m_column = SStonePondBoard::ColumnOf(e.cell);
                floater->m_row = SStonePondBoard::RowOf(e.cell);
                m_moving.erase(m_moving.begin() + static_cast<std::ptrdiff_t>(i));
            }
            if (!m_busy && m_board.IsWon())
            {
                // The latch: with throws unlimited, a later settle on a finish runs nothing again.
                RunWinAction();
            }
        }
        if (fading && !m_rock->m_alpha->m_forward && m_rock->m_picture)
        {
            m_rock->m_picture->SetAlpha(1.0f);
            m_rock->m_picture->SetPosition3D(kRockAway);
        }
    }
    if (!m_busy && cursor != nullptr && IsPlayOpen())
    {
        HandlePointer(cursor, CursorScenePoint(cursor));
    }
}

void CLevel_e8B21_mg::HandlePointer(qorgame::CMouseCursor* cursor, const qorgame::Vec3f& point)
{
    int32_t column = 0;
    int32_t row = 0;
    if (!SStonePondBoard::CellAt(point.x, point.z, column, row) || !m_board.CanThrow(column, row))
    {
        return;
    }
    m_selectors->m_cells[static_cast<size_t>(SStonePondBoard::CellOf(column, row))]->m_alpha->m_forward = true;
    if (!IsTouch())
    {
        ShowClickCursor(cursor);
    }
    if (IsClick())
    {
        StartThrow(column, row);
    }
}

void CLevel_e8B21_mg::StartThrow(int32_t column, int32_t row)
{
    PlaySound(L"b21mg_brosok");
    for (const SStonePondBoard::Move& move : m_board.PushWave(column, row))
    {
        auto* floater = static_cast<UpdatableMgElem*>(m_elements[static_cast<size_t>(move.element)].get());
        floater->StartMove(SStonePondBoard::ColumnOf(move.target), SStonePondBoard::RowOf(move.target));
        m_moving.push_back(move.element);
    }
    for (const std::shared_ptr<CellSelector>& selector : m_selectors->m_cells)
    {
        selector->m_alpha->m_forward = false;
    }
    m_busy = true;
    if (!m_rock || m_rock->AnyActive())
    {
        return;
    }
    const qorgame::Vec3f to = CellCentre(column, row);
    const float distance = qorgame::FlatDistance(kRockStart, to);
    const float speed = kThrowSpeed / distance;
    PropertyInterpolator<qorgame::Vec3f>& position = *m_rock->m_position;
    *position.m_start = kRockStart;
    *position.m_current = kRockStart;
    *position.m_end = to;
    position.m_progress = 0.0f;
    position.m_speed = speed;
    position.m_forward = true;
    PropertyInterpolator<float>& angle = *m_rock->m_angle;
    *angle.m_start = 0.0f;
    *angle.m_current = 0.0f;
    *angle.m_end = kTurns;
    angle.m_progress = 0.0f;
    angle.m_speed = speed;
    angle.m_forward = true;
    PropertyInterpolator<float>& scale = *m_rock->m_scale;
    *scale.m_start = 0.5f;
    *scale.m_current = 0.5f;
    *scale.m_end = 1.0f;
    scale.m_progress = 0.0f;
    scale.m_speed = speed * 2.0f;
    scale.m_forward = true;
}

void CLevel_e8B21_mg::RenderAnchor(const SBackObject& record, size_t anchor)
{
    DrawRecord(record);
    if (!m_selectors)
    {
        return;
    }
    for (const std::shared_ptr<CellSelector>& selector : m_selectors->m_cells)
    {
        RenderIfAny(selector->m_picture);
    }
    for (RenderableMgElem* element : m_renderables)
    {
        element->Render();
    }
    if (m_bottle != nullptr && IsPlayOpen())
    {
        m_bottle->Render();
    }
    RenderIfAny(m_pRipple);
    if (m_rock && m_rock->m_picture)
    {
        m_rock->m_picture->Render();
    }
}

void CLevel_e8B21_mg::ForgetSceneObjects()
{
    m_pRipple = nullptr;
    if (m_rock)
    {
        m_rock->m_ripple = nullptr;
    }
}
