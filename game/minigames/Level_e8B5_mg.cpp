// The ships and harbours of back 5: building the board from the scene's objects, the pieces' places and alphas, the
// drag, the shown move, the green ship's fade, skip and reload, and the harbours' flicker and fires. The drawing is
// in Level_e8B5_mgDrawing.cpp.
#include "minigames/Level_e8B5_mg.h"

#include <algorithm>
#include <cmath>

#include "core/Random.h"
#include "core/TextCase.h"
#include "objects/GeometryMath.h"
#include "objects/MouseCursor.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "particles/ParticleEffect.h"

namespace
{
struct SShipsDebrisNames
{
    const wchar_t* model;
    const wchar_t* shadow;
    const wchar_t* reflection;
};
constexpr SShipsDebrisNames kShipsDebrisNames[SShipsBoard::kDebris] = {
    {L"s_musor_01", L"s_shad_musor_01", L"s_ref_musor_03"}, {L"s_musor_02", L"s_shad_musor_02", L"s_ref_musor_02"},
    {L"s_musor_03", L"s_shad_musor_03", L"s_ref_musor_01"}, {L"s_gora_01", L"s_shad_gora_01", L"s_ref_gora_01"},
    {L"s_gora_02", L"s_shad_gora_02", L"s_ref_gora_02"},    {L"s_gora_03", L"s_shad_gora_03", L"s_ref_gora_03"}};

// The harbours' hull, shadow and shadow reflection names by colour (the colour word, then the part number): the
// data names them unevenly.
constexpr const wchar_t* kShipsHullNames[SShipsBoard::kShips] = {L"s_gavan_%ls_%.2d", L"s_gavan_%ls_%.2d",
                                                                 L"s_gavant_%ls_%.2d", L"s_gavan_%ls_%.2d"};
constexpr const wchar_t* kShipsShadowNames[SShipsBoard::kShips] = {L"s_shad_gavan_%ls_%.2d", L"a_shad_gavan_%ls_%.2d",
                                                                   L"a_shad_gavan_%ls_%.2d", L"s_shad_gavan_%ls_%.2d"};
constexpr const wchar_t* kShipsShadowRefNames[SShipsBoard::kShips] = {
    L"s_shad_gavan_%ls_ref_%.2d", L"s_gavan_%ls_ref_%.2d", L"s_gavan_%ls_ref_%.2d", L"s_gavan_%ls_ref_%.2d"};
constexpr const wchar_t* kShipsLightNames[CLevel_e8B5_mg::kLights] = {
    L"a_svet_%ls_%.2d",          L"a_svet_%ls_overlay_%.2d",
    L"a_svet_%ls_ref_%.2d",      L"a_svet_%ls_overlay_ref_%.2d",
    L"a_svet_okno_%ls_%.2d",     L"a_svet_okno_%ls_overlay_%.2d",
    L"a_svet_okno_%ls_ref_%.2d", L"a_svet_okno_%ls_overlay_ref_%.2d"};
// Where each part's fire burns, from the harbour's place, in scene units.
const qorgame::Vec3f kShipsFireOffsets[4] = {qorgame::Vec3f(0.0f, 0.0f, 0.0f), qorgame::Vec3f(92.0f, 0.0f, 40.0f),
                                             qorgame::Vec3f(184.0f, 0.0f, 0.0f), qorgame::Vec3f(92.0f, 0.0f, -40.0f)};
} // namespace

// --- Pieces

void CLevel_e8B5_mg::Chip::SetLayerAlpha(int32_t k, float alpha)
{
    if (k < 0 || k > 3)
    {
        return;
    }
    layers[k] = alpha;
    SetAlphaIfAny(models[k], alpha);
    SetAlphaIfAny(reflections[k], alpha);
}

void CLevel_e8B5_mg::Chip::SetRestLayers()
{
    for (int32_t k = 0; k < 4; ++k)
    {
        SetLayerAlpha(k, k == facing ? 1.0f : 0.0f);
    }
}

void CLevel_e8B5_mg::Chip::SetPosition(const qorgame::Vec3f& position)
{
    for (int32_t k = 0; k < 4; ++k)
    {
        PlaceIfAny(models[k], position);
        PlaceIfAny(reflections[k], position);
    }
}

qorgame::Vec3f CLevel_e8B5_mg::Chip::GetPosition() const
{
    return models[0] != nullptr ? models[0]->GetPosition3D() : qorgame::Vec3f();
}

