// In the sanitizer build (gcc, TOLVEX_SANITIZE), the undefined-behaviour
// findings go where UBSAN_OPTIONS' log_path says, as the address findings go
// where ASAN_OPTIONS' does.
//
// gcc links the two sanitizers as two runtime libraries, each with its own
// report file. The undefined-behaviour library names its file at start by
// calling the exported function that sets the report path, and that call
// binds to the address sanitizer's function of the same name, loaded first:
// its own file stays the standard error whatever log_path says. Linked into
// every executable of that build, this calls the undefined-behaviour
// library's own function, looked up in that library, with that path.
#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The value of log_path in a sanitizer's options ("a=1:log_path=DIR/ubsan:b=2"); empty when none.
std::string LogPath(const char* options)
{
    if (!options)
        return {};
    std::string found;
    for (const char* at = options; (at = std::strstr(at, "log_path=")) != nullptr; at += 9)
        if (at == options || std::strchr(": ,\t\n", at[-1]))
            found.assign(at + 9, std::strcspn(at + 9, ": ,\t\n"));
    return found;
}

__attribute__((constructor)) void SendUndefinedBehaviourReportsToTheLogPath()
{
    const std::string path = LogPath(std::getenv("UBSAN_OPTIONS"));
    if (path.empty())
        return;
    void* library = dlopen("libubsan.so.1", RTLD_NOW | RTLD_NOLOAD);
    if (!library)
        return;
    using TSetReportPath = void (*)(const char*);
    if (auto set = reinterpret_cast<TSetReportPath>(dlsym(library, "__sanitizer_set_report_path")))
        set(path.c_str());
    dlclose(library);
}

}  // namespace
