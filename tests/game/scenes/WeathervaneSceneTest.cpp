// Back 36's weathervane: the angle helpers and the glint as a table, then the location played headless through the
// wing's door in slot 58 (tests/support/DemoSceneFixture.h): calm swings from the start, the weather lever's plates
// (high wind: fast swings and running frames after a second; stop: the current swing ends at its wind target, then
// the calm list and the frames back on their first frame; low wind: slow swings with the frames held), a wind run
// in mode 16 changing nothing, the whirl on the leaf the wind carries, the door marked by the first wind, and after a
// save and resume the door still marked and the weathervane calm again. Nothing may log an error.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "effects/ROMoveSpline.h"
#include "effects/SimpleFrameAnim.h"
#include "particles/ParticleEffect.h"
#include "scenes/Level_e8B36.h"
#include "support/DemoClassTest.h"

namespace
{

constexpr float kDeg = CLevel_e8B36::kDegree;

class WeathervaneSceneTest : public qortest::DemoClassTest<CLevel_e8B36>
{
protected:
    CLevel_e8B36* Vane() { return Level(); }
    // Into back 36 through the weathervane's door.
    void EnterVane()
    {
        OpenClass();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(Vane(), nullptr);
    }
    void Plate(const wchar_t* zone) { Click(RecordPoint(SceneFile(), zone)); }
    static bool SameList(const std::vector<float>& a, const std::vector<float>& b) { return a == b; }
};

} // namespace

TEST(WeathervaneRules, AnglesNormaliseOnceTakeTheShortWayAndGlintWithTheTurn)
{
    struct SCase
    {
        float degrees;
        float normalised;
        float shortest;
        float glint;
    };
    for (const SCase& c : {SCase{0, 0, 0, 0}, SCase{310, 310, -50, 0.5f}, SCase{-10, 350, -10, 0.1f},
                           SCase{370, 10, -350 + 360, 0.1f}, SCase{200, 200, -160, 1.6f}, SCase{-200, 160, 160, 1.6f},
                           SCase{180, 180, 180, 1.8f}, SCase{355, 355, -5, 0.05f}})
    {
        EXPECT_NEAR(CLevel_e8B36::NormaliseAngle(c.degrees * kDeg), c.normalised * kDeg, 1e-4f) << c.degrees;
        EXPECT_NEAR(CLevel_e8B36::ShortestAngle(c.degrees * kDeg), c.shortest * kDeg, 1e-4f) << c.degrees;
        EXPECT_NEAR(CLevel_e8B36::GlintAt(c.degrees * kDeg, 0.5f, 310.0f * kDeg), c.glint, 1e-4f) << c.degrees;
    }
    // Normalising adds or takes one turn only.
    EXPECT_NEAR(CLevel_e8B36::NormaliseAngle(800.0f * kDeg), 440.0f * kDeg, 1e-4f);
    EXPECT_EQ(CLevel_e8B36::CalmAngles().size(), 10u);
    EXPECT_EQ(CLevel_e8B36::WindAngles().size(), 13u);
    EXPECT_NEAR(CLevel_e8B36::WindAngles()[5], 315.0f * kDeg, 1e-5f);
}

