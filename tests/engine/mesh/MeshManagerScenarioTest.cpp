// The mesh manager's load road over model files made by the mesh writer: sharing, private records, reference
// counts, caching, reloading, separation and re-keying, the loader's choice of reader, and editing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>

#include "MeshTestSupport.h"
#include "mesh/BaseMeshManager.h"

using namespace qorcore;
using namespace meshtest;
using qormeshwriter::WriteMeshFile;
using rendertest::LogCapture;
using ::testing::HasSubstr;

namespace
{

SModelDesc Pick(const std::string& name)
{
    SModelDesc model;
    model.name = name;
    model.positions = {0, 0, 0, 1, 0, 0, 0, 0, 1};
    model.indices = {0, 1, 2};
    qormeshwriter::ComputeBox(model);
    return model;
}

SMeshManagedInfo* Record(CMesh& mesh)
{
    return dynamic_cast<SMeshManagedInfo*>(mesh.GetMeshInfo().get());
}

class MeshManagerScenario : public MeshTest
{
protected:
    void SetUp() override
    {
        MeshTest::SetUp();
        SModelDesc tree = Model("Tree", 2);
        tree.subMeshes = {Sub(1, "bark.tga"), Sub(1)};
        Make("bark.tga", "img 4 4");
        const std::string file = WriteMeshFile(EMeshFormat::Model, {Model("Rock", 1), tree});
        Make("models/tree.qorm", file);
        Make("tree.qorm", file);
        Make("pick.qort", WriteMeshFile(EMeshFormat::Triangles, {Pick("Area")}));
    }
    CBaseMeshManager& Meshes() { return *System().GetMeshManager(); }
    void Remove(const std::string& relative)
    {
        std::filesystem::remove(dir / ("R/" + relative));
        resources->ClearCache();
        Meshes().ClearCache();
    }
};

} // namespace

TEST_F(MeshManagerScenario, HandlesShareOneReadingOfAModel)
{
    CMesh first;
    CMesh second;
    ASSERT_TRUE(System().LoadMesh(L"models\\tree.qorm", first, L"Tree", MESH_LOAD_VERTEX | MESH_LOAD_TEXTURE));
    // The file is gone: the second handle can only have the record already read.
    Remove("models/tree.qorm");
    ASSERT_TRUE(System().LoadMesh(L"tree.qorm", second, 1, MESH_LOAD_VERTEX | MESH_LOAD_TEXTURE | 0x8));
    SMeshManagedInfo* info = Record(first);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(Record(second), info);
    EXPECT_EQ(info->iCountRef, 2);
    EXPECT_EQ(info->iLoadVertex, 2);
    EXPECT_EQ(info->iLoadTexture, 2);
    EXPECT_EQ(info->m_iNumberModel, 1);
    EXPECT_EQ(info->m_sFileName, L"tree.qorm");
    EXPECT_EQ(first.GetNameModel(), std::wstring(L"Tree"));
    EXPECT_EQ(first.GetCountSubMeshes(), 2);
    EXPECT_EQ(Meshes().GetSizeListManaged(), 1u);

    // Unloading one keeps the data; the last one frees the buffers but the record stays.
    ASSERT_TRUE(first.UnLoad(MESH_LOAD_VERTEX));
    EXPECT_EQ(info->iLoadVertex, 1);
    EXPECT_FALSE(info->m_listSubMesh[0]->m_listVertexBuffer[0].Empty());
    ASSERT_TRUE(second.UnLoad(MESH_LOAD_VERTEX));
    EXPECT_EQ(info->iLoadVertex, 0);
    EXPECT_TRUE(info->m_listSubMesh[0]->m_listVertexBuffer[0].Empty());
    EXPECT_EQ(first.GetCountVertex(), 6);
    // The next vertex load reads the file again (it is back).
    SModelDesc tree = Model("Tree", 2);
    tree.subMeshes = {Sub(1, "bark.tga"), Sub(1)};
    Make("models/tree.qorm", WriteMeshFile(EMeshFormat::Model, {Model("Rock", 1), tree}));
    ASSERT_TRUE(first.Load(MESH_LOAD_VERTEX));
    EXPECT_EQ(info->iLoadVertex, 1);
    EXPECT_EQ(Floats(info->m_listSubMesh[1]->m_listVertexBuffer[0])[0], 3.0f);
}

