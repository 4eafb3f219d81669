// The scene's event queue: camera moves, delayed actions, the item menu, the camera zoom on a hint, the event
// overlay's fades and the hint message run one after another, the head of the queue first. Beside it the timed
// actions: records the executor put aside with a delay, run when their time comes or all at once when the player
// skips.

#include <algorithm>
#include <set>

#include "core/DebugLog.h"
#include "logic/LogicVocabulary.h"
#include "scene/BaseBack.h"
#include "sound/GameSoundSystem.h"

namespace
{

// Target types of a record that runs a named action.
constexpr int32_t kEvtTypeAction = 13;
constexpr int32_t kEvtTypeActionE = 14;
// How long the camera stays on a hint once it has zoomed in, in seconds.
constexpr float kEvtZoomHintHold = 5.0f;
// Timed actions with this delay or more are never run by a flush.
constexpr float kEvtFlushDelayLimit = 10000.0f;

bool EvtHeadIs(const std::vector<int32_t>& events, int32_t code)
{
    return !events.empty() && events.front() == code;
}

bool EvtIsRunAction(const qorgame::SLogicAction& action)
{
    return action.verb == qorgame::LOGIC_VERB_RUN && (action.type == kEvtTypeAction || action.type == kEvtTypeActionE);
}

} // namespace

void CBaseBack::PushEvent(int32_t code, bool skip)
{
    m_arEvents.push_back(code);
    if (m_arEvents.size() == 1)
    {
        StartEvent(skip);
    }
}

void CBaseBack::PopEvent(bool skip)
{
    if (m_arEvents.empty())
    {
        return;
    }
    if (!skip)
    {
        EndEvent(false);
        if (!m_arEvents.empty())
        {
            m_arEvents.erase(m_arEvents.begin());
        }
        if (!m_arEvents.empty())
        {
            StartEvent(false);
        }
        return;
    }
    if (m_bSkipPopRunning)
    {
        // A head this skip started asks to end at once: the loop below ends it.
        m_bSkipPopAgain = true;
        return;
    }
    // A loop, not a recursion: each head the skip starts ends at once and starts the next, and the actions run on
    // the way may queue further events, so a nested call per event could run as deep as the data likes.
    m_bSkipPopRunning = true;
    m_arSkipRunNames.clear();
    do
    {
        EndEvent(true);
        if (!m_arEvents.empty())
        {
            m_arEvents.erase(m_arEvents.begin());
        }
        m_bSkipPopAgain = false;
        if (!m_arEvents.empty())
        {
            StartEvent(true);
        }
    } while (m_bSkipPopAgain && !m_arEvents.empty());
    m_bSkipPopAgain = false;
    m_bSkipPopRunning = false;
    m_arSkipRunNames.clear();
}

bool CBaseBack::IsIdle()
{
    return m_arEvents.empty() && m_iBusyCount == 0;
}

bool CBaseBack::IsNotBusy()
{
    return m_iBusyCount == 0;
}

int32_t CBaseBack::GetCurrentEvent()
{
    return m_arEvents.empty() ? 0 : m_arEvents.front();
}

