// The stained-glass window of back 38: set-up and scatter, the float, press, drag, lift and place, the flights, the
// reload and skip flights, the win and the drawing under the window's frame.
#include "minigames/Level_e8B38_mg.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/Random.h"
#include "core/TextCase.h"
#include "input/InputMouseWinClassic.h"
#include "objects/MouseCursor.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "scene/BackObject.h"

namespace
{
constexpr float kGlassTwoPi = 2.0f * std::numbers::pi_v<float>;

// A fresh value of the program's generator, 0 to 1.
float GlassRandom()
{
    return static_cast<float>(qorcore::Rand()) / 32767.0f;
}

float GlassDistanceSquared(const qorgame::Vec3f& a, const qorgame::Vec3f& b)
{
    const float x = a.x - b.x;
    const float y = a.y - b.y;
    const float z = a.z - b.z;
    return x * x + y * y + z * z;
}

// The point at `t` of the way from `from` to `to`, raised by the hop.
qorgame::Vec3f GlassHop(const qorgame::Vec3f& from, const qorgame::Vec3f& to, float t)
{
    const float d = std::sqrt(GlassDistanceSquared(from, to));
    qorgame::Vec3f at(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t);
    at.z += CLevel_e8B38_mg::kHop * d * (t - t * t);
    return at;
}

// The pointer's button is held, and the pointer inside the window (no mouse: inside).
bool GlassCursorInWindow()
{
    qorcore::CInputMouseWinClassic* mouse = qorcore::CGlobalMouseGetInstance2();
    return mouse == nullptr || mouse->IsCursorInWindow();
}
} // namespace

const qorgame::Vec3f CLevel_e8B38_mg::kScatter[kPieces] = {
    {446.0f, 0.0f, 141.0f},   {-379.0f, 0.0f, 250.0f}, {-619.0f, 0.0f, -23.0f},  {406.0f, 0.0f, 17.0f},
    {-384.0f, 0.0f, 344.0f},  {-507.0f, 0.0f, 147.0f}, {551.0f, 0.0f, 82.0f},    {454.0f, 0.0f, 285.0f},
    {-227.0f, 0.0f, -123.0f}, {-562.0f, 0.0f, 287.0f}, {309.0f, 0.0f, 233.0f},   {205.0f, 0.0f, -162.0f},
    {407.0f, 0.0f, -191.0f},  {-238.0f, 0.0f, 320.0f}, {541.0f, 0.0f, -91.0f},   {-426.0f, 0.0f, -157.0f},
    {226.0f, 0.0f, 303.0f},   {-478.0f, 0.0f, -25.0f}, {-356.0f, 0.0f, -47.0f},  {-403.0f, 0.0f, 95.0f},
};

qorgame::Vec3f CLevel_e8B38_mg::SPiece::Position() const
{
    return m_pModel != nullptr ? m_pModel->GetPosition3D() : qorgame::Vec3f(0.0f, 0.0f, 0.0f);
}

void CLevel_e8B38_mg::SPiece::Place(const qorgame::Vec3f& at)
{
    if (m_pModel != nullptr)
    {
        m_pModel->SetPosition3D(at);
    }
    if (m_pPick != nullptr)
    {
        m_pPick->SetPosition3D(at);
    }
}

void CLevel_e8B38_mg::SPiece::UpdateFloat(float dt)
{
    if (!m_bFloating)
    {
        return;
    }
    m_fPhaseX += (GlassRandom() + 0.2f) * dt * kFloatSpeedX;
    m_fPhaseZ += (GlassRandom() + 0.2f) * dt;
    if (m_fPhaseX > kGlassTwoPi)
    {
        m_fPhaseX -= kGlassTwoPi;
    }
    if (m_fPhaseZ > kGlassTwoPi)
    {
        m_fPhaseZ -= kGlassTwoPi;
    }
    if (m_pModel != nullptr && m_pPick != nullptr)
    {
        Place(qorgame::Vec3f(m_vBase.x + kFloatX * std::sin(m_fPhaseX), m_vBase.y,
                             m_vBase.z + kFloatZ * std::sin(m_fPhaseZ)));
    }
}

