#pragma once
// The base of every scene ("back") of the game: painted scenes, zoomed regions, hidden-object scenes and mini-games.
// One object exists per scene file; its name is the scene file's name ("e8back_5.xml"). It owns its object table
// (one SBackObject per object, found by model name or pick-mesh name), the logic info that ties records to the game
// logic's values, its own GUI form, its three sound groups and the per-visit state of picking, camera, drawing,
// hints, events and actions. The visible state of its objects lives in the current profile's save slot, not here.
//
// Its virtual operations are the contract every scene class overrides. Built so far: construction and destruction,
// the typed lookup GetObject<T> (with FindObject), UpdateObjects, the small operations and the lifecycle (open,
// start, refresh, unload, release, re-init), loading from the scene XML or its binary cache. The others are not
// built yet: each gives the base's neutral answer (false, 0, -1, null or nothing) and logs nothing, and the issue
// that builds its group replaces the body below.
// Built since: the saved object state and the object state commands, lookups and transforms; the hints, tips,
// highlights and glows, and the developer commands with the effect switches.
//
// The scene reaches the episode, the game logic, its panel, map and windows only through the links of
// SceneLinks.h. Main thread only; nothing is locked.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Color.h"
#include "core/DebugLog.h"
#include "logic/LogicAction.h"
#include "logic/LogicSadanie.h"
#include "objects/BaseObject.h"
#include "objects/GeometryMath.h"
#include "saves/BaseSaveInfo.h"
#include "scene/BackEntries.h"
#include "scene/BackObject.h"
#include "scene/InfoObject.h"
#include "scene/SceneLinks.h"

class TiXmlElement;

namespace qorfile
{
class CBaseFile;
}

namespace qorgame
{
class CGUIForm;
class CGManagerAmbientSound;
class CGManagerSound;
class CParticleSystem;
class CStaticObject3D;
class CTriangleObject3D;
class CMouseCursor;
struct SLogicActionGroup;
struct SLogicIf;
struct SLogicCondition;
} // namespace qorgame

// The source name the scene's typed-lookup report carries.
extern const wchar_t* const kBaseBackSourceName;

// The developer's switch that draws only the records in state 1 (the active objects); off. Process-wide, so it
// outlives the scene that toggled it.
extern uint8_t g_bRenderOnlyStateOne;
// The pick mesh that serves as the back arrow now (the panel's back button at the bottom of the screen, which a skip
// clicks); null when none. The level sets it and clears it before the mesh goes; the scene only compares record pick
// meshes with it.
extern qorgame::CTriangleObject3D* g_pBackArrowZone;
// While set, the in-game panel's upper strip lets the scenes' clicks through instead of keeping them; off.
extern uint8_t g_bUpperZoneOpen;

// The effect switches' class tests: whether an object is of class T. The marker SNotStaticModel stands for every
// object that is not a plain static model, video objects (which are static models) included.
struct SNotStaticModel;
template <typename T> bool IsObjectOfClass(qorgame::CBaseObject* object)
{
    return dynamic_cast<T*>(object) != nullptr;
}
template <> bool IsObjectOfClass<SNotStaticModel>(qorgame::CBaseObject* object);

// The item last given to a scene's ShowItemMenu, which the item windows read; empty at first.
extern std::wstring g_sLastItemMenuItem;

// The passes of the timed actions in one frame: records still due after that many wait for the next frame.
constexpr int32_t kTimedActionPassLimit = 1000;

class CBaseBack : public qorgame::CBaseObject
{
public:
    using InfoMap = std::map<std::wstring, std::vector<SInfoObject>>;
    using InfoKusokMap = std::map<std::wstring, std::vector<SInfoKusokObject>>;
    using FilePtr = std::shared_ptr<qorfile::CBaseFile>;
    using Vec3f = qorgame::Vec3f;
    using Mat4f = qorgame::Mat4f;

    // Every field at its default and a new form with no parent; nothing is loaded.
    CBaseBack();
    CBaseBack(const CBaseBack&) = delete;
    CBaseBack& operator=(const CBaseBack&) = delete;
    // Deletes the form, then runs this class's own Release (not an override).
    ~CBaseBack() override;

    // The object of that model name cast to T, or null. A name no record has gives null silently, and so does an
    // object of another class on a plain static model; an object of another class that is not a plain model logs
    // "Invalid dynamic cast.!!! BackName = %s ObjectName = %s".
    template <typename T> T* GetObject(const std::wstring& name)
    {
        uint8_t plain = 1;
        qorgame::CBaseObject* object = FindObject(name, plain);
        if (object == nullptr)
        {
            return nullptr;
        }
        T* typed = dynamic_cast<T*>(object);
        if (typed == nullptr && plain == 0)
        {
            QOR_LOG_ERROR_FROM("", kBaseBackSourceName, L"Invalid dynamic cast.!!! BackName = %ls ObjectName = %ls",
                               GetName(), name.c_str());
        }
        return typed;
    }

    // The effect flag setters: the no-draw or no-update flag of every record whose model passes the class test
    // (records without a model are skipped) becomes value.
    void SetNoRenderByClass(bool (*isOfClass)(qorgame::CBaseObject*), bool value);
    void SetNoUpdateByClass(bool (*isOfClass)(qorgame::CBaseObject*), bool value);
    template <typename T> void SetNoDraw(bool value) { SetNoRenderByClass(&IsObjectOfClass<T>, value); }
    template <typename T> void SetNoUpdate(bool value) { SetNoUpdateByClass(&IsObjectOfClass<T>, value); }

    // --- The object base's operations.
    using CBaseObject::Load;
    // Loads what is not loaded yet (the table, then the meshes, then the objects XML and the form), then loads the
    // form and every record's model and pick mesh with the flags. True unless the form fails to load.
    bool Load(uint32_t flags) override;
    // True, nothing drawn here; the level draws.
    bool Render() override;
    // Does nothing and answers 0; the level's frame work goes through its own operations.
    int32_t Update(float seconds, qorgame::CMouseCursor* cursor) override;
    // The form's ReInit, then OnRestart; true.
    bool ReInit() override;
    // True.
    bool ReInitOnChangeActiveTouch() override;
    // Empties the table, maps and logic info and deletes every object of a record that is not a form record (the
    // panel told first), the three sound groups and the per-visit lists; the episode and parent are forgotten. True.
    bool Release(int32_t mode) override;
    // Ends a developer selection, drops the meshes and objects of every record that is not a form record (the panel
    // told first) and unloads the form; the table, maps, logic info, form and sound groups stay. True.
    bool UnLoad(uint32_t flags) override;

    // --- Action runner.
    // True when that exact name is on the run stack (an action or block of this scene is running).
    virtual bool IsActionRunning(const std::wstring& name);

