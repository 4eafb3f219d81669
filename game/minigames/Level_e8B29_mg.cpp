// The figures of back 29: board set-up, the press, drag, drop and click steps, flights, stand-ups, glows, the skip
// and the drawing over the board.
#include "minigames/Level_e8B29_mg.h"

#include <algorithm>
#include <array>

#include "objects/GeometryMath.h"
#include "objects/MouseCursor.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "scene/BackObject.h"

namespace
{
using Board29 = SFigurePlacementBoard;

struct SFigureNames
{
    const wchar_t* model;
    const wchar_t* shadow;
    const wchar_t* pick;
    // The crooked figure's objects and the value that marks it stood up; null for the figures that never lie.
    const wchar_t* crookedModel;
    const wchar_t* crookedShadow;
    const wchar_t* crookedPick;
    const wchar_t* standValue;
    const wchar_t* standAction;
};

const SFigureNames kFigureNames29[Board29::kFigures] = {
    {L"s_kolonna2", L"s_tenfigura1", L"t_kolonna2", L"s_kolonna1", L"s_tenkolonna1", L"t_zona9",
     L"kolonna_clicked_b29mg", L"a_click_kolonna_b29mg"},
    {L"s_sklep", L"s_tenfigura2", L"t_sklep", nullptr, nullptr, nullptr, nullptr, nullptr},
    {L"s_korablik2", L"s_tenfigura3", L"t_korablik2", nullptr, nullptr, nullptr, nullptr, nullptr},
    {L"s_demon2", L"s_tenfigura4", L"t_demon2", L"s_demon1", L"s_tendemon1", L"t_demon1", L"demon_clicked_b29mg",
     L"a_click_demon_b29mg"},
    {L"s_golem", L"s_tenfigura5", L"t_golem", nullptr, nullptr, nullptr, nullptr, nullptr},
    {L"s_bashnya", L"s_tenfigura6", L"t_bashnya", nullptr, nullptr, nullptr, nullptr, nullptr},
    {L"s_zamok2", L"s_tenfigura7", L"t_zamok2", L"s_zamok1", L"s_tenzamok1", L"t_zamok1", L"zamok_clicked_b29mg",
     L"a_click_zamok_b29mg"},
};

// Zone z's area and piece (the pieces are not numbered as the zones).
const wchar_t* const kZoneAreas29[Board29::kZones] = {L"t_zona1", L"t_zona2", L"t_zona3", L"t_zona4",
                                                      L"t_zona5", L"t_zona6", L"t_zona7"};
const wchar_t* const kZonePieces29[Board29::kZones] = {L"s_mebelfig1", L"s_mebelfig2", L"s_mebelfig3", L"s_mebelfig4",
                                                       L"s_mebelfig7", L"s_mebelfig5", L"s_mebelfig6"};

// The skip stands the crooked figures up in this order.
const int32_t kSkipStandOrder29[] = {Board29::kDemon, Board29::kCastle, Board29::kColumn};

} // namespace

const qorgame::Vec3f CLevel_e8B29_mg::kShadowOffset{-2.0f, 0.0f, 1.0f};
const qorgame::Vec3f CLevel_e8B29_mg::kStarts[SFigurePlacementBoard::kFigures] = {
    {244.0f, 0.0f, 227.0f},   {9.0f, 0.0f, -219.0f},    {0.0f, 0.0f, 0.0f},      {550.0f, 0.0f, -41.0f},
    {-193.0f, 0.0f, -234.0f}, {-383.0f, 0.0f, -173.0f}, {-603.0f, 0.0f, 245.0f},
};

CLevel_e8B29_mg::CLevel_e8B29_mg() : CMiniGameLevel(kRow, kFit)
{
    m_Board.SetUp(false, false, false);
}

CLevel_e8B29_mg::~CLevel_e8B29_mg() = default;

int32_t CLevel_e8B29_mg::IndexOf(const SFigure* figure) const
{
    if (figure == nullptr || m_Figures.empty())
    {
        return -1;
    }
    return static_cast<int32_t>(figure - m_Figures.data());
}

