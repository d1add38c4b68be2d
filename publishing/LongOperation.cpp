/*
 * Implements the shared run of every long operation. The constructor opens an object collection
 * when a catalog is open and binds the runner as the log's output without owning it. Run writes
 * the start line, calls the operation's Execute, logs any exception that ended it and rethrows,
 * then writes the end line and may post a data-changed notice. The cancelled_ and executed_ flags
 * are shared by Cancel, CancelCameTooLate, AskContinueOnError and RunRetryableStep, and WriteLog
 * lets the runner process events, so a cancel can arrive between any two log lines. The HTTP
 * client's callbacks add up byte counts, and its keep-alive hook reports the cancel.
 */
#include "publishing/LongOperation.h"

#include "catalog/CatalogData.h"
#include "catalog/Tolvex.h"
#include "common/CommonFunctions.h"
#include "common/CommonGui.h"
#include "common/Exceptions.h"
#include "common/GlobalSettings.h"
#include "common/IniSettings.h"
#include "common/Translation.h"
#include "publishing/HttpClient.h"
#include "publishing/PublisherRunner.h"
#include "storage/NameValueLines.h"
#include "storage/GlobalDefinition.h"
#include "storage/ObjectCollection.h"
#include "storage/RecordsetXmlContext.h"

#include <charconv>
#include <chrono>
#include <future>

namespace {

// Indexed by GetText's kind 1..7; the empty entry at index 0 lets the kind be the index. Kind 5's
// $1 is filled with the error count by Format.
const char* const kStandardTexts[] = {
    "",
    "Do you want to cancel publish process?",
    "Start publishing",
    "Successfully published.",
    "Operation was canceled by user.",
    "Published and $1 error(s) occur",
    "Process cancelled by user",
    "Errors occurred during the publish operation",
};

}  // namespace

int ProxyPortOf(const std::string& text)
{
    int port = 0;
    const char* end = text.data() + text.size();
    // The whole text must parse: "8080" gives 8080, while "80a" (rest short of end), "" (error) or
    // a value out of int range give 0.
    auto [rest, error] = std::from_chars(text.data(), end, port);
    if (error != std::errc() || rest != end)
        return 0;
    return port;
}

TLongOperation::TLongOperation(std::vector<std::string>& params, TAbstractDBConnection& connection,
                               const TPublisherEnvironment& environment)
    : params_(params), connection_(connection), environment_(environment)
{
    // Without an open catalog collection_ stays null.
    if (TCatalogData* open = OpenCatalog()) {
        collection_ = std::make_unique<TObjectCollection>(environment_.Root->ObjectContext());
        collection_->Open(open->GetCatalogCode(), connection_);
    }
    if (environment_.Runner) {
        // The deleter does nothing, so the log can hold the runner as its sink without ever
        // deleting it.
        logSink_ = std::shared_ptr<TLogSink>(environment_.Runner, [](TLogSink*) {});
    }
}

TLongOperation::~TLongOperation()
{
    // The reopen is only posted when the operation asked for it and a catalog is still open.
    if (reopenCatalog_ && OpenCatalog())
        environment_.Root->PostReopenCatalog();
}

TCatalogData* TLongOperation::OpenCatalog()
{
    return environment_.Root ? environment_.Root->GetCatalogData() : nullptr;
}

const TIniSettings* TLongOperation::Settings() const
{
    if (environment_.Settings)
        return environment_.Settings;
    // Explicit settings come first, then the program's, else null.
    return environment_.Root ? &environment_.Root->Settings().IniSettings() : nullptr;
}

std::string TLongOperation::Tr(const std::string& text) const
{
    // Untranslated texts are shown as English, "\\`" as an apostrophe too.
    return TTranslation::OrEnglish(environment_.Translation).Translate(text);
}

