#pragma once
// Back 42's location ("e8back_42.xml"): a crystal lies on a floating foam net. The scene's start takes the
// crystal's offset from the net, as back 15 does for its riders, and puts it there once; no frame step follows, so
// the crystal stays where that start put it while the net bobs. Nothing saved. Main thread only.

#include "scenes/FloatRidersLevel.h"

class CLevel_e8B42 : public CFloatRidersLevel
{
public:
    static constexpr const wchar_t* kNet = L"a_pena_setka";
    static constexpr const wchar_t* kCrystal = L"s_kristal";

    CLevel_e8B42() = default;
    ~CLevel_e8B42() override = default;

protected:
    void OnBackStart() override;
};
