#include "core/UseMemoryWinClassic.h"

#include <atomic>

#include "core/DebugLog.h"
#include "system/SystemInfo.h"

namespace qor
{

namespace
{
std::atomic<bool> g_bPrepared{false};
const wchar_t* const kSourceFile = L"Engine\\Core\\Source\\Util\\WinClassic\\UseMemoryWinClassic";

uint32_t Clamp32(uint64_t value)
{
    return value > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<uint32_t>(value);
}

void Report(bool error, const wchar_t* text)
{
    qorcore::LockDebugLog("");
    qorcore::InitError("", L"%ls", text);
    qorcore::ErrorAddFileAndLine("", kSourceFile, __LINE__);
    if (error)
    {
        qorcore::AddDebugError("");
    }
    else
    {
        qorcore::AddDebugInfo("");
    }
    qorcore::UnlockDebugLog("");
}
} // namespace

bool InitManagerUseMemory()
{
    g_bPrepared.store(false);
    if (!qorplatform::ProcessMemoryAvailable())
    {
        Report(true, L"Couldn't import library");
        Report(false, L"Couldn't import function");
        return false;
    }
    g_bPrepared.store(true);
    return true;
}

bool GetInfoUseMemory(SUseMemoryInfo& info)
{
    info = SUseMemoryInfo();
    if (!g_bPrepared.load())
    {
        return false;
    }
    qorplatform::ProcessMemory memory;
    if (!qorplatform::ReadProcessMemory(memory))
    {
        return false;
    }
    info.current = Clamp32(memory.residentBytes);
    info.peak = Clamp32(memory.peakResidentBytes);
    return true;
}

unsigned int GetUseMemory()
{
    SUseMemoryInfo info;
    return GetInfoUseMemory(info) ? info.current : 0;
}

unsigned int GetMaxUseMemory()
{
    SUseMemoryInfo info;
    return GetInfoUseMemory(info) ? info.peak : 0;
}

bool CloseManagerUseMemory()
{
    g_bPrepared.store(false);
    return true;
}

} // namespace qor
