// The arrow switch regions of back 36: the start, hover and press, the turn of both rotors, the solved test and the
// drawing of switches and rotors.
#include "scenes/ArrowSwitchRegion.h"

#include <algorithm>

#include "effects/MaxAnim2.h"
#include "objects/GeometryMath.h"
#include "objects/MouseCursor.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "scene/BackObject.h"

qorgame::CBaseGeometryObject* CArrowSwitchRegion::RotorModel(int32_t rotor) const
{
    CMaxAnim2* animation = m_rotors[static_cast<size_t>(rotor)];
    return animation != nullptr ? animation->GetTargetObject() : nullptr;
}

bool CArrowSwitchRegion::PartFitted() const
{
    return GetLogicValue(L"find", m_row.partValue) == 1;
}

bool CArrowSwitchRegion::Active() const
{
    return GetLogicValue(L"find", m_row.stateValue) == 1;
}

void CArrowSwitchRegion::OnBackStart()
{
    InitElements();
    SetStartPosition();
    // The switches and rotors are drawn at the rotors' shadow alone; no other custom-drawn record is drawn.
    SetAnchors({L"s_ten_kryg"}, EAnchorMatch::Exact, false);
    if (GetLogicValue(L"find", m_row.stateValue) == 3)
    {
        ShowSolved();
    }
}

void CArrowSwitchRegion::OnSkip()
{
    ShowSolved();
}

void CArrowSwitchRegion::OnReload()
{
    if (IsWinLatched())
    {
        return;
    }
    PlaySound(L"b36_reg2_4_reset");
    SetStartPosition();
}

void CArrowSwitchRegion::ForgetSceneObjects()
{
    m_arrows = {};
    m_rotors = {};
}

void CArrowSwitchRegion::InitElements()
{
    m_hovered = -1;
    m_cursorPos = qorgame::Vec3f(0.0f, 0.0f, 0.0f);
    m_board = SArrowSwitchesBoard();
    m_arrows = {};
    m_glow = {};
    for (int32_t i = 0; i < SArrowSwitchesBoard::kSwitches; ++i)
    {
        m_rotors[static_cast<size_t>(i)] = GetObject<CMaxAnim2>(m_row.rotors[i]);
        if (qorgame::CBaseGeometryObject* model = RotorModel(i))
        {
            // The scene's loading leaves an animation object's model at the origin; the rotor turns about its
            // place in the model file.
            model->LoadTransformForMesh();
        }
        SArrow& arrow = m_arrows[static_cast<size_t>(i)];
        arrow.model = GetModel(m_row.models[i]);
        arrow.pressedModel = GetModel(m_row.pressedModels[i]);
        arrow.hoverModel = GetModel(m_row.hoverModels[i]);
        arrow.hitMesh = GetTriangle(m_row.hitMeshes[i]);
        for (qorgame::CStaticObject3D* model : {arrow.model, arrow.pressedModel, arrow.hoverModel})
        {
            SetRender2DIfAny(model, false);
        }
        if (arrow.hitMesh != nullptr)
        {
            arrow.centre = arrow.hitMesh->GetPosition3D();
        }
    }
}

void CArrowSwitchRegion::SetStartPosition()
{
    m_hovered = -1;
    m_cursorPos = qorgame::Vec3f(0.0f, 0.0f, 0.0f);
    for (SArrow& arrow : m_arrows)
    {
        arrow.hovered = false;
    }
    m_board.StartPosition();
    m_glow = {};
    TurnModels();
}

void CArrowSwitchRegion::ShowSolved()
{
    // Solved before this visit or skipped: no later turn may win.
    LatchWin();
    m_board.ShowSolved();
    for (SArrow& arrow : m_arrows)
    {
        arrow.hovered = false;
    }
    m_glow = {};
    TurnModels();
}

void CArrowSwitchRegion::TurnModels()
{
    for (int32_t i = 0; i < SArrowSwitchesBoard::kSwitches; ++i)
    {
        if (qorgame::CBaseGeometryObject* model = RotorModel(i))
        {
            model->SetAngleAxisY(m_board.rotors[static_cast<size_t>(i)].angle);
        }
    }
}

void CArrowSwitchRegion::UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor)
{
    // Without a cursor (the region covered or inactive) nothing turns, not even a running turn.
    if (cursor == nullptr || IsWinLatched())
    {
        return;
    }
    if (m_board.turning)
    {
        AnimateTurn(seconds);
    }
    else
    {
        HandleMouse(seconds, cursor);
    }
}

