// A generated episode of 3,000 actions over 50 scenes (a top file including five files of ten scenes each):
// CLogic::LoadEpisode of it (BM_LoadEpisode) against TinyXML's own LoadFile of the same files with a walk that reads
// every attribute of every element (BM_TinyXmlWalk), target 1.5 times; the episode read from its binary cache
// (BM_EpisodeFromCache) against the same episode read from its XML and filed (BM_EpisodeFromXml), target at most
// 0.2 times, which is why the cache exists; and one fread of the cache file (BM_FreadCache), the floor.
//
// Measured (Release; instructions per iteration under callgrind, wall time on a loaded machine in brackets):
// LoadEpisode 1.26x the TinyXML walk [1.14x], was 1.57x [1.60x]; the cache read 0.17x the XML read [0.15x], was
// 0.32x [0.30x]; the cache read about 30x one fread of the file, which only copies the bytes where the read builds
// some 27,000 texts, the groups and their maps. The parse itself is TinyXML's, as in the baseline; what is left above
// it is turning the attributes into the records' wide texts and numbers.
#include <benchmark/benchmark.h>

#include <tinyxml.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "play/Logic.h"
#include "resources/BaseResourcesManager.h"
#include "support/TempDir.h"

namespace
{

constexpr int kEpisodeBenchFiles = 5;
constexpr int kEpisodeBenchScenes = 10;
constexpr int kEpisodeBenchGroups = 20;
constexpr int kEpisodeBenchActions = 3;

std::string EpisodeBenchActions(const std::string& prefix)
{
    std::string text = "<Actions>\n";
    for (int g = 0; g < kEpisodeBenchGroups; ++g)
    {
        text += "<Action Name=\"" + prefix + "_" + std::to_string(g) + "\" Ref=\"2\">\n";
        text += "<Visible Type=\"Obj\" par1=\"object_" + std::to_string(g) + "\" par_i1=\"1\" time=\"0.5\"/>\n";
        text += "<if Type=\"or\"><Visible Type=\"Obj\" par1=\"flag_" + std::to_string(g) +
                "\"/><Actions><Run Type=\"Sound\" par1=\"sound_" + std::to_string(g) + "\"/></Actions></if>\n";
        text += "<Open Type=\"Sadanie_simple\" par1=\"push\" par2=\"item_" + std::to_string(g) +
                "\" par_i1=\"3\" time=\"1\" time2=\"2\"/>\n</Action>\n";
    }
    return text + "</Actions>\n";
}

std::string EpisodeBenchInclude(int file)
{
    std::string text = "<?xml version=\"1.0\"?>\n<Episode>\n";
    for (int s = 0; s < kEpisodeBenchScenes; ++s)
    {
        const std::string scene = "scene_" + std::to_string(file) + "_" + std::to_string(s);
        text += "<Back Name=\"" + scene + "\"><End Value=\"3\"/><Beg Value=\"1\"/>\n" + EpisodeBenchActions(scene) +
                "</Back>\n";
    }
    return text + "</Episode>\n";
}

struct SEpisodeBenchFiles
{
    qortest::TempDir dir;
    std::vector<std::string> xml;
    std::string cache;
    SEpisodeBenchFiles()
    {
        std::filesystem::create_directories(dir / "data/ep");
        std::filesystem::create_directories(dir / "data/logic");
        std::filesystem::create_directories(dir / "user");
        std::string top = "<?xml version=\"1.0\"?>\n<Episode Name=\"bench\"><End Value=\"1\"/>\n";
        for (int f = 0; f < kEpisodeBenchFiles; ++f)
        {
            const std::string name = "inc" + std::to_string(f) + ".xml";
            top += "<Level LoadFrom=\"ep\\\" File=\"" + name + "\"/>\n";
            std::ofstream(dir / ("data/ep/" + name)) << EpisodeBenchInclude(f);
            xml.push_back(dir / ("data/ep/" + name));
        }
        std::ofstream(dir / "data/ep/top.xml") << top << "</Episode>\n";
        xml.push_back(dir / "data/ep/top.xml");
        std::ofstream(dir / "data/logic/logic.xml")
            << "<Logic><Episodes><Episode Path=\"ep\\\" XML=\"top.xml\"/></Episodes></Logic>";
        cache = dir / "user/tempdata/ep/top.dat";
    }
};

SEpisodeBenchFiles& EpisodeBenchFiles()
{
    static SEpisodeBenchFiles files;
    return files;
}

void EpisodeBenchMount()
{
    qorfile::CBaseResourcesManager* resources = qorfile::CGlobalResourcesManagerGetInstance();
    resources->PushFolderResources(EpisodeBenchFiles().dir.Wide("data").c_str(), qorfile::RESOURCE_ALL);
    resources->SetRootSavePath(EpisodeBenchFiles().dir.Wide("user").c_str());
    CLogic writer;
    writer.LoadEpisodes(L"logic\\logic.xml", true);
}

void EpisodeBenchUnmount()
{
    qorfile::GlobalResourcesManagerDestroy();
}

size_t EpisodeBenchActionCount(const SEpisodInfo& episode)
{
    size_t count = 0;
    for (const auto& back : episode.Logic.tables.backs)
    {
        for (const auto& group : back.second.actions)
        {
            count += group.second.actions.size();
            for (const auto& block : group.second.ifs)
            {
                count += block.actions.size();
            }
        }
    }
    return count;
}

void BM_LoadEpisode(benchmark::State& state)
{
    EpisodeBenchMount();
    for (auto _ : state)
    {
        CLogic logic;
        SEpisodInfo episode;
        if (!logic.LoadEpisode(L"ep\\top.xml", &episode, true) || EpisodeBenchActionCount(episode) != 3000)
        {
            state.SkipWithError("episode not read");
            break;
        }
    }
    EpisodeBenchUnmount();
}
BENCHMARK(BM_LoadEpisode)->Unit(benchmark::kMicrosecond);

// Every attribute of every element below `node`: name and value, as text and as a number.
size_t EpisodeBenchWalk(const TiXmlNode* node)
{
    size_t seen = 0;
    for (const TiXmlElement* element = node->FirstChildElement(); element != nullptr;
         element = element->NextSiblingElement())
    {
        for (const TiXmlAttribute* attribute = element->FirstAttribute(); attribute != nullptr;
             attribute = attribute->Next())
        {
            seen += std::string(attribute->Name()).size() + std::string(attribute->Value()).size() +
                    static_cast<size_t>(attribute->IntValue() != 0);
        }
        seen += EpisodeBenchWalk(element);
    }
    return seen;
}

void BM_TinyXmlWalk(benchmark::State& state)
{
    for (auto _ : state)
    {
        size_t seen = 0;
        for (const std::string& path : EpisodeBenchFiles().xml)
        {
            TiXmlDocument document;
            if (!document.LoadFile(path.c_str()))
            {
                state.SkipWithError("xml not loaded");
                break;
            }
            seen += EpisodeBenchWalk(&document);
        }
        benchmark::DoNotOptimize(seen);
    }
}
BENCHMARK(BM_TinyXmlWalk)->Unit(benchmark::kMicrosecond);

void BM_EpisodeFromXml(benchmark::State& state)
{
    EpisodeBenchMount();
    for (auto _ : state)
    {
        CLogic logic;
        SEpisodInfo* episode = new SEpisodInfo();
        if (!logic.LoadEpisodeFromXml(L"ep\\top.xml", episode) || episode == nullptr)
        {
            state.SkipWithError("episode not filed");
            break;
        }
    }
    EpisodeBenchUnmount();
}
BENCHMARK(BM_EpisodeFromXml)->Unit(benchmark::kMicrosecond);

void BM_EpisodeFromCache(benchmark::State& state)
{
    EpisodeBenchMount();
    for (auto _ : state)
    {
        CLogic logic;
        SEpisodInfo* episode = new SEpisodInfo();
        if (!logic.LoadEpisodeFromDat(L"ep\\top.xml", episode, true) || episode == nullptr ||
            EpisodeBenchActionCount(*episode) != 3000)
        {
            delete episode;
            state.SkipWithError("cache not read");
            break;
        }
    }
    EpisodeBenchUnmount();
}
BENCHMARK(BM_EpisodeFromCache)->Unit(benchmark::kMicrosecond);

void BM_FreadCache(benchmark::State& state)
{
    EpisodeBenchMount();
    std::vector<char> bytes(std::filesystem::file_size(EpisodeBenchFiles().cache));
    for (auto _ : state)
    {
        FILE* file = std::fopen(EpisodeBenchFiles().cache.c_str(), "rb");
        if (file == nullptr || std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size())
        {
            if (file != nullptr)
            {
                std::fclose(file);
            }
            state.SkipWithError("cache not read");
            break;
        }
        std::fclose(file);
        benchmark::DoNotOptimize(bytes.data());
    }
    EpisodeBenchUnmount();
}
BENCHMARK(BM_FreadCache)->Unit(benchmark::kMicrosecond);

} // namespace
