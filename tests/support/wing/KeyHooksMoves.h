#pragma once
// The key hooks of back 8's hidden-object region 2, a key hung as a player hangs it: dragged onto its hook or picked
// with a click and hung with a second, at the region's own zones. Shared by the wing's row and the region's tests.

#include <gtest/gtest.h>

#include <cstdint>

#include "scenes/Level_e8B8_hog_reg_2.h"
#include "support/DemoSceneFixture.h"

namespace keyhooks
{

inline const wchar_t* const kLocation = L"e8back_8_hog.xml";
inline const wchar_t* const kRegion = L"e8back_8_hog_reg_2.xml";

inline CLevel_e8B8_hog_reg_2* Keys()
{
    return dynamic_cast<CLevel_e8B8_hog_reg_2*>(qortest::CDemoSceneDriver::Scene(kRegion));
}

inline qortest::CDemoSceneDriver::Point KeyPoint(qortest::CDemoSceneDriver& driver, int32_t key)
{
    return driver.RecordPoint(kRegion, Keys()->FormatName(L"t_e8b8kluch%d", key + 1));
}
inline qortest::CDemoSceneDriver::Point HookPoint(qortest::CDemoSceneDriver& driver, int32_t hook)
{
    return driver.RecordPoint(kRegion, Keys()->FormatName(L"t_e8h8kluch%d_veshaem", hook + 1));
}
// Where the cursor lets a carried key's ring go over the hook.
inline qortest::CDemoSceneDriver::Point HookDrop(qortest::CDemoSceneDriver& driver, int32_t hook)
{
    const qorgame::Vec3f h = Keys()->GetBoard().hooks[static_cast<size_t>(hook)].position;
    return driver.ScenePoint(kRegion, {h.x + SKeyHooksBoard::kCarryOffset, 0.0f, h.z - 20.0f});
}
inline void WaitIdle(qortest::CDemoSceneDriver& driver)
{
    EXPECT_TRUE(driver.RunUntil(60, [] { return Keys()->GetBoard().IsIdle(); })) << "an animation never ended";
}
// A drag onto the hook. The headless shell has no main window, so the cursor counts as outside it and a carry ends on
// its first frame where the key then hangs: the key is taken past 20 units right onto the hook (in the whole program
// the release over the hook drops it there).
inline void HangByDrag(qortest::CDemoSceneDriver& driver, int32_t key, int32_t hook)
{
    driver.Press(KeyPoint(driver, key));
    driver.MoveTo(HookDrop(driver, hook));
    driver.MoveTo(HookDrop(driver, hook));
    driver.Release();
    driver.Frames(qortest::CDemoSceneDriver::kClickGap);
    WaitIdle(driver);
}
inline void HangByClicks(qortest::CDemoSceneDriver& driver, int32_t key, int32_t hook)
{
    driver.Click(KeyPoint(driver, key));
    EXPECT_EQ(Keys()->GetBoard().selectedKey, key);
    driver.Click(HookPoint(driver, hook));
    WaitIdle(driver);
}

} // namespace keyhooks
