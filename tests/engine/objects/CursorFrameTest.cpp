// Cursor frames: the frame sequence read from "Animation" and played step by step, the model names of a series of
// frames, and the texture and model frames loaded from their elements (hot spot, quad, strip coordinates, meshes).

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstdio>

#include "CursorTestSupport.h"
#include "objects/BaseObjectCursor.h"
#include "objects/ModelObjectCursor.h"
#include "objects/TextureObjectCursor.h"
#include "support/LogCapture.h"

using namespace qorgame;

namespace
{

std::string ShowSteps(const std::vector<SCursorFrameStep>& steps)
{
    std::string out;
    for (const SCursorFrameStep& step : steps)
    {
        char text[32];
        if (step.m_Kind == SCursorFrameStep::kLoopMarker)
        {
            std::snprintf(text, sizeof(text), "L");
        }
        else
        {
            std::snprintf(text, sizeof(text), "%d@%g", step.m_Frame, static_cast<double>(step.m_Time));
        }
        out += (out.empty() ? "" : " ") + std::string(text);
    }
    return out;
}

std::unique_ptr<TiXmlDocument> Parse(const std::string& xml)
{
    auto document = std::make_unique<TiXmlDocument>();
    document->Parse(xml.c_str());
    return document;
}

} // namespace

TEST(CursorFrameSequence, StepsAndPlayback)
{
    struct Case
    {
        const char* name;
        int count;
        const char* animation; // the "Animation" element, or "" for none
        const char* steps;
        // The frame of the current step after each call of 0.15 s (more than one 0.1 s frame: one step a call);
        // '-' while the sequence is empty.
        const char* timeline;
    };
    const Case cases[] = {
        // No sequence: one frame, no element, or no child of a known kind.
        {"one frame", 1, "<Animation><Loop/></Animation>", "", "----"},
        {"no element", 4, "", "", "----"},
        {"unknown children only", 4, "<Animation><Foo/><Bar/></Animation>", "", "----"},
        // The default sequence and the kind of the first known child.
        {"loop", 4, "<Animation><Loop/></Animation>", "0@0.1 1@0.1 2@0.1 3@0.1 L", "12301230"},
        {"unknown before loop", 4, "<Animation><Foo/><loop/></Animation>", "0@0.1 1@0.1 2@0.1 3@0.1 L", "12301230"},
        {"reverse then loop", 4, "<Animation><Reverse/><Loop/></Animation>",
         "0@0.1 1@0.1 2@0.1 3@0.1 2@0.1 1@0.1 0@0.1 L", "12321001"},
        {"reversed default with loop", 4, "<Animation Reverse=\"1\"><Loop/></Animation>", "3@0.1 2@0.1 1@0.1 0@0.1 L",
         "21032103"},
        {"time then loop plays once", 4, "<Animation><Time Num=\"2\" time=\"0.5\"/><Loop/></Animation>",
         "0@0.1 1@0.1 2@0.5 3@0.1", "1222333"},
        {"time of zero keeps the default", 3, "<Animation DefTime=\"0.2\"><Time Num=\"1\" time=\"0\"/></Animation>",
         "0@0.2 1@0.2 2@0.2", ""},
        {"cadr plays once", 4, "<Animation><Cadr/><Cadr/><Loop/></Animation>", "0@0.1 1@0.1 2@0.1 3@0.1", "1233333"},
        {"default time of zero", 2, "<Animation DefTime=\"0\"><Cadr/></Animation>", "0@0.1 1@0.1", ""},
    };
    for (const Case& c : cases)
    {
        const auto document = Parse(std::string("<Texture>") + c.animation + "</Texture>");
        const TiXmlElement* animation = document->RootElement()->FirstChildElement();
        SCursorFramePlayer player;
        player.m_CountCadr = c.count;
        player.m_Steps = BuildCursorFrameSequence(animation, c.count);
        EXPECT_EQ(ShowSteps(player.m_Steps), c.steps) << c.name;
        std::string timeline;
        for (size_t i = 0; i < std::string(c.timeline).size(); ++i)
        {
            player.Advance(0.15f);
            timeline += player.m_Steps.empty() ? '-' : static_cast<char>('0' + player.m_Steps[player.m_Step].m_Frame);
        }
        EXPECT_EQ(timeline, c.timeline) << c.name;
    }
}

