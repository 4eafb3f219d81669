#pragma once
// Back 21's location ("e8back_21.xml"): a camera flight over the scene. "a_back_start" sets the flight up afresh and
// reads its path, the point set "p_e8b21_kamera" of "e8back_21.qorp"; "a_start_camera_animation_e8b21" (run by the
// spyglass's action, which blocks input meanwhile) flies it: zoom in, travel along the path, zoom out (see
// scenes/CameraFlight.h). Each frame with a cursor hands the flight's camera matrix to the scene's base matrix and
// rebuilds the world matrix; the frame the flight ends restores the identity and ends the scene's input blocks at
// once. Main thread only.

#include <cstdint>
#include <string>

#include "scenes/CameraFlight.h"
#include "scenes/RegionPuzzleLevel.h"

class CLevel_e8B21 : public CRegionPuzzleLevel
{
public:
    static constexpr const wchar_t* kStartAction = L"a_start_camera_animation_e8b21";
    static constexpr const wchar_t* kPathFile = L"e8back_21.qorp";
    static constexpr const wchar_t* kPathName = L"p_e8b21_kamera";
    // The start action's run mode that does not start the flight.
    static constexpr int32_t kNoStartMode = 16;

    CLevel_e8B21() { InitCameraAnimation(); }
    ~CLevel_e8B21() override = default;

    // A fresh flight: no path, the tweens at their starts, not running.
    void InitCameraAnimation();
    const CCameraFlight& GetFlight() const { return m_flight; }
    // The camera matrix the flight gives the scene's world matrix.
    const Mat4f& GetCameraMatrix() const { return m_matBase; }

protected:
    void OnBackStart() override;
    bool OnOtherAction(const std::wstring& name, int32_t mode) override;
    void UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor) override;

private:
    void LoadPath();
    void CameraStep(float seconds);

    CCameraFlight m_flight;
};
