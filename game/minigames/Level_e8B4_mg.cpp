// The plank pallets of back 4: the start, the stages, reload and skip, and the handling of planks. The world matrix
// and the drawing are in Level_e8B4_mgDrawing.cpp.
#include "minigames/Level_e8B4_mg.h"

#include <algorithm>
#include <cmath>

#include "core/TextCase.h"
#include "input/InputMouseWinClassic.h"
#include "objects/MouseCursor.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"

using qorgame::Vec3f;

namespace
{

// A slide of no length ends at its first step: a speed no frame time keeps below the end.
constexpr float kPalletsInstant = 1.0e9f;
constexpr float kPalletsFlightSpeed = 2.0f;
constexpr float kPalletsCancelSpeed = 2.5f;

void PalletsRun(PropertyInterpolator<Vec3f>& tween, const Vec3f& from, const Vec3f& to, float speed)
{
    *tween.m_start = from;
    *tween.m_current = from;
    *tween.m_end = to;
    tween.m_speed = speed;
    tween.m_progress = 0.0f;
    tween.m_forward = true;
}

void PalletsRunFloat(PropertyInterpolator<float>& tween, float from, float to, float speed)
{
    *tween.m_start = from;
    *tween.m_current = from;
    *tween.m_end = to;
    tween.m_speed = speed;
    tween.m_progress = 0.0f;
    tween.m_forward = true;
}

// Back to rest: stopped, progress 0, at its start.
void PalletsRest(PropertyInterpolator<Vec3f>& tween)
{
    tween.m_forward = false;
    tween.m_progress = 0.0f;
    *tween.m_current = *tween.m_start;
}

// A one-way step of a flight: the straight step, raised by the arc at the progress it reached.
Vec3f PalletsFlightStep(PropertyInterpolator<Vec3f>& tween, float dt)
{
    tween.UpdateOneWay(dt);
    Vec3f value = *tween.m_current;
    value.z += SPlankPallets::ArcLift(tween.m_progress, qorgame::Distance(*tween.m_start, *tween.m_end));
    return value;
}

// A slide onto a cell at the rules' speed.
void PalletsSlide(PropertyInterpolator<Vec3f>& tween, const Vec3f& from, const Vec3f& to)
{
    const float speed = SPlankPallets::SlideSpeed(from, to);
    PalletsRun(tween, from, to, speed > 0.0f ? speed : kPalletsInstant);
}

bool PalletsMouse(int32_t button, int32_t state)
{
    return qorcore::CGlobalMouseGetInstance2()->IsButton(button, state);
}

void PalletsSetScale(qorgame::CStaticObject3D* model, float scale)
{
    if (model != nullptr)
    {
        model->SetScaleX(scale);
        model->SetScaleZ(scale);
    }
}

} // namespace

CLevel_e8B4_mg::CLevel_e8B4_mg() : CMiniGameLevel(kRow, kFit)
{
    ResetGame();
}

CLevel_e8B4_mg::~CLevel_e8B4_mg()
{
    ResetGame();
}

void CLevel_e8B4_mg::ResetGame()
{
    m_StairObjects.clear();
    m_Back = nullptr;
    m_StairsZoom.reset();
    m_BackZoom.reset();
    m_Pallets.clear();
    m_Slots.clear();
    m_Pallet = nullptr;
    m_PrevPallet = nullptr;
    m_Level = -1;
    m_bHolding = false;
    m_Held.reset();
    m_Displaced.reset();
    m_HeldIndex = -1;
    m_HeldSlot = -1;
    m_GrabOffset = Vec3f(0.0f, 0.0f, 0.0f);
    m_HeldStart = Vec3f(0.0f, 0.0f, 0.0f);
    m_DisplacedHome = Vec3f(0.0f, 0.0f, 0.0f);
    m_DropTween.reset();
    m_DisplacedTween.reset();
    m_ReturnTween.reset();
    m_TransitionTimer.reset();
    m_ItemTimer.reset();
    m_bPlaying = true;
    m_bFadingIn = false;
    m_bReloading = false;
    m_bSkipping = false;
}

