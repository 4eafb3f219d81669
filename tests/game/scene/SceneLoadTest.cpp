// Scene loading: the object table and logic info from the scene XML, the binary cache (round trip, exact bytes,
// staleness, shipped copies, damaged files, failed writes) and the companion file names.

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "SceneLoadFixture.h"
#include "app/LoadProgress.h"
#include "files/BaseFile.h"
#include "scene/BaseBackFiles.h"
#include "support/StoppingLoadScreen.h"

namespace
{

using scenetest::CRecordingBack;
using scenetest::SCacheBytes;
using scenetest::SceneLoadTest;

bool Has(const std::string& log, const std::string& part)
{
    return log.find(part) != std::string::npos;
}

// Everything a cache keeps, to compare two loads.
std::wstring Tables(const CBaseBack& back)
{
    std::wstring out = back.m_sFileRender + L"|" + back.m_sFileTriangle + L"\n";
    for (const SBackObject& record : back.m_arObjects)
    {
        out += L"R " + record.m_sNameModel + L"/" + record.m_sTriangleModel + L" s" +
               std::to_wstring(record.m_bStaticModel) + L" m";
        for (int32_t mode : record.m_arModes)
        {
            out += std::to_wstring(mode) + L",";
        }
        out += L"\n";
    }
    for (const auto& [name, index] : back.m_mapModels)
    {
        out += L"M " + name + L"=" + std::to_wstring(index) + L"\n";
    }
    for (const auto& [name, index] : back.m_mapTriangles)
    {
        out += L"T " + name + L"=" + std::to_wstring(index) + L"\n";
    }
    for (const auto& [tag, entries] : back.m_mapInfo)
    {
        for (const SInfoObject& entry : entries)
        {
            out += L"I " + tag + L" " + entry.name + L" " + std::to_wstring(entry.ind) + L" " +
                   std::to_wstring(entry.ind_sel) + L"\n";
        }
    }
    for (const auto& [tag, entries] : back.m_mapInfoKusok)
    {
        for (const SInfoKusokObject& entry : entries)
        {
            out += L"K " + tag + L" " + entry.name;
            for (const SInfoKusok& piece : entry.pieces)
            {
                out += L" " + std::to_wstring(piece.num) + L":" + std::to_wstring(piece.ind) + L":" +
                       std::to_wstring(piece.ind_sel);
            }
            out += L" play" + std::to_wstring(entry.piecesInPlay.size()) + L"\n";
        }
    }
    return out;
}

bool Empty(const CBaseBack& back)
{
    return back.m_arObjects.empty() && back.m_mapModels.empty() && back.m_mapTriangles.empty() &&
           back.m_mapInfo.empty() && back.m_mapInfoKusok.empty();
}

// A scene with every kind of entry; its logic tags are given out of map order.
const char* const kObjects = "<Object NameModel=\"a\" TriangleModel=\"ta\" Modes=\"3,1,,3,7\"/>"
                             "<Object Modes=\"5\"/>"
                             "<object namemodel=\"b\" modes=\"x\"/>"
                             "<Object TriangleModel=\"tc\"/>"
                             "<Object NameModel=\"a\" TriangleModel=\"ta\"/>";
const char* const kInfo = "<push><Object Name=\"p\" ind=\"2\"/></push>"
                          "<find><Object Name=\"f\" ind=\"0\" ind_sel=\"1\"/>"
                          "<Object Name=\"k\"><Kusok ind=\"1\" num=\"4\"/><Kusok ind=\"3\" num=\"5\" ind_sel=\"0\"/>"
                          "</Object></find>";

} // namespace

