// The lizard trap of back 24: the board's pictures, clicks and turns, the lizard's steps, the catch with its feather,
// the feather display, the scene's actions and drawing.
#include "minigames/Level_e8B24_mg3.h"

#include <algorithm>
#include <cmath>

#include "core/TextCase.h"
#include "effects/MaxAnim2.h"
#include "effects/ROLuchi.h"
#include "objects/MouseCursor.h"
#include "objects/StaticObject3D.h"
#include "scene/BackObject.h"

namespace
{
constexpr float kLizardConeRate = 4.0f;
constexpr float kLizardFadeRate = 2.0f;
constexpr float kLizardSlotRate = 3.5f;
const wchar_t* const kLizardRayNames[3] = {L"s_e8b24_svetshishka1_1", L"s_e8b24_svetshishka1_3",
                                           L"s_e8b24_svetshishka1_2"};
// The sixteen body parts of a set; the feather on its back is the seventeenth.
const wchar_t* const kLizardPartWords[CLevel_e8B24_mg3::kPartsPerSet - 1] = {
    L"llapka2", L"lplecho2", L"rlapka2", L"rplecho2", L"llapka1", L"lplecho1", L"rlapka1", L"rplecho1",
    L"golova",  L"telo2",    L"telo1",   L"xvost1",   L"xvost2",  L"xvost3",   L"xvost4",  L"xvost5"};

// A model of the scene's model file, or null when it does not load.
std::shared_ptr<qorgame::CStaticObject3D> LizardLoadModel(const wchar_t* name)
{
    auto model = std::make_shared<qorgame::CStaticObject3D>();
    if (!model->LoadModel(CLevel_e8B24_mg3::kModelFile, name, CLevel_e8B24_mg3::kModelFlags))
    {
        return nullptr;
    }
    return model;
}

// A cone's own ray: the ray model of the file, the template's curves and flags, drawn with the alpha material.
std::shared_ptr<CROLuchi> LizardCopyRay(const CROLuchi& ray, const wchar_t* modelName)
{
    auto copy = std::make_shared<CROLuchi>();
    {
        qorgame::CStaticObject3D model;
        if (model.LoadModel(CLevel_e8B24_mg3::kModelFile, modelName, CLevel_e8B24_mg3::kModelFlags))
        {
            copy->SetModel(&model);
        }
    }
    // The alpha curve's pairs one value at a time, each followed by a rebuild; the overlay pairs and flags as they
    // are.
    for (int32_t p = CROLuchi::kAlphaTimeMin; p <= CROLuchi::kAlphaMax; ++p)
    {
        copy->m_arCurveParams[static_cast<size_t>(p)] = ray.m_arCurveParams[static_cast<size_t>(p)];
        copy->InitCurves();
    }
    for (int32_t p = CROLuchi::kOverlayTimeMin; p < CROLuchi::kCurveParamCount; ++p)
    {
        copy->m_arCurveParams[static_cast<size_t>(p)] = ray.m_arCurveParams[static_cast<size_t>(p)];
    }
    copy->m_bOverlay = ray.m_bOverlay;
    copy->SetRender2DFlag(ray.m_bRender2DFlag);
    copy->SetAlphaMaterial();
    return copy;
}

void LizardParkTween(PropertyInterpolator<float>& tween, float value)
{
    tween.m_forward = false;
    tween.m_progress = 0.0f;
    *tween.m_start = value;
    *tween.m_current = value;
}
} // namespace

void CLevel_e8B24_mg3::SProgressBar::Update(float dt)
{
    if (m_Total <= 0 || m_Total != static_cast<int32_t>(m_Segments.size()))
    {
        return;
    }
    for (int32_t i = 0; i < m_Total; ++i)
    {
        SProgressSegment& slot = m_Segments[static_cast<size_t>(i)];
        const bool empty = i >= m_Filled;
        slot.m_Fade->m_forward = empty;
        slot.m_Fade->Update(dt);
        slot.m_Fade->m_forward = empty;
        SetAlphaIfAny(slot.m_Model, *slot.m_Fade->m_current);
    }
}

