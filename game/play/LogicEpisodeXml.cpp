// The episode XML: an episode's name, its part-wide End counter, its episode-wide actions, its scenes ("Back") and
// global regions with their counters and actions, and the files it includes ("Level", "GlobalRegion"), read in that
// order. An include of a file that is still being read further up the chain is refused, so a file that includes
// itself, directly or through others, cannot recurse without end.

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "app/StringPathHelpers.h"
#include "core/DebugLog.h"
#include "play/Logic.h"
#include "xml/XmlAccess.h"

namespace
{

// The files being read, outermost first.
std::vector<std::wstring> g_EpisodeXmlChain;

// The same resource name: separators in either form, letters in any case.
bool EpisodeXmlSameFile(std::wstring a, std::wstring b)
{
    std::replace(a.begin(), a.end(), L'/', L'\\');
    std::replace(b.begin(), b.end(), L'/', L'\\');
    return CompareNoCase(a, b) == 0;
}

bool EpisodeXmlOnChain(const std::wstring& path)
{
    return std::any_of(g_EpisodeXmlChain.begin(), g_EpisodeXmlChain.end(),
                       [&path](const std::wstring& open) { return EpisodeXmlSameFile(open, path); });
}

// Holds one file on the chain while it is read.
class CEpisodeXmlChainEntry
{
public:
    explicit CEpisodeXmlChainEntry(const std::wstring& path) { g_EpisodeXmlChain.push_back(path); }
    ~CEpisodeXmlChainEntry() { g_EpisodeXmlChain.pop_back(); }
    CEpisodeXmlChainEntry(const CEpisodeXmlChainEntry&) = delete;
    CEpisodeXmlChainEntry& operator=(const CEpisodeXmlChainEntry&) = delete;
};

// The `Value` of the named child; nullopt when the child or its value is absent.
std::optional<int32_t> EpisodeXmlValue(const TiXmlElement* element, const char* child)
{
    const TiXmlAttribute* value = FindAttributeUpper(FirstChildElementUpper(element, child), "Value");
    if (value == nullptr)
    {
        return std::nullopt;
    }
    return IntValue(value);
}

// End (0 or less becomes 0) and Beg (non-zero becomes 1) of a scene or region.
void EpisodeXmlCounters(const TiXmlElement* element, int32_t& end, int32_t& beg)
{
    end = std::max(0, EpisodeXmlValue(element, "End").value_or(0));
    beg = EpisodeXmlValue(element, "Beg").value_or(0) != 0 ? 1 : 0;
}

std::optional<std::wstring> EpisodeXmlName(const TiXmlElement* element)
{
    const TiXmlAttribute* name = FindAttributeUpper(element, "Name");
    if (name == nullptr)
    {
        return std::nullopt;
    }
    return ValueUnicode(name);
}

} // namespace

