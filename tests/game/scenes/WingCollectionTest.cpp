// The wing's whole collection, by the scene actions that hand it out (the regions' wins and skips run them): every
// item of the first two kinds and the four hoards (the third to fifth kinds, the morphing objects) come once a
// profile, whichever of its scenes runs an action and however often, in the same game and in a game started over
// from the menus; so every count ends at its kind's total and never passes it. Nothing may log an error. And the
// part's data, group by group: every hand-out sits inside its once-a-profile guard, so one added later without it is
// found before a player counts it twice.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "core/TextConvert.h"
#include "logic/LogicVocabulary.h"
#include "saves/InfoPlayer.h"
#include "support/DemoSceneFixture.h"

namespace
{

struct SWingHandOut
{
    const wchar_t* scene;
    const wchar_t* action;
    // The counter it raises (0 the morphing objects, 1 to 5 the kinds) and by how much, the first time.
    size_t counter;
    int32_t amount;
};

// Two scenes of back 26 hand out the same item of the second kind: only the first counts.
const SWingHandOut kWingHandOuts[] = {
    {L"e8back_13_hog_reg_1.xml", L"a_collect_e8h13r1", 1, 1},
    {L"e8back_30_reg_8.xml", L"a_collect_e8b30_reg_8", 1, 1},
    {L"e8back_15_hog_reg_9.xml", L"a_collect_e8h15r9", 1, 1},
    {L"e8back_20_reg_9.xml", L"a_collect_e8b20r9", 1, 1},
    {L"e8back_24_reg_8.xml", L"a_collect_b24r8", 1, 1},
    {L"e8back_30_reg_7.xml", L"a_collect_e8b30_reg_7", 1, 1},
    {L"e8back_30_reg_6.xml", L"a_collect_e8b30_reg_6", 1, 1},
    {L"e8back_30_reg_9.xml", L"a_collect_e8b30_reg_9", 1, 1},
    {L"e8back_15_hog_reg_6.xml", L"a_collect_e8h15r6", 2, 1},
    {L"e8back_26_hog.xml", L"a_collect_e8h26r2", 2, 1},
    {L"e8back_26_hog_reg_2.xml", L"a_collect_e8h26r2", 2, 0},
    {L"e8back_11_reg_2.xml", L"a_collect_e8b11r2", 2, 1},
    {L"e8back_36_reg_2.xml", L"a_collect_e8b36r2", 2, 1},
    {L"e8back_36_reg_4.xml", L"a_collect_e8b36r4", 2, 1},
    {L"e8back_8_hog_reg_2.xml", L"a_collect_e8h8r2", 2, 1},
    {L"e8back_8_hog_reg_1.xml", L"a_collect_e8h8r1", 2, 1},
    {L"e8back_20_reg_9.xml", L"a_collection_kind3", 3, 7},
    {L"e8back_15_hog_reg_6.xml", L"a_collection_kind4", 4, 8},
    {L"e8back_13_hog_reg_1.xml", L"a_collection_kind5", 5, 12},
    {L"e8back_15_hog_reg_9.xml", L"a_collection_morphs", 0, 30},
};

// The totals of the morphing objects and of the first five kinds.
using WingCounts = std::array<int32_t, 6>;
constexpr WingCounts kWingTotals = {30, 8, 7, 7, 8, 12};

class WingCollectionTest : public qortest::DemoSceneTest
{
protected:
    static WingCounts Counts()
    {
        WingCounts counts{};
        for (size_t counter = 0; counter < counts.size(); ++counter)
        {
            counts[counter] = Collected(counter);
        }
        return counts;
    }
    // Every hand-out run once; `first`: the pass of a profile that has none of it yet, whose every row raises its
    // counter by its amount; otherwise no row raises anything.
    void HandOutAll(bool first, const char* when)
    {
        for (const SWingHandOut& row : kWingHandOuts)
        {
            WingCounts expected = Counts();
            if (first)
            {
                expected[row.counter] += row.amount;
            }
            RunAction(row.scene, row.action);
            EXPECT_EQ(Counts(), expected) << qorcore::WideToUtf8String(row.action) << " in "
                                          << qorcore::WideToUtf8String(row.scene) << ", " << when;
        }
    }
};

} // namespace

TEST_F(WingCollectionTest, EveryItemAndHoardComesOnceAProfileAndNoCountPassesItsTotal)
{
    EnterWing();
    ASSERT_FALSE(HasFatalFailure());
    // The first collection item's tutorial window belongs to the whole program's windows (the GL side).
    qorgame::GetCurrentPlayer().Difficulty.Tutor = false;

    HandOutAll(true, "the first time");
    EXPECT_EQ(Counts(), kWingTotals) << "the wing's whole collection";
    HandOutAll(false, "again in the same game");

    StartOver();
    ASSERT_FALSE(HasFatalFailure());
    HandOutAll(false, "again in a game started over");
    EXPECT_EQ(Counts(), kWingTotals);
    ExpectNoErrors();
}

