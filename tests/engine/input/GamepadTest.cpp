#include <gtest/gtest.h>

#include <string>

#include "InputFixture.h"
#include "input/BaseInputGamepad.h"
#include "input/InputMouseWinClassic.h"

using namespace qorcore;
using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStdout;

namespace
{
constexpr unsigned char kButtonA = 1;
constexpr unsigned char kStickLeftRight = 8;
constexpr unsigned char kStickRightDown = 14;

class Gamepad : public inputtest::InputTest
{
protected:
    void SetUp() override
    {
        InputTest::SetUp();
        OpenWindow();
        ASSERT_TRUE(Pad()->Init(1));
        Mouse()->Init();
        SUpdatePointerInfo centre{kPointerMouse, 400, 300, 0};
        Mouse()->OnPointer(&centre);
        Mouse()->Update();
    }
    void TearDown() override
    {
        GlobalGamepadDestroy();
        GlobalMouseDestroy();
        InputTest::TearDown();
    }
    CBaseInputGamepad* Pad() { return CGlobalGamepadGetInstance(); }
    CInputMouseWinClassic* Mouse() { return CGlobalMouseGetInstance2(); }

    void Button(unsigned char code, uint8_t flags, float x = 0.0f, float y = 0.0f, unsigned int pad = 0)
    {
        SUpdateGamepadButtonInfo info{pad, code, x, y, flags};
        Pad()->OnButton(&info);
    }
    void PadPass(float dt)
    {
        Pad()->PreCallbacksUpdate();
        Pad()->Update(dt);
    }
    std::string States(unsigned char code)
    {
        std::string s;
        for (int state = 0; state <= 4; ++state)
        {
            s += Pad()->IsButton(code, state) ? '1' : '0';
        }
        return s;
    }
};
} // namespace

TEST_F(Gamepad, ButtonStates)
{
    // A press and a release before one update are both applied: the button stays up.
    Button(kButtonA, kGamepadPress);
    Button(kButtonA, kGamepadRelease);
    PadPass(0.1f);
    EXPECT_EQ(States(kButtonA), "10000");
    EXPECT_FALSE(Pad()->IsAnyButtonPressed());

    Pad()->SetTimePressed(0.25f);
    //                  states 0 1 2 3 4
    Button(kButtonA, kGamepadPress);
    PadPass(0.1f);
    EXPECT_EQ(States(kButtonA), "01000");
    EXPECT_TRUE(Pad()->IsAnyButtonPressed());
    PadPass(0.1f);
    EXPECT_EQ(States(kButtonA), "00100");
    PadPass(0.1f);
    EXPECT_EQ(States(kButtonA), "00100");
    PadPass(0.1f);
    EXPECT_EQ(States(kButtonA), "00110"); // held 0.3 s
    Button(kButtonA, kGamepadRelease);
    PadPass(0.1f);
    EXPECT_EQ(States(kButtonA), "00001");
    EXPECT_TRUE(Pad()->IsAnyButtonPressed()); // released in this update still counts
    PadPass(0.1f);
    EXPECT_EQ(States(kButtonA), "10000");

    // A stick is down while one of its directions is.
    Button(kStickLeftRight, kGamepadPress);
    PadPass(0.1f);
    EXPECT_TRUE(Pad()->IsButton(CBaseInputGamepad::kLeftStick, 1));
}

