#include "menus/MenuLinks.h"

#include "core/DebugLog.h"
#include "core/TextConvert.h"
#include "shell/ShellPlatform.h"

namespace qorgame
{

bool OpenMenuWebLink(const wchar_t* command, const std::string& address)
{
    if (address.empty())
    {
        return false;
    }
    if (!qorplatform::CShellPlatform::IsWebLink(address))
    {
        QOR_LOG_ERROR("", L"%ls. Not a web address, not opened - %ls", command,
                      qorcore::Utf8ToWideString(address).c_str());
        return false;
    }
    if (!qorplatform::GetShellPlatform()->OpenWebLink(address))
    {
        QOR_LOG_ERROR("", L"%ls. The browser could not be started - %ls", command,
                      qorcore::Utf8ToWideString(address).c_str());
        return false;
    }
    return true;
}

} // namespace qorgame
