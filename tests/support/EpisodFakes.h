#pragma once
// Recording stand-ins around the episode (game/play/BaseEpisod.h): a scene of the logic's scene list whose calls from
// the episode write one journal line each, prefixed with the scene's name ("a OpenBack", "b RunActionPr
// a_global_ambient 0"), with the answers a test sets; and an episode whose operations that later subsystems fill in
// (runners, tasks, state changes, music) write journal lines and give the answers a test sets. Shared by the
// episode's tests and the level tests that need an episode.

#include <string>
#include <vector>

#include "play/BaseEpisod.h"
#include "scene/BaseLevel.h"

namespace qortest
{

inline std::wstring EpisodFakeFlag(bool value)
{
    return value ? L"1" : L"0";
}

class CRecordingEpisodLevel : public CBaseLevel
{
public:
    CRecordingEpisodLevel(const wchar_t* name, std::vector<std::wstring>* journal) : journal(journal) { SetName(name); }

    // Attaching keeps the link whatever the answer, as a scene that refuses after binding would.
    bool OpenBack(CSceneEpisodeLink* episode, CBaseBack* parent) override
    {
        m_pEpisode = episode;
        Note(L"OpenBack");
        return attaches;
    }
    bool OpenBackKeepSounds(CSceneEpisodeLink* episode, CBaseBack* parent) override
    {
        m_pEpisode = episode;
        Note(L"OpenBackKeepSounds");
        return attaches;
    }
    int32_t RunActionPr(const std::wstring& name, int32_t mode, const qorgame::SLogicAction* match, uint32_t mask,
                        qorgame::SLogicAction* out) override
    {
        Note(L"RunActionPr " + name + L" " + std::to_wstring(mode));
        return 1;
    }
    bool ReInit() override
    {
        Note(L"ReInit");
        return true;
    }
    bool ReInitOnChangeActiveTouch() override
    {
        Note(L"ReInitOnChangeActiveTouch");
        return true;
    }
    void SetRegionWindow(CSceneRegionWindowLink* window, bool flag) override
    {
        regionWindow = window;
        Note(L"SetRegionWindow " + EpisodFakeFlag(flag));
    }
    void SetWindowAfterPass(bool after) override { Note(L"SetWindowAfterPass " + EpisodFakeFlag(after)); }
    void SetZoomOrigin(float x, float y, float z) override
    {
        zoomOrigin = {x, y, z};
        Note(L"SetZoomOrigin");
    }
    void SetParentRegionName(const std::wstring& name) override { Note(L"SetParentRegionName " + name); }
    void StartRegionClosing(float delay) override { Note(L"StartRegionClosing"); }
    void SetSimpleTaskVisible(const std::wstring& group, const std::wstring& name, bool flag,
                              const std::wstring& effect, bool reload) override
    {
        Note(L"SetSimpleTaskVisible " + group + L" " + name + L" " + EpisodFakeFlag(flag) + L" [" + effect + L"] " +
             EpisodFakeFlag(reload));
    }
    void SetComplexTaskVisible(const std::wstring& group, const std::wstring& name, bool flag,
                               const std::wstring& effect, bool reload) override
    {
        Note(L"SetComplexTaskVisible " + group + L" " + name + L" " + EpisodFakeFlag(flag) + L" [" + effect + L"] " +
             EpisodFakeFlag(reload));
    }
    void SetObjectAndTriangleUpdate(const std::wstring& name, bool flag) override
    {
        Note(L"SetObjectAndTriangleUpdate " + name + L" " + EpisodFakeFlag(flag));
    }
    void SetObjectUpdateIn(const wchar_t* subScene, const std::wstring& name, bool value) override
    {
        Note(L"SetObjectUpdateIn [" + std::wstring(subScene) + L"] " + name + L" " + EpisodFakeFlag(value));
    }
    bool IsObjectVisibleIn(const wchar_t* subScene, const std::wstring& name) override
    {
        Note(L"IsObjectVisibleIn [" + std::wstring(subScene) + L"] " + name);
        return true;
    }
    void DecBeginCount(const std::wstring& name) override { Note(L"DecBeginCount [" + name + L"]"); }
    void DecActiveCount(const std::wstring& name) override { Note(L"DecActiveCount [" + name + L"]"); }

