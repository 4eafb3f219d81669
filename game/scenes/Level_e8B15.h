#pragma once
// Back 15's location ("e8back_15.xml"): six figures ride on a floating water lily and bob with it. They follow the
// lily whenever the frame has a cursor: on top, under an open region, and while an episode transition covers the
// scene; while the scene is being left or entered (no cursor) they stay where they are. Nothing saved. Main thread
// only.

#include "scenes/FloatRidersLevel.h"

class CLevel_e8B15 : public CFloatRidersLevel
{
public:
    static constexpr const wchar_t* kLily = L"a_water_lily2_04";

    CLevel_e8B15() = default;
    ~CLevel_e8B15() override = default;

    // The riders follow the lily (with a cursor), then the scene's objects are updated.
    int32_t UpdateWhileCovered(float seconds, qorgame::CMouseCursor* cursor) override;

protected:
    void OnBackStart() override;
    void UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor) override;
};
