/*
 * Runs page generation in separate worker processes, each joined to the publisher by a Unix socket
 * pair and given a temporary work folder. The constructor starts the processes side by side and
 * sends each the setup, and WaitUntilReady pumps their sockets until every one has reported
 * kReady. Start hands each worker runs of consecutive tasks with Feed, and Take polls the sockets
 * until the asked-for result arrives. Finish sends kStop, collects each worker's work files and
 * merges them, and Shutdown ends whatever is left. Calls follow that order. A worker whose socket
 * fails is Lost, and its unfinished tasks get Failed results so Take never waits on them forever.
 */
#include "publishing/PageWorkerProcesses.h"

#include "common/Exceptions.h"
#include "generation/TransformerWorkFiles.h"
#include "publishing/WorkFolder.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <thread>

// Passed to posix_spawn so each worker inherits this process's environment.
extern char** environ;

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

using TClock = std::chrono::steady_clock;

// The descriptor of its socket in a worker process.
constexpr int kWorkerSocket = 3;
// How long a worker may take to open the catalog.
constexpr auto kOpenTimeout = 60s;
// How long workers that finished every page may take to hand over their work files.
constexpr auto kFinishTimeout = 10s;
// The same for a run that stopped early (a cancel must end within a second).
constexpr auto kStopTimeout = 300ms;
// How long a process may take to end after SIGTERM in Shutdown, or after finishing in ReapAside,
// before it is killed.
constexpr auto kTermTimeout = 500ms;

// Time left until Until, clamped to 0..1000000 ms so it fits poll's int timeout; a passed deadline
// gives 0, a poll that returns at once.
int Milliseconds(TClock::time_point until)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - TClock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, 1000000));
}

// Waits for Pid to end until Until; true when it was reaped.
bool ReapBefore(pid_t pid, TClock::time_point until)
{
    for (;;) {
        // WNOHANG returns 0 while the child runs; ECHILD means it was already reaped elsewhere,
        // which counts as reaped here.
        const pid_t done = ::waitpid(pid, nullptr, WNOHANG);
        if (done == pid || (done < 0 && errno == ECHILD))
            return true;
        if (TClock::now() >= until)
            return false;
        std::this_thread::sleep_for(5ms);
    }
}

// Reaps processes that sent everything and end by themselves, on a thread
// of their own: the system takes their memory back meanwhile, and the run
// need not wait for it. One that has not ended by kTermTimeout is killed.
void ReapAside(std::vector<pid_t> pids)
{
    if (pids.empty())
        return;
    // The thread is detached and owns the moved list; all pids share one deadline, so later ones
    // get only what time is left.
    std::thread([pids = std::move(pids)] {
        const auto until = TClock::now() + kTermTimeout;
        for (const pid_t pid : pids)
            if (!ReapBefore(pid, until)) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, nullptr, 0);
            }
    }).detach();
}

}  // namespace

// ---- messages ----------------------------------------------------------------------------

void PageWorkerMessage::WriteSetup(TPageMessageWriter& writer, const TPageWorkerSetup& setup)
{
    // The order is the protocol: six texts, the language count and languages, the options, then
    // the page-names flag; ReadSetup reads them back in the same order.
    for (const std::string* text : {&setup.AppDir, &setup.DbPath, &setup.DbType, &setup.DbParams,
                                    &setup.LoginCatalogCode, &setup.CurrentLang})
        writer.Text(*text);
    writer.Number(static_cast<std::int64_t>(setup.Languages.size()));
    for (const std::string& lang : setup.Languages)
        writer.Text(lang);
    writer.Text(setup.Options.CatalogCode);
    writer.Text(setup.Options.PublishKind);
    writer.Number(setup.Options.MakeServerSideScripts ? 1 : 0);
    writer.Text(setup.Options.NodeNameLangCode);
    writer.Number(setup.WithPageNames ? 1 : 0);
}

