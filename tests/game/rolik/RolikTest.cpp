// The cut-scene object: its XML, the clip size that covers the screen, the subtitle timeline, the first frame, skip,
// the two end marks, a second start, and one clip encoded in the test played to its end.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "app/AppGlobals.h"
#include "core/DebugLog.h"
#include "core/DevicePerformance.h"
#include "resources/BaseResourcesManager.h"
#include "saves/InfoPlayer.h"
#include "scene/BaseRolik.h"
#include "sound/GameSoundSystem.h"
#include "support/LogCapture.h"
#include "support/RenderSystemFixture.h"
#include "support/RolikWindowFake.h"
#include "support/TempDir.h"
#include "TheoraEncoder.h"
#include "video/VideoObject3D.h"
#include "video/VideoPlayer.h"

namespace
{

std::wstring RolikNumber(float value)
{
    std::wstring out = std::to_wstring(value);
    out.erase(out.find_last_not_of(L'0') + 1);
    if (!out.empty() && out.back() == L'.')
    {
        out.pop_back();
    }
    return out;
}

// A clip that plays for `duration` seconds of updates (unless looping) and writes its calls into a journal.
class CRolikTestVideo : public qorgame::CVideoObject3D
{
public:
    explicit CRolikTestVideo(std::vector<std::wstring>* journal) : journal(journal) {}
    bool CreateClip(int32_t width, int32_t height, const wchar_t* name, const wchar_t* file,
                    const wchar_t* alpha) override
    {
        journal->push_back(L"CreateClip " + std::to_wstring(width) + L" " + std::to_wstring(height) + L" " + name +
                           L" " + file);
        return creates;
    }
    void SetSound(const wchar_t* name) override { journal->push_back(std::wstring(L"SetSound ") + name); }
    void Play(float fade) override
    {
        playing = true;
        journal->push_back(L"Play " + RolikNumber(fade));
    }
    void PlayLoop(float fade) override
    {
        playing = looping = true;
        journal->push_back(L"PlayLoop " + RolikNumber(fade));
    }
    float GetTimeToDisplay() override { return time; }
    int32_t Update(float seconds, qorgame::CMouseCursor* cursor) override
    {
        journal->push_back(L"Update " + RolikNumber(seconds));
        if (playing && !stopped)
        {
            time += seconds;
            stopped = !looping && time >= duration;
        }
        return 0;
    }
    bool IsStopped() override { return stopped; }
    void Stop(int32_t mode) override
    {
        stopped = true;
        journal->push_back(L"Stop " + std::to_wstring(mode));
    }
    bool Render() override
    {
        journal->push_back(L"Render video");
        return true;
    }

    std::vector<std::wstring>* journal;
    bool creates = true;
    bool playing = false;
    bool looping = false;
    bool stopped = false;
    float time = 0.0f;
    float duration = 1000.0f;
};

// A cut-scene whose clip is a CRolikTestVideo (or none when `noClip`).
class CRolikUnderTest : public CBaseRolik
{
public:
    using CBaseRolik::CBaseRolik;
    std::unique_ptr<qorgame::CVideoObject3D> NewVideo() override
    {
        auto made = std::make_unique<CRolikTestVideo>(&journal);
        made->creates = !noClip;
        made->duration = duration;
        video = made.get();
        return made;
    }
    CRolikTestVideo* Clip() { return Video ? video : nullptr; }

