#pragma once
// The rollers and rope of back 41 played as a player plays them, through either side of the scene fixture: a
// roller carried from its tray place to a board point, and the rope's end pulled in small steps along the skip path's
// sixteen points and let go near the ring. Shared by the wing's solve and the headless and GL tests.

#include <cmath>
#include <cstdint>
#include <vector>

#include "minigames/Level_e8B41_mg.h"
#include "objects/StaticObject3D.h"
#include "support/DemoSceneFixture.h"

namespace rollers
{

inline const wchar_t* const kScene = L"e8back_41_mg.xml";
inline const wchar_t* const kActive = L"active_mg_e8b41mg";
inline const wchar_t* const kWin = L"a_win_mg_e8b41mg";

inline CLevel_e8B41_mg* Board()
{
    return dynamic_cast<CLevel_e8B41_mg*>(qortest::CDemoSceneDriver::Scene(kScene));
}

inline qortest::CDemoSceneDriver::Point At(qortest::CDemoSceneDriver& driver, const qorgame::Vec3f& point)
{
    return driver.ScenePoint(kScene, point);
}

// Roller k (0 to 7) where it rests in the tray.
inline qorgame::Vec3f TrayPlace(int32_t k)
{
    const qorgame::CStaticObject3D* model = Board()->GetRollers()[static_cast<size_t>(k)].m_startModel;
    qorgame::Vec3f at = const_cast<qorgame::CStaticObject3D*>(model)->GetPosition3D();
    return qorgame::Vec3f(at.x, 0.0f, at.z);
}

// Frames until no roller flies.
inline void Land(qortest::CDemoSceneDriver& driver)
{
    driver.RunUntil(40,
                    []
                    {
                        for (const SRopeRoller& roller : Board()->GetRollers())
                        {
                            if (roller.IsFlying())
                            {
                                return false;
                            }
                        }
                        return true;
                    });
}

// Roller k taken at its tray place and dragged to the board point (mouse); the flight is left to run.
inline void Carry(qortest::CDemoSceneDriver& driver, int32_t k, const qorgame::Vec3f& to)
{
    driver.Drag(At(driver, TrayPlace(k)), At(driver, to), 8);
}

// Every roller carried into its slot (01 and 02 into slots 0 and 1, the others into slots 2 to 7), and frames until
// they have landed. Mouse drags only: the whole program, where the wing's walk plays this, takes no touch.
inline void FillSlots(qortest::CDemoSceneDriver& driver)
{
    for (int32_t k = 0; k < CLevel_e8B41_mg::kRollers; ++k)
    {
        Carry(driver, k, CLevel_e8B41_mg::kSlotPositions[static_cast<size_t>(k)]);
    }
    Land(driver);
}

// The board points of the rope's pull: from beside the guide along the skip path's sixteen points, then to the ring,
// at most `step` units apart.
inline std::vector<qorgame::Vec3f> PullPath(float step)
{
    std::vector<qorgame::Vec3f> corners = {qorgame::Vec3f(540.0f, 0.0f, 42.0f)};
    for (size_t i = 0; i + 1 < CLevel_e8B41_mg::kSkipPath.size(); ++i)
    {
        corners.push_back(CLevel_e8B41_mg::kSkipPath[i]);
    }
    corners.push_back(qorgame::Add(CLevel_e8B41_mg::kAnchor, qorgame::Vec3f(10.0f, 0.0f, 0.0f)));
    std::vector<qorgame::Vec3f> path = {corners.front()};
    for (size_t i = 1; i < corners.size(); ++i)
    {
        const qorgame::Vec3f& a = corners[i - 1];
        const qorgame::Vec3f& b = corners[i];
        const int32_t n = std::max(1, static_cast<int32_t>(std::ceil(std::hypot(b.x - a.x, b.z - a.z) / step)));
        for (int32_t j = 1; j <= n; ++j)
        {
            const float t = static_cast<float>(j) / static_cast<float>(n);
            path.push_back(qorgame::Vec3f(a.x + (b.x - a.x) * t, 0.0f, a.z + (b.z - a.z) * t));
        }
    }
    return path;
}

// The rope's end taken beside the guide, pulled along the path and let go at its end.
inline void PullRope(qortest::CDemoSceneDriver& driver, const std::vector<qorgame::Vec3f>& path)
{
    driver.Press(At(driver, path.front()));
    for (size_t i = 1; i < path.size(); ++i)
    {
        driver.MoveTo(At(driver, path[i]));
    }
    driver.Release();
}

// The slot list as slot numbers, -1 for the empty entry.
inline std::vector<int32_t> ListOf(const CLevel_e8B41_mg& board, const CRope::SlotList& list)
{
    std::vector<int32_t> order;
    for (const SRopeSlot* slot : list)
    {
        order.push_back(slot != nullptr ? static_cast<int32_t>(slot - board.GetSlots().data()) : -1);
    }
    return order;
}

inline const std::vector<int32_t> kSolvedList = {4, 3, 2, 1, 0, 5, 6, 7, -1};

} // namespace rollers