CLevel_e8B38_mg::CLevel_e8B38_mg() : CMiniGameLevel(kRow, kFit)
{
    ResetState();
}

CLevel_e8B38_mg::~CLevel_e8B38_mg()
{
    ResetState();
    m_arOrder.clear();
    m_arPieces.clear();
}

void CLevel_e8B38_mg::ResetState()
{
    m_pPressed = nullptr;
    m_pLifted = nullptr;
    m_pCarried = nullptr;
    m_pHover = nullptr;
    m_iPressed = -1;
    m_bFadeIn = false;
    m_bPressed = false;
    m_bDragging = false;
    m_bFlying = false;
    m_bFinished = false;
    m_bReloading = false;
    m_bSkipping = false;
    m_vSavedPos = qorgame::Vec3f(0.0f, 0.0f, 0.0f);
    m_vPressPoint = qorgame::Vec3f(0.0f, 0.0f, 0.0f);
    m_vGrabOffset = qorgame::Vec3f(0.0f, 0.0f, 0.0f);
    m_fProgress = 0.0f;
}

void CLevel_e8B38_mg::OnBackStart()
{
    ResetState();
    SetupPieces();
    SetCustomRender(kFrameEntry, true);
    FitForTapMove();
}

void CLevel_e8B38_mg::SetupPieces()
{
    // The floor lies in the unscrolled space, like the pieces, whatever the scroll at set-up.
    if (qorgame::CTriangleObject3D* floor = GetTriangle(kFloorObject))
    {
        m_fMinZ = ToLocalPoint(floor->GetAABBox(qorgame::kBoxDrawn).vMax).z;
    }
    m_arOrder.clear();
    m_arPieces.assign(kPieces, SPiece());
    for (int32_t i = 0; i < kPieces; ++i)
    {
        SPiece& piece = m_arPieces[static_cast<size_t>(i)];
        const int32_t number = i + 1;
        piece.m_pModel = GetModel(FormatName(number < 10 ? L"s_steklo%.1i" : L"s_steklo%.2i", number));
        piece.m_pPick = GetTriangle(FormatName(number < 10 ? L"t_steklo%.1i" : L"t_steklo%.2i", number));
        if (piece.m_pModel != nullptr)
        {
            piece.m_pModel->SetPositionY3D(0.0f);
        }
        piece.m_vHome = piece.Position();
        m_arOrder.push_back(i);
    }
    ScatterPieces();
    for (SPiece& piece : m_arPieces)
    {
        piece.m_bInserted = false;
        piece.m_bFloating = true;
        piece.m_fPhaseX = 2.0f * GlassRandom();
        piece.m_fPhaseZ = 2.0f * GlassRandom();
        piece.UpdateFloat(0.01f);
        if (piece.m_pModel != nullptr)
        {
            piece.m_pModel->SetAlpha(0.0f);
        }
    }
    if (GetGatingValue() == 1)
    {
        m_bFadeIn = true;
        m_fProgress = 0.0f;
    }
}

void CLevel_e8B38_mg::ScatterPieces()
{
    for (int32_t i = 0; i < static_cast<int32_t>(m_arPieces.size()) && i < kPieces; ++i)
    {
        SPiece& piece = m_arPieces[static_cast<size_t>(i)];
        piece.Place(kScatter[i]);
        piece.m_vScatter = piece.Position();
        piece.m_vBase = piece.m_vScatter;
    }
}

void CLevel_e8B38_mg::BringToFront(int32_t index)
{
    const auto it = std::find(m_arOrder.begin(), m_arOrder.end(), index);
    if (it != m_arOrder.end())
    {
        m_arOrder.erase(it);
        m_arOrder.push_back(index);
    }
}

