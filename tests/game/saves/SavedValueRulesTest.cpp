// What a profile read back holds is checked against what the game writes, once, where it is read: a scene record
// with a value the game never writes loses every value (its object starts as in a new game), a progress counter below
// 0 starts at 0, a volume outside 0 to 1 is a new game's, each with one warning; a name met twice in one list keeps
// its first record with one warning for all; the scene counters are checked against the episode's where the saved
// game meets it. What the game writes reads back unchanged and unreported.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/DebugLog.h"
#include "files/MemoryFile.h"
#include "logic/LogicVocabulary.h"
#include "saves/BasePlayers.h"
#include "saves/InfoPlayer.h"
#include "saves/SavedValueRules.h"
#include "support/LogCapture.h"

namespace
{

using namespace qorgame;

constexpr int32_t kState = 28;
const char kDropped[] = "which the game never writes; the object starts as in a new game";

// A profile written and read back as the save file does it, with the read's log.
SInfoPlayer WrittenAndRead(const SInfoPlayer& player, std::string& log)
{
    auto file = std::make_shared<qorfile::CMemoryFile>();
    EXPECT_TRUE(CBasePlayers::WritePlayer(player, file));
    SInfoPlayer read;
    qortest::LogCapture capture;
    EXPECT_TRUE(CBasePlayers::ReadPlayer(read, std::make_shared<qorfile::CMemoryFile>(file->GetBytes())));
    log = capture.Text();
    return read;
}

SSaveValue Record(const wchar_t* name, int32_t mask, int32_t flags)
{
    SSaveValue value;
    value.Name = name;
    value.Mask = mask;
    value.Flags = flags;
    return value;
}

class SavedValueRules : public ::testing::Test
{
protected:
    void SetUp() override { qorcore::InitAllDebugSystemForConsole(); }
    void TearDown() override { qorcore::DestroyGlobalDebugLogs(); }
};

// Every field of a record against the values the game never writes, in a scene's own list, in one of its regions and
// in the global list of each game part: the record loses every value and keeps its name, once reported; the record
// beside it stays.
TEST_F(SavedValueRules, ARecordTheGameNeverWritesIsDroppedWhole)
{
    constexpr int32_t kAllMasks = 0x3FF;
    const int32_t seen = SAVE_MASK_VISIBLE | SAVE_MASK_ACTIVE;
    const struct SCase
    {
        const char* what;
        int32_t mask;
        int32_t flags;
        bool written;
    } cases[] = {
        // What the game writes.
        {"nothing set", 0, 0, true},
        {"every field, visible and active, open", kAllMasks, SAVE_FLAG_VISIBLE | SAVE_FLAG_ACTIVE | (1 << kState),
         true},
        {"closed", SAVE_MASK_STATE, 0, true},
        {"done", SAVE_MASK_STATE | seen, SAVE_FLAG_VISIBLE | (3 << kState), true},
        {"every flag of its mask", kAllMasks,
         SAVE_FLAG_VISIBLE | SAVE_FLAG_ACTIVE | SAVE_FLAG_UPDATE | SAVE_FLAG_RENDER_2D | SAVE_FLAG_TOP_RENDER_2 |
             SAVE_FLAG_ACTIVATE,
         true},
        {"top render mode 1", SAVE_MASK_TOP_RENDER, SAVE_FLAG_TOP_RENDER_1, true},
        // The state: 2 and everything past 3, with or without the visible and active bits.
        {"state 2", SAVE_MASK_STATE | seen, SAVE_FLAG_VISIBLE | SAVE_FLAG_ACTIVE | (2 << kState), false},
        {"state 4", SAVE_MASK_STATE | seen, SAVE_FLAG_VISIBLE | (4 << kState), false},
        {"state 15 (flags -1)", kAllMasks, -1, false},
        {"flags INT_MIN (state 8)", SAVE_MASK_STATE | seen, INT_MIN, false},
        {"flags INT_MAX (state 7, every bit)", SAVE_MASK_STATE | seen, INT_MAX, false},
        {"a state without its mask bit", seen, SAVE_FLAG_VISIBLE | (1 << kState), false},
        // A flag without its mask bit, a bit of no field, both top-render modes, a mask bit of no field.
        {"visible without its mask", SAVE_MASK_ACTIVE, SAVE_FLAG_VISIBLE, false},
        {"active without its mask", SAVE_MASK_VISIBLE, SAVE_FLAG_ACTIVE, false},
        {"update without its mask", SAVE_MASK_VISIBLE, SAVE_FLAG_UPDATE, false},
        {"render 2D without its mask", SAVE_MASK_VISIBLE, SAVE_FLAG_RENDER_2D, false},
        {"top render without its mask", SAVE_MASK_VISIBLE, SAVE_FLAG_TOP_RENDER_1, false},
        {"activate without its mask", SAVE_MASK_VISIBLE, SAVE_FLAG_ACTIVATE, false},
        {"a flag bit of no field", SAVE_MASK_VISIBLE, SAVE_FLAG_VISIBLE | 0x80, false},
        {"both top render modes", SAVE_MASK_TOP_RENDER, SAVE_FLAG_TOP_RENDER_1 | SAVE_FLAG_TOP_RENDER_2, false},
        {"a mask bit of no field", 0x400, 0, false},
        {"mask -1", -1, 0, false},
        {"mask INT_MIN", INT_MIN, 0, false},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        SInfoPlayer player;
        player.Name = L"Ann";
        for (SEpisodeSaveInfo& episode : player.Episodes)
        {
            SBackSaveInfo& scene = episode.BackSaves[L"e8back_30.xml"];
            scene.SceneValues.Values = {Record(L"s_way", c.mask, c.flags), Record(L"s_kept", seen, SAVE_FLAG_VISIBLE)};
            scene.Regions[L"e8back_30_reg_7.xml"].Values = {Record(L"s_way", c.mask, c.flags)};
            episode.GlobalSaves[L"global"].Values = {Record(L"s_way", c.mask, c.flags)};
        }
        std::string log;
        const SInfoPlayer read = WrittenAndRead(player, log);
        const SSaveValue expected = c.written ? Record(L"s_way", c.mask, c.flags) : Record(L"s_way", 0, 0);
        for (const SEpisodeSaveInfo& episode : read.Episodes)
        {
            const SBackSaveInfo& scene = episode.BackSaves.at(L"e8back_30.xml");
            EXPECT_EQ(scene.SceneValues.Values,
                      (std::vector<SSaveValue>{expected, Record(L"s_kept", seen, SAVE_FLAG_VISIBLE)}));
            EXPECT_EQ(scene.Regions.at(L"e8back_30_reg_7.xml").Values, std::vector<SSaveValue>{expected});
            EXPECT_EQ(episode.GlobalSaves.at(L"global").Values, std::vector<SSaveValue>{expected});
        }
        const std::string said =
            "holds mask " + std::to_string(c.mask) + " and flags " + std::to_string(c.flags) + ", " + kDropped;
        // Three lists in each of the five game parts.
        EXPECT_EQ(qortest::CountOf(log, said), c.written ? 0u : 15u) << log;
        EXPECT_EQ(
            qortest::CountOf(log, "CBasePlayers::ReadPlayer. Saved record s_way of e8back_30.xml/e8back_30_reg_7.xml"),
            c.written ? 0u : 5u)
            << log;
        EXPECT_EQ(qortest::CountOf(log, "WARNING"), c.written ? 0u : 15u) << log;
        // What was read is what the game writes: the next read says nothing.
        std::string again;
        WrittenAndRead(read, again);
        EXPECT_EQ(qortest::CountOf(again, "WARNING"), 0u) << again;
    }
}

// A progress counter counts up from 0: below 0 it starts at 0 again (its reached mark with it), once reported; any
// count from 0 up reads as saved, the greatest int32 too (the game's own count stops there).
TEST_F(SavedValueRules, AProgressCounterBelowZeroStartsAtZero)
{
    const struct SCase
    {
        int32_t saved;
        int32_t read;
    } cases[] = {{-1, 0}, {INT_MIN, 0}, {0, 0}, {7, 7}, {INT_MAX - 1, INT_MAX - 1}, {INT_MAX, INT_MAX}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.saved);
        SInfoPlayer player;
        player.Name = L"Ann";
        player.AchievementCounters[3] = {c.saved, true};
        player.AchievementCounters[4] = {2, false};
        std::string log;
        const SInfoPlayer read = WrittenAndRead(player, log);
        EXPECT_EQ(read.AchievementCounters[3].Value, c.read);
        EXPECT_EQ(read.AchievementCounters[3].Reached, c.read == c.saved);
        EXPECT_EQ(read.AchievementCounters[4].Value, 2);
        const bool refused = c.read != c.saved;
        EXPECT_EQ(qortest::CountOf(log, "CBasePlayers::ReadPlayer. Saved progress counter 3 holds " +
                                            std::to_string(c.saved) +
                                            ", which the game never writes; it starts at 0 as in a new game"),
                  refused ? 1u : 0u)
            << log;
        EXPECT_EQ(qortest::CountOf(log, "WARNING"), refused ? 1u : 0u) << log;
    }
}

