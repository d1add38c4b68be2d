#pragma once
// The local image server as the root object sees it: started when a catalog
// opens, stopped when it closes. The root object is handed a way to make one
// (TTolvex::TEnvironment::MakeImageServer), so that a program that serves no
// images (the page worker) links no HTTP server.
#include <functional>
#include <memory>
#include <string>

class TAbstractDBConnection;

class TImageServer {
public:
    // Opens the connection the server reads the catalog through.
    using TConnectionOpener = std::function<std::unique_ptr<TAbstractDBConnection>()>;

    virtual ~TImageServer() = default;
    // Serves the images of CatalogCode through a connection that OpenConnection
    // opens now; a server that runs is stopped first. True when it listens.
    virtual bool Start(const std::string& catalogCode, const TConnectionOpener& openConnection) = 0;
    // Stops listening and closes the server's connection; nothing when it does not run.
    virtual void Stop() = 0;
};
