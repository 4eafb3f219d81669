// Region 8 of back 9: the blink timers and the drawing of the eyes and the aphid.
#include "scenes/Level_e8B9_reg_8.h"

#include "core/Random.h"
#include "objects/StaticObject3D.h"

float CLevel_e8B9_reg_8::RandomBetween(float start, float end)
{
    // The engine's generator answers 0 to 32767 on every platform, so the bounds hold; the C library's range differs
    // between platforms and would stretch "1 to 2 seconds" into hours where it is wider.
    return (end - start) * (static_cast<float>(qorcore::Rand()) / static_cast<float>(qorcore::kRandMax)) + start;
}

void CLevel_e8B9_reg_8::OnBackStart()
{
    ForgetSceneObjects();
    m_TimerA = m_PulseTimerA = m_TimerB = m_PulseTimerB = 0.0f;
    m_bBlinkA = m_bBlinkB = false;
    m_BaseEnd = 2.0f;
    m_BaseStart = 1.0f;
    m_PulseEnd = 0.11f;
    m_PulseStart = 0.07f;
    m_PeriodAEnd = 2.0f;
    m_PeriodAStart = 5.0f;
    m_PeriodBEnd = 6.0f;
    m_PeriodBStart = 4.0f;
    m_AphidAlt = GetModel(L"o_tlya_csvetok20_01");
    m_DarkLayer = GetModel(L"s_temnui_reg9");
    m_LightLayer = GetModel(L"s_svet_reg8");
    m_EyesAlt = GetModel(L"o_glaza_02");
    m_Aphid = GetModel(L"o_tlya_csvetok20");
    m_Eyes = GetModel(L"o_glaza");
    m_Base = RandomBetween(m_BaseStart, m_BaseEnd);
    m_PeriodA = RandomBetween(m_PeriodAStart, m_PeriodAEnd);
    m_PeriodB = RandomBetween(m_PeriodBStart, m_PeriodBEnd);
    m_Pulse = RandomBetween(m_PulseStart, m_PulseEnd);
    SetAnchors({L"a_tlya_csvetok19", L"a_golova"}, EAnchorMatch::Folded, false);
}

void CLevel_e8B9_reg_8::ForgetSceneObjects()
{
    m_AphidAlt = m_DarkLayer = m_LightLayer = m_EyesAlt = m_Aphid = m_Eyes = nullptr;
}

void CLevel_e8B9_reg_8::StepTimer(float seconds, float& timer, float& period, float& pulseTimer, bool& blink,
                                  float periodStart, float periodEnd)
{
    if (timer < m_Base + period)
    {
        timer += seconds;
        if (pulseTimer < m_Pulse)
        {
            pulseTimer += seconds;
        }
        else
        {
            blink = false;
            pulseTimer = 0.0f;
        }
        return;
    }
    timer = m_Base;
    blink = true;
    pulseTimer = 0.0f;
    period = RandomBetween(periodStart, periodEnd);
}

void CLevel_e8B9_reg_8::UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor)
{
    if (cursor == nullptr)
    {
        return;
    }
    StepTimer(seconds, m_TimerA, m_PeriodA, m_PulseTimerA, m_bBlinkA, m_PeriodAStart, m_PeriodAEnd);
    StepTimer(seconds, m_TimerB, m_PeriodB, m_PulseTimerB, m_bBlinkB, m_PeriodBStart, m_PeriodBEnd);
}

void CLevel_e8B9_reg_8::DrawPair(qorgame::CStaticObject3D* layer, qorgame::CStaticObject3D* normal,
                                 qorgame::CStaticObject3D* alternate)
{
    const float alpha = layer != nullptr ? layer->GetAlpha() : 1.0f;
    for (qorgame::CStaticObject3D* model : {alternate, normal})
    {
        SetAlphaIfAny(model, alpha);
    }
    qorgame::CStaticObject3D* shown = IsAlternate() ? alternate : normal;
    RenderIfAny(shown);
}

void CLevel_e8B9_reg_8::RenderAnchor(const SBackObject& record, size_t anchor)
{
    if (anchor == 0)
    {
        DrawRecord(record);
        DrawPair(m_DarkLayer, m_Aphid, m_AphidAlt);
    }
    else
    {
        DrawRecord(record);
        DrawPair(m_LightLayer, m_Eyes, m_EyesAlt);
    }
}
