#pragma once
// The logic manager: the one owner of everything the game loads for playing a game part. It holds the steps of the
// part, the episode records, the item tables, the cut-scenes, the help-message chains, the region forms, the in-game
// interface windows, the running episode, and the bookkeeping of which game parts' data folders are mounted. It
// builds the paths to a part's files, mounts and unmounts part folders, and reads the level list, creating every
// scene of the part through the level factory. It plays a game part as its list of steps (an episode or a cut-scene
// each), runs the running step and its own screen fade every frame, and takes the developer's step commands.
//
// Exactly one instance lives while the game shell lives; it is published as the current logic. The scenes of the
// current part sit in the one global scene list, owned by the list and deleted by the logic. The profile it reads and
// writes is the current player's. The interface windows belong to the shell and come through the creators of
// PlayLinks.h; the running episode is owned here. Main thread only.

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "logic/LogicItems.h"
#include "play/BaseEpisod.h"
#include "play/LogicRecords.h"
#include "play/PlayLinks.h"

class CBaseLevel;
class CBaseRolik;
class TiXmlElement;

namespace qorgame
{
class CDialogManager;
class CGameSoundSystem;
} // namespace qorgame

namespace qorfile
{
class CBaseResourcesManager;
class CFieldReader;
class CFieldWriter;
} // namespace qorfile

class CLogic
{
public:
    template <class T> using NameMap = qorgame::SLogicNameMap<T>;

    // Every member at its initial value; nothing is loaded.
    CLogic();
    CLogic(const CLogic&) = delete;
    CLogic& operator=(const CLogic&) = delete;
    // Clear, then the members.
    ~CLogic();

    // --- Accessors; each answers empty when the object is absent.
    std::shared_ptr<CLogicMapLink> GetMap();
    // The game panel's side windows; empty without a panel.
    std::shared_ptr<CSceneBookKSMoveLink> GetBookKSMove();
    std::shared_ptr<CSceneTaskMoveLink> GetTaskMove();
    std::shared_ptr<CSceneCollectionMoveLink> GetCollectionMove();
    std::shared_ptr<CSceneGhostObjectMoveLink> GetGhostObjectMove();
    // The cut-scene of that exact name.
    std::shared_ptr<CBaseRolik> FindRolik(const std::wstring& name);

    // --- Walks over the interface, in a fixed order; absent objects are skipped. Each answers true.
    // Panel, map, diary, help-message window, the hint menu's forms, dialogue manager, every scene, every cut-scene,
    // the episode, the region forms of the level list (not those made on demand).
    bool ReInitInterface();
    // The same walk with the field-of-view re-initialisation, without the hint menu.
    bool ReInitChangeFovInterface();
    // The item texts from their keys again, then the dialogue manager, the scenes, the cut-scenes, the level list's
    // region forms (re-initialised), the panel, the map, the diary, the help-message window and the hint menu.
    bool ReLoadTexts();

    // Drops everything loaded: windows, steps, episodes, the running episode, the scenes, the region forms, the
    // cut-scenes and the item tables.
    void Clear();
    // Deletes every episode record.
    void ClearEpisodes();
    // Deletes the running episode, then the panel is cleared and the scenes, the diary, the map and the
    // help-message window drop their links to it.
    void ReleaseEpisod();
    // Makes the panel, the help-message window, the hint menu and the dialogue manager of the game and loads them,
    // with a loading-screen step after each of the first three. False (with the step's error) at the first that
    // fails, keeping those made before it, or when a loading-screen step answers false.
    bool LoadGlobalInterface();
    // The current slot ready for a fresh start of its game part: the map's links and location names restored, no
    // current step or episode, and the slot's names, scene saves, global saves and inventory emptied.
    void ResetEpisodeState();
    // Applies the queued unmounts and mounts of part folders; every part asked for (re)loads its sounds list.
    void LoadReourcesPathActiveEpisodes();

