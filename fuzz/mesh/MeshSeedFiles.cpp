#include "MeshSeedFiles.h"

#include "MeshWriter.h"

namespace qorfuzz
{

namespace
{

using qormeshwriter::EMeshFormat;
using qormeshwriter::SModelDesc;
using qormeshwriter::SSubMeshDesc;
using qormeshwriter::WriteMeshFile;

SModelDesc Model(const std::string& name, uint32_t triangles, bool texCoords, bool values)
{
    SModelDesc model;
    model.name = name;
    for (uint32_t i = 0; i < triangles * 3; ++i)
    {
        const float f = static_cast<float>(i);
        model.positions.insert(model.positions.end(), {f, 0.5f * f, -f});
        model.normals.insert(model.normals.end(), {0.0f, 1.0f, 0.0f});
        if (texCoords)
        {
            model.texCoords.insert(model.texCoords.end(), {f / 8, 1 - f / 8});
        }
        if (values)
        {
            model.values.push_back(i * 7);
        }
    }
    qormeshwriter::ComputeBox(model);
    return model;
}

SSubMeshDesc Sub(uint32_t triangles, const std::string& texture, uint32_t flags, uint32_t alphaTexture)
{
    SSubMeshDesc sub;
    sub.triangles = triangles;
    sub.texture = texture;
    sub.flags = flags;
    sub.alphaTexture = alphaTexture;
    return sub;
}

SModelDesc Points(const std::string& name, uint32_t count, std::vector<uint32_t> indices)
{
    SModelDesc model;
    model.name = name;
    for (uint32_t i = 0; i < count; ++i)
    {
        model.positions.insert(model.positions.end(), {static_cast<float>(i), 1.0f, static_cast<float>(i % 3)});
    }
    model.indices = std::move(indices);
    qormeshwriter::ComputeBox(model);
    return model;
}

} // namespace

std::vector<std::pair<std::string, std::string>> MeshSeedFiles()
{
    SModelDesc tree = Model("Tree", 3, true, false);
    tree.subMeshes = {Sub(1, "", 1, 0), Sub(1, "bark.tga", 0x30000001, 0), Sub(1, "leaf.tga", 0x10000000, 1)};
    SModelDesc grass = Model("Grass", 2, true, true);
    grass.subMeshes = {Sub(2, "grass.tga", 0, 0)};
    const SModelDesc rock = Model("Rock", 1, false, false);
    const std::string models = WriteMeshFile(EMeshFormat::Model, {tree, rock});
    const std::string triangles =
        WriteMeshFile(EMeshFormat::Triangles, {Points("Area", 4, {0, 1, 2, 2, 1, 3}), Points("Big", 3, {0, 1, 70000})});
    std::string countTooLarge = models;
    qormeshwriter::PutU32(countTooLarge, 8 + 62, 0x10000000);
    // One record that is only its header and ends exactly at the end of the file.
    std::string headerAtEnd(8 + 54, '\0');
    qormeshwriter::PutU32(headerAtEnd, 0, 3196);
    qormeshwriter::PutU32(headerAtEnd, 4, 1);
    qormeshwriter::PutU32(headerAtEnd, 8, 54);
    headerAtEnd.replace(12, 3, "Box");
    return {
        {"models", models},
        {"values", WriteMeshFile(EMeshFormat::ModelValues, {grass, Model("Plain", 1, false, true)})},
        {"no_table", WriteMeshFile(EMeshFormat::Model, {rock})},
        {"triangles", triangles},
        {"points", WriteMeshFile(EMeshFormat::Points, {Points("Marks", 5, {}), Points("", 1, {})})},
        {"models_cut", models.substr(0, models.size() / 2)},
        {"triangles_cut", triangles.substr(0, 200)},
        {"vertex_count_too_large", countTooLarge},
        {"record_at_the_end", headerAtEnd},
    };
}

} // namespace qorfuzz
