#pragma once
// The level factory's creators of the game's own scene classes (regions, locations and their puzzles): installed
// by the program's wiring, removed when it is undone.

void InstallSceneCreators();
void RemoveSceneCreators();
