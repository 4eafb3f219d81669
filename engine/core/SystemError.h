#pragma once
// The system's own text for an error number (errno), as a report names it: "No space left on device". Any thread.

#include <string>

namespace qorcore
{

// The text of the error; "error N" for a number the system has no text for.
std::string SystemErrorText(int error);
std::wstring SystemErrorTextW(int error);

} // namespace qorcore
