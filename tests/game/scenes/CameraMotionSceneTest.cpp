// The two scenes that move themselves as a whole: region 1 of back 41, which shakes and zooms for 5.3 s when its rope
// is pulled, and back 20, which zooms and pans along its footprints when its spyglass is clicked. The shake's stage
// player as a table; both scenes played headless through the wing's doors in slots 59 and 60
// (tests/support/DemoSceneFixture.h): the transform written each frame (for the region also without a cursor), the
// world matrix following in the same frame, the pan's path from the scene's footprints, its timeline and its end
// on the identity, the ignored mode, and the doors marked and kept over a save.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "effects/ROLuchi.h"
#include "effects/ROPlavaet.h"
#include "scenes/Level_e8B20.h"
#include "scenes/Level_e8B41_reg_1.h"
#include "support/DemoClassTest.h"

namespace
{

using Shake = CLevel_e8B41_reg_1::SShakeSequence;

// The sequence of a new region, set playing, after `steps` steps of `dt` and then the steps `more`.
Shake PlayedFor(int steps, float dt, std::vector<float> more = {})
{
    CLevel_e8B41_reg_1 region;
    Shake shake = region.GetShake();
    shake.playing = true;
    for (int i = 0; i < steps; ++i)
    {
        shake.Step(dt);
    }
    for (float step : more)
    {
        shake.Step(step);
    }
    return shake;
}

// The shaking region (CLevel_e8B41_reg_1) or the panning back 20 (CLevel_e8B20; slot 60 is a second door into it,
// through a zone of its own).
template <class TLevel> class CameraMotionTest : public qortest::DemoClassTest<TLevel>
{
protected:
    static bool IsIdentity(const qorgame::Mat4f& m)
    {
        for (int r = 0; r < 4; ++r)
        {
            for (int c = 0; c < 4; ++c)
            {
                if (m.m[r][c] != (r == c ? 1.0f : 0.0f))
                {
                    return false;
                }
            }
        }
        return true;
    }
};

using CameraMotionSceneTest = CameraMotionTest<CLevel_e8B41_reg_1>;
using CameraPanSceneTest = CameraMotionTest<CLevel_e8B20>;

} // namespace

// The stage player: halfway through the ramp half the sway at zoom 1.1; halfway through the zoom the full sway at
// 1.6; once run out, one step with the last stage's values (zoom 2.0), then stage 0's for good.
TEST(ShakeSequence, RampZoomAndTheFrameAfterTheEnd)
{
    struct Case
    {
        int steps;
        std::vector<float> more;
        float ampX, ampZ, freqX, freqZ, zoom;
        bool playing;
    };
    const Case cases[] = {
        {0, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, true},             // nothing stepped yet: the fresh record's zeros
        {3, {}, 0.5f, 2.0f, 1.5f, 2.5f, 1.1f, true},             // 0.15 s
        {56, {}, 1.0f, 4.0f, 3.0f, 5.0f, 1.6f, true},            // 2.8 s
        {105, {0.1f}, 1.0f, 4.0f, 3.0f, 5.0f, 2.0f, false},      // 5.35 s: the frame after the end
        {105, {0.1f, 0.05f}, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, false}, // and back at rest
    };
    for (const Case& c : cases)
    {
        const Shake shake = PlayedFor(c.steps, 0.05f, c.more);
        SCOPED_TRACE(c.steps);
        EXPECT_NEAR(shake.ampX, c.ampX, 1e-4f);
        EXPECT_NEAR(shake.ampZ, c.ampZ, 1e-4f);
        EXPECT_NEAR(shake.freqX, c.freqX, 1e-4f);
        EXPECT_NEAR(shake.freqZ, c.freqZ, 1e-4f);
        EXPECT_NEAR(shake.zoom, c.zoom, 1e-4f);
        EXPECT_EQ(shake.playing, c.playing);
    }
    // Not playing, a step shows stage 0; an empty list never plays.
    Shake idle = PlayedFor(0, 0.0f);
    idle.playing = false;
    idle.Step(0.1f);
    EXPECT_FLOAT_EQ(idle.zoom, 1.0f);
    Shake empty;
    empty.playing = true;
    empty.Step(0.1f);
    EXPECT_FALSE(empty.playing);
}

