/*
 * Runs the XSL-FO processor as a child process to turn an FO file into a PDF. Run finds the
 * program and writes a font configuration next to the input when DejaVu faces are readable. It
 * then hands the argument list to RunProcess. RunProcess forks and execs with stdout and stderr on
 * one pipe, and reads that pipe while watching for exit, the time limit or a cancel from the
 * caller's callback. It returns whether the program exited with 0, together with the tail of what
 * it wrote. IsPdfFile checks the first bytes of the result file.
 */
#include "publishing/FopRunner.h"

#include "common/CommonFunctions.h"
#include "common/UniqueFd.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// How long each pass of the wait loop blocks on the pipe or sleeps. This bounds how late an exit,
// the deadline or a cancel is noticed.
constexpr int kPollMilliseconds = 50;
// The message kept of a processor that writes much: its end says what went wrong.
constexpr std::size_t kMaxMessageBytes = 64 * 1024;

// Drops the start of the text so that at most kMaxMessageBytes remain; for example, 70000 bytes
// keep their last 65536.
void KeepTail(std::string& text)
{
    if (text.size() > kMaxMessageBytes)
        text.erase(0, text.size() - kMaxMessageBytes);
}

// Where Debian keeps the DejaVu fonts (fonts-dejavu-core).
const char* const kFontFolder = "/usr/share/fonts/truetype/dejavu";

}  // namespace

TFopRunner::TFopRunner(std::string program, std::chrono::milliseconds timeLimit)
    : program_(std::move(program)), timeLimit_(timeLimit)
{
}

// An empty program means fop, looked up on the search path, and a name without a slash is also
// looked up there. A path with a slash is used as given only when it is executable. The result is
// empty when nothing usable is found.
std::string TFopRunner::ProgramPath() const
{
    if (!program_.empty())
        return program_.find('/') == std::string::npos ? TCommonFunctions::FindProgram(program_)
                                                       : (::access(program_.c_str(), X_OK) == 0 ? program_ : "");
    return TCommonFunctions::FindProgram("fop");
}

// Builds the missing parts as CRLF-joined lines, empty when nothing is missing. Java is checked
// only when no program was set, which is when the default fop is used.
std::string TFopRunner::MissingComponents() const
{
    std::string lines;
    if (ProgramPath().empty())
        lines += "File \"" + (program_.empty() ? std::string("fop") : program_) + "\" not found";
    if (program_.empty() && TCommonFunctions::FindProgram("java").empty())
        lines += std::string(lines.empty() ? "" : "\r\n") + "Java Runtime Environment 1.4 or later is not installed";
    return lines;
}

// A missing program never throws; the result then carries only a message.
TFopRunner::TResult TFopRunner::Run(const std::string& input, const std::string& output,
                                    const std::function<bool()>& poll) const
{
    const std::string program = ProgramPath();
    if (program.empty()) {
        TResult result;
        result.Message = "The XSL-FO processor \"fop\" is not installed.";
        return result;
    }
    std::vector<std::string> argv{program, "-q"};
    // The processor's own fonts hold Latin-1 alone; with the configuration
    // every letter the fonts have reaches the PDF.
    const std::string config = FontConfiguration(kFontFolder);
    // The configuration is written as fop.xconf in the input's folder, or in the current folder
    // for a bare file name, replacing any file already there. If the write fails, -c is left out
    // and the processor runs with its own fonts.
    if (!config.empty()) {
        const std::size_t slash = input.find_last_of('/');
        const std::string file = (slash == std::string::npos ? std::string(".") : input.substr(0, slash)) + "/fop.xconf";
        std::ofstream stream(file, std::ios::binary | std::ios::trunc);
        stream << config;
        stream.close();
        if (stream) {
            argv.push_back("-c");
            argv.push_back(file);
        }
    }
    // Input and output follow -fo and -pdf, after -q and any -c option.
    for (const std::string& arg : {std::string("-fo"), input, std::string("-pdf"), output})
        argv.push_back(arg);
    return RunProcess(argv, poll);
}

// Adds one font element per face file readable in the folder, mapping it to a family, style and
// weight triplet. Returns empty when no face is readable, so Run passes no -c.
std::string TFopRunner::FontConfiguration(const std::string& fontFolder)
{
    struct TFace {
        const char* Family;
        const char* File;
        const char* Style;
        const char* Weight;
    };
    static const TFace kFaces[] = {
        {"sans-serif", "DejaVuSans.ttf", "normal", "normal"},
        {"sans-serif", "DejaVuSans-Bold.ttf", "normal", "bold"},
        {"sans-serif", "DejaVuSans-Oblique.ttf", "italic", "normal"},
        {"sans-serif", "DejaVuSans-BoldOblique.ttf", "italic", "bold"},
        {"serif", "DejaVuSerif.ttf", "normal", "normal"},
        {"serif", "DejaVuSerif-Bold.ttf", "normal", "bold"},
        {"monospace", "DejaVuSansMono.ttf", "normal", "normal"},
        {"monospace", "DejaVuSansMono-Bold.ttf", "normal", "bold"},
    };
    std::string fonts;
    for (const TFace& face : kFaces) {
        const std::string file = fontFolder + "/" + face.File;
        if (::access(file.c_str(), R_OK) != 0)
            continue;
        fonts += "<font kerning=\"yes\" embed-url=\"file://" + TCommonFunctions::EncodeXmlText(file) +
                 "\"><font-triplet name=\"" + face.Family + "\" style=\"" + face.Style + "\" weight=\"" +
                 face.Weight + "\"/></font>\n";
    }
    if (fonts.empty())
        return {};
    return "<?xml version=\"1.0\"?>\n<fop version=\"1.0\"><renderers><renderer mime=\"application/pdf\"><fonts>\n" +
           fonts + "</fonts></renderer></renderers></fop>\n";
}