void CLevel_e8B5_mg::Musor::SetPosition(const qorgame::Vec3f& position)
{
    PlaceIfAny(model, position);
    PlaceIfAny(shadow, position);
    PlaceIfAny(reflection, position);
}

qorgame::Vec3f CLevel_e8B5_mg::Musor::GetPosition() const
{
    return model != nullptr ? model->GetPosition3D() : qorgame::Vec3f();
}

void CLevel_e8B5_mg::HarbourPart::ApplyLightAlpha()
{
    for (const ELight light : {kLight, kLightRef, kWindow, kWindowRef})
    {
        SetAlphaIfAny(lights[light], lightAlpha);
    }
}

// --- The scene

CLevel_e8B5_mg::CLevel_e8B5_mg() : CMiniGameLevel(kRow, kFit)
{
    ResetGame();
}

CLevel_e8B5_mg::~CLevel_e8B5_mg() = default;

std::wstring CLevel_e8B5_mg::ZoneName(int32_t number)
{
    return FormatName(L"t_%.2d", number);
}

void CLevel_e8B5_mg::ResetGame()
{
    m_movers.clear();
    m_press.Press(qorgame::Vec3f());
    m_Phase = EPhase::Idle;
    m_greenFade = false;
    m_direction = 0;
    m_moveCount = 0;
    m_t = 0.0f;
    m_drawProgress = 0.0f;
}

qorgame::Vec3f CLevel_e8B5_mg::CellPosition(int32_t x, int32_t y) const
{
    for (const Cell& cell : m_cells)
    {
        if (cell.x == x && cell.y == y && cell.zone != nullptr)
        {
            return cell.zone->GetPosition3D();
        }
    }
    return qorgame::Vec3f();
}

void CLevel_e8B5_mg::OnBackStart()
{
    ResetGame();
    BuildBoard();
    SetAnchors({L"s_meb"}, EAnchorMatch::Folded, false);
    FitForTapMove();
}

