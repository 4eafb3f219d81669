// Back 42's location: the crystal's offset from the foam net, applied once.
#include "scenes/Level_e8B42.h"

void CLevel_e8B42::OnBackStart()
{
    AttachRiders(kNet, {kCrystal});
    // Applied at once, the offset puts the crystal exactly where it already stands.
    FollowFloat();
}
