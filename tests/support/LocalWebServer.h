#pragma once
// A web server on 127.0.0.1 for the import tests: it serves the files it is
// given (path -> bytes, content type, status), redirects it is told of and
// answers cut off half-way, and counts every request it gets, so that a
// test can show which addresses were fetched and that a server was never
// asked at all. Paths are matched as the server decodes them ("/my
// page.html" for "/my%20page.html"). Unknown paths answer 404.
#include <httplib.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class TLocalWebServer {
public:
    struct TFile {
        std::string Body;
        std::string ContentType = "text/html";
        int Status = 200;
        std::string Location;
        // At or above 0: the bytes sent before the connection is cut.
        std::int64_t CutAfter = -1;
    };

    TLocalWebServer()
    {
        server_.set_keep_alive_max_count(1);
        server_.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            if (onRequest_)
                onRequest_(request.path);
            std::lock_guard<std::mutex> lock(mutex_);
            requests_.push_back(request.path);
            const auto found = files_.find(request.path);
            if (found == files_.end()) {
                response.status = 404;
                response.set_content("<html><body>Not here</body></html>", "text/html");
                return;
            }
            response.status = found->second.Status;
            if (!found->second.Location.empty())
                response.set_header("Location", found->second.Location);
            if (found->second.CutAfter >= 0) {
                // The whole length is announced, a part sent, and the connection dropped.
                const std::string part = found->second.Body.substr(0, found->second.CutAfter);
                response.set_content_provider(found->second.Body.size(), found->second.ContentType,
                                              [part](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                                  if (offset < part.size())
                                                      sink.write(part.data() + offset, part.size() - offset);
                                                  return offset < part.size();
                                              });
                return;
            }
            response.set_content(found->second.Body, found->second.ContentType);
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~TLocalWebServer()
    {
        server_.stop();
        thread_.join();
    }
    TLocalWebServer(const TLocalWebServer&) = delete;
    TLocalWebServer& operator=(const TLocalWebServer&) = delete;

    void Serve(const std::string& path, std::string body, std::string contentType = "text/html", int status = 200)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        files_[path] = {std::move(body), std::move(contentType), status, {}};
    }
    // Answers Path with a redirect (Status 301, 302, 303, 307 or 308) to Location.
    void Redirect(const std::string& path, std::string location, int status = 302)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        files_[path] = {"<html><body>Moved</body></html>", "text/html", status, std::move(location)};
    }
    // Announces Body whole but cuts the connection after its first Sent bytes.
    void Cut(const std::string& path, std::string body, std::string contentType, std::int64_t sent)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        files_[path] = {std::move(body), std::move(contentType), 200, {}, sent};
    }
    // Called on the server's thread with each request's path before it is
    // answered; set before the first request.
    void OnRequest(std::function<void(const std::string& path)> hook) { onRequest_ = std::move(hook); }
    std::string Origin() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string Url(const std::string& path) const { return Origin() + path; }
    int Port() const { return port_; }
    std::vector<std::string> Requests() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }
    int RequestsFor(const std::string& path) const
    {
        int count = 0;
        for (const std::string& request : Requests())
            count += request == path ? 1 : 0;
        return count;
    }

private:
    httplib::Server server_;
    mutable std::mutex mutex_;
    std::map<std::string, TFile> files_;
    std::vector<std::string> requests_;
    std::function<void(const std::string&)> onRequest_;
    int port_ = 0;
    std::thread thread_;
};
