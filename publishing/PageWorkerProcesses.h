#pragma once
// The worker processes of a parallel local publishing run: each is the
// program "tolvex-pageworker" (found beside the program's own file),
// started with posix_spawn, never by forking this process. A worker opens
// the catalog itself (its own connections, object context, templates and
// work folder), generates the runs of consecutive pages it is handed and
// sends each page's result back over a socket pair, framed by
// TPageResultCodec; the publisher replays them in page order as it does the
// results of worker threads.
//
// A worker that dies has its unfinished pages answered as pages that could
// not be created, with the reason; the other workers go on. Finish asks each
// worker for its work files and lets it end; what does not end then is
// closed, sent SIGTERM and, 500 ms later, SIGKILL. After a whole run the
// workers that sent their work files are reaped on a thread of their own
// (killed if they have not ended 500 ms later), so the run does not wait
// while they end; after a run that stopped early they are ended at once.
#include "common/UniqueFd.h"
#include "publishing/PageResultCodec.h"
#include "publishing/PageWorkerPool.h"

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <deque>
#include <map>
#include <span>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TWorkFolder;

// What a worker process needs to open the catalog as the publisher has it open.
struct TPageWorkerSetup {
    std::string AppDir;
    std::string DbPath;
    std::string DbType;
    std::string DbParams;
    std::string LoginCatalogCode;
    // The editing language of the publisher's catalog.
    std::string CurrentLang;
    std::vector<std::string> Languages;
    TPublishPageGenerator::TOptions Options;
    // Whether the worker finds each page's file names (TOptions::PageNames).
    bool WithPageNames = false;
};

// The messages between the publisher and a worker process.
namespace PageWorkerMessage {
// publisher -> worker
constexpr char kSetup = 'S';  // TPageWorkerSetup
constexpr char kRun = 'T';    // the index of its first task, its tasks
constexpr char kStop = 'Q';   // the sequence from which work files are forgotten
// worker -> publisher
constexpr char kReady = 'O';     // the catalog is open
constexpr char kError = 'E';     // it cannot be opened: the message
constexpr char kResult = 'R';    // task index, result
constexpr char kFinished = 'F';  // work files and stamps

void WriteSetup(TPageMessageWriter& writer, const TPageWorkerSetup& setup);
TPageWorkerSetup ReadSetup(TPageMessageReader& reader);
void WriteTasks(TPageMessageWriter& writer, std::span<const TPublishPageTask> tasks);
std::vector<TPublishPageTask> ReadTasks(TPageMessageReader& reader);
}  // namespace PageWorkerMessage

class TPageWorkerProcesses : public TPageWorkerPool {
public:
    static constexpr const char* kProgramName = "tolvex-pageworker";
    // The worker program beside the running program's own file.
    static std::string DefaultProgram();

    // Starts Count workers of Program, each opening the catalog meanwhile.
    // Raises EPublisherTolvexException (and leaves no process behind) when
    // one cannot be started.
    TPageWorkerProcesses(const std::string& program, const TPageWorkerSetup& setup, std::size_t count);
    // Waits until each worker has opened the catalog. Raises
    // EPublisherTolvexException (and leaves no process behind) when one cannot.
    void WaitUntilReady();
    // Ends the workers that still run (closed, SIGTERM, SIGKILL).
    ~TPageWorkerProcesses() override;
    TPageWorkerProcesses(const TPageWorkerProcesses&) = delete;
    TPageWorkerProcesses& operator=(const TPageWorkerProcesses&) = delete;

    void Start(const std::vector<TPublishPageTask>& tasks) override;
    bool Take(std::size_t index, TPublishPageResult& result, std::chrono::milliseconds wait) override;
    std::vector<std::size_t> Finish(TTransformerWorkFiles& kept, const std::string& workDir,
                                    std::size_t before = static_cast<std::size_t>(-1)) override;

    // The workers' process ids (0 for one that ended).
    std::vector<pid_t> ProcessIds() const;

private:
    // Runs each worker holds: the one it works on and the next.
    static constexpr std::size_t kRunsAhead = 2;

    struct TFinishedData {
        // name -> (sequence, text)
        std::vector<std::pair<std::string, std::pair<long, std::string>>> Kept;
        // name -> (stamp, bytes) of the template work files written before the stop
        std::map<std::string, std::pair<long, std::string>> Stamps;
        std::map<std::string, long> StampsBefore;
    };
    struct TProcess {
        pid_t Pid = 0;
        TUniqueFd Socket;
        std::string Input;
        std::deque<std::pair<std::size_t, std::size_t>> Runs;
        bool Ready = false;
        bool Finished = false;
        // The worker's work folder: made here and removed once the worker
        // has ended, however it ended.
        std::unique_ptr<TWorkFolder> Folder;
        // Why the worker was lost.
        std::string Reason;
        std::unique_ptr<TFinishedData> Data;
    };

    // Starts the worker program; a new process (throws when it cannot start).
    static TProcess Spawn(const std::string& program);
    // Reads what the workers sent within Wait (none: only what is there).
    void Pump(std::chrono::milliseconds wait);
    void Read(TProcess& process);
    void Handle(TProcess& process, char kind, std::string_view body);
    // Handles the whole frames read so far.
    void HandleInput(TProcess& process);
    void Send(TProcess& process, char kind, const std::string& body);
    // Hands the worker its next run, if any is left.
    void Feed(TProcess& process);
    std::pair<std::size_t, std::size_t> Claim();
    // A worker that ended or broke the protocol: its unfinished tasks fail with Reason.
    void Lost(TProcess& process, const std::string& reason);
    void FailTask(std::size_t index, const std::string& reason);
    std::string EndReason(pid_t pid);
    // The worker's process is reaped or left to end by itself (its pid is
    // no longer this object's): its work folder goes.
    static void Ended(TProcess& process);
    // Closes every socket, then SIGTERM, then SIGKILL after 500 ms; reaps every process.
    void Shutdown() noexcept;
    std::size_t Alive() const;

    std::vector<TProcess> processes_;
    const std::vector<TPublishPageTask>* tasks_ = nullptr;
    std::size_t next_ = 0;
    std::vector<TPublishPageResult> results_;
    std::vector<char> done_;
    bool finished_ = false;
};
