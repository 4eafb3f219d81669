// Taking items from the panel and putting them back: the per-frame animation of the three lists, the pointer and
// pad input over them, the place entries that open their scenes, scene objects dropped back home and their
// flights, and the gamepad's shoulder navigation.

#include <algorithm>
#include <cmath>

#include "gui/GUIBaseObject.h"
#include "input/BaseInputGamepad.h"
#include "app/AppConfig.h"
#include "app/AppGlobals.h"
#include "gui/GUILabel.h"
#include "logic/LogicGlobals.h"
#include "objects/MouseCursor.h"
#include "objects/ObjectInput.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "play/BaseEpisod.h"
#include "play/Logic.h"
#include "saves/InfoPlayer.h"
#include "scene/BaseLevel.h"
#include "shell/GamePanel.h"
#include "shell/GamePanelItemsShared.h"
#include "sound/GameSoundSystem.h"
#include "text/TextManager.h"

bool g_bItemTakenWithGamepad = false;

namespace gamepanelitems
{

SInput ReadInput()
{
    return SInput{qorgame::GetObjectMouse(), qorcore::CGlobalGamepadGetInstance()};
}

void PlaySound(const wchar_t* name)
{
    if (qorgame::CGameSoundSystem* sounds = GetLogicGameSoundSystem())
    {
        sounds->Play(name, 0.0f, true);
    }
}

bool PlainRun(CGamePanel& panel, const std::wstring& name)
{
    return panel.m_pEpisode != nullptr && panel.m_pEpisode->RunAction(name, 0, nullptr, 0xffffffffu, nullptr);
}

// Every active scene from the bottom up, then the episode; the first refusal stops it.
bool BroadRun(CGamePanel& panel, const std::wstring& name)
{
    CBaseEpisod* episode = Episod(panel);
    return episode != nullptr && episode->RunActionEverywhere(name);
}

int32_t ListCount(int32_t n)
{
    return std::clamp(n, 0, CGamePanel::kListSize);
}

float DistanceXZ(const qorgame::Vec3f& a, const qorgame::Vec3f& b)
{
    return std::hypot(a.x - b.x, a.z - b.z);
}

qorgame::Vec3f Lerp(const qorgame::Vec3f& a, const qorgame::Vec3f& b, float s)
{
    return qorgame::Vec3f(a.x + (b.x - a.x) * s, a.y + (b.y - a.y) * s, a.z + (b.z - a.z) * s);
}

// The name of the message the tutorial box shows; empty while it shows none.
std::wstring TutorialMessage()
{
    if (g_pCurrentLogic == nullptr || !g_pCurrentLogic->m_pHintMenu ||
        !g_pCurrentLogic->m_pHintMenu->IsShowingMessage())
    {
        return std::wstring();
    }
    std::wstring name = g_pCurrentLogic->m_pHintMenu->GetShownMessageName();
    // A shown message without a name still restricts the strip.
    return name.empty() ? std::wstring(L" ") : name;
}

// While a tutorial message is shown only its own item may be pointed at and taken.
bool RestrictedInInventory(const std::wstring& message, const SPanelItem& item)
{
    if (message.empty())
    {
        return false;
    }
    if (message == L"hint_take_kustores" && item.sName == L"e8b1sadovyenozhnicy")
    {
        return false;
    }
    if (message == L"hint_craft" && item.sName == L"e8b100monetkakolco")
    {
        return false;
    }
    return true;
}

void SetModelsRender2D(SPanelItem& item, bool on)
{
    for (qorgame::CStaticObject3D* model : {item.pModel.get(), item.pSmall.get(), item.pForm.get()})
    {
        if (model != nullptr)
        {
            model->SetRender2D(on);
        }
    }
}

void ShowLabel(CGamePanel& panel, qorgame::CMouseCursor* cursor, const SPanelItem& item)
{
    if (cursor == nullptr || item.sText.empty())
    {
        return;
    }
    const wchar_t* text = qorgame::CGlobalTextManagerGetInstance()->GetText(item.sText);
    const qorgame::Vec3f at(item.vTarget.x, item.vTarget.y, 60.0f - panel.GetPanelBottomOffset() + item.vTarget.z);
    cursor->SetHint(at, L"hint_def", text != nullptr ? text : L"", 1, 8);
}

void TakeEntry(CGamePanel& panel, SPanelItem& item, int32_t index, bool inventory, bool broad)
{
    const auto run = [&panel, broad](const std::wstring& name)
    { return broad ? BroadRun(panel, name) : PlainRun(panel, name); };
    if (!run(L"gpanel_mc_" + item.sText) || !run(L"gpanel_in_cursor_" + item.sName))
    {
        return;
    }
    panel.m_sHeldName = item.sName;
    panel.m_pHeldModel = item.pModel.get();
    item.eState = 4;
    PlaySound(L"I_Vzyatie_obekta");
    panel.m_bHeldFromList = 1;
    if (inventory)
    {
        item.nShown = 0;
        panel.m_nSelected = index;
    }
    else
    {
        panel.m_nHpushSelected = index;
    }
}

// The held entry flies back from where the cursor left it (or lands at once on a touch screen).
void PutBack(CGamePanel& panel, ItemList& list, int32_t count, bool inventory, const SInput& input)
{
    for (int32_t i = 0; i < ListCount(count); ++i)
    {
        SPanelItem& item = *list[static_cast<size_t>(i)];
        if (item.sName != panel.m_sHeldName)
        {
            continue;
        }
        if (CBaseEpisod* episode = Episod(panel))
        {
            episode->ClearPanelItem(item.sName);
        }
        if (input.Touch())
        {
            item.fFlight = 1.0f;
        }
        else
        {
            item.fFlight = 0.0f;
            if (auto* held = dynamic_cast<qorgame::CBaseGeometryObject*>(panel.m_pHeldModel))
            {
                item.vStart = held->GetPosition3D();
            }
            else if (item.pModel)
            {
                item.vStart = item.pModel->GetPosition3D();
            }
            item.vPos = item.vStart;
        }
        item.eState = 0;
        if (inventory)
        {
            item.nShown = item.nCount;
            panel.m_nSelected = -1;
        }
        else
        {
            panel.m_nHpushSelected = -1;
        }
        panel.m_sHeldName.clear();
        panel.m_pHeldModel = nullptr;
        return;
    }
}

enum class EList
{
    Inventory,
    Push,
    Push2
};

// One frame of one list's entries: flights with their arc, sinking, sliding to the slot.
void AnimateList(CGamePanel& panel, ItemList& list, int32_t count, EList kind, float dt, const SInput& input)
{
    const bool pushMode = IsMode(panel, kPanelModeMiniGamePush);
    for (int32_t i = 0; i < ListCount(count); ++i)
    {
        SPanelItem& item = *list[static_cast<size_t>(i)];
        if (kind == EList::Inventory && pushMode && !(item.bFlag != 0 && item.nType == 0))
        {
            continue;
        }
        SetModelsRender2D(item, true);
        item.bMark = 0;
        item.fMarkTime = std::max(0.0f, item.fMarkTime - dt);

        if (item.eState == 0)
        {
            const bool outside = kind == EList::Inventory && !pushMode &&
                                 (i < panel.m_nFirstVisible || i >= panel.m_nFirstVisible + kVisible);
            if (outside)
            {
                // Out of sight there is nothing to watch: the entry lands without a sound or an action.
                item.vPos = item.vEnd;
                item.eState = 1;
                item.fFlight = 0.0f;
                item.nShown = 0;
            }
            else
            {
                if (item.pModel)
                {
                    item.pModel->SetRender2D(false);
                }
                item.fFlight += dt;
                if (item.fFlight < 1.0f)
                {
                    const float s = (1.0f - std::cos(3.14159265358979f * item.fFlight)) / 2.0f;
                    const float d = DistanceXZ(item.vStart, item.vEnd);
                    item.vPos = Lerp(item.vStart, item.vEnd, s);
                    item.vPos.z += (1.0f - s) * s * 4.0f * d * 0.35f;
                }
                else
                {
                    item.vPos = item.vEnd;
                    item.eState = 1;
                    if (kind == EList::Inventory)
                    {
                        item.nShown = 0;
                    }
                    else
                    {
                        item.bToFind = 0;
                    }
                    PlaySound(L"I_Popadanie_obekta");
                    PlainRun(panel, L"a_add_predmet_in_gp_" + item.sName);
                }
            }
        }
        else if (item.eState == 2)
        {
            if (kind == EList::Push2)
            {
                item.eState = 3;
            }
            else
            {
                item.fFlight += 3.0f * dt;
                item.vPos.z -= 300.0f * dt;
                item.vEnd.z -= 300.0f * dt;
                if (item.fFlight > 1.0f)
                {
                    item.eState = 3;
                    if (kind == EList::Push)
                    {
                        item.pModel.reset();
                        item.pSmall.reset();
                        item.pForm.reset();
                    }
                }
            }
        }

        if (item.vEnd.x != item.vTarget.x)
        {
            const float step = (kind == EList::Inventory ? 1500.0f : 500.0f) * dt;
            const float diff = item.vTarget.x - item.vEnd.x;
            item.vEnd.x = std::fabs(diff) <= step ? item.vTarget.x : item.vEnd.x + (diff > 0.0f ? step : -step);
            if (item.pModel)
            {
                item.pModel->SetRender2D(false);
            }
        }
        if (item.eState == 1 || item.eState == 2 || (kind == EList::Inventory && item.eState == 4 && input.PadActive()))
        {
            item.vPos = item.vEnd;
        }
    }
}

// Used-up inventory entries leave the strip; the slot order turns so the remaining pictures keep their slots.
void RemoveGoneItems(CGamePanel& panel)
{
    const bool pushMode = IsMode(panel, kPanelModeMiniGamePush);
    bool removed = false;
    for (int32_t index = panel.m_nItems - 1; index >= 0; --index)
    {
        SPanelItem& item = *panel.m_apItems[static_cast<size_t>(index)];
        if (item.eState != 3 || (pushMode && !(item.bFlag != 0 && item.nType == 0)))
        {
            continue;
        }
        item.pModel.reset();
        item.pCountLabel.reset();
        std::unique_ptr<SPanelItem> gone = std::move(panel.m_apItems[static_cast<size_t>(index)]);
        for (int32_t j = index; j < panel.m_nItems - 1; ++j)
        {
            panel.m_apItems[static_cast<size_t>(j)] = std::move(panel.m_apItems[static_cast<size_t>(j + 1)]);
        }
        panel.m_apItems[static_cast<size_t>(panel.m_nItems - 1)] = std::move(gone);
        --panel.m_nItems;
        const int32_t k = index - panel.m_nFirstVisible;
        if (k >= 1 && k <= 6)
        {
            const int32_t n = panel.m_aiSlotOrder[static_cast<size_t>(index % 7)];
            for (int32_t e = k; e < 6; ++e)
            {
                panel.m_aiSlotOrder[static_cast<size_t>(e)] = panel.m_aiSlotOrder[static_cast<size_t>(e + 1)];
            }
            panel.m_aiSlotOrder[6] = n;
        }
        removed = true;
    }
    if (removed)
    {
        if (panel.m_nItems <= kVisible)
        {
            panel.m_nFirstVisible = 0;
        }
        panel.m_nFirstVisible = std::clamp(panel.m_nFirstVisible, 0, std::max(0, panel.m_nItems - kVisible));
        panel.ScrollItems(panel.m_nFirstVisible);
    }
}

// The second push list drops its used entries and closes ranks on its fixed row.
void RemoveGoneHog2(CGamePanel& panel)
{
    int32_t kept = 0;
    const int32_t count = ListCount(panel.m_nHog2Push);
    for (int32_t i = 0; i < count; ++i)
    {
        if (panel.m_apHog2Push[static_cast<size_t>(i)]->eState == 3)
        {
            panel.m_apHog2Push[static_cast<size_t>(i)]->FreeModels();
            continue;
        }
        std::swap(panel.m_apHog2Push[static_cast<size_t>(kept)], panel.m_apHog2Push[static_cast<size_t>(i)]);
        ++kept;
    }
    panel.m_nHog2Push = kept;
    for (int32_t j = 0; j < kept; ++j)
    {
        panel.m_apHog2Push[static_cast<size_t>(j)]->vTarget =
            qorgame::Vec3f(91.0f * static_cast<float>(j) - 226.0f, 0.0f, -342.0f);
    }
}

bool DeveloperFastPlayOff()
{
    return qorgame::DebugSkipMode == 0;
}

void RunDeleteHintCraft(CGamePanel& panel)
{
    PlainRun(panel, L"a_delete_hint_craft");
}

// A top scene at rest whose name differs from the place: only then may the place open over it.
bool TopAtRestOtherThan(CBaseEpisod& episode, const std::wstring& place)
{
    CBaseLevel* top = episode.GetTopLevel();
    return top != nullptr && episode.GetState() == kEpisodStateAtRest && top->GetName() != place;
}

void OpenSceneAtSlot(CBaseEpisod& episode, const SPanelItem& item)
{
    if (TopAtRestOtherThan(episode, item.sPlace))
    {
        episode.OpenLevel(item.sPlace, qorgame::Vec3f(item.vTarget.x, 0.0f, item.vTarget.z), std::wstring(),
                          std::wstring());
    }
}

} // namespace gamepanelitems

