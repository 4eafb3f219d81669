// The camera flight of back 21: the zoom, the travel along the path and the camera matrix they give.
#include "scenes/CameraFlight.h"

#include <cmath>
#include <utility>

#include "objects/GeometryMath.h"

void CCameraFlight::Init()
{
    m_cameraPath.clear();
    m_zoomTween = std::make_shared<PropertyInterpolator<float>>(kZoomStart, kZoomEnd, kZoomSpeed);
    m_pathTween = std::make_shared<PropertyInterpolator<float>>(0.0f, 0.0f, kPathSpeed);
    m_cameraRunning = false;
    m_fX = m_fZ = 0.0f;
}

void CCameraFlight::SetPath(std::vector<qormath::Vec3<float>> points)
{
    m_cameraPath = std::move(points);
    *m_pathTween->m_end = static_cast<float>(m_cameraPath.size()) - 1.0f;
}

void CCameraFlight::Start()
{
    m_cameraRunning = true;
    m_zoomTween->m_forward = true;
    // Fewer than two points give no way to travel; the zoom plays alone.
    m_pathTween->m_forward = m_cameraPath.size() >= 2;
}

bool CCameraFlight::Step(float dt, qormath::Mat4<float>& matrix, bool& ended)
{
    ended = false;
    if (!m_cameraRunning)
    {
        return false;
    }
    PropertyInterpolator<float>& zoom = *m_zoomTween;
    PropertyInterpolator<float>& path = *m_pathTween;
    if (zoom.m_forward)
    {
        zoom.Update(dt);
    }

    m_fX = m_fZ = 0.0f;
    if (path.m_forward)
    {
        path.UpdateOneWay(dt);
        const float v = *path.m_current;
        if (path.m_forward)
        {
            const size_t k = static_cast<size_t>(std::floor(v));
            if (k + 1 < m_cameraPath.size())
            {
                const qormath::Vec3<float>& a = m_cameraPath[k];
                const qormath::Vec3<float>& b = m_cameraPath[k + 1];
                const float f = v - static_cast<float>(k);
                m_fX = qorgame::LerpValue(a.x, b.x, f);
                m_fZ = qorgame::LerpValue(a.z, b.z, f);
            }
        }
        else if (!m_cameraPath.empty())
        {
            // The frame of arrival: the last point has no successor to interpolate towards.
            m_fX = m_cameraPath.back().x;
            m_fZ = m_cameraPath.back().z;
        }
    }

    if ((zoom.m_forward || *zoom.m_current != *zoom.m_start) &&
        (!path.m_forward || *path.m_current > kZoomHoldUntil))
    {
        zoom.Update(dt);
    }

    if (!zoom.m_forward && *zoom.m_current == *zoom.m_start && !path.m_forward)
    {
        m_cameraRunning = false;
        ended = true;
    }

    if (ended)
    {
        matrix.Identity();
        return true;
    }
    matrix.m[0][0] = matrix.m[2][2] = *zoom.m_current;
    matrix.m[3][0] = kShiftX * m_fX;
    matrix.m[3][2] = kShiftZ * m_fZ;
    return true;
}
