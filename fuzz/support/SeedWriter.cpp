#include "support/SeedWriter.h"

#include <cstdio>
#include <filesystem>

#include "support/TempDir.h"

namespace qorfuzz
{

void CSeedWriter::Add(const std::string& name, const std::string& bytes)
{
    if (!qortest::WriteFileBytes(m_folder + "/" + name, bytes))
    {
        std::fprintf(stderr, "cannot write seed %s/%s\n", m_folder.c_str(), name.c_str());
        m_failed = true;
        return;
    }
    ++m_count;
}

int WriteSeeds(void (*makeSeeds)(CSeedWriter& seeds), const char* folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    {
        if (entry.is_regular_file(error))
        {
            std::filesystem::remove(entry.path(), error);
        }
    }
    CSeedWriter seeds(folder);
    makeSeeds(seeds);
    std::printf("%d seeds written to %s\n", seeds.Count(), folder);
    return seeds.Failed() || seeds.Count() == 0 ? 1 : 0;
}

} // namespace qorfuzz
