#include "saves/BackSaveInfo.h"

#include <utility>

#include "files/BaseFile.h"
#include "files/FieldStream.h"

namespace qorgame
{

namespace
{
// A region without records: its name count and its record count.
constexpr size_t kRegionBytes = 8;
} // namespace

SBackSaveInfo::SBackSaveInfo(SBackSaveInfo&& other) noexcept
    : Regions(std::move(other.Regions)), SceneValues(std::move(other.SceneValues))
{
    other.Regions.clear();
    other.SceneValues.Values.clear();
}

SBackSaveInfo& SBackSaveInfo::operator=(SBackSaveInfo&& other) noexcept
{
    if (this != &other)
    {
        Regions = std::move(other.Regions);
        SceneValues = std::move(other.SceneValues);
        other.Regions.clear();
        other.SceneValues.Values.clear();
    }
    return *this;
}

bool SBackSaveInfo::FindOrCreateRegion(const wchar_t* region, SBaseSaveInfo*& out)
{
    if (region == nullptr)
    {
        return false;
    }
    out = &Regions[std::wstring(region)];
    return true;
}

bool SBackSaveInfo::HasValueInRegion(const wchar_t* region, const wchar_t* name, const wchar_t* altName)
{
    SBaseSaveInfo* values = nullptr;
    return FindOrCreateRegion(region, values) && values->HasValue(name, altName);
}

bool SBackSaveInfo::HasValue(const wchar_t* name, const wchar_t* altName) const
{
    return SceneValues.HasValue(name, altName);
}

bool SBackSaveInfo::SetValueInRegion(const wchar_t* region, const SSaveValue& record)
{
    SBaseSaveInfo* values = nullptr;
    return FindOrCreateRegion(region, values) && values->SetValue(record);
}

bool SBackSaveInfo::SetValue(const SSaveValue& record)
{
    return SceneValues.SetValue(record);
}

bool SBackSaveInfo::SetVisibleInRegion(const wchar_t* region, const wchar_t* name, const wchar_t* altName, bool visible)
{
    SBaseSaveInfo* values = nullptr;
    return FindOrCreateRegion(region, values) && values->SetVisible(name, altName, visible);
}

bool SBackSaveInfo::SetVisible(const wchar_t* name, const wchar_t* altName, bool visible)
{
    return SceneValues.SetVisible(name, altName, visible);
}

bool SBackSaveInfo::AddListItem(const wchar_t* name, const wchar_t* altName, int32_t item)
{
    // The item passes on unchanged: every caller's number is kept.
    return SceneValues.AddListItem(name, altName, item);
}

bool SBackSaveInfo::SetStateInRegion(const wchar_t* region, const wchar_t* name, const wchar_t* altName, int32_t state)
{
    SBaseSaveInfo* values = nullptr;
    return FindOrCreateRegion(region, values) && values->SetState(name, altName, state);
}

bool SBackSaveInfo::SetState(const wchar_t* name, const wchar_t* altName, int32_t state)
{
    return SceneValues.SetState(name, altName, state);
}

bool SBackSaveInfo::SetActiveInRegion(const wchar_t* region, const wchar_t* name, const wchar_t* altName, bool active)
{
    SBaseSaveInfo* values = nullptr;
    return FindOrCreateRegion(region, values) && values->SetActive(name, altName, active);
}

bool SBackSaveInfo::SetActive(const wchar_t* name, const wchar_t* altName, bool active)
{
    return SceneValues.SetActive(name, altName, active);
}

bool SBackSaveInfo::SetUpdateInRegion(const wchar_t* region, const wchar_t* name, const wchar_t* altName, bool update)
{
    SBaseSaveInfo* values = nullptr;
    return FindOrCreateRegion(region, values) && values->SetUpdate(name, altName, update);
}

bool SBackSaveInfo::SetUpdate(const wchar_t* name, const wchar_t* altName, bool update)
{
    return SceneValues.SetUpdate(name, altName, update);
}

bool SBackSaveInfo::SetRender2DInRegion(const wchar_t* region, const wchar_t* name, const wchar_t* altName,
                                        bool render2D)
{
    SBaseSaveInfo* values = nullptr;
    return FindOrCreateRegion(region, values) && values->SetRender2D(name, altName, render2D);
}

bool SBackSaveInfo::SetRender2D(const wchar_t* name, const wchar_t* altName, bool render2D)
{
    return SceneValues.SetRender2D(name, altName, render2D);
}

bool SBackSaveInfo::SetTopRenderInRegion(const wchar_t* region, const wchar_t* name, const wchar_t* altName,
                                         int32_t mode)
{
    SBaseSaveInfo* values = nullptr;
    return FindOrCreateRegion(region, values) && values->SetTopRender(name, altName, mode);
}

bool SBackSaveInfo::SetTopRender(const wchar_t* name, const wchar_t* altName, int32_t mode)
{
    return SceneValues.SetTopRender(name, altName, mode);
}

bool SBackSaveInfo::SetActivateFlagInRegion(const wchar_t* region, const wchar_t* name, const wchar_t* altName,
                                            bool activate)
{
    SBaseSaveInfo* values = nullptr;
    return FindOrCreateRegion(region, values) && values->SetActivateFlag(name, altName, activate);
}

bool SBackSaveInfo::SetActivateFlag(const wchar_t* name, const wchar_t* altName, bool activate)
{
    return SceneValues.SetActivateFlag(name, altName, activate);
}

bool SBackSaveInfo::SetIntInRegion(const wchar_t* region, const wchar_t* name, const wchar_t* altName, int32_t value)
{
    SBaseSaveInfo* values = nullptr;
    return FindOrCreateRegion(region, values) && values->SetInt(name, altName, value);
}

bool SBackSaveInfo::SetInt(const wchar_t* name, const wchar_t* altName, int32_t value)
{
    return SceneValues.SetInt(name, altName, value);
}

bool SBackSaveInfo::SetFloatInRegion(const wchar_t* region, const wchar_t* name, const wchar_t* altName, float value)
{
    SBaseSaveInfo* values = nullptr;
    return FindOrCreateRegion(region, values) && values->SetFloat(name, altName, value);
}

bool SBackSaveInfo::SetFloat(const wchar_t* name, const wchar_t* altName, float value)
{
    return SceneValues.SetFloat(name, altName, value);
}

bool SBackSaveInfo::SetPositionInRegion(const wchar_t* region, const wchar_t* name, const wchar_t* altName,
                                        const qormath::Vec3<float>& position)
{
    SBaseSaveInfo* values = nullptr;
    return FindOrCreateRegion(region, values) && values->SetPosition(name, altName, position);
}

bool SBackSaveInfo::SetPosition(const wchar_t* name, const wchar_t* altName, const qormath::Vec3<float>& position)
{
    return SceneValues.SetPosition(name, altName, position);
}

bool SBackSaveInfo::GetValueInRegion(const wchar_t* region, SSaveValue& record)
{
    SBaseSaveInfo* values = nullptr;
    return FindOrCreateRegion(region, values) && values->GetValue(record);
}

bool SBackSaveInfo::GetValue(SSaveValue& record) const
{
    return SceneValues.GetValue(record);
}

bool SBackSaveInfo::GetVisibleInRegion(const wchar_t* region, const wchar_t* name, const wchar_t* altName, bool& out)
{
    SBaseSaveInfo* values = nullptr;
    return FindOrCreateRegion(region, values) && values->GetVisible(name, altName, out);
}

bool SBackSaveInfo::GetVisible(const wchar_t* name, const wchar_t* altName, bool& out) const
{
    return SceneValues.GetVisible(name, altName, out);
}

bool SBackSaveInfo::GetList(const wchar_t* name, const wchar_t* altName, std::vector<int32_t>& out) const
{
    return SceneValues.GetList(name, altName, out);
}

bool SBackSaveInfo::GetStateInRegion(const wchar_t* region, const wchar_t* name, const wchar_t* altName, int32_t& out)
{
    SBaseSaveInfo* values = nullptr;
    return FindOrCreateRegion(region, values) && values->GetState(name, altName, out);
}

bool SBackSaveInfo::GetState(const wchar_t* name, const wchar_t* altName, int32_t& out) const
{
    return SceneValues.GetState(name, altName, out);
}

bool SBackSaveInfo::GetActiveInRegion(const wchar_t* region, const wchar_t* name, const wchar_t* altName, bool& out)
{
    SBaseSaveInfo* values = nullptr;
    return FindOrCreateRegion(region, values) && values->GetActive(name, altName, out);
}

bool SBackSaveInfo::GetActive(const wchar_t* name, const wchar_t* altName, bool& out) const
{
    return SceneValues.GetActive(name, altName, out);
}

bool SBackSaveInfo::GetUpdateInRegion(const wchar_t* region, const wchar_t* name, const wchar_t* altName, bool& out)
{
    SBaseSaveInfo* values = nullptr;
    return FindOrCreateRegion(region, values) && values->GetUpdate(name, altName, out);
}

bool SBackSaveInfo::GetUpdate(const wchar_t* name, const wchar_t* altName, bool& out) const
{
    return SceneValues.GetUpdate(name, altName, out);
}

bool SBackSaveInfo::GetRender2DInRegion(const wchar_t* region, const wchar_t* name, const wchar_t* altName, bool& out)
{
    SBaseSaveInfo* values = nullptr;
    return FindOrCreateRegion(region, values) && values->GetRender2D(name, altName, out);
}

bool SBackSaveInfo::GetRender2D(const wchar_t* name, const wchar_t* altName, bool& out) const
{
    return SceneValues.GetRender2D(name, altName, out);
}

bool SBackSaveInfo::GetTopRenderInRegion(const wchar_t* region, const wchar_t* name, const wchar_t* altName,
                                         int32_t& out)
{
    SBaseSaveInfo* values = nullptr;
    return FindOrCreateRegion(region, values) && values->GetTopRender(name, altName, out);
}

bool SBackSaveInfo::GetTopRender(const wchar_t* name, const wchar_t* altName, int32_t& out) const
{
    return SceneValues.GetTopRender(name, altName, out);
}

bool SBackSaveInfo::GetActivateFlagInRegion(const wchar_t* region, const wchar_t* name, const wchar_t* altName,
                                            bool& out)
{
    SBaseSaveInfo* values = nullptr;
    return FindOrCreateRegion(region, values) && values->GetActivateFlag(name, altName, out);
}

bool SBackSaveInfo::GetActivateFlag(const wchar_t* name, const wchar_t* altName, bool& out) const
{
    return SceneValues.GetActivateFlag(name, altName, out);
}

bool SBackSaveInfo::GetIntInRegion(const wchar_t* region, const wchar_t* name, const wchar_t* altName, int32_t& out)
{
    SBaseSaveInfo* values = nullptr;
    return FindOrCreateRegion(region, values) && values->GetInt(name, altName, out);
}

bool SBackSaveInfo::GetInt(const wchar_t* name, const wchar_t* altName, int32_t& out) const
{
    return SceneValues.GetInt(name, altName, out);
}

bool SBackSaveInfo::GetFloatInRegion(const wchar_t* region, const wchar_t* name, const wchar_t* altName, float& out)
{
    SBaseSaveInfo* values = nullptr;
    return FindOrCreateRegion(region, values) && values->GetFloat(name, altName, out);
}

bool SBackSaveInfo::GetFloat(const wchar_t* name, const wchar_t* altName, float& out) const
{
    return SceneValues.GetFloat(name, altName, out);
}

bool SBackSaveInfo::GetPositionInRegion(const wchar_t* region, const wchar_t* name, const wchar_t* altName,
                                        qormath::Vec3<float>& out)
{
    SBaseSaveInfo* values = nullptr;
    return FindOrCreateRegion(region, values) && values->GetPosition(name, altName, out);
}

bool SBackSaveInfo::GetPosition(const wchar_t* name, const wchar_t* altName, qormath::Vec3<float>& out) const
{
    return SceneValues.GetPosition(name, altName, out);
}

bool SBackSaveInfo::DeleteValueInRegion(const wchar_t* region, const wchar_t* name, const wchar_t* altName)
{
    SBaseSaveInfo* values = nullptr;
    return FindOrCreateRegion(region, values) && values->DeleteValue(name, altName);
}

bool SBackSaveInfo::DeleteValue(const wchar_t* name, const wchar_t* altName)
{
    return SceneValues.DeleteValue(name, altName);
}

void SBackSaveInfo::ClearVisibleInRegion(const wchar_t* region, const wchar_t* name, const wchar_t* altName)
{
    SBaseSaveInfo* values = nullptr;
    if (FindOrCreateRegion(region, values))
    {
        values->ClearVisible(name, altName);
    }
}

void SBackSaveInfo::ClearVisible(const wchar_t* name, const wchar_t* altName)
{
    SceneValues.ClearVisible(name, altName);
}

void SBackSaveInfo::ClearActiveInRegion(const wchar_t* region, const wchar_t* name, const wchar_t* altName)
{
    SBaseSaveInfo* values = nullptr;
    if (FindOrCreateRegion(region, values))
    {
        values->ClearActive(name, altName);
    }
}

void SBackSaveInfo::ClearActive(const wchar_t* name, const wchar_t* altName)
{
    SceneValues.ClearActive(name, altName);
}

void SBackSaveInfo::ClearUpdateInRegion(const wchar_t* region, const wchar_t* name, const wchar_t* altName)
{
    SBaseSaveInfo* values = nullptr;
    if (FindOrCreateRegion(region, values))
    {
        values->ClearUpdate(name, altName);
    }
}

void SBackSaveInfo::ClearUpdate(const wchar_t* name, const wchar_t* altName)
{
    SceneValues.ClearUpdate(name, altName);
}

void SBackSaveInfo::ClearRender2DInRegion(const wchar_t* region, const wchar_t* name, const wchar_t* altName)
{
    SBaseSaveInfo* values = nullptr;
    if (FindOrCreateRegion(region, values))
    {
        values->ClearRender2D(name, altName);
    }
}

void SBackSaveInfo::ClearRender2D(const wchar_t* name, const wchar_t* altName)
{
    SceneValues.ClearRender2D(name, altName);
}

void SBackSaveInfo::ClearTopRenderInRegion(const wchar_t* region, const wchar_t* name, const wchar_t* altName)
{
    SBaseSaveInfo* values = nullptr;
    if (FindOrCreateRegion(region, values))
    {
        values->ClearTopRender(name, altName);
    }
}

void SBackSaveInfo::ClearTopRender(const wchar_t* name, const wchar_t* altName)
{
    SceneValues.ClearTopRender(name, altName);
}

void SBackSaveInfo::ClearActivateFlagInRegion(const wchar_t* region, const wchar_t* name, const wchar_t* altName)
{
    SBaseSaveInfo* values = nullptr;
    if (FindOrCreateRegion(region, values))
    {
        values->ClearActivateFlag(name, altName);
    }
}

void SBackSaveInfo::ClearActivateFlag(const wchar_t* name, const wchar_t* altName)
{
    SceneValues.ClearActivateFlag(name, altName);
}

void SBackSaveInfo::ClearStateInRegion(const wchar_t* region, const wchar_t* name, const wchar_t* altName)
{
    SBaseSaveInfo* values = nullptr;
    if (FindOrCreateRegion(region, values))
    {
        values->ClearState(name, altName);
    }
}

void SBackSaveInfo::ClearState(const wchar_t* name, const wchar_t* altName)
{
    SceneValues.ClearState(name, altName);
}

void SBackSaveInfo::ClearPositionInRegion(const wchar_t* region, const wchar_t* name, const wchar_t* altName)
{
    SBaseSaveInfo* values = nullptr;
    if (FindOrCreateRegion(region, values))
    {
        values->ClearPosition(name, altName);
    }
}

void SBackSaveInfo::ClearPosition(const wchar_t* name, const wchar_t* altName)
{
    SceneValues.ClearPosition(name, altName);
}

void SBackSaveInfo::ClearIntInRegion(const wchar_t* region, const wchar_t* name, const wchar_t* altName)
{
    SBaseSaveInfo* values = nullptr;
    if (FindOrCreateRegion(region, values))
    {
        values->ClearInt(name, altName);
    }
}

void SBackSaveInfo::ClearInt(const wchar_t* name, const wchar_t* altName)
{
    SceneValues.ClearInt(name, altName);
}

void SBackSaveInfo::ClearFloatInRegion(const wchar_t* region, const wchar_t* name, const wchar_t* altName)
{
    SBaseSaveInfo* values = nullptr;
    if (FindOrCreateRegion(region, values))
    {
        values->ClearFloat(name, altName);
    }
}

void SBackSaveInfo::ClearFloat(const wchar_t* name, const wchar_t* altName)
{
    SceneValues.ClearFloat(name, altName);
}

bool SBackSaveInfo::Read(qorfile::CFieldReader& reader, SRepeatedNames* repeated)
{
    Regions.clear();
    if (!SceneValues.Read(reader))
    {
        return false;
    }
    int32_t count = 0;
    if (!reader.ReadI32(count))
    {
        return false;
    }
    if (count <= 0)
    {
        return true;
    }
    if (static_cast<size_t>(count) > reader.Remaining() / kRegionBytes)
    {
        reader.Fail();
        return false;
    }
    for (int32_t i = 0; i < count; ++i)
    {
        std::wstring name;
        SBaseSaveInfo scratch;
        if (!reader.ReadCountedUtf16(name, kStreamNameCapacity - 1) || !scratch.Read(reader))
        {
            return false;
        }
        // Stored in key order: the end is the place, found with one comparison.
        const size_t before = Regions.size();
        const auto at = Regions.emplace_hint(Regions.end(), std::move(name), std::move(scratch));
        if (repeated != nullptr && Regions.size() == before)
        {
            repeated->Note(L"region", at->first);
        }
    }
    return true;
}

bool SBackSaveInfo::Read(const FilePtr& stream)
{
    if (!stream)
    {
        return false;
    }
    qorfile::CFieldReader reader(*stream);
    return Read(reader);
}

bool WriteBackSaveInfo(const SBackSaveInfo& info, qorfile::CFieldWriter& writer)
{
    if (!info.SceneValues.Write(writer) || !writer.WriteI32(static_cast<int32_t>(info.Regions.size())))
    {
        return false;
    }
    for (const auto& [name, values] : info.Regions)
    {
        if (!writer.WriteCountedUtf16(name) || !values.Write(writer))
        {
            return false;
        }
    }
    return true;
}

bool WriteBackSaveInfo(const SBackSaveInfo& info, const FilePtr& stream)
{
    if (!stream)
    {
        return false;
    }
    qorfile::CFieldWriter writer(*stream);
    return WriteBackSaveInfo(info, writer);
}

} // namespace qorgame
