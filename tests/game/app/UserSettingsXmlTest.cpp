#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "app/AppGlobals.h"
#include "app/UserSettingsXml.h"
#include "game/app/AppConfigSamples.h"
#include "core/DebugLog.h"
#include "files/BaseGlobalFilesManager.h"
#include "render/RenderSystemWinClassic.h"
#include "resources/BaseResourcesManager.h"
#include "support/FileRights.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using qortest::FileExists;
using qortest::ReadFileBytes;

namespace
{
// A render system whose screen stands upright.
class CPortraitRenderSystem : public qorcore::CRenderSystemWinClassic
{
public:
    uint32_t GetScreenOrientation() override { return 2; }
};

class UserSettings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qorcore::InitAllDebugSystemForConsole();
        std::filesystem::create_directories(dir / "user");
        g_sUserSettingsPath = dir.Wide("user/gameini.xml");
        DesktopWidth = 1920;
        DesktopHeight = 1080;
    }
    void TearDown() override
    {
        ::chmod((dir / "user").c_str(), 0755);
        g_sUserSettingsPath.clear();
        qorcore::GlobalRenderSystemDestroy();
        qorfile::GlobalResourcesManagerDestroy();
        qorfile::GlobalFilesManagerDestroy();
        qorfile::GlobalCacheFilesOpenWriteToBufferDestroy();
        qorcore::DestroyGlobalDebugLogs();
    }
    void WriteSettings(const std::string& xml) { ASSERT_TRUE(qortest::WriteFileBytes(Path(), xml)); }
    std::string Path() const { return dir / "user/gameini.xml"; }

    qortest::TempDir dir;
};
} // namespace

TEST_F(UserSettings, NoFileGivesDefaultsUntilSomethingIsSaved)
{
    {
        CUserSettingsXml settings;
        EXPECT_EQ(settings.GetInt(L"Video", L"Width", 640), 640);
        EXPECT_FLOAT_EQ(settings.GetGameFloat(L"SoundVolume", 0.8f), 0.8f);
        wchar_t name[200] = {L'x'};
        settings.GetPlayerName(name);
        EXPECT_EQ(std::wstring(name), L"");
    }
    EXPECT_FALSE(FileExists(Path()));

    CUserSettingsXml settings;
    settings.SetString(L"Game", L"PlayerName", L"Anna", true);
    EXPECT_EQ(ReadFileBytes(Path()), "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
                                     "<Config>\n"
                                     "    <Game>\n"
                                     "        <PlayerName Value=\"Anna\" />\n"
                                     "    </Game>\n"
                                     "</Config>\n");
}

TEST_F(UserSettings, ValuesReadWithoutRegardToCaseAndWrittenInTheirForms)
{
    WriteSettings("<Config><video><WIDTH value=\"1024\"/><Height Value=\"tall\"/><Depth Value=\"\"/></video>"
                  "<GAME><SoundVolume Value=\"0.5\"/></GAME></Config>");
    {
        CUserSettingsXml settings;
        EXPECT_EQ(settings.GetInt(L"Video", L"Width", 0), 1024);
        EXPECT_EQ(settings.GetInt(L"Video", L"Height", 7), 0); // not a number
        EXPECT_EQ(settings.GetInt(L"Video", L"Depth", 7), 7);  // empty
        EXPECT_FLOAT_EQ(settings.GetGameFloat(L"soundvolume", 0.8f), 0.5f);
        settings.SetGameFloat(L"MusikVolume", 0.25f);
        settings.SetInt(L"Game", L"CursorWindows", 1, false);
        settings.SetInt(L"VIDEO", L"width", 800, false);
    }
    const std::string text = ReadFileBytes(Path());
    EXPECT_NE(text.find("<MusikVolume Value=\"0.250000\" />"), std::string::npos) << text;
    EXPECT_NE(text.find("<CursorWindows Value=\"1\" />"), std::string::npos) << text;
    // The write replaces the attribute the readers find, in the case the file spells it.
    EXPECT_NE(text.find("<WIDTH value=\"800\" />"), std::string::npos) << text;

    // A value saved by one object is seen by the next.
    CUserSettingsXml next;
    EXPECT_EQ(next.GetInt(L"Game", L"CursorWindows", 0), 1);
    EXPECT_EQ(next.GetInt(L"Video", L"Width", 0), 800);
}