namespace
{

// What a block of the part's actions hands out: a collection item or a morphing object flown to the panel
// (`Stop` on Collection or Morf), and the name it enters in the profile's collection list (`Add` on Collection).
bool WingHandsOut(const qorgame::SLogicAction& action)
{
    static const int32_t stop = qorgame::GetLogicVerbCode(L"Stop");
    static const int32_t collection = qorgame::GetLogicTypeCode(L"Collection");
    static const int32_t morph = qorgame::GetLogicTypeCode(L"Morf");
    return (action.verb == stop && (action.type == collection || action.type == morph)) ||
           (action.verb == qorgame::LOGIC_VERB_ADD && action.type == collection);
}

// A guard of one profile: the block runs only while ("collection", name) is not done (a scene's condition names the
// value first, the episode's the group: either order), with no other condition that could let it run past that, and
// the block adds the name to the profile's list and marks the value done.
bool WingGuarded(const qorgame::SLogicIf& block, const std::wstring& name)
{
    static const int32_t noDelete = qorgame::GetLogicConditionCode(L"NoDelete");
    static const int32_t task = qorgame::GetLogicConditionKindCode(L"Sadanie_simple");
    static const int32_t collection = qorgame::GetLogicTypeCode(L"Collection");
    bool guarded = false;
    for (const qorgame::SLogicCondition& c : block.conditions)
    {
        guarded =
            guarded || (c.op == noDelete && c.kind == task &&
                        ((c.par1 == L"collection" && c.par2 == name) || (c.par1 == name && c.par2 == L"collection")));
    }
    bool added = false;
    bool done = false;
    for (const qorgame::SLogicAction& a : block.actions)
    {
        added = added || (a.verb == qorgame::LOGIC_VERB_ADD && a.type == collection && a.par1 == name);
        done = done || (a.verb == qorgame::LOGIC_VERB_DELETE && a.type == qorgame::kLogicTypeSadanieSimple &&
                        a.par1 == L"collection" && a.par2 == name);
    }
    const bool alone = block.isOr == 0 || block.conditions.size() == 1;
    return guarded && alone && added && done;
}

// The name a block enters in the profile's collection list (its first `Add` on Collection), empty when none.
std::wstring WingAddedName(const qorgame::SLogicIf& block)
{
    static const int32_t collection = qorgame::GetLogicTypeCode(L"Collection");
    for (const qorgame::SLogicAction& a : block.actions)
    {
        if (a.verb == qorgame::LOGIC_VERB_ADD && a.type == collection)
        {
            return a.par1;
        }
    }
    return L"";
}

// The hand-outs of the groups of `map` (filed under `place`) outside a guard, a line for each plain one and each
// block; `handOuts` counts them all.
std::string WingUnguardedHandOuts(const qorgame::SLogicActionMap& map, const std::wstring& place, int& handOuts)
{
    std::string faults;
    for (const auto& [key, group] : map)
    {
        const std::string where = qorcore::WideToUtf8String(place + L" " + key) + ": ";
        for (const qorgame::SLogicAction& action : group.actions)
        {
            if (WingHandsOut(action))
            {
                ++handOuts;
                faults += where + qorcore::WideToUtf8String(action.par1) + " outside any guard\n";
            }
        }
        for (const qorgame::SLogicIf& block : group.ifs)
        {
            const std::wstring name = WingAddedName(block);
            const auto count = std::count_if(block.actions.begin(), block.actions.end(), WingHandsOut);
            handOuts += static_cast<int>(count);
            if (count > 0 && (name.empty() || !WingGuarded(block, name)))
            {
                faults += where + std::to_string(count) + " hand-outs in a block not guarded by " +
                          (name.empty() ? "a collection name" : qorcore::WideToUtf8String(name)) + "\n";
            }
        }
    }
    return faults;
}

} // namespace

TEST_F(WingCollectionTest, EveryHandOutOfThePartsDataSitsInsideItsOnceAProfileGuard)
{
    // The part's actions, as the episode's start took them into the slot.
    StartToHall();
    ASSERT_FALSE(HasFatalFailure());
    const qorgame::SLogicActionTables& tables = qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo.tables;
    int handOuts = 0;
    std::string faults = WingUnguardedHandOuts(tables.actions, L"the episode", handOuts);
    for (const auto& [scene, back] : tables.backs)
    {
        faults += WingUnguardedHandOuts(back.actions, scene, handOuts);
        for (const auto& [region, map] : back.regions)
        {
            faults += WingUnguardedHandOuts(map, scene + L" region " + region, handOuts);
        }
    }
    for (const auto& [region, map] : tables.regions)
    {
        faults += WingUnguardedHandOuts(map, L"global region " + region, handOuts);
    }
    EXPECT_EQ(faults, "");
    // Every item of the first two kinds and the four hoards, with the names they enter: no fewer than the wing has.
    EXPECT_GE(handOuts, 16 * 2 + (7 + 8 + 12 + 30) + 4) << "hand-outs found in the data";
}
