#include <gtest/gtest.h>

#include "SavesFixture.h"
#include "files/FieldStream.h"
#include "files/MemoryFile.h"

namespace
{

using namespace qorgame;
using Bytes = std::vector<uint8_t>;
using Vec3 = qormath::Vec3<float>;

std::shared_ptr<qorfile::CBaseFile> ValueFile(const Bytes& bytes)
{
    return std::make_shared<qorfile::CMemoryFile>(bytes);
}

Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A 32-bit little-endian field, by hand.
Bytes LE(uint32_t v)
{
    return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
            static_cast<uint8_t>(v >> 24)};
}

// The record "c" with only the active flag set.
const Bytes kRecordC = LE(1) + Bytes{'c', 0} + LE(0x2) + LE(0x2) + LE(0) + LE(0) + LE(0) + LE(0) + LE(0) + LE(0);

SSaveValue RecordAb()
{
    SSaveValue value;
    value.Name = L"ab";
    value.Mask = 0x75;
    value.Flags = 0x50000001;
    value.IntValue = 0x01020304;
    value.FloatValue = 1.0f;
    value.Position = Vec3(0.5f, -2.0f, 0.0f);
    value.Items = {5, -1};
    return value;
}

TEST(SaveValue, GoldenBytes)
{
    const Bytes recordAb = Bytes{2, 0, 0, 0, 'a', 0, 'b', 0} + LE(0x75) + LE(0x50000001) + LE(0x01020304) +
                           LE(0x3F800000) + LE(0x3F000000) + LE(0xC0000000) + LE(0) + LE(2) + LE(5) + LE(0xFFFFFFFF);
    ASSERT_EQ(recordAb.size(), 36u + 4u + 8u);
    auto file = std::make_shared<qorfile::CMemoryFile>();
    ASSERT_TRUE(RecordAb().Write(file));
    EXPECT_EQ(file->GetBytes(), recordAb);

    SBaseSaveInfo list;
    list.Values = {RecordAb(), SSaveValue()};
    list.Values[1].Name = L"c";
    list.Values[1].Mask = 0x2;
    list.Values[1].Flags = 0x2;
    const Bytes listBytes = LE(2) + recordAb + kRecordC;
    EXPECT_EQ(qortest::BaseSaveInfoBytes(list), listBytes);

    SBackSaveInfo scene;
    scene.Regions[L"r2"];
    scene.Regions[L"r1"].Values = {list.Values[1]};
    const Bytes sceneBytes =
        LE(0) + LE(2) + LE(2) + Bytes{'r', 0, '1', 0} + LE(1) + kRecordC + LE(2) + Bytes{'r', 0, '2', 0} + LE(0);
    EXPECT_EQ(qortest::BackSaveInfoBytes(scene), sceneBytes);

    // And back.
    SSaveValue read;
    ASSERT_TRUE(read.Read(ValueFile(recordAb)));
    EXPECT_EQ(read, RecordAb());
    SBaseSaveInfo readList;
    ASSERT_TRUE(readList.Read(ValueFile(listBytes)));
    EXPECT_EQ(readList, list);
    SBackSaveInfo readScene;
    ASSERT_TRUE(readScene.Read(ValueFile(sceneBytes)));
    EXPECT_EQ(readScene, scene);
}

// A record's fields as text, for the table below: "-" when absent, else mask and flags in hex, then the numbers.
std::string Describe(const SBaseSaveInfo& info, const wchar_t* name)
{
    for (const SSaveValue& v : info.Values)
    {
        if (v.Name == name)
        {
            char text[160];
            std::snprintf(text, sizeof text, "m%x f%x i%d f%g p%g,%g,%g n%zu", static_cast<unsigned>(v.Mask),
                          static_cast<unsigned>(v.Flags), v.IntValue, v.FloatValue, v.Position.x, v.Position.y,
                          v.Position.z, v.Items.size());
            return text;
        }
    }
    return "-";
}

