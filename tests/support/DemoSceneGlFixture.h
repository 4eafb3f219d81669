#pragma once
// The GL side of the shared scene fixture (DemoSceneFixture.h has the usage): the driver's operations over the whole
// program, started in this process on the demo data root with the program's wiring and drawn on Mesa's software
// renderer, so that a picture is the frame exactly as the game draws it (the scenes, an open region over its
// location, the in-game panel, the windows and the cursor, which only the application frame puts together). Input
// goes through the window layer's messages and the recording input layer; each frame is one pass of the program's
// main loop (0.05 s; a longer frame is several passes). `Picture (name)` writes the frame just presented as a PNG in
// the test's working folder and returns its pixels for probes. The game saves through the shell here, so saving and
// resuming, and touch, are the headless side's; a GL test uses them only there. Programs with this fixture take the
// GL flag (leak detection off).

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GameWiring.h"
#include "support/DemoProgram.h"
#include "support/DemoSceneFixture.h"
#include "support/WaitFor.h"

namespace qortest
{

class DemoSceneGlTest : public ::testing::Test, public CDemoSceneDriver
{
protected:
    void SetUp() override
    {
        const std::filesystem::path root = DataRootDir();
        ASSERT_FALSE(root.empty()) << "QOR_DATA_ROOT is not set";
        InstallGameWiring();
        program = std::make_unique<CDemoProgram>(root);
        log = std::make_unique<LogCapture>();
    }
    void TearDown() override
    {
        log.reset();
        program.reset();
        RemoveGameWiring();
    }

    // --- The side's frame.
    void Frame(float seconds) override
    {
        const int passes = std::max(1, static_cast<int>(std::lround(seconds / kFrameSeconds)));
        elapsed += passes * kFrameSeconds;
        ASSERT_TRUE(program->harness.Frames(passes)) << "the program's loop ended";
    }
    void PointerTo(Point at) override
    {
        EXPECT_FALSE(touch) << "touch runs on the headless side";
        ASSERT_TRUE(program->harness.MovePointer(at.first, at.second));
    }
    void PointerButton(int button, bool down) override
    {
        EXPECT_FALSE(touch) << "touch runs on the headless side";
        qorplatform::SWindowMessage message;
        message.code = button == kRight ? (down ? qorplatform::kMsgRButtonDown : qorplatform::kMsgRButtonUp)
                                        : (down ? qorplatform::kMsgLButtonDown : qorplatform::kMsgLButtonUp);
        message.x = program->harness.Input().cursorX;
        message.y = program->harness.Input().cursorY;
        (button == kRight ? program->harness.Input().rightDown : program->harness.Input().leftDown) = down;
        ASSERT_TRUE(program->harness.Post(message));
    }
    void KeyState(uint8_t key, bool down) override
    {
        qorplatform::SWindowMessage message;
        message.code = down ? qorplatform::kMsgKeyDown : qorplatform::kMsgKeyUp;
        message.key = key;
        program->harness.Input().keys[key] = down ? 0x80 : 0;
        ASSERT_TRUE(program->harness.Post(message));
    }
    CLogic& Running() override { return *g_pCurrentLogic; }
    // Started, past the start screen and the menu's intro, into the main game, past its intro clip, to the hall.
    void StartToHall() override
    {
        program->StartToMenu();
        ASSERT_FALSE(HasFatalFailure());
        program->EnterGame();
        ASSERT_FALSE(HasFatalFailure());
        // The intro is a clip, decoded on the video worker in real time: the bound is in wall time.
        const auto pass = [&]
        {
            Frames(1);
            return !HasFatalFailure();
        };
        ASSERT_TRUE(PassesUntil(
            "the hall shown and settled after the intro clip", pass,
            [&] { return Running().m_StepState == 3 && Settled(demoscene::kHall); }, &CAppHarness::ProgramSeen));
    }

    // The frame just presented, written as `name` (a PNG in the working folder); its pixels.
    SAppFrame Picture(const std::string& name) { return program->Screen(name.c_str()); }
    // No error and no warning line in the run's log (the log shown when the test failed).
    void ExpectNoErrors() { ExpectCleanLog(log->Text()); }

    std::unique_ptr<CDemoProgram> program;
    std::unique_ptr<LogCapture> log;
};

// Where a window taller than the design screen (1366 x 768 units round the scene's origin) shows a band above the
// picture: the frame's points across the picture's width, half-way between its top edge and the window's; empty when
// the window has no such band. A scene leaves them black.
inline std::vector<std::pair<float, float>> TopBandPoints(const SAppFrame& frame)
{
    constexpr float kDesignTop = 384.0f;
    if (frame.fovY / 2.0f < kDesignTop + 8.0f)
    {
        return {};
    }
    const float z = (kDesignTop + frame.fovY / 2.0f) / 2.0f;
    return {{-600.0f, z}, {-300.0f, z}, {0.0f, z}, {300.0f, z}, {600.0f, z}};
}

} // namespace qortest
