// Back 21: the camera flight's start, its path and its frames.
#include "scenes/Level_e8B21.h"

#include <vector>

#include "core/TextCase.h"
#include "objects/PointObject3D.h"

void CLevel_e8B21::InitCameraAnimation()
{
    m_flight.Init();
}

void CLevel_e8B21::OnBackStart()
{
    InitCameraAnimation();
    LoadPath();
}

void CLevel_e8B21::LoadPath()
{
    std::vector<qormath::Vec3<float>> points;
    // A path file that fails to load leaves the path empty (the loader has logged why).
    if (std::shared_ptr<qorgame::CPointObject3D> set = LoadOwnPoints(kPathFile, kPathName))
    {
        const uint32_t count = set->GetCountPoints();
        points.reserve(count);
        for (uint32_t i = 0; i < count; ++i)
        {
            points.push_back(set->GetPoint(i, false));
        }
    }
    m_flight.SetPath(std::move(points));
}

bool CLevel_e8B21::OnOtherAction(const std::wstring& name, int32_t mode)
{
    if (mode != kNoStartMode && qorcore::FoldCase(name) == kStartAction)
    {
        m_flight.Start();
    }
    return true;
}

void CLevel_e8B21::UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor)
{
    if (cursor != nullptr)
    {
        CameraStep(seconds);
    }
}

void CLevel_e8B21::CameraStep(float seconds)
{
    bool ended = false;
    if (!m_flight.Step(seconds, m_matBase, ended))
    {
        return;
    }
    if (ended)
    {
        FlushDelayedActions();
    }
    UpdateWorldMatrix();
}
