/*
 * Counts the cores in the process's affinity mask, or else the hardware thread count.
 */
#include "common/ProcessorCores.h"

#include <sched.h>

#include <algorithm>
#include <thread>

int UsableProcessorCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    const int cores = ::sched_getaffinity(0, sizeof set, &set) == 0
                          ? CPU_COUNT(&set)
                          : static_cast<int>(std::thread::hardware_concurrency());
    // hardware_concurrency may report 0.
    return std::max(cores, 1);
}
