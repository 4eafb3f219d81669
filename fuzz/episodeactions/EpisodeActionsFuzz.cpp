// The episode's actions: the input is an actions XML read by the logic's reader into the game slot's part-wide
// groups, beside a logic that knows the find item "gem" (2 pieces), the push item "key", the region item "map" and
// the scene item "vase". An episode without scenes runs every group name (and one it does not hold) in each run mode,
// with and without a match record, then frames of delayed actions with the piece deletions between them, and a flush.
// Every input ends: actions that queue themselves without end meet the per-frame and per-flush bounds.
#include <cstdint>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "play/BaseEpisod.h"
#include "play/Logic.h"
#include "saves/InfoPlayer.h"
#include "support/FuzzSupport.h"

namespace
{

const int32_t kEpisodeActionsModes[] = {kEpisodRunNormal,    kEpisodRunTest,     kEpisodRunFlush,
                                        kEpisodRunKeepCount, kEpisodRunOffStack, kEpisodRunProbe};

void EpisodeActionsRun(CBaseEpisod& episode)
{
    qorgame::SLogicActionMap& actions = qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo.tables.actions;
    std::vector<std::wstring> names;
    for (const auto& entry : actions)
    {
        names.push_back(entry.first);
    }
    names.push_back(L"a_not_held");
    for (const std::wstring& name : names)
    {
        for (const int32_t mode : kEpisodeActionsModes)
        {
            episode.RunAction(name, mode, nullptr, 0xffffffffu, nullptr);
            episode.RunActionChecked(name, mode, nullptr, 0xffffffffu, nullptr);
        }
        // A match record taken from the group itself, as the scenes ask.
        const auto found = actions.find(name);
        if (found != actions.end() && !found->second.actions.empty())
        {
            const qorgame::SLogicAction match = found->second.actions.front();
            qorgame::SLogicAction out;
            episode.RunAction(name, kEpisodRunTest, &match, qorgame::LOGIC_FIELD_VERB | qorgame::LOGIC_FIELD_PAR1,
                              &out);
        }
    }
    for (int frame = 0; frame < 8; ++frame)
    {
        episode.UpdateDelayedActions(frame == 7 ? 100.0f : 0.25f);
        episode.ProcessDelKusok(kEpisodRunNormal);
    }
    episode.FlushDelayedActions();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    TiXmlDocument document;
    document.Parse(text.c_str());
    {
        qorgame::GetCurrentPlayer().Clear();
        CLogic logic;
        g_pCurrentLogic = &logic;
        // A few items, so that find tasks get pieces and the inventory takes items of each kind.
        logic.m_PredmetsFind[L"gem"].Count = 2;
        logic.m_PredmetsPush[L"key"];
        logic.m_PredmetsRegion[L"map"];
        logic.m_PredmetsBack[L"vase"].BackName = L"s";
        qorgame::SLogicInfo& info = qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo;
        logic.LoadActions(document.RootElement(), info.tables.actions, L"fuzz.xml", info.items, true, nullptr);
        {
            CBaseEpisod episode;
            episode.strEpisodName = L"fuzz";
            EpisodeActionsRun(episode);
        }
        g_pCurrentLogic = nullptr;
    }
    qorgame::GetCurrentPlayer().Clear();
    qorfuzz::EndInput();
    return 0;
}
