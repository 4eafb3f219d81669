// The turning pebble board of back 35: set-up, the turn, the pebbles' paths, the arrows' input and the drawing hook.
#include "minigames/Level_e8B35_mg.h"

#include <cmath>
#include <numbers>

#include "objects/GeometryMath.h"
#include "objects/MouseCursor.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "scene/BackObject.h"

namespace
{
constexpr float kPebblePi = std::numbers::pi_v<float>;
constexpr float kPebbleHalfPi = std::numbers::pi_v<float> / 2.0f;
constexpr float kPebbleTwoPi = 2.0f * std::numbers::pi_v<float>;

constexpr std::array<const wchar_t*, SPebbleBoard::kPebbles> kPebbleModels = {
    L"s_e8b35detal_siniy",  L"s_e8b35detal_krasniy",   L"s_e8b35detal_zeleniy",
    L"s_e8b35detal_zeltiy", L"s_e8b35detal_sireneviy", L"s_e8b35detal_biruzoviy",
};
constexpr std::array<const wchar_t*, 2> kArrowSides = {L"left", L"right"};

} // namespace

CLevel_e8B35_mg::CLevel_e8B35_mg() : CMiniGameLevel(kRow, kFit)
{
    for (int32_t i = 0; i < SPebbleBoard::kPebbles; ++i)
    {
        m_Pebbles[static_cast<std::size_t>(i)].colour = i + 1;
    }
}

CLevel_e8B35_mg::~CLevel_e8B35_mg() = default;

float CLevel_e8B35_mg::TargetViewAngle() const
{
    return static_cast<float>(m_iTargetView) * kPebbleHalfPi;
}

bool CLevel_e8B35_mg::AnyPebbleMoving() const
{
    for (const Pebble& p : m_Pebbles)
    {
        if (p.Moving())
        {
            return true;
        }
    }
    return false;
}

qorgame::Vec3f CLevel_e8B35_mg::CellScenePoint(int32_t index)
{
    const qorgame::Vec3f local(m_fOriginX + kPitch * static_cast<float>(SPebbleBoard::ColumnOf(index)), 0.0f,
                               m_fOriginZ - kPitch * static_cast<float>(SPebbleBoard::RowOf(index)));
    if (m_pBoardModel == nullptr)
    {
        return local;
    }
    return qorgame::TransformPoint(local, m_pBoardModel->GetLocationMatrix3D());
}

void CLevel_e8B35_mg::ForgetSceneObjects()
{
    for (Pebble& p : m_Pebbles)
    {
        p.model = nullptr;
        p.shadow = nullptr;
    }
    for (ArrowButton& a : m_Arrows)
    {
        a.shadow = nullptr;
        a.model = nullptr;
        a.highlight = nullptr;
        a.zone = nullptr;
    }
    m_pBoardModel = nullptr;
    m_pBlock = nullptr;
    m_pBlockShadow = nullptr;
}

void CLevel_e8B35_mg::PlacePebble(Pebble& pebble, const qorgame::Vec3f& point)
{
    pebble.position = point;
    PlaceIfAny(pebble.model, point);
    PlaceIfAny(pebble.shadow, point);
}

void CLevel_e8B35_mg::Redraw()
{
    for (qorgame::CStaticObject3D* model : {m_pBoardModel, m_pBlock, m_pBlockShadow})
    {
        if (model != nullptr)
        {
            model->SetAngleAxisY(m_fAngle);
        }
    }
    for (int32_t index = 0; index < SPebbleBoard::kCells; ++index)
    {
        const int32_t value = m_Board.cells[static_cast<std::size_t>(index)];
        if (value <= 0)
        {
            continue;
        }
        Pebble& p = m_Pebbles[static_cast<std::size_t>(value - 1)];
        for (qorgame::CStaticObject3D* model : {p.model, p.shadow})
        {
            if (model != nullptr)
            {
                model->SetAngleAxisY(m_fAngle);
            }
        }
        p.path.clear();
        p.timeLeft = 0.0f;
        PlacePebble(p, CellScenePoint(index));
    }
}

