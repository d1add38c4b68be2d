/*
 * Shows a generated web preview of the template item being edited, in a viewer with a single tab.
 * InitControls gives TTemplatePreviewModel its services as lambdas over the editing context,
 * catalog and root, and sets up a web view whose TPreviewPage lets through only the address
 * approved last. Showing the tab and changing the language ask the model to generate; the Generate
 * service builds the page, and the address handed back reaches Load. Navigation that the page
 * starts comes back through Follow, where the model chooses between generating again and loading
 * another address.
 */
#include "editors/media/templates/preview/FramePreviewTemplate.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogData.h"
#include "catalog/CatalogDefinition.h"
#include "catalog/CatalogPageGeneration.h"
#include "catalog/Tolvex.h"
#include "common/CommonFunctions.h"
#include "common/CommonGui.h"
#include "editors/framework/FrameClass.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/ItemEditorContainer.h"
#include "editors/framework/ui/QtFrameSite.h"
#include "editors/media/templates/preview/TemplatePreviewModel.h"
#include "editors/framework/PreviewGeneration.h"
#include "generation/Templates.h"
#include "generation/Transformer.h"
#include "gui/UiText.h"
#include "storage/AbstractCObject.h"
#include "storage/ObjectCollection.h"

#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

using UiText::Q;
using UiText::S;

namespace {

// The frame class the Preview tab is created from.
const TFrameClassOf<TFramePreviewTemplate> kPreviewFrame("", "TFramePreviewTemplate");

}  // namespace

void TPreviewTemplateViewer::CreatePages() { AddTab("Preview", kPreviewTab, &kPreviewFrame); }

// When the Preview tab becomes active, the owner editor is flushed first and the base class
// handles the activation afterwards.
void TPreviewTemplateViewer::TabActivated()
{
    if (GetActiveTabName() == kPreviewTab && GetContainer())
        GetContainer()->FlushOwnerEditor();
    TTolvexUIEditor::TabActivated();
}

// Only the addresses the model hands the frame are loaded. Anything else the
// page starts (a link, a script, a form) is refused and asked about from a
// timer, once the engine has given it up: the model may generate the page
// again or show a message, neither of which may run inside the engine's call.
class TFramePreviewTemplate::TPreviewPage : public QWebEnginePage {
public:
    explicit TPreviewPage(TFramePreviewTemplate& owner)
        : QWebEnginePage(QWebEngineProfile::defaultProfile(), &owner), owner_(owner)
    {
    }
    QUrl approved;

protected:
    // Subframe loads pass. A main-frame load passes only when it is the address Load approved, and
    // the approval is used up, so a second request for it is refused. Every other request is
    // refused and handed to Follow later, together with the page's address at the time of the
    // request; the QPointer drops it if the frame is gone by then.
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override
    {
        if (!isMainFrame)
            return true;
        if (!approved.isEmpty() && url == approved) {
            approved.clear();
            return true;
        }
        const QPointer<TFramePreviewTemplate> owner(&owner_);
        QTimer::singleShot(0, this, [owner, url, current = QWebEnginePage::url()] {
            if (owner)
                owner->Follow(url, current);
        });
        return false;
    }
    // New windows, such as links with a target or window.open, open in this page, so their loads
    // pass through acceptNavigationRequest too.
    QWebEnginePage* createWindow(WebWindowType) override { return this; }

private:
    TFramePreviewTemplate& owner_;
};

TFramePreviewTemplate::TFramePreviewTemplate(TFrameSite& site)
{
    setObjectName("TFramePreviewTemplate");
    // The layout starts empty; InitControls adds the web view.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    TQtFrameSite::PlaceInto(site, this);
}

TFramePreviewTemplate::~TFramePreviewTemplate()
{
    // The page asks the frame while it goes: it goes first.
    delete wbPreview_;
}