TEST_F(MeshManagerScenario, SharingKeysPrivateRecordsAndTheCache)
{
    struct Case
    {
        const char* name;
        uint32_t second;
        bool shared;
        uint32_t first = 0;
        // What the second load asks of the texture manager, when the row says.
        std::optional<rstest::Journal> textureLoads = std::nullopt;
    } const cases[] = {
        {"vertex, texture and object bits share", MESH_LOAD_VERTEX | MESH_LOAD_TEXTURE | 0x8, true},
        {"file colours", MESH_COLOR_FILE, false},
        {"white colours", MESH_COLOR_WHITE, false},
        {"texture option 0x40000", 0x40000, false},
        {"texture option 0x80000", 0x80000, false},
        {"texture option 0x100000", 0x100000, false},
        {"a private bit", 0x20000, false},
        // Textures another handle loaded are only referenced; other texture bits still reach the textures.
        {"textures loaded before", MESH_LOAD_TEXTURE, true, MESH_LOAD_TEXTURE, rstest::Journal{}},
        {"textures loaded before, another texture bit", MESH_LOAD_TEXTURE | 0x200000, true, MESH_LOAD_TEXTURE,
         rstest::Journal{"load tga 4x4 2097152"}},
    };
    for (const Case& c : cases)
    {
        CMesh first;
        CMesh second;
        ASSERT_TRUE(System().LoadMesh(L"tree.qorm", first, L"Tree", c.first)) << c.name;
        Take();
        ASSERT_TRUE(System().LoadMesh(L"tree.qorm", second, L"Tree", c.second)) << c.name;
        EXPECT_EQ(first.GetMeshInfo() == second.GetMeshInfo(), c.shared) << c.name;
        if (c.textureLoads)
        {
            rstest::Journal loads;
            for (const std::string& line : Take())
            {
                if (line.rfind("load ", 0) == 0)
                {
                    loads.push_back(line);
                }
            }
            EXPECT_EQ(loads, *c.textureLoads) << c.name;
        }
        first.Release(1);
        second.Release(1);
        Meshes().FreeNullMemory();
    }
    // A private load of a registered model gets a copy of it, which goes with its handle.
    CMesh shared;
    CMesh own;
    ASSERT_TRUE(System().LoadMesh(L"tree.qorm", shared, L"Tree", MESH_LOAD_VERTEX));
    ASSERT_TRUE(System().LoadMesh(L"tree.qorm", own, L"Tree", MESH_LOAD_VERTEX | 0x20000));
    EXPECT_NE(own.GetMeshInfo(), shared.GetMeshInfo());
    EXPECT_EQ(own.GetMeshInfo()->m_dwFlagsCreate, MESH_LOAD_VERTEX | 0x20000u);
    EXPECT_EQ(Meshes().GetSizeListManaged(), 2u);
    own.Release(0);
    EXPECT_EQ(Meshes().GetSizeListManaged(), 1u);

    // Deleting the last handle without removal keeps the record, data freed, until FreeNullMemory.
    const auto record = shared.GetMeshInfo();
    shared.Release(0);
    EXPECT_EQ(Meshes().GetSizeListManaged(), 1u);
    EXPECT_EQ(record->iCountRef, 0);
    EXPECT_EQ(record->iLoadVertex, 0);
    CMesh again;
    ASSERT_TRUE(System().LoadMesh(L"tree.qorm", again, L"Tree", MESH_LOAD_VERTEX));
    EXPECT_EQ(again.GetMeshInfo(), record);
    EXPECT_EQ(record->iLoadVertex, 1);
    again.Release(0);
    ASSERT_TRUE(Meshes().FreeNullMemory());
    EXPECT_EQ(Meshes().GetSizeListManaged(), 0u);
    CMesh fresh;
    ASSERT_TRUE(System().LoadMesh(L"tree.qorm", fresh, L"Tree", 0));
    EXPECT_NE(fresh.GetMeshInfo(), record);
}