std::string TLongOperation::Format(const std::string& text, const std::vector<std::string>& args) const
{
    // Without a translation a default TTranslation formats the arguments, with false instead of
    // true as the last argument.
    std::vector<TFormatArg> formatArgs(args.begin(), args.end());
    if (environment_.Translation)
        return environment_.Translation->FormatMessage(text, formatArgs, true);
    return TTranslation().FormatMessage(text, formatArgs, false);
}

std::string TLongOperation::Param(const std::string& name) const
{
    return ValueOfName(params_, name);
}

void TLongOperation::SetParam(const std::string& name, const std::string& value)
{
    SetValueOfName(params_, name, value);
}

// ---- the run -----------------------------------------------------------------------------

std::string TLongOperation::GetText(int kind) const
{
    // Kinds outside 1..7 answer empty and never index past the table.
    if (kind < 1 || kind > 7)
        return {};
    return kStandardTexts[kind];
}

void TLongOperation::Run()
{
    // The log is bound to the runner only when the run starts.
    if (logSink_)
        log_.SetOutput(logSink_);
    WriteLog(Tr(GetText(2)));
    try {
        Execute();
        executed_ = true;
    } catch (const std::exception& error) {
        // Set on both paths, so that a Cancel after Execute has returned only logs that it came
        // too late.
        executed_ = true;
        // What ends the run is in its log too, not only in the message the
        // runner shows (unless the operation's last line already said it).
        if (lastLogLine_.find(error.what()) == std::string::npos)
            WriteLog(error.what(), 3);
        // The end line and the data-changed notice are skipped for a run that threw; the runner
        // gets the exception.
        throw;
    }
    WriteEndLine();
    // For example, with notifyOnlyOnSuccess_ set and errorCount_ 1 nothing is posted; with it
    // cleared the notice goes out whatever the outcome.
    if ((changedKind_ != 0 || changedItemId_ != 0) &&
        (!notifyOnlyOnSuccess_ || (errorCount_ == 0 && success_)) && environment_.Runner)
        environment_.Runner->PostDataChanged(changedItemId_, changedKind_);
}

std::string TLongOperation::ErrorBoxText() const
{
    // The kind 7 text is used as it stands, not through Tr.
    return GetText(7) + ". Please check the log";
}

void TLongOperation::WriteEndLine()
{
    if (environment_.Runner)
        environment_.Runner->StopClock();
    // A cancel outranks errors. A run with errorCount_ 0 but success_ false logs the kind 7 line;
    // with errorCount_ 2 it logs kind 5 with $1 set to "2".
    if (cancelled_) {
        WriteLog(Tr(GetText(4)));
    } else if (errorCount_ != 0 || !success_) {
        // The box names the operation that ran, as the log's last line does.
        if (errorBox_)
            environment_.Gui.ShowError(ErrorBoxText(), true);
        if (errorCount_ < 1)
            WriteLog(Tr(GetText(7)));
        else
            WriteLog(Format(GetText(5), {std::to_string(errorCount_)}));
    } else if (logSuccessText_) {
        WriteLog(Tr(GetText(3)));
    }
}

void TLongOperation::CancelCameTooLate()
{
    // Clears the cancel both here and in the log, so the run ends as a finished one.
    if (!cancelled_)
        return;
    WriteLog(Tr("The cancel came too late: the run had already done its work."));
    cancelled_ = false;
    log_.SetCancelled(false);
}

void TLongOperation::Cancel()
{
    // A second press after the cancel already counted logs nothing more.
    if (executed_) {
        // Pressed while the end line was written: what the run did is done.
        if (!cancelled_)
            WriteLog(Tr("The cancel came too late: the run had already ended."));
        return;
    }
    cancelled_ = true;
    log_.SetCancelled(true);
    WriteLog(Tr(GetText(6)));
}

// ---- log -------------------------------------------------------------------------------------

void TLongOperation::WriteLog(const std::string& text, int level)
{
    // Kept even without a runner, so Run and RunRetryableStep can see whether a failure was
    // already logged.
    lastLogLine_ = text;
    if (!environment_.Runner)
        return;
    environment_.Runner->AppendLogLine(text, level);
    // Processing events may call Cancel, so cancelled_ can change after any WriteLog.
    environment_.Runner->ProcessMessages();
}

