#pragma once
// Runs a piece of a test in a child process whose memory may grow only so
// far: a fault that would eat the machine's memory, or crash, fails the test
// quickly instead.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>

namespace kurs::reports::engine::testing {

// The process's address space now, in bytes.
inline rlim_t addressSpaceInUse()
{
    std::ifstream statm("/proc/self/statm");
    unsigned long pages = 0;
    statm >> pages;
    return rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE));
}

// True when body returned true in a child allowed extraBytes more address
// space than the parent uses; false when it returned false, threw, or died.
inline bool passesWithinMemory(const std::function<bool()>& body, rlim_t extraBytes = rlim_t(1) << 30)
{
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        rlimit limit{};
        getrlimit(RLIMIT_AS, &limit);
        limit.rlim_cur = std::min(limit.rlim_max, addressSpaceInUse() + extraBytes);
        setrlimit(RLIMIT_AS, &limit);
        bool passed = false;
        try {
            passed = body();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
        } catch (...) {
        }
        std::fflush(nullptr);
        _exit(passed ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child)
        return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace kurs::reports::engine::testing
