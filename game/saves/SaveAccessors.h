#pragma once
// The scenes' state interface: free functions that save and restore the state of scene objects in the current game,
// the record of the current profile's CurrentEpisode (GetCurrentPlayer, SInfoPlayer::GetCurrentEpisode). Per-scene
// functions work on the scene's own values in the record's BackSaves; region functions take a scene and a region:
// the region "global" (exactly, case-sensitive) means the GlobalSaves entry "global" whatever the scene, any other
// region is a region of the scene's BackSaves entry (a scene named "global" is an ordinary BackSaves entry).
//
// Setters and deletes create a missing scene record (or the "global" entry) first; getters, Has and Clear functions
// and the whole-record deletes create none and answer false (or do nothing) without it. The region forms of
// SBackSaveInfo insert a missing region into an existing scene record, so a getter or clear on an existing scene
// leaves an empty region behind. A null scene or region is refused: false, null, or nothing done. Object names
// follow SBaseSaveInfo. They keep no state, log nothing, and run on the main thread only.

#include <cstdint>
#include <string>
#include <utility>

#include "core/QorMath.h"
#include "saves/InfoPlayer.h"

namespace qorgame
{

using SBackSaveEntry = SLogicNameMap<SBackSaveInfo>::value_type;
using SRegionSaveEntry = SLogicNameMap<SBaseSaveInfo>::value_type;

// Per-scene functions.
bool SetBackSaveValue(const wchar_t* scene, const SSaveValue& record);
bool SetBackSaveVisible(const wchar_t* scene, const wchar_t* name, const wchar_t* altName, bool visible);
// The item is stored as given.
bool AddBackSaveListItem(const wchar_t* scene, const wchar_t* name, const wchar_t* altName, int32_t item);
bool SetBackSaveState(const wchar_t* scene, const wchar_t* name, const wchar_t* altName, int32_t state);
bool SetBackSaveUpdate(const wchar_t* scene, const wchar_t* name, const wchar_t* altName, bool update);
bool SetBackSaveRender2D(const wchar_t* scene, const wchar_t* name, const wchar_t* altName, bool render2D);
bool SetBackSaveTopRender(const wchar_t* scene, const wchar_t* name, const wchar_t* altName, int32_t mode);
bool SetBackSaveActivateFlag(const wchar_t* scene, const wchar_t* name, const wchar_t* altName, bool activate);
bool SetBackSavePosition(const wchar_t* scene, const wchar_t* name, const wchar_t* altName,
                         const qormath::Vec3<float>& position);
bool SetBackSaveActive(const wchar_t* scene, const wchar_t* name, const wchar_t* altName, bool active);
bool SetBackSaveInt(const wchar_t* scene, const wchar_t* name, const wchar_t* altName, int32_t value);
bool SetBackSaveFloat(const wchar_t* scene, const wchar_t* name, const wchar_t* altName, float value);
bool GetBackSaveActivateFlag(const wchar_t* scene, const wchar_t* name, const wchar_t* altName, bool& out);
bool GetBackSaveInt(const wchar_t* scene, const wchar_t* name, const wchar_t* altName, int32_t& out);
// Creates the scene record, then deletes the object's values.
bool DeleteBackSaveValue(const wchar_t* scene, const wchar_t* name, const wchar_t* altName);
// Erases the scene's whole record (its values and all its regions) when present.
void DeleteBackSaveInfo(const wchar_t* scene);
// The scene's BackSaves entry (name and record), made when missing; valid until BackSaves changes.
SBackSaveEntry* GetOrCreateBackSaveInfo(const wchar_t* scene);

// Region functions.
// Whether the entry exists; inserts nothing.
bool HasRegionSaveInfo(const wchar_t* scene, const wchar_t* region);
bool HasRegionSaveValue(const wchar_t* scene, const wchar_t* region, const wchar_t* name, const wchar_t* altName);
bool SetRegionSaveValue(const wchar_t* scene, const wchar_t* region, const SSaveValue& record);
bool SetRegionSaveVisible(const wchar_t* scene, const wchar_t* region, const wchar_t* name, const wchar_t* altName,
                          bool value);
bool SetRegionSaveState(const wchar_t* scene, const wchar_t* region, const wchar_t* name, const wchar_t* altName,
                        int32_t value);
bool SetRegionSavePosition(const wchar_t* scene, const wchar_t* region, const wchar_t* name, const wchar_t* altName,
                           const qormath::Vec3<float>& value);
bool SetRegionSaveActive(const wchar_t* scene, const wchar_t* region, const wchar_t* name, const wchar_t* altName,
                         bool value);
bool SetRegionSaveUpdate(const wchar_t* scene, const wchar_t* region, const wchar_t* name, const wchar_t* altName,
                         bool value);
bool SetRegionSaveRender2D(const wchar_t* scene, const wchar_t* region, const wchar_t* name, const wchar_t* altName,
                           bool value);
bool SetRegionSaveTopRender(const wchar_t* scene, const wchar_t* region, const wchar_t* name, const wchar_t* altName,
                            int32_t value);
bool SetRegionSaveActivateFlag(const wchar_t* scene, const wchar_t* region, const wchar_t* name, const wchar_t* altName,
                               bool value);
bool SetRegionSaveInt(const wchar_t* scene, const wchar_t* region, const wchar_t* name, const wchar_t* altName,
                      int32_t value);
bool SetRegionSaveFloat(const wchar_t* scene, const wchar_t* region, const wchar_t* name, const wchar_t* altName,
                        float value);
bool GetRegionSaveValue(const wchar_t* scene, const wchar_t* region, SSaveValue& record);
bool GetRegionSaveVisible(const wchar_t* scene, const wchar_t* region, const wchar_t* name, const wchar_t* altName,
                          bool& out);
bool GetRegionSaveState(const wchar_t* scene, const wchar_t* region, const wchar_t* name, const wchar_t* altName,
                        int32_t& out);
bool GetRegionSavePosition(const wchar_t* scene, const wchar_t* region, const wchar_t* name, const wchar_t* altName,
                           qormath::Vec3<float>& out);
bool GetRegionSaveActive(const wchar_t* scene, const wchar_t* region, const wchar_t* name, const wchar_t* altName,
                         bool& out);
bool GetRegionSaveUpdate(const wchar_t* scene, const wchar_t* region, const wchar_t* name, const wchar_t* altName,
                         bool& out);
bool GetRegionSaveRender2D(const wchar_t* scene, const wchar_t* region, const wchar_t* name, const wchar_t* altName,
                           bool& out);
bool GetRegionSaveTopRender(const wchar_t* scene, const wchar_t* region, const wchar_t* name, const wchar_t* altName,
                            int32_t& out);
bool GetRegionSaveActivateFlag(const wchar_t* scene, const wchar_t* region, const wchar_t* name, const wchar_t* altName,
                               bool& out);
bool GetRegionSaveInt(const wchar_t* scene, const wchar_t* region, const wchar_t* name, const wchar_t* altName,
                      int32_t& out);
bool GetRegionSaveFloat(const wchar_t* scene, const wchar_t* region, const wchar_t* name, const wchar_t* altName,
                        float& out);
bool DeleteRegionSaveValue(const wchar_t* scene, const wchar_t* region, const wchar_t* name, const wchar_t* altName);
// Global: erases the GlobalSaves entry "global"; else erases the region from an existing scene record.
void DeleteRegionSaveInfo(const wchar_t* scene, const wchar_t* region);
void ClearRegionSaveVisible(const wchar_t* scene, const wchar_t* region, const wchar_t* name, const wchar_t* altName);
void ClearRegionSaveState(const wchar_t* scene, const wchar_t* region, const wchar_t* name, const wchar_t* altName);
void ClearRegionSavePosition(const wchar_t* scene, const wchar_t* region, const wchar_t* name, const wchar_t* altName);
void ClearRegionSaveActive(const wchar_t* scene, const wchar_t* region, const wchar_t* name, const wchar_t* altName);
void ClearRegionSaveUpdate(const wchar_t* scene, const wchar_t* region, const wchar_t* name, const wchar_t* altName);
void ClearRegionSaveRender2D(const wchar_t* scene, const wchar_t* region, const wchar_t* name, const wchar_t* altName);
void ClearRegionSaveTopRender(const wchar_t* scene, const wchar_t* region, const wchar_t* name, const wchar_t* altName);
void ClearRegionSaveActivateFlag(const wchar_t* scene, const wchar_t* region, const wchar_t* name,
                                 const wchar_t* altName);
void ClearRegionSaveInt(const wchar_t* scene, const wchar_t* region, const wchar_t* name, const wchar_t* altName);
void ClearRegionSaveFloat(const wchar_t* scene, const wchar_t* region, const wchar_t* name, const wchar_t* altName);
// Global: the GlobalSaves entry "global"; else the region's entry in the scene's record (both made when missing).
// Valid until that map changes.
SRegionSaveEntry* GetOrCreateRegionSaveInfo(const wchar_t* scene, const wchar_t* region);

} // namespace qorgame
