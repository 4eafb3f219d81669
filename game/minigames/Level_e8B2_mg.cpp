// The numeral slots of back 2: the letters and slots built from the class's files, the takes, drags, drops, lifts
// and returns, the skip's arcs, the drawing of piles and letters, and the tutorial hint at the panel's back portal.
#include "minigames/Level_e8B2_mg.h"

#include <cmath>

#include "core/DebugLog.h"
#include "core/TextCase.h"
#include "input/InputMouseWinClassic.h"
#include "logic/LogicGlobals.h"
#include "objects/GeometryMath.h"
#include "objects/MouseCursor.h"
#include "objects/PointObject3D.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "saves/InfoPlayer.h"
#include "scene/BackObject.h"
#include "scene/SceneClip.h"
#include "scene/SceneLinks.h"

namespace
{
CLevel_e8B2_mg::ModelPtr NumeralSlotsModel(const wchar_t* name)
{
    CLevel_e8B2_mg::ModelPtr model = CMiniGameLevel::LoadOwnObject<qorgame::CStaticObject3D>(
        CLevel_e8B2_mg::kModelFile, name, CLevel_e8B2_mg::kModelFlags);
    CScenePuzzleLevel::SetRender2DIfAny(model, false);
    return model;
}

bool NumeralSlotsRightReleased()
{
    qorcore::CBaseInputMouse* mouse = qorcore::CGlobalMouseGetInstance2();
    return mouse != nullptr && mouse->IsButton(1, 4);
}

// The pile models' name formats, in the piles' order I, A, X.
constexpr const wchar_t* kNumeralPileModels[SNumeralSlotsBoard::kPiles] = {L"s_i%d", L"s_a%d", L"s_x%d"};
constexpr const wchar_t* kNumeralPileShadows[SNumeralSlotsBoard::kPiles] = {L"s_i%dten", L"s_a%dten", L"s_x%dten"};
constexpr const wchar_t* kNumeralPileZones[SNumeralSlotsBoard::kPiles] = {L"tm_e8b2_mg_i", L"tm_e8b2_mg_a",
                                                                          L"tm_e8b2_mg_x"};
} // namespace

CLevel_e8B2_mg::CLevel_e8B2_mg() : CMiniGameLevel(kRow, kFit) {}

CLevel_e8B2_mg::~CLevel_e8B2_mg()
{
    m_Slots.clear();
    m_Letters.clear();
}

qorgame::Vec3f CLevel_e8B2_mg::PlacePosition(int32_t slot, int32_t place) const
{
    if (slot < 1 || static_cast<size_t>(slot) > m_Slots.size() || place < 0 ||
        static_cast<size_t>(place) >= m_Slots[static_cast<size_t>(slot - 1)].placePositions.size())
    {
        return {0.0f, 0.0f, 0.0f};
    }
    return m_Slots[static_cast<size_t>(slot - 1)].placePositions[static_cast<size_t>(place)];
}

qorgame::CTriangleObject3D* CLevel_e8B2_mg::PileZone(int32_t pile) const
{
    return pile >= 0 && pile < SNumeralSlotsBoard::kPiles ? m_PileZones[static_cast<size_t>(pile)] : nullptr;
}

qorgame::Vec3f CLevel_e8B2_mg::PilePosition(int32_t pile) const
{
    qorgame::CTriangleObject3D* zone = PileZone(pile);
    return zone != nullptr ? zone->GetPosition3D() : qorgame::Vec3f(0.0f, 0.0f, 0.0f);
}

void CLevel_e8B2_mg::ClearMoves()
{
    m_bDragging = false;
    m_bFlyingIn = false;
    m_bLifting = false;
    m_bReturning = false;
    m_bSkipping = false;
    m_Progress = 0.0f;
    m_Selected = -1;
}

void CLevel_e8B2_mg::OnBackStart()
{
    ClearMoves();
    m_Letters.clear();
    m_Slots.clear();
    Build();
    FitForTapMove();
    SetAnchors({kBoxEntry, kLettersEntry}, EAnchorMatch::Folded, true);
    ResetPortalHint();
}

