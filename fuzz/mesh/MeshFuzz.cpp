// Mesh files of the three formats read by their readers over the render system on the null GPU layer, from memory
// and from a file stream: the model count, names, numbers, transforms and boxes, the first models read into records
// of the reader's kind and read again. Locating and listing models must answer alike in both forms, whatever the
// bytes: a difference stops the run. The first byte of the input picks the reader (model mesh, triangle set,
// point set) and the load flags; the rest is the file.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

void Differ(const char* what, uint32_t model)
{
    std::fprintf(stderr, "mesh: the memory and stream forms differ on the %s of model %u\n", what, model);
    std::abort();
}

// The count, and for the first models the name, the number found by that name, the transform and the box, asked
// of fresh readers in both forms.
void CompareForms(int kind, const std::string& file, const std::shared_ptr<qorfile::CBaseFile>& stream)
{
    const auto size = static_cast<uint32_t>(file.size());
    std::unique_ptr<CBaseTypeMeshLoader> memory = Reader(kind);
    std::unique_ptr<CBaseTypeMeshLoader> streamed = Reader(kind);
    const uint32_t count = memory->GetCountModelFromMemory(file.data(), size);
    if (count != streamed->GetCountModelFromFile(stream))
    {
        Differ("count", 0);
    }
    for (uint32_t n = 0; n < count && n < 3; ++n)
    {
        const auto number = static_cast<int32_t>(n);
        wchar_t name[64] = {};
        wchar_t streamName[64] = {};
        const uint32_t length = memory->GetNameModelFromMemory(file.data(), size, number, name, 64);
        if (length != streamed->GetNameModelFromFile(stream, number, streamName, 64) ||
            std::wcscmp(name, streamName) != 0)
        {
            Differ("name", n);
        }
        if (memory->GetNumberModelFromMemory(file.data(), size, name) != streamed->GetNumberModelFromFile(stream, name))
        {
            Differ("number found by name", n);
        }
        qormath::Mat4<float> matrix;
        qormath::Mat4<float> streamMatrix;
        const bool hasMatrix = memory->GetMatrixTransformFromMemory(file.data(), size, matrix, number);
        if (hasMatrix != streamed->GetMatrixTransformFromFile(stream, streamMatrix, number) ||
            (hasMatrix && std::memcmp(matrix.Data(), streamMatrix.Data(), 16 * sizeof(float)) != 0))
        {
            Differ("transform", n);
        }
        qormath::AABBox3<float> box;
        qormath::AABBox3<float> streamBox;
        const bool hasBox = memory->GetAABBoxFromMemory(file.data(), size, box, number);
        if (hasBox != streamed->GetAABBoxFromFile(stream, streamBox, number) ||
            (hasBox && (std::memcmp(&box.vMin, &streamBox.vMin, sizeof box.vMin) != 0 ||
                        std::memcmp(&box.vMax, &streamBox.vMax, sizeof box.vMax) != 0)))
        {
            Differ("box", n);
        }
    }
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
    CompareForms(kind, file, stream);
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