void CLevel_e8B38_mg::OnSkip()
{
    PlaySound(L"b38mg_skip");
    ResetState();
    m_fProgress = 0.0f;
    m_bSkipping = true;
    for (SPiece& piece : m_arPieces)
    {
        piece.m_bFloating = false;
        piece.m_vFrom = piece.Position();
        piece.m_vTo = piece.m_vHome;
    }
    AddReplayId();
}

void CLevel_e8B38_mg::OnReload()
{
    if (m_bReloading)
    {
        return;
    }
    PlaySound(L"b38mg_reset");
    ResetState();
    for (SPiece& piece : m_arPieces)
    {
        piece.m_bFloating = false;
        piece.m_vFrom = piece.Position();
        piece.m_vTo = piece.m_vScatter;
    }
    m_bReloading = true;
    m_fProgress = 0.0f;
}

bool CLevel_e8B38_mg::OnOtherAction(const std::wstring& name, int32_t mode)
{
    if (qorcore::FoldCase(name) == L"del_push_e8b38_detal_vitrazh")
    {
        m_bFadeIn = true;
        m_fProgress = 0.0f;
    }
    return true;
}

void CLevel_e8B38_mg::UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor)
{
    if (cursor == nullptr)
    {
        return;
    }
    m_pHover = nullptr;
    if (m_bFinished)
    {
        return;
    }
    if (m_bSkipping)
    {
        UpdateSkipFlight(seconds);
        return;
    }
    if (m_bFadeIn)
    {
        m_fProgress += kFadeRate * seconds;
        const bool done = m_fProgress >= 1.0f;
        for (SPiece& piece : m_arPieces)
        {
            if (piece.m_pModel != nullptr)
            {
                piece.m_pModel->SetAlpha(done ? 1.0f : m_fProgress);
            }
        }
        if (done)
        {
            m_bFadeIn = false;
        }
        return;
    }
    if (GetGatingValue() != 1)
    {
        return;
    }
    if (m_bReloading)
    {
        UpdateReloadFlight(seconds);
    }
    else if (m_bPressed)
    {
        UpdatePressed(cursor);
    }
    else if (m_bDragging)
    {
        UpdateDrag(cursor);
    }
    else if (m_bFlying)
    {
        UpdateFlight(seconds);
    }
    else
    {
        UpdateIdle(cursor);
    }
    for (SPiece& piece : m_arPieces)
    {
        piece.UpdateFloat(seconds);
    }
}

void CLevel_e8B38_mg::UpdateIdle(qorgame::CMouseCursor* cursor)
{
    const qorgame::Vec3f at = CursorScenePoint(cursor);
    if (m_pLifted != nullptr)
    {
        SPiece& piece = *m_pLifted;
        const bool onItself = piece.m_pPick != nullptr && piece.m_pPick->PickOrthoPointY(at, 0);
        if (onItself)
        {
            ShowCursor(cursor, L"cur_click");
        }
        if (!IsClick())
        {
            return;
        }
        if (onItself)
        {
            // Dropped where it floats: placed when it floats over its place.
            if (GlassDistanceSquared(piece.Position(), piece.m_vHome) < kDropInPlace)
            {
                piece.m_bInserted = true;
            }
            m_pHover = &piece;
            m_pLifted = nullptr;
            // A piece placed this way may be the last one; the win must not wait for a flight that never comes.
            CheckWin();
            return;
        }
        m_pCarried = &piece;
        m_pLifted = nullptr;
        piece.m_vFrom = piece.Position();
        piece.m_fPhaseX = 0.0f;
        piece.m_fPhaseZ = 0.0f;
        piece.m_bFloating = false;
        bool home = false;
        if (piece.m_pPick != nullptr)
        {
            const qorgame::Vec3f was = piece.m_pPick->GetPosition3D();
            piece.m_pPick->SetPosition3D(piece.m_vHome);
            home = piece.m_pPick->PickOrthoPointY(at, 0);
            piece.m_pPick->SetPosition3D(was);
        }
        if (home)
        {
            PlaySound(L"b38mg_vstavlyaem");
            piece.m_vTo = piece.m_vHome;
            piece.m_bInserted = true;
        }
        else
        {
            PlaySound(L"b38mg_otpuskaem");
            piece.m_vTo = ToLocalPoint(at);
        }
        m_bFlying = true;
        m_fProgress = 0.0f;
        return;
    }
    // Loose pieces before placed ones, the one drawn last first.
    for (const bool inserted : {false, true})
    {
        for (auto it = m_arOrder.rbegin(); it != m_arOrder.rend(); ++it)
        {
            SPiece& piece = m_arPieces[static_cast<size_t>(*it)];
            if (piece.m_bInserted != inserted || piece.m_pPick == nullptr || !piece.m_pPick->PickOrthoPointY(at, 0))
            {
                continue;
            }
            if (m_pHover == nullptr)
            {
                m_pHover = &piece;
            }
            ShowCursor(cursor, L"cur_click");
            if (IsClick())
            {
                m_pPressed = &piece;
                m_iPressed = *it;
                m_vPressPoint = at;
                m_bPressed = true;
                return;
            }
        }
    }
}

