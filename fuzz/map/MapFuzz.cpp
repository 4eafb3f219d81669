// The map: the input is, after one control byte, "map.xml", "map_anim.xml", "maphelptable.xml", "mappage.xml" and a
// save part (separated by zero bytes). The control byte picks the game part (bits 0 to 2, modulo 5), touch input
// (bit 3), the map option (bit 4) and the morph option (bit 5). The save part has one entry a line: "S name,neighbour,
// portal,value" a link change, "P location,parent" a parent, "L name,state" a map-level entry. The files go to the
// scratch folder's part folder with small model and pick files beside them. Over the null GPU layer the map loads
// twice, replays and undoes its links, edits them, refreshes its states, answers targets for every name, runs its
// pages, icons and legend, reloads its texts, re-initialises, unloads and is released.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "MeshWriter.h"
#include "input/InputMouseWinClassic.h"
#include "input/InputPlatformNull.h"
#include "input/BaseInputGamepad.h"
#include "input/InputKeyboardWinClassic.h"
#include "objects/MouseCursor.h"
#include "objects/ScriptFunctions.h"
#include "play/Logic.h"
#include "saves/InfoPlayer.h"
#include "shell/HelpPage.h"
#include "shell/Map.h"
#include "shell/MapGlobalIco.h"
#include "shell/MapPage.h"
#include "support/FontRenderSystem.h"
#include "support/FuzzSupport.h"
#include "support/SceneLinkFakes.h"

