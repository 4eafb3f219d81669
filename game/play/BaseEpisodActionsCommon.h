#pragma once
// What the episode's action runners (BaseEpisodActions.cpp) and its executor (BaseEpisodExecute.cpp) share: the
// target types of actions, the current save slot and panel, and the test for a Run on an action. Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "play/BaseEpisod.h"
#include "play/Logic.h"
#include "saves/InfoPlayer.h"

namespace episodactions
{

const uint32_t kActNoMatchFlags = 0xffffffffu;

// Target types of actions.
enum : int32_t
{
    kActTypeObjTri = 0,
    kActTypeObj = 1,
    kActTypeSimple = 2,
    kActTypeComplex = 3,
    kActTypeEnd = 7,
    kActTypePredmet = 9,
    kActTypeLevel = 12,
    kActTypeAction = 13,
    kActTypeActionE = 14,
    kActTypeRegion = 15,
    kActTypeBeg = 16,
    kActTypeRolik = 21,
    kActTypeSetType = 23,
    kActTypeSetPredmet = 24,
    kActTypeAmbientSound = 26,
    kActTypeSound = 27,
    kActTypeMusik = 28,
    kActTypeMusic = 36,
    kActTypeKusok = 38,
    kActTypeGlobalAmbientSound = 43,
    kActTypeBackMainMenu = 46,
    kActTypeInteractivePredmet = 60,
    kActTypeLoadPackage = 62,
};

inline qorgame::SEpisodeSaveInfo& ActSlot()
{
    return qorgame::GetCurrentPlayer().GetCurrentEpisode();
}

inline std::shared_ptr<CLogicGamePanelLink> ActPanel()
{
    return g_pCurrentLogic != nullptr ? g_pCurrentLogic->m_pGamePanel : nullptr;
}

inline bool ActNoCase(const std::wstring& text, const wchar_t* word)
{
    return qorgame::EqualsAsciiNoCase(text.c_str(), word);
}

inline bool ActIsRunOnAction(const qorgame::SLogicAction& action)
{
    return action.verb == qorgame::LOGIC_VERB_RUN && (action.type == kActTypeAction || action.type == kActTypeActionE);
}

} // namespace episodactions
