#pragma once
// Game-wide values of the logic that the shell, the game panel, the scenes and the mini-games read and write.
// Main thread only.

#include <cstdint>

namespace qorgame
{

class CBaseObject;

// Developer skip mode: 0 off, 1 restore the cursor at the next update, 2 skip, 3 set by the shell, 4 help skip,
// 5 cut-scene skip.
extern int32_t DebugSkipMode;
// Factor of the frame time in the game state.
extern float GameSpeed;
// The developer switches that skip mini-games and hidden-object scenes.
extern bool SkipMiniGames;
extern bool SkipHog;
// Lines the panel's hidden-object list shows at once, and the pieces of the current hidden-object task.
extern int32_t HogListLines;
extern int32_t HogItemCount;

// Mini-game values: the clock of the running mini-game (seconds), whether the player skipped it, whether an item
// menu was asked for, the streak of mini-games finished without a skip, and two marks that a skip happened.
extern float MiniGameTime;
extern uint8_t MiniGameSkipped;
extern uint8_t ItemMenuRequested;
extern int32_t MiniGameStreak;
extern uint8_t MiniGameSkipMark1;
extern uint8_t MiniGameSkipMark2;

// A number from 0 to 1 drawn from the engine's 15-bit generator (both ends included).
float RandomUnitFloat();

// The hint logic's push-list values: set while the push list holds an entry still to find in the scene; the two
// switches of its long-list rule (the first cleared, the second set once ten entries wait); how often an entry was
// found again; the last three pick times, newest last.
extern uint8_t HintPushListOpen;
extern uint8_t HintLongListOff;
extern uint8_t HintLongListOn;
extern int32_t HintRepeatPicks;
extern float HintPickTimes[3];

// Set once the player used the panel's hint in game part 0 or 1, and once in a hidden-object scene of that part;
// the achievements read them. The developer's fast play sets none.
extern uint8_t HintUsedPart0;
extern uint8_t HintUsedPart1;
extern uint8_t HintUsedHogPart0;
extern uint8_t HintUsedHogPart1;

// The object under the pointer, as the top scene's picking leaves it; null when none. Not owned.
extern CBaseObject* PickedObject;

} // namespace qorgame
