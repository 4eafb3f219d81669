#pragma once
// What the loading screen asks of the application: its message pump, whether it is active, whether its loop has
// ended, the current cursor, the default camera, the screen-edge mask model and the two folders the progress file
// lives in. The application installs itself here when it is made; tests install a stand-in. Without a host the
// pump does nothing, the application counts as active with its loop running, there is no cursor, camera or mask,
// and both folders are empty. Main thread only.

#include <string>

namespace qorgame
{
class CMouseCursor;
class CStaticObject3D;
} // namespace qorgame

class CLoadProgressHost
{
public:
    virtual ~CLoadProgressHost() = default;

    // Removes and dispatches every queued window message (the window procedure runs inside).
    virtual void PumpMessages() = 0;
    virtual bool IsActive() = 0;
    // True once the main loop has ended (or is to end before it starts).
    virtual bool IsLoopEnded() = 0;
    // The cursor every drawing and moving of the pointer uses; null when there is none.
    virtual qorgame::CMouseCursor* GetCurrentCursor() = 0;
    // Puts the default camera's view and projection into the render system.
    virtual void ResetDefaultCamera() = 0;
    // The mask drawn over the screen's edges (the wide background); null when it did not load.
    virtual qorgame::CStaticObject3D* GetScreenEdgeMask() = 0;
    // The per-user folder and the program folder.
    virtual std::wstring GetUserFolder() = 0;
    virtual std::wstring GetAppFolder() = 0;
};

// Installs the host (not owned); null removes it.
void SetLoadProgressHost(CLoadProgressHost* host);
CLoadProgressHost* GetLoadProgressHost();
