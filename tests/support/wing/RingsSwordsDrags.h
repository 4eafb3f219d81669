#pragma once
// The rings, swords and crystals played as a player plays them, through either side of the scene fixture: a ring
// taken on its band and turned along an arc, a sword taken at its hilt and moved along its line, and a move of the
// search played so and left to settle. Shared by the wing's solve and the headless and GL tests.

#include <cmath>
#include <numbers>

#include "minigames/Level_e8B10_mg.h"
#include "support/DemoSceneFixture.h"
#include "support/wing/RingsSwordsSearch.h"

namespace ringsswords
{

inline const wchar_t* const kScene = L"e8back_10_mg.xml";
// The rings' bands, where a player takes them.
inline constexpr float kRingRadii[] = {80.0f, 160.0f, 240.0f};
// The middle of a sword's hilt, along its line from its position.
inline constexpr float kHilt = -365.0f;

inline CLevel_e8B10_mg* Board()
{
    return dynamic_cast<CLevel_e8B10_mg*>(qortest::CDemoSceneDriver::Scene(kScene));
}

// The screen point of a ring's band at angle a (counter-clockwise from straight up, as the crystals are laid out).
inline qortest::CDemoSceneDriver::Point OnRing(qortest::CDemoSceneDriver& driver, int32_t ring, float a)
{
    const qorgame::Vec3f c = CLevel_e8B10_mg::kBoardCentre;
    return driver.ScenePoint(kScene, {c.x - kRingRadii[ring] * std::sin(a), 0.0f, c.z + kRingRadii[ring] * std::cos(a)});
}

inline qorgame::Vec3f Hilt(int32_t sword)
{
    const CLevel_e8B10_mg::Line& line = Board()->GetSword(sword);
    const float k = kHilt / CLevel_e8B10_mg::kSwordStepLength;
    return {line.m_vPos.x + line.m_vStep.x * k, 0.0f, line.m_vPos.z + line.m_vStep.z * k};
}

// A ring taken at angle `from` and turned by `turn` radians in `steps` moves, released there.
inline void TurnRing(qortest::CDemoSceneDriver& driver, int32_t ring, float from, float turn, int steps = 6)
{
    driver.Press(OnRing(driver, ring, from));
    for (int i = 1; i <= steps; ++i)
    {
        driver.MoveTo(OnRing(driver, ring, from + turn * static_cast<float>(i) / static_cast<float>(steps)));
    }
    driver.Release();
}

// A sword taken at its hilt and moved by `steps` of its step (fractions too), released there; then the click gap.
inline void SlideSword(qortest::CDemoSceneDriver& driver, int32_t sword, float steps)
{
    const qorgame::Vec3f from = Hilt(sword);
    const qorgame::Vec3f step = Board()->GetSword(sword).m_vStep;
    driver.Drag(driver.ScenePoint(kScene, from),
                driver.ScenePoint(kScene, {from.x + step.x * steps, 0.0f, from.z + step.z * steps}));
}

inline void Settle(qortest::CDemoSceneDriver& driver)
{
    driver.RunUntil(60, [] { return Board() == nullptr || Board()->GetHeld() == nullptr; });
}

// One move of the search; then until nothing settles.
inline void Play(qortest::CDemoSceneDriver& driver, const SMove& move)
{
    if (SRingsSwordsBoard::IsRing(move.element))
    {
        const float step = 2.0f * std::numbers::pi_v<float> /
                           static_cast<float>(SRingsSwordsBoard::SlotsOf(move.element).size());
        // Taken between two crystal places, so the press is never on a crossing.
        TurnRing(driver, move.element, step / 2.0f + 0.3f, static_cast<float>(move.step) * step);
        driver.Frames(qortest::CDemoSceneDriver::kClickGap);
    }
    else
    {
        SlideSword(driver, move.element - SRingsSwordsBoard::kRings, static_cast<float>(move.step));
    }
    Settle(driver);
}

} // namespace ringsswords
