#pragma once
// Wide text in the game's binary streams (save files, the episode cache, the logic records, the scene save records):
// an int32 count of UTF-16 code units, then the units little-endian, no terminator. The count is the text's length
// up to its first NUL; an empty text is the count alone. Readers keep at most their capacity less one unit (the
// room of the terminator); the rest of a longer string is skipped, so the field after it is read where it is, and a
// cut never keeps half of a surrogate pair. Nothing is logged: failure is the -1 result (or false). Any thread; no
// state.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace qorfile
{
class CBaseFile;
class CFieldReader;
class CFieldWriter;
} // namespace qorfile

namespace qorgame
{

using FilePtr = std::shared_ptr<qorfile::CBaseFile>;

// Capacities of the readers, in UTF-16 units with the terminator: names and map keys, other texts, piece names.
constexpr size_t kStreamNameCapacity = 200;
constexpr size_t kStreamTextCapacity = 260;
constexpr size_t kStreamPieceNameCapacity = 50;

// Writes `text` up to its first NUL; the number of units written, -1 when a write fails or the stream is empty.
int32_t WriteWStringToStream(const std::wstring& text, const FilePtr& stream);
// Reads into `buffer` (room for `capacity` characters; a NUL is stored behind the text) and returns the UTF-16 units
// kept, at most capacity - 1. -1 for a capacity below 1 (nothing read, the buffer untouched), a negative count, a
// count the stream cannot hold, or a failed read.
int32_t ReadWStringFromStream(wchar_t* buffer, int32_t capacity, const FilePtr& stream);
// As ReadWStringFromStream, then `out` takes the text up to its NUL and its length in units is returned; `out` is
// unchanged on failure.
int32_t ReadWStringIntoString(std::wstring& out, wchar_t* buffer, int32_t capacity, const FilePtr& stream);
// A name: at most 199 units kept.
int32_t ReadNameFromStream(std::wstring& out, const FilePtr& stream);

// The same form on the engine's field reader and writer, for the record streams. The reader fails (and every later
// read of that reader fails) on a negative count or one that the remaining bytes cannot hold; `text` then stays.
bool WriteWString(qorfile::CFieldWriter& writer, const std::wstring& text);
bool ReadWString(qorfile::CFieldReader& reader, std::wstring& text, size_t capacity);

} // namespace qorgame