TEST_F(SceneLoadTest, LoadBackTakesOneLoadingScreenStepAndStopsWhenItFails)
{
    WriteScene("scene.xml", kObjects, kInfo);
    struct Case
    {
        const char* what;
        const wchar_t* path;
        bool screen;
        bool stepResult;
        // Expected.
        bool loads;
        int steps;
    };
    const Case cases[] = {
        {"no loading screen", L"scene.xml", false, true, true, 0},
        {"step goes on", L"scene.xml", true, true, true, 1},
        // An aborted load gives up before the sound groups are made.
        {"step stops", L"scene.xml", true, false, false, 1},
        {"scene missing", L"missing.xml", true, true, false, 0},
    };
    for (const Case& c : cases)
    {
        auto* screen = c.screen ? new qortest::CStoppingLoadScreen(c.stepResult ? 0 : 1) : nullptr;
        g_pLoadProgress.reset(screen);
        CRecordingBack back;
        EXPECT_EQ(back.LoadBack(c.path, c.path, false), c.loads) << c.what;
        if (screen != nullptr)
        {
            EXPECT_EQ(screen->steps, c.steps) << c.what;
        }
        EXPECT_EQ(back.m_pFirstAmbient != nullptr, c.loads) << c.what;
        EXPECT_EQ(back.m_pManagedSounds != nullptr, c.loads) << c.what;
        g_pLoadProgress.reset();
    }
}

TEST_F(SceneLoadTest, SceneXmlGivesTheTableMapsAndLogicInfo)
{
    WriteScene("scene.xml", kObjects, kInfo);
    CRecordingBack back;
    ASSERT_TRUE(back.LoadBackFromXml(L"scene.xml", false));
    EXPECT_EQ(1, back.m_bXmlLoaded);
    // Records without names take no index; a repeated name keeps its first record in the maps.
    EXPECT_EQ(L"scene.mesh|pick.mesh\n"
              L"R a/ta s1 m3,1,7,\n"
              L"R b/ s1 m0,\n"
              L"R /tc s1 m\n"
              L"R a/ta s1 m\n"
              L"M a=0\nM b=1\n"
              L"T ta=0\nT tc=2\n"
              L"I find f 0 1\n"
              L"I push p 2 -1\n"
              L"K find k 4:1:-1 5:3:0 play0\n",
              Tables(back));
    EXPECT_FALSE(qortest::FileExists(UserCache("scene.dat")));
}

TEST_F(SceneLoadTest, BrokenSceneXmlsAndLogicEntriesAreLogged)
{
    struct SCase
    {
        const char* text;
        bool loads;
        const char* line;
    };
    const SCase cases[] = {
        {"<Other/>", false, "No find teg <Level> file xml"},
        {"<Level FileTriangle=\"t\"/>", false, "No find attribute FileRender"},
        {"<Level FileRender=\"r\"/>", false, "No find attribute FileTriangle"},
        {"<Level FileRender=\"r\" FileTriangle=\"t\"><RenderObject><Object NameModel=\"a\"/></RenderObject>"
         "<Info><find><Object Name=\"\" ind=\"0\"/></find></Info></Level>",
         true, "Empty name object. teg = find"},
        {"<Level FileRender=\"r\" FileTriangle=\"t\"><RenderObject><Object NameModel=\"a\"/></RenderObject>"
         "<Info><find><Object Name=\"k\"><Kusok num=\"1\"/></Object></find></Info></Level>",
         true, "No find attr <ind> prefix = find object = k"},
        {"<Level FileRender=\"r\" FileTriangle=\"t\"><RenderObject><Object NameModel=\"a\"/></RenderObject>"
         "<Info><find><Object Name=\"k\"><Kusok ind=\"0\"/></Object></find></Info></Level>",
         true, "No find attr <num> prefix = find object = k"},
        {"<Level FileRender=\"r\" FileTriangle=\"t\"><Info><find><Object Name=\"f\" ind=\"0\"/></find></Info>"
         "</Level>",
         true, ""},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.text);
        WriteData("broken.xml", c.text);
        CRecordingBack back;
        qortest::LogCapture log;
        const bool loaded = back.LoadBackFromXml(L"broken.xml", false);
        EXPECT_TRUE(Has(log.Text(), c.line));
        EXPECT_EQ(c.loads, loaded);
        EXPECT_TRUE(back.m_arObjects.size() <= 1 && back.m_mapInfo.empty() && back.m_mapInfoKusok.empty());
    }

    CRecordingBack back;
    qortest::LogCapture log;
    EXPECT_FALSE(back.LoadBackFromXml(L"missing.xml", true));
    EXPECT_TRUE(Has(log.Text(), "No find xml file missing.xml."));
}

