#pragma once
// Save records with every kind of content and their stream bytes: shared by the saves tests and the seeds of the
// saves fuzz target.

#include <cstdint>
#include <vector>

#include "saves/BackSaveInfo.h"

namespace qortest
{

// A list of two records: one with every field and items, one with a flag only.
qorgame::SBaseSaveInfo SampleBaseSaveInfo();
// Scene values and two regions (one of them empty).
qorgame::SBackSaveInfo SampleBackSaveInfo();

std::vector<uint8_t> BaseSaveInfoBytes(const qorgame::SBaseSaveInfo& info);
std::vector<uint8_t> BackSaveInfoBytes(const qorgame::SBackSaveInfo& info);

} // namespace qortest
