// The message box: layout with one to three buttons and the check box (content size, frame at least the centre
// piece, whole tiles), its placements, and the result word of a release on a named button.

#include <gtest/gtest.h>

#include "GuiWidgetSupport.h"
#include "gui/GUIButton.h"
#include "gui/GUICheckBox.h"
#include "gui/GUIGlobals.h"
#include "gui/GUIMessageBox.h"

using namespace guitest;
using namespace qorgame;
using qormeshwriter::EMeshFormat;

namespace
{

qormeshwriter::SModelDesc Piece(const std::string& name, float w, float h)
{
    qormeshwriter::SModelDesc model = objtest::OneTriangleModel(name);
    model.positions = {-w / 2, 0, -h / 2, w / 2, 0, -h / 2, 0, 0, h / 2};
    qormeshwriter::ComputeBox(model);
    return model;
}

// A quad of two triangles (textured with the font fixture's picture) (six vertices), its texture coordinates running 0
// to 1 from the top left.
qormeshwriter::SModelDesc Quad(const std::string& name, float w, float h)
{
    qormeshwriter::SModelDesc model = objtest::OneTriangleModel(name);
    const float l = -w / 2, r = w / 2, t = h / 2, b = -h / 2;
    model.positions = {l, 0, t, l, 0, b, r, 0, t, l, 0, b, r, 0, b, r, 0, t};
    model.normals.assign(18, 0.0f);
    model.texCoords = {0, 0, 0, 1, 1, 0, 0, 1, 1, 1, 1, 0};
    model.subMeshes[0].triangles = 2;
    model.subMeshes[0].texture = "mono.tga";
    qormeshwriter::ComputeBox(model);
    return model;
}

class GuiMessageBox : public GuiWidgetTest
{
protected:
    void SetUp() override
    {
        GuiWidgetTest::SetUp();
        WriteMesh("m/box.qorm", EMeshFormat::Model,
                  {Quad("tl", 10, 12), Piece("tc", 100, 12), Piece("tr", 10, 12), Piece("cl", 10, 40),
                   Piece("cc", 100, 40), Piece("cr", 10, 40), Piece("bl", 10, 12), Piece("bc", 100, 12),
                   Piece("br", 10, 12)});
    }
    void Load(const std::string& tiles = "", uint32_t flags = 0)
    {
        box.Release(0);
        document.Clear();
        const std::string xml = R"(<MessageBox Name="mb"><BaseProperty Default_FileName_Model="m/box.qorm"/><Property>
  <Ramka N_TL="tl" N_TC="tc" N_TR="tr" N_CL="cl" N_CC="cc" N_CR="cr" N_BL="bl" N_BC="bc" N_BR="br"/>)" +
                                tiles + R"(
  <Interval TextTop="5" TextBottom="6" TextX="10" TitleTop="4" TitleBottom="3" ButtonX="2" ButtonBottom="7"
    ButtonCenter="8" CheckX="9" CheckBottom="1"/>
  <FontText Name="Mono"/><FontTitle Name="Mono"/><Text/><TextTitle/>
  <Button Name="yes"><BaseProperty Notify="false"><TriggerMouse3D><Rect x="-20" y="10" w="40" h="20"/></TriggerMouse3D>
    </BaseProperty></Button>
  <Button Name="no"><BaseProperty Notify="false"><TriggerMouse3D><Rect x="-20" y="10" w="40" h="20"/></TriggerMouse3D>
    </BaseProperty></Button>
  <Button Name="maybe"><BaseProperty Notify="false"><TriggerMouse3D><Rect x="-20" y="10" w="40" h="20"/>
    </TriggerMouse3D></BaseProperty></Button>
  <CheckBox Name="again"><BaseProperty Notify="false"><TriggerMouse3D><Rect x="-10" y="10" w="20" h="20"/>
    </TriggerMouse3D></BaseProperty><Property><Title><Text Value="x"/></Title></Property></CheckBox>
</Property></MessageBox>)";
        document.Parse(xml.c_str());
        ASSERT_TRUE(box.Load(document.RootElement(), flags)) << xml;
    }
    void TearDown() override
    {
        box.Release(0);
        GuiWidgetTest::TearDown();
    }
    CGUIButton* Button(int i) { return box.GetButtons()[static_cast<size_t>(i)].button; }

    TiXmlDocument document;
    CGUIMessageBox box;
};

TEST(GuiSnap, HalvesTowardZero)
{
    EXPECT_EQ(SnapHalfTowardZero(2.5f), 2.0f);
    EXPECT_EQ(SnapHalfTowardZero(2.6f), 3.0f);
    EXPECT_EQ(SnapHalfTowardZero(-2.5f), -2.0f);
    EXPECT_EQ(SnapHalfTowardZero(-2.6f), -3.0f);
    EXPECT_EQ(SnapHalfTowardZero(2.4f), 2.0f);
}

