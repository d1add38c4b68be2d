/*
 * Imports one HTML page into an editor's text, either from a file (FromFile, ReadFile,
 * ImportFilePictures) or from the web (FromWeb, AskWebPage, ReadPage, ImportWebPictures,
 * FetchWebPicture). Both paths parse through THtmlLoader and cut the page down to its body with
 * BodyOf, which can also drop script elements and collect picture addresses. Pictures become image
 * items in the catalog folders, and ReplaceImageUrls then rewrites the body from "id=reference"
 * entries. A web fetch reports through the GUI's progress and error dialogs or, once SetRunLog has
 * given a Write function, through the run's log. InRun chooses between the two, and Stop polls the
 * matching cancel source.
 */
#include "publishing/HtmlImport.h"

#include "catalog/CatalogFolders.h"
#include "common/AsciiText.h"
#include "common/BlankText.h"
#include "common/CommonGui.h"
#include "common/CommonFunctions.h"
#include "common/CommonImages.h"
#include "common/PictureFile.h"
#include "common/Exceptions.h"
#include "common/XmlPtr.h"
#include "publishing/HtmlLoader.h"
#include "publishing/LocalReference.h"
#include "publishing/HttpClient.h"
#include "publishing/ImportedItems.h"
#include "publishing/SiteScope.h"
#include "storage/UnitOfWorkScope.h"

#include <libxml/uri.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <sstream>
#include <utility>

bool THtmlImport::IsWebAddress(const std::string& url)
{
    const std::string scheme = ascii_text::LowerCase(url.substr(0, url.find(':')));
    return url.find("://") == scheme.size() && (scheme == "http" || scheme == "https");
}

// Outside a run Write is empty and the line is dropped.
void THtmlImport::Log(const std::string& line, int level) const
{
    if (runLog_.Write)
        runLog_.Write(line, level);
}

// In a run only the run's Cancelled callback decides, and a run without one is never stopped.
// Outside a run the window's messages are pumped first so the progress dialog can react, and Stop
// returns true when ProgressStep(0) returns false.
bool THtmlImport::Stop()
{
    if (InRun())
        return runLog_.Cancelled && runLog_.Cancelled();
    gui_.ProcessMessages();
    return !gui_.ProgressStep(0);
}

// With folders null, ReadFile and ReadPage skip the picture import even when it is asked for. The
// proxy host and port are handed to every THttpClient this object creates.
THtmlImport::THtmlImport(TCommonGui& gui, TCatalogFolders* folders, TAbstractDBConnection& connection,
                         std::string catalogCode, std::string proxyHost, int proxyPort)
    : gui_(gui),
      folders_(folders),
      connection_(connection),
      catalogCode_(std::move(catalogCode)),
      proxyHost_(std::move(proxyHost)),
      proxyPort_(proxyPort)
{
}

// The loader is used without SetLimits. A page that fails to load gives an empty string, the same
// as a page whose body is empty.
std::string THtmlImport::PageBody(const std::string& page, bool removeScripts, const std::string& url,
                                  std::vector<TPictureReference>* pictures, const std::string& contentType)
{
    THtmlLoader loader;
    if (!loader.LoadFromMemory(page, url, contentType))
        return {};
    return BodyOf(loader, removeScripts, url, pictures);
}

std::string THtmlImport::BodyOf(const THtmlLoader& loader, bool removeScripts, const std::string& url,
                                std::vector<TPictureReference>* pictures)
{
    // A page without a body element falls back to the root element, so a fragment still yields its
    // contents.
    xmlNode* body = loader.Body();
    if (!body)
        body = loader.Root();
    if (!body)
        return {};
    // Matches are collected first and freed in reverse document order, so any inner match is freed
    // before the element that holds it. Freeing the outer element first would already release the
    // inner one.
    if (removeScripts) {
        std::vector<xmlNode*> scripts;
        THtmlLoader::CollectElements(body, "script", scripts);
        for (auto it = scripts.rbegin(); it != scripts.rend(); ++it) {
            xmlUnlinkNode(*it);
            xmlFreeNode(*it);
        }
    }
    if (pictures) {
        // Relative addresses lead where the page's base element says, as in a browser.
        std::string base = url;
        // Only the first base element found from the root counts. An empty or unresolvable href
        // leaves the page's own url as the base.
        if (xmlNode* element = THtmlLoader::FindElement(loader.Root(), "base"))
            if (const std::string href = THtmlLoader::Attribute(element, "href"); !href.empty())
                if (const std::string resolved = TSiteScope::Resolve(url, href); !resolved.empty())
                    base = resolved;
        std::vector<xmlNode*> images;
        THtmlLoader::CollectElements(body, "img", images);
        // Two img elements that resolve to the same address give one entry, which keeps the src of
        // the first.
        std::set<std::string> seen;
        for (xmlNode* image : images) {
            const std::string src = THtmlLoader::Attribute(image, "src");
            if (src.empty())
                continue;
            // A src that Resolve cannot turn into an address (an empty result) is skipped.
            const std::string address = TSiteScope::Resolve(base, src);
            if (!address.empty() && seen.insert(address).second)
                pictures->emplace_back(address, src);
        }
    }
    // Only the body's children are serialized, not the body element itself.
    return THtmlLoader::InnerHtml(loader.Document(), body);
}