TEST_F(SceneLoadTest, LogicIndicesOutsideTheTableAreDroppedFromXmlAndCache)
{
    WriteScene("scene.xml", "<Object NameModel=\"a\"/><Object NameModel=\"b\"/>",
               "<find><Object Name=\"far\" ind=\"2\"/><Object Name=\"neg\" ind=\"-1\"/>"
               "<Object Name=\"sel\" ind=\"1\" ind_sel=\"9\"/></find>"
               "<push><Object Name=\"k\"><Kusok ind=\"7\" num=\"1\"/><Kusok ind=\"0\" num=\"2\" ind_sel=\"-5\"/>"
               "</Object><Object Name=\"gone\"><Kusok ind=\"5\" num=\"1\"/></Object></push>");
    for (const char* source : {"xml", "cache"})
    {
        SCOPED_TRACE(source);
        CRecordingBack back;
        qortest::LogCapture log;
        ASSERT_TRUE(back.LoadBackFromXml(L"scene.xml", true));
        const std::string text = log.Text();
        if (std::string(source) == "xml")
        {
            EXPECT_TRUE(Has(text, "Object index 2 out of the object table. teg = find object = far"));
            EXPECT_TRUE(Has(text, "Object index 7 out of the object table. teg = push object = k"));
            EXPECT_TRUE(Has(text, "Object index 5 out of the object table. teg = push object = gone"));
        }
        EXPECT_EQ(L"scene.mesh|pick.mesh\nR a/ s1 m\nR b/ s1 m\nM a=0\nM b=1\n"
                  L"I find sel 1 -1\nK push k 2:0:-1 play0\n",
                  Tables(back));
    }

    // A cache written by hand with bad indices is checked the same way.
    const int64_t time = ModificationTime(dir / "data/scene.xml");
    SCacheBytes bytes;
    bytes.I64(time).I32(1).Str(L"r").Str(L"t").Str(L"a").Str(L"").I32(0);
    bytes.I32(1).Str(L"find").I32(2).Str(L"ok").I32(0).I32(3).Str(L"bad").I32(1).I32(-1);
    bytes.I32(0);
    ASSERT_TRUE(qortest::WriteFileBytes(UserCache("scene.dat"), bytes.Bytes()));
    CRecordingBack back;
    qortest::LogCapture log;
    ASSERT_TRUE(back.LoadBackFromBin(L"scene.xml", true));
    EXPECT_TRUE(Has(log.Text(), "Object index 1 out of the object table. teg = find object = bad"));
    EXPECT_EQ(L"r|t\nR a/ s1 m\nM a=0\nI find ok 0 -1\n", Tables(back));
}

TEST_F(SceneLoadTest, CacheRoundTripGivesTheTablesOfTheParse)
{
    WriteScene("levels/scene.xml", kObjects, kInfo);
    CRecordingBack parsed;
    ASSERT_TRUE(parsed.LoadBackFromXml(L"levels/scene.xml", true));
    const std::string cache = UserCache("levels/scene.dat");
    ASSERT_TRUE(qortest::FileExists(cache));

    // The XML is emptied with its time kept: only the cache can give the tables now.
    const int64_t time = ModificationTime(dir / "data/levels/scene.xml");
    WriteScene("levels/scene.xml", nullptr);
    Touch(dir / "data/levels/scene.xml", time);
    CRecordingBack cached;
    ASSERT_TRUE(cached.LoadBackFromXml(L"levels/scene.xml", true));
    EXPECT_EQ(Tables(parsed), Tables(cached));
}

