#pragma once
// The records the logic manager keeps for the game part being played: the episodes, the steps of the part, the six
// item tables and the help-message chains. The readers of the part's lists fill them; the logic owns them. Text
// references are the text manager's (group, key) pairs; the text beside each one is what the text manager answered
// for it when the list was read, and again after a language change. Main thread only.

#include <cstdint>
#include <list>
#include <memory>
#include <string>

#include "logic/LogicInfo.h"
#include "logic/LogicItems.h"
#include "text/TextManager.h"

namespace qorcore
{
class CMesh;
}

// One episode: its name and its default logic values.
struct SEpisodInfo
{
    std::wstring Name;
    qorgame::SLogicInfo Logic;
};

// One step of a game part. Kind: 0 map, 1 level, 2 cut-scene.
struct SLogicStep
{
    int32_t Kind = 0;
    int32_t GamePart = 0;
    std::wstring NameStep;
    std::wstring Name;
    std::wstring NameState;
    std::wstring Value;
    std::wstring Value2;
};

using LogicMeshPtr = std::shared_ptr<qorcore::CMesh>;

// An item to find on a scene; Count is how many objects of a single-model item must be found, 0 for an item made of
// pieces (Kuski).
struct SPredmetFind
{
    int32_t Count = 0;
    std::list<LogicMeshPtr> Kuski;
    LogicMeshPtr Model;
    std::wstring TextPanel;
    qorgame::SInitInfoKeyText KeyTextPanel;
};

// An item carried in the inventory and used on a scene.
struct SPredmetPush
{
    LogicMeshPtr Model;
    std::wstring TextPanel;
    std::wstring TextLevelHint;
    std::wstring TextLevelHintCursorWrongPredmet;
    std::wstring KeyTextTips;
    qorgame::SInitInfoKeyText KeyTextPanel;
    qorgame::SInitInfoKeyText KeyTextLevelHint;
    qorgame::SInitInfoKeyText KeyTextLevelHintCursorWrongPredmet;
    bool MiniGamePush = false;
};

// A free item: the fields of a push item, of which only the model is set.
struct SPredmetFree : SPredmetPush
{
};

// An item that belongs to a region.
struct SPredmetRegion
{
    std::wstring RegionName;
    LogicMeshPtr Model;
    std::wstring TextPanel;
    qorgame::SInitInfoKeyText KeyTextPanel;
};

// An item that belongs to a scene.
struct SPredmetBack
{
    std::wstring BackName;
    LogicMeshPtr Model;
    std::wstring TextPanel;
    qorgame::SInitInfoKeyText KeyTextPanel;
};

// The display name of a hidden-object item.
struct SHogPredmet
{
    std::wstring Name;
    std::wstring Text;
    qorgame::SInitInfoKeyText KeyText;
};

// A named sequence of character messages; Index is the next message to show, ActionAfter runs when the chain ends.
struct SHelpMessageChain
{
    std::list<qorgame::SHelpMessage> Messages;
    int32_t Index = 0;
    std::wstring ActionAfter;
};
