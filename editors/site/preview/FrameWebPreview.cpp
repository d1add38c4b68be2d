/*
 * Hosts an item's web preview inside an editor frame. InitControls fills a TWebPreviewModel's
 * services: synchronous and deferred generation through the unsaved-value helpers, the page cache,
 * the page file name, catalog lookups and the action queue. It then builds the TWebPreviewWidget
 * over that model, loads its preview-on and role state from the ini settings and writes later
 * changes back there. TabShown re-reads the preview-on setting and asks for a fresh page each
 * time, and LanguageChanged does the same only while the preview tab is active. The model outlives
 * the widget: the widget holds a reference to it, so the widget is always deleted first.
 */
#include "editors/site/preview/FrameWebPreview.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogData.h"
#include "catalog/Tolvex.h"
#include "common/CommonProcedures.h"
#include "common/GlobalSettings.h"
#include "common/Exceptions.h"
#include "common/IniSettings.h"
#include "common/StallRecorder.h"
#include "editors/framework/EditingServices.h"
#include "editors/framework/EditorParams.h"
#include "editors/framework/ui/QtFrameSite.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/TolvexItemManager.h"
#include "editors/framework/TolvexUIEditor.h"
#include "editors/framework/FrameContext.h"
#include "editors/framework/PreviewGeneration.h"
#include "editors/site/preview/WebPreviewModel.h"
#include "editors/site/preview/WebPreviewViewer.h"
#include "editors/site/preview/WebPreviewWidget.h"
#include "generation/Transformer.h"
#include "storage/ObjectCollection.h"
#include "publishing/HostPublishParameters.h"

#include <QVBoxLayout>

namespace {

// Reached through the context at each call, so the lambdas connected in InitControls read the
// settings of the context current when a signal fires.
TIniSettings& Settings(TItemEditingContext& context) { return context.Services().Root.Settings().IniSettings(); }

}  // namespace

// Only an empty margin-less layout is made here; the model and widget come in InitControls, so
// until then preview_ is null and TabShown returns early.
TFrameWebPreview::TFrameWebPreview(TFrameSite& site)
{
    setObjectName("TFrameWebPreview");
    new QVBoxLayout(this);
    layout()->setContentsMargins(0, 0, 0, 0);
    TQtFrameSite::PlaceInto(site, this);
}

// preview_ may already be null after ReleaseControls; deleting null does nothing. The body runs
// before the model_ member is destroyed.
TFrameWebPreview::~TFrameWebPreview()
{
    // The widget asks the model while its page goes: it goes first.
    delete preview_;
}

