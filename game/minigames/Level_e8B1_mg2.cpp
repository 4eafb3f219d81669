// The coin square of back 1: board build, the two-click swap, the skip, the drawers, lights and glows, and drawing.
#include "minigames/Level_e8B1_mg2.h"

#include <algorithm>
#include <cmath>

#include "objects/GeometryMath.h"
#include "objects/MouseCursor.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "scene/BackObject.h"

CLevel_e8B1_mg2::CLevel_e8B1_mg2() : CMiniGameLevel(kRow, kFit) {}

CLevel_e8B1_mg2::~CLevel_e8B1_mg2() = default;

std::wstring CLevel_e8B1_mg2::SlotZoneName(int32_t slot)
{
    const std::array<int32_t, 2>& zone = SCoinSquareBoard::kSlotZones[slot];
    return FormatName(L"t_%ls_%.2d", SCoinSquareBoard::kMetals[zone[0]], zone[1]);
}

std::wstring CLevel_e8B1_mg2::CoinModelName(int32_t coin)
{
    return FormatName(L"s_moneta%ls%.1d", SCoinSquareBoard::kColourWords[SCoinSquareBoard::ColourOf(coin)],
                      SCoinSquareBoard::kValues[SCoinSquareBoard::ValueIndexOf(coin)]);
}

void CLevel_e8B1_mg2::OnBackStart()
{
    FitForTapMove();
    InitBoard();
    SetAnchors({L"back"}, EAnchorMatch::Folded, true);
}

void CLevel_e8B1_mg2::InitBoard()
{
    m_skipping = false;
    m_swapping = false;
    m_coins.assign(SCoinSquareBoard::kCoins, SCoin());
    m_slotZones.assign(SCoinSquareBoard::kCoins, nullptr);
    for (int32_t slot = 0; slot < SCoinSquareBoard::kCoins; ++slot)
    {
        m_slotZones[slot] = GetTriangle(SlotZoneName(slot));
        if (m_slotZones[slot] != nullptr)
        {
            m_coins[SCoinSquareBoard::SolutionCoin(slot)].m_solutionPos = m_slotZones[slot]->GetPosition3D();
        }
    }
    // The glows' names: the violet one lacks the a of the others.
    static constexpr std::array<const wchar_t*, SCoinSquareBoard::kSide> kGlowNames = {
        L"s_selectmonetablue", L"s_selectmonetagreen", L"s_selectmonetviolet", L"s_selectmonetaorange",
        L"s_selectmonetayellow"};
    for (int32_t c = 0; c < SCoinSquareBoard::kCoins; ++c)
    {
        SCoin& coin = m_coins[c];
        coin.m_colour = SCoinSquareBoard::ColourOf(c);
        coin.m_valueIndex = SCoinSquareBoard::ValueIndexOf(c);
        coin.m_model = GetModel(CoinModelName(c));
        auto glow = std::make_shared<qorgame::CStaticObject3D>();
        if (glow->LoadModel(kModelFile, kGlowNames[coin.m_colour], 0x10009))
        {
            glow->SetRender2D(false);
            coin.m_glow = TrackOwnPiece(glow);
        }
        SetRender2DIfAny(coin.m_model, false);
    }
    m_sides.assign(2, SSide());
    for (int32_t d = 0; d < 2; ++d)
    {
        SSide& side = m_sides[d];
        side.m_level[0] = true;
        for (int32_t k = 0; k < 6; ++k)
        {
            const int32_t number = d * 6 + k + 1;
            side.m_levelMarks[k] = GetModel(FormatName(L"s_kanal%.1d", number));
            // There is no level light 11 or 12.
            if (number <= 10)
            {
                side.m_levelLights[k] = GetModel(FormatName(L"a_zasvetkanal%.1d", number));
            }
        }
        for (int32_t k = 0; k < 5; ++k)
        {
            const int32_t number = d * 5 + k + 1;
            side.m_lidsOpen[k] = GetModel(FormatName(L"s_krishkaopen%.1d", number));
            side.m_lidsClosed[k] = GetModel(FormatName(L"s_krishkaclose%.1d", number));
            // There is no first drawer of its own on side 0.
            if (number != 1)
            {
                side.m_boxes[k] = GetModel(FormatName(L"s_yachik%.1d", number));
            }
            side.m_cases[k] = GetModel(FormatName(L"s_mebelyachik%.1d", number));
            side.m_lineLights[k] = GetModel(FormatName(L"a_zasvetsmall%.1d", d == 0 ? k + 1 : 10 - k));
        }
    }
    ResetGame();
}

