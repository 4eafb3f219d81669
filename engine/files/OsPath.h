#pragma once
// The boundary between the engine's names and the operating system's paths.
//
// Inside the engine a name keeps its own form ('\' separators, any letter case, as data writes it). Only when a
// file or folder is opened, listed, created or deleted does it become an operating-system path: separators turn
// into '/', and where the exact path does not exist each component is looked up without regard to case, so
// "Data\XML\Foo.XML" opens "data/xml/foo.xml". A folder is read each time a name is looked for in it, so the
// answer is what the disk holds then; the one cache of folder listings is the resource search's, kept by watching
// the folders (resources/FolderListingCache.h).

#include <string>

namespace qorfile
{

// The operating-system path (UTF-8, '/' separators) for an engine path. Components that exist are matched
// without regard to case; the first component that exists in no form, and everything after it, is kept as given
// (so a file about to be created keeps the caller's spelling).
std::string ToOsPath(const std::wstring& enginePath);
std::string ToOsPath(const char* enginePathUtf8);

// True when a name holds a ".." component (with '\' or '/' separators). Names from data that are used to write,
// create or delete are refused when this holds.
bool HasParentComponent(const std::wstring& name);

// Kinds of what an operating-system path names.
bool OsIsDirectory(const std::string& osPath);
bool OsIsFile(const std::string& osPath);

} // namespace qorfile
