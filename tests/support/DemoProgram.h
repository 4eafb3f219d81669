#pragma once
// The whole program in this process on the demo data root (see AppHarness.h), driven as a player drives it: started
// and taken past the start screen and the menu's intro to the main menu's buttons, the main game entered as the play
// menu enters it, passes run until a state holds, left clicks at the screen points of scene objects' pick zones and of
// windows' widgets, and the frames read back, probed and written as PNG files. A scene object's screen point is its
// scene point through the game camera over the interface's view, the inverse of the mapping the scenes pick with, so
// a zone, a mesh or a camera that is out of line fails the click. The scene helpers read the running logic
// (g_pCurrentLogic), so a test that makes its own logic over the harness uses them too.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cwchar>
#include <filesystem>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "app/AppGlobals.h"
#include "app/EngineGlobals.h"
#include "gui/GUIForm.h"
#include "menus/MainMenu.h"
#include "objects/BaseGeometryObject.h"
#include "objects/BaseTriggerObject.h"
#include "objects/Camera.h"
#include "play/Logic.h"
#include "saves/InfoPlayer.h"
#include "scene/BaseLevel.h"
#include "shell/Game.h"
#include "shell/GamePanel.h"
#include "shell/GamePanelLinks.h"
#include "support/AppHarness.h"
#include "support/GlTestWindow.h"
#include "support/SceneScreenPoint.h"

