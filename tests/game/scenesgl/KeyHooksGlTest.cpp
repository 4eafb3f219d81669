// The key hooks of back 8's hidden-object region 2 drawn on Mesa as the game draws them, inside the whole program:
// at the start (the eleven keys in the drawer, the hooks bare), and after one key dragged onto its hook and the rest
// hung by the panel's skip (every key once, on its hook; the drawer empty; the hooks' fronts drawn), each written as
// a PNG and probed.

#include <gtest/gtest.h>

#include "scenes/Level_e8B8_hog_reg_2.h"
#include "support/DemoClassTest.h"
#include "support/DemoSceneGlFixture.h"

namespace
{

using qortest::Near;
using qortest::Probe;
using qortest::ProbeRgb;

// Each key's own colour (the demo's key pictures), key 1 first.
constexpr uint32_t kKeyColours[SKeyHooksBoard::kKeys] = {0xC8A040, 0xB0B8C0, 0xC07840, 0xD0C070, 0x90A0B0, 0xB89050,
                                                         0xA8A8A8, 0xD09060, 0xC0B090, 0x8898A8, 0xC8B060};
constexpr uint32_t kHookFront = 0xD8B860;

class KeyHooksGlTest : public qortest::DemoClassTest<CLevel_e8B8_hog_reg_2, qortest::DemoSceneGlTest>
{
protected:
    CLevel_e8B8_hog_reg_2* Keys() { return Level(); }
    // A lying key's shaft, right of its middle.
    Point LyingShaft(int32_t key)
    {
        const qorgame::Vec3f place = Keys()->GetBoard().keys[static_cast<size_t>(key)].lying;
        return ScenePoint(SceneFile(), {place.x + 10.0f, 0.0f, place.z});
    }
    // A hung key's shaft: 40 units below its ring, which rests 10 units below the hook.
    Point HungShaft(int32_t hook)
    {
        const qorgame::Vec3f h = Keys()->GetBoard().hooks[static_cast<size_t>(hook)].position;
        return ScenePoint(SceneFile(), {h.x, 0.0f, h.z - 50.0f});
    }
    Point HookFront(int32_t hook)
    {
        const qorgame::Vec3f h = Keys()->GetBoard().hooks[static_cast<size_t>(hook)].position;
        return ScenePoint(SceneFile(), {h.x, 0.0f, h.z - 2.0f});
    }
};

} // namespace

TEST_F(KeyHooksGlTest, TheKeysLieInTheDrawerAndEndEachOnItsHook)
{
    OpenClass();
    ASSERT_FALSE(HasFatalFailure());
    qorgame::GetCurrentPlayer().Difficulty.Tutor = false;
    CLevel_e8B8_hog_reg_2* keys = Keys();
    ASSERT_NE(keys, nullptr);
    MoveTo(ScenePoint(SceneFile(), {420.0f, 0.0f, 0.0f}));
    Frames(2);
    const qortest::SAppFrame start = Picture("key-hooks-start.png");
    for (int32_t key = 0; key < SKeyHooksBoard::kKeys; ++key)
    {
        EXPECT_TRUE(Near(Probe(start, LyingShaft(key)), ProbeRgb(kKeyColours[key]), 30)) << "key in the drawer " << key;
        EXPECT_FALSE(Near(Probe(start, HungShaft(key)), ProbeRgb(kKeyColours[key]), 30)) << "hook bare " << key;
    }

    // Key 1 dragged and let go over its hook (the window takes the cursor here, so the release drops it).
    const qorgame::Vec3f hook = keys->GetBoard().hooks[0].position;
    Drag(LyingShaft(0), ScenePoint(SceneFile(), {hook.x + SKeyHooksBoard::kCarryOffset, 0.0f, hook.z - 20.0f}));
    ASSERT_TRUE(RunUntil(40, [&] { return keys->GetBoard().IsIdle(); }));
    EXPECT_EQ(keys->GetBoard().hooks[0].key, 0);
    WaitForSkip();
    PanelButton(L"skip");
    MoveTo(ScenePoint(SceneFile(), {420.0f, 0.0f, 0.0f}));
    Frames(2);
    ASSERT_EQ(Top(), SceneFile()) << "the region closes a second after the skip";
    const qortest::SAppFrame solved = Picture("key-hooks-solved.png");
    for (int32_t key = 0; key < SKeyHooksBoard::kKeys; ++key)
    {
        EXPECT_TRUE(Near(Probe(solved, HungShaft(key)), ProbeRgb(kKeyColours[key]), 30)) << "key on its hook " << key;
        EXPECT_FALSE(Near(Probe(solved, LyingShaft(key)), ProbeRgb(kKeyColours[key]), 30)) << "drawer empty " << key;
        EXPECT_TRUE(Near(Probe(solved, HookFront(key)), ProbeRgb(kHookFront), 30)) << "hook front " << key;
    }
    ExpectNoErrors();
}