bool THtmlImport::IsLocalReference(const std::string& reference)
{
    return TLocalReference::IsLocal(reference);
}

bool THtmlImport::FromFile(bool importImages, std::string& html)
{
    std::string fileName;
    // Returns false when the dialog is cancelled.
    if (!gui_.SelectOpenFile("Open HTML File", "", "HTML files (*.html)|*.html;*.htm", fileName))
        return false;
    return ReadFile(fileName, importImages, html);
}

bool THtmlImport::ReadFile(const std::string& fileName, bool importImages, std::string& html)
{
    THtmlLoader loader;
    if (!loader.LoadFromFile(fileName))
        return false;
    // No url or picture list is passed, so scripts stay in and no pictures are collected here.
    // File pictures are found afterwards in the serialized HTML.
    html = BodyOf(loader, false, "", nullptr);
    if (IsBlankText(html))
        return false;
    if (importImages && folders_)
        html = ImportFilePictures(html, fileName);
    return true;
}

// Every item goes to one subfolder named after the file. For "docs/page.html" the name is
// "Imported from page.html file".
std::string THtmlImport::ImportFilePictures(const std::string& html, const std::string& fileName)
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(fileName).parent_path();
    const std::string subfolder = "Imported from " + fs::path(fileName).filename().string() + " file";
    std::vector<std::string> references;
    TCommonImages::ExtractImageUrls(html, references);
    // Sorting and removing duplicates means a reference written several times creates one item.
    std::sort(references.begin(), references.end());
    references.erase(std::unique(references.begin(), references.end()), references.end());
    std::vector<std::string> entries;
    for (const std::string& reference : references) {
        // FileOf gives nothing for a reference that does not name a file in the page's folder or
        // below it. Such a reference stays as written.
        const std::optional<std::string> file = TLocalReference::FileOf(folder.string(), reference);
        if (!file)
            continue;
        const fs::path path(reference);
        const std::string extension = path.extension().string();
        // The extension includes its dot, so ".png" passes "png" to the check. An empty extension
        // or a lone dot is skipped.
        if (extension.size() < 2 || !TCommonImages::IsImageExtension(extension.substr(1)))
            continue;
        // The file's own bytes are stored, as they are.
        const std::optional<TImportedItems::TEncodedPicture> picture = TImportedItems::PreparePicture(
            TPictureFile::ReadBytes(*file), TCommonFunctions::GetMimeTypeByFileName(path.filename().string()));
        if (!picture)
            continue;
        std::istringstream bytes(picture->Bytes);
        // An id of 0 or less counts as no item, and its reference is left unchanged.
        const int id = folders_->CreateImageItem(bytes, picture->Width, picture->Height, picture->MimeType,
                                                 path.stem().string(), subfolder, connection_);
        // Each entry pairs an item id with the reference as written, such as "42=img/logo.png".
        if (id > 0)
            entries.push_back(std::to_string(id) + "=" + reference);
    }
    // Without any stored picture the HTML comes back unchanged and ReplaceImageUrls is not called.
    return entries.empty() ? html : TCommonImages::ReplaceImageUrls(html, entries, connection_, catalogCode_);
}

