// Game-part paths and data folders: the path builder, the mount queue, mounting and unmounting a part's folders,
// the parts that hold what the extras replay, the profile's active packages and the region forms made on demand.

#include <cwchar>
#include <utility>
#include <vector>

#include "app/AppConfig.h"
#include "app/StringPathHelpers.h"
#include "core/DebugLog.h"
#include "core/PathHelpers.h"
#include "play/Logic.h"
#include "resources/BaseResourcesManager.h"
#include "saves/InfoPlayer.h"
#include "sound/GameSoundSystem.h"

namespace
{

qorfile::CBaseResourcesManager* g_pLogicPartsResources = nullptr;
qorgame::CGameSoundSystem* g_pLogicPartsSounds = nullptr;

// "dataepisode_08_%.2d" for a part.
std::wstring LogicPartFolder(int32_t part)
{
    wchar_t buffer[64];
    std::swprintf(buffer, std::size(buffer), L"dataepisode_08_%.2d", part);
    return buffer;
}

// The configuration's five folder lists, in the order parts mount them, with the resource mask of each.
std::vector<std::pair<std::vector<std::wstring>, uint32_t>> LogicPartFolderLists()
{
    std::vector<std::pair<std::vector<std::wstring>, uint32_t>> lists;
    CAppConfig* config = CAppConfig::GetExisting();
    if (config == nullptr)
    {
        return lists;
    }
    lists.push_back({config->m_arModelsPaths, qorfile::RESOURCE_MODEL});
    lists.push_back({config->m_arTexturesPaths, qorfile::RESOURCE_TEXTURE});
    lists.push_back({config->m_arAnimationsPaths, qorfile::RESOURCE_ANIM});
    lists.push_back({config->m_arVideosPaths, qorfile::RESOURCE_VIDEO});
    lists.push_back({config->m_arSoundsPaths, qorfile::RESOURCE_SOUND});
    return lists;
}

// The cut-scenes and mini-games of the first two parts that the extras replay.
const wchar_t* const kLogicPartOneReplays[] = {
    L"ks8_b1_intro",
    L"ks8_b3_academy",
    L"ks8_b5_granddaughter",
    L"ks8_b6_arrow",
    L"ks8_b11_curse",
    L"ks8_b13_bridge",
    L"ks8_b13_sinking_island",
    L"ks8_b17_turtle",
    L"ks8_b17_crystal",
    L"ks8_b11_memory",
    L"ks8_b19_manticore",
    L"ks8_b28_cobra",
    L"ks8_b30_final",
    L"b1_mg",
    L"b1_mg2",
    L"b4_mg",
    L"b5_mg",
    L"b6_mg",
    L"b6_mg2",
    L"b7_mg",
    L"b9_mg",
    L"b10_mg2",
    L"b20_mg",
    L"b23_mg",
    L"b24_mg",
    L"b24_mg3",
    L"b25_mg",
    L"b27_mg",
};
const wchar_t* const kLogicPartTwoReplays[] = {
    L"ks8_b31_selmo", L"ks8_b36_vision", L"ks8_b42_the_end", L"b32_mg", L"b35_mg",
    L"b35_mg2",       L"b36_mg",         L"b37_mg",          L"b38_mg", L"b40_mg",
};

template <size_t N> bool LogicPartListHolds(const wchar_t* const (&names)[N], const std::wstring& name)
{
    for (const wchar_t* listed : names)
    {
        if (CompareNoCase(name, listed) == 0)
        {
            return true;
        }
    }
    return false;
}

} // namespace

void SetLogicResourcesManager(qorfile::CBaseResourcesManager* manager)
{
    g_pLogicPartsResources = manager;
}

void SetLogicGameSoundSystem(qorgame::CGameSoundSystem* sounds)
{
    g_pLogicPartsSounds = sounds;
}

qorfile::CBaseResourcesManager* GetLogicResourcesManager()
{
    return g_pLogicPartsResources != nullptr ? g_pLogicPartsResources : qorfile::CGlobalResourcesManagerGetInstance();
}

qorgame::CGameSoundSystem* GetLogicGameSoundSystem()
{
    return g_pLogicPartsSounds != nullptr ? g_pLogicPartsSounds : qorgame::CGlobalGameSoundSystemGetInstance();
}

