// The leak checker's list of what it leaves unreported in a sanitized build: allocations that libraries of the
// system keep for the life of the process and never free, named by their library so that a leak of our own code
// still fails the program or the test that made it. The checker asks every program for this list at its start;
// the engine library holds it, so the game, the tests and the fuzz programs all carry it. Nothing of it exists in
// a build without the address sanitizer.

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QOR_LEAK_CHECKED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QOR_LEAK_CHECKED 1
#endif

#ifdef QOR_LEAK_CHECKED
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions()
{
    // SDL's connection to the session bus (screen saver and input-method requests on a desktop): libdbus keeps its
    // connection and message tables to the end of the process.
    return "leak:libdbus-1.so\n";
}
#endif