// Each setter on a key whose value attribute the file spells in another case: the next read answers the new value,
// and the element keeps one value attribute.
TEST_F(UserSettings, SettersReplaceTheValueTheReadersFind)
{
    const struct Case
    {
        const char* file;
        std::function<void(CUserSettingsXml&)> set;
        std::function<bool(CUserSettingsXml&)> readsNew;
        const char* written;
    } cases[] = {
        {"<Config><Video><Width value=\"5\"/></Video></Config>",
         [](CUserSettingsXml& s) { s.SetInt(L"Video", L"Width", 320, false); },
         [](CUserSettingsXml& s) { return s.GetInt(L"Video", L"Width", 0) == 320; }, "<Width value=\"320\" />"},
        {"<Config><Game><PlayerName VALUE=\"Old\"/></Game></Config>",
         [](CUserSettingsXml& s) { s.SetString(L"Game", L"PlayerName", L"Anna", true); },
         [](CUserSettingsXml& s) { return s.GetValue(L"Game", L"PlayerName") == std::wstring(L"Anna"); },
         "<PlayerName VALUE=\"Anna\" />"},
        {"<Config><Game><SoundVolume vAlUe=\"0.5\"/></Game></Config>",
         [](CUserSettingsXml& s) { s.SetGameFloat(L"SoundVolume", 0.25f); },
         [](CUserSettingsXml& s) { return s.GetGameFloat(L"SoundVolume", 0.8f) == 0.25f; },
         "<SoundVolume vAlUe=\"0.250000\" />"},
        {"<Config><Video><Width/></Video></Config>",
         [](CUserSettingsXml& s) { s.SetInt(L"Video", L"Width", 320, false); },
         [](CUserSettingsXml& s) { return s.GetInt(L"Video", L"Width", 0) == 320; }, "<Width Value=\"320\" />"},
    };
    for (const Case& c : cases)
    {
        WriteSettings(c.file);
        {
            CUserSettingsXml settings;
            c.set(settings);
            EXPECT_TRUE(c.readsNew(settings)) << c.file;
        }
        const std::string text = ReadFileBytes(Path());
        EXPECT_NE(text.find(c.written), std::string::npos) << c.file << "\n" << text;
        CUserSettingsXml next;
        EXPECT_TRUE(c.readsNew(next)) << c.file;
    }
}

TEST_F(UserSettings, PlayerNameReadsAtMost199Characters)
{
    const std::wstring longName(250, L'\x416');
    {
        CUserSettingsXml settings;
        settings.SetString(L"Game", L"PlayerName", longName, true);
    }
    CUserSettingsXml settings;
    wchar_t name[200];
    settings.GetPlayerName(name);
    EXPECT_EQ(std::wstring(name), longName.substr(0, 199));
}

TEST_F(UserSettings, VideoSettingsRead)
{
    struct Case
    {
        const char* video;
        bool fullScreen;
        int32_t width, height, orientation;
    };
    const Case cases[] = {
        {"", true, 1920, 1080, 1},
        {"<FullScreen Value=\"\"/><Orientation Value=\"\"/>", true, 1920, 1080, 1},
        {"<FullScreen Value=\"FALSE\"/><Orientation Value=\"portrait_flip\"/>", false, 1920, 1080, 8},
        {"<FullScreen Value=\"0\"/><Orientation Value=\"LANDSCAPE_FLIP\"/>", false, 1920, 1080, 4},
        {"<FullScreen Value=\"yes\"/><Orientation Value=\"Portrait\"/><Width Value=\"800\"/>", true, 800, 1080, 2},
        {"<Orientation Value=\"sideways\"/><Height Value=\"600\"/><RefreshRate Value=\"75\"/>", true, 1920, 600, 1},
    };
    for (const Case& c : cases)
    {
        WriteSettings(std::string("<Config><Video>") + c.video + "</Video></Config>");
        g_DisplayParams.iRefreshRate = 99;
        g_DisplayParams.uiFlags = 5;
        LoadVideoSettings();
        EXPECT_EQ(g_DisplayParams.bFullScreen, c.fullScreen) << c.video;
        EXPECT_EQ(g_DisplayParams.iWidth, c.width) << c.video;
        EXPECT_EQ(g_DisplayParams.iHeight, c.height) << c.video;
        EXPECT_EQ(g_DisplayParams.iScreenOrientation, c.orientation) << c.video;
        EXPECT_EQ(g_DisplayParams.iRefreshRate, 0) << c.video;
        EXPECT_EQ(g_DisplayParams.iFormat, 1095) << c.video;
        EXPECT_EQ(g_DisplayParams.uiFlags, 0u) << c.video;
    }
    // An upright screen turns the desktop size.
    qorcore::SetGlobalRenderSystem(new CPortraitRenderSystem());
    WriteSettings("<Config/>");
    LoadVideoSettings();
    EXPECT_EQ(g_DisplayParams.iWidth, 1080);
    EXPECT_EQ(g_DisplayParams.iHeight, 1920);
}