Vec3f CLevel_e8B4_mg::PlankPosition(const Plank& plank)
{
    if (plank.m_Model)
    {
        return plank.m_Model->GetPosition3D();
    }
    if (plank.m_FurnitureModel)
    {
        return plank.m_FurnitureModel->GetPosition3D();
    }
    if (plank.m_PickMesh)
    {
        return plank.m_PickMesh->GetPosition3D();
    }
    return Vec3f(0.0f, 0.0f, 0.0f);
}

void CLevel_e8B4_mg::MovePlank(Plank& plank, const Vec3f& at)
{
    PlaceIfAny(plank.m_Model, at);
    PlaceIfAny(plank.m_SelModel, at);
    PlaceIfAny(plank.m_PickMesh, at);
    PlaceIfAny(plank.m_FurnitureModel, at);
}

void CLevel_e8B4_mg::ScalePlank(Plank& plank, float scale)
{
    PalletsSetScale(plank.m_Model.get(), scale);
    PalletsSetScale(plank.m_SelModel.get(), scale);
    PalletsSetScale(plank.m_FurnitureModel.get(), scale);
    if (plank.m_PickMesh)
    {
        plank.m_PickMesh->SetScaleX(scale);
        plank.m_PickMesh->SetScaleZ(scale);
    }
}

void CLevel_e8B4_mg::SetPlankAlpha(Plank& plank, float alpha)
{
    for (qorgame::CStaticObject3D* model : {plank.m_Model.get(), plank.m_SelModel.get(), plank.m_FurnitureModel.get()})
    {
        SetAlphaIfAny(model, alpha);
    }
    SetAlphaIfAny(plank.m_PickMesh, alpha);
}

bool CLevel_e8B4_mg::IsSliding() const
{
    return (m_DropTween && m_DropTween->m_forward) || (m_DisplacedTween && m_DisplacedTween->m_forward) ||
           (m_ReturnTween && m_ReturnTween->m_forward);
}

void CLevel_e8B4_mg::BuildSlots(int32_t pallet)
{
    m_Slots = SPlankPallets::CellRow(pallet, m_Level);
}

// --- Start, stages, reload and skip ---------------------------------------------------------------------------