TEST_F(MeshManagerScenario, ANameAndItsFullPathReachOneRecord)
{
    CMesh byName;
    CMesh byPath;
    CMesh byBackslashes;
    ASSERT_TRUE(System().LoadMesh(L"models\\tree.qorm", byName, L"Tree", 0));
    // The engine keeps the full path with '\' separators; the same path with '/' is the same key.
    const std::wstring full = byName.GetFullFileName();
    ASSERT_FALSE(full.empty());
    EXPECT_EQ(full.front(), L'\\');
    ASSERT_TRUE(System().LoadMesh(full, byBackslashes, 1, 0));
    std::wstring slashes = full;
    std::replace(slashes.begin(), slashes.end(), L'\\', L'/');
    ASSERT_TRUE(System().LoadMesh(slashes, byPath, L"Tree", 0));
    EXPECT_EQ(byPath.GetMeshInfo(), byName.GetMeshInfo());
    EXPECT_EQ(byBackslashes.GetMeshInfo(), byName.GetMeshInfo());
    EXPECT_EQ(byName.GetMeshInfo()->iCountRef, 3);
    // Names are exact: another letter case is another key (the file itself still opens).
    CMesh otherCase;
    ASSERT_TRUE(System().LoadMesh(L"Tree.qorm", otherCase, L"Tree", 0));
    EXPECT_NE(otherCase.GetMeshInfo(), byName.GetMeshInfo());
}

TEST_F(MeshManagerScenario, AHandedOutSubMeshIsReadAgainOnTheNextVertexLoad)
{
    CMesh first;
    CMesh second;
    ASSERT_TRUE(System().LoadMesh(L"tree.qorm", first, L"Tree", MESH_LOAD_VERTEX));
    ASSERT_TRUE(System().LoadMesh(L"tree.qorm", second, L"Tree", MESH_LOAD_VERTEX));
    CSubMesh sub;
    ASSERT_TRUE(first.GetSubMesh(1, sub));
    SMeshManagedInfo* info = Record(first);
    EXPECT_TRUE(info->bChanged);
    const float scribble[1] = {-7.0f};
    ASSERT_TRUE(sub.m_listVertexBuffer[0].SetData(0, scribble, sizeof(scribble)));
    EXPECT_EQ(Floats(info->m_listSubMesh[1]->m_listVertexBuffer[0])[0], -7.0f);

    CMesh third;
    ASSERT_TRUE(System().LoadMesh(L"tree.qorm", third, L"Tree", MESH_LOAD_VERTEX));
    EXPECT_EQ(Record(third), info);
    EXPECT_FALSE(info->bChanged);
    EXPECT_EQ(info->iLoadVertex, 3);
    EXPECT_EQ(Floats(info->m_listSubMesh[1]->m_listVertexBuffer[0])[0], 3.0f);
}

