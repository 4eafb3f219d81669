// The ray figure of back 11: the start, the clicks on the centres, the solution test, the actions and the drawing
// of rays, chips and the win glow.
#include "scenes/Level_e8B11_reg_2.h"

#include <algorithm>
#include <limits>

#include "input/InputMouseWinClassic.h"
#include "objects/GeometryMath.h"
#include "objects/MouseCursor.h"
#include "objects/PointObject3D.h"
#include "objects/StaticObject3D.h"
#include "scene/BackObject.h"

CLevel_e8B11_reg_2::CLevel_e8B11_reg_2() : m_solution{1, 2, 4, 1, 0, 4, 8, 5, 4, 3, 6, 4}
{
    m_path.m_centres = &m_centres;
}

CLevel_e8B11_reg_2::~CLevel_e8B11_reg_2() = default;

void CLevel_e8B11_reg_2::OnBackStart()
{
    SetAnchors({L"a_effect_fin"}, EAnchorMatch::Exact, true);
    m_highlight.Reset();
    m_skipAllowed = true;
    m_checkPending = false;
    m_chipFade = 0.0f;
    m_inputActive = GetLogicValue(L"find", L"active_e8b11r2_mg") == 1;

    ForgetOwnPieces();
    m_greenRay = LoadOwnModel(L"s_luch_green");
    m_violetRay = LoadOwnModel(L"s_luch_violet");
    m_blueChip = LoadOwnModel(L"s_fishka_blue_05");
    m_greenChip = LoadOwnModel(L"s_fishka_green_05");
    m_yellowModel = LoadOwnModel(L"s_fishka_yellow_05");
    m_yellowChip = nullptr;
    m_background = GetModel(L"e8back_11_reg_2_01");

    m_centres.clear();
    if (std::shared_ptr<qorgame::CPointObject3D> points = LoadOwnPoints(kPointFile, kCentreSet))
    {
        m_centres.resize(points->GetCountPoints());
        m_centres.resize(points->GetListPoints(m_centres.data(), static_cast<uint32_t>(m_centres.size()), true));
    }
    m_path.Reset();
}

bool CLevel_e8B11_reg_2::OnOtherAction(const std::wstring& name, int32_t)
{
    if (name == L"e8b11r2_mg_start")
    {
        m_inputActive = true;
        qorcore::CGlobalMouseGetInstance2()->ClearStateButtons(false);
    }
    return true;
}

void CLevel_e8B11_reg_2::OnReload()
{
    if (m_highlight.m_current != -1)
    {
        PlaySound(L"b11_reg2_reset");
    }
    m_highlight.Clear();
    m_path.m_cutIndex = 0;
}

void CLevel_e8B11_reg_2::OnSkip()
{
    if (!m_skipAllowed)
    {
        return;
    }
    m_skipAllowed = false;
    if (m_highlight.m_current != -1)
    {
        m_highlight.Clear();
    }
    if (m_path.m_count > 0)
    {
        m_path.m_cutIndex = 0;
    }
    m_inputActive = false;
    m_checkPending = true;
}

void CLevel_e8B11_reg_2::ForgetSceneObjects()
{
    m_background = nullptr;
    m_yellowChip = nullptr;
}

void CLevel_e8B11_reg_2::UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor)
{
    m_chipFade = m_inputActive ? qorgame::StepUp(m_chipFade, 1.0f, kChipFadeSpeed * seconds)
                               : qorgame::StepDown(m_chipFade, 0.0f, kChipFadeSpeed * seconds);
    if (m_inputActive && cursor != nullptr)
    {
        Clicks(cursor);
    }
    m_highlight.Update(seconds);
    m_path.Update(seconds);
    if (m_path.m_count == 0 && m_highlight.m_current != -1)
    {
        m_highlight.Clear();
    }
    if (CheckSolution())
    {
        RunWin(L"pre_win_e8b11r2_mg");
    }
}

void CLevel_e8B11_reg_2::Clicks(qorgame::CMouseCursor* cursor)
{
    const qorgame::Vec3f at = CursorScenePoint(cursor);
    for (int32_t k = 0; k < static_cast<int32_t>(m_centres.size()); ++k)
    {
        const qorgame::Vec3f c = qorgame::TransformPoint(m_centres[static_cast<size_t>(k)], m_matWorld);
        if (qorgame::FlatDistanceSquared(c, at) >= kReach2)
        {
            continue;
        }
        if (!IsTouch())
        {
            ShowClickCursor(cursor);
        }
        if (!IsRelease())
        {
            continue;
        }
        PlaySound(L"b11_reg2_vydelyaem");
        qorcore::CGlobalMouseGetInstance2()->ClearStateButton(0, 4);
        m_highlight.Select(k);
        const int32_t before = m_path.m_count;
        const int32_t reached = m_path.Extend(k);
        if (reached != k)
        {
            m_highlight.Select(reached);
        }
        if (before == 1 && m_path.m_count == 1)
        {
            // The only selected centre clicked again: nothing is left of the figure.
            m_highlight.Clear();
            m_path.Reset();
        }
        else
        {
            m_checkPending = true;
        }
        return;
    }
}