CLevel_e8B24_mg3::CLevel_e8B24_mg3() : CMiniGameLevel(kRow, kFit)
{
    ResetGame();
}

CLevel_e8B24_mg3::~CLevel_e8B24_mg3() = default;

void CLevel_e8B24_mg3::ResetGame()
{
    m_Board = CLizardTrapBoard();
    m_BlockModels.clear();
    m_Cones.clear();
    m_Lizard = SLizard();
    m_Lizard.m_Fade = std::make_shared<PropertyInterpolator<float>>(1.0f, 0.0f, kLizardFadeRate);
    m_Progress = SProgressBar();
    m_bBuilt = false;
    m_bBusy = false;
    m_PendingAnimations = 0;
    m_bCaught = false;
    m_bSkipping = false;
    m_PlayTime = 0.0f;
}

void CLevel_e8B24_mg3::OnBackStart()
{
    ResetGame();
    float played = 0.0f;
    // A time that is not a count of seconds (negative, infinite, not a number) counts as none.
    if (GetSaveFloat(kTimeRecord, played) && std::isfinite(played) && played >= 0.0f)
    {
        m_PlayTime = played;
    }
    int32_t feathers = -1;
    if (!GetSaveInt(kRenderRecord, feathers))
    {
        feathers = -1;
    }
    if (feathers >= 0 && feathers <= m_Progress.m_Total)
    {
        m_Progress.m_Filled = feathers;
    }
    BuildBoard();
    StartLevel();
    FitForTapMove();
    SetAnchors({kRenderRecord}, EAnchorMatch::Folded, false);
}

void CLevel_e8B24_mg3::BuildBoard()
{
    const SLizardLevel& level = CLizardTrapBoard::LevelFor(m_Progress.m_Filled);
    const CROLuchi* templates[3] = {};
    for (int32_t i = 0; i < 3; ++i)
    {
        templates[i] = GetObject<CROLuchi>(kLizardRayNames[i]);
    }
    std::vector<CMaxAnim2*>* sets[5] = {&m_Lizard.m_WalkUp, &m_Lizard.m_WalkLeft, &m_Lizard.m_WalkDown,
                                        &m_Lizard.m_WalkRight, &m_Lizard.m_CaughtParts};
    for (int32_t set = 1; set <= 5; ++set)
    {
        for (const wchar_t* word : kLizardPartWords)
        {
            if (CMaxAnim2* part = GetObject<CMaxAnim2>(FormatName(L"a_yacher%.1d%ls", set, word)))
            {
                sets[set - 1]->push_back(part);
            }
        }
        if (CMaxAnim2* feather = GetObject<CMaxAnim2>(FormatName(L"a_e8b24pero_yacher_new%.1d", set)))
        {
            sets[set - 1]->push_back(feather);
            m_Lizard.m_BackFeathers.push_back(feather);
        }
    }
    m_Board.Build(level);
    for (const SLizardElement& element : m_Board.Elements())
    {
        if (element.type != SLizardElement::kBlock && element.type != SLizardElement::kLargeBlock)
        {
            continue;
        }
        const bool large = element.type == SLizardElement::kLargeBlock;
        std::shared_ptr<qorgame::CStaticObject3D> model =
            LizardLoadModel(large ? L"s_e8b24_kamen" : L"s_e8b24_stalaktit");
        if (model)
        {
            qorgame::Vec3f at = CLizardTrapBoard::CellCentre(element.cell);
            if (large)
            {
                // A large block stands in the middle of its two by two cells.
                at = qorgame::Vec3f(at.x + CLizardTrapBoard::kCellSize * 0.5f, at.y,
                                    at.z - CLizardTrapBoard::kCellSize * 0.5f);
            }
            model->SetPosition3D(at);
        }
        m_BlockModels.push_back(TrackOwnPiece(model));
    }
    for (int32_t c = 0; c < CLizardTrapBoard::kCones; ++c)
    {
        SCone cone;
        cone.m_Cone3 = TrackOwnPiece(LizardLoadModel(L"s_e8b24_shishka3"));
        cone.m_Cone2 = TrackOwnPiece(LizardLoadModel(L"s_e8b24shishka2"));
        cone.m_Cone1 = TrackOwnPiece(LizardLoadModel(L"s_e8b24shishka1"));
        for (int32_t i = 0; i < 3; ++i)
        {
            if (templates[i] != nullptr)
            {
                cone.m_Rays.push_back(TrackOwnPiece(LizardCopyRay(*templates[i], kLizardRayNames[i])));
            }
        }
        cone.m_Change = std::make_shared<PropertyInterpolator<float>>(1.0f, 0.0f, kLizardConeRate);
        cone.m_Fade = std::make_shared<PropertyInterpolator<float>>(1.0f, 0.0f, kLizardConeRate);
        m_Cones.push_back(std::move(cone));
    }
    for (int32_t i = 1; i <= m_Progress.m_Total; ++i)
    {
        SProgressSegment slot;
        slot.m_Model = GetModel(FormatName(L"s_e8b24_pero%.1d", i));
        // Every slot starts hidden, at the end of its fade.
        slot.m_Fade = std::make_shared<PropertyInterpolator<float>>(1.0f, 0.0f, kLizardSlotRate);
        *slot.m_Fade->m_current = 0.0f;
        slot.m_Fade->m_progress = 1.0f;
        m_Progress.m_Segments.push_back(slot);
    }
    // The flying feather follows the scene's scroll and fit as the board does.
    m_Lizard.m_Feather.m_Model = TrackOwnPiece(LizardLoadModel(L"a_e8b24pero_animated"));
    SetRender2DIfAny(m_Lizard.m_Feather.m_Model, false);
    m_bBuilt = true;
}

