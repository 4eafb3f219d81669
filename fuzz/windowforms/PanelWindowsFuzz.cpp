// The in-game panel's two side windows over the same form file. The found-object counter, made as the panel makes
// it, loads the form with an object place written beside it (missing when bit 0 of the kind byte is set), is shown
// known and unknown items (push items with and without a model, a region and a back item) with counts and needed
// totals taken from the form's bytes, and runs its grow, stand and shrink under a scripted mouse, its OK button and
// the skip mode, with a text reload, a second load and the release. The bonus-game window loads the same form, is
// shown with progress counters and book pages taken from the form's bytes, cross-fades over long and short frames,
// is laid out for two screens, counted again, hidden, released and drawn after the release.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "MeshWriter.h"
#include "app/AppGlobals.h"
#include "engine/objects/ScriptedMouse.h"
#include "interface/BonusGameWindow.h"
#include "interface/PanelPredmetMenu.h"
#include "logic/LogicGlobals.h"
#include "objects/MouseCursor.h"
#include "objects/ObjectRenderSystem.h"
#include "play/Logic.h"
#include "render/BaseRenderSystem.h"
#include "saves/InfoPlayer.h"
#include "support/FuzzSupport.h"

namespace
{

std::string ReadForm()
{
    std::ifstream file(qorfuzz::ScratchDir() + "/form.xml", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The form's byte at `index` (cycling), or `fallback` for an empty form.
int32_t FormValue(const std::string& form, size_t index, int32_t fallback)
{
    return form.empty() ? fallback : static_cast<int32_t>(static_cast<uint8_t>(form[index % form.size()]));
}

bool WritePanelFiles(uint8_t kind)
{
    qormeshwriter::SModelDesc place;
    place.name = (kind & 1) != 0 ? "elsewhere_t" : "objectplace_t";
    place.positions = {0, 0, 0, 1, 0, 0, 0, 0, 1};
    place.indices = {0, 1, 2};
    place.transform[12] = static_cast<float>(kind & 0x0e) * 10.0f;
    place.transform[13] = 2.0f;
    place.transform[14] = -100.0f;
    qormeshwriter::SModelDesc item;
    item.name = "S_a";
    item.positions = {0, 0, 0, 10, 0, 0, 0, 0, 10};
    item.normals = {0, -1, 0, 0, -1, 0, 0, -1, 0};
    qormeshwriter::SSubMeshDesc sub;
    sub.triangles = 1;
    item.subMeshes = {sub};
    qormeshwriter::ComputeBox(item);
    return !qorfuzz::WriteScratch("objects_found_window.QORT",
                                  qormeshwriter::WriteMeshFile(qormeshwriter::EMeshFormat::Triangles, {place}))
                .empty() &&
           !qorfuzz::WriteScratch("items.qorm", qormeshwriter::WriteMeshFile(qormeshwriter::EMeshFormat::Model, {item}))
                .empty();
}

void RunCounter(uint8_t kind, uint32_t flags, const std::string& form, CLogic& logic)
{
    auto model = std::make_shared<qorcore::CMesh>();
    if (qorcore::CBaseRenderSystem* rs = qorgame::GetObjectRenderSystem())
    {
        rs->LoadMesh(L"items.qorm", *model, std::wstring(L"S_a"), flags);
    }
    logic.m_PredmetsPush[L"a"].Model = model;
    logic.m_PredmetsPush[L"a"].TextPanel = L"A";
    logic.m_PredmetsPush[L"b"].TextPanel = L"B";
    logic.m_PredmetsRegion[L"r"].Model = model;
    logic.m_PredmetsBack[L"k"].TextPanel = L"K";
    qorgame::GetCurrentPlayer().AddPredmet(L"a", 1, FormValue(form, 1, 3) % 14 - 1);

    objtest::CScriptedMouse mouse;
    qorgame::CMouseCursor cursor;
    std::unique_ptr<CGamePanelPredmetMenu> counter = qorgame::MakePredmetMenu();
    counter->Load(L"form.xml", flags);
    counter->GetItemPicturePosition(L"a");
    const wchar_t* const names[] = {L"a", L"b", L"r", L"k", L"unknown", L""};
    const char* const frames[] = {"", "1", "2", "4", "14", "", "1", "4"};
    for (int round = 0; round < 6; ++round)
    {
        counter->StartItem(names[round], FormValue(form, static_cast<size_t>(round) + 2, round) % 16 - 2);
        for (int i = 0; i < 14; ++i)
        {
            mouse.frame = frames[(i + round) % 8];
            qorgame::DebugSkipMode = (round == 4 && i == 9) ? 2 : 0;
            counter->Update(i == 3 ? 0.0f : 0.06f * static_cast<float>(round + 1), (i & 1) != 0 ? &cursor : nullptr);
            counter->Render();
            if (i == 2 && round == 1)
            {
                // A second item while the first one grows.
                counter->StartItem(L"a", 2);
            }
        }
        counter->ReLoadTexts();
    }
    qorgame::DebugSkipMode = 0;
    counter->ReInit();
    counter->Load(L"form.xml", flags);
    counter->StartItem(L"a", 1);
    counter->Release(0);
    counter->Update(0.1f, &cursor);
    counter->Render();
    counter->ReLoadTexts();
}

void RunBonusWindow(uint32_t flags, const std::string& form)
{
    qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
    for (size_t i = 0; i < player.AchievementCounters.size(); ++i)
    {
        player.AchievementCounters[i].Value = FormValue(form, i + 7, 0) - 64;
        player.AchievementCounters[i].Reached = (FormValue(form, i + 3, 0) & 1) != 0;
    }
    player.Episodes[3].BookPages.assign(static_cast<size_t>(FormValue(form, 5, 0) % 12), L"p");
    player.Episodes[0].BookPages.assign(static_cast<size_t>(FormValue(form, 6, 0) % 12), L"q");

    std::shared_ptr<CGamePanelBonusGame> window = qorgame::MakeBonusGameWindow();
    window->Load(L"form.xml", flags);
    window->Reset();
    for (int i = 0; i < 12; ++i)
    {
        window->Update(i == 5 ? 7.0f : 0.4f, nullptr);
        window->Render();
    }
    FovX = 1536.0f;
    FovY = 1024.0f;
    window->ReInitChangeFov();
    window->RefreshCounters();
    window->ReLoadTexts();
    FovX = 1366.0f;
    FovY = 768.0f;
    window->ReInitChangeFov();
    if (auto* bonus = dynamic_cast<qorgame::CBonusGameWindow*>(window.get()))
    {
        bonus->HideWindow();
        bonus->Render();
        bonus->ResetParts();
        bonus->ShowWindow();
        bonus->Render();
    }
    window->Load(L"form.xml", flags);
    window->Reset();
    window->Release(0);
    window->Update(1.0f, nullptr);
    window->RefreshCounters();
    window->Render();
}

} // namespace

void RunPanelWindows(uint8_t kind, uint32_t flags)
{
    if (!WritePanelFiles(kind))
    {
        return;
    }
    const std::string form = ReadForm();
    const float savedFovX = FovX;
    const float savedFovY = FovY;
    FovX = 1366.0f;
    FovY = 768.0f;
    qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
    const qorgame::SInfoPlayer savedPlayer = player;
    CLogic* const savedLogic = g_pCurrentLogic;
    {
        CLogic logic;
        g_pCurrentLogic = &logic;
        RunCounter(kind, flags, form, logic);
        RunBonusWindow(flags, form);
        // Without the logic no item is known.
        g_pCurrentLogic = nullptr;
        std::unique_ptr<CGamePanelPredmetMenu> counter = qorgame::MakePredmetMenu();
        counter->Load(L"form.xml", flags);
        counter->StartItem(L"a", 1);
        counter->ReLoadTexts();
        logic.Clear();
    }
    g_pCurrentLogic = savedLogic;
    player = savedPlayer;
    FovX = savedFovX;
    FovY = savedFovY;
}
