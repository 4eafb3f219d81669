#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InputFixture.h"
#include "input/InputMouseWinClassic.h"

using namespace qorcore;
using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStdout;

namespace
{
class Mouse : public inputtest::InputTest
{
protected:
    void SetUp() override
    {
        InputTest::SetUp();
        OpenWindow();
        input.cursorX = 500; // client (400, 300)
        input.cursorY = 350;
        ASSERT_TRUE(M()->Init());
        Pass(0.1); // the pointer settles at the cursor
    }
    void TearDown() override
    {
        GlobalMouseDestroy();
        InputTest::TearDown();
    }
    CInputMouseWinClassic* M() { return CGlobalMouseGetInstance2(); }

    void Event(int id, int x, int y, uint8_t flags)
    {
        SUpdatePointerInfo info{id, x, y, flags};
        M()->OnPointer(&info);
    }
    // One pass of the main loop after the window messages: the cursor poll, then the update.
    void Pass(double dt)
    {
        Advance(dt);
        M()->PreCallbacksUpdate();
        M()->Update();
    }
    std::string States(unsigned char button)
    {
        std::string s;
        for (int state = 0; state <= 5; ++state)
        {
            s += M()->IsButton(button, state) ? '1' : '0';
        }
        return s;
    }
};
} // namespace

TEST_F(Mouse, AClickWithinOnePassIsSpreadOverTwoUpdates)
{
    Event(kPointerMouse, 400, 300, kPointerPress);
    Event(kPointerMouse, 400, 300, kPointerRelease);
    //         states 0 1 2 3 4 5
    Pass(0.1);
    EXPECT_EQ(States(0), "010000");
    Pass(0.1);
    EXPECT_EQ(States(0), "000010");
    Pass(0.1);
    EXPECT_EQ(States(0), "100000");

    // The right and middle buttons are slots 1 and 2, set by their own events.
    Event(1, 400, 300, kPointerPress);
    input.rightDown = true;
    Pass(0.1);
    EXPECT_EQ(States(1), "010000");
    EXPECT_TRUE(M()->IsAnyButton());
    unsigned char list[8];
    ASSERT_TRUE(M()->GetButton(list, 8, 2));
    EXPECT_EQ(list[0], 1);
    EXPECT_EQ(list[1], 15);
}

TEST_F(Mouse, MovesAfterAPressWaitForTheNextUpdate)
{
    Event(kPointerMouse, 10, 20, kPointerPress);
    input.leftDown = true;
    Event(kPointerMouse, 30, 40, 0);
    Pass(0.1);
    EXPECT_EQ(M()->GetMousePositioni().x, 10);
    EXPECT_EQ(M()->GetMousePositioni().y, 20);
    Pass(0.1); // the newest move, the cursor poll's, replaced the earlier one
    EXPECT_EQ(M()->GetMousePositioni().x, 400);
    EXPECT_EQ(M()->GetMousePositioni().y, 300);
    EXPECT_FLOAT_EQ(M()->GetDeltaMouseMove().x, 390.0f);
    EXPECT_TRUE(M()->IsButton(0, 2));
}

TEST_F(Mouse, DoubleClicksAndLongPresses)
{
    struct Case
    {
        std::vector<int> pressPasses; // passes of 0.1 s in which a click is queued
        std::string expected;         // per pass: 'D' where button 0 reports a double click
    };
    const Case cases[] = {
        {{0, 2}, "..D..."},      // 0.2 s apart
        {{0, 5, 7}, ".......D"}, // 0.5 s apart: no; a third press 0.2 s after the second: yes
        {{0, 2, 4}, "..D..."},   // a double click disarms: the third press starts again
        {{0, 3}, "......"},      // 0.3 s is not below the double-click time
    };
    for (const Case& c : cases)
    {
        M()->ClearStateButtons(true);
        std::string seen;
        for (int pass = 0; pass < static_cast<int>(c.expected.size()); ++pass)
        {
            for (int p : c.pressPasses)
            {
                if (p == pass)
                {
                    Event(kPointerMouse, 400, 300, kPointerPress);
                    Event(kPointerMouse, 400, 300, kPointerRelease);
                }
            }
            Pass(0.1);
            seen += M()->IsButton(0, 5) ? 'D' : '.';
        }
        EXPECT_EQ(seen, c.expected);
    }

    // Held at 1/8 s a pass: IsButton(0, 3) from 1.0 s held, the list of state 3 only above it.
    Event(kPointerMouse, 400, 300, kPointerPress);
    input.leftDown = true;
    Pass(0.125);
    std::string longPress;
    unsigned char list[8];
    for (int i = 0; i < 9; ++i)
    {
        Pass(0.125);
        longPress += M()->IsButton(0, 3) ? (M()->GetButton(list, 8, 3) ? 'L' : 'l') : '.';
    }
    EXPECT_EQ(longPress, ".......lL");
}