qorgame::Vec3f CLevel_e8B29_mg::FigurePosition(int32_t figure) const
{
    if (figure < 0 || static_cast<size_t>(figure) >= m_Figures.size() || m_Figures[figure].model == nullptr)
    {
        return {0.0f, 0.0f, 0.0f};
    }
    return m_Figures[figure].model->GetPosition3D();
}

qorgame::Vec3f CLevel_e8B29_mg::ZonePosition(int32_t zone) const
{
    if (zone < 0 || static_cast<size_t>(zone) >= m_Zones.size() || m_Zones[zone].area == nullptr)
    {
        return {0.0f, 0.0f, 0.0f};
    }
    return m_Zones[zone].area->GetPosition3D();
}

void CLevel_e8B29_mg::ClearState()
{
    m_Selected = nullptr;
    m_SwapPartner = nullptr;
    m_Hover = nullptr;
    m_Pressed = nullptr;
    m_Dragged = nullptr;
    m_DragOrigin = {0.0f, 0.0f, 0.0f};
    m_Press.Press({0.0f, 0.0f, 0.0f});
    m_GrabOffset = {0.0f, 0.0f, 0.0f};
    m_Phase = EPhase::Idle;
    m_bMovingOnTop = false;
    m_Time = 0.0f;
}

void CLevel_e8B29_mg::PlaceFigure(SFigure& figure, const qorgame::Vec3f& at)
{
    PlaceIfAny(figure.model, at);
    PlaceIfAny(figure.shadow, qorgame::Add(at, kShadowOffset));
    PlaceIfAny(figure.pickMesh, at);
}

void CLevel_e8B29_mg::SetFigureAlpha(SFigure& figure, float standing, float crooked)
{
    SetAlphaIfAny(figure.model, standing);
    SetAlphaIfAny(figure.shadow, standing);
    SetAlphaIfAny(figure.crookedModel, crooked);
    SetAlphaIfAny(figure.crookedShadow, crooked);
}

void CLevel_e8B29_mg::SetPieceAlpha(int32_t zone, float alpha)
{
    if (zone >= 0 && static_cast<size_t>(zone) < m_Zones.size())
    {
        SetAlphaIfAny(m_Zones[zone].piece, alpha);
    }
}

void CLevel_e8B29_mg::SetUpBoard(bool lookUp)
{
    if (lookUp)
    {
        m_Figures.assign(Board29::kFigures, SFigure());
        m_Zones.assign(Board29::kZones, SZone());
        for (int32_t i = 0; i < Board29::kFigures; ++i)
        {
            const SFigureNames& names = kFigureNames29[i];
            SFigure& figure = m_Figures[i];
            figure.model = GetModel(names.model);
            figure.shadow = GetModel(names.shadow);
            figure.pickMesh = GetTriangle(names.pick);
            if (names.crookedModel != nullptr)
            {
                figure.crookedModel = GetModel(names.crookedModel);
                figure.crookedShadow = GetModel(names.crookedShadow);
                figure.crookedPick = GetTriangle(names.crookedPick);
            }
        }
        for (int32_t z = 0; z < Board29::kZones; ++z)
        {
            m_Zones[z].area = GetTriangle(kZoneAreas29[z]);
            m_Zones[z].piece = GetModel(kZonePieces29[z]);
        }
    }
    const auto lying = [](int32_t i)
    {
        const wchar_t* value = kFigureNames29[i].standValue;
        return value != nullptr && GetLogicValue(L"find", value) != 1;
    };
    m_Board.SetUp(lying(Board29::kColumn), lying(Board29::kDemon), lying(Board29::kCastle));
    for (int32_t i = 0; i < Board29::kFigures; ++i)
    {
        SFigure& figure = m_Figures[i];
        figure.glow = 0.0f;
        const bool crooked = m_Board.crooked[i];
        SetFigureAlpha(figure, crooked ? 0.0f : 1.0f, crooked ? 1.0f : 0.0f);
        PlaceFigure(figure, i == Board29::kShip ? ZonePosition(0) : kStarts[i]);
    }
    for (int32_t z = 0; z < Board29::kZones; ++z)
    {
        SetPieceAlpha(z, 1.0f);
    }
}