void CArrowSwitchRegion::HandleMouse(float seconds, qorgame::CMouseCursor* cursor)
{
    m_cursorPos = CursorScenePoint(cursor);
    m_cursorPos.y = 0.0f;
    m_hovered = -1;
    float best = 100000000.0f;
    for (int32_t i = 0; i < SArrowSwitchesBoard::kSwitches; ++i)
    {
        const SArrow& arrow = m_arrows[static_cast<size_t>(i)];
        if (arrow.hitMesh == nullptr || !arrow.hitMesh->PickOrthoPointY(m_cursorPos, 0))
        {
            continue;
        }
        const float d = qorgame::DistanceSquared(arrow.centre, m_cursorPos);
        if (d < best)
        {
            best = d;
            m_hovered = i;
        }
    }
    if (m_hovered != -1)
    {
        SArrow& arrow = m_arrows[static_cast<size_t>(m_hovered)];
        const int32_t own = SArrowSwitchesBoard::kSwitchTable[static_cast<size_t>(m_hovered)].rotor;
        const bool part = PartFitted();
        if (part && !IsTouch())
        {
            ShowClickCursor(cursor);
            arrow.hovered = true;
            m_glow[static_cast<size_t>(own)] = std::min(m_glow[static_cast<size_t>(own)] + seconds, kMaxGlow);
        }
        if (IsClick())
        {
            switch (m_board.Press(m_hovered, part, Active(), false))
            {
                case SArrowSwitchesBoard::EPress::NoPart:
                    ShowTips(L"tt_hz_click_e8b36r2");
                    break;
                case SArrowSwitchesBoard::EPress::Blocked:
                    ShowTips(L"tt_hz_click2_e8b36r2");
                    break;
                case SArrowSwitchesBoard::EPress::TurnedIdle:
                    ShowTips(L"tt_hz_click2_e8b36r2");
                    [[fallthrough]];
                case SArrowSwitchesBoard::EPress::Turned:
                    m_glow[static_cast<size_t>(own)] = IsTouch() ? 0.0f : kMaxGlow;
                    arrow.hovered = false;
                    PlaySound(L"b36_reg2_4_nazhimaem");
                    break;
            }
        }
    }
    for (int32_t i = 0; i < SArrowSwitchesBoard::kSwitches; ++i)
    {
        if (i == m_hovered)
        {
            continue;
        }
        m_arrows[static_cast<size_t>(i)].hovered = false;
        const int32_t rotor = SArrowSwitchesBoard::kSwitchTable[static_cast<size_t>(i)].rotor;
        m_glow[static_cast<size_t>(rotor)] =
            qorgame::StepDown(m_glow[static_cast<size_t>(rotor)], 0.0f, 2.0f * seconds);
    }
}

void CArrowSwitchRegion::AnimateTurn(float seconds)
{
    const bool settled = m_board.Advance(seconds);
    TurnModels();
    if (settled)
    {
        m_hovered = -1;
        CheckSolved();
    }
}

void CArrowSwitchRegion::CheckSolved()
{
    if (!m_board.IsSolved(m_row.solutionDegrees * SArrowSwitchesBoard::kDegree))
    {
        return;
    }
    m_glow = {};
    RunWin(m_row.winAction);
}

void CArrowSwitchRegion::RenderAnchor(const SBackObject& record, size_t anchor)
{
    DrawRecord(record);
    for (int32_t i = 0; i < SArrowSwitchesBoard::kSwitches; ++i)
    {
        const SArrow& arrow = m_arrows[static_cast<size_t>(i)];
        RenderIfAny(arrow.model);
        if (arrow.hovered && arrow.hoverModel != nullptr)
        {
            arrow.hoverModel->Render();
        }
        if (m_board.pressed == i && arrow.pressedModel != nullptr)
        {
            arrow.pressedModel->Render();
        }
    }
    TurnModels();
    if (!PartFitted())
    {
        return;
    }
    for (int32_t i = 0; i < SArrowSwitchesBoard::kSwitches; ++i)
    {
        if (CMaxAnim2* rotor = m_rotors[static_cast<size_t>(i)])
        {
            rotor->Render();
            rotor->RenderOverlay(m_glow[static_cast<size_t>(i)]);
        }
    }
}
