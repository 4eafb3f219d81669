// The stained-glass window's rules without a scene: set-up and scatter, the float, press, drag, lift and place, the
// flights, the reload and skip flights and the win test.
#include "minigames/StainedGlassBoard.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
constexpr float kGlassBoardTwoPi = 2.0f * std::numbers::pi_v<float>;

// A fresh value of the generator, 0 to 1.
float GlassBoardRandom(int (*random)())
{
    return static_cast<float>(random()) / 32767.0f;
}
} // namespace

const qorgame::Vec3f SStainedGlassBoard::kScatter[kPieces] = {
    {446.0f, 0.0f, 141.0f},   {-379.0f, 0.0f, 250.0f}, {-619.0f, 0.0f, -23.0f}, {406.0f, 0.0f, 17.0f},
    {-384.0f, 0.0f, 344.0f},  {-507.0f, 0.0f, 147.0f}, {551.0f, 0.0f, 82.0f},   {454.0f, 0.0f, 285.0f},
    {-227.0f, 0.0f, -123.0f}, {-562.0f, 0.0f, 287.0f}, {309.0f, 0.0f, 233.0f},  {205.0f, 0.0f, -162.0f},
    {407.0f, 0.0f, -191.0f},  {-238.0f, 0.0f, 320.0f}, {541.0f, 0.0f, -91.0f},  {-426.0f, 0.0f, -157.0f},
    {226.0f, 0.0f, 303.0f},   {-478.0f, 0.0f, -25.0f}, {-356.0f, 0.0f, -47.0f}, {-403.0f, 0.0f, 95.0f},
};

void SStainedGlassBoard::SPiece::UpdateFloat(float dt, int (*random)())
{
    if (!m_bFloating)
    {
        return;
    }
    m_fPhaseX += (GlassBoardRandom(random) + 0.2f) * dt * kFloatSpeedX;
    m_fPhaseZ += (GlassBoardRandom(random) + 0.2f) * dt;
    if (m_fPhaseX > kGlassBoardTwoPi)
    {
        m_fPhaseX -= kGlassBoardTwoPi;
    }
    if (m_fPhaseZ > kGlassBoardTwoPi)
    {
        m_fPhaseZ -= kGlassBoardTwoPi;
    }
    m_vAt =
        qorgame::Vec3f(m_vBase.x + kFloatX * std::sin(m_fPhaseX), m_vBase.y, m_vBase.z + kFloatZ * std::sin(m_fPhaseZ));
}

void SStainedGlassBoard::ResetState()
{
    pressed = -1;
    lifted = -1;
    carried = -1;
    hover = -1;
    fadeIn = false;
    pressing = false;
    dragging = false;
    flying = false;
    finished = false;
    reloading = false;
    skipping = false;
    savedPos = qorgame::Vec3f(0.0f, 0.0f, 0.0f);
    press.Press(qorgame::Vec3f(0.0f, 0.0f, 0.0f));
    grabOffset = qorgame::Vec3f(0.0f, 0.0f, 0.0f);
    progress = 0.0f;
}

void SStainedGlassBoard::Setup(const std::vector<qorgame::Vec3f>& homes, int (*random)())
{
    order.clear();
    pieces.assign(kPieces, SPiece());
    for (int32_t i = 0; i < kPieces; ++i)
    {
        SPiece& piece = pieces[static_cast<size_t>(i)];
        if (static_cast<size_t>(i) < homes.size())
        {
            piece.m_vHome = homes[static_cast<size_t>(i)];
        }
        order.push_back(i);
    }
    Scatter();
    for (SPiece& piece : pieces)
    {
        piece.m_bInserted = false;
        piece.m_bFloating = true;
        piece.m_fPhaseX = 2.0f * GlassBoardRandom(random);
        piece.m_fPhaseZ = 2.0f * GlassBoardRandom(random);
        piece.UpdateFloat(0.01f, random);
    }
}

