// The turning figures of back 8: figure set-up, input, the glow, the player's turns, reload and skip.
#include "minigames/Level_e8B8_mg.h"

#include "objects/MouseCursor.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "scene/BackObject.h"

CLevel_e8B8_mg::CLevel_e8B8_mg() : CMiniGameLevel(kRow, kFit)
{
    m_Panel.Reset();
}

CLevel_e8B8_mg::~CLevel_e8B8_mg() = default;

bool CLevel_e8B8_mg::IsShieldOpen()
{
    return GetLogicValue(L"mouse", L"e8b8shit_open") == 1 && GetLogicValue(L"mouse", L"e8b8shit_close") == 3;
}

void CLevel_e8B8_mg::ShowFigure(int32_t i, float seconds, bool hover, bool enabled)
{
    Figure& figure = m_Figures[i];
    if (figure.highlight != nullptr)
    {
        if (hover)
        {
            figure.glow.m_forward = true;
        }
        figure.highlight->SetAlpha(figure.glow.Update(seconds, enabled));
    }
    SetAlphaIfAny(figure.down, m_Panel.figures[i].Alpha());
}

void CLevel_e8B8_mg::OnBackStart()
{
    m_iTurning = -1;
    m_bResetting = false;
    m_bSkipping = false;
    m_Panel.Reset();
    for (int32_t i = 0; i < SFigurePanel::kFigures; ++i)
    {
        Figure& figure = m_Figures[i];
        figure.down = GetModel(FormatName(L"s_figura%.d_down", i + 1));
        figure.highlight = GetModel(FormatName(L"s_figura%.d_sel", i + 1));
        figure.zone = GetTriangle(FormatName(L"t_figura%.d", i + 1));
        figure.glow.m_forward = false;
        figure.glow.m_progress = 0.0f;
        *figure.glow.m_current = 0.0f;
        ShowFigure(i, 0.0f, false, true);
    }
    m_bBuilt = true;
    FitForTapMove();
    SetAnchors({L"a_luchi_okno_norm1"}, EAnchorMatch::Folded, false);
}

void CLevel_e8B8_mg::ForgetSceneObjects()
{
    for (Figure& figure : m_Figures)
    {
        figure.down = nullptr;
        figure.highlight = nullptr;
        figure.zone = nullptr;
    }
}

void CLevel_e8B8_mg::OnReload()
{
    if (!m_bBuilt || m_bResetting)
    {
        return;
    }
    PlaySound(L"b8mg_reset");
    m_bResetting = m_Panel.StartReload();
    m_iTurning = -1;
}

void CLevel_e8B8_mg::OnSkip()
{
    PlaySound(L"b8mg_skip");
    m_bSkipping = true;
    if (m_bBuilt)
    {
        m_Panel.StartSkip();
    }
    m_iTurning = -1;
    AddReplayId();
}

void CLevel_e8B8_mg::StepRunning(float seconds)
{
    for (int32_t i = 0; i < SFigurePanel::kFigures; ++i)
    {
        if (m_Panel.figures[i].IsTurning())
        {
            m_Panel.figures[i].Step(seconds, true);
            ShowFigure(i, seconds, false, true);
        }
    }
}

void CLevel_e8B8_mg::UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor)
{
    if (!m_bBuilt || (!m_bSkipping && !IsShieldOpen()))
    {
        return;
    }
    if (m_bSkipping)
    {
        StepRunning(seconds);
    }
    else if (m_bResetting)
    {
        StepRunning(seconds);
        m_bResetting = m_Panel.AnyTurning();
    }
    else if (cursor != nullptr)
    {
        UpdateGame(seconds, cursor);
    }
}

void CLevel_e8B8_mg::UpdateGame(float seconds, qorgame::CMouseCursor* cursor)
{
    const bool enabled = IsPlayOpen();
    if (m_iTurning >= 0)
    {
        for (int32_t i = 0; i < SFigurePanel::kFigures; ++i)
        {
            const bool selected = i == m_iTurning;
            // A figure without its down picture never turns.
            const bool ended = m_Figures[i].down != nullptr && m_Panel.figures[i].Step(seconds, selected);
            ShowFigure(i, seconds, false, enabled);
            if (ended)
            {
                m_iTurning = -1;
                if (m_Panel.IsSolved())
                {
                    // The latch runs it once per start, though the pattern may be completed again.
                    RunWinAction();
                }
            }
        }
        return;
    }
    const qorgame::Vec3f point = CursorScenePoint(cursor);
    bool clicked = false;
    for (int32_t i = 0; i < SFigurePanel::kFigures; ++i)
    {
        Figure& figure = m_Figures[i];
        bool hover = false;
        if (!clicked && enabled && figure.zone != nullptr && figure.zone->PickOrthoPointY(point, 0))
        {
            if (!IsTouch())
            {
                ShowClickCursor(cursor);
                hover = true;
            }
            if (IsClick())
            {
                PlaySound(L"b8mg_vydelyaem");
                m_iTurning = i;
                clicked = true;
            }
        }
        if (figure.down != nullptr)
        {
            m_Panel.figures[i].Step(seconds, i == m_iTurning);
        }
        ShowFigure(i, seconds, hover, enabled);
    }
}

void CLevel_e8B8_mg::RenderAnchor(const SBackObject& record, size_t anchor)
{
    DrawRecord(record);
    for (Figure& figure : m_Figures)
    {
        RenderIfAny(figure.down);
    }
    for (Figure& figure : m_Figures)
    {
        RenderIfAny(figure.highlight);
    }
}
