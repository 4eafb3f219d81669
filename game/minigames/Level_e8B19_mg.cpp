// The lit parts of back 19: the parts and their click areas, hover and clicks, the click and pattern fades, drawing.
#include "minigames/Level_e8B19_mg.h"

#include <algorithm>
#include <array>
#include <optional>

#include "objects/GeometryMath.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "scene/BackObject.h"

CLevel_e8B19_mg::CLevel_e8B19_mg() : CMiniGameLevel(kRow, kFit), m_arParts(SLitPartsBoard::kParts) {}

CLevel_e8B19_mg::~CLevel_e8B19_mg() = default;

bool CLevel_e8B19_mg::ItemUsed() const
{
    return GetLogicValue(L"find", L"push_e8b19chastmg_e8b19_mg") == 1;
}

void CLevel_e8B19_mg::SetPartAlpha(SPart& part, float alpha)
{
    part.m_fAlpha = alpha;
    SetAlphaIfAny(part.m_pModel, alpha);
}

void CLevel_e8B19_mg::InitParts()
{
    m_iSelected = -1;
    m_bFading = false;
    m_bSolving = false;
    m_fProgress = 0.0f;
    m_vCursor = qorgame::Vec3f(0.0f, 0.0f, 0.0f);
    m_Board.Reset();
    m_arParts.assign(SLitPartsBoard::kParts, SPart());
    for (int32_t i = 0; i < SLitPartsBoard::kParts; ++i)
    {
        SPart& part = m_arParts[static_cast<size_t>(i)];
        part.m_pModel = GetModel(FormatName(L"s_chastmg_%d", i + 1));
        if (part.m_pModel != nullptr)
        {
            const qorgame::Vec3f at = part.m_pModel->GetPosition3D();
            part.m_vPos = qorgame::Vec3f(at.x, 0.0f, at.z);
        }
        part.m_pPick = LoadOwnPiece<qorgame::CTriangleObject3D>(kPickFile, kPickModel, 9);
        PlaceIfAny(part.m_pPick, part.m_vPos);
        if (part.m_pModel != nullptr)
        {
            part.m_pModel->SetRender2D(false);
            part.m_pModel->SetAlpha(part.m_fFrom);
        }
    }
}

void CLevel_e8B19_mg::ResetParts()
{
    m_iSelected = -1;
    m_bFading = false;
    m_fProgress = 0.0f;
    m_Board.lit.fill(false);
    for (SPart& part : m_arParts)
    {
        part.m_iState = -1;
        part.m_fGlow = 0.0f;
        part.m_fFrom = 0.0f;
        part.m_fTo = 0.0f;
        SetPartAlpha(part, 0.0f);
    }
}

void CLevel_e8B19_mg::ForgetSceneObjects()
{
    for (SPart& part : m_arParts)
    {
        part.m_pModel = nullptr;
    }
}

void CLevel_e8B19_mg::OnBackStart()
{
    InitParts();
    ResetParts();
    FitForTapMove();
    SetAnchors({kAnchor}, EAnchorMatch::Exact, true);
    if (GetGatingValue() == 3)
    {
        LatchWin();
        ShowSolution();
        UpdateSolutionFade(2.0f);
    }
}

void CLevel_e8B19_mg::OnSkip()
{
    ShowSolution();
}

void CLevel_e8B19_mg::OnReload()
{
    if (IsWinLatched() || m_bSolving)
    {
        return;
    }
    PlaySound(L"b19mg_reset");
    InitParts();
    ResetParts();
}

void CLevel_e8B19_mg::UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor)
{
    if (cursor == nullptr || IsWinLatched())
    {
        return;
    }
    if (m_bSolving)
    {
        UpdateSolutionFade(seconds);
        return;
    }
    if (!ItemUsed() || GetLogicValue(L"find", L"open_svitok_e8b19mg") == 1 || GetCurrentEvent() == 3)
    {
        return;
    }
    if (m_bFading)
    {
        UpdateClickFade(seconds);
    }
    else
    {
        UpdatePick(seconds, cursor);
    }
}

