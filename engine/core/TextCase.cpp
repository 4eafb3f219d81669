#include "core/TextCase.h"

#include "core/TextConvert.h"

namespace qorcore
{

wchar_t FoldCase(wchar_t c)
{
    if (c < 0x80)
    {
        return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c + 32) : c;
    }
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB && c != 0x3A2) || (c >= 0x410 && c <= 0x42F))
    {
        return static_cast<wchar_t>(c + 32);
    }
    if (c >= 0x400 && c <= 0x40F)
    {
        return static_cast<wchar_t>(c + 80);
    }
    return c;
}

std::wstring FoldCase(const std::wstring& text)
{
    std::wstring result(text);
    for (wchar_t& c : result)
    {
        c = FoldCase(c);
    }
    return result;
}

std::string FoldCaseUtf8(const std::string& text)
{
    bool ascii = true;
    for (unsigned char c : text)
    {
        if (c >= 0x80)
        {
            ascii = false;
            break;
        }
    }
    if (ascii)
    {
        std::string result(text);
        for (char& c : result)
        {
            if (c >= 'A' && c <= 'Z')
            {
                c = static_cast<char>(c + 32);
            }
        }
        return result;
    }
    return WideToUtf8String(FoldCase(Utf8ToWideString(text)));
}

} // namespace qorcore
