// The light path with sword traps of back 40: the board's set-up, clicks, rays, swords, the failure and the reset,
// the brightness of the cells' lights, the skip and the drawing of glows, rays and swords.
#include "minigames/Level_e8B40_mg.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/Color.h"
#include "effects/ROLuchi.h"
#include "objects/GeometryMath.h"
#include "objects/MouseCursor.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "scene/BackObject.h"
#include "scene/SceneClip.h"

namespace
{
constexpr float kLightPi = std::numbers::pi_v<float>;

} // namespace

const std::array<CLevel_e8B40_mg::SSwordPlace, SLightPathBoard::kSwords> CLevel_e8B40_mg::kSwordPlaces = {{
    {{-773.0f, 0.0f, 651.0f}, {-1082.0f, 0.0f, 929.0f}, 0.8377581f, true},
    {{-767.0f, 0.0f, 403.0f}, {-1123.0f, 0.0f, 717.0f}, 0.8377581f, true},
    {{-139.0f, 0.0f, 624.0f}, {-137.0f, 0.0f, 1166.0f}, 0.0f, false},
    {{-96.0f, 0.0f, 510.0f}, {-525.0f, 0.0f, 940.0f}, kLightPi / 4.0f, true},
    {{107.0f, 0.0f, -508.0f}, {107.0f, 0.0f, -1131.0f}, kLightPi, true},
    {{1017.0f, 0.0f, -59.0f}, {1382.0f, 0.0f, -59.0f}, -kLightPi / 2.0f, true},
}};

const std::array<std::vector<const wchar_t*>, SLightPathBoard::kCells> CLevel_e8B40_mg::kCellLights = {{
    {L"a_zasvetoverlay1_1", L"a_zasvetoverlay1_2", L"a_zasvetoverlay1_3", L"a_zasvetoverlay1_4", L"a_zasvet1_1",
     L"a_zasvet1_2"},
    {L"a_zasvetoverlay2_2", L"a_zasvetoverlay2_1", L"a_zasvetoverlay2_5", L"a_zasvetoverlay2_3", L"a_zasvetoverlay2_4",
     L"a_zasvet2_1", L"a_zasvet2_2"},
    {L"a_zasvetoverlay3_2", L"a_zasvetoverlay3_1", L"a_zasvet3_1", L"a_zasvetoverlay3_5", L"a_zasvet3_3",
     L"a_zasvetoverlay3_4", L"a_zasvetoverlay3_3", L"a_zasvet3_2"},
    {L"a_zasvetoverlay4_2", L"a_zasvetoverlay4_1", L"a_zasvet4_1", L"a_zasvetoverlay4_5", L"a_zasvet4_4",
     L"a_zasvetoverlay4_4", L"a_zasvet4_3", L"a_zasvetoverlay4_3", L"a_zasvet4_2"},
    {L"a_zasvetoverlay5_2", L"a_zasvetoverlay5_1", L"a_zasvet5_1", L"a_zasvetoverlay5_3", L"a_zasvet5_2"},
    {L"a_zasvetoverlay6_1", L"a_zasvet5_3", L"a_zasvet5_4", L"a_zasvetoverlay6_4", L"a_zasvetoverlay6_2",
     L"a_zasvet5_5", L"a_zasvetoverlay6_3", L"a_zasvet5_6"},
    {L"a_zasvetoverlay7_1", L"a_zasvet6_1", L"a_zasvetoverlay7_2", L"a_zasvet6_2", L"a_zasvetoverlay7_3",
     L"a_zasvet6_3", L"a_zasvetoverlay7_4", L"a_zasvetoverlay7_5", L"a_zasvet6_4", L"a_zasvetoverlay7_6",
     L"a_zasvet6_5", L"a_zasvetoverlay7_7"},
    {L"a_zasvetoverlay8_1", L"a_zasvet7_1", L"a_zasvetoverlay8_2", L"a_zasvet7_2", L"a_zasvetoverlay8_3",
     L"a_zasvet7_3", L"a_zasvetoverlay8_4", L"a_zasvetoverlay8_5", L"a_zasvet7_4", L"a_zasvetoverlay8_6",
     L"a_zasvetoverlay8_7", L"a_zasvet7_5", L"a_zasvet7_6"},
    {L"a_zasvetoverlay9_1", L"a_zasvet8_1", L"a_zasvetoverlay9_5", L"a_zasvet8_4", L"a_zasvetoverlay9_2",
     L"a_zasvet8_2", L"a_zasvetoverlay9_3", L"a_zasvet8_3", L"a_zasvetoverlay9_4", L"a_zasvet8_5",
     L"a_zasvetoverlay9_6", L"a_zasvetoverlay9_7", L"a_zasvet8_6"},
    {L"a_zasvetoverlay10_2", L"a_zasvet9_1", L"a_zasvetoverlay10_1", L"a_zasvet9_2", L"a_zasvetoverlay10_3",
     L"a_zasvet9_3", L"a_zasvetoverlay10_4", L"a_zasvetoverlay10_5", L"a_zasvet9_4"},
    {L"a_zasvetoverlay11_1", L"a_zasvet10_2", L"a_zasvetoverlay11_3", L"a_zasvet10_3", L"a_zasvetoverlay11_4"},
    {L"a_zasvetoverlay12_1", L"a_zasvet11_1", L"a_zasvetoverlay12_2", L"a_zasvet11_2", L"a_zasvetoverlay12_3",
     L"a_zasvet11_3", L"a_zasvetoverlay12_4", L"a_zasvet11_4", L"a_zasvetoverlay12_5"},
    {L"a_zasvetoverlay13_1", L"a_zasvet12_1", L"a_zasvetoverlay13_2", L"a_zasvet12_2", L"a_zasvetoverlay13_3",
     L"a_zasvet12_3", L"a_zasvetoverlay13_5", L"a_zasvetoverlay13_4", L"a_zasvet12_4"},
    {L"a_zasvetoverlay14_1", L"a_zasvet13_1", L"a_zasvetoverlay14_2", L"a_zasvet13_2", L"a_zasvetoverlay14_3",
     L"a_zasvet13_3", L"a_zasvetoverlay14_5", L"a_zasvetoverlay14_4", L"a_zasvet13_4"},
    {L"a_zasvetoverlay15_1", L"a_zasvet14_3", L"a_zasvetoverlay15_2", L"a_zasvet14_2", L"a_zasvetoverlay15_3",
     L"a_zasvet14_1", L"a_zasvetoverlay15_4"},
}};