void CLevel_e8B2_mg::Build()
{
    for (int32_t pile = 0; pile < SNumeralSlotsBoard::kPiles; ++pile)
    {
        const int32_t count = SNumeralSlotsBoard::kPileSizes[static_cast<size_t>(pile)];
        m_PileModels[static_cast<size_t>(pile)].assign(static_cast<size_t>(count), nullptr);
        m_PileShadows[static_cast<size_t>(pile)].assign(static_cast<size_t>(count), nullptr);
        for (int32_t n = 1; n <= count; ++n)
        {
            m_PileModels[static_cast<size_t>(pile)][static_cast<size_t>(n - 1)] =
                GetModel(FormatName(kNumeralPileModels[pile], n));
            m_PileShadows[static_cast<size_t>(pile)][static_cast<size_t>(n - 1)] =
                GetModel(FormatName(kNumeralPileShadows[pile], n));
        }
        m_PileZones[static_cast<size_t>(pile)] = GetTriangle(kNumeralPileZones[pile]);
    }
    m_Letters.assign(SNumeralSlotsBoard::kLetters, SLetter());
    for (SLetter& letter : m_Letters)
    {
        letter.model1 = TrackOwnPiece(NumeralSlotsModel(L"s_csufra_1"));
        letter.model10 = TrackOwnPiece(NumeralSlotsModel(L"s_csufra_10"));
        letter.model5 = TrackOwnPiece(NumeralSlotsModel(L"s_csufra_5"));
    }
    m_Slots.assign(SNumeralSlotsBoard::kSlots, SNumeralSlot());
    std::array<int32_t, SNumeralSlotsBoard::kSlots> counts{};
    for (int32_t n = 1; n <= SNumeralSlotsBoard::kSlots; ++n)
    {
        SNumeralSlot& slot = m_Slots[static_cast<size_t>(n - 1)];
        slot.zone = GetTriangle(FormatName(L"tm_e8b2_mg_%d", n));
        const std::wstring name = FormatName(L"p_e8b2mg_%d", n);
        auto points = std::make_shared<qorgame::CPointObject3D>();
        if (!points->LoadModel(kPointFile, name.c_str(), kPointFlags))
        {
            QOR_LOG_ERROR("", L"Load from %ls model %ls", kPointFile, name.c_str());
            continue;
        }
        slot.points = points;
        const uint32_t total = points->GetCountPoints();
        for (uint32_t i = 0; i < total; ++i)
        {
            slot.placePositions.push_back(points->GetMesh().GetPoint(i, true));
        }
        counts[static_cast<size_t>(n - 1)] = static_cast<int32_t>(total);
    }
    for (const int32_t slot : m_Board.Build(counts))
    {
        QOR_LOG_WARNING("",
                        L"CLevel_e8B2_mg. The point set p_e8b2mg_%d holds fewer places than numeral %d needs; "
                        L"its missing places take no letter",
                        slot, slot);
    }
    // The places the board kept: the positions of points past a numeral's row are dropped with them.
    for (int32_t n = 1; n <= SNumeralSlotsBoard::kSlots; ++n)
    {
        SNumeralSlot& slot = m_Slots[static_cast<size_t>(n - 1)];
        slot.placePositions.resize(m_Board.slots[static_cast<size_t>(n - 1)].size());
    }
}

void CLevel_e8B2_mg::OnReload()
{
    ClearMoves();
    m_Board.Reset();
    for (SLetter& letter : m_Letters)
    {
        ModelPtr models[] = {letter.model10, letter.model1, letter.model5};
        letter = SLetter{models[0], models[1], models[2]};
    }
    PlaySound(L"b2mg_reset");
}

void CLevel_e8B2_mg::OnSkip()
{
    // Every move ends here: the skip's flights start from where the letters stand, and no flag pulls a letter back
    // to the cursor after them.
    ClearMoves();
    if (m_Letters.empty())
    {
        return;
    }
    const std::array<bool, SNumeralSlotsBoard::kLetters> wasInUse = [this]
    {
        std::array<bool, SNumeralSlotsBoard::kLetters> inUse{};
        for (int32_t i = 0; i < SNumeralSlotsBoard::kLetters; ++i)
        {
            inUse[static_cast<size_t>(i)] = m_Board.letters[static_cast<size_t>(i)].inUse;
        }
        return inUse;
    }();
    const auto where = m_Board.Solve();
    for (int32_t i = 0; i < SNumeralSlotsBoard::kLetters; ++i)
    {
        SLetter& letter = m_Letters[static_cast<size_t>(i)];
        const std::array<int32_t, 2>& at = where[static_cast<size_t>(i)];
        if (at[0] < 1)
        {
            continue;
        }
        letter.skipStart = wasInUse[static_cast<size_t>(i)] ? letter.position : PilePosition(1);
        letter.skipEnd = PlacePosition(at[0], at[1]);
    }
    m_bSkipping = true;
}