void CLevel_e8B38_mg::UpdatePressed(qorgame::CMouseCursor* cursor)
{
    if (m_pPressed == nullptr)
    {
        m_bPressed = false;
        return;
    }
    SPiece& piece = *m_pPressed;
    const qorgame::Vec3f at = CursorScenePoint(cursor);
    if (IsHold())
    {
        if (GlassDistanceSquared(at, m_vPressPoint) <= kDragStart)
        {
            return;
        }
        BringToFront(m_iPressed);
        PlaySound(L"b38mg_berem");
        m_vSavedPos = piece.m_vBase;
        m_vGrabOffset = qorgame::Sub(ToLocalPoint(at), piece.Position());
        m_pCarried = &piece;
        piece.m_bFloating = false;
        m_bPressed = false;
        m_bDragging = true;
        m_pPressed = nullptr;
        return;
    }
    // Let go near the press: a click, which lifts the piece.
    BringToFront(m_iPressed);
    m_pLifted = &piece;
    piece.m_bInserted = false;
    m_vPressPoint = at;
    m_bPressed = false;
    m_pPressed = nullptr;
}

void CLevel_e8B38_mg::UpdateDrag(qorgame::CMouseCursor* cursor)
{
    if (m_pCarried == nullptr)
    {
        m_bDragging = false;
        return;
    }
    SPiece& piece = *m_pCarried;
    if (IsHold())
    {
        if (GlassCursorInWindow())
        {
            qorgame::Vec3f p = qorgame::Sub(CursorLocalPoint(cursor), m_vGrabOffset);
            p.z = std::max(p.z, m_fMinZ);
            piece.m_vBase = p;
            piece.Place(p);
            return;
        }
        // Out of the window: back to where the drag began.
        PlaySound(L"b38mg_otpuskaem");
        piece.m_vFrom = piece.Position();
        piece.m_vTo = m_vSavedPos;
        m_bDragging = false;
        m_bFlying = true;
        m_fProgress = 0.0f;
        return;
    }
    if (GlassDistanceSquared(piece.Position(), piece.m_vHome) < kSnap)
    {
        PlaySound(L"b38mg_vstavlyaem");
        piece.m_vFrom = piece.Position();
        piece.m_vTo = piece.m_vHome;
        piece.m_bInserted = true;
        m_bDragging = false;
        m_bFlying = true;
        m_fProgress = 0.0f;
        return;
    }
    PlaySound(L"b38mg_otpuskaem");
    m_bDragging = false;
    piece.m_vBase = piece.Position();
    piece.m_fPhaseX = 0.0f;
    piece.m_fPhaseZ = 0.0f;
    piece.m_bFloating = true;
    piece.m_bInserted = false;
    m_pCarried = nullptr;
}