TEST(SaveValue, SetGetAndClear)
{
    struct Case
    {
        const char* what;
        void (*ops)(SBaseSaveInfo&);
        std::string record; // Describe(..., "o") afterwards
    };
    const Case cases[] = {
        // Each mask bit, each flag bit set or cleared.
        {"visible", [](SBaseSaveInfo& s) { s.SetVisible(L"o", nullptr, true); }, "m1 f1 i0 f0 p0,0,0 n0"},
        {"visible false", [](SBaseSaveInfo& s) { s.SetVisible(L"o", nullptr, false); }, "m1 f0 i0 f0 p0,0,0 n0"},
        {"active", [](SBaseSaveInfo& s) { s.SetActive(L"o", nullptr, true); }, "m2 f2 i0 f0 p0,0,0 n0"},
        {"position", [](SBaseSaveInfo& s) { s.SetPosition(L"o", nullptr, Vec3(1, 2, 3)); }, "m4 f0 i0 f0 p1,2,3 n0"},
        {"update", [](SBaseSaveInfo& s) { s.SetUpdate(L"o", nullptr, true); }, "m8 f4 i0 f0 p0,0,0 n0"},
        {"int", [](SBaseSaveInfo& s) { s.SetInt(L"o", nullptr, -4); }, "m10 f0 i-4 f0 p0,0,0 n0"},
        {"state 18 is stored as 2", [](SBaseSaveInfo& s) { s.SetState(L"o", nullptr, 18); },
         "m20 f20000000 i0 f0 p0,0,0 n0"},
        {"state 15 keeps the flags",
         [](SBaseSaveInfo& s)
         {
             s.SetVisible(L"o", nullptr, true);
             s.SetState(L"o", nullptr, 15);
         },
         "m21 ff0000001 i0 f0 p0,0,0 n0"},
        {"float", [](SBaseSaveInfo& s) { s.SetFloat(L"o", nullptr, 0.5f); }, "m40 f0 i0 f0.5 p0,0,0 n0"},
        {"render 2D", [](SBaseSaveInfo& s) { s.SetRender2D(L"o", nullptr, true); }, "m80 f8 i0 f0 p0,0,0 n0"},
        {"top render 1", [](SBaseSaveInfo& s) { s.SetTopRender(L"o", nullptr, 1); }, "m100 f10 i0 f0 p0,0,0 n0"},
        {"top render 2", [](SBaseSaveInfo& s) { s.SetTopRender(L"o", nullptr, 2); }, "m100 f40 i0 f0 p0,0,0 n0"},
        {"top render 3 sets no bit", [](SBaseSaveInfo& s) { s.SetTopRender(L"o", nullptr, 3); },
         "m100 f0 i0 f0 p0,0,0 n0"},
        {"activate", [](SBaseSaveInfo& s) { s.SetActivateFlag(L"o", nullptr, true); }, "m200 f20 i0 f0 p0,0,0 n0"},
        {"a flag cleared by set",
         [](SBaseSaveInfo& s)
         {
             s.SetActive(L"o", nullptr, true);
             s.SetUpdate(L"o", nullptr, true);
             s.SetActive(L"o", nullptr, false);
         },
         "ma f4 i0 f0 p0,0,0 n0"},
        // Clears: the field and its bit go; a record left with Mask 0 goes, whatever its items.
        {"clear one of two fields",
         [](SBaseSaveInfo& s)
         {
             s.SetInt(L"o", nullptr, 4);
             s.SetVisible(L"o", nullptr, true);
             s.ClearInt(L"o", nullptr);
         },
         "m1 f1 i0 f0 p0,0,0 n0"},
        {"clear the state keeps the flags",
         [](SBaseSaveInfo& s)
         {
             s.SetState(L"o", nullptr, 9);
             s.SetRender2D(L"o", nullptr, true);
             s.ClearState(L"o", nullptr);
         },
         "m80 f8 i0 f0 p0,0,0 n0"},
        {"clear the last field erases the record, items and all",
         [](SBaseSaveInfo& s)
         {
             s.SetFloat(L"o", nullptr, 2.0f);
             s.AddListItem(L"o", nullptr, 3);
             s.ClearFloat(L"o", nullptr);
         },
         "-"},
        {"clear a record of items only erases it",
         [](SBaseSaveInfo& s)
         {
             s.AddListItem(L"o", nullptr, 3);
             s.ClearVisible(L"o", nullptr);
         },
         "-"},
        {"clear position",
         [](SBaseSaveInfo& s)
         {
             s.SetPosition(L"o", nullptr, Vec3(1, 2, 3));
             s.SetActivateFlag(L"o", nullptr, true);
             s.ClearPosition(L"o", nullptr);
             s.ClearActive(L"o", nullptr);
             s.ClearUpdate(L"o", nullptr);
         },
         "m200 f20 i0 f0 p0,0,0 n0"},
        {"each clear of its own",
         [](SBaseSaveInfo& s)
         {
             s.SetVisible(L"o", nullptr, true), s.SetActive(L"o", nullptr, true), s.SetUpdate(L"o", nullptr, true);
             s.SetRender2D(L"o", nullptr, true), s.SetTopRender(L"o", nullptr, 1);
             s.SetActivateFlag(L"o", nullptr, true), s.SetInt(L"o", nullptr, 1);
             s.ClearVisible(L"o", nullptr), s.ClearActive(L"o", nullptr), s.ClearUpdate(L"o", nullptr);
             s.ClearRender2D(L"o", nullptr), s.ClearTopRender(L"o", nullptr), s.ClearActivateFlag(L"o", nullptr);
         },
         "m10 f0 i1 f0 p0,0,0 n0"},
    };
    for (const Case& c : cases)
    {
        SBaseSaveInfo info;
        c.ops(info);
        EXPECT_EQ(Describe(info, L"o"), c.record) << c.what;
        EXPECT_EQ(info.HasValue(L"o", nullptr), c.record != "-") << c.what;
    }
}

