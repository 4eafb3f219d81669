// The three mesh file formats through their readers, memory and stream forms, with fixtures from the mesh writer.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "MeshTestSupport.h"
#include "mesh/TypeMeshLoaderQORM.h"
#include "mesh/TypeMeshLoaderQORP.h"
#include "support/LogCapture.h"

using namespace qorcore;
using namespace meshtest;
using qormeshwriter::PutU32;
using qormeshwriter::WriteMeshFile;
using rendertest::LogCapture;
using ::testing::HasSubstr;
using ::testing::Not;

namespace
{

// The readers with their protected parts open to the tests.
class QORM : public CTypeMeshLoaderQORM
{
};
class QORT : public CTypeMeshLoaderQORT
{
};
class QORP : public CTypeMeshLoaderQORP
{
};

bool LoadMemory(CBaseTypeMeshLoader& reader, const std::string& bytes, SBaseMeshManagedInfo& record, int32_t number,
                uint32_t flags)
{
    return reader.LoadMeshFromMemory(bytes.data(), static_cast<uint32_t>(bytes.size()), &record, number, flags);
}

// Everything a reader puts into a model record, as text, so two records compare in one line.
std::string Describe(SMeshManagedInfo& info)
{
    std::string text = WideToUtf8String(info.m_sNameModel) + " v" + std::to_string(info.iCountVertex) + " f" +
                       std::to_string(info.iCountFaces) + " at" + std::to_string(info.m_iOffsetInFile) + " lv" +
                       std::to_string(info.iLoadVertex) + " lt" + std::to_string(info.iLoadTexture) + " box" +
                       rstest::Num(info.m_Box.vMin.x) + "," + rstest::Num(info.m_Box.vMax.z) + " t" +
                       rstest::Num(info.m_mTransform.m[3][0]);
    for (const auto& sub : info.m_listSubMesh)
    {
        text += " | v" + std::to_string(sub->m_iCountVertex) + " p" + std::to_string(sub->m_iCountPrimitive) + " rs" +
                std::to_string(sub->m_Material.m_iRenderSettings) + " d" +
                std::to_string(sub->m_Material.m_iDeclaration) + " c" + (sub->m_Material.m_bTextureClamp ? "1" : "0") +
                " diffuse" + rstest::Num(sub->m_Material.m_D3DMaterial.diffuse.r) +
                rstest::Num(sub->m_Material.m_D3DMaterial.diffuse.a) + " tex" +
                std::to_string(sub->m_Material.m_listTexture.size());
        for (const auto& buffer : sub->m_listVertexBuffer)
        {
            text += " [";
            for (float f : Floats(buffer))
            {
                text += rstest::Num(f) + " ";
            }
            text += "]";
        }
        for (const auto& stream : sub->m_listStreamInFile)
        {
            text += " s" + std::to_string(stream.bCountIsFaces) + "/" + std::to_string(stream.iOffsetCount) + "/" +
                    std::to_string(stream.iOffsetData);
        }
        for (uint32_t value : sub->m_pVertexValues)
        {
            text += " #" + std::to_string(value);
        }
    }
    return text;
}

std::string Describe(SMeshTriManagedInfo& info)
{
    std::string text = WideToUtf8String(info.m_sNameModel) + " p" + std::to_string(info.iCountPoints) + " t" +
                       std::to_string(info.iCountTriangles);
    for (int32_t i = 0; i < info.iCountPoints; ++i)
    {
        text += " " + rstest::Num(info.m_pPoints[i].x) + "," + rstest::Num(info.m_pPoints[i].z);
    }
    for (const STriangleIndex& t : info.m_listTriangleIndex)
    {
        text += " (" + std::to_string(t.wIndex[0]) + std::to_string(t.wIndex[1]) + std::to_string(t.wIndex[2]) + ")";
    }
    return text;
}

SModelDesc Points(const std::string& name, uint32_t count, std::vector<uint32_t> indices = {})
{
    SModelDesc model;
    model.name = name;
    for (uint32_t i = 0; i < count; ++i)
    {
        model.positions.insert(model.positions.end(), {static_cast<float>(i), 0.5f, -static_cast<float>(i)});
    }
    model.indices = std::move(indices);
    model.transform[12] = 7.0f;
    qormeshwriter::ComputeBox(model);
    return model;
}

class MeshFormats : public MeshTest
{
};

} // namespace

