#include "editors/media/images/library/FrameMediaLibrary.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogData.h"
#include "catalog/ImageSave.h"
#include "gui/FieldInput.h"
#include "catalog/Tolvex.h"
#include "catalog/media/BinaryObjectStore.h"
#include "catalog/media/MediaFiles.h"
#include "common/WellKnownIds.h"
#include "common/BlankText.h"
#include "common/CommonGui.h"
#include "common/Exceptions.h"
#include "common/StallRecorder.h"
#include "catalog/Singletons.h"
#include "common/Translation.h"
#include "editors/framework/ItemWrites.h"
#include "editors/framework/EditingServices.h"
#include "editors/framework/EditorParams.h"
#include "editors/framework/FrameContext.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/TolvexUIEditor.h"
#include "editors/media/images/FrameImageContainer.h"
#include "editors/media/images/ImageHtmlPanel.h"
#include "editors/media/images/ImagePreviewModel.h"
#include "editors/media/images/library/DeleteUnreferencedWindow.h"
#include "gui/BackgroundJob.h"
#include "gui/UiText.h"
#include "publishing/ImportMedia.h"
#include "storage/AbstractDBConnection.h"
#include "storage/AbstractDBConnectionFactory.h"
#include "storage/ItemRowsSnapshot.h"
#include "storage/NameValueLines.h"
#include "storage/UnitOfWorkScope.h"

#include <QCheckBox>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

using UiText::Q;
using UiText::S;

namespace {


QWidget* Panel(QWidget* parent, const char* name)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(name);
    return panel;
}

// A panel named Name below the others of Column, its controls in one row
// without margins; the row to fill.
QHBoxLayout* RowPanel(QVBoxLayout& column, const char* name, QWidget*& panel)
{
    panel = Panel(column.parentWidget(), name);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    column.addWidget(panel);
    return row;
}

bool IsYes(const std::vector<std::string>* params, const char* name)
{
    return params && ValueOfName(*params, name) == "yes";
}

// Writes the rows back on Connection on a pool thread and waits for the end,
// the windows painting meanwhile and taking no input.
void RestoreOffThread(const std::shared_ptr<TItemRowsSnapshot>& rows,
                      std::shared_ptr<TAbstractDBConnection> connection)
{
    stall_activity::Note("library", "deleted items put back");
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TBackgroundJob job;
    job.Start([rows, connection] {
        rows->Restore(*connection);
        connection->CommitTrans();
    });
    job.Wait(QEventLoop::ExcludeUserInputEvents);
    QApplication::restoreOverrideCursor();
    job.RethrowFailure();
}

}  // namespace

TFrameMediaLibrary::TFrameMediaLibrary(TFrameSite& site, TMediaKind kind) : TFrameTreeDataEditor(site), kind_(kind)
{
    setObjectName(kind == TMediaKind::Images ? "TFrameImageDB" : "TFrameObjectDB");
    // Every node is one line with its icon: the view need not measure each
    // of a library's 20,000 rows when a folder opens.
    if (auto* tree = findChild<QTreeView*>("tvTreeData"))
        tree->setUniformRowHeights(true);
    BuildRightPanel();
    if (auto* bottom = findChild<QWidget*>("pnlTreeDataBottom")) {
        // Items come into the library through Import; the item's own buttons are on the right.
        for (const char* name : {"btnTreeDataNew", "btnTreeDataEdit", "btnTreeDataDelete"})
            if (auto* button = bottom->findChild<QPushButton*>(name))
                button->hide();
        btnImport_ = new QPushButton(kind == TMediaKind::Images ? tr("&Import Image") : tr("&Import"), bottom);
        btnImport_->setObjectName("btnImport");
        btnDeleteUnreferenced_ = new QPushButton(tr("Delete All &Unreferenced"), bottom);
        btnDeleteUnreferenced_->setObjectName("btnDeleteUnreferenced");
        auto* row = static_cast<QHBoxLayout*>(bottom->layout());
        row->insertWidget(4, btnImport_);
        row->insertWidget(5, btnDeleteUnreferenced_);
        connect(btnImport_, &QPushButton::clicked, this, [this] { Import(); });
        connect(btnDeleteUnreferenced_, &QPushButton::clicked, this, [this] { DeleteUnreferenced(); });
    }
}