void CLevel_e8B24_mg3::StartLevel()
{
    SLizard& lizard = m_Lizard;
    lizard.m_AllParts.clear();
    for (const std::vector<CMaxAnim2*>* set :
         {&lizard.m_WalkLeft, &lizard.m_WalkUp, &lizard.m_WalkRight, &lizard.m_WalkDown, &lizard.m_CaughtParts})
    {
        lizard.m_AllParts.insert(lizard.m_AllParts.end(), set->begin(), set->end());
    }
    m_Board.PlaceLizard(CLizardTrapBoard::LevelFor(m_Progress.m_Filled), nullptr);
    SetLizardCell(m_Board.LizardCell());
    lizard.m_StartCell = m_Board.LizardCell();
    for (CMaxAnim2* part : lizard.m_AllParts)
    {
        part->SetPlayState(0);
    }
    for (int32_t c = 0; c < static_cast<int32_t>(m_Cones.size()); ++c)
    {
        // The cones stand off the board, so their models take their place only when set down.
        for (const auto& ray : m_Cones[static_cast<size_t>(c)].m_Rays)
        {
            ray->SetPosition3D(CLizardTrapBoard::CellCentre(m_Board.Cone(c).cell));
        }
    }
    m_Progress.Update(0.0f);
    SetPartsAlpha(1.0f);
    SetAlphaIfAny(lizard.m_Feather.m_Model, 0.0f);
}

void CLevel_e8B24_mg3::SetLizardCell(const SLizardCell& cell)
{
    m_Board.SetLizardCell(cell);
    const qorgame::Vec3f centre = CLizardTrapBoard::CellCentre(cell);
    const qorgame::Vec3f at(centre.x + kPartOffsetX, centre.y, centre.z + kPartOffsetZ);
    for (CMaxAnim2* part : m_Lizard.m_AllParts)
    {
        part->SetPosition3D(at);
    }
}

void CLevel_e8B24_mg3::SetPartsAlpha(float alpha)
{
    for (CMaxAnim2* part : m_Lizard.m_AllParts)
    {
        part->SetAlpha(alpha);
    }
}

