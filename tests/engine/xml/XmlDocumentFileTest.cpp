#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/DebugLog.h"
#include "files/BaseGlobalFilesManager.h"
#include "files/CacheFilesOpenWriteToBuffer.h"
#include "resources/BaseResourcesManager.h"
#include "support/FileRights.h"
#include "support/TempDir.h"
#include "xml/XmlAccess.h"

using namespace qorfile;
using qortest::CWithoutRootFileRights;
using qortest::ReadFileBytes;
using qortest::WriteFileBytes;
using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStdout;

namespace
{

const char kSource[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n"
                       "<!-- user settings -->\r\n"
                       "<Settings Version=\"3\" Title='Caf\xC3\xA9 \"A\"'>\r\n"
                       "  <Sound volume=\"0.5\" mute=\"false\"/>\r\n"
                       "  <Name>a &amp; b</Name>\r\n"
                       "  <List><Item id=\"1\"/><Item id=\"2\">two</Item></List>\r\n"
                       "</Settings>\r\n";

// What every save of kSource writes: the engine's print layout, LF line ends.
const char kSavedLayout[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
                            "<!-- user settings -->\n"
                            "<Settings Version=\"3\" Title='Caf\xC3\xA9 &quot;A&quot;'>\n"
                            "    <Sound volume=\"0.5\" mute=\"false\" />\n"
                            "    <Name>a &amp; b</Name>\n"
                            "    <List>\n"
                            "        <Item id=\"1\" />\n"
                            "        <Item id=\"2\">two</Item>\n"
                            "    </List>\n"
                            "</Settings>\n";

// A data folder pushed as the resources manager's root, so documents load by the names their data uses.
class XmlDocumentFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qorcore::InitAllDebugSystemForConsole();
        std::filesystem::create_directories(dir / "data/xml");
        ASSERT_TRUE(CGlobalResourcesManagerGetInstance()->PushFolderResources(Engine("data").c_str(), 0x0FFFFFFF));
    }
    void TearDown() override
    {
        GlobalResourcesManagerDestroy();
        GlobalFilesManagerDestroy();
        GlobalCacheFilesOpenWriteToBufferDestroy();
        qorcore::DestroyGlobalDebugLogs();
    }
    // An absolute engine-form path ('\' separators) below the temporary folder.
    std::wstring Engine(const std::string& relative) const
    {
        std::wstring path = dir.Wide(relative);
        for (wchar_t& c : path)
        {
            c = c == L'/' ? L'\\' : c;
        }
        return path;
    }
    // Names of the entries of a folder, to see that a failed save leaves no temporary file behind.
    std::size_t EntriesIn(const std::string& relative) const
    {
        std::size_t count = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir / relative))
        {
            ++count;
        }
        return count;
    }

    qortest::TempDir dir;
};

// Everything written by a save, read back as a document, printed again.
std::string Reloaded(const std::wstring& name)
{
    TiXmlDocumentW doc;
    EXPECT_TRUE(doc.LoadFile(name)) << doc.ErrorDesc();
    return XmlFileBytes(&doc, false);
}

// Makes every write past `bytes` of any file fail for the process (a full disk), for as long as it lives.
class CFileSizeLimit
{
public:
    explicit CFileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~CFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

} // namespace