void CLevel_e8B40_mg::SCell::SetCellPosition(const qorgame::Vec3f& at)
{
    PlaceIfAny(m_pModel, at);
    PlaceIfAny(m_pPick, at);
}

qorgame::Vec3f CLevel_e8B40_mg::SCell::GetCellPosition() const
{
    return m_pModel != nullptr ? m_pModel->GetPosition3D() : qorgame::Vec3f(0.0f, 0.0f, 0.0f);
}

void CLevel_e8B40_mg::SCell::ApplyBrightness()
{
    for (CROLuchi* light : m_arLights)
    {
        light->SetAlpha(m_fBright);
    }
}

void CLevel_e8B40_mg::SSword::SetValue(float value)
{
    m_fValue = value;
    if (m_pModel)
    {
        m_pModel->SetPosition3D(qorgame::Lerp(m_vHidden, m_vShown, value));
    }
}

CLevel_e8B40_mg::CLevel_e8B40_mg() : CMiniGameLevel(kRow, kFit) {}

CLevel_e8B40_mg::~CLevel_e8B40_mg()
{
    m_arSwords.clear();
    m_arCells.clear();
    m_arRays.clear();
}

qorgame::Vec3f CLevel_e8B40_mg::GridPoint(int32_t cell) const
{
    const int32_t col = cell % m_iCols;
    const int32_t row = cell / m_iCols;
    return qorgame::Vec3f(m_vBoardStart.x + static_cast<float>(col) * m_vStep.x, m_vBoardStart.y,
                          m_vBoardStart.z + static_cast<float>(row) * m_vStep.z);
}

