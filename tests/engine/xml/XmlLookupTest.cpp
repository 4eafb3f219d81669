#include <gtest/gtest.h>

#include <string>

#include "xml/XmlAccess.h"

namespace
{

// Parses text into a document the test owns.
struct SDoc
{
    explicit SDoc(const char* text)
    {
        doc.Parse(text);
        EXPECT_FALSE(doc.Error()) << doc.ErrorDesc();
    }
    TiXmlDocument doc;
};

std::string NameOf(const TiXmlNode* node)
{
    return node ? node->ValueStr() : std::string("<null>");
}

} // namespace

TEST(XmlLookup, UpperMatchesAsciiCaseOnly)
{
    // "É" is C3 89 and "é" C3 A9; Cyrillic "Д" is D0 94 and "д" D0 B4: bytes outside A-Z must match as they are.
    SDoc d("<root><!--texts--><TEXTS n='1'/><Texts n='2'/><texts n='3'/>"
           "<\xC3\x89t\xC3\xA9 n='4'/><\xD0\x94om n='5'/></root>");
    TiXmlElement* root = d.doc.RootElement();

    struct Case
    {
        const char* name;
        const char* firstN; // null: no match
    };
    const Case cases[] = {
        {"texts", "1"},
        {"TeXtS", "1"},
        {"\xC3\x89t\xC3\xA9", "4"},
        {"\xC3\x89T\xC3\xA9", "4"},
        {"\xC3\xA9t\xC3\xA9", nullptr},
        {"\xD0\x94OM", "5"},
        {"\xD0\xB4om", nullptr},
        {"text", nullptr},
        {"textss", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases)
    {
        const TiXmlElement* e = FirstChildElementUpper(root, c.name);
        if (c.firstN)
        {
            ASSERT_NE(e, nullptr) << c.name;
            EXPECT_STREQ(e->Attribute("n"), c.firstN) << c.name;
        }
        else
        {
            EXPECT_EQ(e, nullptr) << c.name;
        }
    }

    // The same names given as wide text.
    EXPECT_STREQ(FirstChildElementUpper(root, L"TEXTS")->Attribute("n"), "1");
    EXPECT_STREQ(FirstChildElementUpper(root, std::wstring(L"\x00C9T\x00E9"))->Attribute("n"), "4");
    EXPECT_EQ(FirstChildElementUpper(root, L"\x00E9t\x00E9"), nullptr);

    // Exact lookups tell the cases apart.
    EXPECT_STREQ(FirstChildElement(root, "Texts")->Attribute("n"), "2");
    EXPECT_STREQ(FirstChildElement(root, L"texts")->Attribute("n"), "3");
    EXPECT_EQ(FirstChildElement(root, "TEXTs"), nullptr);
}

TEST(XmlLookup, ElementLookupsSkipCommentsAndTexts)
{
    SDoc d("<root><!--item-->text<item n='1'/><!--ITEM--><other/><ITEM n='2'/><Item n='3'/></root>");
    TiXmlElement* root = d.doc.RootElement();

    // Plain node lookups see the comment; element lookups pass over it.
    EXPECT_NE(FirstChildUpper(root, "item")->ToComment(), nullptr);
    const TiXmlElement* first = FirstChildElementUpper(root, "item");
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->Attribute("n"), "1");
    EXPECT_STREQ(NextSiblingElementUpper(first, "Item")->Attribute("n"), "2");
    EXPECT_EQ(NextSibling(first, "ITEM")->ToComment() != nullptr, true);

    std::string seen;
    for (TiXmlElement* e = nullptr; (e = IterateChildrenElementUpper(root, "ITEM", e));)
    {
        seen += e->Attribute("n");
    }
    EXPECT_EQ(seen, "123");

    seen.clear();
    for (const TiXmlElement* e = nullptr; (e = IterateChildrenElement(root, L"Item", e));)
    {
        seen += e->Attribute("n");
    }
    EXPECT_EQ(seen, "3");

    seen.clear();
    for (TiXmlElement* e = nullptr; (e = IterateChildrenElement(root, e));)
    {
        seen += e->Value();
        seen += ',';
    }
    EXPECT_EQ(seen, "item,other,ITEM,Item,");

    // Node iteration by name counts the comments too.
    int nodes = 0;
    for (const TiXmlNode* n = nullptr; (n = IterateChildrenUpper(root, "item", n));)
    {
        ++nodes;
    }
    EXPECT_EQ(nodes, 5);
}

