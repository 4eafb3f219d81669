#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "support/XmlText.h"
#include "xml/XmlAccess.h"
#include "xml/XmlNesting.h"

using namespace qorfile;

namespace
{

// The text as the engine hands it to the parser: a zero and the padding after it.
std::string Padded(const std::string& text)
{
    return text + std::string(kXmlParserPadding + 1, '\0');
}

size_t Scanned(const std::string& text, TiXmlEncoding encoding = TIXML_DEFAULT_ENCODING)
{
    return XmlNestingDepth(Padded(text).c_str(), encoding);
}

// How deep the tree TinyXML builds nests its elements: its recursion reached that deep, since it links every
// element it started, also where it then stopped with an error.
size_t TreeDepth(const TiXmlNode* node)
{
    size_t deepest = 0;
    for (const TiXmlNode* child = node->FirstChild(); child != nullptr; child = child->NextSibling())
    {
        if (child->ToElement() != nullptr)
        {
            deepest = std::max(deepest, 1 + TreeDepth(child));
        }
    }
    return deepest;
}

size_t ParsedDepth(const std::string& text, TiXmlEncoding encoding = TIXML_DEFAULT_ENCODING)
{
    TiXmlDocument document;
    const std::string padded = Padded(text);
    document.Parse(padded.c_str(), nullptr, encoding);
    return TreeDepth(&document);
}

using qortest::NestedXml;

} // namespace

// The scan counts what the parser nests, and nothing it reads as a comment, CDATA, a value, markup or a reference.
TEST(XmlNesting, DepthAsTheParserNests)
{
    const std::string bom = "\xEF\xBB\xBF";
    const std::string utf8 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    struct Case
    {
        const char* what;
        std::string text;
        size_t depth;
    };
    const Case cases[] = {
        {"nothing", "", 0},
        {"text only", "just text", 0},
        {"lone element", "<a/>", 1},
        {"three levels", "<a><b x='1'><c/></b>text</a>", 3},
        {"siblings do not add up", "<a><b/><b/><b><c/></b><b/></a>", 3},
        {"second root starts again", "<a><b/></a><c/>", 2},
        {"end tag with spaces", "<a><b></b  ></a>", 2},
        {"comment", "<a><!-- <b><c><d> --></a>", 1},
        {"comment before the root", "<!-- <b><c> --><a/>", 1},
        {"CDATA", "<a><![CDATA[<b><c><d>]]></a>", 1},
        {"attribute values", "<a x=\"<b><c>\" y='/>'><b/></a>", 2},
        {"unquoted value ends at a slash", "<a x=1/><b/>", 1},
        {"declaration value holding '>'", "<?xml version=\"1>\"?><a><b/></a>", 2},
        {"markup up to its '>'", "<!DOCTYPE x><?pi?><a><b/></a>", 2},
        {"markup ends at its first '>'", "<?pi <b>?><a/>", 0},
        {"a closing tag at the top is markup", "</a><a><b/></a>", 2},
        // A character reference reaches its ';' whatever lies between: here the "</a>" is text.
        {"reference over an end tag", "<a>&#</a>#;<b/></a>", 2},
        {"hex reference over an end tag", "<a x=\"&#x\">x;\"><b/></a>", 2},
        {"unknown reference", "<a>&nbsp;<b/></a>", 2},
        {"bad reference stops the parse", "<a>&#1a;<b/></a>", 1},
        // In UTF-8 a lead byte takes the bytes after it unchecked: here the quote and "/>" are in the value.
        {"lead byte over a quote, UTF-8", bom + "<a x=\"\xE0\"/><b/>\"><c/></a>", 2},
        {"lead byte over a quote, declared", utf8 + "<a x=\"\xE0\"/><b/>\"><c/></a>", 2},
        {"lead byte is one byte without UTF-8", "<a x=\"\xE0\"/><b/>\"><c/></a>", 1},
        {"lead byte over a '<' in text", bom + "<a>\xE0<b><c/></a>", 2},
        {"end tag of another name stops", "<a><b></a><c><d/></c></b></a>", 2},
        {"end tag name is exact", "<a><b></B><c/></b></a>", 2},
        {"element name chars", "<a.b-c:d_e><f/></a.b-c:d_e>", 2},
        {"broken start tag stops", "<a x><b/></a>", 1},
        {"an attribute named twice stops", "<a x='1' y='2' x='3'><b/></a>", 1},
        {"open to the end", "<a><b><c>", 3},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Scanned(c.text), c.depth) << c.what;
        EXPECT_EQ(ParsedDepth(c.text), c.depth) << c.what << ": the parser itself";
    }
    // The caller's encoding holds as it does for the parser.
    const std::string leadOverQuote = "<a x=\"\xE0\"/><b/>\"><c/></a>";
    EXPECT_EQ(Scanned(leadOverQuote, TIXML_ENCODING_UTF8), 2u);
    EXPECT_EQ(ParsedDepth(leadOverQuote, TIXML_ENCODING_UTF8), 2u);
    EXPECT_EQ(Scanned(bom + leadOverQuote, TIXML_ENCODING_LEGACY), 0u) << "a mark the parser does not skip";
}