TEST_F(SceneLoadTest, CacheBytesAreExactAndDecodeExactly)
{
    WriteScene("scene.xml", "<Object NameModel=\"a\" TriangleModel=\"ta\" Modes=\"3,1\"/><Object NameModel=\"b\"/>",
               "<push><Object Name=\"p\" ind=\"1\"/></push><find><Object Name=\"f\" ind=\"0\" ind_sel=\"1\"/>"
               "</find><hog><Object Name=\"k\"><Kusok ind=\"1\" num=\"4\"/></Object></hog>");
    const int64_t time = ModificationTime(dir / "data/scene.xml");
    SCacheBytes expected;
    expected.I64(time).I32(2).Str(L"scene.mesh").Str(L"pick.mesh");
    expected.Str(L"a").Str(L"ta").I32(2).I32(3).I32(1);
    expected.Str(L"b").Str(L"").I32(0);
    expected.I32(2).Str(L"find").I32(1).Str(L"f").I32(0).I32(1).Str(L"push").I32(1).Str(L"p").I32(1).I32(-1);
    expected.I32(1).Str(L"hog").I32(1).Str(L"k").I32(1).I32(4).I32(1).I32(-1);

    CRecordingBack back;
    ASSERT_TRUE(back.LoadBackFromXml(L"scene.xml", true));
    EXPECT_EQ(expected.Bytes(), qortest::ReadFileBytes(UserCache("scene.dat")));

    // The same bytes with other names decode field by field; a stored negative mode reads as 0, and a record
    // without names is skipped.
    SCacheBytes other;
    other.I64(time).I32(3).Str(L"R\u00e9nder").Str(L"T");
    other.Str(L"x").Str(L"").I32(2).I32(-4).I32(9);
    other.Str(L"").Str(L"").I32(1).I32(1);
    other.Str(L"y").Str(L"ty").I32(0);
    other.I32(0).I32(1).Str(L"mouse").I32(2).Str(L"none").I32(0).Str(L"m").I32(1).I32(5).I32(1).I32(-1).I32(9).I32(0)
        .I32(0);
    ASSERT_TRUE(qortest::WriteFileBytes(UserCache("scene.dat"), other.Bytes()));
    CRecordingBack decoded;
    ASSERT_TRUE(decoded.LoadBackFromXml(L"scene.xml", true));
    EXPECT_EQ(L"R\u00e9nder|T\nR x/ s1 m0,9,\nR y/ty s1 m\nM x=0\nM y=1\nT ty=1\nK mouse m 5:1:-1 play0\n",
              Tables(decoded));
}

TEST_F(SceneLoadTest, EmptyRenderListWritesCountZeroThenTheLogicBlock)
{
    WriteScene("scene.xml", "", "<find><Object Name=\"f\" ind=\"0\"/></find>");
    CRecordingBack back;
    qortest::LogCapture log;
    ASSERT_TRUE(back.LoadBackFromXml(L"scene.xml", true));
    // The entry's index has no record to point at.
    EXPECT_TRUE(Has(log.Text(), "teg = find object = f"));
    SCacheBytes expected;
    expected.I64(ModificationTime(dir / "data/scene.xml")).I32(0).I32(0).I32(0);
    EXPECT_EQ(expected.Bytes(), qortest::ReadFileBytes(UserCache("scene.dat")));
    CRecordingBack cached;
    ASSERT_TRUE(cached.LoadBackFromBin(L"scene.xml", true));
    EXPECT_TRUE(Empty(cached));
}

TEST_F(SceneLoadTest, CacheTimeWithinTwoSecondsIsKeptBeyondItIsStale)
{
    WriteScene("scene.xml", "<Object NameModel=\"a\"/>");
    CRecordingBack first;
    ASSERT_TRUE(first.LoadBackFromXml(L"scene.xml", true));
    const std::string cache = UserCache("scene.dat");
    const int64_t written = ModificationTime(dir / "data/scene.xml");

    Touch(dir / "data/scene.xml", written + 2);
    CRecordingBack kept;
    EXPECT_TRUE(kept.LoadBackFromBin(L"scene.xml", true));
    EXPECT_EQ(1u, kept.m_arObjects.size());

    Touch(dir / "data/scene.xml", written + 3);
    CRecordingBack stale;
    EXPECT_FALSE(stale.LoadBackFromBin(L"scene.xml", true));
    EXPECT_FALSE(qortest::FileExists(cache));
    // The parse that follows writes the cache again with the new time.
    ASSERT_TRUE(stale.LoadBackFromXml(L"scene.xml", true));
    SCacheBytes header;
    header.I64(written + 3);
    EXPECT_EQ(header.Bytes(), qortest::ReadFileBytes(cache).substr(0, 8));
}

