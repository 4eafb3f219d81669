// Back 12 played headless through the wing's door in slot 55: entering marks the door; the start finds all fifteen
// totems with their floaters and effects; as the totems bob, every effect stays at its totem's bobbing model plus
// the offset of the start; a second visit takes the offsets afresh and keeps them; the mark survives a save and
// resume. Nothing may log an error.

#include <gtest/gtest.h>

#include <cmath>

#include "effects/ROPlavaet.h"
#include "objects/StaticObject3D.h"
#include "scenes/Level_e8B12.h"
#include "support/DemoClassTest.h"

namespace
{

class TotemsSceneTest : public qortest::DemoClassTest<CLevel_e8B12>
{
protected:
    CLevel_e8B12* Clearing() { return Level(); }
    // Every totem's effects at its bobbing model plus its offset, and the offset what the scene file gives: the
    // effects' place 85 above the totem's middle (totem n at x = -560 + 80 (n - 1), z = 40 + 90 sin (pi (n - 1) / 14))
    // less the bob's start (the totems' vertices stand in place, their models at the origin), within its amplitudes.
    void ExpectEffectsOnTotems(CLevel_e8B12* clearing)
    {
        ASSERT_EQ(clearing->GetTotems().size(), 15u);
        for (size_t i = 0; i < clearing->GetTotems().size(); ++i)
        {
            const CLevel_e8B12::STotem& totem = clearing->GetTotems()[i];
            const float x = -560.0f + 80.0f * static_cast<float>(i);
            const float z = std::round(40.0f + 90.0f * std::sin(3.14159265f * static_cast<float>(i) / 14.0f)) + 85.0f;
            ASSERT_NE(totem.floater, nullptr);
            ASSERT_NE(totem.floater->GetModel(), nullptr);
            ASSERT_NE(totem.magic1, nullptr);
            ASSERT_NE(totem.magic2, nullptr);
            EXPECT_NEAR(totem.offset.x, x, 3.01f);
            EXPECT_NEAR(totem.offset.z, z, 16.01f);
            const qorgame::Vec3f model = totem.floater->GetModel()->GetPosition3D();
            for (qorgame::CBaseGeometryObject* magic : {totem.magic1, totem.magic2})
            {
                const qorgame::Vec3f at = magic->GetPosition3D();
                EXPECT_FLOAT_EQ(at.x, model.x + totem.offset.x);
                EXPECT_FLOAT_EQ(at.z, model.z + totem.offset.z);
            }
        }
    }
};

} // namespace

TEST_F(TotemsSceneTest, EffectsFollowTheirBobbingTotems)
{
    OpenClass([&] { EXPECT_FALSE(DoorMarked()); });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(DoorMarked()) << "entering marks the door";
    CLevel_e8B12* clearing = Clearing();
    ASSERT_NE(clearing, nullptr);

    // The totems bob (the model of totem 1 moves), the effects go with them.
    const qorgame::Vec3f before = clearing->GetTotems().front().floater->GetModel()->GetPosition3D();
    // The wing's scripted show: the frames the totems bob.
    Solve();
    EXPECT_TRUE(Done());
    const qorgame::Vec3f after = clearing->GetTotems().front().floater->GetModel()->GetPosition3D();
    EXPECT_TRUE(before.x != after.x || before.z != after.z) << "the totem bobs";
    ExpectEffectsOnTotems(clearing);
    Frames(13);
    ExpectEffectsOnTotems(clearing);
    // The covered pass keeps them together as well: it follows first and then bobs the totems, so its effects stand
    // where the totems stood when it began.
    const CLevel_e8B12::STotem& first = clearing->GetTotems().front();
    const qorgame::Vec3f model = first.floater->GetModel()->GetPosition3D();
    EXPECT_EQ(clearing->UpdateWhileCovered(0.7f, g_pCurrentCursor), 0);
    const qorgame::Vec3f moved = first.floater->GetModel()->GetPosition3D();
    EXPECT_TRUE(moved.x != model.x || moved.z != model.z) << "the covered pass bobs the totems";
    EXPECT_FLOAT_EQ(first.magic2->GetPosition3D().x, model.x + first.offset.x);
    EXPECT_FLOAT_EQ(first.magic2->GetPosition3D().z, model.z + first.offset.z);
    Frames(1);
    ExpectEffectsOnTotems(clearing);

    // Out and in again: the offsets are taken afresh and hold.
    Click(RecordPoint(SceneFile(), L"TPO_demo_wing.xml"));
    WaitForScene(qortest::demoscene::kWing);
    OpenDoor(SceneFile());
    ASSERT_FALSE(HasFatalFailure());
    Frames(17);
    ExpectEffectsOnTotems(Clearing());

    SaveAndResume();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(DoorMarked());
    ExpectNoErrors();
}