// The scene counters meet the episode's: a saved number the game cannot reach (above the episode's own) takes the
// episode's, each number on its own with its warning; the numbers the game writes, any number below 0 among them (the
// game counts down with no floor: a region ended by three decrements of its End 2 holds -1 and stays ended), and the
// counters of places the episode does not count, stay unreported.
TEST_F(SavedValueRules, ASceneCounterTheGameCannotReachTakesTheEpisodes)
{
    SLogicInfo fresh;
    fresh.backCounters[L"demo_tower.xml"].End = 3;
    fresh.backCounters[L"demo_tower.xml"].Beg = 1;
    fresh.backCounters[L"demo_tower.xml"].regions[L"shelf"] = {2, 1, L""};
    fresh.regionCounters[L"e8back_30_reg_7.xml"] = {1, 1, L""};
    const struct SCase
    {
        int32_t saved;
        bool refused;
    } cases[] = {{-1, false}, {-2, false}, {INT_MIN, false}, {INT_MAX, true}, {4, true}, {0, false}, {1, false}};
    for (const SCase& c : cases)
    {
        for (const bool begin : {false, true})
        {
            SCOPED_TRACE(testing::Message() << c.saved << (begin ? " to begin" : " to do"));
            SLogicInfo saved = fresh;
            const auto set = [&](int32_t& end, int32_t& beg) { (begin ? beg : end) = c.saved; };
            SLogicBackCounter& tower = saved.backCounters[L"demo_tower.xml"];
            set(tower.End, tower.Beg);
            set(tower.regions[L"shelf"].End, tower.regions[L"shelf"].Beg);
            set(saved.regionCounters[L"e8back_30_reg_7.xml"].End, saved.regionCounters[L"e8back_30_reg_7.xml"].Beg);
            saved.backCounters[L"e8back_99_gone.xml"] = {INT_MIN, INT_MAX, {}, L""};
            qortest::LogCapture log;
            CheckSavedCounters(L"CLogic::CalculateEpisod", fresh, saved);
            const std::string text = log.Text();
            // A number refused is the episode's; the other one keeps the saved (the episode's here).
            const auto expect = [&](int32_t read, int32_t own) { EXPECT_EQ(read, c.refused ? own : c.saved); };
            expect(begin ? tower.Beg : tower.End, begin ? 1 : 3);
            expect(begin ? tower.regions[L"shelf"].Beg : tower.regions[L"shelf"].End, begin ? 1 : 2);
            const SLogicCounter& region = saved.regionCounters[L"e8back_30_reg_7.xml"];
            expect(begin ? region.Beg : region.End, 1);
            EXPECT_EQ(begin ? tower.End : tower.Beg, begin ? 3 : 1);
            EXPECT_EQ(saved.backCounters[L"e8back_99_gone.xml"].End, INT_MIN);
            const std::string what = begin ? " to begin (Beg)" : " to do (End)";
            EXPECT_EQ(qortest::CountOf(text, "CLogic::CalculateEpisod. Saved counter of demo_tower.xml holds " +
                                                 std::to_string(c.saved) + what + ", which the game never writes"),
                      c.refused ? 1u : 0u)
                << text;
            EXPECT_EQ(qortest::CountOf(text, "WARNING"), c.refused ? 3u : 0u) << text;
        }
    }
}