// Random texts of the pieces the parser tells apart: the scan agrees with the depth of the tree the parser builds.
TEST(XmlNesting, AgreesWithTheParserOnRandomTexts)
{
    const char* const pieces[] = {
        "<a>",       "</a>",
        "<b ",       "<c/>",
        "</b>",      "x='",
        "'",         "y=\"",
        "\"",        "/>",
        ">",         " ",
        "<!--",      "-->",
        "<![CDATA[", "]]>",
        "&#",        "#;",
        "&#x",       "x;",
        "&amp;",     "\xE0",
        "\xF0",      "text",
        "<!x",       "<?xml encoding='UTF-8'?>",
        "<?xml?>",   "=",
        "z",         "\xEF\xBB\xBF",
        "</",        "<",
        "\t",        "<?xml encoding='latin1'?>",
        "\xC3",      "\xF4",
        "\xBF",      "\n",
        "&#59;",     "&lt;",
        "<a x='1'>", "</a >",
        "<_",        "<1",
        "&",         ";",
        "<?",        "?>",
        "<b>",       "</b >",
        "\xEF\xBF",  "\xBE",
        "y=\"1\"",
    };
    std::mt19937 random(191);
    std::uniform_int_distribution<size_t> pick(0, std::size(pieces) - 1);
    std::uniform_int_distribution<int> length(1, 60);
    for (int round = 0; round < 20000; ++round)
    {
        std::string text;
        for (int i = length(random); i > 0; --i)
        {
            text += pieces[pick(random)];
        }
        ASSERT_EQ(Scanned(text), ParsedDepth(text)) << text;
    }
}

TEST(XmlNesting, TheBoundOnLoads)
{
    struct Case
    {
        const char* what;
        std::string text;
        bool loads;
    };
    const Case cases[] = {
        {"at the bound", NestedXml(kXmlMaxNesting), true},
        {"one past the bound", NestedXml(kXmlMaxNesting + 1), false},
        {"at the bound with an empty element innermost", NestedXml(kXmlMaxNesting - 1, "<a><b/>", "</a>"), true},
        {"past the bound with an empty element innermost", NestedXml(kXmlMaxNesting, "<a><b/>", "</a>"), false},
        {"deep inside a comment", "<a><!--" + NestedXml(100000) + "--></a>", true},
        {"deep inside CDATA", "<a><![CDATA[" + NestedXml(100000) + "]]></a>", true},
        {"deep inside a value", "<a x=\"" + NestedXml(100000) + "\"/>", true},
        {"the crash's own file", "<Config>" + NestedXml(100000, "<a>", "") + "</Config>", false},
        {"open to the end, far past", NestedXml(1000000, "<a>", ""), false},
        {"two roots, each at the bound", NestedXml(kXmlMaxNesting) + NestedXml(kXmlMaxNesting), true},
    };
    for (const Case& c : cases)
    {
        // A document that held a tree and an error: a refused text leaves it empty with the nesting's error only.
        TiXmlDocument document;
        document.Parse("<old>");
        const bool loaded = ParseXmlFileData(&document, c.text.data(), c.text.size());
        EXPECT_EQ(loaded, c.loads) << c.what;
        if (c.loads)
        {
            EXPECT_FALSE(document.Error()) << c.what << ": " << document.ErrorDesc();
            continue;
        }
        EXPECT_EQ(XmlErrorId(&document), XML_ERROR_NESTED_TOO_DEEP) << c.what << ": " << document.ErrorDesc();
        EXPECT_STREQ(document.ErrorDesc(), "Error: elements nested too deep.") << c.what;
        EXPECT_EQ(document.FirstChild(), nullptr) << c.what;
    }
}
