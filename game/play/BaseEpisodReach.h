#pragma once
// What the episode's frame update, drawing and hint search reach through the current logic, each for the length of
// one call: the game slot being played and the windows. The panel and the map serve the scenes too; the episode asks
// their scene side for what only the scenes' links name (the held item, the panel mode and its drawing, the hint
// arrows, the map's reachable locations). Every getter answers empty without a logic or without the window.
// Main thread only.

#include <memory>
#include <string>

#include "play/Logic.h"
#include "saves/InfoPlayer.h"
#include "scene/BaseLevel.h"
#include "scene/SceneLinks.h"

namespace episodreach
{

inline qorgame::SEpisodeSaveInfo& Slot()
{
    return qorgame::GetCurrentPlayer().GetCurrentEpisode();
}

inline std::shared_ptr<CLogicGamePanelLink> Panel()
{
    return g_pCurrentLogic != nullptr ? g_pCurrentLogic->m_pGamePanel : nullptr;
}

inline std::shared_ptr<CScenePanelLink> ScenePanel()
{
    return std::dynamic_pointer_cast<CScenePanelLink>(Panel());
}

inline std::shared_ptr<CLogicMapLink> Map()
{
    return g_pCurrentLogic != nullptr ? g_pCurrentLogic->m_pMap : nullptr;
}

inline std::shared_ptr<CSceneMapLink> SceneMap()
{
    return std::dynamic_pointer_cast<CSceneMapLink>(Map());
}

inline std::shared_ptr<CLogicDnevnikLink> Diary()
{
    return g_pCurrentLogic != nullptr ? g_pCurrentLogic->m_pDnevnik : nullptr;
}

inline std::shared_ptr<CLogicHelpMessageWindowLink> HelpWindow()
{
    return g_pCurrentLogic != nullptr ? g_pCurrentLogic->m_pHelpMessageWindow : nullptr;
}

// The active stack's ends; null while it is empty.
inline CBaseLevel* BaseOf(const std::vector<CBaseLevel*>& active)
{
    return active.empty() ? nullptr : active.front();
}

inline CBaseLevel* TopOf(const std::vector<CBaseLevel*>& active)
{
    return active.empty() ? nullptr : active.back();
}

// "Run with no match record": the flags every plain run of a named action passes.
constexpr uint32_t kNoMatchFlags = 0xffffffffu;

} // namespace episodreach