TEST_F(MeshFormats, AModelMeshBecomesSubMeshesOverConsecutiveRanges)
{
    Make("wood.tga", "img 4 4");
    SModelDesc model = Model("Tree", 4);
    model.subMeshes = {Sub(1), Sub(2, "wood.tga"), Sub(1, "wood.tga")};
    model.transform[12] = 5.0f;
    const std::string bytes = WriteMeshFile(EMeshFormat::Model, {Model("Other", 1), model});

    QORM reader;
    SMeshManagedInfo info;
    LogCapture log;
    ASSERT_TRUE(LoadMemory(reader, bytes, info, 1, MESH_LOAD_VERTEX));
    EXPECT_THAT(log.Text(), Not(HasSubstr("ERROR")));

    EXPECT_EQ(info.m_sNameModel, L"Tree");
    EXPECT_EQ(info.m_iNumberModel, 1);
    EXPECT_EQ(info.iCountVertex, 12);
    EXPECT_EQ(info.iCountFaces, 4);
    EXPECT_EQ(info.iLoadVertex, 1);
    EXPECT_EQ(info.iLoadTexture, 0);
    EXPECT_EQ(info.m_mTransform.m[3][0], 5.0f);
    EXPECT_EQ(info.m_Box.vMax.z, 33.0f);
    ASSERT_EQ(info.m_listSubMesh.size(), 3u);

    // The untextured first sub-mesh: one buffer, white with alpha 0 under flags 0.
    CSubMesh& first = *info.m_listSubMesh[0];
    EXPECT_EQ(first.m_iCountVertex, 3);
    EXPECT_EQ(first.m_iCountPrimitive, 1);
    ASSERT_EQ(first.m_listVertexBuffer.size(), 1u);
    EXPECT_EQ(first.m_listVertexBuffer[0].GetSizeElement(), 24u);
    EXPECT_EQ(first.m_Material.m_D3DMaterial.diffuse.a, 0.0f);
    EXPECT_TRUE(first.m_Material.m_listTexture.empty());

    // The second: vertices 3 to 8, positions with normals and texture coordinates of the same range.
    CSubMesh& second = *info.m_listSubMesh[1];
    ASSERT_EQ(second.m_listVertexBuffer.size(), 2u);
    EXPECT_EQ(second.GetStride(), 24u);
    EXPECT_EQ(second.m_listVertexBuffer[1].GetSizeElement(), 8u);
    const std::vector<float> positions = Floats(second.m_listVertexBuffer[0]);
    ASSERT_EQ(positions.size(), 36u);
    EXPECT_EQ(positions[0], 3.0f);
    EXPECT_EQ(positions[4], 1.0f);
    EXPECT_EQ(positions[30], 8.0f);
    const std::vector<float> coordinates = Floats(second.m_listVertexBuffer[1]);
    ASSERT_EQ(coordinates.size(), 12u);
    EXPECT_FLOAT_EQ(coordinates[0], 0.3f);
    EXPECT_FLOAT_EQ(coordinates[11], 0.08f);
    EXPECT_EQ(second.m_Material.m_D3DMaterial.diffuse.a, 1.0f);
    ASSERT_EQ(second.m_Material.m_listTexture.size(), 1u);
    EXPECT_FALSE(second.m_Material.m_listTexture[0].Empty());
    EXPECT_TRUE(second.m_Material.m_bTextureClamp);

    // Where the streams lie in the file, for reading them again.
    const uint32_t record = static_cast<uint32_t>(info.m_iOffsetInFile);
    ASSERT_EQ(second.m_listStreamInFile.size(), 2u);
    EXPECT_TRUE(second.m_listStreamInFile[0].bCountIsFaces);
    EXPECT_EQ(second.m_listStreamInFile[0].iOffsetCount, record + 355 + 12 * 24 + 4 + 12 * 8 + 222 + 110);
    EXPECT_EQ(second.m_listStreamInFile[0].iOffsetData, record + 355 + 3 * 24);
    EXPECT_EQ(second.m_listStreamInFile[1].iOffsetData, record + 355 + 12 * 24 + 4 + 3 * 8);
    const std::vector<float> third = Floats(info.m_listSubMesh[2]->m_listVertexBuffer[1]);
    ASSERT_EQ(third.size(), 6u);
    EXPECT_FLOAT_EQ(third[0], 0.9f);
}

TEST_F(MeshFormats, TheSecondModelTypeShiftsItsHeaderAndCarriesValues)
{
    SModelDesc model = Model("Grass", 3, true, true);
    model.subMeshes = {Sub(1, "a.tga"), Sub(2)};
    model.transform[13] = 9.0f;
    model.box[4] = 42.0f;
    const std::string bytes = WriteMeshFile(EMeshFormat::ModelValues, {model});

    QORM reader;
    SMeshManagedInfo info;
    LogCapture log;
    ASSERT_TRUE(LoadMemory(reader, bytes, info, 0, MESH_LOAD_VERTEX));
    EXPECT_EQ(info.m_mTransform.m[3][1], 9.0f);
    EXPECT_EQ(info.m_Box.vMax.y, 42.0f);
    ASSERT_EQ(info.m_listSubMesh.size(), 2u);
    EXPECT_EQ(info.m_listSubMesh[0]->m_pVertexValues, (std::vector<uint32_t>{100, 101, 102}));
    EXPECT_EQ(info.m_listSubMesh[1]->m_pVertexValues, (std::vector<uint32_t>{103, 104, 105, 106, 107, 108}));
    ASSERT_NE(info.m_listSubMesh[1]->m_pVertexValuesInFile, nullptr);
    EXPECT_EQ(info.m_listSubMesh[1]->m_pVertexValuesInFile->iOffsetData, 8u + 359 + 9 * 24 + 4 + 9 * 8 + 3 * 4);
    const std::vector<float> positions = Floats(info.m_listSubMesh[1]->m_listVertexBuffer[0]);
    ASSERT_EQ(positions.size(), 36u);
    EXPECT_EQ(positions[0], 3.0f);

    qormath::Mat4<float> transform;
    qormath::AABBox3<float> box;
    ASSERT_TRUE(reader.GetMatrixTransformFromMemory(bytes.data(), static_cast<uint32_t>(bytes.size()), transform,
                                                    std::wstring(L"Grass")));
    ASSERT_TRUE(reader.GetAABBoxFromMemory(bytes.data(), static_cast<uint32_t>(bytes.size()), box, 0));
    EXPECT_EQ(transform.m[3][1], 9.0f);
    EXPECT_EQ(box.vMax.y, 42.0f);
}

