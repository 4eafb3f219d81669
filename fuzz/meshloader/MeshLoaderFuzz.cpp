// Raw buffers as mesh files in a resource folder, through the render system's mesh manager on the null GPU layer:
// the loader's questions about the file, a model loaded into a handle, shared by a second handle with other options,
// loaded and unloaded again, edited, and freed. The first byte of the input picks the file's name (its extension
// chooses the reader when the type code does not), the handle kind and the options; the rest is the file.
#include <cstdint>
#include <string>

#include "mesh/BaseMeshManager.h"
#include "resources/BaseResourcesManager.h"
#include "support/FuzzSupport.h"
#include "support/NullRenderSystem.h"

namespace
{

using namespace qorcore;

void Questions(CBaseMeshManager& meshes, const std::wstring& name)
{
    wchar_t model[64];
    qormath::Mat4<float> matrix;
    qormath::AABBox3<float> box;
    const uint32_t count = meshes.GetCountModel(name);
    for (int32_t n = -1; n < 3 && n <= static_cast<int32_t>(count); ++n)
    {
        meshes.GetNameModel(name, n, model, 64);
        meshes.GetMatrixTransform(matrix, name, n);
        meshes.GetAABBox(box, name, std::wstring(model));
    }
    meshes.IsFileModel(name, L"Tree");
}

template <typename Handle> void Handles(CBaseMeshManager& meshes, const std::wstring& name, uint32_t options)
{
    Handle first;
    Handle second;
    if (!meshes.LoadMesh(name, first, 0, MESH_LOAD_VERTEX | MESH_LOAD_TEXTURE))
    {
        return;
    }
    meshes.LoadMesh(name, second, 0, options);
    second.Load(MESH_LOAD_VERTEX | options);
    first.UnLoad(MESH_LOAD_VERTEX | MESH_LOAD_TEXTURE);
    first.Load(MESH_LOAD_VERTEX);
    Handle copy;
    copy.Clone(first, MESH_SEPARATE_EDIT);
    second.UnLoad(MESH_LOAD_VERTEX | 0x80000);
    if constexpr (std::is_same_v<Handle, CMesh>)
    {
        CSubMesh sub;
        if (first.GetSubMesh(0, sub))
        {
            second.SetSubMesh(0, sub);
        }
        copy.SetTypeSmooth(0, 3);
        first.SetAlphaMaterialAll(0.5f);
        first.Load(MESH_LOAD_VERTEX);
    }
    else if constexpr (std::is_same_v<Handle, CMeshTri>)
    {
        qormath::Triangle3<float> triangles[4];
        first.GetListTriangles(triangles, 4, true);
        meshes.GetMeshTriManagedInfoPointerForRender(first.GetMeshInfo());
    }
    else
    {
        qormath::Vec3<float> points[4];
        first.GetListPoints(points, 4, true);
    }
    first.Release(1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qorfuzz::CInput input(data, size);
    const uint8_t pick = input.Byte();
    static const char* const kNames[] = {"m.qorm", "m.qort", "m.qorp", "m.bin", "m.QORT", "m.QORM", "m.qorm", "m.qorm"};
    const std::string name = kNames[pick & 7];
    const int kind = (pick >> 3) & 3;
    const uint32_t options = (pick & 32) ? (MESH_COLOR_FILE | 0x80000) : MESH_LOAD_VERTEX;
    if (qorfuzz::WriteScratch("models/" + name, input.Rest()).empty())
    {
        return 0;
    }
    const std::wstring wideName(name.begin(), name.end());
    {
        qorfile::CGlobalResourcesManagerGetInstance()->PushFolderResources(qorfuzz::ScratchPath("models").c_str(),
                                                                           qorfile::RESOURCE_ALL);
        qorfuzz::CNullRenderSystem render;
        CBaseMeshManager* meshes = render.Get() ? render.Get()->GetMeshManager() : nullptr;
        if (meshes)
        {
            Questions(*meshes, wideName);
            if (kind == 1)
            {
                Handles<CMeshTri>(*meshes, wideName, options);
            }
            else if (kind == 2)
            {
                Handles<CMeshPoint>(*meshes, wideName, options);
            }
            else
            {
                Handles<CMesh>(*meshes, wideName, options);
            }
            meshes->FreeNullMemory();
            meshes->ClearCache();
        }
    }
    qorfuzz::EndInput();
    return 0;
}
