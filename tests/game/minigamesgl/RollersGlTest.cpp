// The rollers and rope of back 41 drawn on Mesa as the game draws it, inside the whole program: a rope strip whose
// six positions were rewritten through its vertex buffer's lock, drawn through the texture transform of stage 0
// with 3 repeats shifted by half a repeat; the board at the start with the rollers in the tray; and the board with
// every roller in its slot and the rope wound around them into the ring by the skip. Each is written as a PNG and
// probed.

#include <gtest/gtest.h>

#include <cmath>

#include "support/wing/RollersPlay.h"
#include "minigames/Level_e8B41_mg.h"
#include "minigames/RollerRope.h"
#include "objects/ObjectRenderSystem.h"
#include "render/BaseRenderSystem.h"
#include "support/DemoClassTest.h"
#include "support/DemoSceneGlFixture.h"

namespace
{

using qorgame::Vec3f;
using qortest::Near;
using qortest::Probe;
using qortest::ProbeRgb;

// The rope texture's light and dark bands, the big and the small rollers' faces and the board's ground.
constexpr uint32_t kRopeLight = 0xC8A060;
constexpr uint32_t kRopeDark = 0x8A6430;
constexpr uint32_t kBigRollerFace = 0x8A5A2A;
constexpr uint32_t kSmallRollerFace = 0x6C7A8A;

class RollersGlTest : public qortest::DemoClassTest<CLevel_e8B41_mg, qortest::DemoSceneGlTest>
{
protected:
    void OpenBoard()
    {
        OpenClass();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(Level(), nullptr);
        MoveTo(rollers::At(*this, Vec3f(0.0f, 0.0f, 330.0f)));
        Frames(4);
    }
    bool IsRope(const qortest::SAppFrame& frame, const Vec3f& at)
    {
        const qortest::SPixel pixel = Probe(frame, rollers::At(*this, at));
        return Near(pixel, ProbeRgb(kRopeLight), 40) || Near(pixel, ProbeRgb(kRopeDark), 40) ||
               Near(pixel, ProbeRgb(0xA07840), 40);
    }
};

} // namespace

TEST_F(RollersGlTest, AStripRewrittenThroughItsLockDrawsThreeRepeatsShiftedByHalfARepeat)
{
    OpenBoard();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B41_mg* board = Level();
    CRope rope;
    rope.SetStrip(CLevel_e8B41_mg::kModelFile, CLevel_e8B41_mg::kStripModel);
    rope.SetWorldMatrix(board->m_matWorld);
    // Along +x from (470, -300), right of the tray and below the slots, 147 units (three repeats of 49) long, 48 wide.
    CRopePoint point(Vec3f(470.0f, 0.0f, -300.0f), true, nullptr, rope);
    ASSERT_TRUE(point.HasStrip()) << "the strip's model and buffer";
    point.m_direction = Vec3f(147.0f, 0.0f, 0.0f);
    point.m_corners = {Vec3f(-24.0f, 0.0f, 147.0f), Vec3f(24.0f, 0.0f, 147.0f), Vec3f(-24.0f, 0.0f, 0.0f),
                       Vec3f(24.0f, 0.0f, 0.0f)};
    point.m_texRepeat = 3.0f;
    point.m_texOffset = 0.5f;
    point.UpdateMesh();
    // Drawn over the presented frame as the rope draws a segment.
    qorcore::CBaseRenderSystem* render = qorgame::GetObjectRenderSystem();
    ASSERT_NE(render, nullptr);
    render->SetEnableTransformTexture(0, true);
    qorgame::Mat4f texture = qorgame::IdentityMatrix();
    texture.m[0][0] = point.m_texRepeat;
    texture.m[2][0] = point.m_texOffset;
    ASSERT_TRUE(render->SetTransform(CRope::kTextureTransform, &texture));
    point.m_segment.Render();
    render->SetTransformIdentity(CRope::kTextureTransform);
    render->SetEnableTransformTexture(0, false);
    const qortest::SAppFrame frame = program->harness.ReadBack();
    EXPECT_TRUE(qortest::CAppHarness::WritePng(frame, "rollers-strip.png"));
    // u' = 3u + 0.5: the dark band (the texture's first quarter) starts 24.5 units into each repeat of 49, where it
    // would end without the offset.
    for (const float d : {30.0f, 79.0f, 128.0f})
    {
        EXPECT_TRUE(Near(Probe(frame, rollers::At(*this, Vec3f(470.0f + d, 0.0f, -300.0f))), ProbeRgb(kRopeDark), 40))
            << "dark at " << d;
    }
    for (const float d : {6.0f, 55.0f, 104.0f, 143.0f})
    {
        EXPECT_TRUE(Near(Probe(frame, rollers::At(*this, Vec3f(470.0f + d, 0.0f, -300.0f))), ProbeRgb(kRopeLight), 40))
            << "light at " << d;
    }
    // The shape: 48 wide across its run, nothing past its ends.
    EXPECT_TRUE(IsRope(frame, Vec3f(530.0f, 0.0f, -300.0f + 8.0f)));
    for (const Vec3f& off : {Vec3f(530.0f, 0.0f, -300.0f + 30.0f), Vec3f(530.0f, 0.0f, -300.0f - 30.0f),
                             Vec3f(460.0f, 0.0f, -300.0f), Vec3f(627.0f, 0.0f, -300.0f)})
    {
        EXPECT_FALSE(IsRope(frame, off)) << off.x << " " << off.z;
    }
    ExpectNoErrors();
}

