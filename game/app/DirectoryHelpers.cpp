#include "app/DirectoryHelpers.h"

#include <sys/stat.h>

#include "files/OsPath.h"

namespace qorgame
{

bool CreateDirectoryIfMissing(const std::wstring& path)
{
    if (path.empty())
    {
        return false;
    }
    const std::string osPath = qorfile::ToOsPath(path);
    if (qorfile::OsIsDirectory(osPath))
    {
        return true;
    }
    if (mkdir(osPath.c_str(), 0777) == 0)
    {
        qorfile::NoteOsPathChanged(osPath);
    }
    return qorfile::OsIsDirectory(osPath);
}

} // namespace qorgame
