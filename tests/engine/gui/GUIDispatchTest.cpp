// The widget's frame over a three-level tree loaded from XML (form, panel, button; the button's notify flag off so
// its bits reach the panel unconsumed, the panel's on so the form only takes them): a scripted mouse, gamepad and
// keyboard bits, and for each frame which handlers ran, in which order, with which bits each widget reports.

#include <gtest/gtest.h>

#include "GuiFixtures.h"
#include "GuiTestSupport.h"
#include "core/DebugLog.h"
#include "support/LogCapture.h"

using namespace guitest;

namespace
{

class GuiDispatch : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        form = LoadTree(DispatchTree());
        panel = form->Find(L"panel");
        button = form->Find(L"button");
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(button, nullptr);
        AttachCallbacks(*button, std::make_integer_sequence<int, qorgame::GUI_EVENT_COUNT>());
        TakeJournal();
    }
    void TearDown() override
    {
        form.reset();
        GuiTest::TearDown();
    }

    // One frame with the pointer at a spot: 'B' the button, 'P' the panel beside the button, 'F' the form beside
    // the panel, 'O' outside everything.
    void Frame(char spot, const char* buttons)
    {
        const Vec3f spots[4] = {Pixel(150, 0), Pixel(50, 50), Pixel(-150, 0), Pixel(-600, 0)};
        mouse.position = spots[std::string("BPFO").find(spot)];
        mouse.frame = buttons;
        form->Update(0.016f, nullptr);
    }

    std::string Events()
    {
        char text[64];
        std::snprintf(text, sizeof(text), "%x %x %x", form->GetEvent(), panel->GetEvent(), button->GetEvent());
        return text;
    }

    std::string Focus()
    {
        return std::string(form->GetFocus() ? "F" : "-") + (panel->GetFocus() ? "P" : "-") +
               (button->GetFocus() ? "B" : "-");
    }

    objtest::CScriptedMouse mouse;
    CRecordingSound sound;
    std::unique_ptr<CTestWidget> form;
    CTestWidget* panel = nullptr;
    CTestWidget* button = nullptr;
};

TEST_F(GuiDispatch, MouseFramesRunTheHandlersInOrderAndBubble)
{
    const struct Case
    {
        char spot;
        const char* buttons;
        const char* journal;
        const char* events; // form, panel, button (hexadecimal)
        const char* focus;
    } frames[] = {
        // Over the button: its move, then the panel's (unconsumed), the form takes the consumed bits.
        {'B', "", "button move, button cb move, panel move", "1000001 1 1", "---"},
        // A click: sound, command, callbacks; every level takes the focus, the form without a handler.
        {'B', "1",
         "button move, button cb move, sound snd_click, button click, button cb click, panel move, panel click",
         "1000003 3 3", "FPB"},
        {'B', "23",
         "button move, button cb move, button pressed, button cb pressed, button time, button cb time, panel move",
         "100000d d d", "FPB"},
        {'B', "4", "button move, button cb move, sound snd_up, button up, button cb up, panel move, panel up",
         "1000011 11 11", "FPB"},
        {'B', "r", "button move, button cb move, button rup, button cb rup, panel move", "1001001 1001 1001", "FPB"},
        {'B', "15", "button move, button cb move, sound snd_dbl, button dbclick, button cb dbclick, panel move",
         "1000021 21 21", "FPB"},
        // Over the panel only: the button's pointer-left bit reaches the panel.
        {'P', "", "panel move", "1000081 81 80", "FPB"},
        // A press on the form: the button and the panel lose the focus (click outside, then no focus); the
        // click-outside bit is never reported.
        {'F', "1", "button outside, button cb outside, button nofocus, button cb nofocus, panel outside, panel nofocus",
         "1000083 80 0", "F--"},
        // The form alone answers; leaving it is reported with no handler.
        {'F', "", "form move", "1 0 0", "F--"},
        {'O', "", "", "80 0 0", "F--"},
        // A press outside everything: each widget runs its click-outside handler and the form loses the focus.
        {'O', "1", "button outside, button cb outside, panel outside", "0 0 0", "---"},
    };
    for (const Case& c : frames)
    {
        Frame(c.spot, c.buttons);
        const std::string where = std::string(1, c.spot) + " '" + c.buttons + "'";
        EXPECT_EQ(TakeJournal(), c.journal) << where;
        EXPECT_EQ(Events(), c.events) << where;
        EXPECT_EQ(Focus(), c.focus) << where;
    }
    // Active and down describe the last frame only.
    Frame('B', "12");
    EXPECT_TRUE(button->GetActive());
    Frame('P', "");
    EXPECT_FALSE(button->GetActive());
    EXPECT_TRUE(panel->GetActive());
}

