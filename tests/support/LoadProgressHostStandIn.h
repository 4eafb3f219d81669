#pragma once
// A stand-in for the application as the loading screen sees it: the folders and the answers the test sets, and
// counts of what the screen asked. Install it with SetLoadProgressHost and remove it again before it goes.

#include <functional>
#include <string>

#include "app/LoadProgressHost.h"

namespace qortest
{

class CLoadProgressHostStandIn : public CLoadProgressHost
{
public:
    void PumpMessages() override
    {
        ++pumps;
        if (onPump)
        {
            onPump();
        }
    }
    bool IsActive() override { return active; }
    bool IsLoopEnded() override { return loopEnded; }
    qorgame::CMouseCursor* GetCurrentCursor() override { return cursor; }
    void ResetDefaultCamera() override
    {
        ++cameraResets;
        if (onResetCamera)
        {
            onResetCamera();
        }
    }
    qorgame::CStaticObject3D* GetScreenEdgeMask() override { return mask; }
    std::wstring GetUserFolder() override { return userFolder; }
    std::wstring GetAppFolder() override { return appFolder; }

    // What the tests set.
    bool active = true;
    bool loopEnded = false;
    qorgame::CMouseCursor* cursor = nullptr;
    qorgame::CStaticObject3D* mask = nullptr;
    std::wstring userFolder;
    std::wstring appFolder;
    std::function<void()> onPump;
    std::function<void()> onResetCamera;

    // What the tests read.
    int pumps = 0;
    int cameraResets = 0;
};

} // namespace qortest
