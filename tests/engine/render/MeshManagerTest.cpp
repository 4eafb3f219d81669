#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "RenderSystemTestSupport.h"

using namespace qorcore;
using rendertest::LogCapture;
using rstest::Rect;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace
{

std::vector<float> Floats(const CVertexBuffer& buffer)
{
    const std::vector<uint8_t> bytes = rendertest::CFakeVertexBufferManager::Bytes(buffer);
    std::vector<float> values(bytes.size() / sizeof(float));
    std::memcpy(values.data(), bytes.data(), values.size() * sizeof(float));
    return values;
}

class MeshManager : public rstest::RenderSystemTest
{
protected:
    void SetUp() override
    {
        rstest::RenderSystemTest::SetUp();
        Start();
    }
    rstest::CRecordingMeshManager& Meshes() { return *System().Meshes(); }
    static SMeshManagedInfo* Model(CMesh& mesh) { return dynamic_cast<SMeshManagedInfo*>(mesh.GetMeshInfo().get()); }
};

} // namespace

TEST_F(MeshManager, AnUntexturedRectangleModel)
{
    CMesh mesh;
    ASSERT_TRUE(System().CreateMesh(mesh, Rect(0, 1, 2, -1)));
    SMeshManagedInfo* info = Model(mesh);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->iCountVertex, 6);
    EXPECT_EQ(info->iCountFaces, 2);
    EXPECT_EQ(info->m_dwFlagsCreate, MESH_FLAGS_PRIVATE);
    EXPECT_EQ(info->iCountRef, 1);
    EXPECT_EQ(info->iLoadVertex, 1);
    EXPECT_EQ(info->iLoadTexture, 0);
    EXPECT_TRUE(mesh.GetLoadVertex());
    EXPECT_FALSE(mesh.GetLoadTexture());
    EXPECT_FALSE(mesh.IsEmpty());
    // The box is taken as the corners come.
    EXPECT_EQ(info->m_Box.vMin.z, -1.0f);
    EXPECT_EQ(info->m_Box.vMax.x, 2.0f);
    EXPECT_EQ(info->m_Box.vMax.z, 1.0f);

    ASSERT_EQ(info->m_listSubMesh.size(), 1u);
    const CSubMesh& sub = *info->m_listSubMesh[0];
    EXPECT_EQ(sub.m_iCountVertex, 6);
    EXPECT_EQ(sub.m_iCountPrimitive, 2);
    EXPECT_EQ(sub.m_Material.m_iDeclaration, 0);
    ASSERT_EQ(sub.m_listVertexBuffer.size(), 1u);
    EXPECT_THAT(Floats(sub.m_listVertexBuffer[0]),
                ElementsAre(0, 0, 1, 0, 0, -1, 2, 0, 1, 2, 0, 1, 0, 0, -1, 2, 0, -1));
    EXPECT_THAT(System().VertexBuffers()->m_Creates, ElementsAre("72/12 usage 0 fvf 2 pooled"));
    EXPECT_EQ(Meshes().GetSizeListManaged(), 1u);

    // A created record goes with its last handle.
    EXPECT_TRUE(mesh.Release(0));
    EXPECT_TRUE(mesh.IsEmpty());
    EXPECT_EQ(Meshes().GetSizeListManaged(), 0u);
}

TEST_F(MeshManager, ATexturedRectangleSharesItsTexture)
{
    CTexture texture;
    System().Textures()->Make(texture, "picture");
    CMesh mesh;
    ASSERT_TRUE(System().CreateMesh(mesh, Rect(0, 0, 1, 1), texture));
    const CSubMesh& sub = *Model(mesh)->m_listSubMesh[0];
    ASSERT_EQ(sub.m_listVertexBuffer.size(), 2u);
    EXPECT_THAT(Floats(sub.m_listVertexBuffer[1]), ElementsAre(0, 0, 0, 1, 1, 0, 1, 0, 0, 1, 1, 1));
    EXPECT_EQ(sub.m_Material.m_iDeclaration, 4);
    EXPECT_EQ(sub.m_Material.m_D3DMaterial.diffuse.a, 1.0f);
    EXPECT_EQ(sub.m_Material.m_D3DMaterial.ambient.a, 1.0f);
    ASSERT_EQ(sub.m_Material.GetCountTextures(), 1);
    EXPECT_EQ(sub.m_Material.m_listTexture[0].GetTextureInfo(), texture.GetTextureInfo());
    EXPECT_EQ(Model(mesh)->iLoadTexture, texture.GetLoad() ? 1 : 0);
    EXPECT_EQ(mesh.GetLoadTexture(), texture.GetLoad());
    EXPECT_THAT(System().VertexBuffers()->m_Creates,
                ElementsAre("72/12 usage 0 fvf 2 pooled", "48/8 usage 0 fvf 256 pooled"));

    // A texture that is no texture still gives a mesh, without texture and without texture reference.
    CTexture none;
    CMesh plain;
    ASSERT_TRUE(System().CreateMesh(plain, Rect(0, 0, 1, 1), none));
    EXPECT_TRUE(Model(plain)->m_listSubMesh[0]->m_Material.m_listTexture[0].Empty());
    EXPECT_EQ(Model(plain)->iLoadTexture, 0);
}