TFrameMediaLibrary::~TFrameMediaLibrary() = default;

void TFrameMediaLibrary::BuildRightPanel()
{
    QWidget* client = findChild<QWidget*>("pnlTreeViewClient");
    pnlRight_ = Panel(client, "pnlMediaRight");
    client->layout()->addWidget(pnlRight_);
    auto* right = new QVBoxLayout(pnlRight_);
    right->setContentsMargins(6, 0, 0, 0);

    pnlPreview_ = Panel(pnlRight_, "pnlPreview");
    new QVBoxLayout(pnlPreview_);
    pnlPreview_->layout()->setContentsMargins(0, 0, 0, 0);
    right->addWidget(pnlPreview_, 1);

    pnlInfo_ = Panel(pnlRight_, "pnlObjectInfo");
    auto* info = new QFormLayout(pnlInfo_);
    info->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    lblOriginalFileName_ = new QLabel(pnlInfo_);
    lblOriginalFileName_->setObjectName("lblOriginalFileName");
    lblOriginalFileName_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblFileSize_ = new QLabel(pnlInfo_);
    lblFileSize_->setObjectName("lblFileSize");
    info->addRow(tr("Original File Name:"), lblOriginalFileName_);
    info->addRow(tr("File Size (bytes):"), lblFileSize_);
    right->addWidget(pnlInfo_);

    pnlNames_ = Panel(pnlRight_, "pnlNames");
    auto* names = new QFormLayout(pnlNames_);
    names->setContentsMargins(0, 0, 0, 0);
    names->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    names->setRowWrapPolicy(QFormLayout::WrapAllRows);  // the names get the panel's whole width
    edtCaption_ = new QLineEdit(pnlNames_);
    edtCaption_->setObjectName("edtCaption");
    edtAltFileName_ = new QLineEdit(pnlNames_);
    edtAltFileName_->setObjectName("edtAltFileName");
    TFieldInput::Characters(*edtAltFileName_, QRegularExpression("[-0-9A-Za-z_]*"),
                            tr("letters, digits, \"-\" and \"_\""));
    names->addRow(tr("Caption:"), edtCaption_);
    names->addRow(kind_ == TMediaKind::Images ? tr("Alternative Image File Name:") : tr("Alternative File Name:"),
                  edtAltFileName_);
    right->addWidget(pnlNames_);

    QHBoxLayout* scale = RowPanel(*right, "pnlScale", pnlScale_);
    cbScale_ = new QCheckBox(tr("&Scale image to (pixels)"), pnlScale_);
    cbScale_->setObjectName("cbScale");
    sbScaleSize_ = new QSpinBox(pnlScale_);
    sbScaleSize_->setObjectName("sbScaleSize");
    sbScaleSize_->setRange(0, 20000);
    cbScaleType_ = new QComboBox(pnlScale_);
    cbScaleType_->setObjectName("cbScaleType");
    cbScaleType_->addItems({tr("Maximal"), tr("Vertical"), tr("Horizontal")});
    scale->addWidget(cbScale_);
    scale->addWidget(sbScaleSize_);
    scale->addWidget(cbScaleType_);
    scale->addStretch();

    pnlHtml_ = new TImageHtmlPanel(html_, pnlRight_);
    pnlHtml_->SetDescriptionCaption(tr("Insert Description:"));
    right->addWidget(pnlHtml_);

    QHBoxLayout* object = RowPanel(*right, "pnlObject", pnlObject_);
    cbInsertAsObject_ = new QCheckBox(tr("Insert as an &object"), pnlObject_);
    cbInsertAsObject_->setObjectName("cbInsertAsObject");
    sbObjectWidth_ = new QSpinBox(pnlObject_);
    sbObjectWidth_->setObjectName("sbObjectWidth");
    sbObjectHeight_ = new QSpinBox(pnlObject_);
    sbObjectHeight_->setObjectName("sbObjectHeight");
    for (QSpinBox* box : {sbObjectWidth_, sbObjectHeight_})
        box->setRange(0, 10000);
    sbObjectWidth_->setValue(640);
    sbObjectHeight_->setValue(480);
    object->addWidget(cbInsertAsObject_);
    object->addWidget(new QLabel(tr("Width:"), pnlObject_));
    object->addWidget(sbObjectWidth_);
    object->addWidget(new QLabel(tr("Height:"), pnlObject_));
    object->addWidget(sbObjectHeight_);
    object->addStretch();

    QHBoxLayout* operations = RowPanel(*right, "pnlOperations", pnlOperations_);
    btnDelete_ = new QPushButton(tr("&Delete"), pnlOperations_);
    btnDelete_->setObjectName("btnDelete");
    btnExport_ = new QPushButton(tr("E&xport..."), pnlOperations_);
    btnExport_->setObjectName("btnExport");
    operations->addWidget(btnDelete_);
    operations->addWidget(btnExport_);
    operations->addStretch();

    QHBoxLayout* folder = RowPanel(*right, "pnlFolder", pnlFolder_);
    btnDeleteFolder_ = new QPushButton(tr("Delete &Folder"), pnlFolder_);
    btnDeleteFolder_->setObjectName("btnDeleteFolder");
    folder->addWidget(btnDeleteFolder_);
    folder->addStretch();
    // The panels stand at the top: a folder's lone button, with no picture
    // above it, is not left floating halfway down.
    right->addStretch(kind_ == TMediaKind::BinaryObjects ? 1 : 0);

    connect(btnDelete_, &QPushButton::clicked, this, [this] { DeleteSelected(); });
    connect(btnDeleteFolder_, &QPushButton::clicked, this, [this] { DeleteSelected(); });
    connect(btnExport_, &QPushButton::clicked, this, [this] { Export(); });
    connect(edtCaption_, &QLineEdit::textEdited, this, [this] {
        if (!loadingNames_)
            captionTyped_ = true;
    });
    connect(edtCaption_, &QLineEdit::editingFinished, this, [this] { StoreNameEdits(false); });
    connect(edtAltFileName_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (loadingNames_ || !Library() || !Library()->SetAltFileName(shownId_, S(text)))
            return;
        SetModified();
        GetContext()->ShowSavePanel(true);
    });
    connect(cbInsertAsObject_, &QCheckBox::toggled, this, [this](bool on) {
        sbObjectWidth_->setEnabled(on);
        sbObjectHeight_->setEnabled(on);
    });
    cbInsertAsObject_->toggled(false);
}

