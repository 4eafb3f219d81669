#include <gtest/gtest.h>

#include <string>

#include "xml/XmlAccess.h"

using namespace qorfile;

namespace
{

std::string Packed(const std::string& plain)
{
    return PackXmlText(plain);
}

bool Load(TiXmlDocument& doc, const std::string& bytes)
{
    return ParseXmlFileData(&doc, bytes.data(), bytes.size());
}

const char kGoldenSource[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
                             "<!-- settings -->\r\n"
                             "<config name=\"main\" quote='say \"hi\"' amp=\"a&amp;b&lt;c\">\r\n"
                             "  <empty/>\r\n"
                             "  <text>one &amp; two</text>\r\n"
                             "  <mixed>before<b>bold</b>after</mixed>\r\n"
                             "  <data><![CDATA[raw <stuff>]]></data>\r\n"
                             "  <!DOCTYPE thing>\r\n"
                             "  <nested><inner x=\"1\"><leaf/></inner></nested>\r\n"
                             "</config>\r\n";

const char kGoldenLayout[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\n"
                             "<!-- settings -->\n"
                             "<config name=\"main\" quote='say &quot;hi&quot;' amp=\"a&amp;b&lt;c\">\n"
                             "    <empty />\n"
                             "    <text>one &amp; two</text>\n"
                             "    <mixed>before\n"
                             "        <b>bold</b>after\n"
                             "    </mixed>\n"
                             "    <data>\n"
                             "        <![CDATA[raw <stuff>]]>\n"
                             "</data>\n"
                             "    <!DOCTYPE thing>\n"
                             "    <nested>\n"
                             "        <inner x=\"1\">\n"
                             "            <leaf />\n"
                             "        </inner>\n"
                             "    </nested>\n"
                             "</config>\n";

} // namespace

TEST(XmlFileText, ParserTextTable)
{
    struct Case
    {
        const char* what;
        std::string bytes;
        std::string text;
    };
    const Case cases[] = {
        {"plain", "<a/>", "<a/>"},
        {"plain line ends", "<a>\r\n1\r2\n3\r</a>", "<a>\n1\n2\n3\n</a>"},
        {"packed", Packed("<a>x</a>"), "<a>x</a>"},
        {"packed line ends", Packed("<a>\r\n1\r\r\n2</a>\r"), "<a>\n1\n\n2</a>\n"},
        {"prefix alone is plain", "qor_pack", "qor_pack"},
        {"prefix and one byte is packed", std::string("qor_pack") + char(~'x'), "x"},
        {"prefix differs in case", "QOR_PACK<a/>", "QOR_PACK<a/>"},
        {"zero byte ends the text", std::string("<a/>\0<b/>", 9), "<a/>"},
        {"packed zero ends the text", Packed(std::string("<a/>\0<b/>", 9)), "<a/>"},
        // A byte 0xFF of the plain text is stored as zero in the packed form and must not end it.
        {"packed 0xFF byte", Packed("<a>\xFF</a>"), "<a>\xFF</a>"},
        {"empty", "", ""},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(XmlParserText(c.bytes.data(), c.bytes.size()), c.text) << c.what;
    }
    EXPECT_TRUE(IsPackedXml("qor_pack!", 9));
    EXPECT_FALSE(IsPackedXml("qor_pack", 8));
    EXPECT_EQ(Packed("AB"), std::string("qor_pack") + char(0xBE) + char(0xBD));
}

TEST(XmlFileText, LoadResults)
{
    TiXmlDocument doc;
    // The prefix alone is parsed as plain text, which is no XML.
    EXPECT_FALSE(Load(doc, "qor_pack"));
    EXPECT_TRUE(doc.Error());
    EXPECT_EQ(XmlErrorId(&doc), XML_ERROR_DOCUMENT_EMPTY);
    EXPECT_STREQ(XmlErrorDesc(&doc), "Error document empty.");

    // A good load clears the earlier error.
    EXPECT_TRUE(Load(doc, Packed("<a>\r\n<b/></a>")));
    EXPECT_FALSE(doc.Error());
    EXPECT_EQ(XmlErrorId(&doc), XML_ERROR_NONE);
    EXPECT_NE(FirstChildElementUpper(doc.RootElement(), "B"), nullptr);

    // Loading again replaces the whole tree; a failed load leaves it empty.
    EXPECT_TRUE(Load(doc, "<c/>"));
    EXPECT_STREQ(doc.RootElement()->Value(), "c");
    EXPECT_EQ(doc.RootElement()->NextSibling(), nullptr);
    EXPECT_FALSE(Load(doc, "<d><e></d>"));
    EXPECT_EQ(XmlErrorId(&doc), XML_ERROR_READING_END_TAG);
    EXPECT_STREQ(XmlErrorDesc(&doc), "Error reading end tag.");
    EXPECT_GT(doc.ErrorRow(), 0);
    doc.Clear();
    EXPECT_TRUE(Load(doc, "<c/>"));

    // An empty file fails without an error of its own, and still empties the document.
    EXPECT_FALSE(Load(doc, ""));
    EXPECT_FALSE(doc.Error());
    EXPECT_EQ(doc.FirstChild(), nullptr);

    // A zero byte ends the text: what follows it is never parsed.
    EXPECT_TRUE(Load(doc, std::string("<a/>\0<<<", 8)));
}

TEST(XmlFileText, TextEndingInsideASequenceIsNeverReadPast)
{
    // TinyXML steps over a UTF-8 sequence by the length its lead byte announces. The caller's room after the text
    // holds markup here: a parse that stepped past the text's end would find it.
    const std::string texts[] = {
        "\xEF\xBB\xBF<a>\xF0",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xE0",
        "\xEF\xBB\xBF<a>\r\n\r\n\r\n\xF0",     // folding leaves the last unfolded bytes behind the text
        Packed("\xEF\xBB\xBF<a>x\xF0"),
    };
    for (const std::string& text : texts)
    {
        std::string room;
        while (room.size() < kXmlParserPadding)
        {
            room += "<b/>";
        }
        room.resize(kXmlParserPadding);
        std::string buffer = text + room;
        TiXmlDocument doc;
        ParseXmlFileDataInPlace(&doc, buffer.data(), text.size());
        EXPECT_EQ(XmlFileBytes(&doc, false).find("<b"), std::string::npos) << text;
    }
}

TEST(XmlFileText, ErrorNumbersFollowTheEngineList)
{
    struct Case
    {
        const char* text;
        int error;
    };
    const Case cases[] = {
        {"<a>", XML_ERROR_READING_ELEMENT_VALUE},
        {"<a></b>", XML_ERROR_READING_END_TAG},
        {"<a><![CDATA[x</a>", XML_ERROR_READING_ELEMENT_VALUE},
        {"<a b></a>", XML_ERROR_READING_ATTRIBUTES},
        {"<a b=\"1\" b=\"2\"/>", XML_ERROR_PARSING_ELEMENT},
        {"x", XML_ERROR_DOCUMENT_EMPTY},
    };
    for (const Case& c : cases)
    {
        TiXmlDocument doc;
        doc.Parse(c.text);
        EXPECT_EQ(XmlErrorId(&doc), c.error) << c.text;
        EXPECT_STREQ(XmlErrorDesc(&doc), XmlErrorText(c.error)) << c.text;
    }
    EXPECT_STREQ(XmlErrorText(XML_ERROR_OUT_OF_MEMORY), "Memory allocation failed.");
    EXPECT_STREQ(XmlErrorText(XML_ERROR_EMBEDDED_NULL), "Error null (0) or unexpected EOF found in input stream.");
    EXPECT_STREQ(XmlErrorText(99), "Error");
}

TEST(XmlFileText, RecordedErrorsKeepTheFirst)
{
    TiXmlDocument doc;
    RecordXmlError(&doc, XML_ERROR_OUT_OF_MEMORY);
    EXPECT_TRUE(doc.Error());
    EXPECT_EQ(XmlErrorId(&doc), XML_ERROR_OUT_OF_MEMORY);
    EXPECT_STREQ(doc.ErrorDesc(), "Memory allocation failed.");
    EXPECT_EQ(doc.ErrorRow(), 0); // row -1
    EXPECT_EQ(doc.ErrorCol(), 0);
    RecordXmlError(&doc, XML_ERROR_OPENING_FILE);
    EXPECT_EQ(XmlErrorId(&doc), XML_ERROR_OUT_OF_MEMORY);

    doc.ClearError();
    RecordXmlError(&doc, XML_ERROR_OPENING_FILE);
    EXPECT_EQ(XmlErrorId(&doc), XML_ERROR_OPENING_FILE);
    EXPECT_EQ(doc.ErrorId(), TiXmlBase::TIXML_ERROR_OPENING_FILE);
    EXPECT_STREQ(XmlErrorDesc(&doc), "Failed to open file");

    // A parse that starts clears what was recorded.
    doc.Parse("<ok/>");
    EXPECT_FALSE(doc.Error());
}

TEST(XmlFileText, PrintLayoutGolden)
{
    TiXmlDocument doc;
    ASSERT_TRUE(Load(doc, kGoldenSource)) << doc.ErrorDesc();
    EXPECT_EQ(XmlFileBytes(&doc, false), kGoldenLayout);
    std::string attribute;
    PrintXml(doc.RootElement()->FirstAttribute()->Next(), attribute);
    EXPECT_EQ(attribute, "quote='say &quot;hi&quot;'");
    EXPECT_EQ(PrintXml(FirstChildElement(doc.RootElement(), "nested"), 2), "        <nested>\n"
                                                                           "            <inner x=\"1\">\n"
                                                                           "                <leaf />\n"
                                                                           "            </inner>\n"
                                                                           "        </nested>");
    // The layout is the one TinyXML itself prints.
    char* printed = nullptr;
    size_t size = 0;
    FILE* memory = open_memstream(&printed, &size);
    doc.Print(memory, 0);
    std::fclose(memory);
    EXPECT_EQ(std::string(printed, size), kGoldenLayout);
    std::free(printed);
}

TEST(XmlFileText, SavedBytesLoadBackEqual)
{
    const std::string bom = "\xEF\xBB\xBF";
    for (const std::string& source : {std::string(kGoldenSource), bom + "<r a='\xC3\xA9'>x&#x41;&amp;#x41;</r>"})
    {
        TiXmlDocument doc;
        ASSERT_TRUE(Load(doc, source));
        const std::string plain = XmlFileBytes(&doc, false);
        const std::string packed = XmlFileBytes(&doc, true);
        EXPECT_EQ(packed, PackXmlText(plain));
        for (const std::string& saved : {plain, packed})
        {
            TiXmlDocument again;
            ASSERT_TRUE(Load(again, saved));
            EXPECT_EQ(XmlFileBytes(&again, false), plain);
            EXPECT_EQ(XmlHasByteOrderMark(&again), XmlHasByteOrderMark(&doc));
        }
    }

    // A document read with a byte-order mark is saved with one; text that looks like a character reference is
    // written so that it reads back as the same text.
    TiXmlDocument doc;
    ASSERT_TRUE(Load(doc, bom + "<r>x&amp;#x41;</r>"));
    EXPECT_TRUE(XmlHasByteOrderMark(&doc));
    EXPECT_STREQ(GetText(doc.RootElement()), "x&#x41;");
    EXPECT_EQ(XmlFileBytes(&doc, false), bom + "<r>x&amp;#x41;</r>\n");
    TiXmlDocument noMark;
    ASSERT_TRUE(Load(noMark, "<r/>"));
    EXPECT_FALSE(XmlHasByteOrderMark(&noMark));
    EXPECT_EQ(XmlFileBytes(&noMark, false), "<r />\n");
    EXPECT_EQ(XmlFileBytes(nullptr, true), "");
}
