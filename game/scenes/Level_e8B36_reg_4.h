#pragma once
// Region 4 of back 36 ("e8back_36_reg_4.xml"): the arrow switches with the disc "s_kryg", solved with it at 240
// degrees (or 0).

#include "scenes/ArrowSwitchRegion.h"

class CLevel_e8B36_reg_4 : public CArrowSwitchRegion
{
public:
    static const SArrowSwitchRow kRow;
    CLevel_e8B36_reg_4() : CArrowSwitchRegion(kRow) {}
};