qorgame::Vec3f CLevel_e8B40_mg::CellOffset(int32_t cell)
{
    if (cell >= 0 && cell <= 4)
    {
        return qorgame::Vec3f(0.0f, 0.0f, -3.0f);
    }
    if (cell == 5 || cell == 6)
    {
        return qorgame::Vec3f(1.0f, 0.0f, 0.0f);
    }
    if (cell == 10)
    {
        return qorgame::Vec3f(1.0f, 0.0f, 3.0f);
    }
    if (cell >= 11 && cell <= 14)
    {
        return qorgame::Vec3f(0.0f, 0.0f, 3.0f);
    }
    return qorgame::Vec3f(0.0f, 0.0f, 0.0f);
}

void CLevel_e8B40_mg::ClearFlags()
{
    m_iSword = -1;
    m_iHover = -1;
    m_iRay = -1;
    m_Phase = EPhase::Idle;
    m_fProgress = 0.0f;
}

void CLevel_e8B40_mg::OnBackStart()
{
    ClearFlags();
    m_board.Reset();
    BuildBoard();
    SetAnchors({L"back", L"s_mebel"}, EAnchorMatch::Folded, true);
    FitForTapMove();
}

void CLevel_e8B40_mg::BuildBoard()
{
    m_vBoardStart = qorgame::Vec3f(-509.0f, 0.0f, 306.0f);
    m_vBoardEnd = qorgame::Vec3f(479.0f, 0.0f, -188.0f);
    m_vStep = qorgame::Vec3f((m_vBoardEnd.x - m_vBoardStart.x) / static_cast<float>(m_iCols - 1), 0.0f,
                             (m_vBoardEnd.z - m_vBoardStart.z) / static_cast<float>(m_iRows - 1));

    m_arSwords.assign(SLightPathBoard::kSwords, SSword());
    for (size_t s = 0; s < m_arSwords.size(); ++s)
    {
        SSword& sword = m_arSwords[s];
        sword.m_vHidden = kSwordPlaces[s].hidden;
        sword.m_vShown = kSwordPlaces[s].shown;
        auto model = std::make_shared<qorgame::CStaticObject3D>();
        if (model->LoadModel(kModelFile, kSwordModel, kModelFlags))
        {
            model->SetRender2D(false);
            sword.m_pModel = TrackOwnPiece(model);
        }
        sword.SetValue(0.0f);
    }
    for (size_t s = 0; s < m_arSwords.size(); ++s)
    {
        if (m_arSwords[s].m_pModel && kSwordPlaces[s].turned)
        {
            m_arSwords[s].m_pModel->SetAngleAxisY(kSwordPlaces[s].turn);
        }
    }

    m_arCells.assign(SLightPathBoard::kCells, SCell());
    for (int32_t i = 0; i < SLightPathBoard::kCells; ++i)
    {
        SCell& cell = m_arCells[static_cast<size_t>(i)];
        const int32_t number = i + 1;
        cell.m_iCol = i % m_iCols;
        cell.m_iRow = i / m_iCols;
        cell.m_pModel = GetModel(FormatName(number < 10 ? L"s_fishka%.1i" : L"s_fishka%.2i", number));
        cell.m_pPick = GetTriangle(FormatName(number < 10 ? L"t_fishka%.1i" : L"t_fishka%.2i", number));
        cell.SetCellPosition(GridPoint(i));
        cell.m_arLights.clear();
        cell.m_fBright = 0.0f;
    }

    m_arRays.assign(SLightPathBoard::kLinks, SRay());
    for (int32_t r = 0; r < SLightPathBoard::kLinks; ++r)
    {
        SRay& ray = m_arRays[static_cast<size_t>(r)];
        const auto& ends = SLightPathBoard::kLinkCells[static_cast<size_t>(r)];
        auto model = std::make_shared<qorgame::CStaticObject3D>();
        if (model->LoadModel(kModelFile, kRayModel, kModelFlags))
        {
            model->SetRender2D(false);
            model->SetPosition3D(qorgame::Vec3f(kRayParkX, 0.0f, 0.0f));
            model->SetScale(0.0f, 1.0f, 1.0f);
            ray.m_pModel = TrackOwnPiece(model);
        }
        const qorgame::Vec3f a = m_arCells[static_cast<size_t>(ends[0])].GetCellPosition();
        const qorgame::Vec3f b = m_arCells[static_cast<size_t>(ends[1])].GetCellPosition();
        ray.m_fLength = qorgame::VectorLength(qorgame::Sub(b, a));
        ray.m_fProgress = 0.0f;
    }

    m_board.Reset();

    for (int32_t i = 0; i < SLightPathBoard::kCells; ++i)
    {
        SCell& cell = m_arCells[static_cast<size_t>(i)];
        cell.m_arLights.clear();
        // A light the scene lacks is left out, so it is skipped whenever brightness is applied.
        for (const wchar_t* name : kCellLights[static_cast<size_t>(i)])
        {
            if (CROLuchi* light = GetObject<CROLuchi>(name))
            {
                cell.m_arLights.push_back(light);
            }
        }
        cell.m_fBright = 0.0f;
        cell.ApplyBrightness();
    }
    for (int32_t i = 0; i < SLightPathBoard::kCells; ++i)
    {
        SCell& cell = m_arCells[static_cast<size_t>(i)];
        cell.SetCellPosition(qorgame::Add(cell.GetCellPosition(), CellOffset(i)));
    }
}