// The stored time of a crafted cache, against the XML's: at either end of the range it is stale, never an overflow
// taken for a fresh cache.
TEST_F(SceneLoadTest, CraftedCacheTimesAreComparedWithoutOverflow)
{
    WriteScene("scene.xml", "<Object NameModel=\"a\"/>");
    const std::string cache = UserCache("scene.dat");
    const int64_t written = ModificationTime(dir / "data/scene.xml");
    const struct Case
    {
        const char* what;
        int64_t stored;
        bool kept;
    } cases[] = {
        {"two seconds before", written - 2, true},
        {"the smallest time", std::numeric_limits<int64_t>::min(), false},
        {"the largest time", std::numeric_limits<int64_t>::max(), false},
    };
    for (const Case& c : cases)
    {
        CRecordingBack parsed;
        ASSERT_TRUE(parsed.LoadBackFromXml(L"scene.xml", true)) << c.what;
        SCacheBytes head;
        head.I64(c.stored);
        std::string bytes = qortest::ReadFileBytes(cache);
        ASSERT_GE(bytes.size(), 8u) << c.what;
        ASSERT_TRUE(qortest::WriteFileBytes(cache, head.Bytes() + bytes.substr(8))) << c.what;
        CRecordingBack cached;
        EXPECT_EQ(cached.LoadBackFromBin(L"scene.xml", true), c.kept) << c.what;
        EXPECT_EQ(cached.m_arObjects.size(), c.kept ? 1u : 0u) << c.what;
        EXPECT_EQ(qortest::FileExists(cache), c.kept) << c.what;
    }
}

TEST_F(SceneLoadTest, ShippedCacheIsPreferredAndOnlyOneReadWithoutTheFlag)
{
    WriteScene("scene.xml", "<Object NameModel=\"fromxml\"/>");
    const int64_t time = ModificationTime(dir / "data/scene.xml");
    SCacheBytes shipped;
    shipped.I64(time).I32(1).Str(L"r").Str(L"t").Str(L"shipped").Str(L"").I32(0).I32(0).I32(0);
    SCacheBytes user;
    user.I64(time).I32(1).Str(L"r").Str(L"t").Str(L"user").Str(L"").I32(0).I32(0).I32(0);
    std::filesystem::create_directories(dir / "user/tempdata");
    ASSERT_TRUE(qortest::WriteFileBytes(UserCache("scene.dat"), user.Bytes()));

    // Without the flag: no user cache read, none written, the XML parsed.
    {
        CRecordingBack back;
        ASSERT_TRUE(back.LoadBackFromXml(L"scene.xml", false));
        EXPECT_EQ(1u, back.m_mapModels.count(L"fromxml"));
    }
    EXPECT_EQ(user.Bytes(), qortest::ReadFileBytes(UserCache("scene.dat")));

    WriteData("scene.dat", shipped.Bytes());
    for (bool flag : {false, true})
    {
        CRecordingBack back;
        ASSERT_TRUE(back.LoadBackFromXml(L"scene.xml", flag));
        EXPECT_EQ(1u, back.m_mapModels.count(L"shipped"));
    }

    // Without the flag the shipped copy is not checked against the XML's time; with it, it is.
    Touch(dir / "data/scene.xml", time + 100);
    {
        CRecordingBack back;
        ASSERT_TRUE(back.LoadBackFromXml(L"scene.xml", false));
        EXPECT_EQ(1u, back.m_mapModels.count(L"shipped"));
    }
    CRecordingBack checked;
    ASSERT_TRUE(checked.LoadBackFromXml(L"scene.xml", true));
    EXPECT_EQ(1u, checked.m_mapModels.count(L"fromxml"));
}

