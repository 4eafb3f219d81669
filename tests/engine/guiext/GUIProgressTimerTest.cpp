// The progress timer: the disc measured on its trigger model, the sweep's cut vertex and first drawn triangle for a
// few fractions, the drawing order, and the load failures.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/font/FontFixture.h"
#include "engine/gui/GuiTestSupport.h"
#include "guiext/GUIProgressTimer.h"
#include "objects/StaticObject3D.h"
#include "support/LogCapture.h"

using namespace guitest;
using namespace qorgame;
using qormeshwriter::EMeshFormat;

namespace
{

class CDrawRecorder : public objtest::CRecordingObjectRenderSystem
{
public:
    bool DrawPrimitive(ED3D_PRIMITIVETYPE type, uint32_t first, uint32_t count) override
    {
        journal.push_back("draw " + std::to_string(type) + " " + std::to_string(first) + " " + std::to_string(count));
        return true;
    }
};

class GuiProgressTimer : public GuiTest
{
protected:
    std::unique_ptr<qorcore::CRenderSystemWinClassic> MakeRenderSystem() override
    {
        return std::make_unique<CDrawRecorder>();
    }
    void SetUp() override
    {
        GuiTest::SetUp();
        qormeshwriter::SModelDesc back = objtest::OneTriangleModel("clock");
        WriteMesh("m/timer.qorm", EMeshFormat::Model, {back, objtest::OneTriangleModel("hand")});
        // The measuring model: 40 wide, so the disc's radius is 20.
        WriteMesh("m/timer_t.qort", EMeshFormat::Triangles,
                  {objtest::PointModel("clock_T", {{-20, 0, -20}, {20, 0, -20}, {0, 0, 20}}, {0, 1, 2})});
        ASSERT_TRUE(qortest::WriteFileBytes(dir / "game/circle.tga", fonttest::Tga(8, 8)));
    }
    std::unique_ptr<CGUIProgressTimer> Load(const std::string& inner, bool expected)
    {
        document.Clear();
        const std::string xml = R"(<Timer Name="t" LoadName="clock"><BaseProperty Default_FileName_Model="m/timer.qorm"
            Default_FileName_Trigger="m/timer_t.qort"/>)" +
                                inner + "</Timer>";
        document.Parse(xml.c_str());
        auto timer = std::make_unique<CGUIProgressTimer>();
        EXPECT_EQ(timer->Load(document.RootElement(), 0u), expected) << xml;
        return timer;
    }
    TiXmlDocument document;
};

TEST_F(GuiProgressTimer, SweepCutsTheDiscClockwise)
{
    auto timer = Load(R"(<Foreground LoadName="hand"/><Texture FileName="circle.tga"/>)", true);
    ASSERT_NE(timer->GetBackground(), nullptr);
    ASSERT_NE(timer->GetForeground(), nullptr);
    const float s = 20.0f * std::sin(0.3926991f);
    const float c = 20.0f * std::cos(0.3926991f);
    struct Case
    {
        float percent;
        int first;  // first vertex drawn
        float x, z; // the cut vertex (the first one drawn)
    };
    const Case cases[] = {
        {0.0f, 0, 0, 20},   // the whole disc
        {-1.0f, 0, 0, 20},  // below 0 is 0
        {0.0625f, 0, s, c}, // half of the first eighth gone: twelve o'clock turned by 22.5 degrees
        {0.3f, 6, 20 * std::cos(0.3141593f), -20 * std::sin(0.3141593f)},
        {0.5f, 12, 0, -20},        // the left half
        {1.0f, 21, 0, 28.284271f}, // the last triangle collapses onto x = 0
        {3.0f, 21, 0, 28.284271f},
    };
    for (const Case& k : cases)
    {
        timer->SetPercent(k.percent);
        EXPECT_EQ(timer->GetFirstVertex(), k.first) << k.percent;
        const float* v = timer->GetVertex(k.first);
        EXPECT_NEAR(v[0], k.x, 1e-4) << k.percent;
        EXPECT_NEAR(v[2], k.z, 1e-4) << k.percent;
        // The rest of the disc stays where it was: the centre of the cut triangle, and the rim after the cut.
        EXPECT_FLOAT_EQ(timer->GetVertex(k.first + 2)[3], 0.5f) << k.percent;
        Recorder().Take();
        EXPECT_TRUE(timer->Render());
        const std::string drawn = Recorder().Take();
        const std::string draw = "draw 4 " + std::to_string(k.first) + " " + std::to_string((24 - k.first) / 3);
        EXPECT_NE(drawn.find(draw), std::string::npos) << k.percent << ": " << drawn;
        // Background, disc, foreground.
        EXPECT_LT(drawn.find("mesh full"), drawn.find(draw)) << drawn;
        EXPECT_GT(drawn.rfind("mesh full"), drawn.find(draw)) << drawn;
    }
    // The template keeps the rim: triangle 0 starts at twelve o'clock with u 0.5, v 0.
    timer->SetPercent(0.0f);
    EXPECT_FLOAT_EQ(timer->GetVertex(0)[3], 0.5f);
    EXPECT_FLOAT_EQ(timer->GetVertex(0)[4], 0.0f);
    EXPECT_FLOAT_EQ(timer->GetVertex(1)[0], 20.0f);
    EXPECT_FLOAT_EQ(timer->GetVertex(1)[2], 20.0f);
}

TEST_F(GuiProgressTimer, LoadFailures)
{
    struct Case
    {
        const char* inner;
        bool result;
        const char* log;
    };
    const Case cases[] = {
        {R"(<Texture FileName="circle.tga"/>)", true, ""},
        {R"(<Foreground LoadName="none"/><Texture FileName="circle.tga"/>)", false,
         "ProgressTimer. Foreground is not loaded. none"},
        {R"(<Foreground/><Texture FileName="circle.tga"/>)", false, ""},
        {R"(<Texture/>)", false, ""},
        {"", false, ""},
        {R"(<Texture FileName="nothing.tga"/>)", false, "ProgressTimer. Load texture circle error. nothing.tga"},
    };
    for (const Case& c : cases)
    {
        qortest::LogCapture log;
        auto timer = Load(c.inner, c.result);
        const std::string text = log.Text();
        EXPECT_NE(text.find(c.log), std::string::npos) << c.inner << "\n" << text;
    }
    // A measuring model that is missing: no disc, but the widget still draws what it has.
    document.Clear();
    document.Parse(R"(<Timer LoadName="hand"><BaseProperty Default_FileName_Model="m/timer.qorm"
        Default_FileName_Trigger="m/timer_t.qort"/><Texture FileName="circle.tga"/></Timer>)");
    qortest::LogCapture log;
    CGUIProgressTimer timer;
    EXPECT_FALSE(timer.Load(document.RootElement(), 0u));
    EXPECT_NE(log.Text().find("ProgressTimer. Triangle is not loaded. hand"), std::string::npos);
    timer.SetPercent(0.5f);
    timer.Render();
}

} // namespace
