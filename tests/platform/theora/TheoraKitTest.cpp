// The clip kit on clips encoded here: solid colours through both output modes, size and duration with a foreign
// stream in front, the timer's choice of the current frame, looping, thinning in the low-performance state, the
// alpha link, and damaged files that must end, never crash or hang.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>

#include "TheoraEncoder.h"
#include "theora/TheoraClipManager.h"

namespace
{
using qorclipwriter::STheoraFixture;
using qorplatform::CTheoraClip;
using qorplatform::CTheoraClipManager;
using qorplatform::STheoraFrame;

std::unique_ptr<qorplatform::TheoraDataSource> Source(const std::string& bytes)
{
    return std::make_unique<qorplatform::TheoraMemoryDataSource>(bytes.data(), bytes.size(), L"clip.ogv");
}

bool Near(int a, int b, int tolerance)
{
    return std::abs(a - b) <= tolerance;
}

// Decodes until the queue is full or the stream ends.
int Fill(CTheoraClip* clip)
{
    int count = 0;
    while (clip->decodeNextFrame())
    {
        ++count;
    }
    return count;
}
} // namespace

TEST(TheoraKit, SolidColoursConvertInBothModes)
{
    struct Case
    {
        uint8_t r, g, b;
    };
    const Case cases[] = {
        // primaries and their mixes
        {255, 0, 0},
        {0, 255, 0},
        {0, 0, 255},
        {255, 255, 0},
        // greys at both ends and between
        {0, 0, 0},
        {255, 255, 255},
        {128, 128, 128},
        // an everyday colour
        {200, 120, 40},
    };
    CTheoraClipManager manager(6, nullptr);
    for (const Case& c : cases)
    {
        STheoraFixture fixture;
        fixture.frames = 2;
        fixture.colours = {{c.r, c.g, c.b}};
        const std::string bytes = qorclipwriter::EncodeOggTheora(fixture);
        for (int mode : {qorplatform::kTheoraOutputBgrx, qorplatform::kTheoraOutputRgb})
        {
            CTheoraClip* clip = manager.createVideoClip(Source(bytes), mode);
            ASSERT_NE(clip, nullptr) << int(c.r) << "," << int(c.g) << "," << int(c.b);
            clip->restart(nullptr);
            ASSERT_TRUE(clip->decodeNextFrame());
            STheoraFrame* frame = nullptr;
            STheoraFrame* alpha = nullptr;
            ASSERT_TRUE(clip->getCurrentFrames(frame, alpha));
            const int bpp = mode == qorplatform::kTheoraOutputBgrx ? 4 : 3;
            for (int pixel : {0, 17, fixture.width * fixture.height - 1})
            {
                const uint8_t* p = frame->pixels.data() + pixel * bpp;
                const int r = bpp == 4 ? p[2] : p[0];
                const int b = bpp == 4 ? p[0] : p[2];
                EXPECT_TRUE(Near(r, c.r, 4) && Near(p[1], c.g, 4) && Near(b, c.b, 4))
                    << "mode " << mode << " colour " << int(c.r) << "," << int(c.g) << "," << int(c.b) << " got " << r
                    << "," << int(p[1]) << "," << b;
                if (bpp == 4)
                {
                    EXPECT_EQ(p[3], 255);
                }
            }
            manager.destroyVideoClip(clip);
        }
    }
    EXPECT_EQ(manager.getClipCount(), 0u);
}

TEST(TheoraKit, SizeAndDurationWithAForeignStreamFirst)
{
    STheoraFixture fixture;
    fixture.width = 40;
    fixture.height = 24;
    fixture.frames = 30;
    fixture.fpsNumerator = 30;
    fixture.otherStreamFirst = true;
    CTheoraClipManager manager(6, nullptr);
    CTheoraClip* clip = manager.createVideoClip(Source(qorclipwriter::EncodeOggTheora(fixture)), 5);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->getWidth(), 40);
    EXPECT_EQ(clip->getHeight(), 24);
    EXPECT_NEAR(clip->getDuration(), 1.0f, 1e-4);
    // Every frame of the stream comes out, in order, and then the end.
    clip->restart(nullptr);
    int frames = 0;
    for (int i = 0; i < 40 && !clip->isEndOfStream(); ++i)
    {
        if (clip->decodeNextFrame())
        {
            STheoraFrame* frame = clip->getFrameQueue().GetFirstFrame();
            ASSERT_NE(frame, nullptr);
            EXPECT_NEAR(frame->fTimeToDisplay, frames / 30.0f, 1e-5);
            ++frames;
            clip->getFrameQueue().Pop();
        }
    }
    EXPECT_EQ(frames, 30);
    EXPECT_TRUE(clip->isEndOfStream());
}