void SStainedGlassBoard::Scatter()
{
    for (int32_t i = 0; i < static_cast<int32_t>(pieces.size()) && i < kPieces; ++i)
    {
        SPiece& piece = pieces[static_cast<size_t>(i)];
        piece.m_vAt = kScatter[i];
        piece.m_vScatter = piece.m_vAt;
        piece.m_vBase = piece.m_vScatter;
    }
}

void SStainedGlassBoard::BringToFront(int32_t index)
{
    const auto it = std::find(order.begin(), order.end(), index);
    if (it != order.end())
    {
        order.erase(it);
        order.push_back(index);
    }
}

std::vector<int32_t> SStainedGlassBoard::PickOrder() const
{
    std::vector<int32_t> result;
    for (const bool inserted : {false, true})
    {
        for (auto it = order.rbegin(); it != order.rend(); ++it)
        {
            if (pieces[static_cast<size_t>(*it)].m_bInserted == inserted)
            {
                result.push_back(*it);
            }
        }
    }
    return result;
}

void SStainedGlassBoard::Press(int32_t index, const qorgame::Vec3f& at)
{
    pressed = index;
    press.Press(at);
    pressing = true;
}

SStainedGlassBoard::ESound SStainedGlassBoard::BeginDrag(const qorgame::Vec3f& local)
{
    SPiece& piece = pieces[static_cast<size_t>(pressed)];
    BringToFront(pressed);
    savedPos = piece.m_vBase;
    grabOffset = qorgame::Sub(local, piece.m_vAt);
    carried = pressed;
    piece.m_bFloating = false;
    pressing = false;
    dragging = true;
    pressed = -1;
    return ESound::Take;
}

void SStainedGlassBoard::LiftPressed(const qorgame::Vec3f& at)
{
    BringToFront(pressed);
    lifted = pressed;
    pieces[static_cast<size_t>(pressed)].m_bInserted = false;
    press.Press(at);
    pressing = false;
    pressed = -1;
}

void SStainedGlassBoard::DragTo(const qorgame::Vec3f& local)
{
    SPiece& piece = pieces[static_cast<size_t>(carried)];
    qorgame::Vec3f p = qorgame::Sub(local, grabOffset);
    p.z = std::max(p.z, minZ);
    piece.m_vBase = p;
    piece.m_vAt = p;
}

SStainedGlassBoard::ESound SStainedGlassBoard::DragLeftWindow()
{
    SPiece& piece = pieces[static_cast<size_t>(carried)];
    piece.m_vFrom = piece.m_vAt;
    piece.m_vTo = savedPos;
    dragging = false;
    flying = true;
    progress = 0.0f;
    return ESound::Release;
}

SStainedGlassBoard::ESound SStainedGlassBoard::ReleaseDrag()
{
    SPiece& piece = pieces[static_cast<size_t>(carried)];
    dragging = false;
    if (qorgame::DistanceSquared(piece.m_vAt, piece.m_vHome) < kSnap)
    {
        piece.m_vFrom = piece.m_vAt;
        piece.m_vTo = piece.m_vHome;
        piece.m_bInserted = true;
        flying = true;
        progress = 0.0f;
        return ESound::Insert;
    }
    piece.m_vBase = piece.m_vAt;
    piece.m_fPhaseX = 0.0f;
    piece.m_fPhaseZ = 0.0f;
    piece.m_bFloating = true;
    piece.m_bInserted = false;
    carried = -1;
    return ESound::Release;
}

bool SStainedGlassBoard::DropLiftedOnItself()
{
    SPiece& piece = pieces[static_cast<size_t>(lifted)];
    if (qorgame::DistanceSquared(piece.m_vAt, piece.m_vHome) < kDropInPlace)
    {
        piece.m_bInserted = true;
    }
    hover = lifted;
    lifted = -1;
    // A piece placed this way may be the last one; the win must not wait for a flight that never comes.
    return AllPlaced();
}