void TLongOperation::WriteLogAfterRun(const std::string& text, int level)
{
    lastLogLine_ = text;
    if (environment_.Runner)
        environment_.Runner->AppendLogLine(text, level);
}

void TLongOperation::AddLogFileLine(const std::string& text)
{
    if (fileLogging_)
        logFileLines_.push_back(text);
}

void TLongOperation::SaveLogFile()
{
    // Each collected line is written with a newline after it.
    if (!fileLogging_ || logFileName_.empty())
        return;
    std::string text;
    for (const std::string& line : logFileLines_)
        text += line + "\n";
    TCommonFunctions::SaveStringToFile(text, logFileName_);
}

void TLongOperation::SelectLanguages(const std::string& langCode)
{
    TCatalogData* open = OpenCatalog();
    if (!open)
        return;
    // Without an open catalog the languages stay as they were.
    languages_.clear();
    if (!langCode.empty())
        languages_.push_back(langCode);
    else
        languages_ = open->GetLanguages();
}

// ---- retry protocol ------------------------------------------------------------------------------

void TLongOperation::AskContinueOnError(const std::string& message, bool& skip, bool retryByItself)
{
    // An early return leaves Skip untouched.
    if (cancelled_)
        return;
    TContinueResult result;
    result.Answer = caCancel;  // without a runner nobody can answer: stop
    if (environment_.Runner)
        result = environment_.Runner->AskContinue(message, retryByItself);
    lastAnswer_ = result.Answer;
    lastAnswerAutomatic_ = result.Automatic;
    cancelled_ = result.Answer == caCancel;
    if (cancelled_)
        log_.SetCancelled(true);
    // Only Ignore sets Skip; Retry and Cancel clear it.
    skip = result.Answer == caIgnore;
}

bool TLongOperation::RunRetryableStep(const std::function<bool()>& step, const std::string& failureText)
{
    int automaticRetries = 0;
    bool done = false;
    std::string logged;
    while (!done && !cancelled_) {
        std::string failure = failureText;
        // Data beyond its bound comes the same way again: the user is asked at once.
        bool tooLarge = false;
        // The too-large exception is caught before the general one; any other exception leaves the
        // loop and the method.
        try {
            done = step();
        } catch (const ETooLargeTolvexException& error) {
            failure = error.what();
            tooLarge = true;
        } catch (const ETolvexException& error) {
            failure = error.what();
        }
        if (done)
            break;
        // A step stopped by the cancel has failed for no reason of its own.
        if (cancelled_)
            break;
        // Each failure goes into the log once, whatever the answer to it:
        // not again when the step's own last line already said it ("Error: $1").
        if (failure != logged && lastLogLine_.find(failure) == std::string::npos)
            WriteLog(failure, 3);
        logged = failure;
        // A step that keeps failing is retried by itself a few times; then
        // the dialog waits for the user instead of trying for ever.
        const bool retryByItself = automaticRetries < kMaxAutomaticRetries && !tooLarge;
        // Ignore sets done, so the loop ends and the method answers true.
        AskContinueOnError(failure, done, retryByItself);
        if (cancelled_ && lastAnswerAutomatic_)
            WriteLog(Tr("The question could not be answered: the run stops."), 3);
        // Only a Retry goes on to count retries; Ignore and Cancel end the loop through its
        // condition.
        if (lastAnswer_ != caRetry || cancelled_)
            continue;
        // Three unanswered retries take the count 0, 1, 2, 3; the fourth failure then asks with
        // retryByItself false. A Retry the user pressed starts the count again at 0.
        automaticRetries = lastAnswerAutomatic_ ? automaticRetries + 1 : 0;
    }
    return done && !cancelled_;
}

// ---- progress and HTTP ----------------------------------------------------------------------------