TEST_F(MeshManagerScenario, TheLoaderChoosesAReaderAndRefusesWhatItCannotRead)
{
    Make("plain.bin", std::string("\xE7\x03\0\0\1\0\0\0", 8));
    std::string triangles = WriteMeshFile(EMeshFormat::Triangles, {Pick("Area")});
    qormeshwriter::PutU32(triangles, 0, 999);
    Make("area.QORT", triangles);
    Make("empty.qorm", "");
    Make("two.qorm", "\x7A\x0C");
    Make("six.qorm", std::string("\x7A\x0C\0\0\1\0", 6));
    struct Case
    {
        const char* name;
        std::function<bool()> load;
        bool loaded;
        std::vector<std::string> messages;
    } const cases[] = {
        {"unsupported type",
         [&]
         {
             CMesh mesh;
             return System().LoadMesh(L"plain.bin", mesh, 0, 0);
         },
         false,
         {"CBaseMeshLoader::OpenFile. Unsupported type file - plain.bin",
          "CBaseMeshLoader::LoadMesh. Invalid mesh file plain.bin",
          "CBaseMeshManager::LoadMeshEx. failed load mesh file plain.bin"}},
        {"a model file for a point set",
         [&]
         {
             CMeshPoint points;
             return System().LoadMesh(L"tree.qorm", points, 0, MESH_LOAD_VERTEX);
         },
         false,
         {"CBaseMeshLoader::OpenFile. Unsupported type file - tree.qorm"}},
        {"an unknown code found by its extension",
         [&]
         {
             CMeshTri pick;
             return System().LoadMesh(L"area.QORT", pick, L"Area", MESH_LOAD_VERTEX) && pick.GetCountTriangles() == 1;
         },
         true,
         {}},
        // The files layer opens no memory buffer for an empty file.
        {"empty file",
         [&]
         {
             CMesh mesh;
             return System().LoadMesh(L"empty.qorm", mesh, 0, 0);
         },
         false,
         {"CBaseMeshLoader::LoadMesh. Invalid mesh file empty.qorm"}},
        {"shorter than a type code",
         [&] { return System().GetCountModel(L"two.qorm") != 0; },
         false,
         {"CBaseMeshLoader::OpenFile. File shorter than its header - two.qorm",
          "CBaseMeshLoader::GetCountModel. Invalid mesh file two.qorm"}},
        {"shorter than a model count",
         [&] { return System().IsFileModel(L"six.qorm", L"Tree"); },
         false,
         {"CBaseMeshLoader::OpenFile. File shorter than its header - six.qorm"}},
        {"missing file",
         [&] { return System().IsFileModel(L"gone.qorm", L"Tree"); },
         false,
         {"CBaseMeshLoader::GetNumberModelFromName. Invalid mesh file gone.qorm"}},
        // The same path asked again gets the same open file back, and its reader stays chosen.
        {"a query on a file then a load into the wrong kind",
         [&]
         {
             CMeshPoint points;
             return System().GetCountModel(L"tree.qorm") == 2 && System().LoadMesh(L"tree.qorm", points, 0, 0);
         },
         false,
         {"CTypeMeshLoaderQORM::LoadMeshFromMemoryTempModel. Invalid mesh pointer."}},
    };
    for (const Case& c : cases)
    {
        LogCapture log;
        EXPECT_EQ(c.load(), c.loaded) << c.name;
        const std::string text = log.Text();
        for (const std::string& message : c.messages)
        {
            EXPECT_THAT(text, HasSubstr(message)) << c.name;
        }
        EXPECT_EQ(Meshes().GetMeshLoader()->GetFile() == nullptr,
                  c.name == std::string("empty file") || c.name == std::string("shorter than a type code") ||
                      c.name == std::string("shorter than a model count") || c.name == std::string("missing file"))
            << c.name;
    }

    // Queries through the manager, and names cut to the caller's buffer.
    wchar_t name[8];
    EXPECT_EQ(System().GetCountModel(L"tree.qorm"), 2u);
    EXPECT_EQ(System().GetNameModel(L"tree.qorm", 1, name, 4), 3u);
    EXPECT_EQ(std::wstring(name), L"Tre");
    EXPECT_EQ(System().GetNameModel(L"tree.qorm", 1, name, 5), 4u);
    EXPECT_EQ(std::wstring(name), L"Tree");
    EXPECT_TRUE(System().IsFileModel(L"tree.qorm", L"Rock"));
    qormath::AABBox3<float> box;
    ASSERT_TRUE(System().GetAABBox(box, L"tree.qorm", L"Tree"));
    EXPECT_EQ(box.vMax.z, 15.0f);
}

TEST_F(MeshManagerScenario, EditingSeparatesOnceAndLeavesOtherHoldersAlone)
{
    CMesh editor;
    CMesh other;
    ASSERT_TRUE(System().LoadMesh(L"tree.qorm", editor, L"Tree", MESH_LOAD_VERTEX));
    ASSERT_TRUE(System().LoadMesh(L"tree.qorm", other, L"Tree", MESH_LOAD_VERTEX));
    const auto shared = other.GetMeshInfo();

    // The value already held: no copy.
    ASSERT_TRUE(editor.SetTypeSmooth(0, 0));
    EXPECT_EQ(editor.GetMeshInfo(), shared);
    ASSERT_TRUE(editor.SetTypeSmooth(0, 5));
    const auto own = editor.GetMeshInfo();
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->m_dwFlagsCreate, MESH_SEPARATE_EDIT);
    EXPECT_EQ(editor.GetTypeSmooth(0, false), 5u);
    EXPECT_EQ(other.GetTypeSmooth(0, false), 0u);
    EXPECT_EQ(shared->iCountRef, 1);
    EXPECT_EQ(shared->iLoadVertex, 1);
    EXPECT_EQ(own->iLoadVertex, 1);
    EXPECT_TRUE(editor.GetLoadVertex());

    // Later edits stay on the handle's own record.
    SColorMaterial red;
    red.diffuse = SRGBColor(1, 0, 0, 1);
    ASSERT_TRUE(editor.SetD3DMaterial(1, red));
    ASSERT_TRUE(editor.SetAlphaMaterialAll(0.25f));
    ASSERT_TRUE(editor.SetAllTextureClamp(false));
    ASSERT_TRUE(editor.PopTexture(0));
    ASSERT_TRUE(editor.PopTexture(0));
    EXPECT_EQ(editor.GetMeshInfo(), own);
    EXPECT_EQ(editor.GetD3DMaterial(1).diffuse.r, 1.0f);
    EXPECT_EQ(editor.GetD3DMaterial(1).diffuse.a, 0.25f);
    EXPECT_EQ(other.GetD3DMaterial(1).diffuse.a, 0.0f);
    EXPECT_TRUE(other.GetTextureClamp(0));
    CTexture bark;
    EXPECT_TRUE(other.GetTexture(0, 0, bark));
    EXPECT_FALSE(editor.GetTexture(0, 0, bark));

    // A sub-mesh written back: counts follow.
    CSubMesh sub;
    ASSERT_TRUE(editor.GetSubMesh(0, sub));
    sub.m_iCountVertex = 30;
    sub.m_iCountPrimitive = 10;
    ASSERT_TRUE(editor.SetSubMesh(0, sub));
    ASSERT_TRUE(editor.AddSubMesh(sub));
    EXPECT_EQ(editor.GetCountSubMeshes(), 3);
    EXPECT_EQ(editor.GetCountFaces(), 21);
    EXPECT_EQ(other.GetCountFaces(), 2);
    {
        LogCapture log;
        EXPECT_FALSE(editor.SetSubMesh(5, sub));
        EXPECT_THAT(log.Text(), HasSubstr("CBaseMeshManager::SetSubMesh. Get submesh info."));
    }

    // Even an unchanged alpha for all separates a shared handle.
    CMesh third;
    ASSERT_TRUE(System().LoadMesh(L"tree.qorm", third, L"Tree", 0));
    ASSERT_TRUE(third.SetAlphaMaterialAll(0.0f));
    EXPECT_NE(third.GetMeshInfo(), shared);
    EXPECT_EQ(shared->iCountRef, 1);
}

