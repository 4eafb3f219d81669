#pragma once
// Recording stand-ins around the episode (game/play/BaseEpisod.h): a scene of the logic's scene list whose calls from
// the episode write one journal line each, prefixed with the scene's name ("a OpenBack", "b RunActionPr
// a_global_ambient 0"), with the answers a test sets; and an episode whose operations that later subsystems fill in
// (runners, tasks, state changes, music) write journal lines and give the answers a test sets. Shared by the
// episode's tests and the level tests that need an episode.

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "play/BaseEpisod.h"
#include "scene/BaseLevel.h"
#include "scene/BaseRolik.h"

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
    void ClickGamepadHighlight() override { Note(L"ClickGamepadHighlight"); }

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

// A scene for the episode's runners and task operations: each call writes one journal line prefixed with the
// scene's name ("a RunAction a_x 8", "a RunActionInBack [r] a_x 0", "a ActivateInfoObject find key [camera] 0",
// "a SolveComplexObject push box", "a TakePiece push box 2", "a BuildTaskElements push box", "a ShowItemMenu key 1 2
// 3"); the runners answer `runs`, HasAction the names of `actions`, and BuildTaskElements adds the pieces listed
// under the task's name.
class CRecordingActionLevel : public CRecordingEpisodLevel
{
public:
    using CRecordingEpisodLevel::CRecordingEpisodLevel;

    bool RunAction(const std::wstring& name, int32_t mode, const qorgame::SLogicAction* match, uint32_t mask,
                   qorgame::SLogicAction* out) override
    {
        Write(L"RunAction " + name + L" " + std::to_wstring(mode));
        return runs;
    }
    bool RunActionInBack(const wchar_t* backName, const std::wstring& name, int32_t mode,
                         const qorgame::SLogicAction* match, uint32_t mask, qorgame::SLogicAction* out) override
    {
        Write(L"RunActionInBack [" + std::wstring(backName) + L"] " + name + L" " + std::to_wstring(mode));
        return runs;
    }
    bool RunActionInBackPr(const wchar_t* backName, const std::wstring& name, int32_t mode,
                           const qorgame::SLogicAction* match, uint32_t mask, qorgame::SLogicAction* out) override
    {
        Write(L"RunActionInBackPr [" + std::wstring(backName) + L"] " + name + L" " + std::to_wstring(mode));
        return runs;
    }
    bool HasAction(const std::wstring& name) override
    {
        for (const std::wstring& known : actions)
        {
            if (known == name)
            {
                return true;
            }
        }
        return false;
    }
    void ActivateInfoObject(const std::wstring& group, const std::wstring& name, const wchar_t* extra,
                            bool activateFlag) override
    {
        Write(L"ActivateInfoObject " + group + L" " + name + L" [" + std::wstring(extra != nullptr ? extra : L"") +
              L"] " + EpisodFakeFlag(activateFlag));
    }
    void ActivateComplexObject(const std::wstring& group, const std::wstring& name, const wchar_t* extra,
                               bool activateFlag) override
    {
        Write(L"ActivateComplexObject " + group + L" " + name + L" [" + std::wstring(extra != nullptr ? extra : L"") +
              L"] " + EpisodFakeFlag(activateFlag));
    }
    void SolveInfoObject(const std::wstring& group, const std::wstring& name) override
    {
        Write(L"SolveInfoObject " + group + L" " + name);
    }
    void SolveComplexObject(const std::wstring& group, const std::wstring& name) override
    {
        Write(L"SolveComplexObject " + group + L" " + name);
    }
    void TakePiece(const std::wstring& group, const std::wstring& name, int32_t num) override
    {
        Write(L"TakePiece " + group + L" " + name + L" " + std::to_wstring(num));
    }
    void BuildTaskElements(const std::wstring& group, qorgame::SLogicSadanie& task) override
    {
        Write(L"BuildTaskElements " + group + L" " + task.Name);
        for (const auto& entry : pieces)
        {
            if (entry.first != task.Name)
            {
                continue;
            }
            for (int32_t number : entry.second)
            {
                qorgame::SLogicSadanieKusok piece;
                piece.number = number;
                piece.active = true;
                task.kuski.push_back(piece);
            }
        }
    }
    bool ShowItemMenu(const std::wstring& item, bool now, int32_t x, int32_t y) override
    {
        Write(L"ShowItemMenu " + item + L" " + EpisodFakeFlag(now) + L" " + std::to_wstring(x) + L" " +
              std::to_wstring(y));
        return true;
    }

    // What the tests set.
    bool runs = true;
    std::vector<std::wstring> actions;
    std::vector<std::pair<std::wstring, std::vector<int32_t>>> pieces;

private:
    void Write(const std::wstring& call)
    {
        if (journal != nullptr)
        {
            journal->push_back(std::wstring(GetName()) + L" " + call);
        }
    }
};