void CLevel_e8B5_mg::BuildBoard()
{
    m_board.Reset();
    m_ships.assign(SShipsBoard::kShips, Chip());
    for (int32_t s = 0; s < SShipsBoard::kShips; ++s)
    {
        Chip& ship = m_ships[s];
        ship.isShip = true;
        for (int32_t k = 0; k < 4; ++k)
        {
            ship.models[k] = GetModel(FormatName(L"s_korabl_%ls_%.2d", kColourWords[s], k + 1));
            // The reflections run the other way round; the green ship's first has a fifth name of its own.
            const std::wstring reflection = s == 2 && k == 0
                                                ? std::wstring(L"s_ref_korabl_green_05")
                                                : FormatName(L"s_ref_korabl_%ls_%.2d", kColourWords[s], 4 - k);
            ship.reflections[k] = GetObject<qorgame::CBaseGeometryObject>(reflection);
        }
    }
    m_cells.clear();
    for (int32_t x = 0; x < SShipsBoard::kSize; ++x)
    {
        for (int32_t y = 0; y < SShipsBoard::kSize; ++y)
        {
            if (SShipsBoard::IsWater(x, y))
            {
                m_cells.push_back({GetTriangle(ZoneName(SShipsBoard::ZoneNumber(x, y))), x, y});
            }
        }
    }
    m_harbours.assign(SShipsBoard::kShips, Harbour());
    for (int32_t h = 0; h < SShipsBoard::kShips; ++h)
    {
        Harbour& harbour = m_harbours[h];
        harbour.parts.assign(4, HarbourPart());
        for (int32_t n = 1; n <= 4; ++n)
        {
            HarbourPart& part = harbour.parts[n - 1];
            part.hull = GetModel(FormatName(kShipsHullNames[h], kColourWords[h], n));
            part.shadow = GetModel(FormatName(kShipsShadowNames[h], kColourWords[h], n));
            part.shadowReflection =
                GetObject<qorgame::CBaseGeometryObject>(FormatName(kShipsShadowRefNames[h], kColourWords[h], n));
            for (int32_t light = 0; light < kLights; ++light)
            {
                part.lights[light] = GetModel(FormatName(kShipsLightNames[light], kColourWords[h], n));
            }
            auto fire = std::make_shared<ParticleEngine::CParticleEffect>();
            if (fire->LoadEffect(kFireFolder, false, nullptr, kFireFlags, 1.0f))
            {
                fire->SetRender2D(false);
                part.fire = TrackOwnPiece(fire);
            }
            part.lightAlpha = m_lightMin + (m_lightMax - m_lightMin) * static_cast<float>(qorcore::Rand()) / 32767.0f;
            part.rising = (qorcore::Rand() & 1) != 0;
            for (qorgame::CStaticObject3D* light : part.lights)
            {
                SetAlphaIfAny(light, part.lightAlpha);
            }
        }
    }
    m_debris.assign(SShipsBoard::kDebris, Musor());
    for (int32_t d = 0; d < SShipsBoard::kDebris; ++d)
    {
        Musor& piece = m_debris[d];
        piece.model = GetModel(kShipsDebrisNames[d].model);
        piece.shadow = GetModel(kShipsDebrisNames[d].shadow);
        piece.reflection = GetObject<qorgame::CBaseGeometryObject>(kShipsDebrisNames[d].reflection);
        piece.movable = SShipsBoard::kDebrisMovable[d];
        for (qorgame::CBaseGeometryObject* object :
             {static_cast<qorgame::CBaseGeometryObject*>(piece.model),
              static_cast<qorgame::CBaseGeometryObject*>(piece.shadow), piece.reflection})
        {
            if (object != nullptr)
            {
                object->SetScale(0.9f, 1.0f, 0.9f);
            }
        }
    }
    TakeBoardCells();
    for (Musor& piece : m_debris)
    {
        piece.fromX = piece.toX = piece.x;
        piece.fromY = piece.toY = piece.y;
        piece.SetPosition(CellPosition(piece.x, piece.y));
    }
    for (Chip& ship : m_ships)
    {
        ship.fromX = ship.toX = ship.x;
        ship.fromY = ship.toY = ship.y;
        ship.SetPosition(CellPosition(ship.x, ship.y));
        ship.SetRestLayers();
    }
    for (int32_t h = 0; h < SShipsBoard::kShips; ++h)
    {
        Harbour& harbour = m_harbours[h];
        harbour.x = SShipsBoard::kHarbours[h].x;
        harbour.y = SShipsBoard::kHarbours[h].y;
        for (size_t c = 0; c < m_cells.size(); ++c)
        {
            if (m_cells[c].x == harbour.x && m_cells[c].y == harbour.y)
            {
                harbour.cell = static_cast<int32_t>(c);
                break;
            }
        }
        const qorgame::Vec3f p = CellPosition(harbour.x, harbour.y);
        for (size_t n = 0; n < harbour.parts.size(); ++n)
        {
            HarbourPart& part = harbour.parts[n];
            PlaceIfAny(part.hull, p);
            PlaceIfAny(part.shadow, p);
            PlaceIfAny(part.shadowReflection, p);
            for (qorgame::CStaticObject3D* light : part.lights)
            {
                PlaceIfAny(light, p);
            }
            PlaceIfAny(part.fire, qorgame::Add(p, kShipsFireOffsets[n]));
        }
    }
    m_greenHidden = GetLogicValue(L"push", kItem) != 3;
    if (m_greenHidden)
    {
        for (int32_t k = 0; k < 4; ++k)
        {
            m_ships[2].SetLayerAlpha(k, 0.0f);
        }
    }
}

bool CLevel_e8B5_mg::OnOtherAction(const std::wstring& name, int32_t mode)
{
    if (qorcore::FoldCase(name) == kItemAction && !m_ships.empty())
    {
        m_t = 0.0f;
        m_greenFade = true;
    }
    return true;
}

void CLevel_e8B5_mg::UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor)
{
    if (cursor == nullptr || m_Phase == EPhase::Solved || m_ships.empty())
    {
        return;
    }
    if (m_greenFade)
    {
        UpdateGreenFade(seconds);
    }
    else if (IsPlayOpen())
    {
        if (m_Phase == EPhase::Pressed)
        {
            UpdateDrag(cursor);
        }
        else if (m_Phase == EPhase::Moving)
        {
            UpdateMove(seconds);
        }
        else if (IsClick())
        {
            m_press.Press(CursorScenePoint(cursor));
            m_Phase = EPhase::Pressed;
        }
    }
    UpdateAmbient(seconds);
}

void CLevel_e8B5_mg::UpdateGreenFade(float seconds)
{
    // The green ship fades in with the facing it has now: hidden, it took part in every move and may have turned.
    Chip& green = m_ships[2];
    m_t += kMoveRate * seconds;
    if (m_t < 1.0f)
    {
        green.SetLayerAlpha(green.facing, m_t);
        return;
    }
    green.SetLayerAlpha(green.facing, 1.0f);
    m_greenFade = false;
    m_greenHidden = false;
}