TEST_F(Mouse, AReleaseOutsideTheWindowIsFoundByTheCursorPoll)
{
    Event(kPointerMouse, 400, 300, kPointerPress);
    input.leftDown = true;
    Pass(0.1);
    Pass(0.1);
    EXPECT_TRUE(M()->IsButton(0, 2));
    // Let go far outside: no message comes, the physical state tells.
    input.leftDown = false;
    input.cursorX = 2000;
    input.cursorY = 2000;
    Pass(0.1);
    EXPECT_TRUE(M()->IsButton(0, 4));
    EXPECT_EQ(M()->GetMousePositioni().x, 1900);
}

// A cursor that does not move is still polled every pass: the touch mode the window's mouse starts in ends after
// three polls, a position changed behind the poll's back is put right, and a press of slot 0 lasts one update.
TEST_F(Mouse, AStillCursorIsPolledAsOneThatMoves)
{
    EXPECT_TRUE(M()->IsActiveTouch()); // one poll so far
    Pass(0.1);
    EXPECT_TRUE(M()->IsActiveTouch());
    Pass(0.1);
    EXPECT_FALSE(M()->IsActiveTouch());
    Pass(0.1);
    EXPECT_EQ(M()->GetMousePositioni().x, 400);
    EXPECT_EQ(M()->GetMousePositioni().y, 300);
    EXPECT_FALSE(M()->IsMouseMove());

    M()->ZeroMousePosition();
    Pass(0.1);
    EXPECT_EQ(M()->GetMousePositioni().x, 400);
    EXPECT_EQ(M()->GetMousePositioni().y, 300);
    EXPECT_EQ(M()->GetDeltaMouseMove().x, 400.0f);
    Pass(0.1);
    EXPECT_FALSE(M()->IsMouseMove());

    Event(0, 0, 0, kPointerPress);
    Pass(0.1);
    EXPECT_TRUE(M()->IsButton(0, 1));
    Pass(0.1);
    EXPECT_TRUE(M()->IsButton(0, 4));
    Pass(0.1);
    EXPECT_TRUE(M()->IsButton(0, 0));

    input.cursorX = 510;
    Pass(0.1);
    EXPECT_EQ(M()->GetMousePositioni().x, 410);
    EXPECT_EQ(M()->GetDeltaMouseMove().x, 10.0f);
}

