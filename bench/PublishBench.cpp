// Publishing a whole site into a folder, as the program does it: a catalog
// of the shipped catalog type 1 with its own templates and page builder,
// grown to the given number of pages (10000 unless given: the home page, 99
// sections below it and story pages below the sections), published in
// English by TPublishLocally. Figures: pages per second of the run.
//
// Then the same site again with the default number of workers (or
// "--workers N"), as threads and as worker processes, each into folders of
// their own compared with the first byte for byte.
//
// Beside it, in the same run: xsltproc on the same page documents (every
// page's document is kept apart from the run, then all are transformed in
// one xsltproc run with the style sheet compiled once, right after one
// thread publishes once more), and Hugo on an equivalent site of plain
// pages (99 sections, a menu of the sections on every page) when the
// program "hugo" is installed, built right after each thread run on the
// same file system; a line says so when either is absent.
//
// The site folders are made in the system's temporary folder: with
// TMPDIR=/dev/shm the figures leave out what creating 10,000 files costs the
// disk's file system (on ext4 soon after many files were removed, more than
// generating the pages). When the temporary folder is no tmpfs, the threads
// and Hugo run again on /dev/shm, and both sets of figures are printed.
//
// Publishing again into a folder that holds the site already (what a user
// does every day) is timed too, three times into the first thread run's
// folder: the site must stay the same and the run be no slower than the first.
//
// The parallel run and Hugo share the machine with whatever else runs on
// it and their times swing most: each runs three times (into fresh
// folders), in turn, and the median counts; every time is printed, and the
// median of each thread run's ratio to the Hugo build after it.
//
// Arguments: the number of pages; "--keep" leaves the folders in place;
// "--publish-only" times the publishing alone (for profiling);
// "--parallel-only" the publishing with the worker processes alone;
// "--threads-only" one thread, then the worker threads on disk and on tmpfs
// against Hugo (the figures a change to the threads' speed is judged by);
// "--copy-site
// DIR" copies the published site and the preview folder's work files into
// DIR (to compare the output of two builds).
#include "PublishBenchSite.h"
#include "PublishSiteFixture.h"

#include "catalog/CatalogPageGeneration.h"
#include "common/Exceptions.h"
#include "common/ProcessorCores.h"
#include "generation/Templates.h"
#include "generation/Transformer.h"
#include "publishing/PageWorkerProcesses.h"
#include "publishing/SiteFolder.h"
#include "storage/ObjectCollection.h"
#include "storage/TolvexObjectContext.h"
#include "storage/UnitOfWorkScope.h"

#include "BenchTiming.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {


using bench_site::GrowCatalog;
using bench_site::kSections;
using bench_site::Seconds;
using bench_site::TClock;

void Figure(const char* what, int pages, double seconds)
{
    std::printf("%-52s %6d pages  %9.1f ms  %9.1f pages/s\n", what, pages, seconds * 1000.0, pages / seconds);
}

// How often the parallel run and Hugo run; the median counts.
constexpr int kRepeats = 3;

// "label: a, b, c ms" for the repeated times.
void PrintTimes(const char* what, const std::vector<double>& seconds)
{
    std::printf("%-52s", what);
    for (std::size_t i = 0; i < seconds.size(); ++i)
        std::printf("%s%.1f", i == 0 ? " " : ", ", seconds[i] * 1000.0);
    std::printf(" ms\n");
}

// Whether the folder lies on a tmpfs (memory only, no disk).
bool OnTmpfs(const std::string& folder)
{
    struct statfs info {};
    return ::statfs(folder.c_str(), &info) == 0 && info.f_type == TMPFS_MAGIC;
}

bool Installed(const std::string& program)
{
    return std::system(("command -v " + program + " > /dev/null 2>&1").c_str()) == 0;
}

std::string Quoted(const std::string& text)
{
    return "'" + text + "'";
}