void TLongOperation::SetProgressMax(int count)
{
    if (environment_.Runner)
        environment_.Runner->SetProgressMax(count);
}

void TLongOperation::StepProgress()
{
    if (environment_.Runner)
        environment_.Runner->StepProgress();
}

void TLongOperation::ShowTransferCounts(std::int64_t sent, std::int64_t received)
{
    if (environment_.Runner)
        environment_.Runner->ShowTransferCounts(sent, received);
}

void TLongOperation::CreateHttpClient()
{
    const TIniSettings* settings = Settings();
    std::string proxyHost;
    int proxyPort = 0;
    if (settings) {
        // The service address is the host setting followed by the script setting; without settings
        // it stays as it was and no proxy is used.
        serverUrl_ = settings->GetString(siPublishOnTolvexHost) + settings->GetString(siPublishOnTolvexGetXmlDataScript);
        proxyHost = settings->GetString(siProxyName);
        proxyPort = ProxyPortOf(settings->GetString(siProxyPort));
    }
    httpClient_ = std::make_unique<THttpClient>(proxyHost, proxyPort);
    httpClient_->OnDataSent = [this](std::int64_t count) { HttpDataSent(count); };
    httpClient_->OnDataReceived = [this](std::int64_t count) { HttpDataReceived(count); };
    // The client reads true as the run being cancelled; the hooks capture this, and the client is
    // a member, so it goes with the operation.
    httpClient_->KeepAlive = [this] {
        if (environment_.Runner)
            environment_.Runner->ProcessMessages();
        return cancelled_;
    };
    // Each call starts with empty request and response bodies.
    responseStream_ = std::make_unique<std::stringstream>();
    requestStream_ = std::make_unique<std::stringstream>();
}

void TLongOperation::WhileWindowWorks(const std::function<void()>& work)
{
    // get rethrows on this thread whatever Work threw; the loop wakes every 5 ms to process the
    // runner's events.
    std::future<void> done = std::async(std::launch::async, work);
    // The window's thread waits here in short steps: the whole wait between
    // two turns of its events is a stall of the window.
    while (done.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
        if (environment_.Runner)
            environment_.Runner->ProcessMessages();
    done.get();
}

void TLongOperation::HttpDataSent(std::int64_t count)
{
    bytesSent_ += count;
    ShowTransferCounts(bytesSent_, bytesReceived_);
}

void TLongOperation::HttpDataReceived(std::int64_t count)
{
    bytesReceived_ += count;
    ShowTransferCounts(bytesSent_, bytesReceived_);
}

std::istream* TLongOperation::GetResponseStream()
{
    if (!responseStream_)
        return nullptr;
    // The flags are cleared first, since a stream left at end of file would ignore the seek.
    responseStream_->clear();
    responseStream_->seekg(0);
    return responseStream_.get();
}

std::istream* TLongOperation::GetRequestStream()
{
    if (!requestStream_)
        return nullptr;
    requestStream_->clear();
    requestStream_->seekg(0);
    return requestStream_.get();
}

TRecordsetXmlContext TLongOperation::RecordsetContext()
{
    // The catalog code is only replaced when a catalog is open.
    TRecordsetXmlContext context = environment_.Root->GlobalDefinition().RecordsetContext();
    if (TCatalogData* open = OpenCatalog())
        context.catalogCode = open->GetCatalogCode();
    context.debugFolder.clear();
    return context;
}

std::string TLongOperation::GetResponseText()
{
    if (!responseStream_)
        return {};
    std::string text = responseStream_->str();
    // Rewinds the stream for the next reader.
    GetResponseStream();
    return text;
}

void TLongOperation::LogServerText(std::size_t prefixLength)
{
    const std::string text = GetResponseText();
    // The prefix is dropped; a text no longer than the prefix logs an empty line, as with a
    // 6-character text and LogServerError's prefix of 6.
    WriteLog(text.size() > prefixLength ? text.substr(prefixLength) : std::string());
}