bool TFrameMediaLibrary::IsManager() const
{
    const std::string name = GetUIEditor() ? GetUIEditor()->GetName() : std::string();
    return name == "ImagesManager" || name == "BinaryObjectsManager";
}

TFrameTreeDataEditorModel::TSettings TFrameMediaLibrary::Settings()
{
    TFrameTreeDataEditorModel::TSettings settings = TMediaLibraryModel::SettingsOf(kind_);
    settings.ShowBottomPanel = true;
    if (!IsManager())
        settings.WatchedKind = 0;
    return settings;
}

std::unique_ptr<TFrameTreeDataEditorModel> TFrameMediaLibrary::CreateModel(const TModelContext& context,
                                                                          TFrameTreeDataEditorModel::TSettings settings)
{
    auto model = std::make_unique<TMediaLibraryModel>(context, kind_, std::move(settings));
    // Every unsaved change of the editing connection is the model's own or
    // committed (a picture a dialog stored): a connection of its own reads
    // the same library.
    TItemEditingContext* owner = GetContext();
    model->ReadOffThread([owner]() -> std::shared_ptr<TAbstractDBConnection> {
        return owner->GetConnectionFactory().OpenSecondConnection();
    });
    if (!IsManager())
        // The dialog's deletions see what the page being edited names in its unsaved text.
        model->ReadWithUnsavedValues(
            [owner](const TMediaLibraryModel::TRead& read) { return owner->WithUnsavedValues(read); });
    return model;
}