TEST_F(UserSettings, VideoSettingsSavedAndLoadedBack)
{
    for (int32_t orientation : {1, 2, 4, 8})
    {
        g_DisplayParams = qorcore::SDevInitParams();
        g_DisplayParams.bFullScreen = orientation != 4;
        g_DisplayParams.iWidth = 1280 + orientation;
        g_DisplayParams.iHeight = 720;
        g_DisplayParams.iRefreshRate = 60;
        g_DisplayParams.iScreenOrientation = orientation;
        SaveVideoSettings();
        LoadVideoSettings();
        EXPECT_EQ(g_DisplayParams.bFullScreen, orientation != 4);
        EXPECT_EQ(g_DisplayParams.iWidth, 1280 + orientation);
        EXPECT_EQ(g_DisplayParams.iHeight, 720);
        EXPECT_EQ(g_DisplayParams.iScreenOrientation, orientation);
        EXPECT_EQ(g_DisplayParams.iRefreshRate, 0);
        EXPECT_EQ(g_DisplayParams.iFormat, 1095);
    }
    CUserSettingsXml settings;
    EXPECT_EQ(settings.GetInt(L"Video", L"RefreshRate", 0), 60);
}

TEST_F(UserSettings, AFailedSaveIsLoggedAndKeepsTheOldFile)
{
    WriteSettings("<Config><Game><PlayerName Value=\"Old\"/></Game></Config>");
    const std::string before = ReadFileBytes(Path());
    ::chmod(dir.Path().c_str(), 0755);
    ::chmod((dir / "user").c_str(), 0555);
    qortest::CWithoutRootFileRights rights;
    if (!rights.Usable())
    {
        GTEST_SKIP() << "file rights can't be dropped here";
    }
    qortest::LogCapture log;
    {
        CUserSettingsXml settings;
        wchar_t name[200];
        settings.GetPlayerName(name);
        EXPECT_EQ(std::wstring(name), L"Old");
        settings.SetString(L"Game", L"PlayerName", L"New", true);
        settings.SetInt(L"Game", L"CursorWindows", 1, false);
    }
    const std::string text = log.Text();
    const std::string line = "CUserSettingsXml. Settings not saved to the file " + Path();
    const size_t first = text.find(line);
    EXPECT_NE(first, std::string::npos) << text;
    EXPECT_NE(text.find(line, first + 1), std::string::npos) << "the save at the end fails too\n" << text;
    EXPECT_EQ(ReadFileBytes(Path()), before);
}

TEST_F(UserSettings, AForeignRootIsNeitherUsedNorWritten)
{
    const std::string foreign = "<Settings><Game><PlayerName Value=\"Someone\"/></Game></Settings>\n";
    WriteSettings(foreign);
    qortest::LogCapture log;
    {
        CUserSettingsXml settings;
        wchar_t name[200];
        settings.GetPlayerName(name);
        EXPECT_EQ(std::wstring(name), L"");
        settings.SetString(L"Game", L"PlayerName", L"Anna", true);
        settings.SetInt(L"Game", L"CursorWindows", 1, false);
        EXPECT_EQ(settings.GetInt(L"Game", L"CursorWindows", 3), 3);
    }
    const std::string text = log.Text();
    const std::string warning = "has no Config root";
    const size_t first = text.find(warning);
    EXPECT_NE(first, std::string::npos) << text;
    EXPECT_EQ(text.find(warning, first + 1), std::string::npos) << "warned once per object\n" << text;
    EXPECT_EQ(ReadFileBytes(Path()), foreign);
}

