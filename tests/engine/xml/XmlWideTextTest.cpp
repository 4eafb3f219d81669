#include <gtest/gtest.h>

#include <string>

#include "xml/XmlAccess.h"

TEST(XmlWideText, EmptyWideTextIsStored)
{
    TiXmlElement e("e");
    SetAttribute(&e, L"a", L"old");
    SetAttribute(&e, L"a", L"");
    EXPECT_STREQ(e.Attribute("a"), "");
    SetAttribute(&e, L"b", std::wstring());
    EXPECT_STREQ(e.Attribute("b"), "");

    TiXmlAttribute* a = FindAttribute(&e, "a");
    SetValue(a, L"x");
    SetValue(a, L"");
    EXPECT_STREQ(a->Value(), "");
    EXPECT_EQ(ValueUnicode(a), L"");

    TiXmlText text("before");
    SetValue(&text, L"");
    EXPECT_STREQ(text.Value(), "");
    EXPECT_EQ(ValueUnicode(&text), L"");

    // An attribute keeps its name when given an empty one: a nameless attribute would be written as broken XML.
    SetName(a, L"");
    EXPECT_STREQ(a->Name(), "a");
    SetName(a, std::wstring(L"\x0414"));
    EXPECT_STREQ(a->Name(), "\xD0\x94");
}

TEST(XmlWideText, WideTextAlwaysShowsTheCurrentValue)
{
    TiXmlElement e("e");
    SetAttribute(&e, L"\x0414name", L"v\x00E9");
    TiXmlAttribute* a = e.FirstAttribute();
    EXPECT_EQ(NameUnicode(a), L"\x0414name");
    EXPECT_EQ(NameUtf8(a), L"\x0414name");
    EXPECT_EQ(ValueUtf8(a), L"v\x00E9");
    a->SetName("");
    EXPECT_EQ(NameUnicode(a), L"");
    EXPECT_EQ(ValueUnicode(&e), L"e");
    e.SetValue("");
    EXPECT_EQ(ValueUtf8(&e), L"");
}

TEST(XmlWideText, LengthLimits)
{
    // A new attribute and an existing one keep the same 200 characters.
    const std::wstring text200(200, L'a');
    TiXmlElement e("e");
    SetAttribute(&e, L"new", text200);
    EXPECT_EQ(std::string(e.Attribute("new")).size(), 200u);
    SetAttribute(&e, L"new", L"short");
    SetAttribute(&e, L"new", text200);
    EXPECT_EQ(std::string(e.Attribute("new")).size(), 200u);
    TiXmlAttribute made = TiXmlAttributeW(std::wstring(150, L'n'), text200);
    EXPECT_EQ(made.NameTStr().size(), 150u);
    EXPECT_EQ(made.ValueStr().size(), 200u);

    // Stored wide text keeps at most 1999 bytes, cut before a character that does not fit whole.
    std::wstring longText(998, L'\x00E9'); // 1996 bytes
    longText += L"\x20AC";                 // 3 more: 1999
    longText += L"\x00E9";                 // would make 2001
    SetAttribute(&e, "long", longText);
    std::string stored = e.Attribute("long");
    EXPECT_EQ(stored.size(), 1999u);
    EXPECT_EQ(stored.substr(1996), "\xE2\x82\xAC");

    // Wide copies keep at most 1999 characters.
    e.SetAttribute("huge", std::string(3000, 'x'));
    EXPECT_EQ(ValueUnicode(FindAttribute(&e, "huge")).size(), 1999u);
    EXPECT_EQ(AttributeUpper(&e, L"HUGE")->size(), 1999u);
}

TEST(XmlWideText, TextOfAnElement)
{
    TiXmlDocument doc;
    doc.Parse("<r><a><!--c-->x</a><b><c/></b><d>\xC3\xA9t\xC3\xA9</d><e>  2.5 </e></r>");
    TiXmlElement* r = doc.RootElement();
    EXPECT_STREQ(GetText(FirstChildElement(r, "a")), "x");
    EXPECT_EQ(FirstChildElement(r, "a")->GetText(), nullptr); // TinyXML's own looks at the first child only
    EXPECT_STREQ(GetText(FirstChildElement(r, "b")), "");
    EXPECT_EQ(GetTextUnicode(FirstChildElement(r, "b")), L"");
    EXPECT_EQ(GetTextUnicode(FirstChildElement(r, "d")), L"\x00E9t\x00E9");
    EXPECT_EQ(GetTextUtf8(FirstChildElement(r, "a")), L"x");
    EXPECT_EQ(GetTextFloat(FirstChildElement(r, "e")), 2.5f);
    EXPECT_EQ(GetTextDouble(FirstChildElement(r, "e")), 2.5);
    EXPECT_EQ(GetTextInt(FirstChildElement(r, "e")), 2);
}

TEST(XmlWideText, WideNamedElementsAndNodeValues)
{
    TiXmlElement root = TiXmlElementW(L"\x0414root");
    EXPECT_STREQ(root.Value(), "\xD0\x94root");
    root.InsertEndChild(TiXmlElementW(std::wstring(L"child")));
    TiXmlElement* child = FirstChildElementUpper(&root, L"CHILD");
    ASSERT_NE(child, nullptr);
    SetValue(child, std::wstring(L"renamed\x00E9"));
    EXPECT_STREQ(child->Value(), "renamed\xC3\xA9");
    EXPECT_EQ(ValueUnicode(child), L"renamed\x00E9");
    EXPECT_EQ(TiXmlElementW(L"").ValueStr(), "");
}
