// The developers' console of the application: its history, browsing and Enter, the command table, the hotkeys on
// a scripted keyboard and gamepad, and the watcher of the access code while cheat mode is off.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AppOverlayFixture.h"
#include "core/DevicePerformance.h"
#include "gui/GUIEditBox.h"
#include "gui/GUIGlobals.h"
#include "gui/GUILabel.h"
#include "input/InputMouseWinClassic.h"
#include "objects/MouseCursor.h"
#include "render/BaseRenderSystem.h"
#include "window/VirtualKeys.h"

using namespace apptest;

namespace
{
using qorplatform::kVkDown;
using qorplatform::kVkF1;
using qorplatform::kVkOem3;
using qorplatform::kVkUp;
constexpr unsigned char kF2 = kVkF1 + 1;
constexpr unsigned char kF3 = kVkF1 + 2;
constexpr unsigned char kF4 = kVkF1 + 3;
constexpr unsigned char kF5 = kVkF1 + 4;
constexpr unsigned char kReturn = 0x0D;

std::string ConsoleNarrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

std::string Joined(const std::vector<std::wstring>& entries)
{
    std::string out;
    for (const std::wstring& entry : entries)
    {
        out += (out.empty() ? "" : "|") + ConsoleNarrow(entry);
    }
    return out;
}
} // namespace

TEST_F(OverlayTest, HistoryKeepsTwentyDistinctCommandsNewestFirst)
{
    for (int i = 1; i <= 21; ++i)
    {
        app->AddToHistory(L"c" + std::to_wstring(i));
    }
    ASSERT_EQ(app->GetHistory().size(), 20u);
    EXPECT_EQ(app->GetHistory().front(), L"c21");
    EXPECT_EQ(app->GetHistory().back(), L"c2") << "the 21st distinct command drops the oldest";

    app->AddToHistory(L"c10");
    EXPECT_EQ(app->GetHistory().size(), 20u);
    EXPECT_EQ(app->GetHistory().front(), L"c10");
    EXPECT_EQ(std::count(app->GetHistory().begin(), app->GetHistory().end(), L"c10"), 1);
    EXPECT_EQ(app->GetHistory().back(), L"c2") << "a repeat drops nothing";
    app->AddToHistory(L"C10");
    EXPECT_EQ(app->GetHistory().front(), L"C10") << "entries compare with their letter case";
    app->AddToHistory(L"");
    EXPECT_EQ(app->GetHistory().front(), L"C10") << "an empty text is not kept";
}

