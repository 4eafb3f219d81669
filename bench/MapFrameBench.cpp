// One frame of the open map (its update and its drawing) with 40 locations on 2 pages over the recording GPU layer,
// against the same models drawn by a plain loop in the same run: for each location on the shown page the pointer
// test of its zone, its open model, its way model and its plain marker. The map adds its hover bookkeeping, the page
// switcher, the closed-location and exit-area checks and the choice of markers; target: within 1.3 times the plain
// loop.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "MeshWriter.h"
#include "core/DebugLog.h"
#include "gpu/GpuPlatformNull.h"
#include "input/InputPlatformNull.h"
#include "objects/MouseCursor.h"
#include "play/Logic.h"
#include "render/RenderSystemWinClassic.h"
#include "resources/BaseResourcesManager.h"
#include "saves/InfoPlayer.h"
#include "shell/Map.h"
#include "shell/MapGlobalIco.h"
#include "shell/MapPage.h"
#include "support/TempDir.h"

namespace
{

constexpr int kLocations = 40;
constexpr float kFrame = 1.0f / 60.0f;

qormeshwriter::SModelDesc BenchTriangle(const std::string& name, float x)
{
    qormeshwriter::SModelDesc model;
    model.name = name;
    model.positions = {x, 0, 0, x + 4, 0, 0, x, 0, 4};
    model.normals = {0, 1, 0, 0, 1, 0, 0, 1, 0};
    qormeshwriter::SSubMeshDesc sub;
    sub.triangles = 1;
    model.subMeshes.push_back(sub);
    qormeshwriter::ComputeBox(model);
    return model;
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// The engine's services over the recording GPU layer, a logic for the paths, and the map loaded from files written
// here: every location open, half of them on each page.
struct SWorld
{
    SWorld()
    {
        qorcore::InitAllDebugSystemForConsole();
        qorplatform::SetInputPlatform(&input);
        std::filesystem::create_directories(dir / "game");
        std::filesystem::create_directory_symlink(QOR_DEMO_DATA_DIR, dir / "game/data");
        std::vector<qormeshwriter::SModelDesc> models;
        std::vector<qormeshwriter::SModelDesc> picks;
        std::string levels = "<OpenLocations Name=\"_open\"/><WayLocations Name=\"_way\"/>"
                             "<DefTriLocations Name=\"_t\"/><PlayerTriLocations Name=\"_t\"/>";
        for (int i = 0; i < kLocations; ++i)
        {
            const std::string name = "l" + std::to_string(i);
            const float x = static_cast<float>(i % 20) * 40.0f - 400.0f;
            models.push_back(BenchTriangle(name + "_open", x));
            models.push_back(BenchTriangle(name + "_way", x));
            picks.push_back(BenchTriangle(name + "_t", x));
            levels += "<Level Name=\"" + name + "\" AtionBackOpen=\"go_" + name + "\"><NumPage Value=\"" +
                      std::to_string(1 + i / 20) + "\"/></Level>";
            states.push_back({std::wstring(name.begin(), name.end()), 2});
        }
        for (const char* name : {"po_mapback", "s_backnameright", "s_backnameleft", "s_backnamerightalpha",
                                 "s_backnameleftalpha", "s_backnamecentre", "s_locationaction", "s_locationopen"})
        {
            models.push_back(BenchTriangle(name, 0));
        }
        WriteFile(dir / "game/projectmap.qorm", qormeshwriter::WriteMeshFile(qormeshwriter::EMeshFormat::Model, models));
        WriteFile(dir / "game/projectmap.qort",
                  qormeshwriter::WriteMeshFile(qormeshwriter::EMeshFormat::Triangles, picks));
        const std::filesystem::path folder = dir / "game/dataepisode_08_00/data/interface/map";
        WriteFile(folder / "map.xml", "<Form Name=\"map\">" + levels + "</Form>");
        WriteFile(folder / "map_anim.xml", "<Objects/>");
        WriteFile(folder / "maphelptable.xml", "<Form Name=\"help\"/>");
        WriteFile(folder / "mappage.xml", "<Form Name=\"page\"><Component><Page/><Page/></Component></Form>");

        qorfile::CBaseResourcesManager* resources = qorfile::CGlobalResourcesManagerGetInstance();
        resources->PushFolderResources(dir.Wide("game").c_str(), qorfile::RESOURCE_ALL);
        resources->PushFolderResources(dir.Wide("game/data/shaders").c_str(), qorfile::RESOURCE_SHADERS);
        qorplatform::SetGpuPlatform(&platform);
        qorcore::SDevInitParams params;
        params.iWidth = 800;
        params.iHeight = 600;
        params.iScreenOrientation = 1;
        rs.Init(&window, params);
        rs.LoadRenderSettingsFromXml(L"Data/XML/BaseSettings_WinClassic.xml", true);

        logic = std::make_unique<CLogic>();
        g_pCurrentLogic = logic.get();
        qorgame::GetCurrentPlayer().Clear();
        qorgame::GetCurrentPlayer().GetCurrentEpisode().MapLevels = states;
        qorgame::GetCurrentPlayer().GetCurrentEpisode().MapEnabled = true;
        std::wstring path;
        logic->GetResourcePath(path, 0, L"interface\\map\\map.xml", 2, false);
        loaded = map.Load(path.c_str(), CMap::kLoadFlags);
        map.RefreshLocationStates();
        map.UpdateLocations(nullptr);
        if (map.m_pPage)
        {
            map.m_pPage->SelectPage(0);
        }
        map.m_eFade = 0;
        map.m_fFade = 1.0f;
        map.SetMapAlpha(1.0f);
    }

    qortest::TempDir dir;
    qorplatform::CInputPlatformNull input;
    qorplatform::WindowHandle window = static_cast<qorplatform::WindowHandle>(7);
    qorplatform::CGpuPlatformNull platform;
    qorcore::CRenderSystemWinClassic rs;
    std::unique_ptr<CLogic> logic;
    std::vector<qorgame::SMapLevel> states;
    CMap map;
    bool loaded = false;
    qorgame::CMouseCursor cursor;
};

SWorld& World()
{
    static SWorld world;
    return world;
}

void BM_MapFrame(benchmark::State& state)
{
    SWorld& world = World();
    if (!world.loaded || world.map.m_vecLocations.size() != kLocations)
    {
        state.SkipWithError("the map did not load");
        return;
    }
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(world.map.Update(kFrame, &world.cursor));
        world.map.Render();
    }
    state.SetItemsProcessed(state.iterations() * kLocations);
}
BENCHMARK(BM_MapFrame);

void BM_PlainLoop(benchmark::State& state)
{
    SWorld& world = World();
    if (!world.loaded)
    {
        state.SkipWithError("the map did not load");
        return;
    }
    const qorgame::Vec3f pointer = world.cursor.GetPosition3D(false);
    for (auto _ : state)
    {
        for (const auto& location : world.map.m_vecLocations)
        {
            if (location->m_nPage != 1)
            {
                continue;
            }
            if (location->m_pDefaultTri)
            {
                benchmark::DoNotOptimize(location->m_pDefaultTri->PickOrthoPointY(pointer, 0));
            }
            if (location->m_pOpenModel)
            {
                location->m_pOpenModel->Render();
            }
            if (location->m_pWayModel)
            {
                location->m_pWayModel->Render();
            }
            if (world.map.m_pMarkers)
            {
                SMapDrawPlace place;
                place.position = location->m_pPlayerTri ? location->m_pPlayerTri->GetPosition3D() : place.position;
                world.map.m_pMarkers->RenderLocationMarkers(true, false, true, place);
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * kLocations);
}
BENCHMARK(BM_PlainLoop);

} // namespace
