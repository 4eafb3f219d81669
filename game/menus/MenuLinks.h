#pragma once
// Web addresses that the menus' buttons open. The addresses come from configuration files, and the desktop's opener
// would start any program, file or scheme, so only "http://" and "https://" addresses go to the user's browser; any
// other is refused with a logged error naming the command. An empty address does nothing. Main thread only.

#include <string>

namespace qorgame
{

// True when the address was handed to the opener.
bool OpenMenuWebLink(const wchar_t* command, const std::string& address);

} // namespace qorgame