TEST(XmlLookup, BackwardLookups)
{
    SDoc d("<root><a n='1'/><b/><A n='2'/><c/><a n='3'/><!--a--></root>");
    TiXmlElement* root = d.doc.RootElement();
    EXPECT_NE(LastChild(root, "a")->ToComment(), nullptr);
    const TiXmlNode* c = FirstChild(root, "c");
    EXPECT_STREQ(PreviousSibling(c, "a")->ToElement()->Attribute("n"), "1");
    EXPECT_STREQ(PreviousSiblingUpper(c, L"a")->ToElement()->Attribute("n"), "2");
    EXPECT_STREQ(NextSiblingUpper(c, "A")->ToElement()->Attribute("n"), "3");
    EXPECT_EQ(LastChildUpper(root, "B"), FirstChild(root, "b"));
    EXPECT_EQ(PreviousSibling(FirstChild(root, "a"), "a"), nullptr);
}

TEST(XmlLookup, LongWideNamesAreNotCut)
{
    // A name cut to a shorter length must not find the element that carries the shorter name.
    const std::string shortName(98, 'n');
    const std::string longName(150, 'n');
    TiXmlElement root("root");
    root.InsertEndChild(TiXmlElement(shortName));
    EXPECT_EQ(FirstChildElementUpper(&root, std::wstring(150, L'n')), nullptr);
    root.InsertEndChild(TiXmlElement(longName));
    const TiXmlElement* found = FirstChildElementUpper(&root, std::wstring(150, L'N'));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->ValueStr(), longName);
}

TEST(XmlLookup, NullNodesAndNamesFindNothing)
{
    SDoc d("<root><a x='1'/></root>");
    EXPECT_EQ(FirstChildElementUpper(FirstChildElementUpper(&d.doc, "missing"), "a"), nullptr);
    EXPECT_EQ(FirstChildElementUpper(d.doc.RootElement(), static_cast<const char*>(nullptr)), nullptr);
    EXPECT_EQ(FirstChild(static_cast<TiXmlNode*>(nullptr), L"a"), nullptr);
    EXPECT_EQ(IterateChildrenElement(static_cast<TiXmlNode*>(nullptr), nullptr), nullptr);
    EXPECT_EQ(AttributeUpper(static_cast<TiXmlElement*>(nullptr), "x"), nullptr);
    EXPECT_EQ(GetTextInt(nullptr), 0);
    EXPECT_EQ(NameOf(FirstChildElementUpper(&d.doc, L"ROOT")), "root");
}

TEST(XmlLookup, AttributeLookupsAndRemoval)
{
    SDoc d("<e Name='one' nAme2='two' name='three'/>");
    TiXmlElement* e = d.doc.RootElement();

    EXPECT_STREQ(AttributeUpper(e, "NAME"), "one");
    EXPECT_STREQ(Attribute(e, "name"), "three");
    EXPECT_EQ(Attribute(e, "NAME"), nullptr);
    EXPECT_EQ(AttributeUpper(e, std::string("name2")), std::string("two"));
    EXPECT_EQ(AttributeUpper(e, L"NAME2").value_or(L"?"), L"two");
    EXPECT_FALSE(Attribute(e, L"missing").has_value());
    EXPECT_EQ(FindAttributeUpper(e, L"name"), e->FirstAttribute());
    EXPECT_EQ(FindAttribute(e, std::wstring(L"name")), e->LastAttribute());

    TiXmlAttributeSet set;
    EXPECT_EQ(FindUpper(&set, "x"), nullptr);

    RemoveAttributeUpper(e, "nobody");
    RemoveAttributeUpper(e, L"NAME");
    EXPECT_STREQ(e->FirstAttribute()->Name(), "nAme2");
    EXPECT_STREQ(AttributeUpper(e, "name"), "three");
    RemoveAttribute(e, L"NAME2");
    EXPECT_NE(FindAttribute(e, "nAme2"), nullptr);
    RemoveAttribute(e, L"nAme2");
    EXPECT_EQ(FindAttributeUpper(e, "name2"), nullptr);
    EXPECT_STREQ(e->FirstAttribute()->Name(), "name");
    EXPECT_EQ(e->FirstAttribute()->Next(), nullptr);
}
