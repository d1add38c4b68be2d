#pragma once
// The HTTP client of the long operations, on libcurl: one synchronous GET or
// POST at a time, through the proxy of the settings, with a limit on the size of the
// body and on the time of the whole exchange (or on the time without
// progress). Redirects are not followed unless FollowRedirects asks for it (a
// GET alone, each hop checked by the caller); only http and https addresses
// are fetched; https checks the server's
// certificate against the system's authorities, or those of the file named
// by the environment variable SSL_CERT_FILE. While it waits it calls
// KeepAlive (the runner lets its window work and says whether to stop) and
// reports the bytes it sent and received.
//
//   THttpClient client("", 0);
//   THttpResponse answer = client.Get("http://127.0.0.1:8080/a.png", body);
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

struct THttpResponse {
    long StatusCode = 0;
    std::string ContentType;
    // The text after the status code in the status line ("Not Found").
    std::string ReasonPhrase;
    // The address the answer came from (the last one when redirects were followed).
    std::string Url;
    // Where a redirect that was not followed leads, absolute; empty otherwise.
    std::string Location;
};

class THttpClient {
public:
    // Default limits: 64 MiB of body, 120 seconds for the whole exchange.
    static constexpr std::int64_t kDefaultMaxBytes = 64LL * 1024 * 1024;
    static constexpr long kDefaultTimeoutSeconds = 120;

    // An empty proxy host means no proxy.
    THttpClient(std::string proxyHost, int proxyPort);

    void SetLimits(std::int64_t maxBytes, long timeoutSeconds);
    // Above 0: an exchange fails once nothing was sent or received for this
    // many seconds, and the time limit of the whole exchange no longer
    // applies (a large body on a slow line takes as long as it takes).
    void SetIdleTimeout(long seconds) { idleTimeoutSeconds_ = seconds; }
    // Redirects (301, 302, 303, 307, 308) a GET follows: at most MaxHops,
    // each to an http or https address that Check accepts. Check answers
    // why a hop is refused, empty to accept it; a refused hop or one too
    // many fails the exchange with that reason. 0 hops: none is followed and
    // the redirect itself is answered.
    using TRedirectCheck = std::function<std::string(const std::string& from, const std::string& to)>;
    void FollowRedirects(int maxHops, TRedirectCheck check = {});
    const std::string& ProxyHost() const { return proxyHost_; }
    int ProxyPort() const { return proxyPort_; }

    // Called while the exchange runs; answering true stops it.
    std::function<bool()> KeepAlive;
    // Bytes sent and received since the last call.
    std::function<void(std::int64_t)> OnDataSent;
    std::function<void(std::int64_t)> OnDataReceived;

    // GETs the address and appends the body to Body. Raises
    // EPublisherTolvexException for a failed exchange (no connection, time-out,
    // body over the limit, stopped by KeepAlive) and for a status of 400 or
    // more, with the server's reason phrase as its message.
    THttpResponse Get(const std::string& url, std::ostream& body);
    // POSTs Request with the content type given and appends the answer's
    // body to Body; the same limits and failures as Get.
    THttpResponse Post(const std::string& url, const std::string& contentType, const std::string& request,
                       std::ostream& body);

private:
    // One exchange; Request is null for a GET.
    THttpResponse Perform(const std::string& url, const std::string* requestType, const std::string* request,
                          std::ostream& body);

    std::string proxyHost_;
    int proxyPort_;
    std::int64_t maxBytes_ = kDefaultMaxBytes;
    long timeoutSeconds_ = kDefaultTimeoutSeconds;
    long idleTimeoutSeconds_ = 0;
    int maxRedirects_ = 0;
    TRedirectCheck redirectCheck_;
};