void TFrameMediaLibrary::InitControls()
{
    TFrameTreeDataEditor::InitControls();
    if (QWidget* client = findChild<QWidget*>("pnlTreeViewClient"))
        client->show();
    if (auto* splitter = findChild<QSplitter*>()) {
        // The picture and its names need as much room as the tree.
        const int half = std::max(200, splitter->width() / 2);
        splitter->setSizes({half, half});
    }
    const std::vector<std::string>* params = GetContext()->GetParams();
    if (params)
        sbScaleSize_->setValue(std::atoi(ValueOfName(*params, "MainImageSize").c_str()));
    showHtml_ = kind_ == TMediaKind::Images && !IsManager() && IsYes(params, "ShowHtmlAttributes");
    if (showHtml_) {
        html_.ReadDefaults(*GetContext());
        pnlHtml_->ShowValues();
    }
    // The library's help is the Help of the window it shows in: the picture
    // dialog's (which organises the library as the manager does, new folders,
    // renames, moves, deletions, its changes kept by OK and dropped by Cancel;
    // importing and the unreferenced run are the manager's), or the editor's
    // Save/Cancel/Help bar in the main window. A second Help beside it would
    // show the same page.
    if (auto* help = findChild<QPushButton*>("btnTreeDataHelp"))
        help->hide();
    UpdateButtons();
}

void TFrameMediaLibrary::UpdateButtons()
{
    TFrameTreeDataEditor::UpdateButtons();
    if (!btnImport_)
        return;
    TMediaLibraryModel* library = Library();
    const int selected = SelectedId();
    if (library && selected != shownId_) {
        StoreNameEdits(true);
        shownId_ = selected;
        ShowSelected();
    } else if (library && !captionTyped_) {
        // A rename in the tree (or its undo) shows in the caption field, so
        // that the field never holds a name the tree no longer has.
        const TFrameTreeDataEditorModel::TNode* node = library->Find(shownId_);
        if (node && library->IsMediaItem(shownId_) && S(edtCaption_->text()) != node->Name) {
            loadingNames_ = true;
            edtCaption_->setText(Q(node->Name));
            loadingNames_ = false;
        }
    }
    const bool manager = IsManager();
    const bool item = library && library->IsMediaItem(selected);
    const bool folder = library && library->IsFolder(selected);
    const bool images = kind_ == TMediaKind::Images;
    const std::vector<std::string>* params = GetContext() ? GetContext()->GetParams() : nullptr;
    pnlPreview_->setVisible(images && item);
    pnlInfo_->setVisible(!images && item);
    pnlOperations_->setVisible(item);
    // A picture goes with its copies below it (when nothing else uses them).
    // Delete is not kept for a node without children: a copy is always in
    // use (its picture names it), so a picture with copies could never be
    // deleted, one node at a time, at all.
    btnDelete_->setEnabled(item || (library && library->ChildIds(selected).empty()));
    pnlFolder_->setVisible(folder);
    pnlNames_->setVisible(manager && item);
    pnlScale_->setVisible(images && item && !manager && IsYes(params, "AllowDBScale"));
    pnlHtml_->setVisible(showHtml_ && item);
    const bool embeddable =
        !images && item && !manager && TBinaryObjectStore::IsEmbeddable(S(lblOriginalFileName_->text()));
    pnlObject_->setVisible(embeddable);
    btnImport_->setVisible(manager);
    btnDeleteUnreferenced_->setVisible(manager);
    const bool anything = library && !library->ChildIds(library->Settings().TreeRoot).empty();
    btnDeleteUnreferenced_->setEnabled(anything);
    btnDeleteUnreferenced_->setToolTip(anything ? QString() : tr("The library is empty: there is nothing to delete."));
}

void TFrameMediaLibrary::ShowSelected()
{
    TMediaLibraryModel* library = Library();
    const bool item = library && library->IsMediaItem(shownId_);
    const TFrameTreeDataEditorModel::TNode* node = library ? library->Find(shownId_) : nullptr;
    if (kind_ == TMediaKind::Images) {
        if (item && shownId_ > 0) {
            if (!preview_) {
                preview_ = new TFrameImageContainer(pnlPreview_);
                preview_->setObjectName("frmImagePreview");
                pnlPreview_->layout()->addWidget(preview_);
                preview_->Setup(TFrameImageContainer::TInfo::Bottom, TImagePreviewModel::ServicesOf(*GetContext()),
                                true, true);
            }
            preview_->LoadImageItem(library->DataItemIdOf(shownId_), "");
            cbScale_->setChecked(ExceedsScaleSize());
        } else if (preview_) {
            delete preview_;
        }
    } else {
        const TMediaLibraryModel::TObjectFacts facts =
            item ? library->ObjectFacts(shownId_) : TMediaLibraryModel::TObjectFacts();
        lblOriginalFileName_->setText(Q(facts.FileName));
        lblFileSize_->setText(item ? QString::number(facts.Bytes) : QString());
    }
    if (std::vector<std::string>* params = GetContext() ? GetContext()->GetParams() : nullptr)
        if (item && shownId_ > 0)
            editor_params::SetValue(*params, "CurrentImageItemId", std::to_string(library->DataItemIdOf(shownId_)));
    loadingNames_ = true;
    captionTyped_ = false;
    edtCaption_->setText(item && node ? Q(node->Name) : QString());
    edtAltFileName_->setText(item ? Q(library->AltFileName(shownId_)) : QString());
    loadingNames_ = false;
    if (!IsManager() && GetContext())
        GetContext()->SetModified(item || (library && library->IsModified()));
}

