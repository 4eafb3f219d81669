#pragma once
// The boundary between the engine's names and the operating system's paths.
//
// Inside the engine a name keeps its own form ('\' separators, any letter case, as data writes it). Only when a
// file or folder is opened, listed, created or deleted does it become an operating-system path: separators turn
// into '/', and where the exact path does not exist each component is looked up without regard to case, so
// "Data\XML\Foo.XML" opens "data/xml/foo.xml". Below a data folder the resource search has listed, the spelling is
// taken from its listings, the one cache of folder readings, kept true by watching the folders
// (resources/FolderListingCache.h); elsewhere, and wherever they cannot tell, each folder on the way is read when a
// name is looked for in it. Either way the answer is what the disk holds then.

#include <string>

namespace qorfile
{

// The operating-system path (UTF-8, '/' separators) for an engine path. Components that exist are matched
// without regard to case; the first component that exists in no form, and everything after it, is kept as given
// (so a file about to be created keeps the caller's spelling).
std::string ToOsPath(const std::wstring& enginePath);
std::string ToOsPath(const char* enginePathUtf8);
// The same answer from the disk alone, each folder on the way read now: what the listings' answers are held to.
std::string ToOsPathFromDisk(const char* enginePathUtf8);

// True when a name holds a ".." component (with '\' or '/' separators). Names from data that are used to write,
// create or delete are refused when this holds.
bool HasParentComponent(const std::wstring& name);

// Kinds of what an operating-system path names.
bool OsIsDirectory(const std::string& osPath);
bool OsIsFile(const std::string& osPath);

} // namespace qorfile
