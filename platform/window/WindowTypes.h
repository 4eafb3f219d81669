#pragma once
// The vocabulary of the window layer: window handles, the message record handed to window procedures, and the
// numeric codes (messages, styles, placement and show commands) that the engine, the game and their data use.
// The values are the ones the game's logic was written against; the names are ours.

#include <cstdint>
#include <string>

namespace qorplatform
{

// A window as an opaque value; None is "no window".
enum class WindowHandle : uintptr_t
{
    None = 0
};

// Message codes.
constexpr uint32_t kMsgNull = 0x0000;
constexpr uint32_t kMsgDestroy = 0x0002;
constexpr uint32_t kMsgMove = 0x0003;
constexpr uint32_t kMsgSize = 0x0005;
constexpr uint32_t kMsgActivate = 0x0006;
constexpr uint32_t kMsgSetFocus = 0x0007;
constexpr uint32_t kMsgKillFocus = 0x0008;
constexpr uint32_t kMsgPaint = 0x000F;
constexpr uint32_t kMsgClose = 0x0010;
// The session asks the program to end (the terminate or interrupt signal): no question may wait for an answer.
constexpr uint32_t kMsgEndSession = 0x0016;
constexpr uint32_t kMsgActivateApp = 0x001C;
constexpr uint32_t kMsgDisplayChange = 0x007E; // `width` and `height`: the new desktop size
constexpr uint32_t kMsgNcPaint = 0x0085;
constexpr uint32_t kMsgNcLButtonDown = 0x00A1; // `param`: the kHit* part of the frame
constexpr uint32_t kMsgNcLButtonUp = 0x00A2;
constexpr uint32_t kMsgNcRButtonUp = 0x00A5;
constexpr uint32_t kMsgNcMButtonUp = 0x00A8;
constexpr uint32_t kMsgKeyDown = 0x0100;
constexpr uint32_t kMsgKeyUp = 0x0101;
constexpr uint32_t kMsgChar = 0x0102;
constexpr uint32_t kMsgSysKeyDown = 0x0104;
constexpr uint32_t kMsgSysKeyUp = 0x0105;
constexpr uint32_t kMsgSysChar = 0x0106;
constexpr uint32_t kMsgSysCommand = 0x0112;
constexpr uint32_t kMsgMouseMove = 0x0200;
constexpr uint32_t kMsgLButtonDown = 0x0201;
constexpr uint32_t kMsgLButtonUp = 0x0202;
constexpr uint32_t kMsgRButtonDown = 0x0204;
constexpr uint32_t kMsgRButtonUp = 0x0205;
constexpr uint32_t kMsgMButtonDown = 0x0207;
constexpr uint32_t kMsgMButtonUp = 0x0208;
constexpr uint32_t kMsgMouseWheel = 0x020A;
constexpr uint32_t kMsgEnterMenuLoop = 0x0211;
constexpr uint32_t kMsgExitMenuLoop = 0x0212;
constexpr uint32_t kMsgCaptureChanged = 0x0215;
constexpr uint32_t kMsgEnterSizeMove = 0x0231;
constexpr uint32_t kMsgExitSizeMove = 0x0232;
constexpr uint32_t kMsgHotKey = 0x0312;
constexpr uint32_t kMsgTouch = 0x0240;

// `param` of kMsgSize.
constexpr uint32_t kSizeRestored = 0;
constexpr uint32_t kSizeMinimized = 1;
constexpr uint32_t kSizeMaximized = 2;
// `param` of kMsgNcLButtonDown: the title bar's minimise, maximise and close buttons.
constexpr uint32_t kHitMinButton = 8;
constexpr uint32_t kHitMaxButton = 9;
constexpr uint32_t kHitClose = 20;
// `param` of kMsgSysCommand for a key typed with Alt (the character is in `character`).
constexpr uint32_t kSysCommandKeyMenu = 0xF100;
// One notch of the mouse wheel.
constexpr int32_t kWheelDelta = 120;

// `flags` of kMsgTouch.
constexpr uint32_t kTouchMove = 0x1;
constexpr uint32_t kTouchDown = 0x2;
constexpr uint32_t kTouchUp = 0x4;

// One message, decoded: only the fields that belong to its code are meaningful.
struct SWindowMessage
{
    uint32_t code = kMsgNull;
    uint32_t key = 0;      // virtual-key code of key messages
    wchar_t character = 0; // the typed character of kMsgChar / kMsgSysChar / kMsgSysCommand (one code point)
    int32_t x = 0;         // client coordinates of mouse and touch messages
    int32_t y = 0;
    int32_t wheelDelta = 0; // signed, kWheelDelta per notch, positive away from the user
    int32_t width = 0;      // new client size of kMsgSize
    int32_t height = 0;
    uint32_t param = 0;  // activation flag (1 active), size kind, system command
    uint32_t flags = 0;  // touch flags
    int64_t touchId = 0; // contact of kMsgTouch
};

// The window procedure: its result goes back to the sender.
using WindowProcedure = int64_t (*)(WindowHandle window, const SWindowMessage& message);

// Window styles.
constexpr uint32_t kStylePopup = 0x80000000u;
constexpr uint32_t kStyleMinimize = 0x20000000u;
constexpr uint32_t kStyleVisible = 0x10000000u;
constexpr uint32_t kStyleMaximize = 0x01000000u;
constexpr uint32_t kStyleCaption = 0x00C00000u;
constexpr uint32_t kStyleSysMenu = 0x00080000u;
constexpr uint32_t kStyleMinimizeBox = 0x00020000u;
constexpr uint32_t kStyleMaximizeBox = 0x00010000u;
// Extended style: kept above all other windows.
constexpr uint32_t kExStyleTopMost = 0x00000008u;

// Window-class style: the class wants double clicks.
constexpr uint32_t kClassStyleDoubleClicks = 0x0008u;
// The standard arrow cursor's identifier.
constexpr uint32_t kArrowCursorId = 32512;

// Flags of CWindowPlatform::Place.
constexpr uint32_t kPlaceNoSize = 0x0001;
constexpr uint32_t kPlaceNoMove = 0x0002;
constexpr uint32_t kPlaceNoZOrder = 0x0004;
constexpr uint32_t kPlaceNoRedraw = 0x0008;
constexpr uint32_t kPlaceFrameChanged = 0x0020;

// Where Place puts the window in the stacking order.
enum class EZOrder : int
{
    Top = 0,
    TopMost = -1,
    NotTopMost = -2,
};

// Show commands.
constexpr int kShowHide = 0;
constexpr int kShowNormal = 1;
constexpr int kShowMinimized = 2;
constexpr int kShowMaximized = 3;
constexpr int kShowShow = 5;
constexpr int kShowRestore = 9;

// Placement flag: a minimised window comes back maximised.
constexpr uint32_t kPlacementRestoreToMaximized = 0x0002;

// Touch capabilities of the system.
constexpr uint32_t kDigitizerIntegratedTouch = 0x01;
constexpr uint32_t kDigitizerMultiInput = 0x40;

// A rectangle in screen or client pixels; right and bottom are exclusive.
struct SRect
{
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    bool operator==(const SRect&) const = default;
};

// The frame the window manager draws around a captioned window, in pixels a side; the top holds the caption.
struct SWindowFrame
{
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    bool operator==(const SWindowFrame&) const = default;
};
// The frame taken before the window manager has reported one: 3 pixels a side and a 23-pixel caption.
constexpr SWindowFrame kDefaultCaptionFrame{3, 26, 3, 3};

// Where a window goes when it is restored, and how it is shown.
struct SWindowPlacement
{
    uint32_t flags = 0;
    int showCommand = 0;
    SRect normalRect; // the outer rectangle in the restored state
    bool operator==(const SWindowPlacement&) const = default;
};

// A window class: windows made from it send every message to its procedure.
struct SWindowClass
{
    std::string name; // UTF-8
    uint32_t style = 0;
    WindowProcedure procedure = nullptr;
    uint32_t icon = 0;   // resource id of the program's icon, 0 for none
    uint32_t cursor = 0; // cursor identifier (kArrowCursorId)
};

} // namespace qorplatform