std::vector<CMaxAnim2*>* CLevel_e8B24_mg3::PartsOf(int32_t direction)
{
    switch (direction)
    {
        case 0:
        case CLizardTrapBoard::kLeft:
            return &m_Lizard.m_WalkLeft;
        case CLizardTrapBoard::kUp:
            return &m_Lizard.m_WalkUp;
        case CLizardTrapBoard::kDown:
            return &m_Lizard.m_WalkDown;
        case CLizardTrapBoard::kRight:
            return &m_Lizard.m_WalkRight;
        case CLizardTrapBoard::kCaught:
            return &m_Lizard.m_CaughtParts;
        default:
            return nullptr;
    }
}

void CLevel_e8B24_mg3::UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor)
{
    if (!m_bBuilt)
    {
        return;
    }
    SLizard& lizard = m_Lizard;
    if (m_bSkipping)
    {
        lizard.m_Fade->UpdateOneWay(seconds);
        SetPartsAlpha(*lizard.m_Fade->m_current);
    }
    m_PlayTime = m_PlayTime > kAchievementSeconds ? kAchievementSeconds + 1.0f : m_PlayTime + seconds;
    if (IsPlayOpen())
    {
        if (!m_bBusy && !m_bCaught)
        {
            HandleInput(cursor);
        }
        const bool fadeAtRest = !lizard.m_Fade->m_forward && *lizard.m_Fade->m_current == *lizard.m_Fade->m_start;
        if (fadeAtRest && lizard.m_Direction != CLizardTrapBoard::kCaught)
        {
            // The cones, then the lizard: the order of the board's elements.
            for (int32_t c = 0; c < static_cast<int32_t>(m_Cones.size()); ++c)
            {
                SCone& cone = m_Cones[static_cast<size_t>(c)];
                UpdateCone(cone, m_Board.Cone(c).turnsLeft, seconds);
                if (cone.m_bDone && --m_PendingAnimations <= 0)
                {
                    m_bBusy = false;
                }
            }
            UpdateLizard(seconds);
            if (lizard.m_bDone && --m_PendingAnimations <= 0)
            {
                m_bBusy = false;
            }
        }
        else
        {
            UpdateCatch(seconds);
            UpdateTraps(seconds);
        }
    }
    else
    {
        if (m_bCaught)
        {
            UpdateCatch(seconds);
        }
        UpdateTraps(seconds);
    }
    m_Progress.Update(seconds);
}

void CLevel_e8B24_mg3::HandleInput(qorgame::CMouseCursor* cursor)
{
    if (cursor == nullptr)
    {
        return;
    }
    // The board lies in the scene's unscrolled space, so the pointer is carried there first.
    const qorgame::Vec3f at = CursorLocalPoint(cursor);
    const SLizardCell cell = CLizardTrapBoard::PointerCell(at.x, at.z);
    if (cell.x < 0 || m_Board.IsOccupied(cell))
    {
        return;
    }
    if (!IsTouch())
    {
        ShowClickCursor(cursor);
    }
    if (IsClick())
    {
        Turn(cell);
    }
}

void CLevel_e8B24_mg3::Turn(const SLizardCell& cell)
{
    PlaySound(L"b24mg3_bombochkoi");
    m_bBusy = true;
    m_PendingAnimations = 0;
    const CLizardTrapBoard::SAgeing ageing = m_Board.AgeAndPlace(cell);
    for (int32_t c = 0; c < static_cast<int32_t>(m_Cones.size()); ++c)
    {
        UpdateRays(m_Cones[static_cast<size_t>(c)], m_Board.Cone(c).turnsLeft);
    }
    for (const int32_t c : ageing.changed)
    {
        m_Cones[static_cast<size_t>(c)].m_Change->m_forward = true;
        ++m_PendingAnimations;
    }
    if (ageing.placed >= 0)
    {
        SCone& cone = m_Cones[static_cast<size_t>(ageing.placed)];
        cone.m_bPlacing = true;
        cone.m_Change->m_forward = true;
        const qorgame::Vec3f at = CLizardTrapBoard::CellCentre(cell);
        for (const auto& model : {cone.m_Cone3, cone.m_Cone2, cone.m_Cone1})
        {
            PlaceIfAny(model, at);
        }
        for (const auto& ray : cone.m_Rays)
        {
            ray->SetPosition3D(at);
        }
        ++m_PendingAnimations;
    }
    const int32_t step = m_Board.ChooseStep(CLizardTrapBoard::LevelFor(m_Progress.m_Filled).goalCells, nullptr);
    if (step == CLizardTrapBoard::kCaught)
    {
        CatchLizard();
        return;
    }
    ++m_PendingAnimations;
    StartStep(step);
}

