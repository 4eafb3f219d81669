#pragma once
// The web-request service. This program makes no requests: every request answers 0 at once, without touching a
// network, and the per-frame step does nothing. One object per process behind its mutex: the game shell and the
// loading screen take `GetHTTPHelperMutex` around `Update`, the application's release deletes the object under it.
// Main thread only.

#include <string>

#include "core/Mutex.h"

class HTTPHelper
{
public:
    // Called with the status and the body of a finished request; never called here.
    using ResponseCallback = void (*)(int status, const std::string& body, void* context);

    // Makes the object when there is none (under its mutex) and returns it.
    static HTTPHelper* GetInstance();
    // The object when it exists, else null; makes nothing.
    static HTTPHelper* GetExisting();
    // Deletes the object under its mutex; the next `GetInstance` makes a new one.
    static void Release();

    virtual ~HTTPHelper() = default;
    // Requests: 0, nothing sent.
    virtual int Request(const std::string& url, const std::string& method, const std::string& body,
                        const std::string& headers, ResponseCallback callback, void* context);
    virtual int Request(const std::string& url, const std::string& method, const std::string& body,
                        ResponseCallback callback, void* context);
    virtual int Request(const std::string& url, const std::string& method, ResponseCallback callback, void* context);
    // The per-frame step: nothing to do.
    virtual void Update();
};

// Guards the making, use and deletion of the `HTTPHelper` object.
qorcore::CMutex& GetHTTPHelperMutex();
