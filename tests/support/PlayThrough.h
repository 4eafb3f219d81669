#pragma once
// A scripted play of the whole program on the in-process harness, as a player plays it: widgets are clicked by
// their names, at the middle of their trigger rectangles on the screen (the window found through the game's window
// registry, or a form the test holds such as the panel, and the widget found by name anywhere below it), and scene
// objects at the screen points of their pick zones, mapped through the game camera. Between clicks the pointer
// rests in the top-right corner, over nothing. Key screens are written as PNG files in the test's working folder.
// The game's objects are process-wide, so one play runs at a time; the test installs the game's wiring first.

#include <gtest/gtest.h>

#include <cstdint>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>

#include "app/AppGlobals.h"
#include "app/EngineGlobals.h"
#include "core/TextConvert.h"
#include "gui/GUIBaseObject.h"
#include "gui/GUIForm.h"
#include "menus/MainMenu.h"
#include "objects/BaseGeometryObject.h"
#include "objects/Camera.h"
#include "play/Logic.h"
#include "scene/BaseLevel.h"
#include "shell/Game.h"
#include "support/AppHarness.h"
#include "support/LogCapture.h"
#include "support/SceneScreenPoint.h"
#include "support/WidgetScreenPoint.h"

namespace qortest
{

// The lines of a run's log that a clean run never has: errors, warnings, and sounds, models or pictures that were
// missing or did not load.
inline std::string PlayFaultLines(const std::string& log)
{
    std::string faults = ErrorLines(log);
    std::istringstream lines(log);
    std::string line;
    while (std::getline(lines, line))
    {
        if (line.find("WARNING") != std::string::npos && faults.find(line) == std::string::npos)
        {
            faults += line + "\n";
        }
    }
    return faults;
}

inline std::string ReadWholeFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class CPlayThrough
{
public:
    using Point = std::pair<int32_t, int32_t>;
    // Passes after a click, 0.35 s: the mouse reports a second press within 0.3 s as a double click.
    static constexpr int kClickGap = 7;

    explicit CPlayThrough(const std::filesystem::path& root) : harness(root) {}

    // The program started; nothing played yet. The pointer's resting place is taken from the first frame's size.
    bool Start()
    {
        if (!harness.Start() || g_pGame == nullptr)
        {
            return false;
        }
        const SAppFrame first = harness.ReadBack();
        rest = {first.width - 8, 8};
        return harness.MovePointer(rest.first, rest.second);
    }
    // Passes until `done` holds; false when it still does not after `limit` passes or the loop ended.
    template <class Done> bool RunUntil(int limit, Done done)
    {
        for (int frame = 0; frame < limit; ++frame)
        {
            if (done())
            {
                return true;
            }
            if (!harness.Frame())
            {
                return false;
            }
        }
        return done();
    }
    // Passes until `done` holds while a clip plays (CAppHarness::FramesUntil, a bound in wall time); a failure naming
    // `state` and what the program showed when it does not.
    template <class Done>
    ::testing::AssertionResult RunUntilClipDone(Done done, const std::string& state = "the state after the clip")
    {
        return harness.FramesUntil(state, done);
    }
    // `count` passes; false when the loop ended.
    bool Wait(int count) { return harness.Frames(count); }
    // Passes until one ends the program's main loop: true when a pass within `limit` ended it, false when the loop
    // still runs after them (or never ran).
    bool RunUntilLoopEnds(int limit)
    {
        if (harness.App() == nullptr)
        {
            return false;
        }
        for (int frame = 0; frame < limit; ++frame)
        {
            if (!harness.Frame())
            {
                return true;
            }
        }
        return false;
    }

    // The logos and the loading go by; a click leaves the start screen and clicks skip the intro, up to the menu's
    // buttons. A failure says which of them was not reached.
    ::testing::AssertionResult SkipToMainMenu()
    {
        // The logos are clips, decoded in real time.
        ::testing::AssertionResult reached =
            harness.FramesUntil("the main menu", [] { return g_pGame->GetState() == G_MAIN_MENU; });
        if (!reached)
        {
            return reached;
        }
        auto* menu = CGame::GetWindow<qorgame::CMainMenu>(qorgame::CMainMenu::kWindowName).get();
        if (menu == nullptr)
        {
            return ::testing::AssertionFailure() << "the main menu has no window";
        }
        for (int guard = 0; guard < 20 && menu->GetState() != qorgame::CMainMenu::kStateMenu; ++guard)
        {
            if (!Wait(10) || !ClickAt({rest.first - 200, rest.second + 200}))
            {
                return ::testing::AssertionFailure() << "the program's loop ended in the menu's intro";
            }
        }
        if (menu->GetState() != qorgame::CMainMenu::kStateMenu)
        {
            return ::testing::AssertionFailure()
                   << "the menu's intro was not skipped to its buttons (menu state " << menu->GetState() << ")";
        }
        return Wait(10) ? ::testing::AssertionSuccess()
                        : ::testing::AssertionFailure() << "the program's loop ended at the main menu";
    }

    // --- Widgets by name (WidgetScreenPoint.h).
    static qorgame::CGUIBaseObject* FindWidget(qorgame::CGUIBaseObject* form, const std::wstring& name)
    {
        return qortest::FindWidget(form, name);
    }
    // The widget of a registered window (null when the window or the widget is missing).
    static qorgame::CGUIBaseObject* Widget(const std::wstring& window, const std::wstring& name)
    {
        return g_pGame != nullptr ? FindWidget(g_pGame->GetWindow(window).get(), name) : nullptr;
    }
    static Point WidgetPoint(qorgame::CGUIBaseObject* widget) { return WidgetScreenPoint(widget); }
    static Point PlanePoint(float x, float z) { return InterfacePlanePoint(x, z); }
    // A left click on the named widget; false (with the names in the test's failure) when it cannot be found.
    bool ClickWidget(qorgame::CGUIBaseObject* form, const std::wstring& name)
    {
        qorgame::CGUIBaseObject* widget = FindWidget(form, name);
        EXPECT_NE(widget, nullptr) << "no widget " << qorcore::WideToUtf8String(name);
        return widget != nullptr && ClickAt(WidgetPoint(widget));
    }
    bool ClickWidget(const std::wstring& window, const std::wstring& name)
    {
        qorgame::CGUIBaseObject* form = g_pGame != nullptr ? g_pGame->GetWindow(window).get() : nullptr;
        EXPECT_NE(form, nullptr) << "no window " << qorcore::WideToUtf8String(window);
        return form != nullptr && ClickWidget(form, name);
    }
    // The pointer moved to `at`, a pass, a left press and release there, then the pointer back at rest for the
    // passes that keep the next press from counting as a double click (presses under 0.3 s apart do).
    bool ClickAt(Point at)
    {
        if (!harness.MovePointer(at.first, at.second) || !harness.Frame() || !Button(at, true) || !Button(at, false))
        {
            return false;
        }
        return harness.MovePointer(rest.first, rest.second) && harness.Frames(kClickGap);
    }
    // A left-button drag from `from` to `to` in `steps` moves, a pass each, then the pointer back at rest.
    bool Drag(Point from, Point to, int steps = 8)
    {
        if (!harness.MovePointer(from.first, from.second) || !harness.Frame() || !Button(from, true))
        {
            return false;
        }
        for (int i = 1; i <= steps; ++i)
        {
            const int32_t x = from.first + (to.first - from.first) * i / steps;
            const int32_t y = from.second + (to.second - from.second) * i / steps;
            if (!harness.MovePointer(x, y) || !harness.Frame())
            {
                return false;
            }
        }
        return Button(to, false) && harness.MovePointer(rest.first, rest.second) && harness.Frames(kClickGap);
    }
    // A key pressed and released (the virtual-key code), a pass each.
    bool Key(uint32_t key)
    {
        qorplatform::SWindowMessage message;
        message.code = qorplatform::kMsgKeyDown;
        message.key = key;
        harness.Input().keys[key & 0xFF] = 0x80;
        if (!harness.Post(message) || !harness.Frame())
        {
            return false;
        }
        message.code = qorplatform::kMsgKeyUp;
        harness.Input().keys[key & 0xFF] = 0;
        return harness.Post(message) && harness.Frame();
    }

    // --- Scene objects by their pick zones.
    static CBaseLevel* Scene(const wchar_t* name)
    {
        for (CBaseLevel* level : g_arLevels)
        {
            if (level != nullptr && level->GetName() != nullptr && std::wstring(level->GetName()) == name)
            {
                return level;
            }
        }
        return nullptr;
    }
    // The scene the episode shows; empty without one.
    static std::wstring Shown()
    {
        CBaseLevel* level = g_pCurrentLogic != nullptr && g_pCurrentLogic->m_pEpisod
                                ? g_pCurrentLogic->m_pEpisod->GetBaseLevel()
                                : nullptr;
        return level != nullptr && level->GetName() != nullptr ? level->GetName() : L"";
    }
    // Until the episode shows `scene` with its black cover lifted and the logic's fade over.
    bool WaitForScene(const wchar_t* scene, int limit = 120)
    {
        return RunUntil(limit,
                        [&]
                        {
                            return Shown() == scene && g_pCurrentLogic->m_pEpisod->iBlackDirection == 0 &&
                                   g_pCurrentLogic->m_pEpisod->fBlackAlpha == 0.0f && g_pCurrentLogic->m_FadeMode == 0;
                        });
    }
    static bool Visible(const wchar_t* scene, int32_t record) { return SceneRecordVisible(Scene(scene), record); }
    // The screen pixel of the middle of a record's drawn model (or, with `zone`, of its pick zone).
    static Point ScenePoint(const wchar_t* scene, int32_t record, bool zone)
    {
        CBaseLevel* level = Scene(scene);
        EXPECT_NE(level, nullptr) << "no scene " << qorcore::WideToUtf8String(scene);
        return SceneRecordOnScreen(level, record, zone);
    }
    // A left click at the middle of a record's pick zone, then a second of passes.
    bool ClickZone(const wchar_t* scene, int32_t record, int settle = 20)
    {
        return ClickAt(ScenePoint(scene, record, true)) && Wait(settle);
    }

    // --- Screens.
    // The frame just presented, written as `name`.
    SAppFrame Screen(const std::string& name)
    {
        const SAppFrame frame = harness.ReadBack();
        EXPECT_TRUE(CAppHarness::WritePng(frame, name));
        return frame;
    }

    CAppHarness harness;
    Point rest{0, 0};

private:
    bool Button(Point at, bool down)
    {
        qorplatform::SWindowMessage message;
        message.code = down ? qorplatform::kMsgLButtonDown : qorplatform::kMsgLButtonUp;
        message.x = at.first;
        message.y = at.second;
        harness.Input().leftDown = down;
        return harness.Post(message) && harness.Frame();
    }
};

} // namespace qortest
