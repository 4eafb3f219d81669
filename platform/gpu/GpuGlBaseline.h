#pragma once
// A plain OpenGL 3.3 core context of its own on a window of the window layer, for the benchmarks' baselines: they
// draw with bare OpenGL calls to the same window the GPU layer draws to, and must not share the layer's context
// (each side would see the other's state). Nothing in the engine uses it. Main thread only.

#include <memory>

#include "window/WindowTypes.h"

namespace qorplatform
{

class CGlBaselineContext
{
public:
    // Makes the context on `window` and leaves it current; IsValid tells whether that worked.
    explicit CGlBaselineContext(WindowHandle window);
    ~CGlBaselineContext();
    CGlBaselineContext(const CGlBaselineContext&) = delete;
    CGlBaselineContext& operator=(const CGlBaselineContext&) = delete;

    bool IsValid() const { return m_pContext != nullptr; }
    // Makes it current on its window (the GPU layer makes its own current again at its next call).
    bool MakeCurrent();
    // Shows what was drawn, with no wait for the display's refresh.
    void Swap();
    // An OpenGL entry point of the current context, or null.
    static void* GetProcAddress(const char* name);

private:
    WindowHandle m_Window;
    void* m_pContext = nullptr;
};

} // namespace qorplatform
