// The episode object: construction and destruction, the three entry operations (Init, Restore, Start), the
// re-initialisations after display changes and the plain accessors.

#include "play/BaseEpisod.h"

#include <set>

#include "app/StringPathHelpers.h"
#include "core/DebugLog.h"
#include "play/BaseEpisodActionsCommon.h"
#include "play/Logic.h"
#include "saves/InfoPlayer.h"
#include "scene/BaseLevel.h"
#include "scene/BaseRolik.h"
#include "sound/GManagerAmbientSound.h"
#include "sound/GManagerSound.h"

float g_fEpisodeBackLightTime = 0.0f;

namespace
{

const uint32_t kEpisodNoMatchFlags = 0xffffffffu;

// The slot being played.
qorgame::SEpisodeSaveInfo& EpisodSlot()
{
    return qorgame::GetCurrentPlayer().GetCurrentEpisode();
}

// Slots 3 and 4 replay a game part from the extras; they never end for lack of work.
bool EpisodIsReplaySlot()
{
    const int32_t slot = qorgame::GetCurrentPlayer().CurrentEpisode;
    return slot == 3 || slot == 4;
}

std::shared_ptr<CLogicGamePanelLink> EpisodPanel()
{
    return g_pCurrentLogic != nullptr ? g_pCurrentLogic->m_pGamePanel : nullptr;
}

// The name a scene is filed under in the map's scene table: cut before its first ".xml".
std::wstring EpisodMapSceneKey(const std::wstring& name)
{
    const std::wstring::size_type cut = name.find(L".xml");
    return cut == std::wstring::npos ? name : name.substr(0, cut);
}

// Whether the game can show the scene as its current one: a scene of the part that the level list does not make a
// region, which only opens in its frame over another scene (shown alone it has no location under it, no close
// button, and a skip that closes it leaves nothing to return to).
bool EpisodCanBeCurrent(const CBaseLevel* level)
{
    return level != nullptr && !level->ShowsAsRegion();
}

// The scene a fresh run of the episode enters first, as its actions name it: the first Open on a Level (a global
// region's hop aside) naming a scene the game can show as its current one, in the groups a fresh run starts with,
// "a_init" and then "a_episod_start", each group's blocks before its plain actions as the runner tries them, a Run on
// another of the episode's own groups followed into it. The blocks' conditions are not weighed: a resumed game no
// longer meets the fresh run's. An Open naming a scene the part lacks (a block a fresh run of this data set never
// meets) is passed over for the next one. Null when none names one.
CBaseLevel* EpisodStartSceneIn(CBaseEpisod& episode, const qorgame::SLogicActionMap& groups, const std::wstring& group,
                               std::set<std::wstring>& seen, bool& hog);

CBaseLevel* EpisodStartSceneIn(CBaseEpisod& episode, const qorgame::SLogicActionMap& groups,
                               const std::vector<qorgame::SLogicAction>& actions, std::set<std::wstring>& seen,
                               bool& hog)
{
    for (const qorgame::SLogicAction& action : actions)
    {
        if (action.verb == qorgame::LOGIC_VERB_OPEN && action.type == episodactions::kActTypeLevel &&
            !action.par1.empty() && !episodactions::ActNoCase(action.par2, L"global"))
        {
            CBaseLevel* level = episode.FindLevel(action.par1);
            if (EpisodCanBeCurrent(level))
            {
                hog = action.par2 == L"hog";
                return level;
            }
            continue;
        }
        const bool ownGroup = action.par2.empty() || action.par2 == L"global";
        if (episodactions::ActIsRunOnAction(action) && ownGroup)
        {
            if (CBaseLevel* level = EpisodStartSceneIn(episode, groups, action.par1, seen, hog))
            {
                return level;
            }
        }
    }
    return nullptr;
}

CBaseLevel* EpisodStartSceneIn(CBaseEpisod& episode, const qorgame::SLogicActionMap& groups, const std::wstring& group,
                               std::set<std::wstring>& seen, bool& hog)
{
    const auto found = groups.find(group);
    if (found == groups.end() || !seen.insert(group).second)
    {
        return nullptr;
    }
    for (const qorgame::SLogicIf& block : found->second.ifs)
    {
        if (CBaseLevel* level = EpisodStartSceneIn(episode, groups, block.actions, seen, hog))
        {
            return level;
        }
    }
    return EpisodStartSceneIn(episode, groups, found->second.actions, seen, hog);
}

// A saved current scene the game cannot show (one no scene of the game part bears: a scene of another part, one an
// older data set had, an edited name; a region, which opens only over its location; none at all in a game whose
// start opens nothing any more) would leave a resumed game with nothing to show, or a region alone that nothing
// closes, and every later continue of the profile would fail the same way. The game goes on at the episode's start
// scene instead, every value and counter as saved; the slot takes the start scene as its current one, as a fresh
// run's opening gives it. `fault` says what was wrong, leading the one warning. Null when the episode names no start
// scene the game can show.
CBaseLevel* EpisodRestoreAtStartScene(CBaseEpisod& episode, qorgame::SLogicInfo& info, const std::wstring& fault)
{
    bool hog = false;
    std::set<std::wstring> seen;
    const qorgame::SLogicActionMap& groups = info.tables.actions;
    CBaseLevel* level = EpisodStartSceneIn(episode, groups, L"a_init", seen, hog);
    if (level == nullptr)
    {
        level = EpisodStartSceneIn(episode, groups, L"a_episod_start", seen, hog);
    }
    if (level == nullptr)
    {
        QOR_LOG_WARNING("", L"%ls, and the episode names no start scene of the part", fault.c_str());
        return nullptr;
    }
    const wchar_t* name = level->GetName() != nullptr ? level->GetName() : L"";
    QOR_LOG_WARNING("", L"%ls, continued at the start scene %ls", fault.c_str(), name);
    info.currentBack = name;
    info.hogFlag = hog;
    return level;
}

} // namespace

