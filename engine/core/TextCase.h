#pragma once
// The engine's fixed case folding for names: independent of the locale, so every machine folds alike.

#include <string>

namespace qorcore
{

// Lower case of ASCII, Latin-1, Greek and Cyrillic capitals; every other character unchanged.
wchar_t FoldCase(wchar_t c);
std::wstring FoldCase(const std::wstring& text);
// Folds a UTF-8 name (invalid bytes become U+FFFD) and returns it as UTF-8.
std::string FoldCaseUtf8(const std::string& text);

} // namespace qorcore
