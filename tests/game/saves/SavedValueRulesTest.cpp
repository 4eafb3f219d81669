// What a profile read back holds is checked against what the game writes, once, where it is read: a scene record
// with a value the game never writes is dropped whole (its object starts as in a new game), a progress counter below
// 0 starts at 0, each with one warning; the scene counters are checked against the episode's where the saved game
// meets it. What the game writes reads back unchanged and unreported.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "core/DebugLog.h"
#include "files/MemoryFile.h"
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
// in the global list of each game part: the record goes whole, once reported; the record beside it stays.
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
        for (const SEpisodeSaveInfo& episode : read.Episodes)
        {
            const SBackSaveInfo& scene = episode.BackSaves.at(L"e8back_30.xml");
            EXPECT_EQ(scene.SceneValues.HasValue(L"s_way", nullptr), c.written);
            EXPECT_TRUE(scene.SceneValues.HasValue(L"s_kept", nullptr));
            EXPECT_EQ(scene.Regions.at(L"e8back_30_reg_7.xml").HasValue(L"s_way", nullptr), c.written);
            EXPECT_EQ(episode.GlobalSaves.at(L"global").HasValue(L"s_way", nullptr), c.written);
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

// The scene counters meet the episode's: a saved number the game never writes (below 0, above the episode's own)
// takes the episode's, each number on its own with its warning; the numbers the game writes, and the counters of
// places the episode does not count, stay.
TEST_F(SavedValueRules, ASceneCounterTheGameNeverWritesTakesTheEpisodes)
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
    } cases[] = {{-1, true}, {INT_MIN, true}, {INT_MAX, true}, {4, true}, {0, false}, {1, false}};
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

} // namespace
