#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#if defined(__linux__)
#include <sys/prctl.h>
#include <sys/wait.h>
#endif

#include <unistd.h>

// A test process that hangs would hold the whole run until the run's own time limit, and say
// nothing of where. Once started, this waits TUVAK_TEST_HANG_SECONDS (600 by default; 0 turns it
// off) on a thread of its own, then prints every thread's stack through gdb where gdb is at hand
// and ends the process as failed. The wait ends only with the process, so it also covers a hang
// while the process exits.
namespace HangWatchdog
{
// To the standard error the process started with, which a test may have redirected since.
inline void report (long seconds, int output)
{
    const auto text = "\nThe test process has run for " + std::to_string (seconds) +
                      " s: it hangs. Every thread's stack:\n";
#if defined(__linux__)
    [[maybe_unused]] const auto written = write (output, text.data(), text.size());
    const auto self = std::to_string (getpid());
    // Where ptrace is limited to descendants, the process lets its own debugger in.
    prctl (PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);
    const pid_t child = fork();

    if (child == 0)
    {
        dup2 (output, STDOUT_FILENO);
        dup2 (output, STDERR_FILENO);
        execlp ("gdb", "gdb", "-p", self.c_str(), "-batch", "-nx", "-ex", "thread apply all bt",
                static_cast<char*> (nullptr));
        std::fprintf (stderr, "(gdb is not at hand: no stacks)\n");
        std::_Exit (127);
    }

    if (child > 0)
        waitpid (child, nullptr, 0);
#else
    (void)output;
    std::fputs (text.c_str(), stderr);
#endif
}

inline void start()
{
    const char* setting = std::getenv ("TUVAK_TEST_HANG_SECONDS");
    const long seconds = setting != nullptr ? std::atol (setting) : 600;

    if (seconds <= 0)
        return;

    const int output = dup (STDERR_FILENO);

    std::thread (
        [seconds, output]
        {
            std::this_thread::sleep_for (std::chrono::seconds (seconds));
            report (seconds, output);
            std::_Exit (1);
        })
        .detach();
}
} // namespace HangWatchdog
