// Region 5 of back 37: the handles, still or spinning, shadows first.
#include "scenes/Level_e8B37_reg_5.h"

#include <algorithm>

#include "core/TextCase.h"
#include "objects/StaticObject3D.h"

void CLevel_e8B37_reg_5::OnBackStart()
{
    InitHandles();
    SetAnchors({L"reg"}, EAnchorMatch::Folded, false);
}

bool CLevel_e8B37_reg_5::OnOtherAction(const std::wstring& name, int32_t mode)
{
    if (qorcore::FoldCase(name) == kSpinAction)
    {
        m_bSpinning = true;
    }
    return true;
}

void CLevel_e8B37_reg_5::ForgetSceneObjects()
{
    m_Handles.clear();
}

void CLevel_e8B37_reg_5::InitHandles()
{
    m_Handles.assign(3, SHandle());
    m_Handles[0].model = GetModel(L"a_krutilka_03");
    m_Handles[1].model = GetModel(L"a_krutilka_02");
    m_Handles[2].model = GetModel(L"a_krutilka_01_2");
    m_Handles[2].negative = false;
    for (SHandle& handle : m_Handles)
    {
        handle.angle = 0.0f;
        if (handle.model != nullptr)
        {
            handle.model->SetRender2D(false);
            handle.model->SetAngleAxisY(0.0f);
        }
    }
    m_bSpinning = false;
}

void CLevel_e8B37_reg_5::UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor)
{
    if (cursor == nullptr || !m_bSpinning)
    {
        return;
    }
    for (SHandle& handle : m_Handles)
    {
        if (handle.model != nullptr)
        {
            handle.model->RotateAxisY(handle.negative ? -kTurnPerFrame : kTurnPerFrame);
        }
    }
}

void CLevel_e8B37_reg_5::RenderAnchor(const SBackObject& record, size_t anchor)
{
    DrawRecord(record);
    const float alpha = EntryAlpha(record);
    const size_t shown = m_bSpinning ? m_Handles.size() : std::min<size_t>(m_Handles.size(), 2);
    for (size_t i = 0; i < shown; ++i)
    {
        if (m_Handles[i].model != nullptr)
        {
            m_Handles[i].model->RenderShadow(-10.0f, -10.0f, alpha * 0.5f);
        }
    }
    for (size_t i = 0; i < shown; ++i)
    {
        RenderIfAny(m_Handles[i].model);
    }
}
