// Back 20: the footprint path and the zoom and pan written into the scene's transform.
#include "scenes/Level_e8B20.h"

#include "core/TextCase.h"
#include "effects/ROLuchi.h"
#include "objects/StaticObject3D.h"

const std::vector<std::wstring>& CLevel_e8B20::FootprintNames()
{
    static const std::vector<std::wstring> names = {
        L"a_sledi_01_2", L"a_sledi_02_2", L"a_sledi_05_2", L"a_sledi_06_2", L"a_sledi_08_2",
        L"a_sledi_10_2", L"a_sledi_12_2", L"a_sledi_14_2", L"a_sledi_15_2",
    };
    return names;
}

std::vector<qormath::Vec3<float>> CLevel_e8B20::MakeFootprintPath(const std::vector<const CROLuchi*>& footprints)
{
    std::vector<qormath::Vec3<float>> path;
    path.emplace_back(0.0f, 0.0f, 0.0f);
    for (const CROLuchi* footprint : footprints)
    {
        if (footprint != nullptr && footprint->GetModel() != nullptr)
        {
            path.push_back(footprint->GetModel()->GetPosition3D());
        }
    }
    path.emplace_back(0.0f, 0.0f, 0.0f);
    return path;
}

void CLevel_e8B20::UsePath(std::vector<qormath::Vec3<float>> path)
{
    m_Path = std::move(path);
    if (m_PathPos && !m_Path.empty())
    {
        *m_PathPos->m_end = static_cast<float>(m_Path.size() - 1);
    }
}

void CLevel_e8B20::OnBackStart()
{
    InitCameraAnimation();
    BuildFootprintPath();
}

void CLevel_e8B20::InitCameraAnimation()
{
    m_Path.clear();
    m_Zoom = std::make_shared<PropertyInterpolator<float>>(1.0f, 1.7f, 2.0f);
    m_PathPos = std::make_shared<PropertyInterpolator<float>>(0.0f, 0.0f, 0.2f);
    m_bRunning = false;
}

void CLevel_e8B20::BuildFootprintPath()
{
    std::vector<const CROLuchi*> footprints;
    for (const std::wstring& name : FootprintNames())
    {
        footprints.push_back(GetObject<CROLuchi>(name));
    }
    UsePath(MakeFootprintPath(footprints));
}

bool CLevel_e8B20::OnOtherAction(const std::wstring& name, int32_t mode)
{
    if (mode != kIgnoredMode && qorcore::FoldCase(name) == kPanAction && m_Zoom && m_PathPos)
    {
        m_bRunning = true;
        m_Zoom->m_forward = true;
        m_PathPos->m_forward = true;
    }
    return true;
}

void CLevel_e8B20::UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor)
{
    if (cursor != nullptr && m_bRunning && m_Zoom && m_PathPos)
    {
        StepCamera(seconds);
    }
}

bool CLevel_e8B20::AtRest(const PropertyInterpolator<float>& tween)
{
    return !tween.m_forward && *tween.m_current == *tween.m_start;
}

void CLevel_e8B20::StepCamera(float seconds)
{
    if (m_Zoom->m_forward)
    {
        m_Zoom->Update(seconds);
    }

    float x = 0.0f;
    float z = 0.0f;
    if (m_PathPos->m_forward)
    {
        m_PathPos->UpdateOneWay(seconds);
    }
    const float g = *m_PathPos->m_current;
    const size_t i = g > 0.0f ? static_cast<size_t>(g) : 0;
    const size_t j = m_PathPos->m_forward ? i + 1 : 0;
    if (i < m_Path.size() && j < m_Path.size())
    {
        const float w = static_cast<float>(j) - g;
        x = (m_Path[i].x - m_Path[j].x) * w + m_Path[j].x;
        z = (m_Path[i].z - m_Path[j].z) * w + m_Path[j].z;
    }

    if (!AtRest(*m_Zoom) && (!m_PathPos->m_forward || *m_PathPos->m_current > 9.0f))
    {
        m_Zoom->Update(seconds);
    }
    if (AtRest(*m_Zoom) && !m_PathPos->m_forward)
    {
        m_bRunning = false;
    }

    if (m_bRunning)
    {
        const float zoom = *m_Zoom->m_current;
        m_matBase.m[0][0] = zoom;
        m_matBase.m[2][2] = zoom;
        m_matBase.m[3][0] = -x;
        m_matBase.m[3][2] = -z;
    }
    else
    {
        m_matBase = qorgame::IdentityMatrix();
    }
    UpdateWorldMatrix();
}
