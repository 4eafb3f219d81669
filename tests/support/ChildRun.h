#pragma once
// Runs a piece of a test in a forked child (for what the test process must not do to itself: give up root's powers,
// hide /proc) and brings back the faults the child found, since GoogleTest's checks made in a child never reach the
// parent. The child may skip, with a reason.

#include <grp.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace qortest
{

struct ChildReport
{
    std::vector<std::string> faults;
    // Set when the child could not do what the test needs.
    std::string skipped;
    void Fault(const std::string& what) { faults.push_back(what); }
};

inline ChildReport RunInChild(const std::function<void(ChildReport&)>& work)
{
    ChildReport result;
    int channel[2];
    if (pipe(channel) != 0)
    {
        result.skipped = "no pipe";
        return result;
    }
    const pid_t child = fork();
    if (child < 0)
    {
        close(channel[0]);
        close(channel[1]);
        result.skipped = "no child process";
        return result;
    }
    if (child == 0)
    {
        close(channel[0]);
        ChildReport report;
        work(report);
        std::string text = "S" + report.skipped + "\n";
        for (const std::string& fault : report.faults)
        {
            std::string line = fault;
            for (char& c : line)
            {
                c = c == '\n' ? ' ' : c;
            }
            text += "F" + line + "\n";
        }
        for (size_t at = 0; at < text.size();)
        {
            const ssize_t written = write(channel[1], text.data() + at, text.size() - at);
            if (written <= 0)
            {
                break;
            }
            at += static_cast<size_t>(written);
        }
        _exit(0);
    }
    close(channel[1]);
    std::string text;
    char buffer[4096];
    ssize_t length = 0;
    while ((length = read(channel[0], buffer, sizeof(buffer))) > 0)
    {
        text.append(buffer, static_cast<size_t>(length));
    }
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    {
        result.Fault("the child process ended abnormally (status " + std::to_string(status) + ")");
    }
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
    {
        if (line.rfind("S", 0) == 0)
        {
            result.skipped = line.substr(1);
        }
        else if (line.rfind("F", 0) == 0)
        {
            result.Fault(line.substr(1));
        }
    }
    return result;
}

// In a child: gives up root's power to read and search every folder, becoming the user nobody (65534), who is given
// `home` (the folder the work makes its files in); where that user cannot be taken, root keeps its identity but drops
// the capabilities that pass over folders' modes. False where neither can be done. A process that is not root has no
// such power to give up.
inline bool BecomeAnotherUser(const std::string& home)
{
    if (geteuid() != 0)
    {
        return true;
    }
    if (chown(home.c_str(), 65534, 65534) == 0)
    {
        if (setgroups(0, nullptr) == 0 && setgid(65534) == 0 && setuid(65534) == 0)
        {
            return geteuid() == 65534;
        }
        if (chown(home.c_str(), 0, 0) != 0)
        {
            return false;
        }
    }
    struct __user_cap_header_struct header = {_LINUX_CAPABILITY_VERSION_3, 0};
    struct __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (syscall(SYS_capget, &header, data) != 0)
    {
        return false;
    }
    for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
    {
        const unsigned bit = 1u << (capability % 32);
        data[capability / 32].effective &= ~bit;
        data[capability / 32].permitted &= ~bit;
        data[capability / 32].inheritable &= ~bit;
    }
    return syscall(SYS_capset, &header, data) == 0;
}

} // namespace qortest
