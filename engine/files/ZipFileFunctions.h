#pragma once
// The file functions through which the zip library reads packs. The library never touches the disk itself: a
// pack on disk is read through an engine disk stream, and a pack stored as a member of another zip is read out
// of that enclosing zip (one level deep; the enclosing zip itself is always on disk).

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include <ioapi.h>
#include <unzip.h>

namespace qorfile
{

// The state of one zip-library handle opened on a pack inside a pack. What is learnt about the inner pack's
// entry in the enclosing zip (its position record, its file record and, for a stored inner pack, where its
// bytes start in the enclosing file) is kept so that later handles skip the search.
struct SInfoZipFileSubZip
{
    SInfoZipFileSubZip() = default;
    SInfoZipFileSubZip(const SInfoZipFileSubZip&) = delete;
    SInfoZipFileSubZip& operator=(const SInfoZipFileSubZip&) = delete;

    // Takes new copies of the values `other` has found; shares nothing with it.
    void CopyFoundValues(const SInfoZipFileSubZip& other);

    // Disk path of the enclosing zip.
    std::wstring m_outerPath;
    // The inner pack's entry in the enclosing zip; empty until found.
    std::shared_ptr<unz_file_pos> m_innerPos;
    // Absolute offset of a stored inner pack's bytes in the enclosing file; empty until computed, and for a
    // compressed inner pack.
    std::shared_ptr<int64_t> m_dataOffset;
    std::shared_ptr<unz_file_info> m_innerInfo;
    // Position in the inner pack's bytes as the zip library reads them.
    int64_t m_position = 0;
    // Scratch memory for forward seeks in a compressed inner pack.
    std::array<uint8_t, 1000> m_buffer{};
};

// The disk-file function set: the name handed to the library is a wide string (`const wchar_t*`), opened as an
// engine disk stream without a lookup (so it must be an absolute path).
void FillZipDiskFileFunctions(zlib_filefunc64_def* functions);
// Its 32-bit twin for the zip writer's narrow path: the name is UTF-8 (`const char*`).
void FillZipDiskFileFunctions32(zlib_filefunc_def* functions);
// The inner-pack function set over `state`: the name handed to the library is the inner pack's member name in
// the enclosing zip (wide). The state must outlive every handle opened with it.
void FillZipInnerPackFunctions(zlib_filefunc64_def* functions, SInfoZipFileSubZip* state);

// unzOpen2_64 over a pack on disk.
unzFile OpenZipOnDisk(const std::wstring& path);
// unzOpen2_64 over a pack stored as `innerName` inside the zip at `state->m_outerPath`.
unzFile OpenZipInnerPack(SInfoZipFileSubZip* state, const std::wstring& innerName);

// The 32-bit size placeholder of a zip64 record.
constexpr uLong kZip64Marker = 0xFFFFFFFFu;
// Deflate's largest expansion: one 258-byte match coded in two bits gives at most 1032 bytes out of each byte in.
constexpr uLong kMaxDeflateRatio = 1032;

// Reads the current entry's file record and its whole name, whatever its length, with the real sizes of a zip64
// record (the library reports their 32-bit placeholders). False when the library fails.
bool GetCurrentZipEntry(unzFile zip, unz_file_info& info, std::string& name);
// Replaces the size placeholders of `info` with the values of the zip64 field found in an entry's extra fields;
// a field that is missing or cut short changes nothing.
void ApplyZip64ExtraField(const uint8_t* extra, size_t size, unz_file_info& info);
// Whether the declared size can come out of the compressed size: equal for a stored member, at most the deflate
// ratio for a deflated one. Other methods are not checked (the library does not open them).
bool CheckZipMemberSizes(const unz_file_info& info);
// A directory entry as zip writers mark it without attributes: no external attributes, no data and a name ending
// with a separator.
bool IsBareZipDirectoryEntry(const unz_file_info& info, const std::string& name);

} // namespace qorfile
