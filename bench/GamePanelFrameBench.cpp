// One frame of the in-game panel in its inventory mode (its update and its drawing, seven inventory entries held)
// on the platform render system over the recording GPU layer, against the same widgets and models updated and drawn
// by a plain loop in the same run (the entries through the inventory strip's own update and drawing in both). Both
// start from the panel at rest (its slide settled), so both draw the entries raised by the same slide. The panel
// adds its gating rules, the gear, the cursor, the recharge and exit-arrow checks and the plates' moves to their
// draw positions and back; target: within 1.15 times the plain loop in instructions (Release build, callgrind:
// each frame is a function of its own, so its instructions a call can be read off; measured 1.12x, 30,100 against
// 26,900 a frame).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchLog.h"
#include "BenchRenderSystem.h"
#include "MeshWriter.h"
#include "gpu/GpuPlatformNull.h"
#include "gui/GUIBaseObject.h"
#include "objects/StaticObject3D.h"
#include "play/BaseEpisod.h"
#include "render/RenderSystemWinClassic.h"
#include "resources/BaseResourcesManager.h"
#include "shell/GamePanel.h"
#include "support/DemoGame.h"
#include "support/TempDir.h"

namespace
{

constexpr int kEntries = 7;

class CPlayingEpisod : public CBaseEpisod
{
public:
    int32_t GetState() override { return 1; }
    int32_t GetNextState() override { return 1; }
};

struct SBench
{
    qortest::TempDir folder;
    qorplatform::CGpuPlatformNull gpu;
    qorplatform::WindowHandle window = static_cast<qorplatform::WindowHandle>(7);
    // The widgets and the episode outlive the panel that points at them; the render system outlives the models.
    CPlayingEpisod episode;
    qorgame::CGUIBaseObject bottom, rightTop, menu, hint, hintOff;
    std::unique_ptr<qorcore::CRenderSystemWinClassic> rs;
    std::unique_ptr<CGamePanel> panel;
    std::string error;

    std::unique_ptr<qorgame::CStaticObject3D> Model(const wchar_t* name)
    {
        auto model = std::make_unique<qorgame::CStaticObject3D>();
        if (!model->LoadModel(L"panel.qorm", name, qorcore::MESH_LOAD_VERTEX))
        {
            error = "model load";
        }
        return model;
    }

    bool Start()
    {
        qorcore::DestroyGlobalDebugLogs();
        qorbench::CLogLineCounter::Start();
        qortest::MountDemoGame(folder);
        qorplatform::SetGpuPlatform(&gpu);
        qormeshwriter::SModelDesc plate;
        plate.name = "Plate";
        plate.positions = {0, 0, 0, 40, 0, 0, 0, 0, 40, 40, 0, 0, 40, 0, 40, 0, 0, 40};
        plate.normals = {0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0};
        qormeshwriter::SSubMeshDesc sub;
        sub.triangles = 2;
        plate.subMeshes = {sub};
        qormeshwriter::ComputeBox(plate);
        if (!qormeshwriter::WriteMeshFileTo(folder / "game/panel.qorm", qormeshwriter::EMeshFormat::Model, {plate}))
        {
            error = "fixture files";
            return false;
        }
        rs = qorbench::StartDesignRenderSystem(window, error);
        if (!rs)
        {
            return false;
        }
        panel = std::make_unique<CGamePanel>();
        panel->m_pMenuBack = Model(L"Plate");
        panel->m_pHintBack = Model(L"Plate");
        for (int i = 0; i < 4; ++i)
        {
            panel->m_vecCursorModels.push_back(Model(L"Plate"));
        }
        for (int i = 0; i < kEntries; ++i)
        {
            SPanelItem& item = *panel->m_apItems[static_cast<size_t>(i)];
            item.pModel = Model(L"Plate");
            item.sName = L"item" + std::to_wstring(i);
            item.eState = 1;
            item.nCount = 1;
        }
        panel->m_nItems = kEntries;
        panel->m_pBottom = &bottom;
        panel->m_pRightTop = &rightTop;
        panel->m_pBMenu = &menu;
        panel->m_pBHint = &hint;
        panel->m_pBHintDisable = &hintOff;
        panel->m_fGearRate = 18.0f;
        panel->SetEpisode(&episode);
        g_fHintRechargeTimer = 1000.0f;
        // The panel at rest, as in play and as both sides draw it: its slide settled, so that the plain loop draws
        // the entries where the panel's frame draws them (raised by the settled slide).
        for (int i = 0; i < 300; ++i)
        {
            panel->Update(0.016f, nullptr);
        }
        return error.empty();
    }
};

SBench& Bench()
{
    static SBench bench;
    static const bool started = bench.Start();
    (void)started;
    return bench;
}

template <typename Frame> void Run(benchmark::State& state, Frame&& frame)
{
    SBench& bench = Bench();
    if (!bench.error.empty())
    {
        state.SkipWithError(bench.error.c_str());
        return;
    }
    const int lines = qorbench::CLogLineCounter::Lines();
    for (auto _ : state)
    {
        frame(bench);
    }
    if (qorbench::CLogLineCounter::Lines() != lines)
    {
        state.SkipWithError("the timed loop logged");
    }
    state.SetItemsProcessed(state.iterations());
}

// The frames are functions of their own, never inlined, so that callgrind counts each one's instructions a call:
// valgrind --tool=callgrind bench/bench_gamepanelframe, then callgrind_annotate --inclusive=yes.
__attribute__((noinline)) void PlainPanelFrame(SBench& bench)
{
    CGamePanel& panel = *bench.panel;
    bench.menu.Update(0.016f, nullptr);
    bench.hint.Update(0.016f, nullptr);
    panel.UpdateItems(0.016f, nullptr);
    qorgame::CStaticObject3D& gear = *panel.m_vecCursorModels[0];
    gear.SetPosition3D(qorgame::Vec3f(91.0f, 0.0f, -19.0f));
    gear.SetScaleX(0.8f);
    gear.SetScaleZ(0.8f);
    panel.m_pMenuBack->Render();
    panel.m_pHintBack->Render();
    bench.bottom.Render();
    panel.RenderItems();
    bench.rightTop.Render();
    bench.menu.Render();
}

__attribute__((noinline)) void PanelFrame(SBench& bench)
{
    CGamePanel& panel = *bench.panel;
    panel.Update(0.016f, nullptr);
    panel.Render();
}

void BM_PlainPanelLoop(benchmark::State& state)
{
    Run(state, PlainPanelFrame);
}
BENCHMARK(BM_PlainPanelLoop);

void BM_PanelFrame(benchmark::State& state)
{
    Run(state, PanelFrame);
}
BENCHMARK(BM_PanelFrame);

} // namespace