using namespace gamepanelitems;

bool PlaceSparkleOn()
{
    return qorgame::GetCurrentPlayer().Difficulty.Sparkle;
}

void RunEndOfPushListChecks(CGamePanel& panel)
{
    const qorgame::SLogicInfo& info = qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo;
    bool allGone = true;
    bool allAtThree = true;
    for (int32_t i = 0; i < ListCount(panel.m_nHpush); ++i)
    {
        const SPanelItem& item = *panel.m_apHpush[static_cast<size_t>(i)];
        allAtThree = allAtThree && item.eState == 3;
        allGone = allGone && (item.eState == 3 || info.GetValue(L"hpush", item.sName) == 3);
    }
    if (allGone)
    {
        CBaseEpisod* episode = Episod(panel);
        CBaseLevel* base = episode != nullptr ? episode->GetBaseLevel() : nullptr;
        if (base != nullptr)
        {
            PlainRun(panel, L"a_end_hog_push_" + std::wstring(base->GetName()));
        }
    }
    if (allAtThree)
    {
        panel.CheckFastHogAchievement();
    }
}

// Region entries close their open region or ask for it; scene entries go back, or open their scene.
void PlaceAction(CGamePanel& panel, SPanelItem& item, bool held)
{
    CBaseEpisod* episode = Episod(panel);
    if (episode == nullptr)
    {
        return;
    }
    const std::wstring& place = item.sPlace;
    if (item.nType == 1)
    {
        if (episode->IsTopGlobalLevel(place))
        {
            if (DeveloperFastPlayOff())
            {
                episode->CloseTopRegion();
            }
            return;
        }
        // Opening a region from its entry is the episode's zoom from the slot, which the episode does not offer;
        // only the tutorial's craft hint goes.
        RunDeleteHintCraft(panel);
        return;
    }
    if (held)
    {
        if (episode->IsBaseLevel(place))
        {
            if (DeveloperFastPlayOff())
            {
                episode->CloseLevel();
            }
            return;
        }
        RunDeleteHintCraft(panel);
        if (TopAtRestOtherThan(*episode, place))
        {
            episode->GoToLevel(place);
        }
        return;
    }
    if (episode->IsTopGlobalLevel(place))
    {
        if (DeveloperFastPlayOff())
        {
            episode->CloseTopRegion();
        }
        return;
    }
    if (episode->BaseLevelHasStartPoint())
    {
        std::wstring way = episode->GetBaseLevel()->GetReturnTarget();
        const size_t dot = way.rfind(L'.');
        if (dot != std::wstring::npos)
        {
            way.erase(dot);
        }
        std::wstring location;
        if (g_pCurrentLogic != nullptr && g_pCurrentLogic->m_pMap)
        {
            location = g_pCurrentLogic->m_pMap->FindLocationForScene(way);
        }
        if (!location.empty() && location + L".xml" == place)
        {
            if (DeveloperFastPlayOff())
            {
                episode->CloseLevel();
            }
            return;
        }
    }
    RunDeleteHintCraft(panel);
    OpenSceneAtSlot(*episode, item);
}

