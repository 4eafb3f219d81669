#include "logic/LogicSadanie.h"

#include <cwchar>

#include "files/BaseFile.h"
#include "files/FieldStream.h"
#include "logic/LogicInfo.h"

namespace qorgame
{

namespace
{
constexpr size_t kPieceBytes = 16;   // number, active, value, name count
constexpr size_t kSadanieBytes = 25; // name, state, flag, mark, piece count, text, name count
constexpr size_t kSadanieNameBytes = 4;

SLogicSadanie* FindIn(SLogicNameMap<SLogicSadanieList>& tasks, const std::wstring& group, const std::wstring& name)
{
    const auto list = tasks.find(group);
    if (list == tasks.end())
    {
        return nullptr;
    }
    for (SLogicSadanie& task : list->second)
    {
        if (task.Name == name)
        {
            return &task;
        }
    }
    return nullptr;
}

const SLogicSadanie* FindIn(const SLogicNameMap<SLogicSadanieList>& tasks, const std::wstring& group,
                            const std::wstring& name)
{
    return FindIn(const_cast<SLogicNameMap<SLogicSadanieList>&>(tasks), group, name);
}
} // namespace

bool SLogicSadanie::Write(qorfile::CFieldWriter& writer) const
{
    if (!WriteWString(writer, Name) || !writer.WriteI32(state) || !writer.WriteI32(flag ? 1 : 0) ||
        !writer.WriteU8(mark) || !writer.WriteI32(static_cast<int32_t>(kuski.size())))
    {
        return false;
    }
    for (const SLogicSadanieKusok& piece : kuski)
    {
        if (!writer.WriteI32(piece.number) || !writer.WriteI32(piece.active ? 1 : 0) || !writer.WriteI32(piece.value) ||
            !WriteWString(writer, std::wstring(piece.Name, wcsnlen(piece.Name, kStreamPieceNameCapacity))))
        {
            return false;
        }
    }
    if (!WriteWString(writer, text) || !writer.WriteI32(static_cast<int32_t>(names.size())))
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

bool SLogicSadanie::Read(qorfile::CFieldReader& reader)
{
    kuski.clear();
    names.clear();
    int32_t flagValue = 0;
    int32_t count = 0;
    if (!ReadWString(reader, Name, kStreamTextCapacity) || !reader.ReadI32(state) || !reader.ReadI32(flagValue) ||
        !reader.ReadU8(mark) || !reader.ReadCount(count, kPieceBytes))
    {
        return false;
    }
    flag = flagValue != 0;
    for (int32_t i = 0; i < count; ++i)
    {
        SLogicSadanieKusok piece;
        int32_t active = 0;
        std::wstring name;
        if (!reader.ReadI32(piece.number) || !reader.ReadI32(active) || !reader.ReadI32(piece.value) ||
            !ReadWString(reader, name, kStreamPieceNameCapacity))
        {
            return false;
        }
        piece.active = active != 0;
        // At most 49 units, so at most 49 characters.
        wmemcpy(piece.Name, name.data(), name.size());
        piece.Name[name.size()] = L'\0';
        kuski.push_back(piece);
    }
    if (!ReadWString(reader, text, kStreamTextCapacity) || !reader.ReadCount(count, kSadanieNameBytes))
    {
        return false;
    }
    for (int32_t i = 0; i < count; ++i)
    {
        std::wstring name;
        if (!ReadWString(reader, name, kStreamNameCapacity))
        {
            return false;
        }
        names.insert(std::move(name));
    }
    return true;
}

bool WriteSadanieList(const SLogicSadanieList& list, qorfile::CFieldWriter& writer)
{
    if (!writer.WriteI32(static_cast<int32_t>(list.size())))
    {
        return false;
    }
    for (const SLogicSadanie& task : list)
    {
        if (!task.Write(writer))
        {
            return false;
        }
    }
    return true;
}

bool ReadSadanieList(SLogicSadanieList& list, qorfile::CFieldReader& reader)
{
    list.clear();
    int32_t count = 0;
    if (!reader.ReadCount(count, kSadanieBytes))
    {
        return false;
    }
    for (int32_t i = 0; i < count; ++i)
    {
        SLogicSadanie task;
        if (!task.Read(reader))
        {
            return false;
        }
        list.push_back(std::move(task));
    }
    return true;
}

bool WriteSadanieList(const SLogicSadanieList& list, const FilePtr& file)
{
    if (!file)
    {
        return false;
    }
    qorfile::CFieldWriter writer(*file);
    return WriteSadanieList(list, writer);
}

bool ReadSadanieList(SLogicSadanieList& list, const FilePtr& file)
{
    if (!file)
    {
        return false;
    }
    qorfile::CFieldReader reader(*file);
    return ReadSadanieList(list, reader);
}

bool SLogicInfo::FindSadanie(const std::wstring& group, const std::wstring& name, SLogicSadanie*& out)
{
    SLogicSadanie* task = FindIn(tasks, group, name);
    if (task == nullptr)
    {
        return false;
    }
    out = task;
    return true;
}

int32_t SLogicInfo::GetSadanieState(const std::wstring& group, const std::wstring& name) const
{
    const SLogicSadanie* task = FindIn(tasks, group, name);
    return task == nullptr ? 0 : task->state;
}

void SLogicInfo::SetSadanieDone(const std::wstring& group, const std::wstring& name)
{
    SLogicSadanieList& list = tasks[group];
    for (SLogicSadanie& task : list)
    {
        if (task.Name == name)
        {
            task.state = 3;
            return;
        }
    }
}

void SLogicInfo::AddSadanie(const std::wstring& group, const SLogicSadanie& record)
{
    SLogicSadanieList& list = tasks[group];
    for (SLogicSadanie& task : list)
    {
        if (task.Name == record.Name)
        {
            task = record;
            return;
        }
    }
    list.push_back(record);
}

bool SLogicInfo::RemoveSadanie(const std::wstring& group, const std::wstring& name)
{
    const auto list = tasks.find(group);
    if (list == tasks.end())
    {
        return false;
    }
    for (auto task = list->second.begin(); task != list->second.end(); ++task)
    {
        if (task->Name == name)
        {
            list->second.erase(task);
            return true;
        }
    }
    return false;
}

bool SLogicInfo::DeactivateKusok(const std::wstring& group, const std::wstring& name, int32_t number)
{
    SLogicSadanie* task = FindIn(tasks, group, name);
    if (task == nullptr)
    {
        return false;
    }
    for (SLogicSadanieKusok& piece : task->kuski)
    {
        if (piece.number == number)
        {
            piece.active = false;
            return true;
        }
    }
    return false;
}

bool SLogicInfo::AreKuskiDone(const std::wstring& group, const std::wstring& name) const
{
    const SLogicSadanie* task = FindIn(tasks, group, name);
    if (task == nullptr)
    {
        return false;
    }
    for (const SLogicSadanieKusok& piece : task->kuski)
    {
        if (piece.active)
        {
            return false;
        }
    }
    return true;
}

bool SLogicInfo::GetSadanieKusokName(const std::wstring& group, const std::wstring& name, int32_t number,
                                     std::wstring& out) const
{
    const SLogicSadanie* task = FindIn(tasks, group, name);
    if (task == nullptr)
    {
        return false;
    }
    for (const SLogicSadanieKusok& piece : task->kuski)
    {
        if (piece.number == number)
        {
            out.assign(piece.Name, wcsnlen(piece.Name, kStreamPieceNameCapacity));
            return true;
        }
    }
    return false;
}

} // namespace qorgame
