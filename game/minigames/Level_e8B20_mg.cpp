// The rake and leaf piles of back 20: the board's set-up, the rake following the cursor or gliding to a tap, the
// arrows, strokes and their animation, the cloth taking piles, the skip's jumps, the reload and the drawing.
#include "minigames/Level_e8B20_mg.h"

#include <algorithm>
#include <cmath>

#include "effects/ROLuchi.h"
#include "objects/GeometryMath.h"
#include "objects/MouseCursor.h"
#include "objects/StaticObject3D.h"
#include "scene/BackObject.h"
#include "scene/SceneClip.h"
#include "scene/SceneLinks.h"

namespace
{
// A tween back at rest: progress 0, not running, on its start value.
template <typename T> void RakeTweenRest(PropertyInterpolator<T>& tween)
{
    tween.m_progress = 0.0f;
    tween.m_forward = false;
    *tween.m_current = *tween.m_start;
}

// A one-way run from `from` to `to` at that rate, started now.
void RakeTweenStart(PropertyInterpolator<qormath::Vec3<float>>& tween, const qorgame::Vec3f& from,
                    const qorgame::Vec3f& to, float speed)
{
    *tween.m_start = from;
    *tween.m_current = from;
    *tween.m_end = to;
    tween.m_speed = speed;
    tween.m_progress = 0.0f;
    tween.m_forward = true;
}

const std::array<const wchar_t*, SRakeBoard::kDirections> kRakeArrowModels = {
    L"s_strelka_top_sel", L"s_strelka_down_sel", L"s_strelka_left_sel", L"s_strelka_right_sel"};
const std::array<const wchar_t*, SRakeBoard::kDirections> kRakeArrowRays = {L"s_strelka_top", L"s_strelka_down",
                                                                            L"s_strelka_left", L"s_strelka_right"};
} // namespace

CLevel_e8B20_mg::SKindModel CLevel_e8B20_mg::ModelOf(int32_t kind)
{
    switch (kind)
    {
    case 1:
    case 3:
        return {L"s_detal_16", L"s_ten_detal_16_sglaj"};
    case 2:
    case 4:
        return {L"s_detal_15", L"s_ten_detal_15_sglaj"};
    case 5:
    case 7:
        return {L"s_detal_14", L"s_ten_detal_14_sglaj"};
    case 6:
    case 8:
        return {L"s_detal_13", L"s_ten_detal_13_sglaj"};
    case 21:
        return {L"s_detal_04", L"s_ten_detal_04_sglaj"};
    case 22:
        return {L"s_detal_03", L"s_ten_detal_03_sglaj"};
    case 23:
        return {L"s_detal_01", L"s_ten_detal_01_sglaj"};
    case 24:
        return {L"s_detal_02", L"s_ten_detal_02_sglaj"};
    case 25:
        return {L"s_detal_21", L"s_ten_detal_21_sglaj"};
    case 26:
        return {L"s_detal_19", L"s_ten_detal_19_sglaj"};
    case 27:
        return {L"s_detal_08", L"s_ten_detal_08_sglaj"};
    case 28:
        return {L"s_detal_07", L"s_ten_detal_07_sglaj"};
    case 31:
        return {L"s_detal_10", L"s_ten_detal_10_sglaj"};
    case 41:
        return {L"s_detal_06", L"s_ten_detal_06_sglaj"};
    case 61:
        return {L"s_detal_12", L"s_ten_detal_12_sglaj"};
    default:
        return {nullptr, nullptr};
    }
}

qorgame::Vec3f CLevel_e8B20_mg::MgElem::GetPosition() const
{
    if (m_Model)
    {
        return m_Model->GetPosition3D();
    }
    if (m_Shadow)
    {
        return m_Shadow->GetPosition3D();
    }
    return SRakeBoard::CellCentre(m_X, m_Y);
}

void CLevel_e8B20_mg::MgElem::SetPosition(const qorgame::Vec3f& at)
{
    PlaceIfAny(m_Model, at);
    PlaceIfAny(m_Shadow, at);
}

void CLevel_e8B20_mg::MgElem::SetScale(float scale)
{
    if (m_Model)
    {
        m_Model->SetScale(scale, scale, scale);
    }
    if (m_Shadow)
    {
        m_Shadow->SetScale(scale, scale, scale);
    }
}

qorgame::Vec3f CLevel_e8B20_mg::Rake::GetPosition() const
{
    if (m_Model != nullptr)
    {
        return m_Model->GetPosition3D();
    }
    if (m_Shadow != nullptr)
    {
        return m_Shadow->GetPosition3D();
    }
    return qorgame::Vec3f(0.0f, 0.0f, 0.0f);
}

