// The form hint: the frame's layout for a size and a position (scales and offsets of the nine pieces), showing and
// hiding, the drawing order, and an incomplete frame that refuses to show instead of dividing by nothing.

#include <gtest/gtest.h>

#include "engine/gui/GuiTestSupport.h"
#include "guiext/GUIFormHint.h"
#include "objects/StaticObject3D.h"
#include "support/LogCapture.h"

using namespace guitest;
using namespace qorgame;
using qormeshwriter::EMeshFormat;

namespace
{

// A flat model covering x -w/2..w/2 and z -h/2..h/2, at the origin.
qormeshwriter::SModelDesc Piece(const std::string& name, float w, float h)
{
    qormeshwriter::SModelDesc model = objtest::OneTriangleModel(name);
    model.positions = {-w / 2, 0, -h / 2, w / 2, 0, -h / 2, 0, 0, h / 2};
    qormeshwriter::ComputeBox(model);
    return model;
}

class GuiFormHint : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        // Corners 10 x 10, sides as long as the centre, the centre 100 x 40.
        WriteMesh("m/hint.qorm", EMeshFormat::Model,
                  {Piece("tl", 10, 10), Piece("tc", 100, 10), Piece("tr", 10, 10), Piece("cl", 10, 40),
                   Piece("cc", 100, 40), Piece("cr", 10, 40), Piece("bl", 10, 10), Piece("bc", 100, 10),
                   Piece("br", 10, 10), Piece("flat", 100, 0)});
    }
    std::unique_ptr<CGUIFormHint> Load(const std::string& frame, bool expected = true)
    {
        document.Clear();
        const std::string xml =
            R"(<Hint Name="hint"><BaseProperty Default_FileName_Model="m/hint.qorm"/>)" + frame + "</Hint>";
        document.Parse(xml.c_str());
        auto hint = std::make_unique<CGUIFormHint>();
        EXPECT_EQ(hint->Load(document.RootElement(), 0u), expected) << xml;
        return hint;
    }
    static std::string Full()
    {
        return R"(<Property><Ramka n_tl="tl" N_TC="tc" N_TR="tr" N_CL="cl" N_CC="cc" N_CR="cr" N_BL="bl" N_BC="bc"
            N_BR="br"/></Property>)";
    }

    TiXmlDocument document;
};

TEST_F(GuiFormHint, LayoutForSizeAndPosition)
{
    auto hint = Load(Full());
    EXPECT_FLOAT_EQ(hint->GetCentreRect().width, 100.0f);
    EXPECT_FLOAT_EQ(hint->GetCentreRect().height, 40.0f);
    const struct Case
    {
        const char* what;
        float w, h;
        float scaleX, scaleZ; // of the centre
        float leftX, topZ;    // the left column's x and the top row's z, before the move to the rectangle
    } cases[] = {
        {"the centre's own size", 100, 40, 1, 1, 0, 0},
        {"three times as wide", 300, 40, 3.02f, 1, -100, 0},
        {"a little narrower: scale 1 but the columns move inward", 99, 40, 1, 1, 0.5f, 0},
        {"taller", 100, 100, 1, 102.0f / 40.0f, 0, 30},
    };
    for (const Case& c : cases)
    {
        hint->SetWidth(c.w);
        hint->SetHeight(c.h);
        hint->SetPosition3D(Vec3f(-200, 0, 100));
        hint->Visible(true);
        EXPECT_TRUE(hint->GetShown()) << c.what;
        const Vec3f middle(-200 + c.w / 2, 0, 100 - c.h / 2);
        CStaticObject3D* cc = hint->GetPiece(CGUIFormHint::PIECE_CC);
        EXPECT_NEAR(cc->GetScale().x, c.scaleX, 1e-5) << c.what;
        EXPECT_NEAR(cc->GetScale().z, c.scaleZ, 1e-5) << c.what;
        EXPECT_TRUE(objtest::VecNear(cc->GetPosition3D(), middle)) << c.what;
        EXPECT_TRUE(objtest::VecNear(hint->GetPiece(CGUIFormHint::PIECE_TL)->GetPosition3D(),
                                     Vec3f(middle.x + c.leftX, 0, middle.z + c.topZ)))
            << c.what;
        EXPECT_TRUE(objtest::VecNear(hint->GetPiece(CGUIFormHint::PIECE_BR)->GetPosition3D(),
                                     Vec3f(middle.x - c.leftX, 0, middle.z - c.topZ)))
            << c.what;
    }
    EXPECT_TRUE(objtest::VecNear(hint->GetPosition3D(), Vec3f(-200, 0, 100)));

    // Drawn only while shown, centre first and the corners last.
    Recorder().Take();
    hint->Render();
    EXPECT_EQ(Recorder().Take(), "world2D -150 0 50; mesh full; world2D -150 0 50; mesh full; world2D -150 0 50; "
                                 "mesh full; world2D -150 0 80; mesh full; world2D -150 0 20; mesh full; "
                                 "world2D -150 0 80; mesh full; world2D -150 0 80; mesh full; world2D -150 0 20; "
                                 "mesh full; world2D -150 0 20; mesh full")
        << "centre, left, right, top, bottom, then the corners";
    hint->Visible(false);
    EXPECT_FALSE(hint->GetShown());
    Recorder().Take();
    hint->Render();
    EXPECT_EQ(Recorder().Take(), "");

    // A copy has pieces of its own.
    CGUIFormHint copy(*hint);
    ASSERT_NE(copy.GetPiece(CGUIFormHint::PIECE_CC), nullptr);
    EXPECT_NE(copy.GetPiece(CGUIFormHint::PIECE_CC), hint->GetPiece(CGUIFormHint::PIECE_CC));
    hint.reset();
    copy.Visible(true);
    EXPECT_TRUE(copy.GetShown());
}

TEST_F(GuiFormHint, IncompleteFramesAndLoadFailures)
{
    const struct Case
    {
        const char* what;
        std::string frame;
        bool loads;
        const char* logged;
    } cases[] = {
        {"no Property: loads without a frame", "", true, "The frame is incomplete."},
        {"Property without Ramka", "<Property/>", false, "No find teg <Ramka>"},
        {"a piece that does not load", R"(<Property><Ramka N_TL="tl" N_TC="missing" N_TR="tr" N_CL="cl" N_CC="cc"
            N_CR="cr" N_BL="bl" N_BC="bc" N_BR="br"/></Property>)",
         true, "The frame is incomplete."},
        {"a centre of no height", R"(<Property><Ramka N_TL="tl" N_TC="tc" N_TR="tr" N_CL="cl" N_CC="flat"
            N_CR="cr" N_BL="bl" N_BC="bc" N_BR="br"/></Property>)",
         true, "The frame is incomplete."},
    };
    for (const Case& c : cases)
    {
        qorcore::InitAllDebugSystemForConsole();
        qortest::LogCapture log;
        auto hint = Load(c.frame, c.loads);
        if (c.loads)
        {
            hint->SetWidth(300);
            hint->SetHeight(100);
            hint->Visible(true);
            EXPECT_FALSE(hint->GetShown()) << c.what;
            hint->Render();
        }
        EXPECT_NE(log.Text().find(c.logged), std::string::npos) << c.what;
    }
}

} // namespace
