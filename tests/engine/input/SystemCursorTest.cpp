#include <gtest/gtest.h>

#include <string>

#include "InputFixture.h"
#include "input/InputMouseWinClassic.h"

using namespace qorcore;

namespace
{
class SystemCursor : public inputtest::InputTest
{
protected:
    void SetUp() override
    {
        InputTest::SetUp();
        OpenWindow();
        input.cursorX = 500; // client (400, 300): inside
        input.cursorY = 350;
    }
    void TearDown() override
    {
        GlobalMouseDestroy();
        InputTest::TearDown();
    }
    CInputMouseWinClassic* M() { return CGlobalMouseGetInstance2(); }
    void Pass()
    {
        M()->PreCallbacksUpdate();
        M()->Update();
    }
};
} // namespace

TEST_F(SystemCursor, ShowCountFollowsTheWantedVisibilityAndItsStack)
{
    M()->Init();
    Pass();
    EXPECT_EQ(input.showCount, 0);

    struct Step
    {
        void (*action)(CInputMouseWinClassic*);
        int showCount;
        bool arrowSet;
    };
    const Step steps[] = {
        {[](CInputMouseWinClassic* m) { m->SetVisibleSystemCursor(false, true); }, -1, false},
        {[](CInputMouseWinClassic* m) { m->PushStackVisibleSystemCursor(true, true); }, 0, true},
        {[](CInputMouseWinClassic* m) { m->PushStackVisibleSystemCursor(false, false); }, 0, false},
        {[](CInputMouseWinClassic* m) { m->Update(); }, -1, false}, // applied by the next update
        {[](CInputMouseWinClassic* m) { m->PopStackVisibleSystemCursor(true); }, 0, true},
        {[](CInputMouseWinClassic* m) { m->PopStackVisibleSystemCursor(true); }, -1, false},
        {[](CInputMouseWinClassic* m) { m->PopStackVisibleSystemCursor(true); }, -1, false}, // empty: nothing
        {[](CInputMouseWinClassic* m) { m->PushStackVisibleSystemCursor(true, true); }, 0, true},
        {[](CInputMouseWinClassic* m) { m->ClearStackVisibleSystemCursor(); }, -1, false},
        {[](CInputMouseWinClassic* m) { m->SetVisibleSystemCursor(true, false); }, 0, true},
        {[](CInputMouseWinClassic* m) { m->SetVisibleSystemCursor(true, true); }, 1, true}, // forced
    };
    int index = 0;
    for (const Step& step : steps)
    {
        input.calls.clear();
        step.action(M());
        EXPECT_EQ(input.showCount, step.showCount) << "step " << index;
        bool arrowSet = false;
        for (const std::string& call : input.calls)
        {
            arrowSet = arrowSet || call == "SetCursor";
        }
        EXPECT_EQ(arrowSet, step.arrowSet) << "step " << index;
        ++index;
    }
    EXPECT_TRUE(M()->GetVisibleSystemCursor());
}

TEST_F(SystemCursor, OutsideTheWindowTheCursorIsShown)
{
    M()->Init();
    Pass();
    M()->SetVisibleSystemCursor(false, true);
    EXPECT_EQ(input.showCount, -1);
    input.cursorX = 2000;
    Pass();
    EXPECT_FALSE(M()->IsCursorInWindow());
    EXPECT_EQ(input.showCount, 0);
    M()->ShowSystemCursor(false); // not outside the window
    EXPECT_EQ(input.showCount, 0);
    input.cursorX = 500;
    Pass();
    EXPECT_EQ(input.showCount, -1);
    M()->ShowSystemCursor(true);
    EXPECT_EQ(input.showCount, 0);
    M()->ShowSystemCursor(false);
    EXPECT_EQ(input.showCount, -1);

    // When the cursor's state cannot be read nothing is changed.
    input.cursorReadable = false;
    M()->SetVisibleSystemCursor(true, true);
    M()->ShowSystemCursor(true);
    EXPECT_EQ(input.showCount, -1);
    input.cursorReadable = true;

    // The mouse going away shows the cursor, even with a hidden value pushed.
    M()->PushStackVisibleSystemCursor(false, true);
    GlobalMouseDestroy();
    EXPECT_GE(input.showCount, 0);
}

TEST_F(SystemCursor, PositionAndWindowBounds)
{
    M()->SetPosition(qormath::Vec2<float>(10.0f, 20.0f));
    M()->SetPosition(qormath::Vec3<float>(10.0f, 20.0f, 5.0f)); // the same point: no move
    M()->SetPosition(qormath::Vec3<float>(30.5f, 40.0f, 0.0f));
    EXPECT_EQ(input.calls, (std::vector<std::string>{"SetCursorPos 10 20", "SetCursorPos 30 40"}));
    EXPECT_EQ(input.cursorX, 130);

    struct Case
    {
        float x, y;
        bool inside;
    };
    const Case cases[] = {
        {0.0f, 0.0f, true},    {800.0f, 600.0f, true}, {800.9f, 600.9f, true}, // truncated, bounds included
        {801.0f, 0.0f, false}, {-1.0f, 5.0f, false},   {5.0f, 601.0f, false},
    };
    for (const Case& c : cases)
    {
        M()->SetPosition(qormath::Vec2<float>(c.x, c.y));
        EXPECT_EQ(M()->IsCursorInWindow(), c.inside) << c.x << " " << c.y;
    }

    M()->ZeroMousePosition();
    EXPECT_FLOAT_EQ(M()->GetMousePositionf().x, 0.0f);
}

TEST_F(SystemCursor, ArrowOnlyWhenTheSystemHasOne)
{
    input.hasArrow = false;
    M()->SetArrowSystemCursor();
    EXPECT_EQ(input.currentCursor, qorplatform::CursorHandle::None);
    GlobalMouseDestroy();
    input.hasArrow = true;
    input.calls.clear();
    M()->SetArrowSystemCursor();
    EXPECT_NE(input.currentCursor, qorplatform::CursorHandle::None);

    // Init takes the cursor's screen position as the mouse position.
    input.cursorX = 1234;
    M()->Init();
    EXPECT_FLOAT_EQ(M()->GetMousePosition().x, 1234.0f);
}
