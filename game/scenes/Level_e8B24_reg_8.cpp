// The button sequence of region 8 of back 24: presses checked against the sequence, the glows and their drawing.
#include "scenes/Level_e8B24_reg_8.h"

#include "core/TextCase.h"
#include "effects/MaxAnim.h"
#include "effects/MaxAnim2.h"
#include "objects/GeometryMath.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"

namespace
{

const wchar_t* const kButtonsEntry = L"a_eff_final_victory";
const wchar_t* const kButtonsActive = L"active_minigame_b24r8";

// The region's state while it is fully open.
constexpr int32_t kButtonsRegionOpen = 1;

// The record's truncation source, whose alpha follows the region's fade; null when it has none.
qorgame::CBaseObject* ButtonsFadeSource(const SBackObject& record)
{
    if (record.m_pTruncateModel != nullptr)
    {
        return record.m_pTruncateModel;
    }
    if (record.m_pTruncateMaxAnim != nullptr)
    {
        return record.m_pTruncateMaxAnim;
    }
    return record.m_pTruncateMaxAnim2;
}

void ButtonsDrawGlow(qorgame::CStaticObject3D* model, float alpha)
{
    if (model != nullptr)
    {
        model->SetAlpha(alpha);
        model->Render();
    }
}

} // namespace

void CLevel_e8B24_reg_8::InitButtons()
{
    m_Buttons.assign(kButtonCount, SButton());
    for (int32_t n = 1; n <= kButtonCount; ++n)
    {
        SButton& button = m_Buttons[static_cast<size_t>(n - 1)];
        button.pushModel = GetModel(FormatName(L"s_e8b24knopka_push%.1i", n));
        button.hoverModel = GetModel(FormatName(L"a_e8b24navodim_select%.1i", n));
        button.pickMesh = GetTriangle(FormatName(L"t_e8b24knopka%.1i", n));
    }
    m_Board.Reset();
}

void CLevel_e8B24_reg_8::OnBackStart()
{
    m_bShowGlows = false;
    m_Phase = EPhase::Playing;
    InitButtons();
    SetAnchors({kButtonsEntry}, EAnchorMatch::Exact, false);
}

void CLevel_e8B24_reg_8::OnSkip()
{
    // The glows keep their alphas: the frame step stops, so they stay where they are.
    m_Board.pressTime = 0.0f;
    m_Phase = EPhase::Done;
}

void CLevel_e8B24_reg_8::OnReload()
{
    m_Phase = EPhase::Playing;
    for (SButton& button : m_Buttons)
    {
        button.pushAlpha = button.hoverAlpha = 0.0f;
    }
    m_Board.Reset();
    m_bShowGlows = true;
}

bool CLevel_e8B24_reg_8::OnOtherAction(const std::wstring& name, int32_t)
{
    if (qorcore::FoldCase(name) == L"start_render_b24r8")
    {
        m_bShowGlows = true;
    }
    return true;
}

void CLevel_e8B24_reg_8::UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor)
{
    if (cursor == nullptr || m_Phase == EPhase::Done)
    {
        return;
    }
    m_Board.hovered = -1;
    if (GetLogicValue(L"find", kButtonsActive) == 1)
    {
        if (m_Board.pressing)
        {
            AdvancePress(seconds);
        }
        else
        {
            const qorgame::Vec3f point = CursorScenePoint(cursor);
            // Every button is tried: with overlapping picks the last hit in index order is the one kept.
            for (size_t i = 0; i < m_Buttons.size(); ++i)
            {
                const SButton& button = m_Buttons[i];
                if (button.pickMesh == nullptr || !button.pickMesh->PickOrthoPointY(point, 0))
                {
                    continue;
                }
                m_Board.hovered = static_cast<int32_t>(i);
                ShowClickCursor(cursor);
                if (IsClick())
                {
                    PlaySound(L"b24_reg8_nazhimaem");
                    m_Board.StartPress(static_cast<int32_t>(i));
                }
            }
        }
    }
    if (m_Phase == EPhase::Playing)
    {
        StepGlows(seconds);
    }
}

void CLevel_e8B24_reg_8::StepGlows(float seconds)
{
    const bool touch = IsTouch();
    for (size_t i = 0; i < m_Buttons.size(); ++i)
    {
        const auto index = static_cast<int32_t>(i);
        const bool lit = !touch && (index == m_Board.hovered || index == m_Board.pressed);
        m_Buttons[i].hoverAlpha = SButtonSequenceBoard::StepGlow(m_Buttons[i].hoverAlpha, lit, seconds);
    }
}

void CLevel_e8B24_reg_8::AdvancePress(float seconds)
{
    const SButtonSequenceBoard::SPressStep step = m_Board.AdvancePress(seconds);
    SButton& button = m_Buttons[static_cast<size_t>(step.button)];
    button.pushAlpha = step.ended ? 0.0f : step.flash;
    if (step.solved)
    {
        for (SButton& each : m_Buttons)
        {
            each.pushAlpha = each.hoverAlpha = 0.0f;
        }
        m_bShowGlows = false;
        RunWin(L"a_win_mg_b24r8");
        m_Phase = EPhase::Done;
    }
}

void CLevel_e8B24_reg_8::RenderAnchor(const SBackObject& record, size_t anchor)
{
    DrawRecord(record);
    if (m_nRegionState == kButtonsRegionOpen)
    {
        if (!m_bShowGlows)
        {
            return;
        }
        for (SButton& button : m_Buttons)
        {
            if (button.pushAlpha != 0.0f)
            {
                ButtonsDrawGlow(button.pushModel, button.pushAlpha);
            }
            if (button.hoverAlpha != 0.0f)
            {
                ButtonsDrawGlow(button.hoverModel, button.hoverAlpha);
            }
        }
        return;
    }
    qorgame::CBaseObject* source = ButtonsFadeSource(record);
    if (source == nullptr)
    {
        return;
    }
    const float fade = source->GetAlpha();
    for (SButton& button : m_Buttons)
    {
        float drawn = 0.0f;
        if (TransitionGlowAlpha(fade, button.pushAlpha, drawn))
        {
            ButtonsDrawGlow(button.pushModel, drawn);
        }
        if (TransitionGlowAlpha(fade, button.hoverAlpha, drawn))
        {
            ButtonsDrawGlow(button.hoverModel, drawn);
        }
    }
}

void CLevel_e8B24_reg_8::ForgetSceneObjects()
{
    m_Board.pressed = m_Board.hovered = -1;
    m_Board.pressing = false;
    m_Buttons.clear();
}
