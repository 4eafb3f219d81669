// The mesh writer's command form: an XML description written into a folder and read back through the engine's
// mesh manager; and the mesh loader's reuse of the file it has open and of the files its read cache keeps.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "MeshTestSupport.h"
#include "MeshWriterXml.h"
#include "mesh/BaseMeshManager.h"

using namespace qorcore;
using namespace meshtest;
using rendertest::LogCapture;
using ::testing::HasSubstr;

namespace
{

const char* const kDescription = R"(<Meshes>
  <File Name="square.qorm" Type="qorm2">
    <Model Name="Square">
      <Points>0 0 0  2 0 0  0 0 2  2 0 2</Points>
      <Triangles>0 2 1  1 2 3</Triangles>
      <TexCoords>0 0  1 0  0 1  1 1</TexCoords>
      <Values>10 11 12 13</Values>
      <Transform>1 0 0 0  0 1 0 0  0 0 1 0  5 6 7 1</Transform>
      <SubMesh Triangles="1" Diffuse="1 0 0 1" Flags="0x20000000" Texture="floor.tga"/>
      <SubMesh Triangles="1" Diffuse="0 1 0 0.5" Flags="1"/>
    </Model>
  </File>
  <File Name="area.qort" Type="qort">
    <Model Name="Area"><Points>0 0 0  4 0 0  0 0 4</Points><Triangles>0 1 2</Triangles></Model>
  </File>
  <File Name="marks.qorp" Type="qorp">
    <Model Name="Marks"><Points>1 2 3  4 5 6</Points></Model>
    <Model Name="More"><Points>7 8 9</Points></Model>
  </File>
</Meshes>)";

class MeshWriterCommand : public MeshTest
{
protected:
    CBaseMeshManager& Meshes() { return *System().GetMeshManager(); }
};

} // namespace

TEST_F(MeshWriterCommand, ADescriptionIsWrittenAndReadBackThroughTheEngine)
{
    const std::string xml = dir / "models.xml";
    ASSERT_TRUE(qortest::WriteFileBytes(xml, kDescription));
    std::string error;
    ASSERT_TRUE(qormeshwriter::WriteMeshesFromXml(xml, dir / "R", error)) << error;
    resources->ClearCache();

    CMesh square;
    ASSERT_TRUE(System().LoadMesh(L"square.qorm", square, L"Square", MESH_LOAD_VERTEX | MESH_COLOR_FILE));
    EXPECT_EQ(square.GetCountVertex(), 6);
    EXPECT_EQ(square.GetCountSubMeshes(), 2);
    EXPECT_EQ(square.GetTransform().m[3][1], 6.0f);
    EXPECT_EQ(square.GetBox().vMax.z, 2.0f);
    EXPECT_EQ(square.GetD3DMaterial(0).diffuse.r, 1.0f);
    EXPECT_EQ(square.GetD3DMaterial(1).diffuse.a, 0.5f);
    EXPECT_FALSE(square.GetTextureClamp(0));
    EXPECT_EQ(square.GetRenderSettings(1), System().GetRenderSettingsID(L"MT_DIFFUSE_ALPHA"));
    auto* info = dynamic_cast<SMeshManagedInfo*>(square.GetMeshInfo().get());
    // The second triangle (points 1, 2, 3) with the flat normal of a triangle in the x-z plane.
    const std::vector<float> second = Floats(info->m_listSubMesh[1]->m_listVertexBuffer[0]);
    ASSERT_EQ(second.size(), 18u);
    EXPECT_EQ(second[0], 2.0f);
    EXPECT_EQ(second[8], 2.0f);
    EXPECT_FLOAT_EQ(std::abs(second[4]), 1.0f);
    EXPECT_EQ(info->m_listSubMesh[1]->m_pVertexValues, (std::vector<uint32_t>{11, 12, 13}));
    EXPECT_EQ(Floats(info->m_listSubMesh[0]->m_listVertexBuffer[1]), (std::vector<float>{0, 0, 0, 1, 1, 0}));

    CMeshTri area;
    ASSERT_TRUE(System().LoadMesh(L"area.qort", area, L"Area", MESH_LOAD_VERTEX));
    EXPECT_EQ(area.GetCountTriangles(), 1u);
    EXPECT_EQ(area.GetTriangle(0, false).vB.x, 4.0f);
    CMeshPoint marks;
    ASSERT_TRUE(System().LoadMesh(L"marks.qorp", marks, 1, MESH_LOAD_VERTEX));
    EXPECT_EQ(marks.GetCountPoints(), 1u);
    EXPECT_EQ(marks.GetPoint(0, false).z, 9.0f);
    EXPECT_EQ(System().GetCountModel(L"marks.qorp"), 2u);
}