TEST_F(Mouse, WheelTouchFlagsAndGamepadFlag)
{
    Event(kPointerWheel, -240, 0, kPointerPress);
    Pass(0.1);
    EXPECT_TRUE(M()->IsMouseMove());
    EXPECT_FLOAT_EQ(M()->GetDeltaMouseMove().x, 0.0f);
    EXPECT_FLOAT_EQ(M()->GetDeltaMouseMove().y, 0.0f);
    EXPECT_FLOAT_EQ(M()->GetDeltaMouseMove().z, -240.0f);
    Pass(0.1);
    EXPECT_FALSE(M()->IsMouseMove());

    // Touch input: active after a touch event, inactive after three other events (one cursor poll a pass).
    Event(9, 50, 50, kPointerFromTouch);
    std::string active;
    for (int i = 0; i < 4; ++i)
    {
        Pass(0.1);
        active += M()->IsActiveTouch() ? 'T' : '.';
    }
    EXPECT_EQ(active, "TT..");
    M()->SetEmulationActiveTouch(true);
    EXPECT_TRUE(M()->IsActiveTouch());
    M()->SetEmulationActiveTouch(false);

    // A button event not from touch ends touch input at once; one from the gamepad marks the gamepad.
    Event(9, 50, 50, kPointerFromTouch);
    Event(1, 0, 0, kPointerPress | kPointerFromGamepad);
    Pass(0.1);
    EXPECT_FALSE(M()->IsActiveTouch());
    EXPECT_TRUE(M()->IsActiveGamepad());
    Event(1, 0, 0, kPointerRelease);
    Pass(0.1);
    EXPECT_FALSE(M()->IsActiveGamepad());
}

TEST_F(Mouse, PinchZoom)
{
    struct Case
    {
        int to; // the second contact moves from x = 200 to x = to; the first stays at 100
        float zoom;
    };
    for (const Case& c : {Case{300, 2.0f}, Case{150, 0.5f}})
    {
        Event(9, 100, 100, kPointerPress | kPointerFromTouch);
        Event(10, 200, 100, kPointerPress | kPointerFromTouch);
        Pass(0.1);
        EXPECT_TRUE(M()->IsZoom());
        EXPECT_FLOAT_EQ(M()->GetZoom(), 1.0f);
        EXPECT_EQ(M()->GetNumTouches(), 2);
        Event(10, c.to, 100, kPointerFromTouch);
        Pass(0.1);
        EXPECT_FLOAT_EQ(M()->GetZoom(), c.zoom);
        EXPECT_FLOAT_EQ(M()->GetDeltaZoom(), c.zoom - 1.0f);
        EXPECT_FLOAT_EQ(M()->GetZoomCenter().x, (100.0f + c.to) / 2.0f);
        EXPECT_TRUE(M()->IsTouchMove(10));
        EXPECT_FLOAT_EQ(M()->GetDeltaTouchMove(10).x, static_cast<float>(c.to - 200));
        // Lifting a contact ends the zoom.
        Event(10, c.to, 100, kPointerRelease | kPointerFromTouch);
        Pass(0.1);
        EXPECT_TRUE(M()->IsStateTouch(4, 10));
        EXPECT_FALSE(M()->IsZoom());
        EXPECT_FLOAT_EQ(M()->GetZoom(), 1.0f);
        Event(9, 100, 100, kPointerRelease | kPointerFromTouch);
        Pass(0.1);
        Pass(0.1);
        EXPECT_EQ(M()->GetNumTouches(), 0);
    }
}

TEST_F(Mouse, RelativeMovesStayInTheClientRectangle)
{
    struct Case
    {
        int fromX;
        int moveX, moveY;
        int toX, toY;
    };
    const Case cases[] = {
        {400, 500, -400, 800, 0},                         // cut at the right and the top edges
        {400, -30, 10, 370, 310}, {-10, -5, 0, -10, 300}, // already outside on the left: no movement toward that side
        {-10, 5, 0, -10, 300},                            // nor a movement that stays outside
        {-10, 20, 0, 10, 300},
    };
    for (const Case& c : cases)
    {
        Event(kPointerMouse, c.fromX, 300, 0);
        M()->Update();
        Event(kPointerMouse, c.moveX, c.moveY, kPointerRelative);
        M()->Update();
        EXPECT_EQ(M()->GetMousePositioni().x, c.toX) << c.fromX << " " << c.moveX;
        EXPECT_EQ(M()->GetMousePositioni().y, c.toY) << c.fromX << " " << c.moveX;
    }
}

