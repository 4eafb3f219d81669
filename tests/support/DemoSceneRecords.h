#pragma once
// The demo chapter's scenes and the records of their objects (their places in each scene's RenderObject list),
// as the demo data lays them out; the runs of the whole program click and probe them by these numbers.
#include <cstdint>

namespace qortest::demoscene
{

inline const wchar_t* const kHall = L"demo_hall.xml";
inline const wchar_t* const kGarden = L"demo_garden.xml";
inline const wchar_t* const kShelf = L"demo_shelf.xml";
inline const wchar_t* const kWing = L"demo_wing.xml";

constexpr int32_t kHallChest = 1;
constexpr int32_t kHallChestOpen = 2;
constexpr int32_t kHallDoor = 3;
constexpr int32_t kHallChestPicture = 4;
constexpr int32_t kHallShelf = 6;
// The arch into the puzzle wing, appended after the hall's first records, and its zone's name.
constexpr int32_t kHallWingArch = 7;
inline const wchar_t* const kHallWingArchZone = L"TPO_demo_wing.xml";
// The garden door's unseen transition object, which the map's way to the garden names and the hall's hint points at.
constexpr int32_t kHallGardenWay = 8;
// The wing's arch back to the hall; the doors' records follow it.
constexpr int32_t kWingArch = 1;
constexpr int32_t kGardenStars[] = {1, 2, 3};
constexpr int32_t kGardenKey = 4;
constexpr int32_t kGardenPath = 5;
// The stars' names in the garden's logic, in the order of their records.
inline const wchar_t* const kStars[] = {L"star_1", L"star_2", L"star_3"};
// The bonus chapter's tower room, the records of its hidden objects and their names in the logic, in that order.
inline const wchar_t* const kTower = L"demo_tower.xml";
constexpr int32_t kTowerObjects[] = {1, 2, 3};
inline const wchar_t* const kTowerHidden[] = {L"lamp", L"coin", L"plate"};

} // namespace qortest::demoscene