void CLevel_e8B1_mg2::ResetGame()
{
    m_skipping = false;
    m_swapping = false;
    m_firstCoin = -1;
    m_secondCoin = -1;
    m_firstSlot = -1;
    m_hoverCoin = -1;
    m_swapCount = 0;
    m_progress = 0.0f;
    m_board.Reset();
    for (SCoin& coin : m_coins)
    {
        coin.m_selected = false;
        coin.m_correct = false;
        coin.m_highlight = 0.0f;
        coin.m_glowAlpha = 0.0f;
    }
    for (int32_t slot = 0; slot < SCoinSquareBoard::kCoins && !m_coins.empty(); ++slot)
    {
        if (m_slotZones[slot] != nullptr)
        {
            PlaceCoin(m_board.slotCoins[slot], m_slotZones[slot]->GetPosition3D());
        }
    }
    for (SCoin& coin : m_coins)
    {
        SetAlphaIfAny(coin.m_glow, 0.0f);
    }
    for (SSide& side : m_sides)
    {
        side.m_levelAlpha = {1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
        side.m_level = {true, false, false, false, false, false};
        side.m_drawerOpen = {true, false, false, false, false};
        side.m_drawerAlpha = {};
        side.m_drawerAlpha[0] = {1.0f, 0.0f, 1.0f, 1.0f};
        side.m_lineAlpha = {};
        side.m_lineCorrect = {};
        for (int32_t k = 0; k < 6; ++k)
        {
            SetAlphaIfAny(side.m_levelMarks[k], side.m_levelAlpha[k]);
            SetAlphaIfAny(side.m_levelLights[k], side.m_levelAlpha[k]);
        }
        for (int32_t k = 0; k < 5; ++k)
        {
            SetAlphaIfAny(side.m_lineLights[k], 0.0f);
            SetAlphaIfAny(side.m_lidsClosed[k], side.m_drawerAlpha[k][0]);
            SetAlphaIfAny(side.m_lidsOpen[k], side.m_drawerAlpha[k][1]);
            SetAlphaIfAny(side.m_boxes[k], side.m_drawerAlpha[k][2]);
        }
    }
    EvaluateCoins();
}

void CLevel_e8B1_mg2::EvaluateCoins()
{
    m_board.Evaluate();
    for (int32_t c = 0; c < SCoinSquareBoard::kCoins && !m_coins.empty(); ++c)
    {
        m_coins[c].m_correct = m_board.correct[c];
    }
    CheckLines();
}

void CLevel_e8B1_mg2::CheckLines()
{
    if (m_sides.size() < 2)
    {
        return;
    }
    for (SSide& side : m_sides)
    {
        side.m_drawerOpen = {true, false, false, false, false};
    }
    int32_t rows = 0;
    int32_t columns = 0;
    for (int32_t k = 0; k < SCoinSquareBoard::kSide; ++k)
    {
        const bool row = m_board.RowCorrect(k);
        const bool column = m_board.ColumnCorrect(k);
        m_sides[0].m_lineCorrect[k] = row;
        m_sides[1].m_lineCorrect[k] = column;
        // The correct rows open the drawers of the columns' side, and the reverse.
        if (row && ++rows < SCoinSquareBoard::kSide)
        {
            m_sides[1].m_drawerOpen[rows] = true;
            PlaySound(L"b1mg2_yaschichek_otkrylsya");
        }
        if (column && ++columns < SCoinSquareBoard::kSide)
        {
            m_sides[0].m_drawerOpen[columns] = true;
            PlaySound(L"b1mg2_yaschichek_otkrylsya");
        }
    }
    for (SSide& side : m_sides)
    {
        side.m_level = {};
    }
    m_sides[0].m_level[rows] = true;
    m_sides[1].m_level[columns] = true;
    // The win action, the replay id and the achievement come once per start, however often a solved square is
    // evaluated again.
    if (m_board.IsSolved() && RunWinAction())
    {
        AddReplayId();
        if (m_swapCount < kAchievementSwaps)
        {
            AddAchievement(kAchievement);
        }
    }
}

qorgame::Vec3f CLevel_e8B1_mg2::CoinPosition(int32_t coin) const
{
    const SCoin& c = m_coins[coin];
    return c.m_model != nullptr ? c.m_model->GetPosition3D() : c.m_to;
}

void CLevel_e8B1_mg2::PlaceCoin(int32_t coin, const qorgame::Vec3f& at)
{
    SCoin& c = m_coins[coin];
    PlaceIfAny(c.m_model, at);
    PlaceIfAny(c.m_glow, at);
}

void CLevel_e8B1_mg2::UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor)
{
    if (cursor == nullptr || m_coins.empty())
    {
        return;
    }
    if (IsPlayOpen())
    {
        if (m_skipping)
        {
            UpdateSkip(seconds);
            UpdateDrawers(seconds);
        }
        else if (m_swapping)
        {
            UpdateSwap(seconds);
        }
        else if (!IsWinLatched())
        {
            UpdateInput(cursor);
        }
    }
    UpdateDrawers(seconds);
    const bool touch = IsTouch();
    const float step = 2.0f * seconds;
    for (int32_t c = 0; c < SCoinSquareBoard::kCoins; ++c)
    {
        SCoin& coin = m_coins[c];
        if (coin.m_selected || (c == m_hoverCoin && !touch))
        {
            coin.m_highlight = qorgame::StepUpLoose(coin.m_highlight, kHighlightMax, step);
        }
        else
        {
            coin.m_highlight = qorgame::StepDown(coin.m_highlight, 0.0f, step);
        }
        if (coin.m_correct)
        {
            coin.m_glowAlpha = qorgame::StepUpLoose(coin.m_glowAlpha, 1.0f, step);
        }
        else
        {
            coin.m_glowAlpha = qorgame::StepDown(coin.m_glowAlpha, 0.0f, step);
        }
        SetAlphaIfAny(coin.m_glow, std::min(coin.m_glowAlpha, 1.0f));
    }
    UpdateLights(seconds);
}

