#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "InputFixture.h"
#include "input/InputKeyboardWinClassic.h"

using namespace qorcore;
using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStdout;

namespace
{
constexpr unsigned char kA = 0x41;

class Keyboard : public inputtest::InputTest
{
protected:
    void TearDown() override
    {
        GlobalKeyboardDestroy();
        InputTest::TearDown();
    }
    CInputKeyboardWinClassic* Keys() { return CGlobalKeyboardGetInstance2(); }

    // One pass of the main loop: the key table as the system reports it, then the keyboard's two updates.
    void Pass(double dt, std::initializer_list<unsigned char> down = {})
    {
        input.keys.fill(0);
        for (unsigned char key : down)
        {
            input.keys[key] = 0x80;
        }
        Advance(dt);
        Keys()->PreCallbacksUpdate();
        Keys()->Update();
    }
    // The states 0 to 4 and 6 that IsVKey reports for a key, as a string of 0 and 1.
    std::string States(unsigned char key)
    {
        std::string s;
        for (int state : {0, 1, 2, 3, 4, 6})
        {
            s += Keys()->IsVKey(key, state) ? '1' : '0';
        }
        return s;
    }
};
} // namespace

TEST_F(Keyboard, PressHoldRepeatRelease)
{
    //                 states  0 1 2 3 4 6
    Pass(0.1);
    EXPECT_EQ(States(kA), "100000");
    Pass(0.1, {kA});
    EXPECT_EQ(States(kA), "010001");
    EXPECT_EQ(Keys()->GetCountVKeyDown(), 1);
    EXPECT_EQ(Keys()->GetCountVKeyPressed(), 1);
    // Held at 1/32 s a pass: the first repeat comes 0.5 s after the press, then every 0.05 s with the remainder
    // carried over (0.0625 fires and keeps 0.0125, and so on).
    std::string repeats;
    for (int i = 0; i < 23; ++i)
    {
        Pass(0.03125, {kA});
        EXPECT_TRUE(Keys()->IsVKey(kA, 2));
        repeats += Keys()->IsVKey(kA, 3) ? 'R' : '.';
    }
    EXPECT_EQ(repeats, "...............R.R.RR.R");
    EXPECT_EQ(Keys()->GetCountVKeyDown(), 0);
    EXPECT_EQ(Keys()->GetCountVKeyPressed(), 1);
    Pass(0.1);
    EXPECT_EQ(States(kA), "000010");
    Pass(0.1);
    EXPECT_EQ(States(kA), "100000");
}

TEST_F(Keyboard, ShortPressesAndReleasesBetweenUpdatesAreNeverSeen)
{
    Pass(0.1);
    Keys()->OnChar(L'a'); // a key tapped between two polls leaves only its character
    Pass(0.1);
    EXPECT_EQ(States(kA), "100000");
    EXPECT_EQ(Keys()->GetChar(), L'a');
    EXPECT_EQ(Keys()->GetChar(), 0);
}

TEST_F(Keyboard, ListsAndCounts)
{
    Pass(0.1, {0x01, 0x13, 0xFF, 0xC8, 0xD2, kA});
    unsigned char list[256];
    ASSERT_TRUE(Keys()->GetVKeys(list, 256, 1));
    EXPECT_EQ(list[0], kA); // mouse buttons, Pause, 255 and the reserved codes never enter a list
    EXPECT_EQ(list[1], 0);
    ASSERT_TRUE(Keys()->GetVKeys(list, 256, 0));
    for (int i = 0; list[i] != 0 || i == 0; ++i)
    {
        EXPECT_FALSE((list[i] >= 1 && list[i] <= 6) || list[i] == 19 || list[i] == 255) << int(list[i]);
    }
    EXPECT_TRUE(Keys()->IsAnyVKeys());
    EXPECT_FALSE(Keys()->GetVKeys(list, 256, 4)); // nothing released
    ASSERT_TRUE(Keys()->GetVKeys(list, 256, 6));
    EXPECT_EQ(list[kA], 0x80);
    EXPECT_EQ(list[0xC8], 0);
    EXPECT_EQ(Keys()->GetVKeyState(kA), 0x80);

    // Only keys that never count: nothing is down as far as the keyboard is concerned.
    Pass(0.1, {0x01, 0x02, 0x13});
    Pass(0.1, {0x01, 0x02, 0x13});
    EXPECT_FALSE(Keys()->IsAnyVKeys());

    unsigned char guard = 0x5A;
    EXPECT_FALSE(Keys()->GetVKeys(&guard, 0, 0)); // no room: nothing written
    EXPECT_EQ(guard, 0x5A);
    CaptureStdout();
    EXPECT_FALSE(Keys()->GetVKeys(nullptr, 10, 1));
    EXPECT_NE(GetCapturedStdout().find("ERROR: GetKeys. Invalid parameter VKeys\n"), std::string::npos);
}

