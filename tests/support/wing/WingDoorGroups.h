#pragma once
// The groups of the wing's rows, one file each, appended to the table in this order.

#include <vector>

#include "support/WingDoors.h"

namespace qortest
{

void AddWingMiniGamesA(std::vector<SWingDoor>& rows);
void AddWingMiniGamesB(std::vector<SWingDoor>& rows);
void AddWingMiniGamesC(std::vector<SWingDoor>& rows);
void AddWingScenesA(std::vector<SWingDoor>& rows);
void AddWingScenesB(std::vector<SWingDoor>& rows);
void AddWingScenesC(std::vector<SWingDoor>& rows);

} // namespace qortest
