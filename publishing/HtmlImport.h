#pragma once
// Brings the HTML of one page into an editor: from a file the user picks, or
// from an address on the web, parsed by THtmlLoader. The editor gets the content of the page's
// body; the pictures it shows are imported as image items (from the file's
// own folder, or from the web) and its references then point at them.
//
// A page's pictures are only ever taken from where the page itself lies: a
// file's from its folder and the folders below it (never an absolute path
// or a path leading out), a web page's over http or https. A page fetched
// from the web is limited in size and time, and the wait can be stopped;
// a few redirects are followed, and a page that cannot be imported says
// why. A web page's pictures are resolved against its <base href>, decoded
// off the window's thread and bounded in pixels; one that cannot be
// imported is named in a message at the end and the next one follows. The
// pictures are imported as one unit: a stop leaves none of them behind.
//
// A fetch from the web that runs as a run of the runner window reports
// through the run's log instead (SetRunLog): "Loading HTML Page", "Loaded",
// "Loading image: $1" and "Loaded" or "Error: $1" for each picture, and
// "Cannot download page data" with the reason; the run's cancel stops it.
#include "publishing/ImportedItems.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class TAbstractDBConnection;
class TCatalogFolders;
class TCommonGui;
class THtmlLoader;
class THttpClient;

class THtmlImport {
public:
    // A page larger than this, or slower than this, is not imported.
    static constexpr std::int64_t kMaxPageBytes = 4LL * 1024 * 1024;
    static constexpr long kTimeoutSeconds = 30;

    // Folders imports the pictures; null imports none.
    THtmlImport(TCommonGui& gui, TCatalogFolders* folders, TAbstractDBConnection& connection,
                std::string catalogCode, std::string proxyHost = "", int proxyPort = 0);

    // "Open HTML File": asks for the file; false when none was chosen or it
    // holds no HTML.
    bool FromFile(bool importImages, std::string& html);
    // "Import HTML From Web": asks for the address and whether the page's
    // scripts stay; false when cancelled, for an address that is not http
    // or https, and for a page that could not be fetched (said why).
    bool FromWeb(bool importImages, std::string& html);
    // Its question: the address and whether the page's scripts stay; false
    // when cancelled or no address was given.
    static bool AskWebPage(TCommonGui& gui, std::string& url, bool& removeScripts);

    // Where a fetch from the web reports when it runs in the runner window.
    struct TRunLog {
        // A line of the run's log (level 1 ordinary, 3 error).
        std::function<void(const std::string& line, int level)> Write;
        // Lets the window work; true once the run was cancelled.
        std::function<bool()> Cancelled;
    };
    void SetRunLog(TRunLog log) { runLog_ = std::move(log); }

    // The pictures of the last page read from the web that could not be
    // imported, each with the reason.
    const std::vector<std::string>& MissedPictures() const { return missed_; }

    // Whether the address is one a web page is fetched from (http or https).
    static bool IsWebAddress(const std::string& url);

    // The same without the questions.
    bool ReadFile(const std::string& fileName, bool importImages, std::string& html);
    bool ReadPage(const std::string& url, bool removeScripts, bool importImages, std::string& html);

    static constexpr int kMaxRedirects = 5;

    // A picture of the page: its absolute address and the address as written.
    using TPictureReference = std::pair<std::string, std::string>;
    // The HTML inside the page's body, parsed as HTML (a page without a body
    // element gives what it holds); without script elements when asked.
    // Url, when given, is what the page's relative picture addresses are
    // resolved against (or its <base href>): Pictures gets each picture once.
    // ContentType is the type the server sent: its charset decodes the page.
    static std::string PageBody(const std::string& page, bool removeScripts, const std::string& url = "",
                                std::vector<TPictureReference>* pictures = nullptr,
                                const std::string& contentType = "");
    // A picture reference of a file that names a file in the file's folder
    // or below it: relative, without a scheme, a "..", a query or a fragment.
    static bool IsLocalReference(const std::string& reference);

private:
    static std::string BodyOf(const THtmlLoader& loader, bool removeScripts, const std::string& url,
                              std::vector<TPictureReference>* pictures);
    std::string ImportFilePictures(const std::string& html, const std::string& fileName);
    // Stopped is set when the user stopped the imports.
    std::string ImportWebPictures(const std::string& html, const std::string& url,
                                  const std::vector<TPictureReference>& pictures, bool& stopped);
    // One picture downloaded and made ready to store, with the name its item
    // gets; nothing, with Problem set, when it cannot be imported.
    std::optional<std::pair<TImportedItems::TEncodedPicture, std::string>> FetchWebPicture(
        THttpClient& client, const std::string& address, bool& stopped, std::string& problem);
    bool InRun() const { return static_cast<bool>(runLog_.Write); }
    // A line of the run's log; nothing outside a run.
    void Log(const std::string& line, int level = 1) const;
    // Lets the window work; true once the user stopped the fetch.
    bool Stop();

    TCommonGui& gui_;
    TCatalogFolders* folders_;
    TAbstractDBConnection& connection_;
    std::string catalogCode_;
    std::string proxyHost_;
    int proxyPort_;
    TRunLog runLog_;
    std::vector<std::string> missed_;
};
