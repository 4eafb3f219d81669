// The episode list of a game part's logic file, and the binary episode cache: one ".dat" per episode holding the
// parsed episode, with the time of its top file and of the file behind every scene and global region. A shipped
// cache lies beside the episode XML and is trusted as it is; while the cache switch is on (the development tree)
// the game keeps its own under the per-user "tempdata" folder, checks it against the XML times, re-reads changed
// included files alone and writes it again. Every cache that fails sends the reader back to the XML.

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "app/DirectoryHelpers.h"
#include "app/LoadProgress.h"
#include "app/ResourceFileOps.h"
#include "core/DebugLog.h"
#include "core/PathHelpers.h"
#include "files/BaseGlobalFilesManager.h"
#include "files/BaseStreamFile.h"
#include "files/FieldStream.h"
#include "files/OsPath.h"
#include "logic/WideStringStream.h"
#include "play/Logic.h"
#include "resources/BaseResourcesManager.h"
#include "resources/ResourceFileUtils.h"
#include "scene/BaseLevelFiles.h"
#include "xml/XmlAccess.h"

namespace
{

using qorgame::kStreamTextCapacity;

// Seconds between the cache's stored time and the episode file's that still count as the same time.
constexpr int64_t kEpCacheTopTolerance = 2;
// Smallest bytes of one scene and of one region entry, for counts read from the cache.
constexpr size_t kEpCacheSceneMinBytes = 4 + 8 + 4 + 4 + 4 + 4 + 4;
constexpr size_t kEpCacheRegionMinBytes = 4 + 4 + 4 + 4;
constexpr size_t kEpCacheFileMinBytes = 4 + 4;

bool EpCacheStep()
{
    return !g_pLoadProgress || g_pLoadProgress->Step();
}

// The modification time of a resource file (seconds since 1970), 0 when it is unknown.
int64_t EpCacheFileTime(const std::wstring& name)
{
    int64_t time = 0;
    GetFileModificationTime(GetFullResourcePath(name), time);
    return time;
}

// The times of the files one cache read checks, each looked up once: the scenes of one included file all name it,
// and every look-up resolves the resource and asks the file system. Lives for one read only.
class CEpCacheTimes
{
public:
    int64_t Get(const std::wstring& name)
    {
        for (const auto& [known, time] : m_times)
        {
            if (known == name)
            {
                return time;
            }
        }
        return m_times.emplace_back(name, EpCacheFileTime(name)).second;
    }

private:
    std::vector<std::pair<std::wstring, int64_t>> m_times;
};

// From the last '.' on, replaced by ".dat".
std::wstring EpCacheDatName(std::wstring path)
{
    const size_t dot = path.rfind(L'.');
    if (dot != std::wstring::npos)
    {
        path.erase(dot);
    }
    return path + L".dat";
}

std::wstring EpCacheFileName(const std::wstring& path)
{
    const size_t cut = path.find_last_of(L"\\/");
    return cut == std::wstring::npos ? path : path.substr(cut + 1);
}

// The per-user cache of an episode file below the save root's "tempdata" (its folder made), or empty: there is no
// save root, or the path has a ".." part and would reach outside that folder.
std::wstring EpCacheUserName(const std::wstring& path)
{
    std::wstring root = qorfile::GetRootSavePathString();
    TrimPathSeparators(root);
    if (root.empty() || qorfile::HasParentComponent(path))
    {
        return L"";
    }
    const std::wstring folder = JoinPath(root, L"tempdata");
    qorgame::CreateDirectoryRecursive(folder);
    std::wstring cache;
    if (qorcore::IsAbsolutePath(path.c_str()))
    {
        cache = JoinPath(folder, EpCacheFileName(path));
    }
    else
    {
        cache = JoinPath(folder, path);
        std::wstring parent = cache;
        qorgame::RemoveLastPathComponent(parent);
        qorgame::CreateDirectoryRecursive(parent);
    }
    return EpCacheDatName(cache);
}

void EpCacheDelete(const std::wstring& cache)
{
    if (!DeleteUserFile(cache))
    {
        QOR_LOG_ERROR("", L"Deleting file %ls.", cache.c_str());
    }
}

bool EpCacheReadText(qorfile::CFieldReader& reader, std::wstring& text)
{
    return qorgame::ReadWString(reader, text, kStreamTextCapacity);
}

// Beg of a cached scene or region: any non-zero value is 1; End: below 1 is 0.
bool EpCacheReadCounters(qorfile::CFieldReader& reader, int32_t& beg, int32_t& end)
{
    if (!reader.ReadI32(beg) || !reader.ReadI32(end))
    {
        return false;
    }
    beg = beg != 0 ? 1 : 0;
    end = std::max(0, end);
    return true;
}

// Whether the cache's readers keep the text whole (at most 259 UTF-16 units); false with an error otherwise, so that
// no cache is written that would read back as another episode than its XML.
bool EpCacheTextFits(const std::wstring& text)
{
    const size_t units = qorfile::Utf16Length(text.substr(0, text.find(L'\0')));
    if (units >= kStreamTextCapacity)
    {
        QOR_LOG_ERROR("", L"Episode cache not written: a text of %zu units does not fit its %zu: %ls", units,
                      kStreamTextCapacity - 1, text.c_str());
        return false;
    }
    return true;
}

bool EpCacheWriteText(qorfile::CFieldWriter& writer, const std::wstring& text)
{
    return EpCacheTextFits(text) && qorgame::WriteWString(writer, text);
}

bool EpCacheActionsFit(const std::vector<qorgame::SLogicAction>& actions)
{
    return std::all_of(actions.begin(), actions.end(),
                       [](const qorgame::SLogicAction& a)
                       {
                           return EpCacheTextFits(a.par1) && EpCacheTextFits(a.par2) && EpCacheTextFits(a.par3) &&
                                  EpCacheTextFits(a.par4) && EpCacheTextFits(a.par5) && EpCacheTextFits(a.key_tips);
                       });
}

// The texts of a group as its own writer stores them (a map of groups is stored as its groups, without its keys).
bool EpCacheGroupFits(const qorgame::SLogicActionGroup& group)
{
    if (!EpCacheTextFits(group.Name) || !EpCacheActionsFit(group.actions))
    {
        return false;
    }
    for (const qorgame::SLogicIf& block : group.ifs)
    {
        for (const qorgame::SLogicCondition& c : block.conditions)
        {
            if (!EpCacheTextFits(c.par1) || !EpCacheTextFits(c.par2) || !EpCacheTextFits(c.par3) ||
                !EpCacheTextFits(c.par4) || !EpCacheTextFits(c.par5))
            {
                return false;
            }
        }
        if (!EpCacheActionsFit(block.actions))
        {
            return false;
        }
    }
    return true;
}

bool EpCacheWriteGroups(qorfile::CFieldWriter& writer, const qorgame::SLogicActionMap& map)
{
    for (const auto& [key, group] : map)
    {
        if (!EpCacheGroupFits(group))
        {
            return false;
        }
    }
    return qorgame::WriteActionGroups(map, writer);
}

bool EpCacheWriteEntry(qorfile::CFieldWriter& writer, const std::wstring& name, int32_t beg, int32_t end)
{
    return EpCacheWriteText(writer, name) && writer.WriteI32(beg) && writer.WriteI32(end);
}

} // namespace

