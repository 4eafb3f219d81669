#pragma once
// The recording stand-in of the episode as a scene reaches it upward (game/scene/SceneLinks.h): each call writes
// one journal line, and the answers are the test's to set. Part of the scene link fakes (SceneLinkFakes.h).

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "logic/LogicAction.h"
#include "objects/BaseObject.h"
#include "saves/InfoPlayer.h"
#include "scene/SceneLinks.h"

class CRecordingSceneEpisode : public CSceneEpisodeLink
{
public:
    int32_t GetActiveScenePlace(const std::wstring& name) override
    {
        for (size_t i = 0; i < activeScenes.size(); ++i)
        {
            if (activeScenes[i] == name)
            {
                return static_cast<int32_t>(i);
            }
        }
        return -1;
    }
    int32_t GetActiveSceneRegionType(const std::wstring& name) override
    {
        return GetActiveScenePlace(name) >= 0 ? regionTypes[name] : 0;
    }

    // What the tests set: the names of the active scenes, first first, and the region types of the levels.
    std::vector<std::wstring> activeScenes;
    std::map<std::wstring, int32_t> regionTypes;

    // Pointer dispatch and object states
    void PrepareHogList(const std::wstring& scene, const std::wstring& task) override
    {
        calls.push_back(L"PrepareHogList " + scene + L" " + task);
    }
    // What the tests read: the runs and list preparations asked of the episode, in order.
    std::vector<std::wstring> calls;
    // Action runner and executor: each call writes one line into `calls` ("IsObjectVisibleInScene e8 '' box",
    // texts as they came, flags as 0 or 1); a query answers true when its line is in `trueAnswers`.
    bool IsLevelActive(const std::wstring& name) override { return GetActiveScenePlace(name) >= 0; }
    void SetObjectVisibleInScene(const std::wstring& scene, const std::wstring& subScene, const std::wstring& name,
                                 bool flag, const std::wstring& effect, bool reload) override
    {
        Call(L"SetObjectVisibleInScene " + scene + L" '" + subScene + L"' " + name + Flag(flag) + L" '" + effect +
             L"'" + Flag(reload));
    }
    void SetTriangleVisibleInScene(const std::wstring& scene, const std::wstring& subScene, const std::wstring& name,
                                   bool value) override
    {
        Call(L"SetTriangleVisibleInScene " + scene + L" '" + subScene + L"' " + name + Flag(value));
    }
    void SetObjectVisibleMaskInScene(const std::wstring& scene, const std::wstring& subScene,
                                     const std::wstring& prefix, bool flag, const std::wstring& effect, bool reload,
                                     int32_t first, int32_t last) override
    {
        Call(L"SetObjectVisibleMaskInScene " + scene + L" '" + subScene + L"' " + prefix + Flag(flag) + L" '" + effect +
             L"'" + Flag(reload) + L" " + std::to_wstring(first) + L" " + std::to_wstring(last));
    }
    void SetTriangleVisibleMaskInScene(const std::wstring& scene, const std::wstring& subScene,
                                       const std::wstring& prefix, bool value, int32_t first, int32_t last) override
    {
        Call(L"SetTriangleVisibleMaskInScene " + scene + L" '" + subScene + L"' " + prefix + Flag(value) + L" " +
             std::to_wstring(first) + L" " + std::to_wstring(last));
    }
    void SetObjectUpdateInScene(const std::wstring& scene, const std::wstring& subScene, const std::wstring& name,
                                bool value) override
    {
        Call(L"SetObjectUpdateInScene " + scene + L" '" + subScene + L"' " + name + Flag(value));
    }
    void SetTriangleUpdateInScene(const std::wstring& scene, const std::wstring& subScene, const std::wstring& name,
                                  bool value) override
    {
        Call(L"SetTriangleUpdateInScene " + scene + L" '" + subScene + L"' " + name + Flag(value));
    }
    void SetObjectRender2DInScene(const std::wstring& scene, const std::wstring& subScene, const std::wstring& name,
                                  bool value) override
    {
        Call(L"SetObjectRender2DInScene " + scene + L" '" + subScene + L"' " + name + Flag(value));
    }
    void SetObjectTopRenderInScene(const std::wstring& scene, const std::wstring& subScene, const std::wstring& name,
                                   int32_t mode) override
    {
        Call(L"SetObjectTopRenderInScene " + scene + L" '" + subScene + L"' " + name + L" " + std::to_wstring(mode));
    }
    bool IsObjectUpdateInScene(const std::wstring& scene, const std::wstring& subScene,
                               const std::wstring& name) override
    {
        return Ask(L"IsObjectUpdateInScene " + scene + L" '" + subScene + L"' " + name);
    }
    bool IsTriangleUpdateInScene(const std::wstring& scene, const std::wstring& subScene,
                                 const std::wstring& name) override
    {
        return Ask(L"IsTriangleUpdateInScene " + scene + L" '" + subScene + L"' " + name);
    }
    bool IsObjectVisibleInScene(const std::wstring& scene, const std::wstring& subScene,
                                const std::wstring& name) override
    {
        return Ask(L"IsObjectVisibleInScene " + scene + L" '" + subScene + L"' " + name);
    }
    bool IsTriangleVisibleInScene(const std::wstring& scene, const std::wstring& subScene,
                                  const std::wstring& name) override
    {
        return Ask(L"IsTriangleVisibleInScene " + scene + L" '" + subScene + L"' " + name);
    }
    bool IsSimpleTaskVisible(const std::wstring& group, const std::wstring& name) override
    {
        return Ask(L"IsSimpleTaskVisible " + group + L" " + name);
    }
    bool IsComplexTaskVisible(const std::wstring& group, const std::wstring& name) override
    {
        return Ask(L"IsComplexTaskVisible " + group + L" " + name);
    }
    bool IsSimpleTaskOpen(const std::wstring& group, const std::wstring& name) override
    {
        return Ask(L"IsSimpleTaskOpen " + group + L" " + name);
    }
    bool IsComplexTaskOpen(const std::wstring& group, const std::wstring& name) override
    {
        return Ask(L"IsComplexTaskOpen " + group + L" " + name);
    }
    bool IsSimpleTaskDone(const std::wstring& group, const std::wstring& name) override
    {
        return Ask(L"IsSimpleTaskDone " + group + L" " + name);
    }
    bool IsComplexTaskDone(const std::wstring& group, const std::wstring& name) override
    {
        return Ask(L"IsComplexTaskDone " + group + L" " + name);
    }
    bool IsPieceOpen(const std::wstring& group, const std::wstring& name, int32_t piece) override
    {
        return Ask(L"IsPieceOpen " + group + L" " + name + L" " + std::to_wstring(piece));
    }
    bool CountRestPieces(const std::wstring& group, const std::wstring& name, int32_t number) override
    {
        return Ask(L"CountRestPieces " + group + L" " + name + L" " + std::to_wstring(number));
    }
    bool IsInTaskList(const std::wstring& group, const std::wstring& name) override
    {
        return Ask(L"IsInTaskList " + group + L" " + name);
    }
    void FadeMusic(float level, float seconds) override
    {
        Call(L"FadeMusic " + std::to_wstring(level) + L" " + std::to_wstring(seconds));
    }

