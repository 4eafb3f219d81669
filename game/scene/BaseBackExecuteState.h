#pragma once
// The executor's verbs on the scene's flow, sounds and game state, split over two files: the flow and sounds
// (BaseBackExecuteFlow.cpp, which holds the dispatch) and the game state and interface (BaseBackExecuteGame.cpp).
// The target-type codes of the logic vocabulary that these verbs address. Main thread only.

#include <cstdint>

#include "logic/LogicAction.h"

class CBaseBack;

enum EStateTarget : int32_t
{
    STATE_TARGET_SADANIE_SIMPLE = 2,
    STATE_TARGET_SADANIE_COMPLEX = 3,
    STATE_TARGET_DIALOG = 5,
    STATE_TARGET_END = 7,
    STATE_TARGET_PREDMET = 9,
    STATE_TARGET_PAUSE = 10,
    STATE_TARGET_CAMERA_MOVE = 11,
    STATE_TARGET_ACTION = 13,
    STATE_TARGET_ACTION_E = 14,
    STATE_TARGET_BEG = 16,
    STATE_TARGET_ROLIK = 21,
    STATE_TARGET_SET_TYPE = 23,
    STATE_TARGET_SET_PREDMET = 24,
    STATE_TARGET_TOP_TEXT = 25,
    STATE_TARGET_AMBIENT_SOUND = 26,
    STATE_TARGET_SOUND = 27,
    STATE_TARGET_MUSIK = 28,
    STATE_TARGET_GAME_PANEL = 31,
    STATE_TARGET_PAGE = 34,
    STATE_TARGET_MAP_LEVEL = 35,
    STATE_TARGET_MUSIC = 36,
    STATE_TARGET_MORF = 37,
    STATE_TARGET_SADANIE_COMPLEX_KUSOK = 38,
    STATE_TARGET_AMBIENT_SOUND_GROUP = 39,
    STATE_TARGET_GLOBAL_AMBIENT_SOUND = 43,
    STATE_TARGET_GOAL = 45,
    STATE_TARGET_BACK_MAIN_MENU = 46,
    STATE_TARGET_ACHIEVEMENT = 47,
    STATE_TARGET_COLLECTION = 48,
    STATE_TARGET_LOCK_MOVE_BACK = 49,
    STATE_TARGET_PAGE_KS_BOOK = 53,
    STATE_TARGET_HELP_MESSAGE = 54,
    STATE_TARGET_MAGIC_MACHINE = 56,
    STATE_TARGET_ONE_RAND_SOUND = 57,
    STATE_TARGET_INTERACTIVE_PREDMET = 60,
    STATE_TARGET_LOAD_PACKAGE = 62,
    STATE_TARGET_HELP_MESSAGE_CHAIN = 63,
    STATE_TARGET_SOSED = 64,
    STATE_TARGET_MODE = 65,
    STATE_TARGET_PARRENT = 68,
};

// The verbs on the game state and the interface (inventory and cursor, tasks, goals, pages, book pages, map,
// neighbours, achievements, help messages, tips, dialogs, the panel's mode with the mini-game bookkeeping,
// collections and morphs). A pair it does not name does nothing.
void ExecuteGameStateAction(CBaseBack& back, qorgame::SLogicAction& action, int32_t mode);

// The developer skip mode 4 (the help skip) ends: skip mode 0, normal game speed, the normal game cursor.
void StopHelpSkipMode();