bool CLogic::LoadEpisodes(const std::wstring& path, bool cacheSwitch)
{
    ClearEpisodes();
    TiXmlDocumentW document(path.c_str());
    if (!document.LoadFile())
    {
        QOR_LOG_ERROR("", L"Load file xml %ls info sadanies.", path.c_str());
        return false;
    }
    const TiXmlElement* logic = FirstChildElementUpper(&document, "Logic");
    return logic == nullptr || ReadEpisodeList(logic, cacheSwitch);
}

bool CLogic::ReadEpisodeList(const TiXmlElement* element, bool cacheSwitch)
{
    if (element == nullptr)
    {
        return false;
    }
    const TiXmlElement* episodes = FirstChildElementUpper(element, "Episodes");
    if (!EpCacheStep())
    {
        return false;
    }
    if (episodes == nullptr)
    {
        return true;
    }
    for (const TiXmlElement* entry = FirstChildElementUpper(episodes, "Episode"); entry != nullptr;
         entry = NextSiblingElementUpper(entry, "Episode"))
    {
        const std::optional<std::wstring> xml = AttributeUpper(entry, L"XML");
        const std::optional<std::wstring> folder = AttributeUpper(entry, L"Path");
        if (!xml || !folder)
        {
            continue;
        }
        const std::wstring file = *folder + *xml;
        SEpisodInfo* episode = new SEpisodInfo();
        if (!LoadEpisodeFromDat(file, episode, cacheSwitch))
        {
            // An episode that failed from its cache is read whole from its XML.
            delete episode;
            episode = new SEpisodInfo();
            LoadEpisodeFromXml(file, episode);
        }
        if (!EpCacheStep())
        {
            return false;
        }
        if (cacheSwitch && episode != nullptr)
        {
            SaveEpisodeToDat(file, episode);
        }
    }
    return true;
}