TEST_F(Mouse, ContactRecordsAndTheirLimits)
{
    for (int id = 9; id <= 19; ++id) // eleven contacts: the last finds no record
    {
        Event(id, id, id, kPointerPress | kPointerFromTouch);
    }
    M()->Update();
    EXPECT_EQ(M()->GetActiveNumTouches(), 10);
    EXPECT_EQ(M()->GetNumTouches(), 10);
    EXPECT_EQ(M()->GetIdTouch(9), 18u);
    EXPECT_EQ(M()->GetIdTouch(10), 0xFFFFFFFFu);
    EXPECT_TRUE(M()->IsStateTouch(1, 12));
    EXPECT_FALSE(M()->IsStateTouch(1, 19));
    EXPECT_EQ(M()->GetTouchPositioni(12).x, 12);
    EXPECT_FLOAT_EQ(M()->GetTouchPosition(19).x, 0.0f);

    // Contacts without events for two updates are inactive.
    M()->Update();
    EXPECT_TRUE(M()->IsStateTouch(2, 12));
    M()->ClearInActiveTouch();
    EXPECT_EQ(M()->GetActiveNumTouches(), 10);
    M()->Update();
    M()->ClearInActiveTouch();
    EXPECT_EQ(M()->GetActiveNumTouches(), 0);
}

TEST_F(Mouse, ForcedClearedAndInvalidButtons)
{
    M()->SetStateButton(3, 1, false);
    EXPECT_TRUE(M()->IsButton(3, 1));
    M()->ClearStateButton(3, 1);
    EXPECT_FALSE(M()->IsButton(3, 1));
    M()->SetStateButton(3, 1, true); // the cleared pair is forgotten
    EXPECT_TRUE(M()->IsButton(3, 1));
    M()->SetStateButton(3, 4, false);
    EXPECT_TRUE(M()->IsButton(3, 4));
    Pass(0.1);
    EXPECT_FALSE(M()->IsButton(3, 1));
    EXPECT_FALSE(M()->IsButton(3, 4));
    EXPECT_FALSE(M()->IsAnyButton());

    struct Case
    {
        void (*call)(CInputMouseWinClassic*);
        const char* error;
    };
    const Case cases[] = {
        {[](CInputMouseWinClassic* m) { EXPECT_FALSE(m->IsButton(8, 1)); },
         "ERROR: isButton. Invalid number mouse button\n\n"},
        {[](CInputMouseWinClassic* m) { m->SetStateButton(200, 1, true); },
         "ERROR: SetStateButton. Invalid number mouse button\n\n"},
        {[](CInputMouseWinClassic* m) { EXPECT_FALSE(m->GetButton(nullptr, 8, 0)); },
         "ERROR: GetButton. Invalid parameter Keys\n\n"},
    };
    for (const Case& c : cases)
    {
        CaptureStdout();
        c.call(M());
        EXPECT_NE(GetCapturedStdout().find(c.error), std::string::npos) << c.error;
    }

    // A clear-all request ends the next update, pending events included: the waiting press never comes.
    Event(1, 0, 0, kPointerRelease);
    Event(1, 0, 0, kPointerPress);
    M()->PushAllClearState();
    M()->Update();
    M()->Update();
    EXPECT_TRUE(M()->IsButton(1, 0));
}

TEST_F(Mouse, ButtonListsOfQuietUpdatesAreThoseOfTheButtonWalk)
{
    // Each button list up to its end mark, as one string per state 0 to 5.
    auto lists = [this]()
    {
        std::string all;
        for (int state = 0; state <= 5; ++state)
        {
            unsigned char list[8] = {};
            if (M()->GetButton(list, 8, state))
            {
                for (int i = 0; i < 8 && list[i] != CBaseInputMouse::kListEnd; ++i)
                {
                    all += static_cast<char>('0' + list[i]);
                }
            }
            all += '|';
        }
        return all;
    };
    struct Step
    {
        int button; // pressed (or released, when negative: -1 - button) before the pass; 0 for none
        const char* lists;
    };
    // The second press of button 1 comes 0.25 s after its first, counted over the quiet updates too: a double click.
    const Step steps[] = {
        {0, "0123||||||"},  {0, "0123||||||"},  {1, "023|1|1||||"},  {-2, "023||||1||"}, {0, "0123||||||"},
        {2, "013|2|2||||"}, {-3, "013||||2||"}, {1, "023|1|1|||1|"}, {-2, "023||||1||"}, {0, "0123||||||"},
    };
    int index = 0;
    for (const Step& step : steps)
    {
        if (step.button > 0)
        {
            Event(step.button, 0, 0, kPointerPress);
        }
        else if (step.button < 0)
        {
            Event(-1 - step.button, 0, 0, kPointerRelease);
        }
        Pass(0.05);
        EXPECT_EQ(lists(), step.lists) << "step " << index;
        ++index;
    }
}

