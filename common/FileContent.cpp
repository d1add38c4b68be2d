#include "common/FileContent.h"

#include "common/UniqueFd.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::optional<std::string> ReadFileContent(const std::string& fileName)
{
    const TUniqueFd fd(::open(fileName.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.Valid())
        return std::nullopt;
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0)
        return std::nullopt;
    if (S_ISDIR(info.st_mode)) {
        errno = EISDIR;
        return std::nullopt;
    }
    // One read of the size the file has; a file that grows meanwhile, or
    // one whose size the system does not know (a pipe), is read on.
    std::string content;
    std::size_t size = 0;
    content.resize(info.st_size > 0 ? static_cast<std::size_t>(info.st_size) + 1 : 4096);
    for (;;) {
        if (size == content.size())
            content.resize(content.size() * 2);
        const ssize_t n = ::read(fd.Get(), content.data() + size, content.size() - size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        size += static_cast<std::size_t>(n);
    }
    content.resize(size);
    return content;
}