CBaseEpisod::CBaseEpisod() = default;

CBaseEpisod::~CBaseEpisod()
{
    Release();
    // A scene may still point here although the logic released the links: an Init that failed half-way leaves its
    // scenes attached but no longer listed, and the episode may be deleted by another path than the logic's.
    for (CBaseLevel* level : g_arLevels)
    {
        if (level != nullptr && level->m_pEpisode == this)
        {
            level->m_pEpisode = nullptr;
        }
    }
}

void CBaseEpisod::RenewSoundManagers()
{
    pSoundGroup.reset();
    pAmbientSounds.reset();
    pGlobalAmbientSounds.reset();
    pSoundGroup = std::make_unique<qorgame::CGManagerSound>();
    pAmbientSounds = std::make_unique<qorgame::CGManagerAmbientSound>();
    pGlobalAmbientSounds = std::make_unique<qorgame::CGManagerAmbientSound>();
}

bool CBaseEpisod::AttachEpisodeLevels(bool restoring)
{
    const qorgame::SLogicInfo& info = EpisodSlot().LogicInfo;
    // The counters may change while scenes attach; walk a copy of their names.
    std::vector<std::wstring> names;
    names.reserve(info.backCounters.size());
    for (const auto& entry : info.backCounters)
    {
        names.push_back(entry.first);
    }
    for (const std::wstring& name : names)
    {
        for (CBaseLevel* level : g_arLevels)
        {
            if (level == nullptr || CompareNoCase(level->GetName(), name) != 0)
            {
                continue;
            }
            vPtrEpisodeLevels.push_back(level);
            const bool attached = restoring ? level->OpenBackKeepSounds(this, nullptr) : level->OpenBack(this, nullptr);
            if (!attached)
            {
                vPtrEpisodeLevels.clear();
                return false;
            }
        }
    }
    return true;
}

bool CBaseEpisod::Init()
{
    qorgame::SEpisodeSaveInfo& slot = EpisodSlot();
    strEpisodName = slot.LogicInfo.episode;
    StopMusic(1.0f, false);

    vMusicTracks.clear();
    vPtrEpisodeLevels.clear();
    fMusicVolume = 1.0f;
    fMusicTargetVolume = 1.0f;
    fMusicFadeTime = 1.0f;
    fMusicFadeElapsed = 1.0f;
    vDelayedActions.clear();
    vVisitedNames.clear();
    strReturnLevel.clear();

    iState = 0;
    iWindowAfterClose = 0;
    iNextState = 0;
    iAfterState = 0;
    iVisitedCount = 0;
    vPtrActiveLevels.clear();
    pOpenLevel = nullptr;
    pTempRolik.reset();
    bHogMode = false;
    bRestoredWithoutScene = false;

    RenewSoundManagers();
    pPausedLevel = nullptr;

    const std::shared_ptr<CLogicGamePanelLink> panel = EpisodPanel();
    if (panel)
    {
        panel->Clear(0);
    }
    if (!AttachEpisodeLevels(false))
    {
        return false;
    }
    if (EpisodSlot().LogicInfo.episodeEnd <= 0 && IsNoLevelPending() && Reserved3())
    {
        return false;
    }
    if (panel)
    {
        pPanelModel = panel->GetModel();
    }
    RunAction(L"a_init", 0, nullptr, kEpisodNoMatchFlags, nullptr);
    return true;
}

