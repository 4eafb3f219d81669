// The clip guard of the scene's draws: it puts its clip on for its lifetime and, when it put one on, puts back the clip
// it found.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "SceneDrawFixture.h"
#include "scene/SceneClip.h"

namespace
{

using scenedraw::Journal;

// A box of the scene's space; under the fixture's render system, whose view and projection are the identity, x and y
// from -1 to 1 span the screen.
qormath::AABBox3<float> Box(float left, float bottom, float right, float top)
{
    qormath::AABBox3<float> box;
    box.vMin = qormath::Vec3<float>(left, bottom, -1.0f);
    box.vMax = qormath::Vec3<float>(right, top, 1.0f);
    return box;
}

} // namespace

// Each case draws once inside a guard, on a 200 x 100 mode unless it says otherwise, with a clip set before it where it
// says so: the guard's clip wraps the draw, and the clip is lifted after it exactly when the guard put one on.
TEST(SceneClip, LiftsOnlyTheClipItPutOn)
{
    struct SCase
    {
        const char* what;
        int32_t width;
        int32_t height;
        bool clippedBefore;
        std::function<std::unique_ptr<CSceneClip>()> guard;
        Journal expected;
    };
    const SCase cases[] = {
        {"a box on the screen",
         200,
         100,
         false,
         [] { return std::make_unique<CSceneClip>(Box(-0.5f, -0.5f, 0.5f, 0.5f)); },
         {L"clip 50 25 150 75", L"draw", L"clip off"}},
        {"a box beside the screen: the empty clip keeps the draw out, and is lifted",
         200,
         100,
         false,
         [] { return std::make_unique<CSceneClip>(Box(2.0f, -0.5f, 3.0f, 0.5f)); },
         {L"clip 200 25 200 75", L"draw", L"clip off"}},
        {"a mode without a size: no clip set, the one already on stays",
         0,
         0,
         true,
         [] { return std::make_unique<CSceneClip>(Box(-0.5f, -0.5f, 0.5f, 0.5f)); },
         {L"draw"}},
        {"no model: no clip set, the one already on stays",
         200,
         100,
         true,
         [] { return std::make_unique<CSceneClip>(static_cast<qorgame::CBaseGeometryObject*>(nullptr)); },
         {L"draw"}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        Journal journal;
        scenedraw::CSwitchRenderSystem rs(&journal);
        rs.SetModeSize(200, 100);
        if (c.clippedBefore)
        {
            const qormath::AABBox3<float> before = Box(-1.0f, -1.0f, 0.0f, 0.0f);
            ASSERT_TRUE(rs.SetClipBox(&before));
            ASSERT_EQ(journal, Journal{L"clip 0 50 100 100"});
            journal.clear();
        }
        rs.SetModeSize(c.width, c.height);
        {
            const std::unique_ptr<CSceneClip> guard = c.guard();
            journal.push_back(L"draw");
            EXPECT_EQ(guard->IsOn(), c.expected.size() > 1);
        }
        EXPECT_EQ(journal, c.expected);
    }
}

// A guard inside another: the inner one's end puts the outer one's clip back in the pixels it had, though the camera
// moved between them, and the outer one's end lifts the clip.
TEST(SceneClip, AGuardInsideAnotherPutsTheOuterClipBack)
{
    Journal journal;
    scenedraw::CSwitchRenderSystem rs(&journal);
    rs.SetModeSize(200, 100);
    {
        const CSceneClip outer(Box(-1.0f, -1.0f, 0.0f, 0.0f));
        ASSERT_TRUE(outer.IsOn());
        // The camera halves what it shows: the outer box would now cover other pixels.
        qormath::Mat4<float> halve;
        halve.Identity();
        halve.m[0][0] = 0.5f;
        halve.m[1][1] = 0.5f;
        ASSERT_TRUE(rs.SetTransform(qorcore::QOR_TS_VIEW, &halve));
        {
            const CSceneClip inner(Box(0.0f, 0.0f, 1.0f, 1.0f));
            ASSERT_TRUE(inner.IsOn());
            journal.push_back(L"draw inner");
        }
        journal.push_back(L"draw outer");
    }
    journal.push_back(L"draw after");
    EXPECT_EQ(journal, (Journal{L"clip 0 50 100 100", L"clip 100 25 150 50", L"draw inner", L"clip 0 50 100 100",
                                L"draw outer", L"clip off", L"draw after"}));
}

// Without a render system a guard sets nothing and lifts nothing.
TEST(SceneClip, NothingWithoutARenderSystem)
{
    ASSERT_EQ(qorcore::GetRenderSystem(), nullptr);
    const CSceneClip guard(Box(-0.5f, -0.5f, 0.5f, 0.5f));
    EXPECT_FALSE(guard.IsOn());
}
