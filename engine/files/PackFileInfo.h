#pragma once
// What the resources manager tells about a file found in a mounted zip pack.

#include <memory>
#include <string>

#include <unzip.h>

namespace qorfile
{

class CZipFS;
struct SInfoZipFileSubZip;

struct SPackFileInfo
{
    // Disk path of the zip file that holds the member; for a pack inside a pack, the enclosing pack's path.
    std::wstring m_outerPackPath;
    // For a pack inside a pack, its member name in the enclosing zip; empty otherwise.
    std::wstring m_innerPackName;
    // The member's position record and file record in the pack's central directory.
    unz_file_pos m_filePos{};
    unz_file_info m_fileInfo{};
    // The pack index's inner-pack state (empty for a pack on disk) and the pack index itself.
    std::shared_ptr<SInfoZipFileSubZip> m_subZip;
    std::shared_ptr<CZipFS> m_zipFS;
};

} // namespace qorfile