void CLevel_e8B24_mg3::StartStep(int32_t direction)
{
    m_Lizard.m_Direction = direction;
    std::vector<CMaxAnim2*>* parts = PartsOf(direction);
    if (parts == nullptr || direction == 0)
    {
        return;
    }
    const int32_t mode = direction == CLizardTrapBoard::kCaught ? 1 : 2;
    for (CMaxAnim2* part : *parts)
    {
        if (!part->IsPlaying())
        {
            part->Play(mode, 0, true, true);
        }
    }
}

void CLevel_e8B24_mg3::UpdateLizard(float dt)
{
    SLizard& lizard = m_Lizard;
    lizard.m_bDone = false;
    for (CMaxAnim2* part : lizard.m_AllParts)
    {
        if (part->IsPlaying())
        {
            part->Update(dt * kPartRate, nullptr);
            lizard.m_bDone = lizard.m_bDone || !part->IsPlaying();
        }
    }
    const int32_t direction = lizard.m_Direction;
    if (direction >= CLizardTrapBoard::kUp && direction <= CLizardTrapBoard::kRight && !lizard.m_bDone)
    {
        // A step with no part playing its way would never end: it ends now.
        bool playing = false;
        for (CMaxAnim2* part : *PartsOf(direction))
        {
            playing = playing || part->IsPlaying();
        }
        lizard.m_bDone = !playing;
    }
    if (!lizard.m_bDone)
    {
        return;
    }
    SetLizardCell(CLizardTrapBoard::Neighbour(m_Board.LizardCell(), direction));
    for (CMaxAnim2* part : lizard.m_AllParts)
    {
        part->SetPlayState(0);
    }
    lizard.m_LastDirection = direction;
    lizard.m_Direction = 0;
}

void CLevel_e8B24_mg3::UpdateRays(SCone& cone, int32_t turnsLeft)
{
    const float low = turnsLeft == 3 ? 0.5f : turnsLeft == 2 ? 0.25f : 0.0f;
    const float high = turnsLeft == 3 ? 1.0f : turnsLeft == 2 ? 0.75f : 0.5f;
    for (const auto& ray : cone.m_Rays)
    {
        ray->m_arCurveParams[CROLuchi::kAlphaMin] = low;
        ray->InitCurves();
        ray->m_arCurveParams[CROLuchi::kAlphaMax] = high;
        ray->InitCurves();
    }
}

void CLevel_e8B24_mg3::ApplyConeAlpha(SCone& cone, int32_t turnsLeft, float alpha)
{
    for (const auto& model : {cone.m_Cone3, cone.m_Cone2, cone.m_Cone1})
    {
        SetAlphaIfAny(model, alpha);
    }
    if (turnsLeft < 1 || cone.m_bPlacing)
    {
        for (const auto& ray : cone.m_Rays)
        {
            ray->SetAlpha(alpha);
        }
    }
}

void CLevel_e8B24_mg3::UpdateCone(SCone& cone, int32_t turnsLeft, float dt)
{
    cone.m_bDone = false;
    for (const auto& ray : cone.m_Rays)
    {
        ray->Update(dt, nullptr);
    }
    PropertyInterpolator<float>& change = *cone.m_Change;
    if (!change.m_forward && *change.m_current == *change.m_start)
    {
        return;
    }
    ApplyConeAlpha(cone, turnsLeft, change.Update(dt));
    if (!change.m_forward && *change.m_current == *change.m_start)
    {
        cone.m_bDone = true;
        cone.m_bPlacing = false;
    }
}

