// The seed program of the test build: `fuzz_seeds TARGET FOLDER` writes TARGET's seeds into FOLDER.
#include <clocale>
#include <cstdio>

#include "support/SeedWriter.h"
#include "support/Targets.h"

int main(int argc, char** argv)
{
    std::setlocale(LC_CTYPE, "C.UTF-8");
    qorfuzz::MakeSeedsFn makeSeeds = argc == 3 ? qorfuzz::FindMakeSeeds(argv[1]) : nullptr;
    if (makeSeeds == nullptr)
    {
        std::fprintf(stderr, "usage: %s TARGET FOLDER\ntargets: %s\n", argv[0], qorfuzz::TargetNames().c_str());
        return 2;
    }
    return qorfuzz::WriteSeeds(makeSeeds, argv[2]);
}
