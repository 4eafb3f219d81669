// Saving a large profile (five game-part records, each with 200 saved scenes of 30 objects) through the player
// manager's SaveCurrentPlayer: the profile stored in the manager's list (each record compared with the stored one,
// and only those that changed since the last save copied: none here), serialised into memory field by field, put on
// disk in one transfer by the engine's disk stream (a new file beside the target, flushed, synced and renamed at the
// close, then the folder synced) and written again the same way as its ".olds" (BM_SaveCurrentPlayer). The eleventh
// save also reads the file back into a new profile and then writes it as ".oldr" (BM_EleventhSave). Each iteration
// is a save of its kind: the cost does not grow with the saves made, only every eleventh save adds the read-back and
// the third file. The fair baseline (BM_PlainSerialiseWriteTwice) does the same work in plain code: it serialises
// the same profile field by field into a byte vector (little-endian numbers, each text as its count and UTF-16
// units; the fields the profile leaves at their defaults as zeros of their length, so that its image has the
// engine's size) and writes it as the main file and the ".olds", each with fopen of a temporary name, fwrite,
// fflush, fsync, fclose, rename and a sync of the folder, in the same folder. The eleventh save's baseline
// (BM_PlainEleventhSave) does that, then reads the main file back whole with fread and decodes its fields into plain
// records (each text into a string of its own), then writes the image a third time. BM_FwriteTwice writes a
// ready-made image the same way: the disk's share alone. The baselines keep no list of profiles, so the engine's
// comparison of the records with the stored profile is work beyond them. The figures are a ratio where the temporary
// folder syncs to a disk; on a memory file system the syncs cost nothing.
#include <benchmark/benchmark.h>

#include <fcntl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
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

// The plain serialiser: appends to a byte vector.
struct SPlainImage
{
    std::vector<uint8_t> bytes;

