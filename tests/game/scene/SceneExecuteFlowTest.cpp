// The executor's verbs on the scene's flow and on sounds: camera moves, pauses, the scroll lock, the day and night
// mode, the counters, nested actions with the hidden-object piece rule, cut-scenes, packages, sounds and music.

#include <gtest/gtest.h>

#include "SceneStateFixture.h"
#include "audio/AudioPlatformNull.h"
#include "core/Random.h"
#include "sound/BaseSoundSystem.h"
#include "sound/SoundSystemWinClassic.h"
#include "sound/GameSoundSystem.h"
#include "support/LogCapture.h"

namespace
{

using qorgame::SLogicAction;
using scenestate::StateRecord;

using scenestate::kAdd;
using scenestate::kDelete;
using scenestate::kRun;
using scenestate::kStop;

class SceneExecuteFlow : public scenestate::SceneStateTest
{
};

TEST_F(SceneExecuteFlow, CameraMoveQueuesALowerCaseKindWithItsDefaults)
{
    struct SCase
    {
        const wchar_t* word;
        float f1, f2, f3;
        const wchar_t* kind; // null: nothing queued
        float v1, v2, v3;
    };
    const SCase cases[] = {
        {L"start", 0, 0, 0, L"start", 2.0f, 2.0f, 1.0f},
        // A record written with capitals still moves the camera: the queue compares the kind exactly.
        {L"Start", 3, 0, 0.5f, L"start", 3.0f, 2.0f, 0.5f},
        {L"BACKWARD", 1, 4, 2, L"backward", 1.0f, 4.0f, 2.0f},
        {L"end", 0, 0, 0, L"end", 2.0f, 2.0f, 1.0f},
        {L"sideways", 0, 0, 0, nullptr, 0, 0, 0},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::string(c.word, c.word + wcslen(c.word)));
        back.m_arCameraMoves.clear();
        SLogicAction action = StateRecord(kRun, 11, c.word, L"s_door", L"a_after");
        action.par_f1 = c.f1;
        action.par_f2 = c.f2;
        action.par_f3 = c.f3;
        action.par_i1 = 7;
        EXPECT_TRUE(Run(action));
        const std::vector<std::wstring> journal = Take();
        if (c.kind == nullptr)
        {
            EXPECT_TRUE(back.m_arCameraMoves.empty());
            EXPECT_TRUE(journal.empty());
            continue;
        }
        ASSERT_EQ(back.m_arCameraMoves.size(), 1u);
        const SCameraMoveRequest& request = back.m_arCameraMoves[0];
        EXPECT_EQ(request.kind, c.kind);
        EXPECT_EQ(request.object, L"s_door");
        EXPECT_EQ(request.action, L"a_after");
        EXPECT_EQ(request.value1, c.v1);
        EXPECT_EQ(request.value2, c.v2);
        EXPECT_EQ(request.value3, c.v3);
        EXPECT_EQ(request.flag, 7);
        EXPECT_EQ(journal, std::vector<std::wstring>{L"PushEvent 2"});
    }
}

TEST_F(SceneExecuteFlow, CameraEnd2ResetsTheZoomAtOnce)
{
    back.m_iZoomState = 2;
    back.m_fZoom = 2.0f;
    back.m_fZoomTo = 2.0f;
    back.m_bDrawZoomFrame = 1;
    back.m_arCameraMoves.push_back(SCameraMoveRequest{L"start"});
    back.m_matWorld.m[3][0] = 40.0f;
    Run(StateRecord(kRun, 11, L"end2"));
    EXPECT_EQ(back.m_iZoomState, 0);
    EXPECT_EQ(back.m_fZoom, 1.0f);
    EXPECT_EQ(back.m_fZoomTo, 1.0f);
    EXPECT_EQ(back.m_bDrawZoomFrame, 0);
    EXPECT_TRUE(back.m_arCameraMoves.empty());
    EXPECT_EQ(back.m_matWorld.m[3][0], 0.0f);
    EXPECT_EQ(back.m_matWorld.m[1][1], 1.0f);
    EXPECT_EQ(Take(), std::vector<std::wstring>{L"UpdateWorldMatrix"});
}

