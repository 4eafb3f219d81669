// The scene's item menu (queued behind its events or shown at once), its sound groups and random sounds, and its
// list of named values.

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "core/Random.h"
#include "scene/BaseBack.h"
#include "support/RecordingSoundGroups.h"
#include "support/SceneLinkFakes.h"

namespace
{

using SndJournal = std::vector<std::wstring>;

// A scene whose three sound groups record into one journal.
class CSndBack : public CBaseBack
{
public:
    explicit CSndBack(SndJournal* journal)
    {
        m_pManagedSounds = new qortest::CRecordingManagedSounds(L"managed", journal);
        m_pFirstAmbient = new qortest::CRecordingAmbientSounds(L"first", journal);
        m_pSecondAmbient = new qortest::CRecordingAmbientSounds(L"second", journal);
    }
};

TEST(SceneItemMenu, QueuesOnceWithoutAPlaceAndEveryTimeWithOne)
{
    CRecordingSceneLogic logic;
    CRecordingSceneEpisode episode;
    CBaseBack back;
    back.m_pEpisode = &episode;

    // The first item is shown by the panel at once; it stays at the head while the others wait.
    EXPECT_TRUE(back.ShowItemMenu(L"key", false, 0, 0));
    EXPECT_FALSE(back.ShowItemMenu(L"key", false, 0, 0));
    EXPECT_EQ(L"key", g_sLastItemMenuItem);
    EXPECT_TRUE(back.ShowItemMenu(L"coin", false, 300, 200));
    EXPECT_TRUE(back.ShowItemMenu(L"coin", false, 300, 200));
    // A place on one axis is a place of its own; none on either axis is refused for a queued item.
    EXPECT_TRUE(back.ShowItemMenu(L"key", false, 0, 200));
    EXPECT_FALSE(back.ShowItemMenu(L"coin", false, -5, 0));
    // A refused item is not the last one presented.
    EXPECT_EQ(L"key", g_sLastItemMenuItem);

    ASSERT_EQ(4u, back.m_arItemMenus.size());
    EXPECT_EQ((std::vector<int32_t>{6, 6, 6, 6}), back.m_arEvents);
    EXPECT_EQ(1, back.m_iBusyCount);
    EXPECT_EQ(1, back.m_iLock);
    EXPECT_EQ((SndJournal{L"StartItemMenu key 0"}), logic.journal);
    EXPECT_TRUE(episode.calls.empty());
}

TEST(SceneItemMenu, NowRunsTheEpisodeQuietlyAndQueuesNothing)
{
    CRecordingSceneLogic logic;
    CRecordingSceneEpisode episode;
    CBaseBack back;
    back.m_pEpisode = &episode;

    EXPECT_TRUE(back.ShowItemMenu(L"key", true, 10, 20));
    EXPECT_TRUE(back.m_arItemMenus.empty());
    EXPECT_TRUE(back.m_arEvents.empty());
    EXPECT_EQ((SndJournal{L"RunAction a_close_pmenu_key 2", L"RunAction a_add_predmet_key 2",
                       L"ShowItemMenu key 10 20 p_menu 1"}),
              episode.calls);
    EXPECT_TRUE(logic.journal.empty());

    // Without an episode nothing runs, but the answer is the same.
    back.m_pEpisode = nullptr;
    EXPECT_TRUE(back.ShowItemMenu(L"coin", true, 0, 0));
}

TEST(SceneItemMenu, PanelCodesHandOverAndEndTheEvent)
{
    CRecordingSceneLogic logic;
    CRecordingSceneEpisode episode;
    CBaseBack back;
    back.m_pEpisode = &episode;
    back.ShowItemMenu(L"key", false, 300, 200);
    back.ShowItemMenu(L"coin", false, 0, 0);
    logic.journal.clear();

    // A code other than -1 and -2 keeps the menu showing.
    logic.panel.itemMenuCode = 0;
    back.UpdateItemMenu(0.1f, nullptr);
    back.RenderItemMenu();
    EXPECT_EQ((SndJournal{L"UpdateItemMenu", L"RenderItemMenu"}), logic.journal);
    EXPECT_TRUE(episode.calls.empty());

    // -1: the item is handed over and the event stays.
    logic.panel.itemMenuCode = -1;
    back.UpdateItemMenu(0.1f, nullptr);
    EXPECT_EQ((SndJournal{L"ShowItemMenu key 300 200 p_menu 0"}), episode.calls);
    EXPECT_EQ(2u, back.m_arEvents.size());

    // -2: the event ends with its actions, and the next item's menu starts.
    episode.calls.clear();
    logic.journal.clear();
    logic.panel.itemMenuCode = -2;
    back.UpdateItemMenu(0.1f, nullptr);
    EXPECT_EQ((SndJournal{L"RunAction a_close_pmenu_key 0", L"RunAction a_add_predmet_key 0",
                       L"ShowItemMenu key 300 200 p_menu 0"}),
              episode.calls);
    EXPECT_EQ((SndJournal{L"UpdateItemMenu", L"StartItemMenu coin 0"}), logic.journal);
    ASSERT_EQ(1u, back.m_arItemMenus.size());
    EXPECT_EQ(L"coin", back.m_arItemMenus[0].item);
    EXPECT_EQ(1, back.m_iBusyCount);

    // Without the panel the event ends at the next update; nothing is drawn.
    logic.hasPanel = false;
    logic.journal.clear();
    back.RenderItemMenu();
    back.UpdateItemMenu(0.1f, nullptr);
    EXPECT_TRUE(logic.journal.empty());
    EXPECT_TRUE(back.m_arEvents.empty());
    EXPECT_TRUE(back.m_arItemMenus.empty());
    EXPECT_EQ(0, back.m_iBusyCount);
    EXPECT_EQ(0, back.m_iLock);

    // Another head event is left alone.
    back.m_arEvents = {3};
    logic.hasPanel = true;
    back.UpdateItemMenu(0.1f, nullptr);
    back.RenderItemMenu();
    EXPECT_TRUE(logic.journal.empty());
}

TEST(SceneSounds, EachOperationReachesItsGroup)
{
    const struct Case
    {
        const char* what;
        std::function<void(CBaseBack&)> call;
        const wchar_t* line;
    } cases[] = {
        // The managed one-shot sounds.
        {"PlaySound", [](CBaseBack& b) { b.PlaySound(L"door", 0.5f, 0.25f, true); },
         L"managed AddSound door 0.5 0.25 1"},
        {"UpdateManagedSounds", [](CBaseBack& b) { b.UpdateManagedSounds(); }, L"managed UpdateSounds"},
        {"PauseSounds", [](CBaseBack& b) { b.PauseSounds(); }, L"managed PauseSounds"},
        {"UnPauseSounds", [](CBaseBack& b) { b.UnPauseSounds(); }, L"managed UnPauseSounds"},
        {"StopSounds", [](CBaseBack& b) { b.StopSounds(); }, L"managed StopSounds 0"},
        // The first ambient group.
        {"UpdateSounds", [](CBaseBack& b) { b.UpdateSounds(0.5f); }, L"first UpdateSounds 0.5"},
        {"AddAmbientSound", [](CBaseBack& b) { b.AddAmbientSound(L"wind", 0.5f, 2.0f, true, 1.0f, 3.0f); },
         L"first AddSound wind 0.5 2 1 1 3"},
        {"StartAmbientSounds", [](CBaseBack& b) { b.StartAmbientSounds(); }, L"first StartSounds"},
        {"DelAmbientSound", [](CBaseBack& b) { b.DelAmbientSound(L"wind", 1.5f); }, L"first DelSound wind 1.5"},
        {"PauseAmbientSounds", [](CBaseBack& b) { b.PauseAmbientSounds(); }, L"first PauseSounds"},
        {"UnPauseAmbientSounds", [](CBaseBack& b) { b.UnPauseAmbientSounds(); }, L"first UnPauseSounds"},
        {"StopAmbientSounds", [](CBaseBack& b) { b.StopAmbientSounds(); }, L"first StopSounds 0"},
        {"FadeOutAmbientSounds", [](CBaseBack& b) { b.FadeOutAmbientSounds(); }, L"first StopSounds 1"},
        // The second ambient group.
        {"UpdateSecondAmbient", [](CBaseBack& b) { b.UpdateSecondAmbient(0.25f); }, L"second UpdateSounds 0.25"},
        {"AddSecondAmbientSound", [](CBaseBack& b) { b.AddSecondAmbientSound(L"sea", 1.0f, 0.0f, false, 0.0f, 2.0f); },
         L"second AddSound sea 1 0 0 0 2"},
        {"StartSecondAmbientSounds", [](CBaseBack& b) { b.StartSecondAmbientSounds(); }, L"second StartSounds"},
        {"DelSecondAmbientSound", [](CBaseBack& b) { b.DelSecondAmbientSound(L"sea", 0.0f); },
         L"second DelSound sea 0"},
        {"StopSecondAmbientSounds", [](CBaseBack& b) { b.StopSecondAmbientSounds(); }, L"second StopSounds 0"},
        {"FadeOutSecondAmbientSounds", [](CBaseBack& b) { b.FadeOutSecondAmbientSounds(); }, L"second StopSounds 1"},
    };
    for (const Case& c : cases)
    {
        SndJournal journal;
        {
            CSndBack back(&journal);
            c.call(back);
            EXPECT_EQ((SndJournal{c.line}), journal) << c.what;

            // Without its groups the operation does nothing (and reaches no other group).
            journal.clear();
            qorgame::CGManagerSound* managed = back.m_pManagedSounds;
            qorgame::CGManagerAmbientSound* first = back.m_pFirstAmbient;
            qorgame::CGManagerAmbientSound* second = back.m_pSecondAmbient;
            back.m_pManagedSounds = nullptr;
            back.m_pFirstAmbient = nullptr;
            back.m_pSecondAmbient = nullptr;
            c.call(back);
            EXPECT_TRUE(journal.empty()) << c.what;
            back.m_pManagedSounds = managed;
            back.m_pFirstAmbient = first;
            back.m_pSecondAmbient = second;
        }
    }
}

TEST(SceneSounds, SubScenePlaysThroughItsParent)
{
    SndJournal parentJournal;
    SndJournal childJournal;
    CSndBack parent(&parentJournal);
    CSndBack child(&childJournal);
    child.m_pParent = &parent;
    child.PlaySound(L"click", 1.0f, 0.0f, false);
    EXPECT_EQ((SndJournal{L"managed AddSound click 1 0 0"}), parentJournal);
    EXPECT_TRUE(childJournal.empty());
}

// Frames of 0.25 s over a random sound with pauses of 0.5 to 1.5 s: the frames at which a variant plays and the
// names played follow the generator, a new pause drawn before each variant.
TEST(SceneSounds, RandomSoundPlaysItsVariantsAfterEachPause)
{
    const struct Case
    {
        int32_t variants;
        std::set<std::wstring> allowed;
    } cases[] = {
        {3, {L"bird_01", L"bird_02", L"bird_03"}},
        {1, {L"bird_01"}},
        // No variant, or a negative count from data: nothing plays, the pauses still pass.
        {0, {}},
        {-2, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.variants << " variants");
        SndJournal journal;
        CSndBack back(&journal);
        back.m_arRandomSounds.push_back({L"bird", c.variants, 0.5f, 1.5f, 0.0f, 0.0f, 0.7f});

        // The expected plays, drawn from the same seeded sequence.
        qorcore::SeedRand(1234);
        SndJournal expected;
        float pause = 0.0f;
        float elapsed = 0.0f;
        for (int frame = 0; frame < 60; ++frame)
        {
            expected.push_back(L"first UpdateSounds 0.25");
            elapsed += 0.25f;
            if (elapsed > pause)
            {
                pause = 0.5f + 1.0f * static_cast<float>(qorcore::Rand()) / 32767.0f;
                elapsed = 0.0f;
                if (c.variants > 0)
                {
                    const int variant = qorcore::Rand() % c.variants + 1;
                    expected.push_back(L"managed AddSound bird_0" + std::to_wstring(variant) + L" 0.7 0 1");
                }
            }
        }

        qorcore::SeedRand(1234);
        for (int frame = 0; frame < 60; ++frame)
        {
            back.UpdateSounds(0.25f);
        }
        EXPECT_EQ(expected, journal);
        std::set<std::wstring> played;
        for (const std::wstring& line : journal)
        {
            if (line.rfind(L"managed AddSound ", 0) == 0)
            {
                played.insert(line.substr(17, line.find(L' ', 17) - 17));
            }
        }
        EXPECT_EQ(c.allowed, played);
    }
}

TEST(SceneNamedValues, SetGetRemoveAndReplace)
{
    CBaseBack back;
    EXPECT_EQ(-1.0f, back.GetNamedValue(L"rain"));
    back.SetNamedValue(L"rain", 0.5f);
    back.SetNamedValue(L"wind", 2.0f);
    back.SetNamedValue(L"rain", 0.75f);
    EXPECT_EQ(0.75f, back.GetNamedValue(L"rain"));
    // Names are compared exactly.
    EXPECT_EQ(-1.0f, back.GetNamedValue(L"Rain"));
    back.RemoveNamedValue(L"rain");
    EXPECT_EQ(-1.0f, back.GetNamedValue(L"rain"));
    EXPECT_EQ(2.0f, back.GetNamedValue(L"wind"));

    // The list is a copy both ways, in insertion order.
    std::vector<SNamedValue> copy = back.GetNamedValues();
    ASSERT_EQ(1u, copy.size());
    copy[0].value = 9.0f;
    EXPECT_EQ(2.0f, back.GetNamedValue(L"wind"));
    back.SetNamedValues({{L"a", 1.0f}, {L"b", 2.0f}});
    const std::vector<SNamedValue> replaced = back.GetNamedValues();
    ASSERT_EQ(2u, replaced.size());
    EXPECT_EQ(L"a", replaced[0].name);
    EXPECT_EQ(L"b", replaced[1].name);
    EXPECT_EQ(-1.0f, back.GetNamedValue(L"wind"));
}

} // namespace