// A region ended by three decrements of its End 2 holds -1, and a scene's first entry taken twice holds -1: both are
// what the game writes, and read back through the file and met with the episode's counters they keep their meaning
// (ended, no first entry left) without a word. A counter at the least int32 steps down no further.
TEST_F(SavedValueRules, ACounterTakenBelowZeroKeepsItsMeaningAfterTheRead)
{
    SLogicInfo fresh;
    fresh.regionCounters[L"e3back_6_reg_1.xml"] = {2, 1, L""};
    fresh.backCounters[L"e3back_6.xml"].End = 2;
    fresh.backCounters[L"e3back_6.xml"].Beg = 1;
    fresh.backCounters[L"e3back_6.xml"].regions[L"e3back_6_reg_2.xml"] = {2, 1, L""};
    SInfoPlayer player;
    player.Name = L"Ann";
    SLogicInfo& logic = player.GetCurrentEpisode().LogicInfo;
    logic = fresh;
    for (int i = 0; i < 3; ++i)
    {
        logic.DecRegionEnd(L"e3back_6_reg_1.xml");
        logic.DecSubRegionEnd(L"e3back_6.xml", L"e3back_6_reg_2.xml");
    }
    for (int i = 0; i < 2; ++i)
    {
        logic.DecBackBeg(L"e3back_6.xml");
        logic.DecRegionBeg(L"e3back_6_reg_1.xml");
    }
    ASSERT_EQ(logic.regionCounters[L"e3back_6_reg_1.xml"].End, -1);
    std::string log;
    SInfoPlayer read = WrittenAndRead(player, log);
    SLogicInfo& saved = read.GetCurrentEpisode().LogicInfo;
    qortest::LogCapture capture;
    CheckSavedCounters(L"CLogic::CalculateEpisod", fresh, saved);
    log += capture.Text();
    EXPECT_EQ(saved.regionCounters[L"e3back_6_reg_1.xml"].End, -1);
    EXPECT_EQ(saved.regionCounters[L"e3back_6_reg_1.xml"].Beg, -1);
    EXPECT_EQ(saved.backCounters[L"e3back_6.xml"].Beg, -1);
    EXPECT_EQ(saved.backCounters[L"e3back_6.xml"].regions[L"e3back_6_reg_2.xml"].End, -1);
    EXPECT_TRUE(saved.IsRegionEnded(L"e3back_6_reg_1.xml"));
    EXPECT_TRUE(saved.IsSubRegionEnded(L"e3back_6.xml", L"e3back_6_reg_2.xml"));
    EXPECT_FALSE(saved.HasBackBeg(L"e3back_6.xml"));
    EXPECT_EQ(qortest::CountOf(log, "WARNING"), 0u) << log;

    saved.regionCounters[L"e3back_6_reg_1.xml"].End = INT_MIN;
    saved.DecRegionEnd(L"e3back_6_reg_1.xml");
    EXPECT_EQ(saved.regionCounters[L"e3back_6_reg_1.xml"].End, INT_MIN);
    EXPECT_TRUE(saved.IsRegionEnded(L"e3back_6_reg_1.xml"));
}

