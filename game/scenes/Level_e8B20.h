#pragma once
// Back 20 ("e8back_20.xml"), the location of the cannon's region: when "a_start_camera_animation_e8b20" runs, the
// scene zooms to 1.7 in 0.5 s and pans along its nine footprints in 5 s (the path value, counted in points, runs at
// a fixed rate whatever the number of points, so that each footprint in turn comes towards the origin), zooms back
// to 1.0 once the path value passes 9, and rests on the identity when both are done. The scene's own transform is
// written only in frames that have a cursor. Footprints missing from the scene are left out of the path. Nothing is
// saved; a new start rebuilds the tweens and the path. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/QorMath.h"
#include "scenes/PropertyTween.h"
#include "scenes/ScenePuzzleLevel.h"

class CROLuchi;

class CLevel_e8B20 : public CScenePuzzleLevel
{
public:
    static constexpr const wchar_t* kPanAction = L"a_start_camera_animation_e8b20";
    // The hook's mode in which the pan's action is not taken.
    static constexpr int32_t kIgnoredMode = 16;
    // The footprints in the order the pan visits them.
    static const std::vector<std::wstring>& FootprintNames();

    // The path through the footprints' models: the origin, each footprint that exists and has a model, the origin
    // again.
    static std::vector<qormath::Vec3<float>> MakeFootprintPath(const std::vector<const CROLuchi*>& footprints);

    // The zoom and the pan draw past the picture's edges: a window of another shape keeps its bands.
    CLevel_e8B20() { m_bClipToDesignScreen = true; }
    ~CLevel_e8B20() override = default;

    // Takes the path and sets the path tween's end to its last point's index.
    void UsePath(std::vector<qormath::Vec3<float>> path);

    const std::vector<qormath::Vec3<float>>& GetPath() const { return m_Path; }
    const PropertyInterpolator<float>* GetZoom() const { return m_Zoom.get(); }
    const PropertyInterpolator<float>* GetPathPos() const { return m_PathPos.get(); }
    bool IsRunning() const { return m_bRunning; }

    // The scene's own records are drawn inside the design screen: zoomed in, the yard reaches past the picture's edges.
    // The panel and the passes over the scene are not clipped.

protected:
    void OnBackStart() override;
    bool OnOtherAction(const std::wstring& name, int32_t mode) override;
    void UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor) override;

private:
    void InitCameraAnimation();
    void BuildFootprintPath();
    void StepCamera(float seconds);
    static bool AtRest(const PropertyInterpolator<float>& tween);

    std::vector<qormath::Vec3<float>> m_Path;
    std::shared_ptr<PropertyInterpolator<float>> m_Zoom;
    std::shared_ptr<PropertyInterpolator<float>> m_PathPos;
    bool m_bRunning = false;
};
