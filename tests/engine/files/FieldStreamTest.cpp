#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

#include "files/FieldStream.h"
#include "files/MemoryFile.h"

using namespace qorfile;

namespace
{
// One record of every field kind, as a format would write it.
void WriteRecord(CFieldWriter& w)
{
    w.WriteU8(0xAB);
    w.WriteU16(0x1234);
    w.WriteI32(-2);
    w.WriteU64(0x0102030405060708ull);
    w.WriteF32(1.5f);
    w.WriteF64(-0.25);
    w.WriteBool(true);
    w.WriteI32(3);
    w.WriteUtf16(L"a\U0001F600");
}

bool ReadRecord(CFieldReader& r, std::wstring& text)
{
    uint8_t u8 = 0;
    uint16_t u16 = 0;
    int32_t i32 = 0;
    uint64_t u64 = 0;
    float f32 = 0;
    double f64 = 0;
    bool flag = false;
    int32_t units = 0;
    r.ReadU8(u8);
    r.ReadU16(u16);
    r.ReadI32(i32);
    r.ReadU64(u64);
    r.ReadF32(f32);
    r.ReadF64(f64);
    r.ReadBool(flag);
    r.ReadCount(units, 2);
    r.ReadUtf16(text, static_cast<size_t>(units));
    return !r.Failed() && u8 == 0xAB && u16 == 0x1234 && i32 == -2 && u64 == 0x0102030405060708ull && f32 == 1.5f &&
           f64 == -0.25 && flag;
}
} // namespace

TEST(FieldStream, LittleEndianBytesAndRoundTripInMemoryAndThroughAFile)
{
    CFieldWriter w;
    WriteRecord(w);
    const std::vector<uint8_t> expected = {
        0xAB, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 8, 7, 6, 5, 4, 3,   2, 1,    0,    0,    0xC0, 0x3F, 0,
        0,    0,    0,    0,    0,    0xD0, 0xBF, 1, 3, 0, 0, 0, 'a', 0, 0x3D, 0xD8, 0x00, 0xDE}; // U+1F600 as the pair
                                                                                                  // D83D DE00
    EXPECT_EQ(w.Bytes(), expected);
    EXPECT_EQ(w.Written(), expected.size());

    std::wstring text;
    CFieldReader inMemory(expected.data(), expected.size());
    EXPECT_TRUE(ReadRecord(inMemory, text));
    EXPECT_EQ(text, L"a\U0001F600");
    EXPECT_EQ(inMemory.Remaining(), 0u);

    CMemoryFile file;
    CFieldWriter toFile(file);
    WriteRecord(toFile);
    EXPECT_EQ(file.GetBytes(), expected);
    file.Seek(0, SEEK_SET);
    CFieldReader fromFile(file);
    EXPECT_EQ(fromFile.Remaining(), expected.size());
    EXPECT_TRUE(ReadRecord(fromFile, text));
    EXPECT_EQ(text, L"a\U0001F600");
}