TEST(SaveValue, GetsWriteOnlyFieldsThatHoldAValue)
{
    SBaseSaveInfo info;
    info.SetVisible(L"o", nullptr, true);
    // A get on a record without that field answers true and leaves the caller's value.
    int32_t number = 77;
    float real = 7.5f;
    bool flag = true;
    Vec3 position(9, 9, 9);
    std::vector<int32_t> items = {42};
    EXPECT_TRUE(info.GetInt(L"o", nullptr, number));
    EXPECT_TRUE(info.GetFloat(L"o", nullptr, real));
    EXPECT_TRUE(info.GetActive(L"o", nullptr, flag));
    EXPECT_TRUE(info.GetPosition(L"o", nullptr, position));
    EXPECT_TRUE(info.GetList(L"o", nullptr, items));
    EXPECT_TRUE(info.GetState(L"o", nullptr, number));
    EXPECT_TRUE(info.GetTopRender(L"o", nullptr, number));
    EXPECT_EQ(number, 77);
    EXPECT_EQ(real, 7.5f);
    EXPECT_TRUE(flag);
    EXPECT_EQ(position.x, 9.0f);
    EXPECT_EQ(items, std::vector<int32_t>{42});
    // A get without a record answers false.
    EXPECT_FALSE(info.GetVisible(L"x", nullptr, flag));
    // Values that are held come back.
    info.SetState(L"o", nullptr, 18);
    info.SetUpdate(L"o", nullptr, false);
    info.SetPosition(L"o", nullptr, Vec3(1, 2, 3));
    info.AddListItem(L"o", nullptr, 5);
    flag = true;
    EXPECT_TRUE(info.GetState(L"o", nullptr, number));
    EXPECT_EQ(number, 2);
    EXPECT_TRUE(info.GetUpdate(L"o", nullptr, flag));
    EXPECT_FALSE(flag);
    EXPECT_TRUE(info.GetPosition(L"o", nullptr, position));
    EXPECT_EQ(position.z, 3.0f);
    EXPECT_TRUE(info.GetList(L"o", nullptr, items));
    EXPECT_EQ(items, std::vector<int32_t>{5});
}

TEST(SaveValue, Lookup)
{
    SBaseSaveInfo info;
    // A record made with an empty name and an alternate name carries the alternate name, and is found by it.
    EXPECT_TRUE(info.SetVisible(L"", L"alt", true));
    bool visible = false;
    EXPECT_TRUE(info.GetVisible(L"alt", nullptr, visible));
    EXPECT_TRUE(visible);
    EXPECT_EQ(info.Values[0].Name, L"alt");
    // Null names are skipped; both null or empty store nothing.
    EXPECT_TRUE(info.HasValue(nullptr, L"alt"));
    EXPECT_FALSE(info.SetInt(nullptr, nullptr, 1));
    EXPECT_FALSE(info.SetInt(L"", L"", 1));
    EXPECT_FALSE(info.SetInt(L"", nullptr, 1));
    EXPECT_EQ(info.Values.size(), 1u);
    // Names are whole and case-sensitive.
    EXPECT_FALSE(info.HasValue(L"Alt", L"al"));
    // The first match in list order wins, even when a later record matches the first name.
    info.SetInt(L"first", nullptr, 1);
    info.SetInt(L"second", nullptr, 2);
    int32_t number = 0;
    EXPECT_TRUE(info.GetInt(L"second", L"first", number));
    EXPECT_EQ(number, 1);
    // Delete erases the match and keeps the order of the others.
    EXPECT_TRUE(info.DeleteValue(nullptr, L"first"));
    EXPECT_FALSE(info.DeleteValue(L"first", nullptr));
    ASSERT_EQ(info.Values.size(), 2u);
    EXPECT_EQ(info.Values[1].Name, L"second");

    // SetValue replaces a record, items included, and answers true, or appends and answers false.
    SSaveValue record;
    record.Name = L"second";
    record.Mask = SAVE_MASK_FLOAT;
    record.FloatValue = 4.0f;
    info.AddListItem(L"second", nullptr, 9);
    EXPECT_TRUE(info.SetValue(record));
    EXPECT_EQ(info.Values[1], record);
    record.Name = L"third";
    EXPECT_FALSE(info.SetValue(record));
    EXPECT_EQ(info.Values.size(), 3u);
    // GetValue finds by the record's own name only.
    SSaveValue asked;
    asked.Name = L"third";
    EXPECT_TRUE(info.GetValue(asked));
    EXPECT_EQ(asked, record);
    asked.Name = L"none";
    EXPECT_FALSE(info.GetValue(asked));
}