// A scene the episode counts by its finds alone (each deletion action "del_<group>_<name>" of the scene lowers its
// End once, at once, and the End starts at their number) holds what its values leave: the finds not done. A saved End
// other than that (below 0, the least or the greatest int32, or in range but wrong) takes it with one warning, so the
// scene ends with its last find. A scene whose End anything else may lower keeps the saved number.
TEST_F(SavedValueRules, ASceneCountedByItsFindsHoldsTheFindsItsValuesLeave)
{
    const std::wstring tower = L"demo_tower.xml";
    const auto lower = [](const std::wstring& scene, float time = 0.0f)
    {
        SLogicAction step;
        step.verb = LOGIC_VERB_RUN;
        step.type = GetLogicTypeCode(L"End");
        step.par1 = scene;
        step.time = time;
        return step;
    };
    const auto find = [&](SLogicInfo& logic, const std::wstring& name, const SLogicAction& step)
    {
        SLogicActionGroup& group = logic.tables.backs[tower].actions[L"del_find_" + name];
        group.Name = L"del_find_" + name;
        group.actions.push_back(step);
    };
    // The bonus room: three finds, End 3.
    const auto room = [&]
    {
        SLogicInfo fresh;
        fresh.backCounters[tower].End = 3;
        fresh.backCounters[tower].Beg = 1;
        for (const wchar_t* name : {L"lamp", L"coin", L"plate"})
        {
            find(fresh, name, lower(tower));
        }
        return fresh;
    };
    const struct SCase
    {
        const char* what;
        // What the episode does besides the finds, on the room's own.
        void (*change)(SLogicInfo& fresh, const std::wstring& scene);
        int32_t saved;
        // The End read; the warning is said when it differs from `saved`.
        int32_t read;
    } cases[] = {
        // The lamp found: two finds left.
        {"as the game wrote it", nullptr, 2, 2},
        {"-1", nullptr, -1, 2},
        {"INT_MIN", nullptr, INT_MIN, 2},
        {"INT_MAX", nullptr, INT_MAX, 2},
        {"3, in range but wrong", nullptr, 3, 2},
        {"0, in range but wrong", nullptr, 0, 2},
        // Counted otherwise: the saved number stands while the game can reach it.
        {"a replay lowers it too",
         [](SLogicInfo& fresh, const std::wstring& scene)
         {
             SLogicAction step;
             step.verb = LOGIC_VERB_RUN;
             step.type = GetLogicTypeCode(L"End");
             step.par1 = scene;
             fresh.tables.actions[L"a_open_replay"].actions.push_back(step);
         },
         -1, -1},
        {"a find lowers it after a while",
         [](SLogicInfo& fresh, const std::wstring& scene)
         { fresh.tables.backs[scene].actions[L"del_find_plate"].actions[0].time = 1.0f; },
         -1, -1},
        {"a find lowers it twice",
         [](SLogicInfo& fresh, const std::wstring& scene)
         {
             SLogicActionGroup& plate = fresh.tables.backs[scene].actions[L"del_find_plate"];
             plate.actions.push_back(plate.actions[0]);
         },
         -1, -1},
        {"its own action lowers it on no scene",
         [](SLogicInfo& fresh, const std::wstring& scene)
         {
             SLogicAction step;
             step.verb = LOGIC_VERB_RUN;
             step.type = GetLogicTypeCode(L"End");
             fresh.tables.backs[scene].actions[L"a_back_start"].actions.push_back(step);
         },
         -1, -1},
        {"pieces lower it",
         [](SLogicInfo& fresh, const std::wstring& scene)
         {
             auto& actions = fresh.tables.backs[scene].actions;
             actions[L"del_find_plate_kus"] = actions[L"del_find_plate"];
             actions.erase(L"del_find_plate");
         },
         -1, -1},
        {"it starts above its finds",
         [](SLogicInfo& fresh, const std::wstring& scene) { fresh.backCounters[scene].End = 4; }, -1, -1},
        {"above the episode's own, counted otherwise",
         [](SLogicInfo& fresh, const std::wstring& scene) { fresh.backCounters[scene].End = 4; }, INT_MAX, 4},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        SLogicInfo fresh = room();
        if (c.change != nullptr)
        {
            c.change(fresh, tower);
        }
        SLogicInfo saved = fresh;
        saved.SetValue(L"find", L"lamp", 3);
        saved.SetValue(L"find", L"coin", 1);
        saved.SetValue(L"find", L"plate", 1);
        saved.backCounters[tower].End = c.saved;
        qortest::LogCapture log;
        CheckSavedCounters(L"CLogic::CalculateEpisod", fresh, saved);
        const std::string text = log.Text();
        EXPECT_EQ(saved.backCounters[tower].End, c.read);
        EXPECT_EQ(saved.backCounters[tower].Beg, 1);
        EXPECT_EQ(qortest::CountOf(text, "WARNING"), c.read != c.saved ? 1u : 0u) << text;
        if (c.change == nullptr && c.read != c.saved)
        {
            EXPECT_EQ(qortest::CountOf(text, "CLogic::CalculateEpisod. Saved counter of demo_tower.xml holds " +
                                                 std::to_string(c.saved) +
                                                 " to do (End), but its finds leave 2; 2 taken"),
                      1u)
                << text;
        }
    }
}

