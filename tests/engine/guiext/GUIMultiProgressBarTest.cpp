// Multi-segment progress bars: segments placed along the bar by the mask and its spline (order, depth, scale), the
// totals that draw nothing, the side-by-side bar's shares and frame, reloads that replace models, and copies that
// own their models.

#include <gtest/gtest.h>

#include "engine/gui/GuiTestSupport.h"
#include "guiext/GUIMultiProgressBar.h"
#include "guiext/GUIMultiProgressBarEx.h"
#include "guiext/GUIRichTextBox.h"
#include "guiext/TextBlockStyle.h"
#include "objects/PointObject3D.h"
#include "objects/StaticObject3D.h"
#include "support/LogCapture.h"

using namespace guitest;
using namespace qorgame;
using qormeshwriter::EMeshFormat;

namespace
{

// The recording render system with each world binding's x scale appended ("world2D x y z *sx").
class CScaleRecorder : public objtest::CRecordingObjectRenderSystem
{
public:
    bool SetTransform3DWorld2D(const qormath::Mat4<float>* m, bool addPixel) override
    {
        CRecordingObjectRenderSystem::SetTransform3DWorld2D(m, addPixel);
        journal.back() += " *" + objtest::Num(m->m[0][0]);
        return true;
    }
};

class GuiMultiProgressBar : public GuiTest
{
protected:
    std::unique_ptr<qorcore::CRenderSystemWinClassic> MakeRenderSystem() override
    {
        return std::make_unique<CScaleRecorder>();
    }
    void SetUp() override
    {
        GuiTest::SetUp();
        std::vector<qormeshwriter::SModelDesc> models;
        for (const char* name :
             {"back", "seg0", "seg1", "seg2", "mask", "frame_L", "frame_M", "frame_R", "bar0", "bar1", "half_L"})
        {
            models.push_back(objtest::OneTriangleModel(name));
        }
        WriteMesh("m/multi.qorm", EMeshFormat::Model, models);
        WriteMesh("m/multi.qorp", EMeshFormat::Points,
                  {objtest::PointModel("spline", {{0, 0, 0}, {10, 0, 0}, {-40, 0, 0}}),
                   objtest::PointModel("size", {{0, 0, 0}, {-50, 0, 0}, {150, 0, 0}}),
                   objtest::PointModel("one", {{5, 0, 0}})});
    }
    // Load flag 1 brings the points of a point set in with the load.
    template <typename T> std::unique_ptr<T> Load(const std::string& property, bool expected = true)
    {
        xml.Clear();
        const std::string text = R"(<MultiProgressBar Name="m"><BaseProperty Default_FileName_Model="m/multi.qorm"/>)" +
                                 property + "</MultiProgressBar>";
        xml.Parse(text.c_str());
        auto bar = std::make_unique<T>();
        EXPECT_EQ(bar->Load(xml.RootElement(), 1u), expected) << property;
        return bar;
    }
    static MultiProgress Progress(int total, std::initializer_list<std::pair<int, int>> pairs)
    {
        MultiProgress progress;
        progress.total = total;
        int i = 0;
        for (const auto& [index, value] : pairs)
        {
            progress.pairs[i].index = index;
            progress.pairs[i].value = value;
            ++i;
        }
        return progress;
    }
    static constexpr const char* kBar = R"(<Property><ProgressBack LoadName="back"/><FillingModel LoadName="seg0"/>
        <FillingModel LoadName="missing"/><FillingModel LoadName="seg1"/><FillingModel LoadName="seg2"/>
        <AplhaRight LoadName="mask"/><SplineAlhpa LoadName="spline"/><Style Name="hint"/></Property>)";
    TiXmlDocument xml;
};

