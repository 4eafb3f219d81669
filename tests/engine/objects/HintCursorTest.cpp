// The hint cursor: styles read from the cursors file through the widgets' font and text readers, the state machine
// of one text (open, stay while set, close, reopen), the queue of one more text, placement beside the pointer with
// flips at the screen's edges, texts at scene points, and clearing outside the window.

#include <gtest/gtest.h>

#include <cwchar>
#include <type_traits>

#include "CursorTestSupport.h"
#include "font/BaseFontManager.h"
#include "objects/HintMouseCursor.h"
#include "render/RenderSystemWinClassic.h"
#include "support/LogCapture.h"

using namespace qorgame;

static_assert(!std::is_copy_constructible_v<CHintMouseCursor> && !std::is_copy_assignable_v<CHintMouseCursor>,
              "each hint cursor frees its own styles");

namespace
{

// Opening over 0.5 s from alpha 0 and scale 0.5, closing over 0.25 s to alpha 0; margins of 10 units around the
// pointer, 20 below it.
const char* const kStyles =
    "<HintCursor Name=\"tip\"><Font Name=\"Mono\"/><Text Color=\"0xFF102030\" ColorEffect=\"0x80405060\"/>"
    "<Otstup Left=\"-10\" Top=\"-10\" Right=\"10\" Bottom=\"20\"/>"
    "<Move><Beg Time=\"0.5\" AlphaBeg=\"0\" ScaleBeg=\"0.5\"/><End Time=\"0.25\" AlphaEnd=\"0\"/></Move></HintCursor>"
    "<HintCursor Name=\"plain\" MaxLenght=\"-5\"><Font Name=\"Mono\"/></HintCursor>"
    "<HintCursor Name=\"noEnd\" MaxLenght=\"250\"><Font Name=\"Mono\"/><Move><Beg Time=\"0.25\"/><End AlphaEnd=\"0\"/>"
    "</Move></HintCursor>";

} // namespace

class HintCursorTest : public objtest::CursorTest
{
protected:
    void SetUp() override
    {
        objtest::CursorTest::SetUp();
        Write("game/mono.xml", fonttest::MetricXml(fonttest::FixedWidthFont(L"abcdefghijxyz 0123456789.")));
        Write("game/mono.tga", fonttest::Tga(64, 64));
        ASSERT_TRUE(rs->GetFontManager()->AddResourceFont(L"", L"mono.tga", L"mono.xml", L"en", 1.0f, 0));
        Cursors().fullScreen = true;
        ASSERT_TRUE(LoadCursors(cursor, std::string("<Cursors>") + kStyles + "</Cursors>"));
        hint = cursor.GetHintCursor().get();
        ASSERT_NE(hint, nullptr);
        ASSERT_EQ(hint->GetCountHints(), 3);
        Move(100, 100);
    }
    void TearDown() override
    {
        // The fonts go back to the render system before it goes.
        cursor.Release(0);
        objtest::CursorTest::TearDown();
    }
    void Move(float x, float y)
    {
        mouse.position = qormath::Vec3<float>(x, y, 0);
        cursor.UpdatePosition();
    }
    // One frame as the application runs it: the placement, the texts objects set, the update and the drawing.
    void Frame(char set)
    {
        cursor.UpdatePosition();
        switch (set)
        {
            case 't':
                cursor.SetHint(L"tip", L"abc");
                break;
            case 'u':
                cursor.SetHint(L"tip", L"xyz");
                break;
            case 'p':
                cursor.SetHint(L"plain", L"abc");
                break;
        }
        cursor.Update(0.125f);
        cursor.RenderHint();
    }
    // The shown style and its state ("tip:opening:abc"), or "-".
    std::string Shown()
    {
        const CHintMouseCursor::SHintCursor* style = hint->GetHint(hint->GetCurrent());
        if (style == nullptr)
        {
            return "-";
        }
        const char* state = style->m_State == CHintMouseCursor::kOpening   ? "opening"
                            : style->m_State == CHintMouseCursor::kShown   ? "shown"
                            : style->m_State == CHintMouseCursor::kClosing ? "closing"
                                                                           : "hidden";
        return std::string(style->m_Name.begin(), style->m_Name.end()) + ":" + state + ":" +
               std::string(style->m_Text.begin(), style->m_Text.end());
    }

    CMouseCursor cursor;
    CHintMouseCursor* hint = nullptr;
};

