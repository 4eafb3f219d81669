#include "logic/LogicItems.h"

#include "logic/LogicVocabulary.h"

namespace qorgame
{

namespace
{
bool CopyLinked(const SLogicPredmetInfo::LinkTable& table, const std::wstring& a, const std::wstring& b,
                SLogicNameSet& names)
{
    const auto group = table.find(a);
    if (group == table.end())
    {
        return false;
    }
    const auto zone = group->second.find(b);
    if (zone == group->second.end())
    {
        return false;
    }
    names = zone->second;
    return true;
}
} // namespace

void SLogicPredmetInfo::SetNeededCount(const std::wstring& item, int32_t count)
{
    // One search finds the item or the place it goes.
    const auto found = neededCounts.lower_bound(item);
    if (found == neededCounts.end() || neededCounts.key_comp()(item, found->first))
    {
        neededCounts.emplace_hint(found, item, count);
    }
    else if (found->second < count)
    {
        found->second = count;
    }
}

int32_t SLogicPredmetInfo::GetNeededCount(const std::wstring& item) const
{
    const auto found = neededCounts.find(item);
    return found == neededCounts.end() ? 0 : found->second;
}

void SLogicPredmetInfo::AddLink(const std::wstring& item, const std::wstring& kind, const std::wstring& a,
                                const std::wstring& b)
{
    if (EqualsAsciiNoCase(kind.c_str(), L"simple"))
    {
        simpleLinks[a][b].insert(item);
    }
    else if (EqualsAsciiNoCase(kind.c_str(), L"complex"))
    {
        complexLinks[a][b].insert(item);
    }
}

bool SLogicPredmetInfo::GetLinkedNames(const std::wstring& a, const std::wstring& b, SLogicNameSet& names) const
{
    return CopyLinked(simpleLinks, a, b, names);
}

bool SLogicPredmetInfo::GetPushLinkedNames(const std::wstring& b, SLogicNameSet& names) const
{
    return CopyLinked(complexLinks, L"push", b, names);
}

void SLogicPredmetInfo::Clear()
{
    neededCounts.clear();
    complexLinks.clear();
    simpleLinks.clear();
}

void SHelpMessage::Clear()
{
    NameCharacter.clear();
    TextName.clear();
    TextGroup = L"k_help_message_window";
    SoundName.clear();
    DialogPath.clear();
    LifeTime = 0.0f;
    Overwrite = false;
}

} // namespace qorgame
