#pragma once
// Drops root's power over files for the calling thread (tests run as root in CI, and root reads, searches and writes
// every folder whatever its modes); back to what it was when it goes. The thread acts on files as the user nobody
// (65534), to whom `home` (a folder the test makes its files in, when given) is handed meanwhile. Where that user
// cannot be taken (a namespace that does not map it), root keeps its identity and drops the capabilities that pass
// over folders' modes instead. Only the calling thread is changed (and the threads it starts meanwhile): work handed
// to a thread that already runs keeps root's power.

#include <linux/capability.h>
#include <sys/fsuid.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <string>
#include <utility>

namespace qortest
{

class CWithoutRootFileRights
{
public:
    explicit CWithoutRootFileRights(std::string home = {}) : m_home(std::move(home))
    {
        if (geteuid() != 0)
        {
            return;
        }
        m_homeGiven = !m_home.empty() && chown(m_home.c_str(), kNobody, kNobody) == 0;
        setfsuid(kNobody);
        m_dropped = setfsuid(static_cast<uid_t>(-1)) == kNobody;
        if (m_dropped)
        {
            return;
        }
        GiveHomeBack();
        m_capabilitiesDropped = SetFolderCapabilities(false);
    }
    ~CWithoutRootFileRights()
    {
        if (m_dropped)
        {
            setfsuid(0);
            GiveHomeBack();
        }
        if (m_capabilitiesDropped)
        {
            SetFolderCapabilities(true);
        }
    }
    CWithoutRootFileRights(const CWithoutRootFileRights&) = delete;
    CWithoutRootFileRights& operator=(const CWithoutRootFileRights&) = delete;
    // False when the calling thread keeps root's power (a read-only folder is then still writable, an unreadable one
    // still readable).
    bool Usable() const { return geteuid() != 0 || m_dropped || m_capabilitiesDropped; }

private:
    static constexpr uid_t kNobody = 65534;

    void GiveHomeBack()
    {
        if (m_homeGiven)
        {
            m_homeGiven = chown(m_home.c_str(), 0, 0) != 0;
        }
    }
    // The thread's effective powers to pass over folders' modes on or off; they stay permitted, so that they can be
    // taken back.
    static bool SetFolderCapabilities(bool on)
    {
        struct __user_cap_header_struct header = {_LINUX_CAPABILITY_VERSION_3, 0};
        struct __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
        if (syscall(SYS_capget, &header, data) != 0)
        {
            return false;
        }
        for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
        {
            const unsigned bit = 1u << (capability % 32);
            if (on)
            {
                data[capability / 32].effective |= bit & data[capability / 32].permitted;
            }
            else
            {
                data[capability / 32].effective &= ~bit;
            }
        }
        return syscall(SYS_capset, &header, data) == 0;
    }

    std::string m_home;
    bool m_homeGiven = false;
    bool m_dropped = false;
    bool m_capabilitiesDropped = false;
};

} // namespace qortest
