// The executor's verbs on the game state and the interface: inventory and cursor, tasks, goals, diary and book
// pages, map locations and neighbours, achievements, help messages, tips and dialogs, the panel's mode with the
// bookkeeping of mini-games, the magic machine, caught morphs and collection items.

#include <algorithm>
#include <cstdio>

#include "app/AppGlobals.h"
#include "core/DebugLog.h"
#include "core/TextConvert.h"
#include "effects/Morfing.h"
#include "logic/LogicGlobals.h"
#include "logic/LogicVocabulary.h"
#include "objects/BaseGeometryObject.h"
#include "objects/StaticObject3D.h"
#include "saves/InfoPlayer.h"
#include "scene/BaseBack.h"
#include "scene/BaseBackExecuteState.h"

namespace
{

using qorgame::SLogicAction;
using Vec3f = qormath::Vec3<float>;

// The analytics service takes each name as UTF-8 of at most this many bytes, cut between characters.
constexpr unsigned kGameAnalyticsNameBytes = 250;

qorgame::SEpisodeSaveInfo& GameSlot()
{
    return qorgame::GetCurrentPlayer().GetCurrentEpisode();
}

Vec3f GamePositionOf(qorgame::CBaseObject* object)
{
    auto* geometry = dynamic_cast<qorgame::CBaseGeometryObject*>(object);
    return geometry != nullptr ? geometry->GetPosition3D() : Vec3f();
}

// The scene object of that model name, else of that pick-mesh name; null when neither exists.
qorgame::CBaseObject* GameFindPlaced(CBaseBack& back, const std::wstring& name)
{
    qorgame::CBaseObject* object = back.GetObjectByName(name);
    return object != nullptr ? object : back.GetTriangleByName(name);
}

void GameAddPredmet(CBaseBack& back, const SLogicAction& action, int32_t mode)
{
    CSceneEpisodeLink* episode = back.m_pEpisode;
    if (episode == nullptr)
    {
        return;
    }
    const bool quiet = mode == 2 || mode == 8;
    if (action.par2 == L"predmet_menu")
    {
        qorgame::SaveRequested = true;
        if (episode->AddPredmet(action.par1, action.par_i1, action.par_i2))
        {
            episode->ShowItemMenu(action.par1, action.par_i1, action.par_i2, L"predmet_menu", quiet);
        }
    }
    else if (action.par2 == L"after_hog" || action.par2 == L"after_back")
    {
        episode->AddPendingGift(action.par1, action.par_i1, action.par_i2);
    }
    else if (action.par2 == L"hog_panel")
    {
        if (CScenePanelLink* panel = GetSceneGamePanel())
        {
            const Vec3f position = action.par3.empty() ? Vec3f() : GamePositionOf(GameFindPlaced(back, action.par3));
            panel->AddHogPushPredmet(action.par1, action.par_i1 != 0, position);
        }
    }
    else if (action.par2 == L"hog2_panel")
    {
        CScenePanelLink* panel = GetSceneGamePanel();
        if (panel == nullptr)
        {
            return;
        }
        if (action.par3.empty())
        {
            panel->AddHog2PushPredmet(action.par1, false, Vec3f());
        }
        else if (qorgame::CBaseObject* object = GameFindPlaced(back, action.par3))
        {
            panel->AddHog2PushPredmet(action.par1, true, GamePositionOf(object));
        }
    }
    else if (episode->AddPredmet(action.par1, action.par_i1, action.par_i2))
    {
        episode->ShowItemMenu(action.par1, action.par_i1, action.par_i2, action.par2, quiet);
    }
}

void GameCursor(const SLogicAction& action)
{
    CScenePanelLink* panel = GetSceneGamePanel();
    if (panel == nullptr)
    {
        return;
    }
    if (action.type == STATE_TARGET_PREDMET)
    {
        if (qorgame::EqualsAsciiNoCase(action.par1.c_str(), L"Clear"))
        {
            panel->ClearHeldItem(action.par_i1);
        }
    }
    else if (action.type == STATE_TARGET_SET_TYPE)
    {
        panel->SetItemType(action.par1);
        panel->SetZoneMarkerFlag(action.par_i1 != 0);
    }
    else if (action.type == STATE_TARGET_SET_PREDMET)
    {
        action.par1.empty() ? panel->ClearHeldItem(action.par_i1) : panel->PutItemInHand(action.par1);
    }
}

void GameTask(CBaseBack& back, const SLogicAction& action)
{
    CSceneEpisodeLink* episode = back.m_pEpisode;
    if (episode == nullptr)
    {
        return;
    }
    const bool simple = action.type == STATE_TARGET_SADANIE_SIMPLE;
    const bool complex = action.type == STATE_TARGET_SADANIE_COMPLEX;
    const bool piece = action.type == STATE_TARGET_SADANIE_COMPLEX_KUSOK;
    switch (action.verb)
    {
        case qorgame::LOGIC_VERB_OPEN:
        case qorgame::LOGIC_VERB_OPEN_ALWAYS_PICK:
        {
            const bool reload = action.verb == qorgame::LOGIC_VERB_OPEN_ALWAYS_PICK;
            if (simple)
            {
                episode->AddSimpleTask(action.par1, action.par2, action.key_tips, action.par3, reload, action.par_i1);
            }
            else if (complex)
            {
                episode->AddComplexObject(action.par1, action.par2, action.key_tips, action.par3, reload,
                                          action.par_i1 == 1);
            }
            break;
        }
        case qorgame::LOGIC_VERB_DELETE:
            if (simple)
            {
                episode->DeleteSimpleTask(action.par1, action.par2);
            }
            else if (complex)
            {
                episode->DeleteComplexTask(action.par1, action.par2);
            }
            else if (piece)
            {
                episode->DeleteComplexPiece(action.par1, action.par2, action.par_i1);
            }
            break;
        case qorgame::LOGIC_VERB_SET_TEXT_TIPS:
            if (simple)
            {
                episode->SetSimpleTaskTips(action.par1, action.par2, action.key_tips);
            }
            else if (complex)
            {
                episode->SetComplexTaskTips(action.par1, action.par2, action.key_tips);
            }
            else if (piece)
            {
                episode->SetPieceTips(action.par1, action.par2, action.par_i1, action.key_tips);
            }
            break;
        default:
            break;
    }
}

void GameShowGoalNotice(const std::wstring& name, bool opened)
{
    CSceneLogicLink* logic = GetSceneLogicLink();
    if (CSceneTaskMoveLink* notice = logic != nullptr ? logic->GetTaskMove() : nullptr)
    {
        notice->Show(name, opened);
    }
}

// Adds {name, 1} unless the list holds the name; true when added.
bool GameAddGoalEntry(std::vector<qorgame::STaskSave>& list, const std::wstring& name)
{
    for (const qorgame::STaskSave& entry : list)
    {
        if (entry.Name == name)
        {
            return false;
        }
    }
    list.push_back(qorgame::STaskSave{name, 1});
    return true;
}

// Every entry of that name not yet done becomes done (state 2), each with its notice when asked.
void GameFinishGoalEntries(std::vector<qorgame::STaskSave>& list, const std::wstring& name, bool notice)
{
    for (qorgame::STaskSave& entry : list)
    {
        if (entry.Name == name && entry.Value != 2)
        {
            entry.Value = 2;
            if (notice)
            {
                GameShowGoalNotice(name, false);
            }
        }
    }
}

void GameGoal(const SLogicAction& action)
{
    qorgame::SEpisodeSaveInfo& slot = GameSlot();
    const bool notice = action.par_i1 == 1;
    if (action.verb == qorgame::LOGIC_VERB_OPEN)
    {
        if (action.par1 == L"clear")
        {
            slot.TaskList.clear();
        }
        else if (!action.par1.empty())
        {
            const std::wstring& added = action.par2.empty() ? action.par1 : action.par2;
            std::vector<qorgame::STaskSave>& list = action.par2.empty() ? slot.TaskList : slot.TaskGroups[action.par1];
            if (GameAddGoalEntry(list, added) && notice)
            {
                GameShowGoalNotice(added, true);
            }
        }
    }
    else if (action.verb == qorgame::LOGIC_VERB_DELETE)
    {
        GameFinishGoalEntries(slot.TaskList, action.par1, notice);
        if (!action.par2.empty())
        {
            auto group = slot.TaskGroups.find(action.par1);
            if (group != slot.TaskGroups.end())
            {
                GameFinishGoalEntries(group->second, action.par2, notice);
            }
        }
        else
        {
            for (auto& group : slot.TaskGroups)
            {
                GameFinishGoalEntries(group.second, action.par1, notice);
            }
        }
    }
}

void GamePage(const SLogicAction& action)
{
    qorgame::SEpisodeSaveInfo& slot = GameSlot();
    if (action.par1 == L"clear")
    {
        slot.DnevnikPages.clear();
        return;
    }
    if (std::find(slot.DnevnikPages.begin(), slot.DnevnikPages.end(), action.par1) == slot.DnevnikPages.end())
    {
        slot.DnevnikPages.push_back(action.par1);
    }
    slot.DnevnikPage = static_cast<int32_t>(slot.DnevnikPages.size());
    if (CScenePanelLink* panel = GetSceneGamePanel())
    {
        panel->StartNewPage();
    }
}

// The book pages live in the slot pairs 0 and 1 (main game) and 3 and 4; the extras' slot 2 has none.
bool GameBookPair(int32_t part, int32_t& first, int32_t& second)
{
    if (part == 0 || part == 1)
    {
        first = 0;
        second = 1;
        return true;
    }
    if (part == 3 || part == 4)
    {
        first = 3;
        second = 4;
        return true;
    }
    return false;
}

void GameBookPage(CBaseBack& back, const SLogicAction& action)
{
    qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
    int32_t first = 0;
    int32_t second = 0;
    const bool paired = GameBookPair(player.CurrentEpisode, first, second);
    if (action.par1 == L"clear")
    {
        if (paired)
        {
            player.Episodes[static_cast<size_t>(first)].BookPages.clear();
            player.Episodes[static_cast<size_t>(second)].BookPages.clear();
        }
        return;
    }
    CSceneLogicLink* logic = GetSceneLogicLink();
    CSceneBookKSMoveLink* notice = logic != nullptr ? logic->GetBookKSMove() : nullptr;
    if (notice == nullptr)
    {
        return;
    }
    if (!action.par1.empty() && paired)
    {
        for (int32_t index : {first, second})
        {
            std::vector<std::wstring>& pages = player.Episodes[static_cast<size_t>(index)].BookPages;
            if (std::find(pages.begin(), pages.end(), action.par1) == pages.end())
            {
                pages.push_back(action.par1);
            }
        }
    }
    if (action.par_i2 == 0)
    {
        if (!action.par1.empty())
        {
            notice->Start(back.m_pEpisode);
        }
        notice->Show(back.m_pEpisode, action.par_i1 == 0, action.par2, action.par3, action.par4);
    }
}

void GameMapLevel(const SLogicAction& action)
{
    qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
    CSceneMapLink* map = GetSceneMap();
    if (action.verb == qorgame::LOGIC_VERB_DELETE)
    {
        player.DeleteMapLevel(action.par1);
        if (map != nullptr)
        {
            map->RefreshMarks();
        }
        return;
    }
    int32_t state = 3;
    if (action.verb == qorgame::LOGIC_VERB_OPEN)
    {
        state = action.par_i1 == 1 ? 2 : (action.par_i1 == 2 ? 5 : 1);
    }
    else if (action.verb != qorgame::LOGIC_VERB_CLOSE)
    {
        return;
    }
    const std::vector<qorgame::SMapLevel>& levels = player.GetCurrentEpisode().MapLevels;
    const bool listed = std::any_of(levels.begin(), levels.end(),
                                    [&](const qorgame::SMapLevel& level) { return level.Name == action.par1; });
    const bool changed = listed ? player.SetMapLevelState(action.par1, state) : player.AddMapLevel(action.par1, state);
    if (changed && map != nullptr)
    {
        map->RefreshMarks();
    }
}

void GameSosed(const SLogicAction& action)
{
    CSceneMapLink* map = GetSceneMap();
    if (map == nullptr)
    {
        return;
    }
    if (action.verb == qorgame::LOGIC_VERB_OPEN)
    {
        if (!action.par1.empty() && !action.par2.empty() && !action.par3.empty() &&
            map->AcceptSosed(action.par1, action.par2, action.par3))
        {
            GameSlot().AddSosed(action.par1, action.par2, action.par3, 1);
        }
    }
    else if (action.verb == qorgame::LOGIC_VERB_DELETE)
    {
        if (map->AcceptSosedRemoval(action.par1, action.par2))
        {
            GameSlot().AddSosed(action.par1, action.par2, action.par3, 0);
        }
    }
}

void GameAddAchievement(int32_t id)
{
    CSceneLogicLink* logic = GetSceneLogicLink();
    if (CSceneGameLink* game = logic != nullptr ? logic->GetGame() : nullptr)
    {
        game->AddAchievement(id);
    }
}

void GameHelpMessage(CBaseBack& back, const SLogicAction& action)
{
    CSceneLogicLink* logic = GetSceneLogicLink();
    CSceneHelpMessageWindowLink* window = logic != nullptr ? logic->GetHelpMessageWindow() : nullptr;
    if (window == nullptr)
    {
        return;
    }
    const bool chain = action.type == STATE_TARGET_HELP_MESSAGE_CHAIN;
    if (action.verb == qorgame::LOGIC_VERB_STOP)
    {
        back.m_bTipLock = 0;
        chain ? window->StopChain() : window->CloseMessage(false);
        return;
    }
    if (action.verb != qorgame::LOGIC_VERB_VISIBLE)
    {
        return;
    }
    if (!chain)
    {
        if (!window->IsShowing(action.par1, action.par2, action.par3))
        {
            StopHelpSkipMode();
            window->ShowMessage(back.m_pEpisode, action.par1, action.par2, action.par3, action.par4, action.par5,
                                action.par_f1, action.par_i3 == 0);
            back.ClearTip(true);
        }
    }
    else
    {
        if (action.par1.empty() || window->IsShowing(action.par1, action.par2, action.par3) ||
            !logic->HasHelpChain(action.par1))
        {
            return;
        }
        std::vector<std::wstring>& shown = GameSlot().HelpMessages;
        if (std::find(shown.begin(), shown.end(), action.par1) == shown.end())
        {
            StopHelpSkipMode();
            shown.push_back(action.par1);
            window->StartChain(back.m_pEpisode, action.par1);
            back.ClearTip(true);
        }
    }
    if (action.par_i1 != 0)
    {
        back.m_bTipLock = 1;
    }
}

void GameTopText(CBaseBack& back, const SLogicAction& action)
{
    if (action.par1.empty())
    {
        back.ClearTip(true);
    }
    else if (action.par2.empty())
    {
        back.ShowTips(action.par1);
    }
    else
    {
        back.ShowTextTip(action.par1, action.par2, action.par3);
    }
}

void GameDialog(const SLogicAction& action)
{
    CScenePanelLink* panel = GetSceneGamePanel();
    if (action.verb == qorgame::LOGIC_VERB_ADD)
    {
        StopHelpSkipMode();
        if (panel != nullptr)
        {
            panel->StartDialog(action.par1);
        }
    }
    else if (panel != nullptr && action.verb == qorgame::LOGIC_VERB_RUN)
    {
        panel->RunDialog();
    }
    else if (panel != nullptr && action.verb == qorgame::LOGIC_VERB_STOP)
    {
        panel->StopDialog();
    }
}

std::string GameAnalyticsName(const std::wstring& name)
{
    char buffer[kGameAnalyticsNameBytes + 1];
    qorcore::WideToUtf8(name.c_str(), buffer, sizeof(buffer));
    return buffer;
}

void GameFinishMiniGame(CBaseBack& back, const SLogicAction& action)
{
    if (back.m_sMiniGameName.empty())
    {
        QOR_LOG_WARNING("", L"Finished MiniGame without name at Location %ls", back.GetName());
        return;
    }
    qorgame::UnsavedChanges = 3;
    ++GameSlot().SlotReserved;
    const int32_t seconds = static_cast<int32_t>(qorgame::MiniGameTime);
    const std::string location = GameAnalyticsName(back.GetName());
    const std::string name = GameAnalyticsName(back.m_sMiniGameName);
    const int length = std::snprintf(nullptr, 0, "Name|%s|Text|%s|Time|%i", location.c_str(), name.c_str(), seconds);
    if (length <= 0)
    {
        return;
    }
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), "Name|%s|Text|%s|Time|%i", location.c_str(), name.c_str(), seconds);
    text.resize(static_cast<size_t>(length));
    if (CSceneAnalyticsLink* analytics = GetSceneAnalyticsLink())
    {
        analytics->SendEvent(text);
    }
    back.m_sMiniGameName.clear();
    const bool achievement = action.par3 == L"achievement";
    if (qorgame::MiniGameTime < 60.0f && qorgame::MiniGameSkipped == 0 && achievement)
    {
        GameAddAchievement(1);
    }
    if (qorgame::MiniGameSkipped == 0)
    {
        if (achievement)
        {
            ++qorgame::MiniGameStreak;
        }
    }
    else
    {
        qorgame::MiniGameStreak = 0;
        qorgame::MiniGameSkipMark1 = 1;
        qorgame::MiniGameSkipMark2 = 1;
    }
    if (qorgame::MiniGameStreak >= 3)
    {
        GameAddAchievement(2);
    }
}

