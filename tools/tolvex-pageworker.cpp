// A page worker of a parallel local publishing run: started by the
// publisher with two arguments, the descriptor of its socket and the work
// folder the publisher made for it. It opens the catalog as the publisher
// has it open (its own connections, object context and templates), generates the runs of pages
// it is handed and sends each page's result back; asked to stop, it commits
// what its connection wrote, hands over its work files and ends. Messages:
// publishing/PageWorkerProcesses.h. No window, no questions: messages go to
// the standard error.
#include "catalog/Catalog.h"
#include "catalog/CatalogData.h"
#include "catalog/CatalogPageGeneration.h"
#include "catalog/HelperOpenFlag.h"
#include "catalog/Singletons.h"
#include "catalog/Tolvex.h"
#include "common/CommonProcedures.h"
#include "generation/Templates.h"
#include "generation/TransformerWorkFiles.h"
#include "generation/WorkerCatalog.h"
#include "publishing/PageResultCodec.h"
#include "publishing/PageWorkerKit.h"
#include "publishing/PageWorkerProcesses.h"
#include "publishing/PublishPageNames.h"
#include "publishing/SharedServicesLock.h"
#include "shell/ConsoleShell.h"
#include "storage/AbstractDBConnection.h"

#include <libxml/parser.h>
#include <libxslt/xslt.h>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class TChannel {
public:
    explicit TChannel(int socket) : socket_(socket) {}

    void Send(char kind, const std::string& body)
    {
        const std::string frame = TPageResultCodec::Frame(kind, body);
        std::size_t sent = 0;
        while (sent < frame.size()) {
            const ssize_t written = ::send(socket_, frame.data() + sent, frame.size() - sent, MSG_NOSIGNAL);
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                std::_Exit(3);  // the publisher is gone
            sent += static_cast<std::size_t>(written);
        }
    }

    // The next message; false when the publisher closed the socket. With
    // Block false, only a message that is already there.
    bool Receive(char& kind, std::string& body, bool block)
    {
        while (!TPageResultCodec::NextFrame(input_, kind, body)) {
            if (!block) {
                pollfd wait{socket_, POLLIN, 0};
                if (::poll(&wait, 1, 0) <= 0)
                    return false;
            }
            char buffer[1 << 16];
            const ssize_t got = ::recv(socket_, buffer, sizeof buffer, 0);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                return false;
            input_.append(buffer, static_cast<std::size_t>(got));
        }
        return true;
    }

private:
    int socket_;
    std::string input_;
};

std::string FileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

