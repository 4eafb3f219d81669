#pragma once
// The way the frame benchmarks reach the screens a player meets: the whole program run in this process on the demo
// data root through the shared GL scene fixture (tests/support/DemoSceneGlFixture.h), driven outside a test, and the
// wing's doors opened as the whole-game walk opens them (tests/support/WingDoors.h). The window and GPU layers are
// whatever the caller installed (the real ones to time, the recording ones with a capture to keep a frame).
// Benchmarks only.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "support/DemoSceneGlFixture.h"
#include "support/WingDoors.h"

namespace qorbench
{

// The shared GL fixture driven outside a test: its checks report to the benchmark library's own result.
class CWingWalkDriver : public qortest::DemoSceneGlTest
{
public:
    void Begin() { SetUp(); }
    void End() { TearDown(); }
    void TestBody() override {}
    qortest::CDemoProgram& Program() { return *program; }
    // Passes on the recording layers run faster than the video worker's clock: they wait a little for it.
    bool slowPasses = false;
    void Frame(float seconds) override;
};

// What a walk does on a screen once it shows, by the screen's number: 0 the main menu, 1 the hall, 2 the wing, then
// 3 + i for `doors[i]`.
using WingVisit = std::function<void(CWingWalkDriver&, size_t screen)>;
// The screens from `first` up to (not including) `last` were not reached, for `error`.
using WingMiss = std::function<void(size_t first, size_t last, const std::string& error)>;

// The walk, from a program not yet started: the menu, the hall with the keeper's greeting closed, the wing, then
// each of `doors` opened from the wing, visited, and (but for the last one) finished and left as the whole-game walk
// does: solved when that is quick, else skipped with the panel. A screen that does not show is missed; a door that
// does not lead back to the wing ends the walk. `arrived`, when given, runs once the hall first settles after the
// intro, before the greeting is closed.
void WalkWing(CWingWalkDriver& driver, const std::vector<const qortest::SWingDoor*>& doors, const WingVisit& visit,
              const WingMiss& miss, const std::function<void(CWingWalkDriver&)>& arrived = {});

// The rows of the wing's table whose class names are `classNames`, in the table's order.
std::vector<const qortest::SWingDoor*> WingDoorsNamed(const std::vector<std::wstring>& classNames);

} // namespace qorbench