void CGamePanel::UpdateItems(float dt, qorgame::CMouseCursor* cursor)
{
    const std::wstring message = TutorialMessage();
    if (IsMode(*this, kPanelModeHpush) || IsMode(*this, kPanelModeHpushForm))
    {
        UpdateHpushItems(dt, cursor);
        return;
    }
    if (IsMode(*this, kPanelModeHog2))
    {
        UpdateHog2Items(dt, cursor);
        return;
    }
    const SInput input = ReadInput();
    const bool pushMode = IsMode(*this, kPanelModeMiniGamePush);

    if (m_pBLeft != nullptr && m_pBRight != nullptr)
    {
        m_pBLeft->SetVisible(true);
        m_pBRight->SetVisible(true);
        const bool pagesAllowed = IsMode(*this, kPanelModePush) && message.empty();
        const bool left = pagesAllowed && m_nFirstVisible > 0;
        const bool right = pagesAllowed && m_nFirstVisible < m_nItems - kVisible;
        m_pBLeft->SetEnable(left);
        m_pBRight->SetEnable(right);
        m_pBLeft->SetVisible(m_nFirstVisible > 0);
        m_pBRight->SetVisible(m_nFirstVisible < m_nItems - kVisible);
        m_pBLeft->Update(dt, cursor);
        m_pBRight->Update(dt, cursor);
        if (left && (m_pBLeft->GetEvent() & qorgame::kGuiMouseClick) != 0)
        {
            ScrollItems(std::max(0, m_nFirstVisible - kVisible));
        }
        else if (right && (m_pBRight->GetEvent() & qorgame::kGuiMouseClick) != 0)
        {
            ScrollItems(std::min(m_nItems - kVisible, m_nFirstVisible + kVisible));
        }
    }

    AnimateList(*this, m_apItems, m_nItems, EList::Inventory, dt, input);
    RemoveGoneItems(*this);
    FitPushCaption();

    if ((IsMode(*this, kPanelModePush) || pushMode) && cursor != nullptr)
    {
        const qorgame::Vec3f pointer = cursor->GetPosition3D(false);
        const int32_t first = pushMode ? 0 : m_nFirstVisible;
        const int32_t last = pushMode ? m_nItems : std::min(m_nItems, m_nFirstVisible + kVisible);
        const auto over = [&](SPanelItem& item)
        {
            if (item.eState != 1)
            {
                return false;
            }
            if (std::fabs(pointer.x - item.vTarget.x) <= 0.45f * m_fBigSlotStep &&
                std::fabs(pointer.z - (item.vTarget.z + m_fSlideY)) <= 0.45f * m_fBigSlotStep)
            {
                return true;
            }
            qorgame::CGUIBaseObject* picture = item.pPlacePicture.get();
            return item.nType != 0 && picture != nullptr && picture->Pick3D(pointer, 0);
        };
        const auto usable = [pushMode](const SPanelItem& item)
        { return !pushMode || (item.bFlag != 0 && item.nType == 0); };
        const auto placePictures = [&](SPanelItem& item)
        {
            if (item.nType == 0 || item.sPlace.empty())
            {
                return;
            }
            const qorgame::Vec3f at(item.vPos.x, item.vPos.y, item.vPos.z + m_fSlideY);
            CBaseEpisod* episode = Episod(*this);
            CBaseLevel* scene = episode != nullptr && item.nType == 2 ? episode->FindActiveLevel(item.sPlace) : nullptr;
            item.bPlaceLit = scene != nullptr && scene->FindHint(0) ? 1 : 0;
            for (qorgame::CGUIBaseObject* picture : {item.pPlacePicture.get(), item.pPlacePictureLit.get()})
            {
                if (picture != nullptr)
                {
                    picture->SetPosition3D(at);
                }
            }
            qorgame::CGUIBaseObject* shown = item.bPlaceLit ? item.pPlacePictureLit.get() : item.pPlacePicture.get();
            if (shown != nullptr)
            {
                shown->Update(dt, cursor);
            }
        };

        if (!m_sHeldName.empty() && m_bItemsChanged == 0)
        {
            bool acted = false;
            for (int32_t i = first; i < last; ++i)
            {
                SPanelItem& item = *m_apItems[static_cast<size_t>(i)];
                const bool place = item.nType != 0 && !item.sPlace.empty();
                const bool press =
                    (input.Mouse(0, kPressed) && usable(item) && over(item)) || input.Pad(kPadB, kReleased);
                if (!acted && place && press)
                {
                    PlaceAction(*this, item, true);
                    acted = true;
                }
                else if (input.Pad(kPadX, kReleased) && item.sName == m_sHeldName && place)
                {
                    PlaceAction(*this, item, false);
                    ReturnHeldItem(1);
                }
                placePictures(item);
            }
            if (!acted && ((input.Mouse(0, kPressed) && IsPointerOverPanel(cursor, true, false, false)) ||
                           input.Mouse(1, kReleased) || input.Pad(kPadB, kReleased)))
            {
                PutBack(*this, m_apItems, m_nItems, true, input);
            }
        }
        else
        {
            if (input.Pad(kPadX, kReleased) && m_bItemsChanged == 0)
            {
                if (pushMode)
                {
                    m_nSelected = -1;
                    for (int32_t i = m_nFirstVisible; i < m_nItems; ++i)
                    {
                        if (m_apItems[static_cast<size_t>(i)]->bFlag != 0)
                        {
                            m_nSelected = i;
                            break;
                        }
                    }
                }
                else if (m_nSelected < 0)
                {
                    for (int32_t i = m_nFirstVisible; i < m_nItems; ++i)
                    {
                        if (m_apItems[static_cast<size_t>(i)]->eState == 1)
                        {
                            m_nSelected = i;
                            break;
                        }
                    }
                }
                if (m_nSelected >= 0 && m_nSelected < m_nItems &&
                    m_apItems[static_cast<size_t>(m_nSelected)]->eState == 1)
                {
                    TakeEntry(*this, *m_apItems[static_cast<size_t>(m_nSelected)], m_nSelected, true, false);
                }
                else if (!pushMode)
                {
                    for (int32_t i = 0; i < m_nItems; ++i)
                    {
                        if (m_apItems[static_cast<size_t>(i)]->eState == 1)
                        {
                            m_nSelected = i;
                            TakeEntry(*this, *m_apItems[static_cast<size_t>(i)], i, true, false);
                            g_bItemTakenWithGamepad = true;
                            break;
                        }
                    }
                }
            }
            for (int32_t i = first; i < last && m_sHeldName.empty(); ++i)
            {
                SPanelItem& item = *m_apItems[static_cast<size_t>(i)];
                if (usable(item) && over(item))
                {
                    item.bMark = 1;
                    item.fMarkTime = std::min(1.0f, item.fMarkTime + 4.0f * dt);
                    const bool restricted = RestrictedInInventory(message, item);
                    if ((!input.Touch() || input.PadActive()) && !restricted)
                    {
                        ShowLabel(*this, cursor, item);
                    }
                    if (input.Mouse(0, kPressed) && m_pEpisode != nullptr)
                    {
                        if (BroadRun(*this, L"gpanel_mc_" + item.sText))
                        {
                            if (item.nType == 0)
                            {
                                if (BroadRun(*this, L"gpanel_in_cursor_" + item.sName) && !restricted)
                                {
                                    m_sHeldName = item.sName;
                                    m_pHeldModel = item.pModel.get();
                                    item.eState = 4;
                                    PlaySound(L"I_Vzyatie_obekta");
                                    m_bHeldFromList = 1;
                                    item.nShown = 0;
                                    m_nSelected = i;
                                }
                            }
                            else if (!item.sPlace.empty())
                            {
                                PlaceAction(*this, item, false);
                            }
                        }
                    }
                }
            }
            for (int32_t i = first; i < last; ++i)
            {
                placePictures(*m_apItems[static_cast<size_t>(i)]);
            }
        }
    }
    m_bItemsChanged = 0;
    UpdateDrop(dt, cursor);
}