    std::vector<std::wstring> journal;
    CRolikTestVideo* video = nullptr;
    bool noClip = false;
    float duration = 1000.0f;
};

class CRolikTestSounds : public qorgame::CGameSoundSystem
{
public:
    bool Play(const std::wstring& name, float fade, bool restart) override
    {
        journal.push_back(L"Play " + name + L" " + RolikNumber(fade) + (restart ? L" 1" : L" 0"));
        return true;
    }
    bool PlayLoop(const std::wstring& name, float fade, bool restart) override
    {
        journal.push_back(L"PlayLoop " + name + L" " + RolikNumber(fade) + (restart ? L" 1" : L" 0"));
        return true;
    }
    void Stop(const std::wstring& name, float fade) override
    {
        journal.push_back(L"Stop " + name + L" " + RolikNumber(fade));
    }
    bool Pause(const std::wstring& name) override
    {
        journal.push_back(L"Pause " + name);
        return true;
    }
    bool UnPause(const std::wstring& name) override
    {
        journal.push_back(L"UnPause " + name);
        return true;
    }
    std::vector<std::wstring> journal;
};

class RolikTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qorcore::DestroyGlobalDebugLogs();
        qorcore::InitAllDebugSystemForConsole();
        std::filesystem::create_directories(dir / "data");
        qorfile::CGlobalResourcesManagerGetInstance()->PushFolderResources(dir.Wide("data").c_str(),
                                                                           qorfile::RESOURCE_ALL);
        SetRolikGameSoundSystem(&sounds);
        savedFov = {FovX, FovY, MaxViewWidth, MaxViewHeight};
        FovX = 1024.0f;
        FovY = 768.0f;
        MaxViewWidth = 1536.0f;
        MaxViewHeight = 1024.0f;
        qorgame::GetCurrentPlayer().PlayedRoliki.clear();
    }
    void TearDown() override
    {
        FovX = savedFov[0];
        FovY = savedFov[1];
        MaxViewWidth = savedFov[2];
        MaxViewHeight = savedFov[3];
        qorgame::GetCurrentPlayer().PlayedRoliki.clear();
        SetRolikGameSoundSystem(nullptr);
        qorfile::GlobalResourcesManagerDestroy();
        qorcore::DestroyGlobalDebugLogs();
    }

    void Write(const std::string& name, const std::string& body)
    {
        ASSERT_TRUE(qortest::WriteFileBytes(dir / ("data/" + name), body));
    }
    // A cut-scene XML with the clip named "clip" and these elements.
    void WriteRolik(const std::string& elements)
    {
        Write("r.xml", "<Rolik><Video Name=\"clip\" File=\"c.ogv\"/>" + elements + "</Rolik>");
    }

    qortest::TempDir dir;
    CRolikTestSounds sounds;
    std::array<float, 4> savedFov{};
};