void TFrameMediaLibrary::StoreNameEdits(bool leavingItem)
{
    TMediaLibraryModel* library = Library();
    if (!library || !pnlNames_->isVisible() || !library->IsMediaItem(shownId_))
        return;
    // Only a caption the user typed renames the item: the field's text is
    // otherwise the node's name, and a rename made in the tree since the
    // field was filled is not to be undone by it.
    const std::string caption = S(edtCaption_->text());
    const TFrameTreeDataEditorModel::TNode* node = library->Find(shownId_);
    if (captionTyped_ && node && IsBlankText(caption)) {
        // An item of the library keeps a name. A caption emptied and left
        // is refused there with the reason (shown once the keys have moved
        // on: the move would hide a note shown now); the field stays as the
        // user left it, and the Save, which it enables, refuses it again
        // until a name is typed. An item left for another keeps its name,
        // and the user is told why.
        if (leavingItem) {
            captionTyped_ = false;
            ShowError(EmptyCaptionRefusal());
        } else {
            QTimer::singleShot(0, edtCaption_,
                               [edit = edtCaption_] { TFieldInput::ShowNoteAt(*edit, Q(EmptyCaptionRefusal())); });
            SetModified();
            GetContext()->ShowSavePanel(true);
        }
    } else if (captionTyped_ && node && node->Name != caption) {
        library->Rename(shownId_, caption);
        captionTyped_ = false;
    } else {
        captionTyped_ = false;
    }
    if (library->SetAltFileName(shownId_, S(edtAltFileName_->text()))) {
        SetModified();
        GetContext()->ShowSavePanel(true);
    }
}

void TFrameMediaLibrary::ShowError(const std::string& text) { GetContext()->Services().Gui.ShowError(text, false); }

std::string TFrameMediaLibrary::EmptyCaptionRefusal()
{
    return TTranslation::OrEnglish(Translation).Translate("The caption cannot be empty: an item of the library keeps a name.");
}

void TFrameMediaLibrary::DeleteSelected()
{
    TMediaLibraryModel* library = Library();
    if (!library || IsEditingCaption())
        return;
    TCommonGui& gui = GetContext()->Services().Gui;
    const std::string error = library->DeleteNode(SelectedId(), [&gui](const std::string& question) {
        return gui.AskQuestion(question, "", false) == mrYes;
    });
    if (!error.empty())
        ShowError(error);
    UpdateButtons();
}