TEST_F(SceneExecuteFlow, PauseQueuesItsDelayAndStopZeroesEveryDelay)
{
    SLogicAction pause = StateRecord(kRun, 10, L"a_later");
    pause.par_i1 = 1500;
    Run(pause);
    pause.par1 = L"a_last";
    pause.par_i1 = 250;
    Run(pause);
    ASSERT_EQ(back.m_arDelayedActions.size(), 2u);
    EXPECT_EQ(back.m_arDelayedActions[0].name, L"a_later");
    EXPECT_FLOAT_EQ(back.m_arDelayedActions[0].delay, 1.5f);
    EXPECT_FLOAT_EQ(back.m_arDelayedActions[1].delay, 0.25f);
    EXPECT_EQ(Take(), (std::vector<std::wstring>{L"PushEvent 3", L"PushEvent 3"}));

    Run(StateRecord(kStop, 10));
    EXPECT_EQ(back.m_arDelayedActions.size(), 2u);
    for (const SDelayedAction& delayed : back.m_arDelayedActions)
    {
        EXPECT_EQ(delayed.delay, 0.0f);
    }
}

TEST_F(SceneExecuteFlow, LockMoveBackLocksThenUnlocks)
{
    SLogicAction lock = StateRecord(kRun, 49);
    lock.par_i1 = 1;
    lock.par_i2 = 1;
    lock.par_f1 = -0.5f;
    Run(lock);
    EXPECT_EQ(back.m_bScrollLock, 1);
    Run(lock);
    EXPECT_EQ(back.m_bScrollLock, 0);
    EXPECT_EQ(Take(), std::vector<std::wstring>{L"SetVerticalScroll -0.5 1"});
    back.m_bScrollLock = 1;
    lock.par_i1 = 0;
    Run(lock);
    EXPECT_EQ(back.m_bScrollLock, 0);
}

TEST_F(SceneExecuteFlow, SceneModeSetsTheProfileAndRunsTheNightActions)
{
    struct SCase
    {
        int32_t value;
        int32_t sceneMode;
        std::vector<std::wstring> calls;
    };
    const SCase cases[] = {
        {1, 1, {L"RunAction a_turn_off_night 0"}},
        {2, 2, {L"RunAction a_turn_on_night 0"}},
        {0, 2, {}},
        {5, 5, {}},
    };
    for (const SCase& c : cases)
    {
        SLogicAction action = StateRecord(kRun, 65);
        action.par_i1 = c.value;
        Run(action);
        EXPECT_EQ(qorgame::GetCurrentPlayer().SceneMode, c.sceneMode) << c.value;
        EXPECT_EQ(TakeCalls(), c.calls) << c.value;
    }
}

TEST_F(SceneExecuteFlow, BegAndEndReachTheOwnRegionAndOtherSceneCounters)
{
    Run(StateRecord(kRun, 16));
    Run(StateRecord(kRun, 16, L"", L"region_2"));
    Run(StateRecord(kRun, 16, L"e3back_1.xml", L"region_2"));
    Run(StateRecord(kRun, 7));
    Run(StateRecord(kRun, 7, L"", L"region_2"));
    Run(StateRecord(kRun, 7, L"e3back_1.xml"));
    EXPECT_EQ(Take(), (std::vector<std::wstring>{L"DecBeginCount ''", L"DecBeginCount 'region_2'", L"DecActiveCount ''",
                                                 L"DecActiveCount 'region_2'"}));
    EXPECT_EQ(TakeCalls(), (std::vector<std::wstring>{L"DecBeginCountInScene e3back_1.xml 'region_2'",
                                                      L"DecActiveCountInScene e3back_1.xml ''"}));
}