TEST_F(Gamepad, ForcedClearedAndInvalid)
{
    Pad()->SetStateButton(kButtonA, 4, false);
    EXPECT_TRUE(Pad()->IsButton(kButtonA, 4));
    Pad()->ClearStateButton(kButtonA, 4);
    EXPECT_FALSE(Pad()->IsButton(kButtonA, 4)); // a cleared state answers false until the next update
    Pad()->SetStateButton(kButtonA, 4, true);
    EXPECT_TRUE(Pad()->IsButton(kButtonA, 4));
    Pad()->ClearStateButton(kButtonA, 0);
    EXPECT_FALSE(Pad()->IsButton(kButtonA, 0));
    PadPass(0.1f);
    EXPECT_FALSE(Pad()->IsButton(kButtonA, 4)); // forced states last one update too
    EXPECT_TRUE(Pad()->IsButton(kButtonA, 0));  // the cleared records were emptied

    EXPECT_FALSE(Pad()->IsButton(1, kButtonA, 0));
    EXPECT_FALSE(Pad()->IsButton(25, 0));
    EXPECT_FLOAT_EQ(Pad()->GetOffset(3, 5).x, 0.0f);
    Pad()->SetIsActive(7, true);
    EXPECT_FALSE(Pad()->IsActive(7));
    Pad()->SetIsActive(true);
    EXPECT_TRUE(Pad()->IsActive());
    Button(kButtonA, kGamepadPress, 0.0f, 0.0f, 4); // no such pad: skipped
    PadPass(0.1f);
    EXPECT_TRUE(Pad()->IsButton(kButtonA, 0));

    Button(kButtonA, kGamepadPress);
    PadPass(0.1f);
    Button(kButtonA, kGamepadRelease);
    Pad()->ClearStateButtons(true); // the waiting release goes too
    PadPass(0.1f);
    EXPECT_TRUE(Pad()->IsButton(kButtonA, 0));

    EXPECT_TRUE(Pad()->Init(0));
    EXPECT_EQ(Pad()->GetCountGamepad(), 1u);
    EXPECT_TRUE(Pad()->Release());
    EXPECT_EQ(Pad()->GetCountGamepad(), 0u);
    EXPECT_FALSE(Pad()->IsButton(kButtonA, 0));
    EXPECT_EQ(Pad()->Update(0.1f), 0);
}

TEST_F(Gamepad, MovesCollapseAndCarryOffsets)
{
    Button(CBaseInputGamepad::kLeftStick, 0, 0.2f, 0.1f);
    Button(CBaseInputGamepad::kLeftStick, 0, 0.7f, -0.3f, 1); // another pad's move still replaces it
    PadPass(0.1f);
    EXPECT_FLOAT_EQ(Pad()->GetOffset(CBaseInputGamepad::kLeftStick).x, 0.0f); // it went to pad 1, not present
    Button(CBaseInputGamepad::kLeftStick, 0, 0.2f, 0.1f);
    Button(CBaseInputGamepad::kLeftStick, 0, 0.7f, -0.3f);
    PadPass(0.1f);
    EXPECT_FLOAT_EQ(Pad()->GetOffset(CBaseInputGamepad::kLeftStick).x, 0.7f);
    EXPECT_FLOAT_EQ(Pad()->GetOffset(CBaseInputGamepad::kLeftStick).y, -0.3f);
}

TEST_F(Gamepad, AStickMovesThePointerFasterTheLongerItIsHeld)
{
    struct Case
    {
        bool right;
        float x, y;
        int heldUpdates; // updates before the one measured
        int expectX, expectY;
    };
    const Case cases[] = {
        {false, 0.5f, 0.0f, 0, 1, 0},   // factor 3.0: 1.5 goes toward zero
        {false, 0.6f, 0.0f, 0, 2, 0},   // 1.8
        {false, -0.5f, 1.0f, 0, -1, 3}, // -1.5 toward zero; a full deflection moves 3
        {false, 1.0f, 0.0f, 120, 28, 0}, {true, 1.0f, 0.0f, 0, 3, 0}, {true, 0.0f, -1.0f, 120, 0, -28},
    };
    const float dt = 1.0f / 60.0f;
    for (const Case& c : cases)
    {
        Pad()->Init(1);
        Pad()->SetEnableMouseMoveStickL(!c.right);
        Pad()->SetEnableMouseMoveStickR(c.right);
        const unsigned char stick = c.right ? CBaseInputGamepad::kRightStick : CBaseInputGamepad::kLeftStick;
        Button(c.right ? kStickRightDown : kStickLeftRight, kGamepadPress);
        Button(stick, 0, c.x, c.y);
        for (int i = 0; i < c.heldUpdates; ++i)
        {
            PadPass(dt);
            Mouse()->ClearStateButtons(true); // the moves so far are dropped; the pointer stays put
        }
        PadPass(dt);
        Mouse()->Update();
        EXPECT_FLOAT_EQ(Mouse()->GetDeltaMouseMove().x, static_cast<float>(c.expectX)) << c.x << " " << c.heldUpdates;
        EXPECT_FLOAT_EQ(Mouse()->GetDeltaMouseMove().y, static_cast<float>(c.expectY)) << c.y << " " << c.heldUpdates;
        // Only the right stick marks the pointer as driven by the gamepad.
        EXPECT_EQ(Mouse()->IsActiveGamepad(), c.right);
        SUpdatePointerInfo back{kPointerMouse, 400, 300, 0};
        Mouse()->OnPointer(&back);
        Mouse()->Update();
    }
    // Switched off, or without a deflection, the stick moves nothing.
    Pad()->Init(1);
    Pad()->SetEnableMouseMoveStickL(false);
    Button(kStickLeftRight, kGamepadPress);
    Button(CBaseInputGamepad::kLeftStick, 0, 1.0f, 0.0f);
    PadPass(dt);
    Mouse()->Update();
    EXPECT_FALSE(Mouse()->IsMouseMove());
    EXPECT_FALSE(Pad()->GetEnableMouseMoveStickL());
}

