// Progress bars: progress values to mask geometry in move and scale modes, the layers' depths and drawing order,
// the reload that replaces models, the progress point, the extended bar, and the form's progress bar component.

#include <gtest/gtest.h>

#include "engine/gui/GuiTestSupport.h"
#include "gui/GUIForm.h"
#include "guiext/GUIProgressBar.h"
#include "guiext/GUIProgressBarEx.h"
#include "objects/StaticObject3D.h"
#include "support/LogCapture.h"

using namespace guitest;
using namespace qorgame;
using qormeshwriter::EMeshFormat;

namespace
{

// A flat model covering x -w/2..w/2 and z -h/2..h/2, at the origin.
qormeshwriter::SModelDesc Flat(const std::string& name, float w, float h)
{
    qormeshwriter::SModelDesc model = objtest::OneTriangleModel(name);
    model.positions = {-w / 2, 0, -h / 2, w / 2, 0, -h / 2, 0, 0, h / 2};
    qormeshwriter::ComputeBox(model);
    return model;
}

class GuiProgressBar : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        WriteMesh("m/bar.qorm", EMeshFormat::Model,
                  {Flat("back", 120, 20), Flat("fill1", 100, 10), Flat("fill2", 100, 10), Flat("mask", 100, 10),
                   Flat("front", 120, 20), Flat("bar", 100, 10)});
    }
    template <typename T> std::unique_ptr<T> Load(const std::string& element, const std::string& property)
    {
        document.Clear();
        const std::string xml = "<" + element + R"( Name="p"><BaseProperty Default_FileName_Model="m/bar.qorm"/>)" +
                                property + "</" + element + ">";
        document.Parse(xml.c_str());
        auto bar = std::make_unique<T>();
        bar->Load(document.RootElement(), 0u);
        return bar;
    }
    static constexpr const char* kAll = R"(<Property Displacement="100"><ProgressBack LoadName="back"/>
        <ProgressForeground LoadName="front"/><AlphaModel LoadName="mask"/><FillingModel LoadName="fill1"/>
        <FillingModel LoadName="missing"/><FillingModel LoadName="fill2"/></Property>)";
    TiXmlDocument document;
};

TEST_F(GuiProgressBar, ProgressToMaskInMoveAndScaleModes)
{
    struct Case
    {
        const char* property;
        float progress;
        float stored;
        float maskX, scaleX, scaleZ;
    };
    const Case cases[] = {
        // Move mode: the mask travels the displacement.
        {R"(<Property Displacement="100"><AlphaModel LoadName="mask"/></Property>)", 0.5f, 0.5f, 50, 1, 1},
        {R"(<Property Displacement="100"><AlphaModel LoadName="mask"/></Property>)", 1.7f, 1.0f, 100, 1, 1},
        {R"(<Property Displacement="100"><AlphaModel LoadName="mask"/></Property>)", -3.0f, 0.0f, 0, 1, 1},
        {R"(<Property><AlphaModel LoadName="mask"/></Property>)", 0.5f, 0.0f, 0, 1, 1},
        // Scale mode: the mask shrinks to uncover the filling, along x or z.
        {R"(<Property fScale="1"><AlphaModel LoadName="mask"/></Property>)", 0.25f, 0.25f, 0, 0.75f, 1},
        {R"(<Property fScale="1"><AlphaModel LoadName="mask"/></Property>)", 1.0f, 1.0f, 0, 0.0f, 1},
        {R"(<Property fScale="1" OrientationX="false"><AlphaModel LoadName="mask"/></Property>)", 0.0f, 0.0f, 0, 1,
         1.0f},
        {R"(<Property fScale="1" OrientationX="false"><AlphaModel LoadName="mask"/></Property>)", 0.75f, 0.75f, 0, 1,
         0.25f},
    };
    for (const Case& c : cases)
    {
        auto bar = Load<CGUIProgressBar>("ProgressBar", c.property);
        ASSERT_NE(bar->GetMask(), nullptr) << c.property;
        bar->SetProgress(c.progress);
        bar->SetProgress(c.progress);
        EXPECT_FLOAT_EQ(bar->GetProgress(), c.stored) << c.property << " " << c.progress;
        EXPECT_FLOAT_EQ(bar->GetMask()->GetPosition3D().x, c.maskX) << c.property << " " << c.progress;
        EXPECT_FLOAT_EQ(bar->GetMask()->GetScaleX(), c.scaleX) << c.property << " " << c.progress;
        EXPECT_FLOAT_EQ(bar->GetMask()->GetScaleZ(), c.scaleZ) << c.property << " " << c.progress;
    }
}

