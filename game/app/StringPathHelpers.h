#pragma once
// Small string and path helpers of the game program. Paths are wide strings with '\' as separator; '/' counts as
// a separator wherever trailing separators are removed. Two parts are joined with the engine's `JoinPath`
// (core/PathHelpers.h) and UTF-16 text is turned into UTF-8 with `qorcore::WideToUtf8` (core/TextConvert.h).
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "files/BaseFile.h"

// Joins up to three parts with one '\' between parts that are not empty; trailing separators are removed before
// each appended part and at the end, so the result never ends in a separator.
std::wstring JoinPath3(const std::wstring& first, const std::wstring& second, const std::wstring& third);

// The maximal runs of characters of `text` that are not among `delimiters`, in order; never an empty entry.
std::vector<std::wstring> SplitString(const std::wstring& text, const std::wstring& delimiters);

// Reads `count` items of `itemSize` bytes into `destination`; the number of whole items read, 0 for an empty
// pointer.
unsigned ReadFromFile(void* destination, unsigned itemSize, unsigned count,
                      const std::shared_ptr<qorfile::CBaseFile>& file);

// Compares without regard to letter case (the engine's fixed folding: ASCII, Latin-1, Greek, Cyrillic); 0 when
// equal, negative when `first` sorts first, positive otherwise.
int CompareNoCase(const std::wstring& first, const std::wstring& second);

// True when the program runs inside its development tree: up to seven levels above the program folder lie both
// "Platforms\Windows\classic" and "Assets". Asked of the resources manager on the first call only; the answer is
// kept for the run.
bool IsAssetsTreeLayout();

// The same question asked now, for the given program folder, without keeping the answer.
bool ComputeAssetsTreeLayout(const std::wstring& appFolder);