void CLevel_e8B20_mg::Rake::SetPosition(const qorgame::Vec3f& at)
{
    PlaceIfAny(m_Model, at);
    PlaceIfAny(m_Shadow, at);
}

CLevel_e8B20_mg::CLevel_e8B20_mg() : CMiniGameLevel(kRow, kFit)
{
    ResetGame();
}

CLevel_e8B20_mg::~CLevel_e8B20_mg()
{
    m_Pushed.clear();
    m_Piles.clear();
    m_OnCloth.clear();
    m_Elements.clear();
    m_Arrows.clear();
}

void CLevel_e8B20_mg::ResetGame()
{
    m_Pushed.clear();
    m_Piles.clear();
    m_OnCloth.clear();
    m_Elements.clear();
    m_Arrows.clear();
    m_Board = SRakeBoard();
    m_StartBoard = SRakeBoard();
    m_Rake = std::make_shared<Rake>();
    // Run out to its end at once: it rests at 0, and its return run raises the rake's alpha to 1 in a third of a
    // second.
    m_Rake->m_Fade = std::make_shared<FloatTween>(1.0f, 0.0f, 3.0f, true);
    m_Rake->m_Fade->Update(1.0f);
    m_RakeX = SRakeBoard::kNoCell;
    m_RakeY = SRakeBoard::kNoCell;
    m_bPushing = false;
    m_bSkipping = false;
    m_Pulse = std::make_shared<FloatTween>(1.0f, 1.2f, 4.0f, true);
    m_Glide = nullptr;
}

void CLevel_e8B20_mg::OnBackStart()
{
    ResetGame();
    BuildBoard();
    FitForTapMove();
    SetAnchors({L"back"}, EAnchorMatch::Folded, true);
}

void CLevel_e8B20_mg::BuildBoard()
{
    m_Board.Reset();
    m_StartBoard = m_Board;
    for (int32_t x = 0; x < SRakeBoard::kCols; ++x)
    {
        for (int32_t y = 0; y < SRakeBoard::kRows; ++y)
        {
            const int32_t kind = m_Board.At(x, y);
            if (kind == SRakeBoard::kEmpty)
            {
                continue;
            }
            auto element = std::make_shared<MgElem>();
            element->m_Kind = kind;
            element->m_X = x;
            element->m_Y = y;
            element->m_Move = std::make_shared<VecTween>();
            element->m_Shrink = std::make_shared<FloatTween>(1.0f, 0.75f, 2.0f);
            element->m_Jump = std::make_shared<VecTween>();
            element->m_ShadowFade = std::make_shared<FloatTween>(1.0f, 0.0f, 2.0f);
            const SKindModel names = ModelOf(kind);
            element->m_Model = LoadOwnPiece<qorgame::CStaticObject3D>(kModelFile, names.model, kModelFlags);
            element->m_Shadow = LoadOwnPiece<qorgame::CStaticObject3D>(kModelFile, names.shadow, kModelFlags);
            for (const auto& model : {element->m_Model, element->m_Shadow})
            {
                SetRender2DIfAny(model, false);
            }
            m_Elements.push_back(element);
        }
    }
    m_Glide = std::make_shared<VecTween>();

    for (int32_t d = 0; d < SRakeBoard::kDirections; ++d)
    {
        auto arrow = std::make_shared<Arrow>();
        arrow->m_Model = GetModel(kRakeArrowModels[static_cast<size_t>(d)]);
        arrow->m_Rays = GetObject<CROLuchi>(kRakeArrowRays[static_cast<size_t>(d)]);
        m_Arrows.push_back(arrow);
    }
    m_Rake->m_Model = GetModel(L"s_grabli");
    m_Rake->m_Shadow = GetModel(L"s_ten_grabli_sglaj");
    for (qorgame::CStaticObject3D* model : {m_Rake->m_Model, m_Rake->m_Shadow})
    {
        SetRender2DIfAny(model, false);
    }

    for (const auto& element : m_Elements)
    {
        element->SetPosition(SRakeBoard::CellCentre(element->m_X, element->m_Y));
        element->m_StartX = element->m_X;
        element->m_StartY = element->m_Y;
        if (element->IsPile())
        {
            m_Piles.push_back(element.get());
        }
    }
    for (qorgame::CStaticObject3D* model : {m_Rake->m_Model, m_Rake->m_Shadow})
    {
        SetAlphaIfAny(model, 0.0f);
    }
}