void TFrameMediaLibrary::DeleteUnreferenced()
{
    TMediaLibraryModel* library = Library();
    if (!library)
        return;
    TItemEditingContext& context = *GetContext();
    TCommonGui& gui = context.Services().Gui;
    const std::string question = kind_ == TMediaKind::Images
                                     ? "Do you really want to delete all unreferenced images?"
                                     : "Do you really want to delete all unreferenced objects?";
    if (gui.AskQuestion(question) != mrYes)
        return;
    // The run reads every reference of the catalog and deletes what nothing
    // uses: seconds in a large catalog, on a connection of its own off the
    // window's thread. It takes the write lock before it reads, so that no
    // reference is saved in between, and commits at once; the items it
    // deleted are kept as they were, so that the editor's Cancel brings
    // them back through the editor's write channel.
    const std::string code = context.GetCatalogCode();
    const int root = library->Settings().TreeRoot;
    const std::string lang = context.Data() ? context.Data()->GetDefaultLangCode() : std::string("XXX");
    const TMediaKind kind = kind_;
    std::shared_ptr<TAbstractDBConnection> connection = context.GetConnectionFactory().OpenSecondConnection();
    auto before = std::make_shared<TItemRowsSnapshot>();
    TDeleteUnreferencedWindow window(kind_, this);
    const TMediaUsage::TResult result = window.RunOffThread([&](const TMediaUsage::TProgress& progress) {
        TUnitOfWorkScope unit(*connection);
        unit.Enter("Items");
        TMediaUsage probe(*connection, code, kind);
        probe.SetScope(root);
        std::vector<int> items;
        probe.Unreferenced(nullptr, &items);
        *before = TItemRowsSnapshot::Take(*connection, code, items);
        TMediaUsage usage(*connection, code, kind);
        usage.SetScope(root);
        // One unit: what the run deleted before a cancel is whole, each item with its copies.
        const TMediaUsage::TResult run = usage.DeleteUnreferenced(progress, lang);
        unit.Commit();
        connection->CommitTrans();
        return run;
    });
    if (result.Deleted > 0) {
        // Putting thousands of pictures back takes a second or more: the
        // Cancel writes them on a connection of its own off the window's
        // thread, and waits for the end (the editor's connection holds no
        // write then: its unit was rolled back before the undo runs).
        TAbstractDBConnectionFactory* factory = &context.GetConnectionFactory();
        TItemWrites::Through(context).CommitNow([](TAbstractDBConnection&) {},
                                                [before, factory](TAbstractDBConnection&) {
                                                    RestoreOffThread(before, factory->OpenSecondConnection());
                                                });
    }

    if (result.Candidates == 0)
        return;  // nothing of the kind in the library: nothing to say
    if (result.Cancelled)
        gui.ShowInformation(TTranslation::OrEnglish(Translation).Translate("Process was canceled by user"), false);
    else
        gui.ShowInformation(result.Deleted == 0 ? library->NothingToDeleteText() : library->DeletedText(result.Deleted),
                            false);
    if (result.Deleted > 0) {
        SetModified();
        LoadFromObjects(false);
    }
    UpdateButtons();
}

void TFrameMediaLibrary::Export()
{
    TMediaLibraryModel* library = Library();
    const int selected = SelectedId();
    if (!library || !library->IsMediaItem(selected) || selected <= 0)
        return;
    TItemEditingContext& context = *GetContext();
    const int dataId = library->DataItemIdOf(selected);
    std::string proposed;
    if (kind_ == TMediaKind::Images)
        proposed = TMediaFiles::ExportFileName(library->AltFileName(selected), std::to_string(dataId),
                                               TMediaFiles::MimeSubtype(library->ImageMimeType(selected)));
    else
        proposed = TMediaFiles::ExportFileName(library->ObjectFacts(selected).FileName, std::to_string(dataId), "");
    std::string folder = context.GetCatalogOption(kPropertyImageExportFolder);
    std::error_code error;
    if (folder.empty() || !std::filesystem::is_directory(folder, error))
        folder = context.GetAppDir();
    std::string fileName;
    if (!context.Services().Gui.SelectSaveFile("Export", folder, proposed, "All files (*.*)|*.*", fileName))
        return;
    try {
        if (kind_ == TMediaKind::Images)
            context.SetCatalogOption(kPropertyImageExportFolder, std::filesystem::path(fileName).parent_path().string());
        TMediaFiles::ExportStored(context.GetConnection(), context.GetCatalogCode(), dataId, fileName);
    } catch (const ECriticalTolvexException& failure) {
        ShowError(failure.what());
    }
}

