// The scene classes' creators: one line a class, by the class name of its level factory row.
#include "scenes/SceneCreators.h"

#include <string>
#include <utility>
#include <vector>

#include "play/LevelFactory.h"
#include "scenes/Level_e8B11_reg_2.h"
#include "scenes/Level_e8B36_reg_2.h"
#include "scenes/Level_e8B36_reg_4.h"

namespace
{
template <typename T> CBaseLevel* CreateSceneLevel()
{
    return new T();
}

const std::vector<std::pair<std::wstring, LevelCreator>>& SceneCreatorTable()
{
    static const std::vector<std::pair<std::wstring, LevelCreator>> table = {
        {L"CLevel_e8B11_reg_2", &CreateSceneLevel<CLevel_e8B11_reg_2>},
        {L"CLevel_e8B36_reg_2", &CreateSceneLevel<CLevel_e8B36_reg_2>},
        {L"CLevel_e8B36_reg_4", &CreateSceneLevel<CLevel_e8B36_reg_4>},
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
