#pragma once
// Counts the system calls a piece of work makes, as the kernel sees them (file checks, reads, polls: every call but
// the allocator's for memory), not as the code under test counts them. The work runs in a forked child traced by this
// process (ptrace): the child runs `prepare`, then `measured` between two marks, and the calls between the marks are
// counted. Whatever happens in the child, it ends there: an exception it throws ends it with a failure, never a
// return into GoogleTest (which would run the rest of the suite in the traced child).

#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <signal.h>
#include <unistd.h>

#include <functional>

namespace qortest
{

struct SystemCallCount
{
    // False where this process cannot trace a child (no ptrace).
    bool traced = false;
    long long calls = 0;
    // What `measured` returned in the child (an exit code: 0 for success), -1 when it did not finish.
    int status = -1;
    // Set when the work threw in the child (then `traced` holds, so that the caller does not skip, and `status` is
    // -1).
    bool threw = false;
};

namespace detail
{
// A call no code makes on its own: `getpriority` with a "which" that does not exist (it fails at once).
constexpr long kMarkWhich = 0x51c0;
// The child's exit codes where it could not be traced, and where its work threw.
constexpr int kNotTraced = 125;
constexpr int kThrew = 126;
// The allocator's calls for memory come and go with the heap's state, not with the work: not counted.
inline bool IsMemoryCall(long number)
{
    return number == SYS_mmap || number == SYS_munmap || number == SYS_mprotect || number == SYS_madvise ||
           number == SYS_brk || number == SYS_mremap;
}
inline void MarkSystemCalls()
{
    syscall(SYS_getpriority, kMarkWhich, 0);
}
} // namespace detail

inline SystemCallCount CountSystemCalls(const std::function<void()>& prepare, const std::function<int()>& measured)
{
    SystemCallCount result;
    const pid_t child = fork();
    if (child < 0)
    {
        return result;
    }
    if (child == 0)
    {
        if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
        {
            _exit(detail::kNotTraced);
        }
        raise(SIGSTOP);
        int status = detail::kThrew;
        try
        {
            prepare();
            detail::MarkSystemCalls();
            status = measured();
            detail::MarkSystemCalls();
        }
        catch (...)
        {
            _exit(detail::kThrew);
        }
        _exit(status);
    }
    int wait = 0;
    if (waitpid(child, &wait, 0) != child || !WIFSTOPPED(wait))
    {
        if (WIFEXITED(wait) && WEXITSTATUS(wait) == detail::kNotTraced)
        {
            return result;
        }
        kill(child, SIGKILL);
        waitpid(child, &wait, 0);
        return result;
    }
    result.traced = ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL) == 0;
    int marks = 0;
    int signal = 0;
    while (ptrace(PTRACE_SYSCALL, child, nullptr, signal) == 0 && waitpid(child, &wait, 0) == child)
    {
        signal = 0;
        if (WIFEXITED(wait) || WIFSIGNALED(wait))
        {
            break;
        }
        if (!WIFSTOPPED(wait))
        {
            continue;
        }
        if (WSTOPSIG(wait) != (SIGTRAP | 0x80))
        {
            // A signal for the child: handed on.
            signal = WSTOPSIG(wait);
            continue;
        }
        struct __ptrace_syscall_info info = {};
        if (ptrace(PTRACE_GET_SYSCALL_INFO, child, sizeof(info), &info) <= 0 || info.op != PTRACE_SYSCALL_INFO_ENTRY)
        {
            continue;
        }
        if (info.entry.nr == SYS_getpriority && static_cast<long>(info.entry.args[0]) == detail::kMarkWhich)
        {
            ++marks;
        }
        else if (marks == 1 && !detail::IsMemoryCall(static_cast<long>(info.entry.nr)))
        {
            ++result.calls;
        }
    }
    if (WIFEXITED(wait) && marks == 2)
    {
        result.status = WEXITSTATUS(wait);
    }
    else if (WIFEXITED(wait) && WEXITSTATUS(wait) == detail::kThrew)
    {
        // Not a process that cannot be traced: a failure of the work, whichever mark it reached.
        result.threw = true;
        result.traced = true;
        return result;
    }
    else if (!WIFEXITED(wait) && !WIFSIGNALED(wait))
    {
        kill(child, SIGKILL);
        waitpid(child, &wait, 0);
    }
    result.traced = result.traced && marks == 2;
    return result;
}

} // namespace qortest