// Every page's document and the last style sheet, generated apart from the
// run into Folder; the number of documents.
int KeepPageDocuments(TPublishSite& site, const std::vector<int>& ids, const std::string& folder)
{
    fs::create_directories(folder);
    TObjectCollection collection(site.Program().Root().ObjectContext());
    collection.Open(TPublishSite::kCode, site.Connection());
    TTemplates::TRun run(site.Data().GetPageGeneration().GetTemplates());
    int kept = 0;
    for (const int id : ids) {
        const int type = site.Data().GetQueries().GetItemType(id, TPublishSite::kCode, site.Connection());
        TTransformer transformer(site.Data().GetPageGeneration(), TPublishSite::kCode, nullptr);
        transformer.SetOutputKind(true, "html");
        transformer.SetPublishMode("locally");
        transformer.SetPageNumber(1);
        if (!transformer.GeneratePage(id, id, type, "EN", collection, site.Connection(), ""))
            continue;
        fs::copy_file(transformer.GetWorkDir() + "/out.xml", folder + "/" + std::to_string(id) + ".xml",
                      fs::copy_options::overwrite_existing);
        ++kept;
    }
    return kept;
}

// Seconds taken; 0 when xsltproc is not installed.
double TimeXsltproc(const std::string& workDir, const std::string& documents, int count)
{
    if (!Installed("xsltproc")) {
        std::printf("xsltproc: not installed, skipped\n");
        return 0;
    }
    // Every page's result goes to one file: xsltproc compiles the style
    // sheet once and applies it to each document in turn.
    const std::string out = documents + "-html";
    const std::string command = "cd " + Quoted(workDir) + " && xsltproc out.xsl " + Quoted(documents) +
                                "/*.xml > " + Quoted(out) + " 2> " + Quoted(out + ".log");
    const auto start = TClock::now();
    const int status = std::system(command.c_str());
    const double seconds = Seconds(start);
    if (status != 0) {
        std::ifstream log(out + ".log");
        std::string line;
        std::getline(log, line);
        std::printf("xsltproc: failed (status %d): %s\n", status, line.c_str());
    }
    Figure("xsltproc, style sheet compiled once:", count, seconds);
    return status == 0 ? seconds : 0;
}

// A Hugo site like the published one: 99 sections with their pages, every
// page in a layout with a menu of the sections.
void WriteHugoSite(const std::string& folder, int pages)
{
    fs::create_directories(folder + "/layouts/_default");
    std::ofstream(folder + "/hugo.toml") << "baseURL = 'http://localhost/'\ntitle = 'Bench'\n"
                                            "disableKinds = ['taxonomy', 'term', 'RSS', 'sitemap']\n";
    const std::string page =
        "<!DOCTYPE html><html><head><title>{{ .Title }}</title></head><body><nav><ul>"
        "{{ range .Site.Menus.main }}<li><a href=\"{{ .URL }}\">{{ .Name }}</a></li>{{ end }}</ul></nav>"
        "<main><h1>{{ .Title }}</h1>{{ .Content }}<ul>{{ range .Pages }}<li><a href=\"{{ .RelPermalink }}\">"
        "{{ .Title }}</a></li>{{ end }}</ul></main></body></html>\n";
    std::ofstream(folder + "/layouts/_default/single.html") << page;
    std::ofstream(folder + "/layouts/_default/list.html") << page;
    std::ofstream(folder + "/layouts/index.html") << page;
    int written = 1;
    for (int s = 1; s <= kSections && written < pages; ++s, ++written) {
        const std::string section = folder + "/content/s" + std::to_string(s);
        fs::create_directories(section);
        std::ofstream(section + "/_index.md") << "---\ntitle: Section " << s << "\nmenu: main\n---\nSection " << s
                                              << ".\n";
    }
    for (int i = 0; written < pages; ++i, ++written) {
        const int s = i % kSections + 1;
        std::ofstream(folder + "/content/s" + std::to_string(s) + "/p" + std::to_string(i + 1) + ".md")
            << "---\ntitle: Story " << i + 1 << "\n---\nStory " << i + 1 << " of section " << s << ".\n";
    }
}