    std::set<std::wstring> trueAnswers;

    bool RunActionInScene(const std::wstring& scene, const std::wstring& subScene, const std::wstring& name,
                          int32_t mode, const qorgame::SLogicAction*, uint32_t, qorgame::SLogicAction*) override
    {
        Call(L"RunActionInScene '" + scene + L"' '" + subScene + L"' " + name + L" " + std::to_wstring(mode));
        return runResult;
    }
    bool RunActionInScenePr(const std::wstring& scene, const std::wstring& subScene, const std::wstring& name,
                            int32_t mode, const qorgame::SLogicAction*, uint32_t, qorgame::SLogicAction*) override
    {
        Call(L"RunActionInScenePr '" + scene + L"' '" + subScene + L"' " + name + L" " + std::to_wstring(mode));
        return runResult;
    }
    void DecBeginCountInScene(const std::wstring& scene, const std::wstring& region) override
    {
        Call(L"DecBeginCountInScene " + scene + L" '" + region + L"'");
    }
    void DecActiveCountInScene(const std::wstring& scene, const std::wstring& region) override
    {
        Call(L"DecActiveCountInScene " + scene + L" '" + region + L"'");
    }
    void SetNamedValueInScene(const std::wstring& name, float value, const std::wstring& scene) override
    {
        Call(L"SetNamedValueInScene " + name + L" " + std::to_wstring(value) + L" " + scene);
    }
    void RemoveNamedValueInScene(const std::wstring& name, const std::wstring& scene) override
    {
        Call(L"RemoveNamedValueInScene " + name + L" " + scene);
    }
    void StartCutScene(const std::wstring& name, bool flag1, bool flag2) override
    {
        Call(L"StartCutScene " + name + (flag1 ? L" 1" : L" 0") + (flag2 ? L" 1" : L" 0"));
    }
    void StopEpisodeSounds() override { Call(L"StopEpisodeSounds"); }
    void PlayMusic(const std::wstring& name) override { Call(L"PlayMusic " + name); }
    void StopMusic(float fade) override { Call(L"StopMusic " + std::to_wstring(fade)); }
    void AddSimpleTask(const std::wstring& group, const std::wstring& name, const std::wstring& keyTips,
                       const std::wstring& effect, bool reload, int32_t flag) override
    {
        Call(L"AddSimpleTask " + group + L" " + name + L" '" + keyTips + L"' '" + effect +
             (reload ? L"' 1 " : L"' 0 ") + std::to_wstring(flag));
    }
    void AddComplexObject(const std::wstring& group, const std::wstring& name, const std::wstring& keyTips,
                          const std::wstring& effect, bool reload, bool flag) override
    {
        Call(L"AddComplexObject " + group + L" " + name + L" '" + keyTips + L"' '" + effect +
             (reload ? L"' 1" : L"' 0") + (flag ? L" 1" : L" 0"));
    }
    void DeleteSimpleTask(const std::wstring& group, const std::wstring& name) override
    {
        Call(L"DeleteSimpleTask " + group + L" " + name);
    }
    void DeleteComplexTask(const std::wstring& group, const std::wstring& name) override
    {
        Call(L"DeleteComplexTask " + group + L" " + name);
    }
    void DeleteComplexPiece(const std::wstring& group, const std::wstring& name, int32_t piece) override
    {
        Call(L"DeleteComplexPiece " + group + L" " + name + L" " + std::to_wstring(piece));
    }
    void SetSimpleTaskTips(const std::wstring& group, const std::wstring& name, const std::wstring& key) override
    {
        Call(L"SetSimpleTaskTips " + group + L" " + name + L" " + key);
    }
    void SetComplexTaskTips(const std::wstring& group, const std::wstring& name, const std::wstring& key) override
    {
        Call(L"SetComplexTaskTips " + group + L" " + name + L" " + key);
    }
    void SetPieceTips(const std::wstring& group, const std::wstring& name, int32_t piece,
                      const std::wstring& key) override
    {
        Call(L"SetPieceTips " + group + L" " + name + L" " + std::to_wstring(piece) + L" " + key);
    }
    bool AddPredmet(const std::wstring& name, int32_t count, int32_t total) override
    {
        Call(L"AddPredmet " + name + L" " + std::to_wstring(count) + L" " + std::to_wstring(total));
        return addPredmetResult;
    }
    void AddPendingGift(const std::wstring& name, int32_t count, int32_t total) override
    {
        Call(L"AddPendingGift " + name + L" " + std::to_wstring(count) + L" " + std::to_wstring(total));
    }
    bool AddInteractivePredmet(const std::wstring& name, const std::wstring& second, const std::wstring& group,
                               const std::wstring& scene) override
    {
        Call(L"AddInteractivePredmet " + name + L" " + second + L" " + group + L" " + scene);
        return true;
    }
    bool DeleteInteractivePredmet(const std::wstring& name, const std::wstring& second, const std::wstring& group,
                                  const std::wstring& scene) override
    {
        Call(L"DeleteInteractivePredmet " + name + L" " + second + L" " + group + L" " + scene);
        return true;
    }
    // What the tests set: the answer of AddPredmet (the runs answer `runResult`).
    bool addPredmetResult = true;

private:
    static std::wstring Flag(bool value) { return value ? L" 1" : L" 0"; }
    void Call(const std::wstring& line) { calls.push_back(line); }
    bool Ask(const std::wstring& line)
    {
        calls.push_back(line);
        return trueAnswers.count(line) != 0;
    }

public:
    // Event queue, item menu and sounds: each call writes one line into `calls` ("RunAction a_x 2",
    // "RunPendingDeletions 2", "ShowItemMenu key 300 200 p_menu 1"); RunAction answers `runResult`.
    bool RunAction(const std::wstring& name, int32_t mode, const qorgame::SLogicAction* match, uint32_t mask,
                   qorgame::SLogicAction* out) override
    {
        calls.push_back(L"RunAction " + name + L" " + std::to_wstring(mode));
        if (onRunAction)
        {
            onRunAction(name, mode);
        }
        return runResult && consumedActions.count(name) == 0;
    }
    void RunPendingDeletions(int32_t mode) override
    {
        calls.push_back(L"RunPendingDeletions " + std::to_wstring(mode));
    }
    void ShowItemMenu(const std::wstring& item, int32_t x, int32_t y, const std::wstring& menu, bool quiet) override
    {
        calls.push_back(L"ShowItemMenu " + item + L" " + std::to_wstring(x) + L" " + std::to_wstring(y) + L" " +
                        menu + (quiet ? L" 1" : L" 0"));
    }
    bool runResult = true;
    // Called after a run is written, when set (a test may change the scene from inside a run).
    std::function<void(const std::wstring&, int32_t)> onRunAction;
    // Object pass, names and kind handlers: each call writes one line into `calls` ("MarkSolved find lamp 1",
    // "TakeComplexPiece hog vase 2 scene 1", "CanTakePiece find vase 2"); a run of a name in `consumedActions` is
    // consumed. MarkSolved sets the current slot's logic value to 3, as the episode does.
    void MarkSolved(const std::wstring& group, const std::wstring& name, qorgame::CBaseObject* model,
                    bool count) override
    {
        calls.push_back(L"MarkSolved " + group + L" " + name + (count ? L" 1" : L" 0"));
        qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo.SetValue(group, name, 3);
    }
    bool TakeComplexPiece(const std::wstring& group, const std::wstring& name, int32_t number, CBaseBack* scene,
                          qorgame::CBaseObject* model, bool count) override
    {
        calls.push_back(L"TakeComplexPiece " + group + L" " + name + L" " + std::to_wstring(number) +
                        (scene != nullptr ? L" scene" : L" -") + (count ? L" 1" : L" 0"));
        return true;
    }
    bool CanTakePiece(const std::wstring& group, const std::wstring& name, int32_t number) override
    {
        calls.push_back(L"CanTakePiece " + group + L" " + name + L" " + std::to_wstring(number));
        return canTakePiece;
    }
    // What the tests set: the names the episode's runner consumes, and the answer of CanTakePiece (the episode's
    // own answer is false). What they read: the calls.
    std::set<std::wstring> consumedActions;
    bool canTakePiece = false;
    bool OpenLevel(const std::wstring& name, const std::wstring& from, bool flag) override
    {
        calls.push_back(L"OpenLevel " + name + L" " + from + (flag ? L" 1" : L" 0"));
        return true;
    }
    bool IsClosing() override { return closing; }
    bool IsTransitionSoundPlayed() override { return soundPlayed; }
    void SetTransitionSoundPlayed(bool played) override
    {
        calls.push_back(played ? L"SetTransitionSoundPlayed 1" : L"SetTransitionSoundPlayed 0");
        soundPlayed = played;
    }
    bool IsTopLevelGlobal() override { return topGlobal; }
    std::wstring GetTopLevelName() override { return activeScenes.empty() ? std::wstring() : activeScenes.back(); }
    void DelSimpleObject(const std::wstring& kind, const std::wstring& name) override
    {
        calls.push_back(L"DelSimpleObject " + kind + L" " + name);
    }
    bool closing = false;
    bool soundPlayed = false;
    bool topGlobal = false;

    // Level actions and hints: each call writes one line into `calls` ("CloseRegions", "CloseTopRegion",
    // "OpenRegion r_box (10,0,20) box ''", "OpenMap"); OpenRegion answers `openRegionResult`.
    void CloseRegions() override { calls.push_back(L"CloseRegions"); }
    void CloseTopRegion() override { calls.push_back(L"CloseTopRegion"); }
    bool OpenRegion(const std::wstring& name, const qorgame::Vec3f& point, const std::wstring& region,
                    const std::wstring& extra) override
    {
        calls.push_back(L"OpenRegion " + name + L" (" + std::to_wstring(static_cast<int>(point.x)) + L"," +
                        std::to_wstring(static_cast<int>(point.y)) + L"," + std::to_wstring(static_cast<int>(point.z)) +
                        L") " + region + L" '" + extra + L"'");
        return openRegionResult;
    }
    void OpenMap() override { calls.push_back(L"OpenMap"); }
    bool openRegionResult = true;
};