TPageWorkerSetup PageWorkerMessage::ReadSetup(TPageMessageReader& reader)
{
    TPageWorkerSetup setup;
    for (std::string* text : {&setup.AppDir, &setup.DbPath, &setup.DbType, &setup.DbParams,
                              &setup.LoginCatalogCode, &setup.CurrentLang})
        *text = reader.Text();
    // A negative count adds no language, as the loop does not run.
    const std::int64_t languages = reader.Number();
    for (std::int64_t i = 0; i < languages; ++i)
        setup.Languages.push_back(reader.Text());
    setup.Options.CatalogCode = reader.Text();
    setup.Options.PublishKind = reader.Text();
    setup.Options.MakeServerSideScripts = reader.Number() != 0;
    setup.Options.NodeNameLangCode = reader.Text();
    setup.WithPageNames = reader.Number() != 0;
    return setup;
}

void PageWorkerMessage::WriteTasks(TPageMessageWriter& writer, std::span<const TPublishPageTask> tasks)
{
    // Each task is four numbers and its language; ReadTasks reads the numbers back through Int.
    writer.Number(static_cast<std::int64_t>(tasks.size()));
    for (const TPublishPageTask& task : tasks) {
        writer.Number(task.ItemId);
        writer.Number(task.LinkedItemId);
        writer.Number(task.ItemType);
        writer.Number(task.Flags);
        writer.Text(task.Lang);
    }
}

std::vector<TPublishPageTask> PageWorkerMessage::ReadTasks(TPageMessageReader& reader)
{
    const std::int64_t count = reader.Number();
    // A huge count is not refused here; the loop then stops when the reader raises for lack of
    // bytes.
    if (count < 0)
        throw EPublisherTolvexException("Damaged task list");
    std::vector<TPublishPageTask> tasks;
    for (std::int64_t i = 0; i < count; ++i) {
        TPublishPageTask task;
        task.ItemId = reader.Int();
        task.LinkedItemId = reader.Int();
        task.ItemType = reader.Int();
        task.Flags = reader.Int();
        task.Lang = reader.Text();
        tasks.push_back(std::move(task));
    }
    return tasks;
}

// ---- the processes --------------------------------------------------------------------------

std::string TPageWorkerProcesses::DefaultProgram()
{
    std::error_code error;
    // Uses Linux's link to the running executable; on failure the empty answer is rejected by the
    // constructor as a missing program.
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    return (self.parent_path() / kProgramName).string();
}

TPageWorkerProcesses::TPageWorkerProcesses(const std::string& program, const TPageWorkerSetup& setup,
                                           std::size_t count)
{
    try {
        // Checked once up front, so no worker is spawned for a program that cannot run.
        if (program.empty() || ::access(program.c_str(), X_OK) != 0)
            throw EPublisherTolvexException("The page worker program \"" + program + "\" is not there");
        TPageMessageWriter writer;
        PageWorkerMessage::WriteSetup(writer, setup);
        const std::string body = writer.Take();
        // Each start waits until the new process has loaded the program:
        // started side by side, the last worker starts as soon as the first.
        std::vector<TProcess> started(count);
        // One slot per starter, so the threads write without a lock and the first failure in index
        // order is the one raised.
        std::vector<std::string> failures(count);
        std::vector<std::thread> starters;
        starters.reserve(count);
        for (std::size_t i = 0; i < count; ++i)
            starters.emplace_back([&, i] {
                try {
                    started[i] = Spawn(program);
                } catch (const std::exception& failure) {
                    failures[i] = failure.what();
                }
            });
        for (std::thread& starter : starters)
            starter.join();
        processes_.reserve(count);
        // Workers that did start are kept even when another failed, so the Shutdown in the catch
        // ends them too.
        for (TProcess& process : started)
            if (process.Pid > 0)
                processes_.push_back(std::move(process));
        for (const std::string& failure : failures)
            if (!failure.empty())
                throw EPublisherTolvexException(failure);
        // The setup body is built once and sent to each worker that started.
        for (TProcess& process : processes_)
            Send(process, PageWorkerMessage::kSetup, body);
    } catch (...) {
        // Ends any started process before the error goes on, as the destructor will not run for a
        // throwing constructor.
        Shutdown();
        throw;
    }
}

