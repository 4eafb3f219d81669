// The seed maker's program of one target (libFuzzer build): `fuzz_seeds_<name> FOLDER` writes the target's seeds
// into FOLDER.
#include <clocale>
#include <cstdio>

#include "support/SeedWriter.h"

int main(int argc, char** argv)
{
    std::setlocale(LC_CTYPE, "C.UTF-8");
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    return qorfuzz::WriteSeeds(&qorfuzz::MakeSeeds, argv[1]);
}
