// Materials, sub-mesh copies and clones, and the sharing of mesh records by handle copies.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "MeshTestSupport.h"
#include "mesh/TypeMeshLoaderQORM.h"

using namespace qorcore;
using namespace meshtest;
using rendertest::LogCapture;
using rstest::Rect;
using ::testing::HasSubstr;

namespace
{

class Materials : public MeshTest
{
protected:
    CTexture Texture(const std::string& label)
    {
        CTexture texture;
        System().Textures()->Make(texture, label);
        return texture;
    }
    static int32_t Refs(const CTexture& texture)
    {
        return texture.GetTextureInfo() ? texture.GetTextureInfo()->iRefCount : -1;
    }
    static std::string Label(const CTexture& texture) { return rstest::CRecordingTextureManager::Label(texture); }
};

} // namespace

TEST_F(Materials, TexturesAreAStackOfShares)
{
    CMaterial material;
    EXPECT_EQ(material.GetCountTextures(), 0);
    EXPECT_TRUE(material.GetTextureClamp());
    EXPECT_EQ(material.GetTypeSmooth(), 0u);
    EXPECT_EQ(material.m_iRenderSettings, -1);
    EXPECT_EQ(material.m_iDeclaration, -1);
    material.PopTexture();
    EXPECT_EQ(material.GetCountTextures(), 0);

    CTexture a = Texture("a");
    CTexture b = Texture("b");
    material.PushTexture(a);
    material.PushTexture(b);
    EXPECT_EQ(Refs(a), 2);
    for (int32_t index : {-1, 2})
    {
        LogCapture log;
        EXPECT_FALSE(material.SetTexture(index, a));
        EXPECT_THAT(log.Text(), HasSubstr("Invalid number = " + std::to_string(index) + " texture."));
    }
    ASSERT_TRUE(material.SetTexture(1, a));
    EXPECT_EQ(Label(material.m_listTexture[1]), "a");
    EXPECT_EQ(Refs(a), 3);
    EXPECT_EQ(Refs(b), 1);
    CTexture out;
    EXPECT_FALSE(material.GetTexture(2, out));
    ASSERT_TRUE(material.GetTexture(0, out));
    EXPECT_EQ(Refs(a), 4);
    // A handle without a manager empties the slot; the slot stays.
    ASSERT_TRUE(material.SetTexture(0, CTexture()));
    EXPECT_TRUE(material.m_listTexture[0].Empty());
    EXPECT_EQ(material.GetCountTextures(), 2);
    material.PopTexture();
    EXPECT_EQ(Refs(a), 2);

    material.m_D3DMaterial.specular = SRGBColor(0.1f, 0.2f, 0.3f, 0.4f);
    material.SetAlphaD3DMaterial(0.5f);
    EXPECT_EQ(material.m_D3DMaterial.diffuse.a, 0.5f);
    EXPECT_EQ(material.m_D3DMaterial.ambient.a, 0.5f);
    EXPECT_EQ(material.m_D3DMaterial.specular.a, 0.4f);
    EXPECT_EQ(material.m_D3DMaterial.emissive.a, 0.0f);
}

TEST_F(Materials, ACopySharesTexturesAndADeepCloneOwnsThem)
{
    CTexture a = Texture("a");
    CMaterial source;
    source.m_iRenderSettings = 3;
    source.m_dwTypeSmooth = 4;
    source.m_bTextureClamp = false;
    source.m_D3DMaterial.power = 2.0f;
    source.PushTexture(a);
    ASSERT_EQ(Refs(a), 2);
    {
        CMaterial copy(source);
        CMaterial shared;
        shared.Clone(source, 0);
        EXPECT_EQ(Refs(a), 4);
        EXPECT_TRUE(copy.m_listTexture[0].Equal(a));
        EXPECT_TRUE(shared.m_listTexture[0].Equal(a));
        EXPECT_EQ(shared.m_iRenderSettings, 3);
        EXPECT_EQ(shared.m_dwTypeSmooth, 4u);
        EXPECT_FALSE(shared.m_bTextureClamp);

        CMaterial deep;
        deep.PushTexture(Texture("old"));
        deep.Clone(source, MATERIAL_CLONE_TEXTURES);
        EXPECT_EQ(Refs(a), 4);
        ASSERT_EQ(deep.GetCountTextures(), 1);
        EXPECT_FALSE(deep.m_listTexture[0].Empty());
        EXPECT_FALSE(deep.m_listTexture[0].Equal(a));
        EXPECT_EQ(deep.m_D3DMaterial.power, 2.0f);

        copy = copy;
        EXPECT_EQ(Refs(a), 4);
        copy = CMaterial();
        EXPECT_EQ(copy.GetCountTextures(), 0);
    }
    // The copies gave back only their own references.
    EXPECT_EQ(Refs(a), 2);
    EXPECT_FALSE(a.Empty());
}