TEST_F(WeathervaneSceneTest, TheWindsSwingTheFiguresAndTheWhirlFollowsTheLeaf)
{
    EnterVane();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B36* vane = Vane();
    EXPECT_FALSE(DoorMarked());
    ASSERT_EQ(vane->GetFigures().size(), 2u);
    for (const CLevel_e8B36::SSwingFigure& figure : vane->GetFigures())
    {
        ASSERT_NE(figure.frames, nullptr);
        ASSERT_NE(figure.model, nullptr);
        EXPECT_FALSE(figure.playing);
        EXPECT_TRUE(SameList(figure.angles, CLevel_e8B36::CalmAngles()));
        EXPECT_EQ(figure.swingSpeed, CLevel_e8B36::kCalmSwings);
    }
    ASSERT_NE(vane->GetSpline(), nullptr);
    ASSERT_NE(vane->GetWhirl(), nullptr);

    // The calm: the figures swing towards the calm list's angles, glinting with their turn; the frames stand.
    Frames(15);
    const CLevel_e8B36::SSwingFigure& rooster = vane->GetFigures()[0];
    EXPECT_GT(rooster.index, 0) << "at 1.5 swings a second 0.75 s ends a swing";
    EXPECT_NEAR(rooster.glint, CLevel_e8B36::GlintAt(rooster.angle, 0.5f, 310.0f * kDeg), 1e-5f);
    EXPECT_EQ(rooster.frames->m_iCurrentFrame, 0);

    // The whirl stands on the leaf the wind carries.
    qorgame::CBaseGeometryObject* leaf = vane->GetSpline()->GetMoveObject(0);
    ASSERT_NE(leaf, nullptr);
    const qorgame::Vec3f leafBefore = leaf->GetPosition3D();
    Frames(10);
    const qorgame::Vec3f leafAt = leaf->GetPosition3D();
    const qorgame::Vec3f whirlAt = vane->GetWhirl()->GetPosition3D();
    EXPECT_GT(std::fabs(leafAt.x - leafBefore.x) + std::fabs(leafAt.z - leafBefore.z), 1.0f) << "the leaf flies";
    EXPECT_NEAR(whirlAt.x, leafAt.x, 1e-3f);
    EXPECT_NEAR(whirlAt.z, leafAt.z, 1e-3f);

    // High wind (the wing's scripted show): the wind list, the frames running, 7.5 swings a second and frames at 1.5
    // after a second.
    Solve();
    EXPECT_TRUE(DoorMarked()) << "the first wind marks the door";
    EXPECT_TRUE(Done());
    EXPECT_TRUE(rooster.playing);
    EXPECT_FALSE(vane->IsStopRequested());
    EXPECT_TRUE(SameList(rooster.angles, CLevel_e8B36::WindAngles()));
    Advance(1.0f);
    EXPECT_FLOAT_EQ(rooster.swingSpeed, CLevel_e8B36::kWindSwings);
    EXPECT_FLOAT_EQ(rooster.frameSpeed, CLevel_e8B36::kWindFrameSpeed);
    bool framesMoved = false;
    for (int i = 0; i < 20 && !framesMoved; ++i)
    {
        Frame(0.05f);
        framesMoved = rooster.frames->m_iCurrentFrame != 0;
    }
    EXPECT_TRUE(framesMoved) << "the tail flutters";

    // A wind run in mode 16 changes nothing.
    const CLevel_e8B36::SSwingFigure held = rooster;
    EXPECT_TRUE(vane->OnAction(CLevel_e8B36::kStopWind, 16));
    EXPECT_TRUE(vane->OnAction(CLevel_e8B36::kLowWind, 16));
    EXPECT_EQ(rooster.swingProgress, held.swingProgress);
    EXPECT_EQ(rooster.targetAngle, held.targetAngle);
    EXPECT_EQ(rooster.swingSpeedTo, held.swingSpeedTo);
    EXPECT_TRUE(SameList(rooster.angles, CLevel_e8B36::WindAngles()));
    EXPECT_FALSE(vane->IsStopRequested());

    // Stop during a fast swing (run as the lever's plate runs it): the swing starts again from where the figure
    // stands towards its wind target, ends there, and only then the calm list and the frames on their first frame.
    const int32_t index = rooster.index;
    ASSERT_TRUE(RunAction(SceneFile(), CLevel_e8B36::kStopWind));
    EXPECT_TRUE(vane->IsStopRequested());
    EXPECT_TRUE(rooster.playing);
    EXPECT_EQ(rooster.index, index);
    EXPECT_EQ(rooster.swingProgress, 0.0f);
    const float windTarget = rooster.targetAngle;
    EXPECT_NEAR(CLevel_e8B36::NormaliseAngle(windTarget), CLevel_e8B36::WindAngles()[static_cast<size_t>(index)],
                1e-4f);
    EXPECT_TRUE(SameList(rooster.angles, CLevel_e8B36::CalmAngles()));
    ASSERT_TRUE(RunUntil(20, [&] { return rooster.index != index; }));
    EXPECT_NEAR(rooster.angle, CLevel_e8B36::NormaliseAngle(windTarget), 1e-4f) << "the wind target reached";
    EXPECT_FALSE(rooster.playing);
    EXPECT_EQ(rooster.frames->m_iCurrentFrame, 0);
    EXPECT_NEAR(CLevel_e8B36::NormaliseAngle(rooster.targetAngle),
                CLevel_e8B36::CalmAngles()[static_cast<size_t>(rooster.index)], 1e-4f)
        << "then the calm list";
    RunUntil(20, [&] { return !vane->IsStopRequested(); });
    EXPECT_FALSE(vane->IsStopRequested()) << "both figures stopped";
    Advance(1.0f);
    EXPECT_FLOAT_EQ(rooster.swingSpeed, CLevel_e8B36::kCalmSwings);
    EXPECT_FLOAT_EQ(rooster.frameSpeed, 0.0f);

    // Low wind: slow swings on the wind list, the frames held on their first frame once their speed is 0.
    Plate(L"b36_wind_low");
    EXPECT_TRUE(rooster.playing);
    EXPECT_TRUE(SameList(rooster.angles, CLevel_e8B36::WindAngles()));
    Advance(1.5f);
    EXPECT_FLOAT_EQ(rooster.swingSpeed, CLevel_e8B36::kCalmSwings);
    EXPECT_EQ(rooster.frames->m_iCurrentFrame, 0);
    // The lever's calm plate stops them again.
    Plate(L"b36_wind_stop");
    RunUntil(40, [&] { return !rooster.playing; });
    EXPECT_FALSE(rooster.playing);
    EXPECT_TRUE(SameList(rooster.angles, CLevel_e8B36::CalmAngles()));

    // Saved and resumed: the door stays marked, the weathervane is calm again.
    SaveAndResume();
    WaitForScene(SceneFile());
    EXPECT_TRUE(DoorMarked());
    vane = Vane();
    ASSERT_NE(vane, nullptr);
    ASSERT_EQ(vane->GetFigures().size(), 2u);
    EXPECT_FALSE(vane->GetFigures()[0].playing);
    EXPECT_TRUE(SameList(vane->GetFigures()[0].angles, CLevel_e8B36::CalmAngles()));
    ExpectNoErrors();
}

TEST_F(WeathervaneSceneTest, AStopAfterALongWindNeverReadsPastTheCalmList)
{
    EnterVane();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B36* vane = Vane();
    // A high wind long enough to bring the index past the calm list's ten angles, then two stops in one frame.
    ASSERT_TRUE(RunAction(SceneFile(), CLevel_e8B36::kHighWind));
    ASSERT_TRUE(RunUntil(200, [&] { return vane->GetFigures()[0].index >= 11; }));
    ASSERT_TRUE(RunAction(SceneFile(), CLevel_e8B36::kStopWind));
    ASSERT_TRUE(RunAction(SceneFile(), CLevel_e8B36::kStopWind));
    const CLevel_e8B36::SSwingFigure& rooster = vane->GetFigures()[0];
    const float calm = CLevel_e8B36::CalmAngles()[static_cast<size_t>(rooster.index) % 10];
    EXPECT_NEAR(CLevel_e8B36::NormaliseAngle(rooster.targetAngle), calm, 1e-4f);
    RunUntil(40, [&] { return !vane->IsStopRequested(); });
    EXPECT_FALSE(rooster.playing);
    EXPECT_LT(rooster.index, 10);
    ExpectNoErrors();
}