TEST_F(OverlayTest, BrowsingTheHistoryKeepsTheEditedTextAsATemporaryEntry)
{
    CheatOn();
    app->AddToHistory(L"one");
    app->AddToHistory(L"two");
    app->AddToHistory(L"three");
    Frame({kVkF1});
    Frame();
    ASSERT_TRUE(app->IsConsoleVisible()) << "releasing F1 opens the console";
    qorgame::CGUIEditBox* box = app->GetConsole();
    ASSERT_NE(box, nullptr);

    struct Step
    {
        const char* what;
        const wchar_t* typed; // replaces the box's text before the keys; null keeps it
        unsigned char key;
        const char* history;
        int cursor, temporary;
        const wchar_t* shown;
    };
    const Step steps[] = {
        {"down from nothing selected", nullptr, kVkDown, "three|two|one", 0, -1, L"three"},
        {"down again", nullptr, kVkDown, "three|two|one", 1, -1, L"two"},
        {"an edited entry is inserted after it", L"two x", kVkDown, "three|two|two x|one", 3, 2, L"one"},
        {"the oldest stays the oldest", nullptr, kVkDown, "three|two|two x|one", 3, 2, L"one"},
        {"up to the temporary entry", nullptr, kVkUp, "three|two|two x|one", 2, 2, L"two x"},
        {"editing the temporary entry replaces it", L"two y", kVkUp, "three|two|two y|one", 1, 2, L"two"},
        {"up to the newest", nullptr, kVkUp, "three|two|two y|one", 0, 2, L"three"},
        {"the newest stays the newest", nullptr, kVkUp, "three|two|two y|one", 0, 2, L"three"},
        {"an edit before the temporary entry takes its place", L"new", kVkDown, "three|new|two|one", 2, 1, L"two"},
    };
    for (const Step& step : steps)
    {
        if (step.typed != nullptr)
        {
            box->SetText(step.typed);
        }
        Frame({step.key});
        Frame();
        EXPECT_EQ(Joined(app->GetHistory()), step.history) << step.what;
        EXPECT_EQ(app->GetHistoryCursor(), step.cursor) << step.what;
        EXPECT_EQ(app->GetHistoryTemporary(), step.temporary) << step.what;
        EXPECT_EQ(box->GetText(), step.shown) << step.what;
    }

    // Enter runs the text shown, drops the temporary entry and closes the console.
    box->SetText(L"fps on");
    Frame({kReturn});
    EXPECT_EQ(PendingCommand, L"fps on");
    EXPECT_TRUE(app->IsFpsOverlayOn());
    EXPECT_FALSE(app->IsConsoleVisible());
    EXPECT_EQ(Joined(app->GetHistory()), "fps on|three|two|one");
    EXPECT_EQ(app->GetHistoryCursor(), -1);
    EXPECT_EQ(app->GetHistoryTemporary(), -1);

    // A text typed with nothing selected becomes the newest entry before the move.
    Frame({kVkF1});
    Frame();
    ASSERT_TRUE(app->IsConsoleVisible());
    EXPECT_EQ(box->GetText(), L"");
    box->SetText(L"typed");
    Frame({kVkDown});
    EXPECT_EQ(Joined(app->GetHistory()), "typed|fps on|three|two|one");
    EXPECT_EQ(app->GetHistoryCursor(), 1);
    EXPECT_EQ(app->GetHistoryTemporary(), 0);
    app->CloseConsole();
    EXPECT_FALSE(app->IsConsoleVisible());
    EXPECT_EQ(box->GetText(), L"");
}