TEST_F(MeshFormats, AModelWithoutSubMeshTableIsOneSubMesh)
{
    struct Case
    {
        uint32_t flags;
        SRGBColor diffuse;
    } const cases[] = {
        {0, SRGBColor(1, 1, 1, 0)},
        {MESH_COLOR_FILE, SRGBColor(0, 0, 0, 0)},
        {MESH_COLOR_WHITE, SRGBColor(1, 1, 1, 0)},
        {MESH_COLOR_FILE | MESH_COLOR_WHITE, SRGBColor(1, 1, 1, 0)},
    };
    const std::string bytes = WriteMeshFile(EMeshFormat::Model, {Model("Rock", 2)});
    for (const Case& c : cases)
    {
        QORM reader;
        SMeshManagedInfo info;
        System().Settings()->m_Lookups.clear();
        ASSERT_TRUE(LoadMemory(reader, bytes, info, 0, MESH_LOAD_VERTEX | c.flags)) << c.flags;
        ASSERT_EQ(info.m_listSubMesh.size(), 1u);
        const CSubMesh& sub = *info.m_listSubMesh[0];
        const SColorMaterial& colours = sub.m_Material.m_D3DMaterial;
        EXPECT_EQ(colours.diffuse.r, c.diffuse.r) << c.flags;
        EXPECT_EQ(colours.diffuse.a, c.diffuse.a) << c.flags;
        EXPECT_EQ(colours.ambient.g, c.diffuse.g) << c.flags;
        EXPECT_EQ(colours.specular.r, 0.0f) << c.flags;
        EXPECT_EQ(sub.m_iCountVertex, 6);
        EXPECT_EQ(sub.m_iCountPrimitive, 2);
        // Only positions and normals, even though the model has texture coordinates.
        ASSERT_EQ(sub.m_listVertexBuffer.size(), 1u);
        EXPECT_EQ(Floats(sub.m_listVertexBuffer[0]).size(), 36u);
        ASSERT_EQ(sub.m_listStreamInFile.size(), 1u);
        EXPECT_FALSE(sub.m_listStreamInFile[0].bCountIsFaces);
        EXPECT_EQ(sub.m_listStreamInFile[0].iOffsetCount, 8u + 62);
        EXPECT_EQ(System().Settings()->m_Lookups, std::vector<std::string>{"MT_DIFFUSE_ALPHA"});
        EXPECT_EQ(sub.m_Material.m_iDeclaration, System().GetDeclarationID(L"XYZNormal"));
    }
}

