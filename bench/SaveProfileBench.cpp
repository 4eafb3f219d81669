// Saving a large profile (five game-part records, each with 200 saved scenes of 30 objects) through the player
// manager's SaveCurrentPlayer: the profile written into memory, put on disk in one transfer by the engine's disk
// stream (a new file beside the target, flushed, synced and renamed at the close) and copied to its ".olds"
// (BM_SaveCurrentPlayer). The baseline writes the same image twice, as the main file and the ".olds", each with
// fopen of a temporary name, fwrite, fflush, fsync, fclose and rename, in the same folder (BM_FwriteTwice). The
// eleventh save also reads the file back and copies it to ".oldr" (BM_EleventhSave). The figures are a ratio where
// the temporary folder syncs to a disk; on a memory file system the syncs cost nothing.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "files/BaseGlobalFilesManager.h"
#include "files/MemoryFile.h"
#include "resources/BaseResourcesManager.h"
#include "saves/BasePlayers.h"
#include "support/TempDir.h"

namespace
{
using namespace qorgame;

const SInfoPlayer& LargeProfile()
{
    static const SInfoPlayer profile = []
    {
        SInfoPlayer p;
        p.Name = L"Bench";
        for (SEpisodeSaveInfo& record : p.Episodes)
        {
            for (int scene = 0; scene < 200; ++scene)
            {
                SBackSaveInfo& info = record.BackSaves[L"b_scene_" + std::to_wstring(scene)];
                for (int object = 0; object < 30; ++object)
                {
                    const std::wstring name = L"object_" + std::to_wstring(object);
                    info.SetVisible(name.c_str(), nullptr, object % 2 == 0);
                    info.SetInt(name.c_str(), nullptr, object);
                    info.SetPosition(name.c_str(), nullptr, qormath::Vec3<float>(1.0f, 2.0f, 3.0f));
                }
            }
        }
        return p;
    }();
    return profile;
}

std::vector<uint8_t> Image()
{
    auto file = std::make_shared<qorfile::CMemoryFile>();
    CBasePlayers::WritePlayer(LargeProfile(), file);
    return file->GetBytes();
}

class SaveRoot
{
public:
    SaveRoot()
    {
        std::filesystem::create_directories(m_dir / "save");
        const std::string root = m_dir.Path();
        qorfile::CGlobalResourcesManagerGetInstance()->SetRootSavePath(std::wstring(root.begin(), root.end()).c_str());
    }
    ~SaveRoot()
    {
        qorfile::GlobalResourcesManagerDestroy();
        qorfile::GlobalFilesManagerDestroy();
        qorfile::GlobalCacheFilesOpenWriteToBufferDestroy();
    }
    std::string Path(const std::string& name) const { return m_dir / ("save/" + name); }

private:
    qortest::TempDir m_dir;
};

void Save(benchmark::State& state, int32_t counterBefore)
{
    SaveRoot root;
    SInfoPlayer& current = GetCurrentPlayer();
    current = LargeProfile();
    CBasePlayers manager;
    const size_t size = Image().size();
    for (auto _ : state)
    {
        current.SaveCounter = counterBefore;
        manager.SaveCurrentPlayer(true);
    }
    if (std::filesystem::file_size(root.Path("bench.dat")) != size ||
        std::filesystem::file_size(root.Path("bench.dat.olds")) != size ||
        (counterBefore == 10 && !std::filesystem::exists(root.Path("bench.dat.oldr"))))
    {
        state.SkipWithError("the save did not write every file");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size) * 2);
    current.Clear();
}

void BM_SaveCurrentPlayer(benchmark::State& state)
{
    Save(state, 0);
}
BENCHMARK(BM_SaveCurrentPlayer)->Unit(benchmark::kMillisecond);

void BM_EleventhSave(benchmark::State& state)
{
    Save(state, 10);
}
BENCHMARK(BM_EleventhSave)->Unit(benchmark::kMillisecond);

bool WriteReplacing(const std::string& path, const std::vector<uint8_t>& bytes)
{
    const std::string temp = path + ".tmp";
    FILE* file = std::fopen(temp.c_str(), "wb");
    if (file == nullptr)
    {
        return false;
    }
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0 &&
                    fsync(fileno(file)) == 0;
    return std::fclose(file) == 0 && ok && std::rename(temp.c_str(), path.c_str()) == 0;
}

void BM_FwriteTwice(benchmark::State& state)
{
    SaveRoot root;
    const std::vector<uint8_t> image = Image();
    for (auto _ : state)
    {
        if (!WriteReplacing(root.Path("bench.dat"), image) || !WriteReplacing(root.Path("bench.dat.olds"), image))
        {
            state.SkipWithError("a write failed");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(image.size()) * 2);
}
BENCHMARK(BM_FwriteTwice)->Unit(benchmark::kMillisecond);

} // namespace