    // --- Scene XML loading. The table, name maps and logic info come from the cache or the scene XML; a cache is
    // written after a parse when the flag is set. False for a missing document, Level or mesh attribute.
    virtual bool LoadBackFromXml(const std::wstring& path, bool writeCache);
    // The objects of the objects XML take over their records' models; a missing file is normal. True.
    virtual bool LoadAnimObjects(const std::wstring& animXml, const std::wstring& renderFile);
    // The Info tags of the Level element into the two logic-info maps. True.
    virtual bool LoadLogicInfo(TiXmlElement* level);
    // A static model for each record marked for one. True.
    virtual bool LoadStaticObjects(const std::wstring& renderFile);
    // A pick mesh for each record that names one and is not a form record. True.
    virtual bool LoadTriangleObjects(const std::wstring& triangleFile);
    // The scene's form; its widgets take over the records of their model names. False when the form fails.
    virtual bool LoadFormObjects(const std::wstring& formXml, const std::wstring& renderFile,
                                 const std::wstring& triangleFile);

    // --- Binary scene cache ("tempdata" below the save root, or shipped beside the XML). Each block operation
    // given a null file logs and answers false.
    virtual bool LoadObjectsFromBin(const FilePtr& file);
    // The tables from the cache of that XML; false (tables empty, damaged user cache deleted) when it is missing,
    // stale or unreadable.
    virtual bool LoadBackFromBin(const std::wstring& path, bool userCache);
    virtual bool SaveObjectsToBin(const FilePtr& file);
    // Writes the user cache of that XML; true when written or when there is no save root.
    virtual bool SaveBackToBin(const std::wstring& path);

    // --- Scene XML loading: static models, then pick meshes.
    virtual bool LoadModels();

    // --- Binary scene cache: the logic block.
    virtual bool SaveLogicInfoToBin(const FilePtr& file);
    virtual bool LoadLogicInfoFromBin(const FilePtr& file);

    // --- Logic-info object states: the start's reset, hide, restore and show steps.
    // Every record back to visible, active, state 0 and plain drawing; models and pick meshes at their own transform.
    virtual void ResetObjectStates();
    virtual void HideInfoObjects();
    // Shows what the logic holds active and puts the pieces of active tasks into play; withEffects also highlights.
    virtual void ShowInfoObjects(bool withEffects);
    // The records take the values saved for the scene, field by field as each value's mask says.
    virtual void RestoreSavedStates();

    // --- Fades.
    // Every listed record's model is opaque again and the list empties.
    virtual void ResetFades();

    // --- Logic-info object states, group by group. Indices outside the table are skipped.
    virtual void HideInfoSelection(const std::wstring& group, const SInfoObject& object);
    virtual void HideInfoGroup(InfoMap::value_type& group);
    virtual void ShowInfoEffects(const std::wstring& group, const SInfoObject& object, bool withEffects);
    virtual void ShowInfoGroup(InfoMap::value_type& group, bool withEffects);
    virtual void HidePieceSelection(const std::wstring& group, const SInfoKusok& piece);
    virtual void HideKusokGroup(InfoKusokMap::value_type& group);
    virtual void ShowPieceEffects(const std::wstring& group, const SInfoKusok& piece);
    virtual void ShowKusokGroup(InfoKusokMap::value_type& group, bool withEffects);

    // --- Action runner and executor. A run's mask is the IsEqual mask (-1: all fields); match and out may be null.
    // Run modes: 0 run, 1 query, 2 run quietly, 4 check, 8 run at once, 16 collect.
    // The whole call goes to the parent; false without one.
    virtual bool RunActionInBack(const wchar_t* backName, const std::wstring& name, int32_t mode,
                                 const qorgame::SLogicAction* match, uint32_t mask, qorgame::SLogicAction* out);
    // RunActionPr as a bool (true: the caller goes on).
    virtual bool RunAction(const std::wstring& name, int32_t mode, const qorgame::SLogicAction* match, uint32_t mask,
                           qorgame::SLogicAction* out);
    // One record: delayed onto the timed list, collected, or carried out; true except for a collected record and
    // what the second dispatch answers.
    virtual bool ExecuteAction(qorgame::SLogicAction& action, int32_t mode, bool rollDelay);
    // The second half of ExecuteAction's dispatch: the verbs on the scene's flow, sounds and game state. Called
    // with a record that passed the entry steps and that the first half does not carry out; its answer is
    // ExecuteAction's: true, except for a nested run in mode 16, which answers whether that run was taken.
    virtual bool ExecuteStateAction(qorgame::SLogicAction& action, int32_t mode);
    // One "if" block of an action whose Ref is at most 1: true when it was taken (result then holds its answer).
    virtual bool RunActionBlock(qorgame::SLogicIf& block, qorgame::SLogicActionGroup& action,
                                const std::wstring& blockName, int32_t& result, int32_t mode,
                                const qorgame::SLogicAction* match, uint32_t mask, qorgame::SLogicAction* out);
    virtual bool CheckCondition(const qorgame::SLogicCondition& condition, qorgame::SLogicActionGroup& action);
    // The same for an action whose Ref is above 1: every condition must pass CheckRefCondition.
    virtual bool RunRefActionBlock(qorgame::SLogicIf& block, qorgame::SLogicActionGroup& action,
                                   const std::wstring& blockName, int32_t& result, int32_t mode,
                                   const qorgame::SLogicAction* match, uint32_t mask, qorgame::SLogicAction* out);
    // Only RefQual and RefNoQual hold, against the action's Ref.
    virtual bool CheckRefCondition(const qorgame::SLogicCondition& condition, qorgame::SLogicActionGroup& action);
    // The scene class's reaction to its own action names; false consumes the run. True here.
    virtual bool OnAction(const std::wstring& name, int32_t mode);

    // --- Places no class overrides: a query with one argument that gives false.
    virtual bool ReservedQueryFalse(int32_t value);

    // --- Action runner.
    // The scene's action of that name; the base has none (out null, false), the level asks the game logic.
    virtual bool FindAction(const std::wstring& name, qorgame::SLogicActionGroup*& out);

    // --- Pointer dispatch: lookups in the logic info. Groups and names are exact; the first match in map order
    // answers, and the out pointers are written only on success. By index only the pieces in play are searched.
    // True when the record's piece is the only open element left in its task of the current game part.
    virtual bool IsLastPiece(const std::wstring& group, const std::wstring& name, int32_t index);
    virtual bool HasInfoKusokByIndex(int32_t index);
    virtual bool FindInfoKusokByIndex(int32_t index, InfoKusokMap::value_type*& group, SInfoKusokObject*& object,
                                      SInfoKusok*& piece);
    virtual bool HasInfoKusok(const std::wstring& group, const std::wstring& name);
    virtual bool FindInfoKusok(const std::wstring& group, const std::wstring& name,
                               InfoKusokMap::value_type*& groupEntry, SInfoKusokObject*& object);
    virtual bool HasInfoObjectByIndex(int32_t index);
    virtual bool FindInfoObjectByIndex(int32_t index, InfoMap::value_type*& group, SInfoObject*& object);
    virtual bool HasInfoObject(const std::wstring& group, const std::wstring& name);
    virtual bool FindInfoObject(const std::wstring& group, const std::wstring& name, InfoMap::value_type*& groupEntry,
                                SInfoObject*& object);