TEST_F(GuiMultiProgressBar, SegmentsPlacedAlongTheSplineFromTheLastToTheFirst)
{
    qortest::LogCapture log;
    auto bar = Load<CGUIMultiProgressBar>(kBar);
    const std::string text = log.Text();
    EXPECT_NE(text.find("No load filling model in CGUIMultiProgressBar"), std::string::npos) << text;
    ASSERT_EQ(bar->GetSegmentCount(), 3u);
    ASSERT_NE(bar->GetSpline(), nullptr);
    for (size_t i = 0; i < bar->GetSegmentCount(); ++i)
    {
        EXPECT_EQ(bar->GetSegment(i).text->GetDefStyle().GetName(), L"hint");
        EXPECT_FLOAT_EQ(bar->GetSegment(i).text->GetMaxRect().right, 400.0f);
        EXPECT_FLOAT_EQ(bar->GetSegment(i).text->GetMaxRect().bottom, 500.0f);
    }
    EXPECT_FLOAT_EQ(bar->GetSpline()->GetPoint(2, false).x, -40.0f);
    bar->SetPosition3D(Vec3f(100, 0, 20));

    struct Case
    {
        const char* name;
        MultiProgress progress;
        std::vector<int> order;
        const char* drawn;
    };
    // The mask sits at the spline's third point, 15 above each segment's layer; it is scaled to what lies beyond the
    // running sum up to and including the segment it cuts.
    const Case cases[] = {
        {"two segments",
         Progress(100, {{0, 30}, {1, 20}, {-1, 5}, {7, 9}}),
         {0, 1},
         "world2D 100 5 20 *1; mesh full; "
         "world2D 60 15 20 *0.5; truncTexture; world2D 100 10 20 *1; mesh full; "
         "world2D 60 65 20 *0.7; truncTexture; world2D 100 60 20 *1; mesh full"},
        {"an index given twice keeps the later value",
         Progress(100, {{1, 10}, {0, 40}, {1, 25}}),
         {1, 0, 1},
         "world2D 100 5 20 *1; mesh full; "
         "world2D 60 15 20 *0.35; truncTexture; world2D 100 10 20 *1; mesh full; "
         "world2D 60 65 20 *0.6; truncTexture; world2D 100 60 20 *1; mesh full; "
         "world2D 60 115 20 *1; truncTexture; world2D 100 110 20 *1; mesh full"},
        {"a total of 0 draws no bars", Progress(0, {{0, 30}}), {0}, ""},
        {"a negative total draws no bars", Progress(-5, {{0, 30}}), {0}, ""},
        {"no segment named", Progress(50, {{3, 30}, {-1, 1}}), {}, "world2D 100 5 20 *1; mesh full"},
    };
    for (const Case& c : cases)
    {
        bar->SetProgress(c.progress);
        EXPECT_EQ(bar->GetOrder(), c.order) << c.name;
        Recorder().Take();
        EXPECT_TRUE(bar->Render()) << c.name;
        EXPECT_EQ(Recorder().Take(), c.drawn) << c.name;
    }
    // Values not named by the last call go back to 0.
    EXPECT_EQ(bar->GetSegment(0).value, 0);
}

TEST_F(GuiMultiProgressBar, ReloadsReplaceModelsAndCopiesOwnTheirs)
{
    auto bar = Load<CGUIMultiProgressBar>(kBar);
    bar->SetProgress(Progress(100, {{2, 40}, {0, 10}}));

    CGUIMultiProgressBar copy(*bar);
    ASSERT_EQ(copy.GetSegmentCount(), 3u);
    EXPECT_NE(copy.GetMask(), bar->GetMask());
    EXPECT_NE(copy.GetSpline(), bar->GetSpline());
    EXPECT_NE(copy.GetBackground(), bar->GetBackground());
    for (size_t i = 0; i < copy.GetSegmentCount(); ++i)
    {
        EXPECT_NE(copy.GetSegment(i).filling.get(), bar->GetSegment(i).filling.get());
        EXPECT_NE(copy.GetSegment(i).text.get(), bar->GetSegment(i).text.get());
        EXPECT_EQ(copy.GetSegment(i).text->GetDefStyle().GetName(), L"hint");
    }
    EXPECT_EQ(copy.GetOrder(), bar->GetOrder());
    Recorder().Take();
    bar->Render();
    const std::string drawn = Recorder().Take();
    copy.Render();
    EXPECT_EQ(Recorder().Take(), drawn);

    // Assigning over a loaded bar frees its own models (the leak checker watches); the source survives.
    CGUIMultiProgressBar other;
    other = copy;
    copy = *Load<CGUIMultiProgressBar>(R"(<Property><FillingModel LoadName="seg2"/></Property>)");
    EXPECT_EQ(copy.GetSegmentCount(), 1u);
    EXPECT_EQ(other.GetSegmentCount(), 3u);

    // A second load keeps nothing of the first.
    xml.Clear();
    xml.Parse(R"(<MultiProgressBar Name="m"><BaseProperty Default_FileName_Model="m/multi.qorm"/>
        <Property><FillingModel LoadName="seg1"/></Property></MultiProgressBar>)");
    ASSERT_TRUE(bar->Load(xml.RootElement(), 1u));
    EXPECT_EQ(bar->GetSegmentCount(), 1u);
    EXPECT_EQ(bar->GetMask(), nullptr);
    EXPECT_EQ(bar->GetSpline(), nullptr);
    EXPECT_EQ(bar->GetBackground(), nullptr);
    EXPECT_TRUE(bar->GetOrder().empty());

    qortest::LogCapture log;
    auto broken = Load<CGUIMultiProgressBar>(
        R"(<Property><AplhaRight LoadName="nothing"/><SplineAlhpa LoadName="nothing"/></Property>)");
    const std::string text = log.Text();
    EXPECT_NE(text.find("No Load Alpha Right in CGUIMultiProgressBar"), std::string::npos) << text;
    EXPECT_NE(text.find("No Load spline in CGUIMultiProgressBar."), std::string::npos) << text;
    EXPECT_EQ(broken->GetMask(), nullptr);
    Load<CGUIMultiProgressBar>("", false);
    EXPECT_FALSE(CGUIMultiProgressBar().Load(L"m/none.xml", 0u));
}