TEST_F(GuiDispatch, ConsumedBitsStopTheParentsHandlersButNotItsFocus)
{
    button->SetNotify(true);
    Frame('B', "1");
    EXPECT_EQ(TakeJournal(), "button move, button cb move, sound snd_click, button click, button cb click");
    EXPECT_EQ(Events(), "1000003 1000003 3");
    EXPECT_EQ(Focus(), "FPB");
    EXPECT_EQ(button->GetReportedEvent(), 0x1000003u);
}

TEST_F(GuiDispatch, DisabledWidgetsRunOnlyTheirDisabledClick)
{
    panel->SetEnable(false);
    EXPECT_FALSE(button->GetEnable()) << "disabling reaches the children";
    button->SetFocus(true);
    EXPECT_FALSE(button->GetFocus()) << "a disabled widget takes no focus";
    Frame('B', "");
    EXPECT_EQ(TakeJournal(), "form move");
    Frame('B', "1");
    EXPECT_EQ(TakeJournal(), "button disabled, button cb disabled, panel disabled, form move, form click");
    EXPECT_EQ(Events(), "3 0 0") << "the disabled click is never reported";
    EXPECT_FALSE(button->GetFocus());
    EXPECT_FALSE(panel->GetActive());
}

TEST_F(GuiDispatch, GamepadButtonsClickOnRelease)
{
    qorcore::CBaseInputGamepad* pad = qorcore::CGlobalGamepadGetInstance();
    auto send = [pad](unsigned char button, uint8_t flags)
    {
        qorcore::SUpdateGamepadButtonInfo info;
        info.button = button;
        info.flags = flags;
        pad->PreCallbacksUpdate();
        pad->OnButton(&info);
        pad->Update(0.016f);
    };
    EXPECT_EQ(button->GetGPButtonEmulateMouseClick(), 1);
    EXPECT_EQ(button->GetGPButtonEmulateMouseUp(), 3);
    send(1, qorcore::kGamepadPress);
    Frame('O', "");
    EXPECT_EQ(TakeJournal(), "") << "pressing does nothing";
    send(1, qorcore::kGamepadRelease);
    Frame('O', "");
    EXPECT_EQ(TakeJournal(), "sound snd_click, button click, button cb click, panel click");
    EXPECT_EQ(Focus(), "FPB");
    send(3, qorcore::kGamepadPress);
    send(3, qorcore::kGamepadRelease);
    Frame('O', "");
    EXPECT_EQ(TakeJournal(), "sound snd_up, button up, button cb up, panel up");

    // Disabled: the click button gives the disabled click, the up button nothing.
    button->SetEnable(false);
    send(1, qorcore::kGamepadPress);
    send(1, qorcore::kGamepadRelease);
    Frame('O', "");
    EXPECT_EQ(TakeJournal(), "button disabled, button cb disabled");
    send(3, qorcore::kGamepadPress);
    send(3, qorcore::kGamepadRelease);
    Frame('O', "");
    EXPECT_EQ(TakeJournal(), "");
}

TEST_F(GuiDispatch, KeyboardFocusRequestsTakeTheFocusUpTheTree)
{
    button->keyboard = qorgame::kGuiFocusRequest;
    Frame('O', "");
    EXPECT_EQ(TakeJournal(), "") << "a focus request has no handler";
    EXPECT_EQ(Focus(), "FPB");
    EXPECT_EQ(Events(), "1000040 40 40");
    // Losing the focus outside the trigger while the keyboard keeps asking for it: lost, then taken again in the
    // same frame, so no focus-lost handler runs.
    Frame('O', "1");
    EXPECT_EQ(TakeJournal(), "button outside, button cb outside, panel outside");
    EXPECT_EQ(Focus(), "FPB");
    button->keyboard = 0;
    button->ClearState();
    Frame('O', "");
    EXPECT_EQ(TakeJournal(), "") << "a focus cleared between frames runs no focus-lost handler";
}