void TPageWorkerProcesses::WaitUntilReady()
{
    try {
        const auto until = TClock::now() + kOpenTimeout;
        // A worker whose socket closed before kReady raises the reason Lost recorded, such as its
        // kError text.
        while (std::any_of(processes_.begin(), processes_.end(), [](const TProcess& p) { return !p.Ready; })) {
            for (const TProcess& process : processes_)
                if (!process.Ready && !process.Socket.Valid())
                    throw EPublisherTolvexException(process.Reason);
            if (TClock::now() >= until)
                throw EPublisherTolvexException("The page workers did not open the catalog in time");
            // Waits at most the time left, handling whatever frames arrive meanwhile.
            Pump(std::chrono::milliseconds(Milliseconds(until)));
        }
    } catch (...) {
        Shutdown();
        throw;
    }
}

TPageWorkerProcesses::~TPageWorkerProcesses()
{
    Shutdown();
}

TPageWorkerProcesses::TProcess TPageWorkerProcesses::Spawn(const std::string& program)
{
    // The worker's work folder, in the system's temporary folder.
    auto folder = std::make_unique<TWorkFolder>();
    int sockets[2];
    // SOCK_CLOEXEC keeps both ends out of the other workers spawned at the same time by the
    // starter threads; only the dup2 copy at kWorkerSocket reaches the new process.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0)
        throw EPublisherTolvexException(std::string("Cannot make a page worker's socket: ") + std::strerror(errno));
    // These wrappers close both ends if anything below throws.
    TUniqueFd ownEnd(sockets[0]);
    TUniqueFd workerEnd(sockets[1]);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // dup2 clears close-on-exec on the copy; a socket that is already the
    // worker's descriptor has it cleared here.
    if (sockets[1] == kWorkerSocket)
        ::fcntl(sockets[1], F_SETFD, 0);
    else
        posix_spawn_file_actions_adddup2(&actions, sockets[1], kWorkerSocket);
    const std::string socketArg = std::to_string(kWorkerSocket);
    // The worker gets its socket's descriptor number and its work folder's path as arguments.
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(socketArg.c_str()),
                    const_cast<char*>(folder->Path().c_str()), nullptr};
    pid_t pid = 0;
    const int status = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (status != 0)
        throw EPublisherTolvexException("Cannot start the page worker \"" + program + "\": " + std::strerror(status));
    // The publisher drops the worker's end, so when the worker closes its socket, recv sees the
    // end of the stream.
    workerEnd.Reset();
    ::fcntl(ownEnd.Get(), F_SETFL, ::fcntl(ownEnd.Get(), F_GETFL) | O_NONBLOCK);
    TProcess process;
    process.Pid = pid;
    process.Socket = std::move(ownEnd);
    process.Folder = std::move(folder);
    return process;
}

void TPageWorkerProcesses::Send(TProcess& process, char kind, const std::string& body)
{
    // Sending to a lost worker does nothing; its tasks were already failed by Lost.
    if (!process.Socket.Valid())
        return;
    const std::string frame = TPageResultCodec::Frame(kind, body);
    std::size_t sent = 0;
    const auto until = TClock::now() + kOpenTimeout;
    while (sent < frame.size()) {
        // MSG_NOSIGNAL makes a closed peer an EPIPE error, handled below, instead of a SIGPIPE
        // that would end the publisher.
        const ssize_t written = ::send(process.Socket.Get(), frame.data() + sent, frame.size() - sent, MSG_NOSIGNAL);
        if (written > 0) {
            sent += static_cast<std::size_t>(written);
        } else if (written < 0 && errno == EINTR) {
            continue;
        } else if (written < 0 && errno == EAGAIN && TClock::now() < until) {
            // A frame longer than the socket holds waits for the worker to
            // read it (a worker reads between pages; runs are short).
            pollfd wait{process.Socket.Get(), POLLOUT, 0};
            ::poll(&wait, 1, 10);
        } else {
            // Reached on a zero write, any other error, or EAGAIN past the deadline.
            Lost(process, "The page worker does not take its work");
            return;
        }
    }
}

