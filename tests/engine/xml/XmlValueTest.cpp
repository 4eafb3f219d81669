#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

#include "xml/XmlAccess.h"

namespace
{

// An element with one attribute "v" holding the text.
struct SValue
{
    explicit SValue(const std::string& text) : element("e")
    {
        element.SetAttribute("v", text);
        attribute = element.FirstAttribute();
    }
    TiXmlElement element;
    TiXmlAttribute* attribute;
};

} // namespace

TEST(XmlValue, LenientReadTable)
{
    struct Case
    {
        const char* text;
        uint32_t dword;
        long long longLong;
        int32_t integer;
        uint32_t color;
        bool notFalse; // BoolValue
        bool isTrue;   // typed bool read, GetTextBool
    };
    const Case cases[] = {
        {"0x10", 16, 16, 0, 0, true, false},
        {"16", 16, 16, 16, 16, true, false},
        {"0X10", 0, 0, 0, 0, true, false},
        {"-1", 0xFFFFFFFFu, -1, -1, 0xFFFFFFFFu, true, false},
        {"010", 10, 10, 10, 10, true, false},
        {"  +42xyz", 42, 42, 42, 42, true, false},
        {"0x1A", 26, 26, 0, 0, true, false},
        {"0xffffffff", 0xFFFFFFFFu, 0xFFFFFFFFll, 0, 0, true, false},
        {"0x1ffffffff", 0xFFFFFFFFu, 0x1FFFFFFFFll, 0, 0, true, false},
        // Decimal readings saturate: at the signed 32-bit limits for unsigned values, at the type's own otherwise.
        {"4294967295", 0x7FFFFFFFu, 4294967295ll, INT32_MAX, 0x7FFFFFFFu, true, false},
        {"-99999999999", 0x80000000u, -99999999999ll, INT32_MIN, 0x80000000u, true, false},
        {"99999999999999999999", 0x7FFFFFFFu, LLONG_MAX, INT32_MAX, 0x7FFFFFFFu, true, false},
        {"-9223372036854775808", 0x80000000u, LLONG_MIN, INT32_MIN, 0x80000000u, true, false},
        {"#FF8000", 0, 0, 0, 0xFF8000u, true, false},
        {"#ff8000c0", 0, 0, 0, 0xFF8000C0u, true, false},
        {"", 0, 0, 0, 0, true, false},
        {"yes", 0, 0, 0, 0, true, false},
        {"FALSE", 0, 0, 0, 0, false, false},
        {"0", 0, 0, 0, 0, false, false},
        {"True", 0, 0, 0, 0, true, true},
        {"1", 1, 1, 1, 1, true, true},
    };
    for (const Case& c : cases)
    {
        SValue v(c.text);
        EXPECT_EQ(DwordValue(v.attribute), c.dword) << c.text;
        EXPECT_EQ(LongLongValue(v.attribute), c.longLong) << c.text;
        EXPECT_EQ(IntValue(v.attribute), c.integer) << c.text;
        EXPECT_EQ(ColorValue(v.attribute), c.color) << c.text;
        EXPECT_EQ(BoolValue(v.attribute), c.notFalse) << c.text;

        // Typed reads through the element agree with the attribute's own, for narrow and wide names.
        uint32_t dword = 7;
        long long longLong = 7;
        int integer = 7;
        bool flag = !c.isTrue;
        EXPECT_STREQ(Attribute(&v.element, "v", &dword), c.text);
        EXPECT_EQ(*AttributeUpper(&v.element, L"V", &longLong), qorfile::XmlTextToWide(c.text));
        AttributeUpper(&v.element, std::string("V"), &integer);
        Attribute(&v.element, std::wstring(L"v"), &flag);
        EXPECT_EQ(dword, c.dword) << c.text;
        EXPECT_EQ(longLong, c.longLong) << c.text;
        EXPECT_EQ(integer, c.integer) << c.text;
        EXPECT_EQ(flag, c.isTrue) << c.text;

        // The same text as an element's text.
        TiXmlElement holder("t");
        holder.InsertEndChild(TiXmlText(c.text));
        EXPECT_EQ(GetTextDword(&holder), c.dword) << c.text;
        EXPECT_EQ(GetTextInt(&holder), c.integer) << c.text;
        EXPECT_EQ(GetTextBool(&holder), c.isTrue) << c.text;
    }
}

