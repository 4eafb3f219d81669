#pragma once
// The level factory: the one place that maps a scene file name to the scene class that plays it. The table holds
// 94 rows (file name, class name); every other name, and a row whose class has no creator installed yet, gives a
// plain CBaseLevel. The scene classes live in higher folders, which install their creators at start-up. Main
// thread only.

#include <string>
#include <vector>

class CBaseLevel;

// Makes a new scene object of one class, not loaded and not named; owned by the caller.
using LevelCreator = CBaseLevel* (*)();

// One row of the factory's table and whether its class has a creator.
struct SLevelFactoryRow
{
    std::wstring fileName;
    std::wstring className;
    bool hasCreator = false;
};

// A new scene object for the bare file name as the level list writes it ("e8back_1.xml"), compared without regard
// to letter case, first row first; a plain CBaseLevel for any other name. Owned by the caller; never null.
CBaseLevel* CreateLevelByName(const std::wstring& fileName);

// Installs (null removes) the creator of one class of the table; false for a class the table does not name.
bool SetLevelCreator(const std::wstring& className, LevelCreator creator);

// The 94 rows in table order.
std::vector<SLevelFactoryRow> GetLevelFactoryRows();
