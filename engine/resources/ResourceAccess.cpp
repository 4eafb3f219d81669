// The file layer's questions, answered by the resources-manager singleton.
#include "files/ResourceAccess.h"

#include "resources/BaseResourcesManager.h"

namespace qorfile
{
namespace resources
{

bool ManagerExists()
{
    return !IsGlobalResourcesManagerEmpty();
}

void* GetResource(const wchar_t* name, unsigned long typeMask, bool packs)
{
    if (IsGlobalResourcesManagerEmpty() || name == nullptr)
    {
        return nullptr;
    }
    return CGlobalResourcesManagerGetInstance()->GetResource(name, static_cast<uint32_t>(typeMask), packs);
}

void* GetResource(const char* name, unsigned long typeMask, bool packs)
{
    if (IsGlobalResourcesManagerEmpty() || name == nullptr)
    {
        return nullptr;
    }
    return CGlobalResourcesManagerGetInstance()->GetResource(name, static_cast<uint32_t>(typeMask), packs);
}

void CloseResource(void* resource)
{
    if (!IsGlobalResourcesManagerEmpty())
    {
        CGlobalResourcesManagerGetInstance()->CloseResource(resource);
    }
}

std::wstring GetResourceFullPath(void* resource)
{
    if (IsGlobalResourcesManagerEmpty())
    {
        return std::wstring();
    }
    // Whole: a path cut at 259 characters names another file (a save root may be longer than that).
    return CGlobalResourcesManagerGetInstance()->GetResourceFullPath(resource);
}

bool IsResourceLocalized(void* resource)
{
    return !IsGlobalResourcesManagerEmpty() && CGlobalResourcesManagerGetInstance()->IsResourceLocalized(resource);
}

bool IsResourceFilePack(void* resource)
{
    return !IsGlobalResourcesManagerEmpty() && CGlobalResourcesManagerGetInstance()->IsResourceFilePack(resource);
}

bool GetResourcePackFileInfo(void* resource, SPackFileInfo& info)
{
    return !IsGlobalResourcesManagerEmpty() &&
           CGlobalResourcesManagerGetInstance()->GetResourcePackFileInfo(resource, info);
}

std::wstring GetResourcePackFileZipName(void* resource)
{
    if (IsGlobalResourcesManagerEmpty())
    {
        return std::wstring();
    }
    std::wstring path = CGlobalResourcesManagerGetInstance()->GetResourcePackFileZipName(resource);
    return path.size() > 259 ? path.substr(0, 259) : path;
}

bool FindListedSpelling(const std::string& osPath, std::string& onDisk, std::vector<std::string>& clashes)
{
    return !IsGlobalResourcesManagerEmpty() &&
           CGlobalResourcesManagerGetInstance()->FindListedSpelling(osPath, onDisk, clashes);
}

} // namespace resources
} // namespace qorfile
