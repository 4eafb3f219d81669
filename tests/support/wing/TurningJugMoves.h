#pragma once
// The turning jug of back 26's hidden-object region 2 played as a player plays it: a piece clicked where it is
// drawn, the jug dragged round by its text, and the panel's hint that turns the next piece to the front. Shared by
// the wing's solve and the jug's tests.

#include <cstdint>

#include "scenes/Level_e8B26_hog_reg_2.h"
#include "support/DemoSceneFixture.h"

namespace turningjug
{

inline const wchar_t* const kLocation = L"e8back_26_hog.xml";
inline const wchar_t* const kRegion = L"e8back_26_hog_reg_2.xml";
inline const wchar_t* const kZone = L"b26hog_reg2_zone";
// The horseshoe's two pieces that lie in the location, in plain sight.
inline const wchar_t* const kLocationPieces[] = {L"e8h26podkova_01", L"e8h26podkova_02"};

inline CLevel_e8B26_hog_reg_2* Jug()
{
    return dynamic_cast<CLevel_e8B26_hog_reg_2*>(qortest::CDemoSceneDriver::Scene(kRegion));
}

inline qortest::CDemoSceneDriver::Point PiecePoint(qortest::CDemoSceneDriver& driver, int32_t piece)
{
    return driver.RecordPoint(kRegion, CLevel_e8B26_hog_reg_2::kPieceTriangles[static_cast<size_t>(piece)]);
}

inline int32_t Found(int32_t piece)
{
    return qortest::CDemoSceneDriver::Value(L"find", CLevel_e8B26_hog_reg_2::kFoundValues[static_cast<size_t>(piece)]);
}

// The hint the panel asks for, then frames until its turn has ended.
inline int32_t Hint(qortest::CDemoSceneDriver& driver, int32_t flags = 0)
{
    const int32_t answer = Jug()->ProcessHint(flags);
    driver.RunUntil(40, [] { return !Jug()->GetTurn().IsTurning(); });
    return answer;
}

} // namespace turningjug