bool GameIsMiniGameMode(int32_t mode)
{
    return mode == 2 || mode == 11;
}

void GamePanelMode(CBaseBack& back, const SLogicAction& action)
{
    CScenePanelLink* panel = GetSceneGamePanel();
    if (panel == nullptr)
    {
        return;
    }
    const int32_t before = panel->GetPanelMode();
    panel->SetPanelMode(action.par1, action.par2, action.par3, action.par4);
    const int32_t after = panel->GetPanelMode();
    if (after == 3 && back.m_bScrollLock == 0)
    {
        back.SetVerticalScroll(0.85f, true);
        if (FovY < 740.0f)
        {
            back.FitToScreenHeight(740.0f, true);
        }
    }
    if (GameIsMiniGameMode(after) && before != after)
    {
        qorgame::MiniGameTime = 0.0f;
        qorgame::MiniGameSkipped = 0;
        back.m_sMiniGameName = action.par2;
    }
    if (GameIsMiniGameMode(before) && after != before)
    {
        GameFinishMiniGame(back, action);
    }
}

void GameMagicMachine(CBaseBack& back, const SLogicAction& action)
{
    const std::wstring name = action.par5.empty() ? L"S_" + action.par1 : action.par5;
    const std::vector<std::wstring>& collected = qorgame::GetCurrentPlayer().CollectionItems;
    const bool inCollection = std::find(collected.begin(), collected.end(), action.par1) != collected.end();
    const bool visible = !inCollection && action.par_i1 != 0;
    const std::wstring effect = inCollection ? std::wstring() : action.par2;
    const bool reload = action.par_i2 != 0;
    if (action.par3.empty() && action.par4.empty())
    {
        back.SetObjectVisible(name, visible, effect, reload);
    }
    else if (action.par3.empty())
    {
        back.SetObjectVisibleIn(action.par4.c_str(), name, visible, effect, reload);
    }
    else if (back.m_pEpisode != nullptr)
    {
        back.m_pEpisode->SetObjectVisibleInScene(action.par3, action.par4, name, visible, effect, reload);
    }
}