bool CLogic::LoadEpisodeFromDat(const std::wstring& path, SEpisodInfo*& episode, bool cacheSwitch)
{
    std::wstring cache = EpCacheDatName(path);
    if (cacheSwitch)
    {
        // The game's own cache only where it may be deleted and written again.
        const std::wstring user = EpCacheUserName(path);
        if (user.empty() && qorfile::HasParentComponent(path))
        {
            return false;
        }
        if (!user.empty() && !qorfile::ResourceExists(cache))
        {
            cache = user;
        }
    }
    qorfile::CBaseGlobalFilesManager* files = qorfile::CGlobalFilesManagerGetInstance();
    qorgame::FilePtr file = files->Open(cache.c_str(), qorfile::FILE_OPEN_READ, 0x0FFFFFFF);
    if (!file)
    {
        return false;
    }
    if (episode == nullptr)
    {
        files->Close(file, false);
        QOR_LOG_ERROR("", L"CLogic. Null pointer to episod object!!!");
        return false;
    }
    // The whole cache in one transfer, decoded from memory; the buffer is not cleared first, the read fills it.
    std::unique_ptr<uint8_t[]> bytes;
    size_t held = 0;
    const int64_t size = file->Size();
    if (size > 0)
    {
        bytes = std::make_unique_for_overwrite<uint8_t[]>(static_cast<size_t>(size));
        if (file->Read(bytes.get(), static_cast<unsigned>(size), 1) == 1)
        {
            held = static_cast<size_t>(size);
        }
    }
    bool ok = false;
    bool reloaded = false;
    {
        qorfile::CFieldReader reader(bytes.get(), held);
        int64_t stored = 0;
        const bool timeRead = reader.ReadI64(stored);
        if (timeRead && cacheSwitch && ModificationTimesDiffer(stored, EpCacheFileTime(path), kEpCacheTopTolerance))
        {
            files->Close(file, false);
            EpCacheDelete(cache);
            return false;
        }
        ok = timeRead && ReadEpisode(reader, episode, reloaded, cacheSwitch);
    }
    files->Close(file, false);
    if (!ok)
    {
        QOR_LOG_ERROR("", L"Fail to load objects from file %ls", cache.c_str());
        if (cacheSwitch)
        {
            EpCacheDelete(cache);
        }
        episode->Name.clear();
        episode->Logic.Clear();
        return false;
    }

    std::unique_ptr<SEpisodInfo> record(episode);
    episode = nullptr;
    if (!record->Logic.backCounters.empty())
    {
        const std::wstring name = record->Name;
        SEpisodInfo* filed = record.get();
        if (m_Episodes.emplace(name, std::move(record)).second)
        {
            QOR_LOG_INFO("", L"Episod %ls loaded from DAT", name.c_str());
            episode = filed;
        }
        else
        {
            QOR_LOG_ERROR("", L"Duplicate Name Episod %ls ", name.c_str());
        }
    }
    if (cacheSwitch && reloaded)
    {
        // Written anew from the updated episode by the list reader.
        EpCacheDelete(cache);
    }
    return true;
}

bool CLogic::SaveEpisodeToDat(const std::wstring& path, const SEpisodInfo* episode)
{
    std::wstring root = qorfile::GetRootSavePathString();
    TrimPathSeparators(root);
    if (root.empty())
    {
        return true;
    }
    const std::wstring cache = EpCacheUserName(path);
    if (cache.empty())
    {
        return false;
    }
    if (episode == nullptr)
    {
        QOR_LOG_ERROR("", L"CLogic. Null pointer to episod object!!!");
        return false;
    }
    if (qorfile::ResourceExists(cache))
    {
        return true;
    }
    const std::wstring xmlFull = GetFullResourcePath(path);
    if (xmlFull.empty())
    {
        return false;
    }
    // The whole cache is built first and reaches the disk in one write through the disk stream, which writes beside
    // the cache and renames it into place at its close: a failure or a crash never leaves a partial cache.
    qorfile::CFieldWriter writer;
    if (!writer.WriteI64(qorfile::GetResourceModificationTime(xmlFull)) || !WriteEpisode(writer, episode))
    {
        return false;
    }
    qorgame::FilePtr file = std::make_shared<qorfile::CBaseStreamFile>();
    if (!file->Open(cache.c_str(), qorfile::FILE_OPEN_WRITE))
    {
        QOR_LOG_ERROR("", L"Create file %ls.", cache.c_str());
        return false;
    }
    const std::vector<uint8_t>& bytes = writer.Bytes();
    if (file->Write(bytes.data(), static_cast<unsigned>(bytes.size()), 1) != 1)
    {
        return false;
    }
    return qorfile::CGlobalFilesManagerGetInstance()->Close(file, false) == 0;
}

