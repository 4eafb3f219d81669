// A headless run of a game part through the logic, in a scratch data folder and a scratch save folder: a cut-scene
// without a clip, then an episode prepared and played over one scene of the level list. The first run leaves for the
// menus from inside the episode and the profile is written with the step reached; the second run resumes at that
// step, plays until an action ends the episode, and the end of the part fades back to the menus and writes the
// profile again.
//
// The episode is the episode's own Init, Restore and Start over the real scene. Its state changes and its action
// runner are still placeholders in the episode, and its frame reports an end only through them, so the recording
// episode answers these: the state change succeeds, and its frame reports the end once the action "a_episod_end"
// has run.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "play/Logic.h"
#include "saves/BasePlayers.h"
#include "saves/InfoPlayer.h"
#include "scene/BaseLevel.h"
#include "scene/SceneLinks.h"
#include "sound/GameSoundSystem.h"
#include "support/LogicFlowFakes.h"
#include "support/PlayLinkFakes.h"
#include "support/RenderSystemFixture.h"

namespace
{

class LogicScriptedRunTest : public qortest::RenderSystemTest
{
protected:
    void SetUp() override
    {
        RenderSystemTest::SetUp();
        Write("logic\\steps.xml", R"(<Steps><Rolik NameStep="s1" Value="intro"/>
            <Level NameStep="s2" NameState="InitEpisod" Value="ep1"/>
            <Level NameStep="s3" NameState="CalculateEpisod" Value="ep1"/></Steps>)");
        Write("text\\roliki\\roliki.xml",
              R"(<Roliki><Rolik Name="intro" File="dataepisode_08_01\data\roliki\intro.xml"/></Roliki>)");
        Write("roliki\\intro.xml", "<Rolik/>");
        Write("logic\\predmets.xml", "<Panel/>");
        Write("logic\\hog_predmets.xml", "<Predmets/>");
        Write("text\\help_message\\help_message_chain.xml", "<HelpMessages/>");
        Write("level\\Levels.xml", R"(<Levels><Level Xml="a.xml"/></Levels>)");
        Write("level\\a.xml", R"(<Level FileRender="scene.mesh" FileTriangle="pick.mesh"/>)");
        Write("logic\\logic.xml",
              R"(<Logic><Episodes><Episode Path="dataepisode_08_01\data\ep\" XML="ep1.xml"/></Episodes></Logic>)");
        Write("ep\\ep1.xml", R"(<Episode Name="ep1"><Back Name="a.xml"><End Value="1"/></Back></Episode>)");

        std::filesystem::create_directories(dir / "user");
        qorfile::CGlobalResourcesManagerGetInstance()->SetRootSavePath(dir.Wide("user").c_str());
        qorgame::SetPlayersManager(&players);
        qorgame::GetCurrentPlayer().Clear();
        qorgame::GetCurrentPlayer().Name = L"Ann";
        SetLogicGameSoundSystem(&sounds);
        g_pCurrentLogic = &logic;
        SetLogicEpisodMaker(
            [this]() -> std::unique_ptr<CBaseEpisod>
            {
                auto made = std::make_unique<qortest::CRecordingFlowEpisod>(&journal);
                made->real = true;
                episode = made.get();
                return made;
            });
    }
    void TearDown() override
    {
        SetLogicEpisodMaker(nullptr);
        logic.Clear();
        g_pCurrentLogic = nullptr;
        SetLogicGameSoundSystem(nullptr);
        qorgame::SetPlayersManager(nullptr);
        qorgame::GetCurrentPlayer().Clear();
        RenderSystemTest::TearDown();
    }
    void Write(const std::string& name, const std::string& text)
    {
        std::string path = dir / "game/dataepisode_08_01/data/";
        for (char c : name)
        {
            path += c == '\\' ? '/' : c;
        }
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_TRUE(qortest::WriteFileBytes(path, text));
    }
    // Frames of 0.25 s until the shell is sent back to its menus (at most `limit`); `script` runs before each frame
    // with its number. The frames run.
    template <class Script> int RunUntilMenus(int limit, Script script)
    {
        const size_t before = game.states.size();
        int frame = 0;
        while (game.states.size() == before && frame < limit)
        {
            script(++frame);
            logic.Update(0.25f);
        }
        return frame;
    }
    // The profile as the save folder holds it.
    qorgame::SInfoPlayer Stored()
    {
        qorgame::CBasePlayers reader;
        reader.LoadPlayers();
        qorgame::SInfoPlayer stored;
        EXPECT_EQ(reader.GetPlayerByName(L"Ann", stored), 0);
        return stored;
    }
    size_t Count(const std::wstring& line) const { return std::count(journal.begin(), journal.end(), line); }

