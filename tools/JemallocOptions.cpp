// jemalloc's options for the executables that publish on threads (the
// program and the benchmarks), read once as the allocator starts. With
// background_thread, jemalloc's own thread gives freed pages back to the
// system; otherwise whichever thread frees memory does it there and then,
// and while eight publishing workers free much at the same time each such
// return stops every thread of the process for a moment (eight worker
// threads publish about a tenth faster with it). The single-threaded page
// worker gains nothing from it and keeps the defaults.
extern "C" {
const char* malloc_conf = "background_thread:true";
}