TEST_F(GuiMessageBox, LayoutWithOneToThreeButtonsAndTheCheckBox)
{
    Load();
    ASSERT_EQ(box.GetButtons().size(), 3u);
    ASSERT_NE(box.GetCheckBox(), nullptr);
    EXPECT_EQ(box.GetButtons()[0].button->GetCommand(GUI_EVENT_MOUSE_UP), L"MsBoxClickButton");
    box.SetText(kCoordUnits3D, L"abcd", 0, L"", 0.0f);
    const struct Case
    {
        const char* what;
        const wchar_t* names[3];
        bool check;
        float frameWidth;
        // Button centres, in row order.
        std::vector<float> xs;
    } cases[] = {
        // A row of n buttons is (2 x 2 + 8) x (n - 1) + 40 n wide; the frame is at least the centre's 100.
        {"one button", {L"yes", L"", L""}, false, 100, {40 / 2.0f - 2 + 20}},
        {"two buttons", {L"yes", L"no", L""}, false, 100, {92 / 2.0f - 2 + 20, 92 / 2.0f - 2 + 20 - 48}},
        {"three buttons", {L"yes", L"no", L"maybe"}, false, 144, {70 + 20, 22 + 20, -26 + 20}},
        {"a name of no button", {L"none", L"", L""}, false, 100, {}},
        {"with the check box", {L"yes", L"", L""}, true, 100, {40 / 2.0f - 2 + 20}},
    };
    for (const Case& c : cases)
    {
        box.SetButtonProperty(c.names[0], c.names[1], c.names[2]);
        box.SetCheckProperty(c.check, L"Don't ask");
        box.VisibleBox(1, 4);
        EXPECT_TRUE(box.GetVisibleBox()) << c.what;
        EXPECT_FLOAT_EQ(box.GetFrameRect().width, c.frameWidth) << c.what;
        EXPECT_FLOAT_EQ(box.GetFrameRect().left, -c.frameWidth / 2) << c.what << ": centred";
        std::vector<float> xs;
        for (int i = 0; i < 3; ++i)
        {
            if (Button(i)->GetVisible())
            {
                xs.push_back(Button(i)->GetPosition3D().x);
            }
        }
        EXPECT_EQ(xs, c.xs) << c.what;
        EXPECT_EQ(box.GetCheckBox()->GetVisible(), c.check) << c.what;
        if (c.check)
        {
            EXPECT_EQ(box.GetCheckBox()->GetTitle()->GetText(), L"Don't ask") << c.what;
        }
    }

    // The heights add up: text + TextTop, buttons + ButtonBottom, check + CheckBottom, then TextBottom; the frame is
    // at least the centre's 40.
    box.SetCheckProperty(false, L"");
    box.SetButtonProperty(L"", L"", L"");
    box.SetText(kCoordUnits3D, L"", 0, L"", 0.0f);
    box.VisibleBox(1, 4);
    EXPECT_FLOAT_EQ(box.GetFrameRect().height, 40.0f) << "an empty box keeps the centre's size";
    EXPECT_FLOAT_EQ(box.GetFrameRect().width, 100.0f);
    box.SetText(kCoordUnits3D, L"a\na\na\na\na\na", 0, L"", 0.0f);
    const float tall = box.GetFrameRect().height;
    box.SetButtonProperty(L"yes", L"", L"");
    const float withButton = box.GetFrameRect().height;
    EXPECT_FLOAT_EQ(withButton - tall, 20 + 7 + 6 - 5) << "the button, its margin, and TextBottom for TextTop";
    box.SetCheckProperty(true, L"c");
    EXPECT_FLOAT_EQ(box.GetFrameRect().height - withButton, 20 + 1);

    // Placements: right of the origin, left of it, above and below.
    box.VisibleBox(0, 8);
    const qormath::Rect2<float> right = box.GetFrameRect();
    EXPECT_FLOAT_EQ(right.left, 10.0f) << "the frame and its corner right of the origin";
    EXPECT_FLOAT_EQ(right.bottom, 12.0f);
    box.VisibleBox(2, 0);
    EXPECT_FLOAT_EQ(box.GetFrameRect().right, -10.0f);
    EXPECT_FLOAT_EQ(box.GetFrameRect().top, -12.0f);
}