void CLevel_e8B20_mg::UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor)
{
    if (cursor != nullptr && m_Glide)
    {
        UpdateInput(seconds, cursor);
    }
    UpdateCloth(seconds);
    for (const auto& arrow : m_Arrows)
    {
        if (arrow->m_Rays != nullptr)
        {
            arrow->m_Rays->Update(seconds, nullptr);
        }
    }
}

bool CLevel_e8B20_mg::UpdateGlide(float seconds, qorgame::CMouseCursor* cursor, const qorgame::Vec3f& point,
                                  bool clicked, bool& gliding)
{
    gliding = false;
    if (!IsTouch())
    {
        return clicked;
    }
    bool click = false;
    if (clicked && !m_Glide->m_forward)
    {
        CScenePanelLink* panel = GetSceneGamePanel();
        if (panel != nullptr && panel->CapturesCursor(cursor, 1, 1, 1))
        {
            return clicked;
        }
        const qorgame::Vec3f from = m_Rake->GetPosition();
        const float distance = qorgame::FlatDistance(point, from);
        if (!(distance > 0.0f))
        {
            // A tap at the rake's own point has no way to go: it arrives at once and acts there.
            RakeTweenStart(*m_Glide, from, point, 0.0f);
            m_Glide->m_forward = false;
            m_Rake->SetPosition(point);
            return true;
        }
        RakeTweenStart(*m_Glide, from, point, kGlideSpeed / distance);
    }
    if (m_Glide->m_forward)
    {
        m_Glide->UpdateOneWay(seconds);
        m_Rake->SetPosition(*m_Glide->m_current);
        // The arrival counts as a click where the rake stands.
        click = !m_Glide->m_forward;
        gliding = m_Glide->m_forward;
    }
    return click;
}

void CLevel_e8B20_mg::UpdateInput(float seconds, qorgame::CMouseCursor* cursor)
{
    qorgame::Vec3f point = CursorLocalPoint(cursor);
    bool gliding = false;
    const bool click = UpdateGlide(seconds, cursor, point, IsRelease(), gliding);
    if (gliding)
    {
        return;
    }
    if (IsTouch())
    {
        point = m_Rake->GetPosition();
    }
    m_Rake->SetPosition(point);

    FloatTween& fade = *m_Rake->m_Fade;
    if (fade.m_forward || *fade.m_current != *fade.m_start)
    {
        const float alpha = fade.Update(seconds);
        for (qorgame::CStaticObject3D* model : {m_Rake->m_Model, m_Rake->m_Shadow})
        {
            SetAlphaIfAny(model, alpha);
        }
    }

    if (m_bSkipping)
    {
        UpdateSkip(seconds);
    }
    else if (m_bPushing)
    {
        UpdateStroke(seconds);
    }
    else
    {
        HoverAndClick(point, click);
    }
}

bool CLevel_e8B20_mg::HasElementAt(int32_t x, int32_t y) const
{
    return std::any_of(m_Elements.begin(), m_Elements.end(),
                       [x, y](const std::shared_ptr<MgElem>& e) { return e->m_X == x && e->m_Y == y; });
}

CLevel_e8B20_mg::MgElem* CLevel_e8B20_mg::PileAt(int32_t x, int32_t y) const
{
    for (MgElem* pile : m_Piles)
    {
        if (pile->m_X == x && pile->m_Y == y)
        {
            return pile;
        }
    }
    return nullptr;
}

void CLevel_e8B20_mg::EvaluateArrows()
{
    const std::array<bool, SRakeBoard::kDirections> arrows = m_Board.Arrows(m_RakeX, m_RakeY);
    for (size_t d = 0; d < m_Arrows.size() && d < arrows.size(); ++d)
    {
        m_Arrows[d]->m_bEnabled = arrows[d];
    }
}

void CLevel_e8B20_mg::HoverAndClick(const qorgame::Vec3f& point, bool click)
{
    int32_t x = 0;
    int32_t y = 0;
    if (SRakeBoard::CellAt(point, x, y))
    {
        if (x != m_RakeX || y != m_RakeY)
        {
            const bool taken = HasElementAt(x, y);
            m_RakeX = taken ? SRakeBoard::kNoCell : x;
            m_RakeY = taken ? SRakeBoard::kNoCell : y;
            EvaluateArrows();
        }
        if (click)
        {
            StartStroke();
        }
    }
    else
    {
        // The arrows keep their state; they stand with the no-cell, far off the board.
        m_RakeX = SRakeBoard::kNoCell;
        m_RakeY = SRakeBoard::kNoCell;
    }
    const qorgame::Vec3f centre = SRakeBoard::CellCentre(m_RakeX, m_RakeY);
    for (const auto& arrow : m_Arrows)
    {
        PlaceIfAny(arrow->m_Model, centre);
        PlaceIfAny(arrow->m_Rays, qorgame::Sub(centre, arrow->m_RaysOffset));
    }
}