void TFrameWebPreview::InitControls()
{
    TItemEditingContext& context = *GetContext();
    TCatalogData& data = *context.Data();
    TTolvex& root = context.Services().Root;
    // The catalog code is a local of this method, so the lookup lambdas below copy it; context and
    // root are captured by reference and must live as long as the model.
    const std::string code = context.GetCatalogCode();

    TWebPreviewModel::TServices services;
    services.Gui = &context.Services().Gui;
    services.History = &data.GetPreviewHistory();
    services.PreviewHost = TTolvex::kPreviewHost;
    services.TreeItemId = context.GetTreeItemId();
    services.ItemId = context.GetItemId();
    services.Generate = [this](const std::string& lang, int pageNo, const std::string& query, const std::string& role,
                               std::string& text) { return Generate(lang, pageNo, query, role, text); };
    // The query is copied into the prepare step because the generation finishes after this lambda
    // has returned; done is moved on and told the outcome later.
    services.GenerateLater = [this](const std::string& lang, int pageNo, const std::string& query,
                                    const std::string& role,
                                    std::function<void(bool generated, const std::string& text)> done) {
        TItemEditingContext& context = *GetContext();
        stall_activity::Note("preview", "page asked for");
        GenerateWithUnsavedValuesLater(
            context, context.GetTreeItemId(), context.GetItemType(), pageNo, lang, role,
            [query](TTransformer& transformer) { transformer.SetSubmittedQuery(query); }, *this, std::move(done));
    };
    // Both callbacks come from PreviewGeneration: one stores a page in the transform cache, the
    // other names the item's page file for the preview address.
    services.PutPage = PreviewPagePutter(context);
    services.PageFileName = PreviewPageFileName(context);
    services.ItemTitle = [&context] {
        return TTolvexItemManager::ForItemType(context.Services(), context.GetItemType()).GetItemTitle(context);
    };
    services.CurrentLang = [&context] { return context.GetCurrentLangCode(); };
    services.HomePageId = [&root] { return root.GetHomePageId(); };
    services.ItemExists = [&context, &root, code](int id) {
        return root.Catalog().ItemExists(id, code, context.GetConnection());
    };
    services.FindItemByAltFileName = [&context, &root, code](const std::string& name) {
        return root.Catalog().FindItemByAltFileName(name, context.GetConnection(), code, 0);
    };
    services.QueueAction = [&context](const std::string& action, bool check) { context.QueueAction(action, check); };
    // The model must exist before the widget, whose constructor keeps a reference to *model_.
    model_ = std::make_unique<TWebPreviewModel>(std::move(services));
    // A query the opening action carried ("QueryStr=") is previewed first.
    // A malformed one is reported, and the page is previewed without it.
    if (std::vector<std::string>* params = context.GetParams()) {
        try {
            model_->InitFromActionString(ValueOfName(*params, "ActionString"));
        } catch (const ECriticalTolvexException& error) {
            ShowFrameError(error.what());
        }
    }

    TIniSettings& settings = Settings(context);
    preview_ = new TWebPreviewWidget(*model_, nullptr, this);
    preview_->setObjectName("wbPreview");
    layout()->addWidget(preview_);
    // SetInHouse picks the stored role, or the first role when the stored value is not in the
    // list. It passes that role to the model, which uses it only in the in-house mode.
    preview_->SetInHouse(IsInHouseMode(settings), settings.GetString(siPreviewForUser));
    preview_->SetPreviewOn(settings.GetBool(siPreviewPreview, true));
    // These connections store each toggle and role change, and TabShown reads the preview-on
    // setting back, so every preview tab follows the last choice.
    connect(preview_, &TWebPreviewWidget::PreviewOnChanged, this,
            [this](bool on) { Settings(*GetContext()).SetBool(siPreviewPreview, on); });
    connect(preview_, &TWebPreviewWidget::RoleChanged, this,
            [this](const QString& value) { Settings(*GetContext()).SetString(siPreviewForUser, value.toStdString()); });
    connect(preview_, &TWebPreviewWidget::HelpRequested, this, [this] { GetContext()->ShowHelp(); });
}

// Only the widget goes; model_ stays until the frame is destroyed. The pointer is nulled so that
// TabShown and the destructor never touch a freed widget.
void TFrameWebPreview::ReleaseControls()
{
    delete preview_;
    preview_ = nullptr;
}

void TFrameWebPreview::TabShown()
{
    TTolvexFrameViewer::TabShown();
    if (!preview_)
        return;
    TItemEditingContext& context = *GetContext();
    context.ShowSavePanel(false);
    // Re-read on every show, because another preview tab may have changed the shared setting
    // meanwhile.
    preview_->SetPreviewOn(Settings(context).GetBool(siPreviewPreview, true));
    // Deferred through a timer; requests made while a page is being made collapse into one more
    // generation with the latest language.
    preview_->ShowPreviewSoon(context.GetCurrentLangCode());
}

void TFrameWebPreview::LanguageChanged()
{
    // A preview in the background is made again when it shows.
    if (GetUIEditor() && GetUIEditor()->GetActiveTabName() == TWebPreviewViewer::kPreviewTab)
        TabShown();
}

bool TFrameWebPreview::Generate(const std::string& lang, int pageNo, const std::string& query,
                                const std::string& role, std::string& text)
{
    TItemEditingContext& context = *GetContext();
    stall_activity::Note("preview", "page generated");
    // Synchronous: the prepare lambda may capture the query by reference because it runs before
    // this call returns.
    return GenerateWithUnsavedValues(
        context, context.GetTreeItemId(), context.GetItemType(), pageNo, lang, role,
        [&query](TTransformer& transformer) { transformer.SetSubmittedQuery(query); }, text);
}
