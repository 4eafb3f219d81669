#pragma once
// What the inventory strip and the taking and dropping of items share inside the panel's sources: the mode codes
// they test, the episode behind the panel's link, the saved inventory, the slot geometry and the small steps both
// halves run. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "objects/GeometryMath.h"

#include "input/BaseInputGamepad.h"
#include "input/BaseInputMouse.h"
#include "shell/GamePanel.h"

class CBaseEpisod;

namespace qorgame
{
struct SPredmetSave;
}

constexpr int32_t kPanelModePush = 0;
constexpr int32_t kPanelModeMiniGame = 2;
constexpr int32_t kPanelModeHpush = 4;
constexpr int32_t kPanelModeHog2 = 5;
constexpr int32_t kPanelModeHpushForm = 6;
constexpr int32_t kPanelModeMiniGamePush = 11;

namespace gamepanelitems
{
constexpr int32_t kVisible = 7;
// Mouse and pad button states: went down, held, released this frame.
constexpr int kPressed = 1;
constexpr int kHeld = 2;
constexpr int kReleased = 4;
constexpr unsigned char kPadB = 2;
constexpr unsigned char kPadX = 3;
constexpr unsigned char kPadL = 15;
constexpr unsigned char kPadR = 16;
constexpr unsigned char kPadDown = 24;
constexpr int32_t kEpisodStateAtRest = 1;

using ItemList = std::array<std::unique_ptr<SPanelItem>, CGamePanel::kListSize>;

// The mouse and the gamepad of this frame; a missing device answers no to everything.
struct SInput
{
    qorcore::CBaseInputMouse* mouse = nullptr;
    qorcore::CBaseInputGamepad* pad = nullptr;

    bool Mouse(unsigned char button, int state) const { return mouse != nullptr && mouse->IsButton(button, state); }
    bool Pad(unsigned char button, int state) const { return pad != nullptr && pad->IsButton(button, state); }
    bool Touch() const { return mouse != nullptr && mouse->IsActiveTouch(); }
    bool PadActive() const { return pad != nullptr && pad->IsActive(); }
};

SInput ReadInput();
void PlaySound(const wchar_t* name);
// The episode's plain run of an action; false without an episode or when refused.
bool PlainRun(CGamePanel& panel, const std::wstring& name);
int32_t ListCount(int32_t n);
float DistanceXZ(const qorgame::Vec3f& a, const qorgame::Vec3f& b);
qorgame::Vec3f Lerp(const qorgame::Vec3f& a, const qorgame::Vec3f& b, float s);
// The entry's text as the cursor's hover label at its slot.
void ShowLabel(CGamePanel& panel, qorgame::CMouseCursor* cursor, const SPanelItem& item);
// Takes the entry into the cursor when both taking actions allow it (plain or broad runs).
void TakeEntry(CGamePanel& panel, SPanelItem& item, int32_t index, bool inventory, bool broad);
// Puts the held entry of the list back.
void PutBack(CGamePanel& panel, ItemList& list, int32_t count, bool inventory, const SInput& input);

bool IsMode(const CGamePanel& panel, int32_t mode);
// The full episode behind the panel's episode link; null without one.
CBaseEpisod* Episod(CGamePanel& panel);
// The current game part's saved inventory.
std::vector<qorgame::SPredmetSave>* SavedInventory();
int32_t SavedCount(const std::wstring& name);
// The big slot `slot` places right of the first one (negative: left of it).
qorgame::Vec3f SlotPosition(const CGamePanel& panel, int32_t slot);
// Whether the mini-game's push mode offers the entry: an ordinary item the item table marks for it.
bool PushModeOffers(const SPanelItem& item);
// Where entry `index` stands in the mini-game's push mode: the offered entries in a row from the small row's place,
// one big slot step apart in strip order, each in a place of its own; the others at the small row's place (that mode
// neither draws nor gives them).
qorgame::Vec3f PushModeTarget(const CGamePanel& panel, int32_t index);
} // namespace gamepanelitems

// The strip's opacity at x: 1 inside the seven visible slots, fading over 40 units outside them.
float ItemWindowAlpha(const CGamePanel& panel, float x);
// Whether the difficulty lets a place entry sparkle while its place has something left to do.
bool PlaceSparkleOn();
// After push-list entries were used up: the end-of-list action and the fast-completion check.
void RunEndOfPushListChecks(CGamePanel& panel);
