#pragma once
// Logic records with every kind of content, and the helpers that turn a writer's output into an engine file in
// memory: shared by the logic tests and the seeds of the logic fuzz target.

#include <cstdint>
#include <memory>
#include <vector>

#include "files/MemoryFile.h"
#include "logic/LogicInfo.h"

namespace qortest
{

// An engine file over `bytes`, positioned at the start.
inline std::shared_ptr<qorfile::CBaseFile> MemoryFile(const std::vector<uint8_t>& bytes)
{
    return std::make_shared<qorfile::CMemoryFile>(bytes);
}

// An action with every field set from `seed`, so two seeds differ in every field.
qorgame::SLogicAction SampleAction(int seed);
// A group with two plain actions and two blocks (one "or", with conditions and actions).
qorgame::SLogicActionGroup SampleGroup(const std::wstring& name);
// Tables with part, scene, scene-region and global-region groups.
qorgame::SLogicActionTables SampleTables();
// A task with three active pieces and two names.
qorgame::SLogicSadanie SampleSadanie(const std::wstring& name);
// A record with counters, values, tasks and tables (no item tables, no counter sources: neither is streamed).
qorgame::SLogicInfo SampleLogicInfo();

// The stream forms of the samples.
std::vector<uint8_t> LogicInfoBytes(const qorgame::SLogicInfo& info);
std::vector<uint8_t> RunCountBytes(const qorgame::SLogicActionTables& tables);
std::vector<uint8_t> ActionGroupsBytes(const qorgame::SLogicActionMap& map);
std::vector<uint8_t> SadanieListBytes(const qorgame::SLogicSadanieList& list);

} // namespace qortest
