// Loading 200 distinct models of 5,001 vertices each (one sub-mesh, positions and normals) from a mounted pack through
// the render system's mesh manager, against a baseline that reads the same members with the zip library directly,
// finds each model's vertex array from its header and uploads it with plain OpenGL calls, on the same context in
// the same run. The render system starts as the game's does: the demo game's shaders and render settings are
// loaded first, so that every model gets its render settings and materials; a timed loop that logs anything is
// refused. Each iteration loads every model fresh and frees it again (the engine drops its records and closes its
// cached files; the baseline deletes its buffers), and both finish with glFinish. The engine does more than the
// baseline by design: it keeps a CPU copy of every vertex buffer (rebuilt from it after a lost device), builds the
// record, sub-mesh and material of each model, finds its render settings and registers it for sharing. Both runs
// are warm (the pack's index and the operating system's file cache are filled by the first iteration), which is the
// game's steady state when a scene's models load. Run with SDL_VIDEODRIVER=offscreen where there is no display.
#include <benchmark/benchmark.h>

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#include <unzip.h>
#include <zip.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "BenchLog.h"
#include "BenchRenderSystem.h"
#include "MeshWriter.h"
#include "core/DebugLog.h"
#include "core/TextConvert.h"
#include "files/BaseGlobalFilesManager.h"
#include "mesh/BaseMeshManager.h"
#include "render/BaseVertexBufferManager.h"
#include "render/RenderSystemWinClassic.h"
#include "resources/BaseResourcesManager.h"
#include "support/DemoGame.h"
#include "support/TempDir.h"
#include "window/WindowPlatform.h"

namespace
{

constexpr int kModels = 200;
constexpr uint32_t kTriangles = 1667;
constexpr uint32_t kVertices = kTriangles * 3;

std::string ModelFile(int index)
{
    qormeshwriter::SModelDesc model;
    model.name = "Model";
    uint32_t state = static_cast<uint32_t>(index) * 2654435761u + 1;
    for (uint32_t v = 0; v < kVertices; ++v)
    {
        state = state * 1103515245u + 12345u;
        const float jitter = static_cast<float>((state >> 16) % 1000) / 1000.0f;
        model.positions.insert(model.positions.end(), {static_cast<float>(v % 97), jitter, static_cast<float>(v / 97)});
        model.normals.insert(model.normals.end(), {0.0f, 1.0f, 0.0f});
    }
    qormeshwriter::SSubMeshDesc sub;
    sub.triangles = kTriangles;
    model.subMeshes = {sub};
    qormeshwriter::ComputeBox(model);
    return qormeshwriter::WriteMeshFile(qormeshwriter::EMeshFormat::Model, {model});
}

struct SBench
{
    qortest::TempDir folder;
    std::string pack;
    std::vector<std::string> names;
    qorplatform::WindowHandle window = qorplatform::WindowHandle::None;
    qorcore::CRenderSystemWinClassic* rs = nullptr;
    std::string error;

    bool Start()
    {
        qorcore::DestroyGlobalDebugLogs();
        qorbench::CLogLineCounter::Start();
        qortest::MountDemoGame(folder);
        pack = folder / "models.pak";
        zipFile zip = zipOpen64(pack.c_str(), APPEND_STATUS_CREATE);
        for (int i = 0; i < kModels; ++i)
        {
            const std::string name = "models/model" + std::to_string(i) + ".qorm";
            const std::string data = ModelFile(i);
            zip_fileinfo info{};
            zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6, 0);
            zipWriteInFileInZip(zip, data.data(), static_cast<unsigned>(data.size()));
            zipCloseFileInZip(zip);
            names.push_back(name);
        }
        zipClose(zip, nullptr);
        if (!qorfile::CGlobalResourcesManagerGetInstance()->InsertResourcesPack(pack.c_str(), "", qorfile::RESOURCE_ALL,
                                                                                true))
        {
            error = "pack not mounted";
            return false;
        }

