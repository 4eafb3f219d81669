#include "core/Error.h"

#include <cstdarg>

#include "core/Format.h"

namespace qorcore
{

CError::CError() : m_iLine(0), m_iLineA(0), m_iLineW(0)
{
    m_szFile[0] = m_szText[0] = 0;
    m_szFileA[0] = m_szTextA[0] = 0;
    m_szFileW[0] = m_szTextW[0] = 0;
}

void CError::operator()(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatInto(m_szText, kTextSize, format, args);
    va_end(args);
}

void CError::AddFileAndLine(const wchar_t* file, int line)
{
    CopyInto(m_szFile, kTextSize, file);
    m_iLine = line;
}

void CError::AddFileAndLineA(const char* file, int line)
{
    CopyInto(m_szFileA, kTextSize, file);
    m_iLineA = line;
}

void CError::AddFileAndLineW(const wchar_t* file, int line)
{
    CopyInto(m_szFileW, kTextSize, file);
    m_iLineW = line;
}

} // namespace qorcore