void CLevel_e8B24_mg3::UpdateTraps(float dt)
{
    for (int32_t c = 0; c < static_cast<int32_t>(m_Cones.size()); ++c)
    {
        UpdateCone(m_Cones[static_cast<size_t>(c)], m_Board.Cone(c).turnsLeft, dt);
    }
}

void CLevel_e8B24_mg3::CatchLizard()
{
    SLizard& lizard = m_Lizard;
    PlaySound(L"b24mg3_pero_dobavilos");
    m_bCaught = true;
    StartStep(CLizardTrapBoard::kCaught);
    ++m_PendingAnimations;
    lizard.m_Fade->m_forward = true;
    static constexpr float kTargets[kFeathers] = {-616.0f, -564.0f, -519.0f};
    const int32_t filled = m_Progress.m_Filled;
    // The catch counts in the save at once, so that a save taken while the feather flies keeps it; the display still
    // fills on the feather's arrival.
    SetSaveInt(kRenderRecord, std::min(filled + 1, m_Progress.m_Total));
    const float x = filled >= 0 && filled < kFeathers ? kTargets[filled] : kTargets[0];
    lizard.m_Feather.Start(CLizardTrapBoard::CellCentre(m_Board.LizardCell()), qorgame::Vec3f(x, 0.0f, 250.0f));
    SetPartsAlpha(1.0f);
    SetAlphaIfAny(lizard.m_Feather.m_Model, 1.0f);
    // The feather leaves the lizard's back.
    for (CMaxAnim2* feather : lizard.m_BackFeathers)
    {
        feather->SetAlpha(0.0f);
    }
    // A count already at or past the last slot wins too, so a saved full count cannot loop on the next level.
    if (filled + 1 >= m_Progress.m_Total)
    {
        if (m_PlayTime < kAchievementSeconds)
        {
            AddAchievement(kAchievement);
        }
        AddReplayId();
        RunWinAction();
        return;
    }
    SetSaveFloat(kTimeRecord, m_PlayTime);
    RunAction(kNextLevelAction, 0, nullptr, static_cast<uint32_t>(-1), nullptr);
}

void CLevel_e8B24_mg3::UpdateCatch(float dt)
{
    SLizard& lizard = m_Lizard;
    lizard.m_Fade->UpdateOneWay(dt);
    UpdateLizard(dt);
    if (lizard.m_Feather.Update(dt))
    {
        m_Progress.m_Filled = std::min(m_Progress.m_Filled + 1, m_Progress.m_Total);
        SetSaveInt(kRenderRecord, m_Progress.m_Filled);
        for (SCone& cone : m_Cones)
        {
            cone.m_Fade->m_forward = true;
        }
    }
    for (int32_t c = 0; c < static_cast<int32_t>(m_Cones.size()); ++c)
    {
        SCone& cone = m_Cones[static_cast<size_t>(c)];
        if (!cone.m_Fade->m_forward)
        {
            continue;
        }
        cone.m_Fade->UpdateOneWay(dt);
        const float alpha = *cone.m_Fade->m_current;
        ApplyConeAlpha(cone, m_Board.Cone(c).turnsLeft, alpha);
        for (const auto& ray : cone.m_Rays)
        {
            ray->SetAlpha(alpha);
        }
    }
}

void CLevel_e8B24_mg3::OnSkip()
{
    PlaySound(L"b24mg3_skip");
    m_bSkipping = true;
    m_Progress.m_Filled = m_Progress.m_Total;
    PropertyInterpolator<float>& fade = *m_Lizard.m_Fade;
    *fade.m_start = *fade.m_current;
    *fade.m_end = 0.0f;
    fade.m_speed = kLizardFadeRate;
    fade.m_forward = true;
    AddReplayId();
}

void CLevel_e8B24_mg3::OnReload()
{
    // A caught lizard ends the level: a reload would drop the flying feather and let the board be played again
    // before the next level starts.
    if (m_bBuilt && !m_bCaught)
    {
        ReloadLevel();
    }
}