    // --- Game-part paths and data folders.
    // The relative path of a file: kind 1 the shared data ("data\" or "dataunpack\"), kind 2 the folder of the part
    // (the current one when part < 1), kind 3 the bonus chapter's, kind 4 the extras'; any other kind the name alone.
    void GetResourcePath(std::wstring& out, int32_t part, const std::wstring& name, int32_t kind, bool unpacked) const;
    // Asks for a part's data: it leaves the unmount queue and joins the mount queue unless mounted or queued.
    void RequestPart(int32_t part);
    // Mounts the part's existing sub-folders of the configuration's five folder lists.
    void AddResourcesPathEpisodeNumber(int32_t part);
    // Unmounts the part's folders and unloads its game sounds; part 0 does nothing.
    void DelResourcesPathEpisodeNumber(int32_t part);
    // The part whose data holds a cut-scene, mini-game or puzzle scene file the extras replay; -1 for any other name.
    static int32_t GetRolikGamePart(const std::wstring& name);
    // The profile's active data packages for the game entered now.
    void RebuildActivePackages();
    // The frame form of a region: the one the level list registered under the region's name, else a new one from
    // "level\<form>_formregion.xml" kept until Clear; null when there is no form name or the form fails to load.
    CLogicRegionFormLink* GetRegionForm(const std::wstring& regionName, const std::wstring& formName);

    // --- The level list: every scene of the part from "<folder>\Levels.xml", loaded with the cache switch;
    // skipMissing leaves out scenes and forms that are missing or fail to load, silently.
    bool LoadLevels(const std::wstring& folder, bool cacheSwitch, bool skipMissing);
    // Deletes every scene of the list and the region frames; the scenes stop their sounds as they go.
    void DeleteLevels();

    // --- The actions XML: the `Actions` child of an episode root, a scene or a region, into `map` (emptied first when
    // `clear`). Every accepted action feeds `items`; with `files` each stored group's name is listed under `file`.
    // A faulty element costs only itself and is reported with `file`.
    void LoadActions(const TiXmlElement* element, qorgame::SLogicActionMap& map, const std::wstring& file,
                     qorgame::SLogicPredmetInfo& items, bool clear,
                     NameMap<std::list<std::wstring>>* files);

    // --- The episode XML. LoadEpisode reads one file and its includes into `episode` (`top` for the episode's own
    // file, which names it and clears it first); an include of a file already being read on the chain is refused.
    bool LoadEpisode(const std::wstring& path, SEpisodInfo* episode, bool top);
    // A whole episode, filed in m_Episodes; `episode` (owned by the caller until filed) is deleted and set to null
    // when the file fails, when it has no scene, or when its name is filed already.
    bool LoadEpisodeFromXml(const std::wstring& path, SEpisodInfo*& episode);

    // --- The episode list of the logic file and the binary episode cache beside each episode file (or in the
    // per-user "tempdata" folder while `cacheSwitch` is on).
    bool LoadEpisodes(const std::wstring& path, bool cacheSwitch);
    bool ReadEpisodeList(const TiXmlElement* element, bool cacheSwitch);
    // True when the episode came from its cache (filed, or dropped for having no scene); false sends the caller to
    // the XML. `episode` is set to null when the record was deleted.
    bool LoadEpisodeFromDat(const std::wstring& path, SEpisodInfo*& episode, bool cacheSwitch);
    bool SaveEpisodeToDat(const std::wstring& path, const SEpisodInfo* episode);
    bool WriteEpisode(qorfile::CFieldWriter& writer, const SEpisodInfo* episode);
    bool ReadEpisode(qorfile::CFieldReader& reader, SEpisodInfo* episode, bool& reloaded, bool cacheSwitch);
    bool ReadEpisodeFileActions(qorfile::CFieldReader& reader, qorgame::SLogicPredmetInfo& items,
                                qorgame::SLogicActionMap& actions, NameMap<std::list<std::wstring>>& files);

    // --- The item lists: "logic\predmets.xml" into the five item tables, "logic\hog_predmets.xml" into the
    // hidden-object names.
    bool LoadPredmets(const std::wstring& path);
    bool LoadHogPredmets(const std::wstring& path);