TEST_F(Keyboard, UpListIsTheSameWithNothingHeldAsWithOnlyUncountedKeysHeld)
{
    // Only uncounted keys held: every key is walked one by one.
    Pass(0.1, {0x01, 0x13});
    Pass(0.1, {0x01, 0x13});
    unsigned char walked[256];
    std::fill(std::begin(walked), std::end(walked), 0xEE);
    ASSERT_TRUE(Keys()->GetVKeys(walked, 256, 0));
    // Nothing held now or before: the frame most passes see.
    Pass(0.1);
    Pass(0.1);
    unsigned char idle[256];
    std::fill(std::begin(idle), std::end(idle), 0xEE);
    ASSERT_TRUE(Keys()->GetVKeys(idle, 256, 0));
    EXPECT_TRUE(std::equal(std::begin(walked), std::end(walked), std::begin(idle)));
    EXPECT_EQ(idle[1], 7); // key 0, then the first counted code
    EXPECT_EQ(Keys()->GetCountVKeyDown(), 0);
    EXPECT_FALSE(Keys()->IsAnyVKeys());
    for (int state : {1, 2, 3, 4})
    {
        EXPECT_FALSE(Keys()->GetVKeys(idle, 256, state)) << state;
    }
    // A key pressed after idle frames starts its repeat afresh and leaves the up list.
    Pass(0.1, {kA});
    EXPECT_EQ(States(kA), "010001");
    ASSERT_TRUE(Keys()->GetVKeys(idle, 256, 0));
    EXPECT_EQ(std::find(idle + 1, idle + 256, kA), idle + 256);
    // Idle again after the key, and after a release of the keyboard: the up list is whole again.
    for (bool release : {false, true})
    {
        if (release)
        {
            Keys()->Release();
        }
        Pass(0.1);
        Pass(0.1);
        std::fill(std::begin(idle), std::end(idle), 0xEE);
        ASSERT_TRUE(Keys()->GetVKeys(idle, 256, 0));
        EXPECT_TRUE(std::equal(std::begin(walked), std::end(walked), std::begin(idle))) << release;
    }
}

TEST_F(Keyboard, TypedCharacters)
{
    for (int i = 0; i < 150; ++i)
    {
        Keys()->OnChar(static_cast<wchar_t>(0x4E00 + i));
    }
    EXPECT_EQ(Keys()->GetCharW(), static_cast<wchar_t>(0x4E00 + 50)); // the oldest 50 were dropped
    int left = 1;
    while (Keys()->GetChar() != 0)
    {
        ++left;
    }
    EXPECT_EQ(left, 100);

    Keys()->OnChar(L'\xE9');
    EXPECT_EQ(static_cast<unsigned char>(Keys()->GetCharA()), 0xC3); // first byte of its UTF-8 form
    EXPECT_EQ(Keys()->GetCharA(), 0);

    // Backspace and line feed are not queued: they show as their keys being down in the next update.
    Pass(0.1);
    Keys()->OnChar(8);
    Keys()->OnChar(10);
    Pass(0.1);
    EXPECT_EQ(Keys()->GetChar(), 0);
    EXPECT_TRUE(Keys()->IsVKey(8, 1));
    EXPECT_TRUE(Keys()->IsVKey(13, 1));
    Pass(0.1);
    EXPECT_TRUE(Keys()->IsVKey(8, 4));

    Keys()->OnChar(L'x');
    Keys()->EnableInputChar();
    EXPECT_EQ(Keys()->GetChar(), 0);
    EXPECT_FALSE(Keys()->IsActiveInputChar());
}

TEST_F(Keyboard, ClearedStates)
{
    Pass(0.1, {kA});
    Keys()->ClearStateVKey(kA, 1);
    EXPECT_FALSE(Keys()->IsVKey(kA, 1));
    EXPECT_TRUE(Keys()->IsVKey(kA, 6));
    Pass(0.1, {kA});
    EXPECT_TRUE(Keys()->IsVKey(kA, 2)); // cleared only until the next update

    // After clearing everything a key still held is just pressed again.
    Keys()->OnChar(L'q');
    Keys()->ClearStateVKeys(false);
    EXPECT_EQ(Keys()->GetChar(), L'q');
    Pass(0.1, {kA});
    EXPECT_TRUE(Keys()->IsVKey(kA, 1));

    // A clear-all request ends the next update.
    Keys()->PushAllClearState();
    Pass(0.1, {kA});
    EXPECT_EQ(States(kA), "100000");
    Pass(0.1, {kA});
    EXPECT_TRUE(Keys()->IsVKey(kA, 1));

    Keys()->OnChar(L'q');
    Keys()->ClearStateVKeys(true);
    EXPECT_EQ(Keys()->GetChar(), 0);
}