void CLevel_e8B24_mg3::ReloadLevel()
{
    SLizard& lizard = m_Lizard;
    PlaySound(L"b24mg3_reset");
    SetLizardCell(lizard.m_StartCell);
    LizardParkTween(*lizard.m_Fade, 1.0f);
    SetPartsAlpha(1.0f);
    lizard.m_Feather.Reset();
    lizard.m_Direction = 0;
    SetAlphaIfAny(lizard.m_Feather.m_Model, 0.0f);
    for (CMaxAnim2* part : lizard.m_AllParts)
    {
        part->SetPlayState(0);
    }
    for (int32_t c = 0; c < CLizardTrapBoard::kCones; ++c)
    {
        m_Board.Cone(c).turnsLeft = -1;
    }
    m_bBusy = false;
    m_PendingAnimations = 0;
    m_bCaught = false;
    for (int32_t c = 0; c < static_cast<int32_t>(m_Cones.size()); ++c)
    {
        SCone& cone = m_Cones[static_cast<size_t>(c)];
        LizardParkTween(*cone.m_Fade, 1.0f);
        ApplyConeAlpha(cone, m_Board.Cone(c).turnsLeft, 1.0f);
    }
}

bool CLevel_e8B24_mg3::OnOtherAction(const std::wstring& name, int32_t mode)
{
    if (qorcore::FoldCase(name) == kResetAction)
    {
        SetSaveInt(kRenderRecord, 0);
    }
    return true;
}

void CLevel_e8B24_mg3::RenderCone(const SCone& cone, int32_t turnsLeft)
{
    const bool changing = cone.m_Change->m_forward;
    if (turnsLeft <= 0 && !changing)
    {
        return;
    }
    const bool hideRays = cone.m_bPlacing && changing;
    if (!hideRays && !cone.m_Rays.empty())
    {
        cone.m_Rays.front()->Render();
    }
    qorgame::CStaticObject3D* shown = nullptr;
    switch (turnsLeft)
    {
        case 3:
            shown = changing ? nullptr : cone.m_Cone3.get();
            break;
        case 2:
            shown = changing ? cone.m_Cone3.get() : cone.m_Cone2.get();
            break;
        case 1:
            shown = changing ? cone.m_Cone2.get() : cone.m_Cone1.get();
            break;
        case 0:
            shown = changing ? cone.m_Cone1.get() : nullptr;
            break;
        default:
            break;
    }
    RenderIfAny(shown);
    for (size_t i = 1; !hideRays && i < cone.m_Rays.size(); ++i)
    {
        cone.m_Rays[i]->Render();
    }
}

void CLevel_e8B24_mg3::RenderLizard()
{
    if (std::vector<CMaxAnim2*>* parts = PartsOf(m_Lizard.m_Direction))
    {
        for (CMaxAnim2* part : *parts)
        {
            part->Render();
        }
    }
    RenderIfAny(m_Lizard.m_Feather.m_Model);
}

void CLevel_e8B24_mg3::RenderAnchor(const SBackObject& record, size_t anchor)
{
    // The background, then the board over it.
    DrawRecord(record);
    if (!m_bBuilt)
    {
        return;
    }
    for (const SProgressSegment& slot : m_Progress.m_Segments)
    {
        RenderIfAny(slot.m_Model);
    }
    for (const auto& model : m_BlockModels)
    {
        RenderIfAny(model);
    }
    for (int32_t c = 0; c < static_cast<int32_t>(m_Cones.size()); ++c)
    {
        RenderCone(m_Cones[static_cast<size_t>(c)], m_Board.Cone(c).turnsLeft);
    }
    RenderLizard();
}

void CLevel_e8B24_mg3::ForgetSceneObjects()
{
    m_Lizard.m_WalkLeft.clear();
    m_Lizard.m_WalkRight.clear();
    m_Lizard.m_WalkUp.clear();
    m_Lizard.m_WalkDown.clear();
    m_Lizard.m_CaughtParts.clear();
    m_Lizard.m_AllParts.clear();
    m_Lizard.m_BackFeathers.clear();
    for (SProgressSegment& slot : m_Progress.m_Segments)
    {
        slot.m_Model = nullptr;
    }
}
