#pragma once
// A failed save of the profile, told to the player once: the saves layer names the reason, and the notice the program
// installs (the interface's message box, see GameWiring.cpp) shows it. Without a notice installed a failed save is
// only logged. After one failure the player is not told again until a save has succeeded. Main thread only.

#include <cstdint>

namespace qorgame
{

// The reason as the player reads it.
enum class ESaveFailure : int32_t
{
    DiskFull, // no space left, or the user's quota used up
    NoRights, // the system refuses this user the file or its folder
    ReadOnly, // the file system is mounted read-only
    Other,
};

// The reason for a system error number (errno) of the failed write; Other for 0 and anything unnamed.
ESaveFailure SaveFailureOf(int error);

using SaveFailureNotice = void (*)(ESaveFailure reason);
// Installs the notice (null: none) and forgets any failure told before.
void SetSaveFailureNotice(SaveFailureNotice notice);

// A save of the profile failed with the system's error number: the notice hears of it, unless it was told of a
// failure since the last save that succeeded.
void TellSaveFailure(int error);
// A save of the profile succeeded: the next failure is told again.
void NoteSaveSucceeded();

} // namespace qorgame