TEST_F(RolikTest, XmlElementsAndTheirDefaults)
{
    Write("full.xml", "<rolik><video name=\"n\" file=\"f.ogv\" width=\"640\" height=\"480\"/>"
                      "<Sound Name=\"s\"/><Music Name=\"m\"/><Voiceover Name=\"v\"/><TimeEnd Value=\"9.5\"/>"
                      "<TimeEnd2 Value=\"3\"/><HideOnLevel Value=\"2\"/><TimeToHide Value=\"4\"/>"
                      "<BlackEnd Value=\"0\"/><Loop Value=\"1\"/><LastRolik Value=\"1\"/><RateRolik Value=\"1\"/>"
                      "<VolumeAmbienBack Value=\"0.25\"/><PlayMusic Value=\"1\"/>"
                      "<SkipGrop Name=\"g\"/><SkipName Name=\"b\"/></rolik>");
    // Elements without their attribute, and the skip group spelt the usual way, which is not read.
    Write("sparse.xml", "<Rolik><Sound/><TimeEnd/><Loop/><SkipGroup Name=\"g\"/></Rolik>");
    Write("no_root.xml", "<Video Name=\"n\"/>");

    CRolikUnderTest full;
    ASSERT_TRUE(full.LoadFromXML(L"full.xml", 0));
    EXPECT_EQ(full.m_FileName, L"full.xml");
    EXPECT_EQ(full.m_VideoName, L"n");
    EXPECT_EQ(full.m_VideoFile, L"f.ogv");
    EXPECT_FLOAT_EQ(full.m_Width, 640.0f);
    EXPECT_FLOAT_EQ(full.m_Height, 480.0f);
    EXPECT_EQ(full.Sound, L"s");
    EXPECT_EQ(full.m_Music, L"m");
    EXPECT_EQ(full.m_Voiceover, L"v");
    EXPECT_FLOAT_EQ(full.m_TimeEnd, 9.5f);
    EXPECT_FLOAT_EQ(full.m_TimeEnd2, 3.0f);
    EXPECT_TRUE(full.HideOnLevel);
    EXPECT_FLOAT_EQ(full.m_TimeToHide, 4.0f);
    EXPECT_FALSE(full.m_bBlackEnd);
    EXPECT_TRUE(full.m_bLoop);
    EXPECT_TRUE(full.IsLastRolik());
    EXPECT_TRUE(full.IsRateRolik());
    EXPECT_FLOAT_EQ(full.m_VolumeAmbienBack, 0.25f);
    EXPECT_TRUE(full.m_bPlayMusic);
    EXPECT_EQ(full.m_SkipGroup, L"g");
    EXPECT_EQ(full.m_SkipName, L"b");
    EXPECT_TRUE(full.m_bLoad);
    ASSERT_NE(full.Clip(), nullptr);
    EXPECT_FLOAT_EQ(full.Clip()->GetScaleX(), 1.0f);

    CRolikUnderTest sparse(L"sparse.xml");
    ASSERT_TRUE(sparse.LoadFromXML(0));
    EXPECT_EQ(sparse.Sound, L"");
    EXPECT_FLOAT_EQ(sparse.m_TimeEnd, 1000.0f);
    EXPECT_FALSE(sparse.m_bLoop);
    EXPECT_TRUE(sparse.m_bBlackEnd);
    EXPECT_FLOAT_EQ(sparse.m_TimeToHide, 2.0f);
    EXPECT_FLOAT_EQ(sparse.m_Width, -1.0f);
    EXPECT_EQ(sparse.m_SkipGroup, L"Video");
    EXPECT_EQ(sparse.m_SkipName, L"skip");

    CRolikUnderTest broken;
    EXPECT_FALSE(broken.LoadFromXML(L"no_root.xml", 0));
    EXPECT_FALSE(broken.LoadFromXML(L"missing.xml", 0));
    EXPECT_FALSE(broken.m_bLoad);
    EXPECT_EQ(broken.m_SkipGroup, L"");

    // A clip that cannot be made leaves no video, and the load still succeeds.
    CRolikUnderTest noClip;
    noClip.noClip = true;
    qortest::LogCapture log;
    EXPECT_TRUE(noClip.LoadFromXML(L"full.xml", 0));
    const std::string text = log.Text();
    EXPECT_EQ(noClip.Video, nullptr);
    EXPECT_TRUE(noClip.m_bLoad);
    EXPECT_NE(text.find("CutSceneBug: CBaseRolik::LoadFromXML - qoSafeDelete(Video)"), std::string::npos) << text;
    // Load makes the clip again when it is missing.
    noClip.noClip = false;
    EXPECT_TRUE(noClip.Load(0));
    EXPECT_NE(noClip.Clip(), nullptr);
    EXPECT_TRUE(noClip.UnLoad(0));
    EXPECT_EQ(noClip.Video, nullptr);
    EXPECT_FALSE(noClip.m_bLoad);
}

TEST_F(RolikTest, SubtitleLinesTakeMissingTimesFromTheLineBefore)
{
    WriteRolik("<Text Key=\"a\" Time2=\"3\"/><Text Key=\"b\" Time1=\"2\"/><Text Time1=\"5\" Time2=\"6\"/>");
    CRolikUnderTest rolik;
    ASSERT_TRUE(rolik.LoadFromXML(L"r.xml", 0));
    ASSERT_EQ(rolik.m_vTexts.size(), 3u);
    const float times[][2] = {{0.0f, 3.0f}, {2.0f, 3.0f}, {5.0f, 6.0f}};
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_FLOAT_EQ(rolik.m_vTexts[i].Time1, times[i][0]) << i;
        EXPECT_FLOAT_EQ(rolik.m_vTexts[i].Time2, times[i][1]) << i;
    }
    EXPECT_STREQ(rolik.m_vTexts[0].KeyText.m_KeyText, L"Video");
    EXPECT_STREQ(rolik.m_vTexts[1].KeyText.m_NameText, L"b");
    EXPECT_STREQ(rolik.m_vTexts[2].KeyText.m_NameText, L"");
}