void GameCatchMorph(CBaseBack& back, const SLogicAction& action)
{
    CSceneLogicLink* logic = GetSceneLogicLink();
    CSceneGhostObjectMoveLink* notice = logic != nullptr ? logic->GetGhostObjectMove() : nullptr;
    if (notice == nullptr)
    {
        return;
    }
    if (action.par_i2 != -1)
    {
        back.m_bMorphCaught = 1;
        auto* morph = dynamic_cast<CMorfing*>(back.GetObjectByName(action.par1));
        if (morph != nullptr)
        {
            morph->StartCatchAnimation();
        }
        notice->FlyFromObject(morph != nullptr ? morph->GetPosition3D() : Vec3f(), morph);
    }
    if (action.par_i3 != -1)
    {
        notice->Start(back.m_pEpisode);
    }
}

void GameCatchCollectionItem(CBaseBack& back, const SLogicAction& action)
{
    CSceneLogicLink* logic = GetSceneLogicLink();
    CSceneCollectionMoveLink* notice = logic != nullptr ? logic->GetCollectionMove() : nullptr;
    if (notice == nullptr)
    {
        return;
    }
    if (action.par_i2 != -1)
    {
        back.m_bCollectionCaught = 1;
        qorgame::CBaseObject* object = back.GetObjectByName(action.par1);
        notice->FlyFromObject(GamePositionOf(object), object);
    }
    if (action.par_i3 != -1)
    {
        notice->Start(back.m_pEpisode, action.par_i1, action.par2.empty() ? action.par1 : action.par2);
    }
}

