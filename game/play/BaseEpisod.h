#pragma once
// The episode: plays one episode of a game part for the logic manager. It keeps the stack of active scenes (a
// painted scene at the bottom, zoomed regions on top), the list of the scenes that belong to it, the cut-scene
// waiting to start, the queue of delayed actions, the stack of the episode actions being run, its three sound
// managers, its music and looped sounds, and the black cover that fades between scenes. Whatever must survive a save
// lives in the current profile's game slot and its logic values; the episode keeps run-time state only.
//
// The logic creates it when an episode step begins, owns it and deletes it when the step ends. Scenes belong to the
// logic's scene list; the episode holds plain pointers to them and is their episode link. The panel, the map and the
// help-message window are reached through the current logic; each use copies the shared pointer and skips the step
// when it is empty. Every operation is virtual, so scene classes and tests can stand in for any of them.
//
// Sources by concern: the object and its entry operations (BaseEpisod.cpp), finding and opening scenes
// (BaseEpisodLevels.cpp), the scene link (BaseEpisodLink.cpp), actions and tasks (BaseEpisodActions.cpp,
// BaseEpisodTasks.cpp), states and transitions (BaseEpisodStates.cpp), the frame (BaseEpisodUpdate.cpp,
// BaseEpisodRender.cpp), hints (BaseEpisodHints.cpp), sounds and music (BaseEpisodSounds.cpp).
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "logic/LogicAction.h"
#include "objects/GeometryMath.h"
#include "scene/SceneLinks.h"

class CBaseLevel;
class CBaseRolik;
class CLogicHelpMessageWindowLink;

namespace qorgame
{
class CGManagerAmbientSound;
class CGManagerSound;
class CMouseCursor;
class CStaticObject3D;
} // namespace qorgame

// One line of the panel's hidden-object list, which the episode builds from a scene's "hog" task.
struct SHogListLine
{
    // The panel line it occupies (1 up to HogListLines); 0 while it has none.
    int32_t iLine = 0;
    // The displayed item name.
    std::wstring strName;
    // Piece numbers still to be found under this name.
    std::vector<int32_t> vActive;
    // Piece numbers of this name that are not active yet.
    std::vector<int32_t> vWaiting;
    // 1.0 for a line placed when the list is built, -3.0 for one filled later from waiting pieces.
    float fLineState = 1.0f;
};

// Run modes of the episode's runners and executor (the scenes' runners share them).
// Normal run.
constexpr int32_t kEpisodRunNormal = 0;
// Test: nothing is executed; the runner reports whether the action would succeed (or match the record given).
constexpr int32_t kEpisodRunTest = 1;
// Flush of delayed actions: executed at once, sound and music actions skipped.
constexpr int32_t kEpisodRunFlush = 2;
// Normal run that leaves a group's run counter alone.
constexpr int32_t kEpisodRunKeepCount = 4;
// Run for a scene that is not on the active stack: sound and music actions skipped.
constexpr int32_t kEpisodRunOffStack = 8;
// Probe: only Run on Action and ActionE are followed, and their results reported.
constexpr int32_t kEpisodRunProbe = 16;

// Seconds since the episode started or a cut-scene ended; the frame update keeps the device's back light on during the
// first of them.
extern float g_fEpisodeBackLightTime;
// How many times the map was opened during play; the shell reads it.
extern int32_t g_iMapOpenCount;

class CBaseEpisod : public CSceneEpisodeLink
{
public:
    // An action waiting for its delay, with the episode action that was running when it was queued (empty: none).
    struct SDelayedAction
    {
        qorgame::SLogicAction action;
        std::wstring context;
    };
    // A queued piece deletion; number -1 stands for the whole task.
    struct SDelKusok
    {
        std::wstring group;
        std::wstring name;
        int32_t number = -1;
    };
    // A looped sound with its fade; all numbers 0 when added.
    struct SLoopSound
    {
        std::wstring name;
        float volume = 0.0f;
        float startVolume = 0.0f;
        float targetVolume = 0.0f;
        float progress = 0.0f;
    };

