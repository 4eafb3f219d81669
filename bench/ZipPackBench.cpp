// Two costs of a mounted pack:
// - Reading every member (about 2,000 small files and one 8 MB member) by resource name through the resources
//   manager and the files manager, against a baseline that uses the zip library directly in the same state: the
//   pack opened and its central directory indexed once, before timing (name to position and size, as the
//   resources manager's index was built when the pack was mounted), then each member located by name in that
//   index, opened and read (BM_EngineOpenByName against BM_MinizipDirect).
// - Mounting a pack of 200, 2,000 and 20,000 members (the resources manager indexes it and unmounts it again),
//   against a baseline that opens the pack with the zip library and walks its central directory, reading each
//   entry's record, name and position as an index of its own must (BM_MountPack against BM_MinizipWalk).
#include <benchmark/benchmark.h>

#include <zip.h>

#include <cstdlib>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include <unzip.h>

#include "core/TextConvert.h"
#include "files/BaseGlobalFilesManager.h"
#include "resources/BaseResourcesManager.h"
#include "support/TempDir.h"

namespace
{
constexpr int kSmallFiles = 2000;
constexpr size_t kBigSize = 8u << 20;

std::string Content(size_t size, uint32_t seed)
{
    std::string out(size, '\0');
    uint32_t state = seed * 2654435761u + 1;
    for (size_t i = 0; i < size; ++i)
    {
        state = state * 1103515245u + 12345u;
        out[i] = static_cast<char>('a' + ((state >> 16) % 13));
    }
    return out;
}

// The pack, written once into a temporary folder and mounted in the resources manager.
class Pack
{
public:
    Pack()
    {
        m_path = m_folder / "bench.pak";
        zipFile zip = zipOpen64(m_path.c_str(), APPEND_STATUS_CREATE);
        auto add = [&](const std::string& name, const std::string& data)
        {
            zip_fileinfo info{};
            zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6, 0);
            zipWriteInFileInZip(zip, data.data(), static_cast<unsigned>(data.size()));
            zipCloseFileInZip(zip);
            m_narrowNames.push_back(name);
            m_names.push_back(qorcore::Utf8ToWideString(name));
            m_bytes += data.size();
        };
        for (int i = 0; i < kSmallFiles; ++i)
        {
            add("data/folder" + std::to_string(i % 40) + "/file" + std::to_string(i) + ".bin",
                Content(512 + (i * 37) % 3584, static_cast<uint32_t>(i)));
        }
        add("data/big/movie.bin", Content(kBigSize, 7));
        zipClose(zip, nullptr);

        std::wstring wide = qorcore::Utf8ToWideString(m_path);
        if (!qorfile::CGlobalResourcesManagerGetInstance()->InsertResourcesPack(wide.c_str(), L"",
                                                                                qorfile::RESOURCE_ALL, true))
        {
            std::abort();
        }
    }
    ~Pack()
    {
        qorfile::GlobalResourcesManagerDestroy();
        qorfile::GlobalFilesManagerDestroy();
    }

    qortest::TempDir m_folder;
    std::string m_path;
    std::vector<std::string> m_narrowNames;
    std::vector<std::wstring> m_names;
    size_t m_bytes = 0;
};

Pack& ThePack()
{
    static Pack pack;
    return pack;
}

void BM_MinizipDirect(benchmark::State& state)
{
    Pack& pack = ThePack();
    struct SEntry
    {
        unz64_file_pos pos;
        uint64_t size;
    };
    unzFile zip = unzOpen64(pack.m_path.c_str());
    std::unordered_map<std::string, SEntry> index;
    std::vector<char> name(1000);
    for (int r = unzGoToFirstFile(zip); r == UNZ_OK; r = unzGoToNextFile(zip))
    {
        unz_file_info64 info{};
        SEntry entry{};
        unzGetCurrentFileInfo64(zip, &info, name.data(), static_cast<uLong>(name.size()), nullptr, 0, nullptr, 0);
        unzGetFilePos64(zip, &entry.pos);
        entry.size = info.uncompressed_size;
        index.emplace(name.data(), entry);
    }
    std::vector<char> buffer(kBigSize);
    for (auto _ : state)
    {
        size_t total = 0;
        for (const std::string& member : pack.m_narrowNames)
        {
            auto found = index.find(member);
            if (found == index.end() || unzGoToFilePos64(zip, &found->second.pos) != UNZ_OK ||
                unzOpenCurrentFile(zip) != UNZ_OK)
            {
                continue;
            }
            int n = unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned>(found->second.size));
            total += n > 0 ? static_cast<size_t>(n) : 0;
            unzCloseCurrentFile(zip);
        }
        if (total != pack.m_bytes)
        {
            state.SkipWithError("short read");
        }
        benchmark::DoNotOptimize(buffer.data());
    }
    unzClose(zip);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * pack.m_bytes));
}
BENCHMARK(BM_MinizipDirect)->Unit(benchmark::kMillisecond);

