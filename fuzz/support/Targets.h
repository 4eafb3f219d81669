#pragma once
// The test build links every target into one replay program and every seed maker into one seed program (linking
// a program per target cost more than compiling them). Each target's entry points are renamed there, and the build
// generates the tables below from the target folders. A libFuzzer build keeps one program per target.

#include <cstddef>
#include <cstdint>
#include <string>

namespace qorfuzz
{

class CSeedWriter;

using TestOneInputFn = int (*)(const uint8_t* data, size_t size);
using MakeSeedsFn = void (*)(CSeedWriter& seeds);

// The named target's entry, or nullptr for a name the build does not know.
TestOneInputFn FindTestOneInput(const std::string& name);
MakeSeedsFn FindMakeSeeds(const std::string& name);
// The known names, separated by spaces, for a usage message.
std::string TargetNames();

} // namespace qorfuzz