void CLevel_e8B1_mg2::UpdateInput(qorgame::CMouseCursor* cursor)
{
    m_hoverCoin = -1;
    const qorgame::Vec3f at = CursorScenePoint(cursor);
    for (int32_t slot = 0; slot < SCoinSquareBoard::kCoins; ++slot)
    {
        qorgame::CTriangleObject3D* zone = m_slotZones[slot];
        if (zone == nullptr || !zone->PickOrthoPointY(at, 0))
        {
            continue;
        }
        const int32_t coin = m_board.slotCoins[slot];
        m_hoverCoin = coin;
        if (!IsTouch())
        {
            ShowClickCursor(cursor);
        }
        if (!IsClick())
        {
            continue;
        }
        m_coins[coin].m_selected = true;
        if (m_firstCoin < 0)
        {
            PlaySound(L"b1mg2_vydelyaem");
            m_firstSlot = slot;
            m_firstCoin = coin;
            return;
        }
        m_secondCoin = coin;
        if (coin == m_firstCoin)
        {
            PlaySound(L"b1mg2_snimaem_vydelenie");
            m_firstCoin = -1;
            m_secondCoin = -1;
            m_firstSlot = -1;
            for (SCoin& c : m_coins)
            {
                c.m_selected = false;
            }
            return;
        }
        PlaySound(L"b1mg2_menyaem");
        m_progress = 0.0f;
        m_swapping = true;
        SCoin& first = m_coins[m_firstCoin];
        SCoin& second = m_coins[coin];
        first.m_from = CoinPosition(m_firstCoin);
        second.m_from = CoinPosition(coin);
        first.m_to = second.m_from;
        second.m_to = first.m_from;
        m_board.Swap(m_firstSlot, slot);
        return;
    }
}