void CLevel_e8B4_mg::OnBackStart()
{
    ResetGame();
    m_StairsZoom = std::make_shared<FloatTween>();
    m_BackZoom = std::make_shared<FloatTween>();
    for (int32_t p = 0; p < SPlankPallets::kPallets; ++p)
    {
        auto pallet = std::make_shared<Pallet>();
        pallet->m_Timer = std::make_shared<FloatTween>(1.0f, 0.0f, 4.0f);
        pallet->m_Move = std::make_shared<VecTween>();
        pallet->m_Scale = std::make_shared<FloatTween>();
        pallet->m_Alpha = std::make_shared<FloatTween>();
        m_Pallets.push_back(pallet);
    }
    int32_t saved = 0;
    const bool read = GetSaveInt(kEntryName, saved);
    m_Level = SPlankPallets::StartLevel(read, saved);
    m_Pallet = m_Pallets[static_cast<size_t>(m_Level)].get();
    m_PrevPallet = m_Level > 0 ? m_Pallets[static_cast<size_t>(m_Level - 1)].get() : nullptr;
    m_DropTween = std::make_shared<VecTween>();
    m_DisplacedTween = std::make_shared<VecTween>();
    m_ReturnTween = std::make_shared<VecTween>();
    m_TransitionTimer = std::make_shared<FloatTween>(0.0f, 1.0f, 1.0f);
    m_ItemTimer = std::make_shared<FloatTween>(0.0f, 1.0f, 5.0f);

    for (const wchar_t* name :
         {L"4", L"s_stypenki1", L"s_stypenki2", L"s_stypenki3", L"s_stypenki4", L"s_nijnya_podlojka"})
    {
        if (qorgame::CStaticObject3D* stair = GetModel(name))
        {
            m_StairObjects.push_back(stair);
        }
    }
    m_Back = GetModel(L"back_____1");
    static const wchar_t* const kPalletModels[SPlankPallets::kPallets] = {L"s_booton1", L"s_mid_gamma1", kEntryName};
    for (int32_t i = 0; i < SPlankPallets::kPlanks; ++i)
    {
        const SPlankPallets::SPlankRow& entry = SPlankPallets::kPlankTable[static_cast<size_t>(i)];
        auto plank = std::make_shared<Plank>();
        plank->m_iEntry = i;
        plank->m_uFeet = entry.feet;
        plank->m_Width = entry.width;
        plank->m_Highlight = std::make_shared<FloatTween>(0.0f, 1.0f, 3.0f);
        plank->m_PlacedShade = std::make_shared<FloatTween>(0.0f, 0.0f, 1.0f);
        plank->m_Lift = std::make_shared<VecTween>(Vec3f(0.0f, 0.0f, 0.0f), Vec3f(4.0f, -3.0f, -0.1f), 5.7f);
        plank->m_Shrink = std::make_shared<FloatTween>(1.0f, SPlankPallets::FinishedScale(entry.pallet), 1.0f);
        plank->m_Compress = std::make_shared<VecTween>();
        plank->m_FadeIn = std::make_shared<FloatTween>(0.0f, 1.0f, 4.0f);
        plank->m_Fly = std::make_shared<VecTween>();
        plank->m_Squash = std::make_shared<FloatTween>(1.0f, 0.85f, 4.0f);
        const int32_t n = entry.pallet + 1;
        const std::wstring name = FormatName(L"s_doska%.d_%.d", n, entry.modelNumber);
        const std::wstring zone = FormatName(L"tm_e8b4mg_doska%.d_%.d", n, entry.modelNumber);
        plank->m_Model = LoadOwnPiece<qorgame::CStaticObject3D>(kModelFile, name.c_str(), kModelFlags);
        plank->m_SelModel = LoadOwnPiece<qorgame::CStaticObject3D>(kModelFile, (name + L"_sel").c_str(), kModelFlags);
        // Plank 9 of the top pallet has no decoration: not asked for, so that no load fails.
        if (!(entry.pallet == 2 && entry.number == 9))
        {
            plank->m_FurnitureModel =
                LoadOwnPiece<qorgame::CStaticObject3D>(kModelFile, (name + L"_mebel").c_str(), kModelFlags);
        }
        plank->m_PickMesh = LoadOwnPiece<qorgame::CTriangleObject3D>(kZoneFile, zone.c_str(), kZoneFlags);
        for (qorgame::CStaticObject3D* model :
             {plank->m_Model.get(), plank->m_SelModel.get(), plank->m_FurnitureModel.get()})
        {
            SetRender2DIfAny(model, false);
        }
        m_Pallets[static_cast<size_t>(entry.pallet)]->m_Planks.push_back(plank);
    }
    for (int32_t p = 0; p < SPlankPallets::kPallets; ++p)
    {
        m_Pallets[static_cast<size_t>(p)]->m_Model = GetModel(kPalletModels[p]);
    }
    // Home row and targets, in table order.
    for (const auto& pallet : m_Pallets)
    {
        for (const auto& plank : pallet->m_Planks)
        {
            plank->m_Home = SPlankPallets::HomePoint(plank->m_iEntry);
            MovePlank(*plank, plank->m_Home);
            plank->m_Target = SPlankPallets::TargetPoint(plank->m_iEntry, m_Level);
        }
    }
    PlacePrevPallet();

    // The level's view. A pallet's model stands where the scene file put it plus its offset, however often the
    // scene starts within one load.
    for (int32_t p = 0; p < SPlankPallets::kPallets; ++p)
    {
        if (m_Pallets[static_cast<size_t>(p)]->m_Model != nullptr)
        {
            m_Pallets[static_cast<size_t>(p)]->m_Model->SetAlpha(0.0f);
        }
    }
    if (m_Back != nullptr)
    {
        PalletsSetScale(m_Back, SPlankPallets::kBackScales[static_cast<size_t>(m_Level)]);
    }
    for (qorgame::CStaticObject3D* stair : m_StairObjects)
    {
        PalletsSetScale(stair, SPlankPallets::kStairScales[static_cast<size_t>(m_Level)]);
    }
    if (m_PalletBase.size() != static_cast<size_t>(SPlankPallets::kPallets))
    {
        m_PalletBase.clear();
        for (const auto& pallet : m_Pallets)
        {
            m_PalletBase.push_back(pallet->m_Model != nullptr ? pallet->m_Model->GetPosition3D()
                                                              : Vec3f(0.0f, 0.0f, 0.0f));
        }
    }
    for (int32_t j = m_Level; j >= 0; --j)
    {
        qorgame::CStaticObject3D* model = m_Pallets[static_cast<size_t>(j)]->m_Model;
        if (model == nullptr)
        {
            continue;
        }
        PalletsSetScale(model, SPlankPallets::kPalletScales[static_cast<size_t>(j)][static_cast<size_t>(m_Level)]);
        model->SetPosition3D(
            qorgame::Add(m_PalletBase[static_cast<size_t>(j)], SPlankPallets::PalletOffset(j, m_Level)));
        model->SetAlpha(1.0f);
    }
    BuildSlots(m_Level);
    PlacePrevPallet();
    for (const auto& plank : m_Pallet->m_Planks)
    {
        if (m_Level > 0)
        {
            *plank->m_Shrink->m_end = 0.6f;
        }
        SquashStep(*plank, 1.0f, false);
    }
    FitForTapMove();
    SetAnchors({kEntryName}, EAnchorMatch::Folded, false);
}