namespace
{

qormeshwriter::SModelDesc MapFuzzTriangle(const std::string& name)
{
    qormeshwriter::SModelDesc model;
    model.name = name;
    model.positions = {0, 0, 0, 1, 0, 0, 0, 0, 1};
    model.normals = {0, 1, 0, 0, 1, 0, 0, 1, 0};
    qormeshwriter::SSubMeshDesc sub;
    sub.triangles = 1;
    model.subMeshes.push_back(sub);
    qormeshwriter::ComputeBox(model);
    return model;
}

std::vector<std::wstring> MapFuzzFields(const std::string& text)
{
    std::vector<std::wstring> fields;
    size_t start = 0;
    while (start <= text.size())
    {
        const size_t end = std::min(text.find(',', start), text.size());
        const std::string field = text.substr(start, end - start);
        fields.emplace_back(field.begin(), field.end());
        start = end + 1;
    }
    return fields;
}

// The save part into the current record and the profile's parent list.
void MapFuzzSaves(const std::string& text, qorgame::SInfoPlayer& player)
{
    qorgame::SEpisodeSaveInfo& record = player.GetCurrentEpisode();
    size_t start = 0;
    while (start < text.size())
    {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        if (line.size() < 2)
        {
            continue;
        }
        std::vector<std::wstring> fields = MapFuzzFields(line.substr(2));
        fields.resize(4);
        const int32_t number = static_cast<int32_t>(std::wcstol(fields[line[0] == 'S' ? 3 : 1].c_str(), nullptr, 10));
        if (line[0] == 'S')
        {
            record.SosedList.push_back({fields[0], fields[1], fields[2], number});
        }
        else if (line[0] == 'P')
        {
            player.ParrentList.push_back({fields[0], fields[1]});
        }
        else if (line[0] == 'L')
        {
            record.MapLevels.push_back({fields[0], number});
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qorfuzz::CInput in(data, size);
    const uint8_t pick = in.Byte();
    const std::string map = in.Until('\0');
    const std::string anim = in.Until('\0');
    const std::string help = in.Until('\0');
    const std::string page = in.Until('\0');
    const std::string saves = in.Rest();
    const int32_t part = (pick & 7) % 5;
    const bool bonus = part == 1 || part == 4;
    const std::string folder = "dataepisode_08_0" + std::to_string(part) + "/data/interface/map/";
    std::vector<qormeshwriter::SModelDesc> models;
    for (const char* name : {"po_mapback", "s_backnameright", "s_backnameleft", "s_backnamerightalpha",
                             "s_backnameleftalpha", "s_backnamecentre", "s_locationaction", "s_locationopen", "a_open",
                             "a_way", "a_mini", "b_open", "list", "arrow", "icon"})
    {
        models.push_back(MapFuzzTriangle(name));
    }
    std::vector<qormeshwriter::SModelDesc> picks;
    for (const char* name : {"a_t", "a_pt", "b_t", "point"})
    {
        picks.push_back(MapFuzzTriangle(name));
    }
    if (qorfuzz::WriteScratch(folder + "map.xml", map).empty() ||
        qorfuzz::WriteScratch(folder + "map_anim.xml", anim).empty() ||
        qorfuzz::WriteScratch(folder + "maphelptable.xml", help).empty() ||
        qorfuzz::WriteScratch(folder + "mappage.xml", page).empty() ||
        qorfuzz::WriteScratch(bonus ? "projectmap_ce.qorm" : "projectmap.qorm",
                              qormeshwriter::WriteMeshFile(qormeshwriter::EMeshFormat::Model, models))
            .empty() ||
        qorfuzz::WriteScratch(bonus ? "projectmap_ce.qort" : "projectmap.qort",
                              qormeshwriter::WriteMeshFile(qormeshwriter::EMeshFormat::Triangles, picks))
            .empty())
    {
        return 0;
    }
    qorplatform::CInputPlatformNull input;
    qorplatform::SetInputPlatform(&input);
    {
        qorfuzz::CFontRenderSystem rs(nullptr);
        if (rs.Get() != nullptr)
        {
            qorcore::CGlobalGamepadGetInstance()->Init(1);
            qorcore::CBaseInputMouse* mouse = qorcore::CGlobalMouseGetInstance();
            qorcore::SUpdatePointerInfo kind{
                0, 0, 0,
                static_cast<uint8_t>(qorcore::kPointerRelease | ((pick & 8) != 0 ? qorcore::kPointerFromTouch : 0))};
            mouse->OnPointer(&kind);
            mouse->Update();

            qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
            player.Clear();
            player.Difficulty.Map = (pick & 16) != 0;
            player.Difficulty.Morph = (pick & 32) != 0;
            MapFuzzSaves(saves, player);

            auto logic = std::make_unique<CLogic>();
            logic->m_GamePart = part;
            g_pCurrentLogic = logic.get();
            CRecordingSceneLogic scene;
            qorgame::CTriangleObject3D zone;
            scene.panel.portalZone = &zone;

            std::wstring path;
            logic->GetResourcePath(path, 0, L"interface\\map\\map.xml", 2, false);
            auto mapWindow = std::make_unique<CMap>();
            mapWindow->Load(path.c_str(), CMap::kLoadFlags);
            mapWindow->Load(path.c_str(), CMap::kLoadFlags);

            std::vector<qorgame::SSosedInfo> changes = player.GetCurrentEpisode().SosedList;
            mapWindow->UndoLinks(changes);
            for (const qorgame::SSosedInfo& change : changes)
            {
                mapWindow->AddLink(change.Name, change.Param1, change.Param2);
                mapWindow->AddLink(change.Name, change.Param1, change.Param2);
                mapWindow->SetParentBack(change.Name, change.Param1);
            }
            mapWindow->RestoreSosedLinks(changes);
            mapWindow->ResetLocationNames();
            mapWindow->RefreshLocationStates();
            std::vector<std::wstring> names;
            for (const auto& location : mapWindow->m_vecLocations)
            {
                names.push_back(location->m_sName);
                names.push_back(location->m_sOpenAction);
            }
            for (const std::wstring& name : names)
            {
                std::wstring action;
                std::wstring target;
                mapWindow->ResolveLocationTarget(name, action, target, false);
                mapWindow->ResolveLocationTarget(name, action, target, true);
                mapWindow->FindLocationByOpenAction(name);
                mapWindow->SetLocationState(name, 2);
                mapWindow->RemoveLink(name, name);
                bool hasObject = false;
                bool active = false;
                int32_t type = 0;
                mapWindow->FindLocation(name, hasObject, active, type);
            }
            mapWindow->ToggleAllLocationsOpen();

            qorgame::CMouseCursor cursor;
            if (CMapPage* pages = mapWindow->m_pPage.get())
            {
                for (int32_t index = -1; index <= static_cast<int32_t>(pages->m_vecPages.size()); ++index)
                {
                    pages->SetPageHasActive(index);
                    pages->SetPagePlayerHere(index);
                    pages->SetPageHasMorph(index);
                    pages->SetPageHasCollection(index);
                }
                for (const std::wstring& name : names)
                {
                    pages->MarkArrowEnds(name);
                }
                pages->SetAlpha(0.5f, 0.25f);
                pages->Update(0.03f, &cursor);
                pages->Render(mapWindow->m_pMarkers.get());
                pages->RenderTopLists();
                pages->RenderArrows();
                pages->SelectPage(1);
                pages->SetWorldMatrix(qorgame::IdentityMatrix());
                pages->ResetPageFlags();
            }
            if (CMapGlobalIco* icons = mapWindow->m_pMarkers.get())
            {
                icons->Update(10.0f);
                icons->SetAlpha(0.5f);
                icons->RenderMorph(true, SMapDrawPlace());
                icons->RenderCollection(true, SMapDrawPlace());
                icons->RenderPlayer(SMapDrawPlace());
                icons->RenderLocationMarkers(true, true, true, SMapDrawPlace());
            }
            if (CHelpPage* legend = mapWindow->m_pHelpPage.get())
            {
                legend->UpdateButtons(0.03f, &cursor, false);
                legend->UpdateButtons(0.03f, &cursor, true);
                legend->SetTableAlpha(0.5f, 0.5f);
                legend->Render();
                legend->RenderTable(mapWindow->m_pMarkers.get());
            }
            mapWindow->ReLoadTexts();
            mapWindow->ReInit();
            mapWindow->ReInitChangeFov();
            mapWindow->ReInitOnChangeActiveTouch();
            mapWindow->UnLoad(0x10000);
            mapWindow->Release(0);
            mapWindow.reset();
            g_pCurrentLogic = nullptr;
            logic.reset();
            player.Clear();
        }
    }
    qorcore::GlobalMouseDestroy();
    qorcore::GlobalKeyboardDestroy();
    qorcore::GlobalGamepadDestroy();
    qorgame::GlobalScriptSystemDestroy();
    qorplatform::SetInputPlatform(nullptr);
    qorfuzz::EndInput();
    return 0;
}
