// The scene classes' creators: one line a class, by the class name of its level factory row.
#include "scenes/SceneCreators.h"

#include <string>
#include <utility>
#include <vector>

#include "play/LevelFactory.h"
#include "scenes/Level_e8B13_hog_reg_1.h"
#include "scenes/Level_e8B37_reg_5.h"
#include "scenes/Level_e8B9_reg_8.h"
#include "scenes/Level_e8B30.h"
#include "scenes/Level_e8B30_reg_7.h"
#include "scenes/Level_e8B30_reg_8.h"
#include "scenes/Level_e8B15_hog_reg_9.h"
#include "scenes/Level_e8B15_hog_reg_6.h"
#include "scenes/Level_e8B20_reg_9.h"
#include "scenes/Level_e8B24_reg_8.h"
// Back 26: the turning jug of hidden-object region 2.
#include "scenes/Level_e8B26_hog_reg_2.h"
#include "scenes/Level_e8B11_reg_2.h"
#include "scenes/Level_e8B36_reg_2.h"
#include "scenes/Level_e8B36_reg_4.h"
#include "scenes/Level_e8B41_reg_1.h"
#include "scenes/Level_e8B20.h"
// Back 8: the key hooks of hidden-object region 2.
#include "scenes/Level_e8B8_hog_reg_2.h"
// Backs 15, 42 and 36: the location scenes that only animate.
#include "scenes/Level_e8B15.h"
#include "scenes/Level_e8B42.h"
#include "scenes/Level_e8B36.h"
#include "scenes/Level_e8B30_reg_6.h"
// Back 30: the jointed bodies of region 9.
#include "scenes/Level_e8B30_reg_9.h"
// Back 21: the camera flight.
#include "scenes/Level_e8B21.h"
// Back 15: the ants of hidden-object region 7.
#include "scenes/Level_e8B15_hog_reg_7.h"
// Back 12: the levitating totems.
#include "scenes/Level_e8B12.h"
// Back 8: the object toggles of hidden-object region 1.
#include "scenes/Level_e8B8_hog_reg_1.h"
// Back 11: the library walk.
#include "scenes/Level_e8B11_1.h"
// Back 5's map tutorial, back 18's pinned frame and back 24's grinding machine.
#include "scenes/Level_e8B5.h"
#include "scenes/Level_e8B18_reg_1.h"
#include "scenes/Level_e8B24_reg_1.h"

namespace
{
template <typename T> CBaseLevel* CreateSceneLevel()
{
    return new T();
}

const std::vector<std::pair<std::wstring, LevelCreator>>& SceneCreatorTable()
{
    static const std::vector<std::pair<std::wstring, LevelCreator>> table = {
        {L"CLevel_e8B13_hog_reg_1", &CreateSceneLevel<CLevel_e8B13_hog_reg_1>},
        {L"CLevel_e8B9_reg_8", &CreateSceneLevel<CLevel_e8B9_reg_8>},
        {L"CLevel_e8B37_reg_5", &CreateSceneLevel<CLevel_e8B37_reg_5>},
        // Back 30: the sand-clock hub and its region 8.
        {L"CLevel_e8B30", &CreateSceneLevel<CLevel_e8B30>},
        {L"CLevel_e8B30_reg_8", &CreateSceneLevel<CLevel_e8B30_reg_8>},
        {L"CLevel_e8B15_hog_reg_9", &CreateSceneLevel<CLevel_e8B15_hog_reg_9>},
        {L"CLevel_e8B15_hog_reg_6", &CreateSceneLevel<CLevel_e8B15_hog_reg_6>},
        {L"CLevel_e8B20_reg_9", &CreateSceneLevel<CLevel_e8B20_reg_9>},
        {L"CLevel_e8B24_reg_8", &CreateSceneLevel<CLevel_e8B24_reg_8>},
        // Back 26: the turning jug of hidden-object region 2.
        {L"CLevel_e8B26_hog_reg_2", &CreateSceneLevel<CLevel_e8B26_hog_reg_2>},
        // Back 30: the ray chips of region 7.
        {L"CLevel_e8B30_reg_7", &CreateSceneLevel<CLevel_e8B30_reg_7>},
        {L"CLevel_e8B11_reg_2", &CreateSceneLevel<CLevel_e8B11_reg_2>},
        {L"CLevel_e8B36_reg_2", &CreateSceneLevel<CLevel_e8B36_reg_2>},
        {L"CLevel_e8B36_reg_4", &CreateSceneLevel<CLevel_e8B36_reg_4>},
        {L"CLevel_e8B41_reg_1", &CreateSceneLevel<CLevel_e8B41_reg_1>},
        {L"CLevel_e8B20", &CreateSceneLevel<CLevel_e8B20>},
        {L"CLevel_e8B8_hog_reg_2", &CreateSceneLevel<CLevel_e8B8_hog_reg_2>},
        // Backs 15, 42 and 36: the location scenes that only animate.
        {L"CLevel_e8B15", &CreateSceneLevel<CLevel_e8B15>},
        {L"CLevel_e8B42", &CreateSceneLevel<CLevel_e8B42>},
        {L"CLevel_e8B36", &CreateSceneLevel<CLevel_e8B36>},
        // Back 30: the sliding chips of region 6.
        {L"CLevel_e8B30_reg_6", &CreateSceneLevel<CLevel_e8B30_reg_6>},
        // Back 30: the jointed bodies of region 9.
        {L"CLevel_e8B30_reg_9", &CreateSceneLevel<CLevel_e8B30_reg_9>},
        // Back 21: the camera flight.
        {L"CLevel_e8B21", &CreateSceneLevel<CLevel_e8B21>},
        // Back 15: the ants of hidden-object region 7.
        {L"CLevel_e8B15_hog_reg_7", &CreateSceneLevel<CLevel_e8B15_hog_reg_7>},
        // Back 12: the levitating totems.
        {L"CLevel_e8B12", &CreateSceneLevel<CLevel_e8B12>},
        // Back 8: the object toggles of hidden-object region 1.
        {L"CLevel_e8B8_hog_reg_1", &CreateSceneLevel<CLevel_e8B8_hog_reg_1>},
        // Back 11: the library walk.
        {L"CLevel_e8B11_1", &CreateSceneLevel<CLevel_e8B11_1>},
        // Back 5's map tutorial, back 18's pinned frame and back 24's grinding machine.
        {L"CLevel_e8B5", &CreateSceneLevel<CLevel_e8B5>},
        {L"CLevel_e8B18_reg_1", &CreateSceneLevel<CLevel_e8B18_reg_1>},
        {L"CLevel_e8B24_reg_1", &CreateSceneLevel<CLevel_e8B24_reg_1>},
    };
    return table;
}
} // namespace

void InstallSceneCreators()
{
    for (const auto& [className, creator] : SceneCreatorTable())
    {
        SetLevelCreator(className, creator);
    }
}

void RemoveSceneCreators()
{
    for (const auto& [className, creator] : SceneCreatorTable())
    {
        SetLevelCreator(className, nullptr);
    }
}
