#pragma once
// The process's working-set size for the debug overlay.

#include <cstdint>

namespace qor
{

struct SUseMemoryInfo
{
    uint32_t current = 0; // bytes
    uint32_t peak = 0;    // bytes
    uint32_t reserved = 0;
};

bool InitManagerUseMemory();
unsigned int GetUseMemory();
unsigned int GetMaxUseMemory();
bool GetInfoUseMemory(SUseMemoryInfo& info);
bool CloseManagerUseMemory();

} // namespace qor