void CLevel_e8B4_mg::PlacePrevPallet()
{
    if (m_PrevPallet == nullptr)
    {
        return;
    }
    const float scale = m_Level == 1 ? 0.5f : 0.6f;
    for (const auto& plank : m_PrevPallet->m_Planks)
    {
        MovePlank(*plank, plank->m_Target);
        plank->m_Slot = 200;
        *plank->m_PlacedShade->m_end += 0.1f;
        *plank->m_PlacedShade->m_current = *plank->m_PlacedShade->m_end;
        plank->m_PlacedShade->m_progress = 1.0f;
        ScalePlank(*plank, scale);
    }
}

void CLevel_e8B4_mg::CompleteStage()
{
    const int32_t level = m_Level;
    if (level >= 2)
    {
        RunWinAction();
        AddReplayId();
        return;
    }
    const size_t l = static_cast<size_t>(level);
    PalletsRunFloat(*m_StairsZoom, SPlankPallets::kStairScales[l], SPlankPallets::kStairScales[l + 1], 1.0f);
    PalletsRunFloat(*m_BackZoom, SPlankPallets::kBackScales[l], SPlankPallets::kBackScales[l + 1], 1.0f);
    for (int32_t j = level + 1; j >= 0; --j)
    {
        Pallet& pallet = *m_Pallets[static_cast<size_t>(j)];
        PalletsRunFloat(*pallet.m_Scale, SPlankPallets::StageStartScale(j, level),
                        SPlankPallets::kPalletScales[static_cast<size_t>(j)][l + 1], 1.0f);
        if (j == level + 1)
        {
            PalletsRunFloat(*pallet.m_Alpha, 0.0f, 1.0f, 4.0f);
        }
        const Vec3f from = pallet.m_Model != nullptr ? pallet.m_Model->GetPosition3D() : Vec3f(0.0f, 0.0f, 0.0f);
        PalletsRun(*pallet.m_Move, from, SPlankPallets::PalletOffset(j, level + 1), 1.0f);
    }
    m_TransitionTimer->m_forward = true;
    Pallet& finished = *m_Pallet;
    const float scale =
        finished.m_Planks.empty() ? SPlankPallets::FinishedScale(level) : *finished.m_Planks.front()->m_Shrink->m_end;
    for (const auto& plank : finished.m_Planks)
    {
        plank->m_Shrink->m_forward = true;
        const int32_t cell = std::clamp(plank->m_Slot, 0, SPlankPallets::kCells - 1);
        PalletsRun(*plank->m_Compress, PlankPosition(*plank), SPlankPallets::ClosedUpPoint(level, cell, scale), 1.0f);
        *plank->m_PlacedShade->m_end += 0.2f;
    }
    m_bPlaying = false;
    m_Level = level + 1;
    m_PrevPallet = m_Pallet;
    m_Pallet = m_Pallets[static_cast<size_t>(m_Level)].get();
    SetSaveInt(kEntryName, m_Level);
}