bool CBaseEpisod::Restore()
{
    const std::shared_ptr<CLogicGamePanelLink> panel = EpisodPanel();
    if (panel)
    {
        panel->SetEpisod(this);
    }
    strEpisodName = EpisodSlot().LogicInfo.episode;
    vDelayedActions.clear();
    strReturnLevel.clear();

    RenewSoundManagers();
    pPausedLevel = nullptr;

    vPtrEpisodeLevels.clear();
    vVisitedNames.clear();
    iNextState = 0;
    iAfterState = 0;
    iState = 0;
    iWindowAfterClose = 0;
    iVisitedCount = 0;
    vPtrActiveLevels.clear();
    pOpenLevel = nullptr;
    pTempRolik.reset();
    bHogMode = false;

    if (!AttachEpisodeLevels(true))
    {
        return false;
    }
    if (!EpisodIsReplaySlot() && EpisodSlot().LogicInfo.episodeEnd <= 0 && IsNoLevelPending() && Reserved3())
    {
        return false;
    }
    if (panel)
    {
        pPanelModel = panel->GetModel();
    }

    qorgame::SLogicInfo& info = EpisodSlot().LogicInfo;
    // A game saved before its start opened a scene has none; the start's actions open it again.
    bRestoredWithoutScene = info.currentBack.empty();
    if (!info.currentBack.empty())
    {
        pOpenLevel = FindLevel(info.currentBack);
        const std::wstring saved = L"CBaseEpisod::Restore. Saved scene " + info.currentBack;
        if (pOpenLevel == nullptr)
        {
            pOpenLevel = EpisodRestoreAtStartScene(*this, info, saved + L" is none of the game part's scenes");
        }
        else if (!EpisodCanBeCurrent(pOpenLevel))
        {
            pOpenLevel = EpisodRestoreAtStartScene(*this, info, saved + L" is a region, shown only over its location");
        }
        bHogMode = info.hogFlag;
        RequestRestoredScene();
    }
    return true;
}

void CBaseEpisod::RequestRestoredScene()
{
    if (pOpenLevel == nullptr)
    {
        iNextState = 0;
        return;
    }
    iNextState = vPtrActiveLevels.empty() ? 2 : 3;
    iAfterState = 2;
    if (const std::shared_ptr<CLogicGamePanelLink> panel = EpisodPanel())
    {
        panel->ClearHeldItem(0);
    }
    pOpenLevel->RunActionPr(L"a_global_ambient", 0, nullptr, kEpisodNoMatchFlags, nullptr);
}