void CLevel_e8B29_mg::OnBackStart()
{
    ClearState();
    SetUpBoard(true);
    SetAnchors({L"a_metka", L"s_mebelfig7"}, EAnchorMatch::Folded, false);
    FitForTapMove();
}

void CLevel_e8B29_mg::OnReload()
{
    PlaySound(L"b29mg_reset");
    ClearState();
    if (!m_Figures.empty())
    {
        SetUpBoard(false);
    }
}

void CLevel_e8B29_mg::OnSkip()
{
    PlaySound(L"b29mg_skip");
    ClearState();
    m_Phase = EPhase::Skipping;
    for (int32_t z = 0; z < static_cast<int32_t>(m_Zones.size()); ++z)
    {
        SFigure& goal = m_Figures[z];
        goal.start = FigurePosition(z);
        goal.target = ZonePosition(z);
        SetPieceAlpha(z, 0.0f);
    }
}

void CLevel_e8B29_mg::ForgetSceneObjects()
{
    ClearState();
    m_Figures.clear();
    m_Zones.clear();
}

bool CLevel_e8B29_mg::Hit(const qorgame::CTriangleObject3D* mesh, const qorgame::Vec3f& at) const
{
    return mesh != nullptr && const_cast<qorgame::CTriangleObject3D*>(mesh)->PickOrthoPointY(at, 0);
}

bool CLevel_e8B29_mg::DropHit(const qorgame::CTriangleObject3D* mesh, const qorgame::Vec3f& at,
                              const qorgame::Vec3f& drawn) const
{
    return Hit(mesh, at) || Hit(mesh, drawn);
}

void CLevel_e8B29_mg::UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor)
{
    if (cursor == nullptr || m_Phase == EPhase::Finished || m_Figures.empty())
    {
        return;
    }
    m_Hover = nullptr;
    if (m_Phase == EPhase::Skipping)
    {
        UpdateSkip(seconds);
    }
    else if (IsPlayOpen())
    {
        switch (m_Phase)
        {
            case EPhase::Pressed:
                UpdatePressed(cursor);
                break;
            case EPhase::Dragging:
                UpdateDragging(cursor);
                break;
            case EPhase::Returning:
                UpdateReturning(seconds);
                break;
            case EPhase::Straightening:
                UpdateStraightening(seconds);
                break;
            case EPhase::Moving:
                UpdateMoving(seconds);
                break;
            default:
                if (m_Selected == nullptr)
                {
                    UpdateIdle(cursor);
                }
                else
                {
                    UpdateSelected(cursor);
                }
                break;
        }
    }
    UpdateGlow(seconds);
}

void CLevel_e8B29_mg::PressFigure(SFigure& figure, const qorgame::Vec3f& at)
{
    m_Hover = &figure;
    if (IsClick())
    {
        m_Pressed = &figure;
        m_Press.Press(at);
        m_Phase = EPhase::Pressed;
    }
}

void CLevel_e8B29_mg::UpdateIdle(qorgame::CMouseCursor* cursor)
{
    const qorgame::Vec3f at = CursorScenePoint(cursor);
    for (int32_t i = 0; i < Board29::kFigures; ++i)
    {
        SFigure& figure = m_Figures[i];
        if (m_Board.crooked[i])
        {
            if (!Hit(figure.crookedPick, at))
            {
                continue;
            }
            ShowClickCursor(cursor);
            m_Hover = &figure;
            if (IsClick())
            {
                PlaySound(L"b29mg_figurku_sleva_vverhu_stavim_rovno");
                m_Selected = &figure;
                figure.start =
                    figure.crookedModel != nullptr ? figure.crookedModel->GetPosition3D() : FigurePosition(i);
                figure.target = FigurePosition(i);
                m_Time = 0.0f;
                m_Phase = EPhase::Straightening;
            }
            return;
        }
        if (Hit(figure.pickMesh, at))
        {
            ShowClickCursor(cursor);
            PressFigure(figure, at);
            return;
        }
    }
    for (int32_t z = 0; z < Board29::kZones; ++z)
    {
        const int32_t occupant = m_Board.occupants[z];
        if (occupant >= 0 && Hit(m_Zones[z].area, at))
        {
            ShowClickCursor(cursor);
            PressFigure(m_Figures[occupant], at);
            return;
        }
    }
}

