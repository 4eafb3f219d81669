#include <gtest/gtest.h>

#include "LogicFixture.h"
#include "files/FieldStream.h"
#include "logic/WideStringStream.h"

namespace
{

using namespace qorgame;
using Bytes = std::vector<uint8_t>;

Bytes Written(const std::wstring& text, int32_t& result)
{
    auto file = std::make_shared<qorfile::CMemoryFile>();
    result = WriteWStringToStream(text, file);
    return file->GetBytes();
}

// A count, then units, then the int32 sentinel 0x5A5A5A5A.
Bytes Stored(int32_t count, const std::u16string& units, bool sentinel = true)
{
    qorfile::CFieldWriter writer;
    writer.WriteI32(count);
    for (char16_t unit : units)
    {
        writer.WriteU16(unit);
    }
    if (sentinel)
    {
        writer.WriteI32(0x5A5A5A5A);
    }
    return writer.Bytes();
}

TEST(WideStringStream, WrittenBytes)
{
    struct Case
    {
        std::wstring text;
        int32_t result;
        Bytes bytes;
    };
    const Case cases[] = {
        {L"", 0, {0, 0, 0, 0}},
        {L"abc", 3, {3, 0, 0, 0, 'a', 0, 'b', 0, 'c', 0}},
        // A character above U+FFFF is a surrogate pair: two units.
        {L"\U0001F600", 2, {2, 0, 0, 0, 0x3D, 0xD8, 0x00, 0xDE}},
        // Up to the first NUL only.
        {std::wstring(L"ab\0cd", 5), 2, {2, 0, 0, 0, 'a', 0, 'b', 0}},
    };
    for (const Case& c : cases)
    {
        int32_t result = -2;
        EXPECT_EQ(Written(c.text, result), c.bytes) << "text of " << c.text.size() << " characters";
        EXPECT_EQ(result, c.result);
    }
    EXPECT_EQ(WriteWStringToStream(L"abc", nullptr), -1);
}

TEST(WideStringStream, ReadsKeepCapacityLessOneAndSkipTheRest)
{
    struct Case
    {
        const char* what;
        Bytes bytes;
        int32_t capacity;
        int32_t result;
        std::wstring text;
    };
    const std::u16string pair = u"\U0001F600";
    const Case cases[] = {
        {"plain", Stored(3, u"abc"), 260, 3, L"abc"},
        {"empty", Stored(0, u""), 260, 0, L""},
        {"a pair is one character", Stored(3, u"a" + pair), 260, 3, L"a\U0001F600"},
        {"capacity 1 keeps nothing", Stored(3, u"abc"), 1, 0, L""},
        {"cut to capacity less one", Stored(5, u"abcde"), 4, 3, L"abc"},
        {"a cut never keeps half a pair", Stored(4, u"ab" + pair), 4, 2, L"ab"},
        {"a kept NUL ends the text", Stored(3, std::u16string(u"a\0b", 3)), 260, 1, L"a"},
        {"count -1", Stored(-1, u""), 260, -1, L"old"},
        {"count beyond the bytes", Stored(100, u"abc", false), 260, -1, L"old"},
        {"no count", Bytes{1, 0}, 260, -1, L"old"},
        {"capacity 0", Stored(3, u"abc"), 0, -1, L"old"},
    };
    for (const Case& c : cases)
    {
        auto file = qortest::MemoryFile(c.bytes);
        std::wstring text = L"old";
        wchar_t buffer[260];
        EXPECT_EQ(ReadWStringIntoString(text, buffer, c.capacity, file), c.result) << c.what;
        EXPECT_EQ(text, c.text) << c.what;
        if (c.result >= 0)
        {
            // The next field is read where it is.
            qorfile::CFieldReader rest(*file);
            int32_t sentinel = 0;
            EXPECT_TRUE(rest.ReadI32(sentinel)) << c.what;
            EXPECT_EQ(sentinel, 0x5A5A5A5A) << c.what;
        }
    }
}

TEST(WideStringStream, NamesKeep199UnitsAndTheStreamStaysInPlace)
{
    const std::u16string longName(250, u'n');
    auto file = qortest::MemoryFile(Stored(250, longName));
    std::wstring name;
    EXPECT_EQ(ReadNameFromStream(name, file), 199);
    EXPECT_EQ(name, std::wstring(199, L'n'));
    qorfile::CFieldReader rest(*file);
    int32_t sentinel = 0;
    EXPECT_TRUE(rest.ReadI32(sentinel));
    EXPECT_EQ(sentinel, 0x5A5A5A5A);

    // Capacity 1 leaves the buffer empty.
    wchar_t buffer[1] = {L'x'};
    EXPECT_EQ(ReadWStringFromStream(buffer, 1, qortest::MemoryFile(Stored(2, u"ab"))), 0);
    EXPECT_EQ(buffer[0], L'\0');
}

} // namespace
