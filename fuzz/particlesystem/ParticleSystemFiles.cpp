#include "ParticleSystemFiles.h"

#include <vector>

#include "MeshWriter.h"

namespace qorfuzz
{

std::string ParticleSystemInput(uint8_t control, uint8_t frame, const std::string& emiterFile,
                                const std::string& element)
{
    const size_t length = emiterFile.size() < 0xFFFF ? emiterFile.size() : 0xFFFF;
    std::string bytes{static_cast<char>(control), static_cast<char>(frame), static_cast<char>(length & 0xFF),
                      static_cast<char>(length >> 8)};
    return bytes + emiterFile.substr(0, length) + element;
}

std::string ParticleShapesFile()
{
    std::vector<qormeshwriter::SModelDesc> models;
    for (const char* name : {"a", "b", "c"})
    {
        qormeshwriter::SModelDesc model;
        model.name = name;
        model.positions = {0, 0, 0, 1, 0, 0, 0, 0, 1};
        model.normals = {0, 1, 0, 0, 1, 0, 0, 1, 0};
        qormeshwriter::SSubMeshDesc sub;
        sub.triangles = 1;
        model.subMeshes.push_back(sub);
        qormeshwriter::ComputeBox(model);
        models.push_back(model);
    }
    return qormeshwriter::WriteMeshFile(qormeshwriter::EMeshFormat::Model, models);
}

std::string ParticlePointsFile(bool triangles)
{
    qormeshwriter::SModelDesc model;
    model.name = "p";
    model.positions = {0, 0, 0, 10, 0, 0, 0, 0, 10};
    if (triangles)
    {
        model.indices = {0, 1, 2};
    }
    qormeshwriter::ComputeBox(model);
    return qormeshwriter::WriteMeshFile(
        triangles ? qormeshwriter::EMeshFormat::Triangles : qormeshwriter::EMeshFormat::Points, {model});
}

std::string ParticleTextureFile()
{
    std::string bytes(18, '\0');
    bytes[2] = 2;
    bytes[12] = 4;
    bytes[14] = 1;
    bytes[16] = 32;
    bytes[17] = 0x20;
    for (int i = 0; i < 4; ++i)
    {
        bytes += std::string{static_cast<char>(i * 60), static_cast<char>(100), static_cast<char>(200),
                             static_cast<char>(255)};
    }
    return bytes;
}

} // namespace qorfuzz