bool THtmlImport::AskWebPage(TCommonGui& gui, std::string& url, bool& removeScripts)
{
    // The check box asks whether scripts are included and starts checked, so removeScripts is its
    // negation. A cancel or a blank address returns false and leaves removeScripts as it was.
    bool keepScripts = true;
    if (!gui.InputValueWithCheckBox("Import HTML From Web", "Include script elements", "Enter URL of the page", url,
                                    keepScripts) ||
        IsBlankText(url))
        return false;
    removeScripts = !keepScripts;
    return true;
}

bool THtmlImport::FromWeb(bool importImages, std::string& html)
{
    std::string url;
    bool removeScripts = false;
    return AskWebPage(gui_, url, removeScripts) && ReadPage(url, removeScripts, importImages, html);
}

bool THtmlImport::ReadPage(const std::string& url, bool removeScripts, bool importImages, std::string& html)
{
    // Cleared first, so a page that fails does not leave the list of an earlier page.
    missed_.clear();
    // An address that is not http or https returns false without any message or log line.
    if (!IsWebAddress(url))
        return false;
    THttpClient client(proxyHost_, proxyPort_);
    client.SetLimits(kMaxPageBytes, kTimeoutSeconds);
    // The user named the page: a redirect may lead to any web address.
    client.FollowRedirects(kMaxRedirects);
    bool stopped = false;
    // The flag latches: once Stop has returned true it stays true. The loader's Stopped callback
    // reads the same flag, so the download and the parse end together.
    client.KeepAlive = [this, &stopped] {
        stopped = stopped || Stop();
        return stopped;
    };
    THtmlLoader loader;
    loader.SetLimits(kMaxPageBytes, kTimeoutSeconds);
    loader.Stopped = [&stopped] { return stopped; };
    if (InRun())
        Log("Loading HTML Page");
    else
        gui_.ProgressStart("Loading HTML Page", 0);
    // Closes the progress dialog only outside a run, the only case where one was opened.
    const auto end = [this] {
        if (!InRun())
            gui_.ProgressEnd();
    };
    // Always returns false so each failure can read "return fail(...)". After a stop by the user
    // nothing is shown or logged.
    const auto fail = [this, &stopped, &end](const std::string& reason) {
        end();
        if (stopped)
            return false;
        if (InRun()) {
            Log("Cannot download page data", 3);
            Log(reason, 3);
        } else {
            gui_.ShowError("Cannot download page data: " + reason, false);
        }
        return false;
    };
    THttpResponse answer;
    // Only EPublisherTolvexException is caught here. A load that fails without throwing is
    // detected below through Root() and Error().
    try {
        loader.LoadFromUrl(url, client, &answer);
    } catch (const EPublisherTolvexException& error) {
        return fail(error.what());
    }
    const std::string type = THtmlLoader::MediaType(answer.ContentType);
    // A response that still carries a Location is reported as a move and not parsed.
    if (!answer.Location.empty())
        return fail("the page moved to " + answer.Location);
    // A missing content type is accepted. Any type other than the two HTML types is refused and
    // named in the message.
    if (!type.empty() && type != "text/html" && type != "application/xhtml+xml")
        return fail(answer.Url + " is no web page but " + type);
    if (!loader.Root())
        return fail(loader.Error());
    Log("Loaded");
    // When answer.Url is non-empty, it replaces the typed address as the base for relative picture
    // addresses.
    const std::string pageUrl = answer.Url.empty() ? url : answer.Url;
    std::vector<TPictureReference> pictures;
    std::string body = BodyOf(loader, removeScripts, pageUrl, importImages ? &pictures : nullptr);
    // In a run a blank body ends quietly. Outside a run it is reported as an error.
    if (IsBlankText(body)) {
        if (InRun()) {
            end();
            return false;  // a page without a body gives nothing, and says nothing more
        }
        return fail("the page shows nothing");
    }
    if (importImages && folders_) {
        body = ImportWebPictures(body, pageUrl, pictures, stopped);
        // A stop during the picture downloads discards the whole page: html is left untouched and
        // false is returned.
        if (stopped) {
            end();
            return false;
        }
    }
    end();
    html = std::move(body);
    return true;
}