TEST_F(MeshFormats, SubMeshFlagsChooseTheRenderSettingAndTheColours)
{
    struct Case
    {
        const char* name;
        std::string texture;
        uint32_t flags;
        uint32_t alphaTexture;
        uint32_t loadFlags;
        const char* setting;
        bool clamp;
        SRGBColor diffuse;
    } const cases[] = {
        // Textured sub-meshes.
        {"plain", "t.tga", 0, 0, 0, "MT_TEXTURE_SOLID", true, SRGBColor(1, 1, 1, 1)},
        {"alpha texture", "t.tga", 1, 1, 0, "MT_TEXTURE_ALPHA", true, SRGBColor(1, 1, 1, 1)},
        {"diffuse alpha", "t.tga", 1, 0, 0, "MT_TEXTURE_SOLID_ALPHA_DIFFUSE", true, SRGBColor(1, 1, 1, 1)},
        {"smooth repeat", "t.tga", 0x30000001, 0, 0, "MT_TEXTURE_SOLID_ALPHA_DIFFUSE_SR_SMOOTH", false,
         SRGBColor(1, 1, 1, 1)},
        {"smooth alpha", "t.tga", 0x10000000, 1, 0, "MT_TEXTURE_ALPHA_SR_SMOOTH", true, SRGBColor(1, 1, 1, 1)},
        {"smooth solid", "t.tga", 0x10000002, 0, 0, "MT_TEXTURE_SOLID_SR_SMOOTH", true, SRGBColor(1, 1, 1, 1)},
        // Untextured: the smoothing bit and the alpha-texture flag do not count.
        {"untextured", "", 0x10000000, 1, 0, "MT_DIFFUSE_SOLID", true, SRGBColor(1, 1, 1, 0)},
        {"untextured alpha", "", 1, 0, 0, "MT_DIFFUSE_ALPHA", true, SRGBColor(1, 1, 1, 0)},
        // Colour options.
        {"file colours", "t.tga", 0, 0, MESH_COLOR_FILE, "MT_TEXTURE_SOLID", true, SRGBColor(0.25f, 0.5f, 0.75f, 0.5f)},
        {"white keeps alpha", "", 0, 0, MESH_COLOR_WHITE, "MT_DIFFUSE_SOLID", true, SRGBColor(1, 1, 1, 0.5f)},
    };
    for (const Case& c : cases)
    {
        SModelDesc model = Model("M", 1);
        model.subMeshes = {Sub(1, c.texture, c.flags, c.alphaTexture)};
        const std::string bytes = WriteMeshFile(EMeshFormat::Model, {model});
        QORM reader;
        SMeshManagedInfo info;
        System().Settings()->m_Lookups.clear();
        LogCapture log;
        ASSERT_TRUE(LoadMemory(reader, bytes, info, 0, c.loadFlags)) << c.name;
        log.Text();
        const CMaterial& material = info.m_listSubMesh[0]->m_Material;
        EXPECT_EQ(System().Settings()->m_Lookups, std::vector<std::string>{c.setting}) << c.name;
        EXPECT_EQ(material.m_bTextureClamp, c.clamp) << c.name;
        EXPECT_EQ(material.m_D3DMaterial.diffuse.r, c.diffuse.r) << c.name;
        EXPECT_EQ(material.m_D3DMaterial.diffuse.g, c.diffuse.g) << c.name;
        EXPECT_EQ(material.m_D3DMaterial.diffuse.a, c.diffuse.a) << c.name;
        EXPECT_EQ(material.m_D3DMaterial.specular.r, 0.6f) << c.name;
        EXPECT_EQ(material.m_D3DMaterial.power, 8.0f) << c.name;
        EXPECT_EQ(material.m_iDeclaration,
                  System().GetDeclarationID(c.texture.empty() ? L"XYZNormal" : L"XYZNormal_Tex1"))
            << c.name;
        // Without MESH_LOAD_VERTEX no buffer is made, but the streams are still listed.
        for (const CVertexBuffer& buffer : info.m_listSubMesh[0]->m_listVertexBuffer)
        {
            EXPECT_TRUE(buffer.Empty()) << c.name;
        }
        EXPECT_EQ(info.m_listSubMesh[0]->m_listStreamInFile.size(), c.texture.empty() ? 1u : 2u) << c.name;
    }
}

TEST_F(MeshFormats, ATextureThatDoesNotLoadIsOneErrorLineAndAnEmptyTexture)
{
    // A name that leaves the resource roots is treated as missing, even where a file would resolve.
    Make("x.tga", "img 2 2");
    Make("sub/y.tga", "img 2 2");
    for (const char* name : {"missing.tga", "sub/../x.tga", "..\\R\\x.tga", "/etc/x.tga", "C:\\x.tga"})
    {
        SModelDesc model = Model("M", 2);
        model.subMeshes = {Sub(1, name), Sub(1, "sub/y.tga")};
        const std::string bytes = WriteMeshFile(EMeshFormat::Model, {model});
        QORM reader;
        SMeshManagedInfo info;
        LogCapture log;
        ASSERT_TRUE(LoadMemory(reader, bytes, info, 0, MESH_LOAD_VERTEX | MESH_LOAD_TEXTURE)) << name;
        const std::string text = log.Text();
        EXPECT_EQ(qortest::CountOf(text, "No load texture"), 1u) << text;
        EXPECT_THAT(text,
                    HasSubstr(std::string("CTypeMeshLoaderQORM::LoadMeshFromMemoryTempModel. No load texture:  ") +
                              name + " "));
        ASSERT_EQ(info.m_listSubMesh[0]->m_Material.m_listTexture.size(), 1u) << name;
        EXPECT_TRUE(info.m_listSubMesh[0]->m_Material.m_listTexture[0].Empty()) << name;
        EXPECT_FALSE(info.m_listSubMesh[1]->m_Material.m_listTexture[0].Empty()) << name;
        EXPECT_EQ(info.iLoadTexture, 1);
    }
}

