#pragma once
// What the map's search and window tests share, on top of the map fixture: a small location graph written as
// "map.xml" by the test, scenes that answer the map's queries with what the test sets, an episode whose top scene
// the test chooses, and a dialog manager that records its calls.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "MapFixture.h"
#include "dialogs/DialogManager.h"
#include "objects/MouseCursor.h"
#include "saves/InfoPlayer.h"
#include "support/EpisodFakes.h"

namespace maptest
{

// A scene that answers the map's queries; a link is usable when its portal is listed.
class CMapScene : public CBaseLevel
{
public:
    explicit CMapScene(const std::wstring& name) { SetName(name.c_str()); }
    bool FindHint(int32_t) override { return hint; }
    bool HasActiveMorph() override { return morph; }
    bool HasActiveCollectionItem() override { return collection; }
    bool HasLinkObject(const std::wstring& portal) override { return linkObjects.count(portal) != 0; }
    bool IsLinkUsable(const std::wstring& portal, const std::wstring&, const std::wstring&) override
    {
        return usable.count(portal) != 0;
    }
    bool IsAlwaysActive() override { return always; }
    int32_t CountFindableItems() override { return findable; }
    int32_t CountUsableItems() override { return 0; }
    int32_t CountMouseObjects(bool) override { return 0; }
    int32_t CountMorphObjects(bool) override { return 0; }
    int32_t CountCollectionObjects(bool) override { return 0; }
    bool IsOpenedForMapLocation() override { return !forLocation.empty(); }
    std::wstring GetMapLocationName() override { return forLocation; }

    bool hint = false;
    bool morph = false;
    bool collection = false;
    bool always = false;
    int32_t findable = 0;
    std::set<std::wstring> usable;
    std::set<std::wstring> linkObjects;
    std::wstring forLocation;
};

// Records "StartDialog <name> '<text>' <group>/<key>", "Stop 0", "ClearListEvent", "Render" and the alpha.
class CMapDialogs : public qorgame::CDialogManager
{
public:
    explicit CMapDialogs(std::vector<std::wstring>& journal) : journal(journal) {}
    bool StartDialog(const wchar_t* name, const wchar_t* text, qorgame::SInitInfoKeyText* key) override
    {
        journal.push_back(std::wstring(L"StartDialog ") + name + L" '" + (text != nullptr ? text : L"") + L"' " +
                          (key != nullptr ? std::wstring(key->m_KeyText) + L"/" + key->m_NameText : L"-"));
        return true;
    }
    void Stop(int32_t mode) override { journal.push_back(L"Stop " + std::to_wstring(mode)); }
    void ClearListEvent() override { journal.push_back(L"ClearListEvent"); }
    int32_t Update(float, qorgame::CMouseCursor*) override { return 0; }
    bool Render() override
    {
        journal.push_back(L"Dialogs Render");
        return true;
    }
    void SetAlpha(float value) override { alpha = value; }
    std::vector<std::wstring>& journal;
    float alpha = -1.0f;
};

class MapSceneTest : public MapTest
{
protected:
    // The map's models and the scenes go before the render system and the logic.
    void TearDown() override
    {
        map.Release(0);
        episode.vPtrActiveLevels.clear();
        scenes.clear();
        MapTest::TearDown();
    }
    // A level: its name, whether it is on the map, its page, its open action, its links {name, portal} and any
    // further items (written before the links, which a "ZeroLengthOfWay" must precede).
    struct SLevel
    {
        std::string name;
        bool inMap = true;
        int page = 1;
        std::string action;
        std::vector<std::pair<std::string, std::string>> links;
        std::string extra;
    };
    // Writes and loads the graph: every on-map level gets a default triangle "<name>_t" (the i-th at x = 10 i); the
    // page switcher holds `pages` pages.
    void LoadGraph(const std::vector<SLevel>& levels, int pages = 2)
    {
        std::string xml = "<DefTriLocations Name=\"_t\"/><PlayerTriLocations Name=\"_t\"/>";
        std::vector<std::string> triangles;
        for (const SLevel& level : levels)
        {
            xml += "<Level Name=\"" + level.name + "\"" +
                   (level.action.empty() ? "" : " AtionBackOpen=\"" + level.action + "\"") + ">";
            xml += std::string("<InMap Value=\"") + (level.inMap ? "1" : "0") + "\"/>";
            xml += "<NumPage Value=\"" + std::to_string(level.page) + "\"/>" + level.extra;
            for (const auto& [name, portal] : level.links)
            {
                xml += "<Sosed Name=\"" + name + "\" Portal=\"" + portal + "\"/>";
            }
            xml += "</Level>";
            if (level.inMap)
            {
                triangles.push_back(level.name + "_t");
            }
        }
        std::string page = "<Form Name=\"page\"><Component>";
        for (int i = 0; i < pages; ++i)
        {
            page += "<Page/>";
        }
        page += "</Component></Form>";
        WriteMeshes({}, triangles);
        WriteMapFiles(xml, "<Objects/>", "<Form Name=\"help\"/>", page);
        ASSERT_TRUE(LoadMap(map));
    }
    // The part's map-level list, and the states taken from it.
    void SetStates(const std::vector<std::pair<std::wstring, int32_t>>& states)
    {
        std::vector<qorgame::SMapLevel>& levels = qorgame::GetCurrentPlayer().GetCurrentEpisode().MapLevels;
        levels.clear();
        for (const auto& [name, state] : states)
        {
            levels.push_back({name, state});
        }
        map.RefreshLocationStates();
    }
    // The scene of a location, put in the map's scene table.
    CMapScene& Scene(const std::wstring& name)
    {
        std::unique_ptr<CMapScene>& scene = scenes[name];
        if (!scene)
        {
            scene = std::make_unique<CMapScene>(name + L".xml");
            map.m_mapScenes[name] = scene.get();
        }
        return *scene;
    }
    // The episode's top scene.
    void SetTop(const std::wstring& name)
    {
        episode.vPtrActiveLevels.assign(1, &Scene(name));
    }
    static qorgame::SEpisodeSaveInfo& Record() { return qorgame::GetCurrentPlayer().GetCurrentEpisode(); }
    SMapLocation& At(const std::wstring& name)
    {
        SMapLocation* location = map.GetLocation(name);
        EXPECT_NE(location, nullptr) << guitest::Narrow(name);
        return *location;
    }

    CMap map;
    std::vector<std::wstring> journal;
    qortest::CRecordingEpisod episode{&journal};
    std::map<std::wstring, std::unique_ptr<CMapScene>> scenes;
};

} // namespace maptest
