/*
 * Runs work in a forked child under a file size limit, waits for the child, and returns its wait
 * status for KilledByFileSize to read.
 */
#include "support/KilledChild.h"

#include <csignal>
#include <exception>
#include <sys/wait.h>
#include <unistd.h>

int RunKilledBeyondFileSize(rlim_t limit, const std::function<void()>& work)
{
    const pid_t child = fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        // SIGXFSZ's default action would also dump core, so core files are turned off first.
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        // The default action ends the child at the write that passes the limit, rather than
        // letting that write fail.
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit size{limit, limit};
        setrlimit(RLIMIT_FSIZE, &size);
        try {
            work();
        } catch (const std::exception&) {
            _exit(2);
        }
        _exit(0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
    }
    return status;
}

bool KilledByFileSize(int status)
{
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ;
}