void GameAddParrent(const SLogicAction& action)
{
    CSceneMapLink* map = GetSceneMap();
    if (!action.par1.empty() && !action.par2.empty() && map != nullptr && map->AcceptParrent(action.par1, action.par2))
    {
        qorgame::GetCurrentPlayer().SetParrent(action.par1, action.par2);
    }
}

void GameInteractivePredmet(CBaseBack& back, const SLogicAction& action)
{
    if (back.m_pEpisode == nullptr)
    {
        return;
    }
    if (action.verb == qorgame::LOGIC_VERB_ADD)
    {
        back.m_pEpisode->AddInteractivePredmet(action.par1, action.par4, action.par2, action.par3);
    }
    else if (action.verb == qorgame::LOGIC_VERB_DELETE)
    {
        back.m_pEpisode->DeleteInteractivePredmet(action.par1, action.par4, action.par2, action.par3);
    }
}

void GamePredmet(CBaseBack& back, const SLogicAction& action, int32_t mode)
{
    if (action.verb == qorgame::LOGIC_VERB_ADD)
    {
        GameAddPredmet(back, action, mode);
    }
    else if (action.verb == qorgame::LOGIC_VERB_DELETE)
    {
        if (CScenePanelLink* panel = GetSceneGamePanel())
        {
            panel->RemovePredmet(action.par1, action.par_i1);
        }
    }
}

} // namespace