void CLevel_e8B29_mg::UpdateSelected(qorgame::CMouseCursor* cursor)
{
    const qorgame::Vec3f at = CursorScenePoint(cursor);
    const int32_t selected = IndexOf(m_Selected);
    const int32_t own = m_Board.ZoneOf(selected);
    if (Hit(m_Selected->pickMesh, at) || (own >= 0 && Hit(m_Zones[own].area, at)))
    {
        ShowClickCursor(cursor);
        m_Hover = m_Selected;
        if (IsClick())
        {
            m_Selected = nullptr;
        }
        return;
    }
    const bool offBoard = own < 0;
    for (int32_t z = 0; z < Board29::kZones; ++z)
    {
        const int32_t occupant = m_Board.occupants[z];
        if (occupant >= 0)
        {
            if (offBoard || z == own || !(Hit(m_Zones[z].area, at) || Hit(m_Figures[occupant].pickMesh, at)))
            {
                continue;
            }
        }
        else if (!Hit(m_Zones[z].area, at))
        {
            continue;
        }
        ShowClickCursor(cursor);
        if (IsClick())
        {
            StartMove(*m_Selected, m_Board.ClickZone(selected, z), false);
        }
        return;
    }
}

void CLevel_e8B29_mg::StartMove(SFigure& figure, const SFigurePlacementBoard::SAct& act, bool fromDrop)
{
    const int32_t index = IndexOf(&figure);
    if (act.kind == Board29::EAct::None)
    {
        return;
    }
    const int32_t own = m_Board.ZoneOf(index);
    figure.start = FigurePosition(index);
    m_Selected = &figure;
    if (act.kind == Board29::EAct::Swap)
    {
        SFigure& partner = m_Figures[act.partner];
        m_SwapPartner = &partner;
        partner.start = FigurePosition(act.partner);
        if (fromDrop)
        {
            figure.target = ZonePosition(act.zone);
            partner.target = ZonePosition(own);
        }
        else
        {
            figure.target = partner.start;
            partner.target = figure.start;
        }
    }
    else
    {
        m_SwapPartner = nullptr;
        figure.target = ZonePosition(act.zone);
    }
    m_Board.Apply(index, act);
    if (fromDrop)
    {
        SetPieceAlpha(act.zone, 0.0f);
        if (act.kind == Board29::EAct::Move)
        {
            m_Dragged = nullptr;
        }
    }
    PlaySound(L"b29mg_hod");
    m_Time = 0.0f;
    m_bMovingOnTop = false;
    m_Phase = EPhase::Moving;
}

void CLevel_e8B29_mg::UpdatePressed(qorgame::CMouseCursor* cursor)
{
    if (!IsHold())
    {
        // Released before it moved far enough: a click that selects the figure.
        m_Selected = m_Pressed;
        m_Pressed = nullptr;
        m_Phase = EPhase::Idle;
        return;
    }
    const qorgame::Vec3f at = CursorScenePoint(cursor);
    if (!m_Press.Beyond(at))
    {
        return;
    }
    m_Dragged = m_Pressed;
    m_Pressed = nullptr;
    const int32_t index = IndexOf(m_Dragged);
    SetPieceAlpha(m_Board.ZoneOf(index), 0.0f);
    m_DragOrigin = FigurePosition(index);
    m_GrabOffset = qorgame::Sub(CursorLocalPoint(cursor), m_DragOrigin);
    m_Phase = EPhase::Dragging;
}