TEST(XmlValue, MissingAttributeReadsZero)
{
    TiXmlElement e("e");
    int i = 5;
    float f = 5;
    bool b = true;
    EXPECT_EQ(Attribute(&e, "x", &i), nullptr);
    EXPECT_FALSE(AttributeUpper(&e, L"x", &f).has_value());
    EXPECT_EQ(AttributeUpper(&e, "x", &b), nullptr);
    EXPECT_EQ(i, 0);
    EXPECT_EQ(f, 0.0f);
    EXPECT_FALSE(b);
    EXPECT_FALSE(BoolValue(FindAttribute(&e, "x")));
    EXPECT_EQ(GetTextBool(&e), false);
    EXPECT_STREQ(GetText(&e), "");
}

TEST(XmlValue, SingleAndDoublePrecision)
{
    SValue v("0.1");
    double typed = 0;
    double queried = 0;
    Attribute(&v.element, "v", &typed);
    EXPECT_EQ(typed, static_cast<double>(0.1f));
    EXPECT_EQ(DoubleValue(v.attribute), static_cast<double>(0.1f));
    EXPECT_EQ(QueryDoubleAttribute(&v.element, "v", &queried), TIXML_SUCCESS);
    EXPECT_EQ(queried, 0.1);
    float single = 0;
    EXPECT_EQ(QueryFloatAttributeUpper(&v.element, L"V", &single), TIXML_SUCCESS);
    EXPECT_EQ(single, 0.1f);
    EXPECT_EQ(QueryFloatValue(v.attribute, &single), TIXML_SUCCESS);
    EXPECT_EQ(FloatValue(v.attribute), 0.1f);
}

TEST(XmlValue, QueryTable)
{
    struct Case
    {
        const char* text;
        int intResult;
        int intValue;
        int dwordResult;
        uint32_t dwordValue;
        int longLongResult;
        long long longLongValue;
        int boolResult;
        bool boolValue;
    };
    // Values that do not scan leave the output at its marker (-5 / 0xDEAD / false).
    const Case cases[] = {
        {"010", 0, 10, 0, 8, 0, 10, 2, false},
        {"0x10", 0, 0, 0, 16, 0, 0, 2, false},
        {"0xFFFFFFFF", 0, 0, 0, 0xFFFFFFFFu, 0, 0, 2, false},
        {"-1", 0, -1, 0, 0xFFFFFFFFu, 0, -1, 2, false},
        {" 12abc", 0, 12, 0, 12, 0, 12, 2, false},
        {"9223372036854775807", 0, INT_MAX, 0, 0xFFFFFFFFu, 0, LLONG_MAX, 2, false},
        {"abc", 2, -5, 2, 0xDEAD, 2, -5, 2, false},
        {"", 2, -5, 2, 0xDEAD, 2, -5, 2, false},
        {"1", 0, 1, 0, 1, 0, 1, 0, true},
        {"TRUE", 2, -5, 2, 0xDEAD, 2, -5, 0, true},
        {"False", 2, -5, 2, 0xDEAD, 2, -5, 0, false},
        {"0", 0, 0, 0, 0, 0, 0, 0, false},
    };
    for (const Case& c : cases)
    {
        SValue v(c.text);
        int i = -5;
        uint32_t d = 0xDEAD;
        long long ll = -5;
        bool b = false;
        EXPECT_EQ(QueryIntAttribute(&v.element, "v", &i), c.intResult) << c.text;
        EXPECT_EQ(QueryDwordAttributeUpper(&v.element, L"V", &d), c.dwordResult) << c.text;
        EXPECT_EQ(QueryLongLongAttribute(&v.element, std::wstring(L"v"), &ll), c.longLongResult) << c.text;
        EXPECT_EQ(QueryBoolAttributeUpper(&v.element, "V", &b), c.boolResult) << c.text;
        EXPECT_EQ(i, c.intValue) << c.text;
        EXPECT_EQ(d, c.dwordValue) << c.text;
        EXPECT_EQ(ll, c.longLongValue) << c.text;
        EXPECT_EQ(b, c.boolValue) << c.text;

        uint32_t d2 = 0xDEAD;
        EXPECT_EQ(QueryDwordValue(v.attribute, &d2), c.dwordResult) << c.text;
        EXPECT_EQ(d2, c.dwordValue) << c.text;
        long ll2 = -5;
        EXPECT_EQ(QueryLongLongValue(v.attribute, &ll2), c.longLongResult) << c.text;
        EXPECT_EQ(ll2, c.longLongValue) << c.text;
    }

    // A missing attribute answers 1 and leaves the output alone; exact queries do not ignore case.
    SValue v("3");
    int i = -5;
    EXPECT_EQ(QueryIntAttribute(&v.element, "V", &i), TIXML_NO_ATTRIBUTE);
    EXPECT_EQ(QueryBoolAttribute(&v.element, "x", nullptr), TIXML_NO_ATTRIBUTE);
    EXPECT_EQ(i, -5);
    EXPECT_EQ(QueryIntAttributeUpper(&v.element, "V", &i), TIXML_SUCCESS);
    EXPECT_EQ(i, 3);
    EXPECT_EQ(QueryBoolValue(nullptr, nullptr), TIXML_NO_ATTRIBUTE);
}

