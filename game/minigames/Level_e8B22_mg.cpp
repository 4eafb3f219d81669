// The flickering stars of back 22: the stars' models, zones and curves, input, the reset script, the flicker, drawing.
#include "minigames/Level_e8B22_mg.h"

#include <algorithm>
#include <array>
#include <optional>

#include "objects/GeometryMath.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "scene/BackObject.h"
#include "scene/SceneLinks.h"

CLevel_e8B22_mg::CLevel_e8B22_mg() : CMiniGameLevel(kRow, kFit), m_stars(SFlickerStarsBoard::kStars) {}

CLevel_e8B22_mg::~CLevel_e8B22_mg() = default;

void CLevel_e8B22_mg::InitBoard()
{
    m_hoverStar = -1;
    m_scrambling = false;
    m_cursorPos = qorgame::Vec3f(0.0f, 0.0f, 0.0f);
    m_stars.assign(SFlickerStarsBoard::kStars, SStar());
    m_Board = SFlickerStarsBoard();
    m_noteZone = GetTriangle(L"tm_e8b22zapiska_litl");
    for (int32_t i = 0; i < SFlickerStarsBoard::kStars; ++i)
    {
        SStar& star = m_stars[static_cast<size_t>(i)];
        star.m_curve = std::make_shared<qorgame::CPPValueCurve>();
        qorgame::CPPValueCurve::SKey key;
        key.duration.SetRange(kMinKeySeconds, kMaxKeySeconds, true);
        key.value.SetRange(kMinFlicker, kMaxFlicker, true);
        key.inter = 1;
        star.m_curve->AddKey(key);
        star.m_curve->SetRepeatCount(-1);
        star.m_slot = star.m_curve->Start();
        // Loaded white first, then blue, red and gold.
        for (int32_t colour : {SFlickerStarsBoard::kWhite, SFlickerStarsBoard::kBlue, SFlickerStarsBoard::kRed,
                               SFlickerStarsBoard::kGold})
        {
            auto model = std::make_shared<qorgame::CStaticObject3D>();
            if (model->LoadModel(kModelFile, kColourModels[static_cast<size_t>(colour)], 0x10009))
            {
                model->SetRender2D(false);
                star.m_models[static_cast<size_t>(colour)] = TrackOwnPiece(model);
            }
        }
        star.m_zone = GetTriangle(FormatName(L"tm_e8b22mgtoshka%d", i + 1));
        for (int32_t colour = SFlickerStarsBoard::kColours - 1; colour >= 0; --colour)
        {
            if (SFlickerStarsBoard::kAllowed[static_cast<size_t>(i)][static_cast<size_t>(colour)])
            {
                m_Board.colours[static_cast<size_t>(i)] = colour;
            }
            else
            {
                star.m_models[static_cast<size_t>(colour)].reset();
            }
            m_Board.loaded[static_cast<size_t>(i)][static_cast<size_t>(colour)] =
                star.m_models[static_cast<size_t>(colour)] != nullptr;
        }
        if (star.m_zone != nullptr)
        {
            const qorgame::Vec3f at = star.m_zone->GetPosition3D();
            star.m_position = qorgame::Vec3f(at.x, 0.0f, at.z);
        }
        for (const auto& model : star.m_models)
        {
            PlaceIfAny(model, star.m_position);
        }
        PlaceIfAny(star.m_zone, star.m_position);
    }
}

void CLevel_e8B22_mg::ResetGame()
{
    m_hoverStar = -1;
    m_scrambling = true;
    m_cursorPos = qorgame::Vec3f(0.0f, 0.0f, 0.0f);
    for (SStar& star : m_stars)
    {
        star.m_highlight = 0.0f;
    }
    m_Board.Reset(
        [this](int32_t star)
        {
            m_hoverStar = star;
            CheckWin();
            m_stars[static_cast<size_t>(star)].m_highlight = 0.0f;
        });
    m_scrambling = false;
}

void CLevel_e8B22_mg::ForgetSceneObjects()
{
    m_noteZone = nullptr;
    for (SStar& star : m_stars)
    {
        star.m_zone = nullptr;
    }
}

void CLevel_e8B22_mg::OnBackStart()
{
    InitBoard();
    ResetGame();
    FitForTapMove();
    SetAnchors({kAnchor}, EAnchorMatch::Exact, true);
    if (GetGatingValue() == 3)
    {
        ShowSolved();
    }
}

void CLevel_e8B22_mg::OnSkip()
{
    ShowSolved();
}

void CLevel_e8B22_mg::ShowSolved()
{
    LatchWin();
    for (SStar& star : m_stars)
    {
        star.m_highlight = 0.0f;
    }
}

void CLevel_e8B22_mg::OnReload()
{
    if (IsWinLatched())
    {
        return;
    }
    PlaySound(L"b22mg_reset");
    ResetGame();
}