TEST_F(GuiMessageBox, TilesMakeTheFrameWholeTiles)
{
    Load(R"(<Tit N_TC="10" N_CC="10"/>)");
    // Three buttons make a content width of 144: the frame is 15 tiles of 10.
    box.SetButtonProperty(L"yes", L"no", L"maybe");
    box.VisibleBox(1, 4);
    EXPECT_FLOAT_EQ(box.GetFrameRect().width, 150.0f);
    EXPECT_EQ(box.GetTileCountX(), 15);
    EXPECT_EQ(box.GetTileCountZ(), 0);
    // The top edge repeats its texture 15 times (less a texel of inset at each end).
    const float* top = box.GetFrameVertices() + 1 * 6 * 5;
    EXPECT_NEAR(top[2 * 5 + 3], 15.0f - 1.0f / 10.0f, 1e-5);
}

TEST_F(GuiMessageBox, FrameVerticesAndDrawing)
{
    Load("", 0x2FFFF);
    box.VisibleBox(1, 4);
    // The interface is wider than the layout (1500 pixels over 1000 units): the pieces reach 2 units further out
    // and overlap their inner neighbours by 2, so no seam shows between them.
    CalculateInterfaceKoef();
    ASSERT_GT(GetKW(), 1.0f);
    box.VisibleBox(1, 4);
    const float* tl = box.GetFrameVertices();
    EXPECT_FLOAT_EQ(tl[0], -50.0f - 10.0f - 2.0f);
    EXPECT_FLOAT_EQ(tl[2], 20.0f + 12.0f + 2.0f);
    const float* p4 = tl + 4 * 5;
    EXPECT_FLOAT_EQ(p4[0], -50.0f + 2.0f);
    EXPECT_FLOAT_EQ(p4[2], 20.0f - 2.0f);
    // Its texture coordinates come from its model, inset by a texel of the corner's size.
    EXPECT_NEAR(tl[3], 0.1f, 1e-6);
    EXPECT_NEAR(tl[4], 1.0f / 12.0f, 1e-6);
    EXPECT_NEAR(p4[3], 1.0f - 0.1f, 1e-6);
    EXPECT_NEAR(p4[4], 1.0f - 1.0f / 12.0f, 1e-6);
    const float* centre = tl + 4 * 6 * 5;
    EXPECT_FLOAT_EQ(centre[0], -52.0f);
    EXPECT_FLOAT_EQ(centre[2], 22.0f);
    EXPECT_FLOAT_EQ(centre[4 * 5 + 0], 52.0f);
    EXPECT_FLOAT_EQ(centre[4 * 5 + 2], -22.0f);

    box.SetTitle(kCoordUnits3D, L"ab", 0, L"", 0.0f);
    box.SetText(kCoordUnits3D, L"cd", 0, L"", 0.0f);
    Recorder().Take();
    box.Render();
    std::string draws;
    for (const std::string& line : Recorder().journal)
    {
        if (line.rfind("draw", 0) == 0 || line.rfind("text", 0) == 0)
        {
            draws += line.substr(0, line.find(' ', 5)) + ";";
        }
    }
    EXPECT_EQ(draws, "draw 4;draw 4;draw 4;draw 4;draw 4;draw 4;draw 4;draw 4;draw 4;text 0;text 0;")
        << "nine pieces, then title and text";
    box.CloseBox();
    Recorder().Take();
    box.Render();
    EXPECT_EQ(Recorder().Take(), "");
}

TEST_F(GuiMessageBox, TheResultWordOfARelease)
{
    Load();
    box.SetButtonProperty(L"yes", L"no", L"");
    box.SetCheckProperty(true, L"c");
    box.VisibleBox(1, 4);
    EXPECT_EQ(box.UpdateBox(0.016f, nullptr), 1u);
    const Vec3f at = Button(1)->GetPosition3D();
    mouse.position = Pixel(at.x, at.z);
    mouse.frame = "1";
    EXPECT_EQ(box.UpdateBox(0.016f, nullptr), 1u) << "pressing does not close";
    mouse.frame = "4";
    EXPECT_EQ(box.UpdateBox(0.016f, nullptr), 0x80u | 4u | 1u | 64u);
    EXPECT_FALSE(box.GetVisibleBox());
    EXPECT_EQ(box.UpdateBox(0.016f, nullptr), 0u) << "hidden";

    // Names that match no button never close the box.
    box.SetButtonProperty(L"none", L"", L"");
    box.VisibleBox(1, 4);
    EXPECT_EQ(box.GetNamedIndex(0), -1);
    EXPECT_EQ(box.UpdateBox(0.016f, nullptr), 1u);
    EXPECT_TRUE(box.SetCheck(true));
    EXPECT_TRUE(box.GetCheck());
    box.CloseBox();
    EXPECT_FALSE(box.SetCheck(false)) << "only while shown";
}

} // namespace
