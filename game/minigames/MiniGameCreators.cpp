// The mini-game classes' creators: one line a class.
#include "minigames/MiniGameCreators.h"

#include <string>

#include "minigames/Level_e8B10_mg.h"
#include "minigames/Level_e8B13_mg.h"
#include "minigames/Level_e8B10_mg2.h"
#include "minigames/Level_e8B17_mg.h"
#include "minigames/Level_e8B19_mg.h"
#include "minigames/Level_e8B1_mg.h"
#include "minigames/Level_e8B20_mg.h"
#include "minigames/Level_e8B1_mg2.h"
#include "minigames/Level_e8B2_mg.h"
#include "minigames/Level_e8B21_mg.h"
#include "minigames/Level_e8B22_mg.h"
#include "minigames/Level_e8B23_mg.h"
#include "minigames/Level_e8B27_mg.h"
#include "minigames/Level_e8B28_mg.h"
#include "minigames/Level_e8B29_mg.h"
#include "minigames/Level_e8B32_mg.h"
#include "minigames/Level_e8B32_mg2.h"
#include "minigames/Level_e8B35_mg.h"
#include "minigames/Level_e8B35_mg2.h"
#include "minigames/Level_e8B5_mg.h"
#include "minigames/Level_e8B6_mg.h"
#include "minigames/Level_e8B6_mg2.h"
#include "minigames/Level_e8B24_mg.h"
#include "minigames/Level_e8B24_mg3.h"
#include "minigames/Level_e8B25_mg.h"
#include "minigames/Level_e8B4_mg.h"
#include "minigames/Level_e8B41_mg.h"
#include "minigames/Level_e8B36_mg.h"
#include "minigames/Level_e8B37_mg.h"
#include "minigames/Level_e8B38_mg.h"
#include "minigames/Level_e8B40_mg.h"
#include "minigames/Level_e8B7_mg.h"
#include "minigames/Level_e8B8_mg.h"
#include "minigames/Level_e8B9_mg.h"
#include "play/LevelFactory.h"

namespace
{
template <typename T> CBaseLevel* CreateMiniGameLevel()
{
    return new T();
}

struct SMiniGameCreator
{
    const SMiniGameRow& row;
    LevelCreator creator;
};

const SMiniGameCreator kMiniGameCreators[] = {
    {CLevel_e8B1_mg::kRow, &CreateMiniGameLevel<CLevel_e8B1_mg>},
    {CLevel_e8B1_mg2::kRow, &CreateMiniGameLevel<CLevel_e8B1_mg2>},
    {CLevel_e8B7_mg::kRow, &CreateMiniGameLevel<CLevel_e8B7_mg>},
    {CLevel_e8B8_mg::kRow, &CreateMiniGameLevel<CLevel_e8B8_mg>},
    {CLevel_e8B10_mg::kRow, &CreateMiniGameLevel<CLevel_e8B10_mg>},
    {CLevel_e8B10_mg2::kRow, &CreateMiniGameLevel<CLevel_e8B10_mg2>},
    {CLevel_e8B19_mg::kRow, &CreateMiniGameLevel<CLevel_e8B19_mg>},
    {CLevel_e8B22_mg::kRow, &CreateMiniGameLevel<CLevel_e8B22_mg>},
    {CLevel_e8B21_mg::kRow, &CreateMiniGameLevel<CLevel_e8B21_mg>},
    {CLevel_e8B23_mg::kRow, &CreateMiniGameLevel<CLevel_e8B23_mg>},
    {CLevel_e8B27_mg::kRow, &CreateMiniGameLevel<CLevel_e8B27_mg>},
    {CLevel_e8B28_mg::kRow, &CreateMiniGameLevel<CLevel_e8B28_mg>},
    {CLevel_e8B5_mg::kRow, &CreateMiniGameLevel<CLevel_e8B5_mg>},
    {CLevel_e8B24_mg::kRow, &CreateMiniGameLevel<CLevel_e8B24_mg>},
    {CLevel_e8B25_mg::kRow, &CreateMiniGameLevel<CLevel_e8B25_mg>},
    {CLevel_e8B4_mg::kRow, &CreateMiniGameLevel<CLevel_e8B4_mg>},
    {CLevel_e8B6_mg2::kRow, &CreateMiniGameLevel<CLevel_e8B6_mg2>},
    {CLevel_e8B6_mg::kRow, &CreateMiniGameLevel<CLevel_e8B6_mg>},
    {CLevel_e8B24_mg3::kRow, &CreateMiniGameLevel<CLevel_e8B24_mg3>},
    {CLevel_e8B41_mg::kRow, &CreateMiniGameLevel<CLevel_e8B41_mg>},
    {CLevel_e8B29_mg::kRow, &CreateMiniGameLevel<CLevel_e8B29_mg>},
    {CLevel_e8B9_mg::kRow, &CreateMiniGameLevel<CLevel_e8B9_mg>},
    {CLevel_e8B32_mg::kRow, &CreateMiniGameLevel<CLevel_e8B32_mg>},
    {CLevel_e8B32_mg2::kRow, &CreateMiniGameLevel<CLevel_e8B32_mg2>},
    {CLevel_e8B36_mg::kRow, &CreateMiniGameLevel<CLevel_e8B36_mg>},
    {CLevel_e8B37_mg::kRow, &CreateMiniGameLevel<CLevel_e8B37_mg>},
    {CLevel_e8B35_mg::kRow, &CreateMiniGameLevel<CLevel_e8B35_mg>},
    {CLevel_e8B35_mg2::kRow, &CreateMiniGameLevel<CLevel_e8B35_mg2>},
    {CLevel_e8B38_mg::kRow, &CreateMiniGameLevel<CLevel_e8B38_mg>},
    {CLevel_e8B40_mg::kRow, &CreateMiniGameLevel<CLevel_e8B40_mg>},
    {CLevel_e8B13_mg::kRow, &CreateMiniGameLevel<CLevel_e8B13_mg>},
    {CLevel_e8B2_mg::kRow, &CreateMiniGameLevel<CLevel_e8B2_mg>},
    {CLevel_e8B17_mg::kRow, &CreateMiniGameLevel<CLevel_e8B17_mg>},
    {CLevel_e8B20_mg::kRow, &CreateMiniGameLevel<CLevel_e8B20_mg>},
};
} // namespace

void InstallMiniGameCreators()
{
    for (const SMiniGameCreator& entry : kMiniGameCreators)
    {
        SetLevelCreator(std::wstring(entry.row.className), entry.creator);
    }
}

void RemoveMiniGameCreators()
{
    for (const SMiniGameCreator& entry : kMiniGameCreators)
    {
        SetLevelCreator(std::wstring(entry.row.className), nullptr);
    }
}