namespace qortest
{

// The colour 0xRRGGBB as a pixel to probe against, alpha 0.
inline SPixel ProbeRgb(uint32_t rgb)
{
    return SPixel{static_cast<uint8_t>(rgb), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb >> 16), 0};
}
// The frame's pixel at (x, y) with the alpha dropped: blending leaves the target's alpha at whatever the last picture
// left.
inline SPixel Probe(const SAppFrame& frame, int32_t x, int32_t y)
{
    SPixel p = frame.At(x, y);
    p.a = 0;
    return p;
}
inline SPixel Probe(const SAppFrame& frame, std::pair<int32_t, int32_t> at)
{
    return Probe(frame, at.first, at.second);
}
// A pixel's relative luminance, 0 (black) to 1 (white), as contrast ratios take it.
inline double RelativeLuminance(const SPixel& p)
{
    const auto channel = [](uint8_t v)
    {
        const double c = v / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(p.r) + 0.7152 * channel(p.g) + 0.0722 * channel(p.b);
}
// How well a mark round (x, y) stands out: the luminance contrast ratio, (L1 + 0.05) / (L2 + 0.05), between the
// lightest and the darkest pixel within `radius` pixels. A light numeral on a light plate reads near 1; 3 or more
// reads at a glance.
inline double ContrastAround(const SAppFrame& frame, std::pair<int32_t, int32_t> at, int32_t radius)
{
    double lightest = 0.0;
    double darkest = 1.0;
    for (int32_t dy = -radius; dy <= radius; ++dy)
    {
        for (int32_t dx = -radius; dx <= radius; ++dx)
        {
            const double l = RelativeLuminance(Probe(frame, at.first + dx, at.second + dy));
            lightest = std::max(lightest, l);
            darkest = std::min(darkest, l);
        }
    }
    return (lightest + 0.05) / (darkest + 0.05);
}

// How well light words read on the plate they stand on, inside a rectangle of the interface plane (x across, z up):
// the luminance contrast ratio between the lightest pixel (the words) and the median one (the plate, which words
// cover less than half of). White words on a pale plate read near 2; 4.5 or more reads easily.
inline double WordsOnPlateContrast(const SAppFrame& frame, float left, float bottom, float right, float top)
{
    std::vector<double> luminances;
    for (int32_t y = std::max(frame.PlaneRow(top), 0); y <= std::min(frame.PlaneRow(bottom), frame.height - 1); ++y)
    {
        for (int32_t x = std::max(frame.PlaneColumn(left), 0); x <= std::min(frame.PlaneColumn(right), frame.width - 1);
             ++x)
        {
            luminances.push_back(RelativeLuminance(Probe(frame, x, y)));
        }
    }
    if (luminances.empty())
    {
        return 0.0;
    }
    std::sort(luminances.begin(), luminances.end());
    return (luminances.back() + 0.05) / (luminances[luminances.size() / 2] + 0.05);
}

// The pixels of the frame inside a rectangle of the interface plane (x across, z up, as SAppFrame::AtPlane) whose
// three channels add up to more than `floor`: the inked box of a light word on a dark plate, in client pixels.
// Empty (right below left) when no pixel there is that light.
struct SPixelBox
{
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = -1;
    int32_t bottom = -1;
    bool Empty() const { return right < left; }
};
inline SPixelBox LightBox(const SAppFrame& frame, float left, float bottom, float right, float top, int32_t floor)
{
    SPixelBox box;
    bool found = false;
    const int32_t x1 = std::min(frame.PlaneColumn(right), frame.width - 1);
    const int32_t y1 = std::min(frame.PlaneRow(bottom), frame.height - 1);
    for (int32_t y = std::max(frame.PlaneRow(top), 0); y <= y1; ++y)
    {
        for (int32_t x = std::max(frame.PlaneColumn(left), 0); x <= x1; ++x)
        {
            const SPixel p = Probe(frame, x, y);
            if (p.r + p.g + p.b <= floor)
            {
                continue;
            }
            box.left = found ? std::min(box.left, x) : x;
            box.right = found ? std::max(box.right, x) : x;
            box.top = found ? std::min(box.top, y) : y;
            box.bottom = found ? std::max(box.bottom, y) : y;
            found = true;
        }
    }
    return box;
}

// How much the brightness (the sum of the three channels) varies inside the box of client pixels from (x0, y0) to
// (x1, y1): its standard deviation. Shelves of books vary by tens; a flat pane laid over them hardly at all.
inline double BrightnessSpread(const SAppFrame& frame, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    double sum = 0.0;
    double squares = 0.0;
    int32_t count = 0;
    for (int32_t y = std::max(y0, 0); y <= std::min(y1, frame.height - 1); ++y)
    {
        for (int32_t x = std::max(x0, 0); x <= std::min(x1, frame.width - 1); ++x)
        {
            const SPixel p = Probe(frame, x, y);
            const double v = p.r + p.g + p.b;
            sum += v;
            squares += v * v;
            ++count;
        }
    }
    if (count == 0)
    {
        return 0.0;
    }
    const double mean = sum / count;
    return std::sqrt(std::max(0.0, squares / count - mean * mean));
}

// The hardest step of brightness across the box of client pixels from (x0, y0) to (x1, y1), going right: the largest
// difference between the mean brightness (the sum of the three channels) of the `width` columns left of a point and
// of the `width` columns from it. Averaging the box's rows and a few columns keeps a picture's grain out; a light
// with a straight side across a flat surface steps there by its own brightness, a haze only slopes.
inline double HardestColumnStep(const SAppFrame& frame, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t width)
{
    std::vector<double> columns;
    for (int32_t x = std::max(x0, 0); x <= std::min(x1, frame.width - 1); ++x)
    {
        double sum = 0.0;
        int32_t count = 0;
        for (int32_t y = std::max(y0, 0); y <= std::min(y1, frame.height - 1); ++y)
        {
            const SPixel p = Probe(frame, x, y);
            sum += p.r + p.g + p.b;
            ++count;
        }
        columns.push_back(count > 0 ? sum / count : 0.0);
    }
    const size_t w = static_cast<size_t>(std::max(width, 1));
    double hardest = 0.0;
    for (size_t i = w; i + w <= columns.size(); ++i)
    {
        double left = 0.0;
        double right = 0.0;
        for (size_t k = 0; k < w; ++k)
        {
            left += columns[i - 1 - k];
            right += columns[i + k];
        }
        hardest = std::max(hardest, std::abs(left - right) / static_cast<double>(w));
    }
    return hardest;
}

// A run's log holds no error and no warning line; the log is shown when the test has failed.
inline void ExpectCleanLog(const std::string& text)
{
    EXPECT_EQ(text.find("ERROR"), std::string::npos);
    EXPECT_EQ(text.find("WARNING"), std::string::npos);
    if (::testing::Test::HasFailure())
    {
        std::cout << text;
    }
}

// One run of the program in this process.
class CDemoProgram
{
public:
    explicit CDemoProgram(const std::filesystem::path& root) : harness(root) {}

    // Started and taken to the main menu's buttons: the logos and the loading go by, a click leaves the start screen
    // and one skips the intro. The pointer then rests in the top-right corner, over nothing.
    void StartToMenu()
    {
        ASSERT_TRUE(harness.Start());
        ASSERT_NE(g_pGame, nullptr);
        const SAppFrame start = harness.ReadBack();
        rest = {start.width - 8, 8};
        // The logos are clips, decoded in real time.
        ASSERT_TRUE(harness.FramesUntil("the main menu", [] { return g_pGame->GetState() == G_MAIN_MENU; }));
        auto* menu = CGame::GetWindow<qorgame::CMainMenu>(qorgame::CMainMenu::kWindowName).get();
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(harness.MovePointer(start.width / 2 + 40, start.height / 4));
        for (int guard = 0; guard < 200 && menu->GetState() != qorgame::CMainMenu::kStateMenu; guard += 10)
        {
            ASSERT_TRUE(harness.Frames(10));
            ClickHere();
        }
        ASSERT_EQ(menu->GetState(), qorgame::CMainMenu::kStateMenu);
        ASSERT_TRUE(harness.MovePointer(rest.first, rest.second));
        ASSERT_TRUE(harness.Frames(10));
    }
    // The main game entered as the play menu enters it: its slot chosen, then the start state.
    void EnterGame()
    {
        qorgame::GetCurrentPlayer().CurrentEpisode = 0;
        g_pGame->PushState(G_START_GAME);
        ASSERT_TRUE(harness.Frame());
        ASSERT_EQ(g_pGame->GetState(), G_GAME_PROCESS);
        ASSERT_NE(g_pCurrentLogic, nullptr);
    }
    // Passes until `done` holds (at most `limit`).
    template <class Done> void RunUntil(int limit, Done done)
    {
        for (int frame = 0; frame < limit && !done(); ++frame)
        {
            ASSERT_TRUE(harness.Frame());
        }
    }
    // Passes until `done` holds while a clip plays (CAppHarness::FramesUntil, a bound in wall time); a fatal
    // failure naming `state` when it does not.
    template <class Done> void RunUntilClipDone(Done done, const std::string& state = "the state after the clip")
    {
        ASSERT_TRUE(harness.FramesUntil(state, done));
    }
    // The scene the episode shows (its base scene), empty when none.
    static std::wstring Shown()
    {
        CBaseLevel* level = g_pCurrentLogic->m_pEpisod ? g_pCurrentLogic->m_pEpisod->GetBaseLevel() : nullptr;
        return level != nullptr && level->GetName() != nullptr ? level->GetName() : L"";
    }
    // The scene on top (a zoom region over its scene), empty when none.
    static std::wstring Top()
    {
        CBaseLevel* level = g_pCurrentLogic->m_pEpisod ? g_pCurrentLogic->m_pEpisod->GetTopLevel() : nullptr;
        return level != nullptr && level->GetName() != nullptr ? level->GetName() : L"";
    }
    // Until the episode shows `scene` with its black cover lifted and the game's fade in over (at most 4 s).
    void WaitForScene(const wchar_t* scene)
    {
        RunUntil(80,
                 [&]
                 {
                     return Shown() == scene && g_pCurrentLogic->m_pEpisod->iBlackDirection == 0 &&
                            g_pCurrentLogic->m_pEpisod->fBlackAlpha == 0.0f && g_pCurrentLogic->m_FadeMode == 0;
                 });
        ASSERT_EQ(Shown(), scene);
        ASSERT_EQ(g_pCurrentLogic->m_pEpisod->fBlackAlpha, 0.0f) << "the black cover lifted";
        ASSERT_EQ(g_pCurrentLogic->m_FadeMode, 0) << "the fade in is over";
    }
    // A scene of the part's level list.
    static CBaseLevel* Scene(const wchar_t* name)
    {
        for (CBaseLevel* level : g_arLevels)
        {
            if (level != nullptr && level->GetName() != nullptr && std::wstring(level->GetName()) == name)
            {
                return level;
            }
        }
        ADD_FAILURE() << "no scene " << std::string(name, name + std::wcslen(name));
        return nullptr;
    }
    static bool Visible(const wchar_t* scene, int32_t record) { return SceneRecordVisible(Scene(scene), record); }
    // A value of the running episode's logic, as the profile keeps it.
    static int32_t Value(const wchar_t* group, const wchar_t* name)
    {
        return qorgame::GetCurrentPlayer().GetCurrentEpisode().LogicInfo.GetValue(group, name);
    }
    // The screen pixel of the middle of a record's drawn model (or, with `zone`, of its pick zone).
    static std::pair<int32_t, int32_t> OnScreen(const wchar_t* scene, int32_t record, bool zone)
    {
        return SceneRecordOnScreen(Scene(scene), record, zone);
    }
    static SPixel PixelOf(const SAppFrame& frame, const wchar_t* scene, int32_t record, bool zone)
    {
        return Probe(frame, OnScreen(scene, record, zone));
    }
    // A left click at the middle of a record's pick zone, which must lie above the game's panel (while
    // `clicksAbovePanel` holds); then the pointer back at rest and `settle` passes.
    void Click(const wchar_t* scene, int32_t record, int settle = 20)
    {
        const auto [x, y] = OnScreen(scene, record, true);
        ASSERT_TRUE(harness.MovePointer(x, y));
        ASSERT_TRUE(harness.Frame());
        if (clicksAbovePanel)
        {
            CGamePanel* panel = GetLogicGamePanel();
            ASSERT_NE(panel, nullptr);
            EXPECT_FALSE(panel->IsPointerOverPanel(g_pCurrentCursor, true, true, false))
                << "record " << record << " at (" << x << ", " << y << ") lies under the panel";
        }
        ClickHere();
        ASSERT_TRUE(harness.MovePointer(rest.first, rest.second));
        RunUntil(settle, [] { return false; });
    }
    // A left click in the middle of a window's widget: the middle of its mouse trigger on the interface plane. The
    // pointer then goes back to rest.
    void ClickWidget(const wchar_t* window, const wchar_t* widget)
    {
        auto form = CGame::GetWindow<qorgame::CGUIForm>(window);
        ASSERT_NE(form, nullptr);
        qorgame::CGUIBaseObject* child = form->GetChild(widget);
        ASSERT_NE(child, nullptr);
        ASSERT_NE(child->GetTrigger(), nullptr);
        const qorgame::Vec3f middle = child->GetTrigger()->GetAABBoxPos3D();
        const SAppFrame frame = harness.ReadBack();
        ASSERT_TRUE(harness.MovePointer(frame.PlaneColumn(middle.x), frame.PlaneRow(middle.z)));
        ASSERT_TRUE(harness.Frame());
        ClickHere();
        ASSERT_TRUE(harness.MovePointer(rest.first, rest.second));
    }
    // A left click where the pointer is: the button down in one pass, up in the next.
    void ClickHere()
    {
        qorplatform::SWindowMessage message;
        message.code = qorplatform::kMsgLButtonDown;
        message.x = harness.Input().cursorX;
        message.y = harness.Input().cursorY;
        harness.Input().leftDown = true;
        ASSERT_TRUE(harness.Post(message) && harness.Frame());
        message.code = qorplatform::kMsgLButtonUp;
        harness.Input().leftDown = false;
        ASSERT_TRUE(harness.Post(message) && harness.Frame());
    }
    // The frame just presented, written as `name`.
    SAppFrame Screen(const char* name)
    {
        const SAppFrame frame = harness.ReadBack();
        EXPECT_TRUE(CAppHarness::WritePng(frame, name));
        return frame;
    }

    CAppHarness harness;
    // Where the pointer rests between clicks, over nothing.
    std::pair<int32_t, int32_t> rest;
    // Whether the logic's panel is the game's, above which every scene click must land.
    bool clicksAbovePanel = true;
};

} // namespace qortest