TEST(TheoraKit, TheTimerChoosesAndDropsFrames)
{
    // 10 frames at 10 fps: frame i shows at i/10 s. Each row sets the timer, asks for the current frame and pops it
    // when one was returned, as the player does; the queue is refilled before every row.
    struct Case
    {
        float time;   // timer time set for the row
        int expected; // frame index returned, -1 for none
    };
    const Case cases[] = {
        {0.0f, 0},   // the first frame at once
        {0.05f, -1}, // the next frame's time not reached
        {0.1f, 1},   // reached exactly
        {0.12f, -1}, // popped, the next is ahead
        {0.24f, 2},  // 0.04 s past frame 2, less than half an interval: shown
        {0.38f, -1}, // frame 3 is 0.08 s late: dropped; frame 4 is ahead
        {0.62f, 6},  // frames 4 and 5 dropped, frame 6 is 0.02 s late: shown
    };
    STheoraFixture fixture;
    fixture.frames = 10;
    fixture.fpsNumerator = 10;
    fixture.colours = {{10, 10, 10}, {200, 200, 200}};
    CTheoraClipManager manager(6, nullptr);
    CTheoraClip* clip = manager.createVideoClip(Source(qorclipwriter::EncodeOggTheora(fixture)), 5);
    ASSERT_NE(clip, nullptr);
    clip->restart(nullptr);
    clip->play();
    for (const Case& c : cases)
    {
        Fill(clip);
        clip->getTimer().setTime(c.time);
        STheoraFrame* frame = nullptr;
        STheoraFrame* alpha = nullptr;
        const bool got = clip->getCurrentFrames(frame, alpha);
        if (c.expected < 0)
        {
            EXPECT_FALSE(got) << "time " << c.time;
            continue;
        }
        ASSERT_TRUE(got) << "time " << c.time;
        EXPECT_NEAR(frame->fTimeToDisplay, c.expected / 10.0f, 1e-5) << "time " << c.time;
        // The solid colours alternate, so the pixels belong to the frame's own time.
        EXPECT_NEAR(frame->pixels[0], c.expected % 2 ? 200 : 10, 4) << "time " << c.time;
        clip->popFrame();
    }
}

TEST(TheoraKit, TheLastReadyFrameIsKeptWhileMoreMayCome)
{
    // A late head frame is dropped only when another ready frame stands behind it or the stream has ended.
    STheoraFixture fixture;
    fixture.frames = 10;
    fixture.fpsNumerator = 10;
    CTheoraClipManager manager(6, nullptr);
    CTheoraClip* clip = manager.createVideoClip(Source(qorclipwriter::EncodeOggTheora(fixture)), 5);
    ASSERT_NE(clip, nullptr);
    clip->restart(nullptr);
    ASSERT_TRUE(clip->decodeNextFrame());
    clip->getTimer().setTime(0.09f);
    STheoraFrame* frame = nullptr;
    STheoraFrame* alpha = nullptr;
    ASSERT_TRUE(clip->getCurrentFrames(frame, alpha));
    EXPECT_FLOAT_EQ(frame->fTimeToDisplay, 0.0f);
    // With a second frame behind it, the same late frame goes and the second waits for its time.
    ASSERT_TRUE(clip->decodeNextFrame());
    EXPECT_FALSE(clip->getCurrentFrames(frame, alpha));
    EXPECT_EQ(clip->getFrameQueue().GetReadyCount(), 1);
}

TEST(TheoraKit, DecodingSkipsFramesBehindTheTimer)
{
    STheoraFixture fixture;
    fixture.frames = 10;
    fixture.fpsNumerator = 10;
    CTheoraClipManager manager(6, nullptr);
    CTheoraClip* clip = manager.createVideoClip(Source(qorclipwriter::EncodeOggTheora(fixture)), 5);
    ASSERT_NE(clip, nullptr);
    clip->restart(nullptr);
    clip->getTimer().setTime(0.45f);
    ASSERT_TRUE(clip->decodeNextFrame());
    EXPECT_NEAR(clip->getFrameQueue().GetFirstFrame()->fTimeToDisplay, 0.5f, 1e-5);
}

TEST(TheoraKit, ALoopingClipWrapsAndSetsRestarted)
{
    STheoraFixture fixture;
    fixture.frames = 4;
    fixture.fpsNumerator = 10;
    CTheoraClipManager manager(6, nullptr);
    CTheoraClip* clip = manager.createVideoClip(Source(qorclipwriter::EncodeOggTheora(fixture)), 5);
    ASSERT_NE(clip, nullptr);
    clip->setLooping(true);
    clip->restart(nullptr);
    clip->play();
    // The queue holds the four frames of the first pass and two of the second.
    EXPECT_EQ(Fill(clip), 6);
    EXPECT_FALSE(clip->isEndOfStream());
    std::string shown;
    for (int step = 0; step < 8; ++step)
    {
        STheoraFrame* frame = nullptr;
        STheoraFrame* alpha = nullptr;
        if (clip->getCurrentFrames(frame, alpha))
        {
            shown += std::to_string(frame->iIteration) + ":" + std::to_string(int(frame->fTimeToDisplay * 10 + 0.5f));
            shown += clip->isRestarted() ? "R " : " ";
            clip->setRestarted(false);
            clip->popFrame();
            Fill(clip);
        }
        clip->updateTimer(0.1f);
    }
    EXPECT_EQ(shown, "0:0 0:1 0:2 0:3 1:0R 1:1 1:2 1:3 ");
}