void CLevel_e8B4_mg::StageChangeStep(float dt)
{
    m_BackZoom->UpdateOneWay(dt);
    PalletsSetScale(m_Back, *m_BackZoom->m_current);
    m_StairsZoom->UpdateOneWay(dt);
    for (qorgame::CStaticObject3D* stair : m_StairObjects)
    {
        PalletsSetScale(stair, *m_StairsZoom->m_current);
    }
    for (const auto& pallet : m_Pallets)
    {
        if (pallet->m_Move->m_forward)
        {
            pallet->m_Move->UpdateOneWay(dt);
            PlaceIfAny(pallet->m_Model, *pallet->m_Move->m_current);
        }
        if (pallet->m_Scale->m_forward)
        {
            pallet->m_Scale->UpdateOneWay(dt);
            PalletsSetScale(pallet->m_Model, *pallet->m_Scale->m_current);
        }
        if (pallet->m_Alpha->m_forward)
        {
            pallet->m_Alpha->UpdateOneWay(dt);
            SetAlphaIfAny(pallet->m_Model, *pallet->m_Alpha->m_current);
        }
    }
    m_TransitionTimer->UpdateOneWay(dt);
    if (m_PrevPallet != nullptr)
    {
        for (const auto& plank : m_PrevPallet->m_Planks)
        {
            plank->m_Shrink->UpdateOneWay(dt);
            plank->m_Compress->UpdateOneWay(dt);
            ScalePlank(*plank, *plank->m_Shrink->m_current * *plank->m_Squash->m_current);
            MovePlank(*plank, *plank->m_Compress->m_current);
        }
    }
    if (m_TransitionTimer->m_forward)
    {
        return;
    }
    for (const auto& plank : m_Pallet->m_Planks)
    {
        *plank->m_Shrink->m_end = 0.6f;
        plank->m_FadeIn->m_forward = true;
        plank->m_Fade = 0.0f;
        SetPlankAlpha(*plank, 0.0f);
    }
    m_bFadingIn = true;
    m_Pallet->m_Timer->m_forward = true;
}

void CLevel_e8B4_mg::FadeInStep(float dt)
{
    FloatTween& timer = *m_Pallet->m_Timer;
    timer.Update(dt);
    if (!timer.m_forward)
    {
        for (const auto& plank : m_Pallet->m_Planks)
        {
            plank->m_FadeIn->UpdateOneWay(dt);
            plank->m_Fade = *plank->m_FadeIn->m_current;
            SetPlankAlpha(*plank, plank->m_Fade);
        }
    }
    if (*timer.m_current == *timer.m_start && !timer.m_forward)
    {
        m_bPlaying = true;
        m_bFadingIn = false;
        BuildSlots(m_Level);
    }
}

void CLevel_e8B4_mg::OnReload()
{
    // A skip owns the planks' flights until the next start: a reload then would send them home along the skip's
    // flight, and its flag would never clear (the skip's step runs instead of the reload's).
    if (m_Pallet == nullptr || m_bSkipping || m_bReloading || m_bFadingIn || !m_bPlaying || m_StairsZoom->m_forward ||
        m_BackZoom->m_forward)
    {
        return;
    }
    PlaySound(L"b4mg_reset");
    m_bReloading = true;
    for (const auto& plank : m_Pallet->m_Planks)
    {
        PalletsRun(*plank->m_Fly, PlankPosition(*plank), plank->m_Home, kPalletsFlightSpeed);
        plank->m_Slot = -1;
    }
    PalletsRest(*m_DropTween);
    PalletsRest(*m_DisplacedTween);
    PalletsRest(*m_ReturnTween);
    if (m_Held)
    {
        ClearHold();
    }
    m_Pallet->m_Cells.occupied.fill(false);
    m_bHolding = false;
    m_GrabOffset = Vec3f(0.0f, 0.0f, 0.0f);
    m_HeldStart = Vec3f(0.0f, 0.0f, 0.0f);
    m_Held.reset();
    m_Displaced.reset();
    m_HeldIndex = -1;
}