TEST_F(GuiProgressBar, LayersDrawnInOrderAndReloadReplacesModels)
{
    qortest::LogCapture log;
    auto bar = Load<CGUIProgressBar>("ProgressBar", kAll);
    const std::string text = log.Text();
    EXPECT_NE(text.find("No load modelfilling in GUIProgressBar."), std::string::npos) << text;
    ASSERT_EQ(bar->GetCountFilling(), 2u);
    // Depths: background, fillings, mask just above the first filling, foreground on top.
    EXPECT_FLOAT_EQ(bar->GetBackground()->GetPosition3D().y, 0.0f);
    EXPECT_FLOAT_EQ(bar->GetFilling(0)->GetPosition3D().y, 1.0f);
    EXPECT_FLOAT_EQ(bar->GetFilling(1)->GetPosition3D().y, 2.0f);
    EXPECT_FLOAT_EQ(bar->GetMask()->GetPosition3D().y, 2.0f);
    EXPECT_FLOAT_EQ(bar->GetForeground()->GetPosition3D().y, 3.0f);

    struct Case
    {
        short filling;
        const char* drawn;
    };
    const Case cases[] = {
        {0,
         "world2D 0 0 0; mesh full; world2D 0 2 0; truncTexture; world2D 0 1 0; mesh full; world2D 0 3 0; mesh full"},
        {1,
         "world2D 0 0 0; mesh full; world2D 0 2 0; truncTexture; world2D 0 2 0; mesh full; world2D 0 3 0; mesh full"},
        // An index past the list draws no filling.
        {5, "world2D 0 0 0; mesh full; world2D 0 2 0; truncTexture; world2D 0 3 0; mesh full"},
    };
    for (const Case& c : cases)
    {
        bar->SetCurrModelFilling(c.filling);
        Recorder().Take();
        EXPECT_TRUE(bar->Render());
        EXPECT_EQ(Recorder().Take(), c.drawn) << c.filling;
    }
    bar->SetVisible(false);
    bar->Render();
    EXPECT_EQ(Recorder().Take(), "");
    EXPECT_FALSE(bar->GetMask()->GetVisible());

    // The progress point is where the mask begins; without a mask, the widget's position.
    bar->SetVisible(true);
    bar->SetProgress(0.3f);
    EXPECT_FLOAT_EQ(bar->GetProgressPoint().x, -20.0f);
    EXPECT_FLOAT_EQ(bar->GetProgressPoint().y, 2.0f);

    // A reload frees what it replaces (the leak checker watches) and keeps only the new models.
    document.Clear();
    document.Parse(R"(<ProgressBar Name="p"><BaseProperty Default_FileName_Model="m/bar.qorm"/>
        <Property><FillingModel LoadName="fill2"/></Property></ProgressBar>)");
    ASSERT_TRUE(bar->Load(document.RootElement(), 0u));
    EXPECT_EQ(bar->GetCountFilling(), 1u);
    EXPECT_EQ(bar->GetMask(), nullptr);
    bar->SetPosition3D(Vec3f(7.0f, 0.0f, 3.0f));
    EXPECT_FLOAT_EQ(bar->GetProgressPoint().x, 7.0f);
    EXPECT_FLOAT_EQ(bar->GetProgressPoint().z, 3.0f);
}

TEST_F(GuiProgressBar, ExtendedBarScalesItsBarAndCopiesItsModels)
{
    auto bar = Load<CGUIProgressBarEx>("ProgressBarEx",
                                       R"(<Property><Background LoadName="back"/><Bar LoadName="bar"/></Property>)");
    ASSERT_NE(bar->GetBar(), nullptr);
    EXPECT_FLOAT_EQ(bar->GetProgress(), 1.0f);
    const float cases[][2] = {{0.4f, 0.4f}, {1.7f, 1.0f}, {-0.3f, 0.0f}};
    for (const auto& c : cases)
    {
        bar->SetProgress(c[0]);
        EXPECT_FLOAT_EQ(bar->GetProgress(), c[1]) << c[0];
        EXPECT_FLOAT_EQ(bar->GetBar()->GetScaleX(), c[1]) << c[0];
    }
    CGUIProgressBarEx copy(*bar);
    ASSERT_NE(copy.GetBar(), nullptr);
    EXPECT_NE(copy.GetBar(), bar->GetBar());
    EXPECT_EQ(copy.GetForeground(), nullptr);
    copy.SetProgress(0.5f);
    EXPECT_FLOAT_EQ(bar->GetBar()->GetScaleX(), 0.0f);

    qortest::LogCapture log;
    auto broken = Load<CGUIProgressBarEx>(
        "ProgressBarEx", R"(<Property><Bar LoadName="nothing"/><Foreground LoadName="front"/></Property>)");
    EXPECT_NE(log.Text().find("No load filling model in GUIProgressBarEx."), std::string::npos);
    EXPECT_EQ(broken->GetBar(), nullptr);
    EXPECT_NE(broken->GetForeground(), nullptr);
}

TEST_F(GuiProgressBar, FormsMakeProgressBars)
{
    document.Parse(R"(<Form Name="f"><BaseProperty Default_FileName_Model="m/bar.qorm"/><Component>
        <ProgressBar Name="p"><Property Displacement="10"><AlphaModel LoadName="mask"/></Property></ProgressBar>
        </Component></Form>)");
    CGUIForm form;
    ASSERT_TRUE(form.Load(document.RootElement(), 0u));
    auto* bar = dynamic_cast<CGUIProgressBar*>(form.GetChild(L"p"));
    ASSERT_NE(bar, nullptr);
    bar->SetProgress(0.5f);
    EXPECT_FLOAT_EQ(bar->GetMask()->GetPosition3D().x, 5.0f);
}

} // namespace
