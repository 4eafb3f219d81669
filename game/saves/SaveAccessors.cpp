#include "saves/SaveAccessors.h"

#include <cwchar>

namespace qorgame
{

namespace
{
const wchar_t kGlobal[] = L"global";

SEpisodeSaveInfo& CurrentSlot()
{
    return GetCurrentPlayer().GetCurrentEpisode();
}

bool IsGlobal(const wchar_t* region)
{
    return std::wcscmp(region, kGlobal) == 0;
}

// The scene's record, made when missing with `create`; null for a null name or a miss.
SBackSaveInfo* FindScene(const wchar_t* scene, bool create)
{
    if (scene == nullptr)
    {
        return nullptr;
    }
    SLogicNameMap<SBackSaveInfo>& saves = CurrentSlot().BackSaves;
    if (create)
    {
        return &saves[std::wstring(scene)];
    }
    const auto it = saves.find(std::wstring(scene));
    return it == saves.end() ? nullptr : &it->second;
}

SBaseSaveInfo* FindGlobal(bool create)
{
    SLogicNameMap<SBaseSaveInfo>& saves = CurrentSlot().GlobalSaves;
    if (create)
    {
        return &saves[kGlobal];
    }
    const auto it = saves.find(kGlobal);
    return it == saves.end() ? nullptr : &it->second;
}

template <class Forward> bool ForScene(const wchar_t* scene, bool create, Forward&& forward)
{
    SBackSaveInfo* info = FindScene(scene, create);
    return info != nullptr && forward(*info);
}

// The global rule: region "global" works on the GlobalSaves entry, any other region on the scene's record.
template <class OnGlobal, class OnScene>
bool ForRegion(const wchar_t* scene, const wchar_t* region, bool create, OnGlobal&& onGlobal, OnScene&& onScene)
{
    if (scene == nullptr || region == nullptr)
    {
        return false;
    }
    if (IsGlobal(region))
    {
        SBaseSaveInfo* values = FindGlobal(create);
        return values != nullptr && onGlobal(*values);
    }
    return ForScene(scene, create, onScene);
}
} // namespace

bool SetBackSaveValue(const wchar_t* scene, const SSaveValue& record)
{
    return ForScene(scene, true, [&](SBackSaveInfo& info) { return info.SetValue(record); });
}

bool SetBackSaveVisible(const wchar_t* scene, const wchar_t* name, const wchar_t* altName, bool visible)
{
    return ForScene(scene, true, [&](SBackSaveInfo& info) { return info.SetVisible(name, altName, visible); });
}

bool AddBackSaveListItem(const wchar_t* scene, const wchar_t* name, const wchar_t* altName, int32_t item)
{
    return ForScene(scene, true, [&](SBackSaveInfo& info) { return info.AddListItem(name, altName, item); });
}

bool SetBackSaveState(const wchar_t* scene, const wchar_t* name, const wchar_t* altName, int32_t state)
{
    return ForScene(scene, true, [&](SBackSaveInfo& info) { return info.SetState(name, altName, state); });
}

bool SetBackSaveUpdate(const wchar_t* scene, const wchar_t* name, const wchar_t* altName, bool update)
{
    return ForScene(scene, true, [&](SBackSaveInfo& info) { return info.SetUpdate(name, altName, update); });
}

bool SetBackSaveRender2D(const wchar_t* scene, const wchar_t* name, const wchar_t* altName, bool render2D)
{
    return ForScene(scene, true, [&](SBackSaveInfo& info) { return info.SetRender2D(name, altName, render2D); });
}

bool SetBackSaveTopRender(const wchar_t* scene, const wchar_t* name, const wchar_t* altName, int32_t mode)
{
    return ForScene(scene, true, [&](SBackSaveInfo& info) { return info.SetTopRender(name, altName, mode); });
}

bool SetBackSaveActivateFlag(const wchar_t* scene, const wchar_t* name, const wchar_t* altName, bool activate)
{
    return ForScene(scene, true, [&](SBackSaveInfo& info) { return info.SetActivateFlag(name, altName, activate); });
}

bool SetBackSavePosition(const wchar_t* scene, const wchar_t* name, const wchar_t* altName,
                         const qormath::Vec3<float>& position)
{
    return ForScene(scene, true, [&](SBackSaveInfo& info) { return info.SetPosition(name, altName, position); });
}

bool SetBackSaveActive(const wchar_t* scene, const wchar_t* name, const wchar_t* altName, bool active)
{
    return ForScene(scene, true, [&](SBackSaveInfo& info) { return info.SetActive(name, altName, active); });
}

bool SetBackSaveInt(const wchar_t* scene, const wchar_t* name, const wchar_t* altName, int32_t value)
{
    return ForScene(scene, true, [&](SBackSaveInfo& info) { return info.SetInt(name, altName, value); });
}

bool SetBackSaveFloat(const wchar_t* scene, const wchar_t* name, const wchar_t* altName, float value)
{
    return ForScene(scene, true, [&](SBackSaveInfo& info) { return info.SetFloat(name, altName, value); });
}

bool GetBackSaveActivateFlag(const wchar_t* scene, const wchar_t* name, const wchar_t* altName, bool& out)
{
    return ForScene(scene, false, [&](SBackSaveInfo& info) { return info.GetActivateFlag(name, altName, out); });
}

bool GetBackSaveInt(const wchar_t* scene, const wchar_t* name, const wchar_t* altName, int32_t& out)
{
    return ForScene(scene, false, [&](SBackSaveInfo& info) { return info.GetInt(name, altName, out); });
}

bool DeleteBackSaveValue(const wchar_t* scene, const wchar_t* name, const wchar_t* altName)
{
    return ForScene(scene, true, [&](SBackSaveInfo& info) { return info.DeleteValue(name, altName); });
}

void DeleteBackSaveInfo(const wchar_t* scene)
{
    if (scene != nullptr)
    {
        CurrentSlot().BackSaves.erase(std::wstring(scene));
    }
}

SBackSaveEntry* GetOrCreateBackSaveInfo(const wchar_t* scene)
{
    if (scene == nullptr)
    {
        return nullptr;
    }
    SLogicNameMap<SBackSaveInfo>& saves = CurrentSlot().BackSaves;
    return &*saves.try_emplace(std::wstring(scene)).first;
}

bool HasRegionSaveInfo(const wchar_t* scene, const wchar_t* region)
{
    return ForRegion(
        scene, region, false, [](SBaseSaveInfo&) { return true; },
        [&](SBackSaveInfo& info) { return info.Regions.count(std::wstring(region)) != 0; });
}

bool HasRegionSaveValue(const wchar_t* scene, const wchar_t* region, const wchar_t* name, const wchar_t* altName)
{
    return ForRegion(
        scene, region, false, [&](SBaseSaveInfo& values) { return values.HasValue(name, altName); },
        [&](SBackSaveInfo& info) { return info.HasValueInRegion(region, name, altName); });
}

bool SetRegionSaveValue(const wchar_t* scene, const wchar_t* region, const SSaveValue& record)
{
    return ForRegion(
        scene, region, true, [&](SBaseSaveInfo& values) { return values.SetValue(record); },
        [&](SBackSaveInfo& info) { return info.SetValueInRegion(region, record); });
}

bool GetRegionSaveValue(const wchar_t* scene, const wchar_t* region, SSaveValue& record)
{
    return ForRegion(
        scene, region, false, [&](SBaseSaveInfo& values) { return values.GetValue(record); },
        [&](SBackSaveInfo& info) { return info.GetValueInRegion(region, record); });
}

bool DeleteRegionSaveValue(const wchar_t* scene, const wchar_t* region, const wchar_t* name, const wchar_t* altName)
{
    return ForRegion(
        scene, region, true, [&](SBaseSaveInfo& values) { return values.DeleteValue(name, altName); },
        [&](SBackSaveInfo& info) { return info.DeleteValueInRegion(region, name, altName); });
}

void DeleteRegionSaveInfo(const wchar_t* scene, const wchar_t* region)
{
    if (scene == nullptr || region == nullptr)
    {
        return;
    }
    if (IsGlobal(region))
    {
        CurrentSlot().GlobalSaves.erase(kGlobal);
        return;
    }
    if (SBackSaveInfo* info = FindScene(scene, false))
    {
        info->Regions.erase(std::wstring(region));
    }
}

SRegionSaveEntry* GetOrCreateRegionSaveInfo(const wchar_t* scene, const wchar_t* region)
{
    if (scene == nullptr || region == nullptr)
    {
        return nullptr;
    }
    if (IsGlobal(region))
    {
        return &*CurrentSlot().GlobalSaves.try_emplace(kGlobal).first;
    }
    return &*FindScene(scene, true)->Regions.try_emplace(std::wstring(region)).first;
}

bool SetRegionSaveVisible(const wchar_t* scene, const wchar_t* region, const wchar_t* name, const wchar_t* altName,
                          bool value)
{
    return ForRegion(
        scene, region, true, [&](SBaseSaveInfo& values) { return values.SetVisible(name, altName, value); },
        [&](SBackSaveInfo& info) { return info.SetVisibleInRegion(region, name, altName, value); });
}

bool SetRegionSaveState(const wchar_t* scene, const wchar_t* region, const wchar_t* name, const wchar_t* altName,
                        int32_t value)
{
    return ForRegion(
        scene, region, true, [&](SBaseSaveInfo& values) { return values.SetState(name, altName, value); },
        [&](SBackSaveInfo& info) { return info.SetStateInRegion(region, name, altName, value); });
}

bool SetRegionSavePosition(const wchar_t* scene, const wchar_t* region, const wchar_t* name, const wchar_t* altName,
                           const qormath::Vec3<float>& value)
{
    return ForRegion(
        scene, region, true, [&](SBaseSaveInfo& values) { return values.SetPosition(name, altName, value); },
        [&](SBackSaveInfo& info) { return info.SetPositionInRegion(region, name, altName, value); });
}

bool SetRegionSaveActive(const wchar_t* scene, const wchar_t* region, const wchar_t* name, const wchar_t* altName,
                         bool value)
{
    return ForRegion(
        scene, region, true, [&](SBaseSaveInfo& values) { return values.SetActive(name, altName, value); },
        [&](SBackSaveInfo& info) { return info.SetActiveInRegion(region, name, altName, value); });
}

bool SetRegionSaveUpdate(const wchar_t* scene, const wchar_t* region, const wchar_t* name, const wchar_t* altName,
                         bool value)
{
    return ForRegion(
        scene, region, true, [&](SBaseSaveInfo& values) { return values.SetUpdate(name, altName, value); },
        [&](SBackSaveInfo& info) { return info.SetUpdateInRegion(region, name, altName, value); });
}

bool SetRegionSaveRender2D(const wchar_t* scene, const wchar_t* region, const wchar_t* name, const wchar_t* altName,
                           bool value)
{
    return ForRegion(
        scene, region, true, [&](SBaseSaveInfo& values) { return values.SetRender2D(name, altName, value); },
        [&](SBackSaveInfo& info) { return info.SetRender2DInRegion(region, name, altName, value); });
}

bool SetRegionSaveTopRender(const wchar_t* scene, const wchar_t* region, const wchar_t* name, const wchar_t* altName,
                            int32_t value)
{
    return ForRegion(
        scene, region, true, [&](SBaseSaveInfo& values) { return values.SetTopRender(name, altName, value); },
        [&](SBackSaveInfo& info) { return info.SetTopRenderInRegion(region, name, altName, value); });
}

bool SetRegionSaveActivateFlag(const wchar_t* scene, const wchar_t* region, const wchar_t* name, const wchar_t* altName,
                               bool value)
{
    return ForRegion(
        scene, region, true, [&](SBaseSaveInfo& values) { return values.SetActivateFlag(name, altName, value); },
        [&](SBackSaveInfo& info) { return info.SetActivateFlagInRegion(region, name, altName, value); });
}

bool SetRegionSaveInt(const wchar_t* scene, const wchar_t* region, const wchar_t* name, const wchar_t* altName,
                      int32_t value)
{
    return ForRegion(
        scene, region, true, [&](SBaseSaveInfo& values) { return values.SetInt(name, altName, value); },
        [&](SBackSaveInfo& info) { return info.SetIntInRegion(region, name, altName, value); });
}

bool SetRegionSaveFloat(const wchar_t* scene, const wchar_t* region, const wchar_t* name, const wchar_t* altName,
                        float value)
{
    return ForRegion(
        scene, region, true, [&](SBaseSaveInfo& values) { return values.SetFloat(name, altName, value); },
        [&](SBackSaveInfo& info) { return info.SetFloatInRegion(region, name, altName, value); });
}

bool GetRegionSaveVisible(const wchar_t* scene, const wchar_t* region, const wchar_t* name, const wchar_t* altName,
                          bool& out)
{
    return ForRegion(
        scene, region, false, [&](SBaseSaveInfo& values) { return values.GetVisible(name, altName, out); },
        [&](SBackSaveInfo& info) { return info.GetVisibleInRegion(region, name, altName, out); });
}

bool GetRegionSaveState(const wchar_t* scene, const wchar_t* region, const wchar_t* name, const wchar_t* altName,
                        int32_t& out)
{
    return ForRegion(
        scene, region, false, [&](SBaseSaveInfo& values) { return values.GetState(name, altName, out); },
        [&](SBackSaveInfo& info) { return info.GetStateInRegion(region, name, altName, out); });
}

bool GetRegionSavePosition(const wchar_t* scene, const wchar_t* region, const wchar_t* name, const wchar_t* altName,
                           qormath::Vec3<float>& out)
{
    return ForRegion(
        scene, region, false, [&](SBaseSaveInfo& values) { return values.GetPosition(name, altName, out); },
        [&](SBackSaveInfo& info) { return info.GetPositionInRegion(region, name, altName, out); });
}

bool GetRegionSaveActive(const wchar_t* scene, const wchar_t* region, const wchar_t* name, const wchar_t* altName,
                         bool& out)
{
    return ForRegion(
        scene, region, false, [&](SBaseSaveInfo& values) { return values.GetActive(name, altName, out); },
        [&](SBackSaveInfo& info) { return info.GetActiveInRegion(region, name, altName, out); });
}

bool GetRegionSaveUpdate(const wchar_t* scene, const wchar_t* region, const wchar_t* name, const wchar_t* altName,
                         bool& out)
{
    return ForRegion(
        scene, region, false, [&](SBaseSaveInfo& values) { return values.GetUpdate(name, altName, out); },
        [&](SBackSaveInfo& info) { return info.GetUpdateInRegion(region, name, altName, out); });
}

bool GetRegionSaveRender2D(const wchar_t* scene, const wchar_t* region, const wchar_t* name, const wchar_t* altName,
                           bool& out)
{
    return ForRegion(
        scene, region, false, [&](SBaseSaveInfo& values) { return values.GetRender2D(name, altName, out); },
        [&](SBackSaveInfo& info) { return info.GetRender2DInRegion(region, name, altName, out); });
}

bool GetRegionSaveTopRender(const wchar_t* scene, const wchar_t* region, const wchar_t* name, const wchar_t* altName,
                            int32_t& out)
{
    return ForRegion(
        scene, region, false, [&](SBaseSaveInfo& values) { return values.GetTopRender(name, altName, out); },
        [&](SBackSaveInfo& info) { return info.GetTopRenderInRegion(region, name, altName, out); });
}

bool GetRegionSaveActivateFlag(const wchar_t* scene, const wchar_t* region, const wchar_t* name, const wchar_t* altName,
                               bool& out)
{
    return ForRegion(
        scene, region, false, [&](SBaseSaveInfo& values) { return values.GetActivateFlag(name, altName, out); },
        [&](SBackSaveInfo& info) { return info.GetActivateFlagInRegion(region, name, altName, out); });
}

bool GetRegionSaveInt(const wchar_t* scene, const wchar_t* region, const wchar_t* name, const wchar_t* altName,
                      int32_t& out)
{
    return ForRegion(
        scene, region, false, [&](SBaseSaveInfo& values) { return values.GetInt(name, altName, out); },
        [&](SBackSaveInfo& info) { return info.GetIntInRegion(region, name, altName, out); });
}

bool GetRegionSaveFloat(const wchar_t* scene, const wchar_t* region, const wchar_t* name, const wchar_t* altName,
                        float& out)
{
    return ForRegion(
        scene, region, false, [&](SBaseSaveInfo& values) { return values.GetFloat(name, altName, out); },
        [&](SBackSaveInfo& info) { return info.GetFloatInRegion(region, name, altName, out); });
}

void ClearRegionSaveVisible(const wchar_t* scene, const wchar_t* region, const wchar_t* name, const wchar_t* altName)
{
    ForRegion(
        scene, region, false,
        [&](SBaseSaveInfo& values)
        {
            values.ClearVisible(name, altName);
            return true;
        },
        [&](SBackSaveInfo& info)
        {
            info.ClearVisibleInRegion(region, name, altName);
            return true;
        });
}

void ClearRegionSaveState(const wchar_t* scene, const wchar_t* region, const wchar_t* name, const wchar_t* altName)
{
    ForRegion(
        scene, region, false,
        [&](SBaseSaveInfo& values)
        {
            values.ClearState(name, altName);
            return true;
        },
        [&](SBackSaveInfo& info)
        {
            info.ClearStateInRegion(region, name, altName);
            return true;
        });
}

void ClearRegionSavePosition(const wchar_t* scene, const wchar_t* region, const wchar_t* name, const wchar_t* altName)
{
    ForRegion(
        scene, region, false,
        [&](SBaseSaveInfo& values)
        {
            values.ClearPosition(name, altName);
            return true;
        },
        [&](SBackSaveInfo& info)
        {
            info.ClearPositionInRegion(region, name, altName);
            return true;
        });
}

void ClearRegionSaveActive(const wchar_t* scene, const wchar_t* region, const wchar_t* name, const wchar_t* altName)
{
    ForRegion(
        scene, region, false,
        [&](SBaseSaveInfo& values)
        {
            values.ClearActive(name, altName);
            return true;
        },
        [&](SBackSaveInfo& info)
        {
            info.ClearActiveInRegion(region, name, altName);
            return true;
        });
}

void ClearRegionSaveUpdate(const wchar_t* scene, const wchar_t* region, const wchar_t* name, const wchar_t* altName)
{
    ForRegion(
        scene, region, false,
        [&](SBaseSaveInfo& values)
        {
            values.ClearUpdate(name, altName);
            return true;
        },
        [&](SBackSaveInfo& info)
        {
            info.ClearUpdateInRegion(region, name, altName);
            return true;
        });
}

void ClearRegionSaveRender2D(const wchar_t* scene, const wchar_t* region, const wchar_t* name, const wchar_t* altName)
{
    ForRegion(
        scene, region, false,
        [&](SBaseSaveInfo& values)
        {
            values.ClearRender2D(name, altName);
            return true;
        },
        [&](SBackSaveInfo& info)
        {
            info.ClearRender2DInRegion(region, name, altName);
            return true;
        });
}

void ClearRegionSaveTopRender(const wchar_t* scene, const wchar_t* region, const wchar_t* name, const wchar_t* altName)
{
    ForRegion(
        scene, region, false,
        [&](SBaseSaveInfo& values)
        {
            values.ClearTopRender(name, altName);
            return true;
        },
        [&](SBackSaveInfo& info)
        {
            info.ClearTopRenderInRegion(region, name, altName);
            return true;
        });
}

void ClearRegionSaveActivateFlag(const wchar_t* scene, const wchar_t* region, const wchar_t* name,
                                 const wchar_t* altName)
{
    ForRegion(
        scene, region, false,
        [&](SBaseSaveInfo& values)
        {
            values.ClearActivateFlag(name, altName);
            return true;
        },
        [&](SBackSaveInfo& info)
        {
            info.ClearActivateFlagInRegion(region, name, altName);
            return true;
        });
}

void ClearRegionSaveInt(const wchar_t* scene, const wchar_t* region, const wchar_t* name, const wchar_t* altName)
{
    ForRegion(
        scene, region, false,
        [&](SBaseSaveInfo& values)
        {
            values.ClearInt(name, altName);
            return true;
        },
        [&](SBackSaveInfo& info)
        {
            info.ClearIntInRegion(region, name, altName);
            return true;
        });
}

void ClearRegionSaveFloat(const wchar_t* scene, const wchar_t* region, const wchar_t* name, const wchar_t* altName)
{
    ForRegion(
        scene, region, false,
        [&](SBaseSaveInfo& values)
        {
            values.ClearFloat(name, altName);
            return true;
        },
        [&](SBackSaveInfo& info)
        {
            info.ClearFloatInRegion(region, name, altName);
            return true;
        });
}
} // namespace qorgame
