#include "ObjectModels.h"

#include "MeshWriter.h"

namespace qorfuzz
{

namespace
{

using qormeshwriter::SModelDesc;

SModelDesc Triangle(const std::string& name, float x)
{
    SModelDesc model;
    model.name = name;
    model.positions = {x, 0, 0, x + 1, 0, 0, x, 0, 1};
    model.normals = {0, 1, 0, 0, 1, 0, 0, 1, 0};
    qormeshwriter::SSubMeshDesc sub;
    sub.triangles = 1;
    model.subMeshes.push_back(sub);
    model.transform[12] = x;
    qormeshwriter::ComputeBox(model);
    return model;
}

SModelDesc Points(const std::string& name, const std::vector<float>& positions, const std::vector<uint32_t>& indices)
{
    SModelDesc model;
    model.name = name;
    model.positions = positions;
    model.indices = indices;
    qormeshwriter::ComputeBox(model);
    return model;
}

} // namespace

std::vector<std::pair<std::string, std::string>> ObjectModelFiles()
{
    using qormeshwriter::EMeshFormat;
    using qormeshwriter::WriteMeshFile;
    const std::vector<float> square = {-1, 0, -1, 1, 0, -1, 1, 0, 1, -1, 0, 1};
    return {
        {"m/models.qorm", WriteMeshFile(EMeshFormat::Model, {Triangle("alpha", 0), Triangle("beta", 2)})},
        {"m/hit.qort", WriteMeshFile(EMeshFormat::Triangles,
                                     {Points("area", square, {0, 1, 2, 0, 2, 3}), Points("btn_T", square, {0, 1, 2})})},
        {"m/pts.qorp", WriteMeshFile(EMeshFormat::Points, {Points("dots", square, {})})},
    };
}

} // namespace qorfuzz
