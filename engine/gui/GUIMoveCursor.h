#pragma once
// The caret moves of the text widgets: the edit box and memo here, the rich text box of the GUI extensions. One
// enumeration, so a screen may hold both kinds of box.

#include <cstdint>

namespace qorgame
{

enum MOVE_CURSOR : int32_t
{
    MOVE_CURSOR_LEFT = 0,
    MOVE_CURSOR_RIGHT = 1,
    MOVE_CURSOR_HOME = 2,
    MOVE_CURSOR_END = 3,
    MOVE_CURSOR_UP = 4,
    MOVE_CURSOR_DOWN = 5,
    MOVE_CURSOR_PAGE_DOWN = 6,
    MOVE_CURSOR_PAGE_UP = 7,
};

} // namespace qorgame