TEST_F(SceneLoadTest, DamagedCachesFailAreDeletedAndTheXmlIsParsed)
{
    WriteScene("scene.xml", "<Object NameModel=\"a\"/>", "<find><Object Name=\"f\" ind=\"0\"/></find>");
    const int64_t time = ModificationTime(dir / "data/scene.xml");
    auto head = [time]() {
        SCacheBytes bytes;
        bytes.I64(time);
        return bytes;
    };
    const std::string objects = "Fail to load objects from file";
    const std::string logic = "Fail to load logic info from file";
    struct SCase
    {
        const char* what;
        std::string bytes;
        std::string line;
    };
    std::vector<SCase> cases;
    cases.push_back({"shorter than the time", std::string("\x01\x02\x03", 3), objects});
    cases.push_back({"no object count", head().Bytes(), objects});
    cases.push_back({"negative string count", head().I32(1).I32(-1).Bytes(), objects});
    {
        // A name of 260 units is refused instead of cut, so the fields after it are never misread.
        SCacheBytes bytes = head();
        bytes.I32(1).Str(L"r").Str(L"t").Str(std::wstring(260, L'n')).Str(L"").I32(0).I32(0).I32(0);
        cases.push_back({"name of 260 units", bytes.Bytes(), objects});
    }
    cases.push_back({"huge record count, short file", head().I32(0x7FFFFFFF).Str(L"r").Str(L"t").Bytes(), objects});
    cases.push_back({"huge mode count", head().I32(1).Str(L"r").Str(L"t").Str(L"a").Str(L"").I32(0x7FFFFFFF)
                                             .Bytes(),
                     objects});
    cases.push_back({"no logic block", head().I32(1).Str(L"r").Str(L"t").Str(L"a").Str(L"").I32(0).Bytes(), logic});
    cases.push_back({"huge entry count", head().I32(0).I32(1).Str(L"find").I32(0x7FFFFFFF).Bytes(), logic});
    cases.push_back({"piece cut short", head().I32(0).I32(0).I32(1).Str(L"hog").I32(1).Str(L"k").I32(1).I32(1)
                                             .Bytes(),
                     logic});
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::filesystem::create_directories(dir / "user/tempdata");
        ASSERT_TRUE(qortest::WriteFileBytes(UserCache("scene.dat"), c.bytes));
        CRecordingBack back;
        back.AddRecord(L"old");
        back.m_mapInfo[L"old"].push_back(SInfoObject{L"old", 0, -1});
        qortest::LogCapture log;
        EXPECT_FALSE(back.LoadBackFromBin(L"scene.xml", true));
        EXPECT_TRUE(Has(log.Text(), c.line));
        EXPECT_TRUE(Empty(back));
        EXPECT_FALSE(qortest::FileExists(UserCache("scene.dat")));

        ASSERT_TRUE(qortest::WriteFileBytes(UserCache("scene.dat"), c.bytes));
        CRecordingBack healed;
        ASSERT_TRUE(healed.LoadBackFromXml(L"scene.xml", true));
        EXPECT_EQ(L"scene.mesh|pick.mesh\nR a/ s1 m\nM a=0\nI find f 0 -1\n", Tables(healed));
    }
}

TEST_F(SceneLoadTest, FailedWritesKeepThePreviousCache)
{
    WriteScene("scene.xml", "<Object NameModel=\"a\"/>");
    CRecordingBack first;
    ASSERT_TRUE(first.LoadBackFromXml(L"scene.xml", true));
    const std::string before = qortest::ReadFileBytes(UserCache("scene.dat"));

    // A name the reader could not give back is never written.
    CRecordingBack back;
    back.AddRecord(std::wstring(300, L'n'));
    qortest::LogCapture log;
    EXPECT_FALSE(back.SaveBackToBin(L"scene.xml"));
    EXPECT_TRUE(Has(log.Text(), "Save objects to"));
    EXPECT_EQ(before, qortest::ReadFileBytes(UserCache("scene.dat")));

    // A null file is refused by each block operation.
    qortest::LogCapture nullLog;
    EXPECT_FALSE(back.SaveObjectsToBin(nullptr));
    EXPECT_FALSE(back.SaveLogicInfoToBin(nullptr));
    EXPECT_FALSE(back.LoadObjectsFromBin(nullptr));
    EXPECT_FALSE(back.LoadLogicInfoFromBin(nullptr));
    EXPECT_TRUE(Has(nullLog.Text(), "CBaseBack. Null pointer to binary file!!!"));
}

