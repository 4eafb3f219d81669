#pragma once
// The pending message of a log channel: a wide, a narrow and a second wide entry that never mix.

namespace qorcore
{

class CError
{
public:
    static constexpr int kTextSize = 1000;

    CError();

    // Formats into the wide entry's text (cut to 999 characters).
    void operator()(const wchar_t* format, ...);
    void AddFileAndLine(const wchar_t* file, int line);
    void AddFileAndLineA(const char* file, int line);
    void AddFileAndLineW(const wchar_t* file, int line);

    wchar_t m_szFile[kTextSize];
    int m_iLine;
    wchar_t m_szText[kTextSize];
    char m_szFileA[kTextSize];
    int m_iLineA;
    char m_szTextA[kTextSize];
    wchar_t m_szFileW[kTextSize];
    int m_iLineW;
    wchar_t m_szTextW[kTextSize];
};

} // namespace qorcore