TEST_F(Gamepad, TheSimulatedClick)
{
    Pad()->SetButtonSimulateLeftMouseClick(kButtonA);
    Pad()->SetButtonSimulateLeftMouseClick(30); // out of range: ignored
    std::string seen;
    auto pass = [&]()
    {
        PadPass(0.1f);
        // The mouse's own pass, without the cursor poll (which would see no physical button down).
        Mouse()->CBaseInputMouse::PreCallbacksUpdate();
        Mouse()->Update();
        seen += Mouse()->IsButton(0, 1) ? 'P' : Mouse()->IsButton(0, 2) ? 'H' : Mouse()->IsButton(0, 4) ? 'R' : '.';
    };
    Button(kButtonA, kGamepadPress);
    pass();
    EXPECT_TRUE(Mouse()->IsActiveGamepad());
    pass();
    pass();
    Button(kButtonA, kGamepadRelease);
    pass();
    pass();
    EXPECT_EQ(seen, "PHHR.");
    EXPECT_EQ(Mouse()->GetMousePositioni().x, 400); // clicks where the pointer is

    // While the interface has the controller, the button does not click.
    Pad()->SetIsInterfaceControl(true);
    EXPECT_TRUE(Pad()->IsInterfaceControl());
    Button(kButtonA, kGamepadPress);
    PadPass(0.1f);
    Mouse()->Update();
    EXPECT_TRUE(Mouse()->IsButton(0, 0));
}

TEST_F(Gamepad, ButtonNames)
{
    struct Case
    {
        const wchar_t* name;
        unsigned char code;
        bool result;
    };
    const Case cases[] = {
        {L"Jump", 3, true},
        {L"Jump", 3, true},  // the same mapping again
        {L"Jump", 4, false}, // another code: refused, the old one kept
        {L"Fire", 0, true},  // code 0 removes (nothing to remove)
    };
    for (const Case& c : cases)
    {
        CaptureStdout();
        EXPECT_EQ(Pad()->AddNameButton(c.name, c.code), c.result);
        std::string out = GetCapturedStdout();
        EXPECT_EQ(out.find("WARNING: CBaseInputGamepad::AddNameButton. duplicate name button Jump\n") !=
                      std::string::npos,
                  !c.result);
    }
    EXPECT_EQ(Pad()->GetButton(L"Jump", false), 3);
    EXPECT_TRUE(Pad()->AddNameButton(L"Jump", 0));
    EXPECT_EQ(Pad()->GetButton(L"Jump", true), 0);
    EXPECT_EQ(Pad()->GetButton(L"ZL", true), 17);
    EXPECT_EQ(Pad()->GetButton(L"ZL", false), 0);
    EXPECT_EQ(Pad()->GetButton(L"zl", true), 0); // names are case-sensitive
    EXPECT_EQ(Pad()->GetDefaultButton(L"R_STICK_DOWN"), 14);
    EXPECT_EQ(Pad()->GetDefaultButton(L"DOWN"), 24);
    Pad()->AddNameButton(L"ZL", 2);
    EXPECT_EQ(Pad()->GetButton(L"ZL", true), 2);
    Pad()->DelNameButton(L"ZL");
    EXPECT_EQ(Pad()->GetButton(L"ZL", true), 17);
    Pad()->AddNameButton(L"X2", 2);
    Pad()->ClearMapNameButtons();
    EXPECT_EQ(Pad()->GetButton(L"X2", true), 0);
}