// The episode with its own runners, executor and task operations, and recording stand-ins for the operations of
// the states, hints and sounds that those reach: "GoToLevel b", "SetTempRolik intro", "AddSound s 0.5 1 1",
// "AddAmbientSound s 1 2 0 3 4", "AddGlobalAmbientSound s ...", "DelAmbientSound s 2", "DelGlobalAmbientSound s 2",
// "PlayMusic m", "StopMusic 2 1", "AddMusic m", "AddLoopSound l", "SetMusicVolume 0.5 2", "ResetLevelInput b".
// IsLevelState follows iState as the states will (1 to 3, 7 to 9, 12 to 24).
class CRecordingActionsEpisod : public CBaseEpisod
{
public:
    explicit CRecordingActionsEpisod(std::vector<std::wstring>* journal) : journal(journal) {}

    bool IsLevelState() override
    {
        return (iState >= 1 && iState <= 3) || (iState >= 7 && iState <= 9) || (iState >= 12 && iState <= 24);
    }
    bool GoToLevel(const std::wstring& name) override
    {
        Write(L"GoToLevel " + name);
        return true;
    }
    void SetTempRolik(const std::wstring& name, bool unused, bool music) override { Write(L"SetTempRolik " + name); }
    void AddSound(const std::wstring& name, float volume, float fadeIn, bool restart) override
    {
        Write(L"AddSound " + name + L" " + Number(volume) + L" " + Number(fadeIn) + L" " + EpisodFakeFlag(restart));
    }
    void AddAmbientSound(const std::wstring& name, float volume, float delay, bool random, float fadeIn,
                         float fadeOut) override
    {
        Write(L"AddAmbientSound " + name + L" " + Number(volume) + L" " + Number(delay) + L" " +
              EpisodFakeFlag(random) + L" " + Number(fadeIn) + L" " + Number(fadeOut));
    }
    void AddGlobalAmbientSound(const std::wstring& name, float volume, float delay, bool random, float fadeIn,
                               float fadeOut) override
    {
        Write(L"AddGlobalAmbientSound " + name + L" " + Number(volume) + L" " + Number(delay) + L" " +
              EpisodFakeFlag(random) + L" " + Number(fadeIn) + L" " + Number(fadeOut));
    }
    void DelAmbientSound(const std::wstring& name, float fade) override
    {
        Write(L"DelAmbientSound " + name + L" " + Number(fade));
    }
    void DelGlobalAmbientSound(const std::wstring& name, float fade) override
    {
        Write(L"DelGlobalAmbientSound " + name + L" " + Number(fade));
    }
    void PlayMusic(const std::wstring& name) override { Write(L"PlayMusic " + name); }
    void StopMusic(float fade, bool forget) override
    {
        Write(L"StopMusic " + Number(fade) + L" " + EpisodFakeFlag(forget));
    }
    using CBaseEpisod::StopMusic;
    void AddMusic(const std::wstring& name) override { Write(L"AddMusic " + name); }
    void AddLoopSound(const std::wstring& name) override { Write(L"AddLoopSound " + name); }
    void SetMusicVolume(float volume, float time) override
    {
        Write(L"SetMusicVolume " + Number(volume) + L" " + Number(time));
    }
    void ResetLevelInput(const std::wstring& name) override { Write(L"ResetLevelInput " + name); }

    std::vector<std::wstring>* journal;

protected:
    void Write(const std::wstring& call)
    {
        if (journal != nullptr)
        {
            journal->push_back(call);
        }
    }
    static std::wstring Number(float value)
    {
        wchar_t text[32];
        std::swprintf(text, 32, L"%g", static_cast<double>(value));
        return text;
    }
};

// A scene that also records what the episode's state changes, pauses and sounds ask of it ("a Load 1",
// "a StartBack 9", "a BeginSceneWithReturn b 1", "a UnLoad 65537", "a CloseBack 1", "a StopAmbientSounds",
// "a UpdateActive 1.5", "a OnPauseBack"), with the answers a test sets.
class CRecordingStateLevel : public CRecordingEpisodLevel
{
public:
    using CRecordingEpisodLevel::CRecordingEpisodLevel;

    bool Load(uint32_t flags) override
    {
        Write(L"Load " + std::to_wstring(flags));
        return true;
    }
    bool UnLoad(uint32_t flags) override
    {
        Write(L"UnLoad " + std::to_wstring(flags));
        return true;
    }
    bool StartBack(int32_t flags) override
    {
        Write(L"StartBack " + std::to_wstring(flags));
        return starts;
    }
    bool BeginSceneWithReturn(const std::wstring& returnScene, int32_t flags) override
    {
        Write(L"BeginSceneWithReturn " + returnScene + L" " + std::to_wstring(flags));
        if (starts)
        {
            returnTarget = returnScene;
        }
        return starts;
    }
    bool HasReturnTarget() override { return !returnTarget.empty(); }
    std::wstring GetReturnTarget() override { return returnTarget; }
    void CloseBack(const std::wstring& episodeName) override { Write(L"CloseBack " + episodeName); }
    void StopAmbientSounds() override { Write(L"StopAmbientSounds"); }
    void StopSecondAmbientSounds() override { Write(L"StopSecondAmbientSounds"); }
    void FadeOutAmbientSounds() override { Write(L"FadeOutAmbientSounds"); }
    void FadeOutSecondAmbientSounds() override { Write(L"FadeOutSecondAmbientSounds"); }
    void StopSounds() override { Write(L"StopSounds"); }
    void PauseSounds() override { Write(L"PauseSounds"); }
    void UnPauseSounds() override { Write(L"UnPauseSounds"); }
    void PauseVideos() override { Write(L"PauseVideos"); }
    void UnPauseVideos() override { Write(L"UnPauseVideos"); }
    void UpdateSceneSounds(float seconds) override { Write(L"UpdateSceneSounds"); }
    bool MustRestartOnPause() override { return restartsOnPause; }
    void OnPauseBack() override { Write(L"OnPauseBack"); }
    void OnUnPauseBack() override { Write(L"OnUnPauseBack"); }
    int32_t UpdateActive(float seconds, qorgame::CMouseCursor* cursor, bool noPick) override
    {
        Write(L"UpdateActive " + std::to_wstring(static_cast<int>(seconds * 10.0f)));
        return 0;
    }
    bool IsIdle() override { return idle; }