TEST_F(GuiDispatch, HiddenWidgetsKeepTheirChildrensFlags)
{
    Frame('B', "1");
    TakeJournal();
    panel->SetVisible(false);
    EXPECT_FALSE(button->GetVisible());
    Frame('B', "2");
    EXPECT_EQ(TakeJournal(), "form move");
    EXPECT_EQ(panel->GetEvent(), 0u);
    EXPECT_EQ(button->GetEvent(), 3u) << "the hidden panel's children were not updated";
}

TEST_F(GuiDispatch, SettersOfCommandsSoundsAndGamepadButtons)
{
    qortest::LogCapture log;
    CGUIBaseObject widget;
    const struct
    {
        uint32_t code;
        bool command;
        bool sound;
    } codes[] = {
        {0x1, true, false},   {0x2, true, true},     {0x4, true, false},     {0x8, true, false},
        {0x10, true, true},   {0x20, true, true},    {0x40, false, false},   {0x80, true, false},
        {0x100, true, false}, {0x200, true, false},  {0x400, true, false},   {0x800, true, false},
        {0x1000, true, true}, {0x2000, true, false}, {0x4000, false, false}, {0x1000000, false, false},
    };
    for (const auto& c : codes)
    {
        EXPECT_EQ(widget.SetCommand(c.code, L"x"), c.command) << std::hex << c.code;
        EXPECT_EQ(widget.SetSound(c.code, L"s"), c.sound) << std::hex << c.code;
    }
    EXPECT_EQ(widget.GetCommand(qorgame::GUI_EVENT_NO_FOCUS), L"x");
    // The right-button release shares the up sound; a replaced sound is stopped first.
    TakeJournal();
    EXPECT_TRUE(widget.SetSound(0x1000, L"new_up"));
    EXPECT_EQ(widget.GetSoundUp(), L"new_up");
    EXPECT_EQ(TakeJournal(), "stop s");

    EXPECT_FALSE(widget.SetGPButtonEmulateMouseClick(static_cast<unsigned char>(25)));
    EXPECT_TRUE(widget.SetGPButtonEmulateMouseClick(static_cast<unsigned char>(24)));
    EXPECT_TRUE(widget.SetGPButtonEmulateMouseClick(static_cast<unsigned char>(0)));
    EXPECT_EQ(widget.GetGPButtonEmulateMouseClick(), 0);
    qorcore::CGlobalGamepadGetInstance()->AddNameButton(L"accept", 4);
    EXPECT_TRUE(widget.SetGPButtonEmulateMouseUp(L"accept"));
    EXPECT_EQ(widget.GetGPButtonEmulateMouseUp(), 4);
    EXPECT_TRUE(widget.SetGPButtonEmulateMouseClick(L"ZR"));
    EXPECT_EQ(widget.GetGPButtonEmulateMouseClick(), 18);
    EXPECT_FALSE(widget.SetGPButtonEmulateMouseClick(L"nothing"));
    EXPECT_FALSE(widget.SetGPButtonEmulateMouseUp(L"nothing"));
    EXPECT_EQ(widget.GetGPButtonEmulateMouseClick(), 18);
    const std::string text = log.Text();
    EXPECT_NE(text.find("CGUIBaseObject::SetGPButtonEmulateMouseClick. Not find gamepad button nothing"),
              std::string::npos);
    EXPECT_NE(text.find("CGUIBaseObject::SetGPButtonEmulateMouseUp. Not find gamepad button nothing"),
              std::string::npos);
}

TEST_F(GuiDispatch, DeleteAndDownHandlers)
{
    button->ButDelete(button, nullptr, 7);
    EXPECT_EQ(TakeJournal(), "button delete 7");
    button->MouseDown(button, nullptr);
    EXPECT_EQ(TakeJournal(), "sound snd_click, button click, button cb click");
    // A command name nobody registered calls nothing; the sound and the callbacks still run.
    button->SetCommand(qorgame::kGuiMouseClick, L"unregistered");
    button->MouseClick(button, nullptr);
    EXPECT_EQ(TakeJournal(), "sound snd_click, button cb click");
}

} // namespace
