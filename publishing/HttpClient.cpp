/*
 * Runs each HTTP exchange of THttpClient on one libcurl easy handle, driven through a private
 * multi handle so that the caller's KeepAlive runs every few milliseconds while the transfer
 * waits. Perform sets up the handle and points the header, body and progress callbacks at one
 * TExchange on its stack. After the transfer it turns the flags those callbacks set into
 * exceptions, checked in a fixed order. Get loops over Perform to follow redirects itself, since
 * libcurl's own following is switched off; Post is one Perform with a request body.
 */
#include "publishing/HttpClient.h"

#include "common/Exceptions.h"
#include "publishing/CurlGlobal.h"

#include <curl/curl.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <sstream>

namespace {

// State shared by the callbacks of one exchange through their user pointer. It lives on Perform's
// stack for one transfer, and its flags tell Perform why libcurl stopped, since an aborting
// callback yields only a generic code.
struct TExchange {
    THttpClient* Client = nullptr;
    std::ostream* Body = nullptr;
    std::int64_t MaxBytes = 0;
    // Body bytes accepted so far, checked against MaxBytes before each chunk is written.
    std::int64_t Received = 0;
    bool TooLarge = false;
    bool Stopped = false;
    // Upload total already reported to OnDataSent, so each progress call reports only the
    // increase.
    curl_off_t Sent = 0;
    // The time without progress after which the exchange fails (0: none),
    // the bytes moved at the last progress, and when that was.
    std::chrono::steady_clock::duration IdleLimit{};
    curl_off_t Moved = 0;
    std::chrono::steady_clock::time_point LastProgress = std::chrono::steady_clock::now();
    bool Idle = false;
    // OnHeader fills in the reason phrase; Perform fills in the rest after the transfer.
    THttpResponse Response;
};

// The reason phrase of a status line "HTTP/1.1 404 Not Found"; the last
// status line counts (an interim "100 Continue" comes first).
void ReadStatusLine(const std::string& line, THttpResponse& response)
{
    // Only status lines change the phrase; other header lines pass through unchanged.
    if (line.rfind("HTTP/", 0) != 0)
        return;
    std::size_t code = line.find(' ');
    if (code == std::string::npos)
        return;
    // For "HTTP/2 200" there is no second space, so the phrase becomes empty rather than keeping
    // one from an earlier status line.
    std::size_t reason = line.find(' ', code + 1);
    std::string phrase = reason == std::string::npos ? std::string() : line.substr(reason + 1);
    // Header lines arrive with their CRLF, which is stripped: "HTTP/1.1 404 Not Found\r\n" gives
    // "Not Found".
    while (!phrase.empty() && (phrase.back() == '\r' || phrase.back() == '\n'))
        phrase.pop_back();
    response.ReasonPhrase = phrase;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user)
{
    auto* exchange = static_cast<TExchange*>(user);
    ReadStatusLine(std::string(data, size * count), exchange->Response);
    // Answering the full length keeps libcurl going; a shorter count would abort the transfer.
    return size * count;
}

size_t OnBody(char* data, size_t size, size_t count, void* user)
{
    auto* exchange = static_cast<TExchange*>(user);
    const std::int64_t bytes = static_cast<std::int64_t>(size * count);
    // The limit is checked before writing, so Body never holds more than MaxBytes. Returning 0
    // makes libcurl fail with a write error, and TooLarge tells Perform the real cause.
    if (exchange->Received + bytes > exchange->MaxBytes) {
        exchange->TooLarge = true;
        return 0;
    }
    exchange->Received += bytes;
    exchange->Body->write(data, static_cast<std::streamsize>(bytes));
    if (exchange->Client->OnDataReceived)
        exchange->Client->OnDataReceived(bytes);
    return size * count;
}

int OnProgress(void* user, curl_off_t, curl_off_t downloaded, curl_off_t, curl_off_t uploaded)
{
    auto* exchange = static_cast<TExchange*>(user);
    const auto now = std::chrono::steady_clock::now();
    // Any change in the combined byte count resets the idle clock. Only a call that sees no change
    // can find the exchange idle: with a 30 s limit, 31 s of unchanged counts aborts it and sets
    // Idle.
    if (downloaded + uploaded != exchange->Moved) {
        exchange->Moved = downloaded + uploaded;
        exchange->LastProgress = now;
    } else if (exchange->IdleLimit.count() > 0 && now - exchange->LastProgress > exchange->IdleLimit) {
        exchange->Idle = true;
        return 1;
    }
    // uploaded is a running total, so OnDataSent receives only the increase since the last report.
    if (uploaded > exchange->Sent) {
        if (exchange->Client->OnDataSent)
            exchange->Client->OnDataSent(static_cast<std::int64_t>(uploaded - exchange->Sent));
        exchange->Sent = uploaded;
    }
    // A nonzero return from the progress callback aborts the transfer; Stopped lets Perform report
    // it as a stop rather than a libcurl error.
    if (exchange->Client->KeepAlive && exchange->Client->KeepAlive()) {
        exchange->Stopped = true;
        return 1;
    }
    return 0;
}

// How often the caller's KeepAlive runs while an exchange waits on the
// other side: libcurl's own progress calls slow to one a second when
// nothing moves, which would leave the window unanswered that long. The
// wait is a stall of a window working through it: it is kept short.
constexpr int kKeepAliveMilliseconds = 10;

// curl_easy_perform, but with the exchange's KeepAlive called between
// waits of at most kKeepAliveMilliseconds, so that a window working through
// it keeps painting while the host is slow to answer.
CURLcode PerformAnswering(CURL* handle, TExchange& exchange)
{
    // A multi handle holding just this easy handle lets the loop wait in short slices instead of
    // blocking inside curl_easy_perform.
    CURLM* multi = curl_multi_init();
    if (!multi)
        return CURLE_OUT_OF_MEMORY;
    if (curl_multi_add_handle(multi, handle) != CURLM_OK) {
        curl_multi_cleanup(multi);
        return CURLE_FAILED_INIT;
    }
    CURLcode result = CURLE_OK;
    bool done = false;
    int running = 1;
    // Each round drives the transfer, looks for its completion message, then waits up to
    // kKeepAliveMilliseconds for socket activity before asking KeepAlive.
    while (!done) {
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        int left = 0;
        // The transfer's result comes only from its CURLMSG_DONE message; the queue is drained so
        // that no message is left behind.
        while (CURLMsg* message = curl_multi_info_read(multi, &left))
            if (message->msg == CURLMSG_DONE && message->easy_handle == handle) {
                result = message->data.result;
                done = true;
            }
        if (done)
            break;
        if (running == 0) {
            result = CURLE_RECV_ERROR;  // ended without a word: never taken for an answer
            break;
        }
        if (curl_multi_poll(multi, nullptr, 0, kKeepAliveMilliseconds, nullptr) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        if (exchange.Client->KeepAlive && exchange.Client->KeepAlive()) {
            exchange.Stopped = true;
            result = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
    }
    // The easy handle is removed before the multi handle is freed; it stays owned by the caller,
    // who cleans it up.
    curl_multi_remove_handle(multi, handle);
    curl_multi_cleanup(multi);
    return result;
}

// Lets unique_ptr free the easy handle on every path, including each throw in Perform.
struct TCurlDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};

}  // namespace

THttpClient::THttpClient(std::string proxyHost, int proxyPort)
    : proxyHost_(std::move(proxyHost)), proxyPort_(proxyPort)
{
}

void THttpClient::SetLimits(std::int64_t maxBytes, long timeoutSeconds)
{
    maxBytes_ = maxBytes;
    timeoutSeconds_ = timeoutSeconds;
}

void THttpClient::FollowRedirects(int maxHops, TRedirectCheck check)
{
    maxRedirects_ = maxHops;
    redirectCheck_ = std::move(check);
}

// With redirects off, the body streams straight into Body. Otherwise each hop's body goes into a
// buffer, and only the final answer's is appended.
THttpResponse THttpClient::Get(const std::string& url, std::ostream& body)
{
    if (maxRedirects_ <= 0)
        return Perform(url, nullptr, nullptr, body);
    std::string address = url;
    for (int hop = 0;; ++hop) {
        // The body of a redirect is dropped; only the last answer's is the caller's.
        std::ostringstream part;
        const THttpResponse answer = Perform(address, nullptr, nullptr, part);
        const bool redirect = answer.StatusCode == 301 || answer.StatusCode == 302 || answer.StatusCode == 303 ||
                              answer.StatusCode == 307 || answer.StatusCode == 308;
        // A redirect status without a Location is answered as it is, like any other status.
        if (!redirect || answer.Location.empty()) {
            body << part.str();
            return answer;
        }
        if (answer.Location.rfind("http://", 0) != 0 && answer.Location.rfind("https://", 0) != 0)
            throw EPublisherTolvexException("Redirected to " + answer.Location + ", which is no web address");
        // hop counts the redirects already followed: with maxRedirects_ of 2, the first two are
        // followed and the third raises.
        if (hop >= maxRedirects_)
            throw EPublisherTolvexException("Redirected more than " + std::to_string(maxRedirects_) + " times");
        // The check sees each hop's source and target before the target is requested; its
        // non-empty answer becomes the exception's message.
        if (redirectCheck_)
            if (const std::string refused = redirectCheck_(address, answer.Location); !refused.empty())
                throw EPublisherTolvexException(refused);
        address = answer.Location;
    }
}

THttpResponse THttpClient::Post(const std::string& url, const std::string& contentType, const std::string& request,
                                std::ostream& body)
{
    // A non-null request is what makes Perform send a POST.
    return Perform(url, &contentType, &request, body);
}

THttpResponse THttpClient::Perform(const std::string& url, const std::string* requestType,
                                   const std::string* request, std::ostream& body)
{
    InitCurlOnce("The HTTP client cannot be started");
    std::unique_ptr<CURL, TCurlDeleter> curl(curl_easy_init());
    if (!curl)
        throw EPublisherTolvexException("The HTTP client cannot be started");
    TExchange exchange;
    exchange.Client = this;
    exchange.Body = &body;
    exchange.MaxBytes = maxBytes_;
    CURL* handle = curl.get();
    char error[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    // Only http and https can be fetched, and libcurl never follows a Location itself. Get does
    // the following, so every hop passes its checks.
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    // With this set, libcurl's time-outs do not rely on signals, as it requires in a program with
    // threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, error);
    // With an idle limit, the whole-exchange time-out is off (0) and the idle limit also bounds
    // the connect; either way the connect gets at most 30 s. With idle 0 and timeout 120, that is
    // 120 s overall and 30 s to connect; with idle 10, there is no overall limit and 10 s to
    // connect.
    const long connectLimit = idleTimeoutSeconds_ > 0 ? idleTimeoutSeconds_ : timeoutSeconds_;
    if (idleTimeoutSeconds_ > 0)
        exchange.IdleLimit = std::chrono::seconds(idleTimeoutSeconds_);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, idleTimeoutSeconds_ > 0 ? 0L : timeoutSeconds_);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, connectLimit < 30 ? connectLimit : 30L);
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes_));
    // Certificates named by SSL_CERT_FILE are the ones trusted, as OpenSSL's
    // own programs take them (a company's TLS proxy, a server of the tests).
    if (const char* trusted = std::getenv("SSL_CERT_FILE"); trusted && *trusted)
        curl_easy_setopt(handle, CURLOPT_CAINFO, trusted);
    if (!proxyHost_.empty()) {
        curl_easy_setopt(handle, CURLOPT_PROXY, proxyHost_.c_str());
        curl_easy_setopt(handle, CURLOPT_PROXYPORT, static_cast<long>(proxyPort_));
    } else {
        // An empty proxy string turns off any proxy, including one named by environment variables.
        curl_easy_setopt(handle, CURLOPT_PROXY, "");
    }
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, &exchange);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &exchange);
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &exchange);
    // The header list must live until the transfer ends, so it is owned here at function scope.
    std::unique_ptr<curl_slist, TCurlSlistDeleter> headers;
    if (request) {
        headers.reset(curl_slist_append(nullptr, ("Content-Type: " + *requestType).c_str()));
        // No "Expect: 100-continue" round trip before each body.
        headers.reset(curl_slist_append(headers.release(), "Expect:"));
        curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
        curl_easy_setopt(handle, CURLOPT_POST, 1L);
        // POSTFIELDS does not copy the data; the request outlives the transfer because Perform is
        // synchronous.
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request->data());
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request->size()));
    }

    // The flags are checked before the result code because an abort by a callback gives only a
    // generic code. The stop comes first, so a cancelled run never reads as a time-out or a size
    // failure.
    const CURLcode result = PerformAnswering(handle, exchange);
    if (exchange.Stopped)
        throw EPublisherTolvexException("The transfer was stopped");
    if (exchange.Idle)
        throw EPublisherTolvexException("Nothing was sent or received for " + std::to_string(idleTimeoutSeconds_) +
                                        " seconds");
    // Either the limit in OnBody or libcurl's own, from a declared size over
    // CURLOPT_MAXFILESIZE_LARGE.
    if (exchange.TooLarge || result == CURLE_FILESIZE_EXCEEDED)
        throw ETooLargeTolvexException("The data is larger than " + std::to_string(maxBytes_) + " bytes");
    if (result != CURLE_OK)
        throw EPublisherTolvexException(error[0] ? std::string(error) : std::string(curl_easy_strerror(result)));
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &exchange.Response.StatusCode);
    char* contentType = nullptr;
    // The Content-Type string belongs to the handle and is copied before the handle is freed.
    if (curl_easy_getinfo(handle, CURLINFO_CONTENT_TYPE, &contentType) == CURLE_OK && contentType)
        exchange.Response.ContentType = contentType;
    // Url is this hop's address, so after Get follows redirects it names the last one.
    exchange.Response.Url = url;
    char* location = nullptr;
    // REDIRECT_URL gives the absolute target of a redirect that was not followed; Get uses it for
    // the next hop.
    if (curl_easy_getinfo(handle, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location)
        exchange.Response.Location = location;
    // The message is the reason phrase when the server sent one, else "HTTP error 503" for a 503
    // whose status line has none, as HTTP/2 lines have none.
    if (exchange.Response.StatusCode >= 400)
        throw EPublisherTolvexException(exchange.Response.ReasonPhrase.empty()
                                            ? "HTTP error " + std::to_string(exchange.Response.StatusCode)
                                            : exchange.Response.ReasonPhrase);
    return exchange.Response;
}
