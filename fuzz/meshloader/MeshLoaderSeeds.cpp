// Seeds of the mesh loader target: the mesh target's seed files under each file name and handle kind, and buffers
// too short for a type code or a model count.
#include "../mesh/MeshSeedFiles.h"
#include "support/SeedWriter.h"

void qorfuzz::MakeSeeds(CSeedWriter& seeds)
{
    // Pick bits 0-2 the file name (.qorm, .qort, .qorp, .bin, .QORT, .QORM), bits 3-4 the handle kind (model,
    // triangle set, point set), bit 5 the option flags of the second handle.
    for (const auto& [name, file] : MeshSeedFiles())
    {
        for (int kind = 0; kind < 3; ++kind)
        {
            seeds.Add(name + "_" + std::to_string(kind), std::string(1, static_cast<char>(kind | (kind << 3))) + file);
        }
    }
    seeds.Add("by_extension", std::string(1, static_cast<char>(4 | (1 << 3))) + std::string("\x01\0\0\0", 4) +
                                  MeshSeedFiles()[3].second.substr(4));
    seeds.Add("empty", std::string(1, '\0'));
    seeds.Add("two_bytes", std::string(1, '\0') + "\x7A\x0C");
    seeds.Add("six_bytes", std::string(1, '\0') + std::string("\x7A\x0C\0\0\1\0", 6));
    seeds.Add("options", std::string(1, static_cast<char>(32)) + MeshSeedFiles()[0].second);
}