void CLevel_e8B20_mg::PutOnCloth(MgElem& pile)
{
    m_Piles.erase(std::remove(m_Piles.begin(), m_Piles.end(), &pile), m_Piles.end());
    m_OnCloth.push_back(&pile);
    pile.m_bOnCloth = true;
}

void CLevel_e8B20_mg::StartStroke()
{
    m_bPushing = true;
    RakeTweenRest(*m_Pulse);
    m_Pulse->m_forward = true;
    m_Pushed.clear();
    std::array<bool, SRakeBoard::kDirections> arrows{};
    for (size_t d = 0; d < m_Arrows.size() && d < arrows.size(); ++d)
    {
        arrows[d] = m_Arrows[d]->m_bEnabled;
    }
    for (const SRakeBoard::SPush& push : m_Board.Stroke(m_RakeX, m_RakeY, arrows))
    {
        MgElem* pile = PileAt(push.fromX, push.fromY);
        if (pile == nullptr)
        {
            continue;
        }
        m_Pushed.push_back(pile);
        const qorgame::Vec3f from = pile->GetPosition();
        const qorgame::Vec3f to(from.x + SRakeBoard::kCellSize * static_cast<float>(push.toX - push.fromX), from.y,
                                from.z - SRakeBoard::kCellSize * static_cast<float>(push.toY - push.fromY));
        RakeTweenStart(*pile->m_Move, from, to, 2.0f);
        pile->m_X = push.toX;
        pile->m_Y = push.toY;
        if (push.onCloth)
        {
            PutOnCloth(*pile);
        }
    }
    if (!m_Pushed.empty())
    {
        PlaySound(L"b20mg_dvigaem_kuchku_listev");
    }
}

void CLevel_e8B20_mg::UpdateStroke(float seconds)
{
    const float scale = m_Pulse->Update(seconds);
    bool moving = false;
    for (MgElem* pile : m_Pushed)
    {
        pile->m_Move->UpdateOneWay(seconds);
        pile->SetPosition(*pile->m_Move->m_current);
        pile->SetScale(scale);
        moving = moving || pile->m_Move->m_forward;
    }
    if (moving)
    {
        return;
    }
    m_bPushing = false;
    for (MgElem* pile : m_Pushed)
    {
        if (pile->m_bOnCloth)
        {
            pile->m_Shrink->m_forward = true;
            pile->m_ShadowFade->m_forward = true;
        }
    }
    m_Pushed.clear();
    // A click after the win still makes an empty stroke that ends here: the latch runs the win and records the
    // replay once per start.
    if (m_Piles.empty() && RunWinAction())
    {
        AddReplayId();
    }
}

void CLevel_e8B20_mg::UpdateCloth(float seconds)
{
    for (MgElem* pile : m_OnCloth)
    {
        if (!pile->m_Shrink->m_forward)
        {
            continue;
        }
        pile->m_Shrink->UpdateOneWay(seconds);
        const float scale = *pile->m_Shrink->m_current;
        pile->SetScale(scale);
        if (pile->m_ShadowFade->m_forward)
        {
            pile->m_ShadowFade->UpdateOneWay(seconds);
        }
        SetAlphaIfAny(pile->m_Shadow, *pile->m_ShadowFade->m_current);
        if (!pile->m_Shrink->m_forward)
        {
            PlaySound(L"b20mg_listya_popadayut_na_tryapku");
        }
    }
}

void CLevel_e8B20_mg::UpdateSkip(float seconds)
{
    for (const auto& element : m_Elements)
    {
        VecTween& jump = *element->m_Jump;
        if (!jump.m_forward)
        {
            continue;
        }
        const float t = jump.m_progress + seconds * jump.m_speed;
        jump.m_progress = t;
        const qorgame::Vec3f& a = *jump.m_start;
        const qorgame::Vec3f& b = *jump.m_end;
        if (t >= 1.0f)
        {
            *jump.m_current = b;
            jump.m_forward = false;
            jump.m_progress = 0.0f;
        }
        else
        {
            const qorgame::Vec3f way = qorgame::Sub(b, a);
            const float lift = (t - t * t) * qorgame::VectorLength(way) * kSkipArc;
            *jump.m_current = qorgame::Vec3f(a.x + way.x * t, a.y + way.y * t, a.z + way.z * t + lift);
        }
        element->SetPosition(*jump.m_current);
    }
}

