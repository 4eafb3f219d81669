#include <gtest/gtest.h>

#include <vector>

#include "AppFrameFixture.h"
#include "app/AppSettingsWinClassic.h"
#include "app/GameApp.h"
#include "app/UserSettingsXml.h"
#include "window/WindowSystemWinClassic.h"

using namespace apptest;

namespace
{
// The render system with the screen orientation the test gives.
class COrientedRenderSystem : public qorcore::CRenderSystemWinClassic
{
public:
    uint32_t GetScreenOrientation() override { return orientation; }
    uint32_t orientation = 1;
};

// The display modes on the recording layers: the desktop comes from the null window layer, the modes from the
// recording GPU layer, the settings file lies in the temporary folder.
class DisplayModesTest : public AppFrameTest
{
protected:
    void SetUp() override
    {
        AppFrameTest::SetUp();
        ResetProcessValues();
        g_sUserSettingsPath = dir.Wide("gameini.xml");
        renderSystem = new COrientedRenderSystem();
        qorcore::SetGlobalRenderSystem(renderSystem);
    }
    void TearDown() override
    {
        if (g_pGlobalModes != nullptr)
        {
            qorcore::CGlobalRenderSystemGetInstance()->m_pAddapterInfo->ReleaseMode(&g_pGlobalModes);
        }
        AppFrameTest::TearDown();
    }
    void Desktop(int32_t width, int32_t height, int32_t workHeight, float dpi = 1.0f)
    {
        window.desktopWidth = width;
        window.desktopHeight = height;
        window.workArea = qorplatform::SRect{0, 0, width, workHeight};
        window.dpiScaleX = dpi;
        window.dpiScaleY = dpi;
        GetSizeDesktop();
    }
    void ListModes()
    {
        qorcore::SFindModeParams find;
        find.iRefreshSelection = 0;
        find.iMinWidth = 800;
        find.iMinHeight = 600;
        g_pGlobalModes = qorcore::CGlobalRenderSystemGetInstance()->FindMode(find);
        ASSERT_NE(g_pGlobalModes, nullptr);
    }
    static qorcore::SDevInitParams Params(bool fullScreen, int32_t width, int32_t height)
    {
        qorcore::SDevInitParams params;
        params.bFullScreen = fullScreen;
        params.iWidth = width;
        params.iHeight = height;
        return params;
    }

    // Owned by the render system's accessor.
    COrientedRenderSystem* renderSystem = nullptr;
};

// A render system whose device re-creation fails the first time and records every request.
class CFailingReInitRenderSystem : public qorcore::CRenderSystemWinClassic
{
public:
    bool ReInitChangeSizeWindow(qorplatform::WindowHandle*, qorcore::SDevInitParams& params) override
    {
        requests.push_back(params);
        return requests.size() > 1;
    }
    std::vector<qorcore::SDevInitParams> requests;
};
} // namespace

TEST_F(DisplayModesTest, BestWindowFitsTheWorkAreaWithItsFrame)
{
    struct Case
    {
        const char* name;
        int32_t width, height, workHeight;
        float dpi;
        int32_t expectedWidth, expectedHeight;
    };
    const Case cases[] = {
        {"the maximum view fits", 2560, 1440, 1400, 1.0f, 1536, 1024},
        {"the maximum does not fit the height", 1920, 1080, 1040, 1.0f, 1536, 864},
        {"a small desktop", 1366, 768, 728, 1.0f, 1068, 600},
        {"the minimum view fits", 1600, 900, 860, 1.0f, 1366, 768},
        {"a large frame at four times the DPI", 1600, 900, 860, 4.0f, 1067, 600},
        {"nothing fits", 800, 600, 560, 1.0f, 0, 0},
    };
    for (const Case& c : cases)
    {
        Desktop(c.width, c.height, c.workHeight, c.dpi);
        FindBestWindowedMode();
        EXPECT_EQ(BestWindowedMode.iWidth, c.expectedWidth) << c.name;
        EXPECT_EQ(BestWindowedMode.iHeight, c.expectedHeight) << c.name;
        EXPECT_EQ(BestWindowedMode.iRefreshRate, 60) << c.name;
        EXPECT_EQ(BestWindowedMode.iFormat, 1095) << c.name;
    }
}

