#pragma once
// The executor's verbs on flow, sounds and game state: a scene whose operations of other groups write journal
// lines into the recording logic's journal, the recording episode, logic and windows, a fresh profile and game-wide
// values, and a short way to write a record.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DebugLog.h"
#include "logic/LogicGlobals.h"
#include "saves/InfoPlayer.h"
#include "scene/BaseBack.h"
#include "support/SceneLinkFakes.h"

namespace scenestate
{

// The verbs the tests write.
constexpr int32_t kVisible = qorgame::LOGIC_VERB_VISIBLE;
constexpr int32_t kOpen = qorgame::LOGIC_VERB_OPEN;
constexpr int32_t kAdd = qorgame::LOGIC_VERB_ADD;
constexpr int32_t kDelete = qorgame::LOGIC_VERB_DELETE;
constexpr int32_t kRun = qorgame::LOGIC_VERB_RUN;
constexpr int32_t kCursor = qorgame::LOGIC_VERB_CURSOR;
constexpr int32_t kStop = qorgame::LOGIC_VERB_STOP;
constexpr int32_t kClose = qorgame::LOGIC_VERB_CLOSE;

inline std::wstring StateNumber(float value)
{
    std::wstring text = std::to_wstring(value);
    text.erase(text.find_last_not_of(L'0') + 1);
    if (!text.empty() && text.back() == L'.')
    {
        text.pop_back();
    }
    return text;
}

// The lines of a journal that start with the prefix, in order.
inline std::vector<std::wstring> StateLinesOf(const std::vector<std::wstring>& journal, const std::wstring& prefix)
{
    std::vector<std::wstring> out;
    for (const std::wstring& line : journal)
    {
        if (line.compare(0, prefix.size(), prefix) == 0)
        {
            out.push_back(line);
        }
    }
    return out;
}

class CStateBack : public CBaseBack
{
public:
    explicit CStateBack(std::vector<std::wstring>& journal) : m_journal(journal) { SetName(L"e3back_7.xml"); }

    void PushEvent(int32_t code, bool skip) override { Note(L"PushEvent " + std::to_wstring(code)); }
    void DecBeginCount(const std::wstring& name) override { Note(L"DecBeginCount '" + name + L"'"); }
    void DecActiveCount(const std::wstring& name) override { Note(L"DecActiveCount '" + name + L"'"); }
    int32_t RunActionPr(const std::wstring& name, int32_t mode, const qorgame::SLogicAction*, uint32_t,
                        qorgame::SLogicAction*) override
    {
        Note(L"RunActionPr " + name + L" " + std::to_wstring(mode));
        return runResult;
    }
    bool RunActionInBackPr(const wchar_t* backName, const std::wstring& name, int32_t mode,
                           const qorgame::SLogicAction*, uint32_t, qorgame::SLogicAction*) override
    {
        Note(L"RunActionInBackPr " + std::wstring(backName) + L" " + name + L" " + std::to_wstring(mode));
        return runResult != 0;
    }
    int32_t ClickComplexPiece(int32_t index, const wchar_t* group, const wchar_t* item) override
    {
        Note(L"ClickComplexPiece " + std::to_wstring(index) + L" " + group + L" '" + item + L"'");
        return 0;
    }
    void CustomMoving(const std::wstring& name, const std::wstring& fromName, const std::wstring& toName,
                      float duration, float fadePoint, float endScale, int32_t mode) override
    {
        Note(L"CustomMoving " + name + L" " + fromName + L" " + toName + L" " + StateNumber(duration) + L" " +
             StateNumber(fadePoint) + L" " + StateNumber(endScale) + L" " + std::to_wstring(mode));
    }
    void PlaySound(const std::wstring& name, float volume, float fadeIn, bool restart) override
    {
        Note(L"PlaySound " + name + L" " + StateNumber(volume) + L" " + StateNumber(fadeIn) +
             (restart ? L" 1" : L" 0"));
    }
    void AddAmbientSound(const std::wstring& name, float volume, float delay, bool random, float fadeIn,
                         float fadeOut) override
    {
        Note(L"AddAmbientSound " + name + L" " + StateNumber(volume) + L" " + StateNumber(delay) +
             (random ? L" 1 " : L" 0 ") + StateNumber(fadeIn) + L" " + StateNumber(fadeOut));
    }
    void AddSecondAmbientSound(const std::wstring& name, float volume, float delay, bool random, float fadeIn,
                               float fadeOut) override
    {
        Note(L"AddSecondAmbientSound " + name + L" " + StateNumber(volume) + L" " + StateNumber(delay) +
             (random ? L" 1 " : L" 0 ") + StateNumber(fadeIn) + L" " + StateNumber(fadeOut));
    }
    void DelAmbientSound(const std::wstring& name, float fadeOut) override
    {
        Note(L"DelAmbientSound " + name + L" " + StateNumber(fadeOut));
    }
    void DelSecondAmbientSound(const std::wstring& name, float fadeOut) override
    {
        Note(L"DelSecondAmbientSound " + name + L" " + StateNumber(fadeOut));
    }
    void SetNamedValue(const std::wstring& name, float value) override
    {
        Note(L"SetNamedValue " + name + L" " + StateNumber(value));
    }
    void RemoveNamedValue(const std::wstring& name) override { Note(L"RemoveNamedValue " + name); }
    void ClearTip(bool stopDialog) override { Note(stopDialog ? L"ClearTip 1" : L"ClearTip 0"); }
    void ShowTips(const std::wstring& key) override { Note(L"ShowTips " + key); }
    void ShowTextTip(const std::wstring& key, const std::wstring& group, const std::wstring& dialog) override
    {
        Note(L"ShowTextTip " + key + L" " + group + L" '" + dialog + L"'");
    }
    void SetVerticalScroll(float position, bool immediate) override
    {
        Note(L"SetVerticalScroll " + StateNumber(position) + (immediate ? L" 1" : L" 0"));
    }
    void FitToScreenHeight(float height, bool keepWidth) override
    {
        Note(L"FitToScreenHeight " + StateNumber(height) + (keepWidth ? L" 1" : L" 0"));
    }
    void UpdateWorldMatrix() override { Note(L"UpdateWorldMatrix"); }
    void SetObjectVisible(const std::wstring& name, bool flag, const std::wstring& effect, bool reload) override
    {
        Note(L"SetObjectVisible " + name + (flag ? L" 1 '" : L" 0 '") + effect + (reload ? L"' 1" : L"' 0"));
    }
    void SetObjectVisibleIn(const wchar_t* subScene, const std::wstring& name, bool flag, const std::wstring& effect,
                            bool reload) override
    {
        Note(L"SetObjectVisibleIn " + std::wstring(subScene) + L" " + name + (flag ? L" 1 '" : L" 0 '") + effect +
             (reload ? L"' 1" : L"' 0"));
    }