void CBaseBack::StartEvent(bool skip)
{
    if (m_arEvents.empty())
    {
        return;
    }
    m_iTipState = 0;
    m_sTipItem.clear();

    switch (m_arEvents.front())
    {
        case 2:
        {
            ++m_iBusyCount;
            ++m_iLock;
            if (skip)
            {
                PopEvent(skip);
                return;
            }
            if (m_arCameraMoves.empty())
            {
                PopEvent(false);
                return;
            }
            const SCameraMoveRequest move = m_arCameraMoves.front();
            const bool drawFrame = move.flag == 0;
            auto zoomIn = [&]()
            {
                return move.object.empty()
                           ? StartZoom(move.position, move.value1, move.value2, move.value3, drawFrame)
                           : ZoomToObject(move.object, move.value1, move.value2, move.value3, drawFrame);
            };
            if (move.kind == L"start")
            {
                if (!zoomIn())
                {
                    PopEvent(false);
                }
            }
            else if (move.kind == L"backward")
            {
                if (m_iZoomState == 1)
                {
                    return;
                }
                // The camera jumps onto the target as if it had zoomed in, then zooms back out at twice the speed.
                m_iZoomState = 0;
                bool started = zoomIn();
                if (started)
                {
                    m_iZoomState = 2;
                    m_fZoomSpeed *= 2.0f;
                    m_vZoomCentre = m_vZoomCentreTo;
                    started = ZoomOut();
                }
                if (!started)
                {
                    PopEvent(false);
                }
            }
            else if (move.kind == L"end")
            {
                if (!ZoomOut())
                {
                    PopEvent(false);
                }
            }
            return;
        }
        case 3:
            ++m_iBusyCount;
            ++m_iLock;
            if (skip)
            {
                PopEvent(skip);
            }
            else if (m_arDelayedActions.empty())
            {
                PopEvent(false);
            }
            return;
        case 6:
        {
            ++m_iBusyCount;
            ++m_iLock;
            if (skip)
            {
                PopEvent(skip);
                return;
            }
            CScenePanelLink* panel = GetSceneGamePanel();
            if (panel == nullptr || m_arItemMenus.empty() ||
                !panel->StartItemMenu(m_arItemMenus.front().item, m_arItemMenus.front().x))
            {
                PopEvent(false);
            }
            return;
        }
        case 8:
            // Counted before a skip ends it, so that the end's lowering leaves the count where it was.
            ++m_iBusyCount;
            if (skip)
            {
                PopEvent(skip);
            }
            return;
        case 9:
            ++m_iBusyCount;
            ++m_iLock;
            ShowEventOverlay();
            return;
        case 10:
            ++m_iBusyCount;
            ++m_iLock;
            HideEventOverlay();
            return;
        case 12:
            qorgame::CGlobalGameSoundSystemGetInstance()->Play(L"I_Poyavlenie_hinta", 0.0f, true);
            return;
        default:
            if (skip)
            {
                PopEvent(skip);
            }
            return;
    }
}

void CBaseBack::EndEvent(bool skip)
{
    if (m_arEvents.empty())
    {
        return;
    }
    const int32_t runMode = skip ? 2 : 0;
    switch (m_arEvents.front())
    {
        case 2:
            --m_iBusyCount;
            --m_iLock;
            if (!m_arCameraMoves.empty())
            {
                const std::wstring action = m_arCameraMoves.front().action;
                m_arCameraMoves.erase(m_arCameraMoves.begin());
                if (!action.empty() && m_pEpisode != nullptr)
                {
                    m_pEpisode->RunAction(action, runMode, nullptr, static_cast<uint32_t>(-1), nullptr);
                }
            }
            return;
        case 3:
            --m_iBusyCount;
            --m_iLock;
            if (!m_arDelayedActions.empty())
            {
                const SDelayedAction delayed = m_arDelayedActions.front();
                m_arDelayedActions.erase(m_arDelayedActions.begin());
                if (delayed.name.empty())
                {
                    return;
                }
                if (skip && !m_arTimedActions.empty() && delayed.delay > 0.0f)
                {
                    // Skipped with time left while other delayed records wait: it joins them, so that a flush runs
                    // it in its turn among them.
                    STimedAction timed;
                    timed.action.verb = qorgame::LOGIC_VERB_RUN;
                    timed.action.type = kEvtTypeAction;
                    timed.action.par1 = delayed.name;
                    timed.actionName = m_arRunStack.empty() ? std::wstring() : m_arRunStack.back();
                    m_arTimedActions.push_back(timed);
                }
                else if (skip && std::find(m_arSkipRunNames.begin(), m_arSkipRunNames.end(), delayed.name) !=
                                     m_arSkipRunNames.end())
                {
                    // Run once in this skip already: an action that queues a pause naming itself would otherwise
                    // run again for every pause it queues, without end.
                    return;
                }
                else if (m_pEpisode != nullptr)
                {
                    if (skip)
                    {
                        m_arSkipRunNames.push_back(delayed.name);
                    }
                    m_pEpisode->RunAction(delayed.name, runMode, nullptr, static_cast<uint32_t>(-1), nullptr);
                }
            }
            return;
        case 6:
            --m_iBusyCount;
            --m_iLock;
            if (!m_arItemMenus.empty())
            {
                const SItemMenuEntry entry = m_arItemMenus.front();
                m_arItemMenus.erase(m_arItemMenus.begin());
                if (m_pEpisode != nullptr)
                {
                    m_pEpisode->RunAction(L"a_close_pmenu_" + entry.item, 0, nullptr, static_cast<uint32_t>(-1),
                                          nullptr);
                    m_pEpisode->RunAction(L"a_add_predmet_" + entry.item, 0, nullptr, static_cast<uint32_t>(-1),
                                          nullptr);
                    m_pEpisode->ShowItemMenu(entry.item, entry.x, entry.y, L"p_menu", skip);
                }
            }
            return;
        case 8:
            --m_iBusyCount;
            return;
        case 9:
        case 10:
            --m_iBusyCount;
            --m_iLock;
            return;
        case 12:
            m_sHintObject.clear();
            if (skip && m_pHintMenu)
            {
                m_pHintMenu->ClearDisplayQueue();
                m_pHintMenu->CloseMessageBox();
                m_pHintMenu->SetShown(false);
            }
            return;
        default:
            return;
    }
}