bool CLevel_e8B11_reg_2::CheckSolution()
{
    if (!m_checkPending || m_path.Growing())
    {
        return false;
    }
    m_checkPending = false;
    if (!RayFigureMatches(m_path.m_points, m_solution))
    {
        return false;
    }
    m_inputActive = false;
    m_highlight.Clear();
    m_path.m_winTime = std::numeric_limits<float>::min();
    m_yellowChip = m_yellowModel.get();
    return true;
}

void CLevel_e8B11_reg_2::RenderAnchor(const SBackObject& record, size_t anchor)
{
    DrawRecord(record);
    RenderPuzzle(m_background != nullptr ? m_background->GetAlpha() : 1.0f);
}

void CLevel_e8B11_reg_2::PlaceRay(qorgame::CStaticObject3D& ray, int32_t h, float xScale)
{
    const qorgame::Vec3f from = m_path.Centre(m_path.m_points[static_cast<size_t>(h)]);
    const qorgame::Vec3f to = m_path.Centre(m_path.m_points[static_cast<size_t>(h) + 1]);
    const qorgame::Vec3f direction(to.x - from.x, 0.0f, to.z - from.z);
    const float length = m_path.m_lengths[static_cast<size_t>(h)];
    ray.SetPosition3D(from);
    // A ray of length 0 keeps its facing (a zero direction has none) and is drawn at length 0.
    if (length > 0.0f)
    {
        ray.SetDirection3D(direction);
    }
    ray.SetScale(xScale, 1.0f, length * m_path.Grown(h));
}

void CLevel_e8B11_reg_2::RenderPuzzle(float alpha)
{
    const float winTime = m_path.m_winTime;
    const float fadeOut = winTime > 2.0f ? alpha * (3.0f - winTime) : alpha;
    if (m_path.m_count >= 2 && !m_centres.empty())
    {
        if (m_greenRay)
        {
            m_greenRay->SetAlpha(fadeOut);
            for (int32_t h = 0; m_path.Drawn(h); ++h)
            {
                PlaceRay(*m_greenRay, h, m_path.CutScale(h));
                m_greenRay->Render();
            }
        }
        if (winTime != 0.0f && m_violetRay)
        {
            const float rayAlpha = winTime < 1.0f ? 0.0f : winTime < 2.0f ? alpha * (winTime - 1.0f) : fadeOut;
            const float overlay = winTime < 1.0f ? winTime * alpha : winTime < 2.0f ? alpha : fadeOut;
            for (int32_t h = 0; m_path.Drawn(h); ++h)
            {
                PlaceRay(*m_violetRay, h, 1.0f);
                m_violetRay->SetAlpha(rayAlpha);
                m_violetRay->Render();
                m_violetRay->RenderAsOverlay(overlay);
            }
        }
        if (m_yellowChip != nullptr)
        {
            m_yellowChip->SetAlpha(fadeOut);
            m_yellowChip->SetScale(0.4f, 1.0f, 0.4f);
            for (int32_t h = 0; m_path.Drawn(h); ++h)
            {
                const qorgame::Vec3f from = m_path.Centre(m_path.m_points[static_cast<size_t>(h)]);
                m_yellowChip->SetPosition3D(from);
                m_yellowChip->Render();
                if (h + 1 == m_path.m_animIndex && m_path.Growing())
                {
                    const qorgame::Vec3f to = m_path.Centre(m_path.m_points[static_cast<size_t>(h) + 1]);
                    const float t = m_path.Grown(h);
                    m_yellowChip->SetPosition3D(qorgame::Lerp(from, to, t));
                    m_yellowChip->Render();
                }
            }
        }
    }
    if (m_greenChip)
    {
        m_greenChip->SetAlpha(alpha);
        m_greenChip->SetScale(m_chipFade, 1.0f, m_chipFade);
        for (const qorgame::Vec3f& centre : m_centres)
        {
            m_greenChip->SetPosition3D(centre);
            m_greenChip->Render();
        }
    }
    if (m_blueChip)
    {
        if (m_highlight.m_previous != -1)
        {
            m_blueChip->SetPosition3D(m_path.Centre(m_highlight.m_previous));
            m_blueChip->SetScale(1.0f, 1.0f, 1.0f);
            m_blueChip->SetAlpha(alpha * m_highlight.m_fade);
            m_blueChip->Render();
        }
        if (m_highlight.m_current != -1)
        {
            m_blueChip->SetPosition3D(m_path.Centre(m_highlight.m_current));
            const float grow = 1.0f - m_highlight.m_fade;
            m_blueChip->SetScale(grow, 1.0f, grow);
            m_blueChip->SetAlpha(alpha * grow);
            m_blueChip->Render();
        }
    }
}
