#include "app/HTTPHelper.h"

#include <memory>

namespace
{
std::unique_ptr<HTTPHelper>& Holder()
{
    static std::unique_ptr<HTTPHelper> holder;
    return holder;
}
} // namespace

qorcore::CMutex& GetHTTPHelperMutex()
{
    static qorcore::CMutex mutex;
    return mutex;
}

HTTPHelper* HTTPHelper::GetInstance()
{
    qorcore::LockGuard<qorcore::CMutex> lock(&GetHTTPHelperMutex());
    if (!Holder())
    {
        Holder() = std::make_unique<HTTPHelper>();
    }
    return Holder().get();
}

HTTPHelper* HTTPHelper::GetExisting()
{
    qorcore::LockGuard<qorcore::CMutex> lock(&GetHTTPHelperMutex());
    return Holder().get();
}

void HTTPHelper::Release()
{
    qorcore::LockGuard<qorcore::CMutex> lock(&GetHTTPHelperMutex());
    Holder().reset();
}

int HTTPHelper::Request(const std::string& url, const std::string& method, const std::string& body,
                        const std::string& headers, ResponseCallback callback, void* context)
{
    return 0;
}

int HTTPHelper::Request(const std::string& url, const std::string& method, const std::string& body,
                        ResponseCallback callback, void* context)
{
    return 0;
}

int HTTPHelper::Request(const std::string& url, const std::string& method, ResponseCallback callback, void* context)
{
    return 0;
}

void HTTPHelper::Update() {}
