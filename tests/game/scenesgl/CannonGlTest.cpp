// The cannon of region 9 of back 20 drawn on Mesa as the game draws it, inside the whole program, over its yard: the
// start (the first parts lying, the cannon's own part not yet shown, empty sockets) and the assembled cannon just
// before the region closes, each written as a PNG and probed.

#include <gtest/gtest.h>

#include "saves/InfoPlayer.h"
#include "scenes/Level_e8B20_reg_9.h"
#include "support/DemoClassTest.h"
#include "support/DemoSceneGlFixture.h"

namespace
{

using qortest::Near;
using qortest::Probe;
using qortest::ProbeRgb;

const wchar_t* const kCannonGlYard = L"e8back_20.xml";
// The plates of parts 4 and 13, an empty socket and the cable in the pictures.
constexpr uint32_t kPartFourPlate = 0xA05028;
constexpr uint32_t kPartThirteenPlate = 0x5A3C22;
constexpr uint32_t kEmptySocket = 0x1E1A14;
constexpr uint32_t kCable = 0xB8BEC8;

class CannonGlTest : public qortest::DemoClassTest<CLevel_e8B20_reg_9, qortest::DemoSceneGlTest>
{
protected:
    CLevel_e8B20_reg_9* Cannon() { return Level(); }
    // A point on a model's plate, off its number: near its left edge.
    Point PlateOf(qorgame::CStaticObject3D* model)
    {
        qorgame::Vec3f at = model->GetPosition3D();
        at.x -= 22.0f;
        return ScenePoint(SceneFile(), at);
    }
    Point Centre(qorgame::CStaticObject3D* model) { return ScenePoint(SceneFile(), model->GetPosition3D()); }
};

} // namespace

TEST_F(CannonGlTest, StartAndAssembledCannonArePicturedAsTheGameDrawsThem)
{
    OpenClass();
    ASSERT_FALSE(HasFatalFailure());
    // No information pop-up over the pictures when the first collection item comes.
    qorgame::GetCurrentPlayer().Difficulty.Tutor = false;
    CLevel_e8B20_reg_9* cannon = Cannon();
    ASSERT_NE(cannon, nullptr);
    Advance(0.5f);
    ASSERT_TRUE(cannon->IsActive());
    MoveTo(ScenePoint(SceneFile(), {400.0f, 0.0f, 230.0f}));
    Frames(4);
    const qortest::SAppFrame start = Picture("cannon-start.png");
    EXPECT_TRUE(Near(Probe(start, PlateOf(cannon->FindPart(4)->lyingModel)), ProbeRgb(kPartFourPlate), 30))
        << "part 4 lies on its place";
    EXPECT_TRUE(Near(Probe(start, PlateOf(cannon->FindPart(4)->placedModel)), ProbeRgb(kEmptySocket), 30))
        << "its socket is empty";
    EXPECT_FALSE(Near(Probe(start, PlateOf(cannon->FindPart(3)->lyingModel)), ProbeRgb(0x6E7278), 30))
        << "the cannon's own part is not shown yet";
    // Every lying part's number and every empty socket's stand out of their plates (part 7's light numeral on its
    // gold plate read at about 2).
    for (int32_t id = 1; id <= CLevel_e8B20_reg_9::kPartCount; ++id)
    {
        if (id != 3)
        {
            EXPECT_GE(qortest::ContrastAround(start, Centre(cannon->FindPart(id)->lyingModel), 7), 3.0)
                << "part " << id << "'s number is hard to read";
        }
        EXPECT_GE(qortest::ContrastAround(start, Centre(cannon->FindPart(id)->placedModel), 4), 3.0)
            << "socket " << id << "'s number is hard to read";
    }

    // Every part placed in the order of play; the picture before the region closes.
    for (int32_t id : {13, 14, 11, 12, 4, 2, 1, 8, 7, 5, 6, 3, 9, 10})
    {
        CLevel_e8B20_reg_9::SPart* part = cannon->FindPart(id);
        ASSERT_EQ(part->state, CLevel_e8B20_reg_9::kAvailable) << id;
        part->StartMove(true);
        part->Update(100.0f);
    }
    ASSERT_FALSE(cannon->IsActive()) << "won";
    Frames(2);
    const qortest::SAppFrame solved = Picture("cannon-assembled.png");
    EXPECT_TRUE(Near(Probe(solved, PlateOf(cannon->FindPart(4)->placedModel)), ProbeRgb(kPartFourPlate), 30))
        << "part 4 on the cannon";
    EXPECT_TRUE(Near(Probe(solved, PlateOf(cannon->FindPart(13)->placedModel)), ProbeRgb(kPartThirteenPlate), 30))
        << "a wheel on the cannon";
    EXPECT_TRUE(Near(Probe(solved, ScenePoint(SceneFile(), {0.0f, 0.0f, 205.0f})), ProbeRgb(kCable), 30))
        << "the cable stretched";
    EXPECT_FALSE(Near(Probe(solved, PlateOf(cannon->FindPart(4)->lyingModel)), ProbeRgb(kPartFourPlate), 30))
        << "nothing lies on part 4's lying place";
    RunUntil(80, [&] { return Top() == kCannonGlYard; });
    EXPECT_EQ(Top(), kCannonGlYard);
    ExpectNoErrors();
}