void CLevel_e8B35_mg::ResetView()
{
    m_fAngle = 0.0f;
    m_iTargetView = 0;
    m_BlockPoints.clear();
    for (int32_t index = 0; index < SPebbleBoard::kCells; ++index)
    {
        if (m_Board.cells[static_cast<std::size_t>(index)] == SPebbleBoard::kBlock)
        {
            m_BlockPoints.emplace_back(m_fOriginX + kPitch * static_cast<float>(SPebbleBoard::ColumnOf(index)), 0.0f,
                                       m_fOriginZ - kPitch * static_cast<float>(SPebbleBoard::RowOf(index)));
        }
    }
    Redraw();
}

void CLevel_e8B35_mg::OnBackStart()
{
    FitForTapMove();
    SetAnchors({L"a_effpill"}, EAnchorMatch::Folded, true);
    for (int32_t i = 0; i < SPebbleBoard::kPebbles; ++i)
    {
        Pebble& p = m_Pebbles[static_cast<std::size_t>(i)];
        p = Pebble();
        p.colour = i + 1;
        p.model = GetModel(kPebbleModels[static_cast<std::size_t>(i)]);
        p.shadow = GetModel(std::wstring(kPebbleModels[static_cast<std::size_t>(i)]) + L"_ten");
    }
    m_Board.Reset();
    m_pBoardModel = GetModel(L"s_e8b35krug");
    m_pBlock = GetModel(L"s_e8b35detal_stay");
    m_pBlockShadow = GetModel(L"s_e8b35detal_stay_ten");
    ResetView();
    for (std::size_t side = 0; side < m_Arrows.size(); ++side)
    {
        ArrowButton& a = m_Arrows[side];
        a = ArrowButton();
        a.shadow = GetModel(FormatName(L"s_e8b35strelka_%ls_ten", kArrowSides[side]));
        a.model = GetModel(FormatName(L"s_e8b35strelka_%ls", kArrowSides[side]));
        a.highlight = GetModel(FormatName(L"s_e8b35strelka_%ls_select", kArrowSides[side]));
        a.zone = GetTriangle(FormatName(L"tm_e8b35strelka_%ls", kArrowSides[side]));
    }
    m_iTurnDirection = 0;
    m_bCheckPending = false;
    m_bActive = true;
}

void CLevel_e8B35_mg::OnReload()
{
    if (!m_Board.CellsAtStart())
    {
        PlaySound(L"b35mg_reset");
    }
    m_Board.Reset();
    ResetView();
    m_iTurnDirection = 0;
}

void CLevel_e8B35_mg::OnSkip()
{
    PlaySound(L"b35mg_skip");
    ResetView();
    for (const SPebbleBoard::Move& walk : m_Board.RouteAll())
    {
        AddChannelWalk(walk);
    }
    m_iTurnDirection = 0;
    m_bCheckPending = true;
    AddReplayId();
}

void CLevel_e8B35_mg::AddChannelWalk(const SPebbleBoard::Move& move)
{
    if (move.channel < 0)
    {
        return;
    }
    Pebble& p = m_Pebbles[static_cast<std::size_t>(move.pebble - 1)];
    const auto& slots = SPebbleBoard::kChannels[static_cast<std::size_t>(move.channel)];
    for (const int32_t slot : move.slots)
    {
        const SPebbleBoard::Slot& s = slots[static_cast<std::size_t>(slot)];
        AddPathPoint(p, qorgame::Vec3f(s.x, 0.0f, s.z));
    }
}

void CLevel_e8B35_mg::AddPathPoint(Pebble& pebble, const qorgame::Vec3f& point)
{
    if (!pebble.path.empty())
    {
        pebble.path.push_back(point);
        return;
    }
    const float length = qorgame::FlatDistance(pebble.position, point);
    // A point where the pebble already stands starts no segment.
    if (length == 0.0f)
    {
        return;
    }
    // From a place that is no number (or beyond any measure) there is no run whose time could run out, and from a
    // place farther than the longest run none worth waiting for: the pebble is set on the point and runs on from
    // there.
    if (!std::isfinite(length) || length / kPebbleSpeed > kLongestRun)
    {
        PlacePebble(pebble, point);
        return;
    }
    pebble.segmentStart = pebble.position;
    pebble.duration = length / kPebbleSpeed;
    pebble.timeLeft += pebble.duration;
    PlaySound(L"b35mg_kameshek_konetc_dvizheniya");
    pebble.path.push_back(point);
}

