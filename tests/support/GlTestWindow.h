#pragma once
// What the tests that draw on Mesa's software renderer share: a hidden window for a suite to draw into, and pixels
// read back from it compared with a tolerance.

#include <gtest/gtest.h>

#include <cstdint>

#include "gpu/GpuDevice.h"
#include "window/WindowPlatform.h"

namespace qortest
{

// A pixel as the back buffer reads back: blue, green, red, alpha.
struct SPixel
{
    uint8_t b, g, r, a;
};

// Whether every channel of `actual` lies within `tolerance` of `expected` (rasterisers round differently).
inline ::testing::AssertionResult Near(SPixel actual, SPixel expected, int tolerance)
{
    const int d[4] = {actual.b - expected.b, actual.g - expected.g, actual.r - expected.r, actual.a - expected.a};
    for (int value : d)
    {
        if (value > tolerance || value < -tolerance)
        {
            return ::testing::AssertionFailure()
                   << "pixel (b " << int(actual.b) << ", g " << int(actual.g) << ", r " << int(actual.r) << ", a "
                   << int(actual.a) << ") expected (" << int(expected.b) << ", " << int(expected.g) << ", "
                   << int(expected.r) << ", " << int(expected.a) << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

inline int64_t IgnoreWindowMessage(qorplatform::WindowHandle, const qorplatform::SWindowMessage&)
{
    return 0;
}

// Opens a hidden popup window of a class of its own, for a suite's SetUpTestSuite.
inline void OpenHiddenWindow(const char* windowClass, const char* title, uint32_t width, uint32_t height,
                             qorplatform::WindowHandle& window)
{
    qorplatform::CWindowPlatform* platform = qorplatform::GetWindowPlatform();
    platform->AddWindowClass(qorplatform::SWindowClass{windowClass, 0, &IgnoreWindowMessage});
    window = platform->NewWindow(windowClass, title, qorplatform::kStylePopup,
                                 qorplatform::SRect{0, 0, static_cast<int32_t>(width), static_cast<int32_t>(height)},
                                 qorplatform::WindowHandle::None);
    ASSERT_NE(window, qorplatform::WindowHandle::None);
}

// Closes the suite's window and ends the GPU and window platforms, so the next suite starts from nothing.
inline void CloseHiddenWindow(const char* windowClass, qorplatform::WindowHandle window)
{
    qorplatform::GetWindowPlatform()->DeleteWindow(window);
    qorplatform::GetWindowPlatform()->RemoveWindowClass(windowClass);
    qorplatform::DestroyGpuPlatform();
    qorplatform::DestroyWindowPlatform();
}

} // namespace qortest
