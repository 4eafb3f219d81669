// What surrounds the episodes: the in-game interface made once at start-up, the release of the running episode, the
// fresh start of a game slot and the queued mounting of part folders with their sounds lists.

#include <algorithm>

#include "app/LoadProgress.h"
#include "app/StringPathHelpers.h"
#include "core/DebugLog.h"
#include "dialogs/DialogManager.h"
#include "play/Logic.h"
#include "saves/InfoPlayer.h"
#include "scene/BaseLevel.h"
#include "sound/GameSoundSystem.h"

namespace
{

// The interface forms load with these flags.
const uint32_t kGlobalInterfaceFormFlags = 9;

// A loading-screen step; false when the screen asks loading to stop.
bool GlobalInterfaceStep()
{
    return !g_pLoadProgress || g_pLoadProgress->Step();
}

} // namespace

bool CLogic::LoadGlobalInterface()
{
    const SLogicCreators& creators = GetLogicCreators();
    std::wstring path;

    m_pGamePanel = creators.gamePanel != nullptr ? creators.gamePanel() : nullptr;
    GetResourcePath(path, 0, L"interface\\gamepanel\\gamepanel.xml", 1, false);
    if (!m_pGamePanel || !m_pGamePanel->LoadForm(path, kGlobalInterfaceFormFlags))
    {
        QOR_LOG_ERROR("", L"CLogic::LoadGlobalInterface. load gamepanel.");
        return false;
    }
    if (!GlobalInterfaceStep())
    {
        return false;
    }

    m_pHelpMessageWindow = creators.helpMessageWindow != nullptr ? creators.helpMessageWindow() : nullptr;
    GetResourcePath(path, 0, L"interface\\text\\helpmessagewindow.xml", 1, false);
    if (!m_pHelpMessageWindow || !m_pHelpMessageWindow->LoadForm(path, kGlobalInterfaceFormFlags))
    {
        QOR_LOG_ERROR("", L"CLogic::LoadGlobalInterface. load help message window.");
        return false;
    }
    if (!GlobalInterfaceStep())
    {
        return false;
    }

    m_pHintMenu = creators.hintMenu != nullptr ? creators.hintMenu() : nullptr;
    GetResourcePath(path, 0, L"interface\\text\\hintmenu.xml", 1, false);
    if (!m_pHintMenu || !m_pHintMenu->Load(path))
    {
        QOR_LOG_ERROR("", L"CLogic::LoadGlobalInterface. load global hint menu");
        return false;
    }
    if (!GlobalInterfaceStep())
    {
        return false;
    }

    m_pDialogManager = std::make_shared<qorgame::CDialogManager>();
    GetResourcePath(path, 0, L"interface\\gamepanel\\gpdialogs.xml", 1, false);
    if (!m_pDialogManager->Load(path.c_str(), kGlobalInterfaceFormFlags))
    {
        QOR_LOG_ERROR("", L"CLogic::LoadGlobalInterface. No load dialog for gamepanel personages.");
        return false;
    }
    return true;
}

void CLogic::ReleaseEpisod()
{
    m_pEpisod.reset();
    const std::shared_ptr<CLogicGamePanelLink> panel = m_pGamePanel;
    if (panel)
    {
        panel->Clear(0);
    }
    for (CBaseLevel* level : g_arLevels)
    {
        if (level != nullptr)
        {
            level->m_pEpisode = nullptr;
        }
    }
    const std::shared_ptr<CLogicDnevnikLink> diary = m_pDnevnik;
    if (diary)
    {
        diary->SetEpisod(nullptr);
    }
    const std::shared_ptr<CLogicMapLink> map = m_pMap;
    if (map)
    {
        map->SetEpisod(nullptr);
    }
    const std::shared_ptr<CLogicHelpMessageWindowLink> help = m_pHelpMessageWindow;
    if (help)
    {
        help->SetEpisod(nullptr);
    }
}

void CLogic::ResetEpisodeState()
{
    qorgame::SEpisodeSaveInfo& slot = qorgame::GetCurrentPlayer().GetCurrentEpisode();
    const std::shared_ptr<CLogicMapLink> map = m_pMap;
    if (map)
    {
        map->RestoreSosedLinks(slot.SosedList);
        map->ResetLocationNames();
    }
    m_CurrentStep = -1;
    m_CurrentEpisodeName.clear();
    slot.EpisodeName.clear();
    slot.StepName.clear();
    slot.BackSaves.clear();
    slot.GlobalSaves.clear();
    slot.Predmets.clear();
}

void CLogic::LoadReourcesPathActiveEpisodes()
{
    for (const int32_t part : m_PartsToUnload)
    {
        const auto loaded = std::find(m_LoadedParts.begin(), m_LoadedParts.end(), part);
        if (part != 0 && loaded != m_LoadedParts.end())
        {
            DelResourcesPathEpisodeNumber(part);
            m_LoadedParts.erase(loaded);
        }
    }
    m_PartsToUnload.clear();

    for (const int32_t part : m_PartsToLoad)
    {
        if (part > 0 && std::find(m_LoadedParts.begin(), m_LoadedParts.end(), part) == m_LoadedParts.end())
        {
            AddResourcesPathEpisodeNumber(part);
            m_LoadedParts.push_back(part);
        }
        // Mounted now or before, the part loads its sounds list.
        std::wstring sounds;
        GetResourcePath(sounds, part, L"sounds\\sounds.xml", 2, true);
        if (!GetLogicGameSoundSystem()->Load(sounds.c_str(), IsAssetsTreeLayout(), nullptr))
        {
            QOR_LOG_ERROR("", L"CLogic::LoadReourcesPathActiveEpisodes. Load games sound. number episod %i", part);
        }
    }
    if (!m_PartsToLoad.empty())
    {
        m_bGamePartChanged = true;
    }
    m_PartsToLoad.clear();
}