TEST_F(MeshFormats, MemoryAndStreamFormsGiveEqualRecords)
{
    Make("t.tga", "img 4 4");
    SModelDesc first = Model("First", 2, true, true);
    first.subMeshes = {Sub(1, "t.tga", 0x20000000), Sub(1)};
    SModelDesc second = Model("Second", 1, false, true);
    for (EMeshFormat format : {EMeshFormat::Model, EMeshFormat::ModelValues})
    {
        const std::string bytes = WriteMeshFile(format, {first, second});
        for (int model = 0; model < 2; ++model)
        {
            QORM memoryReader;
            QORM streamReader;
            SMeshManagedInfo fromMemory;
            SMeshManagedInfo fromStream;
            ASSERT_TRUE(LoadMemory(memoryReader, bytes, fromMemory, model, MESH_LOAD_VERTEX));
            ASSERT_TRUE(streamReader.LoadMeshFromFile(Stream(bytes), &fromStream, model, MESH_LOAD_VERTEX));
            EXPECT_EQ(Describe(fromMemory), Describe(fromStream));
            EXPECT_FALSE(fromMemory.m_listSubMesh.empty());
        }
    }
    const std::string triangles =
        WriteMeshFile(EMeshFormat::Triangles, {Points("A", 3, {0, 1, 2}), Points("B", 4, {0, 1, 2, 2, 1, 3})});
    const std::string points = WriteMeshFile(EMeshFormat::Points, {Points("P", 5)});
    for (const std::wstring name : {L"A", L"B"})
    {
        QORT memoryReader;
        QORT streamReader;
        SMeshTriManagedInfo fromMemory;
        SMeshTriManagedInfo fromStream;
        ASSERT_TRUE(memoryReader.LoadMeshFromMemory(triangles.data(), static_cast<uint32_t>(triangles.size()),
                                                    &fromMemory, name, MESH_LOAD_VERTEX));
        ASSERT_TRUE(streamReader.LoadMeshFromFile(Stream(triangles), &fromStream, name, MESH_LOAD_VERTEX));
        EXPECT_EQ(Describe(fromMemory), Describe(fromStream));
        EXPECT_EQ(fromMemory.m_iNumberModel, fromStream.m_iNumberModel);
    }
    QORP memoryReader;
    QORP streamReader;
    SMeshPointManagedInfo fromMemory;
    SMeshPointManagedInfo fromStream;
    ASSERT_TRUE(LoadMemory(memoryReader, points, fromMemory, 0, MESH_LOAD_VERTEX));
    ASSERT_TRUE(streamReader.LoadMeshFromFile(Stream(points), &fromStream, 0, MESH_LOAD_VERTEX));
    ASSERT_EQ(fromMemory.iCountPoints, 5);
    ASSERT_EQ(fromStream.iCountPoints, 5);
    EXPECT_EQ(fromMemory.m_pPoints[4].z, fromStream.m_pPoints[4].z);
    EXPECT_EQ(fromMemory.m_mTransform.m[3][0], 7.0f);
    EXPECT_EQ(fromStream.m_mTransform.m[3][0], 7.0f);
}

TEST_F(MeshFormats, PointAndTriangleSets)
{
    // A stored index keeps its low 16 bits: 70000 is point 4464.
    std::vector<uint32_t> indices = {0, 1, 70000, 4999, 4464, 2};
    const std::string triangles = WriteMeshFile(EMeshFormat::Triangles, {Points("Pick", 5000, indices)});
    QORT reader;
    SMeshTriManagedInfo info;
    ASSERT_TRUE(reader.LoadMeshFromMemory(triangles.data(), static_cast<uint32_t>(triangles.size()), &info, 0,
                                          MESH_LOAD_VERTEX));
    EXPECT_EQ(info.iCountPoints, 5000);
    EXPECT_EQ(info.iCountTriangles, 2);
    ASSERT_EQ(info.m_listTriangleIndex.size(), 2u);
    EXPECT_EQ(info.m_listTriangleIndex[0].wIndex[2], 4464);
    EXPECT_EQ(info.m_pPoints[4999].x, 4999.0f);

    // Without MESH_LOAD_VERTEX only the description is read.
    const std::string points = WriteMeshFile(EMeshFormat::Points, {Points("Marks", 3)});
    QORP pointReader;
    SMeshPointManagedInfo marks;
    ASSERT_TRUE(pointReader.LoadMeshFromMemory(points.data(), static_cast<uint32_t>(points.size()), &marks,
                                               std::wstring(L"Marks"), 0));
    EXPECT_EQ(marks.iCountPoints, 0);
    EXPECT_EQ(marks.m_pPoints, nullptr);
    EXPECT_EQ(marks.iLoadVertex, 0);
    EXPECT_EQ(marks.m_mTransform.m[3][0], 7.0f);
    EXPECT_EQ(marks.m_Box.vMax.x, 2.0f);

    // A reader refuses a record of another kind.
    LogCapture log;
    SMeshPointManagedInfo wrongKind;
    EXPECT_FALSE(reader.LoadMeshFromMemory(triangles.data(), static_cast<uint32_t>(triangles.size()), &wrongKind, 0,
                                           MESH_LOAD_VERTEX));
    EXPECT_THAT(log.Text(), HasSubstr("CTypeMeshLoaderQORT::LoadMeshFromMemoryTempModel. Invalid mesh pointer."));
}