    // --- Hover and click names, kind handlers. Kind, group and item may be null (an object the logic info does
    // not list). Names are run in order until one is consumed (RunActionPr answers 0).
    // "mm_" + the pick-mesh name, + group_item, + group, + kind; 2 when one was consumed, else 0.
    virtual int32_t HoverObject(int32_t index, const wchar_t* kind, const wchar_t* group, const wchar_t* item);
    // The "mc_" names, then the kind's handler; 2 when a name was consumed or the record is not in state 1 (or no
    // longer exists), else the handler's answer; 0 without an episode.
    virtual int32_t ClickObject(int32_t index, const wchar_t* kind, const wchar_t* group, const wchar_t* item);
    // The handler of a click on a listed single object: 2 when its deletion action consumed the click, else 0 (also
    // without the game logic or its panel).
    virtual int32_t ClickSimpleObject(int32_t index, const wchar_t* group, const wchar_t* item);
    // The same for a piece of an object made of pieces; a piece the logic info does not hold logs an error.
    virtual int32_t ClickComplexPiece(int32_t index, const wchar_t* group, const wchar_t* item);
    // Whether a click would be taken, running the names in query mode only. With a match record: true when one of
    // the names holds an equal record (under mask); without one: false when a name would consume the click.
    virtual bool QueryClickObject(int32_t index, const wchar_t* kind, const wchar_t* group, const wchar_t* item,
                                  const qorgame::SLogicAction* match, uint32_t mask, qorgame::SLogicAction* out);
    virtual bool QueryDeleteObject(int32_t index, const wchar_t* group, const wchar_t* item,
                                   const qorgame::SLogicAction* match, uint32_t mask, qorgame::SLogicAction* out);
    virtual bool QueryDeletePiece(int32_t index, const wchar_t* group, const wchar_t* item,
                                  const qorgame::SLogicAction* match, uint32_t mask, qorgame::SLogicAction* out);
    // Whether the held item fits the object: the push rules of the logic values, else a click or deletion name
    // that deletes that item from the inventory.
    virtual bool CanUseItemOn(const std::wstring& heldItem, int32_t index, const wchar_t* kind, const wchar_t* group,
                              const wchar_t* item, bool needCount);

    // --- Pointer dispatch and object pass. The results are bit sets (bit 0: the dispatcher's object, bit 1: a name
    // was consumed).
    virtual uint32_t DispatchSimpleObject(int32_t index, int32_t clicked);
    virtual uint32_t DispatchComplexPiece(int32_t index, int32_t clicked);
    virtual uint32_t DispatchPlainObject(int32_t index, int32_t clicked);
    // Index -1 is no object. Nothing reaches an object while the panel, a panel dialogue or the hint box owns the
    // pointer.
    virtual uint32_t DispatchPointer(int32_t index, int32_t clicked, qorgame::CMouseCursor* cursor);
    // Press and release bookkeeping of one record (-1 for nothing), then its dispatch; 0 when nothing was
    // dispatched. A click reaches a record only when it was also under the pointer at the press.
    virtual uint32_t PickObject(int32_t index, int32_t clicked, qorgame::CMouseCursor* cursor, bool direct);
    // The cursor kind a click would earn, asked of the panel unless this frame already asked for one above 1.
    virtual void SetSimpleObjectCursor(const std::wstring& group, const std::wstring& item, int32_t index, bool canUse);
    virtual void SetComplexPieceCursor(const std::wstring& group, const std::wstring& item, int32_t index, bool canUse);
    // A particle burst over the model of a taken piece; a and b are not read.
    virtual void PlayPieceEffect(int32_t index, int32_t a, int32_t b);
    // The frame's object pass of the scene that has the pointer: every record is updated and swung, the pickable
    // ones hit-tested at the pointer (the highest hit wins), and the result dispatched. The table may change or
    // empty during a dispatch; the pass then ends where the table does.
    virtual void UpdatePicking(float seconds, qorgame::CMouseCursor* cursor, bool noPick);

    // For each record in table order: a visible, updating, unfrozen record with a model turns by its speed (when
    // it has one) and is updated without a cursor; then every record with a swing frequency, whatever its flags,
    // swings (UpdateSwing).
    virtual void UpdateObjects(float seconds);

    // --- Object pass.
    // Advances the swing of the record of that model name and places its model; an unknown name does nothing.
    virtual void UpdateSwing(const std::wstring& modelName, float seconds);

    // --- Camera and drawing.
    // Hands the current world matrix out again, without recomputing it. Overrides call this first.
    virtual void ApplyWorldMatrix();
    // Draws the records whose top-render mode belongs to the pass (0 normal, 1 the top layer, 2 the highest),
    // each with its depth switch, and the pick meshes the developer switches show.
    virtual void RenderPass(int32_t pass);
    // The developer's selection: a pulsing box around the selected model and the selected pick mesh.
    virtual void RenderSelection();
    virtual void RenderObject(const SBackObject& record, int32_t index, int32_t pass);
    // The drawing of custom-rendered records, which scene classes override: modes 0, 2 and 4 draw normally, modes
    // 1 and 3 as a glow.
    virtual void RenderEntry(const SBackObject& record);

    // --- Object state commands.
    virtual void SetCustomRender(const std::wstring& name, bool flag);
    virtual void SetObjectRenderFlag(const std::wstring& name, bool flag);
    virtual void SetRender2DAll(bool flag);
    virtual void SetModelRender2DAt(int32_t index, bool flag);
    virtual void SetModelRender2D(const std::wstring& name, bool flag);

    // --- Drawing.
    // Every model, the particle system and the glows take the alpha.
    virtual void SetSceneAlpha(float alpha);

    // --- Lookups and transforms.
    virtual int32_t FindObjectIndexByModel(qorgame::CBaseObject* model);
    virtual int32_t FindObjectIndex(const std::wstring& name, bool exact);
    virtual int32_t FindObjectIndexByTriangle(qorgame::CBaseObject* triangle);
    virtual int32_t FindTriangleIndex(const std::wstring& name, bool exact);
    // The model of the record of that model name, null when none; plainFlag becomes 1 first and the record's
    // m_bPlainModel when it is found.
    virtual qorgame::CBaseObject* FindObject(const std::wstring& name, uint8_t& plainFlag);
    virtual qorgame::CBaseObject* GetObjectByName(const std::wstring& name);
    virtual qorgame::CBaseObject* GetTriangleByName(const std::wstring& name);
    virtual void CustomMoving(const std::wstring& name, const std::wstring& fromName, const std::wstring& toName,
                              float duration, float fadePoint, float endScale, int32_t mode);
    virtual void SetObjectVisibleFlag(const std::wstring& name, bool flag);
    virtual void SetObjectMotion(const std::wstring& name, float amplitude, float frequency, float xOffset,
                                 float zOffset);
    virtual void SetObjectUpdateFlag(const std::wstring& name, bool flag);
    virtual void SetTriangleActiveFlag(const std::wstring& name, bool flag);
    virtual void ApplyWorldMatrixToObject(const std::wstring& name);

    // --- Fades and moves.
    // "alpha+" (also "alpha1+", "alpha2+") fades in, "alpha-" (also "alpha2-") and "alpha1-" fade out; "_" and a
    // number of seconds may follow. Replaces the record's running fade; an index outside the table does nothing.
    virtual void StartFade(int32_t index, const std::wstring& command);
    virtual void UpdateFades(float seconds, float alphaScale);
    virtual void UpdateMoves(float seconds);

