#pragma once
// Region 2 of back 36 ("e8back_36_reg_2.xml"): the arrow switches with the disc "s_kryg_mebel", solved with it at
// 120 degrees (or 0).

#include "scenes/ArrowSwitchRegion.h"

class CLevel_e8B36_reg_2 : public CArrowSwitchRegion
{
public:
    static const SArrowSwitchRow kRow;
    CLevel_e8B36_reg_2() : CArrowSwitchRegion(kRow) {}
};
