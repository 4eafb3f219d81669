#include "system/FileLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace qorplatform
{

CFileLock::CFileLock(const std::string& path) : Path_(path)
{
    do
    {
        // Never through a link: one would make its target wherever it points, or join two user folders under one
        // lock. A link in the file's place is refused as a file that cannot be locked.
        Descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    } while (Descriptor < 0 && errno == EINTR);
    if (Descriptor < 0)
    {
        return;
    }
    int result = 0;
    do
    {
        result = flock(Descriptor, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0)
    {
        State_ = EState::Held;
        return;
    }
    State_ = errno == EWOULDBLOCK ? EState::Busy : EState::Unavailable;
    close(Descriptor);
    Descriptor = -1;
}

CFileLock::~CFileLock()
{
    if (Descriptor >= 0)
    {
        close(Descriptor);
    }
}

} // namespace qorplatform