    // --- Saved object state, by model or pick-mesh name and by record index. A sub-scene keeps its values in its
    // parent's region record, except its item lists; a name no record bears and an index outside the table do
    // nothing (getters and has-tests answer false).
    virtual qorgame::SBaseSaveInfo* GetSaveInfo();
    virtual bool HasSaveInfo();
    virtual bool HasSaveValue(const std::wstring& name);
    virtual bool HasSaveValue(int32_t index);
    virtual void SetSaveValue(const qorgame::SSaveValue& value);
    virtual void SetSaveVisible(const std::wstring& name, bool value);
    virtual void SetSaveVisible(int32_t index, bool value);
    virtual void AddSaveListItem(const std::wstring& name, int32_t item);
    virtual void AddSaveListItem(int32_t index, int32_t item);
    virtual void SetSaveState(const std::wstring& name, int32_t state);
    virtual void SetSaveState(int32_t index, int32_t state);
    virtual void StoreSavePosition(const std::wstring& name);
    virtual void SetSavePosition(const std::wstring& name, const Vec3f& position);
    virtual void StoreSavePosition(int32_t index);
    virtual void SetSavePosition(int32_t index, const Vec3f& position);
    virtual void SetSaveActive(const std::wstring& name, bool value);
    virtual void SetSaveActive(int32_t index, bool value);
    virtual void SetSaveUpdate(const std::wstring& name, bool value);
    virtual void SetSaveUpdate(int32_t index, bool value);
    virtual void SetSaveRender2D(const std::wstring& name, bool value);
    virtual void SetSaveRender2D(int32_t index, bool value);
    virtual void SetSaveTopRender(const std::wstring& name, int32_t mode);
    virtual void SetSaveTopRender(int32_t index, int32_t mode);
    virtual void SetSaveActivateFlag(const std::wstring& name, bool value);
    virtual void SetSaveActivateFlag(int32_t index, bool value);
    virtual void SetSaveInt(const std::wstring& name, int32_t value);
    virtual void SetSaveInt(int32_t index, int32_t value);
    virtual void SetSaveFloat(const std::wstring& name, float value);
    virtual void SetSaveFloat(int32_t index, float value);
    virtual bool GetSaveValue(qorgame::SSaveValue& value);
    virtual bool GetSaveVisible(const std::wstring& name, bool& value);
    virtual bool GetSaveVisible(int32_t index, bool& value);
    virtual bool GetSaveList(const std::wstring& name, std::vector<int32_t>& list);
    virtual bool GetSaveList(int32_t index, std::vector<int32_t>& list);
    virtual bool GetSaveState(const std::wstring& name, int32_t& state);
    virtual bool GetSaveState(int32_t index, int32_t& state);
    virtual bool GetSavePosition(const std::wstring& name, Vec3f& position);
    virtual bool GetSavePosition(int32_t index, Vec3f& position);
    virtual bool GetSaveActive(const std::wstring& name, bool& value);
    virtual bool GetSaveActive(int32_t index, bool& value);
    virtual bool GetSaveUpdate(const std::wstring& name, bool& value);
    virtual bool GetSaveUpdate(int32_t index, bool& value);
    virtual bool GetSaveRender2D(const std::wstring& name, bool& value);
    virtual bool GetSaveRender2D(int32_t index, bool& value);
    virtual bool GetSaveTopRender(const std::wstring& name, int32_t& mode);
    virtual bool GetSaveTopRender(int32_t index, int32_t& mode);
    virtual bool GetSaveActivateFlag(const std::wstring& name, bool& value);
    virtual bool GetSaveActivateFlag(int32_t index, bool& value);
    virtual bool GetSaveInt(const std::wstring& name, int32_t& value);
    virtual bool GetSaveInt(int32_t index, int32_t& value);
    virtual bool GetSaveFloat(const std::wstring& name, float& value);
    virtual bool GetSaveFloat(int32_t index, float& value);
    virtual void DeleteSaveValue(const std::wstring& name);
    virtual void DeleteSaveValue(int32_t index);
    virtual void DeleteSaveInfo();
    virtual void ClearSaveVisible(const std::wstring& name);
    virtual void ClearSaveVisible(int32_t index);
    virtual void ClearSaveState(const std::wstring& name);
    virtual void ClearSaveState(int32_t index);
    virtual void ClearSavePosition(const std::wstring& name);
    virtual void ClearSavePosition(int32_t index);
    virtual void ClearSaveActive(const std::wstring& name);
    virtual void ClearSaveActive(int32_t index);
    virtual void ClearSaveUpdate(const std::wstring& name);
    virtual void ClearSaveUpdate(int32_t index);
    virtual void ClearSaveRender2D(const std::wstring& name);
    virtual void ClearSaveRender2D(int32_t index);
    virtual void ClearSaveTopRender(const std::wstring& name);
    virtual void ClearSaveTopRender(int32_t index);
    virtual void ClearSaveActivateFlag(const std::wstring& name);
    virtual void ClearSaveActivateFlag(int32_t index);
    virtual void ClearSaveInt(const std::wstring& name);
    virtual void ClearSaveInt(int32_t index);
    virtual void ClearSaveFloat(const std::wstring& name);
    virtual void ClearSaveFloat(int32_t index);

    // --- Scene event queue: codes 2 camera move, 3 delayed action, 6 item menu, 8 camera zoom on a hint, 9 and 10
    // event overlay fades, 12 hint message. Only the head runs; skip asks for a quick run (a waiting event ends at
    // once, ending actions run quietly).
    // Appends; an event pushed onto an empty queue starts at once.
    virtual void PushEvent(int32_t code, bool skip);
    // Ends the head event and starts the next; nothing on an empty queue.
    virtual void PopEvent(bool skip);
    virtual void StartEvent(bool skip);
    virtual void EndEvent(bool skip);

    // --- Camera zoom.
    // Starts zooming in on the target (scale and frame scale at or below 0 count as 2.0). False while a zoom runs
    // and for a speed that is not above 0, which would never end.
    virtual bool StartZoom(const Vec3f& target, float scale, float frameScale, float speed, bool drawFrame);
    // StartZoom on the record of that model (else pick-mesh) name; false for an unknown name or a refused zoom.
    virtual bool ZoomToObject(const std::wstring& name, float scale, float frameScale, float speed, bool drawFrame);
    // Starts zooming back out; only while zoomed in.
    virtual bool ZoomOut();
    // Advances the zoom while the head event is a camera event (2 or 8), or always when forced.
    virtual void UpdateZoom(float seconds, bool force);
    // Moves the centre of a finished zoom in.
    virtual void PanZoom(const Vec3f& centre);
    virtual void RenderZoomFrame();
    virtual void SetCameraObjectsAlpha(float alpha);
    // Recomputes the world matrix from the base, the scroll, the zoom and the scene's place in its episode's
    // stack, and hands it to the records, the particle system and the form. Overrides call this first.
    virtual void UpdateWorldMatrix();
    // kind "simple" (a logic-info object), "complex" (an object made of pieces) or "object" (a model name).
    virtual void AddCameraObject(const std::wstring& kind, const std::wstring& group, const std::wstring& name);
    // Adds the models of the records the mask selection finds.
    virtual void AddCameraObjectsBySelection(const std::wstring& prefix, int32_t first, int32_t last);
    virtual void ClearCameraObjects();