    // What the tests set.
    bool attaches = true;
    // What the episode handed over.
    CSceneRegionWindowLink* regionWindow = nullptr;
    qorgame::Vec3f zoomOrigin;
    std::vector<std::wstring>* journal;

private:
    void Note(const std::wstring& call)
    {
        if (journal != nullptr)
        {
            journal->push_back(std::wstring(GetName()) + L" " + call);
        }
    }
};

// The operations of later subsystems that the entry operations and the scene operations call: "RunAction a_init 0",
// "DelSimpleObject find CEVersion", "AddSimpleObject find CEVersion", "NextState", "GoToLevel b", "StopMusic 1 0".
class CRecordingEpisod : public CBaseEpisod
{
public:
    explicit CRecordingEpisod(std::vector<std::wstring>* journal) : journal(journal) {}

    bool RunAction(const std::wstring& name, int32_t mode, const qorgame::SLogicAction* match, uint32_t flags,
                   qorgame::SLogicAction* out) override
    {
        Note(L"RunAction " + name + L" " + std::to_wstring(mode));
        return true;
    }
    void AddSimpleObject(const std::wstring& group, const std::wstring& name, const std::wstring& text,
                         const std::wstring& word, bool alwaysPick, int32_t param) override
    {
        Note(L"AddSimpleObject " + group + L" " + name);
    }
    void DelSimpleObject(const std::wstring& group, const std::wstring& name) override
    {
        Note(L"DelSimpleObject " + group + L" " + name);
    }
    bool NextState() override
    {
        Note(L"NextState");
        return nextStateAnswer;
    }
    bool IsNoLevelPending() override { return noLevelPending; }
    bool IsLevelState() override { return levelState; }
    bool GoToLevel(const std::wstring& name) override
    {
        Note(L"GoToLevel " + name);
        return true;
    }
    void StopMusic(float fade, bool forget) override
    {
        Note(L"StopMusic " + std::to_wstring(static_cast<int>(fade)) + L" " + EpisodFakeFlag(forget));
    }
    using CBaseEpisod::StopMusic;

    // What the tests set.
    bool nextStateAnswer = true;
    bool noLevelPending = false;
    bool levelState = false;
    std::vector<std::wstring>* journal;

private:
    void Note(const std::wstring& call)
    {
        if (journal != nullptr)
        {
            journal->push_back(call);
        }
    }
};

// The episode as a dialogue's action handler: each of the three ways a dialogue runs an action writes one journal
// line, "RunAction a_cue 0 -1", "RunTopLevelAction a_dialog_end 0 -1", "RunActionEverywhere a_custom".
class CRecordingDialogEpisod : public CRecordingEpisod
{
public:
    using CRecordingEpisod::CRecordingEpisod;

    bool RunAction(const std::wstring& name, int32_t mode, const qorgame::SLogicAction* match, uint32_t flags,
                   qorgame::SLogicAction* out) override
    {
        journal->push_back(L"RunAction " + name + L" " + std::to_wstring(mode) + L" " +
                           std::to_wstring(static_cast<int32_t>(flags)));
        return true;
    }
    bool RunTopLevelAction(const std::wstring& name, int32_t mode, const qorgame::SLogicAction* match,
                           uint32_t flags, qorgame::SLogicAction* out) override
    {
        journal->push_back(L"RunTopLevelAction " + name + L" " + std::to_wstring(mode) + L" " +
                           std::to_wstring(static_cast<int32_t>(flags)));
        return true;
    }
    bool RunActionEverywhere(const std::wstring& name) override
    {
        journal->push_back(L"RunActionEverywhere " + name);
        return true;
    }
};

} // namespace qortest