// A damaged file, read by the objects of a start one after another: one warning naming it, the defaults, and the
// fresh document written in its place by the first object, so the next ones read it without a word.
TEST_F(UserSettings, DamagedFilesWarnOnceAndGiveTheDefaults)
{
    std::string deep = "<Config><Game><PlayerName Value=\"Anna\"/></Game>";
    for (int i = 0; i < 100000; ++i)
    {
        deep += "<a>";
    }
    // Well formed, but tens of megabytes: no settings the game writes come near (parsed, it took a minute and
    // hundreds of megabytes before the title).
    const std::string huge =
        "<Config><Game><PlayerName Value=\"Anna\"/></Game>" + std::string(20 << 20, ' ') + "</Config>\n";
    const struct Case
    {
        const char* what;
        std::string bytes;
        std::string reason;
    } cases[] = {
        {"cut", "<Config><Game><PlayerName Value=\"Anna\"/><CursorWindows Val", "Error reading Attributes."},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe", 18), "Error document empty."},
        {"too deep", deep, "Error: elements nested too deep."},
        {"empty", "", "the file is empty"},
        {"far too large", huge, std::to_string(huge.size()) + " bytes, more than the game ever writes"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(qortest::WriteFileBytes(Path(), c.bytes));
        qortest::LogCapture log;
        {
            CUserSettingsXml settings;
            wchar_t name[200];
            settings.GetPlayerName(name);
            EXPECT_EQ(std::wstring(name), L"");
            EXPECT_EQ(settings.GetInt(L"Game", L"CursorWindows", 7), 7);
        }
        LoadVideoSettings();
        EXPECT_EQ(g_DisplayParams.iWidth, 1920);
        CUserSettingsXml later;
        EXPECT_FLOAT_EQ(later.GetGameVolume(L"SoundVolume", 0.8f), 0.8f);
        const std::string text = log.Text();
        EXPECT_EQ(qortest::CountOf(text, "is damaged"), 1u) << text;
        EXPECT_NE(text.find("The settings file " + Path() + " is damaged (" + c.reason + ")"), std::string::npos)
            << text;
        EXPECT_EQ(ReadFileBytes(Path()), "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<Config />\n");
    }
    // No file is a first start: no warning, and nothing written by reading.
    std::filesystem::remove(Path());
    qortest::LogCapture log;
    EXPECT_EQ(CUserSettingsXml().GetInt(L"Game", L"CursorWindows", 7), 7);
    EXPECT_EQ(log.Text(), "");
    EXPECT_FALSE(FileExists(Path()));
}

// A file that is there but cannot be read is neither a missing file nor a damaged one: each object says so once, with
// the system's reason, gives the defaults and writes nothing, so the file stays for a start that can read it. (It was
// taken for a first start without a word and the fresh settings were written over it.)
TEST_F(UserSettings, AFileThatCannotBeReadIsNeitherUsedNorWritten)
{
    const std::string kept = "<Config><Game><PlayerName Value=\"Anna\"/></Game></Config>\n";
    const struct Case
    {
        const char* what;
        const char* reason;
        bool folder; // a folder in the file's place, else a file without read rights
    } cases[] = {
        {"no rights to read it", "Permission denied", false},
        {"a folder in its place", "Is a directory", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(Path());
        if (c.folder)
        {
            std::filesystem::create_directory(Path());
        }
        else
        {
            WriteSettings(kept);
            ::chmod(Path().c_str(), 0);
        }
        std::unique_ptr<qortest::CWithoutRootFileRights> rights;
        if (!c.folder)
        {
            rights = std::make_unique<qortest::CWithoutRootFileRights>();
            if (!rights->Usable())
            {
                GTEST_SKIP() << "file rights can't be dropped here";
            }
        }
        qortest::LogCapture log;
        for (int object = 0; object < 2; ++object)
        {
            CUserSettingsXml settings;
            wchar_t name[200];
            settings.GetPlayerName(name);
            EXPECT_EQ(std::wstring(name), L"");
            settings.SetString(L"Game", L"PlayerName", L"Bea", true);
            settings.SetInt(L"Game", L"CursorWindows", 1, false);
            EXPECT_EQ(settings.GetInt(L"Game", L"CursorWindows", 7), 7);
        }
        rights.reset();
        const std::string text = log.Text();
        EXPECT_EQ(qortest::CountOf(text, "WARNING: CUserSettingsXml::Load. The settings file " + Path() +
                                             " cannot be read (" + c.reason +
                                             "); the defaults are used and it is not written."),
                  2u)
            << text;
        // Beside the files layer's own warning with the reason, for a file it could not open.
        EXPECT_EQ(qortest::CountOf(text, "WARNING"), c.folder ? 2u : 4u) << text;
        EXPECT_EQ(qortest::CountOf(text, "ERROR"), 0u) << text;
        if (c.folder)
        {
            EXPECT_TRUE(std::filesystem::is_directory(Path()));
        }
        else
        {
            ::chmod(Path().c_str(), 0644);
            EXPECT_EQ(ReadFileBytes(Path()), kept);
        }
    }
}

// A volume the file holds outside 0..1 or as no number: the one the game uses, which the file then holds.
TEST_F(UserSettings, VolumesAreReadAsUsedAndWrittenSo)
{
    const struct Case
    {
        const char* value;
        float used;
        bool rewritten;
    } cases[] = {
        {"-5", 0.0f, true},   {"-1e30", 0.0f, true}, {"1e30", 1.0f, true}, {"1e60", 1.0f, true},
        {"inf", 1.0f, true},  {"-inf", 0.0f, true},  {"nan", 0.25f, true}, {"1.5", 1.0f, true},
        {"0.5", 0.5f, false}, {"1", 1.0f, false},    {"0", 0.0f, false},   {"", 0.25f, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        WriteSettings(std::string("<Config><Game><SoundVolume Value=\"") + c.value + "\"/></Game></Config>");
        const std::string before = ReadFileBytes(Path());
        qortest::LogCapture log;
        {
            CUserSettingsXml settings;
            EXPECT_EQ(settings.GetGameVolume(L"SoundVolume", 0.25f), c.used);
        }
        const std::string text = log.Text();
        if (!c.rewritten)
        {
            EXPECT_EQ(text, "");
            EXPECT_EQ(ReadFileBytes(Path()), before);
            continue;
        }
        EXPECT_EQ(qortest::CountOf(text, "The volume SoundVolume in the settings file " + Path()), 1u) << text;
        CUserSettingsXml next;
        EXPECT_EQ(next.GetGameFloat(L"SoundVolume", -1.0f), c.used) << ReadFileBytes(Path());
    }
    EXPECT_EQ(UsedVolume(std::numeric_limits<float>::quiet_NaN(), 0.8f), 0.8f);
    EXPECT_EQ(UsedVolume(-std::numeric_limits<float>::infinity(), 0.8f), 0.0f);
}

TEST_F(UserSettings, TheSampleFileReadsBack)
{
    WriteSettings(apptest::kSettings);
    LoadVideoSettings();
    EXPECT_FALSE(g_DisplayParams.bFullScreen);
    EXPECT_EQ(g_DisplayParams.iWidth, 1280);
    EXPECT_EQ(g_DisplayParams.iHeight, 720);
    EXPECT_EQ(g_DisplayParams.iScreenOrientation, 8);
    CUserSettingsXml settings;
    EXPECT_FLOAT_EQ(settings.GetGameFloat(L"SoundVolume", 0.8f), 0.5f);
    EXPECT_FLOAT_EQ(settings.GetGameFloat(L"EffectVolume", 0.8f), 0.8f);
    EXPECT_EQ(settings.GetInt(L"Game", L"CursorWindows", 0), 1);
}