// Writes what is waiting for the disk in the file system of Folder (not
// timed), so that a run does not push files another program left behind;
// a failure is left to the runs that follow to meet.
void SyncFileSystem(const std::string& folder)
{
    try {
        TSiteFolder(folder).Sync();
    } catch (const EPublisherTolvexException&) {
    }
}

// Hugo's builds of the equivalent site, each into a fresh folder, timed one
// at a time right after a run of ours on the same file system, so that both
// meet the machine as it is in the same seconds: its speed swings by a
// fifth and more from one minute to the next. Hugo leaves its files for the
// system to write later, while our runs push theirs to the disk before they
// end: what Hugo leaves is written after each build, untimed, not by our
// next run's push.
class THugoBuilds {
public:
    THugoBuilds(std::string folder, int pages, std::string label)
        : folder_(std::move(folder)), label_(std::move(label)), installed_(Installed("hugo"))
    {
        if (!installed_)
            return;
        WriteHugoSite(folder_, pages);
        SyncFileSystem(folder_);
    }

    // Times one build; nothing once a build failed or hugo is missing.
    void Build()
    {
        if (!installed_ || failed_)
            return;
        const auto start = TClock::now();
        const int status = std::system(("cd " + Quoted(folder_) + " && hugo --quiet -d public" +
                                        std::to_string(times_.size()) + " > /dev/null 2>&1").c_str());
        times_.push_back(Seconds(start));
        if (status != 0) {
            std::printf("%s: failed (status %d)\n", label_.c_str(), status);
            failed_ = true;
        }
        SyncFileSystem(folder_);
    }

    // The median of the builds' seconds, printed with each build's time;
    // 0 when hugo is not installed or failed.
    double Report(int pages) const
    {
        if (!installed_) {
            std::printf("hugo: not installed, skipped\n");
            return 0;
        }
        if (failed_ || times_.empty())
            return 0;
        PrintTimes((label_ + ", each run:").c_str(), times_);
        Figure((label_ + ", equivalent site (median):").c_str(), pages, Median(times_));
        return Median(times_);
    }

    // The median of each run of ours divided by the build right after it.
    double MedianRatio(const std::vector<double>& ours) const
    {
        std::vector<double> ratios;
        for (std::size_t i = 0; i < ours.size() && i < times_.size(); ++i)
            ratios.push_back(ours[i] / times_[i]);
        return failed_ || ratios.empty() ? 0 : Median(ratios);
    }

private:
    std::string folder_;
    std::string label_;
    bool installed_;
    bool failed_ = false;
    std::vector<double> times_;
};

// The page worker program of the build: beside the program folder of the benches.
std::string WorkerProgram(const char* self)
{
    return (fs::absolute(self).parent_path().parent_path() / TPageWorkerProcesses::kProgramName).string();
}

// Whether the two folders hold the same files with the same bytes.
bool SameTree(const std::string& first, const std::string& second)
{
    std::map<std::string, std::string> files[2];
    const std::string roots[2] = {first, second};
    for (int i = 0; i < 2; ++i)
        for (const auto& entry : fs::recursive_directory_iterator(roots[i]))
            if (entry.is_regular_file())
                files[i][fs::relative(entry.path(), roots[i]).string()] = TTempFolder::Read(entry.path().string());
    return files[0] == files[1];
}

// The inode of every file in the folder, by its relative name.
std::map<std::string, ino_t> Inodes(const std::string& root)
{
    std::map<std::string, ino_t> inodes;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        struct stat info {};
        if (entry.is_regular_file() && ::lstat(entry.path().c_str(), &info) == 0)
            inodes[fs::relative(entry.path(), root).string()] = info.st_ino;
    }
    return inodes;
}

}  // namespace