void CLevel_e8B20_mg::OnSkip()
{
    PlaySound(L"b20mg_skip");
    m_bSkipping = true;
    m_bPushing = false;
    m_Pushed.clear();
    RakeTweenRest(*m_Pulse);
    qorgame::Vec3f target = SRakeBoard::CellCentre(6, 5);
    for (const auto& element : m_Elements)
    {
        RakeTweenRest(*element->m_Move);
        RakeTweenRest(*element->m_Shrink);
        if (element->m_Kind == SRakeBoard::kCloth)
        {
            target = element->GetPosition();
        }
    }
    for (const auto& element : m_Elements)
    {
        if (!element->IsPile())
        {
            continue;
        }
        const qorgame::Vec3f at = element->GetPosition();
        if (qorgame::FlatDistanceSquared(at, target) < 1.0f)
        {
            continue;
        }
        RakeTweenStart(*element->m_Jump, at, target, 2.0f);
        // A pile caught half-way onto the cloth by a stroke is there already: it jumps but is listed once.
        if (!element->m_bOnCloth)
        {
            if (m_Board.At(element->m_X, element->m_Y) == element->m_Kind)
            {
                m_Board.cells[static_cast<size_t>(element->m_X)][static_cast<size_t>(element->m_Y)] =
                    SRakeBoard::kEmpty;
            }
            PutOnCloth(*element);
        }
        element->m_Shrink->m_forward = true;
        element->m_ShadowFade->m_forward = true;
    }
    AddReplayId();
}

void CLevel_e8B20_mg::OnReload()
{
    // A skipped game is finished: its piles are on their way to the cloth and no stroke is taken any more.
    if (m_bSkipping)
    {
        return;
    }
    PlaySound(L"b20mg_reset");
    if (!m_Glide)
    {
        return;
    }
    RakeTweenRest(*m_Glide);
    m_Board = m_StartBoard;
    m_Piles.clear();
    m_OnCloth.clear();
    for (const auto& element : m_Elements)
    {
        RakeTweenRest(*element->m_Move);
        RakeTweenRest(*element->m_Shrink);
        RakeTweenRest(*element->m_ShadowFade);
        // A skip's jump still under way would carry the pile off its start cell again.
        RakeTweenRest(*element->m_Jump);
        element->m_X = element->m_StartX;
        element->m_Y = element->m_StartY;
        element->m_bOnCloth = false;
        element->SetPosition(SRakeBoard::CellCentre(element->m_X, element->m_Y));
        element->SetScale(1.0f);
        SetAlphaIfAny(element->m_Shadow, 1.0f);
        if (element->IsPile())
        {
            m_Piles.push_back(element.get());
        }
    }
    m_Pushed.clear();
    m_bPushing = false;
    RakeTweenRest(*m_Pulse);
    m_RakeX = SRakeBoard::kNoCell;
    HoverAndClick(m_Rake->GetPosition(), false);
}

void CLevel_e8B20_mg::RenderAnchor(const SBackObject& record, size_t anchor)
{
    DrawRecord(record);
    // The first pile on the cloth lies under the others: its shadow is drawn whole, once, under everything.
    MgElem* first = m_OnCloth.empty() ? nullptr : m_OnCloth.front();
    if (first != nullptr && first->m_Shadow)
    {
        const float alpha = first->m_Shadow->GetAlpha();
        first->m_Shadow->SetAlpha(1.0f);
        first->m_Shadow->Render();
        first->m_Shadow->SetAlpha(alpha);
    }
    for (const auto& element : m_Elements)
    {
        if (element.get() != first && element->m_Shadow)
        {
            element->m_Shadow->Render();
        }
    }
    for (const auto& element : m_Elements)
    {
        RenderIfAny(element->m_Model);
    }
    for (MgElem* pile : m_OnCloth)
    {
        RenderIfAny(pile->m_Model);
    }
    for (const auto& arrow : m_Arrows)
    {
        if (!arrow->m_bEnabled)
        {
            continue;
        }
        RenderIfAny(arrow->m_Rays);
        RenderIfAny(arrow->m_Model);
    }
    // The rake follows the pointer with its handle up, so near the top row it would reach past the yard's picture.
    const CSceneClip clip(GetModel(kYard));
    RenderIfAny(m_Rake->m_Model);
    RenderIfAny(m_Rake->m_Shadow);
}

void CLevel_e8B20_mg::ForgetSceneObjects()
{
    m_Rake->m_Model = nullptr;
    m_Rake->m_Shadow = nullptr;
    for (const auto& arrow : m_Arrows)
    {
        arrow->m_Model = nullptr;
        arrow->m_Rays = nullptr;
    }
}
