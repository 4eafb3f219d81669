// Seeds of the XML target: the demo game's settings file, small documents with every kind of node and value the
// typed readers take, a byte-order mark, CR LF line ends, and the packed form of each (made by the engine's own
// packer), and deep nesting: at the nesting bound and one past it, far past it as a cut file, and deep text the
// parser does not nest (in a comment, CDATA and a value), and end tags the parser reads as text (inside a
// reference, after a UTF-8 lead byte).
#include <string>

#include "support/FuzzSupport.h"
#include "support/SeedWriter.h"
#include "support/TempDir.h"
#include "support/XmlText.h"
#include "xml/XmlFileText.h"
#include "xml/XmlNesting.h"

void qorfuzz::MakeSeeds(CSeedWriter& seeds)
{
    const std::pair<const char*, std::string> documents[] = {
        {"values", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                   "<Config Int=\"-12\" Dword=\"0x1A\" Long=\"9223372036854775807\" Float=\"1.5e3\" Color=\"#FF00FF80\""
                   " Bool=\"TRUE\" Octal=\"017\" Text=\"a &amp; b &lt;c&gt; &#x263A;\">\n"
                   "  <Item Name=\"one\" Value=\"1\"/>\n  <item name=\"two\" value='say \"2\"'/>\n"
                   "  <Text>caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80</Text>\n</Config>\n"},
        {"nodes", "<!-- comment --><Root><![CDATA[raw <text>]]><?pi data?><!DOCTYPE x><A><B><C/></B></A></Root>"},
        {"bom-crlf", "\xef\xbb\xbf<Root>\r\n  <A x=\"1\"/>\r\n\r<B/>\r\n</Root>\r\n"},
        {"broken", "<Root><A x=\"1></Root>"},
    };
    seeds.Add("deep-at-bound", qortest::NestedXml(qorfile::kXmlMaxNesting, "<a x='1'>", "</a>"));
    seeds.Add("deep-past-bound", qortest::NestedXml(qorfile::kXmlMaxNesting + 1, "<a>", "</a>"));
    seeds.Add("deep-cut", "<Config>" + qortest::NestedXml(20000, "<a>", ""));
    seeds.Add("deep-not-nested", "<a><!--" + qortest::NestedXml(1000, "<b>", "</b>") + "--><![CDATA[" +
                                     qortest::NestedXml(1000, "<c>", "</c>") + "]]><d v=\"" +
                                     qortest::NestedXml(1000, "<e>", "") + "\"/>&#</a>#;<f/></a>");
    seeds.Add("deep-utf8-lead", "\xef\xbb\xbf" + qortest::NestedXml(300, "<a x=\"\xe0\"/><b/>\">", "</a>"));
    // Text that hides an end tag from a reader that does not step as the parser does, so the parser nests deeper.
    seeds.Add("reference-over-end-tag", "<a>&#</a>#;<b><c/></b></a>");
    seeds.Add("utf8-lead-over-end-tag", "\xef\xbb\xbf<a>\xe0</a><b><c/></b></a>");
    for (const auto& [name, text] : documents)
    {
        seeds.Add(name, text);
        seeds.Add(std::string(name) + "-packed", qorfile::PackXmlText(text));
    }
    seeds.Add("demo-settings",
              qortest::ReadFileBytes(std::string(SourceDir()) + "/data/data/xml/BaseSettings_WinClassic.xml"));
}