    // Appends a record with its names in the maps and the (unowned) objects; answers its index.
    int32_t Add(const std::wstring& model, const std::wstring& triangle, qorgame::CBaseObject* modelObject = nullptr,
                qorgame::CBaseObject* triangleObject = nullptr)
    {
        SBackObject record;
        record.m_sNameModel = model;
        record.m_sTriangleModel = triangle;
        record.m_pModel = modelObject;
        record.m_pTriangle = triangleObject;
        const int32_t index = static_cast<int32_t>(m_arObjects.size());
        if (!model.empty())
        {
            m_mapModels.emplace(model, index);
        }
        if (!triangle.empty())
        {
            m_mapTriangles.emplace(triangle, index);
        }
        m_arObjects.push_back(record);
        return index;
    }
    // The records hold objects the test owns.
    ~CStateBack() override
    {
        for (SBackObject& record : m_arObjects)
        {
            record.m_pModel = nullptr;
            record.m_pTriangle = nullptr;
        }
    }

    // What the tests set: the answer of the scene's own runs.
    int32_t runResult = 1;

private:
    void Note(const std::wstring& line) { m_journal.push_back(line); }
    std::vector<std::wstring>& m_journal;
};

// A record of that verb and target with its texts; the numbers are set by the test.
inline qorgame::SLogicAction StateRecord(int32_t verb, int32_t type, const std::wstring& par1 = L"",
                                         const std::wstring& par2 = L"", const std::wstring& par3 = L"",
                                         const std::wstring& par4 = L"", const std::wstring& par5 = L"")
{
    qorgame::SLogicAction action;
    action.verb = verb;
    action.type = type;
    action.par1 = par1;
    action.par2 = par2;
    action.par3 = par3;
    action.par4 = par4;
    action.par5 = par5;
    return action;
}

class SceneStateTest : public ::testing::Test
{
protected:
    SceneStateTest() : back(logic.journal) { back.m_pEpisode = &episode; }
    void SetUp() override
    {
        qorgame::GetCurrentPlayer().Clear();
        ResetGameValues();
    }
    void TearDown() override
    {
        qorgame::GetCurrentPlayer().Clear();
        ResetGameValues();
    }
    static void ResetGameValues()
    {
        qorgame::DebugSkipMode = 0;
        qorgame::GameSpeed = 1.0f;
        qorgame::MiniGameTime = 0.0f;
        qorgame::MiniGameSkipped = 0;
        qorgame::MiniGameStreak = 0;
        qorgame::MiniGameSkipMark1 = 0;
        qorgame::MiniGameSkipMark2 = 0;
        qorgame::UnsavedChanges = 0;
        qorgame::SaveRequested = false;
    }
    static qorgame::SEpisodeSaveInfo& Slot() { return qorgame::GetCurrentPlayer().GetCurrentEpisode(); }
    bool Run(qorgame::SLogicAction action, int32_t mode = 0) { return back.ExecuteStateAction(action, mode); }
    // The journal from here on.
    std::vector<std::wstring> Take()
    {
        std::vector<std::wstring> lines;
        lines.swap(logic.journal);
        return lines;
    }
    std::vector<std::wstring> TakeCalls()
    {
        std::vector<std::wstring> lines;
        lines.swap(episode.calls);
        return lines;
    }

    CRecordingSceneLogicWithWindows logic;
    CRecordingSceneEpisode episode;
    CStateBack back;
};

} // namespace scenestate