TEST(CursorFrameSequence, StopsOnTheLastFrameUntilPlayAndKeepsTheFrameAfterPlay)
{
    const auto document = Parse("<Animation><Cadr/></Animation>");
    SCursorFramePlayer player;
    player.m_CountCadr = 3;
    player.m_Steps = BuildCursorFrameSequence(document->RootElement(), 3);
    EXPECT_EQ(player.Advance(0.15f), 1);
    EXPECT_EQ(player.Advance(0.15f), 2);
    EXPECT_EQ(player.Advance(0.15f), -1);
    EXPECT_FALSE(player.m_Playing);
    EXPECT_EQ(player.Advance(5.0f), -1);
    player.Play();
    // Step 0 again: nothing new to show until its time has passed.
    EXPECT_EQ(player.Advance(0.05f), -1);
    EXPECT_EQ(player.Advance(0.06f), 1);
}

TEST(CursorFrameSequence, ModelNamesOfASeries)
{
    const struct
    {
        int n, count;
        const wchar_t* name;
    } cases[] = {{1, 12, L"hand001"},  {12, 12, L"hand012"},   {5, 99, L"hand005"},   {5, 120, L"hand05"},
                 {99, 120, L"hand99"}, {100, 120, L"hand100"}, {120, 120, L"hand120"}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(CursorFrameModelName(L"hand", c.n, c.count), c.name) << c.n << " of " << c.count;
    }
}

using CursorFrameLoadTest = objtest::CursorTest;

TEST_F(CursorFrameLoadTest, TextureFrameHotSpotQuadAndStrip)
{
    struct Case
    {
        const char* name;
        const char* xml;
        float hx, hy;
        float u0, u1; // of the top-left and top-right corners after Load
    };
    const Case cases[] = {
        {"top-left hot spot, whole strip without a sequence", "<Texture File=\"strip.tga\" CountCadr=\"4\"/>", 0, 0, 0,
         1},
        {"centre",
         "<Texture File=\"strip.tga\" CountCadr=\"4\"><Point XOrientation=\"CENTER\" YOrientation=\"CENTER\"/>"
         "<Animation><Loop/></Animation></Texture>",
         8, 4, 0, 0.25f},
        {"right and bottom",
         "<Texture File=\"strip.tga\" CountCadr=\"4\"><Point XOrientation=\"RIGHT\" "
         "YOrientation=\"BOTTOM\"/></Texture>",
         16, 8, 0, 1},
        {"lower-case values are not orientations",
         "<Texture File=\"strip.tga\" CountCadr=\"4\"><Point "
         "XOrientation=\"center\"/></Texture>",
         0, 0, 0, 1},
        {"Pos overrides",
         "<Texture File=\"strip.tga\" CountCadr=\"4\"><Point XOrientation=\"RIGHT\"><Pos Y=\"3\"/>"
         "</Point><Animation Reverse=\"true\"><Loop/></Animation></Texture>",
         16, 3, 0.75f, 1},
        {"count below one is one",
         "<Texture File=\"one.tga\" CountCadr=\"-3\"><Point XOrientation=\"RIGHT\"/></Texture>", 10, 0, 0, 1},
    };
    for (const Case& c : cases)
    {
        const auto document = Parse(c.xml);
        CTextureObjectCursor frame;
        ASSERT_TRUE(frame.Load(document->RootElement())) << c.name;
        EXPECT_FLOAT_EQ(frame.GetHotSpot().x, c.hx) << c.name;
        EXPECT_FLOAT_EQ(frame.GetHotSpot().y, c.hy) << c.name;
        const CTextureObjectCursor::SVertex* v = frame.GetVertices();
        EXPECT_FLOAT_EQ(v[1].x, -c.hx) << c.name;
        EXPECT_FLOAT_EQ(v[1].y, -c.hy) << c.name;
        EXPECT_FLOAT_EQ(v[1].u, c.u0) << c.name;
        EXPECT_FLOAT_EQ(v[0].u, c.u1) << c.name;
        EXPECT_FLOAT_EQ(v[3].v, 1.0f) << c.name;
        EXPECT_FLOAT_EQ(v[2].x - v[3].x, frame.GetPlayer().m_CountCadr == 4 ? 16.0f : 10.0f) << c.name;
    }
}

