// The start steps that read and write the current profile: the first entry and the collected objects.

#include "saves/InfoPlayer.h"
#include "scene/BaseBack.h"

namespace
{
// The scene's file name without its extension (the last four characters, ".xml").
std::wstring WithoutExtension(const std::wstring& name)
{
    return name.size() >= 4 ? name.substr(0, name.size() - 4) : std::wstring();
}

// The id the profile's found morphs use for a scene: "back_" becomes "b" and the extension goes ("e8back_5.xml"
// gives "e8b5").
std::wstring ShortId(std::wstring name)
{
    const size_t at = name.find(L"back_");
    if (at != std::wstring::npos)
    {
        name.replace(at, 5, L"b");
    }
    return WithoutExtension(name);
}
} // namespace

void CBaseBack::EnterFirstTime()
{
    qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
    qorgame::SLogicInfo& logic = player.GetCurrentEpisode().LogicInfo;
    const std::wstring name = GetName();
    if (!logic.HasBackBeg(name))
    {
        return;
    }
    // A run that consumed the start keeps the entry pending, so it runs again next time.
    if (RunActionPr(L"a_back_beg", 0, nullptr, static_cast<uint32_t>(-1), nullptr) == 1)
    {
        // The run may have changed the current record; look it up again.
        qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo.DecBackBeg(name);
    }
    qorgame::GetCurrentPlayer().SetMapLevelState(WithoutExtension(name), 2);
}

void CBaseBack::HideCollectedObjects()
{
    // Copies: hiding an object saves its state into the profile.
    const std::vector<std::wstring> morphs = qorgame::GetCurrentPlayer().MorphItems;
    const std::vector<std::wstring> collection = qorgame::GetCurrentPlayer().CollectionItems;
    const std::wstring shortId = ShortId(GetName());
    for (const std::wstring& morph : morphs)
    {
        if (morph != shortId)
        {
            continue;
        }
        for (const wchar_t* object :
             {L"s_morf_01", L"s_ten_morf_01", L"s_ten_morf_02", L"s_mebel_morf_01", L"s_mebel_morf_02"})
        {
            SetObjectVisible(object, false, L"", false);
        }
    }
    for (const std::wstring& item : collection)
    {
        SetObjectVisible(L"s_" + item, false, L"", false);
        SetObjectVisible(L"s_mebel_" + item, false, L"", false);
        SetObjectVisible(L"s_ten_" + item, false, L"", false);
    }
}