TEST_F(SceneExecuteFlow, ActionRunsThroughTheEpisodeWithTheRecordsMode)
{
    Run(StateRecord(kRun, 13, L"a_open", L"e3back_1.xml", L"region_2"), 0);
    Run(StateRecord(kRun, 13, L"a_open"), 2);
    EXPECT_EQ(TakeCalls(), (std::vector<std::wstring>{L"RunActionInScene 'e3back_1.xml' 'region_2' a_open 0",
                                                      L"RunActionInScene '' '' a_open 2"}));

    // The developer skip ends, and the action still runs.
    qorgame::DebugSkipMode = 2;
    Run(StateRecord(kRun, 13, L"a_stop_skip_all"));
    EXPECT_EQ(qorgame::DebugSkipMode, 0);
    EXPECT_EQ(TakeCalls(), std::vector<std::wstring>{L"RunActionInScene '' '' a_stop_skip_all 0"});

    SLogicAction moving = StateRecord(kRun, 13, L"custommoving", L"s_key", L"s_from", L"s_to");
    moving.par_f1 = 1.5f;
    moving.par_f2 = 0.25f;
    moving.par_f3 = 2.0f;
    moving.par_i1 = 3;
    Run(moving);
    EXPECT_TRUE(TakeCalls().empty());
    EXPECT_EQ(Take(), std::vector<std::wstring>{L"CustomMoving s_key s_from s_to 1.5 0.25 2 3"});

    // Without an episode nothing runs.
    back.m_pEpisode = nullptr;
    qorgame::DebugSkipMode = 2;
    EXPECT_TRUE(Run(StateRecord(kRun, 13, L"a_stop_skip_all")));
    EXPECT_EQ(qorgame::DebugSkipMode, 2);
}

TEST_F(SceneExecuteFlow, HogPieceRulePushesThePanelModeAndClicksThePiece)
{
    back.Add(L"s_other", L"thk_cup");
    back.Add(L"s_vase", L"thk_vase_03");
    struct SCase
    {
        const wchar_t* par1;
        int32_t panelMode;
        std::vector<std::wstring> journal;
    };
    const SCase cases[] = {
        {L"a_del_hog_kusok_vase_03", 2, {L"PushPanelMode 2", L"ClickComplexPiece 1 hog 'vase'"}},
        // The piece record is found ignoring letter case, the item name keeps the action's spelling; a mode outside 0
        // to 3 pushes -1.
        {L"A_DEL_HOG_KUSOK_VASE_03", 5, {L"PushPanelMode -1", L"ClickComplexPiece 1 hog 'VASE'"}},
        {L"a_del_hog_kusok_vase_03", -3, {L"PushPanelMode -1", L"ClickComplexPiece 1 hog 'vase'"}},
        // A piece name of three characters or less leaves an empty item name.
        {L"a_del_hog_kusok_cup", 0, {L"PushPanelMode 0", L"ClickComplexPiece 0 hog ''"}},
        // Too short for the prefix and its separator: no piece, nothing read past the text.
        {L"a_del_hog_kusok", 0, {}},
        {L"a_del_hog_kusok_", 0, {}},
        {L"a_del_hog_kusok_lamp_01", 0, {}},
        {L"a_open_hog", 0, {}},
    };
    for (const SCase& c : cases)
    {
        SLogicAction action = StateRecord(kRun, 13, c.par1, L"HOG");
        action.par_i4 = c.panelMode;
        Run(action);
        EXPECT_EQ(Take(), c.journal) << std::wstring(c.par1).size();
    }
    EXPECT_TRUE(TakeCalls().empty());
}

TEST_F(SceneExecuteFlow, ActionCollectsItselfInMode16AndAnswersTheNestedRun)
{
    back.m_arRunStack.push_back(L"a_outer");
    episode.runResult = false;
    EXPECT_FALSE(Run(StateRecord(kRun, 13, L"a_inner", L"e3back_1.xml"), 16));
    episode.runResult = true;
    EXPECT_TRUE(Run(StateRecord(kRun, 13, L"a_inner2"), 16));
    ASSERT_EQ(back.m_arCollectedActions.size(), 2u);
    EXPECT_EQ(back.m_arCollectedActions[0].par1, L"a_inner");
    EXPECT_EQ(TakeCalls(), (std::vector<std::wstring>{L"RunActionInScene 'e3back_1.xml' '' a_inner 16",
                                                      L"RunActionInScene '' '' a_inner2 16"}));
    // Nothing is collected outside a run.
    back.m_arRunStack.clear();
    Run(StateRecord(kRun, 13, L"a_inner3"), 16);
    EXPECT_EQ(back.m_arCollectedActions.size(), 2u);
}