    // --- Delayed actions and the item menu.
    // Queues the action behind the scene's events; its delay counts from the end of the event before it.
    virtual void AddDelayedAction(int32_t milliseconds, const std::wstring& name);
    // Every queued delayed action becomes due.
    virtual void FlushDelayedActions();
    virtual void UpdateDelayedActions(float seconds);
    // While the item menu is the head event: the panel's menu, which hands the item over or ends the event.
    virtual void UpdateItemMenu(float seconds, qorgame::CMouseCursor* cursor);
    virtual void RenderItemMenu();

    // --- Hints: highlights, blinking particles over an active record's pick mesh (kind 0 or 1).
    virtual void AddHighlight(int32_t index, int32_t kind);
    virtual void RemoveHighlight(int32_t index, bool stop);
    virtual void UpdateHighlights(float seconds);

    // --- Places no class overrides: an operation with one argument that does nothing.
    virtual void ReservedOperationA(int32_t value);

    // --- Hints: glows, overlay copies of an owner record (record indices) that fade in while requested in a
    // frame, pulse, and fade out when the requests stop.
    virtual void AddGlow(int32_t owner, int32_t glow);
    virtual void RequestGlow(int32_t owner);
    virtual void RequestAllGlows();
    // Fades the glow out and removes it.
    virtual void EndGlow(int32_t owner);
    // A request that also pulses three times.
    virtual void FlashGlow(int32_t owner);
    virtual void UpdateGlows(float seconds);
    virtual void RenderGlow(qorgame::CBaseObject* model);
    virtual void SetGlowStrength(float strength);
    // --- Tips in the panel's dialog balloon, shown by the next FlushTip; a new tip replaces a pending one.
    virtual void ShowTips(const std::wstring& key);
    virtual void ShowTextTip(const std::wstring& key, const std::wstring& group, const std::wstring& dialog);
    virtual void ShowTipText(const std::wstring& text);
    virtual void ShowItemTip(const std::wstring& item, bool wrong, bool notEnough);
    virtual void ClearTip(bool stopDialog);
    // Shows the pending tip unless a blocking help message is visible; the tip is dropped either way.
    virtual void FlushTip();

    // --- Dimming layer and event overlay; each fades at 4 a second.
    virtual void ShowDim(float maxAlpha);
    // Fades the dimming out after the delay in seconds.
    virtual void HideDim(float delay);
    virtual void UpdateDim(float seconds);
    virtual void RenderDim();
    virtual void ShowEventOverlay();
    virtual void HideEventOverlay();
    // Ends the head event when a fade of the overlay finishes.
    virtual void UpdateEventOverlay(float seconds);
    virtual void RenderEventOverlay();

    // --- Masks: the records named prefix + n, n from first (1 when negative) to last (1000 when last is not
    // above the start).
    virtual void CollectObjectsByMask(const std::wstring& prefix, int32_t first, int32_t last,
                                      std::vector<int32_t>& out);

    // --- Developer commands (compared without regard to case). Hotkeys act only in cheat mode.
    // The command of this frame's hotkeys (true), and the two pick-mesh switches held by Tab and Left Shift.
    virtual bool ReadDeveloperKeys(std::wstring& command);
    // "hide", "ractzon", "ractzoff", "find"; false for any other.
    virtual bool RunDeveloperCommand(const std::wstring& command);
    // The effect switches and the other console keywords; false for a command not recognised.
    virtual bool RunConsoleCommand(const std::vector<std::wstring>& words);
    virtual void UpdateDeveloperKeys();

    // --- Events, hints, timed actions.
    // Ends the head events quickly, runs the timed actions at once and switches the dimming off.
    virtual void SkipEvents();
    // Shows hint pointer 0 or 1 at the record and scrolls a tall scene toward it.
    virtual void PointHintAt(int32_t index, qorgame::CBaseObject* model, int32_t pointer, bool clearPointers);
    // While the camera zoom on a hint is the head event: zoom in, hold 5 seconds, zoom back, end.
    virtual void UpdateZoomHint(float seconds);
    // Appends value to the list; true. The other arguments are for scene classes.
    virtual bool AppendValue(int32_t a, int32_t b, std::vector<int32_t>& list, int32_t value, int32_t e);
    // Runs the timed actions that became due, shortest delay first; what they queue with less delay than the
    // time already overdue runs in the same frame, up to kTimedActionPassLimit passes.
    virtual void UpdateTimedActions(float seconds);
    // Runs every timed action at once (delays below 10000 seconds), each Run-Action name quietly the first time
    // and at once after that; the rest is dropped.
    virtual void FlushTimedActions();
    // The hint message of a named object: event 12 while the hint menu shows it.
    virtual bool ShowHint(const std::wstring& name);
    virtual void HideHint(const std::wstring& name);
    virtual void CancelHint();
    virtual void UpdateHint(float seconds, qorgame::CMouseCursor* cursor);
    virtual void RenderHint();
    virtual bool IsHintShown();
    virtual bool IsPointerBlocked(qorgame::CMouseCursor* cursor);
    virtual bool IsPointerTakenByHint(qorgame::CMouseCursor* cursor);
    // Whether an action name (any letter case) is one of the object's own "mm_", "mc_" and "del_" names; an empty
    // object name and null parts form no name.
    virtual bool IsObjectActionName(const std::wstring& actionName, const wchar_t* kind, const wchar_t* group,
                                    const wchar_t* item, const std::wstring& objectName);
    // False for a name of the hover and click look ("mm_" or "mc_", any letter case, and more), else true.
    virtual bool IsPlainActionName(const std::wstring& name);

    // --- Places no class overrides: a query with one argument that gives true.
    virtual bool ReservedQueryTrue(int32_t value);

    // --- Scene XML loading.
    // Release, then the table from the XML or its cache and the scene's sound groups; false when the table fails.
    virtual bool LoadBack(const std::wstring& xmlPath, const std::wstring& reloadXml, bool writeCache);

    // What lies over the top scene; true, nothing here.
    virtual bool RenderOverlay();
    // Called at the end of a start with non-zero flags and by ReInit; true, nothing here.
    virtual bool OnRestart();

    // --- Lifecycle.
    // The form's ReLoadTexts, when there is a form.
    virtual void ReLoadTexts();
    // Resets the per-visit state, binds the episode and the parent (either may be null) and forgets the random
    // sounds and named values. True.
    virtual bool OpenBack(CSceneEpisodeLink* episode, CBaseBack* parent);
    // OpenBack keeping the random sounds and named values. True.
    virtual bool OpenBackKeepSounds(CSceneEpisodeLink* episode, CBaseBack* parent);
    // OpenBack (null, null).
    virtual void OpenBackAlone();
    // Brings the scene to the state the player meets it in. Flag 1: a real entry (start and first-entry actions,
    // the map); flag 4: records without a top-render mode get mode 2; any non-zero value also clears the current
    // mini-game name and ends with OnRestart. True.
    virtual bool StartBack(int32_t flags);
    // Rebuilds the logic objects' state from the saves. True.
    virtual bool RefreshObjects(int32_t unused);

