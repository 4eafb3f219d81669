#include "logic/LogicGlobals.h"

#include "core/Random.h"

namespace qorgame
{

int32_t DebugSkipMode = 0;
float GameSpeed = 1.0f;
bool SkipMiniGames = false;
bool SkipHog = false;
int32_t HogListLines = 6;
int32_t HogItemCount = 15;

float MiniGameTime = 0.0f;
uint8_t MiniGameSkipped = 0;
uint8_t ItemMenuRequested = 0;
int32_t MiniGameStreak = 0;
uint8_t MiniGameSkipMark1 = 0;
uint8_t MiniGameSkipMark2 = 0;

uint8_t HintPushListOpen = 0;
uint8_t HintLongListOff = 0;
uint8_t HintLongListOn = 0;
int32_t HintRepeatPicks = 0;
float HintPickTimes[3] = {0.0f, 0.0f, 0.0f};

uint8_t HintUsedPart0 = 0;
uint8_t HintUsedPart1 = 0;
uint8_t HintUsedHogPart0 = 0;
uint8_t HintUsedHogPart1 = 0;

CBaseObject* PickedObject = nullptr;

float RandomUnitFloat()
{
    return static_cast<float>(qorcore::Rand()) / static_cast<float>(qorcore::kRandMax);
}

} // namespace qorgame