TEST_F(SceneExecuteFlow, ActionEInThisSceneASubSceneAndAnotherScene)
{
    struct SCase
    {
        const wchar_t* scene;
        const wchar_t* subScene;
        const wchar_t* own;   // the scene's own line, or null
        const wchar_t* other; // the episode's line, or null
    };
    const SCase cases[] = {
        {L"", L"", L"RunActionPr a_x 0", nullptr},
        {L"", L"region_1", L"RunActionInBackPr region_1 a_x 0", nullptr},
        {L"e3back_1.xml", L"region_1", nullptr, L"RunActionInScenePr 'e3back_1.xml' 'region_1' a_x 0"},
    };
    for (const SCase& c : cases)
    {
        EXPECT_TRUE(Run(StateRecord(kRun, 14, L"a_x", c.scene, c.subScene)));
        const std::vector<std::wstring> own = Take();
        const std::vector<std::wstring> other = TakeCalls();
        EXPECT_EQ(own, c.own ? std::vector<std::wstring>{c.own} : std::vector<std::wstring>{});
        EXPECT_EQ(other, c.other ? std::vector<std::wstring>{c.other} : std::vector<std::wstring>{});
    }

    // In mode 16 the record is collected while a run is going on, and the answer is the nested run's.
    back.m_arRunStack.push_back(L"a_outer");
    back.runResult = 0;
    EXPECT_FALSE(Run(StateRecord(kRun, 14, L"a_x"), 16));
    back.runResult = 1;
    EXPECT_TRUE(Run(StateRecord(kRun, 14, L"a_x", L"", L"region_1"), 16));
    episode.runResult = false;
    EXPECT_FALSE(Run(StateRecord(kRun, 14, L"a_x", L"e3back_1.xml"), 16));
    EXPECT_EQ(back.m_arCollectedActions.size(), 3u);
    // Outside mode 16 the answer is true whatever the run gave.
    back.runResult = 0;
    EXPECT_TRUE(Run(StateRecord(kRun, 14, L"a_x"), 0));
}

TEST_F(SceneExecuteFlow, CutSceneMainMenuAndPackages)
{
    qorcore::InitAllDebugSystemForConsole();
    {
        qortest::LogCapture log;
        SLogicAction rolik = StateRecord(kRun, 21, L"rolik_intro");
        rolik.par_i1 = 1;
        rolik.par_i2 = 0;
        Run(rolik);
        const std::string text = log.Text();
        EXPECT_NE(text.find("TA_ROLIK par_str1=rolik_intro par_int1=1 par_int2=0"), std::string::npos) << text;
    }
    Run(StateRecord(kRun, 46));
    EXPECT_EQ(TakeCalls(), (std::vector<std::wstring>{L"StartCutScene rolik_intro 1 0", L"StopEpisodeSounds"}));
    EXPECT_EQ(Take(), std::vector<std::wstring>{L"RequestBackToMainMenu 0"});

    Run(StateRecord(kRun, 62, L"pack_2"));
    Run(StateRecord(kRun, 62, L"pack_2"));
    EXPECT_EQ(Slot().WaitingAction2, L"a_after_loading_package_pack_2");
    EXPECT_EQ(Slot().LoadedPackages, std::list<std::wstring>{L"pack_2"});
    EXPECT_EQ(qorgame::GetCurrentPlayer().ActivePackages, std::list<std::wstring>{L"pack_2"});
    // Without the game shell only the follow-up action is kept.
    logic.hasWindows = false;
    Run(StateRecord(kRun, 62, L"pack_3"));
    EXPECT_EQ(Slot().WaitingAction2, L"a_after_loading_package_pack_3");
    EXPECT_EQ(Slot().LoadedPackages.size(), 1u);
    Run(StateRecord(kRun, 62));
    EXPECT_EQ(Slot().WaitingAction2, L"a_after_loading_package_pack_3");
}

