// Mesh files of the three formats read by their readers over the render system on the null GPU layer, from memory
// and from a file stream: the model count, names, numbers, transforms and boxes, the first models read into records
// of the reader's kind and read again. The first byte of the input picks the reader (model mesh, triangle set,
// point set) and the load flags; the rest is the file.
#include <cstdint>
#include <memory>
#include <string>

#include "files/BaseStreamFile.h"
#include "mesh/TypeMeshLoaderQORM.h"
#include "mesh/TypeMeshLoaderQORP.h"
#include "support/FuzzSupport.h"
#include "support/NullRenderSystem.h"

namespace
{

using namespace qorcore;

std::unique_ptr<CBaseTypeMeshLoader> Reader(int kind)
{
    if (kind == 1)
    {
        return std::make_unique<CTypeMeshLoaderQORT>();
    }
    if (kind == 2)
    {
        return std::make_unique<CTypeMeshLoaderQORP>();
    }
    return std::make_unique<CTypeMeshLoaderQORM>();
}

std::unique_ptr<SBaseMeshManagedInfo> Record(int kind)
{
    if (kind == 1)
    {
        return std::make_unique<SMeshTriManagedInfo>();
    }
    if (kind == 2)
    {
        return std::make_unique<SMeshPointManagedInfo>();
    }
    return std::make_unique<SMeshManagedInfo>();
}

void ReadFile(int kind, uint32_t flags, const std::string& file)
{
    const auto size = static_cast<uint32_t>(file.size());
    std::unique_ptr<CBaseTypeMeshLoader> reader = Reader(kind);
    reader->SetFileNameForLog(L"fuzz");
    const uint32_t count = reader->GetCountModelFromMemory(file.data(), size);
    wchar_t name[64];
    qormath::Mat4<float> matrix;
    qormath::AABBox3<float> box;
    for (uint32_t n = 0; n < count && n < 3; ++n)
    {
        reader->GetNameModelFromMemory(file.data(), size, static_cast<int32_t>(n), name, 64);
        reader->GetMatrixTransformFromMemory(file.data(), size, matrix, static_cast<int32_t>(n));
        reader->GetAABBoxFromMemory(file.data(), size, box, std::wstring(name));
        std::unique_ptr<SBaseMeshManagedInfo> record = Record(kind);
        if (reader->LoadMeshFromMemory(file.data(), size, record.get(), static_cast<int32_t>(n), flags))
        {
            record->UnloadVertexData();
            reader->ReLoadMeshFromMemory(file.data(), size, record.get(),
                                         flags | MESH_LOAD_VERTEX | MESH_LOAD_VERTEX_VALUES | MESH_COLOR_FILE);
        }
    }

    // The stream form over the same bytes.
    const std::string path = qorfuzz::WriteScratch("mesh.bin", file);
    auto stream = std::make_shared<qorfile::CBaseStreamFile>();
    if (path.empty() || !stream->Open(path.c_str(), qorfile::FILE_OPEN_READ))
    {
        return;
    }
    std::unique_ptr<CBaseTypeMeshLoader> streamReader = Reader(kind);
    streamReader->GetCountModelFromFile(stream);
    streamReader->GetNameModelFromFile(stream, 0, name, 64);
    streamReader->GetNumberModelFromFile(stream, std::wstring(name));
    streamReader->GetMatrixTransformFromFile(stream, matrix, std::wstring(name));
    streamReader->GetAABBoxFromFile(stream, box, 1);
    std::unique_ptr<SBaseMeshManagedInfo> record = Record(kind);
    if (streamReader->LoadMeshFromFile(stream, record.get(), std::wstring(name), flags))
    {
        streamReader->ReLoadMeshFromFile(stream, record.get(), flags | MESH_LOAD_VERTEX | MESH_COLOR_WHITE);
    }
    stream->Close();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qorfuzz::CInput input(data, size);
    const uint8_t pick = input.Byte();
    const int kind = (pick & 3) == 3 ? 0 : pick & 3;
    uint32_t flags = (pick & 4) ? MESH_LOAD_VERTEX : 0;
    flags |= (pick & 8) ? MESH_LOAD_TEXTURE : 0;
    flags |= (pick & 16) ? MESH_COLOR_FILE : 0;
    flags |= (pick & 32) ? MESH_COLOR_WHITE : 0;
    const std::string file = input.Rest();
    {
        qorfuzz::CNullRenderSystem render;
        if (render.Get())
        {
            ReadFile(kind, flags, file);
        }
    }
    qorfuzz::EndInput();
    return 0;
}