TEST_F(MeshManagerScenario, OptionsRequestedLaterSeparateAndReKey)
{
    CMesh first;
    CMesh second;
    ASSERT_TRUE(System().LoadMesh(L"tree.qorm", first, L"Tree", MESH_LOAD_VERTEX));
    ASSERT_TRUE(System().LoadMesh(L"tree.qorm", second, L"Tree", MESH_LOAD_VERTEX));
    const auto shared = first.GetMeshInfo();

    // A sharer that asks for the file's colours gets a copy under the new key; the other keeps the old record.
    ASSERT_TRUE(second.Load(MESH_COLOR_FILE));
    const auto coloured = second.GetMeshInfo();
    EXPECT_NE(coloured, shared);
    EXPECT_EQ(coloured->m_dwFlagsLoad, MESH_COLOR_FILE);
    EXPECT_EQ(second.GetD3DMaterial(1).diffuse.r, 0.25f);
    EXPECT_EQ(first.GetD3DMaterial(1).diffuse.r, 1.0f);
    EXPECT_EQ(shared->m_dwFlagsLoad, 0u);
    CMesh third;
    ASSERT_TRUE(System().LoadMesh(L"tree.qorm", third, L"Tree", MESH_COLOR_FILE));
    EXPECT_EQ(third.GetMeshInfo(), coloured);

    // The sole user is re-keyed in place.
    CMesh alone;
    ASSERT_TRUE(System().LoadMesh(L"tree.qorm", alone, L"Rock", 0));
    const auto rock = alone.GetMeshInfo();
    ASSERT_TRUE(alone.Load(0x80000));
    EXPECT_EQ(alone.GetMeshInfo(), rock);
    EXPECT_EQ(rock->m_dwFlagsLoad, 0x80000u);
    CMesh resident;
    ASSERT_TRUE(System().LoadMesh(L"tree.qorm", resident, L"Rock", 0x80000));
    EXPECT_EQ(resident.GetMeshInfo(), rock);
    // Unloading the option separates the asking handle and clears it from its record.
    ASSERT_TRUE(resident.UnLoad(0x80000));
    EXPECT_NE(resident.GetMeshInfo(), rock);
    EXPECT_EQ(resident.GetMeshInfo()->m_dwFlagsLoad, 0u);
    EXPECT_EQ(rock->m_dwFlagsLoad, 0x80000u);

    // A record that cannot be separated: the request fails and the other holders' record keeps its options.
    shared->iCountRef = 0;
    {
        LogCapture log;
        EXPECT_FALSE(first.Load(MESH_COLOR_WHITE));
        const std::string text = log.Text();
        EXPECT_THAT(text, HasSubstr("CBaseMeshManager::SeparateMesh. Invalid pointer mesh info."));
        EXPECT_THAT(text, HasSubstr("CBaseMeshManager::LoadMesh. Separate mesh info."));
    }
    EXPECT_EQ(shared->m_dwFlagsLoad, 0u);
    EXPECT_EQ(first.GetMeshInfo(), shared);
    shared->iCountRef = 1;
}

