// The wing's rows of the scenes that move their camera or only animate (support/WingDoors.h). Most of them have
// nothing to solve: their door is marked by the action that starts their show (the rope, the spyglass, the first
// wind, the ants stirred up), or by entering them, so their `solve` is that click, or the wait their tests watch, and
// the panel's skip finishes none of them.

#include "scenes/Level_e8B11_1.h"
#include "scenes/Level_e8B15_hog_reg_7.h"
#include "scenes/Level_e8B20.h"
#include "scenes/Level_e8B21.h"
#include "scenes/Level_e8B41_reg_1.h"
#include "scenes/Level_e8B5.h"
#include "support/wing/WingDoorGroups.h"

namespace qortest
{
namespace
{

// A show: `start` (step 0), then one frame a step while `running` holds, at most `limit` frames.
template <class Start, class Running>
void ScenesCPlayShow(CDemoSceneDriver& driver, const std::function<void(size_t)>& onStep, Start start, Running running,
                     size_t limit)
{
    start();
    WingStepTaken(driver, onStep, 0);
    for (size_t step = 1; step <= limit && running() && !::testing::Test::HasFatalFailure(); ++step)
    {
        driver.Frames(1);
        WingStepTaken(driver, onStep, step);
    }
}

// `frames` frames of a scene that animates by itself from its entry, one a step.
WingSolve ScenesCWatch(size_t frames)
{
    return [frames](CDemoSceneDriver& driver, const std::function<void(size_t)>& onStep)
    {
        for (size_t step = 0; step < frames && !::testing::Test::HasFatalFailure(); ++step)
        {
            driver.Frames(1);
            WingStepTaken(driver, onStep, step);
        }
    };
}

// Region 1 of back 41: the rope pulled, then the 5.3 s shake until the region rests at zoom 1 again.
void SolveShakeRegion(CDemoSceneDriver& driver, const std::function<void(size_t)>& onStep)
{
    const std::wstring region = L"e8back_41_reg_1.xml";
    auto* shaking = dynamic_cast<CLevel_e8B41_reg_1*>(CDemoSceneDriver::Scene(region));
    ASSERT_NE(shaking, nullptr) << "the factory made no shaking region";
    ScenesCPlayShow(
        driver, onStep, [&] { driver.Click(driver.RecordPoint(region, L"b41r1_rope_zone")); },
        [&] { return shaking->GetShake().playing || shaking->GetShake().zoom != 1.0f; }, 200);
}

// Back 20's spyglass pressed and let go, then the 5 s pan along the footprints until it is home.
void SolveFootprintPan(CDemoSceneDriver& driver, const std::function<void(size_t)>& onStep)
{
    const std::wstring yard = L"e8back_20.xml";
    auto* pan = dynamic_cast<CLevel_e8B20*>(CDemoSceneDriver::Scene(yard));
    ASSERT_NE(pan, nullptr) << "the factory made no back 20 class";
    ScenesCPlayShow(
        driver, onStep,
        [&]
        {
            driver.Press(driver.RecordPoint(yard, L"b20_spyglass_zone"));
            driver.Release();
        },
        [&] { return pan->IsRunning(); }, 200);
}

// Back 21's spyglass, then the camera's flight along its seventy points until it ends.
void SolveCameraFlight(CDemoSceneDriver& driver, const std::function<void(size_t)>& onStep)
{
    const std::wstring valley = L"e8back_21.xml";
    auto* flight = dynamic_cast<CLevel_e8B21*>(CDemoSceneDriver::Scene(valley));
    ASSERT_NE(flight, nullptr) << "the factory made no camera flight scene";
    ScenesCPlayShow(
        driver, onStep, [&] { driver.Click(driver.RecordPoint(valley, L"b21_spyglass_zone")); },
        [&] { return flight->GetFlight().IsRunning(); }, 200);
}

// The ants of back 15's region 7 stirred up, then the frames until the loop clip gives way to the run (at the end of
// its current loop).
void SolveAnts(CDemoSceneDriver& driver, const std::function<void(size_t)>& onStep)
{
    const std::wstring region = L"e8back_15_hog_reg_7.xml";
    const auto broken = []
    {
        return CDemoSceneDriver::Value(CLevel_e8B15_hog_reg_7::kBreakGroup, CLevel_e8B15_hog_reg_7::kBreakValue) ==
               CLevel_e8B15_hog_reg_7::kBreakDone;
    };
    ScenesCPlayShow(
        driver, onStep, [&] { driver.Click(driver.RecordPoint(region, L"t_e8h15r7_ants")); }, [&] { return !broken(); },
        60);
}

// Back 36's weather lever at its high wind plate: the first wind marks the door.
void SolveWeathervane(CDemoSceneDriver& driver, const std::function<void(size_t)>& onStep)
{
    driver.Click(driver.RecordPoint(L"e8back_36.xml", L"b36_wind_high"));
    WingStepTaken(driver, onStep, 0);
}

// Back 5's boat taken: the hatches' zones back in their places and the door marked.
void SolveBoat(CDemoSceneDriver& driver, const std::function<void(size_t)>& onStep)
{
    driver.Click(driver.RecordPoint(L"e8back_5.xml", L"e8b5lodka_zone"));
    WingStepTaken(driver, onStep, 0);
}

const wchar_t* const kScenesCLibrary = L"e8back_11_1.xml";
const wchar_t* const kScenesCLibraryLocation = L"e8back_11.xml";

CLevel_e8B11_1* ScenesCLibrary()
{
    auto* library = dynamic_cast<CLevel_e8B11_1*>(CDemoSceneDriver::Scene(kScenesCLibrary));
    EXPECT_NE(library, nullptr) << "the factory made no library";
    return library;
}

// The library's arrow or way back clicked once it stands still, then frames until the camera's walk has ended.
void ScenesCLibraryWalk(CDemoSceneDriver& driver, CLevel_e8B11_1* library, const wchar_t* zone)
{
    driver.RunUntil(40, [&] { return library->GetMoveProgress() == 0.0f; });
    driver.Click(driver.RecordPoint(kScenesCLibrary, zone));
    driver.RunUntil(40, [&] { return library->GetMoveProgress() == 0.0f; });
    driver.Frames(2);
}

// The library of back 11 walked by its arrow, bay after bay, to the last, whose action marks the door.
void SolveLibrary(CDemoSceneDriver& driver, const std::function<void(size_t)>& onStep)
{
    CLevel_e8B11_1* library = ScenesCLibrary();
    ASSERT_NE(library, nullptr);
    for (size_t step = 0; library->GetSection() < CLevel_e8B11_1::kSections - 1; ++step)
    {
        const int32_t from = library->GetSection();
        ScenesCLibraryWalk(driver, library, L"TPO_e8b11_1sek2_e8b11_1sek3");
        if (!WingStepTaken(driver, onStep, step))
        {
            return;
        }
        ASSERT_GT(library->GetSection(), from) << "the arrow did not walk on";
    }
}

SWingDoor LibraryDoor()
{
    SWingDoor row;
    row.className = L"CLevel_e8B11_1";
    row.scene = kScenesCLibrary;
    row.route = EWingRoute::Location;
    row.door = L"TPO_e8b11_1_door";
    // The wing's door opens back 11; back 11's own door the library.
    row.open = [door = row.door](CDemoSceneDriver& driver)
    {
        OpenWingZone(driver, door, kScenesCLibraryLocation);
        if (!::testing::Test::HasFatalFailure())
        {
            driver.OpenDoor(kScenesCLibrary, kScenesCLibraryLocation);
        }
    };
    row.solve = SolveLibrary;
    row.solveSeconds = 3.5f;
    row.done = MarkShownCheck(L"wing_mark_b11lib");
    // The library has no way to the wing: walked back to its first bay, whose way back leads to back 11.
    row.leave = [](CDemoSceneDriver& driver)
    {
        CLevel_e8B11_1* library = driver.Shown() == kScenesCLibrary ? ScenesCLibrary() : nullptr;
        for (int32_t bay = 0; library != nullptr && library->GetSection() > 0 && bay < CLevel_e8B11_1::kSections; ++bay)
        {
            ScenesCLibraryWalk(driver, library, L"TPO_e8b11_1_back");
        }
        if (library != nullptr)
        {
            driver.Click(driver.RecordPoint(kScenesCLibrary, L"TPO_e8b11_1_back"));
            driver.WaitForScene(kScenesCLibraryLocation);
        }
        LeaveToWing(driver, kScenesCLibraryLocation);
    };
    row.skippable = false;
    return row;
}

// A region behind a location, done by the wing's mark rather than a value.
SWingDoor MarkedRegionDoor(const std::wstring& className, const std::wstring& region, const std::wstring& door,
                           const std::wstring& location, const std::wstring& regionZone, const std::wstring& mark,
                           WingSolve solve, float solveSeconds)
{
    SWingDoor row =
        RegionDoor(className, region, door, location, regionZone, L"", L"", 0, std::move(solve), solveSeconds);
    row.done = MarkShownCheck(mark);
    row.doneGroup.clear();
    row.doneValue.clear();
    row.doneAt = 0;
    row.skippable = false;
    return row;
}

} // namespace

void AddWingScenesC(std::vector<SWingDoor>& rows)
{
    rows.push_back(MarkedRegionDoor(L"CLevel_e8B41_reg_1", L"e8back_41_reg_1.xml", L"TPO_e8back_41.xml",
                                    L"e8back_41.xml", L"b41_reg1_zone", L"wing_mark_b41reg1", SolveShakeRegion, 5.45f));
    rows.push_back(LocationDoor(L"CLevel_e8B20", L"e8back_20.xml", L"TPO_e8back_20_cam",
                                MarkShownCheck(L"wing_mark_b20cam"), SolveFootprintPan, 5.15f));
    rows.push_back(LocationDoor(L"CLevel_e8B15", L"e8back_15.xml", L"TPO_e8back_15.xml",
                                MarkShownCheck(L"wing_mark_b15"), ScenesCWatch(10), 0.5f));
    rows.push_back(LocationDoor(L"CLevel_e8B42", L"e8back_42.xml", L"TPO_e8back_42.xml",
                                MarkShownCheck(L"wing_mark_b42"), ScenesCWatch(20), 1.0f));
    // The wing's third door into back 36 is a portal of its own name ("e8back_36_fluger") with this zone.
    rows.push_back(LocationDoor(L"CLevel_e8B36", L"e8back_36.xml", L"TPO_e8back_36_fluger",
                                MarkShownCheck(L"wing_mark_b36wv"), SolveWeathervane, 0.5f));
    rows.push_back(LocationDoor(L"CLevel_e8B21", L"e8back_21.xml", L"TPO_e8back_21.xml",
                                MarkShownCheck(L"wing_mark_b21"), SolveCameraFlight, 5.7f));
    {
        // The ants are done once the run has broken the loop; closing the region then marks the door.
        SWingDoor ants =
            RegionDoor(L"CLevel_e8B15_hog_reg_7", L"e8back_15_hog_reg_7.xml", L"TPO_e8back_15_hog_r7",
                       L"e8back_15_hog.xml", L"b15hog_zone_reg7", CLevel_e8B15_hog_reg_7::kBreakGroup,
                       CLevel_e8B15_hog_reg_7::kBreakValue, CLevel_e8B15_hog_reg_7::kBreakDone, SolveAnts, 0.5f);
        ants.skippable = false;
        rows.push_back(std::move(ants));
    }
    rows.push_back(LocationDoor(L"CLevel_e8B12", L"e8back_12.xml", L"TPO_e8back_12.xml",
                                MarkShownCheck(L"wing_mark_b12"), ScenesCWatch(20), 1.0f));
    rows.push_back(LibraryDoor());
    {
        SWingDoor shore = LocationDoor(
            L"CLevel_e8B5", L"e8back_5.xml", L"TPO_e8back_5.xml",
            [](CDemoSceneDriver&) { return CDemoSceneDriver::Value(L"mouse", CLevel_e8B5::kBoat) == 3; }, SolveBoat,
            0.5f);
        shore.doneGroup = L"mouse";
        shore.doneValue = CLevel_e8B5::kBoat;
        shore.doneAt = 3;
        rows.push_back(std::move(shore));
    }
}

} // namespace qortest