int main(int argc, char** argv)
{
    int pages = 10000;
    bool keep = false;
    bool publishOnly = false;
    bool parallelOnly = false;
    bool threadsOnly = false;
    int workerCount = 0;
    std::string copySite;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--keep")
            keep = true;
        else if (arg == "--publish-only")
            publishOnly = true;
        else if (arg == "--parallel-only")
            parallelOnly = true;
        else if (arg == "--threads-only")
            threadsOnly = true;
        else if (arg == "--workers" && i + 1 < argc)
            workerCount = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--copy-site" && i + 1 < argc)
            copySite = argv[++i];
        else
            pages = std::max(1, std::atoi(arg.c_str()));
    }
    const fs::path scratch = fs::temp_directory_path() / ("tolvex-publish-bench-" + std::to_string(::getpid()));
    // The same runs on tmpfs too, when the temporary folder is elsewhere.
    const fs::path shmScratch = OnTmpfs(fs::temp_directory_path().string()) || !OnTmpfs("/dev/shm")
                                    ? fs::path()
                                    : fs::path("/dev/shm") / ("tolvex-publish-bench-" + std::to_string(::getpid()));
    int failed = 0;
    {
        TPublishSite site;
        auto start = TClock::now();
        const std::vector<int> ids = GrowCatalog(site, pages);
        Figure("catalog grown:", static_cast<int>(ids.size()), Seconds(start));

        // One thread, then the default number of workers into a second
        // folder; the two sites must be the same byte for byte.
        std::vector<std::string> params = site.Params("EN");
        std::unique_ptr<TPublishLocally> publish = site.Make(params);
        publish->SetWorkerProcesses(true, WorkerProgram(argv[0]), TPublishLocally::kLeastTasksForProcesses, 2);
        if (workerCount > 0)
            publish->SetWorkers(workerCount);
        if (parallelOnly) {
            start = TClock::now();
            publish->Run();
            Figure(("publish, " + std::to_string(publish->GetWorkers()) + " worker processes:").c_str(),
                   static_cast<int>(ids.size()), Seconds(start));
            return publish->GetFailedPages() == 0 ? 0 : 1;
        }
        publish->SetWorkers(1);
        start = TClock::now();
        publish->Run();
        const double serial = Seconds(start);
        failed = publish->GetFailedPages();
        if (!publish->Succeeded())
            std::printf("publishing did not succeed: %s\n", site.Runner().Last().c_str());
        const int count = static_cast<int>(ids.size());
        Figure("publish, one thread:", count, serial);
        std::printf("%-52s %6d\n", "pages that could not be generated:", failed);
        if (!copySite.empty()) {
            fs::create_directories(copySite + "/work");
            fs::copy(site.Site().Path(), copySite + "/site", fs::copy_options::recursive);
            for (const char* name : {"out.xml", "out.xsl", "out.html", "master.xsl", "body.xsl", "common.xsl"})
                fs::copy_file(site.Data().GetPageGeneration().GetPreviewDir() + "/" + name,
                              copySite + "/work/" + name, fs::copy_options::overwrite_existing);
        }
        if (publishOnly)
            return failed == 0 ? 0 : 1;

        // The workers as threads, then as processes, each three times into
        // fresh folders; the threads also into folders on tmpfs, and again
        // into a folder that holds the site already (publishing again).
        int workers = 0;
        const auto timeWorkers = [&](bool processes, const fs::path& base, std::vector<double>& times,
                                     THugoBuilds* hugo) {
            for (int run = 0; run < kRepeats; ++run) {
                const std::string folder =
                    (base / ((processes ? "processes" : "threads") + std::to_string(run))).string();
                fs::create_directories(folder);
                std::vector<std::string> parallelParams = params;
                parallelParams.front() = "Path=" + folder;
                std::unique_ptr<TPublishLocally> parallelPublish = site.Make(parallelParams);
                if (workerCount > 0)
                    parallelPublish->SetWorkers(workerCount);
                // Processes however few the workers: the program uses threads below
                // TPublishLocally::kLeastWorkersForProcesses, and both are timed here.
                parallelPublish->SetWorkerProcesses(processes, WorkerProgram(argv[0]),
                                                    TPublishLocally::kLeastTasksForProcesses, 2);
                workers = parallelPublish->GetWorkers();
                start = TClock::now();
                parallelPublish->Run();
                times.push_back(Seconds(start));
                if (run == 0) {
                    if (processes && parallelPublish->WorkerProcessIds().empty())
                        std::printf("worker processes could not be started: %s\n", site.Runner().Last().c_str());
                    std::printf("%-52s %s\n",
                                processes ? "process site equals the one-thread site:"
                                          : "thread site equals the one-thread site:",
                                SameTree(site.Site().Path(), folder) ? "yes, byte for byte" : "NO");
                }
                // The folders stay until the end: files made just after many
                // were removed cost the file system a search for free inodes.
                if (hugo)
                    hugo->Build();
            }
        };
        const auto timeAgain = [&](const fs::path& base, std::vector<double>& times) {
            const std::string folder = (base / "threads0").string();
            const std::map<std::string, ino_t> before = Inodes(folder);
            for (int run = 0; run < kRepeats; ++run) {
                std::vector<std::string> againParams = params;
                againParams.front() = "Path=" + folder;
                std::unique_ptr<TPublishLocally> again = site.Make(againParams);
                if (workerCount > 0)
                    again->SetWorkers(workerCount);
                start = TClock::now();
                again->Run();
                times.push_back(Seconds(start));
            }
            std::printf("%-52s %s\n", "site published again equals the one-thread site:",
                        SameTree(site.Site().Path(), folder) ? "yes, byte for byte" : "NO");
            // Only the files whose bytes change get a new inode: none here.
            const std::map<std::string, ino_t> after = Inodes(folder);
            std::size_t remade = 0;
            for (const auto& [name, inode] : after) {
                const auto old = before.find(name);
                remade += old == before.end() || old->second != inode;
            }
            std::printf("%-52s %zu of %zu\n", "files made again (new inodes) in the three runs:", remade, after.size());
        };
        std::vector<double> threadTimes, againTimes, processTimes, shmTimes, shmAgainTimes;
        THugoBuilds hugoBuilds((scratch / "hugo").string(), count, "hugo");
        timeWorkers(false, scratch, threadTimes, &hugoBuilds);
        const double threads = Median(threadTimes);
        PrintTimes(("publish, " + std::to_string(workers) + " worker threads, each run:").c_str(), threadTimes);
        Figure(("publish, " + std::to_string(workers) + " worker threads (median):").c_str(), count, threads);
        double again = 0, parallel = 0;
        if (!threadsOnly) {
            timeAgain(scratch, againTimes);
            again = Median(againTimes);
            PrintTimes(("published again, " + std::to_string(workers) + " threads, each run:").c_str(), againTimes);
            Figure(("published again, " + std::to_string(workers) + " threads (median):").c_str(), count, again);
            timeWorkers(true, scratch, processTimes, nullptr);
            parallel = Median(processTimes);
            PrintTimes(("publish, " + std::to_string(workers) + " worker processes, each run:").c_str(), processTimes);
            Figure(("publish, " + std::to_string(workers) + " worker processes (median):").c_str(), count, parallel);
        }
        double shm = 0, shmAgain = 0;
        std::unique_ptr<THugoBuilds> shmHugoBuilds;
        if (!shmScratch.empty()) {
            fs::create_directories(shmScratch);
            shmHugoBuilds = std::make_unique<THugoBuilds>((shmScratch / "hugo").string(), count, "hugo on tmpfs");
            timeWorkers(false, shmScratch, shmTimes, shmHugoBuilds.get());
            shm = Median(shmTimes);
            PrintTimes(("on tmpfs, " + std::to_string(workers) + " worker threads, each run:").c_str(), shmTimes);
            Figure(("on tmpfs, " + std::to_string(workers) + " worker threads (median):").c_str(), count, shm);
            if (!threadsOnly) {
                timeAgain(shmScratch, shmAgainTimes);
                shmAgain = Median(shmAgainTimes);
                PrintTimes(("on tmpfs, published again, each run:"), shmAgainTimes);
                Figure("on tmpfs, published again (median):", count, shmAgain);
            }
        }

        // xsltproc right after one thread publishes once more (into a fresh
        // folder), so that the two meet the machine in the same minute.
        const std::string documents = (scratch / "documents").string();
        const int kept = threadsOnly ? 0 : KeepPageDocuments(site, ids, documents);
        double serialBeside = 0;
        if (!threadsOnly) {
            // The documents just written go to the disk first, not in the run's push.
            SyncFileSystem(documents);
            const std::string folder = (scratch / "one-thread").string();
            fs::create_directories(folder);
            std::vector<std::string> serialParams = params;
            serialParams.front() = "Path=" + folder;
            std::unique_ptr<TPublishLocally> serialPublish = site.Make(serialParams);
            serialPublish->SetWorkers(1);
            start = TClock::now();
            serialPublish->Run();
            serialBeside = Seconds(start);
            Figure("publish, one thread, right before xsltproc:", count, serialBeside);
        }
        const double xsltproc =
            threadsOnly ? 0 : TimeXsltproc(site.Data().GetPageGeneration().GetPreviewDir(), documents, kept);
        const double hugo = hugoBuilds.Report(count);
        const double shmHugo = shmHugoBuilds ? shmHugoBuilds->Report(count) : 0;
        double load[3] = {0, 0, 0};
        if (::getloadavg(load, 3) < 0)
            load[0] = load[1] = load[2] = 0;
        std::printf("\nload average: %.2f %.2f %.2f\n", load[0], load[1], load[2]);
        std::printf("ratios (time per page against the other's; below 1 is faster):\n");
        if (xsltproc > 0) {
            std::printf("  one thread / xsltproc:        %5.2f  (target 0.5 at most; the first one-thread run: %.2f)\n",
                        (serialBeside / count) / (xsltproc / kept), (serial / count) / (xsltproc / kept));
            std::printf("  %d processes / xsltproc:       %5.2f\n", workers, (parallel / count) / (xsltproc / kept));
        }
        if (hugo > 0) {
            std::printf("  one thread / hugo:            %5.2f\n", serial / hugo);
            // The targets hold for the program's default kind of workers, threads.
            std::printf("  %d threads / hugo:             %5.2f  (target 0.5 at most; median of each run / the "
                        "build after it: %.2f)\n",
                        workers, threads / hugo, hugoBuilds.MedianRatio(threadTimes));
            if (again > 0)
                std::printf("  %d threads again / hugo:       %5.2f  (published again into the site)\n", workers,
                            again / hugo);
            if (parallel > 0)
                std::printf("  %d processes / hugo:           %5.2f\n", workers, parallel / hugo);
        }
        if (shmHugo > 0 && shm > 0) {
            std::printf("  on tmpfs, %d threads / hugo:   %5.2f  (target 0.5 at most; median of each run / the "
                        "build after it: %.2f)\n",
                        workers, shm / shmHugo, shmHugoBuilds->MedianRatio(shmTimes));
            if (shmAgain > 0)
                std::printf("  on tmpfs, again / hugo:        %5.2f\n", shmAgain / shmHugo);
        }
        if (again > 0)
            std::printf("  published again / first:      %5.2f  (target 1 at most)\n", again / threads);
        if (shmAgain > 0)
            std::printf("  on tmpfs, again / first:       %5.2f\n", shmAgain / shm);
        // How much of the machine the run gains over one thread: its cores
        // (those this program may run on), or the workers when they are more.
        const int cores = std::max(workers, UsableProcessorCores());
        std::printf("  %d threads / %d x one thread:   %5.2f  (%.2f times one thread; target 0.75 at least, "
                    "and 1.6 times on 2 cores)\n",
                    workers, cores, serial / threads / cores, serial / threads);
        if (parallel > 0)
            std::printf("  %d processes / %d x one thread: %5.2f  (%.2f times one thread)\n", workers, cores,
                        serial / parallel / cores, serial / parallel);
    }
    if (!keep) {
        fs::remove_all(scratch);
        if (!shmScratch.empty())
            fs::remove_all(shmScratch);
    }
    else
        std::printf("kept: %s\n", scratch.c_str());
    return failed == 0 ? 0 : 1;
}