TEST_F(SceneExecuteFlow, SoundsPlayWithTheirVolumeExceptInQuietAndImmediateRuns)
{
    SLogicAction sound = StateRecord(kRun, 27, L"snd_door");
    sound.par_i1 = 40;
    sound.par_f1 = 0.5f;
    sound.par_i2 = 1;
    for (int32_t mode : {2, 8})
    {
        Run(sound, mode);
        Run(StateRecord(kRun, 26, L"amb"), mode);
        Run(StateRecord(kStop, 27, L"snd_door"), mode);
        Run(StateRecord(kRun, 36, L"track"), mode);
        Run(StateRecord(kAdd, 39, L"birds"), mode);
    }
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(TakeCalls().empty());
    EXPECT_TRUE(back.m_arRandomSounds.empty());

    Run(sound);
    sound.par_i1 = 0;
    sound.par_i2 = 2;
    Run(sound);
    SLogicAction ambient = StateRecord(kRun, 26, L"amb_wind");
    ambient.par_i1 = 75;
    ambient.par_f1 = 2.0f;
    ambient.par_i2 = 1;
    ambient.par_f2 = 0.5f;
    ambient.par_f3 = 1.5f;
    Run(ambient);
    ambient.type = 28;
    ambient.par_i1 = -4;
    Run(ambient);
    SLogicAction stop = StateRecord(kStop, 26, L"amb_wind");
    stop.par_f1 = 3.0f;
    Run(stop);
    stop.type = 28;
    Run(stop);
    EXPECT_EQ(Take(), (std::vector<std::wstring>{
                          L"PlaySound snd_door 0.4 0.5 1",
                          L"PlaySound snd_door 1 0.5 0",
                          L"AddAmbientSound amb_wind 0.75 2 1 0.5 1.5",
                          L"AddSecondAmbientSound amb_wind 1 2 1 0.5 1.5",
                          L"DelAmbientSound amb_wind 3",
                          L"DelSecondAmbientSound amb_wind 3",
                      }));

    Run(StateRecord(kRun, 36, L"track_1"));
    stop = StateRecord(kStop, 36);
    stop.par_f1 = 2.0f;
    Run(stop);
    EXPECT_EQ(TakeCalls(), (std::vector<std::wstring>{L"PlayMusic track_1", L"StopMusic 2.000000"}));
}

TEST_F(SceneExecuteFlow, SoundsOfTheGameSoundLayerGoThereAndNotThroughTheScene)
{
    // The layer over the recording audio platform; it reports each name it does not know once, naming the call.
    qorcore::InitAllDebugSystemForConsole();
    qorplatform::CAudioPlatformNull audio;
    qorplatform::SetAudioPlatform(&audio);
    qorsound::CBaseInitParamSoundSystem params;
    params.SetMaxIndexVolume(5);
    ASSERT_TRUE(qorsound::CGlobalSoundSystemGetInstance2()->Init(&params));
    qorsound::CGlobalSoundSystemGetInstance2()->StopWorkLoop();
    qorcore::SeedRand(5);
    const int variant = qorcore::Rand() % 3 + 1;
    qorcore::SeedRand(5);
    std::string text;
    {
        qortest::LogCapture log;
        SLogicAction sound = StateRecord(kRun, 27, L"snd_layer_set");
        sound.par_i3 = 1;
        sound.par_i1 = 30;
        Run(sound);
        Run(StateRecord(kStop, 27, L"snd_layer_stop"));
        SLogicAction random = StateRecord(kRun, 57, L"snd_layer_rand");
        random.par_i1 = 3;
        random.par_i3 = 1;
        Run(random);
        // A quiet run reaches nothing.
        sound.par1 = L"snd_layer_quiet";
        Run(sound, 2);
        text = log.Text();
    }
    qorgame::GlobalGameSoundSystemDestroy();
    qorsound::GlobalSoundSystemDestroy();
    qorplatform::SetAudioPlatform(nullptr);
    EXPECT_TRUE(Take().empty());
    EXPECT_NE(text.find("SetVolume sound. No find sound snd_layer_set"), std::string::npos) << text;
    EXPECT_NE(text.find("Stop sound. No find sound snd_layer_stop"), std::string::npos) << text;
    EXPECT_NE(text.find("SetVolume sound. No find sound snd_layer_rand_0" + std::to_string(variant)), std::string::npos)
        << text;
    EXPECT_EQ(text.find("snd_layer_quiet"), std::string::npos) << text;
}

TEST_F(SceneExecuteFlow, OneRandSoundNamesAVariantFromTheSeededGenerator)
{
    qorcore::SeedRand(11);
    const int expected = qorcore::Rand() % 4 + 1;
    qorcore::SeedRand(11);
    SLogicAction random = StateRecord(kRun, 57, L"amb_drop");
    random.par_i1 = 4;
    random.par_f1 = 0.8f;
    random.par_f2 = 0.5f;
    random.par_i2 = 1;
    Run(random);
    EXPECT_EQ(Take(), std::vector<std::wstring>{L"PlaySound amb_drop_0" + std::to_wstring(expected) + L" 0.8 0.5 1"});

    // A record without variants plays nothing (and divides by nothing).
    for (int32_t variants : {0, -2})
    {
        random.par_i1 = variants;
        Run(random);
    }
    EXPECT_TRUE(Take().empty());
}