TEST_F(HintCursorTest, StylesAndTheirFailures)
{
    const CHintMouseCursor::SHintCursor* tip = hint->GetHint(0);
    EXPECT_EQ(tip->m_Name, L"tip");
    EXPECT_EQ(tip->m_TextStyle.m_dwColor, 0xFF102030u);
    EXPECT_EQ(tip->m_TextStyle.m_dwColorEffect, 0x80405060u);
    EXPECT_FLOAT_EQ(tip->m_Margins.bottom, 20.0f);
    EXPECT_FLOAT_EQ(tip->m_Margins.height, 30.0f);
    EXPECT_EQ(hint->GetHint(1)->m_MaxLength, 400);
    EXPECT_EQ(hint->GetHint(2)->m_MaxLength, 250);

    const struct
    {
        const char* xml;
        const char* message;
    } refused[] = {
        {"<HintCursor><Font Name=\"Mono\"/></HintCursor>", "No find attribute name for hint cursor"},
        {"<HintCursor Name=\"\"><Font Name=\"Mono\"/></HintCursor>", "empty name hint cursor"},
        {"<HintCursor Name=\"a\"/>", "No fond teg Font for hint cursor"},
        {"<HintCursor Name=\"b\"><Font Name=\"Nothing\"/></HintCursor>", "Init font for hint cursor b."},
    };
    for (const auto& c : refused)
    {
        CMouseCursor other;
        qortest::LogCapture log;
        ASSERT_TRUE(LoadCursors(other, std::string("<Cursors>") + c.xml + kStyles + "</Cursors>"));
        const std::string text = log.Text();
        EXPECT_NE(text.find(c.message), std::string::npos) << c.xml << "\n" << text;
        EXPECT_NE(text.find("Load Hint Cursor."), std::string::npos) << c.xml;
        EXPECT_EQ(other.GetHintCursor()->GetCountHints(), 3) << c.xml;
    }
    // Names are exact; unknown names, bad indices and empty texts are ignored.
    cursor.SetHint(L"TIP", L"abc");
    cursor.SetHint(7, L"abc");
    cursor.SetHint(L"tip", L"");
    EXPECT_EQ(Shown(), "-");
}

TEST_F(HintCursorTest, OneTextOpensStaysClosesAndReopens)
{
    struct Case
    {
        const char* name;
        const char* frames; // per frame: 't' the tip text, 'u' another tip text, 'p' the plain style, '.' nothing
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"set every frame, then stopped",
         "tttt...",
         {"tip:opening:abc", "tip:opening:abc", "tip:opening:abc", "tip:shown:abc", "tip:closing:abc",
          "tip:closing:abc", "-"}},
        {"the same style with a new text queues it",
         "ttuuu",
         {"tip:opening:abc", "tip:opening:abc", "tip:closing:abc", "tip:opening:xyz", "tip:opening:xyz"}},
        {"a switched text must be set again",
         "ttuu.",
         {"tip:opening:abc", "tip:opening:abc", "tip:closing:abc", "tip:opening:xyz", "tip:closing:xyz"}},
        {"another style waits for the first to close",
         "tttttpppp",
         {"tip:opening:abc", "tip:opening:abc", "tip:opening:abc", "tip:shown:abc", "tip:shown:abc", "tip:closing:abc",
          "plain:opening:abc", "plain:shown:abc", "plain:shown:abc"}},
        {"without times a style shows and vanishes at once",
         "pp..",
         {"plain:shown:abc", "plain:shown:abc", "plain:closing:abc", "-"}},
    };
    for (const Case& c : cases)
    {
        cursor.ClearHint();
        const std::string frames = c.frames;
        for (size_t i = 0; i < frames.size(); ++i)
        {
            Frame(frames[i]);
            EXPECT_EQ(Shown(), c.shown[i]) << c.name << ", frame " << i;
        }
        for (int i = 0; i < 6; ++i)
        {
            Frame('.');
        }
        EXPECT_EQ(Shown(), "-") << c.name;
    }
}