std::string THtmlImport::ImportWebPictures(const std::string& html, const std::string& url,
                                           const std::vector<TPictureReference>& pictures, bool& stopped)
{
    // The subfolder name embeds the full page address.
    const std::string subfolder = "Imported from " + url + " file";
    THttpClient client(proxyHost_, proxyPort_);
    client.SetLimits(kMaxPageBytes, kTimeoutSeconds);
    client.FollowRedirects(kMaxRedirects);
    client.KeepAlive = [this, &stopped] {
        stopped = stopped || Stop();
        return stopped;
    };
    // Everything is downloaded first, then stored in one short unit: the
    // catalog's write lock is not held while the host is waited for. A stop
    // stores none of them.
    struct TFetched {
        TImportedItems::TEncodedPicture Picture;
        std::string Name;     // the new item's
        std::string Written;  // the reference as the page writes it
    };
    std::vector<TFetched> fetched;
    std::vector<std::string> problems;
    // Each address is fetched in turn with the one client. A failed picture is logged and
    // remembered, and the loop moves on to the next one.
    for (const auto& [address, written] : pictures) {
        // Stop is polled before each download as well as inside it.
        stopped = stopped || Stop();
        if (stopped)
            return html;
        Log("Loading image: " + address);
        std::string problem;
        auto picture = FetchWebPicture(client, address, stopped, problem);
        if (stopped)
            return html;
        if (picture) {
            Log("Loaded");
            fetched.push_back({std::move(picture->first), std::move(picture->second), written});
        } else {
            Log("Error: " + address + ": " + problem, 3);
            problems.push_back(address + ": " + problem);
        }
    }
    std::vector<std::string> entries;
    // All items are created inside the one unit. An item whose creation throws is logged and added
    // to problems, while the rest are still created and committed.
    TUnitOfWorkScope unit(connection_);
    unit.Enter("Items");
    for (const auto& [picture, name, written] : fetched) {
        try {
            std::istringstream encoded(picture.Bytes);
            const int id = folders_->CreateImageItem(encoded, picture.Width, picture.Height, picture.MimeType, name,
                                                     subfolder, connection_);
            if (id > 0)
                entries.push_back(std::to_string(id) + "=" + written);
        } catch (const ETolvexException& error) {
            Log("Error: " + name + ": " + error.what(), 3);
            problems.push_back(name + ": " + error.what());
        }
    }
    unit.Commit();
    // Holds both download and storage failures: download failures are named by address, storage
    // failures by item name.
    missed_ = problems;
    // The summary dialog appears only outside a run, because in a run each failure already has its
    // own log line.
    if (!problems.empty() && !InRun()) {
        std::string message = "These pictures could not be imported:";
        for (const std::string& line : problems)
            message += "\n" + line;
        gui_.ShowError(message, false);
    }
    return entries.empty() ? html : TCommonImages::ReplaceImageUrls(html, entries, connection_, catalogCode_);
}

std::optional<std::pair<TImportedItems::TEncodedPicture, std::string>> THtmlImport::FetchWebPicture(
    THttpClient& client, const std::string& address, bool& stopped, std::string& problem)
{
    if (!IsWebAddress(address)) {
        problem = "no web address";
        return std::nullopt;
    }
    try {
        std::ostringstream bytes;
        const THttpResponse answer = client.Get(address, bytes);
        const std::string type = THtmlLoader::MediaType(answer.ContentType);
        // Only 2xx statuses count. For example, 404 gives the problem "HTTP status 404".
        if (answer.StatusCode < 200 || answer.StatusCode > 299) {
            problem = "HTTP status " + std::to_string(answer.StatusCode);
            return std::nullopt;
        }
        // The type sent by the server decides, not the bytes or the address's extension.
        if (!TCommonImages::IsImageMimeType(type)) {
            problem = "no picture but " + (type.empty() ? std::string("data of no type") : type);
            return std::nullopt;
        }
        std::optional<TImportedItems::TEncodedPicture> picture =
            TImportedItems::PrepareOutsidePicture(bytes.str(), type, [this, &stopped] {
                stopped = stopped || Stop();
                return !stopped;
            });
        // A stop during preparation returns nothing and leaves problem empty. Callers test stopped
        // before they look at problem.
        if (stopped)
            return std::nullopt;
        if (!picture) {
            problem = "the picture cannot be stored as " + type;
            return std::nullopt;
        }
        // Named after the address's last segment; the name is an item's, never a file's.
        std::string name = address.substr(0, address.find_first_of("?#"));
        name = name.substr(name.rfind('/') + 1);
        return std::make_pair(std::move(*picture), name.empty() ? std::string("picture") : name);
    } catch (const ETolvexException& error) {
        problem = error.what();
        return std::nullopt;
    }
}
