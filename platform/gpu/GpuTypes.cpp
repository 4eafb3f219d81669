#include "gpu/GpuTypes.h"

#include <atomic>
#include <cstring>

#include "gpu/GpuDevice.h"

namespace qorplatform
{

namespace
{
struct SSemantic
{
    const char* name;
    uint32_t index;
    const char* inputName;
};

// Location = position in this table.
constexpr SSemantic kSemantics[] = {
    {"POSITION", 0, "POSITION0"},
    {"NORMAL", 0, "NORMAL0"},
    {"COLOR", 0, "COLOR0"},
    {"TEXCOORD", 0, "TEXCOORD0"},
    {"TEXCOORD", 1, "TEXCOORD1"},
    {"TEXCOORD", 2, "TEXCOORD2"},
    {"TEXCOORD", 3, "TEXCOORD3"},
    {"BLENDWEIGHT", 0, "BLENDWEIGHT0"},
    {"BLENDWEIGHT", 1, "BLENDWEIGHT1"},
    {"BLENDWEIGHT", 2, "BLENDWEIGHT2"},
    {"POSITION", 1, "POSITION1"},
    {"NORMAL", 1, "NORMAL1"},
    {"COLOR", 1, "COLOR1"},
};
static_assert(sizeof(kSemantics) / sizeof(kSemantics[0]) <= kGpuSemanticLocations);

// Semantic names compare without regard to ASCII case.
bool SameName(const char* a, const char* b)
{
    for (; *a != '\0' && *b != '\0'; ++a, ++b)
    {
        char ca = (*a >= 'a' && *a <= 'z') ? static_cast<char>(*a - 'a' + 'A') : *a;
        char cb = (*b >= 'a' && *b <= 'z') ? static_cast<char>(*b - 'a' + 'A') : *b;
        if (ca != cb)
        {
            return false;
        }
    }
    return *a == *b;
}

std::atomic<uint64_t> g_NextObjectId{1};
} // namespace

uint32_t GpuFormatSize(EGpuFormat format)
{
    switch (format)
    {
        case EGpuFormat::R32G32B32A32Float:
            return 16;
        case EGpuFormat::R32G32B32Float:
            return 12;
        case EGpuFormat::R32G32Float:
            return 8;
        case EGpuFormat::R32Float:
        case EGpuFormat::D24UnormS8Uint:
        case EGpuFormat::B8G8R8A8Unorm:
        case EGpuFormat::B8G8R8X8Unorm:
            return 4;
        case EGpuFormat::Unknown:
            break;
    }
    return 0;
}

int32_t GpuSemanticLocation(const char* semanticName, uint32_t semanticIndex)
{
    if (semanticName == nullptr)
    {
        return -1;
    }
    for (size_t i = 0; i < sizeof(kSemantics) / sizeof(kSemantics[0]); ++i)
    {
        if (kSemantics[i].index == semanticIndex && SameName(kSemantics[i].name, semanticName))
        {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

const char* GpuSemanticInputName(int32_t location)
{
    if (location < 0 || static_cast<size_t>(location) >= sizeof(kSemantics) / sizeof(kSemantics[0]))
    {
        return nullptr;
    }
    return kSemantics[location].inputName;
}

GpuResult ResolveGpuInputElements(const SGpuInputElementDesc* elements, uint32_t count,
                                  std::vector<CGpuInputLayout::SElement>& resolved)
{
    resolved.clear();
    if (elements == nullptr || count == 0 || count > static_cast<uint32_t>(kGpuSemanticLocations))
    {
        return kGpuErrorInvalidArg;
    }
    uint32_t slotEnds[kGpuVertexBufferSlots] = {};
    uint32_t usedLocations = 0;
    for (uint32_t i = 0; i < count; ++i)
    {
        const SGpuInputElementDesc& element = elements[i];
        CGpuInputLayout::SElement entry;
        entry.location = GpuSemanticLocation(element.semanticName, element.semanticIndex);
        entry.format = element.format;
        entry.inputSlot = element.inputSlot;
        entry.perInstance = element.inputSlotClass == kGpuInputPerInstanceData;
        entry.stepRate = element.instanceDataStepRate;
        const bool floatFormat = element.format == EGpuFormat::R32Float || element.format == EGpuFormat::R32G32Float ||
                                 element.format == EGpuFormat::R32G32B32Float ||
                                 element.format == EGpuFormat::R32G32B32A32Float;
        if (entry.location < 0 || !floatFormat || element.inputSlot >= kGpuVertexBufferSlots ||
            element.inputSlotClass > kGpuInputPerInstanceData || (usedLocations & (1u << entry.location)) != 0)
        {
            resolved.clear();
            return kGpuErrorInvalidArg;
        }
        usedLocations |= 1u << entry.location;
        entry.offset = element.alignedByteOffset == kGpuAppendAlignedElement ? slotEnds[element.inputSlot]
                                                                             : element.alignedByteOffset;
        slotEnds[element.inputSlot] = entry.offset + GpuFormatSize(element.format);
        resolved.push_back(entry);
    }
    return kGpuOk;
}

CGpuObject::CGpuObject() : m_uiId(g_NextObjectId.fetch_add(1)) {}

} // namespace qorplatform
