// The clip writer's recipes encoded into a folder and decoded through the engine's Theora clip kit: the size, rate
// and frame count each recipe asks for, and each shot's picture in its own frames (a drawn shape where it was drawn,
// text, alpha shown over black); recipes that are wrong stop with a message naming the clip and leave no file.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ClipWriterXml.h"
#include "support/TempDir.h"
#include "theora/TheoraClip.h"
#include "theora/TheoraClipManager.h"
#include "theora/TheoraDataSource.h"
#include "theora/TheoraFrameQueue.h"
#include "theora/TheoraOutputMode.h"

namespace
{

using qorplatform::CTheoraClip;
using qorplatform::STheoraFrame;

struct SRgb
{
    int r, g, b;
};

class ClipWriter : public ::testing::Test
{
protected:
    std::string Write(const std::string& recipe)
    {
        std::string error;
        return qorclipwriter::WriteClipsFromText(recipe, out.Path(), QOR_DEJAVU_DIR, error) ? std::string() : error;
    }
    CTheoraClip* Open(const std::string& name)
    {
        bytes = qortest::ReadFileBytes(out / name);
        return manager.createVideoClip(
            std::make_unique<qorplatform::TheoraMemoryDataSource>(bytes.data(), bytes.size(), L"clip.ogv"),
            qorplatform::kTheoraOutputRgb);
    }
    // Every frame's picture in order, as RGB bytes.
    std::vector<std::vector<uint8_t>> Frames(CTheoraClip* clip)
    {
        std::vector<std::vector<uint8_t>> frames;
        clip->restart(nullptr);
        for (int guard = 0; guard < 1000 && !clip->isEndOfStream(); ++guard)
        {
            if (clip->decodeNextFrame())
            {
                STheoraFrame* frame = clip->getFrameQueue().GetFirstFrame();
                frames.push_back(frame->pixels);
                clip->getFrameQueue().Pop();
            }
        }
        return frames;
    }

    qortest::TempDir out;
    qorplatform::CTheoraClipManager manager{4, nullptr};
    std::string bytes;
};

bool Near(const uint8_t* p, SRgb c)
{
    return std::abs(p[0] - c.r) <= 12 && std::abs(p[1] - c.g) <= 12 && std::abs(p[2] - c.b) <= 12;
}

} // namespace

TEST_F(ClipWriter, ShotsDecodeInTheirFramesWithTheirPictures)
{
    ASSERT_EQ(Write(R"(<Clips><Clip Name="c.ogv" Width="64" Height="40" Fps="10">
        <Shot Frames="3"><Fill Colour="#C02020"/><Rect X="32" Y="0" W="32" H="40" Colour="#2040C0"/></Shot>
        <Shot Frames="5"><Rect X="0" Y="0" W="64" H="40" Colour="#FFFFFF80"/></Shot>
        <Shot Frames="2"><Text Font="DejaVuSans-Bold.ttf" Size="30" X="32" Y="34" Align="center">HH</Text></Shot>
        </Clip><Clip Name="d.ogv" Width="20" Height="20"><Shot Frames="1"><Fill Colour="#00FF00"/></Shot></Clip>
        </Clips>)"),
              "");
    CTheoraClip* clip = Open("c.ogv");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->getWidth(), 64);
    EXPECT_EQ(clip->getHeight(), 40);
    EXPECT_NEAR(clip->getFps(), 10.0f, 1e-4);
    EXPECT_NEAR(clip->getDuration(), 1.0f, 1e-4);
    const std::vector<std::vector<uint8_t>> frames = Frames(clip);
    ASSERT_EQ(frames.size(), 10u);
    auto at = [&frames](int frame, int x, int y) { return frames[frame].data() + (y * 64 + x) * 3; };
    struct Case
    {
        int frame, x, y;
        SRgb colour;
    };
    const Case cases[] = {
        {0, 8, 20, {0xC0, 0x20, 0x20}},                        // the fill, left
        {2, 56, 20, {0x20, 0x40, 0xC0}},                       // the rectangle, right, in the shot's last frame
        {3, 8, 20, {0x80, 0x80, 0x80}},                        // half-transparent white over black
        {7, 60, 36, {0x80, 0x80, 0x80}}, {8, 2, 2, {0, 0, 0}}, // the text shot's black around the letters
    };
    for (const Case& c : cases)
    {
        const uint8_t* p = at(c.frame, c.x, c.y);
        EXPECT_TRUE(Near(p, c.colour)) << "frame " << c.frame << " (" << c.x << "," << c.y << ") got " << int(p[0])
                                       << "," << int(p[1]) << "," << int(p[2]);
    }
    // The letters drew something light in the middle of the text shot.
    int light = 0;
    for (int x = 0; x < 64; ++x)
    {
        light += at(9, x, 22)[0] > 160 ? 1 : 0;
    }
    EXPECT_GT(light, 4);

    CTheoraClip* second = Open("d.ogv");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getWidth(), 20);
    EXPECT_NEAR(second->getFps(), 25.0f, 1e-4);
    EXPECT_EQ(Frames(second).size(), 1u);
}

TEST_F(ClipWriter, WrongRecipesStopWithAMessageAndLeaveNoFile)
{
    struct Case
    {
        const char* clip;
        const char* message;
    };
    const Case cases[] = {
        {R"(<Clip Name="c.ogv" Height="16"><Shot Frames="1"/></Clip>)", "needs Width"},
        {R"(<Clip Name="c.ogv" Width="8" Height="16"><Shot Frames="1"/></Clip>)", "Width \"8\""},
        {R"(<Clip Name="c.ogv" Width="16" Height="16" Fps="0"><Shot Frames="1"/></Clip>)", "Fps \"0\""},
        {R"(<Clip Name="c.avi" Width="16" Height="16"><Shot Frames="1"/></Clip>)", "ending in .ogv"},
        {R"(<Clip Name="a/c.ogv" Width="16" Height="16"><Shot Frames="1"/></Clip>)", "plain Name"},
        {R"(<Clip Name="c.ogv" Width="16" Height="16"></Clip>)", "c.ogv: no Shot"},
        {R"(<Clip Name="c.ogv" Width="16" Height="16"><Shot/></Clip>)", "c.ogv: Shot (line 1) needs Frames"},
        {R"(<Clip Name="c.ogv" Width="16" Height="16"><Shot Frames="9000"/><Shot Frames="9000"/></Clip>)",
         "longer than 15000 frames"},
        {R"(<Clip Name="c.ogv" Width="16" Height="16"><Frame/></Clip>)", "c.ogv: Frame (line 1) is not a Shot"},
        {R"(<Clip Name="c.ogv" Width="16" Height="16"><Shot Frames="1"><Blur/></Shot></Clip>)",
         "c.ogv: Blur (line 1) is not a drawing operation"},
        {R"(<Movie Name="c.ogv" Width="16" Height="16"/>)", "is not a Clip"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        const std::string error = Write(std::string("<Clips>") + c.clip + "</Clips>");
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_TRUE(std::filesystem::is_empty(out.Path()));
    }
    EXPECT_EQ(Write("<Clips/>"), "no Clip element");
    EXPECT_EQ(Write("<Pictures/>"), "the root is not Clips");
}