TEST_F(MeshFormats, FindingModelsByNumberAndName)
{
    // Two models named alike, and a name that fills its 50 bytes without a terminator.
    const std::string longName(50, 'n');
    const std::string bytes =
        WriteMeshFile(EMeshFormat::Points, {Points("Tree", 1), Points("Tree", 2), Points(longName, 3)});
    const auto size = static_cast<uint32_t>(bytes.size());
    QORP reader;
    EXPECT_EQ(reader.GetCountModelFromMemory(bytes.data(), size), 3u);
    EXPECT_EQ(reader.GetCountModelFromMemory(bytes.data(), 7), 0u);
    EXPECT_EQ(reader.GetNumberModelFromMemory(bytes.data(), size, L"Tree"), 0);
    EXPECT_EQ(reader.GetNumberModelFromMemory(bytes.data(), size, L"tree"), -1);
    EXPECT_EQ(reader.GetNumberModelFromMemory(bytes.data(), size, Utf8ToWideString(longName)), 2);
    EXPECT_EQ(reader.GetNumberModelFromFile(Stream(bytes), Utf8ToWideString(longName)), 2);

    SMeshPointManagedInfo info;
    ASSERT_TRUE(reader.LoadMeshFromMemory(bytes.data(), size, &info, -1, MESH_LOAD_VERTEX));
    EXPECT_EQ(info.iCountPoints, 1);
    {
        LogCapture log;
        EXPECT_FALSE(reader.LoadMeshFromMemory(bytes.data(), size, &info, 3, MESH_LOAD_VERTEX));
        EXPECT_THAT(log.Text(), HasSubstr("CBaseTypeMeshLoader::LoadMeshFromMemory. Invalid number model = 3"));
    }
    {
        LogCapture log;
        EXPECT_FALSE(reader.LoadMeshFromFile(Stream(bytes), &info, std::wstring(L"Bush"), MESH_LOAD_VERTEX));
        EXPECT_THAT(log.Text(), HasSubstr("CBaseTypeMeshLoader::LoadMeshFromFile. Invalid model = Bush. File - "));
    }

    wchar_t buffer[8];
    EXPECT_EQ(reader.GetNameModelFromMemory(bytes.data(), size, 1, buffer, 4), 3u);
    EXPECT_EQ(std::wstring(buffer), L"Tre");
    EXPECT_EQ(reader.GetNameModelFromMemory(bytes.data(), size, 1, buffer, 5), 4u);
    EXPECT_EQ(std::wstring(buffer), L"Tree");
    for (int32_t number : {-1, 3})
    {
        LogCapture log;
        EXPECT_EQ(reader.GetNameModelFromMemory(bytes.data(), size, number, buffer, 8), 0u);
        EXPECT_EQ(std::wstring(buffer), L"");
        EXPECT_THAT(log.Text(), HasSubstr("CBaseTypeMeshLoader::GetNameModelFromMemory. Invaild number model!!!"));
    }
    wchar_t longBuffer[64];
    EXPECT_EQ(reader.GetNameModelFromFile(Stream(bytes), 2, longBuffer, 64), 50u);

    // A name matches only the whole of a model's name: not a model's name that begins with it, nor one that it
    // begins with, nor one that differs in its last letter.
    const std::string alike = WriteMeshFile(
        EMeshFormat::Points, {Points("Tre", 1), Points("Treehouse", 2), Points("Trex", 3), Points("Tree", 4)});
    struct NameCase
    {
        const wchar_t* name;
        int32_t number;
    };
    const NameCase names[] = {{L"Tree", 3}, {L"Treehouse", 1}, {L"Tre", 0},
                              {L"Tr", -1},  {L"Trey", -1},     {L"Treehouses", -1}};
    for (const NameCase& c : names)
    {
        EXPECT_EQ(reader.GetNumberModelFromMemory(alike.data(), static_cast<uint32_t>(alike.size()), c.name), c.number)
            << c.name;
        EXPECT_EQ(reader.GetNumberModelFromFile(Stream(alike), c.name), c.number) << c.name;
    }

    // One record that ends exactly at the end of the file: it fits, so both forms list it and find it by name.
    std::string box(MESH_FILE_HEADER_SIZE + MESH_MODEL_HEADER_SIZE, '\0');
    PutU32(box, 0, 3196);
    PutU32(box, 4, 1);
    PutU32(box, 8, MESH_MODEL_HEADER_SIZE);
    box.replace(12, 3, "Box");
    QORP memoryReader;
    QORP streamReader;
    EXPECT_EQ(memoryReader.GetNameModelFromMemory(box.data(), static_cast<uint32_t>(box.size()), 0, buffer, 8), 3u);
    EXPECT_EQ(std::wstring(buffer), L"Box");
    EXPECT_EQ(streamReader.GetNameModelFromFile(Stream(box), 0, buffer, 8), 3u);
    EXPECT_EQ(std::wstring(buffer), L"Box");
    EXPECT_EQ(memoryReader.GetNumberModelFromMemory(box.data(), static_cast<uint32_t>(box.size()), L"Box"), 0);
    EXPECT_EQ(streamReader.GetNumberModelFromFile(Stream(box), L"Box"), 0);
}

