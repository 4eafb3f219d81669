#pragma once
// The stained glass played as a player plays it, through either side of the scene fixture: a piece dragged into its
// pane (taken, pulled past the drag threshold, then carried so that it lands on its place), a piece lifted by a click
// and placed by a click on its pane, and the whole window solved half by drags and half by clicks. Shared by the
// wing's solve and the headless and the GL tests.

#include <cstdint>
#include <functional>

#include "minigames/Level_e8B38_mg.h"
#include "support/DemoSceneFixture.h"

namespace glassmoves
{

inline const wchar_t* const kScene = L"e8back_38_mg.xml";
// How far the pointer first pulls a piece, beyond the 20 units a drag needs, in scene units.
constexpr float kPull = 30.0f;

inline CLevel_e8B38_mg* Board()
{
    return dynamic_cast<CLevel_e8B38_mg*>(qortest::CDemoSceneDriver::Scene(kScene));
}

inline const CLevel_e8B38_mg::SPiece& Piece(int32_t i)
{
    return Board()->GetPieces()[static_cast<size_t>(i)];
}

inline qortest::CDemoSceneDriver::Point At(qortest::CDemoSceneDriver& driver, const qorgame::Vec3f& point)
{
    return driver.ScenePoint(kScene, point);
}

inline qortest::CDemoSceneDriver::Point PieceOnScreen(qortest::CDemoSceneDriver& driver, int32_t i)
{
    return At(driver, Piece(i).Position());
}

// Frames until no flight runs.
inline void Land(qortest::CDemoSceneDriver& driver)
{
    driver.RunUntil(20, [] { return !Board()->IsFlying() && !Board()->IsReloading() && !Board()->IsSkipping(); });
}

// The piece pressed where it floats, pulled kPull units to the right (the drag begins there, holding the piece at
// that offset), carried to `to` plus the offset and let go; then the click gap and any flight.
inline void DragTo(qortest::CDemoSceneDriver& driver, int32_t i, const qorgame::Vec3f& to)
{
    const qorgame::Vec3f from = Piece(i).Position();
    driver.Press(At(driver, from));
    driver.MoveTo(At(driver, qorgame::Vec3f(from.x + kPull, 0.0f, from.z)));
    const qorgame::Vec3f target(to.x + kPull, 0.0f, to.z);
    const qortest::CDemoSceneDriver::Point start = At(driver, qorgame::Vec3f(from.x + kPull, 0.0f, from.z));
    const qortest::CDemoSceneDriver::Point end = At(driver, target);
    for (int step = 1; step <= 4; ++step)
    {
        driver.MoveTo({start.first + (end.first - start.first) * step / 4,
                       start.second + (end.second - start.second) * step / 4});
    }
    driver.Release();
    driver.Frames(qortest::CDemoSceneDriver::kClickGap);
    Land(driver);
}

// The piece lifted by a click where it floats, then placed by a click at `to` (its pane: it flies in).
inline void ClickTo(qortest::CDemoSceneDriver& driver, int32_t i, const qorgame::Vec3f& to)
{
    driver.Click(PieceOnScreen(driver, i));
    driver.Click(At(driver, to));
    Land(driver);
}

// Frames until the pieces have faded in, then pieces 1 to 10 dragged into their panes, 11 to 20 lifted and placed
// by clicks; `onStep`, when given, after each piece with its number. Stops at a fatal failure.
inline void SolveAll(qortest::CDemoSceneDriver& driver, const std::function<void(size_t)>& onStep = {})
{
    driver.RunUntil(20, [] { return !Board()->IsFadingIn(); });
    for (int32_t i = 0; i < CLevel_e8B38_mg::kPieces; ++i)
    {
        if (i < CLevel_e8B38_mg::kPieces / 2)
        {
            DragTo(driver, i, Piece(i).m_vHome);
        }
        else
        {
            ClickTo(driver, i, Piece(i).m_vHome);
        }
        if (onStep)
        {
            onStep(static_cast<size_t>(i));
        }
        if (::testing::Test::HasFatalFailure())
        {
            return;
        }
    }
}

} // namespace glassmoves