    std::vector<std::wstring> journal;
    CRecordingLogicCreators creators{&journal};
    qortest::CRecordingLogicGame game;
    qorgame::CGameSoundSystem sounds;
    qorgame::CBasePlayers players;
    CLogic logic;
    qortest::CRecordingFlowEpisod* episode = nullptr;
};

TEST_F(LogicScriptedRunTest, APartPlaysLeavesForTheMenusResumesAndEnds)
{
    ASSERT_TRUE(logic.Play());
    EXPECT_EQ(logic.m_StepState, 1);
    ASSERT_EQ(g_arLevels.size(), 1u);

    // The cut-scene ends in the first frame; the episode is prepared and played over its scene. In the fourth frame
    // the player returns to the menus, as the scene executor's BackMainMenu asks.
    const int frames = RunUntilMenus(20,
                                     [&](int frame)
                                     {
                                         if (frame == 4)
                                         {
                                             GetCurrentLogicSceneLink()->RequestBackToMainMenu(true);
                                         }
                                     });
    EXPECT_EQ(frames, 7);
    EXPECT_EQ(game.states, std::vector<int32_t>{4});
    EXPECT_EQ(logic.m_FadeMode, 2);
    EXPECT_FALSE(logic.m_bGameRunning);
    EXPECT_EQ(Count(L"Init"), 1u);
    EXPECT_EQ(Count(L"Start"), 1u);
    EXPECT_EQ(Count(L"RunAction a_init"), 1u);
    EXPECT_EQ(Count(L"RunAction a_episod_start"), 1u);
    EXPECT_EQ(Count(L"FlushForSave"), 1u);
    EXPECT_EQ(g_arLevels[0]->m_pEpisode, logic.m_pEpisod.get());
    {
        const qorgame::SInfoPlayer stored = Stored();
        EXPECT_EQ(stored.Episodes[0].StepName, L"s3");
        EXPECT_EQ(stored.Episodes[0].EpisodeName, L"ep1");
        EXPECT_EQ(stored.Episodes[0].LogicInfo.backCounters.count(L"a.xml"), 1u);
        EXPECT_EQ(stored.FinishState1, 0);
    }

    // Back in the game the saved step resumes: the episode continues from the slot and runs until its end action.
    journal.clear();
    ASSERT_TRUE(logic.Play());
    EXPECT_EQ(logic.m_CurrentStep, 2);
    EXPECT_EQ(logic.m_StepState, 3);
    EXPECT_EQ(Count(L"Restore"), 1u);
    EXPECT_EQ(Count(L"Init"), 0u);
    RunUntilMenus(20,
                  [&](int frame)
                  {
                      if (frame == 3 && logic.m_pEpisod)
                      {
                          logic.m_pEpisod->RunAction(L"a_episod_end", 0, nullptr, 0xffffffffu, nullptr);
                      }
                  });
    EXPECT_EQ(game.states, (std::vector<int32_t>{4, 4}));
    EXPECT_FALSE(logic.m_pEpisod);
    EXPECT_EQ(g_arLevels[0]->m_pEpisode, nullptr);
    const qorgame::SInfoPlayer stored = Stored();
    EXPECT_EQ(stored.FinishState1, 1);
    EXPECT_TRUE(stored.PartFinished);
    EXPECT_EQ(stored.Episodes[0].CompletionCount, 1);
    EXPECT_TRUE(stored.Episodes[0].StepName.empty());
    EXPECT_TRUE(stored.Episodes[0].EpisodeName.empty());
}

} // namespace