SStainedGlassBoard::ESound SStainedGlassBoard::SendLifted(bool onHome, const qorgame::Vec3f& local)
{
    SPiece& piece = pieces[static_cast<size_t>(lifted)];
    carried = lifted;
    lifted = -1;
    piece.m_vFrom = piece.m_vAt;
    piece.m_fPhaseX = 0.0f;
    piece.m_fPhaseZ = 0.0f;
    piece.m_bFloating = false;
    piece.m_vTo = onHome ? piece.m_vHome : local;
    if (onHome)
    {
        piece.m_bInserted = true;
    }
    flying = true;
    progress = 0.0f;
    return onHome ? ESound::Insert : ESound::Release;
}

bool SStainedGlassBoard::StepFlight(float dt)
{
    if (carried < 0)
    {
        flying = false;
        return false;
    }
    SPiece& piece = pieces[static_cast<size_t>(carried)];
    progress += kFlightRate * dt;
    if (progress < 1.0f)
    {
        piece.m_vBase = qorgame::HopLerp(piece.m_vFrom, piece.m_vTo, progress, kHop);
        piece.m_vAt = piece.m_vBase;
        return false;
    }
    piece.m_vBase = piece.m_vTo;
    piece.m_vAt = piece.m_vBase;
    flying = false;
    if (!piece.m_bInserted)
    {
        piece.m_bFloating = true;
    }
    carried = -1;
    return true;
}

void SStainedGlassBoard::FlyAll(float t)
{
    for (SPiece& piece : pieces)
    {
        piece.m_vBase = t < 1.0f ? qorgame::HopLerp(piece.m_vFrom, piece.m_vTo, t, kHop) : piece.m_vTo;
        piece.m_vAt = piece.m_vBase;
    }
}

bool SStainedGlassBoard::StartReload()
{
    if (reloading)
    {
        return false;
    }
    ResetState();
    for (SPiece& piece : pieces)
    {
        piece.m_bFloating = false;
        piece.m_vFrom = piece.m_vAt;
        piece.m_vTo = piece.m_vScatter;
    }
    reloading = true;
    return true;
}

void SStainedGlassBoard::StepReload(float dt)
{
    progress += kFlightRate * dt;
    FlyAll(progress);
    if (progress < 1.0f)
    {
        return;
    }
    for (SPiece& piece : pieces)
    {
        piece.m_fPhaseX = 0.0f;
        piece.m_fPhaseZ = 0.0f;
        piece.m_bInserted = false;
        piece.m_bFloating = true;
    }
    reloading = false;
}

void SStainedGlassBoard::StartSkip()
{
    ResetState();
    skipping = true;
    for (SPiece& piece : pieces)
    {
        piece.m_bFloating = false;
        piece.m_vFrom = piece.m_vAt;
        piece.m_vTo = piece.m_vHome;
    }
}

void SStainedGlassBoard::StepSkip(float dt)
{
    progress += kSkipRate * dt;
    FlyAll(progress);
    if (progress < 1.0f)
    {
        return;
    }
    for (SPiece& piece : pieces)
    {
        piece.m_bInserted = true;
        piece.m_bFloating = false;
    }
    finished = true;
    skipping = false;
}

void SStainedGlassBoard::StartFadeIn()
{
    fadeIn = true;
    progress = 0.0f;
}

float SStainedGlassBoard::StepFadeIn(float dt)
{
    progress += kFadeRate * dt;
    if (progress >= 1.0f)
    {
        fadeIn = false;
        return 1.0f;
    }
    return progress;
}

void SStainedGlassBoard::StepFloats(float dt, int (*random)())
{
    for (SPiece& piece : pieces)
    {
        piece.UpdateFloat(dt, random);
    }
}

bool SStainedGlassBoard::AllPlaced() const
{
    return !pieces.empty() &&
           std::all_of(pieces.begin(), pieces.end(), [](const SPiece& piece) { return piece.m_bInserted; });
}