void CLevel_e8B5_mg::UpdateDrag(qorgame::CMouseCursor* cursor)
{
    if (!IsHold())
    {
        m_Phase = EPhase::Idle;
        return;
    }
    const qorgame::Vec3f at = CursorScenePoint(cursor);
    if (!m_press.Beyond(at))
    {
        return;
    }
    m_Phase = EPhase::Idle;
    const qorgame::Vec3f d = m_press.Movement(at);
    StartMove(SShipsBoard::DragDirection(d.x, d.z));
}

void CLevel_e8B5_mg::TakeBoardCells()
{
    for (size_t s = 0; s < m_ships.size() && s < m_board.ships.size(); ++s)
    {
        m_ships[s].x = m_board.ships[s].x;
        m_ships[s].y = m_board.ships[s].y;
        m_ships[s].facing = m_board.facings[s];
    }
    for (size_t d = 0; d < m_debris.size() && d < m_board.debris.size(); ++d)
    {
        m_debris[d].x = m_board.debris[d].x;
        m_debris[d].y = m_board.debris[d].y;
    }
}

bool CLevel_e8B5_mg::StartMove(int32_t direction)
{
    if (m_ships.empty() || direction < 0 || direction > 3)
    {
        return false;
    }
    m_direction = direction;
    const std::vector<int32_t> movers = m_board.Move(direction);
    if (movers.empty())
    {
        // The ships that could step have turned.
        TakeBoardCells();
        return false;
    }
    PlaySound(L"b5mg_dvizhenie");
    for (Chip& ship : m_ships)
    {
        ship.fromX = ship.toX = ship.x;
        ship.fromY = ship.toY = ship.y;
    }
    for (Musor& piece : m_debris)
    {
        if (piece.movable)
        {
            piece.fromX = piece.toX = piece.x;
            piece.fromY = piece.toY = piece.y;
        }
    }
    m_Phase = EPhase::Moving;
    m_t = 0.0f;
    m_drawProgress = 0.0f;
    m_movers.clear();
    for (const int32_t id : movers)
    {
        MovingObject* piece =
            id < SShipsBoard::kShips ? static_cast<MovingObject*>(&m_ships[id]) : &m_debris[id - SShipsBoard::kShips];
        piece->fromPosition = piece->GetPosition();
        piece->fromX = piece->x;
        piece->fromY = piece->y;
        m_movers.push_back(piece);
    }
    TakeBoardCells();
    for (MovingObject* piece : m_movers)
    {
        piece->toX = piece->x;
        piece->toY = piece->y;
        piece->toPosition = CellPosition(piece->toX, piece->toY);
    }
    return true;
}

void CLevel_e8B5_mg::UpdateMove(float seconds)
{
    m_t += kMoveRate * seconds;
    const bool done = m_t >= 1.0f;
    const float ease = done ? 1.0f : qorgame::EaseOutSine(m_t);
    m_drawProgress = done ? 1.0f : m_t;
    for (MovingObject* piece : m_movers)
    {
        if (piece->isShip)
        {
            Chip* ship = static_cast<Chip*>(piece);
            // A hidden green ship stays hidden through the move.
            if (ship == &m_ships[2] && m_greenHidden)
            {
                // Its layers stay at 0.
            }
            else if (done)
            {
                ship->SetRestLayers();
            }
            else
            {
                for (int32_t k = 0; k < 4; ++k)
                {
                    const float a = ship->layers[k];
                    ship->SetLayerAlpha(k, k == ship->facing ? qorgame::StepUp(a, 1.0f, kLayerRate * seconds)
                                                             : qorgame::StepDown(a, 0.0f, kLayerRate * seconds));
                }
            }
        }
        const qorgame::Vec3f d = qorgame::Sub(piece->toPosition, piece->fromPosition);
        piece->SetPosition(done ? piece->toPosition
                                : qorgame::Vec3f(piece->fromPosition.x + d.x * ease, piece->fromPosition.y + d.y * ease,
                                                 piece->fromPosition.z + d.z * ease));
    }
    if (!done)
    {
        return;
    }
    ++m_moveCount;
    m_Phase = EPhase::Idle;
    CheckWin();
}