TEST_F(DisplayModesTest, AFailedDesktopQueryIsLoggedAndNothingDividesByIt)
{
    window.failDesktopQuery = true;
    qortest::LogCapture capture;
    qorcore::InitAllDebugSystemForConsole();
    GetSizeDesktop();
    ListModes();
    FindBestWindowedMode();
    FindBestFullscreenMode();
    EXPECT_TRUE(BestWindowedMode.IsEmpty());
    EXPECT_TRUE(BestFullscreenMode.IsEmpty());
    qorcore::SDevInitParams params = Params(true, 0, 0);
    CalculateFovXFovY(params);
    EXPECT_EQ(FovX, 1366.0f);
    EXPECT_EQ(FovY, 768.0f);
    bool changed = true;
    EXPECT_FALSE(InitRenderParams(params, changed));
    const std::string log = capture.Text();
    std::string missing;
    EXPECT_TRUE(ContainsInOrder(
        log, {"GetSizeDesktop. The desktop size could not be read.", "Init Render Params. Not found video mode."},
        missing))
        << missing << "\n"
        << log;
}

TEST_F(DisplayModesTest, BestFullScreenModeFollowsTheOrientation)
{
    struct Case
    {
        const char* name;
        uint32_t orientation;
        int32_t desktopWidth, desktopHeight;
        SAppDisplayMode expected;
    };
    const Case cases[] = {
        {"landscape", 1, 1920, 1080, {1920, 1080, 75, 1095}},
        {"landscape turned over", 4, 1280, 720, {1280, 720, 60, 1095}},
        {"portrait", 2, 1080, 1920, {1080, 1920, 75, 1095}},
        {"portrait turned over", 8, 720, 1280, {720, 1280, 60, 1095}},
        {"no mode of the desktop's size", 1, 1600, 900, {0, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        renderSystem->orientation = c.orientation;
        Desktop(c.desktopWidth, c.desktopHeight, c.desktopHeight - 40);
        if (g_pGlobalModes == nullptr)
        {
            ListModes();
        }
        FindBestFullscreenMode();
        EXPECT_EQ(BestFullscreenMode.iWidth, c.expected.iWidth) << c.name;
        EXPECT_EQ(BestFullscreenMode.iHeight, c.expected.iHeight) << c.name;
        EXPECT_EQ(BestFullscreenMode.iRefreshRate, c.expected.iRefreshRate) << c.name;
        EXPECT_EQ(BestFullscreenMode.iFormat, c.expected.iFormat) << c.name;
    }
}

TEST_F(DisplayModesTest, ViewSizeForTheDisplay)
{
    struct Case
    {
        bool fullScreen;
        int32_t width, height;
        float expectedX, expectedY;
    };
    const Case cases[] = {
        // Full screen: the desktop is the mode.
        {true, 1920, 1080, 1536, 864},
        {true, 1280, 1024, 1366, 1093},
        {true, 2560, 1080, 1821, 768},
        {true, 1366, 768, 1366, 768},
        {true, 2560, 1600, 1536, 960},
        // Windowed.
        {false, 1366, 768, 1366, 768},
        {false, 1024, 768, 1366, 1024},
        {false, 1536, 864, 1536, 864},
        {false, 1068, 600, 1366, 768},
        {false, 2000, 700, 1536, 768},
    };
    for (const Case& c : cases)
    {
        if (c.fullScreen)
        {
            Desktop(c.width, c.height, c.height);
        }
        CalculateFovXFovY(Params(c.fullScreen, c.width, c.height));
        EXPECT_EQ(FovX, c.expectedX) << c.fullScreen << " " << c.width << " x " << c.height;
        EXPECT_EQ(FovY, c.expectedY) << c.fullScreen << " " << c.width << " x " << c.height;
        EXPECT_EQ(ScreenInsets.left, 0.0f);
    }
    ScreenEdgeTestOn = true;
    CalculateFovXFovY(Params(false, 1366, 768));
    EXPECT_EQ(ScreenInsets.left, 85.0f);
    EXPECT_EQ(ScreenInsets.top, 0.0f);
    EXPECT_EQ(ScreenInsets.right, 85.0f);
    EXPECT_EQ(ScreenInsets.bottom, 36.0f);
}

TEST_F(DisplayModesTest, RenderParamsForTheBestModes)
{
    struct Case
    {
        const char* name;
        int storedFullScreen; // -1: never stored
        bool fullScreenMode;  // a mode of the desktop's size is listed
        bool windowFits;
        bool requestFullScreen;
        bool expectedResult;
        bool expectedFullScreen;
        int32_t expectedWidth, expectedHeight, expectedRate;
    };
    const Case cases[] = {
        {"no full-screen mode, no stored choice: windowed", -1, false, true, true, true, false, 1536, 864, 0},
        {"no full-screen mode, full screen chosen", 1, false, true, true, false, true, 0, 0, 0},
        {"windowed takes the window and the full-screen rate", -1, true, true, false, true, false, 1536, 864, 75},
        {"no window size: full screen", 0, true, false, false, true, true, 1920, 1080, 75},
        {"full screen", 1, true, true, true, true, true, 1920, 1080, 75},
    };
    for (const Case& c : cases)
    {
        std::filesystem::remove(dir / "gameini.xml");
        if (c.storedFullScreen != -1)
        {
            CUserSettingsXml settings;
            settings.SetInt(L"Video", L"FullScreen", c.storedFullScreen, true);
        }
        Desktop(1920, 1080, c.windowFits ? 1040 : 500);
        if (!c.fullScreenMode)
        {
            gpu.modes = {Mode(1280, 720, 60)};
        }
        qorcore::CGlobalRenderSystemGetInstance()->m_pAddapterInfo->Reset();
        if (g_pGlobalModes != nullptr)
        {
            qorcore::CGlobalRenderSystemGetInstance()->m_pAddapterInfo->ReleaseMode(&g_pGlobalModes);
        }
        ListModes();
        FindBestWindowedMode();
        FindBestFullscreenMode();
        qorcore::SDevInitParams params = Params(c.requestFullScreen, 0, 0);
        bool changed = false;
        EXPECT_EQ(InitRenderParams(params, changed), c.expectedResult) << c.name;
        EXPECT_EQ(params.bFullScreen, c.expectedFullScreen) << c.name;
        EXPECT_EQ(params.iWidth, c.expectedWidth) << c.name;
        EXPECT_EQ(params.iHeight, c.expectedHeight) << c.name;
        EXPECT_EQ(params.iRefreshRate, c.expectedRate) << c.name;
        EXPECT_TRUE(params.bFlag) << c.name; // no configuration: the cheat flag is off
        if (c.expectedResult)
        {
            EXPECT_TRUE(changed) << c.name;
            EXPECT_TRUE(InitRenderParams(params, changed));
            EXPECT_FALSE(changed) << c.name << ": the same parameters again";
        }
        gpu.modes = {Mode(1920, 1080, 60), Mode(1280, 720, 60), Mode(1920, 1080, 75)};
    }
}

TEST_F(DisplayModesTest, AnImpossibleSwapOpensTheGamesWindow)
{
    auto journal = qortest::CRecordingAppGame::Install();
    qorcore::InitAllDebugSystemForConsole();
    window.workArea = qorplatform::SRect{0, 0, 640, 480};
    CGameApp* app = CGameApp::GetInstance();
    SAppInstanceGuard guard;
    qortest::LogCapture capture;
    g_DisplayParams = Params(true, 1920, 1080);
    EXPECT_EQ(app->ChangeScreenModeSwapWindowedFullscreen(), -1);
    g_DisplayParams = Params(false, 1366, 768);
    EXPECT_EQ(app->ChangeScreenModeSwapWindowedFullscreen(), -1);
    const std::string log = capture.Text();
    std::string missing;
    EXPECT_TRUE(
        ContainsInOrder(log,
                        {"CGameAppWinClassic::ChangeScreenModeSwapWindowedFullscreen: Can not run in window mode",
                         "CGameAppWinClassic::ChangeScreenModeSwapWindowedFullscreen: Can not run in fullscreen mode"},
                        missing))
        << missing << "\n"
        << log;
    EXPECT_EQ(journal->Count("OpenModalWindow BadWindowModeWindow"), 2u);
}

TEST_F(DisplayModesTest, AFailedDeviceReInitGoesBackToThePreviousParameters)
{
    qorcore::InitAllDebugSystemForConsole();
    auto* rs = new CFailingReInitRenderSystem();
    qorcore::SetGlobalRenderSystem(rs);
    CGameApp* app = CGameApp::GetInstance();
    SAppInstanceGuard guard;
    g_DisplayParams = Params(false, 1366, 768);
    qorcore::CWindowSystemWinClassic* windows = qorcore::CGlobalWindowSystemGetInstance2();
    windows->SetSizeDesktop(DesktopWidth, DesktopHeight, WorkArea);
    ASSERT_TRUE(windows->Init(L"Game", 101, 1366, 768, false, &AppWindowProc, qorplatform::WindowHandle::None));
    qorcore::SDevInitParams wanted = Params(false, 1536, 864);
    qortest::LogCapture capture;
    EXPECT_FALSE(app->ReInitRender(wanted, true, false, true, true));
    const std::string log = capture.Text();
    ASSERT_EQ(rs->requests.size(), 2u) << log;
    EXPECT_EQ(rs->requests[0].iWidth, 1536);
    EXPECT_EQ(rs->requests[1].iWidth, 1366);
    EXPECT_EQ(g_DisplayParams.iWidth, 1366);
    EXPECT_EQ(g_DisplayParams.iHeight, 768);
    EXPECT_EQ(CountOf(log, "CGameAppWinClassic::ReInitRender. Re init render system."), 1u) << log;
    // The view size follows the parameters that stayed.
    EXPECT_EQ(FovX, 1366.0f);
    EXPECT_EQ(FovY, 768.0f);
}

// Sizes the settings hold out of any range are never used: the display init takes the best mode's, and the file
// holds those afterwards.
TEST_F(DisplayModesTest, StoredSizesOutOfRangeAreSavedAsUsed)
{
    struct Case
    {
        const char* video;
        bool fullScreen;
        int32_t width, height;
    };
    const Case cases[] = {
        {R"(<FullScreen Value="0"/><Width Value="-5"/><Height Value="1000000000"/>)", false, 1536, 864},
        {R"(<FullScreen Value="1"/><Width Value="2147483647"/><Height Value="-2147483648"/>)", true, 1920, 1080},
        {R"(<FullScreen Value="0"/><Width Value="1e30"/><Height Value="nan"/>)", false, 1536, 864},
    };
    Desktop(1920, 1080, 1040);
    SAppInstanceGuard guard;
    for (const Case& c : cases)
    {
        ASSERT_TRUE(qortest::WriteFileBytes(dir / "gameini.xml",
                                            std::string("<Config><Video>") + c.video + "</Video></Config>"));
        ASSERT_TRUE(CGameApp::GetInstance()->InitDisplayMode()) << c.video;
        EXPECT_EQ(g_DisplayParams.bFullScreen, c.fullScreen) << c.video;
        EXPECT_EQ(g_DisplayParams.iWidth, c.width) << c.video;
        EXPECT_EQ(g_DisplayParams.iHeight, c.height) << c.video;
        CUserSettingsXml settings;
        EXPECT_EQ(settings.GetInt(L"Video", L"Width", -1), c.width) << c.video;
        EXPECT_EQ(settings.GetInt(L"Video", L"Height", -1), c.height) << c.video;
    }
}