void CBaseBack::SkipEvents()
{
    PopEvent(true);
    FlushTimedActions();
    PopEvent(true);
    m_iDimState = 0;
}

void CBaseBack::AddDelayedAction(int32_t milliseconds, const std::wstring& name)
{
    m_arDelayedActions.push_back({name, static_cast<float>(milliseconds) / 1000.0f});
    PushEvent(3, false);
}

void CBaseBack::FlushDelayedActions()
{
    for (SDelayedAction& delayed : m_arDelayedActions)
    {
        delayed.delay = 0.0f;
    }
}

void CBaseBack::UpdateDelayedActions(float seconds)
{
    if (!EvtHeadIs(m_arEvents, 3))
    {
        return;
    }
    if (m_arDelayedActions.empty())
    {
        PopEvent(false);
        return;
    }
    m_arDelayedActions.front().delay -= seconds;
    if (m_arDelayedActions.front().delay <= 0.0f)
    {
        PopEvent(false);
    }
}

void CBaseBack::UpdateZoomHint(float seconds)
{
    if (!EvtHeadIs(m_arEvents, 8))
    {
        return;
    }
    switch (m_iZoomHintState)
    {
        case 1:
            if (m_iZoomState == 2)
            {
                m_fZoomHintTimer = kEvtZoomHintHold;
                m_iZoomHintState = 2;
            }
            else
            {
                UpdateZoom(seconds, false);
            }
            break;
        case 2:
            m_fZoomHintTimer -= seconds;
            if (m_fZoomHintTimer <= 0.0f)
            {
                m_iZoomHintState = -1;
                ZoomOut();
            }
            break;
        case -1:
            if (m_iZoomState == 0)
            {
                m_iZoomHintState = 0;
                PopEvent(false);
            }
            else
            {
                UpdateZoom(seconds, false);
            }
            break;
        default:
            break;
    }
}

bool CBaseBack::AppendValue(int32_t a, int32_t b, std::vector<int32_t>& list, int32_t value, int32_t e)
{
    list.push_back(value);
    return true;
}