TEST(FieldStream, CountedTextsEndAtTheirFirstNulWrittenInMemoryAndThroughAFile)
{
    struct Case
    {
        const char* name;
        std::wstring text;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> longBytes = {0x2C, 1, 0, 0}; // 300 units
    for (int i = 0; i < 300; ++i)
    {
        longBytes.insert(longBytes.end(), {'x', 0});
    }
    const Case cases[] = {
        {"empty", L"", {0, 0, 0, 0}},
        {"plain", L"ab", {2, 0, 0, 0, 'a', 0, 'b', 0}},
        {"cut at the NUL", std::wstring(L"a\0b", 3), {1, 0, 0, 0, 'a', 0}},
        {"NUL first", std::wstring(L"\0b", 2), {0, 0, 0, 0}},
        {"a pair counts two units", L"\U0001F600", {2, 0, 0, 0, 0x3D, 0xD8, 0x00, 0xDE}},
        {"a lone surrogate", std::wstring(1, static_cast<wchar_t>(0xD800)), {1, 0, 0, 0, 0xFD, 0xFF}},
        {"long", std::wstring(300, L'x'), longBytes},
    };
    for (const Case& c : cases)
    {
        CFieldWriter memory;
        EXPECT_TRUE(memory.WriteCountedUtf16(c.text));
        EXPECT_EQ(memory.Bytes(), c.bytes) << c.name;
        CMemoryFile file;
        CFieldWriter toFile(file);
        EXPECT_TRUE(toFile.WriteCountedUtf16(c.text));
        EXPECT_EQ(file.GetBytes(), c.bytes) << c.name;
    }
}

TEST(FieldStream, CountedTextsReadEndAtTheirFirstNulAndKeepTheirLimit)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
        size_t keep;
        bool ok;
        std::wstring text; // when ok
    };
    const Case cases[] = {
        {"plain", {2, 0, 0, 0, 'a', 0, 'b', 0}, 10, true, L"ab"},
        {"a NUL ends it", {3, 0, 0, 0, 'a', 0, 0, 0, 'b', 0}, 10, true, L"a"},
        {"kept up to the limit", {3, 0, 0, 0, 'a', 0, 'b', 0, 'c', 0}, 2, true, L"ab"},
        {"a pair", {2, 0, 0, 0, 0x3D, 0xD8, 0x00, 0xDE}, 10, true, L"\U0001F600"},
        {"a pair cut in two keeps neither half", {2, 0, 0, 0, 0x3D, 0xD8, 0x00, 0xDE}, 1, true, L""},
        {"negative count", {0xFF, 0xFF, 0xFF, 0xFF}, 10, false, L""},
        {"more units than bytes", {9, 0, 0, 0, 'a', 0}, 10, false, L""},
    };
    for (const Case& c : cases)
    {
        // The next field is read where it is, whatever was kept.
        std::vector<uint8_t> bytes = c.bytes;
        bytes.insert(bytes.end(), {7, 0, 0, 0});
        std::wstring inMemory = L"old";
        CFieldReader memory(bytes.data(), bytes.size());
        EXPECT_EQ(memory.ReadCountedUtf16(inMemory, c.keep), c.ok) << c.name;
        CMemoryFile file(bytes.data(), bytes.size());
        CFieldReader fromFile(file);
        std::wstring throughFile = L"old";
        EXPECT_EQ(fromFile.ReadCountedUtf16(throughFile, c.keep), c.ok) << c.name;
        EXPECT_EQ(inMemory, c.ok ? c.text : L"old") << c.name;
        EXPECT_EQ(throughFile, c.ok ? c.text : L"old") << c.name;
        int32_t next = 0;
        EXPECT_EQ(memory.ReadI32(next) && next == 7, c.ok) << c.name;
        EXPECT_EQ(fromFile.ReadI32(next) && next == 7, c.ok) << c.name;
    }
}

TEST(FieldStream, AWriterGivenOldBytesWritesOverThemAndGoesOnAfterBytes)
{
    CFieldWriter first;
    WriteRecord(first);
    const std::vector<uint8_t> expected = first.Bytes();

    // A longer old buffer: only what is written now comes back.
    std::vector<uint8_t> old(expected.size() * 3, 0x55);
    CFieldWriter reused(std::move(old));
    WriteRecord(reused);
    EXPECT_EQ(reused.Written(), expected.size());
    std::vector<uint8_t> taken = reused.TakeBytes();
    EXPECT_EQ(taken, expected);
    EXPECT_TRUE(reused.Bytes().empty());

    // Looking at the bytes midway does not lose what follows.
    CFieldWriter again(std::move(taken));
    WriteRecord(again);
    EXPECT_EQ(again.Bytes(), expected);
    WriteRecord(again);
    std::vector<uint8_t> twice = expected;
    twice.insert(twice.end(), expected.begin(), expected.end());
    EXPECT_EQ(again.Bytes(), twice);
}

