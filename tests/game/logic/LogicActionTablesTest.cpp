#include <gtest/gtest.h>

#include "LogicFixture.h"
#include "core/DebugLog.h"
#include "files/FieldStream.h"
#include "logic/LogicActionTables.h"
#include "support/LogCapture.h"

namespace
{

using namespace qorgame;

TEST(LogicActionTables, RunCountsRoundTrip)
{
    SLogicActionTables tables = qortest::SampleTables();
    // Loaded groups carry actions and files; the run-count form keeps names and Ref only.
    tables.actions[L"start"].actions = {qortest::SampleAction(1)};
    tables.actions[L"start"].Ret = 0;
    tables.files[L"actions.xml"] = {L"start"};
    auto file = std::make_shared<qorfile::CMemoryFile>();
    ASSERT_TRUE(tables.WriteRunCounts(file));

    SLogicActionTables read;
    read.files[L"stale"] = {L"x"};
    ASSERT_TRUE(read.ReadRunCounts(qortest::MemoryFile(file->GetBytes())));
    EXPECT_EQ(read, qortest::SampleTables());
    EXPECT_TRUE(read.files.empty());
    EXPECT_EQ(read.backs.at(L"hall").regions.at(L"z_box").at(L"take_key").Ref, -1);

    // An empty map reads as empty.
    SLogicActionMap map = {{L"old", {}}};
    const std::vector<uint8_t> zero = {0, 0, 0, 0};
    EXPECT_TRUE(ReadActionRunCounts(map, qortest::MemoryFile(zero)));
    EXPECT_TRUE(map.empty());
}

TEST(LogicActionTables, KeysAreWrittenInUtf16Order)
{
    // U+FFFD sorts after a character above U+FFFF as UTF-16 units (0xFFFD > 0xD83D), before it as code points.
    SLogicActionMap map;
    for (const wchar_t* key : {L"\uFFFD", L"\U0001F600", L"b", L"B"})
    {
        SLogicActionGroup group;
        group.Name = key;
        map.emplace(key, group);
    }
    qorfile::CFieldWriter writer;
    ASSERT_TRUE(WriteActionRunCounts(map, writer));
    qorfile::CFieldReader reader(writer.Bytes().data(), writer.Bytes().size());
    int32_t count = 0;
    ASSERT_TRUE(reader.ReadI32(count));
    std::vector<std::wstring> keys;
    for (int32_t i = 0; i < count; ++i)
    {
        std::wstring key, name;
        int32_t ref = 0;
        ASSERT_TRUE(ReadWString(reader, key, 200) && ReadWString(reader, name, 200) && reader.ReadI32(ref));
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::wstring>{L"B", L"b", L"\U0001F600", L"\uFFFD"}));
}

// Bytes of run-count tables whose scene section is written by hand.
std::vector<uint8_t> TablesWithScenes(const std::vector<std::pair<std::wstring, int32_t>>& scenes)
{
    qorfile::CFieldWriter writer;
    WriteActionRunCounts(SLogicActionMap(), writer);
    writer.WriteI32(static_cast<int32_t>(scenes.size()));
    for (const auto& [name, ref] : scenes)
    {
        WriteWString(writer, name);
        SLogicBackActions back;
        back.actions[L"beg"].Name = L"beg";
        back.actions[L"beg"].Ref = ref;
        back.WriteRunCounts(writer);
    }
    writer.WriteI32(0);
    return writer.Bytes();
}

TEST(LogicActionTables, DuplicateSceneKeepsTheFirstAndIsLoggedOnce)
{
    qorcore::InitAllDebugSystemForConsole();
    qortest::LogCapture log;
    SLogicActionTables read;
    ASSERT_TRUE(read.ReadRunCounts(qortest::MemoryFile(TablesWithScenes({{L"hall", 1}, {L"hall", 9}, {L"x", 2}}))));
    const std::string text = log.Text();
    EXPECT_EQ(qortest::CountOf(text, "Duplicate name back hall"), 1u) << text;
    ASSERT_EQ(read.backs.size(), 2u);
    EXPECT_EQ(read.backs.at(L"hall").actions.at(L"beg").Ref, 1);
    EXPECT_EQ(read.backs.at(L"x").actions.at(L"beg").Ref, 2);
}

TEST(LogicActionTables, DuplicateGroupsAndRegionsKeepTheFirst)
{
    // The part's map names "a" twice, a scene names region "z" twice, the global regions name "g" twice.
    qorfile::CFieldWriter w;
    auto entry = [&w](const wchar_t* key, int32_t ref)
    {
        WriteWString(w, key);
        WriteWString(w, key);
        w.WriteI32(ref);
    };
    w.WriteI32(2), entry(L"a", 1), entry(L"a", 2);
    w.WriteI32(1), WriteWString(w, L"hall"), w.WriteI32(0);
    w.WriteI32(2), WriteWString(w, L"z"), w.WriteI32(1), entry(L"x", 3), WriteWString(w, L"z"), w.WriteI32(0);
    w.WriteI32(2), WriteWString(w, L"g"), w.WriteI32(1), entry(L"y", 4), WriteWString(w, L"g"), w.WriteI32(0);
    qorcore::InitAllDebugSystemForConsole();
    qortest::LogCapture log;
    SLogicActionTables read;
    ASSERT_TRUE(read.ReadRunCounts(qortest::MemoryFile(w.Bytes())));
    const std::string text = log.Text();
    EXPECT_EQ(qortest::CountOf(text, "Duplicate name actions a"), 1u) << text;
    EXPECT_EQ(qortest::CountOf(text, "Duplicate name region z"), 1u) << text;
    EXPECT_EQ(qortest::CountOf(text, "Duplicate name region g"), 1u) << text;
    EXPECT_EQ(read.actions.at(L"a").Ref, 1);
    EXPECT_EQ(read.backs.at(L"hall").regions.at(L"z").at(L"x").Ref, 3);
    EXPECT_EQ(read.regions.at(L"g").at(L"y").Ref, 4);
}