void BM_EngineOpenByName(benchmark::State& state)
{
    Pack& pack = ThePack();
    qorfile::CBaseGlobalFilesManager* files = qorfile::CGlobalFilesManagerGetInstance();
    std::vector<char> buffer(kBigSize);
    for (auto _ : state)
    {
        size_t total = 0;
        for (const std::wstring& name : pack.m_names)
        {
            auto file = files->Open(name.c_str(), qorfile::FILE_OPEN_READ, qorfile::RESOURCE_TYPE_ALL);
            if (!file)
            {
                continue;
            }
            total += file->Read(buffer.data(), 1, file->Size());
            files->Close(file, false);
        }
        if (total != pack.m_bytes)
        {
            state.SkipWithError("short read");
        }
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * pack.m_bytes));
}
BENCHMARK(BM_EngineOpenByName)->Unit(benchmark::kMillisecond);

// Packs of `count` small members in 40 folders, written once each into the pack's temporary folder.
const std::string& MountPack(int count)
{
    static std::map<int, std::string> paths;
    auto found = paths.find(count);
    if (found != paths.end())
    {
        return found->second;
    }
    const std::string path = ThePack().m_folder / ("mount" + std::to_string(count) + ".pak");
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    const std::string data = Content(64, 3);
    for (int i = 0; i < count; ++i)
    {
        const std::string name = "data/folder" + std::to_string(i % 40) + "/file" + std::to_string(i) + ".bin";
        zip_fileinfo info{};
        zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6, 0);
        zipWriteInFileInZip(zip, data.data(), static_cast<unsigned>(data.size()));
        zipCloseFileInZip(zip);
    }
    zipClose(zip, nullptr);
    return paths.emplace(count, path).first->second;
}

void BM_MinizipWalk(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const std::string& path = MountPack(count);
    std::vector<char> name(1000);
    for (auto _ : state)
    {
        unzFile zip = unzOpen64(path.c_str());
        int entries = 0;
        for (int r = unzGoToFirstFile(zip); r == UNZ_OK; r = unzGoToNextFile(zip))
        {
            unz_file_info info{};
            unz_file_pos pos{};
            unzGetCurrentFileInfo(zip, &info, name.data(), static_cast<uLong>(name.size()), nullptr, 0, nullptr, 0);
            unzGetFilePos(zip, &pos);
            benchmark::DoNotOptimize(pos);
            ++entries;
        }
        unzClose(zip);
        if (entries != count)
        {
            state.SkipWithError("short walk");
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_MinizipWalk)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

void BM_MountPack(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const std::wstring path = qorcore::Utf8ToWideString(MountPack(count));
    const std::wstring last =
        L"data\\folder" + std::to_wstring((count - 1) % 40) + L"\\file" + std::to_wstring(count - 1) + L".bin";
    qorfile::CBaseResourcesManager* resources = qorfile::CGlobalResourcesManagerGetInstance();
    for (auto _ : state)
    {
        if (!resources->InsertResourcesPack(path.c_str(), L"", qorfile::RESOURCE_ALL, true))
        {
            state.SkipWithError("mount");
            break;
        }
        state.PauseTiming();
        // The whole pack is indexed: its last member is there.
        auto file = qorfile::CGlobalFilesManagerGetInstance()->Open(last.c_str(), qorfile::FILE_OPEN_READ,
                                                                    qorfile::RESOURCE_TYPE_ALL);
        if (!file)
        {
            state.SkipWithError("the last member is missing");
        }
        else
        {
            qorfile::CGlobalFilesManagerGetInstance()->Close(file, false);
        }
        resources->DeleteResourcesPack(path.c_str(), L"", qorfile::RESOURCE_ALL);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_MountPack)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);
} // namespace
