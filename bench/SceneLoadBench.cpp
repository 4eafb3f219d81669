// A scene of 2,000 records and 500 logic entries (400 single objects, 100 of three pieces): its object table and
// logic info read from its binary cache through the engine's files, field by field (BM_SceneFromCache), against a
// plain fopen/fread decode of the same bytes into the same containers (BM_FreadDecode), and the same scene parsed
// from its XML (BM_SceneFromXml). The cache should stay within 1.5 times the plain decode and well below the parse.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/DebugLog.h"
#include "resources/BaseResourcesManager.h"
#include "scene/BaseBack.h"
#include "support/TempDir.h"

namespace
{

std::string SceneXml()
{
    std::string text = "<?xml version=\"1.0\"?>\n<Level FileRender=\"scene.mesh\" FileTriangle=\"pick.mesh\">\n"
                       "<RenderObject>\n";
    for (int i = 0; i < 2000; ++i)
    {
        const std::string n = std::to_string(i);
        text += "<Object NameModel=\"model_object_" + n + "\" TriangleModel=\"pick_object_" + n +
                "\" Modes=\"1,3\"/>\n";
    }
    text += "</RenderObject>\n<Info>\n";
    const char* const tags[] = {"find", "push", "click", "hog"};
    for (int t = 0; t < 4; ++t)
    {
        text += std::string("<") + tags[t] + ">\n";
        for (int i = 0; i < 100; ++i)
        {
            const int ind = t * 500 + i;
            text += "<Object Name=\"item_" + std::to_string(ind) + "\" ind=\"" + std::to_string(ind) +
                    "\" ind_sel=\"" + std::to_string(ind + 1) + "\"/>\n";
        }
        text += std::string("</") + tags[t] + ">\n";
    }
    text += "<region>\n";
    for (int i = 0; i < 100; ++i)
    {
        text += "<Object Name=\"piece_" + std::to_string(i) + "\">";
        for (int p = 0; p < 3; ++p)
        {
            text += "<Kusok ind=\"" + std::to_string(1000 + i * 3 + p) + "\" num=\"" + std::to_string(p) + "\"/>";
        }
        text += "</Object>\n";
    }
    return text + "</region>\n</Info>\n</Level>\n";
}

struct SSceneFiles
{
    qortest::TempDir dir;
    std::string cache;
    SSceneFiles()
    {
        std::filesystem::create_directories(dir / "data");
        std::filesystem::create_directories(dir / "user");
        std::ofstream(dir / "data/scene.xml") << SceneXml();
        cache = dir / "user/tempdata/scene.dat";
    }
};

SSceneFiles& Files()
{
    static SSceneFiles files;
    return files;
}

void Mount()
{
    qorfile::CBaseResourcesManager* resources = qorfile::CGlobalResourcesManagerGetInstance();
    resources->PushFolderResources(Files().dir.Wide("data").c_str(), qorfile::RESOURCE_ALL);
    resources->SetRootSavePath(Files().dir.Wide("user").c_str());
    CBaseBack writer;
    writer.LoadBackFromXml(L"scene.xml", true);
}

void Unmount()
{
    qorfile::GlobalResourcesManagerDestroy();
}

void BM_SceneFromCache(benchmark::State& state)
{
    Mount();
    for (auto _ : state)
    {
        CBaseBack back;
        if (!back.LoadBackFromBin(L"scene.xml", true) || back.m_arObjects.size() != 2000)
        {
            state.SkipWithError("cache not read");
            break;
        }
        benchmark::DoNotOptimize(back.m_mapInfo.size());
    }
    Unmount();
}
BENCHMARK(BM_SceneFromCache)->Unit(benchmark::kMicrosecond);

bool ReadI32(FILE* file, int32_t& value)
{
    return std::fread(&value, 4, 1, file) == 1;
}

bool ReadText(FILE* file, std::wstring& text)
{
    int32_t count = 0;
    if (!ReadI32(file, count) || count < 0 || count >= 260)
    {
        return false;
    }
    char16_t units[260];
    if (count > 0 && std::fread(units, 2, static_cast<size_t>(count), file) != static_cast<size_t>(count))
    {
        return false;
    }
    text.assign(units, units + count);
    return true;
}

// The cache's layout decoded with fread into the scene's own containers.
bool FreadDecode(const std::string& path, CBaseBack& back)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
    {
        return false;
    }
    int64_t time = 0;
    int32_t count = 0;
    bool ok = std::fread(&time, 8, 1, file) == 1 && ReadI32(file, count) && ReadText(file, back.m_sFileRender) &&
              ReadText(file, back.m_sFileTriangle);
    for (int32_t i = 0; ok && i < count; ++i)
    {
        SBackObject record;
        int32_t modes = 0;
        ok = ReadText(file, record.m_sNameModel) && ReadText(file, record.m_sTriangleModel) && ReadI32(file, modes);
        for (int32_t m = 0; ok && m < modes; ++m)
        {
            int32_t mode = 0;
            ok = ReadI32(file, mode);
            record.m_arModes.push_back(mode);
        }
        const int32_t index = static_cast<int32_t>(back.m_arObjects.size());
        back.m_mapModels.emplace(record.m_sNameModel, index);
        back.m_mapTriangles.emplace(record.m_sTriangleModel, index);
        back.m_arObjects.push_back(std::move(record));
    }
    int32_t tags = 0;
    ok = ok && ReadI32(file, tags);
    for (int32_t t = 0; ok && t < tags; ++t)
    {
        std::wstring tag;
        int32_t items = 0;
        ok = ReadText(file, tag) && ReadI32(file, items);
        for (int32_t i = 0; ok && i < items; ++i)
        {
            SInfoObject entry;
            ok = ReadText(file, entry.name) && ReadI32(file, entry.ind) && ReadI32(file, entry.ind_sel);
            back.m_mapInfo[tag].push_back(std::move(entry));
        }
    }
    ok = ok && ReadI32(file, tags);
    for (int32_t t = 0; ok && t < tags; ++t)
    {
        std::wstring tag;
        int32_t items = 0;
        ok = ReadText(file, tag) && ReadI32(file, items);
        for (int32_t i = 0; ok && i < items; ++i)
        {
            SInfoKusokObject entry;
            int32_t pieces = 0;
            ok = ReadText(file, entry.name) && ReadI32(file, pieces);
            for (int32_t p = 0; ok && p < pieces; ++p)
            {
                SInfoKusok piece;
                ok = ReadI32(file, piece.num) && ReadI32(file, piece.ind) && ReadI32(file, piece.ind_sel);
                entry.pieces.push_back(piece);
            }
            back.m_mapInfoKusok[tag].push_back(std::move(entry));
        }
    }
    std::fclose(file);
    return ok;
}

void BM_FreadDecode(benchmark::State& state)
{
    Mount();
    for (auto _ : state)
    {
        CBaseBack back;
        if (!FreadDecode(Files().cache, back) || back.m_arObjects.size() != 2000)
        {
            state.SkipWithError("cache not decoded");
            break;
        }
        benchmark::DoNotOptimize(back.m_mapInfo.size());
    }
    Unmount();
}
BENCHMARK(BM_FreadDecode)->Unit(benchmark::kMicrosecond);

void BM_SceneFromXml(benchmark::State& state)
{
    Mount();
    for (auto _ : state)
    {
        CBaseBack back;
        if (!back.LoadBackFromXml(L"scene.xml", false) || back.m_arObjects.size() != 2000)
        {
            state.SkipWithError("xml not parsed");
            break;
        }
        benchmark::DoNotOptimize(back.m_mapInfo.size());
    }
    Unmount();
}
BENCHMARK(BM_SceneFromXml)->Unit(benchmark::kMicrosecond);

} // namespace