TEST_F(OverlayTest, CommandsCompareWithoutLetterCaseAndDoWhatTheySay)
{
    qorcore::CDevicePerformance* performance = qorcore::CGlobalDevicePerformanceGetInstance();
    auto level = [performance] { return static_cast<int>(performance->GetPerformance(3)); };
    auto setLevel = [performance](int value)
    { performance->SetPerformance(3, static_cast<EPerformanceOfTheDevice>(value)); };
    const bool rectLabel = qorgame::GetRenderRectTextLabel();
    const bool rectTrigger = qorgame::GetRenderRectTrigger();
    const bool rectChar = qorcore::GetRenderRectCharFont();
    const bool circle = qorgame::GetRenderCircleTouch();

    struct Case
    {
        const wchar_t* command;
        std::function<void()> before;
        bool result;
        std::function<bool()> effect;
    };
    const auto nothing = [] {};
    const Case cases[] = {
        // Overlay switches.
        {L"FPS On", nothing, true, [&] { return app->IsFpsOverlayOn(); }},
        {L"fps off", nothing, true, [&] { return !app->IsFpsOverlayOn(); }},
        {L"info ON", nothing, true, [&] { return app->IsInfoOverlayOn(); }},
        {L"info off", nothing, true, [&] { return !app->IsInfoOverlayOn(); }},
        // Particles and performance levels, with their bounds.
        {L"part vl", nothing, true, [&] { return performance->IsEventDownPerformanceParticle(); }},
        {L"Part Norm", nothing, true, [&] { return !performance->IsEventDownPerformanceParticle(); }},
        {L"perf+", [&] { setLevel(3); }, true, [&] { return level() == 4; }},
        {L"perf+", [&] { setLevel(5); }, true, [&] { return level() == 5; }},
        {L"perf-", [&] { setLevel(3); }, true, [&] { return level() == 2; }},
        {L"perf-", [&] { setLevel(0); }, true, [&] { return level() == 0; }},
        {L"perf norm", nothing, true, [&] { return level() == 4; }},
        {L"perf av", nothing, true, [&] { return level() == 3; }},
        {L"perf low", nothing, true, [&] { return level() == 2; }},
        {L"PERF VLOW", nothing, true, [&] { return level() == 1; }},
        // The debug drawings toggle.
        {L"rtrect", nothing, true, [&] { return qorgame::GetRenderRectTextLabel() != rectLabel; }},
        {L"rtrigger", nothing, true, [&] { return qorgame::GetRenderRectTrigger() != rectTrigger; }},
        {L"rrchar", nothing, true, [&] { return qorcore::GetRenderRectCharFont() != rectChar; }},
        {L"rcirclet", nothing, true, [&] { return qorgame::GetRenderCircleTouch() != circle; }},
        {L"rtrect", nothing, true, [&] { return qorgame::GetRenderRectTextLabel() == rectLabel; }},
        // Touch emulation and the limiter.
        {L"tapon", nothing, true, [] { return qorcore::CGlobalMouseGetInstance()->IsEmulationActiveTouch(); }},
        {L"tapoff", nothing, true, [] { return !qorcore::CGlobalMouseGetInstance()->IsEmulationActiveTouch(); }},
        {L"fpslimit off", nothing, true, [&] { return !app->IsFpsLimiterOn(); }},
        {L"FpsLimit On", nothing, true, [&] { return app->IsFpsLimiterOn(); }},
        // Texts again, and the language.
        {L"re texts", nothing, true, [&] { return journal->Count("ReLoadTexts") == 1; }},
        {L"lang de", nothing, false, [] { return g_sLanguage == L"de"; }},
        {L"LANG en", nothing, false, [] { return g_sLanguage == L"en"; }},
        {L"lang", nothing, false, [] { return g_sLanguage == L"en"; }},
        {L"lang de en", nothing, false, [] { return g_sLanguage == L"en"; }},
        {L"lang fr", nothing, false, [] { return g_sLanguage == L"en"; }},
        // The pause commands pause (and resume) the game and leave no last command behind.
        {L"pause mobile", nothing, false,
         [&]
         { return app->GetLastCommand().empty() && journal->Count("Pause") == 1 && journal->Count("UnPause") == 0; }},
        {L"pauseu mobile", nothing, false,
         [&]
         { return app->GetLastCommand().empty() && journal->Count("Pause") == 2 && journal->Count("UnPause") == 1; }},
        // Unknown commands.
        {L"fps", nothing, false, [] { return true; }},
        {L"", nothing, false, [] { return true; }},
    };
    for (const Case& c : cases)
    {
        c.before();
        PendingCommand = c.command;
        EXPECT_EQ(app->ExecuteCommand(), c.result) << ConsoleNarrow(c.command);
        EXPECT_TRUE(c.effect()) << ConsoleNarrow(c.command);
    }
}

TEST_F(OverlayTest, LogCommandsWriteTheirReports)
{
    const struct
    {
        const wchar_t* command;
        bool result;
        bool writes; // with nothing loaded, some reports have no line to write
    } cases[] = {
        {L"debt", true, false},           {L"deblt", true, true},        {L"debvb", true, false},
        {L"reslog", false, false},        {L"soundxmllog", false, true}, {L"datafolderlog", false, true},
        {L"datasfolderlog", false, true}, {L"datapaklog", false, true},
    };
    for (const auto& c : cases)
    {
        qortest::LogCapture capture;
        PendingCommand = c.command;
        EXPECT_EQ(app->ExecuteCommand(), c.result) << ConsoleNarrow(c.command);
        if (c.writes)
        {
            EXPECT_FALSE(capture.Text().empty()) << ConsoleNarrow(c.command);
        }
    }
}

