/*
 * Holds the preview's state (page number, submitted query, role, preview on) and reaches the
 * catalog and editor only through the TServices callbacks. A generation goes through Keep, which
 * caches the page under the tree item id, or the failure text under kErrorPageId, and adds a
 * history entry only on success. BeforeNavigate sorts each address the view is about to load.
 * Jumps within the current page, the current page reloaded and non-page files go ahead. Other
 * pages are resolved to an item and page: the edited item regenerates in place, another item is
 * opened through a queued action, and anything unresolved is refused with a message.
 */
#include "editors/site/preview/WebPreviewModel.h"

#include "catalog/PreviewHistory.h"
#include "common/CommonGui.h"
#include "common/ParamList.h"
#include "generation/PreviewResolver.h"

namespace {

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// A whole number written with digits only; 0 for anything else.
int Number(const std::string& text)
{
    // More than 9 digits is rejected, so stoi cannot overflow. For example "007" gives 7 and "12a"
    // gives 0. A real "0" also gives 0, which callers treat as no number.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return std::stoi(text);
}

}  // namespace

const std::vector<std::pair<std::string, std::string>>& TWebPreviewModel::Roles()
{
    static const std::vector<std::pair<std::string, std::string>> roles = {
        {"Visitor", "visitor"},
        {"Wholesale Buyer", "wholesale"},
        {"Approved Wholesale Buyers", "approvedwholesale"},
        {"Product Catalog Owner", "productcatalogowner"},
        {"CoC Catalog Owner", "cocowner"},
        {"Hotel Catalog Owner", "hotelowner"},
        {"ZOZ Hotel Catalog Owner", "vbhhotelowner"},
        {"Tolvex Catalog Owner", "tolvexowner"},
        {"VIDO Restaurant Catalog Owner", "lhrarestaurantowner"},
        {"VIDO Hotel Catalog Owner", "lhrahotelowner"},
    };
    return roles;
}

TWebPreviewModel::TWebPreviewModel(TServices services) : services_(std::move(services)) {}

void TWebPreviewModel::InitFromActionString(const std::string& actionString)
{
    // A cheap test before splitting; when several QueryStr fields are present, the last one wins.
    if (!Contains(actionString, "QueryStr="))
        return;
    for (const std::string& field : TParamList::SplitFields(actionString, '&', false))
        if (TParamList::NameOf(field) == "QueryStr")
            query_ = TParamList::UrlDecode(TParamList::ValueOf(field));
}

// Outside the in-house mode the role is empty whatever value is passed.
void TWebPreviewModel::SetRole(const std::string& value, bool showRole) { role_ = showRole ? value : std::string(); }

std::string TWebPreviewModel::PageAddress(const std::string& lang) const
{
    return services_.PreviewHost + "/" + lang + "/" + services_.PageFileName(pageNo_) +
           (query_.empty() ? "" : "?" + query_);
}

bool TWebPreviewModel::Generate(const std::string& lang)
{
    std::string text;
    const bool generated = services_.Generate(lang, pageNo_, query_, role_, text);
    return Keep(lang, generated, text);
}

bool TWebPreviewModel::Keep(const std::string& lang, bool generated, const std::string& text)
{
    // The failure text is cached under kErrorPageId so that ErrorAddress serves it; the history is
    // left unchanged.
    if (!generated) {
        services_.PutPage(kErrorPageId, pageNo_, text, lang);
        lastError_ = text;
        return false;
    }
    services_.PutPage(services_.TreeItemId, pageNo_, text, lang);
    services_.History->AddPreviewHistoryEntry(services_.TreeItemId, lang, services_.ItemTitle(), PageAddress(lang),
                                              pageNo_);
    return true;
}

void TWebPreviewModel::GeneratePreviewLater(const std::string& lang,
                                            std::function<void(bool ok, const std::string& address)> shown)
{
    // With the preview off, GeneratePreview reports true with an empty address, and the caller is
    // told at once.
    if (!previewOn_ || !services_.GenerateLater) {
        std::string address;
        const bool ok = GeneratePreview(lang, address);
        shown(ok, address);
        return;
    }
    services_.GenerateLater(
        lang, pageNo_, query_, role_,
        [this, lang, pageNo = pageNo_, query = query_, shown = std::move(shown)](bool generated,
                                                                                 const std::string& text) {
            // A link followed meanwhile made another page of the item: that one shows.
            if (pageNo != pageNo_ || query != query_) {
                // A stale result is neither cached nor recorded, and the empty address tells the
                // widget there is nothing to show.
                shown(true, std::string());
                return;
            }
            const bool ok = Keep(lang, generated, text);
            shown(ok, ok ? PageAddress(lang) : ErrorAddress());
        });
}

bool TWebPreviewModel::GeneratePreview(const std::string& lang, std::string& address)
{
    address.clear();
    if (!previewOn_)
        return true;
    const bool ok = Generate(lang);
    address = ok ? PageAddress(lang) : ErrorAddress();
    return ok;
}

void TWebPreviewModel::Refuse() { services_.Gui->ShowError("Cannot follow the link in preview mode"); }

