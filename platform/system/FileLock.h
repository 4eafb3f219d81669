#pragma once
// An advisory lock on a file, held by an open descriptor: the kernel releases it whenever the holder ends, however
// it ends (a kill or a crash included), so a lock never outlives the process that took it. Other processes that ask
// for the same file's lock are refused while it is held. The descriptor is not inherited by programs this process
// starts.

#include <string>

namespace qorplatform
{

class CFileLock
{
public:
    enum class EState
    {
        Held,        // this object holds the lock
        Busy,        // another open of the file holds it (another process, as a rule)
        Unavailable, // the file cannot be opened or locked at all (a read-only folder, a file system without locks, a
                     // link in the file's place)
    };

    // Opens the file (made when missing, its content never touched; a link in its place is never followed) and tries
    // once for its exclusive lock, without waiting.
    explicit CFileLock(const std::string& path);
    ~CFileLock();
    CFileLock(const CFileLock&) = delete;
    CFileLock& operator=(const CFileLock&) = delete;

    EState State() const { return State_; }
    const std::string& Path() const { return Path_; }

private:
    std::string Path_;
    int Descriptor = -1;
    EState State_ = EState::Unavailable;
};

} // namespace qorplatform