void CLevel_e8B40_mg::ResetBoard()
{
    PlaySound(L"b40mg_reset");
    ClearFlags();
    for (SSword& sword : m_arSwords)
    {
        sword.SetValue(0.0f);
    }
    for (SCell& cell : m_arCells)
    {
        cell.m_fBright = 0.0f;
        cell.ApplyBrightness();
    }
    for (SRay& ray : m_arRays)
    {
        ray.m_fProgress = 0.0f;
        if (ray.m_pModel)
        {
            ray.m_pModel->SetScale(0.0f, 1.0f, 1.0f);
            ray.m_pModel->SetAlpha(1.0f);
        }
    }
    m_board.Reset();
    if (!m_arCells.empty())
    {
        m_arCells[0].m_fBright = 1.0f;
        m_arCells[0].ApplyBrightness();
    }
}

void CLevel_e8B40_mg::OnReload()
{
    ResetBoard();
}

void CLevel_e8B40_mg::OnSkip()
{
    PlaySound(L"b40mg_skip");
    m_fProgress = 0.0f;
    m_Phase = EPhase::Skipping;
    AddReplayId();
}

void CLevel_e8B40_mg::UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor)
{
    if (m_arCells.empty())
    {
        return;
    }
    if (cursor == nullptr)
    {
        UpdateCellBrightness(seconds);
        return;
    }
    m_iHover = -1;
    if (m_Phase == EPhase::Skipping)
    {
        UpdateSkip(seconds);
        return;
    }
    if (!IsPlayOpen())
    {
        return;
    }
    if (m_Phase == EPhase::Failing)
    {
        UpdateFailure(seconds);
    }
    else if (m_Phase == EPhase::SwordMoving)
    {
        UpdateSwordStep(seconds);
    }
    else if (m_Phase == EPhase::RayGrowing)
    {
        UpdateRayGrowth(seconds);
    }
    else
    {
        ClickTest(cursor);
    }
    if (m_Phase != EPhase::RayGrowing && m_Phase != EPhase::Failing)
    {
        UpdateCellBrightness(seconds);
    }
}

void CLevel_e8B40_mg::ClickTest(qorgame::CMouseCursor* cursor)
{
    const qorgame::Vec3f at = CursorScenePoint(cursor);
    for (int32_t i = 0; i < SLightPathBoard::kCells; ++i)
    {
        const SCell& cell = m_arCells[static_cast<size_t>(i)];
        if (!m_board.available[static_cast<size_t>(i)] || cell.m_pPick == nullptr ||
            !cell.m_pPick->PickOrthoPointY(at, 0))
        {
            continue;
        }
        m_iHover = i;
        ShowClickCursor(cursor);
        if (IsClick() && m_board.MoveTo(i))
        {
            StartMove();
        }
        return;
    }
}