bool CLogic::WriteEpisode(qorfile::CFieldWriter& writer, const SEpisodInfo* episode)
{
    if (episode == nullptr)
    {
        QOR_LOG_ERROR("", L"CLogic. Null pointer to episod object!!!");
        return false;
    }
    const qorgame::SLogicInfo& logic = episode->Logic;
    const qorgame::SLogicActionTables& tables = logic.tables;
    if (!EpCacheWriteText(writer, episode->Name) || !writer.WriteI32(logic.episodeEnd) ||
        !writer.WriteI32(static_cast<int32_t>(tables.files.size())))
    {
        return false;
    }
    for (const auto& [file, names] : tables.files)
    {
        if (!EpCacheWriteText(writer, file) || !writer.WriteI32(static_cast<int32_t>(names.size())))
        {
            return false;
        }
        for (const std::wstring& name : names)
        {
            const auto group = tables.actions.find(name);
            if (group == tables.actions.end() || !EpCacheGroupFits(group->second) || !group->second.Write(writer))
            {
                return false;
            }
        }
    }

    if (!writer.WriteI32(static_cast<int32_t>(logic.backCounters.size())))
    {
        return false;
    }
    for (const auto& [name, counter] : logic.backCounters)
    {
        const auto back = tables.backs.find(name);
        if (back == tables.backs.end() || !EpCacheWriteText(writer, counter.source) ||
            !writer.WriteI64(EpCacheFileTime(counter.source)) ||
            !EpCacheWriteEntry(writer, name, counter.Beg, counter.End) ||
            !EpCacheWriteGroups(writer, back->second.actions) ||
            !writer.WriteI32(static_cast<int32_t>(counter.regions.size())))
        {
            return false;
        }
        for (const auto& [regionName, region] : counter.regions)
        {
            const auto actions = back->second.regions.find(regionName);
            if (actions == back->second.regions.end() ||
                !EpCacheWriteEntry(writer, regionName, region.Beg, region.End) ||
                !EpCacheWriteGroups(writer, actions->second))
            {
                return false;
            }
        }
    }

    if (!writer.WriteI32(static_cast<int32_t>(logic.regionCounters.size())))
    {
        return false;
    }
    for (const auto& [name, counter] : logic.regionCounters)
    {
        const auto actions = tables.regions.find(name);
        if (actions == tables.regions.end() || !EpCacheWriteText(writer, counter.source) ||
            !writer.WriteI64(EpCacheFileTime(counter.source)) ||
            !EpCacheWriteEntry(writer, name, counter.Beg, counter.End) || !EpCacheWriteGroups(writer, actions->second))
        {
            return false;
        }
    }
    return true;
}

bool CLogic::ReadEpisodeFileActions(qorfile::CFieldReader& reader, qorgame::SLogicPredmetInfo& items,
                                    qorgame::SLogicActionMap& actions, NameMap<std::list<std::wstring>>& files)
{
    int32_t count = 0;
    if (!reader.ReadCount(count, kEpCacheFileMinBytes))
    {
        return false;
    }
    for (int32_t i = 0; i < count; ++i)
    {
        std::wstring path;
        int32_t groups = 0;
        if (!EpCacheReadText(reader, path) || !reader.ReadCount(groups, 4))
        {
            return false;
        }
        std::list<std::wstring> names;
        for (int32_t g = 0; g < groups; ++g)
        {
            // A group that does not read leaves the rest of the cache at an unknown place: the whole cache fails.
            qorgame::SLogicActionGroup group;
            if (!group.Read(reader, &items))
            {
                return false;
            }
            // try_emplace leaves a duplicate unmoved, so its name is still there for the message.
            const auto [filed, added] = actions.try_emplace(group.Name, std::move(group));
            if (!added)
            {
                QOR_LOG_ERROR("", L"Duplicate name actions %ls", group.Name.c_str());
                continue;
            }
            names.push_back(filed->first);
        }
        files[path] = std::move(names);
    }
    return true;
}