bool CLevel_e8B2_mg::OnOtherAction(const std::wstring& name, int32_t mode)
{
    if (qorcore::FoldCase(name) == L"a_delete_hint_portal_back")
    {
        EndPortalHint();
        return true;
    }
    if (!PortalHintShown())
    {
        return true;
    }
    const std::wstring tpo = std::wstring(L"tpo_") + kBackPortal;
    if (IsObjectActionName(name, L"simple", L"portal", kBackPortal, tpo))
    {
        if (qorcore::FoldCase(name) == std::wstring(L"mc_portal_") + kBackPortal)
        {
            EndPortalHint();
        }
        return true;
    }
    return IsPlainActionName(name);
}

void CLevel_e8B2_mg::ForgetSceneObjects()
{
    ClearMoves();
    for (int32_t pile = 0; pile < SNumeralSlotsBoard::kPiles; ++pile)
    {
        m_PileZones[static_cast<size_t>(pile)] = nullptr;
        m_PileModels[static_cast<size_t>(pile)].clear();
        m_PileShadows[static_cast<size_t>(pile)].clear();
    }
    for (SNumeralSlot& slot : m_Slots)
    {
        slot.zone = nullptr;
    }
}

void CLevel_e8B2_mg::PlaceLetter(SLetter& letter, const qorgame::Vec3f& at)
{
    letter.position = at;
    for (const ModelPtr& model : {letter.model10, letter.model1, letter.model5})
    {
        PlaceIfAny(model, at);
    }
}

int32_t CLevel_e8B2_mg::SlotUnder(const qorgame::Vec3f& at) const
{
    for (size_t i = 0; i < m_Slots.size(); ++i)
    {
        if (m_Slots[i].zone != nullptr && m_Slots[i].zone->PickOrthoPointY(at, 0))
        {
            return static_cast<int32_t>(i) + 1;
        }
    }
    return 0;
}

int32_t CLevel_e8B2_mg::PileUnder(const qorgame::Vec3f& at) const
{
    for (int32_t pile = 0; pile < SNumeralSlotsBoard::kPiles; ++pile)
    {
        qorgame::CTriangleObject3D* zone = m_PileZones[static_cast<size_t>(pile)];
        if (zone != nullptr && zone->PickOrthoPointY(at, 0))
        {
            return pile;
        }
    }
    return -1;
}

void CLevel_e8B2_mg::UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor)
{
    if (UpdatePortalHint(seconds, cursor) || cursor == nullptr || m_Letters.empty())
    {
        return;
    }
    if (m_bSkipping)
    {
        UpdateSkip(seconds);
        return;
    }
    if (!IsPlayOpen())
    {
        return;
    }
    if (m_bLifting)
    {
        UpdateLift(seconds, cursor);
    }
    else if (m_bFlyingIn)
    {
        UpdateFlyIn(seconds);
    }
    else if (m_bReturning)
    {
        UpdateReturn(seconds);
    }
    else
    {
        UpdateInput(cursor);
    }
}

void CLevel_e8B2_mg::UpdateInput(qorgame::CMouseCursor* cursor)
{
    if (!m_bDragging)
    {
        UpdateTake(cursor);
    }
    else if (IsTouch())
    {
        UpdateDragTouch(cursor);
    }
    else
    {
        UpdateDragMouse(cursor);
    }
}

void CLevel_e8B2_mg::UpdateTake(qorgame::CMouseCursor* cursor)
{
    const qorgame::Vec3f scenePoint = CursorScenePoint(cursor);
    const qorgame::Vec3f at = CursorLocalPoint(cursor);
    const int32_t pile = PileUnder(scenePoint);
    if (pile >= 0)
    {
        if (!IsClick())
        {
            return;
        }
        const int32_t letter = m_Board.Take(pile);
        if (letter < 0)
        {
            return;
        }
        m_Selected = letter;
        m_bDragging = true;
        PlaceLetter(m_Letters[static_cast<size_t>(letter)], at);
        PlaySound(L"b2mg_bukvu_berem");
        return;
    }
    const int32_t slot = SlotUnder(scenePoint);
    if (slot == 0 || !IsClick())
    {
        return;
    }
    const int32_t place = m_Board.LowestOccupied(slot);
    if (place < 0)
    {
        return;
    }
    const int32_t letter = m_Board.Lift(slot);
    SLetter& l = m_Letters[static_cast<size_t>(letter)];
    m_Selected = letter;
    l.moveStart = PlacePosition(slot, place);
    l.moveEnd = PlacePosition(slot, 0);
    PlaySound(L"b2mg_bukvu_berem");
    if (IsTouch())
    {
        PlaceLetter(l, at);
        m_bDragging = true;
    }
    else
    {
        m_bLifting = true;
        m_Progress = 0.0f;
    }
}

