#pragma once
// Save records and profiles with every kind of content and their stream bytes: shared by the saves tests and the
// seeds of the saves fuzz target.

#include <cstdint>
#include <vector>

#include "saves/BackSaveInfo.h"
#include "saves/InfoPlayer.h"

namespace qortest
{

// A list of two records: one with every field and items, one with a flag only.
qorgame::SBaseSaveInfo SampleBaseSaveInfo();
// Scene values and two regions (one of them empty).
qorgame::SBackSaveInfo SampleBackSaveInfo();

// A game-part record with every field away from both its constructed and its cleared value: texts (one beyond the
// Basic Multilingual Plane) and numbers drawn from `seed`, so records of two seeds differ in every field; maps hold
// several keys and every list two entries.
void FillEpisodeSaveInfo(qorgame::SEpisodeSaveInfo& record, int seed);
// A profile named `name` with every field, saved or not, away from its default, all five records filled (seeds 1
// to 5), and CurrentEpisode 2.
qorgame::SInfoPlayer SampleProfile(const std::wstring& name = L"Ann\U0001F600");

std::vector<uint8_t> BaseSaveInfoBytes(const qorgame::SBaseSaveInfo& info);
std::vector<uint8_t> BackSaveInfoBytes(const qorgame::SBackSaveInfo& info);

} // namespace qortest
