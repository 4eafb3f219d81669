#pragma once
// A scene for the tests of hints, tips, glows and developer commands: the operations of other groups that these
// call (the click query, the event queue, the scroll, sounds and the pointer dispatch) write one journal line each,
// into the same journal as the fake panel; records are added with placed models and entered in the logic info
// with their logic values. The fixture installs the fake game logic and an episode, empties the current profile
// and seeds the generator.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "core/DebugLog.h"
#include "core/Random.h"
#include "dialogs/DialogManager.h"
#include "logic/LogicGlobals.h"
#include "objects/BaseGeometryObject.h"
#include "saves/InfoPlayer.h"
#include "scene/BaseBack.h"
#include "support/SceneLinkFakes.h"

namespace hintstest
{

inline std::wstring HintNumber(float value)
{
    // Adding 0 turns -0 into 0.
    std::wstring text = std::to_wstring(value + 0.0f);
    text.erase(text.find_last_not_of(L'0') + 1);
    if (!text.empty() && text.back() == L'.')
    {
        text.pop_back();
    }
    return text;
}

class CHintBack : public CBaseBack
{
public:
    explicit CHintBack(std::vector<std::wstring>& journal) : journal(journal) {}

    bool QueryClickObject(int32_t index, const wchar_t* kind, const wchar_t* group, const wchar_t* item,
                          const qorgame::SLogicAction* match, uint32_t mask, qorgame::SLogicAction* out) override
    {
        return refused.count(index) == 0;
    }
    void PushEvent(int32_t code, bool skip) override
    {
        journal.push_back(L"PushEvent " + std::to_wstring(code));
        m_arEvents.push_back(code);
    }
    void PopEvent(bool skip) override
    {
        journal.push_back(L"PopEvent");
        if (!m_arEvents.empty())
        {
            m_arEvents.erase(m_arEvents.begin());
        }
    }
    void SetVerticalScroll(float position, bool immediate) override
    {
        journal.push_back(L"SetVerticalScroll " + HintNumber(position));
    }
    void PlaySound(const std::wstring& name, float volume, float fadeIn, bool restart) override
    {
        journal.push_back(L"PlaySound " + name);
    }
    int32_t FindLevelHint(int32_t flags) override
    {
        journal.push_back(L"FindLevelHint " + std::to_wstring(flags));
        return levelHint;
    }
    uint32_t DispatchPointer(int32_t index, int32_t clicked, qorgame::CMouseCursor* cursor) override
    {
        journal.push_back(L"DispatchPointer " + std::to_wstring(index) + L" " + std::to_wstring(clicked));
        return 0;
    }

    // A record whose model (a placed geometry object named after the record) stands at the point; the fake panel
    // names hint pointers shown there by the model's name.
    int32_t AddPlaced(const std::wstring& name, const Vec3f& at, CRecordingScenePanel* panel = nullptr)
    {
        SBackObject record;
        record.m_sNameModel = name;
        auto* model = new scenetest::CTrackedObject(name.c_str(), nullptr);
        model->SetPosition3D(at);
        owned.emplace_back(model);
        record.m_pModel = model;
        const int32_t index = static_cast<int32_t>(m_arObjects.size());
        m_mapModels.emplace(name, index);
        m_arObjects.push_back(record);
        if (panel != nullptr)
        {
            panel->pointNames.emplace_back(at, name);
        }
        return index;
    }
    // A record of the group's logic info with that logic value (none when value is -1).
    int32_t AddInfo(const std::wstring& group, const std::wstring& name, int32_t value, CRecordingScenePanel* panel,
                    const std::wstring& record = L"")
    {
        const std::wstring model = record.empty() ? group + L"_" + name : record;
        const int32_t index =
            AddPlaced(model, Vec3f(static_cast<float>(m_arObjects.size()) * 10.0f, 0.0f, 0.0f), panel);
        m_mapInfo[group].push_back({name, index, -1});
        if (value != -1)
        {
            qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo.SetValue(group, name, value);
        }
        return index;
    }

    std::vector<std::wstring>& journal;
    // Records whose click query fails; the level's own search's answer.
    std::set<int32_t> refused;
    int32_t levelHint = 0;
    std::vector<std::unique_ptr<qorgame::CBaseObject>> owned;

    ~CHintBack() override
    {
        // The objects belong to the test, not to the scene.
        for (SBackObject& record : m_arObjects)
        {
            record.m_pModel = nullptr;
            record.m_pTriangle = nullptr;
        }
    }
};

// A hint menu that writes into the scene's journal, so the order of its calls and the events shows.
class CHintMenuToJournal : public CRecordingSceneHintMenu
{
public:
    explicit CHintMenuToJournal(std::vector<std::wstring>& journal) : journal(journal) {}
    uint32_t Update(float seconds, qorgame::CMouseCursor* cursor) override
    {
        journal.push_back(L"Update");
        return finished ? 0x80u | 2u | 1u : 1u;
    }
    void Render() override { journal.push_back(L"Render"); }
    void ClearDisplayQueue() override { journal.push_back(L"ClearDisplayQueue"); }
    void CloseMessageBox() override { journal.push_back(L"CloseMessageBox"); }
    void SetShown(bool shown) override { journal.push_back(shown ? L"SetShown 1" : L"SetShown 0"); }

    std::vector<std::wstring>& journal;
};

// A dialog manager that records what the tips ask of it.
class CHintDialogs : public qorgame::CDialogManager
{
public:
    explicit CHintDialogs(std::vector<std::wstring>& journal) : journal(journal) {}
    bool StartDialog(const wchar_t* name, const wchar_t* text, qorgame::SInitInfoKeyText* key) override
    {
        std::wstring line = std::wstring(L"StartDialog ") + name + L" '" + (text != nullptr ? text : L"(null)") + L"'";
        if (key != nullptr)
        {
            line += std::wstring(L" ") + key->m_KeyText + L"/" + key->m_NameText;
        }
        journal.push_back(line);
        return true;
    }
    void Stop(int32_t mode) override { journal.push_back(L"Stop " + std::to_wstring(mode)); }
    void ClearListEvent() override { journal.push_back(L"ClearListEvent"); }

    std::vector<std::wstring>& journal;
};

class HintSceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qorcore::InitAllDebugSystemForConsole();
        qorgame::GetCurrentPlayer().Clear();
        qorgame::DebugSkipMode = 0;
        qorcore::SeedRand(7);
        back.m_pEpisode = &episode;
        // Hints may scroll.
        back.m_bScrollLock = 0;
        logic.dialogManager = &dialogs;
    }
    void TearDown() override
    {
        qorgame::GetCurrentPlayer().Clear();
        qorgame::DebugSkipMode = 0;
    }

    // The fake logic's journal, which the panel shares.
    std::vector<std::wstring>& Journal() { return logic.journal; }

    CRecordingSceneLogic logic;
    CRecordingSceneEpisode episode;
    CHintBack back{logic.journal};
    CHintDialogs dialogs{logic.journal};
    CRecordingScenePanel& panel = logic.panel;
};

} // namespace hintstest