// The rope starts the shake and marks the door; the region's transform sways and zooms every frame, also in a
// frame without a cursor, the world matrix taking it in the same frame, and comes back to rest after 5.3 s.
TEST_F(CameraMotionSceneTest, TheRopeShakesAndZoomsTheRegionThenItRests)
{
    OpenClass([&] { EXPECT_FALSE(DoorMarked()); });
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B41_reg_1* region = Level();
    ASSERT_NE(region, nullptr);
    Frames(2);
    EXPECT_FALSE(region->GetShake().playing);
    EXPECT_FLOAT_EQ(region->m_matBase.m[0][0], 1.0f);

    // The wing's scripted show: the rope pulled (step 0), then a step a frame until the region rests; the checks of
    // the middle 2 s after the click.
    bool middleChecked = false;
    Solve(
        [&](size_t step)
        {
            if (step == 0)
            {
                EXPECT_EQ(ActionCount(SceneFile(), CLevel_e8B41_reg_1::kShakeAction), 1);
                EXPECT_TRUE(region->GetShake().playing);
                EXPECT_TRUE(DoorMarked()) << "the shake marks the door";
                return;
            }
            if (step != 40)
            {
                return;
            }
            middleChecked = true;
            ASSERT_TRUE(region->GetShake().playing);
            const float zoom = region->GetShake().zoom;
            EXPECT_GT(zoom, 1.2f);
            EXPECT_LT(zoom, 2.0f);
            EXPECT_FLOAT_EQ(region->m_matBase.m[0][0], zoom);
            EXPECT_FLOAT_EQ(region->m_matBase.m[2][2], zoom);
            EXPECT_FLOAT_EQ(region->m_matWorld.m[0][0], zoom) << "the world matrix follows in the same frame";
            const qorgame::Vec3f& offset = region->GetBob()->GetOffset();
            EXPECT_FLOAT_EQ(region->m_matBase.m[3][0], offset.x);
            EXPECT_FLOAT_EQ(region->m_matBase.m[3][2], offset.z);
            EXPECT_LE(std::fabs(offset.x), 1.0f + 1e-4f);
            EXPECT_LE(std::fabs(offset.z), 4.0f + 1e-4f);

            // A frame without a cursor still steps the shake and writes the transform.
            const float time = region->GetShake().time;
            region->UpdateScene(0.1f, nullptr);
            EXPECT_NEAR(region->GetShake().time, time + 0.1f, 1e-5f);
            EXPECT_FLOAT_EQ(region->m_matBase.m[0][0], region->GetShake().zoom);
            EXPECT_GT(region->m_matBase.m[0][0], zoom);
        });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(middleChecked);
    EXPECT_TRUE(Done());
    EXPECT_FALSE(region->GetShake().playing);
    EXPECT_FLOAT_EQ(region->m_matBase.m[0][0], 1.0f);
    EXPECT_FLOAT_EQ(region->m_matBase.m[3][0], 0.0f);
    EXPECT_FLOAT_EQ(region->m_matBase.m[3][2], 0.0f);

    // Nothing of the shake is saved: after a save and resume in the middle of one, the door stays marked and the
    // region opens at rest.
    Click(RecordPoint(SceneFile(), L"b41r1_rope_zone"));
    Advance(1.0f);
    SaveAndResume();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(DoorMarked());
    if (Top() == SceneFile())
    {
        CloseRegion();
    }
    if (Top() != Row().location)
    {
        Click(RecordPoint(Top(), L"TPO_demo_wing.xml"));
        WaitForScene(qortest::demoscene::kWing);
        OpenDoor(Row().location);
    }
    ASSERT_EQ(OpenRegion(Row().location, L"b41_reg1_zone"), SceneFile());
    region = Level();
    ASSERT_NE(region, nullptr);
    Frames(2);
    EXPECT_FALSE(region->GetShake().playing);
    EXPECT_FLOAT_EQ(region->m_matBase.m[0][0], 1.0f);
    ExpectNoErrors();
}

// The path: the origin, the nine footprints where the scene puts them, the origin; missing footprints and ones
// without a model are left out.
TEST_F(CameraPanSceneTest, ThePathRunsThroughTheScenesFootprints)
{
    OpenClass();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B20* scene = Level();
    ASSERT_NE(scene, nullptr);
    const auto& path = scene->GetPath();
    ASSERT_EQ(path.size(), 11u);
    EXPECT_FLOAT_EQ(*scene->GetPathPos()->m_end, 10.0f);
    for (const auto& end : {path.front(), path.back()})
    {
        EXPECT_TRUE(end.x == 0.0f && end.y == 0.0f && end.z == 0.0f) << "the path starts and ends at the origin";
    }
    EXPECT_FLOAT_EQ(path[1].x, -430.0f);
    EXPECT_FLOAT_EQ(path[1].z, -270.0f);
    EXPECT_FLOAT_EQ(path[9].x, 280.0f);
    EXPECT_FLOAT_EQ(path[9].z, 190.0f);

    const CROLuchi* first = scene->GetObject<CROLuchi>(L"a_sledi_01_2");
    ASSERT_NE(first, nullptr);
    CROLuchi bare;
    const auto shorter = CLevel_e8B20::MakeFootprintPath({nullptr, first, &bare, nullptr});
    ASSERT_EQ(shorter.size(), 3u);
    EXPECT_FLOAT_EQ(shorter[1].x, path[1].x);
    EXPECT_FLOAT_EQ(shorter[1].z, path[1].z);
    ExpectNoErrors();
}

