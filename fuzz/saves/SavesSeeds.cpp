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
std::string SavesSeed(char pick, const std::vector<uint8_t>& bytes)
{
    return std::string(1, pick) + std::string(bytes.begin(), bytes.end());
}
} // namespace

void qorfuzz::MakeSeeds(CSeedWriter& seeds)
{
    const std::vector<uint8_t> list = qortest::BaseSaveInfoBytes(qortest::SampleBaseSaveInfo());
    const std::vector<uint8_t> scene = qortest::BackSaveInfoBytes(qortest::SampleBackSaveInfo());
    seeds.Add("values", SavesSeed('\0', list));
    seeds.Add("values-cut", SavesSeed('\0', std::vector<uint8_t>(list.begin(), list.end() - 3)));
    seeds.Add("scene", SavesSeed('\1', scene));
    seeds.Add("scene-empty", SavesSeed('\1', qortest::BackSaveInfoBytes(qorgame::SBackSaveInfo())));
    seeds.Add("scene-negative-regions", SavesSeed('\1', {0, 0, 0, 0, 0xFD, 0xFF, 0xFF, 0xFF}));

    const qorgame::SInfoPlayer profile = qortest::SampleProfile();
    auto file = std::make_shared<qorfile::CMemoryFile>();
    qorgame::CBasePlayers::WritePlayer(profile, file);
    seeds.Add("save-v3", SavesSeed('\2', file->GetBytes()));
    seeds.Add("save-v2", SavesSeed('\2', qortest::SaveFileBytes(profile, 2)));
    seeds.Add("save-v1", SavesSeed('\2', qortest::SaveFileBytes(profile, 1)));
    qorgame::SInfoPlayer small;
    small.Name = L"Ab";
    seeds.Add("save-small", SavesSeed('\2', qortest::SaveFileBytes(small, 3)));
    qortest::SSaveFileDamage damage;
    damage.currentEpisode = 5;
    seeds.Add("save-bad-episode", SavesSeed('\2', qortest::SaveFileBytes(small, 3, damage)));

    // Folders: a ".dat", its ".olds" and the marker, each copy after its two-byte length.
    const std::vector<uint8_t> good = qortest::SaveFileBytes(small, 3);
    const std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    const auto folder = [](const std::vector<uint8_t>& dat, const std::vector<uint8_t>& olds, const std::string& marker)
    {
        std::string input(1, '\3');
        for (const std::vector<uint8_t>* copy : {&dat, &olds})
        {
            input += static_cast<char>(copy->size() & 0xFF);
            input += static_cast<char>(copy->size() >> 8 & 0xFF);
            input.append(copy->begin(), copy->end());
        }
        return input + marker;
    };
    const std::string markerMain("\5\0\0\0p\0.\0d\0a\0t\0", 14);
    seeds.Add("folder-good", folder(good, good, ""));
    seeds.Add("folder-marker-main", folder(good, good, markerMain));
    seeds.Add("folder-damaged-main", folder(cut, good, ""));
    seeds.Add("folder-damaged-both", folder(cut, cut, ""));
}