void CLevel_e8B29_mg::UpdateDragging(qorgame::CMouseCursor* cursor)
{
    const int32_t index = IndexOf(m_Dragged);
    if (IsHold())
    {
        PlaceFigure(*m_Dragged, qorgame::Sub(CursorLocalPoint(cursor), m_GrabOffset));
        return;
    }
    const qorgame::Vec3f at = CursorScenePoint(cursor);
    const qorgame::Vec3f drawn = qorgame::TransformPoint(FigurePosition(index), m_matWorld);
    std::array<bool, Board29::kFigures> figuresHit{};
    std::array<bool, Board29::kZones> zonesHit{};
    for (int32_t i = 0; i < Board29::kFigures; ++i)
    {
        figuresHit[i] = i != index && DropHit(m_Figures[i].pickMesh, at, drawn);
    }
    for (int32_t z = 0; z < Board29::kZones; ++z)
    {
        zonesHit[z] = DropHit(m_Zones[z].area, at, drawn);
    }
    m_Phase = EPhase::Idle;
    const SFigurePlacementBoard::SAct act = m_Board.Drop(index, figuresHit, zonesHit);
    if (act.kind != Board29::EAct::None)
    {
        StartMove(*m_Dragged, act, true);
        return;
    }
    PlaySound(L"b29mg_hod");
    m_Dragged->start = FigurePosition(index);
    m_Dragged->target = m_DragOrigin;
    m_Time = 0.0f;
    m_Phase = EPhase::Returning;
}

void CLevel_e8B29_mg::UpdateReturning(float seconds)
{
    m_Time += seconds * kFlightRate;
    const int32_t zone = m_Board.ZoneOf(IndexOf(m_Dragged));
    if (m_Time < 1.0f)
    {
        PlaceFigure(*m_Dragged, qorgame::HopLerp(m_Dragged->start, m_Dragged->target, m_Time, kHop));
        SetPieceAlpha(zone, Board29::PieceAlpha(m_Time));
        return;
    }
    PlaceFigure(*m_Dragged, m_DragOrigin);
    SetPieceAlpha(zone, 1.0f);
    m_Dragged = nullptr;
    m_Time = 0.0f;
    m_Phase = EPhase::Idle;
}

void CLevel_e8B29_mg::UpdateStraightening(float seconds)
{
    m_Time += seconds * kStandRate;
    SFigure& figure = *m_Selected;
    if (m_Time < 1.0f)
    {
        qorgame::Vec3f at;
        if (m_Time < 0.5f)
        {
            SetAlphaIfAny(figure.crookedModel, 1.0f - 2.0f * m_Time);
            SetAlphaIfAny(figure.crookedShadow, 1.0f - 2.0f * m_Time);
            at = figure.start;
            at.z += kStandLift * m_Time;
        }
        else
        {
            SetFigureAlpha(figure, 2.0f * (m_Time - 0.5f), 0.0f);
            at = figure.target;
            at.z += kStandDrop * (1.0f - m_Time);
        }
        PlaceFigure(figure, at);
        return;
    }
    const int32_t index = IndexOf(&figure);
    RunAction(kFigureNames29[index].standAction, 0, nullptr, static_cast<uint32_t>(-1), nullptr);
    figure.glow = 0.0f;
    SetFigureAlpha(figure, 1.0f, 0.0f);
    PlaceFigure(figure, figure.target);
    m_Board.StandUp(index);
    m_Selected = nullptr;
    m_Time = 0.0f;
    m_Phase = EPhase::Idle;
}

void CLevel_e8B29_mg::UpdateMoving(float seconds)
{
    m_Time += seconds * kFlightRate;
    if (m_Time > kOnTopFrom)
    {
        m_bMovingOnTop = true;
    }
    SFigure* const flying[] = {m_Selected, m_SwapPartner};
    if (m_Time < 1.0f)
    {
        for (SFigure* figure : flying)
        {
            if (figure != nullptr)
            {
                PlaceFigure(*figure, qorgame::HopLerp(figure->start, figure->target, m_Time, kHop));
                SetPieceAlpha(m_Board.ZoneOf(IndexOf(figure)), Board29::PieceAlpha(m_Time));
            }
        }
        return;
    }
    for (SFigure* figure : flying)
    {
        if (figure != nullptr)
        {
            PlaceFigure(*figure, figure->target);
            SetPieceAlpha(m_Board.ZoneOf(IndexOf(figure)), 1.0f);
        }
    }
    m_Phase = EPhase::Idle;
    m_bMovingOnTop = false;
    m_Dragged = nullptr;
    m_Selected = nullptr;
    m_SwapPartner = nullptr;
    m_Time = 0.0f;
    if (m_Board.IsSolved())
    {
        RunWinAction();
        m_Phase = EPhase::Finished;
    }
}