void CLevel_e8B5_mg::CheckWin()
{
    if (!m_board.IsSolved())
    {
        return;
    }
    // Within one start the win runs once; a board solved again after a reload stops input only.
    if (!IsWinLatched())
    {
        if (m_moveCount <= kAchievementMoves)
        {
            AddAchievement(kAchievement);
        }
        RunWinAction();
        AddReplayId();
    }
    m_Phase = EPhase::Solved;
}

void CLevel_e8B5_mg::UpdateAmbient(float seconds)
{
    for (Harbour& harbour : m_harbours)
    {
        for (HarbourPart& part : harbour.parts)
        {
            if (part.rising)
            {
                part.lightAlpha += kLightRate * seconds;
                if (part.lightAlpha > m_lightMax)
                {
                    part.lightAlpha = m_lightMax;
                    part.rising = false;
                }
            }
            else
            {
                part.lightAlpha -= kLightRate * seconds;
                if (part.lightAlpha < m_lightMin)
                {
                    part.lightAlpha = m_lightMin;
                    part.rising = true;
                }
            }
            part.ApplyLightAlpha();
            if (part.shadowReflection != nullptr)
            {
                part.shadowReflection->Update(seconds, nullptr);
            }
            if (part.fire)
            {
                part.fire->Update(seconds * kLightRate, nullptr);
            }
        }
    }
    for (Musor& piece : m_debris)
    {
        if (piece.reflection != nullptr)
        {
            piece.reflection->Update(seconds, nullptr);
        }
    }
    for (Chip& ship : m_ships)
    {
        for (int32_t k = 0; k < 4; ++k)
        {
            if (ship.layers[k] != 0.0f && ship.reflections[k] != nullptr)
            {
                ship.reflections[k]->Update(1.4f * seconds, nullptr);
            }
        }
    }
}

void CLevel_e8B5_mg::OnSkip()
{
    PlaySound(L"b5mg_skip");
    if (!m_ships.empty())
    {
        // A move or fade cut short ends where it was going, so no ship is left as two half-drawn copies.
        for (MovingObject* piece : m_movers)
        {
            if (m_Phase != EPhase::Moving)
            {
                break;
            }
            piece->SetPosition(piece->toPosition);
            if (piece->isShip && !(piece == &m_ships[2] && m_greenHidden))
            {
                static_cast<Chip*>(piece)->SetRestLayers();
            }
        }
        for (Chip& ship : m_ships)
        {
            ship.fromX = ship.toX = ship.x;
            ship.fromY = ship.toY = ship.y;
        }
        for (Musor& piece : m_debris)
        {
            piece.fromX = piece.toX = piece.x;
            piece.fromY = piece.toY = piece.y;
        }
        if (m_greenFade)
        {
            m_ships[2].SetLayerAlpha(m_ships[2].facing, 1.0f);
            m_greenHidden = false;
        }
        m_greenFade = false;
        m_movers.clear();
        m_drawProgress = 1.0f;
        m_board.ships = SShipsBoard::kHarbours;
        TakeBoardCells();
        for (Chip& ship : m_ships)
        {
            ship.fromX = ship.toX = ship.x;
            ship.fromY = ship.toY = ship.y;
            ship.SetPosition(CellPosition(ship.x, ship.y));
        }
    }
    m_Phase = EPhase::Solved;
    AddReplayId();
}

void CLevel_e8B5_mg::OnReload()
{
    PlaySound(L"b5mg_reset");
    ResetGame();
    m_board.Reset();
    TakeBoardCells();
    for (Chip& ship : m_ships)
    {
        ship.fromX = ship.toX = ship.x;
        ship.fromY = ship.toY = ship.y;
        ship.SetPosition(CellPosition(ship.x, ship.y));
        ship.SetRestLayers();
    }
    // The reload shows the green ship whether or not its item has been placed.
    m_greenHidden = false;
    for (Musor& piece : m_debris)
    {
        piece.fromX = piece.toX = piece.x;
        piece.fromY = piece.toY = piece.y;
        piece.SetPosition(CellPosition(piece.x, piece.y));
    }
}

void CLevel_e8B5_mg::ForgetSceneObjects()
{
    m_movers.clear();
    m_ships.clear();
    m_debris.clear();
    m_harbours.clear();
    m_cells.clear();
    if (m_Phase != EPhase::Solved)
    {
        m_Phase = EPhase::Idle;
    }
    m_greenFade = false;
}