TEST_F(HintCursorTest, FadesAlphaAndScaleAndReopensFromWhereItWas)
{
    const CHintMouseCursor::SHintCursor* tip = hint->GetHint(0);
    const float alphas[] = {0.25f, 0.5f, 0.75f, 1.0f};
    for (float alpha : alphas)
    {
        Frame('t');
        EXPECT_FLOAT_EQ(tip->m_Alpha, alpha);
    }
    EXPECT_FLOAT_EQ(tip->m_Scale, 1.0f);
    EXPECT_EQ(tip->m_TextStyle.m_dwColor, 0xFF102030u);
    EXPECT_FLOAT_EQ(tip->m_Transform.m[0][0], 1.0f);
    Frame('.'); // closing starts at this frame's drawing
    Frame('.');
    EXPECT_FLOAT_EQ(tip->m_Alpha, 0.5f);
    EXPECT_EQ(tip->m_TextStyle.m_dwColor >> 24, 127u);
    // Set again while closing: it opens from alpha 0.5 over the part of the closing fade already run (0.125 s of
    // 0.25 s), scaled by the ratio of the closing to the opening time (0.5).
    cursor.SetHint(L"tip", L"abc");
    EXPECT_EQ(Shown(), "tip:opening:abc");
    EXPECT_FLOAT_EQ(tip->m_AlphaFrom, 0.5f);
    EXPECT_FLOAT_EQ(tip->m_TimeLeft, 0.0625f);
    // The blend measures the time left against the whole opening time: (0.5 - 0.03125) / 0.5 of the way.
    cursor.Update(0.03125f);
    EXPECT_FLOAT_EQ(tip->m_Alpha, 0.96875f);
    cursor.RenderHint();
    Frame('t');
    EXPECT_EQ(Shown(), "tip:shown:abc");

    // An "End" without a time: the hint disappears at once.
    cursor.ClearHint();
    Frame('.');
    cursor.UpdatePosition();
    cursor.SetHint(L"noEnd", L"abc");
    cursor.Update(0.125f);
    cursor.RenderHint();
    cursor.Update(0.125f);
    EXPECT_EQ(Shown(), "noEnd:shown:abc");
    cursor.RenderHint();
    cursor.Update(0.01f);
    EXPECT_EQ(Shown(), "-");
}

TEST_F(HintCursorTest, PlacedBesideThePointerAndFlippedAtTheEdges)
{
    Frame('t');
    const CHintMouseCursor::SHintCursor* tip = hint->GetHint(0);
    const float w = tip->m_TextRect.width, h = tip->m_TextRect.height;
    ASSERT_GT(w, 0.0f);
    ASSERT_GT(h, 0.0f);
    struct Case
    {
        const char* name;
        float cx, cy;
        float ax, ay;    // the anchor
        float left, top; // the text rectangle's left and top edge relative to it
    };
    // Margins scaled by 1.5 across and 1.2 down: left -15, right 15, top -12, bottom 24.
    const Case cases[] = {
        {"right and below", 100, 100, 115, 124, 0, 0},
        {"left at the right edge", 1500 - w / 2, 100, 1500 - w / 2 - 15, 124, -w, 0},
        {"above at the bottom edge", 100, 900 - h / 2, 115, 900 - h / 2 - 12, 0, -h},
        {"exactly fitting stays right", 1500 - w - 15, 100, 1500 - w, 124, 0, 0},
    };
    for (const Case& c : cases)
    {
        Move(c.cx, c.cy);
        Frame('t');
        EXPECT_FLOAT_EQ(tip->m_Transform.m[3][0], c.ax) << c.name;
        EXPECT_FLOAT_EQ(tip->m_Transform.m[3][1], c.ay) << c.name;
        EXPECT_FLOAT_EQ(tip->m_TextRect.left, c.left) << c.name;
        EXPECT_FLOAT_EQ(tip->m_TextRect.top, c.top) << c.name;
        EXPECT_FLOAT_EQ(tip->m_TextRect.right - tip->m_TextRect.left, w) << c.name;
    }
}

