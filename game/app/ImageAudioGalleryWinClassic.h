#pragma once
// Gallery export: the extras menu hands wallpapers, concept art and music tracks of the game to these functions,
// which copy them into the user's documents folder, optionally into a subfolder of it. Sources are engine names,
// read through the files manager, so a file inside a pack exports like a loose one. Paths are in the engine's
// form ('\' separators); the files layer turns them into the system's. Main thread only.
//
// An export never replaces a file the user keeps: a name that is taken by a file with other content moves the
// copy to the first free "name (2).ext", "name (3).ext", ...; a file with the same content is left as it is and
// counts as exported. A subfolder that would leave the documents folder (absolute, or with a ".." part) is refused
// with a warning and the files go into the documents folder itself.

#include <cstddef>
#include <string>
#include <vector>

namespace qorgame
{

// Room for a folder text with its terminating zero.
constexpr size_t kGalleryPathSize = 260;

// Writes the documents folder into `folder` and returns its length: with a non-empty subfolder, the documents
// folder joined with it, made when missing, and kept only when it exists afterwards (and fits); every separator
// a '\'. 0 and an empty text when there is no documents folder.
int GetDocumentsFolder(const std::wstring& subfolder, wchar_t (&folder)[kGalleryPathSize]);

// Copy one file, or each file of a list in order, into the documents folder (or its subfolder), logging
// "SaveFileToImageGallery. From = %s To = %s" or "SaveFileToAudioGallery. From = %s To = %s" for each file, and
// an error with both paths for each copy that failed. True when every copy succeeded (or the same content was
// already there). `landedAt`, when given, receives the full path of the exported file (empty on failure).
bool SaveFileToImageGallery(const std::wstring& subfolder, const std::wstring& source,
                            std::wstring* landedAt = nullptr);
bool SaveFileToImageGallery(const std::wstring& subfolder, const std::vector<std::wstring>& sources);
bool SaveFileToAudioGallery(const std::wstring& subfolder, const std::wstring& source);
bool SaveFileToAudioGallery(const std::wstring& subfolder, const std::vector<std::wstring>& sources);

// The part of the path after its last '\' or '/'; the whole path when it has neither.
std::wstring GetFileNameFromPath(const std::wstring& path);
// Turns every '/' and '\' into '\'.
void NormalizeSlashes(std::wstring& text);
// Copies a file read through the files manager to a disk file. The destination is written beside its place and
// moved there only when every byte was copied, so a failed copy leaves no new file and an earlier file whole.
bool CopyUserFile(const std::wstring& source, const std::wstring& destination);

} // namespace qorgame
