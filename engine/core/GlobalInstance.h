#pragma once
// The engine's services are made on first use and asked for many times a frame. The getter's common path stays a
// load and a test; making the service is kept out of line, so the compiler does not give every call the frame
// and the clean-up that only the first one needs.

#include <utility>

namespace qorcore
{

template <typename T, typename... Args>
[[gnu::noinline, gnu::cold]] T* MakeGlobalInstance(T*& slot, Args&&... args)
{
    slot = new T(std::forward<Args>(args)...);
    return slot;
}

// The service in slot, made with args the first time.
template <typename T, typename... Args>
inline T* GlobalInstance(T*& slot, Args&&... args)
{
    T* instance = slot;
    if (__builtin_expect(instance != nullptr, 1))
    {
        return instance;
    }
    return MakeGlobalInstance(slot, std::forward<Args>(args)...);
}

} // namespace qorcore
