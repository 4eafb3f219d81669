#include "logic/LogicActionTables.h"

#include "core/DebugLog.h"
#include "files/BaseFile.h"
#include "files/FieldStream.h"

namespace qorgame
{

namespace
{
// Smallest stream forms, for the count checks.
constexpr size_t kRunCountEntryBytes = 12; // key, name, Ref
constexpr size_t kRunCountRegionBytes = 8; // name, map count
constexpr size_t kRunCountBackBytes = 12;  // name, scene map count, region count
constexpr size_t kGroupMinBytes = 20;      // Name, Ref, Ret, two counts

constexpr wchar_t kGamePanelPrefix[] = L"gpanel_mc";
constexpr size_t kGamePanelPrefixLength = 9;

bool ReadKey(qorfile::CFieldReader& reader, std::wstring& key)
{
    return ReadWString(reader, key, kStreamNameCapacity);
}

bool IsGamePanelKey(const std::wstring& key)
{
    return key.size() > kGamePanelPrefixLength - 1 && StartsWithAsciiNoCase(key.c_str(), kGamePanelPrefix);
}

// The non-empty pieces of `text` between underscores.
std::vector<std::wstring> SplitAtUnderscores(const std::wstring& text)
{
    std::vector<std::wstring> pieces;
    size_t start = 0;
    while (start <= text.size())
    {
        size_t end = text.find(L'_', start);
        if (end == std::wstring::npos)
        {
            end = text.size();
        }
        if (end > start)
        {
            pieces.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return pieces;
}

template <class Body> bool WithTableReader(const FilePtr& file, Body&& body)
{
    if (!file)
    {
        return false;
    }
    qorfile::CFieldReader reader(*file);
    return body(reader);
}

template <class Body> bool WithTableWriter(const FilePtr& file, Body&& body)
{
    if (!file)
    {
        return false;
    }
    qorfile::CFieldWriter writer(*file);
    return body(writer);
}
} // namespace

void ClearActionMap(SLogicActionMap& map)
{
    map.clear();
}

void CopyActionMap(SLogicActionMap& target, const SLogicActionMap& source)
{
    if (&target != &source)
    {
        target = source;
    }
}

void TakeRunCounts(SLogicActionMap& target, const SLogicActionMap* source)
{
    if (source == nullptr)
    {
        return;
    }
    for (auto& [key, group] : target)
    {
        const auto found = source->find(key);
        if (found != source->end())
        {
            group.Ref = found->second.Ref;
        }
    }
}

bool WriteActionRunCounts(const SLogicActionMap& map, qorfile::CFieldWriter& writer)
{
    if (!writer.WriteI32(static_cast<int32_t>(map.size())))
    {
        return false;
    }
    for (const auto& [key, group] : map)
    {
        if (!WriteWString(writer, key) || !WriteWString(writer, group.Name) || !writer.WriteI32(group.Ref))
        {
            return false;
        }
    }
    return true;
}

bool ReadActionRunCounts(SLogicActionMap& map, qorfile::CFieldReader& reader)
{
    map.clear();
    int32_t count = 0;
    if (!reader.ReadCount(count, kRunCountEntryBytes))
    {
        return false;
    }
    for (int32_t i = 0; i < count; ++i)
    {
        std::wstring key;
        SLogicActionGroup group;
        if (!ReadKey(reader, key) || !ReadKey(reader, group.Name) || !reader.ReadI32(group.Ref))
        {
            return false;
        }
        if (map.find(key) != map.end())
        {
            QOR_LOG_ERROR("", L"Duplicate name actions %ls", key.c_str());
            continue;
        }
        map.emplace(std::move(key), std::move(group));
    }
    return true;
}

bool WriteActionRunCounts(const SLogicActionMap& map, const FilePtr& file)
{
    return WithTableWriter(file, [&map](qorfile::CFieldWriter& w) { return WriteActionRunCounts(map, w); });
}

bool ReadActionRunCounts(SLogicActionMap& map, const FilePtr& file)
{
    return WithTableReader(file, [&map](qorfile::CFieldReader& r) { return ReadActionRunCounts(map, r); });
}

// Global and scene regions share this form: int32 number, then (name, map in run-count form) in key order.
static bool WriteRegionRunCounts(const SLogicNameMap<SLogicActionMap>& regions, qorfile::CFieldWriter& writer)
{
    if (!writer.WriteI32(static_cast<int32_t>(regions.size())))
    {
        return false;
    }
    for (const auto& [name, map] : regions)
    {
        if (!WriteWString(writer, name) || !WriteActionRunCounts(map, writer))
        {
            return false;
        }
    }
    return true;
}

static bool ReadRegionRunCounts(SLogicNameMap<SLogicActionMap>& regions, qorfile::CFieldReader& reader)
{
    int32_t count = 0;
    if (!reader.ReadCount(count, kRunCountRegionBytes))
    {
        return false;
    }
    for (int32_t i = 0; i < count; ++i)
    {
        std::wstring name;
        SLogicActionMap map;
        if (!ReadKey(reader, name) || !ReadActionRunCounts(map, reader))
        {
            return false;
        }
        if (regions.find(name) != regions.end())
        {
            QOR_LOG_ERROR("", L"Duplicate name region %ls", name.c_str());
            continue;
        }
        regions.emplace(std::move(name), std::move(map));
    }
    return true;
}

void SLogicBackActions::Clear()
{
    actions.clear();
    regions.clear();
}

void SLogicBackActions::Copy(const SLogicBackActions& source)
{
    if (this != &source)
    {
        *this = source;
    }
}

bool SLogicBackActions::WriteRunCounts(qorfile::CFieldWriter& writer) const
{
    return WriteActionRunCounts(actions, writer) && WriteRegionRunCounts(regions, writer);
}

bool SLogicBackActions::ReadRunCounts(qorfile::CFieldReader& reader)
{
    Clear();
    return ReadActionRunCounts(actions, reader) && ReadRegionRunCounts(regions, reader);
}

bool SLogicBackActions::ReadRunCounts(const FilePtr& file)
{
    return WithTableReader(file, [this](qorfile::CFieldReader& r) { return ReadRunCounts(r); });
}

void SLogicActionTables::Clear()
{
    files.clear();
    actions.clear();
    backs.clear();
    regions.clear();
}

void SLogicActionTables::Copy(const SLogicActionTables& source)
{
    if (this != &source)
    {
        *this = source;
    }
}

void SLogicActionTables::TakeRunCounts(const SLogicActionTables& source)
{
    qorgame::TakeRunCounts(actions, &source.actions);
    for (auto& [name, back] : backs)
    {
        const auto saved = source.backs.find(name);
        if (saved == source.backs.end())
        {
            continue;
        }
        qorgame::TakeRunCounts(back.actions, &saved->second.actions);
        for (auto& [region, map] : back.regions)
        {
            const auto savedRegion = saved->second.regions.find(region);
            if (savedRegion != saved->second.regions.end())
            {
                qorgame::TakeRunCounts(map, &savedRegion->second);
            }
        }
    }
    for (auto& [name, map] : regions)
    {
        const auto saved = source.regions.find(name);
        if (saved != source.regions.end())
        {
            qorgame::TakeRunCounts(map, &saved->second);
        }
    }
}

bool SLogicActionTables::WriteRunCounts(qorfile::CFieldWriter& writer) const
{
    if (!WriteActionRunCounts(actions, writer) || !writer.WriteI32(static_cast<int32_t>(backs.size())))
    {
        return false;
    }
    for (const auto& [name, back] : backs)
    {
        if (!WriteWString(writer, name) || !back.WriteRunCounts(writer))
        {
            return false;
        }
    }
    return WriteRegionRunCounts(regions, writer);
}

bool SLogicActionTables::ReadRunCounts(qorfile::CFieldReader& reader)
{
    Clear();
    int32_t count = 0;
    if (!ReadActionRunCounts(actions, reader) || !reader.ReadCount(count, kRunCountBackBytes))
    {
        return false;
    }
    for (int32_t i = 0; i < count; ++i)
    {
        std::wstring name;
        SLogicBackActions back;
        if (!ReadKey(reader, name) || !back.ReadRunCounts(reader))
        {
            return false;
        }
        if (backs.find(name) != backs.end())
        {
            QOR_LOG_ERROR("", L"Duplicate name back %ls", name.c_str());
            continue;
        }
        backs.emplace(std::move(name), std::move(back));
    }
    return ReadRegionRunCounts(regions, reader);
}

bool SLogicActionTables::WriteRunCounts(const FilePtr& file) const
{
    return WithTableWriter(file, [this](qorfile::CFieldWriter& w) { return WriteRunCounts(w); });
}

bool SLogicActionTables::ReadRunCounts(const FilePtr& file)
{
    return WithTableReader(file, [this](qorfile::CFieldReader& r) { return ReadRunCounts(r); });
}

bool WriteActionGroups(const SLogicActionMap& map, qorfile::CFieldWriter& writer)
{
    if (!writer.WriteI32(static_cast<int32_t>(map.size())))
    {
        return false;
    }
    for (const auto& entry : map)
    {
        if (!entry.second.Write(writer))
        {
            return false;
        }
    }
    return true;
}

bool ReadActionGroups(SLogicActionMap& map, qorfile::CFieldReader& reader, SLogicPredmetInfo* items)
{
    int32_t count = 0;
    if (!reader.ReadCount(count, kGroupMinBytes))
    {
        return false;
    }
    for (int32_t i = 0; i < count; ++i)
    {
        // A group that does not read leaves the rest of the stream at an unknown place: stop there.
        SLogicActionGroup group;
        if (!group.Read(reader, items))
        {
            return false;
        }
        if (group.actions.empty() && group.ifs.empty() && group.Ret != 0)
        {
            continue;
        }
        // The stream holds a map in key order, so each group goes at the end, found with one comparison; a group out
        // of order or held already is placed or dropped as by a plain insert.
        map.emplace_hint(map.end(), group.Name, std::move(group));
    }
    return true;
}

bool WriteActionGroups(const SLogicActionMap& map, const FilePtr& file)
{
    return WithTableWriter(file, [&map](qorfile::CFieldWriter& w) { return WriteActionGroups(map, w); });
}

bool ReadActionGroups(SLogicActionMap& map, const FilePtr& file, SLogicPredmetInfo* items)
{
    return WithTableReader(file, [&map, items](qorfile::CFieldReader& r) { return ReadActionGroups(map, r, items); });
}

bool FindActionsByName(SLogicActionMap& map, const std::wstring& name, SLogicActionMap::iterator& position)
{
    position = map.find(name);
    return position != map.end();
}

bool FindGamePanelAction(const SLogicActionMap& map, const wchar_t* word)
{
    for (const auto& entry : map)
    {
        const std::wstring& key = entry.first;
        if (!IsGamePanelKey(key))
        {
            continue;
        }
        if (word == nullptr)
        {
            return true;
        }
        const std::wstring text(word);
        const size_t at = key.find(text, kGamePanelPrefixLength);
        if (at == std::wstring::npos)
        {
            continue;
        }
        const size_t after = at + text.size();
        if (key[at - 1] == L'_' && (after == key.size() || key[after] == L'_'))
        {
            return true;
        }
    }
    return false;
}

bool GetGamePanelActionName(const SLogicActionMap& map, const std::wstring& word, std::wstring& name)
{
    name.clear();
    for (const auto& entry : map)
    {
        const std::wstring& key = entry.first;
        if (!IsGamePanelKey(key))
        {
            continue;
        }
        const size_t underscore = key.find(L'_', kGamePanelPrefixLength);
        if (underscore == std::wstring::npos)
        {
            continue;
        }
        const std::vector<std::wstring> pieces = SplitAtUnderscores(key.substr(underscore + 1));
        if (pieces.size() != 2)
        {
            continue;
        }
        if (pieces[0] == word)
        {
            name = pieces[1];
            return true;
        }
        if (pieces[1] == word)
        {
            name = pieces[0];
            return true;
        }
    }
    return false;
}

} // namespace qorgame