TEST_F(XmlDocumentFile, LoadTable)
{
    const std::string bom = "\xEF\xBB\xBF";
    std::string deep;
    for (int i = 0; i < 100000; ++i)
    {
        deep += "<r>";
    }
    struct Case
    {
        const char* what;
        std::string bytes;
        bool exists; // false: no file at all
        bool loads;
        int error;
        const char* rootText; // the text of the root element after a good load
    };
    const Case cases[] = {
        {"plain, CR LF and lone CR", "<r><![CDATA[a\r\nb\rc]]></r>", true, true, XML_ERROR_NONE, "a\nb\nc"},
        {"packed", PackXmlText("<r>packed</r>"), true, true, XML_ERROR_NONE, "packed"},
        {"prefix alone is plain text", "qor_pack", true, false, XML_ERROR_DOCUMENT_EMPTY, nullptr},
        // The one byte unpacks to "<", which TinyXML reads as an empty unknown node, without an error.
        {"prefix and one byte is packed", "qor_pack" + std::string(1, char(~'<')), true, true, XML_ERROR_NONE, nullptr},
        {"zero byte ends the text", std::string("<r>z</r>\0<<<", 12), true, true, XML_ERROR_NONE, "z"},
        {"packed zero byte ends the text", PackXmlText(std::string("<r>z</r>\0<<<", 12)), true, true, XML_ERROR_NONE,
         "z"},
        {"byte-order mark", bom + "<r>m</r>", true, true, XML_ERROR_NONE, "m"},
        // The parser steps over a UTF-8 sequence by its lead byte: text that ends inside one must not let it
        // read past the engine's buffer (the address sanitizer sees it), also where folding shortened the text.
        {"ends inside a sequence after a mark", bom + "<r>\xF0", true, false, XML_ERROR_READING_ELEMENT_VALUE, nullptr},
        {"ends inside a sequence after folding", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<r>\r\n\r\n\xE0",
         true, false, XML_ERROR_READING_ELEMENT_VALUE, nullptr},
        {"broken", "<r><i></r>", true, false, XML_ERROR_READING_END_TAG, nullptr},
        {"nested past the bound: refused unparsed", deep, true, false, XML_ERROR_NESTED_TOO_DEEP, nullptr},
        {"empty file: false, no error", "", true, false, XML_ERROR_NONE, nullptr},
        {"missing file", "", false, false, XML_ERROR_OPENING_FILE, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(dir / "data/xml/case.xml");
        if (c.exists)
        {
            WriteFileBytes(dir / "data/xml/case.xml", c.bytes);
        }
        // A document that held a tree and an error before: a load replaces both.
        TiXmlDocument doc;
        doc.Parse("<old/>");
        CaptureStdout();
        // The name as data writes it: '\' separators, another letter case, found through the root.
        const bool loaded = LoadFile(doc, L"XML\\Case.XML");
        EXPECT_EQ(GetCapturedStdout(), "") << "a load never logs";
        EXPECT_EQ(loaded, c.loads);
        EXPECT_EQ(XmlErrorId(&doc), c.error) << doc.ErrorDesc();
        EXPECT_EQ(doc.Error(), c.error != XML_ERROR_NONE);
        if (!c.loads)
        {
            EXPECT_EQ(doc.FirstChild(), nullptr) << "a failed load leaves the document empty";
        }
        if (!c.rootText)
        {
            EXPECT_EQ(doc.RootElement(), nullptr);
        }
        else
        {
            ASSERT_NE(doc.RootElement(), nullptr);
            EXPECT_STREQ(doc.RootElement()->GetText(), c.rootText);
            EXPECT_EQ(doc.RootElement()->NextSibling(), nullptr);
        }
        // The parser records the mark as soon as it reads it, also when the text then fails.
        EXPECT_EQ(XmlHasByteOrderMark(&doc), c.bytes.starts_with(bom));
    }

    // A packed file with CR LF pairs loads as its plain form with LF line ends.
    WriteFileBytes(dir / "data/xml/packed.xml", PackXmlText("<r>\r\n<i/><![CDATA[x\r\ny]]></r>\r\n"));
    WriteFileBytes(dir / "data/xml/plain.xml", "<r>\n<i/><![CDATA[x\ny]]></r>\n");
    TiXmlDocument packed;
    TiXmlDocument plain;
    ASSERT_TRUE(LoadFile(packed, "xml/packed.xml"));
    ASSERT_TRUE(LoadFile(plain, "xml/plain.xml"));
    EXPECT_EQ(XmlFileBytes(&packed, false), XmlFileBytes(&plain, false));

    // A missing file's error has no location; an earlier error is kept (the first error wins).
    TiXmlDocument doc;
    EXPECT_FALSE(LoadFile(doc, "xml\\missing.xml"));
    EXPECT_STREQ(doc.ErrorDesc(), "Failed to open file");
    EXPECT_EQ(doc.ErrorRow(), 0);
    WriteFileBytes(dir / "data/xml/broken.xml", "<r>");
    doc.ClearError();
    EXPECT_FALSE(LoadFile(doc, "xml\\broken.xml"));
    EXPECT_FALSE(LoadFile(doc, "xml\\missing.xml"));
    EXPECT_EQ(XmlErrorId(&doc), XML_ERROR_READING_ELEMENT_VALUE);
}

TEST_F(XmlDocumentFile, NamesStoredAndTriedInTurn)
{
    WriteFileBytes(dir / "data/xml/a.xml", "<a/>");
    WriteFileBytes(dir / "data/xml/w\xC3\xA9.xml", "<w/>");
    const std::wstring wide = L"xml\\w\xE9.xml";
    auto rootName = [](const TiXmlDocument& doc) { return doc.RootElement() ? doc.RootElement()->ValueStr() : ""; };

    // Built on a wide name: the stored wide name loads, the narrow one stays empty.
    TiXmlDocumentW byWide(wide);
    EXPECT_TRUE(byWide.LoadFile()) << byWide.ErrorDesc();
    EXPECT_EQ(rootName(byWide), "w");
    EXPECT_STREQ(byWide.Value(), "");
    EXPECT_EQ(byWide.TabSize(), 4);

    // Each named load stores its own kind of name and leaves the other.
    EXPECT_TRUE(byWide.LoadFile("xml\\a.xml"));
    EXPECT_STREQ(byWide.Value(), "xml\\a.xml");
    EXPECT_EQ(byWide.FileNameW(), wide);
    // The narrow name goes first; when it fails the wide one is tried.
    EXPECT_TRUE(byWide.LoadFile());
    EXPECT_EQ(rootName(byWide), "a");
    byWide.SetValue("xml\\gone.xml");
    EXPECT_TRUE(byWide.LoadFile());
    EXPECT_EQ(rootName(byWide), "w");
    EXPECT_FALSE(byWide.Error());
    EXPECT_TRUE(byWide.LoadFile(std::wstring(L"xml\\A.xml")));
    EXPECT_EQ(byWide.FileNameW(), L"xml\\A.xml");

    // No names, or only names that do not load: false.
    TiXmlDocumentW none;
    EXPECT_FALSE(none.LoadFile());
    TiXmlDocumentW bothGone(L"xml\\gone2.xml");
    bothGone.SetValue("xml\\gone.xml");
    EXPECT_FALSE(bothGone.LoadFile());
    EXPECT_EQ(XmlErrorId(&bothGone), XML_ERROR_OPENING_FILE);

    // A plain TinyXML document keeps its narrow name (its value); a wide name has no place in it.
    TiXmlDocument plain("xml\\a.xml");
    EXPECT_TRUE(LoadFile(plain));
    EXPECT_TRUE(LoadFile(plain, wide));
    EXPECT_STREQ(plain.Value(), "xml\\a.xml");
    EXPECT_FALSE(LoadFile(plain, static_cast<const char*>(nullptr)));
    EXPECT_FALSE(LoadFile(plain, L""));
}

TEST_F(XmlDocumentFile, SaveAndLoadBackByEveryRoute)
{
    TiXmlDocument source;
    ASSERT_TRUE(ParseXmlFileData(&source, kSource, sizeof(kSource) - 1));
    struct Case
    {
        const char* what;
        bool pack;
        bool buffered;
        bool bypassCache;
    };
    const Case cases[] = {
        {"files manager", false, false, true},       {"files manager, packed", true, false, true},
        {"write-to-buffer file", false, true, true}, {"write-to-buffer file, packed", true, true, true},
        {"write cache", false, true, false},         {"write cache, packed", true, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string path = dir / "out/saved.xml";
        std::filesystem::create_directories(dir / "out");
        WriteFileBytes(path, "old");
        const std::wstring name = Engine("out/Saved.xml"); // resolved without regard to case
        const std::string expected = c.pack ? PackXmlText(kSavedLayout) : std::string(kSavedLayout);

        ASSERT_TRUE(SaveFile(source, name, c.pack, c.buffered, c.bypassCache));
        if (!c.bypassCache)
        {
            // The write cache holds the file until it is erased from it (or its Update runs).
            EXPECT_EQ(ReadFileBytes(path), "old");
            CGlobalCacheFilesOpenWriteToBufferGetInstance()->EraseFileFromCache(name.c_str());
        }
        EXPECT_EQ(ReadFileBytes(path), expected);
        EXPECT_EQ(EntriesIn("out"), 1u);
        EXPECT_EQ(Reloaded(name), kSavedLayout);
    }

    // A packed save of a document read with a byte-order mark keeps the mark inside the packed form, and a
    // document saved by its stored wide name loads back equal.
    TiXmlDocumentW marked;
    WriteFileBytes(dir / "data/xml/marked.xml", "\xEF\xBB\xBF<m a=\"1\">x</m>");
    ASSERT_TRUE(marked.LoadFile(L"xml\\marked.xml"));
    const std::wstring accented = Engine("out") + L"\\m\xE9.xml";
    marked.SetFileNameW(accented);
    ASSERT_TRUE(marked.SaveFile(true));
    EXPECT_EQ(ReadFileBytes(dir / "out/m\xC3\xA9.xml"), PackXmlText("\xEF\xBB\xBF<m a=\"1\">x</m>\n"));
    TiXmlDocumentW again(accented);
    ASSERT_TRUE(again.LoadFile());
    EXPECT_TRUE(XmlHasByteOrderMark(&again));
    EXPECT_EQ(XmlFileBytes(&again, false), XmlFileBytes(&marked, false));

    // A file that a root holds is replaced where it is, by the name data uses.
    ASSERT_TRUE(again.SaveFile("xml\\MARKED.xml"));
    EXPECT_EQ(ReadFileBytes(dir / "data/xml/marked.xml"), "\xEF\xBB\xBF<m a=\"1\">x</m>\n");
}

TEST_F(XmlDocumentFile, FailedWritesKeepTheOldFile)
{
    // A document of about 100 KB, so that a write limit can fail the save and still leave room for the log.
    TiXmlDocumentW doc;
    ASSERT_TRUE(ParseXmlFileData(&doc, kSource, sizeof(kSource) - 1));
    for (int i = 0; i < 2000; ++i)
    {
        doc.RootElement()->InsertEndChild(TiXmlElement("Padding"))->ToElement()->SetAttribute("index", i);
    }
    std::filesystem::create_directories(dir / "out");
    const std::string path = dir / "out/keep.xml";
    WriteFileBytes(path, "old");
    const std::wstring name = Engine("out/keep.xml");

    // Nothing to write to.
    EXPECT_FALSE(doc.SaveFile(L""));
    EXPECT_FALSE(doc.SaveFile(static_cast<const char*>(nullptr)));
    EXPECT_FALSE(doc.SaveFile()) << "no stored names";
    EXPECT_FALSE(doc.SaveFile(Engine("out/../out/keep.xml"))) << "a name that climbs out is refused";
    EXPECT_FALSE(doc.SaveFile(Engine("missing-folder/x.xml")));

    // A write that fails part way (a full disk): every route that writes at once reports it, and the old file
    // stays.
    for (bool buffered : {false, true})
    {
        for (bool pack : {false, true})
        {
            SCOPED_TRACE(std::string(buffered ? "buffered" : "direct") + (pack ? ", packed" : ""));
            CaptureStdout();
            bool saved = true;
            {
                CFileSizeLimit limit(8192);
                saved = doc.SaveFile(name, pack, buffered, true);
            }
            const std::string log = GetCapturedStdout();
            EXPECT_FALSE(saved);
            EXPECT_NE(log.find("Write failed"), std::string::npos) << log;
            EXPECT_EQ(ReadFileBytes(path), "old");
            EXPECT_EQ(EntriesIn("out"), 1u);
        }
    }
    EXPECT_TRUE(doc.SaveFile(name));
    EXPECT_EQ(ReadFileBytes(path), XmlFileBytes(&doc, false));
}

TEST_F(XmlDocumentFile, SaveIntoReadOnlyFolder)
{
    TiXmlDocumentW doc;
    ASSERT_TRUE(ParseXmlFileData(&doc, kSource, sizeof(kSource) - 1));
    std::filesystem::create_directories(dir / "out");
    std::filesystem::create_directories(dir / "open");
    const std::string path = dir / "out/keep.xml";
    WriteFileBytes(path, "old");
    ::chmod(dir.Path().c_str(), 0755);
    ::chmod((dir / "open").c_str(), 0777);
    ::chmod((dir / "out").c_str(), 0555);
    {
        CWithoutRootFileRights rights;
        if (!rights.Usable())
        {
            GTEST_SKIP() << "file rights can't be dropped here";
        }
        for (bool pack : {false, true})
        {
            EXPECT_FALSE(doc.SaveFile(path, pack));
            EXPECT_FALSE(doc.SaveFile(path, pack, true, true));
        }
        EXPECT_EQ(ReadFileBytes(path), "old");
        EXPECT_EQ(EntriesIn("out"), 1u);

        // With stored names, a narrow name that fails to save hands over to the wide name.
        doc.SetValue(path);
        doc.SetFileNameW(Engine("open/writable.xml"));
        EXPECT_TRUE(doc.SaveFile());
    }
    ::chmod((dir / "out").c_str(), 0755);
    EXPECT_EQ(ReadFileBytes(dir / "open/writable.xml"), kSavedLayout);
    EXPECT_EQ(ReadFileBytes(path), "old");
}

TEST_F(XmlDocumentFile, PrintIntoAnEngineFile)
{
    TiXmlDocument doc;
    ASSERT_TRUE(ParseXmlFileData(&doc, kSource, sizeof(kSource) - 1));
    const TiXmlElement* list = FirstChildElementUpper(doc.RootElement(), "LIST");
    ASSERT_NE(list, nullptr);

    CBaseGlobalFilesManager* manager = CGlobalFilesManagerGetInstance();
    const std::wstring name = Engine("printed.txt");
    auto file = manager->Open(name.c_str(), FILE_OPEN_WRITE | FILE_OPEN_TEXT, 0x0FFFFFFF);
    ASSERT_TRUE(file);
    EXPECT_TRUE(Print(list, file, 1));
    EXPECT_TRUE(Print(doc.RootElement()->FirstAttribute()->Next(), file, 0));
    EXPECT_EQ(manager->Close(file, false), 0);
    EXPECT_EQ(ReadFileBytes(dir / "printed.txt"), "    <List>\n"
                                                  "        <Item id=\"1\" />\n"
                                                  "        <Item id=\"2\">two</Item>\n"
                                                  "    </List>"
                                                  "Title='Caf\xC3\xA9 &quot;A&quot;'");

    // An empty file pointer gets nothing.
    std::shared_ptr<CBaseFile> none;
    EXPECT_FALSE(Print(&doc, none, 0));
    EXPECT_FALSE(Print(doc.RootElement()->FirstAttribute(), none, 0));
}
