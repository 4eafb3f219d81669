// Finding resource names in data folders, the search every load starts with: three data folders of about 2,000
// folders in all, each name asked of the folders in turn until one holds it (a quarter of the names are in none).
// - BM_EngineLookup: each name through the resources manager (`GetResource`, then `CloseResource`), which answers
//   from its watched listings of the folders and confirms a name it finds with one check on the disk.
// - BM_PlainWalk, the baseline: what a competent caller does with the same names in the same state: one `stat` of
//   the name below each data folder in turn, until one is a file. It matches the exact spelling only, where the
//   engine also finds a name in another letter case (the names here are all spelled as on disk).
// - BM_ListingsOnly: the listings' own part of the engine's search (one search of every data folder a name), with the
//   file-status checks it makes on the disk a lookup as the counter `checks_per_lookup` (the plain walk makes
//   `stats_per_lookup`).
// The warm state is the game's steady state (every load asks names that earlier loads asked); the listings are read
// once, before timing.
#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/TextConvert.h"
#include "files/BaseGlobalFilesManager.h"
#include "resources/BaseResourcesManager.h"
#include "resources/FolderListingCache.h"
#include "support/TempDir.h"

namespace
{

constexpr int kRoots = 3;
constexpr int kFolders = 25;
constexpr int kSubFolders = 26;
constexpr int kNames = 2000;

// The data folders, their names asked in a fixed mixed order, pushed in the resources manager.
class CLookupData
{
public:
    CLookupData()
    {
        for (int root = 0; root < kRoots; ++root)
        {
            const std::string rootPath = m_dir / ("root" + std::to_string(root));
            m_roots.push_back(rootPath);
            for (int folder = 0; folder < kFolders; ++folder)
            {
                for (int sub = 0; sub < kSubFolders; ++sub)
                {
                    const std::string relative = "f" + std::to_string(folder) + "/s" + std::to_string(sub);
                    std::filesystem::create_directories(rootPath + "/" + relative);
                    qortest::WriteFileBytes(rootPath + "/" + relative + "/r" + std::to_string(root) + ".tga", "x");
                }
            }
        }
        uint32_t state = 12345;
        for (int i = 0; i < kNames; ++i)
        {
            state = state * 1103515245u + 12345u;
            const int folder = static_cast<int>((state >> 8) % kFolders);
            const int sub = static_cast<int>((state >> 16) % kSubFolders);
            // Names of each folder and, one in four, a name in none.
            const int owner = static_cast<int>((state >> 24) % (kRoots + 1));
            const std::string relative =
                "f" + std::to_string(folder) + "/s" + std::to_string(sub) + "/r" + std::to_string(owner) + ".tga";
            m_names.push_back(relative);
            std::wstring wide = qorcore::Utf8ToWideString(relative);
            for (wchar_t& c : wide)
            {
                c = c == L'/' ? L'\\' : c;
            }
            m_wideNames.push_back(wide);
        }
        auto* manager = qorfile::CGlobalResourcesManagerGetInstance();
        for (const std::string& root : m_roots)
        {
            const std::wstring wide = qorcore::Utf8ToWideString(root);
            manager->PushFolderResources(wide.c_str(), 0x0FFFFFFF);
            std::wstring engine = wide;
            for (wchar_t& c : engine)
            {
                c = c == L'/' ? L'\\' : c;
            }
            m_engineRoots.push_back(engine);
        }
    }
    ~CLookupData()
    {
        qorfile::GlobalResourcesManagerDestroy();
        qorfile::GlobalFilesManagerDestroy();
    }

    qortest::TempDir m_dir;
    std::vector<std::string> m_roots;
    std::vector<std::wstring> m_engineRoots;
    std::vector<std::string> m_names;
    std::vector<std::wstring> m_wideNames;
};

CLookupData& Data()
{
    static CLookupData data;
    return data;
}

void BM_PlainWalk(benchmark::State& state)
{
    const CLookupData& data = Data();
    std::vector<std::string> paths(data.m_roots.size());
    size_t found = 0;
    size_t stats = 0;
    for (auto _ : state)
    {
        for (const std::string& name : data.m_names)
        {
            for (const std::string& root : data.m_roots)
            {
                const std::string path = root + "/" + name;
                struct stat info;
                ++stats;
                if (stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
                {
                    ++found;
                    break;
                }
            }
        }
    }
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kNames);
    state.counters["stats_per_lookup"] =
        static_cast<double>(stats) / static_cast<double>(state.iterations() * data.m_names.size());
}
BENCHMARK(BM_PlainWalk)->Unit(benchmark::kMillisecond);

void BM_EngineLookup(benchmark::State& state)
{
    const CLookupData& data = Data();
    auto* manager = qorfile::CGlobalResourcesManagerGetInstance();
    // The listings read once, as the game's first loads read them.
    for (const std::wstring& name : data.m_wideNames)
    {
        manager->CloseResource(manager->GetResource(name.c_str(), 0x0FFFFFFF, true));
    }
    size_t found = 0;
    for (auto _ : state)
    {
        for (const std::wstring& name : data.m_wideNames)
        {
            void* handle = manager->GetResource(name.c_str(), 0x0FFFFFFF, true);
            if (handle != nullptr)
            {
                ++found;
                manager->CloseResource(handle);
            }
        }
    }
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kNames);
}
BENCHMARK(BM_EngineLookup)->Unit(benchmark::kMillisecond);

void BM_ListingsOnly(benchmark::State& state)
{
    const CLookupData& data = Data();
    qorfile::detail::CFolderListingCache listings;
    auto search = [&](const std::wstring& name)
    {
        listings.Refresh();
        for (const std::wstring& root : data.m_engineRoots)
        {
            if (listings.Find(root, name, false) == qorfile::detail::CFolderListingCache::EAnswer::Found)
            {
                return true;
            }
        }
        return false;
    };
    for (const std::wstring& name : data.m_wideNames)
    {
        search(name);
    }
    const unsigned long long before = listings.DiskChecks();
    size_t found = 0;
    for (auto _ : state)
    {
        for (const std::wstring& name : data.m_wideNames)
        {
            found += search(name) ? 1 : 0;
        }
    }
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kNames);
    state.counters["checks_per_lookup"] = static_cast<double>(listings.DiskChecks() - before) /
                                          static_cast<double>(state.iterations() * data.m_wideNames.size());
}
BENCHMARK(BM_ListingsOnly)->Unit(benchmark::kMillisecond);

} // namespace