void CLevel_e8B4_mg::OnSkip()
{
    PlaySound(L"b4mg_skip");
    m_bSkipping = true;
    // Before any start there are no planks to fly; the skip still counts as played.
    if (m_Pallet != nullptr)
    {
        for (const auto& plank : m_Pallet->m_Planks)
        {
            PalletsRun(*plank->m_Fly, PlankPosition(*plank), plank->m_Target, kPalletsFlightSpeed);
            plank->m_Slot = -1;
        }
        m_Pallet->m_Cells.occupied.fill(false);
    }
    AddReplayId();
}

void CLevel_e8B4_mg::FlightStep(float dt, bool skip)
{
    bool flying = false;
    for (const auto& plank : m_Pallet->m_Planks)
    {
        if (!plank->m_Fly->m_forward)
        {
            continue;
        }
        MovePlank(*plank, PalletsFlightStep(*plank->m_Fly, dt));
        if (plank->m_Fly->m_forward)
        {
            flying = true;
        }
        else if (skip)
        {
            plank->m_Slot = 100;
        }
    }
    if (!flying && !skip)
    {
        m_bReloading = false;
    }
}

bool CLevel_e8B4_mg::OnOtherAction(const std::wstring& name, int32_t mode)
{
    if (qorcore::FoldCase(name) == kItemPause && m_ItemTimer)
    {
        PalletsRunFloat(*m_ItemTimer, 0.0f, 1.0f, 5.0f);
    }
    return true;
}

void CLevel_e8B4_mg::UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor)
{
    if (cursor == nullptr || m_Pallet == nullptr)
    {
        return;
    }
    if (m_ItemTimer->m_forward)
    {
        m_ItemTimer->UpdateOneWay(seconds);
    }
    else if (m_bSkipping && !m_bFadingIn && m_bPlaying)
    {
        FlightStep(seconds, true);
    }
    else if (m_bReloading)
    {
        FlightStep(seconds, false);
    }
    else if (m_bFadingIn)
    {
        FadeInStep(seconds);
    }
    else if (m_TransitionTimer->m_forward)
    {
        StageChangeStep(seconds);
    }
    else if (IsPlayOpen())
    {
        HandlingStep(seconds, cursor);
    }
    TweenUpkeep(seconds);
    if (m_PrevPallet != nullptr)
    {
        for (const auto& plank : m_PrevPallet->m_Planks)
        {
            plank->m_PlacedShade->m_forward = true;
            plank->m_PlacedShade->Update(seconds);
        }
    }
    RefillSlide(seconds);
}

// --- Handling -----------------------------------------------------------------------------------------------

void CLevel_e8B4_mg::HandlingStep(float dt, qorgame::CMouseCursor* cursor)
{
    if (m_ReturnTween->m_forward)
    {
        CancelFlightStep(dt);
    }
    else if (m_DropTween->m_forward)
    {
        DropSlideStep(dt);
    }
    else
    {
        if (!m_DisplacedTween->m_forward && !TakePlank(cursor, false))
        {
            TakePlank(cursor, true);
        }
        DragPlank(cursor);
    }
}