// A volume as the game writes it (0 to 1) reads back as saved; any other (below 0, above 1, no number) is a new
// game's, once reported.
TEST_F(SavedValueRules, AVolumeTheGameNeverWritesIsANewGames)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct SCase
    {
        float saved;
        float read;
    } cases[] = {{0.0f, 0.0f},
                 {0.35f, 0.35f},
                 {1.0f, 1.0f},
                 {-0.01f, kNewGameVolume},
                 {1.5f, kNewGameVolume},
                 {nan, kNewGameVolume},
                 {-std::numeric_limits<float>::infinity(), kNewGameVolume}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.saved);
        SInfoPlayer player;
        player.Name = L"Ann";
        player.SoundVolume = c.saved;
        player.EffectVolume = 0.5f;
        player.MusikVolume = c.saved;
        player.VoiceoverVolume = 0.25f;
        std::string log;
        const SInfoPlayer read = WrittenAndRead(player, log);
        EXPECT_EQ(read.SoundVolume, c.read);
        EXPECT_EQ(read.MusikVolume, c.read);
        EXPECT_EQ(read.EffectVolume, 0.5f);
        EXPECT_EQ(read.VoiceoverVolume, 0.25f);
        const bool refused = c.read != c.saved;
        EXPECT_EQ(qortest::CountOf(log, "which the game never writes; 0.8 taken as in a new game"), refused ? 2u : 0u)
            << log;
        EXPECT_EQ(qortest::CountOf(log, "CBasePlayers::ReadPlayer. Saved sound volume holds"), refused ? 1u : 0u)
            << log;
        EXPECT_EQ(qortest::CountOf(log, "WARNING"), refused ? 2u : 0u) << log;
    }
}

