// The map: the input is, after one control byte, "map.xml", "map_anim.xml", "maphelptable.xml", "mappage.xml" and a
// save part (separated by zero bytes). The control byte picks the game part (bits 0 to 2, modulo 5), touch input
// (bit 3), the map option (bit 4) and the morph option (bit 5). The save part has one entry a line: "S name,neighbour,
// portal,value" a link change, "P location,parent" a parent, "L name,state" a map-level entry, "A scene,bits" a
// scene's answers (1 hint, 2 morph, 4 collection, 8 always active, 16 items to find, 32 every link usable, 64 every
// link object present, 128 opened for the location of that name), "I v,v,..." the frames of pointer input (v & 7 the
// left button's state, 8 Escape, 16 pad button 24 released). The control byte's bit 6 gives the player the map. The
// files go to the scratch folder's part folder with small model and pick files beside them. Over the null GPU layer
// the map loads twice, replays and undoes its links, edits them, refreshes its states, answers targets for every
// name, runs its pages, icons and legend, works out its flags and every route search with the scenes' answers, opens,
// takes the scripted frames with their drawing, closes, reloads its texts, re-initialises, unloads and is released.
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
#include "support/ShellWindowRun.h"
#include "support/EpisodFakes.h"
#include "support/SceneLinkFakes.h"

namespace
{

// A scene that answers the map's queries from its bits.
class CMapFuzzScene : public CBaseLevel
{
public:
    CMapFuzzScene(const std::wstring& name, uint32_t bits) : bits(bits), location(name)
    {
        SetName((name + L".xml").c_str());
    }
    bool FindHint(int32_t) override { return (bits & 1u) != 0; }
    bool HasActiveMorph() override { return (bits & 2u) != 0; }
    bool HasActiveCollectionItem() override { return (bits & 4u) != 0; }
    bool IsAlwaysActive() override { return (bits & 8u) != 0; }
    int32_t CountFindableItems() override { return (bits & 16u) != 0 ? 1 : 0; }
    int32_t CountUsableItems() override { return 0; }
    int32_t CountMouseObjects(bool) override { return 0; }
    int32_t CountMorphObjects(bool) override { return 0; }
    int32_t CountCollectionObjects(bool) override { return 0; }
    bool IsLinkUsable(const std::wstring&, const std::wstring&, const std::wstring&) override
    {
        return (bits & 32u) != 0;
    }
    bool HasLinkObject(const std::wstring&) override { return (bits & 64u) != 0; }
    bool IsOpenedForMapLocation() override { return (bits & 128u) != 0; }
    std::wstring GetMapLocationName() override { return location; }
    uint32_t bits;
    std::wstring location;
};

// The scenes and input frames of the save part.
struct SMapFuzzScript
{
    std::vector<std::pair<std::wstring, uint32_t>> scenes;
    std::vector<uint32_t> frames;
};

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
void MapFuzzSaves(const std::string& text, qorgame::SInfoPlayer& player, SMapFuzzScript& script)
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
        else if (line[0] == 'A' && script.scenes.size() < 64)
        {
            script.scenes.emplace_back(fields[0], static_cast<uint32_t>(number));
        }
        else if (line[0] == 'I')
        {
            for (const std::wstring& field : MapFuzzFields(line.substr(2)))
            {
                if (script.frames.size() < 64)
                {
                    script.frames.push_back(static_cast<uint32_t>(std::wcstol(field.c_str(), nullptr, 10)));
                }
            }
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
        models.push_back(qorfuzz::OneTriangleModel(name));
    }
    std::vector<qormeshwriter::SModelDesc> picks;
    for (const char* name : {"a_t", "a_pt", "b_t", "point"})
    {
        picks.push_back(qorfuzz::OneTriangleModel(name));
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
    qorfuzz::CShellWindowRun run((pick & 8) != 0);
    qorplatform::CInputPlatformNull& input = run.input;
    if (run.Ready())
    {
        qorcore::CBaseInputMouse* mouse = qorcore::CGlobalMouseGetInstance();
        qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
        player.Clear();
        player.Difficulty.Map = (pick & 16) != 0;
        player.Difficulty.Morph = (pick & 32) != 0;
        SMapFuzzScript script;
        MapFuzzSaves(saves, player, script);
        player.GetCurrentEpisode().MapEnabled = (pick & 64) != 0;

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
        // The flags and the route searches with the scenes' answers.
        std::vector<std::unique_ptr<CMapFuzzScene>> levels;
        std::vector<std::wstring> journal;
        qortest::CRecordingEpisod episode(&journal);
        for (const auto& [name, bits] : script.scenes)
        {
            levels.push_back(std::make_unique<CMapFuzzScene>(name, bits));
            mapWindow->GetSceneTable()[name] = levels.back().get();
        }
        if (!levels.empty())
        {
            episode.vPtrActiveLevels.push_back(levels.front().get());
        }
        mapWindow->UpdateLocations(&episode);
        for (const std::wstring& name : names)
        {
            mapWindow->HasReachableActiveLocation(name + L".xml");
            mapWindow->HasReachableHintLocation(name);
            std::vector<CBaseLevel*> reachable;
            mapWindow->CollectReachableScenes(name, reachable);
            mapWindow->HasPortalLink(name);
            if (const SMapLocation* location = mapWindow->GetLocation(name))
            {
                mapWindow->StoreCurrentLocation(location->m_sScenePath);
            }
        }
        for (int32_t flags : {1, 0x1000000, 0x2000000, 0})
        {
            mapWindow->FindNearestHintLocation(&episode, flags, false);
            mapWindow->FindNearestHintLocation(&episode, flags, true);
            mapWindow->GetHintDistance();
            mapWindow->GetHintSceneName();
            mapWindow->StartLocationHint();
            mapWindow->FindHintLocation(&episode, flags);
        }
        mapWindow->SetEpisod(&episode);
        mapWindow->SetHighlightTimes(-1.0f);
        mapWindow->UpdateLocations(&episode);

        // Opening, the scripted frames with their drawing, and closing.
        mapWindow->Open(-1);
        for (int step = 0; step < 100 && mapWindow->UpdateOpening(0.05f) == 0; ++step)
        {
            mapWindow->RenderMap();
        }
        qorcore::CBaseInputGamepad* pad = qorcore::CGlobalGamepadGetInstance();
        for (uint32_t frame : script.frames)
        {
            mouse->ClearStateButtons(true);
            mouse->Update();
            if ((frame & 7u) != 0)
            {
                mouse->SetStateButton(0, static_cast<int>(frame & 7u), true);
            }
            input.keys.fill(0);
            if ((frame & 8u) != 0)
            {
                input.keys[0x1B] = 0x80;
            }
            qorcore::CGlobalKeyboardGetInstance()->PreCallbacksUpdate();
            qorcore::CGlobalKeyboardGetInstance()->Update();
            pad->ClearStateButtons(true);
            if ((frame & 16u) != 0)
            {
                pad->SetStateButton(24, 4, true);
            }
            const int32_t closing = mapWindow->Update(0.05f, &cursor);
            mapWindow->RenderMap();
            if (closing != 0)
            {
                break;
            }
        }
        mapWindow->Close();
        for (int step = 0; step < 100 && mapWindow->UpdateClosing(0.05f) == 0; ++step)
        {
            mapWindow->RenderMap();
        }
        mapWindow->GetChosenAction();
        mapWindow->ClearChosenAction();
        mapWindow->GetSceneTable().clear();
        episode.vPtrActiveLevels.clear();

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
    return 0;
}