void CGamePanel::UpdateHpushItems(float dt, qorgame::CMouseCursor* cursor)
{
    const std::wstring message = TutorialMessage();
    const SInput input = ReadInput();
    AnimateList(*this, m_apHpush, m_nHpush, EList::Push, dt, input);
    if (cursor != nullptr)
    {
        const auto free = [this, &message](int32_t i)
        {
            const SPanelItem& item = *m_apHpush[static_cast<size_t>(i)];
            return item.eState == 1 && item.bToFind == 0 && (message != L"HintPredmPanel" || i == 7);
        };
        if (!m_sHeldName.empty())
        {
            if ((input.Mouse(0, kPressed) && IsPointerOverPanel(cursor, true, false, false)) ||
                input.Mouse(1, kReleased) || input.Pad(kPadB, kReleased))
            {
                PutBack(*this, m_apHpush, m_nHpush, false, input);
            }
            else if (input.Touch())
            {
                CBaseEpisod* episode = Episod(*this);
                const int32_t state = episode != nullptr ? episode->GetState() : 0;
                if (state == 1 || (state >= 15 && state <= 18))
                {
                    for (int32_t i = 0; i < ListCount(m_nHpush); ++i)
                    {
                        if (m_apHpush[static_cast<size_t>(i)]->sName == m_sHeldName)
                        {
                            ShowLabel(*this, cursor, *m_apHpush[static_cast<size_t>(i)]);
                        }
                    }
                }
            }
        }
        else
        {
            if (input.Pad(kPadX, kReleased))
            {
                const bool selectedFree =
                    m_nHpushSelected >= 0 && m_nHpushSelected < ListCount(m_nHpush) && free(m_nHpushSelected);
                if (!selectedFree)
                {
                    m_nHpushSelected = -1;
                    for (int32_t i = 0; i < ListCount(m_nHpush); ++i)
                    {
                        if (free(i))
                        {
                            m_nHpushSelected = i;
                            break;
                        }
                    }
                }
                if (m_nHpushSelected >= 0)
                {
                    TakeEntry(*this, *m_apHpush[static_cast<size_t>(m_nHpushSelected)], m_nHpushSelected, false, false);
                }
            }
            const qorgame::Vec3f pointer = cursor->GetPosition3D(false);
            for (int32_t i = 0; i < ListCount(m_nHpush) && m_sHeldName.empty(); ++i)
            {
                SPanelItem& item = *m_apHpush[static_cast<size_t>(i)];
                if (!free(i) || std::fabs(pointer.x - item.vTarget.x) > 31.5f ||
                    std::fabs(pointer.z - (item.vTarget.z + m_fSlideY)) > 31.5f)
                {
                    continue;
                }
                item.bMark = 1;
                item.fMarkTime = std::min(1.0f, item.fMarkTime + 4.0f * dt);
                if (!input.Touch())
                {
                    ShowLabel(*this, cursor, item);
                }
                if (input.Mouse(0, kPressed))
                {
                    TakeEntry(*this, item, i, false, true);
                }
            }
        }
    }
    m_bItemsChanged = 0;
    UpdateDrop(dt, cursor);
}

