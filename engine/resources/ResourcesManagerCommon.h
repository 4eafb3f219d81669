#pragma once
// Small helpers shared by the resources manager's source files.

#include <string>

#include "core/Mutex.h"
#include "files/OsPath.h"

namespace qorfile
{
namespace detail
{

using Guard = qorcore::LockGuard<qorcore::CMutex>;

// The global asset-loop mutex: the outermost lock, held by the asset worker's passes and while the worker starts
// and stops. Never destroyed.
qorcore::CMutex* AssetLoopMutex();

// A narrow (UTF-8) argument as wide text, at most 1999 characters.
std::wstring FromNarrow(const char* text);
std::wstring FromWide(const wchar_t* text);

// Copies into a caller's buffer: at most size - 1 characters and a terminator; returns the count copied.
unsigned CopyToBuffer(const std::wstring& text, wchar_t* buffer, unsigned size);
// The UTF-8 form, never more than the buffer's size with its terminator; returns the bytes written.
unsigned CopyToBuffer(const std::wstring& text, char* buffer, unsigned size);
unsigned CopyToBuffer(const std::string& text, char* buffer, unsigned size);

// Whether an engine path names an existing file (anything but a folder) or folder on the disk.
bool DiskFileExists(const std::wstring& enginePath);
bool DiskFolderExists(const std::wstring& enginePath);

// Joins path parts with the engine's rule (one '\' between non-empty parts, trailing separators removed).
std::wstring Join(const std::wstring& a, const std::wstring& b);
std::wstring Join(const std::wstring& a, const std::wstring& b, const std::wstring& c);
std::wstring Join(const std::wstring& a, const std::wstring& b, const std::wstring& c, const std::wstring& d);

bool StartsWith(const std::wstring& text, const std::wstring& prefix);
bool EndsWith(const std::wstring& text, const std::wstring& suffix);
bool EqualsIgnoringCase(const std::wstring& a, const std::wstring& b);

} // namespace detail
} // namespace qorfile
