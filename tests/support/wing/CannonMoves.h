#pragma once
// The cannon of region 9 of back 20 played as a player plays it: a part taken where it lies and carried to a place,
// by a drag or by a click and a second click, then its flight. Shared by the wing's solve and the cannon's tests.

#include <cstdint>
#include <string>

#include "scenes/Level_e8B20_reg_9.h"
#include "support/DemoSceneFixture.h"

namespace cannonparts
{

inline const wchar_t* const kRegion = L"e8back_20_reg_9.xml";

inline CLevel_e8B20_reg_9* Cannon()
{
    return dynamic_cast<CLevel_e8B20_reg_9*>(qortest::CDemoSceneDriver::Scene(kRegion));
}

// Where part `id` lies at the start, and its place on the cannon.
inline qortest::CDemoSceneDriver::Point Lying(qortest::CDemoSceneDriver& driver, int32_t id)
{
    return driver.RecordPoint(kRegion, CScenePuzzleLevel::FormatName(L"t_e8b20_predmet_lejit_%02i", id));
}
inline qortest::CDemoSceneDriver::Point Place(qortest::CDemoSceneDriver& driver, int32_t id)
{
    return driver.RecordPoint(kRegion, CScenePuzzleLevel::FormatName(L"t_e8b20_predmet_sobr_%02i", id));
}

// A part taken at `from` and dragged to `to`, or clicked and then clicked at `to`; then its flight.
inline void DragPart(qortest::CDemoSceneDriver& driver, qortest::CDemoSceneDriver::Point from,
                     qortest::CDemoSceneDriver::Point to)
{
    driver.Drag(from, to);
    driver.Advance(0.5f);
}
inline void ClickCarry(qortest::CDemoSceneDriver& driver, qortest::CDemoSceneDriver::Point from,
                       qortest::CDemoSceneDriver::Point to)
{
    driver.Press(from);
    driver.Release();
    driver.Frames(qortest::CDemoSceneDriver::kClickGap);
    driver.Click(to);
    driver.Advance(0.5f);
}

// The player's assembly: the part taken where `lying` lies, carried to `place`'s place, by a drag or a click-carry.
// The wheels first, the pegs swapped once (peg 11 dropped on 12's place lands where 12 lay), then the rest in their
// order.
struct SMove
{
    int32_t lying;
    int32_t place;
    bool drag;
};
inline constexpr SMove kAssembly[] = {
    {13, 13, true}, {14, 14, false}, {11, 12, true}, {12, 11, false}, {4, 4, true},  {2, 2, false}, {1, 1, true},
    {8, 8, false},  {7, 7, true},    {5, 5, false},  {6, 6, true},    {3, 3, false}, {9, 9, true},  {10, 10, false},
};

inline void Play(qortest::CDemoSceneDriver& driver, const SMove& move)
{
    const qortest::CDemoSceneDriver::Point from = Lying(driver, move.lying);
    const qortest::CDemoSceneDriver::Point to = Place(driver, move.place);
    move.drag ? DragPart(driver, from, to) : ClickCarry(driver, from, to);
}

} // namespace cannonparts