void CLevel_e8B2_mg::StartFlyIn(int32_t slot, bool sound)
{
    SLetter& letter = m_Letters[static_cast<size_t>(m_Selected)];
    const int32_t place = m_Board.Drop(slot, m_Selected);
    letter.moveStart = PlacePosition(slot, 0);
    letter.moveEnd = PlacePosition(slot, place);
    m_bFlyingIn = true;
    m_Progress = 0.0f;
    if (sound)
    {
        PlaySound(L"b2mg_bukvu_vstavlyaem");
    }
}

void CLevel_e8B2_mg::StartReturn(const qorgame::Vec3f& from, bool sound)
{
    SLetter& letter = m_Letters[static_cast<size_t>(m_Selected)];
    letter.returnStart = from;
    letter.returnEnd = PilePosition(SNumeralSlotsBoard::PileOf(m_Board.letters[static_cast<size_t>(m_Selected)].value));
    m_bDragging = false;
    m_bReturning = true;
    m_Progress = 0.0f;
    if (sound)
    {
        PlaySound(L"b2mg_bukvu_vstavlyaem");
    }
}

void CLevel_e8B2_mg::UpdateDragMouse(qorgame::CMouseCursor* cursor)
{
    const qorgame::Vec3f scenePoint = CursorScenePoint(cursor);
    const qorgame::Vec3f at = CursorLocalPoint(cursor);
    PlaceLetter(m_Letters[static_cast<size_t>(m_Selected)], at);
    const int32_t slot = SlotUnder(scenePoint);
    if (slot != 0 && IsClick())
    {
        // A full slot takes nothing: the letter stays in the hand.
        if (m_Board.HighestFree(slot) >= 0)
        {
            StartFlyIn(slot, true);
        }
        return;
    }
    if ((PileUnder(scenePoint) >= 0 && IsClick()) || NumeralSlotsRightReleased())
    {
        StartReturn(at, true);
    }
}

void CLevel_e8B2_mg::UpdateDragTouch(qorgame::CMouseCursor* cursor)
{
    const qorgame::Vec3f at = CursorLocalPoint(cursor);
    if (IsHold() || IsClick())
    {
        PlaceLetter(m_Letters[static_cast<size_t>(m_Selected)], at);
        return;
    }
    if (!IsRelease())
    {
        return;
    }
    const qorgame::Vec3f scenePoint = CursorScenePoint(cursor);
    for (size_t i = 0; i < m_Slots.size(); ++i)
    {
        const int32_t slot = static_cast<int32_t>(i) + 1;
        if (m_Slots[i].zone != nullptr && m_Slots[i].zone->PickOrthoPointY(scenePoint, 0) &&
            m_Board.HighestFree(slot) >= 0)
        {
            StartFlyIn(slot, true);
            m_bDragging = false;
            return;
        }
    }
    // Released over no slot with room: home, silently.
    StartReturn(at, false);
}

void CLevel_e8B2_mg::UpdateLift(float seconds, qorgame::CMouseCursor* cursor)
{
    m_Progress += kLiftRate * seconds;
    SLetter& letter = m_Letters[static_cast<size_t>(m_Selected)];
    if (m_Progress < 1.0f)
    {
        PlaceLetter(letter, qorgame::Lerp(letter.moveStart, letter.moveEnd, m_Progress));
        return;
    }
    m_Progress = 0.0f;
    PlaceLetter(letter, CursorLocalPoint(cursor));
    m_bLifting = false;
    m_bDragging = true;
    m_Board.letters[static_cast<size_t>(m_Selected)].placed = false;
}

void CLevel_e8B2_mg::UpdateFlyIn(float seconds)
{
    m_Progress += kFlyRate * seconds;
    SLetter& letter = m_Letters[static_cast<size_t>(m_Selected)];
    if (m_Progress < 1.0f)
    {
        PlaceLetter(letter, qorgame::Lerp(letter.moveStart, letter.moveEnd, m_Progress));
        return;
    }
    m_Progress = 0.0f;
    PlaceLetter(letter, letter.moveEnd);
    m_Board.letters[static_cast<size_t>(m_Selected)].placed = true;
    m_Selected = -1;
    m_bDragging = false;
    m_bFlyingIn = false;
    if (m_Board.IsSolved())
    {
        RunWinAction();
    }
}