    // A copy of the second path given to LoadBack.
    virtual std::wstring GetReloadXml();

    // --- Action runner.
    // As RunActionInBack, to the parent's RunActionInBackPr.
    virtual bool RunActionInBackPr(const wchar_t* backName, const std::wstring& name, int32_t mode,
                                   const qorgame::SLogicAction* match, uint32_t mask, qorgame::SLogicAction* out);
    // The runner. 0: the action consumed the event; 1: the caller goes on. Every run leaves the run stack as it
    // found it.
    virtual int32_t RunActionPr(const std::wstring& name, int32_t mode, const qorgame::SLogicAction* match,
                                uint32_t mask, qorgame::SLogicAction* out);
    virtual bool HasAction(const std::wstring& name);

    // --- Logic-info object states: what logic actions activate, solve and take. extra may be null; "camera" (any
    // case) also moves the camera onto the object, a fade command fades it.
    virtual void ActivateInfoObject(const std::wstring& group, const std::wstring& name, const wchar_t* extra,
                                    bool activateFlag);
    virtual void ActivateComplexObject(const std::wstring& group, const std::wstring& name, const wchar_t* extra,
                                       bool activateFlag);
    // Solved objects lower the scene's remaining-object counter when they were active.
    virtual void SolveInfoObject(const std::wstring& group, const std::wstring& name);
    // Marks the piece solved and takes it out of play; no counter changes.
    virtual void TakePiece(const std::wstring& group, const std::wstring& name, int32_t num);
    virtual void SolveComplexObject(const std::wstring& group, const std::wstring& name);

    // --- Live flags by name, saved as they change. The "In" forms hand the call to the parent (nothing, or false,
    // without one); the level overrides them.
    virtual void SetObjectUpdateIn(const wchar_t* subScene, const std::wstring& name, bool value);
    virtual void SetObjectUpdate(const std::wstring& name, bool value);
    virtual void SetTriangleUpdateIn(const wchar_t* subScene, const std::wstring& name, bool value);
    virtual void SetTriangleUpdate(const std::wstring& name, bool value);
    virtual void SetObjectRender2DIn(const wchar_t* subScene, const std::wstring& name, bool value);
    virtual void SetObjectRender2D(const std::wstring& name, bool value);
    virtual void SetObjectTopRenderIn(const wchar_t* subScene, const std::wstring& name, int32_t mode);
    virtual void SetObjectTopRender(const std::wstring& name, int32_t mode);
    virtual void SetObjectVisibleIn(const wchar_t* subScene, const std::wstring& name, bool flag,
                                    const std::wstring& effect, bool reload);
    // Shows or hides the record of that model (else pick-mesh) name and saves it; a non-empty effect starts the
    // camera move ("camera") or a fade of that name.
    virtual void SetObjectVisible(const std::wstring& name, bool flag, const std::wstring& effect, bool reload);
    virtual void SetTriangleVisibleIn(const wchar_t* subScene, const std::wstring& name, bool value);
    virtual void SetTriangleVisible(const std::wstring& name, bool value);
    virtual void SetObjectVisibleMaskIn(const wchar_t* subScene, const std::wstring& prefix, bool flag,
                                        const std::wstring& effect, bool reload, int32_t first, int32_t last);
    virtual void SetObjectVisibleMask(const std::wstring& prefix, bool flag, const std::wstring& effect, bool reload,
                                      int32_t first, int32_t last);
    virtual void SetTriangleVisibleMaskIn(const wchar_t* subScene, const std::wstring& prefix, bool value,
                                          int32_t first, int32_t last);
    virtual void SetTriangleVisibleMask(const std::wstring& prefix, bool value, int32_t first, int32_t last);
    virtual void SetSimpleTaskVisible(const std::wstring& group, const std::wstring& name, bool flag,
                                      const std::wstring& effect, bool reload);
    virtual void SetComplexTaskVisible(const std::wstring& group, const std::wstring& name, bool flag,
                                       const std::wstring& effect, bool reload);
    virtual bool IsObjectUpdateIn(const wchar_t* subScene, const std::wstring& name);
    // Also answers the table's second place of this query.
    virtual bool IsObjectUpdate(const std::wstring& name);
    virtual bool IsTriangleUpdateIn(const wchar_t* subScene, const std::wstring& name);
    virtual bool IsTriangleUpdate(const std::wstring& name);
    virtual bool IsObjectVisibleIn(const wchar_t* subScene, const std::wstring& name);
    virtual bool IsObjectVisible(const std::wstring& name);
    virtual bool IsTriangleVisibleIn(const wchar_t* subScene, const std::wstring& name);
    virtual bool IsTriangleVisible(const std::wstring& name);
    virtual void SetObjectAndTriangleUpdate(const std::wstring& name, bool flag);

    // --- Timed actions.
    // True when every timed action is covered: collected by a pending Run-Action record (run mode 16), or put
    // there by an action that a pending Run-Action record names. Refills m_arCollectedActions.
    virtual bool AreTimedActionsCovered();
    // True when a pending Run-Action record collects something (run mode 16).
    virtual bool HasCollectingRunAction();

    // --- Tasks and scope counters, on the current game part's logic; a name without a counter changes nothing.
    // Appends one open element per piece the scene file gives the object of the task's name.
    virtual void BuildTaskElements(const std::wstring& group, qorgame::SLogicSadanie& task);
    // The first-entry counter of the region of that name (in the parent, for a sub-scene); empty: this scene's.
    virtual void DecBeginCount(const std::wstring& name);
    // Lowers the first-entry counter of this scene (of its region in the parent, for a sub-scene).
    virtual void DecOwnBeginCount();
    // The remaining-object counter of the region of that name, as DecBeginCount chooses it.
    virtual void DecActiveCount(const std::wstring& name);
    // The remaining-object counter of this scene (of its region in the parent, for a sub-scene).
    virtual void DecOwnActiveCount();

    // --- Item menu.
    // Presents a found item: at once (now) through the episode, else queued behind the scene's events (event 6).
    // False, and nothing queued, when the item is queued already and the place is not above 0 on both axes.
    virtual bool ShowItemMenu(const std::wstring& item, bool now, int32_t x, int32_t y);

    // --- Pointer dispatch.
    // True when one of the object's pieces in play has a record in state 1.
    virtual bool HasActivePiece(const std::wstring& group, const std::wstring& name);

    // --- Logic-info counters: how much is left to do in the scene, by kind.
    virtual int32_t CountFindObjects(bool clickableOnly);
    virtual int32_t CountFindItems();
    virtual int32_t CountUseZones();
    virtual int32_t CountMouseObjects(bool clickableOnly);
    virtual int32_t CountMorphObjects(bool clickableOnly);
    virtual int32_t CountCollectionObjects(bool clickableOnly);
    virtual int32_t CountMiniGameObjects(bool unused);

    // --- Events.
    // True when no event is queued and the busy count is 0.
    virtual bool IsIdle();