void CLevel_e8B1_mg2::UpdateSwap(float seconds)
{
    m_progress += kSwapRate * seconds;
    if (m_progress < 1.0f)
    {
        const float t = m_progress;
        for (const int32_t c : {m_firstCoin, m_secondCoin})
        {
            const SCoin& coin = m_coins[c];
            const qorgame::Vec3f d = qorgame::Sub(coin.m_to, coin.m_from);
            qorgame::Vec3f at(coin.m_from.x + d.x * t, coin.m_from.y + d.y * t, coin.m_from.z + d.z * t);
            at.z += (t - t * t) * qorgame::VectorLength(d) * kSwapHop;
            PlaceCoin(c, at);
        }
        return;
    }
    PlaceCoin(m_firstCoin, m_coins[m_firstCoin].m_to);
    PlaceCoin(m_secondCoin, m_coins[m_secondCoin].m_to);
    m_swapping = false;
    m_progress = 0.0f;
    m_firstCoin = -1;
    m_secondCoin = -1;
    m_firstSlot = -1;
    for (SCoin& c : m_coins)
    {
        c.m_selected = false;
    }
    ++m_swapCount;
    EvaluateCoins();
}

void CLevel_e8B1_mg2::OnSkip()
{
    PlaySound(L"b1mg2_skip");
    if (m_coins.empty())
    {
        AddReplayId();
        return;
    }
    m_skipping = true;
    for (int32_t c = 0; c < SCoinSquareBoard::kCoins; ++c)
    {
        SCoin& coin = m_coins[c];
        if (coin.m_model != nullptr)
        {
            coin.m_from = coin.m_model->GetPosition3D();
        }
        coin.m_to = coin.m_solutionPos;
        coin.m_correct = false;
    }
    for (SSide& side : m_sides)
    {
        side.m_lineCorrect.fill(true);
        side.m_level = {false, false, false, false, false, true};
        side.m_drawerOpen.fill(true);
    }
    m_progress = 0.0f;
    AddReplayId();
}

void CLevel_e8B1_mg2::UpdateSkip(float seconds)
{
    m_progress += kSkipRate * seconds;
    const float t = m_progress;
    for (int32_t c = 0; c < SCoinSquareBoard::kCoins; ++c)
    {
        SCoin& coin = m_coins[c];
        if (t >= 1.0f)
        {
            PlaceCoin(c, coin.m_to);
            coin.m_correct = true;
            continue;
        }
        if (coin.m_model == nullptr)
        {
            continue;
        }
        const qorgame::Vec3f now = coin.m_model->GetPosition3D();
        if (now.x == coin.m_to.x && now.y == coin.m_to.y && now.z == coin.m_to.z)
        {
            continue;
        }
        const qorgame::Vec3f d = qorgame::Sub(coin.m_to, coin.m_from);
        qorgame::Vec3f at(coin.m_from.x + d.x * t, coin.m_from.y + d.y * t, coin.m_from.z + d.z * t);
        at.z += (t - t * t) * qorgame::VectorLength(d) * kSkipHop;
        PlaceCoin(c, at);
    }
}

void CLevel_e8B1_mg2::OnReload()
{
    PlaySound(L"b1mg2_reset");
    if (!m_coins.empty())
    {
        ResetGame();
    }
}

void CLevel_e8B1_mg2::StepDrawer(DrawerAlpha& a, int32_t k, bool open, bool nextOpen, float step)
{
    if (!open)
    {
        // Closed at once; the case of drawer 1 stays.
        a = {0.0f, 0.0f, 0.0f, k == 1 ? 1.0f : 0.0f};
        return;
    }
    a[2] = qorgame::StepUpLoose(a[2], 1.0f, step);
    a[3] = qorgame::StepUpLoose(a[3], 1.0f, step);
    if (k >= 3 || nextOpen)
    {
        a[0] = 0.0f;
        a[1] = qorgame::StepUpLoose(a[1], 1.0f, step);
    }
    else if (k != 0 && a[0] < 1.0f)
    {
        // The top drawer's lid fades back to closed; its open lid keeps its alpha.
        a[0] += step;
    }
    else
    {
        a[0] = 1.0f;
        a[1] = 0.0f;
    }
}

