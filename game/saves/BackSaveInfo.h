#pragma once
// The saved state of one scene: the saved values of its own objects and, for each zoomed region opened from it,
// the saved values of the region's objects. A game slot of the player profile keeps one per scene that has saved
// anything. Plain operations work on the scene's own values; each region form takes the region's name first and
// inserts an empty region when it is missing (every region form does, reads and clears included), then works on
// that region's values. Regions are ordered by the UTF-16 code units of their names.
//
// Stream form: the scene's values (an SBaseSaveInfo list), an int32 region count, then per region in key order its
// name (wide-string form, at most 199 units kept) and its list. Nothing is logged. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "logic/LogicItems.h"
#include "logic/RepeatedNames.h"
#include "saves/BaseSaveInfo.h"

namespace qorgame
{

class SBackSaveInfo
{
public:
    SBackSaveInfo() = default;
    SBackSaveInfo(const SBackSaveInfo&) = default;
    SBackSaveInfo& operator=(const SBackSaveInfo&) = default;
    // Moving takes over the regions and the scene's values and leaves the source empty.
    SBackSaveInfo(SBackSaveInfo&& other) noexcept;
    SBackSaveInfo& operator=(SBackSaveInfo&& other) noexcept;
    virtual ~SBackSaveInfo() = default;

