// The wing's rows of one group of classes (support/WingDoors.h).

#include "support/wing/WingDoorGroups.h"

namespace qortest
{

void AddWingMiniGamesB(std::vector<SWingDoor>& rows)
{
    (void)rows;
}

} // namespace qortest