TEST_F(MeshManagerScenario, TriangleSetsFromFilesAndTheirQueries)
{
    CMeshTri pick;
    ASSERT_TRUE(System().LoadMesh(L"pick.qort", pick, L"Area", 0));
    EXPECT_EQ(pick.GetCountTriangles(), 0u);
    EXPECT_TRUE(pick.Load(0));
    ASSERT_TRUE(pick.Load(MESH_LOAD_VERTEX));
    EXPECT_EQ(pick.GetCountTriangles(), 1u);
    EXPECT_EQ(pick.GetCountPoints(), 3u);
    const qormath::Triangle3<float> triangle = pick.GetTriangle(0, false);
    EXPECT_EQ(triangle.vB.x, 1.0f);
    EXPECT_EQ(triangle.vC.z, 1.0f);
    EXPECT_EQ(pick.GetTriangle(1, false).vB.x, 0.0f);
    EXPECT_EQ(pick.GetPoint(3, false).x, 0.0f);
    qormath::Vec3<float> points[8];
    EXPECT_EQ(pick.GetListPoints(points, 8, false), 3u);

    // An index list edited past the points: queries read the origin there, never past the points.
    auto* info = dynamic_cast<SMeshTriManagedInfo*>(pick.GetMeshInfo().get());
    info->m_listTriangleIndex[0].wIndex[1] = 60000;
    EXPECT_EQ(pick.GetTriangle(0, false).vB.x, 0.0f);
    qormath::Triangle3<float> list[2];
    EXPECT_EQ(pick.GetListTriangles(list, 2, false), 1u);
    EXPECT_EQ(list[0].vC.z, 1.0f);
    ASSERT_NE(Meshes().GetMeshTriManagedInfoPointerForRender(pick.GetMeshInfo()), nullptr);
    EXPECT_EQ(Floats(*info->m_pBufferForRender)[3], 0.0f);

    // Unloaded: no triangles, no points; the drawing buffer goes too.
    ASSERT_TRUE(pick.UnLoad(MESH_LOAD_VERTEX));
    EXPECT_EQ(pick.GetCountTriangles(), 0u);
    EXPECT_EQ(pick.GetCountPoints(), 0u);
    EXPECT_EQ(info->m_pBufferForRender, nullptr);
    EXPECT_EQ(pick.GetTriangle(0, false).vA.x, 0.0f);
}

TEST_F(MeshManagerScenario, CloningSharesOrCopiesAndRefusesAnotherManagersHandle)
{
    CMesh source;
    ASSERT_TRUE(System().LoadMesh(L"tree.qorm", source, L"Tree", 0));
    const auto record = source.GetMeshInfo();

    // Flags 0 share: the destination holds what the source holds, here no vertex data.
    CMesh share;
    ASSERT_TRUE(Meshes().CloneMesh(source, share, 0));
    EXPECT_EQ(share.GetMeshInfo(), record);
    EXPECT_EQ(record->iCountRef, 2);
    EXPECT_EQ(record->iLoadVertex, 0);
    EXPECT_FALSE(share.GetLoadVertex());

    // Flags 512: a private record with those creation flags, edited in place afterwards.
    ASSERT_TRUE(source.Load(MESH_LOAD_VERTEX));
    CMesh copy;
    ASSERT_TRUE(Meshes().CloneMesh(source, copy, MESH_SEPARATE_EDIT));
    const auto own = copy.GetMeshInfo();
    EXPECT_EQ(own->m_dwFlagsCreate, MESH_SEPARATE_EDIT);
    EXPECT_EQ(own->iLoadVertex, 1);
    EXPECT_TRUE(copy.GetLoadVertex());
    ASSERT_TRUE(copy.SetTypeSmooth(1, 2));
    EXPECT_EQ(copy.GetMeshInfo(), own);
    EXPECT_EQ(source.GetTypeSmooth(1, false), 0u);

    // A handle of another manager is no source; the destination ends empty.
    CBaseMeshManager other;
    CMesh foreign;
    ASSERT_TRUE(other.CreateMesh(foreign));
    EXPECT_FALSE(Meshes().CloneMesh(foreign, copy, 0));
    EXPECT_TRUE(copy.IsEmpty());
}
