// The sized forms of operator delete, for every executable that hosts the web
// engine. They free without the size.
//
// The browser engine inside Qt WebEngine deletes some of its objects through
// a base type with a sized delete whose size is not the allocated one (the
// adapter of a web page gives 24 bytes for an 88-byte block). The C library's
// allocator ignores the size, but jemalloc, which the program links, trusts it
// and files the block among blocks of the wrong size class: its heap is then
// corrupted and the program crashes later in unrelated code. Defined in the
// executable and exported from it, these replace the allocator's own sized
// forms for every library of the process; the allocator then looks the size
// up itself. CheckSizedDeleteIsOurs() tells, at start, that they do.
#include "tools/SizedDelete.h"

#include <dlfcn.h>

#include <cstddef>
#include <new>

// The unsized forms stay the allocator's own: these only pass the block on to them.
#pragma GCC diagnostic ignored "-Wsized-deallocation"

void operator delete(void* block, std::size_t) noexcept
{
    ::operator delete(block);
}

void operator delete[](void* block, std::size_t) noexcept
{
    ::operator delete[](block);
}

void operator delete(void* block, std::size_t, std::align_val_t alignment) noexcept
{
    ::operator delete(block, alignment);
}

void operator delete[](void* block, std::size_t, std::align_val_t alignment) noexcept
{
    ::operator delete[](block, alignment);
}

namespace sized_delete {

bool ProcessUsesOurs()
{
    using TSizedDelete = void (*)(void*, std::size_t) noexcept;
    using TSizedArrayDelete = void (*)(void*, std::size_t) noexcept;
    const TSizedDelete ours = &::operator delete;
    const TSizedArrayDelete oursArray = &::operator delete[];
    // The address a library's call binds to is what the process's global
    // lookup finds first.
    return dlsym(RTLD_DEFAULT, "_ZdlPvm") == reinterpret_cast<void*>(ours)
        && dlsym(RTLD_DEFAULT, "_ZdaPvm") == reinterpret_cast<void*>(oursArray);
}

}  // namespace sized_delete