// The file of `player` with every UTF-16 copy of `from` turned into `to` (names of the same length), so two entries the
// writer kept apart name one place.
std::vector<uint8_t> RenamedInFile(const SInfoPlayer& player, const std::wstring& from, const std::wstring& to)
{
    auto file = std::make_shared<qorfile::CMemoryFile>();
    EXPECT_TRUE(CBasePlayers::WritePlayer(player, file));
    std::vector<uint8_t> bytes = file->GetBytes();
    const auto units = [](const std::wstring& text)
    {
        std::vector<uint8_t> out;
        for (const wchar_t c : text)
        {
            out.push_back(static_cast<uint8_t>(c & 0xFF));
            out.push_back(static_cast<uint8_t>((c >> 8) & 0xFF));
        }
        return out;
    };
    const std::vector<uint8_t> a = units(from);
    const std::vector<uint8_t> b = units(to);
    for (auto at = std::search(bytes.begin(), bytes.end(), a.begin(), a.end()); at != bytes.end();
         at = std::search(at + 1, bytes.end(), a.begin(), a.end()))
    {
        std::copy(b.begin(), b.end(), at);
    }
    return bytes;
}

// Two entries of one name in one list of a file (two records of one scene, of one region, two global lists, task
// groups, counts, scene counters or groups of logic values of one name), which the game never writes: the first, as written, stands, and the read says so
// once, whatever their number; the rest of the file reads as written.
TEST_F(SavedValueRules, ANameMetTwiceInAListKeepsItsFirstEntryWithOneWarning)
{
    const auto fill = [](SEpisodeSaveInfo& episode)
    {
        episode.BackSaves[L"sceneA0"].SceneValues.Values = {Record(L"s_first", SAVE_MASK_STATE, 1 << kState)};
        episode.BackSaves[L"sceneA1"].SceneValues.Values = {Record(L"s_later", SAVE_MASK_STATE, 3 << kState)};
        episode.BackSaves[L"hub"].Regions[L"regB0"].Values = {Record(L"s_first", 0, 0)};
        episode.BackSaves[L"hub"].Regions[L"regB1"].Values = {Record(L"s_later", 0, 0)};
        episode.GlobalSaves[L"globC0"].Values = {Record(L"s_first", 0, 0)};
        episode.GlobalSaves[L"globC1"].Values = {Record(L"s_later", 0, 0)};
        episode.TaskGroups[L"taskD0"] = {{L"first", 1}};
        episode.TaskGroups[L"taskD1"] = {{L"later", 3}};
        episode.NamedCounts[L"cntE0"] = 1;
        episode.NamedCounts[L"cntE1"] = 2;
        episode.LogicInfo.backCounters[L"backF0"].End = 1;
        episode.LogicInfo.backCounters[L"backF1"].End = 2;
        episode.LogicInfo.values[L"grpG0"] = {SLogicValue{.Name = L"first", .value = 1}};
        episode.LogicInfo.values[L"grpG1"] = {SLogicValue{.Name = L"later", .value = 3}};
    };
    const struct SCase
    {
        const char* what;
        const wchar_t* from;
        const wchar_t* to;
        size_t count;
        std::string first;
    } cases[] = {
        {"a scene", L"sceneA1", L"sceneA0", 5, "scene sceneA0"},
        {"a region", L"regB1", L"regB0", 5, "region regB0"},
        {"a global list", L"globC1", L"globC0", 5, "global list globC0"},
        {"a task group", L"taskD1", L"taskD0", 5, "task group taskD0"},
        {"a count", L"cntE1", L"cntE0", 5, "count cntE0"},
        {"a scene's counter", L"backF1", L"backF0", 5, "scene counter backF0"},
        {"a group of logic values", L"grpG1", L"grpG0", 5, "value group grpG0"},
        {"none", L"sceneA1", L"sceneA1", 0, ""},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        SInfoPlayer player;
        player.Name = L"Ann";
        for (SEpisodeSaveInfo& episode : player.Episodes)
        {
            fill(episode);
        }
        const std::vector<uint8_t> bytes = RenamedInFile(player, c.from, c.to);
        SInfoPlayer read;
        qortest::LogCapture capture;
        ASSERT_TRUE(CBasePlayers::ReadPlayer(read, std::make_shared<qorfile::CMemoryFile>(bytes)));
        const std::string log = capture.Text();
        for (const SEpisodeSaveInfo& episode : read.Episodes)
        {
            EXPECT_EQ(episode.BackSaves.at(L"sceneA0").SceneValues.Values,
                      std::vector<SSaveValue>{Record(L"s_first", SAVE_MASK_STATE, 1 << kState)});
            EXPECT_EQ(episode.BackSaves.at(L"hub").Regions.at(L"regB0").Values,
                      std::vector<SSaveValue>{Record(L"s_first", 0, 0)});
            EXPECT_EQ(episode.GlobalSaves.at(L"globC0").Values, std::vector<SSaveValue>{Record(L"s_first", 0, 0)});
            EXPECT_EQ(episode.TaskGroups.at(L"taskD0"), (std::vector<STaskSave>{{L"first", 1}}));
            EXPECT_EQ(episode.NamedCounts.at(L"cntE0"), 1);
            EXPECT_EQ(episode.LogicInfo.backCounters.at(L"backF0").End, 1);
            EXPECT_EQ(episode.LogicInfo.values.at(L"grpG0"), (std::vector<SLogicValue>{{.Name = L"first", .value = 1}}));
            // The other entries of each list stay.
            EXPECT_EQ(episode.BackSaves.size() + episode.GlobalSaves.size() + episode.TaskGroups.size() +
                          episode.NamedCounts.size() + episode.BackSaves.at(L"hub").Regions.size() +
                          episode.LogicInfo.backCounters.size() + episode.LogicInfo.values.size(),
                      c.count == 0 ? 15u : 14u);
        }
        EXPECT_EQ(qortest::CountOf(log, "WARNING"), c.count == 0 ? 0u : 1u) << log;
        if (c.count > 0)
        {
            EXPECT_EQ(qortest::CountOf(log, "CBasePlayers::ReadPlayer. " + std::to_string(c.count) +
                                                " saved records name a place read before in the same list (first: " +
                                                c.first + "); the first of each, as written, kept"),
                      1u)
                << log;
        }
    }
}

} // namespace