TEST_F(RolikTest, TheClipCoversTheScreenKeepingItsAspect)
{
    struct Case
    {
        const char* what;
        const char* size;
        float fovX;
        float fovY;
        // Expected clip size (-1 when the design size counts as absent) and scales after the screen became 1280 x
        // 1024.
        float clipW;
        float clipH;
        float scaleX;
        float scaleZ;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {"wide clip, the height rule stands", "Width=\"1280\" Height=\"720\"", 1024, 768, 1365.3334f, 768, 1.3333f,
         1.3333f},
        {"narrow clip, the width rule wins", "Width=\"800\" Height=\"600\"", 1400, 768, 1400, 1050, 0.9752f, 0.9752f},
        {"screen above the maximum", "Width=\"1280\" Height=\"720\"", 2000, 1200, 1820.4445f, 1024, 1.0f, 1.0f},
        {"no size", "", 1024, 768, -1, -1, 1, 1},
        {"zero width", "Width=\"0\" Height=\"720\"", 1024, 768, -1, -1, 1, 1},
        {"negative height", "Width=\"1280\" Height=\"-5\"", 1024, 768, -1, -1, 1, 1},
        {"not a number", "Width=\"nan\" Height=\"720\"", 1024, 768, -1, -1, 1, 1},
        {"infinite", "Width=\"inf\" Height=\"720\"", 1024, 768, -1, -1, 1, 1},
    };
    (void)inf;
    for (const Case& c : cases)
    {
        FovX = c.fovX;
        FovY = c.fovY;
        Write("r.xml", std::string("<Rolik><Video Name=\"clip\" File=\"c.ogv\" ") + c.size + "/></Rolik>");
        CRolikUnderTest rolik;
        ASSERT_TRUE(rolik.LoadFromXML(L"r.xml", 0)) << c.what;
        EXPECT_NEAR(rolik.m_ClipWidth, c.clipW, 0.01f) << c.what;
        EXPECT_NEAR(rolik.m_ClipHeight, c.clipH, 0.01f) << c.what;
        EXPECT_EQ(rolik.journal.front(), L"CreateClip " + std::to_wstring(static_cast<int32_t>(c.clipW)) + L" " +
                                             std::to_wstring(static_cast<int32_t>(c.clipH)) + L" clip c.ogv")
            << c.what;
        FovX = 1280.0f;
        FovY = 1024.0f;
        ASSERT_TRUE(rolik.ReInitChangeFov());
        ASSERT_NE(rolik.Clip(), nullptr);
        EXPECT_NEAR(rolik.Clip()->GetScaleX(), c.scaleX, 0.001f) << c.what;
        EXPECT_NEAR(rolik.Clip()->GetScaleZ(), c.scaleZ, 0.001f) << c.what;
        EXPECT_TRUE(std::isfinite(rolik.Clip()->GetScaleX())) << c.what;
    }
}

// A design size whose covering clip no screen holds is refused as a clip that cannot be made: no clip, the load's
// note, and the cut-scene still loads (it shows its texts and ends by its skip). A very wide clip still plays.
TEST_F(RolikTest, AClipSizeBeyondTheScreensRangeIsRefused)
{
    const struct Case
    {
        const char* size;
        // The clip asked for, empty when refused.
        const wchar_t* created;
    } cases[] = {
        {"Width=\"1e30\" Height=\"720\"", nullptr},
        {"Width=\"1280\" Height=\"1e30\"", nullptr},
        {"Width=\"1e-30\" Height=\"720\"", nullptr},
        {"Width=\"3e38\" Height=\"1e-38\"", nullptr},
        {"Width=\"9000\" Height=\"720\"", L"CreateClip 9600 768 clip c.ogv"},
    };
    for (const Case& c : cases)
    {
        Write("r.xml", std::string("<Rolik><Video Name=\"clip\" File=\"c.ogv\" ") + c.size + "/></Rolik>");
        CRolikUnderTest rolik;
        qortest::LogCapture log;
        ASSERT_TRUE(rolik.LoadFromXML(L"r.xml", 0)) << c.size;
        const std::string text = log.Text();
        EXPECT_EQ(text.find("CutSceneBug: CBaseRolik::LoadFromXML - qoSafeDelete(Video)") != std::string::npos,
                  c.created == nullptr)
            << c.size << "\n"
            << text;
        EXPECT_EQ(rolik.Clip() == nullptr, c.created == nullptr) << c.size;
        EXPECT_EQ(rolik.journal,
                  c.created == nullptr ? std::vector<std::wstring>{} : std::vector<std::wstring>{c.created})
            << c.size;
        EXPECT_TRUE(rolik.Load(0)) << c.size;
        EXPECT_EQ(rolik.Clip() == nullptr, c.created == nullptr) << c.size;
    }
}