void CLevel_e8B2_mg::UpdateReturn(float seconds)
{
    m_Progress += kReturnRate * seconds;
    SLetter& letter = m_Letters[static_cast<size_t>(m_Selected)];
    if (m_Progress < 1.0f)
    {
        PlaceLetter(letter, qorgame::Lerp(letter.returnStart, letter.returnEnd, m_Progress));
        return;
    }
    m_Progress = 0.0f;
    PlaceLetter(letter, letter.returnEnd);
    m_Board.SendHome(m_Selected);
    m_Selected = -1;
    m_bReturning = false;
}

void CLevel_e8B2_mg::UpdateSkip(float seconds)
{
    m_Progress += kSkipRate * seconds;
    const bool done = m_Progress >= 1.0f;
    const float t = done ? 1.0f : m_Progress;
    for (int32_t i = 0; i < SNumeralSlotsBoard::kLetters; ++i)
    {
        if (!m_Board.letters[static_cast<size_t>(i)].inUse)
        {
            continue;
        }
        SLetter& letter = m_Letters[static_cast<size_t>(i)];
        const qorgame::Vec3f at = qorgame::HopLerp(letter.skipStart, letter.skipEnd, t, kSkipArc);
        PlaceLetter(letter, done ? letter.skipEnd : at);
    }
    if (done)
    {
        m_Progress = 0.0f;
        m_bSkipping = false;
    }
}

void CLevel_e8B2_mg::RenderLetter(int32_t index)
{
    const SNumeralSlotsBoard::SLetter& state = m_Board.letters[static_cast<size_t>(index)];
    if (!state.inUse)
    {
        return;
    }
    const SLetter& letter = m_Letters[static_cast<size_t>(index)];
    const ModelPtr model = state.value == 10 ? letter.model10 : state.value == 1 ? letter.model1 : letter.model5;
    if (!model)
    {
        return;
    }
    const float scale = state.placed ? 1.0f : 1.1f;
    const float shadow = state.placed ? 2.9f : 7.0f;
    model->SetScale(scale, scale, scale);
    model->RenderShadow(shadow, shadow, 0.5f);
    model->Render();
}

void CLevel_e8B2_mg::RenderAnchor(const SBackObject& record, size_t anchor)
{
    DrawRecord(record);
    if (anchor == 0)
    {
        if (GetLogicValue(L"find", kPilesValue) != 1)
        {
            return;
        }
        for (int32_t pile = 0; pile < SNumeralSlotsBoard::kPiles; ++pile)
        {
            const std::vector<qorgame::CStaticObject3D*>& models = m_PileModels[static_cast<size_t>(pile)];
            const std::vector<qorgame::CStaticObject3D*>& shadows = m_PileShadows[static_cast<size_t>(pile)];
            const int32_t left = m_Board.pileCounts[static_cast<size_t>(pile)];
            for (int32_t i = 0; i < left && static_cast<size_t>(i) < models.size(); ++i)
            {
                if (shadows[static_cast<size_t>(i)] != nullptr)
                {
                    shadows[static_cast<size_t>(i)]->Render();
                }
                if (models[static_cast<size_t>(i)] != nullptr)
                {
                    models[static_cast<size_t>(i)]->Render();
                }
            }
        }
        return;
    }
    if (m_Letters.empty())
    {
        return;
    }
    // The held letter follows the pointer, which may stand over the bands beyond the wall's picture.
    const CSceneClip clip(GetModel(kWall));
    for (int32_t i = 0; i < SNumeralSlotsBoard::kLetters; ++i)
    {
        RenderLetter(i);
    }
    if (m_Selected >= 0)
    {
        RenderLetter(m_Selected);
    }
}

// --- The tutorial hint at the panel's back portal.

void CLevel_e8B2_mg::EndPortalHint()
{
    SetLogicValue(L"find", kTutorialValue, 3);
    m_bReanchoring = false;
    HideHint(kHintName);
}

void CLevel_e8B2_mg::ResetPortalHint()
{
    m_RememberedSlide = 0.0f;
    m_bReanchoring = false;
    m_bRememberedTutor = qorgame::GetCurrentPlayer().Difficulty.Tutor;
    m_bEntryTryPending = true;
}