TEST_F(Keyboard, KeyGroups)
{
    const std::wstring group = L"F1";
    EXPECT_TRUE(Keys()->AddKeyToGroupKeys(group, 0xC0));
    EXPECT_TRUE(Keys()->AddKeyToGroupKeys(group, '1'));
    EXPECT_FALSE(Keys()->AddKeyToGroupKeys(group, '1'));
    EXPECT_FALSE(Keys()->IsGroupKeys(L"f1", 0)); // names are case-sensitive
    EXPECT_TRUE(Keys()->IsGroupKeys(group, 0));

    Pass(0.1, {0xC0});
    EXPECT_TRUE(Keys()->IsGroupKeys(group, 0));
    Pass(0.1, {0xC0, '1'}); // the last key goes down: the group is just pressed
    EXPECT_TRUE(Keys()->IsGroupKeys(group, 1));
    EXPECT_EQ(Keys()->GetGroupKeysState(group), 0x80);
    Keys()->ClearStateGroupKeys(group, 1);
    EXPECT_FALSE(Keys()->IsGroupKeys(group, 1));

    // State 3 needs the group held and a repeat tick of every key in the same update.
    // 0xC0 went down one pass before '1': its first tick comes alone, the group's first with the tick of '1'.
    std::string ticks;
    for (int i = 0; i < 6; ++i)
    {
        Pass(0.1, {0xC0, '1'});
        EXPECT_TRUE(Keys()->IsGroupKeys(group, 2));
        ticks += Keys()->IsVKey(0xC0, 3) ? 'k' : '.';
        ticks += Keys()->IsGroupKeys(group, 3) ? 'G' : '.';
    }
    EXPECT_EQ(ticks, "......k.kGkG");
    Pass(0.1, {0xC0});
    EXPECT_TRUE(Keys()->IsGroupKeys(group, 4));

    EXPECT_TRUE(Keys()->DelKeyFromGroupKeys(group, 0xC0));
    EXPECT_FALSE(Keys()->DelKeyFromGroupKeys(group, 0xC0));
    EXPECT_TRUE(Keys()->DelKeyFromGroupKeys(group, '1')); // the last key: the group goes too
    EXPECT_FALSE(Keys()->IsExistGroupKeys(group));
    EXPECT_EQ(Keys()->GetGroupKeysState(group), 0);

    Keys()->AddKeyToGroupKeys(L"G", 'G');
    EXPECT_TRUE(Keys()->DelGroupKeys(L"G"));
    EXPECT_FALSE(Keys()->DelGroupKeys(L"G"));
}

// The group walk is skipped while neither the keys nor the groups changed: each change of the groups made in a
// quiet stretch (the same keys held for several updates) must show at the next update.
TEST_F(Keyboard, KeyGroupsFollowChangesMadeBetweenQuietUpdates)
{
    constexpr unsigned char kB = 0x42;
    auto quiet = [this](std::initializer_list<unsigned char> down)
    {
        for (int i = 0; i < 3; ++i)
        {
            Pass(0.01, down);
        }
    };
    Keys()->AddKeyToGroupKeys(L"G", kA);
    quiet({kA, kB});
    EXPECT_TRUE(Keys()->IsGroupKeys(L"G", 2));

    Keys()->AddKeyToGroupKeys(L"G", kB); // restarts the group from up; both keys are held
    Pass(0.01, {kA, kB});
    EXPECT_TRUE(Keys()->IsGroupKeys(L"G", 1));

    quiet({kA}); // B let go: the group is up
    EXPECT_TRUE(Keys()->IsGroupKeys(L"G", 0));
    Keys()->DelKeyFromGroupKeys(L"G", kB); // only A again, which is held
    Pass(0.01, {kA});
    EXPECT_TRUE(Keys()->IsGroupKeys(L"G", 1));

    quiet({kA});
    Keys()->AddKeyToGroupKeys(L"H", kA); // a new group over a key held all along
    Pass(0.01, {kA});
    EXPECT_TRUE(Keys()->IsGroupKeys(L"H", 1));
    EXPECT_TRUE(Keys()->IsGroupKeys(L"G", 2));

    quiet({kA});
    Keys()->ClearStateVKeys(false); // cleared groups start from up, the held key presses them again
    Pass(0.01, {kA});
    EXPECT_TRUE(Keys()->IsGroupKeys(L"G", 1));

    quiet({kA});
    Keys()->DelGroupKeys(L"G");
    Keys()->AddKeyToGroupKeys(L"G", kA);
    Pass(0.01, {kA});
    EXPECT_TRUE(Keys()->IsGroupKeys(L"G", 1));
    quiet({});
    Keys()->DelAllGroupKeys();
    Keys()->AddKeyToGroupKeys(L"G", kA);
    EXPECT_TRUE(Keys()->IsGroupKeys(L"G", 0));
    Pass(0.01, {kA});
    EXPECT_TRUE(Keys()->IsGroupKeys(L"G", 1));
}