void CLevel_e8B29_mg::UpdateSkip(float seconds)
{
    m_Time += seconds * kSkipRate;
    if (m_Time < 1.0f)
    {
        for (int32_t i = 0; i < Board29::kFigures; ++i)
        {
            SFigure& figure = m_Figures[i];
            PlaceFigure(figure, qorgame::HopLerp(figure.start, figure.target, m_Time, kHop));
            if (m_Board.crooked[i])
            {
                SetFigureAlpha(figure, m_Time, 1.0f - m_Time);
            }
        }
        return;
    }
    for (int32_t z = 0; z < Board29::kZones; ++z)
    {
        SetPieceAlpha(z, 1.0f);
    }
    for (SFigure& figure : m_Figures)
    {
        PlaceFigure(figure, figure.target);
        SetFigureAlpha(figure, 1.0f, 0.0f);
    }
    m_Board.Solve();
    for (int32_t i : kSkipStandOrder29)
    {
        RunAction(kFigureNames29[i].standAction, 0, nullptr, static_cast<uint32_t>(-1), nullptr);
    }
    m_Time = 0.0f;
    m_Phase = EPhase::Finished;
}

void CLevel_e8B29_mg::UpdateGlow(float seconds)
{
    const float rate = kGlowRate * seconds;
    const bool busy = m_Phase == EPhase::Moving || m_Phase == EPhase::Straightening || m_Phase == EPhase::Returning;
    const bool hoverGlows = m_Phase != EPhase::Skipping && !IsTouch();
    for (SFigure& figure : m_Figures)
    {
        if (busy)
        {
            figure.glow = qorgame::StepDown(figure.glow, 0.0f, rate);
        }
        else if (&figure == m_Selected)
        {
            figure.glow = qorgame::StepUp(figure.glow, Board29::kSelectedGlow, rate);
        }
        else if ((&figure == m_Hover && hoverGlows) || &figure == m_Dragged || &figure == m_Pressed)
        {
            figure.glow = qorgame::StepToward(figure.glow, Board29::kTouchedGlow, rate);
        }
        else
        {
            figure.glow = qorgame::StepDown(figure.glow, 0.0f, rate);
        }
    }
}

void CLevel_e8B29_mg::RenderAnchor(const SBackObject& record, size_t anchor)
{
    if (anchor == 0)
    {
        DrawRecord(record);
        if (m_Phase == EPhase::Straightening)
        {
            return;
        }
        for (int32_t i = 0; i < static_cast<int32_t>(m_Figures.size()); ++i)
        {
            SFigure& figure = m_Figures[i];
            qorgame::CStaticObject3D* model = m_Board.crooked[i] ? figure.crookedModel : figure.model;
            if (figure.glow != 0.0f && model != nullptr)
            {
                model->RenderAsOverlay(figure.glow);
            }
        }
        return;
    }
    DrawRecord(record);
    const auto drawWithPiece = [this](SFigure& figure)
    {
        RenderIfAny(figure.model);
        const int32_t zone = m_Board.ZoneOf(IndexOf(&figure));
        if (zone >= 0)
        {
            RenderIfAny(m_Zones[zone].piece);
        }
    };
    if (m_Phase == EPhase::Moving && m_bMovingOnTop)
    {
        for (SFigure* figure : {m_Selected, m_SwapPartner})
        {
            if (figure != nullptr)
            {
                drawWithPiece(*figure);
            }
        }
    }
    if (m_Dragged != nullptr)
    {
        drawWithPiece(*m_Dragged);
        if (m_Dragged->glow != 0.0f && m_Dragged->model != nullptr)
        {
            m_Dragged->model->RenderAsOverlay(m_Dragged->glow);
        }
    }
}