int Serve(TChannel& channel, const std::string& folder)
{
    char kind = 0;
    std::string body;
    if (!channel.Receive(kind, body, true) || kind != PageWorkerMessage::kSetup)
        return 2;
    TPageMessageReader setupReader(body);
    const TPageWorkerSetup setup = PageWorkerMessage::ReadSetup(setupReader);

    CreateSingletons(setup.AppDir);
    TConsoleGui gui;
    CommonProcedures->SetGui(&gui);
    TConsoleShell shell;
    TTolvex::TEnvironment environment;
    environment.Shell = &shell;
    // No image server (MakeImageServer stays empty): the worker serves no images.
    environment.CountsSession = false;
    TTolvex root(environment);
    RootObject = &root;
    std::string error;
    try {
        root.Start();
        root.Catalog().Open(setup.DbPath, setup.DbType, setup.DbParams, setup.LoginCatalogCode, "", "",
                            kOpenSkipUserCheck | kOpenBesideItsProgram, error);
        if (error.empty() && !root.GetCatalogData())
            error = "The catalog did not open";
    } catch (const std::exception& failure) {
        error = failure.what();
    }
    if (!error.empty()) {
        TPageMessageWriter writer;
        writer.Text(error);
        channel.Send(PageWorkerMessage::kError, writer.Take());
        std::_Exit(1);
    }
    TCatalogData& data = *root.GetCatalogData();
    if (!setup.CurrentLang.empty())
        data.SetCurrentLangCode(setup.CurrentLang);

    xmlInitParser();
    xsltInit();
    TSharedServicesLock lock;
    TPublishPageGenerator::TOptions options = setup.Options;
    if (setup.WithPageNames) {
        const std::string catalogCode = setup.Options.CatalogCode;
        options.PageNames = [&root, &lock, catalogCode](const TPublishPageTask& task, int pageNumber,
                                                        const std::string& extension, TAbstractDBConnection& reading,
                                                        const std::string* altFileName) {
            return TPublishPageNames::Of(root, lock, catalogCode, task, pageNumber, extension, reading, altFileName);
        };
    }
    TPageWorkerKit kit(data, root, lock, folder, setup.Languages, options);
    TPublishPageGenerator& generator = kit.Generator();
    TTransformerWorkFiles& kept = kit.Kept();
    channel.Send(PageWorkerMessage::kReady, {});

    // A run: the index of its first task in the publisher's list, and its tasks.
    using TRun = std::pair<long, std::vector<TPublishPageTask>>;
    const std::atomic<bool> running{false};
    long limit = -1;
    bool stop = false;
    const auto handle = [&](char messageKind, const std::string& message, std::deque<TRun>& runs) {
        TPageMessageReader reader(message);
        if (messageKind == PageWorkerMessage::kRun) {
            const long first = static_cast<long>(reader.Number());
            runs.emplace_back(first, PageWorkerMessage::ReadTasks(reader));
        } else if (messageKind == PageWorkerMessage::kStop) {
            limit = static_cast<long>(reader.Number());
            stop = true;
        }
    };
    std::deque<TRun> runs;
    while (!stop) {
        if (runs.empty()) {
            if (!channel.Receive(kind, body, true))
                std::_Exit(0);  // the publisher gave up
            handle(kind, body, runs);
            continue;
        }
        const TRun run = std::move(runs.front());
        runs.pop_front();
        if (run.first < 0)
            return 2;
        for (std::size_t i = 0; i < run.second.size() && !stop; ++i) {
            const long index = run.first + static_cast<long>(i);
            const TPublishPageResult result = generator.Generate(run.second[i], index, running);
            TPageMessageWriter writer;
            writer.Number(index);
            TPageResultCodec::Encode(result, writer);
            channel.Send(PageWorkerMessage::kResult, writer.Take());
            // A stop or the next run may have come meanwhile.
            while (channel.Receive(kind, body, false))
                handle(kind, body, runs);
        }
    }

    // What the pages wrote through the worker's connection stays.
    if (kit.Connection().InTransaction())
        kit.Connection().CommitTrans();
    kept.ForgetFrom(limit);
    TPageMessageWriter writer;
    std::vector<std::tuple<std::string, long, std::string>> keptTexts;
    kept.ForEachText([&](const std::string& name, long sequence, const std::string& text) {
        keptTexts.emplace_back(name, sequence, text);
    });
    writer.Number(static_cast<std::int64_t>(keptTexts.size()));
    for (const auto& [name, sequence, text] : keptTexts) {
        writer.Text(name);
        writer.Number(sequence);
        writer.Text(text);
    }
    std::vector<std::pair<std::string, long>> stamps;
    for (const auto& [name, stamp] : kit.Generation().Templates().WorkFileStamps())
        if (stamp < limit)
            stamps.emplace_back(name, stamp);
    writer.Number(static_cast<std::int64_t>(stamps.size()));
    for (const auto& [name, stamp] : stamps) {
        writer.Text(name);
        writer.Number(stamp);
        writer.Text(FileBytes(folder + "/" + name));
    }
    const std::map<std::string, long> before = kit.Generation().Templates().WorkFileStampsBefore(limit);
    writer.Number(static_cast<std::int64_t>(before.size()));
    for (const auto& [name, stamp] : before) {
        writer.Text(name);
        writer.Number(stamp);
    }
    // The work files go before the publisher hears of the end (it removes
    // the folder, made for this worker, once the worker has ended).
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    channel.Send(PageWorkerMessage::kFinished, writer.Take());
    // What the worker built up is not freed one piece at a time: the process ends.
    std::_Exit(0);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "tolvex-pageworker: started by the publisher only\n");
        return 2;
    }
    TChannel channel(std::atoi(argv[1]));
    try {
        return Serve(channel, argv[2]);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "tolvex-pageworker: %s\n", failure.what());
        return 1;
    }
}