    // What the tests set.
    bool starts = true;
    bool restartsOnPause = false;
    bool idle = true;
    // The scene it was entered from; empty: none.
    std::wstring returnTarget;

private:
    void Write(const std::wstring& call)
    {
        if (journal != nullptr)
        {
            journal->push_back(std::wstring(GetName()) + L" " + call);
        }
    }
};

// A cut-scene whose loading and start write "rolik LoadFromXML", "rolik Load", "rolik Start window",
// "rolik Start none" and "rolik UnLoad" and answer as a test sets; it never opens a file or a clip.
class CRecordingEpisodRolik : public CBaseRolik
{
public:
    CRecordingEpisodRolik(const wchar_t* name, std::vector<std::wstring>* journal) : journal(journal) { SetName(name); }
    using CBaseRolik::LoadFromXML;
    bool LoadFromXML(uint32_t flags) override
    {
        Write(L"LoadFromXML");
        m_bLoad = loads;
        return loads;
    }
    bool Load(uint32_t flags) override
    {
        Write(L"Load");
        return true;
    }
    bool UnLoad(uint32_t flags) override
    {
        Write(L"UnLoad");
        return true;
    }
    bool Start(const std::shared_ptr<CSceneRolikWindowLink>& window) override
    {
        Write(window ? L"Start window" : L"Start none");
        return starts;
    }

    bool loads = true;
    bool starts = true;
    std::vector<std::wstring>* journal;

private:
    void Write(const std::wstring& call)
    {
        if (journal != nullptr)
        {
            journal->push_back(L"rolik " + call);
        }
    }
};

// The episode with the item operations of its task Part recorded ("AddPredmet key 1 2", "ShowAddedPredmet key
// predmet_menu", "ResetItemLevels", "FlushDelayedActions"); the state machine, the stack and the sounds are its own.
class CRecordingStatesEpisod : public CBaseEpisod
{
public:
    explicit CRecordingStatesEpisod(std::vector<std::wstring>* journal) : journal(journal) {}

    bool AddPredmet(const std::wstring& name, int32_t count, int32_t total) override
    {
        journal->push_back(L"AddPredmet " + name + L" " + std::to_wstring(count) + L" " + std::to_wstring(total));
        return acceptsItems;
    }
    bool ShowAddedPredmet(const std::wstring& name, int32_t count, int32_t total, const std::wstring& word,
                          bool quiet) override
    {
        journal->push_back(L"ShowAddedPredmet " + name + L" " + word);
        return true;
    }
    void ResetItemLevels() override { journal->push_back(L"ResetItemLevels"); }
    void FlushDelayedActions() override { journal->push_back(L"FlushDelayedActions"); }

    bool acceptsItems = true;
    std::vector<std::wstring>* journal;
};

// A scene whose one-shot sounds write one journal line each ("PlaySound v_01 1 0 0": name, volume, fade-in,
// restart).
class CRecordingSoundLevel : public CBaseLevel
{
public:
    explicit CRecordingSoundLevel(std::vector<std::wstring>* journal) : journal(journal) { SetName(L"voice_scene"); }

    void PlaySound(const std::wstring& name, float volume, float fadeIn, bool restart) override
    {
        char numbers[64];
        std::snprintf(numbers, sizeof(numbers), " %g %g ", static_cast<double>(volume), static_cast<double>(fadeIn));
        journal->push_back(L"PlaySound " + name + std::wstring(numbers, numbers + std::strlen(numbers)) +
                           EpisodFakeFlag(restart));
    }

    std::vector<std::wstring>* journal;
};

// An episode whose current scene is a CRecordingSoundLevel (none while `noScene` is set): its actions ("RunAction
// a_end 0") and the scene's sounds go to one journal, in their order.
class CRecordingSoundEpisod : public CRecordingEpisod
{
public:
    explicit CRecordingSoundEpisod(std::vector<std::wstring>* journal) : CRecordingEpisod(journal), scene(journal) {}

    CBaseLevel* GetTopLevel() override { return noScene ? nullptr : &scene; }

    CRecordingSoundLevel scene;
    bool noScene = false;
};

} // namespace qortest