TEST(FieldStream, EveryStrictPrefixFailsAndTheFailureSticks)
{
    CFieldWriter w;
    WriteRecord(w);
    const std::vector<uint8_t>& bytes = w.Bytes();
    for (size_t cut = 0; cut < bytes.size(); ++cut)
    {
        std::wstring text;
        CFieldReader memory(bytes.data(), cut);
        EXPECT_FALSE(ReadRecord(memory, text)) << "memory prefix " << cut;
        EXPECT_TRUE(memory.Failed());
        CMemoryFile file(bytes.data(), cut);
        CFieldReader fromFile(file);
        EXPECT_FALSE(ReadRecord(fromFile, text)) << "file prefix " << cut;
    }
    // A failed read fails every later one even when the bytes are there.
    const uint8_t four[4] = {1, 0, 0, 0};
    CFieldReader r(four, 4);
    uint64_t big = 0;
    uint8_t small = 0;
    EXPECT_FALSE(r.ReadU64(big));
    EXPECT_FALSE(r.ReadU8(small));
}

TEST(FieldStream, CountsAndTextCuts)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
        size_t itemBytes;
        bool ok;
    };
    const Case counts[] = {
        {"zero items", {0, 0, 0, 0}, 4, true},
        {"two items of four bytes held", {2, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8}, 4, true},
        {"two items, one held", {2, 0, 0, 0, 1, 2, 3, 4}, 4, false},
        {"negative", {0xFF, 0xFF, 0xFF, 0xFF}, 1, false},
        {"huge over a short stream", {0xFF, 0xFF, 0xFF, 0x7F, 0}, 1, false},
        {"short count", {1, 0}, 1, false},
    };
    for (const Case& c : counts)
    {
        CFieldReader r(c.bytes.data(), c.bytes.size());
        int32_t count = -7;
        EXPECT_EQ(r.ReadCount(count, c.itemBytes), c.ok) << c.name;
    }

    // A text longer than kept: the rest is skipped, the next field is read in place, and a pair is never halved.
    struct Cut
    {
        std::wstring stored;
        size_t keep;
        std::wstring expected;
    };
    const Cut cuts[] = {
        {L"abcdef", 3, L"abc"},
        {L"abcdef", 10, L"abcdef"},
        {L"ab\U0001F600c", 3, L"ab"},
        {L"ab\U0001F600c", 4, L"ab\U0001F600"},
        {L"", 0, L""},
    };
    for (const Cut& c : cuts)
    {
        CFieldWriter w;
        w.WriteUtf16(c.stored);
        w.WriteI32(0x5EA1);
        // Bytes in memory are decoded in place, a file's unit by unit: both must give the same text.
        CFieldReader inMemory(w.Bytes().data(), w.Bytes().size());
        CMemoryFile file(w.Bytes().data(), w.Bytes().size());
        CFieldReader fromFile(file);
        for (CFieldReader* r : {&inMemory, &fromFile})
        {
            std::wstring text = L"old";
            int32_t sentinel = 0;
            EXPECT_TRUE(r->ReadUtf16Cut(text, Utf16Length(c.stored), c.keep));
            EXPECT_TRUE(r->ReadI32(sentinel));
            EXPECT_EQ(text, c.expected) << c.keep;
            EXPECT_EQ(sentinel, 0x5EA1);
        }
    }

    // Lone surrogates read as the replacement character; a text cannot claim more units than remain.
    const uint8_t lone[] = {0x00, 0xD8, 'x', 0, 0x00, 0xDC};
    CFieldReader r(lone, sizeof lone);
    std::wstring text;
    EXPECT_TRUE(r.ReadUtf16(text, 3));
    EXPECT_EQ(text, L"\xFFFDx\xFFFD");
    CMemoryFile loneFile(lone, sizeof lone);
    CFieldReader loneFromFile(loneFile);
    EXPECT_TRUE(loneFromFile.ReadUtf16(text, 3));
    EXPECT_EQ(text, L"\xFFFDx\xFFFD");
    CFieldReader tooLong(lone, sizeof lone);
    text = L"kept";
    EXPECT_FALSE(tooLong.ReadUtf16(text, 4));
    EXPECT_EQ(text, L"kept");
}

