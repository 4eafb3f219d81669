// Backs 15 and 42 played headless through the wing's doors in slots 56 and 57 (tests/support/DemoSceneFixture.h).
// Back 15: the six figures ride on the bobbing water lily at chosen bob times, whichever of the episode's updates
// gives the scene a cursor (on top, under a region, during a covered transition), and stand still in the updates
// without one; a lily the scene lacks moves nobody. Back 42: the crystal keeps the place the file gives it while the
// foam net bobs. Each entry marks its door; after a save and resume the doors stay marked and the scenes start
// afresh. Nothing may log an error.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "effects/ROPlavaet.h"
#include "objects/MouseCursor.h"
#include "objects/StaticObject3D.h"
#include "scenes/Level_e8B15.h"
#include "scenes/Level_e8B42.h"
#include "support/DemoClassTest.h"

namespace
{

// Back 15 (the lily) or back 42 (the net) under test.
template <class TLevel> class FloatRidersTest : public qortest::DemoClassTest<TLevel>
{
protected:
    // The row's way in, the door's mark checked unshown in the wing before it and shown after it.
    void OpenMarkingTheDoor()
    {
        this->OpenClass([&] { EXPECT_FALSE(this->DoorMarked()) << "marked before the entry"; });
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        EXPECT_TRUE(this->DoorMarked()) << "the entry marks the door";
    }
    // Where the floating model stands for the chosen bob times (phases set to 0): its base plus the bob.
    static qorgame::Vec3f BobbedAt(CROPlavaet& floating, float timeX, float timeZ)
    {
        const qorgame::Vec3f base = floating.GetPosition3D();
        return {base.x + floating.m_fAmplitudaX * std::sin(timeX), base.y,
                base.z + floating.m_fAmplitudaZ * std::sin(timeZ)};
    }
    static void ExpectOn(const CFloatRidersLevel::SRider& rider, const qorgame::Vec3f& at, const char* what)
    {
        const qorgame::Vec3f expected(at.x + rider.offset.x, at.y + rider.offset.y, at.z + rider.offset.z);
        const qorgame::Vec3f now = rider.object->GetPosition3D();
        EXPECT_NEAR(now.x, expected.x, 1e-3f) << what;
        EXPECT_NEAR(now.y, expected.y, 1e-3f) << what;
        EXPECT_NEAR(now.z, expected.z, 1e-3f) << what;
    }
    static bool SamePlace(const qorgame::Vec3f& a, const qorgame::Vec3f& b)
    {
        return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f && std::fabs(a.z - b.z) < 1e-4f;
    }
};

using FloatRidersSceneTest = FloatRidersTest<CLevel_e8B15>;
using FloatRidersNetSceneTest = FloatRidersTest<CLevel_e8B42>;

} // namespace

TEST_F(FloatRidersSceneTest, TheRidersFollowTheLilyWheneverTheSceneHasACursor)
{
    OpenMarkingTheDoor();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B15* level = Level();
    ASSERT_NE(level, nullptr);
    CROPlavaet* lily = level->GetFloat();
    ASSERT_NE(lily, nullptr);
    ASSERT_NE(lily->GetModel(), nullptr);
    ASSERT_EQ(level->GetRiders().size(), 6u);
    std::vector<qorgame::Vec3f> starts;
    for (const CFloatRidersLevel::SRider& rider : level->GetRiders())
    {
        ASSERT_NE(rider.object, nullptr);
        EXPECT_FALSE(rider.object->GetRender2D());
        starts.push_back(rider.startPos);
    }
    // The bob the riders rely on runs at the device level the game starts on.
    EXPECT_TRUE(lily->IsUpdateForPriority());
    const qorgame::Vec3f before = level->GetRiders()[0].object->GetPosition3D();
    // The wing's scripted show: the frames the lily bobs them.
    Solve();
    EXPECT_FALSE(SamePlace(level->GetRiders()[0].object->GetPosition3D(), before)) << "the lily bobs them";
    EXPECT_TRUE(Done());

    // Chosen bob times, each given by one of the episode's updates that carries a cursor: the frame on top, the
    // update of a location under an open region, the update during a covered transition.
    lily->m_fPhaseX = lily->m_fPhaseZ = 0.0f;
    constexpr float kHalfPi = 1.5707963f;
    struct SCase
    {
        float timeX;
        float timeZ;
        int update; // 0 on top, 1 under a region, 2 covered
    };
    for (const SCase& c : {SCase{kHalfPi, 0.0f, 0}, SCase{3.0f * kHalfPi, kHalfPi, 1}, SCase{0.5f, 3.0f * kHalfPi, 2}})
    {
        lily->m_fTimeX = c.timeX;
        lily->m_fTimeZ = c.timeZ;
        switch (c.update)
        {
            case 0:
                Frame(0.0f);
                break;
            case 1:
                level->UpdateUnderlying(0.0f, cursor.get(), true);
                break;
            default:
                lily->Update(0.0f, nullptr);
                EXPECT_EQ(level->UpdateWhileCovered(0.0f, cursor.get()), 0);
                break;
        }
        const qorgame::Vec3f at = BobbedAt(*lily, c.timeX, c.timeZ);
        const std::string what = "update " + std::to_string(c.update);
        for (const CFloatRidersLevel::SRider& rider : level->GetRiders())
        {
            ExpectOn(rider, at, what.c_str());
        }
    }

    // Without a cursor (the scene being left or entered) the lily bobs on and the riders stay where they are.
    const qorgame::Vec3f still = level->GetRiders()[3].object->GetPosition3D();
    const qorgame::Vec3f lilyBefore = lily->GetModel()->GetPosition3D();
    level->UpdateInactive(0.3f, cursor.get());
    EXPECT_EQ(level->UpdateWhileCovered(0.3f, nullptr), 0);
    EXPECT_FALSE(SamePlace(lily->GetModel()->GetPosition3D(), lilyBefore)) << "the lily bobbed";
    EXPECT_TRUE(SamePlace(level->GetRiders()[3].object->GetPosition3D(), still));

    // Saved and resumed on the pond: the door stays marked, the riders start afresh from the places the file gives
    // them and ride on.
    SaveAndResume();
    WaitForScene(SceneFile());
    EXPECT_TRUE(DoorMarked());
    level = Level();
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->GetRiders().size(), 6u);
    for (size_t i = 0; i < starts.size(); ++i)
    {
        const CFloatRidersLevel::SRider& rider = level->GetRiders()[i];
        ASSERT_NE(rider.object, nullptr);
        EXPECT_TRUE(SamePlace(rider.startPos, starts[i])) << "rider " << i;
        ExpectOn(rider, level->GetFloat()->GetModel()->GetPosition3D(), "resumed");
    }
    ExpectNoErrors();
}

