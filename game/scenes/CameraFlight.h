#pragma once
// The camera flight of back 21 as a plain model: a zoom from 1 to 1.65 and back, and a travel along a path of points
// in point indices, both property tweens. The zoom goes in while the travel starts; it stays in until the travel has
// passed point 62.5 (from there it moves at twice the rate) and then returns to 1; the flight ends once the zoom is
// back at 1 and the travel has stopped. Each frame gives the camera matrix the scene multiplies into its world
// matrix: the zoom on x and z and a translation following the travelled point (−0.9 × x, −0.73 × z); the frame in
// which the flight ends gives the identity. The scene owns it; main thread only.
//
// Two cases a plain reading leaves open are settled here: the frame in which the travel arrives uses the last point
// (the interpolation has no next point there), and a path of fewer than two points is no path: no travel starts, the
// translation stays 0 and the zoom plays on its own.

#include <memory>
#include <vector>

#include "core/QorMath.h"
#include "scenes/PropertyTween.h"

class CCameraFlight
{
public:
    static constexpr float kZoomStart = 1.0f;
    static constexpr float kZoomEnd = 1.65f;
    static constexpr float kZoomSpeed = 0.8f;
    static constexpr float kPathSpeed = 0.21f;
    // The travel position (in point indices) past which the zoom returns.
    static constexpr float kZoomHoldUntil = 62.5f;
    static constexpr float kShiftX = -0.9f;
    static constexpr float kShiftZ = -0.73f;

    CCameraFlight() { Init(); }

    // No path, fresh tweens (zoom 1 to 1.65; travel 0 to 0), not running.
    void Init();
    // The path's points; the travel's end becomes the last index.
    void SetPath(std::vector<qormath::Vec3<float>> points);
    // Starts the flight: both tweens run forward (the travel only along a path of two points or more).
    void Start();
    // One frame of the flight. False while no flight runs (nothing written); otherwise the camera matrix for this
    // frame is written to `matrix` and `ended` tells whether the flight ended in this frame (the identity written).
    bool Step(float dt, qormath::Mat4<float>& matrix, bool& ended);

    bool IsRunning() const { return m_cameraRunning; }
    float GetZoom() const { return *m_zoomTween->m_current; }
    float GetPathPosition() const { return *m_pathTween->m_current; }
    float GetPathEnd() const { return *m_pathTween->m_end; }
    bool IsTravelling() const { return m_pathTween->m_forward; }
    // The interpolated point of the last frame ((0, 0, 0) outside the travel).
    float GetX() const { return m_fX; }
    float GetZ() const { return m_fZ; }
    const std::vector<qormath::Vec3<float>>& GetPath() const { return m_cameraPath; }

private:
    std::vector<qormath::Vec3<float>> m_cameraPath;
    std::shared_ptr<PropertyInterpolator<float>> m_zoomTween;
    std::shared_ptr<PropertyInterpolator<float>> m_pathTween;
    bool m_cameraRunning = false;
    float m_fX = 0.0f;
    float m_fZ = 0.0f;
};