TEST_F(RolikTest, StartResetsTheWindowAndRemembersTheClipOnce)
{
    WriteRolik("<SkipGrop Name=\"g\"/>");
    CRolikUnderTest rolik;
    ASSERT_TRUE(rolik.LoadFromXML(L"r.xml", 0));
    auto window = std::make_shared<CRecordingRolikWindow>();
    ASSERT_TRUE(rolik.Start(window));
    const std::vector<std::wstring> expected = {
        L"SetSkipButton g skip", L"SetFadeOpacity 1",     L"Open",     L"StopSecondary",
        L"ClearCurrentText",     L"SetClosingFade 1 0 1", L"SetText ",
    };
    EXPECT_EQ(window->journal, expected);
    EXPECT_EQ(rolik.m_PlayState, -1);
    EXPECT_FALSE(rolik.m_bFadeDone);

    // A second start after the end clears both marks and the line shown; the seen list keeps one entry.
    window->skipOn = {0};
    rolik.Update(0.1f, nullptr);
    EXPECT_TRUE(rolik.m_bEnded);
    rolik.m_CurrentText = 0;
    rolik.m_bFadeDone = true;
    ASSERT_TRUE(rolik.Start(nullptr));
    EXPECT_FALSE(rolik.m_bEnded);
    EXPECT_FALSE(rolik.m_bSkipped);
    EXPECT_EQ(rolik.m_CurrentText, -1);
    EXPECT_FLOAT_EQ(rolik.m_Time, 0.0f);
    // Without a window the fade counts as done.
    EXPECT_TRUE(rolik.m_bFadeDone);
    EXPECT_EQ(qorgame::GetCurrentPlayer().PlayedRoliki, std::vector<std::wstring>{L"clip"});
}

TEST_F(RolikTest, TheFirstUpdateStartsTheClipWithAStepOfZero)
{
    for (bool loop : {false, true})
    {
        WriteRolik(std::string("<Sound Name=\"track\"/><Voiceover Name=\"voice\"/><Music Name=\"tune\"/>") +
                   (loop ? "<Loop Value=\"1\"/>" : ""));
        CRolikUnderTest rolik;
        ASSERT_TRUE(rolik.LoadFromXML(L"r.xml", 0));
        rolik.journal.clear();
        sounds.journal.clear();
        ASSERT_TRUE(rolik.Start(nullptr));
        rolik.Update(0.25f, nullptr);
        rolik.Update(0.25f, nullptr);
        rolik.Update(0.25f, nullptr);
        const std::vector<std::wstring> expected = {
            L"SetSound track", loop ? L"PlayLoop 0" : L"Play 0", L"Update 0", L"Update 0.25", L"Update 0.25",
        };
        EXPECT_EQ(rolik.journal, expected) << loop;
        // The voice-over starts with the clip; the music is not started here.
        EXPECT_EQ(sounds.journal, std::vector<std::wstring>{loop ? L"PlayLoop voice 0 1" : L"Play voice 0 1"});
        EXPECT_EQ(rolik.m_PlayState, 1);
        // The display time is read before the clip's update: it trails one frame.
        EXPECT_FLOAT_EQ(rolik.m_Time, 0.25f);
    }
}

TEST_F(RolikTest, SkipStopsTheSoundsButKeepsTheMusicWhenAsked)
{
    for (bool keepMusic : {false, true})
    {
        WriteRolik(std::string("<Sound Name=\"track\"/><Voiceover Name=\"voice\"/><Music Name=\"tune\"/>") +
                   (keepMusic ? "<PlayMusic Value=\"1\"/>" : ""));
        CRolikUnderTest rolik;
        ASSERT_TRUE(rolik.LoadFromXML(L"r.xml", 0));
        auto window = std::make_shared<CRecordingRolikWindow>();
        window->skipOn = {1};
        rolik.Start(window);
        rolik.Update(0.1f, nullptr);
        sounds.journal.clear();
        rolik.Update(0.1f, nullptr);
        std::vector<std::wstring> expected = {L"Stop track 1", L"Stop tune 1", L"Stop voice 1"};
        if (keepMusic)
        {
            expected.erase(expected.begin() + 1);
        }
        EXPECT_EQ(sounds.journal, expected) << keepMusic;
        EXPECT_EQ(rolik.journal.back(), L"Stop 0");
        EXPECT_TRUE(rolik.m_bSkipped);
        EXPECT_TRUE(rolik.m_bEnded);
    }
}