std::size_t TPageWorkerProcesses::Alive() const
{
    return static_cast<std::size_t>(
        std::count_if(processes_.begin(), processes_.end(), [](const TProcess& p) { return p.Socket.Valid(); }));
}

void TPageWorkerProcesses::Pump(std::chrono::milliseconds wait)
{
    // Fds and Owners run in parallel by index, so a ready descriptor maps back to its process.
    std::vector<pollfd> fds;
    std::vector<TProcess*> owners;
    for (TProcess& process : processes_)
        if (process.Socket.Valid()) {
            fds.push_back(pollfd{process.Socket.Get(), POLLIN, 0});
            owners.push_back(&process);
        }
    // With no open socket, a short sleep keeps callers' waiting loops from spinning.
    if (fds.empty()) {
        if (wait.count() > 0)
            std::this_thread::sleep_for(std::min(wait, std::chrono::milliseconds(10)));
        return;
    }
    // A timeout or a poll error reads nothing; the caller's loop decides whether to wait again.
    const int ready = ::poll(fds.data(), fds.size(), static_cast<int>(wait.count()));
    if (ready <= 0)
        return;
    // Revents also carries hang-ups and errors, which lead Read to the end of the stream.
    for (std::size_t i = 0; i < fds.size(); ++i)
        if (fds[i].revents != 0)
            Read(*owners[i]);
}

void TPageWorkerProcesses::Read(TProcess& process)
{
    // Reads in 64 KiB pieces until the socket has no more for now.
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::recv(process.Socket.Get(), buffer, sizeof buffer, 0);
        if (got > 0) {
            process.Input.append(buffer, static_cast<std::size_t>(got));
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        // The worker closed its end: it ended, or is ending.
        HandleInput(process);
        // Frames that arrived before the close are handled first, so a kFinished sent just before
        // exit still counts; a finished worker is then lost with no reason.
        if (process.Socket.Valid())
            Lost(process, process.Finished ? std::string() : EndReason(process.Pid));
        return;
    }
    HandleInput(process);
}

void TPageWorkerProcesses::HandleInput(TProcess& process)
{
    // Frames are read where they are and dropped together (handling one
    // never reads from the socket, so the buffer stays as it is meanwhile).
    std::size_t at = 0;
    try {
        char kind = 0;
        std::string_view body;
        // Stops as soon as Lost closes the socket during a Handle.
        while (process.Socket.Valid() && TPageResultCodec::NextFrame(process.Input, at, kind, body))
            Handle(process, kind, body);
    } catch (const std::exception& error) {
        // Damaged frames and errors raised by Handle, including a kError, lose the worker with
        // that message.
        Lost(process, error.what());
    }
    // An incomplete last frame stays at the front for the next Read.
    process.Input.erase(0, at);
}