void CLevel_e8B19_mg::UpdatePick(float seconds, qorgame::CMouseCursor* cursor)
{
    m_vCursor = CursorScenePoint(cursor);
    m_vCursor.y = 0.0f;
    std::array<std::optional<float>, SLitPartsBoard::kParts> hits{};
    for (int32_t i = 0; i < SLitPartsBoard::kParts; ++i)
    {
        SPart& part = m_arParts[static_cast<size_t>(i)];
        if (part.m_pPick == nullptr || !part.m_pPick->PickOrthoPointY(m_vCursor, 0))
        {
            continue;
        }
        const qorgame::Vec3f pos =
            part.m_pModel != nullptr ? part.m_pModel->GetPosition3D() : qorgame::Vec3f(0.0f, 0.0f, 0.0f);
        hits[static_cast<size_t>(i)] = qorgame::FlatDistanceSquared(pos, m_vCursor);
    }
    m_iSelected = SLitPartsBoard::Nearest(hits);
    for (int32_t i = 0; i < SLitPartsBoard::kParts; ++i)
    {
        if (i != m_iSelected)
        {
            SPart& other = m_arParts[static_cast<size_t>(i)];
            other.m_fGlow = qorgame::StepDown(other.m_fGlow, 0.0f, 2.0f * seconds);
        }
    }
    if (m_iSelected < 0)
    {
        return;
    }
    SPart& part = m_arParts[static_cast<size_t>(m_iSelected)];
    const bool touch = IsTouch();
    if (!touch)
    {
        ShowClickCursor(cursor);
        part.m_fGlow = qorgame::StepUp(part.m_fGlow, kMaxGlow, seconds);
    }
    if (!IsClick() || !m_Board.TakeClick(GetGatingValue()))
    {
        return;
    }
    part.m_fGlow = touch ? 0.0f : kMaxGlow;
    part.m_fFrom = part.m_fAlpha;
    if (IsLit(m_iSelected))
    {
        // A lit part stays lit until its fade has ended.
        PlaySound(L"b19mg_gasnem");
        part.m_iState = 0;
        part.m_fTo = 0.0f;
    }
    else
    {
        PlaySound(L"b19mg_zazhigaem");
        m_Board.lit[static_cast<size_t>(m_iSelected)] = true;
        part.m_iState = 1;
        part.m_fTo = 1.0f;
    }
    m_bFading = true;
}

void CLevel_e8B19_mg::UpdateClickFade(float seconds)
{
    m_fProgress += kClickFadeRate * seconds;
    if (m_iSelected < 0)
    {
        m_bFading = false;
        m_fProgress = 0.0f;
        return;
    }
    SPart& part = m_arParts[static_cast<size_t>(m_iSelected)];
    if (m_fProgress < 1.0f)
    {
        SetPartAlpha(part, qorgame::LerpValue(part.m_fFrom, part.m_fTo, m_fProgress));
        return;
    }
    part.m_fFrom = part.m_fTo;
    SetPartAlpha(part, part.m_fTo);
    m_Board.lit[static_cast<size_t>(m_iSelected)] = part.m_iState == 1;
    part.m_iState = -1;
    m_fProgress = 0.0f;
    m_bFading = false;
    m_iSelected = -1;
    if (m_Board.IsSolved())
    {
        RunWinAction();
    }
}

void CLevel_e8B19_mg::ShowSolution()
{
    m_fProgress = 0.0f;
    m_bSolving = true;
    for (int32_t i = 0; i < SLitPartsBoard::kParts; ++i)
    {
        SPart& part = m_arParts[static_cast<size_t>(i)];
        if (SLitPartsBoard::InPattern(i))
        {
            m_Board.lit[static_cast<size_t>(i)] = true;
            part.m_iState = 1;
            part.m_fTo = 1.0f;
        }
        else
        {
            part.m_iState = 0;
            part.m_fTo = 0.0f;
        }
        part.m_fFrom = part.m_fAlpha;
        part.m_fGlow = 0.0f;
    }
}

void CLevel_e8B19_mg::UpdateSolutionFade(float seconds)
{
    m_fProgress += kSolutionFadeRate * seconds;
    if (m_fProgress < 1.0f)
    {
        for (SPart& part : m_arParts)
        {
            SetPartAlpha(part, qorgame::LerpValue(part.m_fFrom, part.m_fTo, m_fProgress));
        }
        return;
    }
    for (int32_t i = 0; i < SLitPartsBoard::kParts; ++i)
    {
        SPart& part = m_arParts[static_cast<size_t>(i)];
        part.m_fFrom = part.m_fTo;
        SetPartAlpha(part, part.m_fTo);
        if (part.m_iState == 0)
        {
            m_Board.lit[static_cast<size_t>(i)] = false;
        }
        part.m_iState = -1;
    }
    m_fProgress = 0.0f;
    m_bSolving = false;
    LatchWin();
}

void CLevel_e8B19_mg::RenderAnchor(const SBackObject& record, size_t anchor)
{
    DrawRecord(record);
    if (!(ItemUsed() || IsWinLatched() || m_bSolving))
    {
        return;
    }
    for (int32_t i = 0; i < SLitPartsBoard::kParts; ++i)
    {
        SPart& part = m_arParts[static_cast<size_t>(i)];
        if (part.m_pModel == nullptr)
        {
            continue;
        }
        if (IsLit(i))
        {
            part.m_pModel->Render();
        }
        part.m_pModel->RenderAsOverlay(part.m_fGlow);
    }
}