bool CLevel_e8B4_mg::TakePlank(qorgame::CMouseCursor* cursor, bool placed)
{
    const Vec3f c = CursorScenePoint(cursor);
    std::vector<std::shared_ptr<Plank>>& planks = m_Pallet->m_Planks;
    for (size_t i = 0; i < planks.size(); ++i)
    {
        const std::shared_ptr<Plank> plank = planks[i];
        if (!plank->m_PickMesh || (plank->m_Slot != -1) != placed || !plank->m_PickMesh->PickOrthoPointY(c, 0))
        {
            continue;
        }
        if (!IsTouch() && !m_bHolding)
        {
            ShowCursor(cursor, L"cur_vzat");
            plank->m_Highlight->m_forward = true;
        }
        if (IsClick() && !m_bHolding)
        {
            PlaySound(L"b4mg_berem");
            m_bHolding = true;
            const Vec3f at = PlankPosition(*plank);
            m_GrabOffset = qorgame::Sub(at, CursorLocalPoint(cursor));
            m_Held = plank;
            m_HeldIndex = static_cast<int32_t>(i);
            m_HeldStart = at;
            m_HeldSlot = plank->m_Slot;
            // The taken plank goes to the front: the first one hit from now on, drawn over the others.
            planks.erase(planks.begin() + static_cast<std::ptrdiff_t>(i));
            planks.insert(planks.begin(), plank);
            RefillFreedCells();
        }
        return true;
    }
    return false;
}

int32_t CLevel_e8B4_mg::DropCellOf(const Plank& plank) const
{
    return SPlankPallets::DropCell(m_Slots, PlankPosition(plank), plank.m_Width);
}

void CLevel_e8B4_mg::MarkCells(const Plank& plank, bool covered)
{
    if (plank.m_Slot >= 0 && plank.m_Slot < SPlankPallets::kCells)
    {
        m_Pallet->m_Cells.MarkCells(plank.m_uFeet, plank.m_Slot, covered);
    }
}

void CLevel_e8B4_mg::RefillFreedCells()
{
    if (!m_Held || m_Held->m_Slot == -1)
    {
        return;
    }
    MarkCells(*m_Held, false);
    m_Held->m_Slot = -1;
    const std::vector<std::shared_ptr<Plank>>& planks = m_Pallet->m_Planks;
    std::vector<SPlankPallets::SLoosePlank> candidates;
    candidates.reserve(planks.size());
    for (const auto& plank : planks)
    {
        candidates.push_back(
            {PlankPosition(*plank), plank->m_uFeet, plank->m_Width, plank != m_Held && plank->m_Slot == -1});
    }
    int32_t cell = -1;
    const int32_t chosen = m_Pallet->m_Cells.RefillChoice(candidates, m_HeldStart, m_Slots, cell);
    if (chosen < 0)
    {
        return;
    }
    const std::shared_ptr<Plank>& plank = planks[static_cast<size_t>(chosen)];
    m_Displaced = plank;
    m_DisplacedHome = PlankPosition(*plank);
    plank->m_Slot = cell;
    MarkCells(*plank, true);
    PalletsSlide(*m_DisplacedTween, m_DisplacedHome, m_Slots[static_cast<size_t>(cell)]);
}

void CLevel_e8B4_mg::DragPlank(qorgame::CMouseCursor* cursor)
{
    if (!m_bHolding || !m_Held)
    {
        return;
    }
    m_Held->m_Highlight->m_forward = true;
    MovePlank(*m_Held, qorgame::Add(CursorLocalPoint(cursor), m_GrabOffset));
    m_Held->m_Lift->m_forward = true;
    if (IsRelease())
    {
        DropPlank();
        ClearHold();
    }
    if (PalletsMouse(1, 1) && m_bHolding && m_Held)
    {
        PalletsRun(*m_ReturnTween, PlankPosition(*m_Held), m_HeldStart, kPalletsCancelSpeed);
        m_bHolding = false;
        if (m_Displaced)
        {
            PalletsRun(*m_DisplacedTween, PlankPosition(*m_Displaced), m_DisplacedHome, kPalletsCancelSpeed);
        }
    }
}