void TFrameMediaLibrary::Import()
{
    TMediaLibraryModel* library = Library();
    if (!library || !IsManager())
        return;
    const bool images = kind_ == TMediaKind::Images;
    const QStringList chosen = QFileDialog::getOpenFileNames(
        this, images ? tr("Import Images") : tr("Import"), QString(),
        images ? tr("Pictures (*.jpg *.jpeg *.png *.gif *.bmp);;All files (*)") : tr("All files (*)"));
    if (chosen.isEmpty())
        return;
    std::vector<std::string> files;
    for (const QString& file : chosen)
        files.push_back(S(file));
    TItemEditingContext* context = GetContext();
    TImportMedia::TServices services{
        [context](const std::string& name, std::vector<std::string>& params) { return context->RunDialog(name, params); },
        context->Services().Gui, [](const std::string& line) { qInfo("%s", line.c_str()); }};
    // A new folder is no item yet: the library is saved first, so that the
    // import finds the folder and does not make another of its name.
    int into = SelectedId();
    if (const TFrameTreeDataEditorModel::TNode* node = library->Find(into); node && !node->IsFolder)
        into = node->ParentItemId;
    if (into < 0) {
        const QPointer<TFrameMediaLibrary> self(this);
        into = Written(into);
        if (!self || into <= 0 || !(library = Library()))
            return;
    } else {
        into = SelectedId();
    }
    const std::string folder = library->ImportFolderName(into);
    // The pictures go into the folder chosen, a folder inside another too.
    const TImportMedia::TResult result =
        images ? TImportMedia::ImportImages(services, files, folder, context->GetCatalogOption(kPropertyThumbnailSize),
                                            context->GetCatalogOption(kPropertyLargeImageSize),
                                            library->ImportFolderId(into))
               : TImportMedia::ImportBinaryObjects(services, files, folder);
    if (!result.Skipped.empty()) {
        std::string list;
        for (const std::string& file : result.Skipped)
            list += "\n" + file;
        context->Services().Gui.ShowWarning(
            TTranslation::OrEnglish(Translation).Translate("These files are no pictures the program can read:") + list,
            false);
    }
    if (result.Imported > 0) {
        SetModified();
        LoadFromObjects(false);
    }
}

bool TFrameMediaLibrary::ExceedsScaleSize() const
{
    if (!preview_)
        return false;
    const int size = sbScaleSize_->value();
    const TImagePreviewModel& shown = preview_->Model();
    const int type = cbScaleType_->currentIndex();  // Maximal, Vertical, Horizontal
    return size > 0 && ((type != 2 && shown.Height() > size) || (type != 1 && shown.Width() > size));
}

bool TFrameMediaLibrary::Save()
{
    // An item of the library keeps a name: a caption emptied in its field is
    // refused with the reason, not dropped for the old name at the save.
    if (pnlNames_->isVisible() && Library() && Library()->IsMediaItem(shownId_) &&
        IsBlankText(S(edtCaption_->text()))) {
        ShowError(EmptyCaptionRefusal());
        edtCaption_->setFocus();
        return false;
    }
    StoreNameEdits(false);
    if (!IsManager() && !SaveDialogAnswers())
        return false;
    TMediaLibraryModel* library = Library();
    if (!library)
        return TFrameTreeDataEditor::Save();
    if (IsManager() || !library->IsModified()) {
        library->BeginStore();
        const bool saved = TFrameTreeDataEditor::Save();
        library->FinishStore();
        return saved;
    }
    // The dialog's changes are committed with the OK, on its caller's
    // connection, with an undo that puts every item they change back as it
    // was: the caller's Cancel takes them back.
    library->BeginStore();
    std::vector<std::string> errors;
    TItemWrites::Through(*GetContext()).CommitItems(library->ChangedItemIds(), [&](TAbstractDBConnection&) {
        errors = library->Store();
        library->FinishStore();
        return library->CreatedItemIds();
    });
    for (const std::string& error : errors)
        ShowFrameError(error);
    return TTolvexFrameViewer::Save();
}

