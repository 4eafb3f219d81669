#pragma once
// What the episode's tests share: a current logic with a recording panel, map and help-message window, scenes of
// the logic's list that record what the episode asks of them, a cleared current profile, and a recording episode.
// Everything writes into one journal.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PlayFixture.h"
#include "core/DebugLog.h"
#include "logic/LogicGlobals.h"
#include "saves/InfoPlayer.h"
#include "support/EpisodFakes.h"
#include "support/PlayLinkFakes.h"

namespace playtest
{

class EpisodTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qorcore::DestroyGlobalDebugLogs();
        qorcore::InitAllDebugSystemForConsole();
        qorgame::GetCurrentPlayer().Clear();
        qorgame::DebugSkipMode = 0;
        current.logic->m_pGamePanel = panel = std::make_shared<CRecordingLogicGamePanel>(L"panel", &journal);
        current.logic->m_pMap = map = std::make_shared<CRecordingLogicMap>(L"map", &journal);
        current.logic->m_pHelpMessageWindow = help =
            std::make_shared<CRecordingLogicHelpMessageWindow>(L"help", &journal);
        episode = std::make_unique<qortest::CRecordingEpisod>(&journal);
    }
    void TearDown() override
    {
        episode.reset();
        qorgame::GetCurrentPlayer().Clear();
        qorgame::DebugSkipMode = 0;
        qorcore::DestroyGlobalDebugLogs();
    }

    // A scene appended to the logic's list (deleted with the logic).
    qortest::CRecordingEpisodLevel* AddLevel(const wchar_t* name, int32_t regionType = 0)
    {
        auto* level = new qortest::CRecordingEpisodLevel(name, &journal);
        level->SetRegionType(regionType);
        g_arLevels.push_back(level);
        return level;
    }
    qorgame::SEpisodeSaveInfo& Slot() { return qorgame::GetCurrentPlayer().GetCurrentEpisode(); }
    // The slot counts a scene of that name as part of the episode.
    void AddCounter(const wchar_t* scene) { Slot().LogicInfo.backCounters[scene] = qorgame::SLogicBackCounter(); }

    std::vector<std::wstring> journal;
    SCurrentLogic current;
    std::shared_ptr<CRecordingLogicGamePanel> panel;
    std::shared_ptr<CRecordingLogicMap> map;
    std::shared_ptr<CRecordingLogicHelpMessageWindow> help;
    std::unique_ptr<qortest::CRecordingEpisod> episode;
};

} // namespace playtest