void CLevel_e8B40_mg::StartMove()
{
    PlaySound(L"b40mg_nazhimaem_strelku");
    m_iRay = SLightPathBoard::LinkBetween(m_board.prev, m_board.current);
    if (m_iRay >= 0)
    {
        SRay& ray = m_arRays[static_cast<size_t>(m_iRay)];
        if (ray.m_pModel)
        {
            const qorgame::Vec3f p = m_arCells[static_cast<size_t>(m_board.prev)].GetCellPosition();
            const qorgame::Vec3f c = m_arCells[static_cast<size_t>(m_board.current)].GetCellPosition();
            // The ray runs along its model's x axis: the direction handed over is the way from the new cell back to
            // the previous one turned a quarter about y, which puts x on the way from the previous cell to the new.
            const float x = p.x - c.x;
            const float z = p.z - c.z;
            const float a = -kLightPi / 2.0f;
            ray.m_pModel->SetDirection3D(
                qorgame::Vec3f(x * std::cos(a) - z * std::sin(a), p.y - c.y, x * std::sin(a) + z * std::cos(a)));
            ray.m_pModel->SetPosition3D(p);
        }
    }
    m_Phase = EPhase::RayGrowing;
    m_fProgress = 0.0f;
}

void CLevel_e8B40_mg::UpdateRayGrowth(float dt)
{
    SCell& prev = m_arCells[static_cast<size_t>(m_board.prev)];
    SRay* ray = m_iRay >= 0 ? &m_arRays[static_cast<size_t>(m_iRay)] : nullptr;
    m_fProgress += kRayRate * dt;
    if (m_fProgress < 1.0f)
    {
        if (ray != nullptr)
        {
            ray->m_fProgress = m_fProgress;
            if (ray->m_pModel)
            {
                ray->m_pModel->SetScale(m_fProgress * ray->m_fLength, 1.0f, 1.0f);
            }
        }
        prev.m_fBright = kPrevBright + (1.0f - kPrevBright) * (1.0f - m_fProgress);
        prev.ApplyBrightness();
        return;
    }
    prev.m_fBright = kPrevBright;
    prev.ApplyBrightness();
    if (ray != nullptr)
    {
        ray->m_fProgress = 1.0f;
        if (ray->m_pModel)
        {
            ray->m_pModel->SetScale(ray->m_fLength, 1.0f, 1.0f);
        }
    }
    m_iSword = m_board.UseLink(m_iRay);
    m_Phase = EPhase::Idle;
    if (m_iSword < 0)
    {
        CheckAfterMove();
        return;
    }
    PlaySound(L"b40mg_lovushki_vylazyat");
    m_Phase = EPhase::SwordMoving;
    m_fProgress = 0.0f;
}

void CLevel_e8B40_mg::UpdateSwordStep(float dt)
{
    if (m_iSword < 0 || m_iSword >= static_cast<int32_t>(m_arSwords.size()))
    {
        m_Phase = EPhase::Idle;
        CheckAfterMove();
        return;
    }
    SSword& sword = m_arSwords[static_cast<size_t>(m_iSword)];
    m_fProgress += kSwordRate * dt;
    if (m_fProgress < 1.0f)
    {
        sword.SetValue(m_fProgress);
        return;
    }
    sword.SetValue(1.0f);
    m_board.BlockSword(m_iSword);
    m_Phase = EPhase::Idle;
    CheckAfterMove();
    m_fProgress = 0.0f;
}

void CLevel_e8B40_mg::CheckAfterMove()
{
    const bool any = m_board.UpdateAvailable();
    if (m_board.AllVisited())
    {
        AddReplayId();
        // Clicks are still taken while the value stays 1, and every later move finds all cells lit: the latch runs
        // the win action once per start.
        RunWinAction();
        m_Phase = EPhase::Won;
        return;
    }
    m_fProgress = 0.0f;
    if (!any)
    {
        PlaySound(L"b40mg_lovushki_vylazyat");
        m_Phase = EPhase::Failing;
    }
}

