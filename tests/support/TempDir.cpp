#include "support/TempDir.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

namespace qortest
{

namespace
{

namespace fs = std::filesystem;

constexpr char kTempPrefix[] = "qortest-";

// Removes a folder with everything in it. A test that shut folders to their owner (a user who is not root cannot list
// or empty them then) has them opened again first. False, with the reason, when something stays.
bool RemoveTempFolder(const fs::path& path, std::error_code& error)
{
    error.clear();
    if (fs::remove_all(path, error) != static_cast<std::uintmax_t>(-1) && !error)
    {
        return true;
    }
    std::error_code ignored;
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ignored);
    for (auto at = fs::recursive_directory_iterator(path, fs::directory_options::skip_permission_denied, ignored);
         at != fs::recursive_directory_iterator(); at.increment(ignored))
    {
        if (at->is_directory(ignored) && !at->is_symlink(ignored))
        {
            fs::permissions(at->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        }
    }
    error.clear();
    fs::remove_all(path, error);
    return !error;
}

// The process a temporary folder's name gives ("qortest-<process>-XXXXXX"); 0 for a name of another form.
pid_t OwnerOfTempFolder(const std::string& name)
{
    const size_t prefix = sizeof(kTempPrefix) - 1;
    if (name.compare(0, prefix, kTempPrefix) != 0)
    {
        return 0;
    }
    const size_t dash = name.find('-', prefix);
    if (dash == std::string::npos || dash == prefix || dash - prefix > 9)
    {
        return 0;
    }
    pid_t pid = 0;
    for (size_t i = prefix; i < dash; ++i)
    {
        if (name[i] < '0' || name[i] > '9')
        {
            return 0;
        }
        pid = pid * 10 + (name[i] - '0');
    }
    return pid;
}

} // namespace

// A process that ends without its destructors (killed, crashed, a forked child that leaves by _exit, a death test)
// leaves its folders behind: the first folder a later run makes removes the folders of processes that no longer run.
// A folder whose process still runs (or that belongs to another user, whom this process cannot ask about) stays.
void RemoveTempFoldersOfEndedRuns()
{
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::temp_directory_path(), error))
    {
        const pid_t owner = OwnerOfTempFolder(entry.path().filename().string());
        if (owner <= 0 || owner == getpid() || kill(owner, 0) == 0 || errno != ESRCH)
        {
            continue;
        }
        std::error_code removal;
        RemoveTempFolder(entry.path(), removal);
    }
}

TempDir::TempDir()
{
    static const bool swept = (RemoveTempFoldersOfEndedRuns(), true);
    (void)swept;
    std::string pattern = (fs::temp_directory_path() / (kTempPrefix + std::to_string(getpid()) + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr)
    {
        throw std::runtime_error("cannot make a temporary folder");
    }
    m_path = pattern;
}

TempDir::~TempDir()
{
    std::error_code error;
    if (!RemoveTempFolder(m_path, error))
    {
        // Named, so that a test that leaves folders behind is found.
        std::cerr << "[ temp     ] " << m_path << " stays: " << error.message() << std::endl;
    }
}

std::wstring TempDir::Wide(const std::string& name) const
{
    std::string path = *this / name;
    return std::wstring(path.begin(), path.end());
}

std::string ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

bool WriteFileBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

bool FileExists(const std::string& path)
{
    return std::filesystem::exists(path);
}

} // namespace qortest
