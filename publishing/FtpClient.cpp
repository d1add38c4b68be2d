/*
 * Wraps one reused libcurl easy handle as an FTP client. Each operation fills a TTransfer with its
 * command list and its upload source or download target, then calls Perform. Perform resets and
 * configures the handle, runs it, and turns the outcome into a reply code or an exception. The
 * TFtpCallbacks functions feed curl from and to the transfer and record the server's last reply
 * and the progress. Connect clears entryPath_, the first successful transfer sets it, and
 * ChangeDir relies on it to return to the login folder. Disconnect frees the handle, and the next
 * Perform creates a new one.
 */
#include "publishing/FtpClient.h"

#include "common/Exceptions.h"
#include "publishing/CurlGlobal.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Limits passed to curl, in seconds: the connect time, and both the wait for a server reply and
// the low-speed window.
constexpr long kConnectTimeoutSeconds = 30;
// A transfer that moves less than one byte a second for this long is given up.
constexpr long kStallSeconds = 60;

struct TFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

// The state of one Perform call. It lives on the caller's stack for the whole curl_easy_perform,
// and the callbacks receive a pointer to it as their user data.
struct TFtpClient::TTransfer {
    std::string Path;  // relative to the login folder; empty for the folder itself
    bool NoBody = true;
    std::vector<std::string> Quote;
    // Upload: from a file or from memory.
    std::FILE* UploadFile = nullptr;
    const std::string* UploadBytes = nullptr;
    std::size_t UploadOffset = 0;
    std::int64_t UploadSize = 0;
    // Download into memory, bounded.
    std::string* Download = nullptr;
    std::int64_t MaxBytes = 0;
    bool TooLarge = false;
    // Progress.
    TFtpClient* Client = nullptr;
    curl_off_t Sent = 0;
    curl_off_t Received = 0;
    bool Stopped = false;
    bool Started = false;
    long Reply = 0;
    std::string ReplyText;
};

// The callbacks reach the transfer through a plain pointer; they live here so
// that they can see the private transfer type.
struct TFtpCallbacks {
    // Only a line of three digits followed by a blank or the end of the line sets Reply and
    // ReplyText; a "123-" continuation line does not. A reply of 125 or 150 marks that data began
    // to flow. For example, "226 Transfer complete\r\n" gives 226 and "Transfer complete".
    static size_t Reply(char* data, size_t size, size_t count, void* user)
    {
        auto* transfer = static_cast<TFtpClient::TTransfer*>(user);
        std::string line(data, size * count);
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
            line.pop_back();
        if (line.size() >= 3 && std::isdigit(static_cast<unsigned char>(line[0])) &&
            std::isdigit(static_cast<unsigned char>(line[1])) && std::isdigit(static_cast<unsigned char>(line[2])) &&
            (line.size() == 3 || line[3] == ' ')) {
            transfer->Reply = std::stol(line.substr(0, 3));
            if (transfer->Reply == 125 || transfer->Reply == 150)
                transfer->Started = true;
            transfer->ReplyText = line.size() > 4 ? line.substr(4) : std::string();
        }
        return size * count;
    }

    // Refuses a chunk that would take the buffer past MaxBytes. Returning 0 makes curl fail the
    // transfer, and TooLarge lets Perform name the reason.
    static size_t Download(char* data, size_t size, size_t count, void* user)
    {
        auto* transfer = static_cast<TFtpClient::TTransfer*>(user);
        const std::size_t bytes = size * count;
        if (static_cast<std::int64_t>(transfer->Download->size() + bytes) > transfer->MaxBytes) {
            transfer->TooLarge = true;
            return 0;
        }
        transfer->Download->append(data, bytes);
        return bytes;
    }

    // Fills curl's buffer from the open file, or from the byte string starting at UploadOffset;
    // returning 0 ends the upload.
    static size_t Upload(char* buffer, size_t size, size_t count, void* user)
    {
        auto* transfer = static_cast<TFtpClient::TTransfer*>(user);
        const std::size_t room = size * count;
        if (transfer->UploadFile)
            return std::fread(buffer, 1, room, transfer->UploadFile);
        const std::string& bytes = *transfer->UploadBytes;
        const std::size_t n = std::min(room, bytes.size() - transfer->UploadOffset);
        std::memcpy(buffer, bytes.data() + transfer->UploadOffset, n);
        transfer->UploadOffset += n;
        return n;
    }

    // curl reports running totals, and the growth since the last call is passed to OnWork; totals
    // of 3000 and then 5000 uploaded pass 2000 as sent. When OnWork answers true, the transfer is
    // marked stopped and returning 1 aborts curl.
    static int Progress(void* user, curl_off_t, curl_off_t downloaded, curl_off_t, curl_off_t uploaded)
    {
        auto* transfer = static_cast<TFtpClient::TTransfer*>(user);
        const curl_off_t sent = uploaded > transfer->Sent ? uploaded - transfer->Sent : 0;
        const curl_off_t received = downloaded > transfer->Received ? downloaded - transfer->Received : 0;
        transfer->Sent = std::max(transfer->Sent, uploaded);
        transfer->Received = std::max(transfer->Received, downloaded);
        if (transfer->Client->OnWork && transfer->Client->OnWork(sent, received)) {
            transfer->Stopped = true;
            return 1;
        }
        return 0;
    }
};

