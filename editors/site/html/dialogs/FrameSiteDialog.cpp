/*
 * Hosts one dialog frame inside an editor tab and relays between them. InitControls has each
 * subclass build its frame through CreateDialogFrame. It then forwards the frame's caption,
 * OK-caption, OK-enabled, modified and OK-pressed signals to this window and the editing context,
 * and gives the frame the context's parameter lines. StoreToObjects later lets the frame write its
 * answers back into those same lines. TFrameInsertTableRef and TFrameHyperlinkRef only choose
 * their frame; TFrameSelectPage also builds a catalog tree host for its page picker.
 */
#include "editors/site/html/dialogs/FrameSiteDialog.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogData.h"
#include "catalog/CatalogDefinition.h"
#include "catalog/CatalogTreeHost.h"
#include "catalog/Singletons.h"
#include "catalog/Tolvex.h"
#include "editors/framework/ui/QtFrameSite.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/site/html/dialogs/HyperlinkFrame.h"
#include "editors/site/html/dialogs/InsertTableFrame.h"
#include "editors/site/html/dialogs/SelectPageFrame.h"
#include "gui/TreeImages.h"

#include <QVBoxLayout>

TFrameSiteDialog::TFrameSiteDialog(TFrameSite& site)
{
    // The frame is added to this layout in InitControls; zero margins keep it flush with the tab.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    TQtFrameSite::PlaceInto(site, this);
}

TFrameSiteDialog::~TFrameSiteDialog() = default;

void TFrameSiteDialog::InitControls()
{
    // CreateDialogFrame is a virtual call made here rather than in the constructor, so the
    // subclass override is the one that runs.
    frame_ = CreateDialogFrame();
    layout()->addWidget(frame_);
    TItemEditingContext* context = GetContext();
    // The context pointer is captured by value: the window title and the OK button text follow the
    // frame's signals.
    connect(frame_, &TSiteDialogFrame::CaptionChanged, this,
            [context](const QString& caption) { context->SetCaption(caption.toUtf8().toStdString()); });
    connect(frame_, &TSiteDialogFrame::OkCaptionChanged, this,
            [context](const QString& caption) { context->SetOkCaption(caption.toUtf8().toStdString()); });
    // OK follows the frame's answer each time: the frame's own flag is cleared with the
    // window's, or the next SetModified would take the frame for modified already.
    connect(frame_, &TSiteDialogFrame::OkEnabledChanged, this, [this, context](bool enabled) {
        if (enabled) {
            SetModified();
            return;
        }
        ClearModified();
        context->SetModified(false);
    });
    connect(frame_, &TSiteDialogFrame::Modified, this, [this] { SetModified(); });
    // A frame's own OK request is passed to the context as if OK were pressed.
    connect(frame_, &TSiteDialogFrame::OkPressed, this, [context] { context->PressOk(); });
    std::vector<std::string>* params = context->GetParams();
    // With no parameter lines, the frame starts from an empty list.
    frame_->InitControls(TDialogParams(params ? *params : std::vector<std::string>{}));
}

void TFrameSiteDialog::StoreToObjects(bool)
{
    std::vector<std::string>* params = GetContext()->GetParams();
    // Nothing is written before InitControls has built a frame, or when the context has no
    // parameter lines.
    if (!frame_ || !params)
        return;
    // The frame writes into an object built from the current lines, and the result then replaces
    // those lines whole. Answers the frame removes, such as PageLink and PageId in the hyperlink
    // frame, therefore disappear from the context too.
    TDialogParams answers(*params);
    frame_->Save(answers);
    *params = answers.Lines();
}

// Each subclass only picks its frame, and the new frame gets this window as its Qt parent.
TSiteDialogFrame* TFrameInsertTableRef::CreateDialogFrame() { return new TInsertTableFrame(this); }

TSiteDialogFrame* TFrameHyperlinkRef::CreateDialogFrame() { return new THyperlinkFrame(this); }

TFrameSelectPage::TFrameSelectPage(TFrameSite& site) : TFrameSiteDialog(site) {}

TFrameSelectPage::~TFrameSelectPage() = default;

TSiteDialogFrame* TFrameSelectPage::CreateDialogFrame()
{
    // The tree host's services come from the context's catalog data and the root's catalog.
    TItemEditingContext& context = *GetContext();
    TCatalogData& data = *context.Data();
    TTolvex& root = context.Services().Root;
    TCatalogTreeHost::TServices services{data,
                                         root.Catalog(),
                                         data.GetQueries(),
                                         data.GetCopier(),
                                         data.GetBookkeeping(),
                                         context.Services().Gui,
                                         ::Translation,
                                         &root.GlobalDefinition(),
                                         // The nodes take the images the main window has.
                                         [](const std::string& name) {
                                             return !TTreeImages::OfMainWindow(name).isNull();
                                         }};
    // treeHost_ is kept as a member because pickerServices holds a reference to it, so it must
    // outlive the picker frame.
    treeHost_ = std::make_unique<TCatalogTreeHost>(services);
    TSelectPageServices pickerServices{*treeHost_,
                                       context.GetConnection(),
                                       context.GetCatalogCode(),
                                       root.Catalog().GetDefinition().GetLoadedCatalogType(),
                                       context.Services().Gui,
                                       [&context](int itemId, int itemType) {
                                           return context.Services().Root.GetPageFileName(
                                               itemId, itemType, 0, true, &context.GetConnection(), "");
                                       },
                                       // The pages show with the main window's images.
                                       [](const QString& name) {
                                           return TTreeImages::OfMainWindow(name.toUtf8().toStdString());
                                       }};
    return new TSelectPageFrame(pickerServices, this);
}