    // --- Hint search. Flags: 0x1 items to find, 0x2 zones to use an item on, 0x8 hidden-object items, 0x20 hint
    // objects, 0x1000000 collection and 0x2000000 morph objects; 0x10000000 only asks (nothing is pointed at). The
    // answer is the code of the kind of target found, 0 for none.
    // FindSceneHint, else FindLevelHint.
    virtual int32_t ProcessHint(int32_t flags);
    // The hint, collection and morph objects, chosen at random.
    virtual int32_t FindExtraHint(int32_t flags);
    // Items to find, "sfind" pairs, then "push" and "hpush" zones, chosen at random; 0 while no game exists.
    virtual int32_t FindSceneHint(int32_t flags);
    // The level's own hint search; 0 here.
    virtual int32_t FindLevelHint(int32_t flags);
    // The first zone the held item can be used on; 0 without a held item.
    virtual int32_t FindHeldItemHint(int32_t flags);
    // The level's search for something the player can act on; false here.
    virtual bool FindHint(int32_t flags);

    // --- Events.
    virtual bool IsNotBusy();

    // --- Places no class overrides: a query with two arguments that gives false, an operation with one argument
    // that does nothing.
    virtual bool ReservedQueryFalse2(int32_t first, int32_t second);
    virtual void ReservedOperationB(int32_t value);
    // The episode closes the scene; ends its events here (the argument is not read). The level also runs its
    // closing actions.
    virtual void CloseBack(const std::wstring& episodeName);

    // --- Saved state scope: forgets the scene's own record, also for a sub-scene; also answers the table's second
    // place of this operation.
    virtual void DeleteOwnSaveInfo(int32_t unused);

    // --- Scene sounds: the managed one-shot sounds and the two ambient groups. Each operation does nothing while
    // its group is missing.
    // The first ambient group, then the random sounds: each plays one of its variants after a random pause.
    virtual void UpdateSounds(float seconds);
    virtual void UpdateSecondAmbient(float seconds);
    virtual void UpdateManagedSounds();
    // A sub-scene plays through its parent.
    virtual void PlaySound(const std::wstring& name, float volume, float fadeIn, bool restart);
    virtual void AddAmbientSound(const std::wstring& name, float volume, float delay, bool random, float fadeIn,
                                 float fadeOut);
    virtual void AddSecondAmbientSound(const std::wstring& name, float volume, float delay, bool random, float fadeIn,
                                       float fadeOut);
    virtual void StartAmbientSounds();
    virtual void StartSecondAmbientSounds();
    virtual void DelAmbientSound(const std::wstring& name, float fadeOut);
    virtual void DelSecondAmbientSound(const std::wstring& name, float fadeOut);
    virtual void PauseSounds();
    virtual void UnPauseSounds();
    virtual void StopSounds();
    virtual void PauseAmbientSounds();
    virtual void UnPauseAmbientSounds();
    // Stop at once; the fade-outs let each entry fade with its own time.
    virtual void StopAmbientSounds();
    virtual void StopSecondAmbientSounds();
    virtual void FadeOutAmbientSounds();
    virtual void FadeOutSecondAmbientSounds();

    // Every sound of the scene stops at once: the managed sounds, then both ambient groups.
    virtual void StopAllSounds();

    // --- Videos: the models of the video records.
    virtual void PauseVideos();
    virtual void UnPauseVideos();

    // --- Named values, in the order they were first set; names compared exactly.
    virtual void SetNamedValue(const std::wstring& name, float value);
    virtual void RemoveNamedValue(const std::wstring& name);
    // -1.0 for a name that is not set.
    virtual float GetNamedValue(const std::wstring& name);
    virtual std::vector<SNamedValue> GetNamedValues();
    virtual void SetNamedValues(const std::vector<SNamedValue>& values);

    // The episode calls it every frame on each active scene; nothing here, the level updates its ambient groups.
    virtual void UpdateSceneSounds(float seconds);

    // --- Developer commands.
    // Gives the player the items the scene's zones need.
    virtual void AddSceneItems();

    // True when the event queue's head has that code.
    virtual bool IsEventCode6();
    virtual bool IsEventCode13();
    virtual bool IsEventCode14();

    // --- Vertical scroll.
    // Scrolls a tall view between its bottom (-1) and its top (1) in one second, or at once; not a sub-scene.
    virtual void SetVerticalScroll(float position, bool immediate);
    // Scales the scene down so that a height of that many units fits the view; a scene that fits stays.
    virtual void FitToScreenHeight(float height, bool keepWidth);

    // --- Truncation sources drawn in this frame.
    virtual void ClearDrawnAttachments();
    virtual void UnmarkAttachmentDrawn(qorgame::CBaseObject* object);
    // True (and listed) when the object was not drawn yet in this frame.
    virtual bool MarkAttachmentDrawn(qorgame::CBaseObject* object);

    // --- Developer lookups.
    // The static model of that model name; null (logged) for no record, no object or another class.
    virtual qorgame::CStaticObject3D* GetModel(const std::wstring& name);
    // The pick mesh of that pick-mesh name; null (logged) for an unknown name, null silently for a record without.
    virtual qorgame::CTriangleObject3D* GetTriangle(const std::wstring& name);
    // The head event's code; 0 when the queue is empty.
    virtual int32_t GetCurrentEvent();
    virtual Mat4f GetWorldMatrix();

    // Warns "Started, but not finished minigame %s" while a mini-game name is kept; the name stays.
    virtual void CheckUnfinishedMiniGame();
    // The mini-game played here left as the game goes back to the menus: while a mini-game name is kept, the panel
    // takes its plain face ("push") as this scene's GamePanel record would set it, which closes the mini-game's
    // record here (its time and the slot's count). Nothing without a name or a panel.
    void CloseMiniGameRecord();

    // Adds one to / takes one from the lock counter; picking stops while it is not 0.
    virtual void LockBack();
    virtual void UnlockBack();

    // --- Developer settings.
    virtual void SetDimFactor(float value);
    // The scene's extra vertical shift; 0 here, the level raises its zoom regions.
    virtual float GetDepthShift();

    // The episode pauses the scene and resumes it; nothing here.
    virtual void OnPauseBack();
    virtual void OnUnPauseBack();

    // --- Developer selection: follows the debug list box's selected line; Enter, Escape or "F1" first closes an
    // open selection (keeping the choice), then clears the choice.
    virtual void UpdateDeveloperSelection();

    // True when the event queue and the timed actions are both empty.
    virtual bool IsQueueEmpty();

    // --- Skip portal: clicks the first live record that bears the skip portal's pick mesh; nothing while locked.
    virtual void ClickSkipPortal();

