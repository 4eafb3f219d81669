// The stand-ins of the panel's side windows and the makers' table.

#include "shell/GamePanelCompanions.h"

namespace
{

template <class Result, class StandIn, class Maker> Result CompanionMake(Maker maker)
{
    if (maker != nullptr)
    {
        if (Result made = maker())
        {
            return made;
        }
    }
    return Result(new StandIn());
}

} // namespace

SGamePanelCompanionMakers& GetGamePanelCompanionMakers()
{
    static SGamePanelCompanionMakers makers;
    return makers;
}

std::unique_ptr<CGamePanelPredmetMenu> MakeGamePanelPredmetMenu()
{
    return CompanionMake<std::unique_ptr<CGamePanelPredmetMenu>, CGamePanelStandInPredmetMenu>(
        GetGamePanelCompanionMakers().predmetMenu);
}

std::shared_ptr<CGamePanelBonusGame> MakeGamePanelBonusGame()
{
    return CompanionMake<std::shared_ptr<CGamePanelBonusGame>, CGamePanelStandInBonusGame>(
        GetGamePanelCompanionMakers().bonusGame);
}

std::shared_ptr<CGamePanelBookNotice> MakeGamePanelBookNotice()
{
    return CompanionMake<std::shared_ptr<CGamePanelBookNotice>, CGamePanelStandInBookNotice>(
        GetGamePanelCompanionMakers().bookNotice);
}

std::shared_ptr<CGamePanelCollectionNotice> MakeGamePanelCollectionNotice()
{
    return CompanionMake<std::shared_ptr<CGamePanelCollectionNotice>, CGamePanelStandInCollectionNotice>(
        GetGamePanelCompanionMakers().collectionNotice);
}

std::shared_ptr<CGamePanelGhostNotice> MakeGamePanelGhostNotice()
{
    return CompanionMake<std::shared_ptr<CGamePanelGhostNotice>, CGamePanelStandInGhostNotice>(
        GetGamePanelCompanionMakers().ghostNotice);
}

std::shared_ptr<CGamePanelMagicMachineNotice> MakeGamePanelMagicMachineNotice()
{
    return CompanionMake<std::shared_ptr<CGamePanelMagicMachineNotice>, CGamePanelStandInMagicMachineNotice>(
        GetGamePanelCompanionMakers().magicMachineNotice);
}

std::shared_ptr<CGamePanelTaskNotice> MakeGamePanelTaskNotice()
{
    return CompanionMake<std::shared_ptr<CGamePanelTaskNotice>, CGamePanelStandInTaskNotice>(
        GetGamePanelCompanionMakers().taskNotice);
}
