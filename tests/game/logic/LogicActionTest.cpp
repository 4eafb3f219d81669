#include <gtest/gtest.h>

#include <cmath>

#include "LogicFixture.h"
#include "files/FieldStream.h"
#include "logic/LogicActionTables.h"

namespace
{

using namespace qorgame;

TEST(LogicAction, ResetValues)
{
    SLogicAction action = qortest::SampleAction(3);
    action.Reset();
    EXPECT_EQ(action, SLogicAction());
    EXPECT_EQ(action.verb, kLogicUnknownCode);
    EXPECT_EQ(action.type, kLogicUnknownCode);
    EXPECT_TRUE(action.par1.empty() && action.key_tips.empty());
    EXPECT_EQ(action.par_i4, 0);
    EXPECT_EQ(action.time2, 0.0f);
    EXPECT_FALSE(action.DoNotStopHint);
    SLogicCondition condition;
    EXPECT_EQ(condition.op, kLogicUnknownCode);
    EXPECT_EQ(condition.kind, kLogicUnknownCode);
}

TEST(LogicAction, IsEqualUnderMask)
{
    struct Case
    {
        const char* what;
        void (*change)(SLogicAction&);
        uint32_t mask;
        bool equal;
    };
    const Case cases[] = {
        {"mask 0", [](SLogicAction& a) { a.verb = 9; }, 0, true},
        {"verb differs", [](SLogicAction& a) { a.verb = 9; }, 0x1, false},
        {"verb differs, other bits", [](SLogicAction& a) { a.verb = 9; }, ~0x1u, true},
        {"type", [](SLogicAction& a) { a.type = 61; }, 0x2, false},
        {"par1 in other case", [](SLogicAction& a) { a.par1 = L"P1_1"; }, 0x1 | 0x4, false},
        {"par1 past a NUL", [](SLogicAction& a) { a.par1 += std::wstring(1, L'\0') + L"x"; }, 0x4, true},
        {"par2", [](SLogicAction& a) { a.par2 = L"x"; }, 0x8, false},
        {"par3", [](SLogicAction& a) { a.par3 = L"x"; }, 0x10, false},
        {"par4", [](SLogicAction& a) { a.par4 = L"x"; }, 0x20, false},
        {"par5", [](SLogicAction& a) { a.par5 = L"x"; }, 0x40000, false},
        {"par5 under par1 to par4", [](SLogicAction& a) { a.par5 = L"x"; }, 0x3C, true},
        {"par_i1", [](SLogicAction& a) { a.par_i1 = 0; }, 0x40, false},
        {"par_i2", [](SLogicAction& a) { a.par_i2 = 0; }, 0x80, false},
        {"par_i3", [](SLogicAction& a) { a.par_i3 = 0; }, 0x100, false},
        {"par_i4", [](SLogicAction& a) { a.par_i4 = 1; }, 0x200, false},
        {"par_f1", [](SLogicAction& a) { a.par_f1 = 0; }, 0x400, false},
        {"par_f2", [](SLogicAction& a) { a.par_f2 = 0; }, 0x800, false},
        {"par_f3", [](SLogicAction& a) { a.par_f3 = 0; }, 0x1000, false},
        {"par_f4", [](SLogicAction& a) { a.par_f4 = 0; }, 0x10000, false},
        {"time", [](SLogicAction& a) { a.time = 0; }, 0x2000, false},
        {"time2", [](SLogicAction& a) { a.time2 = 9; }, 0x4000, false},
        {"key_tips", [](SLogicAction& a) { a.key_tips = L"x"; }, 0x8000, false},
        {"DoNotStopHint", [](SLogicAction& a) { a.DoNotStopHint = !a.DoNotStopHint; }, 0x20000, false},
        {"delay is never compared", [](SLogicAction& a) { a.delay = 99; }, 0xFFFFFFFF, true},
        {"a NaN never equals", [](SLogicAction& a) { a.par_f1 = NAN; }, 0x400, false},
    };
    for (const Case& c : cases)
    {
        SLogicAction a = qortest::SampleAction(1);
        SLogicAction b = a;
        c.change(b);
        if (std::isnan(b.par_f1))
        {
            a.par_f1 = NAN;
        }
        EXPECT_EQ(a.IsEqual(b, c.mask), c.equal) << c.what;
        EXPECT_EQ(b.IsEqual(a, c.mask), c.equal) << c.what;
    }
    EXPECT_TRUE(SLogicAction().IsEqual(SLogicAction(), 0x3));
}

TEST(LogicAction, GroupRoundTripsInFullFormWithPlainActionsFirst)
{
    const SLogicActionGroup group = qortest::SampleGroup(L"mc_door");
    auto file = std::make_shared<qorfile::CMemoryFile>();
    ASSERT_TRUE(group.Write(file));
    const std::vector<uint8_t> bytes = file->GetBytes();

    SLogicActionGroup read;
    ASSERT_TRUE(read.Read(qortest::MemoryFile(bytes), nullptr));
    EXPECT_EQ(read, group);
    EXPECT_EQ(read.actions[1].delay, group.actions[1].delay);

    // Name, Ref, Ret, then the number of plain actions (2) and the first action's verb, before any block.
    qorfile::CFieldReader reader(bytes.data(), bytes.size());
    std::wstring name;
    int32_t ref = 0, ret = 0, actions = 0, verb = 0;
    ASSERT_TRUE(ReadWString(reader, name, kStreamTextCapacity) && reader.ReadI32(ref) && reader.ReadI32(ret) &&
                reader.ReadI32(actions) && reader.ReadI32(verb));
    EXPECT_EQ(name, L"mc_door");
    EXPECT_EQ(actions, 2);
    EXPECT_EQ(verb, group.actions[0].verb);
}

TEST(LogicAction, ItemTableRules)
{
    auto push = [](const wchar_t* par1, const wchar_t* item, int32_t count, int32_t verb = LOGIC_VERB_OPEN)
    {
        SLogicAction a;
        a.verb = verb;
        a.type = kLogicTypeSadanieSimple;
        a.par1 = par1;
        a.par2 = item;
        a.par_i1 = count;
        return a;
    };
    auto link = [](const wchar_t* item, const wchar_t* kind, const wchar_t* a, const wchar_t* b)
    {
        SLogicAction action;
        action.verb = LOGIC_VERB_ADD;
        action.type = kLogicTypeInteractivePredmet;
        action.par1 = item;
        action.par2 = a;
        action.par3 = b;
        action.par4 = kind;
        return action;
    };
    struct Case
    {
        const char* what;
        std::vector<SLogicAction> actions;
        int32_t neededGem;
        SLogicNameSet simple;   // under "push" / "well"
        SLogicNameSet complex_; // under "push" / "well"
    };
    const Case cases[] = {
        {"3 then 2 keeps 3", {push(L"push", L"gem", 3), push(L"push", L"gem", 2)}, 3, {}, {}},
        {"2 then 3 gives 3", {push(L"push", L"gem", 2), push(L"push", L"gem", 3)}, 3, {}, {}},
        {"1 is never stored", {push(L"push", L"gem", 1)}, 0, {}, {}},
        {"Push is not push", {push(L"Push", L"gem", 3)}, 0, {}, {}},
        {"OpenAlwaysPick counts too", {push(L"push", L"gem", 4, LOGIC_VERB_OPEN_ALWAYS_PICK)}, 4, {}, {}},
        {"other verbs do not", {push(L"push", L"gem", 4, LOGIC_VERB_ADD)}, 0, {}, {}},
        {"simple links",
         {link(L"rope", L"Simple", L"push", L"well"), link(L"hook", L"simple", L"push", L"well")},
         0,
         {L"hook", L"rope"},
         {}},
        {"one item once",
         {link(L"rope", L"simple", L"push", L"well"), link(L"rope", L"SIMPLE", L"push", L"well")},
         0,
         {L"rope"},
         {}},
        {"complex links", {link(L"rope", L"complex", L"push", L"well")}, 0, {}, {L"rope"}},
        {"other kinds", {link(L"rope", L"simplex", L"push", L"well"), link(L"rope", L"", L"push", L"well")}, 0, {}, {}},
    };
    for (const Case& c : cases)
    {
        SLogicPredmetInfo items;
        for (const SLogicAction& action : c.actions)
        {
            FeedItemTables(action, items);
        }
        EXPECT_EQ(items.GetNeededCount(L"gem"), c.neededGem) << c.what;
        SLogicNameSet simple = {L"untouched"};
        EXPECT_EQ(items.GetLinkedNames(L"push", L"well", simple), !c.simple.empty()) << c.what;
        EXPECT_EQ(simple, c.simple.empty() ? SLogicNameSet{L"untouched"} : c.simple) << c.what;
        SLogicNameSet complex_;
        EXPECT_EQ(items.GetPushLinkedNames(L"well", complex_), !c.complex_.empty()) << c.what;
        EXPECT_EQ(complex_, c.complex_) << c.what;
    }

    // The group reader feeds the tables from plain actions and from blocks alike.
    SLogicActionGroup group;
    group.Name = L"g";
    group.actions = {push(L"push", L"gem", 5)};
    group.ifs.resize(1);
    group.ifs[0].actions = {link(L"rope", L"complex", L"push", L"well")};
    qorfile::CFieldWriter writer;
    group.Write(writer);
    SLogicPredmetInfo items;
    SLogicActionGroup read;
    ASSERT_TRUE(read.Read(qortest::MemoryFile(writer.Bytes()), &items));
    EXPECT_EQ(items.GetNeededCount(L"gem"), 5);
    SLogicNameSet names;
    EXPECT_TRUE(items.GetPushLinkedNames(L"well", names));
    EXPECT_EQ(names, SLogicNameSet{L"rope"});
}

TEST(LogicAction, HelpMessageClears)
{
    SHelpMessage message;
    message.TextName = L"x";
    message.TextGroup = L"y";
    message.LifeTime = 2;
    message.Overwrite = true;
    message.Clear();
    EXPECT_EQ(message.TextGroup, L"k_help_message_window");
    EXPECT_TRUE(message.TextName.empty());
    EXPECT_EQ(message.LifeTime, 0.0f);
    EXPECT_FALSE(message.Overwrite);
}

TEST(LogicAction, GamePanelLookups)
{
    SLogicActionMap map;
    for (const wchar_t* key : {L"aaa", L"GPANEL_MC_map_diary", L"gpanel_mc_hint"})
    {
        map.emplace(key, SLogicActionGroup());
    }
    struct Case
    {
        const wchar_t* word;
        bool found;
        const wchar_t* name;
    };
    const Case cases[] = {
        {L"map", true, L"diary"}, {L"diary", true, L"map"}, {L"ry", false, L""}, // the tail of a word is not the word
        {L"hint", true, L""},                                                    // one piece only: never a name
        {L"ma", false, L""},      {L"Map", false, L""},                          // the word is exact
        {L"mc", false, L""},                                                     // the prefix is not searched
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(FindGamePanelAction(map, c.word), c.found) << c.word;
        std::wstring name = L"old";
        EXPECT_EQ(GetGamePanelActionName(map, c.word, name), c.name[0] != L'\0') << c.word;
        EXPECT_EQ(name, c.name) << c.word;
    }
    EXPECT_TRUE(FindGamePanelAction(map, nullptr));
    EXPECT_FALSE(FindGamePanelAction(SLogicActionMap{{L"gpanel_m", {}}}, nullptr));

    SLogicActionMap::iterator at;
    EXPECT_TRUE(FindActionsByName(map, L"aaa", at));
    EXPECT_EQ(at->first, L"aaa");
    EXPECT_FALSE(FindActionsByName(map, L"AAA", at));
    EXPECT_EQ(at, map.end());
}

} // namespace
