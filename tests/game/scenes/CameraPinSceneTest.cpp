// Region 1 of back 18 played headless through the wing's door in slot 50 (tests/support/DemoSceneFixture.h): the
// spyglass pins the window frame "s_alfa" and moves the camera to the far tower and back; while the move runs the
// frame keeps the world matrix it had and the rest of the region follows the camera; the end of the move lets the
// frame follow again and marks the door, which a save keeps. A new start does not clear a pin.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "objects/BaseGeometryObject.h"
#include "scene/BackObject.h"
#include "scenes/Level_e8B18_reg_1.h"
#include "support/DemoClassTest.h"

namespace
{

const wchar_t* const kGallery = L"e8back_18.xml";

class CameraPinSceneTest : public qortest::DemoClassTest<CLevel_e8B18_reg_1>
{
protected:
    CLevel_e8B18_reg_1* Window() { return Level(); }
    // The translation and the x scale of the record's model's world matrix.
    static qorgame::Vec3f Placed(const SBackObject& record)
    {
        auto* model = dynamic_cast<qorgame::CBaseGeometryObject*>(record.m_pModel);
        EXPECT_NE(model, nullptr);
        if (model == nullptr)
        {
            return {};
        }
        const qorgame::Mat4f m = model->GetWorldMatrix3D();
        return {m.m[3][0], m.m[3][2], m.m[0][0]};
    }
    SBackObject& Record(const wchar_t* name)
    {
        return Window()->m_arObjects[static_cast<size_t>(RecordIndex(SceneFile(), name))];
    }
    static float Distance(const qorgame::Vec3f& a, const qorgame::Vec3f& b)
    {
        return std::fabs(a.x - b.x) + std::fabs(a.y - b.y) + std::fabs(a.z - b.z);
    }
};

} // namespace

TEST_F(CameraPinSceneTest, TheFrameStaysWhileTheCameraMoves)
{
    // The gallery's door and its window, the wing's row's way.
    OpenClass();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Top(), SceneFile());
    EXPECT_NE(Scene(kGallery), nullptr);
    CLevel_e8B18_reg_1* window = Window();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->PinnedRecord(), &Record(L"s_alfa"));
    EXPECT_EQ(window->PinnedRecord()->m_iKeepMatrix, 0);
    const qorgame::Vec3f frameBefore = Placed(Record(L"s_alfa"));
    const qorgame::Vec3f towerBefore = Placed(Record(L"b18r1_tower"));

    // The wing's scripted solve: the spyglass clicked, the flight watched frame by frame.
    Solve(
        [&](size_t)
        {
            EXPECT_EQ(window->PinnedRecord()->m_iKeepMatrix, 1) << "the move's start pins the frame";
            // Halfway into the move the tower has come nearer and grown; the frame has not moved.
            float moved = 0.0f;
            for (int i = 0; i < 200 && window->PinnedRecord()->m_iKeepMatrix == 1; ++i)
            {
                Frames(1);
                moved = std::max(moved, Distance(Placed(Record(L"b18r1_tower")), towerBefore));
                ASSERT_LT(Distance(Placed(Record(L"s_alfa")), frameBefore), 1e-3f) << "frame " << i;
            }
            EXPECT_GT(moved, 50.0f) << "the camera moved the region";
        });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(window->PinnedRecord()->m_iKeepMatrix, 0) << "the move's end frees the frame";
    EXPECT_TRUE(DoorMarked());
    EXPECT_TRUE(Done());

    // The pin outlives a new start of the region; the move's end clears it.
    EXPECT_TRUE(RunAction(SceneFile(), CLevel_e8B18_reg_1::kStartAction));
    EXPECT_TRUE(RunAction(SceneFile(), L"a_back_start"));
    EXPECT_EQ(window->PinnedRecord()->m_iKeepMatrix, 1);
    EXPECT_TRUE(RunUntil(200, [&] { return window->PinnedRecord()->m_iKeepMatrix == 0; }));
    Frames(CDemoSceneDriver::kClickGap);

    CloseRegion();
    ASSERT_FALSE(HasFatalFailure());
    SaveAndResume();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(DoorMarked());
    ExpectNoErrors();
}
