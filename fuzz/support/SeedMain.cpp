// The seed maker's program: `fuzz_seeds_<name> FOLDER` writes the target's seeds into FOLDER (made when missing;
// the files already in it are removed first, so a seed that was renamed or dropped does not linger).
#include <clocale>
#include <cstdio>
#include <filesystem>

#include "support/SeedWriter.h"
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

} // namespace qorfuzz

int main(int argc, char** argv)
{
    std::setlocale(LC_CTYPE, "C.UTF-8");
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    std::error_code error;
    std::filesystem::create_directories(argv[1], error);
    for (const auto& entry : std::filesystem::directory_iterator(argv[1], error))
    {
        if (entry.is_regular_file(error))
        {
            std::filesystem::remove(entry.path(), error);
        }
    }
    qorfuzz::CSeedWriter seeds(argv[1]);
    qorfuzz::MakeSeeds(seeds);
    std::printf("%d seeds written to %s\n", seeds.Count(), argv[1]);
    return seeds.Failed() || seeds.Count() == 0 ? 1 : 0;
}
