// Seeds of the cursors target: the sample cursors files of the cursor tests, each behind a pick byte.
#include <string>

#include "engine/objects/CursorFiles.h"
#include "support/FuzzSupport.h"
#include "support/SeedWriter.h"

void qorfuzz::MakeSeeds(CSeedWriter& seeds)
{
    char pick = 0;
    for (const auto& [name, xml] : objtest::SampleCursorFiles())
    {
        seeds.Add(name, std::string(1, pick) + xml);
        pick = static_cast<char>(pick + 7);
    }
}