void CLevel_e8B35_mg::AdvancePebble(Pebble& pebble, float seconds)
{
    if (!pebble.Moving())
    {
        return;
    }
    pebble.timeLeft -= seconds;
    if (!std::isfinite(pebble.timeLeft))
    {
        // A run that is no length never ends by time: the pebble arrives at once where its path ends.
        const qorgame::Vec3f end = pebble.path.empty() ? pebble.position : pebble.path.back();
        pebble.path.clear();
        pebble.timeLeft = 0.0f;
        PlaySound(L"b35mg_kameshek_konetc_dvizheniya");
        PlacePebble(pebble, end);
        return;
    }
    while (pebble.timeLeft <= 0.0f && !pebble.path.empty())
    {
        const qorgame::Vec3f reached = pebble.path.front();
        pebble.path.pop_front();
        if (pebble.path.empty())
        {
            pebble.timeLeft = 0.0f;
            PlaySound(L"b35mg_kameshek_konetc_dvizheniya");
            PlacePebble(pebble, reached);
            return;
        }
        pebble.segmentStart = reached;
        pebble.duration = qorgame::FlatDistance(reached, pebble.path.front()) / kPebbleSpeed;
        if (!std::isfinite(pebble.duration) || pebble.duration > kLongestRun)
        {
            pebble.duration = 0.0f;
        }
        pebble.timeLeft += pebble.duration;
        if (pebble.duration != 0.0f)
        {
            PlaySound(L"b35mg_kameshek_konetc_dvizheniya");
        }
    }
    if (pebble.path.empty())
    {
        pebble.timeLeft = 0.0f;
        return;
    }
    const qorgame::Vec3f& end = pebble.path.front();
    const float f = pebble.duration > 0.0f ? pebble.timeLeft / pebble.duration : 0.0f;
    PlacePebble(pebble, qorgame::Lerp(end, pebble.segmentStart, f));
}

void CLevel_e8B35_mg::FallAfterTurn()
{
    const qorgame::Vec3f origin =
        m_pBoardModel != nullptr ? m_pBoardModel->GetPosition3D() : qorgame::Vec3f(0.0f, 0.0f, 0.0f);
    for (const SPebbleBoard::Move& move : m_Board.Fall())
    {
        Pebble& p = m_Pebbles[static_cast<std::size_t>(move.pebble - 1)];
        if (move.Fell())
        {
            AddPathPoint(p, qorgame::Vec3f(kPitch * static_cast<float>(move.column) + m_fOriginX + origin.x, origin.y,
                                           m_fOriginZ - kPitch * static_cast<float>(move.toRow) + origin.z));
        }
        AddChannelWalk(move);
    }
}

bool CLevel_e8B35_mg::HandleArrow(ArrowButton& arrow, qorgame::CMouseCursor* cursor)
{
    arrow.hovered = false;
    if (cursor == nullptr)
    {
        return false;
    }
    const bool over = arrow.zone != nullptr && arrow.zone->PickOrthoPointY(CursorScenePoint(cursor), 0);
    if (!over)
    {
        if (IsRelease())
        {
            arrow.pressed = false;
        }
        return false;
    }
    arrow.hovered = true;
    if (arrow.pressed)
    {
        if (IsRelease())
        {
            PlaySound(L"b35mg_vraschenie");
            arrow.pressed = false;
            return true;
        }
        return false;
    }
    ShowClickCursor(cursor);
    if (IsClick())
    {
        PlaySound(L"b35mg_knopku_nazhimaem");
        arrow.pressed = true;
    }
    return false;
}

bool CLevel_e8B35_mg::ClickArrow(int32_t side)
{
    if (!m_bActive || !AtRest() || m_iTurnDirection != 0 || AnyPebbleMoving() ||
        (side != kLeftArrow && side != kRightArrow))
    {
        return false;
    }
    StartTurn(side);
    return true;
}

