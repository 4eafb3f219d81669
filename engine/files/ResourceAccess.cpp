#include "files/ResourceAccess.h"

// Until the resources manager is part of the library, no manager exists and every name is opened as given.
namespace qorfile
{
namespace resources
{

bool ManagerExists()
{
    return false;
}

void* GetResource(const wchar_t*, unsigned long, bool)
{
    return nullptr;
}

void* GetResource(const char*, unsigned long, bool)
{
    return nullptr;
}

void CloseResource(void*) {}

std::wstring GetResourceFullPath(void*)
{
    return std::wstring();
}

bool IsResourceLocalized(void*)
{
    return false;
}

bool IsResourceFilePack(void*)
{
    return false;
}

bool GetResourcePackFileInfo(void*, SPackFileInfo&)
{
    return false;
}

std::wstring GetResourcePackFileZipName(void*)
{
    return std::wstring();
}

} // namespace resources
} // namespace qorfile