void TPageWorkerProcesses::Handle(TProcess& process, char kind, std::string_view body)
{
    TPageMessageReader reader(body);
    switch (kind) {
    case PageWorkerMessage::kReady:
        process.Ready = true;
        return;
    case PageWorkerMessage::kError:
        // Turned into Lost by HandleInput; WaitUntilReady then raises this reason.
        throw EPublisherTolvexException("The page worker cannot open the catalog: " + reader.Text());
    case PageWorkerMessage::kResult: {
        // The task index comes first, then the result, which Decode reads from where the index
        // ended.
        const auto index = static_cast<std::size_t>(reader.Number());
        // An index out of range, or one already done, is taken as damage and loses the worker.
        if (index >= results_.size() || done_[index])
            throw EPublisherTolvexException("The page worker sent a page it was not asked for");
        results_[index] = TPageResultCodec::Decode(reader);
        done_[index] = 1;
        // A run is over with its last task; the worker is handed another.
        while (!process.Runs.empty()) {
            const auto [first, count] = process.Runs.front();
            // Only the oldest run frees a slot: with runs 0..9 and 10..19 queued, a result for
            // task 15 pops nothing until 0..9 are all done.
            if (!std::all_of(done_.begin() + first, done_.begin() + first + count, [](char d) { return d != 0; }))
                break;
            process.Runs.pop_front();
            // Tops the worker back up to kRunsAhead runs.
            Feed(process);
        }
        return;
    }
    case PageWorkerMessage::kFinished: {
        auto data = std::make_unique<TFinishedData>();
        // Three lists follow: kept work files (name, sequence, text), stamped template work files
        // (name, stamp, text) where a repeated name keeps the last, and each file's last place
        // before the stop.
        const std::int64_t kept = reader.Number();
        for (std::int64_t i = 0; i < kept; ++i) {
            std::string name = reader.Text();
            const long sequence = static_cast<long>(reader.Number());
            data->Kept.push_back({std::move(name), {sequence, reader.Text()}});
        }
        const std::int64_t stamps = reader.Number();
        for (std::int64_t i = 0; i < stamps; ++i) {
            std::string name = reader.Text();
            const long stamp = static_cast<long>(reader.Number());
            data->Stamps[name] = {stamp, reader.Text()};
        }
        const std::int64_t before = reader.Number();
        for (std::int64_t i = 0; i < before; ++i) {
            std::string name = reader.Text();
            data->StampsBefore[name] = static_cast<long>(reader.Number());
        }
        process.Data = std::move(data);
        // Finish counts a finished worker as done waiting, and Read then loses it with no reason
        // once its socket closes.
        process.Finished = true;
        return;
    }
    default:
        throw EPublisherTolvexException(std::string("The page worker sent an unknown message ") + kind);
    }
}

std::string TPageWorkerProcesses::EndReason(pid_t pid)
{
    // Never waitpid(0): that would reap any child of the process group.
    if (pid <= 0)
        return "The page worker process ended";
    int status = 0;
    // The worker closed its socket as it ended: it is gone or about to be.
    pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == 0) {
        // One grace wait gives a process that just closed its socket time to end.
        std::this_thread::sleep_for(50ms);
        done = ::waitpid(pid, &status, WNOHANG);
    }
    // Still running or not found: only the closed connection is reported.
    if (done != pid)
        return "The page worker process " + std::to_string(pid) + " closed its connection";
    // Reaped here, so Ended clears the pid; otherwise a later wait would fail on it.
    for (TProcess& process : processes_)
        if (process.Pid == pid)
            Ended(process);
    if (WIFSIGNALED(status))
        return "The page worker process " + std::to_string(pid) + " was ended by signal " +
               std::to_string(WTERMSIG(status));
    return "The page worker process " + std::to_string(pid) + " ended with status " +
           std::to_string(WEXITSTATUS(status));
}

void TPageWorkerProcesses::Lost(TProcess& process, const std::string& reason)
{
    // The first reason is kept, so later failures of the same worker do not hide the cause.
    if (process.Reason.empty())
        process.Reason = reason;
    process.Socket.Reset();
    // A worker that has already ended is reaped now rather than signalled by Shutdown.
    if (process.Pid > 0 && ::waitpid(process.Pid, nullptr, WNOHANG) == process.Pid)
        Ended(process);
    // Before Start or after Finish there are no tasks to fail.
    if (!tasks_ || finished_)
        return;
    // Every task of the worker's queued runs gets a Failed result unless it is already done.
    for (const auto& [first, count] : process.Runs)
        for (std::size_t index = first; index < first + count; ++index)
            FailTask(index, reason);
    process.Runs.clear();
    // With no worker left, no one takes the tasks not handed out yet.
    if (Alive() == 0)
        for (; next_ < tasks_->size(); ++next_)
            FailTask(next_, reason + "; no page worker is left");
}

