// The object toggles of back 8's hidden-object region 1: the scene's objects, clicks, actions and drawing.
#include "scenes/Level_e8B8_hog_reg_1.h"

#include "core/TextCase.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "scene/BackObject.h"

void CLevel_e8B8_hog_reg_1::OnBackStart()
{
    m_Toggles.Start(GetLogicValue(L"find", L"chast_kartini_pushed_h8") == 1);
    for (size_t i = 0; i < m_Toggles.items.size(); ++i)
    {
        m_Toggles.items[i].model = GetModel(SObjectToggles::kTable[i].model);
        m_Toggles.items[i].hitMesh = GetTriangle(SObjectToggles::kTable[i].triangle);
    }
    SetAnchors({kEntry}, EAnchorMatch::Folded, false);
}

void CLevel_e8B8_hog_reg_1::OnSkip()
{
    PlaySound(L"b8hog_reg1_skip");
    m_Toggles.Skip();
}

void CLevel_e8B8_hog_reg_1::OnReload()
{
    // Once solved no click could show the objects again: the reload leaves the solved cupboard as it is.
    if (m_Toggles.solved)
    {
        return;
    }
    PlaySound(L"b8hog_reg1_reset");
    m_Toggles.Reload();
}

bool CLevel_e8B8_hog_reg_1::OnOtherAction(const std::wstring& name, int32_t /*mode*/)
{
    if (qorcore::FoldCase(name) == kPieceAction)
    {
        m_Toggles.Unlock();
    }
    return true;
}

void CLevel_e8B8_hog_reg_1::ForgetSceneObjects()
{
    for (SToggleItem& item : m_Toggles.items)
    {
        item.model = nullptr;
        item.hitMesh = nullptr;
    }
}

void CLevel_e8B8_hog_reg_1::UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor)
{
    if (cursor == nullptr || m_Toggles.solved)
    {
        return;
    }
    const bool wasSkipping = m_Toggles.skipping;
    switch (m_Toggles.Step(seconds, GetLogicValue(L"find", L"complete_mg_h8r1") == 1))
    {
        case SObjectToggles::EStep::Idle:
            UpdateClicks(cursor);
            break;
        case SObjectToggles::EStep::Solved:
            RunWin(kWinAction);
            break;
        case SObjectToggles::EStep::Busy:
            // A finished skip is a finish, not a win: no later fade may run the win.
            if (wasSkipping && m_Toggles.solved)
            {
                LatchWin();
            }
            break;
    }
}

void CLevel_e8B8_hog_reg_1::UpdateClicks(qorgame::CMouseCursor* cursor)
{
    const qorgame::Vec3f point = CursorScenePoint(cursor);
    const bool active = GetLogicValue(L"find", L"active_minigame_h8r1") == 1;
    for (int32_t i = 0; i < static_cast<int32_t>(m_Toggles.items.size()); ++i)
    {
        const SToggleItem& item = m_Toggles.items[static_cast<size_t>(i)];
        if (!item.clickable || item.hitMesh == nullptr || !item.hitMesh->PickOrthoPointY(point, 0))
        {
            continue;
        }
        ShowClickCursor(cursor);
        if (!IsClick())
        {
            continue;
        }
        if (m_Toggles.Press(i, active) == SObjectToggles::EPress::Text)
        {
            RunAction(kTextAction, 0, nullptr, static_cast<uint32_t>(-1), nullptr);
            return;
        }
        // Several triangles under one click: each restarts the fade, so the last in list order toggles.
        PlaySound(L"b8hog_reg1_klik_po_obektu");
    }
}

void CLevel_e8B8_hog_reg_1::RenderAnchor(const SBackObject& record, size_t anchor)
{
    const float a = record.m_pModel != nullptr ? EntryAlpha(record) : 0.0f;
    for (int32_t i = 0; i < static_cast<int32_t>(m_Toggles.items.size()); ++i)
    {
        qorgame::CStaticObject3D* model = m_Toggles.items[static_cast<size_t>(i)].model;
        if (model != nullptr)
        {
            model->SetAlpha(m_Toggles.DrawAlpha(i, a));
            model->Render();
        }
    }
    DrawRecord(record);
}