TEST_F(Mouse, APointerHeldOverUpdatesWithNothingQueued)
{
    // Updates alone, as the resume after a pause makes them: no cursor poll queues a move in between.
    struct Step
    {
        int moveTo;           // x of a move queued before the update, 0 for none
        uint8_t flags;        // of a press or release at the pointer's place instead, when set
        const char* expected; // states 1, 2 and 4 of the mouse pointer, whether it moved, contacts in use
        float dx;
    };
    const Step steps[] = {
        {0, kPointerPress, "100-1", 0.0f},
        {0, 0, "010-1", 0.0f},
        {420, 0, "010m1", 20.0f},
        {0, 0, "010-1", 0.0f},
        {0, 0, "010-1", 0.0f},
        {0, kPointerRelease, "001-1", 0.0f},
        {0, 0, "000-0", 0.0f},
        {0, 0, "000-0", 0.0f},
        {0, kPointerPress, "100-1", 0.0f},
        {0, kPointerRelease, "001-1", 0.0f},
        {0, 0, "000-0", 0.0f},
    };
    int index = 0;
    int x = 400;
    for (const Step& step : steps)
    {
        if (step.moveTo != 0)
        {
            x = step.moveTo;
            Event(kPointerMouse, x, 300, 0);
        }
        else if (step.flags != 0)
        {
            Event(kPointerMouse, x, 300, step.flags);
        }
        Advance(0.05);
        M()->Update();
        std::string seen;
        for (unsigned char state : {1, 2, 4})
        {
            seen += M()->IsStateTouch(state, kPointerMouse) ? '1' : '0';
        }
        seen += M()->IsTouchMove(kPointerMouse) ? 'm' : '-';
        seen += static_cast<char>('0' + M()->GetActiveNumTouches());
        EXPECT_EQ(seen, step.expected) << "step " << index;
        EXPECT_FLOAT_EQ(M()->GetDeltaMouseMove().x, step.dx) << "step " << index;
        EXPECT_FLOAT_EQ(M()->GetMousePosition().x, static_cast<float>(x)) << "step " << index;
        ++index;
    }
}

TEST_F(Mouse, PickRadiusStackAndRelease)
{
    M()->SetRadiusTouchPick(10.0f, false);
    M()->SetRadiusTouchPick(25.0f, true);
    EXPECT_FLOAT_EQ(M()->GetRadiusTouchPick(), 25.0f);
    M()->PopRadiusTouchPick();
    EXPECT_FLOAT_EQ(M()->GetRadiusTouchPick(), 10.0f);
    M()->PopRadiusTouchPick(); // empty: unchanged
    EXPECT_FLOAT_EQ(M()->GetRadiusTouchPick(), 10.0f);

    M()->SetTimeDbClick(5.0f);
    M()->SetRadiusTouchPick(30.0f, true);
    EXPECT_TRUE(M()->Release());
    M()->PopRadiusTouchPick();
    EXPECT_FLOAT_EQ(M()->GetRadiusTouchPick(), 30.0f); // the stack was emptied, the radius kept
    // Release restored the double-click time: presses 0.5 s apart are no double click.
    Event(kPointerMouse, 400, 300, kPointerPress | kPointerRelease);
    Event(kPointerMouse, 400, 300, kPointerRelease);
    Pass(0.1);
    Pass(0.4);
    Event(kPointerMouse, 400, 300, kPointerPress);
    Pass(0.1);
    EXPECT_FALSE(M()->IsButton(0, 5));
}