TEST(SaveValue, TopRenderModes)
{
    struct Case
    {
        const char* what;
        void (*ops)(SBaseSaveInfo&);
        int32_t mode;
    };
    const Case cases[] = {
        {"1 then 2 reads 2",
         [](SBaseSaveInfo& s) { s.SetTopRender(L"o", nullptr, 1), s.SetTopRender(L"o", nullptr, 2); }, 2},
        {"2 then 1 reads 1",
         [](SBaseSaveInfo& s) { s.SetTopRender(L"o", nullptr, 2), s.SetTopRender(L"o", nullptr, 1); }, 1},
        {"1, clear, 2 reads 2 on a record holding more",
         [](SBaseSaveInfo& s)
         {
             s.SetInt(L"o", nullptr, 3);
             s.SetTopRender(L"o", nullptr, 1);
             s.ClearTopRender(L"o", nullptr);
             s.SetTopRender(L"o", nullptr, 2);
         },
         2},
        {"2, then mode 0 reads 0",
         [](SBaseSaveInfo& s) { s.SetTopRender(L"o", nullptr, 2), s.SetTopRender(L"o", nullptr, 0); }, 0},
        {"both bits, as an older file holds them, read 1",
         [](SBaseSaveInfo& s)
         {
             SSaveValue old;
             old.Name = L"o";
             old.Mask = SAVE_MASK_TOP_RENDER;
             old.Flags = SAVE_FLAG_TOP_RENDER_1 | SAVE_FLAG_TOP_RENDER_2;
             s.SetValue(old);
         },
         1},
    };
    for (const Case& c : cases)
    {
        SBaseSaveInfo info;
        c.ops(info);
        int32_t mode = -1;
        EXPECT_TRUE(info.GetTopRender(L"o", nullptr, mode)) << c.what;
        EXPECT_EQ(mode, c.mode) << c.what;
    }
    // Between a clear and the next set the get answers true and leaves its out value.
    SBaseSaveInfo info;
    info.SetInt(L"o", nullptr, 3);
    info.SetTopRender(L"o", nullptr, 1);
    info.ClearTopRender(L"o", nullptr);
    int32_t mode = -1;
    EXPECT_TRUE(info.GetTopRender(L"o", nullptr, mode));
    EXPECT_EQ(mode, -1);
    EXPECT_EQ(info.Values[0].Flags, 0);
}

TEST(SaveValue, ListItemsKeepTheirValue)
{
    SBaseSaveInfo info;
    EXPECT_TRUE(info.AddListItem(L"o", nullptr, 5));
    EXPECT_TRUE(info.AddListItem(L"o", nullptr, 7));
    EXPECT_TRUE(info.AddListItem(L"o", nullptr, 5));
    EXPECT_EQ(info.Values[0].Items, (std::vector<int32_t>{5, 7}));
    EXPECT_EQ(info.Values[0].Mask, 0);

    SBackSaveInfo scene;
    EXPECT_TRUE(scene.AddListItem(L"o", nullptr, 5));
    EXPECT_TRUE(scene.AddListItem(L"o", nullptr, 7));
    EXPECT_TRUE(scene.AddListItem(L"o", nullptr, 5));
    std::vector<int32_t> items;
    EXPECT_TRUE(scene.GetList(L"o", nullptr, items));
    EXPECT_EQ(items, (std::vector<int32_t>{5, 7}));
}

} // namespace