TEST_F(CursorFrameLoadTest, TextureFrameAnimatesPlacesAndFades)
{
    const auto document = Parse("<Texture File=\"strip.tga\" CountCadr=\"4\"><Animation><Loop/></Animation></Texture>");
    CTextureObjectCursor frame;
    ASSERT_TRUE(frame.Load(document->RootElement()));
    frame.Update(0.15f);
    EXPECT_FLOAT_EQ(frame.GetVertices()[1].u, 0.25f);
    EXPECT_FLOAT_EQ(frame.GetVertices()[0].u, 0.5f);
    frame.SetPosition(qormath::Vec2<float>(30, 40));
    EXPECT_FLOAT_EQ(frame.GetTransform().m[3][0], 30.0f);
    EXPECT_FLOAT_EQ(frame.GetTransform().m[3][1], 40.0f);
    EXPECT_FLOAT_EQ(frame.GetTransform().m[3][2], 0.2f);
    frame.SetAlpha(0.3f);
    EXPECT_FLOAT_EQ(frame.GetMaterial().diffuse.a, 0.3f);
    EXPECT_FLOAT_EQ(frame.GetMaterial().ambient.a, 0.3f);
    EXPECT_FLOAT_EQ(frame.GetMaterial().diffuse.r, 1.0f);
    Cursors().Take();
    EXPECT_TRUE(frame.Render());
    EXPECT_EQ(Cursors().Take(), "world 30 40 0.2; settings " +
                                    std::to_string(rs->GetRenderSettingsID(L"MT_MOUSE_CURSOR")) + " 010; material");
}

TEST_F(CursorFrameLoadTest, FrameLoadFailuresAreLogged)
{
    struct Case
    {
        const char* xml;
        bool model;
        const char* message;
    };
    const Case cases[] = {
        {"<Texture/>", false, "CTextureObjectCursor::Load. No find attribute <File>"},
        {"<Texture File=\"missing.tga\"/>", false, "CTextureObjectCursor::Load. Load texture cursor."},
        {"<Model/>", true, "CModelObjectCursor::Load. No find attribute <File>"},
        {"<Model File=\"hand.qorm\" CountCadr=\"3\"/>", true, "CModelObjectCursor::Load. No find attribute <Model>"},
        {"<Model File=\"hand.qorm\" CountCadr=\"4\" Model=\"hand\"/>", true,
         "CModelObjectCursor::Load. Load model cadr 4 cursor."},
        {"<Model File=\"hand.qorm\" Model=\"nothing\"/>", true, "CModelObjectCursor::Load. Load model cursor."},
    };
    WriteMesh("hand.qorm", qormeshwriter::EMeshFormat::Model,
              {objtest::OneTriangleModel("hand001"), objtest::OneTriangleModel("hand002"),
               objtest::OneTriangleModel("hand003")});
    for (const Case& c : cases)
    {
        const auto document = Parse(c.xml);
        qortest::LogCapture log;
        bool loaded = true;
        if (c.model)
        {
            CModelObjectCursor frame;
            loaded = frame.Load(document->RootElement());
        }
        else
        {
            CTextureObjectCursor frame;
            loaded = frame.Load(document->RootElement());
        }
        EXPECT_FALSE(loaded) << c.xml;
        EXPECT_NE(log.Text().find(c.message), std::string::npos) << c.xml;
    }
    CTextureObjectCursor texture;
    EXPECT_FALSE(texture.Load(nullptr));
}

TEST_F(CursorFrameLoadTest, ModelFramesLoadTheirSeriesAndSwitchMeshes)
{
    WriteMesh("hand.qorm", qormeshwriter::EMeshFormat::Model,
              {objtest::OneTriangleModel("first"), objtest::OneTriangleModel("hand001"),
               objtest::OneTriangleModel("hand002"), objtest::OneTriangleModel("hand003")});
    const auto series =
        Parse("<Model File=\"hand.qorm\" CountCadr=\"3\" Model=\"hand\"><Animation><Loop/></Animation></Model>");
    CModelObjectCursor frame;
    ASSERT_TRUE(frame.Load(series->RootElement()));
    ASSERT_EQ(frame.GetMeshes().size(), 3u);
    EXPECT_EQ(frame.GetCurrentMesh(), frame.GetMeshes()[0]);
    frame.Update(0.15f);
    EXPECT_EQ(frame.GetCurrentMesh(), frame.GetMeshes()[1]);
    frame.SetPosition(qormath::Vec2<float>(100, 200));
    EXPECT_FLOAT_EQ(frame.GetTransform().m[3][0], 100.0f - 750.0f);
    EXPECT_FLOAT_EQ(frame.GetTransform().m[3][1], 0.2f);
    EXPECT_FLOAT_EQ(frame.GetTransform().m[3][2], 450.0f - 200.0f);

    const auto single = Parse("<Model File=\"hand.qorm\"/>");
    CModelObjectCursor first;
    ASSERT_TRUE(first.Load(single->RootElement()));
    ASSERT_EQ(first.GetMeshes().size(), 1u);
    Cursors().Take();
    EXPECT_TRUE(first.Render());
    EXPECT_NE(Cursors().Take().find("mesh full"), std::string::npos);
}