    // Every member at its initial value; no sound manager exists until Init or Restore.
    CBaseEpisod();
    CBaseEpisod(const CBaseEpisod&) = delete;
    CBaseEpisod& operator=(const CBaseEpisod&) = delete;
    // Release, then no scene of the logic's list keeps a link to this episode.
    ~CBaseEpisod() override;

    // --- Operations, in the order later classes rely on.
    // The first scene of the logic's list with that name (letter case ignored); null when none.
    virtual CBaseLevel* FindLevel(const std::wstring& name);
    // The base scene and each scene linked to it set the Update flag of the object (model and triangle name).
    virtual void SetBaseLevelObjectUpdate(const std::wstring& object, bool flag);
    virtual bool IsActionRunning(const std::wstring& name);
    virtual bool RunLevelAction(const std::wstring& scene, const std::wstring& region, const std::wstring& name,
                                int32_t mode, const qorgame::SLogicAction* match, uint32_t flags,
                                qorgame::SLogicAction* out);
    bool RunAction(const std::wstring& name, int32_t mode, const qorgame::SLogicAction* match, uint32_t flags,
                   qorgame::SLogicAction* out) override;
    virtual bool ExecuteAction(qorgame::SLogicAction& action, int32_t mode, bool randomize);
    virtual bool RunIfBlock(qorgame::SLogicIf& block, qorgame::SLogicActionGroup& group, const std::wstring& blockName,
                            int32_t& result, int32_t mode, const qorgame::SLogicAction* match, uint32_t flags,
                            qorgame::SLogicAction* out);
    virtual bool CheckCondition(const qorgame::SLogicCondition& condition, qorgame::SLogicActionGroup& group);
    virtual bool RunIfBlockByRef(qorgame::SLogicIf& block, qorgame::SLogicActionGroup& group,
                                 const std::wstring& blockName, int32_t& result, int32_t mode,
                                 const qorgame::SLogicAction* match, uint32_t flags, qorgame::SLogicAction* out);
    virtual bool CheckRefCondition(const qorgame::SLogicCondition& condition, qorgame::SLogicActionGroup& group);
    virtual bool OnAction(const std::wstring& name, int32_t mode);
    virtual void StartBlack(float speed);
    virtual void StartBlackIn(float speed);
    virtual bool UpdateBlack(float seconds);
    virtual void RenderBlack();
    virtual bool NextState();
    virtual bool IsNoLevelPending();
    // True: the end checks ask it.
    virtual bool Reserved3();
    virtual bool CanFinishEpisode();
    virtual void UpdateDelayedActions(float seconds);
    virtual void FlushDelayedActions();
    virtual bool IsLevelState();
    virtual void SetLevelLoopSoundVolume(const std::wstring& sound, float volume, const std::wstring& scene);
    virtual void AddLoopSound(const std::wstring& name);
    virtual void UpdateLoopSounds(float seconds);
    virtual void RenderLevels();
    virtual void RenderLevelsCovered();
    // Every active scene's drawing over all of them (the list the two passes above drew).
    void RenderLevelsOnTop(const std::vector<CBaseLevel*>& active);
    virtual void Pause();
    virtual void UnPause();
    // A new run of the game slot's episode: the scenes of its counters join and "a_init" runs. False when a scene
    // refuses to join (the list is emptied) or when nothing is left to play.
    virtual bool Init();
    // The episode again from the saved slot; the saved scene is requested and runs "a_global_ambient". False as Init.
    virtual bool Restore();
    // "a_episod_start", the edition flags, the morph and collection values, the music, the help messages and the
    // map's scene table, then the first state change (its answer).
    virtual bool Start();
    virtual bool Update(float seconds, qorgame::CMouseCursor* cursor);
    virtual void Render();
    virtual int32_t GetState();
    virtual int32_t GetNextState();
    virtual int32_t GetTopLevelEvent();
    // The base scene's triggers again and the cut-scene's ReInit; true.
    bool ReInit() override;
    // The same with the cut-scene's field-of-view form; true.
    bool ReInitChangeFov() override;
    // The base scene's; true.
    virtual bool ReInitOnChangeActiveTouch();
    virtual bool IsDiaryState();
    virtual bool IsMapState();
    virtual bool IsState19to21();
    virtual bool IsState22to24();
    virtual bool RunTopLevelAction(const std::wstring& name, int32_t mode, const qorgame::SLogicAction* match,
                                   uint32_t flags, qorgame::SLogicAction* out);
    virtual bool RunActionEverywhere(const std::wstring& name);
    virtual bool RunLevelActionChecked(const std::wstring& scene, const std::wstring& region, const std::wstring& name,
                                       int32_t mode, const qorgame::SLogicAction* match, uint32_t flags,
                                       qorgame::SLogicAction* out);
    virtual bool RunActionChecked(const std::wstring& name, int32_t mode, const qorgame::SLogicAction* match,
                                  uint32_t flags, qorgame::SLogicAction* out);
    virtual bool HasAction(const std::wstring& name);
    // Forwarders to the scene of that name (nothing, or false, when none): the region name goes first.
    virtual void SetObjectUpdate(const std::wstring& scene, const std::wstring& region, const std::wstring& object,
                                 bool flag);
    virtual void SetTriangleUpdate(const std::wstring& scene, const std::wstring& region, const std::wstring& object,
                                   bool flag);
    virtual void SetObjectRender2D(const std::wstring& scene, const std::wstring& region, const std::wstring& object,
                                   bool flag);
    virtual void SetObjectTopRender(const std::wstring& scene, const std::wstring& region, const std::wstring& object,
                                    int32_t mode);
    virtual void SetObjectVisible(const std::wstring& scene, const std::wstring& region, const std::wstring& object,
                                  bool shown, const std::wstring& word, bool reset);
    virtual void SetTriangleVisible(const std::wstring& scene, const std::wstring& region, const std::wstring& object,
                                    bool shown);
    virtual void SetObjectVisibleMask(const std::wstring& scene, const std::wstring& region, const std::wstring& mask,
                                      bool shown, const std::wstring& word, bool flag, int32_t first, int32_t last);
    virtual void SetTriangleVisibleMask(const std::wstring& scene, const std::wstring& region, const std::wstring& mask,
                                        bool shown, int32_t first, int32_t last);
    // The task object's visibility for every scene of the episode; "camera" reaches the base scene only while a
    // scene state runs.
    virtual void SetSimpleTaskVisible(const std::wstring& group, const std::wstring& name, bool shown,
                                      const std::wstring& word, bool flag);
    virtual void SetComplexTaskVisible(const std::wstring& group, const std::wstring& name, bool shown,
                                       const std::wstring& word, bool flag);
    virtual void SetValueText(const std::wstring& group, const std::wstring& name, const std::wstring& text);
    virtual void SetSadanieText(const std::wstring& group, const std::wstring& name, const std::wstring& text);
    virtual void SetKusokText(const std::wstring& group, const std::wstring& name, int32_t number,
                              const std::wstring& text);
    virtual void AddSimpleObject(const std::wstring& group, const std::wstring& name, const std::wstring& text,
                                 const std::wstring& word, bool alwaysPick, int32_t param);
    void AddComplexObject(const std::wstring& group, const std::wstring& name, const std::wstring& text,
                          const std::wstring& word, bool alwaysPick, bool mark) override;
    void DelSimpleObject(const std::wstring& group, const std::wstring& name) override;
    virtual void DelComplexObject(const std::wstring& group, const std::wstring& name);
    virtual void QueueDelKusok(const std::wstring& group, const std::wstring& name, int32_t number);
    virtual bool IsObjectUpdate(const std::wstring& scene, const std::wstring& region, const std::wstring& object);
    virtual bool IsTriangleUpdate(const std::wstring& scene, const std::wstring& region, const std::wstring& object);
    virtual bool IsObjectVisible(const std::wstring& scene, const std::wstring& region, const std::wstring& object);
    virtual bool IsTriangleVisible(const std::wstring& scene, const std::wstring& region, const std::wstring& object);
    virtual bool IsComplexVisible(const std::wstring& group, const std::wstring& name);
    virtual bool IsSimpleVisible(const std::wstring& group, const std::wstring& name);
    virtual bool IsComplexOpen(const std::wstring& group, const std::wstring& name);
    virtual bool IsKusokOpen(const std::wstring& group, const std::wstring& name, int32_t number);
    virtual bool IsSimpleOpen(const std::wstring& group, const std::wstring& name);
    virtual bool IsComplexDone(const std::wstring& group, const std::wstring& name);
    virtual bool IsHogItemOpen(const std::wstring& group, const std::wstring& name);
    virtual bool IsSimpleDone(const std::wstring& group, const std::wstring& name);
    virtual bool CountRestKus(const std::wstring& group, const std::wstring& name, int32_t number);
    // The scene's first-entry and remaining counters (of its region when one is named).
    virtual void DecLevelBeg(const std::wstring& scene, const std::wstring& region);
    virtual void DecLevelEnd(const std::wstring& scene, const std::wstring& region);
    virtual void OnObjectFound(const std::wstring& group, const std::wstring& name, int32_t unused, bool count);
    virtual bool OnKusokFound(const std::wstring& group, const std::wstring& name, int32_t number, int32_t panel1,
                              int32_t panel2, bool count);
    virtual bool ShowAddedPredmet(const std::wstring& name, int32_t count, int32_t total, const std::wstring& word,
                                  bool quiet);
    bool AddPredmet(const std::wstring& name, int32_t count, int32_t total) override;
    virtual void AddItemRecord(const std::wstring& name, int32_t count, int32_t total);
    bool AddInteractivePredmet(const std::wstring& item, const std::wstring& kind, const std::wstring& group,
                               const std::wstring& name) override;
    virtual bool DelInteractivePredmet(const std::wstring& item, const std::wstring& kind, const std::wstring& group,
                                       const std::wstring& name);
    virtual void DelLevelLoopSound(const std::wstring& sound, const std::wstring& scene);
    virtual void SetChanged(bool changed);
    virtual bool ClickHintOnPanel();
    int32_t FindHint(int32_t mask) override;
    virtual int32_t FindHintItemTarget(int32_t mask);
    virtual int32_t CanUseItem(const std::wstring& item);
    virtual int32_t FindHintUseItem(int32_t mask);
    virtual void SetTempRolik(const std::wstring& name, bool unused, bool music);
    virtual bool IsTopLevelUnlocked();
    virtual void UpdateLevelSounds(float seconds);
    virtual bool ForwardTopLevelQuery(int32_t first, int32_t second);
    virtual void ClearPanelItem(const std::wstring& item);
    virtual void Release();
    virtual bool ExecuteConsoleCommand(std::vector<std::wstring>& words);
    virtual void FlushForSave();
    // The checkpoint save: the settings when the game marks them changed, then the current profile when a player
    // manager exists and the profile has a name.
    void SaveCheckpoint();
    virtual bool GetGamePanelActionName(const std::wstring& word, std::wstring& out);
    virtual bool HasGamePanelAction(const std::wstring& word);
    virtual bool IsInNameLists(const std::wstring& name);
    virtual void StopAllSounds();
    // The game goes back to the menus: every open scene that plays a mini-game closes its record as left
    // (CBaseBack::CloseMiniGameRecord), top scene first.
    void CloseMiniGameRecords();
    virtual void PauseForMenu();
    virtual void UnPauseForMenu();
    virtual void UpdateAmbientSounds(float seconds);
    virtual void UpdateGlobalAmbientSounds(float seconds);
    virtual void UpdateSounds();
    virtual void AddSound(const std::wstring& name, float volume, float fadeIn, bool restart);
    virtual void AddAmbientSound(const std::wstring& name, float volume, float delay, bool random, float fadeIn,
                                 float fadeOut);
    virtual void AddGlobalAmbientSound(const std::wstring& name, float volume, float delay, bool random, float fadeIn,
                                       float fadeOut);
    virtual void StartAmbientSounds();
    virtual void StartGlobalAmbientSounds();
    virtual void DelAmbientSound(const std::wstring& name, float fade);
    virtual void DelGlobalAmbientSound(const std::wstring& name, float fade);
    virtual void PauseSounds();
    virtual void UnPauseSounds();
    virtual void StopSounds(float fade);
    virtual void PauseAmbientSounds();
    virtual void UnPauseAmbientSounds();
    virtual void StopAmbientSounds();
    virtual void StopGlobalAmbientSounds();
    virtual void StopAmbientSoundsFade();
    virtual void StopGlobalAmbientSoundsFade();
    virtual void Stop();
    virtual void ApplyHogList(const std::wstring& scene, std::vector<SHogListLine> list);
    virtual void RunHogItemActions(const std::wstring& scene);
    virtual void SetHogTask(const std::wstring& group, const std::wstring& name);
    virtual void BuildHogList(std::vector<SHogListLine>& list, const std::wstring& scene);
    // A close of the active scenes is requested (next state 3).
    bool IsClosing() override;
    virtual bool IsObjectActiveNearby(const std::wstring& object);
    virtual CBaseLevel* GetOpenLevel();
    virtual CBaseLevel* FindTopRegionLevel();
    virtual CBaseLevel* GetTopLevel();
    virtual CBaseLevel* GetBaseLevel();
    virtual CBaseLevel* FindActiveLevel(const std::wstring& name);
    virtual int32_t GetActiveLevelIndex(const std::wstring& name);
    virtual int32_t GetActiveLevelsCount();
    virtual void OpenDiary();
    virtual void CloseDiary();
    void OpenMap() override;
    virtual void CloseMap();
    virtual void GetEpisodeLevels(std::vector<CBaseLevel*>& out);
    virtual void AddMusic(const std::wstring& name);
    void PlayMusic(const std::wstring& name) override;
    virtual void UpdateMusic(float seconds);
    virtual void StopMusic(float fade, bool forget);
    virtual void SetMusicVolume(float volume, float time);
    virtual bool IsTopLevelEvent6();
    virtual bool IsTopLevelEvent13();
    virtual void ProcessDelKusok(int32_t mode);
    virtual void ClearVisitedNames();
    virtual bool IsTopGlobalLevel(const std::wstring& name);
    bool IsTopLevelGlobal() override;
    virtual bool IsTopLevelRegion();
    bool IsLevelActive(const std::wstring& name) override;
    void CloseTopRegion() override;
    virtual void GetTopGlobalLevelMatrix(qorgame::Mat4f& out);
    virtual void ResetLevelInput(const std::wstring& name);
    virtual void ResetItemLevels();
    virtual int32_t ClickHint();
    // In place of the active scenes (closing them first): the scene is requested with a transition sound unless the
    // mode word is "hog"; remember makes it the slot's current scene. False for an unknown scene.
    bool OpenLevel(const std::wstring& name, const std::wstring& word, bool remember) override;
    // On top of the active scenes as a region zooming from the target, opened from the entry of that name. False
    // while a region opens, closes or is replaced, for a global back scene (entered instead) and an unknown one.
    virtual bool OpenLevel(const std::wstring& name, const qorgame::Vec3f& target, const std::wstring& entry,
                           const std::wstring& word);
    // Requests state 17 and starts closing every region above the base scene.
    void CloseRegions() override;
    virtual void SetLevelRegionType(const std::wstring& name, int32_t type);
    virtual bool IsBaseLevel(const std::wstring& name);
    virtual bool BaseLevelHasStartPoint();
    virtual bool CloseLevel();
    virtual bool GoToLevel(const std::wstring& name);
    virtual void OnPause(bool flush);
    virtual void OnUnPause(bool restart);
    bool IsTransitionSoundPlayed() override;
    void SetTransitionSoundPlayed(bool played) override;
    // Kept and never read.
    virtual void SetAltName(const std::wstring& name);
    virtual bool IsPlayState();
    virtual bool CanOpenMenu();
    virtual bool DoAction(qorgame::SLogicAction& action, int32_t mode, bool randomize);
    // Whether the episode draws the held item at the pointer itself, so that the panel leaves it out; false.
    virtual bool DrawsHeldItem();