TEST_F(Keyboard, QueuedKeyEventsTakeOneUpdateEach)
{
    CBaseInputKeyboard keyboard; // the base class keeps its table between updates
    SUpdateKeyInfo press{kA, 1};
    SUpdateKeyInfo release{kA, 2};
    keyboard.OnKey(&press);
    keyboard.OnKey(&press); // the same action twice in a row is dropped
    keyboard.OnKey(&release);
    keyboard.OnKey(nullptr);
    SUpdateKeyInfo outOfRange{300, 1};
    keyboard.OnKey(&outOfRange);
    keyboard.PreCallbacksUpdate();
    keyboard.Update();
    EXPECT_TRUE(keyboard.IsVKey(kA, 1));
    keyboard.PreCallbacksUpdate();
    keyboard.Update();
    EXPECT_TRUE(keyboard.IsVKey(kA, 4));
    keyboard.PreCallbacksUpdate();
    keyboard.Update();
    EXPECT_TRUE(keyboard.IsVKey(kA, 0));
}

TEST_F(Keyboard, InitReleaseAndTimes)
{
    EXPECT_FALSE(Keys()->Init());
    EXPECT_TRUE(Keys()->ReInit());
    Keys()->SetTimePressed(0.2f, 0.1f);
    Keys()->AddKeyToGroupKeys(L"G", 'G');
    Pass(0.1, {kA});
    Pass(0.25, {kA});
    EXPECT_TRUE(Keys()->IsVKey(kA, 3));
    EXPECT_TRUE(Keys()->Release());
    EXPECT_FALSE(Keys()->IsExistGroupKeys(L"G"));
    Pass(0.1, {kA});
    Pass(0.25, {kA});
    EXPECT_FALSE(Keys()->IsVKey(kA, 3)); // back to 0.5 s
}

// With every key up and the layer's table unchanged an update only restores the counts: each
// change made during such a rest must show at the next update, whatever the rest's length.
TEST_F(Keyboard, ChangesMadeWhileEveryKeyRestsShowAtTheNextUpdate)
{
    struct Case
    {
        const char* name;
        // Made after the rest; the check runs after the next update (which holds kA when pressA).
        std::function<void(CInputKeyboardWinClassic*)> change;
        bool pressA;
        std::function<bool(CInputKeyboardWinClassic*)> seen;
    };
    const Case cases[] = {
        {"a queued key event", [](CInputKeyboardWinClassic* k) { SUpdateKeyInfo press{kA, 1}; k->OnKey(&press); },
         false, [](CInputKeyboardWinClassic* k) { return k->IsVKey(kA, 1); }},
        {"a typed backspace", [](CInputKeyboardWinClassic* k) { k->OnChar(8); }, false,
         [](CInputKeyboardWinClassic* k) { return k->IsVKey(8, 1); }},
        {"a cleared state, for one update only", [](CInputKeyboardWinClassic* k) { k->ClearStateVKey(kA, 0); },
         false, [](CInputKeyboardWinClassic* k) { return k->IsVKey(kA, 0); }},
        {"a clear-all request, ending its own update",
         [](CInputKeyboardWinClassic* k) { k->PushAllClearState(); }, false,
         [this](CInputKeyboardWinClassic* k)
         {
             Pass(0.1, {kA});
             return k->IsVKey(kA, 1);
         }},
        {"a key the layer holds, let go by a queued event in the same update",
         [](CInputKeyboardWinClassic* k) { SUpdateKeyInfo release{kA, 2}; k->OnKey(&release); }, true,
         [this](CInputKeyboardWinClassic* k)
         {
             Pass(0.1, {kA});
             return k->IsVKey(kA, 1);
         }},
        {"a key pressed on the layer", [](CInputKeyboardWinClassic*) {}, true,
         [](CInputKeyboardWinClassic* k) { return k->IsVKey(kA, 1) && k->IsAnyVKeys(); }},
    };
    for (const Case& c : cases)
    {
        for (int rest : {0, 1, 5})
        {
            Keys()->ReInit();
            Pass(0.1, {kA});
            Pass(0.1);
            for (int i = 0; i < rest; ++i)
            {
                Pass(0.3);
            }
            c.change(Keys());
            if (c.pressA)
            {
                Pass(0.1, {kA});
            }
            else
            {
                Pass(0.1);
            }
            EXPECT_TRUE(c.seen(Keys())) << c.name << " after a rest of " << rest << " updates";
        }
    }
}
