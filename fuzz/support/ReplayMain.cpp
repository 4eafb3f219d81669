// Stands in for libFuzzer's main in the normal test build: `fuzz_replay TARGET INPUT...` runs every file named after
// the target, or held by a folder named there, through the target once, in name order. A missing folder holds no
// inputs (a target without saved findings has no regressions folder), but a run that finds no input at all fails, so
// a seed maker that stopped writing is noticed.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/FuzzSupport.h"
#include "support/Targets.h"
#include "support/TempDir.h"

int main(int argc, char** argv)
{
    LLVMFuzzerInitialize(&argc, &argv);
    const qorfuzz::TestOneInputFn testOneInput = argc >= 2 ? qorfuzz::FindTestOneInput(argv[1]) : nullptr;
    if (testOneInput == nullptr)
    {
        std::fprintf(stderr, "usage: %s TARGET INPUT...\ntargets: %s\n", argv[0], qorfuzz::TargetNames().c_str());
        return 2;
    }
    std::vector<std::string> inputs;
    for (int i = 2; i < argc; ++i)
    {
        std::error_code error;
        if (std::filesystem::is_directory(argv[i], error))
        {
            std::vector<std::string> files;
            for (const auto& entry : std::filesystem::directory_iterator(argv[i], error))
            {
                if (entry.is_regular_file(error))
                {
                    files.push_back(entry.path().string());
                }
            }
            std::sort(files.begin(), files.end());
            inputs.insert(inputs.end(), files.begin(), files.end());
        }
        else if (std::filesystem::is_regular_file(argv[i], error))
        {
            inputs.emplace_back(argv[i]);
        }
    }
    if (inputs.empty())
    {
        std::fprintf(stderr, "no inputs to replay\n");
        return 1;
    }
    for (const std::string& path : inputs)
    {
        std::printf("%s\n", path.c_str());
        std::fflush(stdout);
        const std::string bytes = qortest::ReadFileBytes(path);
        // A copy of exactly the input's size, as libFuzzer hands it, so a read past its end is caught.
        std::unique_ptr<uint8_t[]> copy(new uint8_t[bytes.size()]);
        std::copy(bytes.begin(), bytes.end(), copy.get());
        testOneInput(copy.get(), bytes.size());
    }
    std::printf("%zu inputs replayed\n", inputs.size());
    return 0;
}
