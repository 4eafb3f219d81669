// The level's sounds played for real over the recording audio layer: a portal click plays the first transition
// sound that is not playing yet, and a level that unloads stops the side windows' item sounds that still play.

#include <gtest/gtest.h>

#include "engine/soundgame/GameSoundTestSupport.h"
#include "scene/BaseLevel.h"
#include "support/SceneLinkFakes.h"

namespace
{

using qorsound::SOURCE_PLAY;

class LevelSound : public gamesoundtest::GameSoundTest
{
protected:
    void SetUp() override
    {
        GameSoundTest::SetUp();
        WriteSound("s.ogg");
        std::string body = "<Sounds>\n";
        for (const char* name : {"I_Perehod_na_bek_01", "I_Perehod_na_bek_02", "I_Perehod_na_bek_03",
                                 "I_Perehod_na_bek_04", "I_Perehod_na_bek_05", "I_CollectionMoveMenuPredmet",
                                 "I_MorfingMoveMenuPredmet", "I_MagicMashineMoveMenuPredmet"})
        {
            body += std::string("<Sound Name=\"") + name + "\" File=\"s.ogg\"/>\n";
        }
        body += "</Sounds>\n";
        WriteList("sounds.xml", body);
        sounds = StartGameSound();
        ASSERT_TRUE(sounds->Load(L"sounds.xml", false, nullptr));
    }

    qorgame::CGameSoundSystem* sounds = nullptr;
};

TEST_F(LevelSound, APortalClickPlaysTheFirstTransitionSoundNotPlaying)
{
    sounds->Play(L"I_Perehod_na_bek_01", 0.0f, false);
    sounds->Play(L"I_Perehod_na_bek_02", 0.0f, false);
    sounds->Update();
    ASSERT_EQ(sounds->IsState(L"I_Perehod_na_bek_02"), SOURCE_PLAY);

    CRecordingSceneEpisode episode;
    episode.closing = true;
    CBaseLevel level;
    level.OpenBack(&episode, nullptr);
    level.ClickObject(0, L"simple", L"portal", L"door");
    sounds->Update();
    EXPECT_EQ(sounds->IsState(L"I_Perehod_na_bek_03"), SOURCE_PLAY);
    EXPECT_NE(sounds->IsState(L"I_Perehod_na_bek_04"), SOURCE_PLAY);
    EXPECT_NE(sounds->IsState(L"I_Perehod_na_bek_05"), SOURCE_PLAY);

    // While the episode has played its sound for this move, none starts.
    episode.soundPlayed = true;
    level.ClickObject(0, L"simple", L"portal", L"door");
    sounds->Update();
    EXPECT_NE(sounds->IsState(L"I_Perehod_na_bek_04"), SOURCE_PLAY);
}

TEST_F(LevelSound, UnloadingStopsTheSideWindowSoundsThatPlay)
{
    sounds->Play(L"I_CollectionMoveMenuPredmet", 0.0f, false);
    sounds->Play(L"I_MagicMashineMoveMenuPredmet", 0.0f, false);
    sounds->Update();
    ASSERT_EQ(sounds->IsState(L"I_CollectionMoveMenuPredmet"), SOURCE_PLAY);

    CBaseLevel level;
    level.UnLoad(0x10001);
    sounds->Update();
    // Each fades out over two seconds.
    EXPECT_EQ(sounds->IsState(L"I_CollectionMoveMenuPredmet"), qorsound::SOURCE_STOPPING);
    EXPECT_EQ(sounds->IsState(L"I_MagicMashineMoveMenuPredmet"), qorsound::SOURCE_STOPPING);
    EXPECT_NE(sounds->IsState(L"I_MorfingMoveMenuPredmet"), SOURCE_PLAY);
}

} // namespace