TEST_F(RollersGlTest, TheBoardAtTheStartAndWoundIntoTheRingArePicturedAsTheGameDrawsThem)
{
    OpenBoard();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B41_mg* board = Level();
    const qortest::SAppFrame start = Picture("rollers-start.png");
    for (int32_t k = 0; k < CLevel_e8B41_mg::kRollers; ++k)
    {
        const Vec3f tray = rollers::TrayPlace(k);
        EXPECT_TRUE(Near(Probe(start, rollers::At(*this, Vec3f(tray.x + 20.0f, 0.0f, tray.z - 20.0f))),
                         ProbeRgb(k < 2 ? kBigRollerFace : kSmallRollerFace), 40))
            << "roller " << k + 1 << " in the tray";
    }
    // The rope rests on its reel: none on the board.
    EXPECT_FALSE(IsRope(start, Vec3f(300.0f, 0.0f, 42.0f)));

    // Wound as the skip winds it (the headless tests pull the same path by hand): every roller flown into its slot
    // and the rope settled around them, hooked.
    ASSERT_TRUE(RunAction(SceneFile(), L"a_skip"));
    ASSERT_TRUE(board->IsHooked());
    Frames(2);
    const qortest::SAppFrame wound = Picture("rollers-wound.png");
    for (int32_t s = 0; s < CLevel_e8B41_mg::kRollers; ++s)
    {
        const Vec3f at = CLevel_e8B41_mg::kSlotPositions[static_cast<size_t>(s)];
        EXPECT_TRUE(Near(Probe(wound, rollers::At(*this, Vec3f(at.x + 20.0f, 0.0f, at.z - 20.0f))),
                         ProbeRgb(s < 2 ? kBigRollerFace : kSmallRollerFace), 40))
            << "roller in slot " << s;
    }
    // The middle of every long rope segment away from the rollers shows rope.
    const std::vector<CRope::PointPtr>& points = board->GetRope().GetPoints();
    int32_t probed = 0;
    for (size_t i = 2; i < points.size(); ++i)
    {
        const Vec3f a = points[i - 1]->m_position;
        const Vec3f b = points[i]->m_position;
        const Vec3f mid((a.x + b.x) / 2.0f, 0.0f, (a.z + b.z) / 2.0f);
        bool clear = std::hypot(b.x - a.x, b.z - a.z) > 150.0f && std::fabs(mid.x) < 660.0f;
        for (const Vec3f& slot : CLevel_e8B41_mg::kSlotPositions)
        {
            clear = clear && std::hypot(mid.x - slot.x, mid.z - slot.z) > 110.0f;
        }
        if (clear)
        {
            ++probed;
            EXPECT_TRUE(IsRope(wound, mid)) << "segment " << i;
        }
    }
    EXPECT_GE(probed, 3);
    WaitForScene(qortest::demoscene::kWing);
    ExpectNoErrors();
}