TEST_F(FloatRidersSceneTest, WithoutTheLilyNobodyMoves)
{
    OpenClass();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B15* level = Level();
    ASSERT_NE(level, nullptr);
    // The scene started again as if its file lacked the lily.
    level->m_mapModels.erase(CLevel_e8B15::kLily);
    ASSERT_TRUE(RunAction(SceneFile(), L"a_back_start"));
    EXPECT_EQ(level->GetFloat(), nullptr);
    ASSERT_EQ(level->GetRiders().size(), 6u);
    std::vector<qorgame::Vec3f> before;
    for (const CFloatRidersLevel::SRider& rider : level->GetRiders())
    {
        ASSERT_NE(rider.object, nullptr);
        EXPECT_EQ(rider.offset.x, 0.0f);
        EXPECT_EQ(rider.offset.z, 0.0f);
        before.push_back(rider.object->GetPosition3D());
    }
    Frames(10);
    EXPECT_EQ(level->UpdateWhileCovered(0.1f, cursor.get()), 0);
    for (size_t i = 0; i < before.size(); ++i)
    {
        EXPECT_TRUE(SamePlace(level->GetRiders()[i].object->GetPosition3D(), before[i])) << "rider " << i;
    }
    ExpectNoErrors();
}

TEST_F(FloatRidersNetSceneTest, TheCrystalStaysWhereItLiesWhileTheNetBobs)
{
    OpenMarkingTheDoor();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B42* level = Level();
    ASSERT_NE(level, nullptr);
    ASSERT_NE(level->GetFloat(), nullptr);
    ASSERT_NE(level->GetFloat()->GetModel(), nullptr);
    EXPECT_TRUE(level->GetFloat()->IsUpdateForPriority());
    ASSERT_EQ(level->GetRiders().size(), 1u);
    const CFloatRidersLevel::SRider& crystal = level->GetRiders()[0];
    ASSERT_NE(crystal.object, nullptr);
    EXPECT_FALSE(crystal.object->GetRender2D());
    // The offset is the crystal's place less the net's at the start, and applying it once moves nothing.
    EXPECT_TRUE(SamePlace(crystal.currentPos, crystal.startPos));
    EXPECT_TRUE(SamePlace(crystal.object->GetPosition3D(), crystal.startPos));

    const qorgame::Vec3f net = level->GetFloat()->GetModel()->GetPosition3D();
    // The wing's scripted show: the frames the net bobs, the crystal checked at each.
    Solve([&](size_t)
          { EXPECT_TRUE(SamePlace(crystal.object->GetPosition3D(), crystal.startPos)) << "the crystal stays"; });
    EXPECT_TRUE(Done());
    EXPECT_FALSE(SamePlace(level->GetFloat()->GetModel()->GetPosition3D(), net)) << "the net bobs";
    EXPECT_TRUE(SamePlace(crystal.object->GetPosition3D(), crystal.startPos)) << "the crystal stays";

    SaveAndResume();
    WaitForScene(SceneFile());
    EXPECT_TRUE(DoorMarked());
    ExpectNoErrors();
}