bool CBaseEpisod::Start()
{
    strReturnLevel.clear();
    vVisitedNames.clear();
    pPausedLevel = nullptr;

    const std::shared_ptr<CLogicGamePanelLink> panel = EpisodPanel();
    const std::shared_ptr<CLogicMapLink> map = g_pCurrentLogic != nullptr ? g_pCurrentLogic->m_pMap : nullptr;
    const std::shared_ptr<CLogicHelpMessageWindowLink> help =
        g_pCurrentLogic != nullptr ? g_pCurrentLogic->m_pHelpMessageWindow : nullptr;

    vLoopSounds.clear();
    if (panel)
    {
        panel->SetEpisod(this);
    }
    bChanged = true;

    if (pAmbientSounds)
    {
        pAmbientSounds->Clear();
    }
    if (pGlobalAmbientSounds)
    {
        pGlobalAmbientSounds->Clear();
    }
    if (pSoundGroup)
    {
        pSoundGroup->Clear();
    }

    RunAction(L"a_episod_start", 0, nullptr, kEpisodNoMatchFlags, nullptr);
    // A resumed game without a current scene whose start opened none (its opening is a fresh run's, which the saved
    // values no longer meet) would have nothing to show; it goes on at the start scene as a lost scene does.
    if (bRestoredWithoutScene && iNextState == 0)
    {
        pOpenLevel = EpisodRestoreAtStartScene(*this, EpisodSlot().LogicInfo,
                                               L"CBaseEpisod::Start. The saved game names no current scene and the "
                                               L"episode's start opened none");
        bHogMode = EpisodSlot().LogicInfo.hogFlag;
        RequestRestoredScene();
    }
    bRestoredWithoutScene = false;

    // The edition features are marked done first; those the edition has become active again below.
    for (const wchar_t* feature :
         {L"CEVersion", L"CompleteCollection", L"MagicMachineEnable", L"CollectionEnable", L"MorphingEnable"})
    {
        DelSimpleObject(L"find", feature);
    }
    if (EpisodIsReplaySlot())
    {
        AddSimpleObject(L"find", L"CompleteCollection", L"", L"", false, 0);
    }
    AddSimpleObject(L"find", L"CEVersion", L"", L"", false, 0);
    AddSimpleObject(L"find", L"MagicMachineEnable", L"", L"", false, 0);

    qorgame::SEpisodeSaveInfo& slot = EpisodSlot();
    if (slot.MusicIndex >= 0 && static_cast<size_t>(slot.MusicIndex) < vMusicTracks.size())
    {
        fMusicVolume = slot.MusicVolume;
        fMusicTargetVolume = slot.MusicVolume;
        fMusicFadeTime = 1.0f;
        fMusicFadeElapsed = 1.0f;
        slot.MusicTime = 3.0f;
    }

    qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
    for (const std::wstring& name : player.MorphItems)
    {
        EpisodSlot().LogicInfo.SetValue(L"morph", name, 3);
    }
    AddSimpleObject(L"find", L"MorphingEnable", L"", L"", false, 0);
    for (const std::wstring& name : player.CollectionItems)
    {
        EpisodSlot().LogicInfo.SetValue(L"collection", name, 3);
    }
    AddSimpleObject(L"find", L"CollectionEnable", L"", L"", false, 0);

    if (!EpisodSlot().HelpMessages.empty() && help)
    {
        help->SetEpisod(this);
        help->ResumeHelpMessages();
    }

    if (map)
    {
        std::map<std::wstring, CBaseLevel*>& table = map->GetSceneTable();
        table.clear();
        for (CBaseLevel* level : vPtrEpisodeLevels)
        {
            table.emplace(EpisodMapSceneKey(level->GetName()), level);
        }
    }

    g_fEpisodeBackLightTime = 0.0f;
    return NextState();
}

bool CBaseEpisod::ReInit()
{
    if (!vPtrActiveLevels.empty() && vPtrActiveLevels.front() != nullptr)
    {
        vPtrActiveLevels.front()->ReInit();
    }
    if (pTempRolik)
    {
        pTempRolik->ReInit();
    }
    return true;
}

bool CBaseEpisod::ReInitChangeFov()
{
    if (!vPtrActiveLevels.empty() && vPtrActiveLevels.front() != nullptr)
    {
        vPtrActiveLevels.front()->ReInit();
    }
    if (pTempRolik)
    {
        pTempRolik->ReInitChangeFov();
    }
    return true;
}

bool CBaseEpisod::ReInitOnChangeActiveTouch()
{
    if (!vPtrActiveLevels.empty() && vPtrActiveLevels.front() != nullptr)
    {
        vPtrActiveLevels.front()->ReInitOnChangeActiveTouch();
    }
    return true;
}

bool CBaseEpisod::Reserved3()
{
    return true;
}

int32_t CBaseEpisod::GetState()
{
    return iState;
}

int32_t CBaseEpisod::GetNextState()
{
    return iNextState;
}

bool CBaseEpisod::IsClosing()
{
    return iNextState == 3;
}

CBaseLevel* CBaseEpisod::GetOpenLevel()
{
    return pOpenLevel;
}

void CBaseEpisod::GetEpisodeLevels(std::vector<CBaseLevel*>& out)
{
    out = vPtrEpisodeLevels;
}

void CBaseEpisod::SetChanged(bool changed)
{
    bChanged = changed;
}

void CBaseEpisod::SetAltName(const std::wstring& name)
{
    strAltName = name;
}