TFtpClient::TFtpClient(std::string host) : host_(std::move(host)) {}

TFtpClient::~TFtpClient()
{
    Disconnect();
}

void TFtpClient::SetLogin(const std::string& userName, const std::string& password)
{
    userName_ = userName;
    password_ = password;
}

// Accepts only a non-empty single path element without control characters, DEL or either slash;
// "." and ".." are refused.
bool TFtpClient::IsSafeName(const std::string& name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\')
            return false;
    return true;
}

std::string TFtpClient::Url(const std::string& path) const
{
    std::string url = "ftp://" + host_ + "/";
    std::size_t start = 0;
    while (start <= path.size() && !path.empty()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string part = path.substr(start, end - start);
        char* escaped = curl_easy_escape(static_cast<CURL*>(handle_), part.c_str(), static_cast<int>(part.size()));
        if (!escaped)
            throw EPublisherTolvexException("The FTP client is out of memory");
        url += escaped;
        curl_free(escaped);
        if (end == path.size())
            break;
        url += "/";
        start = end + 1;
    }
    return url;
}

// Returns the reply code when curl succeeded, or when the server answered with a code of 400 or
// more. It raises for a stop, an oversized download, or a failure with no error reply. Afterwards
// replyCode_ and replyText_ hold the last reply.
long TFtpClient::Perform(TTransfer& transfer)
{
    transferStarted_ = false;
    InitCurlOnce("The FTP client cannot be started");
    if (!handle_) {
        handle_ = curl_easy_init();
        if (!handle_)
            throw EPublisherTolvexException("The FTP client cannot be started");
    }
    CURL* handle = static_cast<CURL*>(handle_);
    // Reset keeps the open connection; every option is set again below.
    curl_easy_reset(handle);
    transfer.Client = this;
    // curl writes its detailed error text here during the perform, so this buffer must outlive
    // that call.
    char error[CURL_ERROR_SIZE] = {};
    const std::string url = Url(transfer.Path);
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(handle, CURLOPT_USERNAME, userName_.c_str());
    curl_easy_setopt(handle, CURLOPT_PASSWORD, password_.c_str());
    // An empty proxy string keeps curl from using a proxy taken from the environment.
    curl_easy_setopt(handle, CURLOPT_PROXY, "");
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    curl_easy_setopt(handle, CURLOPT_SERVER_RESPONSE_TIMEOUT, kStallSeconds);
    // With a limit of 1 byte a second over kStallSeconds, a stalled transfer fails instead of
    // hanging.
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
    // Passive mode, binary transfers, whole paths on each command.
    curl_easy_setopt(handle, CURLOPT_FTPPORT, nullptr);
    curl_easy_setopt(handle, CURLOPT_TRANSFERTEXT, 0L);
    curl_easy_setopt(handle, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_NOCWD));
    curl_easy_setopt(handle, CURLOPT_FTP_CREATE_MISSING_DIRS, static_cast<long>(CURLFTP_CREATE_DIR_NONE));
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, &TFtpCallbacks::Reply);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &TFtpCallbacks::Progress);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &transfer);
    // Quote commands run in order before the transfer. The old head is released before reset, so
    // the list is never freed while it is being grown. The list lives until the function returns,
    // after the perform.
    std::unique_ptr<curl_slist, TCurlSlistDeleter> quote;
    for (const std::string& command : transfer.Quote) {
        curl_slist* grown = curl_slist_append(quote.get(), command.c_str());
        if (!grown)
            throw EPublisherTolvexException("The FTP client is out of memory");
        quote.release();
        quote.reset(grown);
    }
    if (quote)
        curl_easy_setopt(handle, CURLOPT_QUOTE, quote.get());
    // An upload runs when a source is set and a download when a target is set. Otherwise only the
    // commands run, with no body.
    if (transfer.UploadFile || transfer.UploadBytes) {
        curl_easy_setopt(handle, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(handle, CURLOPT_READFUNCTION, &TFtpCallbacks::Upload);
        curl_easy_setopt(handle, CURLOPT_READDATA, &transfer);
        curl_easy_setopt(handle, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(transfer.UploadSize));
    } else if (transfer.Download) {
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &TFtpCallbacks::Download);
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
        curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer.MaxBytes));
    } else {
        curl_easy_setopt(handle, CURLOPT_NOBODY, 1L);
    }

    const CURLcode result = curl_easy_perform(handle);
    // Keeps, for after the call, whether a 125 or 150 reply was seen, even when the transfer then
    // fails.
    transferStarted_ = transfer.Started;
    long code = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &code);
    // curl's own response code is preferred; the last reply seen by the Reply callback fills in
    // when curl reports 0.
    replyCode_ = code != 0 ? code : transfer.Reply;
    replyText_ = transfer.ReplyText;
    if (result == CURLE_OK) {
        char* entry = nullptr;
        // The login folder is read once per connection, on the first success after Connect has
        // cleared it.
        if (entryPath_.empty() && curl_easy_getinfo(handle, CURLINFO_FTP_ENTRY_PATH, &entry) == CURLE_OK && entry)
            entryPath_ = entry;
        return replyCode_;
    }
    if (transfer.Stopped || result == CURLE_ABORTED_BY_CALLBACK)
        throw EPublisherTolvexException("The transfer was stopped");
    if (transfer.TooLarge || result == CURLE_FILESIZE_EXCEEDED)
        throw EPublisherTolvexException("The file is larger than " + std::to_string(transfer.MaxBytes) + " bytes");
    // A failure the server answered with an error reply is that reply; any
    // other failure (no connection, time-out, broken transfer) is raised.
    if (replyCode_ >= 400)
        return replyCode_;
    // curl's detailed error text is preferred over the generic message for the code.
    std::string reason = error[0] ? std::string(error) : std::string(curl_easy_strerror(result));
    // A connection that broke in the middle says so in words, not in a socket's error number.
    if (result == CURLE_RECV_ERROR || result == CURLE_SEND_ERROR || result == CURLE_GOT_NOTHING ||
        result == CURLE_PARTIAL_FILE)
        reason = "The connection to the server was lost (" + reason + ")";
    // A raised failure leaves reply 0 with the reason as its text.
    replyCode_ = 0;
    replyText_ = reason;
    throw EPublisherTolvexException(reason);
}