TEST(FieldStream, KeysOrderAsUtf16Units)
{
    // U+1F600 is D83D DE00 in UTF-16, so it sorts before U+FFFD there, after it by code point.
    EXPECT_LT(CompareUtf16(L"\U0001F600", L"\xFFFD"), 0);
    EXPECT_GT(CompareUtf16(L"\xE000", L"\U00010000"), 0);
    EXPECT_LT(CompareUtf16(L"ab", L"abc"), 0);
    EXPECT_EQ(CompareUtf16(L"abc", L"abc"), 0);
    EXPECT_LT(CompareUtf16(L"B", L"a"), 0);
    std::map<std::wstring, int, SUtf16Less> keys = {{L"\xFFFD", 1}, {L"\U0001F600", 2}, {L"z", 3}};
    EXPECT_EQ(keys.begin()->second, 3);
    EXPECT_EQ(std::next(keys.begin())->second, 2);
}

TEST(MemoryFile, ReadsWritesAndSeeksWithoutADisk)
{
    CMemoryFile file;
    EXPECT_EQ(file.GetType(), CMemoryFile::GetTypeStatic());
    EXPECT_FALSE(file.Open(L"anything.bin", FILE_OPEN_READ));
    EXPECT_EQ(file.Write("hello", 5, 1), 1u);
    EXPECT_EQ(file.Seek(1, SEEK_SET), 0);
    EXPECT_EQ(file.Write("EL", 1, 2), 2u); // overwrites in place
    EXPECT_EQ(file.Size(), 5u);
    EXPECT_EQ(file.Seek(-2, SEEK_END), 0);
    char two[3] = {};
    EXPECT_EQ(file.Read(two, 2, 1), 1u);
    EXPECT_STREQ(two, "lo");
    EXPECT_EQ(file.Read(two, 1, 1), 0u);
    EXPECT_NE(file.Eof(), 0);
    EXPECT_EQ(file.Seek(-1, SEEK_SET), -1);
    file.Seek(0, SEEK_END);
    EXPECT_EQ(file.Print(L"%ls %i\n", L"\u00e9", 7), 5);
    const std::vector<uint8_t> bytes = file.GetBytes();
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "hELlo\xC3\xA9 7\n");
    file.Seek(0, SEEK_SET);
    char line[32] = {};
    EXPECT_STREQ(file.Gets(line, sizeof line), "hELlo\xC3\xA9 7\n");
    EXPECT_EQ(file.Gets(line, sizeof line), nullptr);

    // Wide lines are read a character at a time: what does not fit stays for the next read.
    const std::string text = "ab\xC3\xA9\xF0\x9F\x98\x80"
                             "cd\n"
                             "e";
    CMemoryFile lines(text.data(), text.size());
    wchar_t wide[4] = {};
    EXPECT_STREQ(lines.Gets(wide, 4), L"ab\u00e9");
    EXPECT_STREQ(lines.Gets(wide, 4), L"\U0001F600cd");
    EXPECT_STREQ(lines.Gets(wide, 4), L"\n");
    EXPECT_STREQ(lines.Gets(wide, 4), L"e");
    EXPECT_EQ(lines.Gets(wide, 4), nullptr);

    // Far seeks: a position that would overflow is refused, and a write past 4 GiB fails without asking for it.
    CMemoryFile far;
    EXPECT_EQ(far.Seek(INT64_MAX, SEEK_SET), 0);
    EXPECT_EQ(far.Seek(1, SEEK_CUR), -1);
    EXPECT_EQ(far.Write("x", 1, 1), 0u);
    EXPECT_EQ(far.Seek(0xFFFFFFFFll, SEEK_SET), 0);
    EXPECT_EQ(far.Write("x", 1, 1), 0u);
    EXPECT_EQ(far.Size(), 0u);

    // A writer over a closed file fails and stays failed.
    file.Close();
    CFieldWriter w(file);
    EXPECT_FALSE(w.WriteU32(1));
    EXPECT_TRUE(w.Failed());
}
