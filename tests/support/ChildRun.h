#pragma once
// Runs a piece of a test in a forked child (for what the test process must not do to itself: a mount namespace of its
// own, /proc hidden) and brings back the faults the child found, since GoogleTest's checks made in a child never reach
// the parent. The child may skip, with a reason. Whatever happens in the child, it ends there: an exception it throws
// is a fault and a failure code, never a return into GoogleTest (which would run the rest of the suite in the child).

#include <sys/wait.h>
#include <unistd.h>

#include <exception>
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
        int code = 0;
        try
        {
            ChildReport report;
            try
            {
                work(report);
            }
            catch (const std::exception& e)
            {
                report.Fault(std::string("the child threw: ") + e.what());
                code = 1;
            }
            catch (...)
            {
                report.Fault("the child threw something other than an exception");
                code = 1;
            }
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
                    code = 1;
                    break;
                }
                at += static_cast<size_t>(written);
            }
        }
        catch (...)
        {
            code = 1;
        }
        _exit(code);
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
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    {
        // A child that failed has not skipped, whatever it said before.
        result.skipped.clear();
        result.Fault(WIFSIGNALED(status) ? "the child process was ended by signal " + std::to_string(WTERMSIG(status))
                                         : "the child process ended with code " + std::to_string(WEXITSTATUS(status)));
    }
    return result;
}

} // namespace qortest
