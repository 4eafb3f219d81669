#pragma once
// A fresh folder under the system's temporary folder ("qortest-<process>-XXXXXX"), removed with everything in it when
// the object goes; the first one a process makes also removes what runs that ended without their destructors left.
// Each folder is locked (an advisory lock on the folder itself) for the object's life, which tells every other run,
// whatever process numbers it sees, that the folder is in use.

#include <string>

namespace qortest
{

class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return m_path; }
    // Path of an entry inside the folder.
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }
    std::wstring Wide(const std::string& name) const;

private:
    std::string m_path;
    // The folder's descriptor that holds its lock.
    int m_lock = -1;
};

// The folders of runs that ended removed, never a folder whose lock is held (TempDir calls it once per process).
void RemoveTempFoldersOfEndedRuns();

std::string ReadFileBytes(const std::string& path);
bool WriteFileBytes(const std::string& path, const std::string& bytes);
bool FileExists(const std::string& path);

} // namespace qortest