TEST_F(SceneLoadTest, UserCacheStaysInsideTempdata)
{
    WriteScene("scene.xml", "<Object NameModel=\"a\"/>");
    std::filesystem::create_directories(dir / "user/tempdata/sub");
    CRecordingBack back;
    back.AddRecord(L"a");
    qortest::LogCapture log;
    EXPECT_FALSE(back.SaveBackToBin(L"sub/../../scene.xml"));
    EXPECT_FALSE(back.LoadBackFromBin(L"sub/../../scene.xml", true));
    const std::string text = log.Text();
    EXPECT_TRUE(Has(text, "No binary file for a name that leaves its folder - sub/../../scene.xml")) << text;
    EXPECT_FALSE(std::filesystem::exists(dir / "user/scene.dat"));

    // An absolute XML path keeps only its file name below "tempdata".
    CRecordingBack absolute;
    ASSERT_TRUE(absolute.LoadBackFromXml(dir.Wide("data/scene.xml"), true));
    EXPECT_TRUE(qortest::FileExists(UserCache("scene.dat")));

    // Without a save root there is no user cache and writing it is no failure.
    qorfile::CGlobalResourcesManagerGetInstance()->SetRootSavePath(L"");
    EXPECT_TRUE(back.SaveBackToBin(L"other.xml"));
}

TEST(SceneFileNames, SuffixesGoAtTheLastDotOfTheFileName)
{
    struct SCase
    {
        const wchar_t* path;
        const wchar_t* anim;
        const wchar_t* cache;
    };
    const SCase cases[] = {
        {L"levels\\e8back_5.xml", L"levels\\e8back_5_anim.xml", L"levels\\e8back_5.dat"},
        {L"a.b/scene.v2.xml", L"a.b/scene.v2_anim.xml", L"a.b/scene.v2.dat"},
        {L"lev.els\\scene", L"lev.els\\scene_anim", L"lev.els\\scene.dat"},
        {L"scene", L"scene_anim", L"scene.dat"},
    };
    for (const SCase& c : cases)
    {
        EXPECT_EQ(c.anim, SceneSiblingName(c.path, L"_anim", false));
        EXPECT_EQ(c.cache, SceneSiblingName(c.path, L".dat", true));
    }
}

namespace
{

// A scene class that stores one more field after the object block, as scene classes may.
class CExtendedBack : public CRecordingBack
{
public:
    bool SaveObjectsToBin(const FilePtr& file) override
    {
        const int32_t extra = 777;
        return CRecordingBack::SaveObjectsToBin(file) && file->Write(&extra, 4, 1) == 1;
    }
    bool LoadObjectsFromBin(const FilePtr& file) override
    {
        return CRecordingBack::LoadObjectsFromBin(file) && file->Read(&extra, 4, 1) == 1;
    }
    int32_t extra = 0;
};

} // namespace

TEST_F(SceneLoadTest, BlocksLeaveTheFileWhereTheirFieldsEnd)
{
    WriteScene("scene.xml", "<Object NameModel=\"a\"/>", "<find><Object Name=\"f\" ind=\"0\"/></find>");
    CExtendedBack writer;
    ASSERT_TRUE(writer.LoadBackFromXml(L"scene.xml", true));
    CExtendedBack reader;
    ASSERT_TRUE(reader.LoadBackFromBin(L"scene.xml", true));
    EXPECT_EQ(777, reader.extra);
    EXPECT_EQ(Tables(writer), Tables(reader));
}
