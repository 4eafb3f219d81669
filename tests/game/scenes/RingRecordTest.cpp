// The ring record of back 10's region 8: a fresh array of three stands every ring on its first stand, not held,
// with no pieces; a ring given shadow pieces frees their list with it (the sanitizer's leak check sees it).

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <new>
#include <type_traits>

#include "scenes/Level_e8B10_reg_8_Ring.h"

TEST(RingRecord, ThreeFreshRingsStandOnTheirFirstStandNotHeldWithNoPieces)
{
    static_assert(std::is_same_v<decltype(SLevel_e8B10_reg_8_Ring::step), int32_t>);
    static_assert(std::is_same_v<decltype(SLevel_e8B10_reg_8_Ring::fraction), float>);
    static_assert(std::is_same_v<decltype(SLevel_e8B10_reg_8_Ring::grabAngle), float>);
    static_assert(std::is_same_v<decltype(SLevel_e8B10_reg_8_Ring::held), bool>);

    // Built where the storage held garbage, as a scene member would be: every field still starts at its default.
    alignas(Level_e8B10_reg_8_Rings) unsigned char storage[sizeof(Level_e8B10_reg_8_Rings)];
    std::fill(std::begin(storage), std::end(storage), static_cast<unsigned char>(0xA5));
    auto* rings = new (storage) Level_e8B10_reg_8_Rings;
    ASSERT_EQ(rings->size(), 3u);
    for (const SLevel_e8B10_reg_8_Ring& ring : *rings)
    {
        EXPECT_EQ(ring.step, 0);
        EXPECT_EQ(ring.fraction, 0.0f);
        EXPECT_EQ(ring.grabAngle, 0.0f);
        EXPECT_FALSE(ring.held);
        EXPECT_EQ(ring.model, nullptr);
        EXPECT_TRUE(ring.shadows.empty());
        EXPECT_EQ(ring.clickTriangle, nullptr);
    }
    (*rings)[1].shadows.assign(4, nullptr);
    rings->~Level_e8B10_reg_8_Rings();
}