TEST(TheoraKit, LowPerformanceThinsThreeFramesOfFive)
{
    std::atomic<bool> low{true};
    STheoraFixture fixture;
    fixture.frames = 10;
    fixture.fpsNumerator = 10;
    CTheoraClipManager manager(6, &low);
    CTheoraClip* clip = manager.createVideoClip(Source(qorclipwriter::EncodeOggTheora(fixture)), 5);
    ASSERT_NE(clip, nullptr);
    clip->restart(nullptr);
    std::string kept;
    while (clip->decodeNextFrame())
    {
        kept += std::to_string(int(clip->getFrameQueue().GetFirstFrame()->fTimeToDisplay * 10 + 0.5f));
        clip->getFrameQueue().Pop();
    }
    // The sum goes 0.6 keep, 1.2 drop, 0.8 keep, 1.4 drop, 1.0 drop, and again.
    EXPECT_EQ(kept, "0257");
    // A restart sets the sum back to 0; with the state off nothing is thinned.
    low = false;
    clip->restart(nullptr);
    EXPECT_EQ(Fill(clip), 6);
}

TEST(TheoraKit, AlphaFramesFollowTheColourFrames)
{
    STheoraFixture colour;
    colour.frames = 8;
    colour.fpsNumerator = 10;
    colour.colours = {{0, 0, 255}};
    STheoraFixture alphaFixture = colour;
    alphaFixture.colours = {{255, 255, 255}, {0, 0, 0}};
    CTheoraClipManager manager(6, nullptr);
    CTheoraClip* clip = manager.createVideoClip(Source(qorclipwriter::EncodeOggTheora(colour)), 5);
    CTheoraClip* alphaClip = manager.createVideoClip(Source(qorclipwriter::EncodeOggTheora(alphaFixture)), 1);
    ASSERT_NE(clip, nullptr);
    ASSERT_NE(alphaClip, nullptr);
    alphaClip->getFrameQueue().SetCapacity(3);
    alphaClip->setLooping(true);
    clip->restart(alphaClip);
    EXPECT_EQ(alphaClip->getFrameQueue().GetCapacity(), 6);
    EXPECT_FALSE(alphaClip->isLooping());
    clip->play();
    EXPECT_FALSE(alphaClip->isPaused());
    for (int step = 0; step < 8; ++step)
    {
        Fill(clip);
        STheoraFrame* frame = nullptr;
        STheoraFrame* alpha = nullptr;
        ASSERT_TRUE(clip->getCurrentFrames(frame, alpha)) << step;
        ASSERT_NE(alpha, nullptr) << step;
        EXPECT_NEAR(alpha->fTimeToDisplay, frame->fTimeToDisplay, 0.001f) << step;
        EXPECT_NEAR(alpha->pixels[0], step % 2 ? 0 : 255, 4) << step;
        clip->popFrame();
        clip->updateTimer(0.1f);
    }
    // Timer operations reach the linked clip.
    clip->pause();
    EXPECT_TRUE(alphaClip->isPaused());
}

TEST(TheoraKit, DamagedClipsEndWithoutCrashOrHang)
{
    STheoraFixture fixture;
    fixture.frames = 12;
    fixture.colours.clear();
    const std::string good = qorclipwriter::EncodeOggTheora(fixture);
    struct Case
    {
        const char* what;
        std::string bytes;
    };
    std::vector<Case> cases = {
        {"empty", ""},
        {"not Ogg", std::string(500, 'x')},
        {"cut in the first page", good.substr(0, 20)},
        {"cut in the headers", good.substr(0, good.size() / 8)},
        {"cut in the frames", good.substr(0, good.size() * 2 / 3)},
    };
    for (size_t at : {good.size() / 5, good.size() / 2, good.size() - 30})
    {
        std::string flipped = good;
        for (size_t i = at; i < at + 16 && i < flipped.size(); ++i)
        {
            flipped[i] = static_cast<char>(flipped[i] ^ 0x5a);
        }
        cases.push_back({"bytes flipped", flipped});
    }
    CTheoraClipManager manager(6, nullptr);
    for (const Case& c : cases)
    {
        CTheoraClip* clip = manager.createVideoClip(Source(c.bytes), 5);
        if (clip == nullptr)
        {
            continue;
        }
        clip->setLooping(true);
        clip->restart(nullptr);
        clip->play();
        int steps = 0;
        for (; steps < 200 && !clip->isEndOfStream(); ++steps)
        {
            clip->decodeNextFrame();
            STheoraFrame* frame = nullptr;
            STheoraFrame* alpha = nullptr;
            if (clip->getCurrentFrames(frame, alpha))
            {
                clip->popFrame();
            }
            clip->updateTimer(0.05f);
        }
        manager.destroyVideoClip(clip);
    }
    EXPECT_EQ(manager.getClipCount(), 0u);
    EXPECT_EQ(manager.createVideoClip(Source(""), 5), nullptr);
}