TEST_F(MeshFormats, TruncatedAndHostileFilesAreRefused)
{
    using Damage = std::function<void(std::string&, uint32_t record)>;
    struct Case
    {
        const char* name;
        EMeshFormat format;
        Damage damage;
        int32_t model;
        const char* message;
    } const cases[] = {
        // Model meshes: counts, offsets and ranges.
        {"vertex count", EMeshFormat::Model, [](std::string& b, uint32_t r) { PutU32(b, r + 62, 0xFFFFFFFF); }, 0,
         "Refused data: vertex array outside the file. File - hostile, model - M"},
        {"vertex offset", EMeshFormat::Model, [](std::string& b, uint32_t r) { PutU32(b, r + 58, 0xFFFFFF00); }, 0,
         "vertex array outside the file"},
        {"cut in the vertices", EMeshFormat::Model, [](std::string& b, uint32_t r) { b.resize(r + 355 + 30); }, 0,
         "vertex array outside the file"},
        {"coordinate offset", EMeshFormat::Model, [](std::string& b, uint32_t r) { PutU32(b, r + 66, 0x7FFFFFFF); }, 0,
         "texture coordinates outside the file"},
        {"table count", EMeshFormat::Model, [](std::string& b, uint32_t r) { PutU32(b, r + 74, 0x40000000); }, 0,
         "sub-mesh table outside the file"},
        {"table offset", EMeshFormat::ModelValues, [](std::string& b, uint32_t r) { PutU32(b, r + 74, 0xFFFFFFF0); }, 0,
         "sub-mesh table outside the file"},
        {"values offset", EMeshFormat::ModelValues, [](std::string& b, uint32_t r) { PutU32(b, r + 70, 0xFFFFFFF0); },
         0, "vertex values outside the file"},
        {"sub-mesh range", EMeshFormat::Model,
         [](std::string& b, uint32_t r) { PutU32(b, r + 355 + 6 * 32 + 4 + 222 + 110, 2); }, 0,
         "sub-mesh ranges beyond the vertex count"},
        {"range that wraps", EMeshFormat::Model,
         [](std::string& b, uint32_t r) { PutU32(b, r + 355 + 6 * 32 + 4 + 110, 0x55555556); }, 0,
         "sub-mesh ranges beyond the vertex count"},
        {"texture name without terminator", EMeshFormat::Model,
         [](std::string& b, uint32_t r) { std::fill_n(b.begin() + r + 355 + 6 * 32 + 4 + 114, 100, 'a'); }, 0,
         "texture name without a terminator"},
        // Triangle and point sets.
        {"triangle index", EMeshFormat::Triangles,
         [](std::string& b, uint32_t r) { PutU32(b, r + 170 + 3 * 12 + 4, 3); }, 0,
         "triangle index not below the point count"},
        {"truncated index", EMeshFormat::Triangles,
         [](std::string& b, uint32_t r) { PutU32(b, r + 170 + 3 * 12 + 4, 0x10003); }, 0,
         "triangle index not below the point count"},
        {"triangle count", EMeshFormat::Triangles, [](std::string& b, uint32_t r) { PutU32(b, r + 66, 0xFFFFFFFF); }, 0,
         "triangles outside the file"},
        {"point count", EMeshFormat::Triangles, [](std::string& b, uint32_t r) { PutU32(b, r + 58, 0x20000000); }, 0,
         "points outside the file"},
        {"point offset", EMeshFormat::Points, [](std::string& b, uint32_t r) { PutU32(b, r + 54, 0xFFFFFFF8); }, 0,
         "points outside the file"},
        // Finding the model.
        {"record size past the end", EMeshFormat::Points, [](std::string& b, uint32_t r) { PutU32(b, r, 0x10000); }, 1,
         "Invalid number model = 1"},
        {"record size 0", EMeshFormat::Points, [](std::string& b, uint32_t r) { PutU32(b, r, 0); }, 1,
         "Invalid number model = 1"},
        {"model count", EMeshFormat::Points, [](std::string& b, uint32_t) { PutU32(b, 4, 0xFFFFFFFF); }, 5,
         "Invalid number model = 5"},
        {"cut in the header", EMeshFormat::Points, [](std::string& b, uint32_t) { b.resize(40); }, 0,
         "Invalid number model = 0"},
    };
    for (const Case& c : cases)
    {
        SModelDesc model = Model("M", 2);
        model.subMeshes = {Sub(1, "t.tga"), Sub(1)};
        const bool sets = c.format == EMeshFormat::Triangles || c.format == EMeshFormat::Points;
        std::vector<SModelDesc> models = {sets ? Points("M", 3, {0, 1, 2, 2, 1, 0}) : model};
        models.push_back(models[0]);
        qormeshwriter::SMeshFileLayout layout;
        std::string bytes = WriteMeshFile(c.format, models, &layout);
        c.damage(bytes, layout.recordOffsets[0]);

        for (bool stream : {false, true})
        {
            std::unique_ptr<CBaseTypeMeshLoader> reader;
            std::unique_ptr<SBaseMeshManagedInfo> info;
            if (c.format == EMeshFormat::Triangles)
            {
                reader = std::make_unique<QORT>();
                info = std::make_unique<SMeshTriManagedInfo>();
            }
            else if (c.format == EMeshFormat::Points)
            {
                reader = std::make_unique<QORP>();
                info = std::make_unique<SMeshPointManagedInfo>();
            }
            else
            {
                reader = std::make_unique<QORM>();
                info = std::make_unique<SMeshManagedInfo>();
            }
            reader->SetFileNameForLog(L"hostile");
            LogCapture log;
            const bool loaded = stream ? reader->LoadMeshFromFile(Stream(bytes), info.get(), c.model, MESH_LOAD_VERTEX)
                                       : LoadMemory(*reader, bytes, *info, c.model, MESH_LOAD_VERTEX);
            EXPECT_FALSE(loaded) << c.name << (stream ? " stream" : " memory");
            EXPECT_THAT(log.Text(), HasSubstr(c.message)) << c.name << (stream ? " stream" : " memory");
            auto* points = dynamic_cast<SMeshPointManagedInfo*>(info.get());
            if (points)
            {
                EXPECT_EQ(points->m_pPoints == nullptr, points->iCountPoints == 0) << c.name;
            }
        }
    }
}

