#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/Format.h"
#include "core/TextConvert.h"

using namespace qorcore;

namespace
{
std::string Bytes(const char* s)
{
    return std::string(s);
}
} // namespace

TEST(WideToUtf8, ConversionTable)
{
    struct Case
    {
        std::wstring source;
        unsigned capacity;
        std::string expected;
    };
    const Case cases[] = {
        {L"\x41\xE9\x20AC", 100, "\x41\xC3\xA9\xE2\x82\xAC"},
        // The three-byte sequence does not fit: never part of a sequence.
        {L"\x41\x20AC", 3, "\x41"},
        {L"\x41\x20AC", 5, "\x41\xE2\x82\xAC"},
        {L"\x41\x20AC", 4, "\x41"},
        // A character outside the Basic Multilingual Plane is one 4-byte sequence.
        {std::wstring(1, wchar_t(0x1F600)), 10, "\xF0\x9F\x98\x80"},
        // A surrogate pair held in wide text is combined; a lone surrogate becomes U+FFFD.
        {std::wstring{wchar_t(0xD83D), wchar_t(0xDE00)}, 10, "\xF0\x9F\x98\x80"},
        {std::wstring{wchar_t(0xD83D), L'A'}, 10,
         "\xEF\xBF\xBD"
         "A"},
        {L"", 10, ""},
    };
    for (const Case& c : cases)
    {
        char out[64];
        std::memset(out, 0x7F, sizeof(out));
        unsigned n = WideToUtf8(c.source.c_str(), out, c.capacity);
        EXPECT_EQ(std::string(out), c.expected) << "capacity " << c.capacity;
        EXPECT_EQ(n, c.expected.size());
        EXPECT_EQ(WideToUtf8String(c.source).substr(0, c.expected.size()), c.expected);
    }
}

TEST(WideToUtf8, NullArguments)
{
    char out[4] = {'x', 'x', 'x', 0};
    EXPECT_EQ(WideToUtf8(nullptr, out, 4), 0u);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(WideToUtf8(L"abc", nullptr, 4), 0u);
}

TEST(Utf8ToWide, ConversionTable)
{
    struct Case
    {
        const char* source;
        unsigned capacity;
        std::wstring expected;
    };
    const Case cases[] = {
        {"\xC3\xA9\x41", 2, L"\xE9"},
        {"\xC3\xA9\x41", 10, L"\xE9\x41"},
        {"\xC3\xA9\x41", 1, L""},
        // A sequence cut short by the end of the text ends the conversion before it.
        {"AB\xE2\x82", 10, L"AB"},
        // Four-byte sequences decode to one character.
        {"\xF0\x9F\x98\x80!", 10, std::wstring{wchar_t(0x1F600), L'!'}},
        // Invalid bytes: a stray continuation, a lead without its continuation, an overlong form.
        {"\x80x", 10, L"\xFFFDx"},
        {"\xE2\x41\x42", 10, L"\xFFFD\x41\x42"},
        {"\xC0\xAF", 10, L"\xFFFD\xFFFD"},
        {"", 10, L""},
    };
    for (const Case& c : cases)
    {
        wchar_t out[16];
        unsigned n = Utf8ToWide(c.source, out, c.capacity);
        EXPECT_EQ(std::wstring(out), c.expected) << c.source;
        EXPECT_EQ(n, c.expected.size());
        // The string form takes a leading ASCII run in one copy; it must end where the decoding would.
        if (c.capacity >= 10)
        {
            EXPECT_EQ(Utf8ToWideString(c.source), c.expected) << c.source;
        }
    }
    wchar_t out[4] = {L'x', 0};
    EXPECT_EQ(Utf8ToWide(nullptr, out, 4), 0u);
    EXPECT_EQ(out[0], 0);
}

TEST(Utf8ToWide, RoundTripsEveryPlane)
{
    std::wstring text = L"Ab\xE9\x20AC";
    text.push_back(wchar_t(0x10348));
    text.push_back(wchar_t(0x10FFFF));
    EXPECT_EQ(Utf8ToWideString(WideToUtf8String(text)), text);
}

TEST(Utf8NextChar, StepsOverWholeSequences)
{
    const char* text = "a\xC3\xA9\xF0\x9F\x98\x80";
    char seq[5];
    const char* p = Utf8NextChar(text, seq);
    EXPECT_EQ(Bytes(seq), "a");
    p = Utf8NextChar(p, seq);
    EXPECT_EQ(Bytes(seq), "\xC3\xA9");
    p = Utf8NextChar(p, seq);
    EXPECT_EQ(Bytes(seq), "\xF0\x9F\x98\x80");
    EXPECT_EQ(Utf8NextChar(p, seq), nullptr);
    EXPECT_EQ(Utf8NextChar(nullptr, seq), nullptr);
    EXPECT_EQ(Utf8NextChar("\xE2\x82", seq), nullptr);
}

TEST(Format, GrowsAndCutsSafely)
{
    std::string big(5000, 'x');
    EXPECT_EQ(Format("%s!", big.c_str()).size(), 5001u);
    std::wstring wbig(5000, L'y');
    EXPECT_EQ(Format(L"%ls!", wbig.c_str()).size(), 5001u);

    char small[6];
    FormatTo(small, sizeof(small), "%s", "abcdefgh");
    EXPECT_EQ(Bytes(small), "abcde");
    // A cut never leaves part of a UTF-8 sequence behind.
    FormatTo(small, sizeof(small), "%s", "abcd\xE2\x82\xAC");
    EXPECT_EQ(Bytes(small), "abcd");
    wchar_t wsmall[4];
    FormatTo(wsmall, 4, L"%ls", wbig.c_str());
    EXPECT_EQ(std::wstring(wsmall), L"yyy");
}
