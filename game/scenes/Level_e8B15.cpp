// Back 15's location: the riders on the water lily.
#include "scenes/Level_e8B15.h"

void CLevel_e8B15::OnBackStart()
{
    AttachRiders(kLily, {L"a_jitel_01", L"a_jitel_02", L"a_pers_velsa_04", L"a_pers_velsa_03", L"a_pers_velsa_02",
                         L"a_pers_velsa_01"});
}

void CLevel_e8B15::UpdatePuzzle(float /*seconds*/, qorgame::CMouseCursor* cursor)
{
    if (cursor != nullptr)
    {
        FollowFloat();
    }
}

int32_t CLevel_e8B15::UpdateWhileCovered(float seconds, qorgame::CMouseCursor* cursor)
{
    if (cursor != nullptr)
    {
        FollowFloat();
    }
    return CFloatRidersLevel::UpdateWhileCovered(seconds, cursor);
}