void CGamePanel::UpdateHog2Items(float dt, qorgame::CMouseCursor* cursor)
{
    const SInput input = ReadInput();
    AnimateList(*this, m_apHog2Push, m_nHog2Push, EList::Push2, dt, input);
    RemoveGoneHog2(*this);
    if (cursor != nullptr)
    {
        if (!m_sHeldName.empty())
        {
            if ((input.Mouse(0, kReleased) && IsPointerOverPanel(cursor, true, false, false)) ||
                input.Mouse(1, kReleased))
            {
                // The second push list has no selection of its own; PutBack clears the push list's.
                PutBack(*this, m_apHog2Push, m_nHog2Push, false, input);
            }
        }
        else
        {
            const qorgame::Vec3f pointer = cursor->GetPosition3D(false);
            for (int32_t i = 0; i < ListCount(m_nHog2Push) && m_sHeldName.empty(); ++i)
            {
                SPanelItem& item = *m_apHog2Push[static_cast<size_t>(i)];
                if (item.eState != 1 || std::fabs(pointer.x - item.vTarget.x) > 31.5f ||
                    std::fabs(pointer.z - (item.vTarget.z + m_fSlideY)) > 31.5f)
                {
                    continue;
                }
                item.bMark = 1;
                item.fMarkTime = std::min(1.0f, item.fMarkTime + 4.0f * dt);
                ShowLabel(*this, cursor, item);
                if (input.Mouse(0, kReleased))
                {
                    TakeEntry(*this, item, i, false, true);
                }
            }
        }
    }
    UpdateDrop(dt, cursor);
}
