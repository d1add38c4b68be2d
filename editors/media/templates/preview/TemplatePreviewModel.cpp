/*
 * Chooses the page, templates and style a template preview uses, passes them with the page number
 * and language to the Generate service, and turns its answer into an address under the preview
 * host. Each request takes a new generation number, and the answer is dropped when a later request
 * was made or the model has gone. BeforeNavigate stores the page number a link asks for in
 * pageNo_, which the next GeneratePreview uses, and compares link items with the page item that
 * the last GeneratePreview chose.
 */
#include "editors/media/templates/preview/TemplatePreviewModel.h"

#include "common/WellKnownIds.h"

#include <utility>

namespace {

constexpr int kMasterKind = 0;
constexpr int kBodyKind = 1;

}  // namespace

TTemplatePreviewModel::TTemplatePreviewModel(TServices services) : services_(std::move(services)) {}

TTemplatePreviewModel::TChoice TTemplatePreviewModel::Choose() const
{
    TChoice choice;
    // Without a home page, PageItem and PageType stay 0 and the body default is asked for item
    // type 0.
    if (services_.ItemType == kMasterTemplateType) {
        choice.PageItem = services_.HomePageId();
        choice.PageType = choice.PageItem != 0 ? services_.ItemTypeOf(choice.PageItem) : 0;
        choice.Master = services_.TreeItemId;
        choice.Body = services_.DefaultTemplate(choice.PageType, kBodyKind);
    } else if (services_.ItemType == kBodyTemplateType) {
        // The first type that has an item wins. With types {A, B}, where A has none and B has item
        // 42, PageItem is 42; if no type has an item it stays 0.
        for (int type : services_.ItemTypesUsingBodyFolder(services_.ParentItemId)) {
            choice.PageItem = services_.ItemOfType(type);
            if (choice.PageItem != 0)
                break;
        }
        choice.PageType = choice.PageItem != 0 ? services_.ItemTypeOf(choice.PageItem) : 0;
        choice.Master = services_.DefaultTemplate(choice.PageType, kMasterKind);
        choice.Body = services_.TreeItemId;
    } else {
        choice.Master = services_.DefaultTemplate(0, kMasterKind);
        choice.Body = services_.DefaultTemplate(0, kBodyKind);
    }
    // Without a master template the style fields keep their zeros.
    if (choice.Master != 0)
        services_.StyleOf(choice.Master, choice.ColorScheme, choice.FontScheme, choice.Background);
    return choice;
}

void TTemplatePreviewModel::GeneratePreview(const std::string& lang, TShown shown)
{
    const TChoice choice = Choose();
    lastPageItem_ = choice.PageItem;
    // With calls giving generations 1 and 2, the answer to 1 finds generation_ at 2 and is
    // dropped, and generating_ stays true until 2 answers.
    const int generation = ++generation_;
    const int pageNo = pageNo_;
    generating_ = true;
    // The callback can run after the model is destroyed; alive_ dies with the model, so expired()
    // tells.
    const std::weak_ptr<int> alive = alive_;
    services_.Generate(choice, pageNo, lang, [this, alive, generation, pageNo, lang, shown](bool generated,
                                                                                            const std::string& text) {
        if (alive.expired() || generation != generation_)
            return;
        generating_ = false;
        std::string address;
        // On failure the text is put as page kErrorPageId, page 0, and shown from its own file
        // name instead of PageFileName.
        if (!generated) {
            lastError_ = text;
            services_.PutPage(kErrorPageId, 0, text, lang);
            address = services_.PreviewHost + "/" + lang + "/" + std::to_string(kErrorPageId) + ".html";
        } else {
            lastError_.clear();
            services_.PutPage(services_.TreeItemId, pageNo, text, lang);
            address = services_.PreviewHost + "/" + lang + "/" + services_.PageFileName(pageNo);
        }
        // The state above is updated even when Shown is empty.
        if (shown)
            shown(address);
    });
}

TTemplatePreviewModel::TFollow TTemplatePreviewModel::BeforeNavigate(const std::string& url,
                                                                     const std::string& current)
{
    if (url == "about:blank")
        return {false, url};
    const TAddress address = services_.ParseUrl(url);
    // A place in the page shown, or the page itself again.
    if (!address.CleanUrl.empty() && address.CleanUrl == current.substr(0, current.find_last_of("#?")))
        return {false, url};
    const bool previewedPage =
        address.ItemId != 0 && (address.ItemId == services_.TreeItemId || address.ItemId == lastPageItem_);
    if (address.PreviewHost && previewedPage) {
        const std::string lang = services_.CurrentLang();
        if (!address.Lang.empty() && address.Lang != lang) {
            // The editor changes its language and makes the preview again.
            services_.QueueAction("Action=ChangeLang&LangCode=" + address.Lang);
            // A default TFollow neither refuses, loads nor generates; the queued action makes the
            // preview again.
            return {};
        }
        pageNo_ = address.PageNo;
        return {false, {}, true};
    }
    // Links to the previewed item that are not on the preview host end here too.
    services_.ShowError("Cannot follow the link in template preview mode");
    return {true, {}};
}
