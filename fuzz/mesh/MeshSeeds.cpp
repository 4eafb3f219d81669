// Seeds of the mesh target: every seed file under each of the three readers, with and without the geometry loaded.
// The first byte is the target's pick of reader and load flags.
#include "MeshSeedFiles.h"
#include "support/SeedWriter.h"

void qorfuzz::MakeSeeds(CSeedWriter& seeds)
{
    // Pick bits 0-1 the reader (model mesh, triangle set, point set), bit 2 the geometry, bits 3-5 colour and
    // texture options.
    for (const auto& [name, file] : MeshSeedFiles())
    {
        for (int reader = 0; reader < 3; ++reader)
        {
            seeds.Add(name + "_" + std::to_string(reader), std::string(1, static_cast<char>(reader | 4)) + file);
        }
    }
    seeds.Add("models_options", std::string(1, static_cast<char>(4 | 8 | 16 | 32)) + MeshSeedFiles()[0].second);
}