bool CLevel_e8B22_mg::InputOpen()
{
    if (IsWinLatched() || GetLogicValue(L"find", L"open_manuskript_e8b22mg") == 1 ||
        GetLogicValue(L"find", L"open_zapiska_e8b22mg") == 1 || GetCurrentEvent() == 3)
    {
        return false;
    }
    CScenePanelLink* panel = GetSceneGamePanel();
    return panel != nullptr && panel->IsHandEmpty();
}

void CLevel_e8B22_mg::UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor)
{
    if (cursor == nullptr)
    {
        return;
    }
    if (InputOpen())
    {
        UpdateInput(cursor, seconds);
    }
    UpdateFlicker(seconds);
}

int32_t CLevel_e8B22_mg::UpdateWhileCovered(float seconds, qorgame::CMouseCursor* cursor)
{
    UpdateFlicker(seconds);
    return CMiniGameLevel::UpdateWhileCovered(seconds, cursor);
}

void CLevel_e8B22_mg::UpdateFlicker(float seconds)
{
    for (SStar& star : m_stars)
    {
        qorgame::CPPValueCurve* curve = star.m_curve.get();
        if (curve == nullptr)
        {
            continue;
        }
        if (curve->HasKeys() && !curve->IsRunOut(star.m_slot))
        {
            curve->Push(star.m_slot, seconds);
        }
        if (curve->Update(star.m_slot) != -1)
        {
            star.m_flicker = curve->GetValue(0);
        }
    }
}

void CLevel_e8B22_mg::StepStar(int32_t star, bool sound)
{
    SStar& s = m_stars[static_cast<size_t>(star)];
    s.m_highlight = IsTouch() ? 0.0f : kMaxHighlight;
    m_Board.Step(star);
    CheckWin();
    if (sound)
    {
        PlaySound(L"b22mg_klik_po_ogonku");
    }
}

void CLevel_e8B22_mg::UpdateInput(qorgame::CMouseCursor* cursor, float seconds)
{
    m_cursorPos = CursorScenePoint(cursor);
    m_cursorPos.y = 0.0f;
    m_hoverStar = -1;
    float best = 100000000.0f;
    for (int32_t i = 0; i < SFlickerStarsBoard::kStars; ++i)
    {
        const SStar& star = m_stars[static_cast<size_t>(i)];
        if (star.m_zone == nullptr || !star.m_zone->PickOrthoPointY(m_cursorPos, 0))
        {
            continue;
        }
        const qorgame::Vec3f at = star.m_zone->GetPosition3D();
        const float dx = at.x - m_cursorPos.x;
        const float dz = at.z - m_cursorPos.z;
        const float d = dx * dx + dz * dz;
        if (d < best)
        {
            best = d;
            m_hoverStar = i;
        }
    }
    const bool touch = IsTouch();
    if (m_hoverStar >= 0)
    {
        SStar& star = m_stars[static_cast<size_t>(m_hoverStar)];
        if (!touch)
        {
            ShowClickCursor(cursor);
            star.m_highlight = qorgame::StepUp(star.m_highlight, kMaxHighlight, seconds);
        }
        if (IsClick() && IsPlayOpen())
        {
            StepStar(m_hoverStar, true);
        }
    }
    else if (m_noteZone != nullptr && IsPlayOpen() && m_noteZone->PickOrthoPointY(m_cursorPos, 0))
    {
        if (!touch)
        {
            ShowClickCursor(cursor);
        }
        if (IsClick())
        {
            RunActionPr(L"del_mouse_e8b22zapiska_litl", 0, nullptr, 0xFFFFFFFFu, nullptr);
        }
    }
    for (int32_t i = 0; i < SFlickerStarsBoard::kStars; ++i)
    {
        if (i != m_hoverStar)
        {
            SStar& star = m_stars[static_cast<size_t>(i)];
            star.m_highlight = qorgame::StepDown(star.m_highlight, 0.0f, 2.0f * seconds);
        }
    }
}

void CLevel_e8B22_mg::CheckWin()
{
    if (!m_Board.IsSolved())
    {
        return;
    }
    RunWinAction();
}

void CLevel_e8B22_mg::RenderAnchor(const SBackObject& record, size_t anchor)
{
    for (int32_t i = 0; i < SFlickerStarsBoard::kStars; ++i)
    {
        const SStar& star = m_stars[static_cast<size_t>(i)];
        const auto& model = star.m_models[static_cast<size_t>(m_Board.colours[static_cast<size_t>(i)])];
        if (model == nullptr)
        {
            continue;
        }
        model->SetAlpha(star.m_flicker);
        model->Render();
        model->RenderAsOverlay(star.m_flicker * star.m_highlight);
    }
    DrawRecord(record);
}