// The spyglass starts the pan: the zoom reaches 1.7 in 0.5 s; the path value 4.5 puts the scene halfway between
// footprints 4 and 5; the zoom starts back in the frame the value first passes 9 and is home 0.5 s later with the
// pan; then the transform is the identity and the door stays marked over a save, the scene back at its start.
TEST_F(CameraPanSceneTest, TheSpyglassZoomsAndPansAlongTheFootprints)
{
    OpenClass();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B20* scene = Level();
    ASSERT_NE(scene, nullptr);
    EXPECT_FALSE(DoorMarked());

    // The hook's mode 16 does not start it.
    scene->OnAction(CLevel_e8B20::kPanAction, CLevel_e8B20::kIgnoredMode);
    EXPECT_FALSE(scene->IsRunning());

    // The wing's scripted show: the spyglass pressed and let go (step 0), then a step a frame until the pan is home.
    std::vector<qorgame::Vec3f> path;
    float elapsed = 0.0f;
    float lastValue = 0.0f;
    float before = 0.0f;
    bool checkedMiddle = false;
    bool returnSeen = false;
    float zoomFull = 0.0f;
    Solve(
        [&](size_t step)
        {
            if (step == 0)
            {
                ASSERT_TRUE(scene->IsRunning());
                EXPECT_TRUE(DoorMarked()) << "the pan marks the door";
                path = scene->GetPath();
                before = *scene->GetZoom()->m_current;
                return;
            }
            elapsed += kFrameSeconds;
            const float value = *scene->GetPathPos()->m_current;
            const float zoom = *scene->GetZoom()->m_current;
            if (elapsed > 0.5f + 1e-3f && elapsed < 4.0f)
            {
                EXPECT_FLOAT_EQ(zoom, 1.7f) << elapsed;
                zoomFull = zoom;
            }
            if (!checkedMiddle && value >= 4.5f - 1e-3f && scene->IsRunning())
            {
                checkedMiddle = true;
                const float w = 5.0f - value;
                const float x = (path[4].x - path[5].x) * w + path[5].x;
                EXPECT_NEAR(value, 4.5f, 0.02f);
                EXPECT_NEAR(scene->m_matBase.m[3][0], -x, 1e-2f);
                EXPECT_NEAR(scene->m_matBase.m[3][0], -(path[4].x + path[5].x) / 2.0f, 2.5f);
                EXPECT_FLOAT_EQ(scene->m_matBase.m[0][0], 1.7f);
                EXPECT_FLOAT_EQ(scene->m_matWorld.m[0][0], 1.7f);
            }
            if (!returnSeen && zoom < before)
            {
                returnSeen = true;
                EXPECT_GT(value, 9.0f) << "the zoom returns only past the ninth point";
                EXPECT_LE(lastValue, 9.0f) << "and in the first frame past it";
            }
            lastValue = value;
            before = zoom;
        });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(Done());
    EXPECT_EQ(zoomFull, 1.7f);
    EXPECT_TRUE(checkedMiddle);
    EXPECT_TRUE(returnSeen);
    EXPECT_FALSE(scene->IsRunning());
    EXPECT_NEAR(elapsed, 5.0f, 0.11f) << "zoom home and pan done together";
    EXPECT_TRUE(IsIdentity(scene->m_matBase));

    Click(RecordPoint(SceneFile(), L"TPO_demo_wing.xml"));
    WaitForScene(qortest::demoscene::kWing);
    SaveAndResume();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(DoorMarked());
    ExpectNoErrors();
}

// With fewer footprints the pan still takes 5 s: the path value's rate does not depend on the number of points.
// The value never passes 9 then, so the zoom returns only after the pan, in 0.5 s more.
TEST_F(CameraPanSceneTest, AShorterPathStillTakesFiveSeconds)
{
    OpenClass();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B20* scene = Level();
    ASSERT_NE(scene, nullptr);
    scene->UsePath({{0.0f, 0.0f, 0.0f}, {100.0f, 0.0f, 50.0f}, {-100.0f, 0.0f, 20.0f}, {0.0f, 0.0f, 0.0f}});
    EXPECT_FLOAT_EQ(*scene->GetPathPos()->m_end, 3.0f);
    RunAction(SceneFile(), CLevel_e8B20::kPanAction);
    ASSERT_TRUE(scene->IsRunning());
    float elapsed = 0.0f;
    float panEnded = -1.0f;
    while (scene->IsRunning() && elapsed < 10.0f)
    {
        Frame(kFrameSeconds);
        elapsed += kFrameSeconds;
        if (panEnded < 0.0f && !scene->GetPathPos()->m_forward)
        {
            panEnded = elapsed;
            EXPECT_FLOAT_EQ(*scene->GetPathPos()->m_current, 3.0f);
            EXPECT_LT(*scene->GetZoom()->m_current, 1.7f) << "the zoom starts back in the frame the pan ends";
            EXPECT_GT(*scene->GetZoom()->m_current, 1.6f);
        }
    }
    EXPECT_NEAR(panEnded, 5.0f, 0.11f);
    EXPECT_NEAR(elapsed, 5.5f, 0.11f);
    EXPECT_TRUE(IsIdentity(scene->m_matBase));
    ExpectNoErrors();
}