TEST_F(OverlayTest, ScreenEdgeTestCommandReInitialisesWithTheInsets)
{
    PendingCommand = L"MINR";
    EXPECT_FALSE(app->ExecuteCommand());
    EXPECT_TRUE(ScreenEdgeTestOn);
    EXPECT_FALSE(ScreenEdgeTestForce);
    EXPECT_EQ(ScreenInsets.left, 85.0f);
    EXPECT_EQ(ScreenInsets.top, 0.0f);
    EXPECT_EQ(ScreenInsets.right, 85.0f);
    EXPECT_EQ(ScreenInsets.bottom, 36.0f);
    EXPECT_EQ(std::count(journal->calls.begin(), journal->calls.end(), "ReInit"), 1)
        << "the objects were re-initialised";
    // The label at the top right keeps clear of the right inset: 1536 wide gives 85 units of room, less 85.
    qorgame::CGUILabel* label = app->GetInfoLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_FLOAT_EQ(label->GetPosition3D().x, label->GetSavePosX());

    EXPECT_FALSE(app->ExecuteCommand());
    EXPECT_FALSE(ScreenEdgeTestOn);
    EXPECT_EQ(ScreenInsets.left, 0.0f);
    EXPECT_EQ(ScreenInsets.bottom, 0.0f);
    EXPECT_FLOAT_EQ(label->GetPosition3D().x, label->GetSavePosX() + 85.0f);
}

TEST_F(OverlayTest, HotkeysTypeTheirCommands)
{
    CheatOn();
    struct Case
    {
        const char* what;
        std::vector<std::vector<unsigned char>> frames; // the keys down in each frame
        const wchar_t* command;                         // the pending command of the last frame
        std::function<bool()> effect;
    };
    const auto none = [] { return true; };
    const Case cases[] = {
        {"F1 held, F", {{kVkF1}, {kVkF1, 'F'}}, L"fps on", [&] { return app->IsFpsOverlayOn(); }},
        {"F1 held, F again", {{kVkF1}, {kVkF1, 'F'}}, L"fps off", [&] { return !app->IsFpsOverlayOn(); }},
        {"F1 held, I", {{kVkF1}, {kVkF1, 'I'}}, L"info on", [&] { return app->IsInfoOverlayOn(); }},
        {"F1 held, V", {{kVkF1}, {kVkF1, 'V'}}, L"debvb", none},
        {"F1 held, A", {{kVkF1}, {kVkF1, 'A'}}, L"part vl", [] { return ParticleQualityToggle == 1; }},
        {"F1 held, A again", {{kVkF1}, {kVkF1, 'A'}}, L"part norm", [] { return ParticleQualityToggle == 0; }},
        {"F1 held, P", {{kVkF1}, {kVkF1, 'P'}}, L"fpslimit off", [&] { return !app->IsFpsLimiterOn(); }},
        {"F1 pressed together with F is not held yet", {{kVkF1, 'F'}}, L"", none},
        {"F without F1", {{'F'}}, L"", none},
        {"the key left of 1 with 1 acts as F1",
         {{kVkOem3, '1'}, {kVkOem3, '1', 'I'}},
         L"info off",
         [&] { return !app->IsInfoOverlayOn(); }},
        {"F3", {{kF3}}, L"rtrect", none},
        {"F4", {{kF4}}, L"rtrigger", none},
        {"F5", {{kF5}}, L"rrchar", none},
        {"the key left of 1 with 5 acts as F5", {{kVkOem3}, {kVkOem3, '5'}}, L"rrchar", none},
        {"F3 held is pressed once", {{kF3}, {kF3}}, L"", none},
    };
    for (const Case& c : cases)
    {
        for (const std::vector<unsigned char>& keys : c.frames)
        {
            input.keys.fill(0);
            for (unsigned char key : keys)
            {
                input.keys[key] = 0x80;
            }
            qorcore::CBaseInputKeyboard* keyboard = qorcore::CGlobalKeyboardGetInstance();
            keyboard->PreCallbacksUpdate();
            keyboard->Update();
            app->UpdateDebugInput(0.016f);
        }
        EXPECT_EQ(PendingCommand, c.command) << c.what;
        EXPECT_TRUE(c.effect()) << c.what;
        if (*c.command != L'\0')
        {
            EXPECT_EQ(app->GetHistory().front(), c.command) << c.what;
            EXPECT_FALSE(app->IsConsoleVisible()) << c.what;
        }
        Frame();
        app->CloseConsole();
        Frame();
    }
}

