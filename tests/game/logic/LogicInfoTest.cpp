#include <gtest/gtest.h>

#include "LogicFixture.h"
#include "files/FieldStream.h"
#include "logic/LogicInfo.h"

namespace
{

using namespace qorgame;

// The names of a group's values in list order, joined by ','; "-" when the group is absent.
std::wstring Names(const SLogicInfo& info, const std::wstring& group)
{
    const auto found = info.values.find(group);
    if (found == info.values.end())
    {
        return L"-";
    }
    std::wstring names;
    for (const SLogicValue& value : found->second)
    {
        names += (names.empty() ? L"" : L",") + value.Name;
    }
    return names;
}

TEST(LogicInfo, Values)
{
    struct Case
    {
        const char* what;
        // Runs the operations; false when one answered otherwise than the case expects.
        bool (*ops)(SLogicInfo&);
        int32_t key;       // GetValue("find", "key") afterwards
        std::wstring list; // names of "find"
    };
    const Case cases[] = {
        {"get does not create", [](SLogicInfo& i) { return i.GetValue(L"find", L"key") == 0; }, 0, L"-"},
        {"find does not create",
         [](SLogicInfo& i)
         {
             SLogicValue* out = nullptr;
             return !i.FindValue(L"find", L"key", out) && out == nullptr;
         },
         0, L"-"},
        {"set creates", [](SLogicInfo& i) { return i.SetValue(L"find", L"key", 3), true; }, 3, L"key"},
        {"set twice keeps one entry, in order of creation",
         [](SLogicInfo& i)
         {
             i.SetValue(L"find", L"key", 1);
             i.SetValue(L"find", L"lamp", 1);
             i.SetValue(L"find", L"key", 3);
             return true;
         },
         3, L"key,lamp"},
        {"names that differ in case differ",
         [](SLogicInfo& i)
         {
             i.SetValue(L"find", L"key", 1);
             i.SetValue(L"find", L"Key", 3);
             i.SetValue(L"Find", L"key", 5);
             return i.GetValue(L"find", L"Key") == 3 && i.GetValue(L"Find", L"key") == 5;
         },
         1, L"key,Key"},
        {"delete keeps the emptied group",
         [](SLogicInfo& i)
         {
             i.SetValue(L"find", L"key", 3);
             return i.DeleteValue(L"find", L"key") && !i.DeleteValue(L"find", L"key") &&
                    !i.DeleteValue(L"none", L"key");
         },
         0, L""},
        {"delete keeps the order of the others",
         [](SLogicInfo& i)
         {
             for (const wchar_t* name : {L"a", L"key", L"b", L"c"})
             {
                 i.SetValue(L"find", name, 1);
             }
             return i.DeleteValue(L"find", L"b");
         },
         1, L"a,key,c"},
        {"put replaces every field",
         [](SLogicInfo& i)
         {
             i.PutValue(L"find", SLogicValue{L"key", 1, L"t", 4, {L"x"}});
             i.PutValue(L"find", SLogicValue{L"key", 7, L"", 0, {}});
             SLogicValue* out = nullptr;
             return i.FindValue(L"find", L"key", out) && *out == SLogicValue{L"key", 7, L"", 0, {}};
         },
         7, L"key"},
    };
    for (const Case& c : cases)
    {
        SLogicInfo info;
        EXPECT_TRUE(c.ops(info)) << c.what;
        EXPECT_EQ(info.GetValue(L"find", L"key"), c.key) << c.what;
        EXPECT_EQ(Names(info, L"find"), c.list) << c.what;
    }
}

TEST(LogicInfo, Counters)
{
    // A timeline: the query before the first decrement and after each, 'T' for true and 'f' for false.
    struct Case
    {
        const char* what;
        bool (*query)(const SLogicInfo&);
        void (*decrement)(SLogicInfo&);
        std::string timeline;
    };
    const Case cases[] = {
        {"region End 2", [](const SLogicInfo& i) { return i.IsRegionEnded(L"r"); },
         [](SLogicInfo& i) { i.DecRegionEnd(L"r"); }, "ffTT"},
        {"region without counter", [](const SLogicInfo& i) { return i.IsRegionEnded(L"none"); },
         [](SLogicInfo& i) { i.DecRegionEnd(L"none"); }, "TT"},
        {"scene Beg 1", [](const SLogicInfo& i) { return i.HasBackBeg(L"hall"); },
         [](SLogicInfo& i) { i.DecBackBeg(L"hall"); }, "Tff"},
        {"scene without counter", [](const SLogicInfo& i) { return i.HasBackBeg(L"none"); },
         [](SLogicInfo& i) { i.DecBackBeg(L"none"); }, "TT"},
        {"scene region End 1", [](const SLogicInfo& i) { return i.IsSubRegionEnded(L"hall", L"box"); },
         [](SLogicInfo& i) { i.DecSubRegionEnd(L"hall", L"box"); }, "fT"},
        {"scene region names are exact", [](const SLogicInfo& i) { return i.IsSubRegionEnded(L"hall", L"Box"); },
         [](SLogicInfo& i) { i.DecSubRegionEnd(L"Hall", L"box"); }, "TT"},
        {"the region's Beg", [](const SLogicInfo& i) { return i.regionCounters.at(L"r").Beg > 0; },
         [](SLogicInfo& i) { i.DecRegionBeg(L"r"); }, "Tf"},
        {"the scene region's Beg",
         [](const SLogicInfo& i) { return i.backCounters.at(L"hall").regions.at(L"box").Beg > 0; },
         [](SLogicInfo& i) { i.DecSubRegionBeg(L"hall", L"box"); }, "Tf"},
    };
    for (const Case& c : cases)
    {
        SLogicInfo info;
        info.regionCounters[L"r"] = SLogicCounter{2, 1, L""};
        info.backCounters[L"hall"].Beg = 1;
        info.backCounters[L"hall"].regions[L"box"] = SLogicCounter{1, 1, L""};
        std::string timeline;
        for (size_t step = 0; step < c.timeline.size(); ++step)
        {
            if (step > 0)
            {
                c.decrement(info);
            }
            timeline += c.query(info) ? 'T' : 'f';
        }
        EXPECT_EQ(timeline, c.timeline) << c.what;
        EXPECT_EQ(info.regionCounters.size(), 1u) << c.what;
        EXPECT_EQ(info.backCounters.size(), 1u) << c.what;
    }
    SLogicInfo info;
    info.regionCounters[L"r"] = SLogicCounter{2, 1, L""};
    for (int i = 0; i < 3; ++i)
    {
        info.DecRegionEnd(L"r");
    }
    EXPECT_EQ(info.regionCounters.at(L"r").End, -1);
    EXPECT_TRUE(info.IsRegionEnded(L"r"));
}

TEST(LogicInfo, Tasks)
{
    SLogicInfo info;
    EXPECT_FALSE(info.AreKuskiDone(L"push", L"lever"));
    EXPECT_EQ(info.GetSadanieState(L"push", L"lever"), 0);

    info.SetSadanieDone(L"push", L"lever");
    EXPECT_EQ(info.tasks.size(), 1u);
    EXPECT_TRUE(info.tasks.at(L"push").empty());

    info.AddSadanie(L"push", qortest::SampleSadanie(L"lever"));
    info.AddSadanie(L"push", qortest::SampleSadanie(L"gate"));
    EXPECT_FALSE(info.AreKuskiDone(L"push", L"lever"));
    EXPECT_TRUE(info.DeactivateKusok(L"push", L"lever", 1));
    EXPECT_TRUE(info.DeactivateKusok(L"push", L"lever", 2));
    EXPECT_FALSE(info.DeactivateKusok(L"push", L"lever", 4));
    EXPECT_FALSE(info.DeactivateKusok(L"push", L"Lever", 3));
    EXPECT_FALSE(info.AreKuskiDone(L"push", L"lever"));
    EXPECT_TRUE(info.DeactivateKusok(L"push", L"lever", 3));
    EXPECT_TRUE(info.AreKuskiDone(L"push", L"lever"));
    EXPECT_FALSE(info.AreKuskiDone(L"push", L"gate"));

    std::wstring name;
    EXPECT_TRUE(info.GetSadanieKusokName(L"push", L"gate", 2, name));
    EXPECT_EQ(name, L"gate_piece2");
    EXPECT_FALSE(info.GetSadanieKusokName(L"push", L"gate", 7, name));

    // Adding a task of a held name replaces it, pieces included; a task without pieces is done.
    SLogicSadanie replaced;
    replaced.Name = L"lever";
    replaced.state = 1;
    info.AddSadanie(L"push", replaced);
    ASSERT_EQ(info.tasks.at(L"push").size(), 2u);
    EXPECT_TRUE(info.tasks.at(L"push")[0].kuski.empty());
    EXPECT_TRUE(info.AreKuskiDone(L"push", L"lever"));

    info.SetSadanieDone(L"push", L"lever");
    EXPECT_EQ(info.GetSadanieState(L"push", L"lever"), 3);
    SLogicSadanie* found = nullptr;
    EXPECT_TRUE(info.FindSadanie(L"push", L"gate", found));
    EXPECT_EQ(found->Name, L"gate");
    EXPECT_TRUE(info.RemoveSadanie(L"push", L"lever"));
    EXPECT_FALSE(info.RemoveSadanie(L"push", L"lever"));
    EXPECT_EQ(info.tasks.at(L"push").size(), 1u);
}

TEST(LogicInfo, TaskListStream)
{
    // Two tasks with their own name sets, and a piece name of 60 units that reads back as its first 49.
    SLogicSadanieList list = {qortest::SampleSadanie(L"a"), qortest::SampleSadanie(L"b")};
    list[1].names = {L"only_b"};
    qorfile::CFieldWriter writer;
    ASSERT_TRUE(WriteSadanieList(list, writer));
    // A second list, by hand: one task with one piece named by 60 units, then a sentinel.
    writer.WriteI32(1);
    WriteWString(writer, L"long");
    writer.WriteI32(1);
    writer.WriteI32(1);
    writer.WriteU8(0);
    writer.WriteI32(1);
    writer.WriteI32(1);
    writer.WriteI32(1);
    writer.WriteI32(0);
    WriteWString(writer, std::wstring(60, L'p'));
    WriteWString(writer, L"");
    writer.WriteI32(0);
    writer.WriteI32(0x5A5A5A5A);
    const std::vector<uint8_t> bytes = writer.Bytes();

    auto file = qortest::MemoryFile(bytes);
    SLogicSadanieList read = {SLogicSadanie()};
    ASSERT_TRUE(ReadSadanieList(read, file));
    EXPECT_EQ(read, list);
    SLogicSadanieList cut;
    ASSERT_TRUE(ReadSadanieList(cut, file));
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(std::wstring(cut[0].kuski[0].Name), std::wstring(49, L'p'));
    qorfile::CFieldReader rest(*file);
    int32_t sentinel = 0;
    EXPECT_TRUE(rest.ReadI32(sentinel));
    EXPECT_EQ(sentinel, 0x5A5A5A5A);
}

TEST(LogicInfo, RoundTripKeepsAllButItemTablesAndSources)
{
    SLogicInfo written = qortest::SampleLogicInfo();
    written.items.SetNeededCount(L"gem", 3);
    written.regionCounters[L"global_map"].source = L"file.xml";
    written.backCounters[L"hall"].source = L"file.xml";
    written.backCounters[L"hall"].regions[L"z_box"].source = L"file.xml";
    written.tables.actions[L"start"].actions = {qortest::SampleAction(1)};
    written.tables.files[L"f.xml"] = {L"start"};
    auto file = std::make_shared<qorfile::CMemoryFile>();
    ASSERT_TRUE(written.Write(file));

    SLogicInfo read;
    read.SetValue(L"stale", L"x", 1);
    read.items.SetNeededCount(L"stale", 2);
    ASSERT_TRUE(read.Read(qortest::MemoryFile(file->GetBytes())));
    SLogicInfo expected = qortest::SampleLogicInfo();
    EXPECT_EQ(read, expected);
    EXPECT_EQ(read.values.at(L"emptied").size(), 0u);

    // Assignment copies everything, item tables included.
    SLogicInfo copy;
    copy = written;
    EXPECT_EQ(copy, written);
}

TEST(LogicInfo, EveryStrictPrefixFails)
{
    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
        bool (*read)(const std::shared_ptr<qorfile::CBaseFile>&);
    };
    SLogicActionMap groups;
    groups[L"a"] = qortest::SampleGroup(L"a");
    groups[L"b"] = qortest::SampleGroup(L"b");
    const Case cases[] = {
        {"logic info", qortest::LogicInfoBytes(qortest::SampleLogicInfo()),
         [](const std::shared_ptr<qorfile::CBaseFile>& f) { return SLogicInfo().Read(f); }},
        {"run counts", qortest::RunCountBytes(qortest::SampleTables()),
         [](const std::shared_ptr<qorfile::CBaseFile>& f) { return SLogicActionTables().ReadRunCounts(f); }},
        {"action groups", qortest::ActionGroupsBytes(groups),
         [](const std::shared_ptr<qorfile::CBaseFile>& f)
         {
             SLogicActionMap map;
             return ReadActionGroups(map, f, nullptr);
         }},
        {"task list", qortest::SadanieListBytes({qortest::SampleSadanie(L"a"), qortest::SampleSadanie(L"b")}),
         [](const std::shared_ptr<qorfile::CBaseFile>& f)
         {
             SLogicSadanieList list;
             return ReadSadanieList(list, f);
         }},
    };
    for (const Case& c : cases)
    {
        ASSERT_TRUE(c.read(qortest::MemoryFile(c.bytes))) << c.what;
        for (size_t size = 0; size < c.bytes.size(); ++size)
        {
            const std::vector<uint8_t> prefix(c.bytes.begin(), c.bytes.begin() + static_cast<ptrdiff_t>(size));
            EXPECT_FALSE(c.read(qortest::MemoryFile(prefix))) << c.what << " cut to " << size;
        }
    }
}

