// Seeds of the logicstream target: the logic tests' sample records through their writers, each after its pick byte
// (0 logic record, 1 run-count tables, 2 action map in full form, 3 task list), and a few near misses.
#include <string>
#include <vector>

#include "game/logic/LogicFixture.h"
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
    qorgame::SLogicActionMap groups;
    groups[L"mc_door"] = qortest::SampleGroup(L"mc_door");
    groups[L"gpanel_mc_map_diary"] = qortest::SampleGroup(L"gpanel_mc_map_diary");
    const std::vector<uint8_t> info = qortest::LogicInfoBytes(qortest::SampleLogicInfo());
    seeds.Add("logic-info", Seed('\0', info));
    seeds.Add("logic-info-empty", Seed('\0', qortest::LogicInfoBytes(qorgame::SLogicInfo())));
    seeds.Add("logic-info-cut", Seed('\0', std::vector<uint8_t>(info.begin(), info.begin() + info.size() / 2)));
    seeds.Add("run-counts", Seed('\1', qortest::RunCountBytes(qortest::SampleTables())));
    seeds.Add("action-groups", Seed('\2', qortest::ActionGroupsBytes(groups)));
    seeds.Add("tasks", Seed('\3', qortest::SadanieListBytes(
                                      {qortest::SampleSadanie(L"hog_hall"), qortest::SampleSadanie(L"lever")})));
    seeds.Add("tasks-huge-count", Seed('\3', {0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0}));
}
