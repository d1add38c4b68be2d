#pragma once
// A piece of work run in a child process that is killed in the middle of
// a write, as a kill or a power cut would stop the program there.
#include <functional>
#include <sys/resource.h>

// Runs Work in a forked child whose files may grow to Limit bytes: the
// write that would pass it kills the child with SIGXFSZ. Returns the
// child's wait status once it has ended.
int RunKilledBeyondFileSize(rlim_t limit, const std::function<void()>& work);

// Whether Status is that of a child the file size limit killed.
bool KilledByFileSize(int status);