    void U32(uint32_t value)
    {
        const uint8_t le[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                               static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
        bytes.insert(bytes.end(), le, le + 4);
    }
    void F32(float value)
    {
        uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        U32(bits);
    }
    // The profile's texts are all in the basic plane: one UTF-16 unit a character.
    void Text(const std::wstring& text)
    {
        U32(static_cast<uint32_t>(text.size()));
        for (wchar_t c : text)
        {
            const uint8_t le[2] = {static_cast<uint8_t>(c), static_cast<uint8_t>(c >> 8)};
            bytes.insert(bytes.end(), le, le + 2);
        }
    }
};

// The profile's fields that hold data, field by field, then `rest` zero bytes for the fields left at their
// defaults.
void PlainSerialise(const SInfoPlayer& profile, size_t rest, SPlainImage& image)
{
    image.bytes.clear();
    image.U32(0);
    image.U32(0);
    for (const SEpisodeSaveInfo& record : profile.Episodes)
    {
        image.U32(static_cast<uint32_t>(record.ProgressCount));
        image.U32(static_cast<uint32_t>(record.CompletionCount));
    }
    image.Text(profile.Name);
    for (const SEpisodeSaveInfo& record : profile.Episodes)
    {
        image.U32(static_cast<uint32_t>(record.BackSaves.size()));
        for (const auto& [scene, info] : record.BackSaves)
        {
            image.Text(scene);
            image.U32(static_cast<uint32_t>(info.SceneValues.Values.size()));
            for (const SSaveValue& value : info.SceneValues.Values)
            {
                image.Text(value.Name);
                image.U32(static_cast<uint32_t>(value.Mask));
                image.U32(static_cast<uint32_t>(value.Flags));
                image.U32(static_cast<uint32_t>(value.IntValue));
                image.F32(value.FloatValue);
                image.F32(value.Position.x);
                image.F32(value.Position.y);
                image.F32(value.Position.z);
                image.U32(static_cast<uint32_t>(value.Items.size()));
                for (int32_t item : value.Items)
                {
                    image.U32(static_cast<uint32_t>(item));
                }
            }
            image.U32(static_cast<uint32_t>(info.Regions.size()));
        }
    }
    image.bytes.resize(image.bytes.size() + rest, 0);
    const uint32_t size = static_cast<uint32_t>(image.bytes.size());
    std::memcpy(image.bytes.data() + 4, &size, 4);
}

// Syncs the folder that holds `path`, so that a rename in it outlives a power loss.
bool SyncFolder(const std::string& path)
{
    const int folder = open(std::filesystem::path(path).parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
    {
        return false;
    }
    const bool synced = fsync(folder) == 0;
    return close(folder) == 0 && synced;
}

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
    return std::fclose(file) == 0 && ok && std::rename(temp.c_str(), path.c_str()) == 0 && SyncFolder(path);
}

// The save and its copy, as the engine writes the two files of a save.
bool WriteSaveAndCopy(const SaveRoot& root, const std::vector<uint8_t>& bytes)
{
    return WriteReplacing(root.Path("bench.dat"), bytes) && WriteReplacing(root.Path("bench.dat.olds"), bytes);
}

void BM_FwriteTwice(benchmark::State& state)
{
    SaveRoot root;
    const std::vector<uint8_t> image = Image();
    for (auto _ : state)
    {
        if (!WriteSaveAndCopy(root, image))
        {
            state.SkipWithError("a write failed");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(image.size()) * 2);
}
BENCHMARK(BM_FwriteTwice)->Unit(benchmark::kMillisecond);

void BM_PlainSerialiseWriteTwice(benchmark::State& state)
{
    SaveRoot root;
    const SInfoPlayer& profile = LargeProfile();
    const size_t size = Image().size();
    SPlainImage image;
    PlainSerialise(profile, 0, image);
    if (image.bytes.size() > size)
    {
        state.SkipWithError("the plain image is larger than the engine's");
        return;
    }
    const size_t rest = size - image.bytes.size();
    for (auto _ : state)
    {
        PlainSerialise(profile, rest, image);
        if (!WriteSaveAndCopy(root, image.bytes))
        {
            state.SkipWithError("a write failed");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size) * 2);
}
BENCHMARK(BM_PlainSerialiseWriteTwice)->Unit(benchmark::kMillisecond);

// The plain reader of PlainSerialise's fields: little-endian numbers, texts as their count and UTF-16 units.
struct SPlainReader
{
    const std::vector<uint8_t>& bytes;
    size_t at = 0;
    bool ok = true;

    uint32_t U32()
    {
        if (at + 4 > bytes.size())
        {
            ok = false;
            return 0;
        }
        const uint32_t value = static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
                               static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
        at += 4;
        return value;
    }
    float F32()
    {
        const uint32_t bits = U32();
        float value = 0.0f;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    std::wstring Text()
    {
        const uint32_t count = U32();
        if (!ok || at + size_t{count} * 2 > bytes.size())
        {
            ok = false;
            return {};
        }
        std::wstring text(count, L'\0');
        for (uint32_t i = 0; i < count; ++i, at += 2)
        {
            text[i] = static_cast<wchar_t>(bytes[at] | bytes[at + 1] << 8);
        }
        return text;
    }
};

struct SPlainValue
{
    std::wstring name;
    uint32_t mask = 0;
    uint32_t flags = 0;
    int32_t intValue = 0;
    float floatValue = 0.0f;
    float position[3] = {};
    std::vector<int32_t> items;
};

struct SPlainScene
{
    std::wstring name;
    std::vector<SPlainValue> values;
};

// PlainSerialise's fields decoded into plain records.
bool PlainDecode(const std::vector<uint8_t>& bytes, std::vector<std::vector<SPlainScene>>& records)
{
    SPlainReader r{bytes};
    r.U32();
    if (r.U32() != bytes.size())
    {
        return false;
    }
    records.assign(static_cast<size_t>(kEpisodeSaveCount), {});
    for (size_t i = 0; i < records.size(); ++i)
    {
        r.U32();
        r.U32();
    }
    r.Text();
    for (std::vector<SPlainScene>& scenes : records)
    {
        scenes.resize(r.U32());
        for (SPlainScene& scene : scenes)
        {
            scene.name = r.Text();
            scene.values.resize(r.ok ? r.U32() : 0);
            for (SPlainValue& value : scene.values)
            {
                value.name = r.Text();
                value.mask = r.U32();
                value.flags = r.U32();
                value.intValue = static_cast<int32_t>(r.U32());
                value.floatValue = r.F32();
                for (float& p : value.position)
                {
                    p = r.F32();
                }
                value.items.resize(r.ok ? r.U32() : 0);
                for (int32_t& item : value.items)
                {
                    item = static_cast<int32_t>(r.U32());
                }
            }
            r.U32();
        }
    }
    return r.ok;
}

void BM_PlainEleventhSave(benchmark::State& state)
{
    SaveRoot root;
    const SInfoPlayer& profile = LargeProfile();
    const size_t size = Image().size();
    SPlainImage image;
    PlainSerialise(profile, 0, image);
    const size_t rest = size - std::min(size, image.bytes.size());
    std::vector<uint8_t> back;
    std::vector<std::vector<SPlainScene>> records;
    for (auto _ : state)
    {
        PlainSerialise(profile, rest, image);
        if (!WriteSaveAndCopy(root, image.bytes))
        {
            state.SkipWithError("a write failed");
            break;
        }
        FILE* file = std::fopen(root.Path("bench.dat").c_str(), "rb");
        back.resize(size);
        const bool read = file != nullptr && std::fread(back.data(), 1, back.size(), file) == back.size();
        if (file != nullptr)
        {
            std::fclose(file);
        }
        if (!read || !PlainDecode(back, records) || !WriteReplacing(root.Path("bench.dat.oldr"), image.bytes))
        {
            state.SkipWithError("the read-back or the third write failed");
            break;
        }
        benchmark::DoNotOptimize(records.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size) * 2);
}
BENCHMARK(BM_PlainEleventhSave)->Unit(benchmark::kMillisecond);

} // namespace
