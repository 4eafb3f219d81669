// The program started in this process on the demo data root, its loading screen stepped by a stand-in game in the
// game's drawing, as the game's loading state steps it, one pass of the main loop every 0.05 s: the first logo at
// its hold, the second logo, the progress picture with its bar cut to half, and the caption in German after a
// language change. Every screen read back is written as a PNG file in the test's working folder and named in the
// test log.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "app/AppLanguage.h"
#include "app/LoadProgress.h"
#include "support/AppHarness.h"
#include "support/DemoGame.h"
#include "support/RecordingAppGame.h"

namespace
{
using qortest::SAppFrame;
using qortest::SPixel;

SPixel DemoRgb(uint32_t rgb)
{
    return SPixel{static_cast<uint8_t>(rgb), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb >> 16), 0};
}

// The caption's gold letters (the shadow under them and the ground are dark).
bool DemoCaptionGold(uint8_t r, uint8_t g, uint8_t b)
{
    return r > 200 && g > 170 && b < 180;
}

// The first and last column of the gold letters in a language's caption picture (512 x 128, 32-bit, rows from the
// top, as the build writes it); {-1, -1} when the file is not such a picture.
std::pair<int, int> DemoCaptionPictureColumns(const std::string& file)
{
    const std::string tga = qortest::ReadFileBytes(file);
    constexpr int kWidth = 512, kHeight = 128;
    if (tga.size() < 18 + static_cast<size_t>(kWidth) * kHeight * 4 || tga[2] != 2 || tga[16] != 32)
    {
        return {-1, -1};
    }
    int first = kWidth, last = -1;
    for (int y = 0; y < kHeight; ++y)
    {
        for (int x = 0; x < kWidth; ++x)
        {
            const auto* p =
                reinterpret_cast<const uint8_t*>(tga.data() + 18 + (static_cast<size_t>(y) * kWidth + x) * 4);
            if (p[3] > 128 && DemoCaptionGold(p[2], p[1], p[0]))
            {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return {first, last};
}

// The same in a frame read back: columns of gold pixels in the caption's band, which lies across x -256 to 256 and
// z 56 to 184 of the interface plane.
std::pair<int, int> DemoCaptionFrameColumns(const SAppFrame& frame)
{
    int first = frame.width, last = -1;
    for (int y = frame.PlaneRow(184.0f); y <= frame.PlaneRow(56.0f); ++y)
    {
        for (int x = frame.PlaneColumn(-256.0f); x <= frame.PlaneColumn(256.0f); ++x)
        {
            const SPixel p = frame.At(x, y);
            if (DemoCaptionGold(p.r, p.g, p.b))
            {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return {first, last};
}

// A picture column of the caption as a frame column: the picture's 512 pixels span x -256 to 256.
std::pair<int, int> DemoCaptionOnScreen(const SAppFrame& frame, std::pair<int, int> columns)
{
    return {frame.PlaneColumn(static_cast<float>(columns.first) - 256.0f + 0.5f),
            frame.PlaneColumn(static_cast<float>(columns.second) - 256.0f + 0.5f)};
}

// The mean of the 7 x 7 pixels around the interface plane's point, alpha dropped: the pictures' noise evened out.
SPixel DemoMean(const SAppFrame& frame, float x, float z)
{
    int sum[3] = {0, 0, 0};
    for (int dy = -3; dy <= 3; ++dy)
    {
        for (int dx = -3; dx <= 3; ++dx)
        {
            const SPixel p = frame.At(frame.PlaneColumn(x) + dx, frame.PlaneRow(z) + dy);
            sum[0] += p.b;
            sum[1] += p.g;
            sum[2] += p.r;
        }
    }
    return SPixel{static_cast<uint8_t>(sum[0] / 49), static_cast<uint8_t>(sum[1] / 49),
                  static_cast<uint8_t>(sum[2] / 49), 0};
}

void DemoExpectPixels(const SAppFrame& frame, const char* screen,
                      std::initializer_list<std::tuple<float, float, uint32_t, int, const char*>> probes)
{
    for (const auto& [x, z, rgb, tolerance, what] : probes)
    {
        EXPECT_TRUE(qortest::Near(frame.AtPlane(x, z), DemoRgb(rgb), tolerance))
            << screen << ": " << what << " at (" << x << ", " << z << ")";
    }
}
} // namespace

TEST(DemoLoadingScreenGl, LogosThenTheProgressPictureThenTheGermanCaption)
{
    const std::filesystem::path root = qortest::DataRootDir();
    ASSERT_FALSE(root.empty()) << "QOR_DATA_ROOT is not set";
    const std::pair<int, int> english =
        DemoCaptionPictureColumns(root / "localization/en/textures/loading_caption.tga");
    const std::pair<int, int> german = DemoCaptionPictureColumns(root / "localization/de/textures/loading_caption.tga");
    ASSERT_GE(english.first, 0);
    ASSERT_GE(german.first, 0);

    std::shared_ptr<qortest::SAppGameJournal> game = qortest::CRecordingAppGame::Install();
    game->onRender = [] { g_pLoadProgress->Step(); };
    {
        qortest::CAppHarness harness(root);
        ASSERT_TRUE(harness.Start());
        ASSERT_NE(g_pLoadProgress->GetLogo(), nullptr);
        ASSERT_EQ(g_pLoadProgress->GetLogo()->GetCountLogos(), 2u);
        // The game cursor goes to the top-right corner, away from what the test reads.
        const SAppFrame start = harness.ReadBack();
        ASSERT_TRUE(harness.MovePointer(start.width - 8, 8));

        // Logo timing 0.5 s in, 1.5 s held, 0.5 s out: 1.25 s in, the first logo (512 x 256, a JPEG) is held.
        ASSERT_TRUE(harness.Frames(25));
        ASSERT_EQ(g_pLoadProgress->GetLogo()->GetIndex(), 0);
        ASSERT_EQ(g_pLoadProgress->GetLogo()->GetPhase(), 0);
        const SAppFrame first = harness.ReadBack();
        EXPECT_TRUE(qortest::CAppHarness::WritePng(first, "demo-logo1.png"));
        DemoExpectPixels(first, "first logo",
                         {{0, 0, 0xE0B040, 14, "the emblem's gold centre"},
                          {110, 0, 0x151F44, 14, "its blue ground"},
                          {300, 0, 0x000000, 2, "black beside it"}});

        // 3.75 s in, the second (256 x 256, a TGA whose ground is transparent) is held.
        ASSERT_TRUE(harness.Frames(50));
        ASSERT_EQ(g_pLoadProgress->GetLogo()->GetIndex(), 1);
        ASSERT_EQ(g_pLoadProgress->GetLogo()->GetPhase(), 0);
        const SAppFrame second = harness.ReadBack();
        EXPECT_TRUE(qortest::CAppHarness::WritePng(second, "demo-logo2.png"));
        DemoExpectPixels(second, "second logo",
                         {{0, 0, 0xE0B040, 4, "the emblem's gold centre"},
                          {110, 0, 0x000000, 2, "black through its transparent ground"}});

        // The first frame without a logo shows the progress picture. Without an earlier run the bar follows
        // 1 - 1 / (t / 5 + 1) of the loading time, half after the 5 s the two logos took.
        for (int guard = 0; g_pLoadProgress->GetLogo() != nullptr && guard < 40; ++guard)
        {
            ASSERT_TRUE(harness.Frame());
        }
        ASSERT_EQ(g_pLoadProgress->GetLogo(), nullptr);
        const float progress = g_pLoadProgress->GetProgress();
        EXPECT_GT(progress, 45.0f);
        EXPECT_LT(progress, 55.0f);
        const SAppFrame englishFrame = harness.ReadBack();
        EXPECT_TRUE(qortest::CAppHarness::WritePng(englishFrame, "demo-progress-en.png"));
        // The bar (x -315 to 315 at full scale) keeps its right end and covers the track's dark part; the gold
        // fill shows left of its cut.
        const float cut = 315.0f - 630.0f * (1.0f - progress / 100.0f);
        DemoExpectPixels(englishFrame, "progress picture",
                         {{-290, -205, 0xF4D878, 6, "the track's fill at its left end"},
                          {cut - 30, -205, 0xF4D878, 6, "the fill just left of the cut"},
                          {cut + 30, -205, 0x182038, 6, "the bar just right of the cut"},
                          {290, -205, 0x182038, 6, "the bar at the track's right end"}});
        // The caption's ground is transparent: beside its letters the screen's own ground shows, as just outside it.
        EXPECT_TRUE(qortest::Near(DemoMean(englishFrame, -236, 100), DemoMean(englishFrame, -300, 100), 6))
            << "the caption's ground";
        const std::pair<int, int> englishOnScreen = DemoCaptionOnScreen(englishFrame, english);
        const std::pair<int, int> shownEnglish = DemoCaptionFrameColumns(englishFrame);
        EXPECT_NEAR(shownEnglish.first, englishOnScreen.first, 3);
        EXPECT_NEAR(shownEnglish.second, englishOnScreen.second, 3);

        // The language changes between passes, as a command from the game's update would change it.
        ChangeLanguage(L"de");
        ASSERT_TRUE(harness.Frame());
        const SAppFrame germanFrame = harness.ReadBack();
        EXPECT_TRUE(qortest::CAppHarness::WritePng(germanFrame, "demo-progress-de.png"));
        const std::pair<int, int> germanOnScreen = DemoCaptionOnScreen(germanFrame, german);
        const std::pair<int, int> shownGerman = DemoCaptionFrameColumns(germanFrame);
        ASSERT_GT(std::abs(germanOnScreen.first - englishOnScreen.first), 8) << "the two captions are told apart";
        EXPECT_NEAR(shownGerman.first, germanOnScreen.first, 3);
        EXPECT_NEAR(shownGerman.second, germanOnScreen.second, 3);

        const std::string log = qortest::ReadFileBytes(harness.UserFolder() / "log.html");
        EXPECT_NE(log.find("Init Load Progress. OK."), std::string::npos) << log;
        EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
    }
    qortest::CRecordingAppGame::Uninstall();
}
