#pragma once
// Writes a new zip archive from a list of files: the caller adds source files under the names they are to have in
// the archive, then creates the archive at a path. Every entry is deflated.
//
// Creating is all or nothing: the archive is written beside its path under a temporary name and put in place only
// when every entry was read and written whole, so a failure leaves no partial archive (and any earlier file at the
// path as it was).

#include <map>
#include <string>

namespace qorfile
{

class CBaseZipArchive
{
public:
    CBaseZipArchive() = default;
    CBaseZipArchive(const CBaseZipArchive& other) = default;
    CBaseZipArchive& operator=(const CBaseZipArchive& other) = default;
    virtual ~CBaseZipArchive() = default;

    virtual bool RemoveFile(const wchar_t* name);
    virtual bool RemoveFile(const char* name);
    // Adds `source` under `name`, or without a name under the source's last path part. False when an entry of
    // that name is already listed (the old entry stays). The source is not opened here.
    virtual bool AddFile(const wchar_t* source, const wchar_t* name);
    virtual bool AddFile(const char* source, const char* name);
    virtual void ClearAllFiles();
    // Writes the archive of every listed file (read anew each time). False, with nothing written, when the list
    // is empty, the archive cannot be created, or an entry cannot be read or written whole.
    virtual bool CreateZip(const wchar_t* path);
    virtual bool CreateZip(const char* path);

protected:
    // Writes every entry into the open archive and closes it; `zip` is the zip library's handle.
    virtual bool CreateZipPr(void* zip);

    std::map<std::string, std::string> m_files;
};

} // namespace qorfile