TEST_F(SceneExecuteFlow, NamedValuesHereOrInAnotherScene)
{
    SLogicAction value = StateRecord(kRun, 43, L"wind");
    value.par_f1 = 0.5f;
    Run(value);
    Run(StateRecord(kStop, 43, L"wind"));
    value.par2 = L"e3back_2.xml";
    Run(value);
    Run(StateRecord(kStop, 43, L"wind", L"e3back_2.xml"));
    EXPECT_EQ(Take(), (std::vector<std::wstring>{L"SetNamedValue wind 0.5", L"RemoveNamedValue wind"}));
    EXPECT_EQ(TakeCalls(), (std::vector<std::wstring>{L"SetNamedValueInScene wind 0.500000 e3back_2.xml",
                                                      L"RemoveNamedValueInScene wind e3back_2.xml"}));
}

TEST_F(SceneExecuteFlow, RandomSoundGroupIsAddedOnceAndDeleted)
{
    SLogicAction group = StateRecord(kAdd, 39, L"birds");
    group.par_i1 = 3;
    group.par_f1 = 2.0f;
    group.par_f2 = 6.0f;
    Run(group);
    group.par_f3 = 0.4f;
    Run(group);
    Run(StateRecord(kAdd, 39, L"frogs"));
    ASSERT_EQ(back.m_arRandomSounds.size(), 2u);
    const SRandomSound& birds = back.m_arRandomSounds[0];
    EXPECT_EQ(birds.variants, 3);
    EXPECT_EQ(birds.minPause, 2.0f);
    EXPECT_EQ(birds.maxPause, 6.0f);
    EXPECT_GE(birds.pause, 2.0f);
    EXPECT_LE(birds.pause, 6.0f);
    EXPECT_GE(birds.elapsed, 0.0f);
    EXPECT_LE(birds.elapsed, birds.pause);
    EXPECT_EQ(birds.volume, 1.0f);

    Run(StateRecord(kDelete, 39, L"birds"));
    Run(StateRecord(kDelete, 39, L"none"));
    ASSERT_EQ(back.m_arRandomSounds.size(), 1u);
    EXPECT_EQ(back.m_arRandomSounds[0].name, L"frogs");
}

} // namespace

namespace
{

TEST_F(SceneExecuteFlow, ThroughTheEntryStepsCollectionFollowsNestedRunsAndQuietRunsPlayNothing)
{
    back.m_arRunStack.push_back(L"a_outer");
    SLogicAction visible = StateRecord(qorgame::LOGIC_VERB_VISIBLE, 1, L"s_box");
    EXPECT_FALSE(back.ExecuteAction(visible, 16, true));
    back.runResult = 1;
    SLogicAction nested = StateRecord(kRun, 14, L"a_inner");
    EXPECT_TRUE(back.ExecuteAction(nested, 16, true));
    back.runResult = 0;
    EXPECT_FALSE(back.ExecuteAction(nested, 16, true));
    ASSERT_EQ(back.m_arCollectedActions.size(), 3u);
    EXPECT_EQ(back.m_arCollectedActions[0].par1, L"s_box");
    EXPECT_EQ(back.m_arCollectedActions[1].par1, L"a_inner");
    EXPECT_EQ(scenestate::StateLinesOf(Take(), L"RunActionPr"),
              (std::vector<std::wstring>{L"RunActionPr a_inner 16", L"RunActionPr a_inner 16"}));

    SLogicAction sound = StateRecord(kRun, 27, L"snd_door");
    for (int32_t mode : {2, 8})
    {
        EXPECT_TRUE(back.ExecuteAction(sound, mode, true));
    }
    EXPECT_TRUE(scenestate::StateLinesOf(Take(), L"PlaySound").empty());
    EXPECT_TRUE(back.ExecuteAction(sound, 0, true));
    EXPECT_EQ(scenestate::StateLinesOf(Take(), L"PlaySound"), std::vector<std::wstring>{L"PlaySound snd_door 1 0 0"});
}

} // namespace
