// The balloon: its frame for each anchor, the tail piece drawn apart, wrapping and measuring, docking, and the
// open and close animation.

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cmath>
#include <memory>
#include <string>

#include "DialogTestSupport.h"
#include "dialogs/Mislya.h"
#include "support/LogCapture.h"

namespace
{

using qorgame::CMislya;

class Balloon : public dialogtest::DialogTest
{
protected:
    std::unique_ptr<CMislya> Make(const char* xml = dialogtest::kTemplate)
    {
        TiXmlDocument document;
        document.Parse(xml);
        auto balloon = std::make_unique<CMislya>();
        EXPECT_TRUE(balloon->Load(document.RootElement(), 0));
        return balloon;
    }
    // One vertex: x, y, z, u, v.
    static const float* Vertex(const CMislya& balloon, int quad, int corner)
    {
        return balloon.GetVertices() + (quad * 6 + corner) * CMislya::kFloatsPerVertex;
    }
};

TEST(BalloonRounding, HalvesGoTowardZero)
{
    const float cases[][2] = {{2.5f, 2.0f}, {2.6f, 3.0f}, {-2.5f, -2.0f}, {-2.6f, -3.0f}, {0.4f, 0.0f}, {7.0f, 7.0f}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(qorgame::NearWhole(c[0]), c[1]) << c[0];
    }
}

TEST_F(Balloon, FrameAndTailForEachAnchor)
{
    float textW = 0, textH = 0;
    Measure(L"abcdefgh", textW, textH);
    ASSERT_GT(textW + 2.0f, 20.0f) << "the text must be wider than the centre piece";
    const float w = textW + 2.0f;
    const float h = std::max(textH + 2.0f, 8.0f);
    const float outerW = w + 6.0f + 22.0f;
    const float outerH = h + 6.0f + 12.0f;

    struct Case
    {
        uint32_t hFlags, vFlags;
        int column, row;
        float shiftX, shiftZ; // in outer widths and heights
    };
    const Case cases[] = {
        // The anchor is the frame point the flags name; the tail replaces the piece there.
        {0, 0, 0, 0, 0.0f, 0.0f},
        {1, 0, 2, 0, 0.5f, 0.0f},
        {2, 0, 4, 0, 1.0f, 0.0f},
        {0, 4, 0, 2, 0.0f, 0.5f},
        {0, 8, 0, 4, 0.0f, 1.0f},
        {2, 8, 4, 4, 1.0f, 1.0f},
        // Centred both ways: no tail. Centre wins over right and bottom.
        {1, 4, -1, -1, 0.5f, 0.5f},
        {3, 12, -1, -1, 0.5f, 0.5f},
    };
    auto balloon = Make();
    for (const Case& c : cases)
    {
        const std::string row = std::to_string(c.hFlags) + "/" + std::to_string(c.vFlags);
        balloon->GenMislya(2, L"abcdefgh", c.hFlags, c.vFlags, 0, L"", 0.0f, 0.0f);
        EXPECT_EQ(balloon->GetTailColumn(), c.column) << row;
        EXPECT_EQ(balloon->GetTailRow(), c.row) << row;
        const float left = -c.shiftX * outerW;
        const float top = c.shiftZ * outerH;
        // Outer top-left corner, then the outer bottom-right corner of the last piece.
        const float* first = Vertex(*balloon, 0, 0);
        EXPECT_FLOAT_EQ(first[0], left) << row;
        EXPECT_FLOAT_EQ(first[2], top) << row;
        EXPECT_FLOAT_EQ(first[3], 0.0f) << row;
        EXPECT_FLOAT_EQ(first[4], 0.0f) << row;
        const float* last = Vertex(*balloon, 24, 4);
        EXPECT_FLOAT_EQ(last[0], left + outerW) << row;
        EXPECT_FLOAT_EQ(last[2], top - outerH) << row;
        EXPECT_FLOAT_EQ(last[3], 1.0f) << row;
        EXPECT_FLOAT_EQ(balloon->GetWidth(2), outerW) << row;
        EXPECT_FLOAT_EQ(balloon->GetHeight(1), outerH) << row;
        EXPECT_FLOAT_EQ(balloon->GetWidth(0), outerW * 1.5f) << row;
        EXPECT_FLOAT_EQ(balloon->GetHeight(7), 0.0f) << row;
        // The text sits inside the left column and margin, below the top row and margin.
        EXPECT_FLOAT_EQ(balloon->GetTextRect().left, left + 13.0f) << row;
        EXPECT_FLOAT_EQ(balloon->GetTextRect().right, left + 13.0f + w) << row;
        EXPECT_FLOAT_EQ(balloon->GetTextRect().top, top - 10.0f) << row;
        EXPECT_FLOAT_EQ(balloon->GetTextRect().bottom, top - 10.0f - h) << row;

        // Drawn: every piece but the tail, then the tail alone.
        std::string expected;
        if (c.column < 0)
        {
            expected = "draw 4 0 50";
        }
        else
        {
            const int quad = c.row * 5 + c.column;
            if (quad > 0)
            {
                expected += "draw 4 0 " + std::to_string(quad * 2) + "; ";
            }
            if (quad < 24)
            {
                expected += "draw 4 " + std::to_string((quad + 1) * 6) + " " + std::to_string((24 - quad) * 2) + "; ";
            }
            expected += "draw 4 " + std::to_string(quad * 6) + " 2";
        }
        balloon->StartMislya(0.0f, 1, 1, 1, 1, 1, 1);
        Journal().Take();
        balloon->Render();
        std::string drawn;
        for (const std::string& line : Journal().journal)
        {
            if (line.rfind("draw", 0) == 0)
            {
                drawn += (drawn.empty() ? "" : "; ") + line;
            }
        }
        EXPECT_EQ(drawn, expected) << row;
        Journal().Take();
    }
}

TEST_F(Balloon, NeverSmallerThanOneCentrePieceAndTextDrawnInColour)
{
    auto balloon = Make();
    balloon->GenMislya(2, L"a", 0, 0, 0, L"", 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(balloon->GetTextRect().right - balloon->GetTextRect().left, 20.0f);
    EXPECT_FLOAT_EQ(balloon->GetInnerRect().width, 26.0f);
    EXPECT_FLOAT_EQ(balloon->GetWidth(2), 48.0f);

    // A hidden balloon draws nothing; shown, the frame and then its text, in the template's colour.
    Journal().Take();
    balloon->Render();
    EXPECT_EQ(Journal().Take(), "");
    balloon->StartMislya(0.0f, 1, 1, 1, 1, 1, 1);
    balloon->Render();
    const std::string frame = Journal().Take();
    EXPECT_NE(frame.find("text 0 2 13..33 'a' ff102030"), std::string::npos) << frame;
}

TEST_F(Balloon, WrapWidthFromMaximumFixedWidthAndScreen)
{
    const std::wstring text = L"ab cd ef gh ij ab cd ef";
    auto wrapped = [&](float width) {
        qorcore::CFont font;
        qorgame::SInitInfoFont info;
        qorgame::CopyFixedText(info.m_Name, std::wstring(L"Mono"));
        EXPECT_TRUE(qorgame::CreateFontFromInitInfo(font, info, 0));
        return font.InsertPerenos(0, qorgame::kCoordUnits3D, text, width, 1, L"", 0, 0.0f, 1.0f);
    };
    ASSERT_NE(wrapped(40.0f), wrapped(80.0f));
    ASSERT_NE(wrapped(30.0f), wrapped(40.0f));
    rs->SetSizeGraphicsInfo(1000.0f, 750.0f);

    struct Case
    {
        const char* name;
        int32_t kind;
        uint32_t dock;
        float maxLength, fixedWidth;
        float wrapAt;
        float textWidth; // 0: measured + 2
    };
    const Case cases[] = {
        {"maximum", 2, 0, 40.0f, 0.0f, 40.0f, 0.0f},
        {"pixels", 1, 0, 60.0f, 0.0f, 40.0f, 0.0f},
        {"fixed above maximum", 2, 0, 40.0f, 100.0f, 40.0f, 100.0f},
        {"fixed below maximum", 2, 0, 40.0f, 30.0f, 30.0f, 30.0f},
        {"screen twice the design", 2, 0x100, 40.0f, 0.0f, 80.0f, 0.0f},
    };
    auto balloon = Make();
    for (const Case& c : cases)
    {
        balloon->SetDock(c.dock, 500, 400);
        balloon->GenMislya(c.kind, text.c_str(), 0, 0, 1, L"", c.maxLength, c.fixedWidth);
        EXPECT_EQ(balloon->GetText(), wrapped(c.wrapAt)) << c.name;
        float w = 0, h = 0;
        Measure(balloon->GetText(), w, h);
        const float expected = c.textWidth > 0.0f ? c.textWidth : std::max(w + 2.0f, 20.0f);
        EXPECT_FLOAT_EQ(balloon->GetTextRect().right - balloon->GetTextRect().left, expected) << c.name;
    }
    // ReInit wraps the original text again with the anchor the tail shows.
    balloon->SetDock(0, 500, 400);
    balloon->GenMislya(2, text.c_str(), 2, 8, 1, L"", 40.0f, 0.0f);
    const float left = balloon->GetTextRect().left;
    balloon->SetDock(0x100, 500, 400);
    EXPECT_TRUE(balloon->ReInit());
    EXPECT_EQ(balloon->GetText(), wrapped(80.0f));
    EXPECT_EQ(balloon->GetTailColumn(), 4);
    EXPECT_EQ(balloon->GetTailRow(), 4);
    EXPECT_LT(balloon->GetTextRect().left, left); // wider, and still anchored at its right
}

TEST_F(Balloon, DockMovesTheFrameForTheScreen)
{
    rs->SetSizeGraphicsInfo(1000.0f, 750.0f);
    struct Case
    {
        uint32_t dock;
        const char* world;
    };
    // Position (100, 0, 50), design screen 800 x 600, screen 1000 x 750: half the difference is 100 and 75.
    const Case cases[] = {
        {0x00, "world2D 100 0 50"}, {0x08, "world2D 125 0 50"}, {0x01, "world2D 200 0 50"},
        {0x02, "world2D 0 0 50"},   {0x04, "world2D 200 0 50"}, {0x80, "world2D 100 0 62.5"},
        {0x10, "world2D 100 0 -25"}, {0x20, "world2D 100 0 125"}, {0x40, "world2D 100 0 -25"},
        {0x48, "world2D 125 0 -25"},
    };
    auto balloon = Make();
    balloon->GenMislya(2, L"ab", 0, 0, 0, L"", 0.0f, 0.0f);
    balloon->SetPosition3D(qorgame::Vec3f(100.0f, 0.0f, 50.0f));
    balloon->StartMislya(0.0f, 1, 1, 1, 1, 1, 1);
    for (const Case& c : cases)
    {
        balloon->SetDock(c.dock, 800, 600);
        Journal().Take();
        balloon->Render();
        EXPECT_EQ(Journal().journal.at(0), c.world) << std::hex << c.dock;
    }
}

TEST_F(Balloon, OpenAndCloseAnimation)
{
    struct Frame
    {
        const char* step;
        int32_t state;
        float scale;
        uint32_t textAlpha;
        float frameAlpha;
        bool visible;
    };
    auto balloon = Make();
    balloon->GenMislya(2, L"ab", 0, 0, 0, L"", 0.0f, 0.0f);
    EXPECT_FALSE(balloon->GetVisible());
    auto check = [&](const Frame& f) {
        EXPECT_EQ(balloon->GetState(), f.state) << f.step;
        EXPECT_FLOAT_EQ(balloon->GetScaleX(), f.scale) << f.step;
        EXPECT_FLOAT_EQ(balloon->GetScaleZ(), f.scale) << f.step;
        EXPECT_FLOAT_EQ(balloon->GetScaleY(), 1.0f) << f.step;
        EXPECT_EQ(balloon->GetTextColor() >> 24, f.textAlpha) << f.step;
        EXPECT_EQ(balloon->GetTextColor() & 0xFFFFFF, 0x102030u) << f.step;
        EXPECT_NEAR(balloon->GetFrameAlpha(), f.frameAlpha, 1e-6) << f.step;
        EXPECT_EQ(balloon->GetVisible(), f.visible) << f.step;
    };
    balloon->StartMislya(1.0f, 0.5f, 1.0f, 0.0f, 1.0f, 0.2f, 0.6f);
    check({"start", 1, 0.5f, 0, 0.2f, true});
    const Frame opening[] = {
        {"0.25", 1, 0.625f, 63, 0.3f, true}, {"0.5", 1, 0.75f, 127, 0.4f, true},
        {"0.75", 1, 0.875f, 191, 0.5f, true}, {"1.0", 2, 1.0f, 255, 0.6f, true},
        {"past", 2, 1.0f, 255, 0.6f, true},
    };
    for (const Frame& f : opening)
    {
        balloon->Update(0.25f, nullptr);
        check(f);
    }
    balloon->EndMislya(0.5f, 0.2f, 0.0f, 0.0f);
    check({"end", -1, 1.0f, 255, 0.6f, true});
    const Frame closing[] = {
        {"close 0.25", -1, 0.6f, 127, 0.3f, true},
        {"close 0.5", 0, 0.2f, 0, 0.0f, false},
        {"after", 0, 0.2f, 0, 0.0f, false},
    };
    for (const Frame& f : closing)
    {
        balloon->Update(0.25f, nullptr);
        check(f);
    }

    // Instant open and close: nothing applied, the balloon stays visible after an instant close.
    balloon->StartMislya(0.0f, 0.5f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f);
    check({"instant open", 2, 0.2f, 0, 0.0f, true});
    balloon->EndMislya(0.0f, 0.1f, 0.0f, 0.0f);
    check({"instant close", 0, 0.2f, 0, 0.0f, true});
    balloon->Stop(0);
    check({"stopped", 0, 1.0f, 0, 0.0f, false});
}

TEST_F(Balloon, TemplateFailures)
{
    {
        qortest::LogCapture log;
        CMislya balloon;
        EXPECT_FALSE(balloon.Load(nullptr, 0));
        EXPECT_NE(log.Text().find("Null xml element."), std::string::npos);
    }
    {
        qortest::LogCapture log;
        TiXmlDocument document;
        document.Parse(R"(<Mislya><Property><Font Name="Missing"/></Property></Mislya>)");
        CMislya balloon;
        EXPECT_FALSE(balloon.Load(document.RootElement(), 0));
        EXPECT_NE(log.Text().find("Init text font."), std::string::npos);
    }
    // Without a font the balloon still builds its frame; its text measures nothing and is not drawn.
    auto balloon = Make("<Mislya><Property RamkaWidthCenter=\"20\" RamkaHeightCenter=\"8\"/></Mislya>");
    balloon->GenMislya(2, L"abc", 0, 0, 0, L"", 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(balloon->GetWidth(2), 20.0f);
    balloon->StartMislya(0.0f, 1, 1, 1, 1, 1, 1);
    Journal().Take();
    balloon->Render();
    EXPECT_EQ(Journal().Take().find("text"), std::string::npos);
}

} // namespace
