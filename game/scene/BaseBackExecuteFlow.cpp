// The executor's second dispatch, and its verbs on the scene's flow (camera moves, pauses, counters, nested
// actions, the day and night mode, cut-scenes, the scroll lock, packages) and on sounds and music.

#include <algorithm>
#include <cwchar>

#include "app/AppScreenEdges.h"
#include "core/DebugLog.h"
#include "core/Random.h"
#include "logic/LogicGlobals.h"
#include "logic/LogicVocabulary.h"
#include "saves/InfoPlayer.h"
#include "scene/BaseBack.h"
#include "scene/BaseBackExecuteState.h"
#include "sound/GameSoundSystem.h"

namespace
{

using qorgame::SLogicAction;

const wchar_t* const kFlowSourceName = L"GameSource\\Source\\Levels\\BaseBack";
const wchar_t* const kFlowPiecePrefix = L"a_del_hog_kusok";

// The day and night mode of the scenes: records whose mode list names another mode take no part.
void FlowSceneMode(CBaseBack& back, const SLogicAction& action)
{
    if (action.par_i1 > 0)
    {
        qorgame::GetCurrentPlayer().SceneMode = action.par_i1;
    }
    if (back.m_pEpisode == nullptr)
    {
        return;
    }
    if (action.par_i1 == 1)
    {
        back.m_pEpisode->RunAction(L"a_turn_off_night", 0, nullptr, static_cast<uint32_t>(-1), nullptr);
    }
    else if (action.par_i1 == 2)
    {
        back.m_pEpisode->RunAction(L"a_turn_on_night", 0, nullptr, static_cast<uint32_t>(-1), nullptr);
    }
}

// The event queue compares the stored kind exactly, so the request keeps the lower-case word it matched: a
// record written "Start" still moves the camera instead of leaving the queue waiting for a kind it never ends.
void FlowCameraMove(CBaseBack& back, const SLogicAction& action)
{
    for (const wchar_t* kind : {L"start", L"end", L"backward"})
    {
        if (qorgame::EqualsAsciiNoCase(action.par1.c_str(), kind))
        {
            SCameraMoveRequest request;
            request.kind = kind;
            request.action = action.par3;
            request.object = action.par2;
            request.value1 = action.par_f1 != 0.0f ? action.par_f1 : 2.0f;
            request.value2 = action.par_f2 != 0.0f ? action.par_f2 : 2.0f;
            request.value3 = action.par_f3 != 0.0f ? action.par_f3 : 1.0f;
            request.flag = action.par_i1;
            back.m_arCameraMoves.push_back(request);
            back.PushEvent(2, false);
            return;
        }
    }
    if (qorgame::EqualsAsciiNoCase(action.par1.c_str(), L"end2"))
    {
        back.m_iZoomState = 0;
        back.m_fZoomTo = 1.0f;
        back.m_fZoom = 1.0f;
        back.m_arCameraMoves.clear();
        back.m_matWorld.Identity();
        back.UpdateWorldMatrix();
        back.m_bDrawZoomFrame = 0;
    }
}

// The hidden-object piece rule: "a_del_hog_kusok" and one separator, then the piece name, whose last three
// characters (the piece number) the item name leaves out. A name too short for that is empty and clicks nothing.
void FlowHogPiece(CBaseBack& back, const SLogicAction& action)
{
    if (!qorgame::StartsWithAsciiNoCase(action.par1.c_str(), kFlowPiecePrefix))
    {
        return;
    }
    const size_t start = wcslen(kFlowPiecePrefix) + 1;
    const std::wstring piece = action.par1.size() > start ? action.par1.substr(start) : std::wstring();
    if (piece.empty())
    {
        return;
    }
    const int32_t found = back.FindTriangleIndex(L"thk_" + piece, false);
    if (found < 0)
    {
        return;
    }
    if (CScenePanelLink* panel = GetSceneGamePanel())
    {
        panel->PushPanelMode(action.par_i4 >= 0 && action.par_i4 <= 3 ? action.par_i4 : -1);
    }
    const int32_t index = back.FindTriangleIndex(back.m_arObjects[static_cast<size_t>(found)].m_sTriangleModel, true);
    const std::wstring item = piece.size() > 3 ? piece.substr(0, piece.size() - 3) : std::wstring();
    back.ClickComplexPiece(index, L"hog", item.c_str());
}

bool FlowAction(CBaseBack& back, SLogicAction& action, int32_t mode)
{
    if (back.m_pEpisode == nullptr)
    {
        return true;
    }
    if (mode == 16)
    {
        if (!back.m_arRunStack.empty())
        {
            back.m_arCollectedActions.push_back(action);
        }
        return back.m_pEpisode->RunActionInScene(action.par2, action.par3, action.par1, 16, nullptr,
                                                 static_cast<uint32_t>(-1), nullptr);
    }
    if (action.par1 == L"a_stop_skip_all")
    {
        qorgame::DebugSkipMode = 0;
        ActivateGameCursor();
    }
    if (qorgame::EqualsAsciiNoCase(action.par2.c_str(), L"hog"))
    {
        FlowHogPiece(back, action);
    }
    else if (qorgame::EqualsAsciiNoCase(action.par1.c_str(), L"CustomMoving"))
    {
        back.CustomMoving(action.par2, action.par3, action.par4, action.par_f1, action.par_f2, action.par_f3,
                          action.par_i1);
    }
    else
    {
        back.m_pEpisode->RunActionInScene(action.par2, action.par3, action.par1, mode, nullptr,
                                          static_cast<uint32_t>(-1), nullptr);
    }
    return true;
}

bool FlowActionE(CBaseBack& back, SLogicAction& action, int32_t mode)
{
    if (!action.par2.empty() && back.m_pEpisode == nullptr)
    {
        return true;
    }
    if (mode == 16 && !back.m_arRunStack.empty())
    {
        back.m_arCollectedActions.push_back(action);
    }
    bool taken = false;
    if (!action.par2.empty())
    {
        taken = back.m_pEpisode->RunActionInScenePr(action.par2, action.par3, action.par1, mode, nullptr,
                                                    static_cast<uint32_t>(-1), nullptr);
    }
    else if (action.par3.empty())
    {
        taken = back.RunActionPr(action.par1, mode, nullptr, static_cast<uint32_t>(-1), nullptr) != 0;
    }
    else
    {
        taken =
            back.RunActionInBackPr(action.par3.c_str(), action.par1, mode, nullptr, static_cast<uint32_t>(-1), nullptr);
    }
    return mode == 16 ? taken : true;
}

void FlowCounters(CBaseBack& back, const SLogicAction& action)
{
    const bool begin = action.type == STATE_TARGET_BEG;
    if (action.par1.empty())
    {
        begin ? back.DecBeginCount(action.par2) : back.DecActiveCount(action.par2);
    }
    else if (back.m_pEpisode != nullptr)
    {
        begin ? back.m_pEpisode->DecBeginCountInScene(action.par1, action.par2)
              : back.m_pEpisode->DecActiveCountInScene(action.par1, action.par2);
    }
}

void FlowLockMoveBack(CBaseBack& back, const SLogicAction& action)
{
    if (back.m_bScrollLock == 0 && action.par_i1 != 0)
    {
        back.m_bScrollLock = 1;
        back.SetVerticalScroll(action.par_f1, action.par_i2 != 0);
    }
    else
    {
        back.m_bScrollLock = 0;
    }
}

void FlowLoadPackage(const SLogicAction& action)
{
    if (action.par1.empty())
    {
        return;
    }
    qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
    qorgame::SEpisodeSaveInfo& slot = player.GetCurrentEpisode();
    slot.WaitingAction2 = L"a_after_loading_package_" + action.par1;
    CSceneLogicLink* logic = GetSceneLogicLink();
    if (logic != nullptr && logic->GetGame() != nullptr)
    {
        slot.AddLoadedPackage(action.par1);
        player.AddActivePackage(action.par1);
    }
}

// Answers true when the record was a scene-flow record.
bool FlowRunRecord(CBaseBack& back, SLogicAction& action, int32_t mode, bool& result)
{
    switch (action.type)
    {
        case STATE_TARGET_MODE:
            FlowSceneMode(back, action);
            return true;
        case STATE_TARGET_CAMERA_MOVE:
            FlowCameraMove(back, action);
            return true;
        case STATE_TARGET_PAUSE:
            back.m_arDelayedActions.push_back(SDelayedAction{action.par1, static_cast<float>(action.par_i1) / 1000.0f});
            back.PushEvent(3, false);
            return true;
        case STATE_TARGET_BEG:
        case STATE_TARGET_END:
            FlowCounters(back, action);
            return true;
        case STATE_TARGET_ACTION:
            result = FlowAction(back, action, mode);
            return true;
        case STATE_TARGET_ACTION_E:
            result = FlowActionE(back, action, mode);
            return true;
        case STATE_TARGET_ROLIK:
            QOR_LOG_INFO_FROM("", kFlowSourceName, L"TA_ROLIK par_str1=%ls par_int1=%i par_int2=%i",
                              action.par1.c_str(), action.par_i1, action.par_i2);
            if (back.m_pEpisode != nullptr)
            {
                back.m_pEpisode->StartCutScene(action.par1, action.par_i1 != 0, action.par_i2 != 0);
            }
            return true;
        case STATE_TARGET_BACK_MAIN_MENU:
            if (CSceneLogicLink* logic = GetSceneLogicLink())
            {
                logic->RequestBackToMainMenu(false);
            }
            if (back.m_pEpisode != nullptr)
            {
                back.m_pEpisode->StopEpisodeSounds();
            }
            return true;
        case STATE_TARGET_LOCK_MOVE_BACK:
            FlowLockMoveBack(back, action);
            return true;
        case STATE_TARGET_LOAD_PACKAGE:
            FlowLoadPackage(action);
            return true;
        default:
            return false;
    }
}

bool FlowIsSoundTarget(int32_t type)
{
    switch (type)
    {
        case STATE_TARGET_AMBIENT_SOUND:
        case STATE_TARGET_MUSIK:
        case STATE_TARGET_SOUND:
        case STATE_TARGET_ONE_RAND_SOUND:
        case STATE_TARGET_GLOBAL_AMBIENT_SOUND:
        case STATE_TARGET_MUSIC:
        case STATE_TARGET_AMBIENT_SOUND_GROUP:
            return true;
        default:
            return false;
    }
}

// A record asking for one of par_i1 numbered variants; none when it names no variant, which a generator's
// remainder could not pick from.
void FlowOneRandSound(CBaseBack& back, const SLogicAction& action)
{
    if (action.par_i1 < 1)
    {
        return;
    }
    wchar_t suffix[16];
    swprintf(suffix, sizeof(suffix) / sizeof(suffix[0]), L"_%.2d", qorcore::Rand() % action.par_i1 + 1);
    const std::wstring name = action.par1 + suffix;
    if (action.par_i3 == 1)
    {
        qorgame::CGameSoundSystem* sounds = qorgame::CGlobalGameSoundSystemGetInstance();
        sounds->SetVolume(name, action.par_f1);
        sounds->Play(name, 0.0f, true);
    }
    else
    {
        back.PlaySound(name, action.par_f1, action.par_f2, action.par_i2 == 1);
    }
}

void FlowAddRandomSounds(CBaseBack& back, const SLogicAction& action)
{
    for (const SRandomSound& entry : back.m_arRandomSounds)
    {
        if (entry.name == action.par1)
        {
            return;
        }
    }
    SRandomSound entry;
    entry.name = action.par1;
    entry.variants = action.par_i1;
    entry.minPause = action.par_f1;
    entry.maxPause = action.par_f2;
    const float r1 = qorgame::RandomUnitFloat();
    const float r2 = qorgame::RandomUnitFloat();
    entry.pause = action.par_f1 + r1 * (action.par_f2 - action.par_f1);
    entry.elapsed = r2 * entry.pause;
    entry.volume = action.par_f3 < 0.01f ? 1.0f : action.par_f3;
    back.m_arRandomSounds.push_back(entry);
}

void FlowDeleteRandomSounds(CBaseBack& back, const SLogicAction& action)
{
    auto found = std::find_if(back.m_arRandomSounds.begin(), back.m_arRandomSounds.end(),
                              [&](const SRandomSound& entry) { return entry.name == action.par1; });
    if (found != back.m_arRandomSounds.end())
    {
        back.m_arRandomSounds.erase(found);
    }
}

void FlowRunSound(CBaseBack& back, const SLogicAction& action)
{
    const float volume = action.par_i1 > 0 ? static_cast<float>(action.par_i1) / 100.0f : 1.0f;
    switch (action.type)
    {
        case STATE_TARGET_AMBIENT_SOUND:
            back.AddAmbientSound(action.par1, volume, action.par_f1, action.par_i2 != 0, action.par_f2, action.par_f3);
            break;
        case STATE_TARGET_MUSIK:
            back.AddSecondAmbientSound(action.par1, volume, action.par_f1, action.par_i2 != 0, action.par_f2,
                                       action.par_f3);
            break;
        case STATE_TARGET_SOUND:
            if (action.par_i3 == 1)
            {
                qorgame::CGameSoundSystem* sounds = qorgame::CGlobalGameSoundSystemGetInstance();
                sounds->SetVolume(action.par1, static_cast<float>(action.par_i1) / 100.0f);
                sounds->Play(action.par1, 0.0f, true);
            }
            else
            {
                back.PlaySound(action.par1, volume, action.par_f1, action.par_i2 == 1);
            }
            break;
        case STATE_TARGET_ONE_RAND_SOUND:
            FlowOneRandSound(back, action);
            break;
        case STATE_TARGET_GLOBAL_AMBIENT_SOUND:
            if (action.par2.empty())
            {
                back.SetNamedValue(action.par1, action.par_f1);
            }
            else if (back.m_pEpisode != nullptr)
            {
                back.m_pEpisode->SetNamedValueInScene(action.par1, action.par_f1, action.par2);
            }
            break;
        case STATE_TARGET_MUSIC:
            if (back.m_pEpisode != nullptr)
            {
                back.m_pEpisode->PlayMusic(action.par1);
            }
            break;
        default:
            break;
    }
}

void FlowStopSound(CBaseBack& back, const SLogicAction& action)
{
    switch (action.type)
    {
        case STATE_TARGET_AMBIENT_SOUND:
            back.DelAmbientSound(action.par1, action.par_f1);
            break;
        case STATE_TARGET_MUSIK:
            back.DelSecondAmbientSound(action.par1, action.par_f1);
            break;
        case STATE_TARGET_SOUND:
            qorgame::CGlobalGameSoundSystemGetInstance()->Stop(action.par1, action.par_f1);
            break;
        case STATE_TARGET_GLOBAL_AMBIENT_SOUND:
            if (action.par2.empty())
            {
                back.RemoveNamedValue(action.par1);
            }
            else if (back.m_pEpisode != nullptr)
            {
                back.m_pEpisode->RemoveNamedValueInScene(action.par1, action.par2);
            }
            break;
        case STATE_TARGET_MUSIC:
            if (back.m_pEpisode != nullptr)
            {
                back.m_pEpisode->StopMusic(action.par_f1);
            }
            break;
        default:
            break;
    }
}

// A quiet or immediate run plays no sound.
void FlowSound(CBaseBack& back, const SLogicAction& action, int32_t mode)
{
    if (mode == 2 || mode == 8)
    {
        return;
    }
    switch (action.verb)
    {
        case qorgame::LOGIC_VERB_RUN:
            FlowRunSound(back, action);
            break;
        case qorgame::LOGIC_VERB_STOP:
            FlowStopSound(back, action);
            break;
        case qorgame::LOGIC_VERB_ADD:
            if (action.type == STATE_TARGET_AMBIENT_SOUND_GROUP)
            {
                FlowAddRandomSounds(back, action);
            }
            break;
        case qorgame::LOGIC_VERB_DELETE:
            if (action.type == STATE_TARGET_AMBIENT_SOUND_GROUP)
            {
                FlowDeleteRandomSounds(back, action);
            }
            break;
        default:
            break;
    }
}

} // namespace

void StopHelpSkipMode()
{
    if (qorgame::DebugSkipMode == 4)
    {
        qorgame::DebugSkipMode = 0;
        qorgame::GameSpeed = 1.0f;
        ActivateGameCursor();
    }
}

bool CBaseBack::ExecuteStateAction(qorgame::SLogicAction& action, int32_t mode)
{
    if (FlowIsSoundTarget(action.type))
    {
        FlowSound(*this, action, mode);
        return true;
    }
    bool result = true;
    if (action.verb == qorgame::LOGIC_VERB_RUN && FlowRunRecord(*this, action, mode, result))
    {
        return result;
    }
    if (action.verb == qorgame::LOGIC_VERB_STOP && action.type == STATE_TARGET_PAUSE)
    {
        for (SDelayedAction& delayed : m_arDelayedActions)
        {
            delayed.delay = 0.0f;
        }
        return true;
    }
    ExecuteGameStateAction(*this, action, mode);
    return true;
}
