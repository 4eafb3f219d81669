#include "shell/PageName.h"

bool IsPageNameSafe(const std::wstring& name)
{
    // Without separators the whole name is its only component.
    return !name.empty() && name.find_first_of(L"\\/:") == std::wstring::npos && name != L"..";
}
