#pragma once
// Drops the rights to write into root-owned folders for the calling thread (tests run as root in CI, and root
// writes into any folder); back to what it was when it goes.

#include <sys/fsuid.h>
#include <unistd.h>

namespace qortest
{

class CWithoutRootFileRights
{
public:
    CWithoutRootFileRights()
    {
        if (geteuid() == 0)
        {
            setfsuid(65534);
            m_dropped = setfsuid(static_cast<uid_t>(-1)) == 65534;
        }
    }
    ~CWithoutRootFileRights()
    {
        if (m_dropped)
        {
            setfsuid(0);
        }
    }
    CWithoutRootFileRights(const CWithoutRootFileRights&) = delete;
    CWithoutRootFileRights& operator=(const CWithoutRootFileRights&) = delete;
    // False when the calling thread keeps root's rights (a read-only folder is then still writable).
    bool Usable() const { return geteuid() != 0 || m_dropped; }

private:
    bool m_dropped = false;
};

} // namespace qortest
