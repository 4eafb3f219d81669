#pragma once
// Small mesh files of the three formats, made with the mesh writer, shared by the seed makers of the mesh targets.

#include <string>
#include <utility>
#include <vector>

namespace qorfuzz
{

// Named files: model meshes of both type codes (with and without a sub-mesh table, textured and not), triangle sets,
// point sets, and a few near misses (cut short, a count too large).
std::vector<std::pair<std::string, std::string>> MeshSeedFiles();

} // namespace qorfuzz