TEST(XmlValue, WrittenForms)
{
    TiXmlElement e("e");
    SetAttribute(&e, "u", 255u);
    SetAttribute(&e, L"b", true);
    SetAttribute(&e, "b0", false);
    SetAttribute(&e, "i", -7);
    SetAttribute(&e, L"d", 0.5);
    SetAttribute(&e, "f", 1.25f);
    SetAttribute(&e, "ll", -9000000000ll);
    SetAttribute(&e, "l", static_cast<int64_t>(1) << 40);
    SetAttribute(&e, std::wstring(L"s"), "narrow");
    SetAttribute(&e, "w", L"\x00E9t\x00E9");
    SetAttribute(&e, "big", 1e300);
    const std::pair<const char*, std::string> expected[] = {
        {"u", "0xff"},         {"b", "1"},
        {"b0", "0"},           {"i", "-7"},
        {"d", "0.500000"},     {"f", "1.250000"},
        {"ll", "-9000000000"}, {"l", "1099511627776"},
        {"s", "narrow"},       {"w", "\xC3\xA9t\xC3\xA9"},
    };
    for (const auto& [name, text] : expected)
    {
        ASSERT_NE(e.Attribute(name), nullptr) << name;
        EXPECT_EQ(std::string(e.Attribute(name)), text) << name;
    }
    // Numbers are never cut to a fixed buffer.
    EXPECT_EQ(std::string(e.Attribute("big")).size(), 308u);
    EXPECT_EQ(DwordValue(FindAttribute(&e, "u")), 255u);

    // Setting an existing name replaces its value in place.
    SetAttribute(&e, L"u", 16u);
    EXPECT_STREQ(e.FirstAttribute()->Value(), "0x10");

    TiXmlAttribute* a = e.FirstAttribute();
    SetDwordValue(a, 0xFFFFFFFFu);
    EXPECT_STREQ(a->Value(), "-1");
    EXPECT_EQ(DwordValue(a), 0xFFFFFFFFu);
    SetLongLongValue(a, LLONG_MIN);
    EXPECT_STREQ(a->Value(), "-9223372036854775808");
    EXPECT_EQ(LongLongValue(a), LLONG_MIN);
    SetFloatValue(a, 0.1f);
    EXPECT_STREQ(a->Value(), "0.100000");
    SetBoolValue(a, true);
    EXPECT_STREQ(a->Value(), "true");
    SetBoolValue(a, false);
    EXPECT_STREQ(a->Value(), "false");
    SetColorValue(a, 0xFF00A0u);
    EXPECT_STREQ(a->Value(), "#FF00A0");
    EXPECT_EQ(ColorValue(a), 0xFF00A0u);
}