bool CLogic::ReadEpisode(qorfile::CFieldReader& reader, SEpisodInfo* episode, bool& reloaded, bool cacheSwitch)
{
    if (episode == nullptr)
    {
        QOR_LOG_ERROR("", L"CLogic. Null pointer to episod object!!!");
        return false;
    }
    reloaded = false;
    qorgame::SLogicInfo& logic = episode->Logic;
    logic.Clear();
    int32_t end = 0;
    if (!EpCacheReadText(reader, episode->Name) || !reader.ReadI32(end))
    {
        return false;
    }
    logic.episode = episode->Name;
    logic.episodeEnd = std::max(0, end);
    if (!ReadEpisodeFileActions(reader, logic.items, logic.tables.actions, logic.tables.files))
    {
        return false;
    }

    CEpCacheTimes times;
    std::vector<std::wstring> changed;
    const auto noteChanged = [&changed](const std::wstring& file) {
        if (std::find(changed.begin(), changed.end(), file) == changed.end())
        {
            changed.push_back(file);
        }
    };
    int32_t scenes = 0;
    if (!reader.ReadCount(scenes, kEpCacheSceneMinBytes))
    {
        return false;
    }
    for (int32_t s = 0; s < scenes; ++s)
    {
        qorgame::SLogicBackCounter counter;
        int64_t stored = 0;
        std::wstring name;
        if (!EpCacheReadText(reader, counter.source) || !reader.ReadI64(stored) || !EpCacheReadText(reader, name) ||
            !EpCacheReadCounters(reader, counter.Beg, counter.End))
        {
            return false;
        }
        const bool stale = cacheSwitch && stored != times.Get(counter.source);
        if (stale)
        {
            noteChanged(counter.source);
        }
        qorgame::SLogicBackActions back;
        int32_t regions = 0;
        if (!qorgame::ReadActionGroups(back.actions, reader, &logic.items) ||
            !reader.ReadCount(regions, kEpCacheRegionMinBytes))
        {
            return false;
        }
        for (int32_t r = 0; r < regions; ++r)
        {
            std::wstring regionName;
            qorgame::SLogicCounter region;
            qorgame::SLogicActionMap actions;
            if (!EpCacheReadText(reader, regionName) || !EpCacheReadCounters(reader, region.Beg, region.End) ||
                !qorgame::ReadActionGroups(actions, reader, &logic.items))
            {
                return false;
            }
            counter.regions.emplace(regionName, region);
            if (actions.empty())
            {
                continue;
            }
            if (!back.regions.emplace(regionName, std::move(actions)).second)
            {
                QOR_LOG_ERROR("", L"Duplicate name region %ls", regionName.c_str());
            }
        }
        if (stale)
        {
            continue;
        }
        if (!logic.tables.backs.emplace(name, std::move(back)).second)
        {
            QOR_LOG_ERROR("", L"Duplicate name back %ls", name.c_str());
        }
        logic.backCounters.emplace(name, std::move(counter));
    }

    int32_t globals = 0;
    if (!reader.ReadCount(globals, kEpCacheRegionMinBytes))
    {
        return false;
    }
    for (int32_t g = 0; g < globals; ++g)
    {
        qorgame::SLogicCounter counter;
        int64_t stored = 0;
        std::wstring name;
        if (!EpCacheReadText(reader, counter.source) || !reader.ReadI64(stored))
        {
            return false;
        }
        bool stale = false;
        if (cacheSwitch)
        {
            stale = std::find(changed.begin(), changed.end(), counter.source) != changed.end();
            if (stored != times.Get(counter.source))
            {
                stale = true;
                noteChanged(counter.source);
            }
        }
        qorgame::SLogicActionMap actions;
        if (!EpCacheReadText(reader, name) || !EpCacheReadCounters(reader, counter.Beg, counter.End) ||
            !qorgame::ReadActionGroups(actions, reader, &logic.items))
        {
            return false;
        }
        if (stale)
        {
            continue;
        }
        logic.regionCounters.emplace(name, counter);
        if (actions.empty())
        {
            continue;
        }
        if (!logic.tables.regions.emplace(name, std::move(actions)).second)
        {
            QOR_LOG_ERROR("", L"Duplicate name region %ls", name.c_str());
        }
    }

    for (const std::wstring& file : changed)
    {
        const auto listed = logic.tables.files.find(file);
        if (listed != logic.tables.files.end())
        {
            for (const std::wstring& name : listed->second)
            {
                logic.tables.actions.erase(name);
            }
            logic.tables.files.erase(listed);
        }
        if (LoadEpisode(file, episode, false))
        {
            QOR_LOG_INFO("", L"Level updated from file %ls.", file.c_str());
        }
        else
        {
            QOR_LOG_ERROR("", L"Update level from file %ls.", file.c_str());
        }
        reloaded = true;
    }
    return true;
}