    virtual bool HasValueInRegion(const wchar_t* region, const wchar_t* name, const wchar_t* altName);
    virtual bool HasValue(const wchar_t* name, const wchar_t* altName) const;
    virtual bool SetValueInRegion(const wchar_t* region, const SSaveValue& record);
    virtual bool SetValue(const SSaveValue& record);
    virtual bool SetVisibleInRegion(const wchar_t* region, const wchar_t* name, const wchar_t* altName, bool visible);
    virtual bool SetVisible(const wchar_t* name, const wchar_t* altName, bool visible);
    virtual bool AddListItem(const wchar_t* name, const wchar_t* altName, int32_t item);
    virtual bool SetStateInRegion(const wchar_t* region, const wchar_t* name, const wchar_t* altName, int32_t state);
    virtual bool SetState(const wchar_t* name, const wchar_t* altName, int32_t state);
    virtual bool SetActiveInRegion(const wchar_t* region, const wchar_t* name, const wchar_t* altName, bool active);
    virtual bool SetActive(const wchar_t* name, const wchar_t* altName, bool active);
    virtual bool SetUpdateInRegion(const wchar_t* region, const wchar_t* name, const wchar_t* altName, bool update);
    virtual bool SetUpdate(const wchar_t* name, const wchar_t* altName, bool update);
    virtual bool SetRender2DInRegion(const wchar_t* region, const wchar_t* name, const wchar_t* altName, bool render2D);
    virtual bool SetRender2D(const wchar_t* name, const wchar_t* altName, bool render2D);
    virtual bool SetTopRenderInRegion(const wchar_t* region, const wchar_t* name, const wchar_t* altName, int32_t mode);
    virtual bool SetTopRender(const wchar_t* name, const wchar_t* altName, int32_t mode);
    virtual bool SetActivateFlagInRegion(const wchar_t* region, const wchar_t* name, const wchar_t* altName,
                                         bool activate);
    virtual bool SetActivateFlag(const wchar_t* name, const wchar_t* altName, bool activate);
    virtual bool SetIntInRegion(const wchar_t* region, const wchar_t* name, const wchar_t* altName, int32_t value);
    virtual bool SetInt(const wchar_t* name, const wchar_t* altName, int32_t value);
    virtual bool SetFloatInRegion(const wchar_t* region, const wchar_t* name, const wchar_t* altName, float value);
    virtual bool SetFloat(const wchar_t* name, const wchar_t* altName, float value);
    virtual bool SetPositionInRegion(const wchar_t* region, const wchar_t* name, const wchar_t* altName,
                                     const qormath::Vec3<float>& position);
    virtual bool SetPosition(const wchar_t* name, const wchar_t* altName, const qormath::Vec3<float>& position);
    virtual bool GetValueInRegion(const wchar_t* region, SSaveValue& record);
    virtual bool GetValue(SSaveValue& record) const;
    virtual bool GetVisibleInRegion(const wchar_t* region, const wchar_t* name, const wchar_t* altName, bool& out);
    virtual bool GetVisible(const wchar_t* name, const wchar_t* altName, bool& out) const;
    virtual bool GetList(const wchar_t* name, const wchar_t* altName, std::vector<int32_t>& out) const;
    virtual bool GetStateInRegion(const wchar_t* region, const wchar_t* name, const wchar_t* altName, int32_t& out);
    virtual bool GetState(const wchar_t* name, const wchar_t* altName, int32_t& out) const;
    virtual bool GetActiveInRegion(const wchar_t* region, const wchar_t* name, const wchar_t* altName, bool& out);
    virtual bool GetActive(const wchar_t* name, const wchar_t* altName, bool& out) const;
    virtual bool GetUpdateInRegion(const wchar_t* region, const wchar_t* name, const wchar_t* altName, bool& out);
    virtual bool GetUpdate(const wchar_t* name, const wchar_t* altName, bool& out) const;
    virtual bool GetRender2DInRegion(const wchar_t* region, const wchar_t* name, const wchar_t* altName, bool& out);
    virtual bool GetRender2D(const wchar_t* name, const wchar_t* altName, bool& out) const;
    virtual bool GetTopRenderInRegion(const wchar_t* region, const wchar_t* name, const wchar_t* altName, int32_t& out);
    virtual bool GetTopRender(const wchar_t* name, const wchar_t* altName, int32_t& out) const;
    virtual bool GetActivateFlagInRegion(const wchar_t* region, const wchar_t* name, const wchar_t* altName, bool& out);
    virtual bool GetActivateFlag(const wchar_t* name, const wchar_t* altName, bool& out) const;
    virtual bool GetIntInRegion(const wchar_t* region, const wchar_t* name, const wchar_t* altName, int32_t& out);
    virtual bool GetInt(const wchar_t* name, const wchar_t* altName, int32_t& out) const;
    virtual bool GetFloatInRegion(const wchar_t* region, const wchar_t* name, const wchar_t* altName, float& out);
    virtual bool GetFloat(const wchar_t* name, const wchar_t* altName, float& out) const;
    virtual bool GetPositionInRegion(const wchar_t* region, const wchar_t* name, const wchar_t* altName,
                                     qormath::Vec3<float>& out);
    virtual bool GetPosition(const wchar_t* name, const wchar_t* altName, qormath::Vec3<float>& out) const;
    virtual bool DeleteValueInRegion(const wchar_t* region, const wchar_t* name, const wchar_t* altName);
    virtual bool DeleteValue(const wchar_t* name, const wchar_t* altName);
    virtual void ClearVisibleInRegion(const wchar_t* region, const wchar_t* name, const wchar_t* altName);
    virtual void ClearVisible(const wchar_t* name, const wchar_t* altName);
    virtual void ClearActiveInRegion(const wchar_t* region, const wchar_t* name, const wchar_t* altName);
    virtual void ClearActive(const wchar_t* name, const wchar_t* altName);
    virtual void ClearUpdateInRegion(const wchar_t* region, const wchar_t* name, const wchar_t* altName);
    virtual void ClearUpdate(const wchar_t* name, const wchar_t* altName);
    virtual void ClearRender2DInRegion(const wchar_t* region, const wchar_t* name, const wchar_t* altName);
    virtual void ClearRender2D(const wchar_t* name, const wchar_t* altName);
    virtual void ClearTopRenderInRegion(const wchar_t* region, const wchar_t* name, const wchar_t* altName);
    virtual void ClearTopRender(const wchar_t* name, const wchar_t* altName);
    virtual void ClearActivateFlagInRegion(const wchar_t* region, const wchar_t* name, const wchar_t* altName);
    virtual void ClearActivateFlag(const wchar_t* name, const wchar_t* altName);
    virtual void ClearStateInRegion(const wchar_t* region, const wchar_t* name, const wchar_t* altName);
    virtual void ClearState(const wchar_t* name, const wchar_t* altName);
    virtual void ClearPositionInRegion(const wchar_t* region, const wchar_t* name, const wchar_t* altName);
    virtual void ClearPosition(const wchar_t* name, const wchar_t* altName);
    virtual void ClearIntInRegion(const wchar_t* region, const wchar_t* name, const wchar_t* altName);
    virtual void ClearInt(const wchar_t* name, const wchar_t* altName);
    virtual void ClearFloatInRegion(const wchar_t* region, const wchar_t* name, const wchar_t* altName);
    virtual void ClearFloat(const wchar_t* name, const wchar_t* altName);

    // The region's values, inserting an empty list when the region is missing; false only for a null name.
    bool FindOrCreateRegion(const wchar_t* region, SBaseSaveInfo*& out);
    // Replaces the whole record. A region count of 0 or less gives no regions and success; a region named twice
    // keeps the first, noted in `repeated` when it is given. What was read before a failure stays.
    bool Read(const FilePtr& stream);
    bool Read(qorfile::CFieldReader& reader, SRepeatedNames* repeated = nullptr);

    bool operator==(const SBackSaveInfo& other) const
    {
        return Regions == other.Regions && SceneValues == other.SceneValues;
    }

    SLogicNameMap<SBaseSaveInfo> Regions;
    SBaseSaveInfo SceneValues;
};

// Writes a scene record in its stream form (the save file writes its scene records with this).
bool WriteBackSaveInfo(const SBackSaveInfo& info, qorfile::CFieldWriter& writer);
bool WriteBackSaveInfo(const SBackSaveInfo& info, const FilePtr& stream);

} // namespace qorgame