TEST_F(RolikTest, PauseAndDrawing)
{
    WriteRolik("<Sound Name=\"track\"/><Music Name=\"tune\"/><BlackEnd Value=\"0\"/>");
    CRolikUnderTest rolik;
    ASSERT_TRUE(rolik.LoadFromXML(L"r.xml", 0));
    auto window = std::make_shared<CRecordingRolikWindow>();
    rolik.Start(window);
    window->journal.clear();
    rolik.journal.clear();
    // Nothing is drawn before the first update.
    rolik.Render();
    rolik.Update(0.1f, nullptr);
    rolik.Render();
    EXPECT_EQ(window->journal, std::vector<std::wstring>{L"RenderWithoutBlackEnd"});
    EXPECT_EQ(rolik.journal.back(), L"Render video");
    rolik.Pause();
    rolik.UnPause();
    const std::vector<std::wstring> expected = {L"Pause track", L"Pause tune", L"UnPause track", L"UnPause tune"};
    EXPECT_EQ(sounds.journal, expected);
}

// One character a frame: '.' nothing, 'e' ended, 'F' ended and faded.
std::string RolikMarks(CBaseRolik& rolik, int frames, float dt)
{
    std::string out;
    for (int i = 0; i < frames; ++i)
    {
        rolik.Update(dt, nullptr);
        out += rolik.m_bEnded ? (rolik.m_bFadeDone ? 'F' : 'e') : (rolik.m_bFadeDone ? 'f' : '.');
    }
    return out;
}

TEST_F(RolikTest, EndMarkTimelines)
{
    struct Case
    {
        const char* what;
        bool video;
        bool window;
        float duration;
        std::set<int> skipOn;
        std::string expected;
    };
    // Frames of 0.5 s after the first (whose step is 0): the frame time reaches 2 s on the fifth frame; the closing
    // fade starts then at the earliest and passes 1.0 three frames later.
    const Case cases[] = {
        {"clip ends at 1.5 s", true, true, 1.5f, {}, "...eeeeFFFF"},
        {"clip ends at 3 s", true, true, 3.0f, {}, "......eeeFF"},
        {"skip in the first second", true, true, 1000.0f, {1}, ".eeeeeeFFFF"},
        {"no clip, skip", false, true, 0.0f, {3}, "...eeeeFFFF"},
        {"no clip, never skipped", false, true, 0.0f, {}, "..........."},
        {"no window, clip ends", true, false, 1.5f, {}, "fffFFFFFFFF"},
        {"neither clip nor window", false, false, 0.0f, {}, "FFFFFFFFFFF"},
    };
    for (const Case& c : cases)
    {
        WriteRolik("");
        CRolikUnderTest rolik;
        rolik.noClip = !c.video;
        rolik.duration = c.duration;
        ASSERT_TRUE(rolik.LoadFromXML(L"r.xml", 0));
        std::shared_ptr<CRecordingRolikWindow> window;
        if (c.window)
        {
            window = std::make_shared<CRecordingRolikWindow>();
            window->skipOn = c.skipOn;
        }
        rolik.Start(window);
        EXPECT_EQ(RolikMarks(rolik, 11, 0.5f), c.expected) << c.what;
    }
}