bool CLogic::LoadEpisode(const std::wstring& path, SEpisodInfo* episode, bool top)
{
    if (episode == nullptr)
    {
        QOR_LOG_ERROR("", L"CLogic::LoadEpisode. Null pointer to episod object!!!");
        return false;
    }
    TiXmlDocumentW document(path.c_str());
    if (EpisodeXmlOnChain(path) || !document.LoadFile())
    {
        QOR_LOG_ERROR("", L"Load episodes file %ls", path.c_str());
        return false;
    }
    const TiXmlElement* root = document.FirstChildElement();
    if (root == nullptr)
    {
        return false;
    }
    CEpisodeXmlChainEntry chainEntry(path);
    qorgame::SLogicInfo& logic = episode->Logic;
    if (top)
    {
        logic.Clear();
        const std::optional<std::wstring> name = EpisodeXmlName(root);
        if (!name)
        {
            return false;
        }
        episode->Name = *name;
        logic.episode = *name;
        logic.episodeEnd = 0;
    }
    if (const std::optional<int32_t> end = EpisodeXmlValue(root, "End"))
    {
        logic.episodeEnd = std::max(0, *end);
    }
    LoadActions(root, logic.tables.actions, path, logic.items, top, &logic.tables.files);

    for (const TiXmlElement* level = FirstChildElementUpper(root, "Level"); level != nullptr;
         level = NextSiblingElementUpper(level, "Level"))
    {
        const std::optional<std::wstring> file = AttributeUpper(level, L"File");
        if (!file)
        {
            continue;
        }
        // LoadFrom is a folder prefix written with its own separator; nothing is inserted.
        std::wstring include;
        if (const std::optional<std::wstring> from = AttributeUpper(level, L"LoadFrom"))
        {
            include = *from + *file;
        }
        else
        {
            GetResourcePath(include, 0, L"episodes\\" + *file, 2, false);
        }
        LoadEpisode(include, episode, false);
    }
    for (const TiXmlElement* global = FirstChildElementUpper(root, "GlobalRegion"); global != nullptr;
         global = NextSiblingElementUpper(global, "GlobalRegion"))
    {
        if (const std::optional<std::wstring> file = AttributeUpper(global, L"File"))
        {
            LoadEpisode(*file, episode, false);
        }
    }

    for (const TiXmlElement* back = FirstChildElementUpper(root, "Back"); back != nullptr;
         back = NextSiblingElementUpper(back, "Back"))
    {
        const std::optional<std::wstring> name = EpisodeXmlName(back);
        if (!name)
        {
            continue;
        }
        qorgame::SLogicBackCounter counter;
        EpisodeXmlCounters(back, counter.End, counter.Beg);
        counter.source = path;
        qorgame::SLogicBackActions actions;
        LoadActions(back, actions.actions, path, logic.items, true, nullptr);
        for (const TiXmlElement* region = FirstChildElementUpper(back, "Region"); region != nullptr;
             region = NextSiblingElementUpper(region, "Region"))
        {
            const std::optional<std::wstring> regionName = EpisodeXmlName(region);
            if (!regionName || regionName->empty())
            {
                continue;
            }
            qorgame::SLogicCounter regionCounter;
            EpisodeXmlCounters(region, regionCounter.End, regionCounter.Beg);
            counter.regions.emplace(*regionName, regionCounter);
            qorgame::SLogicActionMap regionActions;
            LoadActions(region, regionActions, path, logic.items, true, nullptr);
            if (regionActions.empty())
            {
                continue;
            }
            if (!actions.regions.emplace(*regionName, std::move(regionActions)).second)
            {
                QOR_LOG_ERROR("", L"CLogic::LoadEpisode. Duplicate name region %ls", regionName->c_str());
            }
        }
        if (!logic.tables.backs.emplace(*name, std::move(actions)).second)
        {
            QOR_LOG_ERROR("", L"CLogic::LoadEpisode. Duplicate name back %ls", name->c_str());
        }
        logic.backCounters.emplace(*name, std::move(counter));
    }

    for (const TiXmlElement* region = FirstChildElementUpper(root, "Region"); region != nullptr;
         region = NextSiblingElementUpper(region, "Region"))
    {
        const std::optional<std::wstring> name = EpisodeXmlName(region);
        if (!name || name->empty())
        {
            continue;
        }
        qorgame::SLogicCounter counter;
        EpisodeXmlCounters(region, counter.End, counter.Beg);
        counter.source = path;
        logic.regionCounters.emplace(*name, counter);
        qorgame::SLogicActionMap regionActions;
        LoadActions(region, regionActions, path, logic.items, true, nullptr);
        if (regionActions.empty())
        {
            continue;
        }
        if (!logic.tables.regions.emplace(*name, std::move(regionActions)).second)
        {
            QOR_LOG_ERROR("", L"CLogic::LoadEpisode. Duplicate name region %ls", name->c_str());
        }
    }
    return true;
}

bool CLogic::LoadEpisodeFromXml(const std::wstring& path, SEpisodInfo*& episode)
{
    if (episode == nullptr)
    {
        return false;
    }
    std::unique_ptr<SEpisodInfo> record(episode);
    episode = nullptr;
    if (!LoadEpisode(path, record.get(), true))
    {
        QOR_LOG_ERROR("", L"CLogic::LoadEpisodeFromXml. Load episodes from file xml %ls", path.c_str());
        return false;
    }
    if (record->Logic.backCounters.empty())
    {
        return true;
    }
    const std::wstring name = record->Name;
    SEpisodInfo* filed = record.get();
    if (!m_Episodes.emplace(name, std::move(record)).second)
    {
        QOR_LOG_ERROR("", L"CLogic::LoadEpisodeFromXml. Duplicate Name Episod %ls", name.c_str());
        return true;
    }
    QOR_LOG_INFO("", L"Episod %ls loaded from XML", name.c_str());
    episode = filed;
    return true;
}
