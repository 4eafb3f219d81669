#pragma once
// The engine's main window as the rest of the engine sees it.

#include "core/QorMath.h"

namespace qorcore
{

class CBaseWindowSystem
{
public:
    // The client rectangle of the main window; all zero without a window.
    virtual qormath::Rect2<int> GetClientRect() = 0;
    virtual ~CBaseWindowSystem() = default;
};

} // namespace qorcore