    // --- The step list (appended to `steps`), the cut-scene list and the help-message chains.
    bool LoadSteps(const std::wstring& path, std::vector<SLogicStep>& steps);
    bool LoadRoliki(const std::wstring& path);
    bool LoadHelpMessageChain(const std::wstring& path);

    // --- The game flow: a game part played as its list of steps.
    // Enters the game: the part of the profile's current slot, its data and lists, the step to resume (the slot's
    // StepName, else the part's first step after a reset of the slot) and the fade-in; then that step begins. False
    // leaves the shell in the menus; a step that fails to begin still answers true once the fade-out runs.
    bool Play();
    // Begins the step at m_CurrentStep; an "InitEpisod" step and a cut-scene that cannot be found or loaded hand over
    // to the next step within the call.
    bool OnBeginStep();
    // Ends the running step: the next step of the same part begins, or the part ends (its progress marks and
    // achievements) and the fade back to the menus starts. False when m_CurrentStep is outside the list.
    bool NextStep();
    // OnBeginStep; a failure starts the fade back to the menus unless one runs already.
    bool StartStep();
    // Stops and lets go of the running cut-scene or episode.
    void StopStep();
    // An episode step begins fresh, or continues the slot's saved game merged over the episode's fresh tables.
    bool InitEpisod(const std::wstring& name);
    bool CalculateEpisod(const std::wstring& name);

    // --- The frame, pause, save and the return to the menus.
    // The developer hook, the fade, the modal pause, the play-time statistics, then the running step. False while the
    // screen stays faded out and when an episode step has lost its episode.
    bool Update(float seconds);
    // One step of the fade: -1 fading in, 1 fading out, which ends by sending the shell to its menus and saving.
    void UpdateFade(float seconds);
    // Starts the fade-out to the menus; true.
    bool RequestBackToMainMenu();
    // While a game runs: the episode flushes, the running step's name goes to the slot, the settings (when changed)
    // and the profile are written, and a running episode stops.
    void SaveGame();
    // The writing part of SaveGame alone, while a game runs: the running step's name goes to the slot and the settings
    // (when changed) and the profile are written. Nothing of the episode runs (no flush, no stop), so no sound, picture
    // or display is touched: for a save made when the display is gone.
    void WriteProgress();
    // While a game runs for a named profile: the episode pauses and the running step's name goes to the slot; nothing
    // is written.
    void OnAppPause();
    // An episode step ("CalculateEpisod") was finished or undone: the first scene of each name the episode counts
    // forgets its saved state.
    void OnStepPassed(int32_t step);
    void OnStepReverted(int32_t step);
    // The scene names the episode's default logic counts; empty for an unknown episode.
    void GetEpisodeLevelNames(const std::wstring& episode, std::list<std::wstring>& out);
    // Starts the fade-out to the menus from wherever the logic stands: mode 1 from 0, the dim overlay shown clear.
    void StartFadeOut();

    // --- Developer step commands, while the application's cheat mode is on.
    // Runs first in every Update; true skips the rest of that frame. Without cheat mode only the cursor restore that
    // DebugSkipMode 1 asks for happens.
    bool DebugUpdate();
    // A command from the hot keys (F1 or Right Ctrl held) or from the console's command of the frame.
    bool GetDebugCommand(std::wstring& out);
    // The skip modes, the step moves, the achievement words, "reload", "logs" and "map"; false without words.
    bool ExecuteDebugCommand(const std::vector<std::wstring>& words);
    // Each stops the running step first. Kind 1 episode steps, 2 cut-scene steps, any other value every step;
    // direction -1 the previous episode or cut-scene, 0 the start of the current one, +1 the next step.
    void MoveStep(int32_t kind, int32_t direction);
    // Kind 1 the "InitEpisod" step of that episode, kind 2 the cut-scene step of that cut-scene (names in any case);
    // the steps before it count as passed.
    void JumpToStep(int32_t kind, const std::wstring& name);
    // The current episode from its start, over the logic file read again; a cut-scene or map step as MoveStep 0.
    void RestartEpisod();