TEST_F(OverlayTest, NextLanguageFromF2TheKeyGroupAndTheGamepadChord)
{
    CheatOn();
    qorcore::CBaseInputGamepad* pad = qorcore::CGlobalGamepadGetInstance();
    pad->Init(1);
    struct Step
    {
        const char* what;
        std::function<void()> press;
        const wchar_t* language;
    };
    const Step steps[] = {
        {"F2 pressed and held steps once",
         [&]
         {
             Frame({kF2});
             Frame({kF2});
         },
         L"de"},
        {"the key left of 1 with 2 wraps to the first",
         [&] {
             Frame({kVkOem3, '2'});
         },
         L"en"},
        {"button 4 held, 22 released",
         [&]
         {
             pad->SetStateButton(4, 2, true);
             pad->SetStateButton(22, 4, true);
             Frame();
             pad->Update(0.016f);
         },
         L"de"},
        {"button 22 released alone",
         [&]
         {
             pad->SetStateButton(22, 4, true);
             Frame();
             pad->Update(0.016f);
         },
         L"de"},
    };
    for (const Step& step : steps)
    {
        step.press();
        EXPECT_EQ(g_sLanguage, step.language) << step.what;
        EXPECT_EQ(PendingCommand, L"") << step.what;
        Frame();
    }
    EXPECT_TRUE(app->IsTextsChanged());
    app->UpdateInfoText();
    EXPECT_EQ(app->GetInfoText(), L"lang de\n");
}

TEST_F(OverlayTest, AccessCodeAsksForCheatModeAndStartsOverAfterTheRefusal)
{
    struct Case
    {
        const char* what;
        std::vector<std::string> frames; // the letter keys down in each frame
        const char* asked;               // 'A' where the frame asked for cheat mode
    };
    const Case cases[] = {
        {"X, J, K each pressed after the previous is up", {"X", "", "J", "", "K", "", ""}, ".....A."},
        {"a key released in the frame of the next one does not count yet",
         {"X", "J", "K", "", "J", "", "K", "", ""},
         ".......A."},
        {"other keys between do not break it", {"X", "A", "J", "QZ", "K", ""}, ".....A"},
        {"J pressed while X is still down is not counted", {"X", "XJ", "", "J", "", "K", "", ""}, "......A."},
        {"a repeated key does not advance", {"X", "", "X", "", "K", "", "J", "", "K", "", ""}, ".........A."},
        {"after a refusal the code counts from the start",
         {"X", "", "J", "", "K", "", "", "J", "", "K", "", "X", "", "J", "", "K", "", ""},
         ".....A."
         "...."
         ".....A."},
        {"the order matters", {"K", "", "J", "", "X", ""}, "......"},
    };
    const std::string refusal = "CBaseAppConfig::SetCheatOn. QORCustomer. Cheating is not allowed.";
    for (const Case& c : cases)
    {
        std::string asked;
        for (const std::string& keys : c.frames)
        {
            qortest::LogCapture capture;
            input.keys.fill(0);
            for (char key : keys)
            {
                input.keys[static_cast<unsigned char>(key)] = 0x80;
            }
            qorcore::CBaseInputKeyboard* keyboard = qorcore::CGlobalKeyboardGetInstance();
            keyboard->PreCallbacksUpdate();
            keyboard->Update();
            app->UpdateDebugInput(0.016f);
            asked += capture.Text().find(refusal) != std::string::npos ? 'A' : '.';
        }
        EXPECT_EQ(asked, c.asked) << c.what;
        EXPECT_FALSE(config->IsCheatOn()) << c.what;
        EXPECT_FALSE(app->IsConsoleVisible()) << c.what;
        Frame();
        Frame();
    }
    // With cheat mode off, neither the console nor the hotkeys answer.
    Frame({kVkF1});
    Frame({kVkF1, 'F'});
    Frame();
    EXPECT_FALSE(app->IsConsoleVisible());
    EXPECT_FALSE(app->IsFpsOverlayOn());
}