TEST_F(HintCursorTest, TextsAtScenePointsAndOutsideTheWindow)
{
    cursor.UpdatePosition();
    cursor.SetHint(qormath::Vec3<float>(-300, 999, 100), L"plain", L"abc", 0, 0);
    cursor.Update(0.125f);
    const CHintMouseCursor::SHintCursor* plain = hint->GetHint(1);
    EXPECT_EQ(Shown(), "plain:shown:abc");
    EXPECT_FLOAT_EQ(plain->m_Transform.m[3][0], 300.0f);
    EXPECT_FLOAT_EQ(plain->m_Transform.m[3][1], 330.0f);
    // A fixed hint stays where it is when the pointer moves.
    Move(700, 500);
    EXPECT_FLOAT_EQ(plain->m_Transform.m[3][0], 300.0f);
    cursor.RenderHint();
    // The next text, for another point, is queued with its point.
    cursor.SetHint(qormath::Vec3<float>(0, 0, 0), 0, L"xyz", 2, 8);
    EXPECT_EQ(hint->GetNext(), 0);
    EXPECT_EQ(hint->GetNextText(), L"xyz");

    // Outside the window the hint is cleared at once.
    Cursors().fullScreen = false;
    SetClient(200, 200);
    Move(5, 5);
    ASSERT_FALSE(cursor.IsWindow());
    cursor.Update(0.125f);
    EXPECT_EQ(Shown(), "-");
    EXPECT_EQ(hint->GetNext(), -1);
}

namespace
{

std::vector<std::string> g_balloon;

// A balloon that writes each call and is 40 x 20 pixels.
class CRecordingBalloon : public CHintBalloon
{
public:
    bool Load(TiXmlElement*, uint32_t flags) override { return Log("load " + std::to_string(flags)); }
    void SetFont(const qorcore::CFont&) override { Log("font"); }
    void GenMislya(int32_t, const wchar_t* text, uint32_t, uint32_t, int32_t wrapMode, const wchar_t*, float maxLength,
                   float) override
    {
        Log("gen " + std::string(text, text + std::wcslen(text)) + " " + std::to_string(wrapMode) + " " +
            objtest::Num(maxLength));
    }
    void StartMislya(float time, float, float, float, float, float, float) override
    {
        Log("start " + objtest::Num(time));
    }
    void EndMislya(float, float, float, float) override { Log("end"); }
    void ReOrientationMislya(uint32_t h, uint32_t v) override
    {
        Log("orient " + std::to_string(h) + " " + std::to_string(v));
    }
    bool Render() override { return Log("render"); }
    void SetAlpha(float alpha) override { Log("alpha " + objtest::Num(alpha)); }
    qormath::Rect2<float> GetRect(int32_t, int32_t) override
    {
        qormath::Rect2<float> rect;
        rect.width = 40;
        rect.height = 20;
        return rect;
    }
    void SetPosition(const qormath::Vec3<float>& p, int32_t kind) override
    {
        Log("at " + objtest::Num(p.x) + " " + objtest::Num(p.y) + " " + std::to_string(kind));
    }
    void SetScaleX(float) override {}
    void SetScaleY(float) override {}

private:
    static bool Log(const std::string& line)
    {
        g_balloon.push_back(line);
        return true;
    }
};

std::unique_ptr<CHintBalloon> MakeRecordingBalloon()
{
    return std::make_unique<CRecordingBalloon>();
}

std::string TakeBalloon()
{
    std::string out;
    for (const std::string& line : g_balloon)
    {
        out += (out.empty() ? "" : "; ") + line;
    }
    g_balloon.clear();
    return out;
}

} // namespace

TEST_F(HintCursorTest, AStyleWithABalloonLaysItsTextOutThere)
{
    const HintBalloonMaker previous = GetHintBalloonMaker();
    SetHintBalloonMaker(&MakeRecordingBalloon);
    CMouseCursor other;
    ASSERT_TRUE(LoadCursors(other, "<Cursors><HintCursor Name=\"say\" fPerenos=\"2\" MaxLenght=\"300\"><Font "
                                   "Name=\"Mono\"/><Podlogka/></HintCursor></Cursors>"));
    EXPECT_EQ(TakeBalloon(), "load 65537; font");
    mouse.position = qormath::Vec3<float>(1480, 100, 0);
    other.UpdatePosition();
    other.SetHint(L"say", L"abc");
    EXPECT_EQ(TakeBalloon(), "gen abc 2 300; start 0");
    other.Update(0.125f);
    other.UpdatePosition();
    // 40 pixels do not fit right of x 1480: the balloon turns to the left.
    EXPECT_EQ(TakeBalloon(), "alpha 1; orient 2 0; at 1480 100 0");
    other.RenderHint();
    EXPECT_EQ(TakeBalloon(), "render");
    // Not set again: drawn once more, then closed (no closing time) and ended at the next update.
    other.RenderHint();
    other.Update(0.125f);
    EXPECT_EQ(TakeBalloon(), "render; end; alpha 1");
    other.Release(0);
    SetHintBalloonMaker(previous);
}