// A logic-info stream with one entry at every level, where the count numbered `which` (in stream order, string
// lengths included) is `value`; `total` receives the number of counts.
std::vector<uint8_t> InfoWithCount(int which, int32_t value, int* total = nullptr)
{
    int index = 0;
    qorfile::CFieldWriter w;
    auto count = [&](int32_t normal) { w.WriteI32(index++ == which ? value : normal); };
    auto text = [&](const wchar_t* t)
    {
        count(static_cast<int32_t>(wcslen(t)));
        w.WriteUtf16(t);
    };
    auto ints = [&](std::initializer_list<int32_t> values)
    {
        for (int32_t v : values)
        {
            w.WriteI32(v);
        }
    };
    text(L"ep");
    text(L"");
    ints({0, 0, 0, 0});
    count(1); // scene counters
    text(L"hall");
    ints({1, 1});
    count(1); // their regions
    text(L"box");
    ints({1, 1});
    count(1); // global region counters
    text(L"r");
    ints({1, 1});
    count(1); // value groups
    text(L"find");
    count(1); // values
    text(L"key");
    ints({3});
    text(L"t");
    ints({0});
    count(1); // value names
    text(L"n");
    count(1); // task groups
    text(L"hog");
    count(1); // tasks
    text(L"task");
    ints({1, 1});
    w.WriteU8(0);
    count(1); // pieces
    ints({1, 1, 0});
    text(L"piece");
    text(L"");
    count(1); // task names
    text(L"n");
    count(1); // the part's groups
    text(L"key");
    text(L"name");
    ints({1});
    count(1); // scenes
    text(L"hall");
    count(0); // scene groups
    count(1); // scene regions
    text(L"box");
    count(0);
    count(1); // global regions
    text(L"map");
    count(0);
    if (total != nullptr)
    {
        *total = index;
    }
    return w.Bytes();
}

TEST(LogicInfo, HostileCountsFail)
{
    SLogicInfo info;
    ASSERT_TRUE(info.Read(qortest::MemoryFile(InfoWithCount(-1, 0))));
    EXPECT_EQ(info.tasks.at(L"hog")[0].kuski[0].Name, std::wstring(L"piece"));
    EXPECT_EQ(info.tables.regions.count(L"map"), 1u);
    int counts = 0;
    InfoWithCount(-1, 0, &counts);
    for (int which = 0; which < counts; ++which)
    {
        for (int32_t value : {-1, 0x7fffffff, 0x10000000, static_cast<int32_t>(0x80000000)})
        {
            EXPECT_FALSE(SLogicInfo().Read(qortest::MemoryFile(InfoWithCount(which, value))))
                << "count " << which << " = " << value;
        }
    }
}

} // namespace