// The pipe is close-on-exec, so the child keeps only the dup2 copies on 1 and 2 past exec. The
// parent loops: it reads whatever the pipe holds, checks for an exit, and kills the whole process
// group on the deadline or when poll returns false.
TFopRunner::TResult TFopRunner::RunProcess(const std::vector<std::string>& argv,
                                           const std::function<bool()>& poll) const
{
    TResult result;
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        result.Message = std::string("Cannot create the child proccess\r\n") + std::strerror(errno);
        return result;
    }
    const TUniqueFd readEnd(pipeFds[0]);
    TUniqueFd writeEnd(pipeFds[1]);
    // The char pointers into argv are built before fork, ending with the null that execv needs, so
    // the child allocates nothing.
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    // Only async-signal-safe calls between fork and exec. The child leads a
    // process group of its own, so that a stop reaches the Java runtime the
    // processor's script starts as well.
    const pid_t child = ::fork();
    // If execv returns, the child writes a fixed line into the pipe and exits with 127, so the
    // parent sees a non-zero exit together with that text.
    if (child == 0) {
        ::setpgid(0, 0);
        const int devNull = ::open("/dev/null", O_RDONLY);
        if (devNull >= 0)
            ::dup2(devNull, 0);
        ::dup2(writeEnd.Get(), 1);
        ::dup2(writeEnd.Get(), 2);
        ::execv(args[0], args.data());
        const char failed[] = "Cannot create the child proccess\n";
        [[maybe_unused]] ssize_t n = ::write(2, failed, sizeof failed - 1);
        ::_exit(127);
    }
    // Closing the parent's copy of the write end lets read return 0 once every holder in the
    // child's group has closed its copy.
    writeEnd.Reset();
    if (child < 0) {
        result.Message = std::string("Cannot create the child proccess\r\n") + std::strerror(errno);
        return result;
    }
    ::setpgid(child, child);  // also from here: whichever comes first

    // The time limit counts from just after the fork.
    const auto deadline = std::chrono::steady_clock::now() + timeLimit_;
    bool pipeOpen = true;
    int status = 0;
    bool reaped = false;
    std::string message;
    // Killing -child reaches every process in the group; the second kill covers a child that has
    // not yet joined its group.
    const auto stop = [&] {
        ::kill(-child, SIGKILL);
        ::kill(child, SIGKILL);
    };
    while (!reaped) {
        if (pipeOpen) {
            pollfd fd{readEnd.Get(), POLLIN, 0};
            // A read of 0, or an error other than EINTR or EAGAIN, marks the pipe closed; from
            // then on the loop sleeps instead of polling.
            if (::poll(&fd, 1, kPollMilliseconds) > 0) {
                char buffer[4096];
                const ssize_t n = ::read(readEnd.Get(), buffer, sizeof buffer);
                if (n > 0) {
                    message.append(buffer, static_cast<std::size_t>(n));
                    KeepTail(message);
                } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
                    pipeOpen = false;
                }
            }
        } else {
            ::usleep(kPollMilliseconds * 1000);
        }
        // Checked on every pass, so an exit is noticed even while the pipe stays open, for example
        // when a grandchild still holds its copy.
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child) {
            reaped = true;
            break;
        }
        // The deadline is checked before the cancel. Either way the group is killed and the child
        // is reaped with a blocking wait that is retried on EINTR.
        if (std::chrono::steady_clock::now() >= deadline) {
            result.TimedOut = true;
            stop();
        } else if (poll && !poll()) {
            result.Cancelled = true;
            stop();
        }
        if (result.TimedOut || result.Cancelled) {
            while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
            }
            reaped = true;
        }
    }
    // What is left in the pipe (the group is gone or has exited).
    if (pipeOpen && !result.Cancelled && !result.TimedOut) {
        ::fcntl(readEnd.Get(), F_SETFL, O_NONBLOCK);
        // After a normal exit the pipe is drained without blocking, so output written just before
        // the exit is kept. A killed run keeps only what was already read.
        char buffer[4096];
        ssize_t n;
        while ((n = ::read(readEnd.Get(), buffer, sizeof buffer)) > 0)
            message.append(buffer, static_cast<std::size_t>(n));
        KeepTail(message);
    }
    result.Exited0 = !result.Cancelled && !result.TimedOut && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    // Trailing line breaks and blanks are trimmed. A timed-out run with no output gets a fixed
    // message instead.
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' '))
        message.pop_back();
    result.Message = message;
    if (result.TimedOut && result.Message.empty())
        result.Message = "The XSL-FO processor did not finish in time.";
    return result;
}

// True only when the file opens and its first four bytes are "%PDF"; a file shorter than four
// bytes fails the read.
bool IsPdfFile(const std::string& fileName)
{
    std::ifstream file(fileName, std::ios::binary);
    char head[4] = {};
    return file.read(head, 4) && std::memcmp(head, "%PDF", 4) == 0;
}
