#pragma once
// The seed maker of a fuzz target: its <Name>Seeds.cpp defines MakeSeeds, which builds small valid files (and a few
// near misses) with the project's own fixture code and hands each to the writer. The seed program (SeedMain.cpp, or
// AllSeedsMain.cpp in the test build) writes them into the folder named on its command line; CTest replays them
// through the target, and scripts/fuzz starts libFuzzer from them.

#include <string>
#include <utility>

namespace qorfuzz
{

class CSeedWriter
{
public:
    explicit CSeedWriter(std::string folder) : m_folder(std::move(folder)) {}

    // Writes one seed as `name` in the folder (a plain file name; a later seed of the same name replaces it).
    void Add(const std::string& name, const std::string& bytes);

    int Count() const { return m_count; }
    bool Failed() const { return m_failed; }

private:
    std::string m_folder;
    int m_count = 0;
    bool m_failed = false;
};

// Defined by each target's seed maker.
void MakeSeeds(CSeedWriter& seeds);

// Empties `folder` (made when missing; a seed that was renamed or dropped does not linger), writes the seeds of
// `makeSeeds` into it and says how many. 0 when every seed was written and there was at least one.
int WriteSeeds(void (*makeSeeds)(CSeedWriter& seeds), const char* folder);

} // namespace qorfuzz