    // --- The scene framework's episode link, under its own names; each forwards to the episode operation of the
    // same behaviour.
    int32_t GetActiveScenePlace(const std::wstring& name) override;
    int32_t GetActiveSceneRegionType(const std::wstring& name) override;
    void PrepareHogList(const std::wstring& scene, const std::wstring& task) override;
    void SetObjectVisibleInScene(const std::wstring& scene, const std::wstring& subScene, const std::wstring& name,
                                 bool flag, const std::wstring& effect, bool reload) override;
    void SetTriangleVisibleInScene(const std::wstring& scene, const std::wstring& subScene, const std::wstring& name,
                                   bool value) override;
    void SetObjectVisibleMaskInScene(const std::wstring& scene, const std::wstring& subScene,
                                     const std::wstring& prefix, bool flag, const std::wstring& effect, bool reload,
                                     int32_t first, int32_t last) override;
    void SetTriangleVisibleMaskInScene(const std::wstring& scene, const std::wstring& subScene,
                                       const std::wstring& prefix, bool value, int32_t first, int32_t last) override;
    void SetObjectUpdateInScene(const std::wstring& scene, const std::wstring& subScene, const std::wstring& name,
                                bool value) override;
    void SetTriangleUpdateInScene(const std::wstring& scene, const std::wstring& subScene, const std::wstring& name,
                                  bool value) override;
    void SetObjectRender2DInScene(const std::wstring& scene, const std::wstring& subScene, const std::wstring& name,
                                  bool value) override;
    void SetObjectTopRenderInScene(const std::wstring& scene, const std::wstring& subScene, const std::wstring& name,
                                   int32_t mode) override;
    bool IsObjectUpdateInScene(const std::wstring& scene, const std::wstring& subScene,
                               const std::wstring& name) override;
    bool IsTriangleUpdateInScene(const std::wstring& scene, const std::wstring& subScene,
                                 const std::wstring& name) override;
    bool IsObjectVisibleInScene(const std::wstring& scene, const std::wstring& subScene,
                                const std::wstring& name) override;
    bool IsTriangleVisibleInScene(const std::wstring& scene, const std::wstring& subScene,
                                  const std::wstring& name) override;
    bool IsSimpleTaskVisible(const std::wstring& group, const std::wstring& name) override;
    bool IsComplexTaskVisible(const std::wstring& group, const std::wstring& name) override;
    bool IsSimpleTaskOpen(const std::wstring& group, const std::wstring& name) override;
    bool IsComplexTaskOpen(const std::wstring& group, const std::wstring& name) override;
    bool IsSimpleTaskDone(const std::wstring& group, const std::wstring& name) override;
    bool IsComplexTaskDone(const std::wstring& group, const std::wstring& name) override;
    bool IsPieceOpen(const std::wstring& group, const std::wstring& name, int32_t piece) override;
    bool CountRestPieces(const std::wstring& group, const std::wstring& name, int32_t number) override;
    bool IsInTaskList(const std::wstring& group, const std::wstring& name) override;
    void FadeMusic(float level, float seconds) override;
    void RunPendingDeletions(int32_t mode) override;
    void ShowItemMenu(const std::wstring& item, int32_t x, int32_t y, const std::wstring& menu, bool quiet) override;
    bool RunActionInScene(const std::wstring& scene, const std::wstring& subScene, const std::wstring& name,
                          int32_t mode, const qorgame::SLogicAction* match, uint32_t mask,
                          qorgame::SLogicAction* out) override;
    bool RunActionInScenePr(const std::wstring& scene, const std::wstring& subScene, const std::wstring& name,
                            int32_t mode, const qorgame::SLogicAction* match, uint32_t mask,
                            qorgame::SLogicAction* out) override;
    void DecBeginCountInScene(const std::wstring& scene, const std::wstring& region) override;
    void DecActiveCountInScene(const std::wstring& scene, const std::wstring& region) override;
    void SetNamedValueInScene(const std::wstring& name, float value, const std::wstring& scene) override;
    void RemoveNamedValueInScene(const std::wstring& name, const std::wstring& scene) override;
    void StartCutScene(const std::wstring& name, bool flag1, bool flag2) override;
    void StopEpisodeSounds() override;
    void StopMusic(float fade) override;
    void AddSimpleTask(const std::wstring& group, const std::wstring& name, const std::wstring& keyTips,
                       const std::wstring& effect, bool reload, int32_t flag) override;
    void DeleteSimpleTask(const std::wstring& group, const std::wstring& name) override;
    void DeleteComplexTask(const std::wstring& group, const std::wstring& name) override;
    void DeleteComplexPiece(const std::wstring& group, const std::wstring& name, int32_t piece) override;
    void SetSimpleTaskTips(const std::wstring& group, const std::wstring& name, const std::wstring& key) override;
    void SetComplexTaskTips(const std::wstring& group, const std::wstring& name, const std::wstring& key) override;
    void SetPieceTips(const std::wstring& group, const std::wstring& name, int32_t piece,
                      const std::wstring& key) override;
    void AddPendingGift(const std::wstring& name, int32_t count, int32_t total) override;
    bool DeleteInteractivePredmet(const std::wstring& name, const std::wstring& second, const std::wstring& group,
                                  const std::wstring& scene) override;
    void MarkSolved(const std::wstring& group, const std::wstring& name, qorgame::CBaseObject* model,
                    bool count) override;
    bool TakeComplexPiece(const std::wstring& group, const std::wstring& name, int32_t number, CBaseBack* scene,
                          qorgame::CBaseObject* model, bool count) override;
    // Always false: no piece is taken by a plain click.
    bool CanTakePiece(const std::wstring& group, const std::wstring& name, int32_t number) override;
    std::wstring GetTopLevelName() override;
    bool OpenRegion(const std::wstring& name, const qorgame::Vec3f& point, const std::wstring& region,
                    const std::wstring& extra) override;