void CLevel_e8B4_mg::DropPlank()
{
    Plank& held = *m_Held;
    const Vec3f at = PlankPosition(held);
    const int32_t cell = DropCellOf(held);
    if (cell >= 0 && SPlankPallets::InDropBounds(at, held.m_Width) &&
        m_Pallet->m_Cells.FitsAt(held.m_uFeet, held.m_Width, cell))
    {
        held.m_Slot = cell;
        MarkCells(held, true);
        PalletsSlide(*m_DropTween, at, m_Slots[static_cast<size_t>(cell)]);
        return;
    }
    PlaySound(L"b4mg_otpuskaem");
}

void CLevel_e8B4_mg::ClearHold()
{
    m_bHolding = false;
    m_GrabOffset = Vec3f(0.0f, 0.0f, 0.0f);
    m_HeldIndex = -1;
    if (!m_DropTween->m_forward)
    {
        m_Held.reset();
    }
    if (!m_DisplacedTween->m_forward)
    {
        m_Displaced.reset();
    }
}

void CLevel_e8B4_mg::DropSlideStep(float dt)
{
    m_DropTween->UpdateOneWay(dt);
    if (m_Held)
    {
        MovePlank(*m_Held, *m_DropTween->m_current);
        m_Held->m_Highlight->m_forward = true;
    }
    if (m_DropTween->m_forward)
    {
        return;
    }
    PlaySound(L"b4mg_otpuskaem");
    m_Held.reset();
    m_HeldIndex = -1;
    if (m_Pallet->m_Cells.AllCovered())
    {
        CompleteStage();
    }
}

void CLevel_e8B4_mg::CancelFlightStep(float dt)
{
    const Vec3f at = PalletsFlightStep(*m_ReturnTween, dt);
    if (m_Held)
    {
        MovePlank(*m_Held, at);
    }
    if (m_Displaced && m_DisplacedTween->m_forward)
    {
        m_DisplacedTween->UpdateOneWay(dt);
        MovePlank(*m_Displaced, *m_DisplacedTween->m_current);
    }
    if (m_ReturnTween->m_forward)
    {
        return;
    }
    PlaySound(L"b4mg_otpuskaem");
    if (m_Displaced)
    {
        MarkCells(*m_Displaced, false);
        m_Displaced->m_Slot = -1;
    }
    if (m_Held)
    {
        m_Held->m_Slot = m_HeldSlot;
        MarkCells(*m_Held, true);
    }
    ClearHold();
}

void CLevel_e8B4_mg::RefillSlide(float dt)
{
    if (!m_DisplacedTween->m_forward || m_ReturnTween->m_forward)
    {
        return;
    }
    m_DisplacedTween->UpdateOneWay(dt);
    if (m_Displaced)
    {
        MovePlank(*m_Displaced, *m_DisplacedTween->m_current);
    }
    if (!m_DisplacedTween->m_forward && !m_bHolding)
    {
        m_Displaced.reset();
        m_DisplacedHome = Vec3f(0.0f, 0.0f, 0.0f);
    }
}

void CLevel_e8B4_mg::TweenUpkeep(float dt)
{
    if (m_PrevPallet != nullptr)
    {
        for (const auto& plank : m_PrevPallet->m_Planks)
        {
            plank->m_Highlight->Update(dt, false);
            plank->m_Lift->Update(dt, false);
        }
    }
    const bool enabled = !(m_ReturnTween->m_forward || IsWinLatched() || m_bFadingIn || m_bReloading || m_bSkipping);
    for (const auto& plank : m_Pallet->m_Planks)
    {
        plank->m_Highlight->Update(dt, enabled);
        plank->m_Lift->Update(dt, true);
        SquashStep(*plank, dt, plank == m_Held);
    }
}

void CLevel_e8B4_mg::SquashStep(Plank& plank, float dt, bool held)
{
    plank.m_Squash->m_forward = plank.m_Slot == -1 && !held;
    plank.m_Squash->Update(dt);
    ScalePlank(plank, *plank.m_Shrink->m_current * *plank.m_Squash->m_current);
}

void CLevel_e8B4_mg::ForgetSceneObjects()
{
    m_StairObjects.clear();
    m_Back = nullptr;
    for (const auto& pallet : m_Pallets)
    {
        pallet->m_Model = nullptr;
    }
    m_PalletBase.clear();
}
