// Seeds of the saves target: the saves tests' sample records through their writers, each after its pick byte
// (0 an object-values list, 1 a scene record), and a few near misses.
#include <string>
#include <vector>

#include "game/saves/SavesFixture.h"
#include "support/SeedWriter.h"

namespace
{
std::string Seed(char pick, const std::vector<uint8_t>& bytes)
{
    return std::string(1, pick) + std::string(bytes.begin(), bytes.end());
}
} // namespace

void qorfuzz::MakeSeeds(CSeedWriter& seeds)
{
    const std::vector<uint8_t> list = qortest::BaseSaveInfoBytes(qortest::SampleBaseSaveInfo());
    const std::vector<uint8_t> scene = qortest::BackSaveInfoBytes(qortest::SampleBackSaveInfo());
    seeds.Add("values", Seed('\0', list));
    seeds.Add("values-cut", Seed('\0', std::vector<uint8_t>(list.begin(), list.end() - 3)));
    seeds.Add("scene", Seed('\1', scene));
    seeds.Add("scene-empty", Seed('\1', qortest::BackSaveInfoBytes(qorgame::SBackSaveInfo())));
    seeds.Add("scene-negative-regions", Seed('\1', {0, 0, 0, 0, 0xFD, 0xFF, 0xFF, 0xFF}));
}
