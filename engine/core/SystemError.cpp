#include "core/SystemError.h"

#include <cstring>

#include "core/TextConvert.h"

namespace qorcore
{

std::string SystemErrorText(int error)
{
    char buffer[256];
    // The GNU form: the text may be a static string rather than the buffer; strerror itself is not thread-safe.
    const char* text = strerror_r(error, buffer, sizeof(buffer));
    if (text == nullptr || *text == 0)
    {
        return "error " + std::to_string(error);
    }
    return text;
}

std::wstring SystemErrorTextW(int error)
{
    return Utf8ToWideString(SystemErrorText(error));
}

} // namespace qorcore