void CLevel_e8B40_mg::UpdateFailure(float dt)
{
    m_fProgress += dt;
    if (m_fProgress < 1.0f)
    {
        const float step = kFlashRate * dt;
        for (size_t i = 0; i < m_arCells.size(); ++i)
        {
            SCell& cell = m_arCells[i];
            if (m_fProgress < 0.5f)
            {
                cell.m_fBright = qorgame::StepUp(cell.m_fBright, 1.0f, step);
            }
            else if (i != 0)
            {
                cell.m_fBright = qorgame::StepDown(cell.m_fBright, 0.0f, step);
            }
            cell.ApplyBrightness();
        }
        for (SRay& ray : m_arRays)
        {
            if (ray.m_pModel)
            {
                ray.m_pModel->SetAlpha(qorgame::StepDown(ray.m_pModel->GetAlpha(), 0.0f, kFadeRate * dt));
            }
        }
        for (SSword& sword : m_arSwords)
        {
            sword.SetValue(qorgame::StepDown(sword.m_fValue, 0.0f, kFadeRate * dt));
        }
        return;
    }
    for (SRay& ray : m_arRays)
    {
        SetAlphaIfAny(ray.m_pModel, 0.0f);
    }
    for (SSword& sword : m_arSwords)
    {
        sword.SetValue(0.0f);
    }
    ResetBoard();
}

void CLevel_e8B40_mg::UpdateCellBrightness(float dt)
{
    const float step = kBrightRate * dt;
    const bool touch = IsTouch();
    for (int32_t i = 0; i < static_cast<int32_t>(m_arCells.size()); ++i)
    {
        SCell& cell = m_arCells[static_cast<size_t>(i)];
        if (i == m_board.current)
        {
            cell.m_fBright = qorgame::StepUp(cell.m_fBright, 1.0f, step);
        }
        else if (m_board.visited[static_cast<size_t>(i)])
        {
            cell.m_fBright = qorgame::StepToward(cell.m_fBright, kVisitedBright, step);
        }
        else if (i == m_iHover && !touch)
        {
            cell.m_fBright =
                cell.m_fBright < kHoverBright ? qorgame::StepUp(cell.m_fBright, kHoverBright, step) : cell.m_fBright;
        }
        else
        {
            cell.m_fBright = qorgame::StepDown(cell.m_fBright, 0.0f, step);
        }
        cell.ApplyBrightness();
    }
}

void CLevel_e8B40_mg::UpdateSkip(float dt)
{
    m_fProgress += kSkipRate * dt;
    const bool done = m_fProgress >= 1.0f;
    const float step = kSkipRate * dt;
    for (SCell& cell : m_arCells)
    {
        cell.m_fBright = done ? 1.0f : qorgame::StepUp(cell.m_fBright, 1.0f, step);
        cell.ApplyBrightness();
    }
    for (SRay& ray : m_arRays)
    {
        SetAlphaIfAny(ray.m_pModel, done ? 0.0f : 1.0f - m_fProgress);
    }
    for (SSword& sword : m_arSwords)
    {
        sword.SetValue(done ? 1.0f : qorgame::StepUp(sword.m_fValue, 1.0f, step));
    }
}

void CLevel_e8B40_mg::RenderAnchor(const SBackObject& record, size_t anchor)
{
    if (anchor == 1)
    {
        for (SCell& cell : m_arCells)
        {
            if (cell.m_pModel != nullptr)
            {
                cell.m_pModel->RenderAsOverlay(cell.m_fBright / 6.0f);
                cell.m_pModel->RenderColor(SRGBColor(1.0f, 0.0f, 0.0f, cell.m_fBright / 3.0f));
            }
        }
        DrawRecord(record);
        return;
    }
    DrawRecord(record);
    // The swords wait, and slide out, past the edges of the board's picture: what lies beyond it would show in the
    // black bands of a screen taller than the picture, so the board's own models keep inside the picture.
    const CSceneClip clip(dynamic_cast<qorgame::CBaseGeometryObject*>(record.m_pModel));
    for (SRay& ray : m_arRays)
    {
        RenderIfAny(ray.m_pModel);
    }
    for (SSword& sword : m_arSwords)
    {
        RenderIfAny(sword.m_pModel);
    }
}

void CLevel_e8B40_mg::ForgetSceneObjects()
{
    for (SCell& cell : m_arCells)
    {
        cell.m_pModel = nullptr;
        cell.m_pPick = nullptr;
        cell.m_arLights.clear();
    }
}