TEST_F(GuiMultiProgressBar, SideBySideBarsTakeTheirSharesInsideTheFrame)
{
    auto bar = Load<CGUIMultiProgressBarEx>(R"(<Property><Background LoadName="frame"/><Bar LoadName="bar0"/>
        <Bar LoadName="bar1"/><SplineMaxSize LoadName="size"/></Property>)");
    ASSERT_EQ(bar->GetBarCount(), 2u);
    EXPECT_FLOAT_EQ(bar->GetMaxSize(), 200.0f);
    bar->SetPosition3D(Vec3f(10, 0, 0));

    struct Case
    {
        const char* name;
        std::vector<std::pair<int, unsigned int>> entries;
        int total;
        float fill;
        const char* drawn;
    };
    const Case cases[] = {
        // Each bar starts where the previous share ended; an amount of 0 still draws at scale 0.5.
        {"shares",
         {{1, 30}, {0, 0}, {5, 9}, {-1, 9}, {0, 20}},
         100,
         0.5f,
         "world2D 10 0 0 *1; mesh full; world2D 10 0 0 *100; mesh full; "
         "world2D 10 0 0 *30.5; mesh full; world2D 40 0 0 *0.5; mesh full; world2D 40 0 0 *20.5; mesh full; "
         "world2D 110 0 0 *1; mesh full"},
        {"a total of 0 draws only the frame",
         {{0, 30}},
         0,
         1.0f,
         "world2D 10 0 0 *1; mesh full; world2D 10 0 0 *200; mesh full; world2D 210 0 0 *1; mesh full"},
        {"a negative total draws only the frame",
         {{0, 30}},
         -4,
         1.0f,
         "world2D 10 0 0 *1; mesh full; world2D 10 0 0 *200; mesh full; world2D 210 0 0 *1; mesh full"},
    };
    for (const Case& c : cases)
    {
        bar->SetProgress(c.entries, c.total, c.fill);
        Recorder().Take();
        EXPECT_TRUE(bar->Render()) << c.name;
        EXPECT_EQ(Recorder().Take(), c.drawn) << c.name;
    }
    // Moving the bar keeps the right cap at the filled end.
    bar->SetPosition3D(Vec3f(-20, 0, 0));
    EXPECT_FLOAT_EQ(bar->GetPiece(2)->GetPosition3D().x, 180.0f);

    CGUIMultiProgressBarEx copy(*bar);
    EXPECT_NE(copy.GetBar(0), bar->GetBar(0));
    EXPECT_NE(copy.GetPiece(1), bar->GetPiece(1));
    EXPECT_FLOAT_EQ(copy.GetMaxSize(), 200.0f);

    // A spline of one point gives no length: the middle shrinks to nothing and the bars keep their half unit.
    qortest::LogCapture log;
    auto flat = Load<CGUIMultiProgressBarEx>(
        R"(<Property><Background LoadName="frame"/><Bar LoadName="bar0"/><SplineMaxSize LoadName="one"/></Property>)");
    EXPECT_NE(log.Text().find("Not enaugh points in spline. CGUIMultiProgressBarEx."), std::string::npos);
    EXPECT_FLOAT_EQ(flat->GetMaxSize(), 0.0f);
    flat->SetProgress({{0, 50}}, 100, 1.0f);
    Recorder().Take();
    flat->Render();
    EXPECT_EQ(Recorder().Take(), "world2D 0 0 0 *1; mesh full; world2D 0 0 0 *0; mesh full; "
                                 "world2D 0 0 0 *0.5; mesh full; world2D 0 0 0 *1; mesh full");
}

TEST_F(GuiMultiProgressBar, SideBySideLoadingStopsAtTheFirstModelThatFails)
{
    struct Case
    {
        const char* property;
        const char* message;
        size_t bars;
    };
    const Case cases[] = {
        // "half" has only its left piece.
        {R"(<Property><Background LoadName="half"/><Bar LoadName="bar0"/></Property>)",
         "No load background model in CGUIMultiProgressBarEx.", 0},
        {R"(<Property><Bar LoadName="bar0"/><Bar LoadName="none"/><Bar LoadName="bar1"/></Property>)",
         "No load filling model in CGUIMultiProgressBarEx.", 1},
        {R"(<Property><Bar LoadName="bar0"/><SplineMaxSize LoadName="none"/></Property>)",
         "No load spline in CGUIMultiProgressBarEx.", 1},
    };
    for (const Case& c : cases)
    {
        qortest::LogCapture log;
        auto bar = Load<CGUIMultiProgressBarEx>(c.property, false);
        const std::string text = log.Text();
        EXPECT_NE(text.find(c.message), std::string::npos) << c.property << "\n" << text;
        EXPECT_EQ(bar->GetBarCount(), c.bars) << c.property;
        EXPECT_EQ(bar->GetPiece(1), nullptr) << c.property;
    }
}

} // namespace