void AddToRefs(SLogicActionMap& map, int32_t delta)
{
    for (auto& entry : map)
    {
        entry.second.Ref += delta;
    }
}

// Adds `delta` to every group's counter, in every map of the tables.
void AddToRefs(SLogicActionTables& tables, int32_t delta)
{
    AddToRefs(tables.actions, delta);
    for (auto& [name, back] : tables.backs)
    {
        AddToRefs(back.actions, delta);
        for (auto& region : back.regions)
        {
            AddToRefs(region.second, delta);
        }
    }
    for (auto& region : tables.regions)
    {
        AddToRefs(region.second, delta);
    }
}

TEST(LogicActionTables, TakeRunCounts)
{
    struct Case
    {
        const char* what;
        // Changes the saved tables (every counter 100 above the loaded one) ...
        void (*changeSaved)(SLogicActionTables&);
        // ... and puts back, in the expected result, the loaded counters the change keeps.
        void (*keepLoaded)(SLogicActionTables&);
    };
    const Case cases[] = {
        {"every place takes the saved counter", [](SLogicActionTables&) {}, [](SLogicActionTables&) {}},
        {"a scene missing from the save keeps its counters", [](SLogicActionTables& s) { s.backs.erase(L"hall"); },
         [](SLogicActionTables& e)
         {
             AddToRefs(e.backs[L"hall"].actions, -100);
             AddToRefs(e.backs[L"hall"].regions[L"z_box"], -100);
         }},
        {"a region missing from the save keeps its counters",
         [](SLogicActionTables& s) { s.backs[L"hall"].regions.erase(L"z_box"); },
         [](SLogicActionTables& e) { AddToRefs(e.backs[L"hall"].regions[L"z_box"], -100); }},
        {"a group missing from the save keeps its counter",
         [](SLogicActionTables& s) { s.regions[L"global_map"].erase(L"show"); },
         [](SLogicActionTables& e) { AddToRefs(e.regions[L"global_map"], -100); }},
        {"a saved group, scene or region the tables lack is not added",
         [](SLogicActionTables& s)
         {
             s.actions[L"extra"].Ref = 5;
             s.backs[L"attic"].actions[L"a"].Ref = 5;
             s.backs[L"hall"].regions[L"z_new"][L"a"].Ref = 5;
             s.regions[L"new_region"][L"a"].Ref = 5;
         },
         [](SLogicActionTables&) {}},
    };
    for (const Case& c : cases)
    {
        SLogicActionTables loaded = qortest::SampleTables();
        loaded.actions[L"start"].actions = {qortest::SampleAction(2)};
        loaded.files[L"f.xml"] = {L"start"};
        SLogicActionTables saved = qortest::SampleTables();
        AddToRefs(saved, 100);
        c.changeSaved(saved);
        SLogicActionTables expected = loaded;
        AddToRefs(expected, 100);
        c.keepLoaded(expected);
        loaded.TakeRunCounts(saved);
        EXPECT_EQ(loaded, expected) << c.what;
    }
    SLogicActionMap map = {{L"a", {}}};
    TakeRunCounts(map, nullptr);
    EXPECT_EQ(map.at(L"a").Ref, 1);
}

TEST(LogicActionTables, FullFormReaderDropsEmptyGroupsUnlessRetIsZero)
{
    SLogicActionMap written;
    written[L"content"] = qortest::SampleGroup(L"content");
    written[L"content"].Ret = 1;
    written[L"empty_ret0"].Name = L"empty_ret0";
    written[L"empty_ret0"].Ret = 0;
    written[L"empty_ret1"].Name = L"empty_ret1";
    written[L"only_if"].Name = L"only_if";
    written[L"only_if"].ifs.resize(1);
    SLogicActionMap read = {{L"content", SLogicActionGroup()}};
    ASSERT_TRUE(ReadActionGroups(read, qortest::MemoryFile(qortest::ActionGroupsBytes(written)), nullptr));
    EXPECT_EQ(read.size(), 3u);
    EXPECT_EQ(read.count(L"empty_ret1"), 0u);
    EXPECT_EQ(read.at(L"empty_ret0").Ret, 0);
    EXPECT_EQ(read.at(L"only_if"), written.at(L"only_if"));
    // A name already held keeps the held group.
    EXPECT_EQ(read.at(L"content"), SLogicActionGroup());
}

TEST(LogicActionTables, FullFormReaderStopsAtAGroupThatDoesNotRead)
{
    SLogicActionMap written;
    written[L"a"] = qortest::SampleGroup(L"a");
    written[L"b"] = qortest::SampleGroup(L"b");
    std::vector<uint8_t> bytes = qortest::ActionGroupsBytes(written);
    // The first group's number of plain actions becomes -1 (after count 4, name count 4, "a" 2, Ref, Ret).
    const size_t at = 4 + 4 + 2 + 4 + 4;
    bytes[at] = bytes[at + 1] = bytes[at + 2] = bytes[at + 3] = 0xFF;
    SLogicActionMap read;
    EXPECT_FALSE(ReadActionGroups(read, qortest::MemoryFile(bytes), nullptr));
    EXPECT_TRUE(read.empty());
}

} // namespace