void CBaseBack::UpdateTimedActions(float seconds)
{
    // Each pass runs what is due; what those runs queue with less delay than the time already overdue is due in
    // the next pass. A loop, not a recursion: records that keep queueing each other with tiny delays after a long
    // frame would otherwise nest one call per re-queue. After the last pass allowed, what is still due waits for the
    // next frame.
    float step = seconds;
    for (int32_t pass = 0;; ++pass)
    {
        std::vector<STimedAction> due;
        for (size_t i = 0; i < m_arTimedActions.size();)
        {
            STimedAction& timed = m_arTimedActions[i];
            timed.action.delay -= step;
            if (timed.action.delay <= 0.0f)
            {
                auto place =
                    std::upper_bound(due.begin(), due.end(), timed.action.delay,
                                     [](float delay, const STimedAction& other) { return delay < other.action.delay; });
                due.insert(place, timed);
                m_arTimedActions.erase(m_arTimedActions.begin() + static_cast<std::ptrdiff_t>(i));
            }
            else
            {
                ++i;
            }
        }
        if (due.empty())
        {
            return;
        }
        if (pass >= kTimedActionPassLimit)
        {
            QOR_LOG_ERROR("",
                          L"UpdateTimedActions. More than %d passes in one frame, the rest waits. BackName = %ls "
                          L"ActionName = %ls",
                          kTimedActionPassLimit, GetName(), due.front().actionName.c_str());
            // Back in front of the list, in their order, still overdue.
            m_arTimedActions.insert(m_arTimedActions.begin(), due.begin(), due.end());
            return;
        }
        bool appended = false;
        for (STimedAction& timed : due)
        {
            const size_t before = m_arTimedActions.size();
            const float overdue = timed.action.delay;
            ExecuteAction(timed.action, 0, false);
            for (size_t i = before; i < m_arTimedActions.size(); ++i)
            {
                m_arTimedActions[i].action.delay += overdue;
                appended = true;
            }
        }
        if (!appended)
        {
            return;
        }
        step = 0.0f;
    }
}

void CBaseBack::FlushTimedActions()
{
    if (m_pEpisode != nullptr)
    {
        m_pEpisode->RunPendingDeletions(2);
    }
    std::set<std::wstring> runNames;
    for (;;)
    {
        size_t best = m_arTimedActions.size();
        for (size_t i = 0; i < m_arTimedActions.size(); ++i)
        {
            const float delay = m_arTimedActions[i].action.delay;
            if (delay < kEvtFlushDelayLimit &&
                (best == m_arTimedActions.size() || delay < m_arTimedActions[best].action.delay))
            {
                best = i;
            }
        }
        if (best == m_arTimedActions.size())
        {
            break;
        }
        qorgame::SLogicAction action = m_arTimedActions[best].action;
        m_arTimedActions.erase(m_arTimedActions.begin() + static_cast<std::ptrdiff_t>(best));
        action.delay = 0.0f;
        action.time = 0.0f;
        action.time2 = 0.0f;
        int32_t mode = 2;
        if (EvtIsRunAction(action) && !runNames.insert(action.par1).second)
        {
            // A name run once in this flush runs at once from then on, so actions that queue each other end.
            mode = 8;
        }
        ExecuteAction(action, mode, false);
        if (m_pEpisode != nullptr)
        {
            m_pEpisode->RunPendingDeletions(2);
        }
    }
    m_arTimedActions.clear();
}

bool CBaseBack::HasCollectingRunAction()
{
    for (size_t i = 0; i < m_arTimedActions.size(); ++i)
    {
        if (!EvtIsRunAction(m_arTimedActions[i].action))
        {
            continue;
        }
        qorgame::SLogicAction action = m_arTimedActions[i].action;
        if (ExecuteAction(action, 16, false))
        {
            return true;
        }
    }
    return false;
}

bool CBaseBack::AreTimedActionsCovered()
{
    m_arCollectedActions.clear();
    // The runs may change the list; they go over a copy.
    const std::vector<STimedAction> timedActions = m_arTimedActions;
    std::vector<STimedAction> open;
    for (const STimedAction& timed : timedActions)
    {
        qorgame::SLogicAction action = timed.action;
        if (EvtIsRunAction(action) && ExecuteAction(action, 16, false))
        {
            continue;
        }
        open.push_back(timed);
    }
    std::erase_if(open,
                  [this](const STimedAction& timed)
                  {
                      return std::any_of(m_arCollectedActions.begin(), m_arCollectedActions.end(),
                                         [&](const qorgame::SLogicAction& collected)
                                         { return timed.action.IsEqual(collected, 31); });
                  });
    std::erase_if(open,
                  [&timedActions](const STimedAction& timed)
                  {
                      return !timed.actionName.empty() && std::any_of(timedActions.begin(), timedActions.end(),
                                                                      [&](const STimedAction& runner) {
                                                                          return !runner.actionName.empty() &&
                                                                                 EvtIsRunAction(runner.action) &&
                                                                                 runner.action.par1 == timed.actionName;
                                                                      });
                  });
    return open.empty();
}
