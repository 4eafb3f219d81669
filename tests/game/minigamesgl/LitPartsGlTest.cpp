// The lit parts of back 19 drawn on Mesa as the game draws them, inside the whole program: the plate with every part
// dark once the item is used, and the pattern glowing after its parts were clicked, each written as a PNG and probed.

#include <gtest/gtest.h>

#include "minigames/Level_e8B19_mg.h"
#include "support/DemoSceneGlFixture.h"

namespace
{

using qortest::Near;
using qortest::Probe;
using qortest::ProbeRgb;

const wchar_t* const kLitPartsScene = L"e8back_19_mg.xml";
// The pictures' colours: the plate's inner field and a part's bright core.
constexpr uint32_t kPlateField = 0x2A2620;
constexpr uint32_t kPartCore = 0xFFF4C0;

class LitPartsGlTest : public qortest::DemoSceneGlTest
{
protected:
    CLevel_e8B19_mg* Parts() { return dynamic_cast<CLevel_e8B19_mg*>(Scene(kLitPartsScene)); }
    Point PartPoint(int32_t part) { return ScenePoint(kLitPartsScene, Parts()->GetPart(part).m_vPos); }
};

} // namespace

TEST_F(LitPartsGlTest, TheDarkPartsAndTheGlowingPatternArePicturedAsTheGameDrawsThem)
{
    EnterWing();
    ASSERT_FALSE(HasFatalFailure());
    OpenDoor(kLitPartsScene);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(Parts(), nullptr);
    RunAction(kLitPartsScene, L"del_push_e8b19chastmg_e8b19_mg");
    Frames(4);
    // s_chastmg_2 (of the pattern) and s_chastmg_1 (not of it) are dark on the plate at the start.
    const qortest::SAppFrame start = Picture("lit-parts-start.png");
    EXPECT_TRUE(Near(Probe(start, PartPoint(1)), ProbeRgb(kPlateField), 16)) << "part 2 dark";
    EXPECT_TRUE(Near(Probe(start, PartPoint(0)), ProbeRgb(kPlateField), 16)) << "part 1 dark";

    for (int32_t part : SLitPartsBoard::kPattern)
    {
        Click(PartPoint(part));
        ASSERT_FALSE(HasFatalFailure());
    }
    ASSERT_TRUE(Parts()->IsFinished()) << "the pattern did not win";
    const qortest::SAppFrame solved = Picture("lit-parts-solved.png");
    EXPECT_TRUE(Near(Probe(solved, PartPoint(1)), ProbeRgb(kPartCore), 24)) << "part 2 glows";
    EXPECT_TRUE(Near(Probe(solved, PartPoint(0)), ProbeRgb(kPlateField), 16)) << "part 1 stays dark";
    ExpectNoErrors();
}