TEST_F(RolikTest, SubtitleTimelineWithStrictBounds)
{
    // Lines 0: (1, 3), 1: (2, 2.75), 2: (4, 5); frames of 0.5 s after the first.
    WriteRolik("<Text Key=\"a\" Time1=\"1\" Time2=\"3\"/><Text Key=\"b\" Time1=\"2\" Time2=\"2.75\"/>"
               "<Text Key=\"c\" Time1=\"4\" Time2=\"5\"/>");
    CRolikUnderTest rolik;
    rolik.noClip = true;
    ASSERT_TRUE(rolik.LoadFromXML(L"r.xml", 0));
    rolik.m_vTexts[0].Text = L"A";
    rolik.m_vTexts[1].Text = L"B";
    rolik.m_vTexts[2].Text = L"C";
    auto window = std::make_shared<CRecordingRolikWindow>();
    rolik.Start(window);
    std::string timeline;
    for (int i = 0; i < 12; ++i)
    {
        rolik.Update(0.5f, nullptr);
        timeline += rolik.m_CurrentText < 0 ? '.' : static_cast<char>('A' + rolik.m_CurrentText);
        EXPECT_EQ(window->text, rolik.m_CurrentText < 0 ? L"" : rolik.m_vTexts[rolik.m_CurrentText].Text) << i;
    }
    // Times 0, 0.5, ... 5.5: a line shows only strictly inside its bounds; the later line wins an overlap.
    EXPECT_EQ(timeline, "...AAB...C..");

    // A language change shows the current line's new text.
    rolik.m_CurrentText = 0;
    rolik.m_vTexts[0].Text = L"stale";
    window->journal.clear();
    rolik.ReLoadTexts();
    EXPECT_EQ(window->journal.size(), 1u);
    EXPECT_EQ(window->text, rolik.m_vTexts[0].Text);
}

class RolikClipTest : public qortest::RenderSystemTest
{
protected:
    void SetUp() override
    {
        RenderSystemTest::SetUp();
        ASSERT_TRUE(rs->LoadRenderSettingsFromXml(L"Data/XML/BaseSettings_WinClassic.xml", true));
        // The player decodes on the main thread at this device level.
        qorcore::CGlobalDevicePerformanceGetInstance()->SetPerformanceFromCheat(2);
        player = qorvideo::CGlobalVideoSystemGetInstance();
        ASSERT_TRUE(player->Init());
    }
    void TearDown() override
    {
        qorgame::GetCurrentPlayer().PlayedRoliki.clear();
        qorvideo::GlobalVideoSystemDestroy();
        qorcore::GlobalDevicePerformanceDestroy();
        RenderSystemTest::TearDown();
    }
    qorvideo::CVideoPlayer* player = nullptr;
};

TEST_F(RolikClipTest, AClipPlaysThroughTheVideoObjectUntilBothMarks)
{
    qorclipwriter::STheoraFixture fixture;
    fixture.width = 32;
    fixture.height = 16;
    fixture.frames = 10;
    fixture.fpsNumerator = 10;
    fixture.quality = 20;
    ASSERT_TRUE(qortest::WriteFileBytes(dir / "game/clip.ogv", qorclipwriter::EncodeOggTheora(fixture)));
    ASSERT_TRUE(qortest::WriteFileBytes(dir / "game/clip.xml",
                                        "<Rolik><Video Name=\"clip\" File=\"clip.ogv\" Width=\"32\" Height=\"16\"/>"
                                        "<Text Key=\"t\" Time1=\"0.2\" Time2=\"0.6\"/></Rolik>"));
    CBaseRolik rolik(L"clip.xml");
    ASSERT_TRUE(rolik.LoadFromXML(0));
    ASSERT_NE(rolik.Video, nullptr);
    auto window = std::make_shared<CRecordingRolikWindow>();
    rolik.Start(window);
    bool shownLine = false;
    int frames = 0;
    for (; frames < 200 && !(rolik.m_bEnded && rolik.m_bFadeDone); ++frames)
    {
        player->Update(0.1f);
        rolik.Update(0.1f, nullptr);
        rolik.Render();
        shownLine = shownLine || rolik.m_CurrentText == 0;
    }
    EXPECT_TRUE(rolik.m_bEnded);
    EXPECT_TRUE(rolik.m_bFadeDone);
    EXPECT_TRUE(shownLine);
    EXPECT_TRUE(rolik.Video->IsStopped());
    EXPECT_GE(rolik.m_Time, 0.9f);
    EXPECT_LT(frames, 200);
    EXPECT_TRUE(rolik.UnLoad(0));
}

} // namespace