    // The extra vertical offset at which the panel draws a scene object held from this scene; false (offset 0)
    // for a scene that asks for none.
    virtual bool GetHeldItemOffset(float& offset);
    // Clicks the object under the scene's gamepad highlight. The scenes keep no gamepad highlight of their own, so
    // the base clicks nothing; a scene that keeps one answers here.
    virtual void ClickGamepadHighlight();

public:
    // The fields, public so that scene classes, the episode and tests reach them as the game does.
    std::wstring m_sTypeBack = L"BaseBack";
    // Not owned.
    CSceneEpisodeLink* m_pEpisode = nullptr;
    // The parent of a sub-scene; not owned.
    CBaseBack* m_pParent = nullptr;
    int32_t m_iBusyCount = 0;
    int32_t m_iLock = 0;
    // Event codes, head first.
    std::vector<int32_t> m_arEvents;
    // While a skip ends the heads (`PopEvent` with skip): set, so that a head started by the skip that asks to end
    // at once is ended by the skip's own loop rather than by a nested call; the names of the delayed actions the skip
    // has run, each run once.
    bool m_bSkipPopRunning = false;
    bool m_bSkipPopAgain = false;
    std::vector<std::wstring> m_arSkipRunNames;
    std::vector<SBackObject> m_arObjects;
    std::map<std::wstring, int32_t> m_mapModels;
    std::map<std::wstring, int32_t> m_mapTriangles;
    InfoMap m_mapInfo;
    InfoKusokMap m_mapInfoKusok;
    Mat4f m_matWorld;
    Mat4f m_matBase;
    std::vector<SBackFade> m_arFades;
    std::vector<SDelayedAction> m_arDelayedActions;
    std::vector<SItemMenuEntry> m_arItemMenus;
    std::vector<SHighlight> m_arHighlights;
    std::vector<SGlow> m_arGlows;
    uint8_t m_bNoBlend = 0;
    // Lent by the in-game panel; not owned.
    qorgame::CParticleSystem* m_pParticles = nullptr;
    // The level's second panel object; not owned.
    qorgame::CBaseObject* m_pLevelPanelObject = nullptr;
    // The dimming layer, lent by the panel.
    qorgame::CStaticObject3D* m_pDimOverlay = nullptr;
    int32_t m_iDimState = 0;
    float m_fDimAlpha = 1.0f;
    float m_fDimMaxAlpha = 1.0f;
    float m_fDimFactor = 1.0f;
    uint8_t m_bPickFindObjects = 0;
    // Lent by the panel.
    qorgame::CBaseGeometryObject* m_pZoomFrame = nullptr;
    int32_t m_iZoomState = 0;
    float m_fZoomFrom = 1.0f;
    float m_fZoomTo = 1.0f;
    float m_fZoom = 1.0f;
    float m_fFrameFrom = 0.0f;
    float m_fFrameTo = 0.0f;
    float m_fFrameScale = 0.0f;
    Vec3f m_vZoomCentreFrom;
    Vec3f m_vZoomCentreTo;
    Vec3f m_vZoomCentre;
    Vec3f m_vFramePos;
    float m_fZoomT = 0.0f;
    float m_fZoomScaleX = 0.0f;
    float m_fZoomFrameScale = 0.0f;
    float m_fZoomSpeed = 0.0f;
    uint8_t m_bDrawZoomFrame = 0;
    std::vector<SCameraObject> m_arCameraObjects;
    std::vector<SCameraMoveRequest> m_arCameraMoves;
    int32_t m_iZoomHintState = 0;
    float m_fZoomHintTimer = 0.0f;
    // A record index the level sets; -1 for none.
    int32_t m_iPanelCursorObject = 0;
    // Lent by the panel.
    qorgame::CBaseGeometryObject* m_pEventOverlay = nullptr;
    int32_t m_iEventOverlayState = 0;
    float m_fEventOverlayAlpha = 0.0f;
    // Created by LoadBack, deleted by Release.
    qorgame::CGManagerAmbientSound* m_pSecondAmbient = nullptr;
    qorgame::CGManagerAmbientSound* m_pFirstAmbient = nullptr;
    qorgame::CGManagerSound* m_pManagedSounds = nullptr;
    std::vector<STimedAction> m_arTimedActions;
    std::vector<qorgame::SLogicAction> m_arCollectedActions;
    std::wstring m_sHintObject;
    std::shared_ptr<CSceneHintMenuLink> m_pHintMenu;
    // The level's name.
    std::wstring m_sLevelName;
    uint8_t m_bXmlLoaded = 0;
    uint8_t m_bModelsLoaded = 0;
    uint8_t m_bObjectsLoaded = 0;
    std::wstring m_sReloadXml;
    std::wstring m_sXmlPath;
    uint8_t m_bWriteCache = 0;
    std::wstring m_sFileRender;
    std::wstring m_sFileTriangle;
    std::vector<SRandomSound> m_arRandomSounds;
    std::vector<SNamedValue> m_arNamedValues;
    // The scene's own form; owned.
    qorgame::CGUIForm* m_pForm = nullptr;
    uint8_t m_bMorphCaught = 0;
    uint8_t m_bCollectionCaught = 0;
    int32_t m_iTipState = 0;
    std::wstring m_sTipItem;
    std::vector<qorgame::CBaseObject*> m_arDrawnAttachments;
    std::vector<std::wstring> m_arRunStack;
    std::wstring m_sMiniGameName;
    uint8_t m_bTipLock = 0;
    std::vector<int32_t> m_arPressedObjects;
    std::vector<int32_t> m_arDeferredClicks;
    int32_t m_iSkipTarget = 0;
    int32_t m_iSelectedModel = -1;
    int32_t m_iSelectedTriangle = -1;
    SColorMaterial m_SelectBoxMaterial;
    SColorMaterial m_SelectMaterial;
    float m_fPhase = 1.0f;
    uint8_t m_bSelectModel = 0;
    uint8_t m_bSelectTriangle = 0;
    std::wstring m_sTipDialog;
    std::wstring m_sTipText;
    std::wstring m_sTipKey;
    std::wstring m_sTipGroup;
    int32_t m_bItemUsed = 0;
    uint8_t m_bShowAllTriangles = 0;
    uint8_t m_bShowActiveTriangles = 0;
    std::vector<SBackMove> m_arMoves;
    Vec3f m_vScrollOffset;
    Vec3f m_vScrollScale{1.0f, 1.0f, 1.0f};
    Vec3f m_vScrollFromOffset;
    Vec3f m_vScrollFromScale;
    // The level's position and word of the scroll block.
    Vec3f m_vLevelPosition;
    uint8_t m_bScrolling = 0;
    float m_fScrollT = 1.0f;
    uint32_t m_dwLevelWord = 0;
    // Hints do not scroll the scene while set.
    uint8_t m_bScrollLock = 0;
    float m_fScrollPos = 0.0f;
    Vec3f m_vScrollTo;

private:
    // The per-visit reset that both open hooks share.
    void ResetVisit(CSceneEpisodeLink* episode, CBaseBack* parent);
    // The panel forgets each object of a record that is not a form record, which is then deleted; the record
    // keeps null pointers, so a later unload, release or destruction never deletes an object twice.
    void DeleteRecordObjects();
    // The first-entry step of a real start: "a_back_beg" while the current game part's logic has the entry pending,
    // counted when the run did not consume it, and the scene marked visited on the map.
    void EnterFirstTime();
    // Hides the found morphs and collected items of this scene (a start step).
    void HideCollectedObjects();
    // Once the table and the logic info are complete: an entry or piece whose index lies outside the table is
    // dropped (logged), a highlight index outside it becomes -1, so later lookups never index past the table.
    void CheckLogicIndices();
};