TEST_F(MeshWriterCommand, DescriptionsThatCannotBeWrittenAreRefused)
{
    struct Case
    {
        const char* xml;
        const char* error;
    } const cases[] = {
        {"<Other/>", "not a <Meshes> document"},
        {R"(<Meshes><File Name="../up.qorm" Type="qorm"/></Meshes>)", "is not a plain name"},
        {R"(<Meshes><File Name="/abs.qorm" Type="qorm"/></Meshes>)", "is not a plain name"},
        {R"(<Meshes><File Name="a.qorm" Type="obj"/></Meshes>)", "unknown type"},
        {R"(<Meshes><File Name="a.qorm" Type="qorm"><Model Name="M"><Points>0 0 0</Points>)"
         R"(<Triangles>0 0 1</Triangles></Model></File></Meshes>)",
         "has no point"},
        {R"(<Meshes><File Name="a.qorm" Type="qorm"><Model Name="M"><Points>0 0 0 1 0 0 0 0 1</Points>)"
         R"(<Triangles>0 1 2</Triangles><SubMesh Triangles="2"/></Model></File></Meshes>)",
         "more triangles than the model has"},
    };
    for (const Case& c : cases)
    {
        std::vector<qormeshwriter::SMeshFileDesc> files;
        std::string error;
        EXPECT_FALSE(qormeshwriter::ReadMeshDescription(c.xml, files, error)) << c.xml;
        EXPECT_THAT(error, HasSubstr(c.error)) << c.xml;
    }
}

TEST_F(MeshWriterCommand, TheLoaderReusesItsOpenFileAndItsReadCache)
{
    std::string error;
    const std::string xml = dir / "models.xml";
    ASSERT_TRUE(qortest::WriteFileBytes(xml, kDescription));
    ASSERT_TRUE(qormeshwriter::WriteMeshesFromXml(xml, dir / "R", error)) << error;
    resources->ClearCache();
    CBaseMeshLoader& loader = *Meshes().GetMeshLoader();

    // The questions of one file read it once: rewritten on disk, it still answers from what was read.
    ASSERT_EQ(System().GetCountModel(L"marks.qorp"), 2u);
    Make("marks.qorp", qormeshwriter::WriteMeshFile(EMeshFormat::Points, {}));
    wchar_t name[16];
    EXPECT_EQ(System().GetNameModel(L"marks.qorp", 1, name, 16), 4u);
    EXPECT_TRUE(System().IsFileModel(L"marks.qorp", L"Marks"));

    // Another file opened: the first waits in the read cache and comes back from it.
    ASSERT_EQ(System().GetCountModel(L"area.qort"), 1u);
    EXPECT_EQ(loader.GetCacheFiles()->GetCountCached(), 1u);
    EXPECT_EQ(System().GetCountModel(L"marks.qorp"), 2u);
    // The open file is not aged; a waiting one is closed for good after 10 seconds, and the next question reads
    // the file on disk again.
    ASSERT_EQ(System().GetCountModel(L"area.qort"), 1u);
    Meshes().CBaseMeshManager::Update(4.0f);
    Meshes().CBaseMeshManager::Update(6.0f);
    EXPECT_EQ(loader.GetCacheFiles()->GetCountCached(), 0u);
    EXPECT_EQ(System().GetCountModel(L"area.qort"), 1u);
    EXPECT_EQ(System().GetCountModel(L"marks.qorp"), 0u);

    // CloseOpenFiles puts the current file into the cache; ClearCache closes everything.
    Meshes().CBaseMeshManager::CloseOpenFiles();
    EXPECT_EQ(loader.GetFile(), nullptr);
    EXPECT_EQ(loader.GetTypeFile(), 0xFFFFFFFFu);
    EXPECT_EQ(loader.GetCacheFiles()->GetCountCached(), 2u);
    Meshes().CBaseMeshManager::ClearCache();
    EXPECT_EQ(loader.GetCacheFiles()->GetCountCached(), 0u);
}
