#include <gtest/gtest.h>

#include "SavesFixture.h"
#include "files/FieldStream.h"
#include "files/MemoryFile.h"

namespace
{

using namespace qorgame;
using Bytes = std::vector<uint8_t>;

std::shared_ptr<qorfile::CBaseFile> MemoryFile(const Bytes& bytes)
{
    return std::make_shared<qorfile::CMemoryFile>(bytes);
}

TEST(BackSaveInfo, RegionFormsMakeTheirRegion)
{
    SBackSaveInfo scene;
    bool visible = true;
    EXPECT_FALSE(scene.GetVisibleInRegion(L"z_box", L"lid", nullptr, visible));
    EXPECT_TRUE(visible);
    ASSERT_EQ(scene.Regions.count(L"z_box"), 1u);
    EXPECT_TRUE(scene.Regions.at(L"z_box").Values.empty());
    // The empty region is written with a record count of 0.
    const Bytes bytes = qortest::BackSaveInfoBytes(scene);
    const Bytes expected = {0, 0, 0, 0, 1, 0, 0, 0, 5, 0, 0, 0, 'z', 0, '_', 0, 'b', 0, 'o', 0, 'x', 0, 0, 0, 0, 0};
    EXPECT_EQ(bytes, expected);

    // A clear on a missing region makes the region and changes nothing else.
    scene.SetInt(L"o", nullptr, 4);
    const SBaseSaveInfo sceneValues = scene.SceneValues;
    scene.ClearIntInRegion(L"z_door", L"o", nullptr);
    EXPECT_EQ(scene.Regions.size(), 2u);
    EXPECT_TRUE(scene.Regions.at(L"z_door").Values.empty());
    EXPECT_EQ(scene.SceneValues, sceneValues);

    // Region and scene values are apart.
    EXPECT_TRUE(scene.SetIntInRegion(L"z_door", L"o", nullptr, 9));
    int32_t number = 0;
    EXPECT_TRUE(scene.GetInt(L"o", nullptr, number));
    EXPECT_EQ(number, 4);
    EXPECT_TRUE(scene.GetIntInRegion(L"z_door", L"o", nullptr, number));
    EXPECT_EQ(number, 9);
    EXPECT_TRUE(scene.DeleteValueInRegion(L"z_door", nullptr, L"o"));
    EXPECT_FALSE(scene.HasValueInRegion(L"z_door", L"o", nullptr));
    EXPECT_TRUE(scene.HasValue(L"o", nullptr));

    // Moving leaves the source empty.
    SBackSaveInfo moved(std::move(scene));
    EXPECT_EQ(moved.Regions.size(), 2u);
    EXPECT_TRUE(scene.Regions.empty());
    EXPECT_TRUE(scene.SceneValues.Values.empty());
}

// Bytes of a scene record with no scene values and the given regions, each holding one record named `record`.
Bytes SceneWithRegions(const std::vector<std::pair<std::wstring, std::wstring>>& regions, int32_t count)
{
    qorfile::CFieldWriter writer;
    writer.WriteI32(0);
    writer.WriteI32(count);
    for (const auto& [name, record] : regions)
    {
        WriteWString(writer, name);
        SBaseSaveInfo values;
        values.SetVisible(record.c_str(), nullptr, true);
        values.Write(writer);
    }
    writer.WriteI32(0x5A5A5A5A);
    return writer.Bytes();
}

TEST(BackSaveInfo, Read)
{
    // Region counts of 0 and -3 succeed with nothing.
    for (int32_t count : {0, -3})
    {
        SBackSaveInfo scene = qortest::SampleBackSaveInfo();
        EXPECT_TRUE(scene.Read(MemoryFile(SceneWithRegions({}, count)))) << count;
        EXPECT_EQ(scene, SBackSaveInfo()) << count;
    }
    // Two regions of one name keep the first, also out of key order; a read replaces everything the record held.
    SBackSaveInfo scene = qortest::SampleBackSaveInfo();
    ASSERT_TRUE(scene.Read(
        MemoryFile(SceneWithRegions({{L"s", L"x"}, {L"r", L"first"}, {L"r", L"second"}, {L"s", L"y"}}, 4))));
    ASSERT_EQ(scene.Regions.size(), 2u);
    EXPECT_TRUE(scene.HasValueInRegion(L"r", L"first", nullptr));
    EXPECT_FALSE(scene.HasValueInRegion(L"r", L"second", nullptr));
    EXPECT_TRUE(scene.HasValueInRegion(L"s", L"x", nullptr));
    EXPECT_FALSE(scene.HasValueInRegion(L"s", L"y", nullptr));
    EXPECT_TRUE(scene.SceneValues.Values.empty());

    // A region name of 250 units reads as 199, and the stream stays in place.
    auto file = MemoryFile(SceneWithRegions({{std::wstring(250, L'n'), L"o"}}, 1));
    ASSERT_TRUE(scene.Read(file));
    ASSERT_EQ(scene.Regions.size(), 1u);
    EXPECT_EQ(scene.Regions.begin()->first, std::wstring(199, L'n'));
    EXPECT_TRUE(scene.Regions.begin()->second.HasValue(L"o", nullptr));
    qorfile::CFieldReader rest(*file);
    int32_t sentinel = 0;
    EXPECT_TRUE(rest.ReadI32(sentinel));
    EXPECT_EQ(sentinel, 0x5A5A5A5A);

    // Record counts of 0 or less give an empty list.
    SBaseSaveInfo list = qortest::SampleBaseSaveInfo();
    const Bytes minusOne = {0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_TRUE(list.Read(MemoryFile(minusOne)));
    EXPECT_TRUE(list.Values.empty());
}

TEST(BackSaveInfo, RoundTripAndEveryStrictPrefixFails)
{
    struct Case
    {
        const char* what;
        Bytes bytes;
        bool (*read)(const std::shared_ptr<qorfile::CBaseFile>&);
    };
    const Case cases[] = {
        {"record", qortest::BaseSaveInfoBytes(qortest::SampleBaseSaveInfo()),
         [](const std::shared_ptr<qorfile::CBaseFile>& f)
         {
             SBaseSaveInfo info;
             return info.Read(f) && info == qortest::SampleBaseSaveInfo();
         }},
        {"scene", qortest::BackSaveInfoBytes(qortest::SampleBackSaveInfo()),
         [](const std::shared_ptr<qorfile::CBaseFile>& f)
         {
             SBackSaveInfo info;
             return info.Read(f) && info == qortest::SampleBackSaveInfo();
         }},
    };
    for (const Case& c : cases)
    {
        EXPECT_TRUE(c.read(MemoryFile(c.bytes))) << c.what;
        for (size_t size = 0; size < c.bytes.size(); ++size)
        {
            EXPECT_FALSE(c.read(MemoryFile(Bytes(c.bytes.begin(), c.bytes.begin() + static_cast<ptrdiff_t>(size)))))
                << c.what << " cut to " << size;
        }
    }
}

TEST(BackSaveInfo, HostileCountsFailAtOnce)
{
    auto le = [](uint32_t v)
    {
        return Bytes{static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                     static_cast<uint8_t>(v >> 24)};
    };
    auto join = [](std::initializer_list<Bytes> parts)
    {
        Bytes all;
        for (const Bytes& part : parts)
        {
            all.insert(all.end(), part.begin(), part.end());
        }
        return all;
    };
    // One record named "o" with the given item count and one item.
    auto record = [&](uint32_t items) {
        return join({le(1), {'o', 0}, le(0), le(0), le(0), le(0), le(0), le(0), le(0), le(items), le(5)});
    };
    struct Case
    {
        const char* what;
        Bytes bytes;
        bool scene;
    };
    const Case cases[] = {
        {"item count -1", join({le(1), record(0xFFFFFFFF)}), false},
        {"item count 0x7fffffff", join({le(1), record(0x7FFFFFFF)}), false},
        {"records 0x10000000 over a short stream", join({le(0x10000000), record(1)}), false},
        {"records 0x7fffffff", join({le(0x7FFFFFFF), record(1)}), false},
        {"name count -1", join({le(1), le(0xFFFFFFFF), Bytes(40, 0)}), false},
        {"regions 0x10000000", join({le(0), le(0x10000000), le(1), {'r', 0}, le(0)}), true},
        {"region name count -1", join({le(0), le(1), le(0xFFFFFFFF), le(0)}), true},
        {"region name count 0x7fffffff", join({le(0), le(1), le(0x7FFFFFFF), le(0)}), true},
        {"region records 0x10000000", join({le(0), le(1), le(1), {'r', 0}, le(0x10000000), record(1)}), true},
    };
    for (const Case& c : cases)
    {
        auto file = MemoryFile(c.bytes);
        if (c.scene)
        {
            SBackSaveInfo info;
            EXPECT_FALSE(info.Read(file)) << c.what;
        }
        else
        {
            SBaseSaveInfo info;
            EXPECT_FALSE(info.Read(file)) << c.what;
        }
    }
}

} // namespace