    // --- Members, in their order.
    std::vector<SLogicStep> m_Steps;
    int32_t m_CurrentStep = -1;
    NameMap<std::unique_ptr<SEpisodInfo>> m_Episodes;
    std::wstring m_CurrentEpisodeName;
    std::unique_ptr<CBaseEpisod> m_pEpisod;
    int32_t m_GamePart = 0;
    int32_t m_PrevGamePart = 0;
    bool m_bGamePartChanged = false;
    std::list<int32_t> m_LoadedParts;
    std::list<int32_t> m_PartsToLoad;
    std::list<int32_t> m_PartsToUnload;
    // 1 a cut-scene step runs, 3 an episode step; any other value: nothing runs.
    int32_t m_StepState = 0x0fffffff;
    std::shared_ptr<CBaseRolik> m_pRolik;
    float m_Fade = 0.0f;
    // 1 fading out, 2 faded out, -1 fading in, 0 idle.
    int32_t m_FadeMode = 0;
    NameMap<std::shared_ptr<CBaseRolik>> m_Roliki;
    std::shared_ptr<CLogicGamePanelLink> m_pGamePanel;
    std::shared_ptr<CLogicMapLink> m_pMap;
    std::shared_ptr<CLogicDnevnikLink> m_pDnevnik;
    std::shared_ptr<CLogicHelpMessageWindowLink> m_pHelpMessageWindow;
    std::shared_ptr<CLogicHintMenuLink> m_pHintMenu;
    std::shared_ptr<qorgame::CDialogManager> m_pDialogManager;
    bool m_bLogTextsForSound = false;
    bool m_bModalOpen = false;
    bool m_bPausedForModal = false;
    bool m_bGameRunning = false;
    NameMap<std::list<std::wstring>> m_NameLists;
    NameMap<SPredmetPush> m_PredmetsPush;
    NameMap<SPredmetFree> m_PredmetsFree;
    NameMap<SPredmetFind> m_PredmetsFind;
    NameMap<SHogPredmet> m_HogPredmets;
    NameMap<SPredmetRegion> m_PredmetsRegion;
    NameMap<SPredmetBack> m_PredmetsBack;
    NameMap<std::unique_ptr<CLogicRegionFormLink>> m_RegionForms;
    std::vector<std::unique_ptr<CLogicRegionFormLink>> m_ExtraRegionForms;
    NameMap<SHelpMessageChain> m_HelpMessageChains;
};

// The current logic; null while none exists. Not owned here: the game shell creates and deletes it.
extern CLogic* g_pCurrentLogic;

// Every scene of the current game part, in the level list's order; the scenes are owned by the list, and the logic
// deletes them.
extern std::vector<CBaseLevel*> g_arLevels;

// What the scenes see of the current logic, for the scene framework's logic link (SetSceneLogicLinkAccessor): its
// panel, map, help-message window and hint menu when the shell's windows also serve the scenes, the panel's side
// windows and the developer's text log switch; null while there is no current logic. The game object is the one the
// shell installed (GetLogicGameLink).
CSceneLogicLink* GetCurrentLogicSceneLink();

// The maker of the episode object an episode step creates; empty (the default) makes a plain CBaseEpisod. A maker
// that answers null counts as a failed allocation. Tests install their stand-in episode.
void SetLogicEpisodMaker(std::function<std::unique_ptr<CBaseEpisod>()> maker);

// The resources manager and the game sound system the part folders go through; null (the default) means the
// engine's own. Not owned.
void SetLogicResourcesManager(qorfile::CBaseResourcesManager* manager);
void SetLogicGameSoundSystem(qorgame::CGameSoundSystem* sounds);
// The installed one, else the engine's.
qorfile::CBaseResourcesManager* GetLogicResourcesManager();
qorgame::CGameSoundSystem* GetLogicGameSoundSystem();
