// The game flow of a game part: entering the game, beginning and ending its steps, the end-of-part progress marks and
// achievements, and the two ways an episode step begins (fresh or from the saved slot).

#include <algorithm>
#include <utility>

#include "app/QORCustomer.h"
#include "app/StringPathHelpers.h"
#include "core/DebugLog.h"
#include "play/Logic.h"
#include "play/LogicFlow.h"
#include "render/RenderSystemWinClassic.h"
#include "saves/BasePlayers.h"
#include "saves/InfoPlayer.h"
#include "saves/SavedValueRules.h"
#include "scene/BaseRolik.h"
#include "video/VideoObject3D.h"

namespace
{

constexpr uint32_t kLogicLoadFlags = 0x10001;
// The match flags an action run without a match passes.
constexpr uint32_t kLogicNoMatchFlags = 0xffffffffu;

std::function<std::unique_ptr<CBaseEpisod>()>& LogicEpisodMaker()
{
    static std::function<std::unique_ptr<CBaseEpisod>()> maker;
    return maker;
}

std::unique_ptr<CBaseEpisod> LogicNewEpisod()
{
    const auto& maker = LogicEpisodMaker();
    return maker ? maker() : std::make_unique<CBaseEpisod>();
}

// The game part of a profile slot and the GamePart its steps carry; false for a slot outside 0 to 4.
bool LogicSlotPart(int32_t slot, int32_t& part, int32_t& stepPart)
{
    static const int32_t kParts[] = {1, 2, 3, 1, 2};
    if (slot < 0 || slot >= static_cast<int32_t>(std::size(kParts)))
    {
        return false;
    }
    part = kParts[slot];
    stepPart = part - 1;
    return true;
}

bool LogicListHolds(const std::list<int32_t>& list, int32_t value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

// One row of the end-of-part checks: when `clear` is not set `mark` is set, and with `need` also set the achievement
// is granted.
template <class Flags> void LogicAchievementRow(Flags& flags, size_t clear, size_t mark, size_t need, int32_t id)
{
    if (flags[clear])
    {
        return;
    }
    flags[mark] = true;
    CLogicGameLink* game = GetLogicGameLink();
    if (flags[need] && game != nullptr)
    {
        game->AddAchievement(id);
    }
}

void LogicMainGameAchievements(qorgame::SInfoPlayer& player)
{
    LogicAchievementRow(player.TipFlags, 13, 14, 15, 16);
    LogicAchievementRow(player.TipFlags, 9, 10, 11, 5);
    if (!player.TipFlags[4])
    {
        player.TipFlags[6] = true;
    }
    LogicAchievementRow(player.TipFlags, 0, 2, 3, 17);
    LogicAchievementRow(player.StepFlags, 0, 1, 3, 3);
    CLogicGameLink* game = GetLogicGameLink();
    if (player.QuickPlay && (player.Difficulty.Level == 2 || player.Difficulty.IsExpertEquivalent()) &&
        game != nullptr)
    {
        game->AddAchievement(15);
    }
}

void LogicBonusChapterAchievements(qorgame::SInfoPlayer& player)
{
    LogicAchievementRow(player.TipFlags, 12, 15, 14, 16);
    LogicAchievementRow(player.TipFlags, 8, 11, 10, 5);
    if (!player.TipFlags[5])
    {
        player.TipFlags[7] = true;
    }
    LogicAchievementRow(player.TipFlags, 1, 3, 2, 17);
    LogicAchievementRow(player.StepFlags, 2, 3, 1, 3);
}

// The dim overlay of the game at that opacity (capped at 1) and shown; without an overlay a clear screen hides it.
void LogicSetDim(float opacity)
{
    CLogicGameLink* game = GetLogicGameLink();
    if (game == nullptr)
    {
        return;
    }
    if (opacity <= 0.0f)
    {
        game->SetGlobalDarkVisible(0.0f);
    }
    if (qorgame::CStaticObject3D* dark = game->GetGlobalDark())
    {
        dark->SetAlpha(std::min(opacity, 1.0f));
        game->SetGlobalDarkVisible(1.0f);
    }
}

// The settings when the game marks them changed, then the current profile when a player manager exists.
void LogicSaveProfile()
{
    if (CLogicGameLink* game = GetLogicGameLink(); game != nullptr && game->IsSettingsChanged())
    {
        game->SaveConfig();
        game->SetSettingsChanged(false);
    }
    qorgame::CBasePlayers* players = qorgame::GetPlayersManager();
    if (players != nullptr && !qorgame::GetCurrentPlayer().Name.empty())
    {
        players->SaveCurrentPlayer(true);
    }
}

} // namespace

void LogicSetDimOverlay(float opacity)
{
    LogicSetDim(opacity);
}

void LogicWriteProfile()
{
    LogicSaveProfile();
}

void SetLogicEpisodMaker(std::function<std::unique_ptr<CBaseEpisod>()> maker)
{
    LogicEpisodMaker() = std::move(maker);
}

void CLogic::StartFadeOut()
{
    m_FadeMode = 1;
    m_Fade = 0.0f;
    LogicSetDim(0.0f);
}

bool CLogic::Play()
{
    m_CurrentStep = -1;
    m_CurrentEpisodeName.clear();
    ReleaseEpisod();
    m_pRolik.reset();
    m_StepState = 0x0fffffff;
    m_bModalOpen = false;
    m_bPausedForModal = false;
    m_bGameRunning = false;
    m_FadeMode = -2;

    qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
    int32_t part = 0;
    int32_t stepPart = 0;
    if (!LogicSlotPart(player.CurrentEpisode, part, stepPart))
    {
        QOR_LOG_ERROR("", L"CLogic::Play. No find game part for active episod - %i", player.CurrentEpisode);
        return false;
    }
    RequestPart(part);
    if (part != m_GamePart)
    {
        const int32_t old = m_GamePart;
        m_PrevGamePart = old;
        m_GamePart = part;
        m_bGamePartChanged = true;
        m_PartsToLoad.remove(old);
        if (LogicListHolds(m_LoadedParts, old) && !LogicListHolds(m_PartsToUnload, old))
        {
            m_PartsToUnload.push_back(old);
        }
        // The old part's scenes go now, while the sounds their ambience and one-shots name are still loaded: the
        // part change below unloads the old part's sounds, and the new part's level list replaces these scenes.
        DeleteLevels();
    }

    // The extras replay one item: a cut-scene ("rolik_" and its name, which may hold "_" itself) as a list of one
    // step, or a mini-game from the extras' own steps.
    bool rolikReplay = false;
    if (player.CurrentEpisode == 2)
    {
        const std::vector<std::wstring> pieces = SplitString(player.TempEpisodeName, L"_");
        m_Steps.clear();
        if (!pieces.empty() && pieces[0] == L"rolik")
        {
            if (pieces.size() < 2)
            {
                QOR_LOG_ERROR("", L"CLogic::Play. empty rolik name!!!");
                return false;
            }
            SLogicStep step;
            step.Kind = 2;
            step.GamePart = 2;
            step.NameStep = L"Step_001";
            for (size_t i = 1; i < pieces.size(); ++i)
            {
                step.Value += (i > 1 ? L"_" : L"") + pieces[i];
            }
            m_Steps.push_back(std::move(step));
            rolikReplay = true;
        }
    }

    if (!rolikReplay && (m_Steps.empty() || m_bGamePartChanged))
    {
        LoadReourcesPathActiveEpisodes();
        m_Steps.clear();
        std::wstring path;
        GetResourcePath(path, 0, L"logic\\steps.xml", 2, false);
        if (!LoadSteps(path, m_Steps))
        {
            QOR_LOG_ERROR("", L"CLogic::Play. load steps!!!");
            return false;
        }
        if (m_Steps.empty())
        {
            QOR_LOG_ERROR("", L"CLogic::Play. Empty steps logic.");
            return false;
        }
    }

    qorgame::SEpisodeSaveInfo& slot = player.GetCurrentEpisode();
    int32_t found = -1;
    // A new game has no step name; it never resumes at a step that lacks a name.
    if (!slot.StepName.empty())
    {
        for (size_t i = 0; i < m_Steps.size(); ++i)
        {
            if (m_Steps[i].NameStep == slot.StepName)
            {
                found = static_cast<int32_t>(i);
                break;
            }
        }
        if (found < 0)
        {
            QOR_LOG_ERROR("", L"CLogic::Play. No find steps logic Name = %ls", slot.StepName.c_str());
        }
    }
    if (found < 0)
    {
        ResetEpisodeState();
        for (size_t i = 0; i < m_Steps.size(); ++i)
        {
            if (m_Steps[i].GamePart == stepPart)
            {
                found = static_cast<int32_t>(i);
                break;
            }
        }
        if (found < 0)
        {
            QOR_LOG_ERROR("", L"CLogic::Play. No find first steps logic for active episod - %i",
                          player.CurrentEpisode);
            return false;
        }
    }
    m_CurrentStep = found;

    const SLogicStep& first = m_Steps[static_cast<size_t>(found)];
    if (first.GamePart == 2)
    {
        const int32_t holder = GetRolikGamePart(first.Kind == 2 ? first.Value : player.TempEpisodeName);
        if (holder != -1)
        {
            RequestPart(holder);
        }
    }
    LoadReourcesPathActiveEpisodes();

    if (m_bGamePartChanged)
    {
        m_bGamePartChanged = false;
        std::wstring path;
        if (m_GamePart == 1 || m_GamePart == 2)
        {
            const std::pair<const wchar_t*, const wchar_t*> lists[] = {
                {L"text\\roliki\\roliki.xml", L"CLogic::Play. load roliki !!!"},
                {L"logic\\predmets.xml", L"CLogic::Play. load predmets !!!"},
                {L"logic\\hog_predmets.xml", L"CLogic::Play. load hog_predmets !!!"},
                {L"text\\help_message\\help_message_chain.xml", L"CLogic::Play. load help message chain !!!"},
            };
            for (size_t i = 0; i < std::size(lists); ++i)
            {
                GetResourcePath(path, 0, lists[i].first, 2, false);
                const bool loaded = i == 0   ? LoadRoliki(path)
                                    : i == 1 ? LoadPredmets(path)
                                    : i == 2 ? LoadHogPredmets(path)
                                             : LoadHelpMessageChain(path);
                if (!loaded)
                {
                    QOR_LOG_ERROR("", L"%ls", lists[i].second);
                    return false;
                }
            }
            const SLogicCreators& creators = GetLogicCreators();
            m_pDnevnik = creators.dnevnik != nullptr ? creators.dnevnik() : nullptr;
            GetResourcePath(path, 0, L"interface\\dnevnik\\dnevnik.xml", 2, false);
            if (!m_pDnevnik || !m_pDnevnik->Load(path.c_str(), kLogicLoadFlags))
            {
                QOR_LOG_ERROR("", L"CLogic::Play. Load Dnevnik menu");
                return false;
            }
        }
        GetResourcePath(path, 0, L"level", 2, false);
        if (!LoadLevels(path, IsAssetsTreeLayout(), m_GamePart == 3))
        {
            QOR_LOG_ERROR("", L"CLogic::Play. load levels !!!");
            return false;
        }
        GetResourcePath(path, 0, L"logic\\logic.xml", 2, false);
        if (!LoadEpisodes(path, IsAssetsTreeLayout()))
        {
            QOR_LOG_ERROR("", L"CLogic::Play. load logic!!!");
            return false;
        }
    }

    std::wstring path;
    if (m_GamePart == 1 || m_GamePart == 2)
    {
        const SLogicCreators& creators = GetLogicCreators();
        m_pMap = creators.map != nullptr ? creators.map() : nullptr;
        GetResourcePath(path, 0, L"interface\\map\\map.xml", 2, false);
        if (!m_pMap || !m_pMap->Load(path.c_str(), kLogicLoadFlags))
        {
            QOR_LOG_ERROR("", L"CLogic::Play. Load Map menu");
            return false;
        }
    }
    else
    {
        if (m_Steps.front().Kind == 2)
        {
            GetResourcePath(path, 0, L"text\\roliki\\roliki.xml", 2, false);
            if (!LoadRoliki(path))
            {
                QOR_LOG_ERROR("", L"CLogic::Play. load roliki !!!");
                return false;
            }
        }
        if (const std::shared_ptr<CLogicGamePanelLink> panel = m_pGamePanel)
        {
            panel->ReInitChangeFov();
        }
    }

    // The panel lives as long as the program: every game, new or resumed, sets it up afresh from the slot, its strip
    // from the slot's saved inventory (empty for a new game). Not before the part's item lists are loaded: the strip
    // finds its items' models and texts there, and a program's first game loads them just above.
    if (const std::shared_ptr<CLogicGamePanelLink> panel = m_pGamePanel)
    {
        panel->ResetForNewGame();
    }

    m_FadeMode = -1;
    m_Fade = 1.0f;
    LogicSetDim(1.0f);

    if (OnBeginStep())
    {
        m_bGameRunning = true;
        return true;
    }
    return m_FadeMode == 1;
}

bool CLogic::OnBeginStep()
{
    if (m_CurrentStep < 0 || m_CurrentStep >= static_cast<int32_t>(m_Steps.size()))
    {
        QOR_LOG_ERROR("", L"Logic::OnBeginStep. Invalid TempSteps.");
        return false;
    }
    qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
    // Copied: a step that hands over to the next one may reload the list.
    const SLogicStep step = m_Steps[static_cast<size_t>(m_CurrentStep)];
    player.GetCurrentEpisode().StepName = step.NameStep;

    if (step.Kind == 1 && step.NameState == L"InitEpisod")
    {
        if (step.GamePart == 0)
        {
            player.StepFlags[0] = false;
            player.StepCount = 0;
            for (size_t flag : {4, 9, 13, 0})
            {
                player.TipFlags[flag] = false;
            }
            player.Time = 0.0f;
            player.QuickPlay = true;
        }
        else if (step.GamePart == 1)
        {
            player.StepFlags[2] = false;
            for (size_t flag : {12, 8, 5, 1})
            {
                player.TipFlags[flag] = false;
            }
            player.PartTime = 0.0f;
        }
        // The old episode goes with every link to it, so no scene or window keeps a deleted one.
        ReleaseEpisod();
        m_pEpisod = LogicNewEpisod();
        if (!m_pEpisod)
        {
            QOR_LOG_ERROR("", L"Logic::OnBeginStep. New memory episod Name = %ls", step.Value.c_str());
            return false;
        }
        if (const std::shared_ptr<CLogicGamePanelLink> panel = m_pGamePanel)
        {
            panel->SetEpisod(m_pEpisod.get());
        }
        if (!InitEpisod(step.Value))
        {
            QOR_LOG_ERROR("", L"Logic::OnBeginStep. Init episod Name = %ls", step.Value.c_str());
            return false;
        }
        // The "InitEpisod" step only prepares the episode; the "CalculateEpisod" step after it plays it.
        return NextStep();
    }

    if (step.Kind == 1 && step.NameState == L"CalculateEpisod")
    {
        if (!m_pEpisod)
        {
            // A game resumed at this step: the episode continues from the saved slot.
            m_pEpisod = LogicNewEpisod();
            if (!m_pEpisod)
            {
                QOR_LOG_ERROR("", L"Logic::OnBeginStep. New memory episod Name = %ls", step.Value.c_str());
                return false;
            }
            if (const std::shared_ptr<CLogicGamePanelLink> panel = m_pGamePanel)
            {
                panel->SetEpisod(m_pEpisod.get());
            }
            if (!CalculateEpisod(step.Value))
            {
                QOR_LOG_ERROR("", L"Logic::OnBeginStep. Load episod Name = %ls", step.Value.c_str());
                return false;
            }
        }
        if (step.GamePart == 2)
        {
            m_pEpisod->RunAction(L"a_open_E3_" + player.TempEpisodeName, 0, nullptr, kLogicNoMatchFlags, nullptr);
        }
        if (!m_pEpisod->Start())
        {
            QOR_LOG_ERROR("", L"Logic::OnBeginStep. Start episod %ls", step.Value.c_str());
            return false;
        }
        m_StepState = 3;
        return true;
    }

    if (step.Kind == 2)
    {
        ReleaseEpisod();
        m_CurrentEpisodeName.clear();
        m_pRolik = FindRolik(step.Value);
        if (!m_pRolik)
        {
            QOR_LOG_ERROR("", L"Logic::OnBeginStep. Not find pointer rolik %ls", step.Value.c_str());
            return NextStep();
        }
        if (m_pRolik->m_bLoad)
        {
            m_pRolik->Load(kLogicLoadFlags);
        }
        else if (!m_pRolik->LoadFromXML(kLogicLoadFlags))
        {
            QOR_LOG_ERROR("", L"Logic::OnBeginStep. Load rolik %ls", step.Value.c_str());
            return NextStep();
        }
        if (auto* help = dynamic_cast<CSceneHelpMessageWindowLink*>(m_pHelpMessageWindow.get()))
        {
            help->CloseMessage(false);
        }
        const SLogicCreators& creators = GetLogicCreators();
        const std::shared_ptr<CSceneRolikWindowLink> window =
            creators.rolikWindow != nullptr ? creators.rolikWindow() : nullptr;
        if (!m_pRolik->Start(window))
        {
            QOR_LOG_ERROR("", L"Logic::OnBeginStep. Start rolik %ls", step.Value.c_str());
        }
        m_StepState = 1;
        return true;
    }
    // Other commands of a Level step and map steps begin nothing.
    return true;
}

bool CLogic::NextStep()
{
    const int32_t count = static_cast<int32_t>(m_Steps.size());
    const int32_t index = m_CurrentStep;
    if (index < 0 || index >= count)
    {
        return false;
    }
    const int32_t part = m_Steps[static_cast<size_t>(index)].GamePart;
    const bool last = index == count - 1;
    if (!last && (part == 0 || part == 1 ? m_Steps[static_cast<size_t>(index) + 1].GamePart == part : true))
    {
        m_CurrentStep = index + 1;
        return StartStep();
    }

    qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
    if (part == 0)
    {
        ResetEpisodeState();
        QORCustomer::GetInstance()->MarkProgress(2);
        LogicMainGameAchievements(player);
        player.ResetCurrentEpisode();
        ++player.FinishState1;
        player.PartFinished = true;
        ++player.GetCurrentEpisode().CompletionCount;
        player.MenuFlag = true;
    }
    else if (part == 1)
    {
        QORCustomer::GetInstance()->MarkProgress(3);
        ResetEpisodeState();
        player.ResetCurrentEpisode();
        ++player.FinishState2;
        player.PartFinished = true;
        ++player.GetCurrentEpisode().CompletionCount;
        LogicBonusChapterAchievements(player);
    }
    StartFadeOut();
    return true;
}

bool CLogic::StartStep()
{
    const bool begun = OnBeginStep();
    if (!begun && m_FadeMode != 1)
    {
        StartFadeOut();
    }
    return begun;
}

void CLogic::StopStep()
{
    if (m_StepState == 1)
    {
        if (m_pRolik)
        {
            if (m_pRolik->Video)
            {
                m_pRolik->Video->Stop(0);
            }
            m_pRolik->UnLoad(kLogicLoadFlags);
        }
        qorcore::CGlobalRenderSystemGetInstance()->SetGlobalZEnable(false, false);
        m_pRolik.reset();
    }
    else if (m_StepState == 3)
    {
        if (m_pEpisod)
        {
            m_pEpisod->Stop();
        }
        ReleaseEpisod();
    }
}

bool CLogic::InitEpisod(const std::wstring& name)
{
    if (!m_pEpisod)
    {
        return false;
    }
    qorgame::SEpisodeSaveInfo& slot = qorgame::GetCurrentPlayer().GetCurrentEpisode();
    slot.EpisodeName.clear();
    m_CurrentEpisodeName = name;
    const auto found = m_Episodes.find(name);
    if (found == m_Episodes.end() || !found->second)
    {
        return false;
    }
    slot.EpisodeName = name;
    slot.LogicInfo = found->second->Logic;
    slot.Predmets.clear();
    LogicSaveProfile();
    if (!m_pEpisod->Init())
    {
        QOR_LOG_ERROR("", L"CLogic::InitEpisod. Init Episod %ls", name.c_str());
        return false;
    }
    return true;
}

bool CLogic::CalculateEpisod(const std::wstring& name)
{
    if (!m_pEpisod)
    {
        return false;
    }
    qorgame::SEpisodeSaveInfo& slot = qorgame::GetCurrentPlayer().GetCurrentEpisode();
    slot.EpisodeName.clear();
    m_CurrentEpisodeName = name;
    const auto found = m_Episodes.find(name);
    if (found == m_Episodes.end() || !found->second)
    {
        return false;
    }
    slot.EpisodeName = name;

    // The saved game keeps its values, counters and tasks, and only the run counts of its actions: the actions and
    // the items themselves come fresh from the episode.
    const qorgame::SLogicInfo& saved = slot.LogicInfo;
    qorgame::SLogicInfo merged = found->second->Logic;
    merged.episode = saved.episode;
    merged.currentBack = saved.currentBack;
    merged.hogFlag = saved.hogFlag;
    merged.flag2 = saved.flag2;
    merged.value = saved.value;
    merged.episodeEnd = saved.episodeEnd;
    merged.regionCounters = saved.regionCounters;
    merged.backCounters = saved.backCounters;
    merged.values = saved.values;
    merged.tasks = saved.tasks;
    // A saved counter the game cannot reach (past the episode's own) would keep a place from ever ending or from
    // starting: it is taken from the episode; a scene counted by its finds alone counts what its values leave.
    qorgame::CheckSavedCounters(L"CLogic::CalculateEpisod", found->second->Logic, merged);
    merged.tables.TakeRunCounts(saved.tables);
    slot.LogicInfo = std::move(merged);
    return m_pEpisod->Restore();
}