TEST_F(Materials, SubMeshCopiesShareBuffersAndClonesCopyThemWhenAsked)
{
    SModelDesc model = Model("M", 2, true, true);
    model.subMeshes = {Sub(2, "t.tga")};
    const std::string bytes = qormeshwriter::WriteMeshFile(EMeshFormat::ModelValues, {model});
    CTypeMeshLoaderQORM reader;
    SMeshManagedInfo info;
    ASSERT_TRUE(
        reader.LoadMeshFromMemory(bytes.data(), static_cast<uint32_t>(bytes.size()), &info, 0, MESH_LOAD_VERTEX));
    CSubMesh& source = *info.m_listSubMesh[0];
    ASSERT_EQ(source.m_listVertexBuffer.size(), 2u);

    // A copy has the values and shares the buffers: a write through it shows in the source.
    CSubMesh copy(source);
    EXPECT_EQ(copy.m_pVertexValues.size(), 6u);
    ASSERT_NE(copy.m_pVertexValuesInFile, nullptr);
    const float changed[3] = {-1.0f, -2.0f, -3.0f};
    ASSERT_TRUE(copy.m_listVertexBuffer[0].SetData(0, changed, sizeof(changed)));
    EXPECT_EQ(Floats(source.m_listVertexBuffer[0])[0], -1.0f);

    // A clone without the flag shares too; with it the buffers are its own. Neither carries values.
    CSubMesh shared;
    shared.Clone(source, 0);
    CSubMesh own;
    own.Clone(source, SUBMESH_CLONE_BUFFERS);
    for (CSubMesh* clone : {&shared, &own})
    {
        EXPECT_TRUE(clone->m_pVertexValues.empty());
        EXPECT_EQ(clone->m_pVertexValuesInFile, nullptr);
        EXPECT_EQ(clone->m_iCountVertex, 6);
        EXPECT_EQ(clone->m_iCountPrimitive, 2);
        EXPECT_EQ(clone->m_listStreamInFile.size(), 2u);
        EXPECT_EQ(clone->GetStride(), 24u);
    }
    const float again[1] = {-9.0f};
    ASSERT_TRUE(own.m_listVertexBuffer[0].SetData(0, again, sizeof(again)));
    EXPECT_EQ(Floats(source.m_listVertexBuffer[0])[0], -1.0f);
    EXPECT_EQ(Floats(own.m_listVertexBuffer[0])[0], -9.0f);
    ASSERT_TRUE(shared.m_listVertexBuffer[1].SetData(0, again, sizeof(again)));
    EXPECT_EQ(Floats(source.m_listVertexBuffer[1])[0], -9.0f);

    // Assignment frees its own values first; with no vertices nothing is carried.
    CSubMesh empty;
    copy = empty;
    EXPECT_TRUE(copy.m_pVertexValues.empty());
    EXPECT_TRUE(copy.m_listVertexBuffer.empty());
    copy = copy;
    own.m_iCountVertex = 0;
    EXPECT_EQ(own.GetStride(), 0u);
}

