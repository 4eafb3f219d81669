#pragma once
// A level for the tests of the level's runner, executor, commands and hints: the operations of other groups these
// reach (the hook, pointing, tips, region closing, the event queue, the click query, the base's scene search and the
// delayed-work check) write one line each into the fake logic's journal, so their order with the panel's and map's
// calls shows. The fixture installs the fake game logic and an episode, empties the current profile and seeds the
// generator; groups are put into the current slot's action tables under the level's name.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/DebugLog.h"
#include "core/Random.h"
#include "logic/LogicAction.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "saves/InfoPlayer.h"
#include "scene/BaseLevel.h"
#include "support/SceneLinkFakes.h"

namespace lvlacttest
{

class CLvlTestLevel : public CBaseLevel
{
public:
    explicit CLvlTestLevel(std::vector<std::wstring>& journal) : journal(journal) { SetName(L"e8back_5.xml"); }

    // The executor: with spy set each record writes "exec <par1> <mode>" and answers true; a record whose par1 is
    // "reenter" runs the action named in par2 first.
    bool ExecuteAction(qorgame::SLogicAction& action, int32_t mode, bool rollDelay) override
    {
        if (action.par1 == L"reenter")
        {
            RunAction(action.par2, 0, nullptr, 0xffffffffu, nullptr);
        }
        if (spy)
        {
            journal.push_back(L"exec " + action.par1 + L" " + std::to_wstring(mode));
            return true;
        }
        return CBaseLevel::ExecuteAction(action, mode, rollDelay);
    }
    bool OnAction(const std::wstring& name, int32_t mode) override
    {
        journal.push_back(L"hook " + name + L" " + std::to_wstring(mode));
        return hookResult;
    }
    void PointHintAt(int32_t index, qorgame::CBaseObject* model, int32_t pointer, bool clearPointers) override
    {
        journal.push_back(L"PointHintAt " + m_arObjects[static_cast<size_t>(index)].m_sNameModel + L" " +
                          std::to_wstring(pointer) + (model != nullptr ? L" model" : L""));
    }
    void ShowTextTip(const std::wstring& key, const std::wstring& group, const std::wstring& dialog) override
    {
        journal.push_back(L"ShowTextTip " + key + L" " + group);
    }
    void StartRegionClosing(float delay) override { journal.push_back(L"StartRegionClosing"); }
    void PushEvent(int32_t code, bool skip) override
    {
        journal.push_back(L"PushEvent " + std::to_wstring(code));
        m_arEvents.push_back(code);
    }
    void AddSceneItems() override { journal.push_back(L"AddSceneItems"); }
    bool RunDeveloperCommand(const std::wstring& command) override
    {
        journal.push_back(L"RunDeveloperCommand " + command);
        return CBaseLevel::RunDeveloperCommand(command);
    }
    // The click query: refused records fail, so do items in refusedItems; a query for a Run record holds only on
    // records in runRecords.
    bool QueryClickObject(int32_t index, const wchar_t* kind, const wchar_t* group, const wchar_t* item,
                          const qorgame::SLogicAction* match, uint32_t mask, qorgame::SLogicAction* out) override
    {
        if (refused.count(index) != 0 || (item != nullptr && refusedItems.count(item) != 0))
        {
            return false;
        }
        return match == nullptr || runRecords.count(index) != 0;
    }
    int32_t FindSceneHint(int32_t flags) override
    {
        journal.push_back(L"FindSceneHint");
        return sceneHint;
    }
    bool AreTimedActionsCovered() override { return covered; }

    // A record with a model and, when named, a pick mesh at (x, 0, z); both belong to the scene.
    int32_t AddRecord(const std::wstring& model, const std::wstring& triangle = L"", float x = 0.0f, float z = 0.0f)
    {
        SBackObject record;
        record.m_sNameModel = model;
        record.m_sTriangleModel = triangle;
        const int32_t index = static_cast<int32_t>(m_arObjects.size());
        if (!model.empty())
        {
            auto* object = new qorgame::CStaticObject3D();
            object->SetName(model.c_str());
            record.m_pModel = object;
            m_mapModels.emplace(model, index);
        }
        if (!triangle.empty())
        {
            auto* zone = new qorgame::CTriangleObject3D();
            zone->SetName(triangle.c_str());
            zone->SetPosition3D(qorgame::Vec3f(x, 0.0f, z));
            record.m_pTriangle = zone;
            m_mapTriangles.emplace(triangle, index);
        }
        m_arObjects.push_back(record);
        return index;
    }
    // An entry of a kind on a new record named kind_name, with its logic value (none when value is -1) and text.
    int32_t AddEntry(const std::wstring& kind, const std::wstring& name, int32_t value = 1,
                     const std::wstring& text = L"")
    {
        const int32_t index = AddRecord(kind + L"_" + name);
        m_mapInfo[kind].push_back({name, index, -1});
        if (value != -1)
        {
            qorgame::SLogicValue record;
            record.Name = name;
            record.value = value;
            record.text = text;
            qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo.PutValue(kind, record);
        }
        return index;
    }

    std::vector<std::wstring>& journal;
    bool spy = false;
    bool hookResult = true;
    std::set<int32_t> refused;
    std::set<std::wstring> refusedItems;
    std::set<int32_t> runRecords;
    int32_t sceneHint = 0;
    bool covered = true;
};

class LevelActionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qorcore::InitAllDebugSystemForConsole();
        qorgame::GetCurrentPlayer().Clear();
        qorcore::SeedRand(11);
        level.m_pEpisode = &episode;
    }
    void TearDown() override { qorgame::GetCurrentPlayer().Clear(); }

    // The level's group of that name in the current slot's tables.
    qorgame::SLogicActionGroup& Put(const std::wstring& name, const qorgame::SLogicActionGroup& group)
    {
        auto& actions = qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo.tables.backs[L"e8back_5.xml"].actions;
        actions[name] = group;
        actions[name].Name = name;
        return actions[name];
    }
    std::vector<std::wstring>& Journal() { return logic.journal; }

    CRecordingSceneLogic logic;
    CRecordingSceneEpisode episode;
    CLvlTestLevel level{logic.journal};
    CRecordingScenePanel& panel = logic.panel;
    CRecordingSceneMap& map = logic.map;
};

// A record of the logic.
inline qorgame::SLogicAction LvlTestRecord(const std::wstring& par1, int32_t verb = qorgame::LOGIC_VERB_VISIBLE,
                                           int32_t type = 1)
{
    qorgame::SLogicAction record;
    record.verb = verb;
    record.type = type;
    record.par1 = par1;
    return record;
}

// The seed after which the generator's next value is `value`.
inline unsigned LvlTestSeedFor(int value)
{
    for (unsigned seed = 0;; ++seed)
    {
        qorcore::SeedRand(seed);
        if (qorcore::Rand() == value)
        {
            return seed;
        }
    }
}

inline std::wstring LvlTestJoin(const std::vector<std::wstring>& lines)
{
    std::wstring text;
    for (const std::wstring& line : lines)
    {
        text += line + L" | ";
    }
    return text;
}

} // namespace lvlacttest
