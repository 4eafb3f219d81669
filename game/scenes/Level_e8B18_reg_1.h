#pragma once
// Region 1 of back 18 ("e8back_18_reg_1.xml"): while the scene's camera move runs, between
// "a_start_move_camera_e8b18r1" and "a_end_move_camera_e8b18r1", the object "s_alfa" keeps its own place instead of
// taking the scene's world matrix, so that it stays pinned on the screen while the rest of the region moves. A new
// start does not clear the pin; only the end action does. Main thread only.

#include <cstdint>
#include <string>

#include "scenes/ScenePuzzleLevel.h"

class CLevel_e8B18_reg_1 : public CScenePuzzleLevel
{
public:
    static constexpr const wchar_t* kPinnedName = L"s_alfa";
    static constexpr const wchar_t* kStartAction = L"a_start_move_camera_e8b18r1";
    static constexpr const wchar_t* kEndAction = L"a_end_move_camera_e8b18r1";

    CLevel_e8B18_reg_1() = default;
    ~CLevel_e8B18_reg_1() override = default;

    // The first record whose model name is exactly "s_alfa" (the letter case counts); null when there is none.
    SBackObject* PinnedRecord();

protected:
    bool OnOtherAction(const std::wstring& name, int32_t mode) override;
};
