#pragma once
// What the game object's tests share: a game object whose windows are recording windows, a journal of their calls,
// and the game-wide values put back after each test.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/DebugLog.h"
#include "logic/LogicGlobals.h"
#include "play/Logic.h"
#include "saves/BasePlayers.h"
#include "saves/InfoPlayer.h"
#include "shell/Game.h"
#include "support/RecordingShellWindow.h"

namespace shelltest
{

class ShellTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qorcore::InitAllDebugSystemForConsole();
        qortest::ShellWindowJournal() = &journal;
        qorgame::GetCurrentPlayer().Clear();
        game = std::make_unique<CGame>();
    }
    void TearDown() override
    {
        game.reset();
        delete g_pCurrentLogic;
        g_pCurrentLogic = nullptr;
        delete qorgame::GetPlayersManager();
        qorgame::SetPlayersManager(nullptr);
        qortest::ShellWindowJournal() = nullptr;
        qorgame::GetCurrentPlayer().Clear();
        qorgame::DebugSkipMode = 0;
        qorgame::GameSpeed = 1.0f;
        g_bSimulatedClick = false;
        qorcore::DestroyGlobalDebugLogs();
    }
    // A recording window registered under the name, its path the name.
    void Register(const std::wstring& name)
    {
        game->m_windowFactory.RegisterObject<qortest::CRecordingShellWindow>(name);
        ASSERT_TRUE(game->RegisterWindowPr(name, name, 0x90009, 0, 0)) << std::string(name.begin(), name.end());
    }
    void RegisterPlain(const std::wstring& name)
    {
        game->m_windowFactory.RegisterObject<qortest::CPlainShellForm>(name);
        ASSERT_TRUE(game->RegisterWindowPr(name, name, 0x90009, 0, 0));
    }
    // The names in a list of open windows, joined by spaces.
    static std::wstring Names(const std::list<CGame::WindowInfoPtr>& list)
    {
        std::wstring names;
        for (const CGame::WindowInfoPtr& info : list)
        {
            names += (names.empty() ? L"" : L" ") + info->m_name;
        }
        return names;
    }
    std::vector<std::wstring> TakeLines()
    {
        std::vector<std::wstring> lines;
        lines.swap(journal.lines);
        return lines;
    }

    qortest::SShellWindowJournal journal;
    std::unique_ptr<CGame> game;
};

inline std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

} // namespace shelltest