void CLevel_e8B35_mg::StartTurn(int32_t side)
{
    if (side == kLeftArrow)
    {
        m_iTargetView = m_iTargetView == 0 ? 3 : m_iTargetView - 1;
        if (m_iTargetView == 3 && m_fAngle < kPebblePi)
        {
            m_fAngle += kPebbleTwoPi;
        }
        m_iTurnDirection = SPebbleBoard::kTurnLeft;
        return;
    }
    m_iTargetView = m_iTargetView == 3 ? 0 : m_iTargetView + 1;
    if (m_iTargetView == 0 && m_fAngle > kPebblePi)
    {
        m_fAngle -= kPebbleTwoPi;
    }
    m_iTurnDirection = SPebbleBoard::kTurnRight;
}

void CLevel_e8B35_mg::UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor)
{
    qorgame::CMouseCursor* counting = m_bActive ? cursor : nullptr;
    // The win is told at the end of the step, once the view has settled for this frame.
    bool won = false;
    bool moving = false;
    for (Pebble& p : m_Pebbles)
    {
        AdvancePebble(p, seconds);
        moving = moving || p.Moving();
    }
    if (moving)
    {
        counting = nullptr;
    }
    if (m_bCheckPending && counting != nullptr)
    {
        m_bCheckPending = false;
        if (m_Board.IsSolved())
        {
            won = true;
            m_bActive = false;
            counting = nullptr;
        }
    }
    if (AtRest())
    {
        if (HandleArrow(m_Arrows[kLeftArrow], counting))
        {
            StartTurn(kLeftArrow);
            counting = nullptr;
        }
        if (HandleArrow(m_Arrows[kRightArrow], counting))
        {
            StartTurn(kRightArrow);
        }
    }
    float target = TargetViewAngle();
    if (m_iTargetView == 0 && m_fAngle > kPebblePi)
    {
        target = kPebbleTwoPi;
    }
    if (m_fAngle != target)
    {
        const float step = kTurnSpeed * seconds;
        if (std::fabs(target - m_fAngle) <= step)
        {
            // Stopping exactly on the target is what lets the board count as at rest.
            m_fAngle = target;
        }
        else
        {
            m_fAngle += target > m_fAngle ? step : -step;
        }
        Redraw();
    }
    if (m_iTurnDirection != 0 && AtRest())
    {
        m_Board.Turn(m_iTurnDirection);
        m_iTurnDirection = 0;
        m_bCheckPending = true;
        FallAfterTurn();
    }
    if (won)
    {
        RunWinAction();
        AddReplayId();
    }
}

void CLevel_e8B35_mg::DrawArrow(ArrowButton& arrow)
{
    if (arrow.model == nullptr)
    {
        return;
    }
    arrow.model->SetAlpha(1.0f);
    if (arrow.pressed && arrow.hovered)
    {
        arrow.model->SetScale(0.95f, 1.0f, 0.95f);
        arrow.model->Render();
        return;
    }
    RenderIfAny(arrow.shadow);
    arrow.model->SetScale(1.0f, 1.0f, 1.0f);
    arrow.model->Render();
    if (arrow.hovered && !IsTouch())
    {
        if (arrow.highlight != nullptr)
        {
            arrow.highlight->SetAlpha(1.0f);
            arrow.highlight->Render();
        }
        else
        {
            arrow.model->RenderAsOverlay(0.5f);
        }
    }
}

void CLevel_e8B35_mg::RenderAnchor(const SBackObject& record, size_t anchor)
{
    for (ArrowButton& arrow : m_Arrows)
    {
        DrawArrow(arrow);
    }
    const qorgame::Mat4f location =
        m_pBoardModel != nullptr ? m_pBoardModel->GetLocationMatrix3D() : qorgame::IdentityMatrix();
    auto drawBlocks = [&](qorgame::CStaticObject3D* model)
    {
        if (model == nullptr)
        {
            return;
        }
        for (const qorgame::Vec3f& point : m_BlockPoints)
        {
            model->SetPosition3D(qorgame::TransformPoint(point, location));
            model->Render();
        }
    };
    drawBlocks(m_pBlockShadow);
    for (Pebble& p : m_Pebbles)
    {
        RenderIfAny(p.shadow);
    }
    drawBlocks(m_pBlock);
    for (Pebble& p : m_Pebbles)
    {
        RenderIfAny(p.model);
    }
    DrawRecord(record);
}