TEST_F(Materials, HandleCopiesShareTheRecordAndSelfAssignmentKeepsIt)
{
    CMesh mesh;
    ASSERT_TRUE(System().CreateMesh(mesh, Rect(0, 1, 2, -1)));
    mesh.SetAlphaAll(0.5f);
    mesh.SetCountRender(3);
    const auto& info = mesh.GetMeshInfo();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->iCountRef, 1);

    mesh = mesh;
    EXPECT_EQ(mesh.GetMeshInfo(), info);
    EXPECT_EQ(info->iCountRef, 1);
    EXPECT_TRUE(mesh.GetLoadVertex());
    {
        CMesh copy(mesh);
        EXPECT_EQ(copy.GetMeshInfo(), info);
        EXPECT_EQ(info->iCountRef, 2);
        EXPECT_EQ(info->iLoadVertex, 2);
        EXPECT_EQ(copy.GetAlphaAll(), 0.5f);
        EXPECT_EQ(copy.GetCountRender(), 3);
        CMesh assigned;
        assigned = copy;
        EXPECT_EQ(info->iCountRef, 3);
        assigned = CMesh();
        EXPECT_TRUE(assigned.IsEmpty());
        EXPECT_EQ(info->iCountRef, 2);
    }
    EXPECT_EQ(info->iCountRef, 1);
    EXPECT_EQ(info->iLoadVertex, 1);
    EXPECT_FALSE(Floats(dynamic_cast<SMeshManagedInfo*>(info.get())->m_listSubMesh[0]->m_listVertexBuffer[0]).empty());

    // A clone with flags is a private copy with the flags as its creation flags; it shares the buffers.
    CMesh clone;
    ASSERT_TRUE(clone.Clone(mesh, MESH_SEPARATE_EDIT));
    ASSERT_TRUE(clone.GetMeshInfo());
    EXPECT_NE(clone.GetMeshInfo(), info);
    EXPECT_EQ(clone.GetMeshInfo()->m_dwFlagsCreate, MESH_SEPARATE_EDIT);
    EXPECT_EQ(clone.GetMeshInfo()->iCountRef, 1);
    EXPECT_EQ(clone.GetAlphaAll(), 0.5f);
    EXPECT_EQ(info->iCountRef, 1);
    auto* cloned = dynamic_cast<SMeshManagedInfo*>(clone.GetMeshInfo().get());
    auto* original = dynamic_cast<SMeshManagedInfo*>(info.get());
    EXPECT_TRUE(cloned->m_listSubMesh[0]->m_listVertexBuffer[0].GetBufferInfo() ==
                original->m_listSubMesh[0]->m_listVertexBuffer[0].GetBufferInfo());
    CMesh buffers;
    ASSERT_TRUE(buffers.Clone(mesh, MESH_CLONE_BUFFERS));
    auto* own = dynamic_cast<SMeshManagedInfo*>(buffers.GetMeshInfo().get());
    EXPECT_FALSE(own->m_listSubMesh[0]->m_listVertexBuffer[0].GetBufferInfo() ==
                 original->m_listSubMesh[0]->m_listVertexBuffer[0].GetBufferInfo());
    EXPECT_EQ(buffers.GetAlphaAll(), 0.5f);
    EXPECT_TRUE(clone.Clone(clone, MESH_SEPARATE_EDIT));
    EXPECT_EQ(clone.GetMeshInfo()->iCountRef, 1);

    // Triangle sets keep their triangle count when copied, so the copy can be drawn.
    CMeshTri pick;
    ASSERT_TRUE(System().CreateMesh(pick, Rect(0, 1, 2, -1)));
    pick = pick;
    EXPECT_EQ(pick.GetMeshInfo()->iCountRef, 1);
    CMeshTri pickCopy;
    ASSERT_TRUE(pickCopy.Clone(pick, MESH_SEPARATE_EDIT));
    auto* triangles = dynamic_cast<SMeshTriManagedInfo*>(pickCopy.GetMeshInfo().get());
    ASSERT_NE(triangles, nullptr);
    EXPECT_EQ(triangles->iCountTriangles, 2);
    EXPECT_EQ(triangles->iCountPoints, 4);
    EXPECT_EQ(triangles->m_listTriangleIndex.size(), 2u);
    CMeshPoint points;
    ASSERT_TRUE(System().CreateMesh(points));
    points = points;
    EXPECT_FALSE(points.IsEmpty());
}