TEST_F(MeshManager, ARectangleFromATextureFileAsksForMipMapsAndGoesOnWithoutTheTexture)
{
    CMesh mesh;
    ASSERT_TRUE(System().CreateMesh(mesh, Rect(0, 0, 1, 1), L"picture.tga", 0));
    const CTexture& texture = Model(mesh)->m_listSubMesh[0]->m_Material.m_listTexture[0];
    EXPECT_FALSE(texture.Empty());
    EXPECT_NE(texture.GetFlags() & TEXTURE_INFO_MIPMAPS, 0u);
    // The temporary handle is gone; the mesh keeps its own share.
    EXPECT_EQ(texture.GetTextureInfo()->iRefCount, 1);

    {
        LogCapture log;
        EXPECT_TRUE(System().CreateMesh(mesh, Rect(0, 0, 1, 1), L"missing.tga", TEXTURE_LOAD_REQUIRE_FILE));
        EXPECT_THAT(log.Text(), HasSubstr("CBaseMeshManager::CreateMesh. Load texture for mesh 2d."));
    }
    EXPECT_TRUE(Model(mesh)->m_listSubMesh[0]->m_Material.m_listTexture[0].Empty());

    SetRenderSystemAccessor(nullptr);
    LogCapture log;
    EXPECT_FALSE(Meshes().CreateMesh(mesh, Rect(0, 0, 1, 1), L"missing.tga", 0));
    EXPECT_THAT(log.Text(), HasSubstr("CBaseMeshManager::CreateMesh. Null point global render system."));
}

TEST_F(MeshManager, AFailedBufferLeavesTheHandleEmpty)
{
    System().VertexBuffers()->m_bFailCreate = true;
    CMesh mesh;
    CTexture texture;
    for (int textured = 0; textured < 2; ++textured)
    {
        LogCapture log;
        EXPECT_FALSE(textured ? System().CreateMesh(mesh, Rect(0, 0, 1, 1), texture)
                              : System().CreateMesh(mesh, Rect(0, 0, 1, 1)));
        EXPECT_THAT(log.Text(), HasSubstr("CBaseMeshManager::CreateMesh. Create vertex buffer for mesh."));
        EXPECT_TRUE(mesh.IsEmpty());
    }
    EXPECT_EQ(Meshes().GetSizeListManaged(), 0u);
}

TEST_F(MeshManager, RectangleTriangleSetsAndEmptyRecords)
{
    CMeshTri triangles;
    ASSERT_TRUE(Meshes().CreateMesh(triangles, Rect(0, 1, 2, -1)));
    auto* info = dynamic_cast<SMeshTriManagedInfo*>(triangles.GetMeshInfo().get());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->iCountPoints, 4);
    EXPECT_EQ(info->iCountTriangles, 2);
    ASSERT_EQ(info->m_listTriangleIndex.size(), 2u);
    EXPECT_THAT(info->m_listTriangleIndex[1].wIndex, ElementsAre(2, 1, 3));
    EXPECT_EQ(info->m_pPoints[3].x, 2.0f);
    EXPECT_EQ(info->m_pPoints[3].z, -1.0f);
    EXPECT_TRUE(triangles.GetLoadVertex());

    CMesh model;
    CMeshPoint points;
    CMeshTri empty;
    ASSERT_TRUE(Meshes().CreateMesh(model));
    ASSERT_TRUE(Meshes().CreateMesh(points));
    ASSERT_TRUE(Meshes().CreateMesh(empty));
    EXPECT_FALSE(model.GetLoadVertex());
    EXPECT_EQ(Model(model)->m_listSubMesh.size(), 0u);
    EXPECT_NE(dynamic_cast<SMeshPointManagedInfo*>(points.GetMeshInfo().get()), nullptr);
    EXPECT_EQ(Meshes().GetSizeListManaged(), 4u);
    // Creating again into a handle gives its old record back first.
    ASSERT_TRUE(Meshes().CreateMesh(model));
    EXPECT_EQ(Meshes().GetSizeListManaged(), 4u);
}

