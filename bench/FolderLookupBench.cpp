// Finding resource names in data folders, the search every load starts with: three data folders of about 2,000
// folders in all, each name asked of the folders in turn until one holds it (a quarter of the names are in none).
// - BM_EngineLookup: each name through the resources manager (`GetResource`, then `CloseResource`), which answers
//   from its watched listings of the folders: once a search it polls the mount table and the notice queue and checks
//   each data folder's path it tries (and each link it goes through), and it confirms a name it finds with one check.
// - BM_PlainWalk, the baseline: what a competent caller does with the same names in the same state: one `stat` of
//   the name below each data folder in turn, until one is a file. It matches the exact spelling only, where the
//   engine also finds a name in another letter case (the names here are all spelled as on disk).
// - BM_ListingsOnly: the listings' own part of the engine's search (one search of every data folder a name).
// - BM_EngineOpen: each name found through the resources manager and opened and closed through the engine's files, as
//   a load opens what it reads; /0 with the names spelled as on disk, /1 in other letter cases (the folders and the
//   file's name in capitals), whose spelling on disk the opening takes from the search's listings (one poll and one
//   check of the data folder's path more than /0), where it read every folder on its way.
// - BM_EngineOpenLargeFolder: the same opening of 1,500 of the 3,000 files in one folder (in a fixed mixed order), /0
//   spelled as on disk, /1 in capitals: the folders of data made on a case-blind file system hold many files whose
//   names the data spells in other letter cases.
// Each reports `syscalls_per_lookup`: the system calls one pass over the names makes, as the kernel counts them (a
// traced child process, support/SystemCallCount.h), a lookup.
// The warm state is the game's steady state (every load asks names that earlier loads asked); the listings are read
// once, before timing.
#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/TextConvert.h"
#include "files/BaseGlobalFilesManager.h"
#include "files/BaseStreamFile.h"
#include "resources/BaseResourcesManager.h"
#include "resources/FolderListingCache.h"
#include "support/SystemCallCount.h"
#include "support/TempDir.h"

namespace
{

constexpr int kRoots = 3;
constexpr int kFolders = 25;
constexpr int kSubFolders = 26;
constexpr int kNames = 2000;
// The large folder, in the first data folder, and how many of its files a pass opens.
constexpr int kLargeFolderFiles = 3000;
constexpr int kLargeFolderNames = 1500;

std::wstring EngineName(const std::string& relative)
{
    std::wstring wide = qorcore::Utf8ToWideString(relative);
    for (wchar_t& c : wide)
    {
        c = c == L'/' ? L'\\' : c;
    }
    return wide;
}

std::wstring Capitals(std::wstring name)
{
    for (wchar_t& c : name)
    {
        c = c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c;
    }
    return name;
}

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
            m_wideNames.push_back(EngineName(relative));
            m_otherSpellings.push_back(Capitals(m_wideNames.back()));
        }
        std::filesystem::create_directories(m_roots[0] + "/large");
        for (int file = 0; file < kLargeFolderFiles; ++file)
        {
            qortest::WriteFileBytes(m_roots[0] + "/large/file" + std::to_string(file) + ".tga", "x");
        }
        for (int i = 0; i < kLargeFolderNames; ++i)
        {
            // Every other file once, in a mixed order (7 is prime to 1,500).
            const int file = 2 * ((i * 7) % (kLargeFolderFiles / 2));
            m_largeNames.push_back(EngineName("large/file" + std::to_string(file) + ".tga"));
            m_largeOtherSpellings.push_back(Capitals(m_largeNames.back()));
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
    std::vector<std::wstring> m_otherSpellings;
    std::vector<std::wstring> m_largeNames;
    std::vector<std::wstring> m_largeOtherSpellings;
};

CLookupData& Data()
{
    static CLookupData data;
    return data;
}

// The system calls one more pass of `pass` over the names makes, a lookup (0 where they cannot be counted).
void CountCalls(benchmark::State& state, const std::function<void()>& pass, int names = kNames)
{
    auto measured = [&]
    {
        pass();
        return 0;
    };
    const qortest::SystemCallCount count = qortest::CountSystemCalls([] {}, measured);
    state.counters["syscalls_per_lookup"] =
        count.traced ? static_cast<double>(count.calls) / static_cast<double>(names) : 0.0;
}

void BM_PlainWalk(benchmark::State& state)
{
    const CLookupData& data = Data();
    size_t found = 0;
    auto pass = [&]
    {
        for (const std::string& name : data.m_names)
        {
            for (const std::string& root : data.m_roots)
            {
                const std::string path = root + "/" + name;
                struct stat info;
                if (stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
                {
                    ++found;
                    break;
                }
            }
        }
    };
    for (auto _ : state)
    {
        pass();
    }
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kNames);
    CountCalls(state, pass);
}
BENCHMARK(BM_PlainWalk)->Unit(benchmark::kMillisecond);

void BM_EngineLookup(benchmark::State& state)
{
    const CLookupData& data = Data();
    auto* manager = qorfile::CGlobalResourcesManagerGetInstance();
    size_t found = 0;
    auto pass = [&]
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
    };
    // The listings read once, as the game's first loads read them.
    pass();
    for (auto _ : state)
    {
        pass();
    }
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kNames);
    CountCalls(state, pass);
}
BENCHMARK(BM_EngineLookup)->Unit(benchmark::kMillisecond);

void BM_ListingsOnly(benchmark::State& state)
{
    const CLookupData& data = Data();
    qorfile::detail::CFolderListingCache listings;
    size_t found = 0;
    auto pass = [&]
    {
        for (const std::wstring& name : data.m_wideNames)
        {
            listings.Refresh();
            for (const std::wstring& root : data.m_engineRoots)
            {
                if (listings.Find(root, name, false) == qorfile::detail::CFolderListingCache::EAnswer::Found)
                {
                    ++found;
                    break;
                }
            }
        }
    };
    pass();
    for (auto _ : state)
    {
        pass();
    }
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kNames);
    CountCalls(state, pass);
}
BENCHMARK(BM_ListingsOnly)->Unit(benchmark::kMillisecond);

void OpenNames(benchmark::State& state, const std::vector<std::wstring>& names)
{
    size_t opened = 0;
    auto pass = [&]
    {
        for (const std::wstring& name : names)
        {
            qorfile::CBaseStreamFile file;
            if (file.Open(name.c_str(), qorfile::FILE_OPEN_READ, qorfile::RESOURCE_TYPE_ALL))
            {
                ++opened;
                file.Close();
            }
        }
    };
    pass();
    for (auto _ : state)
    {
        pass();
    }
    benchmark::DoNotOptimize(opened);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(names.size()));
    CountCalls(state, pass, static_cast<int>(names.size()));
}

void BM_EngineOpen(benchmark::State& state)
{
    const CLookupData& data = Data();
    OpenNames(state, state.range(0) == 0 ? data.m_wideNames : data.m_otherSpellings);
}
BENCHMARK(BM_EngineOpen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_EngineOpenLargeFolder(benchmark::State& state)
{
    const CLookupData& data = Data();
    OpenNames(state, state.range(0) == 0 ? data.m_largeNames : data.m_largeOtherSpellings);
}
BENCHMARK(BM_EngineOpenLargeFolder)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
