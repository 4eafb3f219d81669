#pragma once
// The level factory's creators of the mini-game classes, which the program's wiring installs and removes.

// Installs the creator of every mini-game class built so far (SetLevelCreator by the table's class names).
void InstallMiniGameCreators();
// Takes them out again.
void RemoveMiniGameCreators();