TEST_F(MeshManager, ADrawingBufferNeverReadsPastThePoints)
{
    auto info = std::make_shared<SMeshTriManagedInfo>();
    info->iCountPoints = 2;
    info->m_pPoints = std::make_unique<qormath::Vec3<float>[]>(2);
    info->m_pPoints[1] = qormath::Vec3<float>(1, 2, 3);
    info->iCountTriangles = 2;
    STriangleIndex damaged;
    damaged.wIndex[0] = 1;
    damaged.wIndex[1] = 7;
    damaged.wIndex[2] = 1;
    info->m_listTriangleIndex = {damaged};
    Meshes().AddMeshInfoToList(L"", info);
    SMeshTriManagedInfo* rendered = Meshes().GetMeshTriManagedInfoPointerForRender(info);
    ASSERT_EQ(rendered, info.get());
    ASSERT_NE(info->m_pBufferForRender, nullptr);
    EXPECT_THAT(Floats(*info->m_pBufferForRender), ElementsAre(1, 2, 3, 0, 0, 0, 1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0));

    // The buffer is dropped when the set changes.
    Meshes().ClearMeshTempInfoForRender(info);
    EXPECT_EQ(info->m_pBufferForRender, nullptr);
}

TEST_F(MeshManager, HandlesGiveBackTheirCountsAndTheLastOneUnloads)
{
    CMesh first;
    CMesh second;
    auto info = std::make_shared<SMeshManagedInfo>();
    auto sub = std::make_shared<CSubMesh>();
    sub->m_listVertexBuffer.resize(1);
    System().CreateVertexBuffer(72, 12, QOR_USAGE_DEFAULT, 2, nullptr, sub->m_listVertexBuffer[0]);
    sub->m_Material.m_listTexture.resize(1);
    System().Textures()->Make(sub->m_Material.m_listTexture[0], "wood");
    info->m_listSubMesh.push_back(sub);
    info->iLoadTexture = 1;
    Meshes().Bind(first, info);
    Meshes().Join(second, info);
    EXPECT_EQ(info->iCountRef, 2);
    EXPECT_TRUE(second.GetLoadTexture());

    first.SetAlphaAll(0.3f);
    first.SetCountRender(4);
    Take();
    EXPECT_TRUE(first.Release(0));
    EXPECT_EQ(first.GetAlphaAll(), 1.0f);
    EXPECT_EQ(first.GetCountRender(), 1);
    EXPECT_EQ(info->iCountRef, 1);
    EXPECT_EQ(info->iLoadVertex, 1);
    EXPECT_FALSE(sub->m_listVertexBuffer[0].Empty());
    EXPECT_TRUE(Take().empty());

    // A shared record stays listed after its last handle; its data go.
    EXPECT_TRUE(second.Release(0));
    EXPECT_EQ(info->iCountRef, 0);
    EXPECT_EQ(info->iLoadVertex, 0);
    EXPECT_EQ(info->iLoadTexture, 0);
    EXPECT_TRUE(sub->m_listVertexBuffer[0].Empty());
    EXPECT_EQ(Take(), rstest::Journal{"unload wood 65536"});
    EXPECT_EQ(Meshes().GetSizeListManaged(), 1u);
    EXPECT_TRUE(Meshes().FreeNullMemory());
    EXPECT_EQ(Meshes().GetSizeListManaged(), 0u);
}

TEST_F(MeshManager, DeleteMeshRefusesAnotherManagersHandle)
{
    CBaseMeshManager other;
    CMesh mesh;
    ASSERT_TRUE(other.CreateMesh(mesh));
    {
        LogCapture log;
        EXPECT_TRUE(Meshes().DeleteMesh(mesh, 0));
        EXPECT_THAT(log.Text(), HasSubstr("CBaseMeshManager::DeleteMesh. invaild pointer mesh manager."));
    }
    EXPECT_EQ(mesh.GetMeshManager(), &other);
    EXPECT_TRUE(mesh.Release(0));
    EXPECT_EQ(other.GetSizeListManaged(), 0u);

    // An empty handle is nothing to delete.
    LogCapture log;
    EXPECT_TRUE(Meshes().DeleteMesh(mesh, 0));
    EXPECT_EQ(log.Text(), "");
}