void ExecuteGameStateAction(CBaseBack& back, qorgame::SLogicAction& action, int32_t mode)
{
    const int32_t verb = action.verb;
    switch (action.type)
    {
        case STATE_TARGET_PREDMET:
            verb == qorgame::LOGIC_VERB_CURSOR ? GameCursor(action) : GamePredmet(back, action, mode);
            break;
        case STATE_TARGET_SET_TYPE:
        case STATE_TARGET_SET_PREDMET:
            if (verb == qorgame::LOGIC_VERB_CURSOR)
            {
                GameCursor(action);
            }
            break;
        case STATE_TARGET_INTERACTIVE_PREDMET:
            GameInteractivePredmet(back, action);
            break;
        case STATE_TARGET_COLLECTION:
            if (verb == qorgame::LOGIC_VERB_ADD)
            {
                qorgame::GetCurrentPlayer().AddCollectionItem(action.par1);
            }
            else if (verb == qorgame::LOGIC_VERB_STOP)
            {
                GameCatchCollectionItem(back, action);
            }
            break;
        case STATE_TARGET_PARRENT:
            if (verb == qorgame::LOGIC_VERB_ADD)
            {
                GameAddParrent(action);
            }
            break;
        case STATE_TARGET_SADANIE_SIMPLE:
        case STATE_TARGET_SADANIE_COMPLEX:
        case STATE_TARGET_SADANIE_COMPLEX_KUSOK:
            GameTask(back, action);
            break;
        case STATE_TARGET_GOAL:
            GameGoal(action);
            break;
        case STATE_TARGET_PAGE:
            if (verb == qorgame::LOGIC_VERB_OPEN)
            {
                GamePage(action);
            }
            break;
        case STATE_TARGET_PAGE_KS_BOOK:
            if (verb == qorgame::LOGIC_VERB_OPEN)
            {
                GameBookPage(back, action);
            }
            break;
        case STATE_TARGET_MAP_LEVEL:
            GameMapLevel(action);
            break;
        case STATE_TARGET_SOSED:
            GameSosed(action);
            break;
        case STATE_TARGET_ACHIEVEMENT:
            if (verb == qorgame::LOGIC_VERB_OPEN)
            {
                GameAddAchievement(action.par_i1);
            }
            break;
        case STATE_TARGET_HELP_MESSAGE:
        case STATE_TARGET_HELP_MESSAGE_CHAIN:
            GameHelpMessage(back, action);
            break;
        case STATE_TARGET_TOP_TEXT:
            if (verb == qorgame::LOGIC_VERB_VISIBLE)
            {
                GameTopText(back, action);
            }
            break;
        case STATE_TARGET_DIALOG:
            GameDialog(action);
            break;
        case STATE_TARGET_GAME_PANEL:
            if (verb == qorgame::LOGIC_VERB_VISIBLE)
            {
                GamePanelMode(back, action);
            }
            break;
        case STATE_TARGET_MAGIC_MACHINE:
            if (verb == qorgame::LOGIC_VERB_VISIBLE)
            {
                GameMagicMachine(back, action);
            }
            break;
        case STATE_TARGET_MORF:
            if (verb == qorgame::LOGIC_VERB_STOP)
            {
                GameCatchMorph(back, action);
            }
            break;
        default:
            break;
    }
}

void CBaseBack::CloseMiniGameRecord()
{
    if (m_sMiniGameName.empty())
    {
        return;
    }
    SLogicAction action;
    action.verb = qorgame::LOGIC_VERB_VISIBLE;
    action.par1 = L"push";
    GamePanelMode(*this, action);
}