bool TWebPreviewModel::BeforeNavigate(const std::string& url, const std::string& current)
{
    // The widget loads this address to blank the view when the preview is turned off.
    if (url == "about:blank")
        return true;
    std::string address = url;
    // A place inside the page shown.
    const std::size_t hash = address.rfind('#');
    // A fragment on another page is dropped, and the address is then handled as an ordinary page.
    if (hash != std::string::npos) {
        address.erase(hash);
        if (address == current) {
            services_.History->AddPreviewHistoryEntry(0, "", "", url, 0);
            return true;
        }
    }
    std::string query;
    const std::size_t question = address.rfind('?');
    if (question != std::string::npos) {
        query = address.substr(question + 1);
        address.erase(question);
        // The page shown with the query it was made for: the view reloads
        // it. A new query is the item's own page made again, below.
        if (address == current && query == query_)
            return true;
    }
    const std::string host = services_.PreviewHost + "/";
    // Anything outside the preview host is refused.
    if (address.compare(0, host.size(), host) != 0) {
        Refuse();
        return false;
    }
    // The host check above guarantees a slash. A malformed escape in the file name makes UrlDecode
    // throw, and the link is refused.
    const std::size_t slash = address.find_last_of("/\\");
    std::string file;
    try {
        file = TParamList::UrlDecode(address.substr(slash + 1));
    } catch (const std::exception&) {
        Refuse();
        return false;
    }
    const std::string folder = address.substr(0, slash);
    const std::string lang = folder.substr(folder.find_last_of("/\\") + 1);
    const std::size_t dot = file.rfind('.');
    // The extension keeps its dot; a name without a dot has an empty extension, and then base is
    // the whole name.
    const std::string extension = dot == std::string::npos ? std::string() : file.substr(dot);
    if (!TPreviewResolver::IsPageExtension(extension)) {
        // A picture or a binary object: the view loads it as it is.
        services_.History->AddPreviewHistoryEntry(0, "", file, url, 0);
        return true;
    }

    // The item and page a page name stands for, by the rules the preview
    // host serves pages by: "index" names the home page, "-" and a number at
    // the end a page of the item before it, anything else an item id or an
    // alternative file name (which may hold a dash itself). A name found by
    // none of these is split at its first dash: the item before it, at the
    // page the rest gives (0 when the rest is not a number).
    const std::string base = file.substr(0, dot);
    int page = 0;
    int id = 0;
    // A name of digits that is an existing item is that id. Otherwise it is looked up as an
    // alternative file name, and the editor's data item maps to its tree item.
    const auto find = [this](const std::string& name) {
        const int number = Number(name);
        if (number != 0 && services_.ItemExists(number))
            return number;
        const int found = services_.FindItemByAltFileName(name);
        return found != 0 && found == services_.ItemId ? services_.TreeItemId : found;
    };
    // Any "index." or "index-" name means the home page, at page 0.
    if (Contains(file, "index") && (Contains(file, "index.") || Contains(file, "index-"))) {
        id = find(std::to_string(services_.HomePageId()));
    } else {
        // For example "12-2" splits at the last dash: Number("2") is 2 and find("12") gives 12, so
        // the page is 2. "my-page" has no number after its dash, so the whole name is looked up.
        const std::size_t dash = base.rfind('-');
        if (dash != std::string::npos && dash > 0 && Number(base.substr(dash + 1)) != 0 &&
            (id = find(base.substr(0, dash))) != 0)
            page = Number(base.substr(dash + 1));
        else
            id = find(base);
        const std::size_t firstDash = base.find('-');
        // For example "a-b-3" that matched nothing above becomes find("a") at page Number("b-3"),
        // which is 0.
        if (id == 0 && firstDash != std::string::npos) {
            id = find(base.substr(0, firstDash));
            page = Number(base.substr(firstDash + 1));
        }
    }
    if (id == 0) {
        Refuse();
        return false;
    }
    // Another item: its editor is queued with the page and the encoded query, and the view does
    // not load the link.
    if (id != services_.TreeItemId) {
        services_.QueueAction("Action=MainPageEditor&ItemId=" + std::to_string(id) + "&PageNum=" +
                                  std::to_string(page) + "&QueryStr=" + TParamList::UrlEncode(query, true) +
                                  "&Check=yes",
                              true);
        return false;
    }
    const std::string currentLang = services_.CurrentLang();
    // Another language: the page is made in that language before the language change is queued.
    // The result of Generate is not checked here.
    if (lang != currentLang) {
        Generate(lang);
        services_.QueueAction("Action=ChangeLang&LangCode=" + lang, false);
    } else if (page != pageNo_) {
        // Set before Generate so that the cache entry uses the new page number.
        pageNo_ = page;
        Generate(currentLang);
    } else if (query != query_) {
        query_ = query;
        Generate(currentLang);
    }
    // Recorded for every allowed page of the edited item, including one that was not regenerated.
    services_.History->AddPreviewHistoryEntry(0, "", "", url, 0);
    return true;
}

// The history buttons are disabled while the preview is off.
bool TWebPreviewModel::CanGoBack() const { return previewOn_ && services_.History->CanPreviewGoBack(); }

bool TWebPreviewModel::CanGoForward() const { return previewOn_ && services_.History->CanPreviewGoForward(); }

std::string TWebPreviewModel::Move(int step, bool relative)
{
    std::string address;
    // MovePreviewHistory fills the address, which stays empty when no entry is reached.
    services_.History->MovePreviewHistory(step, relative, address);
    return address;
}

namespace {

std::vector<std::pair<int, std::string>> Entries(const std::vector<std::string>& lines)
{
    std::vector<std::pair<int, std::string>> entries;
    // The name part becomes the position through Number, so a name that is not all digits gives 0;
    // the value part is the caption.
    for (const std::string& line : lines)
        entries.emplace_back(Number(TParamList::NameOf(line)), TParamList::ValueOf(line));
    return entries;
}

}  // namespace

std::vector<std::pair<int, std::string>> TWebPreviewModel::BackList() const
{
    std::vector<std::string> lines;
    services_.History->GetPreviewBackList(lines);
    return Entries(lines);
}

std::vector<std::pair<int, std::string>> TWebPreviewModel::ForwardList() const
{
    std::vector<std::string> lines;
    services_.History->GetPreviewForwardList(lines);
    return Entries(lines);
}
