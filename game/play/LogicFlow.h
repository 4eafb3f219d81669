#pragma once
// What the logic's game-flow files share: the dim overlay of the game object and the checkpoint write of the profile.
// Main thread only.

// Without a game object nothing happens. An opacity of 0 or less hides the overlay first; an existing overlay then
// takes the opacity (capped at 1) and is shown.
void LogicSetDimOverlay(float opacity);
// The user settings when the game marks them changed (the mark cleared), then the current profile when a player
// manager exists and the profile has a name.
void LogicWriteProfile();