void TPageWorkerProcesses::Ended(TProcess& process)
{
    process.Pid = 0;
    // Clears the pid so nothing waits for or signals this process again, and drops its work
    // folder.
    process.Folder.reset();
}

void TPageWorkerProcesses::FailTask(std::size_t index, const std::string& reason)
{
    // A result already received is kept over the failure.
    if (done_[index])
        return;
    TPublishPageResult result;
    // A Failed event with the reason as its text, page 1, extension "html", and no names.
    result.Events.push_back(TPublishPageEvent{TPublishPageEvent::TKind::Failed, reason, 1, "html", false, {}});
    results_[index] = std::move(result);
    done_[index] = 1;
}

// The next run of consecutive tasks, of the length worker threads take too.
std::pair<std::size_t, std::size_t> TPageWorkerProcesses::Claim()
{
    const std::size_t size = tasks_->size();
    // A count of 0 tells Feed nothing is left.
    if (next_ >= size)
        return {size, 0};
    // Uses the number of processes started, including any lost since.
    const std::size_t count = RunLength(*tasks_, next_, processes_.size());
    const std::pair<std::size_t, std::size_t> run{next_, count};
    next_ += count;
    return run;
}

void TPageWorkerProcesses::Feed(TProcess& process)
{
    // Keeps up to kRunsAhead runs queued, so a worker already holds its next run when it ends one.
    while (process.Socket.Valid() && process.Runs.size() < kRunsAhead) {
        const auto [first, count] = Claim();
        if (count == 0)
            return;
        process.Runs.emplace_back(first, count);
        TPageMessageWriter writer;
        // The run starts with its first task's index; results come back with absolute task
        // indexes.
        writer.Number(static_cast<std::int64_t>(first));
        PageWorkerMessage::WriteTasks(writer, std::span(*tasks_).subspan(first, count));
        Send(process, PageWorkerMessage::kRun, writer.Take());
    }
}

void TPageWorkerProcesses::Start(const std::vector<TPublishPageTask>& tasks)
{
    tasks_ = &tasks;
    results_.assign(tasks.size(), TPublishPageResult());
    done_.assign(tasks.size(), 0);
    // Each run carries its own tasks: a worker starts on its first page at once.
    for (TProcess& process : processes_)
        Feed(process);
    // With every worker lost, all tasks fail at once, so Take never waits for them.
    if (Alive() == 0)
        for (; next_ < tasks.size(); ++next_)
            FailTask(next_, "No page worker is left");
}

bool TPageWorkerProcesses::Take(std::size_t index, TPublishPageResult& result, std::chrono::milliseconds wait)
{
    // The first pump handles what has already arrived, even when Wait is zero.
    Pump(0ms);
    const auto until = TClock::now() + wait;
    // Precondition: Index is below the task count given to Start.
    while (!done_[index]) {
        if (TClock::now() >= until)
            return false;
        Pump(std::chrono::milliseconds(Milliseconds(until)));
    }
    result = std::move(results_[index]);
    // The slot is replaced with an empty result, so the page's data is not held twice.
    results_[index] = TPublishPageResult();
    return true;
}

std::vector<pid_t> TPageWorkerProcesses::ProcessIds() const
{
    std::vector<pid_t> ids;
    // Processes that have already ended show pid 0.
    for (const TProcess& process : processes_)
        ids.push_back(process.Pid);
    return ids;
}

