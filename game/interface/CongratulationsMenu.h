#pragma once
// The congratulation pop-up ("CongratulationsWindow"), opened by the slide-in notices of the magic machine and of
// the title book. Its texts are of the group "k_mm_bonus" unless the caller gives groups of its own. Main thread
// only.

#include "interface/InfoPopupWindow.h"

namespace qorgame
{

class CCongratulationsMenu : public CInfoPopupWindow
{
public:
    static constexpr const wchar_t* kWindowName = L"CongratulationsWindow";
    static constexpr const wchar_t* kDefaultGroup = L"k_mm_bonus";

    CCongratulationsMenu() : CInfoPopupWindow(kWindowName, kDefaultGroup) {}
    ~CCongratulationsMenu() override = default;
};

} // namespace qorgame
