#pragma once
// The processor cores this process may run on: fewer than the machine's
// under taskset or a container's cpuset; at least 1.
int UsableProcessorCores();