std::vector<std::size_t> TPageWorkerProcesses::Finish(TTransformerWorkFiles& kept, const std::string& workDir,
                                                      std::size_t before)
{
    // A second call sends and collects nothing.
    if (finished_)
        return {};
    // Early when the run stopped before its last task; StopLimit then gives the first place to
    // forget, and otherwise the largest long.
    const bool early = tasks_ && before < tasks_->size();
    const long limit = StopLimit(before, tasks_ ? tasks_->size() : 0);
    TPageMessageWriter writer;
    writer.Number(limit);
    const std::string body = writer.Take();
    for (TProcess& process : processes_)
        Send(process, PageWorkerMessage::kStop, body);
    // Waits only for workers that are still connected and have not sent kFinished yet.
    const auto until = TClock::now() + (early ? kStopTimeout : kFinishTimeout);
    while (std::any_of(processes_.begin(), processes_.end(),
                       [](const TProcess& p) { return p.Socket.Valid() && !p.Finished; }) &&
           TClock::now() < until)
        Pump(std::chrono::milliseconds(Milliseconds(until)));
    // Set before Shutdown, so Lost no longer fails tasks as the sockets close.
    finished_ = true;
    // After a full run, finished workers are left to end by themselves and are reaped aside.
    // Clearing their pids keeps Shutdown from signalling them. After an early stop, Shutdown ends
    // them all.
    if (!early) {
        // Workers that sent their work files end by themselves.
        std::vector<pid_t> ending;
        for (TProcess& process : processes_)
            if (process.Finished && process.Pid > 0) {
                ending.push_back(process.Pid);
                // The worker emptied its folder before it sent its work files.
                Ended(process);
            }
        ReapAside(std::move(ending));
    }
    Shutdown();

    // Each template work file comes from the worker that wrote it for the latest page.
    std::map<std::string, const std::pair<long, std::string>*> latest;
    // The latest place before the stop at which any worker wrote each file.
    std::map<std::string, long> lastBefore;
    for (TProcess& process : processes_) {
        if (!process.Data)
            continue;
        for (auto& [name, entry] : process.Data->Kept)
            kept.KeepText(name, std::move(entry.second), entry.first);
        for (const auto& [name, entry] : process.Data->Stamps) {
            const auto*& source = latest[name];
            if (!source || source->first < entry.first)
                source = &entry;
        }
        for (const auto& [name, stamp] : process.Data->StampsBefore)
            lastBefore[name] = std::max(lastBefore[name], stamp);
    }
    for (const auto& [name, source] : latest) {
        // Each file replaces any old one in WorkDir; a failed write raises.
        std::ofstream file(workDir + "/" + name, std::ios::binary | std::ios::trunc);
        file << source->second;
        if (!file.flush())
            throw EPublisherTolvexException("Cannot write the work file \"" + name + "\"");
    }
    // A full run leaves nothing to generate again.
    if (!early)
        return {};
    return TasksOfLastWrites(lastBefore);
}

void TPageWorkerProcesses::Shutdown() noexcept
{
    // Closing every socket first lets workers see the end of the stream before any signal.
    for (TProcess& process : processes_)
        process.Socket.Reset();
    const auto termUntil = TClock::now() + kTermTimeout;
    bool anyLeft = false;
    for (TProcess& process : processes_)
        if (process.Pid > 0) {
            // Processes already gone are reaped; the others are asked to end with SIGTERM.
            if (::waitpid(process.Pid, nullptr, WNOHANG) == process.Pid) {
                Ended(process);
            } else {
                ::kill(process.Pid, SIGTERM);
                anyLeft = true;
            }
        }
    if (!anyLeft)
        return;
    // All processes share one kTermTimeout deadline.
    for (TProcess& process : processes_)
        if (process.Pid > 0 && ReapBefore(process.Pid, termUntil))
            Ended(process);
    // Any process still there is killed and waited for without a limit.
    for (TProcess& process : processes_)
        if (process.Pid > 0) {
            ::kill(process.Pid, SIGKILL);
            ::waitpid(process.Pid, nullptr, 0);
            Ended(process);
        }
}
