#pragma once
// The mesh tests' fixture: the recording render system of the render tests brought up as the process's render
// system, a resources root in a temporary folder for texture files, and small models made with the mesh writer.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "MeshWriter.h"
#include "engine/render/RenderSystemTestSupport.h"
#include "files/BaseGlobalFilesManager.h"
#include "files/BaseStreamFile.h"
#include "resources/BaseResourcesManager.h"
#include "support/TempDir.h"

namespace meshtest
{

using qormeshwriter::EMeshFormat;
using qormeshwriter::SModelDesc;
using qormeshwriter::SSubMeshDesc;

// A model of `triangles` triangles: vertex i at (i, 2i, 3i) with normal (0, 1, 0) and texture coordinates
// (i / 10, i / 100); value i + 100 when asked for.
inline SModelDesc Model(const std::string& name, uint32_t triangles, bool texCoords = true, bool values = false)
{
    SModelDesc model;
    model.name = name;
    for (uint32_t i = 0; i < triangles * 3; ++i)
    {
        const float f = static_cast<float>(i);
        model.positions.insert(model.positions.end(), {f, 2 * f, 3 * f});
        model.normals.insert(model.normals.end(), {0.0f, 1.0f, 0.0f});
        if (texCoords)
        {
            model.texCoords.insert(model.texCoords.end(), {f / 10, f / 100});
        }
        if (values)
        {
            model.values.push_back(i + 100);
        }
    }
    qormeshwriter::ComputeBox(model);
    return model;
}

inline SSubMeshDesc Sub(uint32_t triangles, const std::string& texture = "", uint32_t flags = 0,
                        uint32_t alphaTexture = 0)
{
    SSubMeshDesc sub;
    sub.triangles = triangles;
    sub.texture = texture;
    sub.flags = flags;
    sub.alphaTexture = alphaTexture;
    const float diffuse[4] = {0.25f, 0.5f, 0.75f, 0.5f};
    const float ambient[4] = {0.1f, 0.2f, 0.3f, 0.4f};
    const float specular[4] = {0.6f, 0.7f, 0.8f, 0.9f};
    std::memcpy(sub.diffuse, diffuse, sizeof(diffuse));
    std::memcpy(sub.ambient, ambient, sizeof(ambient));
    std::memcpy(sub.specular, specular, sizeof(specular));
    sub.power = 8.0f;
    return sub;
}

// The floats of a vertex buffer of the recording vertex-buffer manager.
inline std::vector<float> Floats(const qorcore::CVertexBuffer& buffer)
{
    if (!buffer.GetBufferInfo())
    {
        return {};
    }
    const std::vector<uint8_t> bytes = rendertest::CFakeVertexBufferManager::Bytes(buffer);
    std::vector<float> values(bytes.size() / sizeof(float));
    std::memcpy(values.data(), bytes.data(), values.size() * sizeof(float));
    return values;
}

class MeshTest : public rstest::RenderSystemTest
{
protected:
    void SetUp() override
    {
        rstest::RenderSystemTest::SetUp();
        std::filesystem::create_directories(dir / "R");
        resources = qorfile::CGlobalResourcesManagerGetInstance();
        resources->PushFolderResources(dir.Wide("R").c_str(), qorfile::RESOURCE_ALL);
        Start();
    }
    void TearDown() override
    {
        rstest::RenderSystemTest::TearDown();
        qorfile::GlobalResourcesManagerDestroy();
        qorfile::GlobalFilesManagerDestroy();
    }

    // A file below the resources root.
    void Make(const std::string& relative, const std::string& content)
    {
        const std::string path = dir / ("R/" + relative);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        qortest::WriteFileBytes(path, content);
        resources->ClearCache();
    }
    // The bytes as a stream file (written to the temporary folder and opened from disk).
    std::shared_ptr<qorfile::CBaseFile> Stream(const std::string& bytes)
    {
        const std::string path = dir / ("stream" + std::to_string(m_iStreams++) + ".bin");
        qortest::WriteFileBytes(path, bytes);
        auto file = std::make_shared<qorfile::CBaseStreamFile>();
        EXPECT_TRUE(file->Open(path.c_str(), qorfile::FILE_OPEN_READ));
        m_Streams.push_back(file);
        return file;
    }

    qortest::TempDir dir;
    qorfile::CBaseResourcesManager* resources = nullptr;
    std::vector<std::shared_ptr<qorfile::CBaseFile>> m_Streams;
    int m_iStreams = 0;
};

} // namespace meshtest