void CLevel_e8B1_mg2::UpdateDrawers(float seconds)
{
    const float step = 4.0f * seconds;
    for (SSide& side : m_sides)
    {
        for (int32_t k = 0; k < 5; ++k)
        {
            DrawerAlpha& a = side.m_drawerAlpha[k];
            StepDrawer(a, k, side.m_drawerOpen[k], k < 4 && side.m_drawerOpen[k + 1], step);
            SetAlphaIfAny(side.m_lidsClosed[k], std::min(a[0], 1.0f));
            SetAlphaIfAny(side.m_lidsOpen[k], std::min(a[1], 1.0f));
            SetAlphaIfAny(side.m_boxes[k], std::min(a[2], 1.0f));
            SetAlphaIfAny(side.m_cases[k], std::min(a[3], 1.0f));
        }
    }
}

void CLevel_e8B1_mg2::UpdateLights(float seconds)
{
    const float step = 2.0f * seconds;
    for (SSide& side : m_sides)
    {
        for (int32_t k = 0; k < 5; ++k)
        {
            float& a = side.m_lineAlpha[k];
            a = qorgame::FadeLoose(a, side.m_lineCorrect[k], step);
            a = std::clamp(a, 0.0f, 1.0f);
            SetAlphaIfAny(side.m_lineLights[k], a);
        }
        for (int32_t k = 0; k < 6; ++k)
        {
            float& a = side.m_levelAlpha[k];
            a = side.m_level[k] ? qorgame::StepUpLoose(a, 1.0f, step) : qorgame::StepDownLoose(a, 0.0f, 4.0f * seconds);
            a = std::clamp(a, 0.0f, 1.0f);
            SetAlphaIfAny(side.m_levelMarks[k], a);
            SetAlphaIfAny(side.m_levelLights[k], a);
        }
    }
}

void CLevel_e8B1_mg2::RenderCoin(const SCoin& coin)
{
    if (coin.m_model != nullptr)
    {
        coin.m_model->Render();
        coin.m_model->RenderAsOverlay(coin.m_highlight);
    }
    RenderIfAny(coin.m_glow);
}

void CLevel_e8B1_mg2::RenderAnchor(const SBackObject& record, size_t anchor)
{
    DrawRecord(record);
    for (const SCoin& coin : m_coins)
    {
        RenderCoin(coin);
    }
    for (const SSide& side : m_sides)
    {
        for (int32_t k = 0; k < 5; ++k)
        {
            RenderIfAny(side.m_lidsOpen[k]);
            RenderIfAny(side.m_lidsClosed[k]);
            RenderIfAny(side.m_boxes[k]);
        }
    }
    for (const SSide& side : m_sides)
    {
        for (qorgame::CStaticObject3D* model : side.m_cases)
        {
            RenderIfAny(model);
        }
    }
    for (const SSide& side : m_sides)
    {
        for (int32_t k = 0; k < 6; ++k)
        {
            RenderIfAny(side.m_levelMarks[k]);
            RenderIfAny(side.m_levelLights[k]);
        }
    }
    for (const SSide& side : m_sides)
    {
        for (qorgame::CStaticObject3D* model : side.m_lineLights)
        {
            RenderIfAny(model);
        }
    }
    for (const int32_t c : {m_firstCoin, m_secondCoin})
    {
        if (c >= 0 && c < static_cast<int32_t>(m_coins.size()))
        {
            RenderCoin(m_coins[c]);
        }
    }
}

void CLevel_e8B1_mg2::ForgetSceneObjects()
{
    for (SCoin& coin : m_coins)
    {
        coin.m_model = nullptr;
    }
    m_sides.clear();
    std::fill(m_slotZones.begin(), m_slotZones.end(), nullptr);
}