void CLevel_e8B38_mg::UpdateFlight(float dt)
{
    if (m_pCarried == nullptr)
    {
        m_bFlying = false;
        return;
    }
    SPiece& piece = *m_pCarried;
    m_fProgress += kFlightRate * dt;
    if (m_fProgress < 1.0f)
    {
        piece.m_vBase = GlassHop(piece.m_vFrom, piece.m_vTo, m_fProgress);
        piece.Place(piece.m_vBase);
        return;
    }
    piece.m_vBase = piece.m_vTo;
    piece.Place(piece.m_vBase);
    m_bFlying = false;
    if (!piece.m_bInserted)
    {
        piece.m_bFloating = true;
    }
    m_pCarried = nullptr;
    CheckWin();
}

void CLevel_e8B38_mg::FlyAll(float t)
{
    for (SPiece& piece : m_arPieces)
    {
        piece.m_vBase = t < 1.0f ? GlassHop(piece.m_vFrom, piece.m_vTo, t) : piece.m_vTo;
        piece.Place(piece.m_vBase);
    }
}

void CLevel_e8B38_mg::UpdateReloadFlight(float dt)
{
    m_fProgress += kFlightRate * dt;
    FlyAll(m_fProgress);
    if (m_fProgress < 1.0f)
    {
        return;
    }
    for (SPiece& piece : m_arPieces)
    {
        piece.m_fPhaseX = 0.0f;
        piece.m_fPhaseZ = 0.0f;
        piece.m_bInserted = false;
        piece.m_bFloating = true;
    }
    m_bReloading = false;
}

void CLevel_e8B38_mg::UpdateSkipFlight(float dt)
{
    m_fProgress += kSkipRate * dt;
    FlyAll(m_fProgress);
    if (m_fProgress < 1.0f)
    {
        return;
    }
    for (SPiece& piece : m_arPieces)
    {
        piece.m_bInserted = true;
        piece.m_bFloating = false;
    }
    m_bFinished = true;
    m_bSkipping = false;
}

void CLevel_e8B38_mg::CheckWin()
{
    if (m_arPieces.empty() ||
        !std::all_of(m_arPieces.begin(), m_arPieces.end(), [](const SPiece& piece) { return piece.m_bInserted; }))
    {
        return;
    }
    RunWinAction();
    m_bFinished = true;
    AddReplayId();
}

void CLevel_e8B38_mg::RenderEntry(const SBackObject& record)
{
    if (qorcore::FoldCase(record.m_sNameModel) != kFrameEntry)
    {
        return;
    }
    for (const bool inserted : {true, false})
    {
        for (const int32_t i : m_arOrder)
        {
            SPiece& piece = m_arPieces[static_cast<size_t>(i)];
            if (piece.m_bInserted == inserted && &piece != m_pCarried && piece.m_pModel != nullptr)
            {
                piece.m_pModel->Render();
            }
        }
    }
    if (m_pCarried != nullptr && m_pCarried->m_pModel != nullptr)
    {
        m_pCarried->m_pModel->Render();
    }
    if (m_pLifted != nullptr && m_pLifted->m_pModel != nullptr)
    {
        m_pLifted->m_pModel->RenderAsOverlay(0.5f);
    }
    SPiece* highlighted = m_pHover != nullptr ? m_pHover : m_pPressed;
    if (highlighted != nullptr && highlighted->m_pModel != nullptr)
    {
        highlighted->m_pModel->RenderAsOverlay(0.25f);
    }
    CMiniGameLevel::RenderEntry(record);
}

void CLevel_e8B38_mg::ForgetSceneObjects()
{
    ResetState();
    for (SPiece& piece : m_arPieces)
    {
        piece.m_pModel = nullptr;
        piece.m_pPick = nullptr;
    }
}
