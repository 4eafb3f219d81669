// Seeds of the saves target: the saves tests' sample records through their writers, each after its pick byte
// (0 an object-values list, 1 a scene record, 2 a save file), save files of the sample profile in each version, and a
// few near misses.
#include <memory>
#include <string>
#include <vector>

#include "files/MemoryFile.h"
#include "game/saves/SavesFixture.h"
#include "saves/BasePlayers.h"
#include "support/SaveFileFixture.h"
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

    const qorgame::SInfoPlayer profile = qortest::SampleProfile();
    auto file = std::make_shared<qorfile::CMemoryFile>();
    qorgame::CBasePlayers::WritePlayer(profile, file);
    seeds.Add("save-v3", Seed('\2', file->GetBytes()));
    seeds.Add("save-v2", Seed('\2', qortest::SaveFileBytes(profile, 2)));
    seeds.Add("save-v1", Seed('\2', qortest::SaveFileBytes(profile, 1)));
    qorgame::SInfoPlayer small;
    small.Name = L"Ab";
    seeds.Add("save-small", Seed('\2', qortest::SaveFileBytes(small, 3)));
    qortest::SSaveFileDamage damage;
    damage.currentEpisode = 5;
    seeds.Add("save-bad-episode", Seed('\2', qortest::SaveFileBytes(small, 3, damage)));
}
