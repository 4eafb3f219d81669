#pragma once
// A fresh folder under the system's temporary folder ("qortest-<process>-XXXXXX"), removed with everything in it when
// the object goes; the first one a process makes also removes what runs that ended without their destructors left.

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
};

// The folders of processes that no longer run removed (TempDir calls it once per process).
void RemoveTempFoldersOfEndedRuns();

std::string ReadFileBytes(const std::string& path);
bool WriteFileBytes(const std::string& path, const std::string& bytes);
bool FileExists(const std::string& path);

} // namespace qortest
