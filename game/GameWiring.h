#pragma once
// The program's wiring of the game's layers (links, window makers, creators); see GameWiring.cpp.

// Installs every link and maker the program runs with.
void InstallGameWiring();
// Takes them all out again (tests that start the game in-process more than once).
void RemoveGameWiring();