bool CLevel_e8B2_mg::PortalHintShown()
{
    return IsHintShown() && m_sHintObject == kHintName;
}

bool CLevel_e8B2_mg::TutorialPossible() const
{
    return qorgame::DebugSkipMode == 0 && qorgame::GetCurrentPlayer().Difficulty.Tutor &&
           GetLogicValue(L"find", kTutorialValue) != 3;
}

bool CLevel_e8B2_mg::UpdatePortalHint(float seconds, qorgame::CMouseCursor* cursor)
{
    if (qorgame::DebugSkipMode != 0 || !qorgame::GetCurrentPlayer().Difficulty.Tutor)
    {
        return false;
    }
    // Showing the hint sets the value to 3; the shown hint still follows the panel until it is dismissed.
    if (GetLogicValue(L"find", kTutorialValue) == 3)
    {
        return m_bReanchoring || PortalHintShown() ? TrackPortalHint() : false;
    }
    // The tutorial greets the player as the scene opens: waiting for the first click left the box out of sight
    // until then and spent that click, meant for the puzzle, on the box.
    if (m_bEntryTryPending)
    {
        m_bEntryTryPending = false;
        HideHint(kHintName);
        ShowPortalHint();
        return true;
    }
    const bool tutor = qorgame::GetCurrentPlayer().Difficulty.Tutor;
    if (tutor != m_bRememberedTutor)
    {
        HideHint(kHintName);
        ShowPortalHint();
        m_bRememberedTutor = tutor;
        return true;
    }
    return TrackPortalHint();
}

bool CLevel_e8B2_mg::SubSceneHasWork()
{
    CSceneLogicLink* logic = GetSceneLogicLink();
    CSceneMapLink* map = logic != nullptr ? logic->GetMap() : nullptr;
    for (CBaseLevel* sub : GetLinkedScenes())
    {
        if (sub == nullptr || map == nullptr)
        {
            continue;
        }
        const std::wstring name = sub->GetName();
        const std::wstring location = name.substr(0, name.find(L'.'));
        bool hasObject = false;
        bool active = false;
        int32_t state = 0;
        // A sub-scene the map does not know counts as not open.
        if (!map->FindLocation(location, hasObject, active, state))
        {
            continue;
        }
        if ((state == 1 || state == 2) && sub->FindHint(0))
        {
            return true;
        }
    }
    return false;
}

bool CLevel_e8B2_mg::ShowPortalHint()
{
    if (!TutorialPossible())
    {
        return false;
    }
    if (m_pEpisode != nullptr && m_pEpisode->GetActiveSceneRegionType(m_pEpisode->GetTopLevelName()) != 0)
    {
        return false;
    }
    if (!m_sHintObject.empty() || FindHint(0) || SubSceneHasWork())
    {
        return false;
    }
    if (GetLogicValue(L"find", kTutorialValue) != 1 || GetLogicValue(L"portal", kBackPortal) != 1)
    {
        return false;
    }
    SetLogicValue(L"find", kTutorialValue, 3);
    HideHint(kHintName);
    ShowHint(kHintName);
    return true;
}

bool CLevel_e8B2_mg::ShowHint(const std::wstring& name)
{
    const bool shown = CMiniGameLevel::ShowHint(name);
    CScenePanelLink* panel = GetSceneGamePanel();
    if (m_pHintMenu != nullptr && panel != nullptr && name == kHintName)
    {
        m_RememberedSlide = panel->GetSlidePosition();
        m_pHintMenu->ShowNamedMessage(kHintName, panel->GetPortalZonePosition(), true, 0.0f, 2.0f, 2, 8);
    }
    return shown;
}

bool CLevel_e8B2_mg::TrackPortalHint()
{
    CScenePanelLink* panel = GetSceneGamePanel();
    if (panel == nullptr)
    {
        return true;
    }
    const float slide = panel->GetSlidePosition();
    if (m_bReanchoring)
    {
        if (std::fabs(slide - m_RememberedSlide) > kSlideTolerance)
        {
            m_RememberedSlide = slide;
            return true;
        }
        m_bReanchoring = false;
        HideHint(kHintName);
        ShowHint(kHintName);
        return true;
    }
    if (!PortalHintShown())
    {
        return false;
    }
    if (std::fabs(slide - m_RememberedSlide) >= kSlideTolerance)
    {
        m_bReanchoring = true;
        HideHint(kHintName);
    }
    return false;
}