// Builds the model's services and the web view. The lambdas hold references to the context, data,
// catalog and root, and the catalog code by value, so they may run only while those exist.
void TFramePreviewTemplate::InitControls()
{
    TItemEditingContext& context = *GetContext();
    TCatalogData& data = *context.Data();
    TTolvex& root = context.Services().Root;
    TCatalog& catalog = root.Catalog();
    const std::string code = context.GetCatalogCode();

    TTemplatePreviewModel::TServices services;
    services.PreviewHost = TTolvex::kPreviewHost;
    services.ItemType = context.GetItemType();
    services.TreeItemId = context.GetTreeItemId();
    services.ParentItemId = context.GetParentItemId();
    services.HomePageId = [&root] { return root.GetHomePageId(); };
    services.ItemTypesUsingBodyFolder = [&catalog](int folder) {
        std::vector<std::string> lines;
        catalog.GetDefinition().GetItemTypesUsingTemplate(folder, kBodyTemplateKind, lines);
        std::vector<int> types;
        for (const std::string& line : lines)
            types.push_back(std::atoi(line.c_str()));
        return types;
    };
    services.ItemOfType = [&context, &catalog, code](int type) {
        return catalog.FindOtherItemOfType(type, 0, code, context.GetConnection());
    };
    services.ItemTypeOf = [&context, &data, code](int item) {
        return data.GetQueries().GetItemType(item, code, context.GetConnection());
    };
    services.DefaultTemplate = [&context, &data](int type, int kind) {
        return data.GetPageGeneration().GetTemplates().GetDefaultTemplateId(type, kind, context.GetConnection());
    };
    // Reads the master template's colour, font and background ids; all three are 0 when the master
    // has no such object.
    services.StyleOf = [&context](int master, int& color, int& font, int& background) {
        TAbstractCObject* style = context.GetObjectCollection().GetObject(master, "MasterTemplate");
        color = style ? style->GetInteger("ColorScheme", 0) : 0;
        font = style ? style->GetInteger("FontScheme", 0) : 0;
        background = style ? style->GetInteger("BackgroundImageCode", 0) : 0;
    };
    services.Generate = [this](const TTemplatePreviewModel::TChoice& choice, int pageNo, const std::string& lang,
                               TTemplatePreviewModel::TServices::TDone done) {
        Generate(choice, pageNo, lang, std::move(done));
    };
    services.PutPage = PreviewPagePutter(context);
    services.PageFileName = PreviewPageFileName(context);
    services.CurrentLang = [&context] { return context.GetCurrentLangCode(); };
    services.ParseUrl = [&context, &catalog, &root, code](const std::string& url) {
        const TCatalog::TPreviewUrl parsed = catalog.ParsePreviewUrl(url, context.GetConnection(), code);
        TTemplatePreviewModel::TAddress address;
        // Kind 1 marks an address on the preview host.
        address.PreviewHost = parsed.Kind == 1;
        address.CleanUrl = parsed.CleanUrl;
        address.Lang = parsed.Dir;
        address.FileName = parsed.FileName;
        address.ItemId = parsed.ItemId;
        address.PageNo = parsed.PageNo;
        // "index" names the home page.
        if (address.ItemId == 0 && parsed.FileName.rfind("index", 0) == 0)
            address.ItemId = root.GetHomePageId();
        return address;
    };
    services.QueueAction = [&context](const std::string& action) { context.QueueAction(action, false); };
    services.ShowError = [&context](const std::string& message) {
        context.Services().Gui.ShowError(context.Translate(message), false);
    };
    model_ = std::make_unique<TTemplatePreviewModel>(std::move(services));

    wbPreview_ = new QWebEngineView(this);
    wbPreview_->setObjectName("wbPreview");
    // The custom page is parented to the frame, not to the view.
    wbPreview_->setPage(new TPreviewPage(*this));
    layout()->addWidget(wbPreview_);
}

// After this, Show and Load return early because wbPreview_ is null.
void TFramePreviewTemplate::ReleaseControls()
{
    delete wbPreview_;
    wbPreview_ = nullptr;
}

// Hides the save panel and generates the preview afresh each time the tab is shown.
void TFramePreviewTemplate::TabShown()
{
    TTolvexFrameViewer::TabShown();
    GetContext()->ShowSavePanel(false);
    Show();
}

// Generates again only while the Preview tab is the active one.
void TFramePreviewTemplate::LanguageChanged()
{
    if (GetUIEditor() && GetUIEditor()->GetActiveTabName() == TPreviewTemplateViewer::kPreviewTab)
        TabShown();
}

void TFramePreviewTemplate::Show()
{
    if (!wbPreview_ || !model_)
        return;
    // Stops a page still loading before the new generation starts.
    wbPreview_->stop();
    Generate();
}

void TFramePreviewTemplate::Generate()
{
    // The answer comes from the event loop, and only while this frame is there.
    model_->GeneratePreview(GetContext()->GetCurrentLangCode(), [this](const std::string& address) { Load(address); });
}

// The address is approved before it is loaded, so acceptNavigationRequest lets exactly this one
// load through. An empty address loads nothing.
void TFramePreviewTemplate::Load(const std::string& address)
{
    if (address.empty() || !wbPreview_)
        return;
    const QUrl url(Q(address));
    static_cast<TPreviewPage*>(wbPreview_->page())->approved = url;
    wbPreview_->load(url);
}

// Runs from the timer TPreviewPage sets, outside the engine's call. The model decides from the
// target and the page's address whether to generate again or to load the address it returns; an
// empty one loads nothing.
void TFramePreviewTemplate::Follow(const QUrl& url, const QUrl& current)
{
    if (!model_)
        return;
    const QPointer<TFramePreviewTemplate> alive(this);
    const TTemplatePreviewModel::TFollow follow =
        model_->BeforeNavigate(S(url.toString(QUrl::FullyEncoded)), S(current.toString(QUrl::FullyEncoded)));
    // The message box may have let the editor, and this tab, go.
    if (!alive)
        return;
    if (follow.Generate)
        Generate();
    else
        Load(follow.Load);
}

// Without a page item, a plain text page saying so is delivered at once as a failed result.
// Otherwise the PageItem page is generated later from the editor's unsaved values, with the tried
// templates and style set on the transformer. A failure's text reaches done wrapped as a plain
// text page, and a success's text reaches it unchanged.
void TFramePreviewTemplate::Generate(const TTemplatePreviewModel::TChoice& choice, int pageNo,
                                     const std::string& lang, TTemplatePreviewModel::TServices::TDone done)
{
    TItemEditingContext& context = *GetContext();
    if (choice.PageItem == 0) {
        done(false, TCommonFunctions::PlainTextPage(
                        context.Translate("No page uses this template yet, so there is no page to show it on.")));
        return;
    }
    // The page is made on a worker from the editor's unsaved values; the
    // templates and style tried are handed over by value.
    const TTemplatePreviewModel::TChoice tried = choice;
    GenerateWithUnsavedValuesLater(
        context, choice.PageItem, choice.PageType, pageNo, lang, "",
        [tried](TTransformer& transformer) {
            transformer.SetTemplates(tried.Master, tried.Body, tried.ColorScheme, tried.FontScheme, tried.Background);
        },
        *this, [done = std::move(done)](bool generated, const std::string& text) {
            done(generated, generated ? text : TCommonFunctions::PlainTextPage(text));
        });
}