void CLogic::GetResourcePath(std::wstring& out, int32_t part, const std::wstring& name, int32_t kind,
                             bool unpacked) const
{
    const wchar_t* inner = unpacked ? L"\\dataunpack\\" : L"\\data\\";
    switch (kind)
    {
        case 1:
            out = (unpacked ? L"dataunpack\\" : L"data\\") + name;
            return;
        case 2:
            out = LogicPartFolder(part < 1 ? m_GamePart : part) + inner + name;
            return;
        case 3:
            out = LogicPartFolder(2) + inner + name;
            return;
        case 4:
            out = LogicPartFolder(3) + inner + name;
            return;
        default:
            out = name;
            return;
    }
}

void CLogic::RequestPart(int32_t part)
{
    m_PartsToUnload.remove(part);
    for (int32_t listed : m_LoadedParts)
    {
        if (listed == part)
        {
            return;
        }
    }
    for (int32_t listed : m_PartsToLoad)
    {
        if (listed == part)
        {
            return;
        }
    }
    m_PartsToLoad.push_back(part);
}

void CLogic::AddResourcesPathEpisodeNumber(int32_t part)
{
    qorfile::CBaseResourcesManager* resources = GetLogicResourcesManager();
    const std::wstring folder = LogicPartFolder(part);
    for (const auto& [entries, mask] : LogicPartFolderLists())
    {
        for (const std::wstring& entry : entries)
        {
            const std::wstring path = JoinPath(folder, entry);
            if (resources->IsExistFolderResource(path.c_str(), qorfile::RESOURCE_ALL, true))
            {
                resources->PushSubFolderResources(path.c_str(), mask);
            }
        }
    }
}

void CLogic::DelResourcesPathEpisodeNumber(int32_t part)
{
    if (part == 0)
    {
        return;
    }
    qorfile::CBaseResourcesManager* resources = GetLogicResourcesManager();
    const std::wstring folder = LogicPartFolder(part);
    resources->EraseSubFolderResources(folder.c_str(), qorfile::RESOURCE_ALL);
    for (const auto& [entries, mask] : LogicPartFolderLists())
    {
        for (const std::wstring& entry : entries)
        {
            resources->EraseSubFolderResources(JoinPath(folder, entry).c_str(), mask);
        }
    }
    std::wstring sounds;
    GetResourcePath(sounds, part, L"sounds\\sounds.xml", 2, true);
    if (!GetLogicGameSoundSystem()->UnLoadByFileName(sounds.c_str(), true))
    {
        QOR_LOG_ERROR("", L"CLogic::DelResourcesPathEpisodeNumber. UnLoad games sound. number episod %i", part);
    }
}

int32_t CLogic::GetRolikGamePart(const std::wstring& name)
{
    if (LogicPartListHolds(kLogicPartOneReplays, name))
    {
        return 1;
    }
    if (LogicPartListHolds(kLogicPartTwoReplays, name))
    {
        return 2;
    }
    // The puzzle page replays the main game's region puzzles, named by their scene files, whose models, pictures
    // and sounds only the main game's part holds.
    static const std::wstring kSceneFile = L".xml";
    if (name.size() > kSceneFile.size() &&
        CompareNoCase(name.substr(name.size() - kSceneFile.size()), kSceneFile) == 0)
    {
        return 1;
    }
    return -1;
}

void CLogic::RebuildActivePackages()
{
    qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
    player.ActivePackages.clear();
    const int32_t slot = player.CurrentEpisode;
    if (slot == 2)
    {
        // A replayed cut-scene without a name: Play refuses it, and no package is active.
        const std::vector<std::wstring> pieces = SplitString(player.TempEpisodeName, L"_");
        if (!pieces.empty() && pieces[0] == L"rolik" && pieces.size() < 2)
        {
            return;
        }
    }
    if (slot == 1 || slot == 4)
    {
        player.AddActivePackage(L"episode2");
    }
    if (slot >= 0 && slot < qorgame::kEpisodeSaveCount)
    {
        for (const std::wstring& name : player.Episodes[static_cast<size_t>(slot)].LoadedPackages)
        {
            player.AddActivePackage(name);
        }
    }
}

CLogicRegionFormLink* CLogic::GetRegionForm(const std::wstring& regionName, const std::wstring& formName)
{
    auto found = m_RegionForms.find(regionName);
    if (found != m_RegionForms.end())
    {
        return found->second.get();
    }
    if (formName.empty())
    {
        return nullptr;
    }
    std::wstring path;
    GetResourcePath(path, 0, JoinPath(L"level", formName + L"_formregion.xml"), 1, false);
    std::unique_ptr<CLogicRegionFormLink> form = CreateLogicRegionForm();
    if (!form || !form->LoadForm(path, 0x10001))
    {
        return nullptr;
    }
    m_ExtraRegionForms.push_back(std::move(form));
    return m_ExtraRegionForms.back().get();
}