    // --- Members, in their order.
    int32_t iState = 0;
    int32_t iNextState = 0;
    // The state requested once the running close has finished.
    int32_t iAfterState = 0;
    // Index 0 the base scene, the last one the top scene; not owned.
    std::vector<CBaseLevel*> vPtrActiveLevels;
    // The scene the next entering or region-opening state starts.
    CBaseLevel* pOpenLevel = nullptr;
    std::shared_ptr<CBaseRolik> pTempRolik;
    int32_t iVisitedCount = 0;
    std::vector<std::wstring> vVisitedNames;
    bool bHogMode = false;
    // The scenes of the episode in the order of the slot's scene counters; not owned.
    std::vector<CBaseLevel*> vPtrEpisodeLevels;
    std::wstring strReturnLevel;
    // The panel's model, used as the black cover; not owned.
    qorgame::CStaticObject3D* pPanelModel = nullptr;
    float fBlackAlpha = 0.0f;
    int32_t iBlackDirection = 0;
    float fBlackSpeed = 1.0f;
    std::wstring strEpisodName;
    bool bChanged = true;
    std::unique_ptr<qorgame::CGManagerAmbientSound> pGlobalAmbientSounds;
    std::unique_ptr<qorgame::CGManagerAmbientSound> pAmbientSounds;
    std::unique_ptr<qorgame::CGManagerSound> pSoundGroup;
    std::vector<SDelayedAction> vDelayedActions;
    std::vector<std::wstring> vMusicTracks;
    float fMusicVolume = 1.0f;
    float fMusicTargetVolume = 1.0f;
    float fMusicFadeTime = 1.0f;
    float fMusicFadeElapsed = 1.0f;
    // Innermost last.
    std::vector<std::wstring> vRunningActions;
    std::vector<SDelKusok> vDelKusok;
    // The base scene to restart when the application resumes.
    CBaseLevel* pPausedLevel = nullptr;
    bool bTransitionSound = false;
    bool bRegionDone = false;
    std::vector<SLoopSound> vLoopSounds;
    // 7 the diary or 12 the map, opened once the region or the other window has closed.
    int32_t iWindowAfterClose = 0;
    std::wstring strAltName;
    // Set by Restore when the slot names no current scene, until Start has run the start's actions.
    bool bRestoredWithoutScene = false;

private:
    // The scene Restore settled on (pOpenLevel) requested as the first to enter; state 0 when there is none.
    void RequestRestoredScene();
    // The three sound managers made anew, in the order group, ambient, global ambient.
    void RenewSoundManagers();
    // Fills vPtrEpisodeLevels from the slot's scene counters; false (list emptied) when a scene refuses to join.
    bool AttachEpisodeLevels(bool restoring);
    // State 4 begins with the cut-scene waiting in pTempRolik: the scenes close, the cut-scene loads and starts.
    bool StartRolikState(const std::shared_ptr<CLogicHelpMessageWindowLink>& help);
    // Every playing looped sound stops with that fade.
    void StopLoopSounds(float fade);
    // Every active scene, top down, runs its close actions for this episode.
    void NotifyActiveLevelsClose();
};