TEST_F(MeshManager, ReleaseForgetsTheRecordsWhileHandlesKeepTheirs)
{
    CMeshTri triangles;
    ASSERT_TRUE(Meshes().CreateMesh(triangles, Rect(0, 0, 1, 1)));
    const std::weak_ptr<SBaseMeshManagedInfo> record = triangles.GetMeshInfo();
    EXPECT_TRUE(Meshes().Release());
    EXPECT_EQ(Meshes().GetSizeListManaged(), 0u);
    EXPECT_FALSE(record.expired());
    EXPECT_TRUE(triangles.Release(0));
    EXPECT_TRUE(record.expired());

    // A negative count is reported when the record is dropped.
    auto broken = std::make_shared<SMeshManagedInfo>();
    Meshes().AddMeshInfoToList(L"models\\rock.qorm", broken);
    broken->m_sNameModel = L"Rock";
    broken->iCountRef = -1;
    LogCapture log;
    EXPECT_TRUE(Meshes().FreeNullMemory());
    EXPECT_THAT(log.Text(),
                HasSubstr("CBaseMeshManager::FreeNullMemory. Delete mesh. file - models\\rock.qorm model - Rock"));
    EXPECT_EQ(broken->m_sFileName, L"rock.qorm");
}

TEST_F(MeshManager, AMissingModelFileFailsAndLeavesTheHandleEmpty)
{
    CMesh mesh;
    ASSERT_TRUE(System().CreateMesh(mesh, Rect(0, 0, 1, 1)));
    {
        LogCapture log;
        EXPECT_FALSE(System().LoadMesh(L"data\\tree.qorm", mesh, L"Tree", MESH_LOAD_VERTEX));
        EXPECT_THAT(log.Text(), HasSubstr("CBaseMeshManager::LoadMeshEx. failed load mesh file data\\tree.qorm"));
    }
    // The load road empties the handle first.
    EXPECT_TRUE(mesh.IsEmpty());
    EXPECT_EQ(Meshes().GetSizeListManaged(), 0u);

    LogCapture log;
    qormath::Mat4<float> matrix;
    qormath::AABBox3<float> box;
    wchar_t name[4] = L"abc";
    EXPECT_EQ(System().GetCountModel(L"a.qorm"), 0u);
    EXPECT_EQ(System().GetNameModel(L"a.qorm", 0, name, 4), 0u);
    EXPECT_EQ(name[0], L'\0');
    EXPECT_FALSE(System().GetMatrixTransform(matrix, L"a.qorm", 0));
    EXPECT_FALSE(System().GetAABBox(box, L"a.qorm", L"Tree"));
    EXPECT_FALSE(System().IsFileModel(L"a.qorm", L"Tree"));
    EXPECT_THAT(log.Text(), HasSubstr("CBaseMeshLoader::GetNumberModelFromName. Invalid mesh file a.qorm"));
}

TEST_F(MeshManager, HandleDefaults)
{
    CMesh mesh;
    EXPECT_TRUE(mesh.IsEmpty());
    EXPECT_EQ(mesh.GetAlphaAll(), 1.0f);
    EXPECT_EQ(mesh.GetCountRender(), 1);
    EXPECT_EQ(mesh.GetTypeSmooth(0, true), 0u);
    EXPECT_FALSE(mesh.GetTextureClamp(0));
    EXPECT_STREQ(mesh.GetFullFileName(), L"");
    EXPECT_TRUE(mesh.Release(0));

    mesh.SetAlphaAll(-0.5f);
    EXPECT_EQ(mesh.GetAlphaAll(), 0.0f);
    mesh.SetAlphaAll(3.0f);
    EXPECT_EQ(mesh.GetAlphaAll(), 3.0f);
    mesh.SetCountRender(2);
    mesh.SetCountRender(0);
    EXPECT_EQ(mesh.GetCountRender(), 2);

    const struct
    {
        int32_t set, stored;
        uint32_t smooth;
    } cases[] = {{-5, -1, 2}, {7, 1, 0}, {0, 0, 4}};
    for (const auto& c : cases)
    {
        mesh.SetRender2D(c.set);
        EXPECT_EQ(mesh.GetRender2D(), c.stored);
        EXPECT_EQ(mesh.GetTypeSmoothUseTempRender2D(2), c.smooth);
    }
}
