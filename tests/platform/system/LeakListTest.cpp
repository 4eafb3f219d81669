// The leak checker's list in a sanitized build: what libdbus keeps is left unreported, and a leak of our own code
// is still found. Without the address sanitizer there is nothing to check.

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdint>
#include <iostream>

#if defined(QOR_SANITIZER_RUNTIME)
#define QOR_LEAK_LIST_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QOR_LEAK_LIST_CHECKED 1
#endif
#endif
#ifdef QOR_LEAK_LIST_CHECKED
#include <sanitizer/lsan_interface.h>
#endif

namespace
{

// Pointers kept where the checker cannot see them, so that a block counts as leaked while it looks.
constexpr uintptr_t kLeakListMask = 0x5A5A5A5A5A5A5A5Au;

using DbusMessageNew = void* (*)(const char*, const char*, const char*, const char*);
using DbusMessageUnref = void (*)(void*);

// A message that only libdbus has made and nobody refers to; its blocks are libdbus's allocations.
[[gnu::noinline]] uintptr_t LeakListDbusBlock(DbusMessageNew make)
{
    return reinterpret_cast<uintptr_t>(make("org.example.Leak", "/org/example/Leak", "org.example.Leak", "Call")) ^
           kLeakListMask;
}

[[gnu::noinline]] uintptr_t LeakListOwnBlock()
{
    return reinterpret_cast<uintptr_t>(new char[48]) ^ kLeakListMask;
}

} // namespace

TEST(LeakList, WhatLibdbusKeepsIsUnreportedAndOurLeaksAreFound)
{
#ifndef QOR_LEAK_LIST_CHECKED
    GTEST_SKIP() << "built without the address sanitizer";
#else
    void* library = dlopen("libdbus-1.so.3", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
    {
        GTEST_SKIP() << "libdbus is not installed";
    }
    auto make = reinterpret_cast<DbusMessageNew>(dlsym(library, "dbus_message_new_method_call"));
    auto unref = reinterpret_cast<DbusMessageUnref>(dlsym(library, "dbus_message_unref"));
    ASSERT_NE(make, nullptr);
    ASSERT_NE(unref, nullptr);

    const uintptr_t dbus = LeakListDbusBlock(make);
    ASSERT_NE(dbus, kLeakListMask);
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "a block of libdbus was reported";

    const uintptr_t own = LeakListOwnBlock();
    std::cout << "[ expected ] the leak checker reports a block of 48 bytes of this test" << std::endl;
    EXPECT_NE(__lsan_do_recoverable_leak_check(), 0) << "a leak of our own code went unreported";

    delete[] reinterpret_cast<char*>(own ^ kLeakListMask);
    unref(reinterpret_cast<void*>(dbus ^ kLeakListMask));
    dlclose(library);
#endif
}
