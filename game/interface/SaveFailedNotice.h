#pragma once
// The notice of a failed save of the profile: the message box ("GameMsgWindow") with a title and one line that names
// the reason in the player's language. The program's wiring installs ShowSaveFailedNotice as the saves layer's
// notice (saves/SaveFailureNotice.h). Main thread only.

#include "saves/SaveFailureNotice.h"

namespace qorgame
{

// The text names of the box, in the message box's text group.
struct SSaveFailedTexts
{
    const wchar_t* title;
    const wchar_t* message;
};
SSaveFailedTexts SaveFailedTexts(ESaveFailure reason);

// Opens the box at the next frame, not inside the save: a save runs inside a window's update, a scene's change or
// the game's release, where a window opened at once could be lost or drawn under the next one. Nothing is shown once
// the game has ended (the quit's own save).
void ShowSaveFailedNotice(ESaveFailure reason);

} // namespace qorgame