// Starts from a fresh handle and performs an empty transfer to the login folder. The client counts
// as connected only on a 2xx reply, and a raised failure becomes false.
bool TFtpClient::Connect()
{
    Disconnect();
    entryPath_.clear();
    TTransfer transfer;
    try {
        Perform(transfer);
    } catch (const EPublisherTolvexException& error) {
        // No connection (or a stopped one): reply 0 with the reason as its text.
        replyCode_ = 0;
        replyText_ = error.what();
        return false;
    }
    connected_ = replyCode_ / 100 == 2;
    return connected_;
}

// Also works when nothing is open; clearing the pointer makes the next Perform create a new
// handle.
void TFtpClient::Disconnect()
{
    if (handle_)
        curl_easy_cleanup(static_cast<CURL*>(handle_));
    handle_ = nullptr;
    connected_ = false;
}

long TFtpClient::ChangeDir(const std::string& path)
{
    // Enter the folder, then return to the login folder: every later command
    // names its path from there.
    TTransfer transfer;
    transfer.Quote = {"CWD " + path, "CWD " + (entryPath_.empty() ? std::string("/") : entryPath_)};
    // A refused first CWD ends the list with its reply; otherwise the reply
    // of the return counts.
    return Perform(transfer);
}

// Like Delete and Rename, returns the final reply of its command list. A refused command ends the
// list with that reply.
long TFtpClient::MakeDir(const std::string& path)
{
    TTransfer transfer;
    transfer.Quote = {"MKD " + path};
    return Perform(transfer);
}

long TFtpClient::Delete(const std::string& path)
{
    TTransfer transfer;
    transfer.Quote = {"DELE " + path};
    return Perform(transfer);
}

// RNFR and RNTO are sent in one transfer, so a refused RNFR ends it before RNTO is sent.
long TFtpClient::Rename(const std::string& from, const std::string& to)
{
    TTransfer transfer;
    transfer.Quote = {"RNFR " + from, "RNTO " + to};
    return Perform(transfer);
}

// The size comes from seeking to the end, and a failed ftell gives 0. A file that cannot be opened
// raises before any command is sent. The file stays open until Perform returns.
long TFtpClient::Store(const std::string& path, const std::string& localFile)
{
    std::unique_ptr<std::FILE, TFileCloser> file(std::fopen(localFile.c_str(), "rb"));
    if (!file)
        throw EPublisherTolvexException("Cannot open file \"" + localFile + "\"");
    std::fseek(file.get(), 0, SEEK_END);
    const long size = std::ftell(file.get());
    std::fseek(file.get(), 0, SEEK_SET);
    TTransfer transfer;
    transfer.Path = path;
    transfer.UploadFile = file.get();
    transfer.UploadSize = size < 0 ? 0 : size;
    return Perform(transfer);
}

// The bytes are read by pointer during the perform, so they must stay alive until this call
// returns.
long TFtpClient::StoreBytes(const std::string& path, const std::string& bytes)
{
    TTransfer transfer;
    transfer.Path = path;
    transfer.UploadBytes = &bytes;
    transfer.UploadSize = static_cast<std::int64_t>(bytes.size());
    return Perform(transfer);
}

// Appends to bytes. A file above maxBytes raises, whether caught by curl's size check or by the
// Download callback.
long TFtpClient::Retrieve(const std::string& path, std::string& bytes, std::int64_t maxBytes)
{
    TTransfer transfer;
    transfer.Path = path;
    transfer.Download = &bytes;
    transfer.MaxBytes = maxBytes;
    return Perform(transfer);
}