TEST_F(MeshFormats, ReReadingRestoresBuffersValuesAndColours)
{
    SModelDesc model = Model("M", 3, true, true);
    model.subMeshes = {Sub(1, "t.tga"), Sub(2)};
    const std::string bytes = WriteMeshFile(EMeshFormat::ModelValues, {model});
    const auto size = static_cast<uint32_t>(bytes.size());
    QORM reader;
    SMeshManagedInfo info;
    ASSERT_TRUE(reader.LoadMeshFromMemory(bytes.data(), size, &info, 0, MESH_LOAD_VERTEX | MESH_COLOR_FILE));
    const std::string before = Describe(info);

    // Vertex data and values freed, colours changed: each flag brings its part back.
    info.UnloadVertexData();
    for (auto& sub : info.m_listSubMesh)
    {
        sub->m_pVertexValues.clear();
        sub->m_Material.m_D3DMaterial = SColorMaterial();
    }
    EXPECT_TRUE(Floats(info.m_listSubMesh[1]->m_listVertexBuffer[0]).empty());
    ASSERT_TRUE(reader.ReLoadMeshFromMemory(bytes.data(), size, &info, MESH_LOAD_VERTEX));
    EXPECT_EQ(Floats(info.m_listSubMesh[1]->m_listVertexBuffer[0]).size(), 36u);
    EXPECT_EQ(Floats(info.m_listSubMesh[0]->m_listVertexBuffer[1]).size(), 6u);
    EXPECT_TRUE(info.m_listSubMesh[1]->m_pVertexValues.empty());
    ASSERT_TRUE(reader.ReLoadMeshFromFile(Stream(bytes), &info, MESH_LOAD_VERTEX_VALUES));
    EXPECT_EQ(info.m_listSubMesh[1]->m_pVertexValues.size(), 6u);
    ASSERT_TRUE(reader.ReLoadMeshFromMemory(bytes.data(), size, &info, MESH_COLOR_WHITE));
    EXPECT_EQ(info.m_listSubMesh[0]->m_Material.m_D3DMaterial.diffuse.r, 1.0f);
    EXPECT_EQ(info.m_listSubMesh[0]->m_Material.m_D3DMaterial.diffuse.a, 0.5f);
    EXPECT_EQ(info.m_listSubMesh[0]->m_Material.m_D3DMaterial.specular.r, 0.6f);
    // With both colour flags the file's colours stand.
    ASSERT_TRUE(reader.ReLoadMeshFromMemory(bytes.data(), size, &info, MESH_COLOR_FILE | MESH_COLOR_WHITE));
    EXPECT_EQ(Describe(info), before);

    // Point and triangle sets read their points again.
    const std::string triangles = WriteMeshFile(EMeshFormat::Triangles, {Points("A", 3, {0, 1, 2})});
    QORT triangleReader;
    SMeshTriManagedInfo set;
    ASSERT_TRUE(triangleReader.LoadMeshFromMemory(triangles.data(), static_cast<uint32_t>(triangles.size()), &set, 0,
                                                  MESH_LOAD_VERTEX));
    const std::string loaded = Describe(set);
    set.UnloadVertexData();
    EXPECT_EQ(set.iCountPoints, 0);
    ASSERT_TRUE(triangleReader.ReLoadMeshFromFile(Stream(triangles), &set, 0));
    EXPECT_EQ(set.iCountPoints, 0);
    ASSERT_TRUE(triangleReader.ReLoadMeshFromFile(Stream(triangles), &set, MESH_LOAD_VERTEX));
    EXPECT_EQ(Describe(set), loaded);

    // A record of another kind.
    SMeshTriManagedInfo wrong;
    LogCapture wrongLog;
    EXPECT_FALSE(reader.ReLoadMeshFromMemory(bytes.data(), size, &wrong, MESH_LOAD_VERTEX));
    EXPECT_FALSE(triangleReader.ReLoadMeshFromMemory(bytes.data(), size, &info, MESH_LOAD_VERTEX));
    const std::string text = wrongLog.Text();
    EXPECT_EQ(qortest::CountOf(text, "CTypeMeshLoaderQORM::ReLoadMeshFromMemory. Invalid mesh pointer."), 2u) << text;
}
