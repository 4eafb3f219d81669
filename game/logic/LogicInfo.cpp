#include "logic/LogicInfo.h"

#include "files/BaseFile.h"
#include "files/FieldStream.h"

namespace qorgame
{

namespace
{
// Smallest stream forms, for the count checks.
constexpr size_t kBackCounterBytes = 16;   // name, End, Beg, region count
constexpr size_t kRegionCounterBytes = 12; // name, End, Beg
constexpr size_t kGroupBytes = 8;          // name, count
constexpr size_t kValueBytes = 20;         // Name, value, text, param, name count
constexpr size_t kNameBytes = 4;

bool ReadInfoKey(qorfile::CFieldReader& reader, std::wstring& key)
{
    return ReadWString(reader, key, kStreamNameCapacity);
}

bool ReadInfoBool32(qorfile::CFieldReader& reader, bool& value)
{
    int32_t number = 0;
    if (!reader.ReadI32(number))
    {
        return false;
    }
    value = number != 0;
    return true;
}

bool WriteCounters(const SLogicNameMap<SLogicCounter>& counters, qorfile::CFieldWriter& writer)
{
    if (!writer.WriteI32(static_cast<int32_t>(counters.size())))
    {
        return false;
    }
    for (const auto& [name, counter] : counters)
    {
        if (!WriteWString(writer, name) || !writer.WriteI32(counter.End) || !writer.WriteI32(counter.Beg))
        {
            return false;
        }
    }
    return true;
}

bool ReadCounters(SLogicNameMap<SLogicCounter>& counters, qorfile::CFieldReader& reader, SRepeatedNames* repeated,
                  const wchar_t* what)
{
    int32_t count = 0;
    if (!reader.ReadCount(count, kRegionCounterBytes))
    {
        return false;
    }
    for (int32_t i = 0; i < count; ++i)
    {
        std::wstring name;
        SLogicCounter counter;
        if (!ReadInfoKey(reader, name) || !reader.ReadI32(counter.End) || !reader.ReadI32(counter.Beg))
        {
            return false;
        }
        EmplaceFirst(counters, std::move(name), std::move(counter), repeated, what);
    }
    return true;
}

bool WriteNames(const SLogicNameSet& names, qorfile::CFieldWriter& writer)
{
    if (!writer.WriteI32(static_cast<int32_t>(names.size())))
    {
        return false;
    }
    for (const std::wstring& name : names)
    {
        if (!WriteWString(writer, name))
        {
            return false;
        }
    }
    return true;
}

bool ReadNames(SLogicNameSet& names, qorfile::CFieldReader& reader)
{
    int32_t count = 0;
    if (!reader.ReadCount(count, kNameBytes))
    {
        return false;
    }
    for (int32_t i = 0; i < count; ++i)
    {
        std::wstring name;
        if (!ReadInfoKey(reader, name))
        {
            return false;
        }
        names.insert(std::move(name));
    }
    return true;
}

template <class T> T* FindEntry(SLogicNameMap<T>& map, const std::wstring& name)
{
    const auto found = map.find(name);
    return found == map.end() ? nullptr : &found->second;
}

template <class T> const T* FindEntry(const SLogicNameMap<T>& map, const std::wstring& name)
{
    const auto found = map.find(name);
    return found == map.end() ? nullptr : &found->second;
}
} // namespace

bool SLogicInfo::FindValue(const std::wstring& group, const std::wstring& name, SLogicValue*& out)
{
    std::vector<SLogicValue>* list = FindEntry(values, group);
    if (list == nullptr)
    {
        return false;
    }
    for (SLogicValue& entry : *list)
    {
        if (entry.Name == name)
        {
            out = &entry;
            return true;
        }
    }
    return false;
}

int32_t SLogicInfo::GetValue(const std::wstring& group, const std::wstring& name) const
{
    const std::vector<SLogicValue>* list = FindEntry(values, group);
    if (list != nullptr)
    {
        for (const SLogicValue& entry : *list)
        {
            if (entry.Name == name)
            {
                return entry.value;
            }
        }
    }
    return 0;
}

void SLogicInfo::SetValue(const std::wstring& group, const std::wstring& name, int32_t number)
{
    std::vector<SLogicValue>& list = values[group];
    for (SLogicValue& entry : list)
    {
        if (entry.Name == name)
        {
            entry.value = number;
            return;
        }
    }
    SLogicValue entry;
    entry.Name = name;
    entry.value = number;
    list.push_back(std::move(entry));
}

bool SLogicInfo::DeleteValue(const std::wstring& group, const std::wstring& name)
{
    std::vector<SLogicValue>* list = FindEntry(values, group);
    if (list == nullptr)
    {
        return false;
    }
    for (auto entry = list->begin(); entry != list->end(); ++entry)
    {
        if (entry->Name == name)
        {
            list->erase(entry);
            return true;
        }
    }
    return false;
}

void SLogicInfo::PutValue(const std::wstring& group, const SLogicValue& record)
{
    std::vector<SLogicValue>& list = values[group];
    for (SLogicValue& entry : list)
    {
        if (entry.Name == record.Name)
        {
            entry = record;
            return;
        }
    }
    list.push_back(record);
}

void SLogicInfo::DecRegionEnd(const std::wstring& name)
{
    if (SLogicCounter* counter = FindEntry(regionCounters, name))
    {
        CountDown(counter->End);
    }
}

bool SLogicInfo::IsRegionEnded(const std::wstring& name) const
{
    const SLogicCounter* counter = FindEntry(regionCounters, name);
    return counter == nullptr || counter->End < 1;
}

void SLogicInfo::DecRegionBeg(const std::wstring& name)
{
    if (SLogicCounter* counter = FindEntry(regionCounters, name))
    {
        CountDown(counter->Beg);
    }
}

void SLogicInfo::DecBackBeg(const std::wstring& scene)
{
    if (SLogicBackCounter* counter = FindEntry(backCounters, scene))
    {
        CountDown(counter->Beg);
    }
}

bool SLogicInfo::HasBackBeg(const std::wstring& scene) const
{
    const SLogicBackCounter* counter = FindEntry(backCounters, scene);
    return counter == nullptr || counter->Beg > 0;
}

void SLogicInfo::DecSubRegionEnd(const std::wstring& scene, const std::wstring& region)
{
    if (SLogicBackCounter* back = FindEntry(backCounters, scene))
    {
        if (SLogicCounter* counter = FindEntry(back->regions, region))
        {
            CountDown(counter->End);
        }
    }
}

bool SLogicInfo::IsSubRegionEnded(const std::wstring& scene, const std::wstring& region) const
{
    const SLogicBackCounter* back = FindEntry(backCounters, scene);
    if (back == nullptr)
    {
        return true;
    }
    const SLogicCounter* counter = FindEntry(back->regions, region);
    return counter == nullptr || counter->End < 1;
}

void SLogicInfo::DecSubRegionBeg(const std::wstring& scene, const std::wstring& region)
{
    if (SLogicBackCounter* back = FindEntry(backCounters, scene))
    {
        if (SLogicCounter* counter = FindEntry(back->regions, region))
        {
            CountDown(counter->Beg);
        }
    }
}

void SLogicInfo::Clear()
{
    tables.Clear();
    regionCounters.clear();
    backCounters.clear();
    values.clear();
    tasks.clear();
    items.Clear();
    currentBack.clear();
    hogFlag = false;
    flag2 = false;
    value = 0.0f;
    episodeEnd = 0;
}

bool SLogicInfo::Write(qorfile::CFieldWriter& writer) const
{
    if (!WriteWString(writer, episode) || !WriteWString(writer, currentBack) || !writer.WriteI32(hogFlag ? 1 : 0) ||
        !writer.WriteI32(flag2 ? 1 : 0) || !writer.WriteF32(value) || !writer.WriteI32(episodeEnd))
    {
        return false;
    }
    if (!writer.WriteI32(static_cast<int32_t>(backCounters.size())))
    {
        return false;
    }
    for (const auto& [name, back] : backCounters)
    {
        if (!WriteWString(writer, name) || !writer.WriteI32(back.End) || !writer.WriteI32(back.Beg) ||
            !WriteCounters(back.regions, writer))
        {
            return false;
        }
    }
    if (!WriteCounters(regionCounters, writer) || !writer.WriteI32(static_cast<int32_t>(values.size())))
    {
        return false;
    }
    for (const auto& [group, list] : values)
    {
        if (!WriteWString(writer, group) || !writer.WriteI32(static_cast<int32_t>(list.size())))
        {
            return false;
        }
        for (const SLogicValue& entry : list)
        {
            if (!WriteWString(writer, entry.Name) || !writer.WriteI32(entry.value) ||
                !WriteWString(writer, entry.text) || !writer.WriteI32(entry.param) || !WriteNames(entry.names, writer))
            {
                return false;
            }
        }
    }
    if (!writer.WriteI32(static_cast<int32_t>(tasks.size())))
    {
        return false;
    }
    for (const auto& [group, list] : tasks)
    {
        if (!WriteWString(writer, group) || !WriteSadanieList(list, writer))
        {
            return false;
        }
    }
    return tables.WriteRunCounts(writer);
}

bool SLogicInfo::Read(qorfile::CFieldReader& reader, SRepeatedNames* repeated)
{
    Clear();
    int32_t count = 0;
    if (!ReadWString(reader, episode, kStreamTextCapacity) || !ReadWString(reader, currentBack, kStreamTextCapacity) ||
        !ReadInfoBool32(reader, hogFlag) || !ReadInfoBool32(reader, flag2) || !reader.ReadF32(value) ||
        !reader.ReadI32(episodeEnd) || !reader.ReadCount(count, kBackCounterBytes))
    {
        return false;
    }
    for (int32_t i = 0; i < count; ++i)
    {
        std::wstring name;
        SLogicBackCounter back;
        if (!ReadInfoKey(reader, name) || !reader.ReadI32(back.End) || !reader.ReadI32(back.Beg) ||
            !ReadCounters(back.regions, reader, repeated, L"region counter"))
        {
            return false;
        }
        EmplaceFirst(backCounters, std::move(name), std::move(back), repeated, L"scene counter");
    }
    if (!ReadCounters(regionCounters, reader, repeated, L"region counter") || !reader.ReadCount(count, kGroupBytes))
    {
        return false;
    }
    for (int32_t i = 0; i < count; ++i)
    {
        std::wstring group;
        int32_t entries = 0;
        if (!ReadInfoKey(reader, group) || !reader.ReadCount(entries, kValueBytes))
        {
            return false;
        }
        std::vector<SLogicValue> list;
        for (int32_t j = 0; j < entries; ++j)
        {
            SLogicValue entry;
            if (!ReadWString(reader, entry.Name, kStreamTextCapacity) || !reader.ReadI32(entry.value) ||
                !ReadWString(reader, entry.text, kStreamTextCapacity) || !reader.ReadI32(entry.param) ||
                !ReadNames(entry.names, reader))
            {
                return false;
            }
            list.push_back(std::move(entry));
        }
        EmplaceFirst(values, std::move(group), std::move(list), repeated, L"value group");
    }
    if (!reader.ReadCount(count, kGroupBytes))
    {
        return false;
    }
    for (int32_t i = 0; i < count; ++i)
    {
        std::wstring group;
        SLogicSadanieList list;
        if (!ReadInfoKey(reader, group) || !ReadSadanieList(list, reader))
        {
            return false;
        }
        EmplaceFirst(tasks, std::move(group), std::move(list), repeated, L"task list");
    }
    return tables.ReadRunCounts(reader);
}

bool SLogicInfo::Write(const FilePtr& file) const
{
    if (!file)
    {
        return false;
    }
    qorfile::CFieldWriter writer(*file);
    return Write(writer);
}

bool SLogicInfo::Read(const FilePtr& file)
{
    if (!file)
    {
        return false;
    }
    qorfile::CFieldReader reader(*file);
    return Read(reader);
}

bool ReadNameValue(qorfile::CFieldReader& reader, std::pair<std::wstring, int32_t>& record)
{
    return ReadWString(reader, record.first, kStreamTextCapacity) && reader.ReadI32(record.second);
}

bool ReadNameValue(const FilePtr& file, std::pair<std::wstring, int32_t>& record)
{
    if (!file)
    {
        return false;
    }
    qorfile::CFieldReader reader(*file);
    return ReadNameValue(reader, record);
}

} // namespace qorgame