bool TFrameMediaLibrary::SaveDialogAnswers()
{
    TMediaLibraryModel* library = Library();
    TItemEditingContext& context = *GetContext();
    std::vector<std::string>* params = context.GetParams();
    const int selected = SelectedId();
    if (!library || !params || !library->IsMediaItem(selected) || selected <= 0)
        return true;
    using editor_params::SetValue;
    const int chosen = library->DataItemIdOf(selected);
    const TFrameTreeDataEditorModel::TNode* node = library->Find(selected);
    if (kind_ == TMediaKind::BinaryObjects) {
        const TMediaLibraryModel::TObjectFacts facts = library->ObjectFacts(selected);
        SetValue(*params, "Caption", node ? node->Name : std::string());
        SetValue(*params, "FileName", facts.FileName);
        SetValue(*params, "AltFileName", library->AltFileName(selected));
        SetValue(*params, "ObjectItemId", std::to_string(chosen));
        SetValue(*params, "ObjectMimeType", facts.MimeType);
        SetValue(*params, "ObjectBytes", std::to_string(facts.Bytes));
        if (pnlObject_->isVisible() && cbInsertAsObject_->isChecked() && sbObjectWidth_->value() > 0 &&
            sbObjectHeight_->value() > 0) {
            SetValue(*params, "InsertAsObject", "yes");
            SetValue(*params, "ObjectWidth", std::to_string(sbObjectWidth_->value()));
            SetValue(*params, "ObjectHeight", std::to_string(sbObjectHeight_->value()));
        }
        return true;
    }
    if (!preview_)
        return true;
    TCatalogData& data = *context.Data();
    TCatalog& catalog = context.Services().Root.Catalog();
    const TImageSave::TServices services{catalog, data, context.GetObjectFactory(), &data.GetFolders(), ::Translation};
    int imageId = chosen;
    int width = preview_->Model().Width();
    int height = preview_->Model().Height();
    std::int64_t bytes = preview_->Model().Bytes();
    std::string mimeType = library->ImageMimeType(selected);
    std::string altName = library->AltFileName(selected);
    if (pnlScale_->isVisible() && cbScale_->isChecked() && ExceedsScaleSize()) {
        // A smaller main copy below the chosen picture, always fitted as Maximal.
        bool made = false;
        TImageSave made_copy(services, context.GetConnection());
        TItemWrites::Through(context).CommitItems({chosen}, [&](TAbstractDBConnection& connection) {
            TImageSave save(services, connection);
            made = save.CreateMainFromImage(chosen, sbScaleSize_->value());
            if (made) {
                made_copy.LastItemId = save.LastItemId;
                made_copy.LastWidth = save.LastWidth;
                made_copy.LastHeight = save.LastHeight;
                made_copy.LastBytes = save.LastBytes;
                made_copy.LastMimeType = save.LastMimeType;
            }
            return save.CreatedItems();
        });
        if (!made) {
            ShowError(TTranslation::OrEnglish(Translation).Translate("The picture cannot be scaled."));
            return false;
        }
        imageId = made_copy.LastItemId;
        width = made_copy.LastWidth;
        height = made_copy.LastHeight;
        bytes = made_copy.LastBytes;
        mimeType = made_copy.LastMimeType;
        altName.clear();
    }
    TImageSave reader(services, context.GetConnection());
    SetValue(*params, "ImageItemId", std::to_string(imageId));
    SetValue(*params, "ThumbnailImageItemId", std::to_string(reader.GetThumbnailItemId(imageId)));
    SetValue(*params, "LargeImageItemId", std::to_string(reader.GetLargeItemId(imageId)));
    SetValue(*params, "ImageMimeType", mimeType);
    SetValue(*params, "Caption", preview_->Model().Name());
    SetValue(*params, "AltFileName", altName.empty() ? library->AltFileName(selected) : altName);
    SetValue(*params, "ImageWidth", std::to_string(width));
    SetValue(*params, "ImageHeight", std::to_string(height));
    SetValue(*params, "ImageBytes", std::to_string(bytes));
    if (showHtml_)
        html_.Answer(context, *params);
    return true;
}

void TFrameMediaLibrary::Cancel()
{
    if (TMediaLibraryModel* library = Library())
        library->DropNames();
    TFrameTreeDataEditor::Cancel();
    shownId_ = -1;
    UpdateButtons();
}

void TFrameMediaLibrary::TabShown()
{
    TFrameTreeDataEditor::TabShown();
    shownId_ = -1;
    UpdateButtons();
}

bool TFrameMediaLibrary::CanLeaveTab()
{
    // In the images manager the image editor tab needs a picture to edit.
    if (!IsManager() || kind_ != TMediaKind::Images || !GetUIEditor() ||
        GetUIEditor()->CurrentTabName() != "ImageEditor-database")
        return true;
    TMediaLibraryModel* library = Library();
    if (library && library->IsMediaItem(SelectedId()) && SelectedId() > 0) {
        if (std::vector<std::string>* params = GetContext()->GetParams())
            editor_params::SetValue(*params, "CurrentImageItemId", std::to_string(library->DataItemIdOf(SelectedId())));
        return true;
    }
    ShowError(TTranslation::OrEnglish(Translation).Translate("Select an image."));
    return false;
}
