#pragma once
// The information pop-up ("BeyondWindow"), opened by the slide-in notices, for example when a ghost object is
// found. Its texts are of the group "k_ghost_window" unless the caller gives groups of its own. Main thread only.

#include "interface/InfoPopupWindow.h"

namespace qorgame
{

class CBeyondMenu : public CInfoPopupWindow
{
public:
    static constexpr const wchar_t* kWindowName = L"BeyondWindow";
    static constexpr const wchar_t* kDefaultGroup = L"k_ghost_window";

    CBeyondMenu() : CInfoPopupWindow(kWindowName, kDefaultGroup) {}
    ~CBeyondMenu() override = default;
};

} // namespace qorgame