        rs = qorbench::StartBenchRenderSystem("Mesh bench", window, error);
        if (rs == nullptr)
        {
            return false;
        }
        return true;
    }
};

SBench& Bench()
{
    static SBench bench;
    static const bool started = bench.Start();
    (void)started;
    return bench;
}

uint32_t U32(const std::vector<char>& bytes, size_t offset)
{
    uint32_t value = 0;
    std::memcpy(&value, bytes.data() + offset, sizeof(value));
    return value;
}

void BM_MinizipAndOpenGL(benchmark::State& state)
{
    SBench& bench = Bench();
    if (!bench.error.empty())
    {
        state.SkipWithError(bench.error.c_str());
        return;
    }
    std::vector<char> file;
    std::vector<GLuint> buffers(kModels);
    size_t bytes = 0;
    for (auto _ : state)
    {
        unzFile zip = unzOpen64(bench.pack.c_str());
        uint32_t loaded = 0;
        glGenBuffers(kModels, buffers.data());
        // The members in pack order, as a competent user of the library reads a whole pack.
        int i = 0;
        for (int r = unzGoToFirstFile(zip); r == UNZ_OK && i < kModels; r = unzGoToNextFile(zip), ++i)
        {
            unz_file_info64 info{};
            if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
                unzOpenCurrentFile(zip) != UNZ_OK)
            {
                break;
            }
            file.resize(info.uncompressed_size);
            const int read = unzReadCurrentFile(zip, file.data(), static_cast<unsigned>(file.size()));
            unzCloseCurrentFile(zip);
            if (read != static_cast<int>(file.size()))
            {
                break;
            }
            // The first model's record starts at 8: vertex data offset and count in its header.
            const uint32_t offset = 8 + U32(file, 8 + 58);
            const uint32_t count = U32(file, 8 + 62);
            glBindBuffer(GL_ARRAY_BUFFER, buffers[i]);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count) * 24, file.data() + offset, GL_STATIC_DRAW);
            loaded += count;
            bytes += static_cast<size_t>(count) * 24;
        }
        unzClose(zip);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glFinish();
        glDeleteBuffers(kModels, buffers.data());
        if (loaded != kModels * kVertices)
        {
            state.SkipWithError("short read");
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_MinizipAndOpenGL)->Unit(benchmark::kMillisecond);

void BM_EngineMeshManager(benchmark::State& state)
{
    SBench& bench = Bench();
    if (!bench.error.empty())
    {
        state.SkipWithError(bench.error.c_str());
        return;
    }
    std::vector<std::wstring> names;
    for (const std::string& name : bench.names)
    {
        names.push_back(qorcore::Utf8ToWideString(name));
    }
    std::vector<qorcore::CMesh> meshes(kModels);
    qorcore::CBaseMeshManager* manager = bench.rs->GetMeshManager();
    size_t bytes = 0;
    const int logged = qorbench::CLogLineCounter::Lines();
    for (auto _ : state)
    {
        int64_t loaded = 0;
        for (int i = 0; i < kModels; ++i)
        {
            if (!bench.rs->LoadMesh(names[i], meshes[i], 0, qorcore::MESH_LOAD_VERTEX))
            {
                break;
            }
            loaded += meshes[i].GetCountVertex();
            bytes += kVertices * 24;
        }
        // Every buffer handed to the driver, then everything freed for the next iteration.
        bench.rs->GetVertexBufferManager()->UnlockAllBuffers(false);
        glFinish();
        for (qorcore::CMesh& mesh : meshes)
        {
            mesh.Release(1);
        }
        manager->FreeNullMemory();
        manager->ClearCache();
        if (loaded != kModels * static_cast<int64_t>(kVertices))
        {
            state.SkipWithError("short read");
        }
    }
    if (qorbench::CLogLineCounter::Lines() != logged)
    {
        state.SkipWithError("the engine logged inside the timed loop");
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_EngineMeshManager)->Unit(benchmark::kMillisecond);

} // namespace
