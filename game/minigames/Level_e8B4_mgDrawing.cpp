// The plank pallets of back 4: the pallets, planks and their highlights drawn at the pallets' record.
#include "minigames/Level_e8B4_mg.h"

#include "input/InputKeyboardWinClassic.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "scene/BackObject.h"

using qorgame::Vec3f;

namespace
{

bool PalletsTabHeld()
{
    qorcore::CBaseInputKeyboard* keyboard = qorcore::CGlobalKeyboardGetInstance();
    return keyboard != nullptr && keyboard->IsVKey(CLevel_e8B4_mg::kPickKey, 2);
}

} // namespace

// --- Drawing --------------------------------------------------------------------------------------------------------------------

void CLevel_e8B4_mg::DrawPlankList(const Pallet& pallet, void (CLevel_e8B4_mg::*draw)(const Plank&), bool placed)
{
    for (auto it = pallet.m_Planks.rbegin(); it != pallet.m_Planks.rend(); ++it)
    {
        const Plank& plank = **it;
        if (*it == m_Held || (plank.m_Slot != -1) != placed)
        {
            continue;
        }
        (this->*draw)(plank);
    }
}

void CLevel_e8B4_mg::DrawLayers(const Pallet& pallet)
{
    DrawPlankList(pallet, &CLevel_e8B4_mg::DrawShadows, true);
    DrawPlankList(pallet, &CLevel_e8B4_mg::DrawBody, true);
    DrawPlankList(pallet, &CLevel_e8B4_mg::DrawFurniture, true);
    DrawPlankList(pallet, &CLevel_e8B4_mg::DrawHighlight, true);
}

void CLevel_e8B4_mg::DrawShadows(const Plank& plank)
{
    const Vec3f lift = *plank.m_Lift->m_current;
    for (qorgame::CStaticObject3D* model : {plank.m_Model.get(), plank.m_FurnitureModel.get()})
    {
        if (model != nullptr)
        {
            model->RenderShadow(3.0f + lift.x, lift.y - 2.1f, (lift.z + 0.5f) * plank.m_Fade);
        }
    }
}

void CLevel_e8B4_mg::DrawBody(const Plank& plank)
{
    if (plank.m_Model)
    {
        plank.m_Model->Render();
        if (plank.m_Slot != -1)
        {
            plank.m_Model->RenderShadow(0.0f, 0.0f, *plank.m_PlacedShade->m_current * plank.m_Fade);
        }
    }
    if (plank.m_PickMesh && PalletsTabHeld())
    {
        plank.m_PickMesh->Render();
    }
}

void CLevel_e8B4_mg::DrawFurniture(const Plank& plank)
{
    if (plank.m_FurnitureModel)
    {
        plank.m_FurnitureModel->Render();
        if (plank.m_Slot != -1)
        {
            plank.m_FurnitureModel->RenderShadow(0.0f, 0.0f, *plank.m_PlacedShade->m_current * plank.m_Fade);
        }
    }
}

void CLevel_e8B4_mg::DrawHighlight(const Plank& plank)
{
    if (plank.m_SelModel)
    {
        plank.m_SelModel->SetAlpha(*plank.m_Highlight->m_current * plank.m_Fade);
        plank.m_SelModel->Render();
    }
}

void CLevel_e8B4_mg::DrawFull(const Plank& plank)
{
    DrawShadows(plank);
    DrawBody(plank);
    DrawFurniture(plank);
    DrawHighlight(plank);
}

void CLevel_e8B4_mg::RenderAnchor(const SBackObject& record, size_t anchor)
{
    DrawRecord(record);
    if (m_Pallet == nullptr)
    {
        return;
    }
    const int32_t value = GetGatingValue();
    if (value == 1 || m_bFadingIn || !m_bPlaying)
    {
        if (m_Level > 0 && m_PrevPallet != nullptr)
        {
            DrawLayers(*m_PrevPallet);
        }
        RenderIfAny(m_Pallet->m_Model);
        if (m_bPlaying || m_bFadingIn)
        {
            DrawLayers(*m_Pallet);
            DrawPlankList(*m_Pallet, &CLevel_e8B4_mg::DrawFull, false);
        }
        if (m_Held && (m_bHolding || m_DropTween->m_forward || m_ReturnTween->m_forward))
        {
            DrawShadows(*m_Held);
            DrawBody(*m_Held);
            DrawFurniture(*m_Held);
            DrawHighlight(*m_Held);
        }
        return;
    }
    if (m_bSkipping || value == 3)
    {
        RenderIfAny(m_Pallet->m_Model);
        if (m_Level > 0 && m_PrevPallet != nullptr)
        {
            DrawLayers(*m_PrevPallet);
        }
        if (!m_Pallet->m_Planks.empty() && !m_Pallet->m_Planks.front()->m_Fly->m_forward)
        {
            DrawLayers(*m_Pallet);
        }
        else
        {
            DrawPlankList(*m_Pallet, &CLevel_e8B4_mg::DrawFull, false);
        }
        return;
    }
    // The plain drawing: the stage's planks only, the held one among them, without highlights.
    for (auto it = m_Pallet->m_Planks.rbegin(); it != m_Pallet->m_Planks.rend(); ++it)
    {
        DrawShadows(**it);
        DrawBody(**it);
        DrawFurniture(**it);
    }
}
