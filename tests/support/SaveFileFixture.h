#pragma once
// Save files made by hand: a profile written field by field at a chosen version (1 to 3, or any claimed one),
// independently of the game's writer, with optional damage, so a broken file is one line of a test. Shared by the
// saves tests and the seeds of the saves fuzz target. Records stored at positions 3 and 4 are always records 3 and 4.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "saves/InfoPlayer.h"

namespace qortest
{

struct SSaveFileDamage
{
    // Written in place of the version the layout follows.
    std::optional<int32_t> version;
    // Written in place of the real length.
    std::optional<int32_t> fileSize;
    // The bytes kept, cut after FileSize was set.
    std::optional<size_t> cutLength;
    // Written in place of the count of record 0's Predmets (its entries are written as they are).
    std::optional<int32_t> predmetCount;
    // Written in place of the profile's CurrentEpisode.
    std::optional<int32_t> currentEpisode;
};

// The save time every hand-made file holds.
constexpr uint32_t kFixtureSaveTime = 0x5EED5EED;

// The file of `player` in the layout of `version` (version 2 without the records' LoadedPackages, version 1 also
// without Markers), damaged as asked.
std::vector<uint8_t> SaveFileBytes(const qorgame::SInfoPlayer& player, int version, const SSaveFileDamage& damage = {});

} // namespace qortest
