/*
 * Lets the user pick a file from disk, give it a caption per language and a filtered alternative
 * file name. On Save it stores the file as a binary object and writes what was stored back into
 * the dialog's parameters. Captions live in names_, keyed by language: StoreToObjects files the
 * edited caption under nameLang_, and LoadFromObjects switches nameLang_ to the context's current
 * language and shows that language's entry. The embed-size panel shows only for files the store
 * calls embeddable. Save runs the store inside the context's item commit, after asking whether to
 * replace an object with the same caption.
 */
#include "editors/media/binary/FrameObjectDisk.h"

#include "catalog/Tolvex.h"
#include "catalog/CatalogData.h"
#include "catalog/media/BinaryObjectStore.h"
#include "common/CommonGui.h"
#include "common/Exceptions.h"
#include "catalog/Singletons.h"
#include "common/Translation.h"
#include "editors/framework/ItemWrites.h"
#include "editors/framework/EditingServices.h"
#include "editors/framework/EditorParams.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/ui/QtFrameSite.h"
#include "editors/media/images/ImageInsertModel.h"
#include "gui/UiText.h"
#include "storage/NameValueLines.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

using UiText::Q;
using UiText::S;

TFrameObjectDisk::TFrameObjectDisk(TFrameSite& site)
{
    setObjectName("TFrameObjectDisk");
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    edtFileName_ = new QLineEdit(this);
    edtFileName_->setObjectName("edtObjectFileName");
    btnChoose_ = new QPushButton(tr("..."), this);
    btnChoose_->setObjectName("btnChoose");
    // As narrow as its text: the path beside it needs the room.
    btnChoose_->setFixedWidth(btnChoose_->fontMetrics().horizontalAdvance(btnChoose_->text()) + 24);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(edtFileName_, 1);
    fileRow->addWidget(btnChoose_);
    auto* fileLabel = new QLabel(tr("Object &File Name:"), this);
    fileLabel->setBuddy(edtFileName_);
    form->addRow(fileLabel, fileRow);
    edtCaption_ = new QLineEdit(this);
    edtCaption_->setObjectName("edtCaption");
    form->addRow(tr("&Caption:"), edtCaption_);
    edtAltFileName_ = new QLineEdit(this);
    edtAltFileName_->setObjectName("edtAltFileName");
    form->addRow(tr("&Alternative File Name:"), edtAltFileName_);

    pnlObject_ = new QWidget(this);
    pnlObject_->setObjectName("pnlObject");
    auto* object = new QHBoxLayout(pnlObject_);
    object->setContentsMargins(0, 0, 0, 0);
    cbInsertAsObject_ = new QCheckBox(tr("Insert as an &object"), pnlObject_);
    cbInsertAsObject_->setObjectName("cbInsertAsObject");
    sbWidth_ = new QSpinBox(pnlObject_);
    sbWidth_->setObjectName("sbObjectWidth");
    sbHeight_ = new QSpinBox(pnlObject_);
    sbHeight_->setObjectName("sbObjectHeight");
    // Sizes run from 0 to 10000, with a 640 by 480 default; Save treats a zero width or height as
    // not inserting as an object.
    for (QSpinBox* box : {sbWidth_, sbHeight_})
        box->setRange(0, 10000);
    sbWidth_->setValue(640);
    sbHeight_->setValue(480);
    object->addWidget(cbInsertAsObject_);
    object->addWidget(new QLabel(tr("Width:"), pnlObject_));
    object->addWidget(sbWidth_);
    object->addWidget(new QLabel(tr("Height:"), pnlObject_));
    object->addWidget(sbHeight_);
    object->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(pnlObject_);
    layout->addStretch();

    connect(btnChoose_, &QPushButton::clicked, this, [this] { Choose(); });
    // Editing the path by hand re-runs UpdateControls, so the embed panel follows the file type as
    // it is typed.
    connect(edtFileName_, &QLineEdit::textEdited, this, [this] {
        SetModified();
        UpdateControls();
    });
    connect(edtCaption_, &QLineEdit::textEdited, this, [this] { SetModified(); });
    connect(edtAltFileName_, &QLineEdit::textEdited, this, [this](const QString& text) { AltFileNameEdited(text); });
    connect(cbInsertAsObject_, &QCheckBox::toggled, this, [this] { UpdateControls(); });
    TQtFrameSite::PlaceInto(site, this);
}

void TFrameObjectDisk::InitControls()
{
    GetContext()->SetCaption(S(tr("Insert Binary Object")));
    // The caption map is keyed from the language current when the frame opens. An InitFileName
    // parameter preselects a file as if it were chosen with "...", which fills the caption and the
    // alternative name.
    nameLang_ = GetContext()->GetCurrentLangCode();
    if (const std::vector<std::string>* params = GetContext()->GetParams()) {
        const std::string file = ValueOfName(*params, "InitFileName");
        if (!file.empty())
            FileChosen(file);
    }
    UpdateControls();
}

void TFrameObjectDisk::TabShown()
{
    TTolvexFrameEditor::TabShown();
    GetContext()->SetCaption(S(tr("Insert Object")));
    // Each time the tab is shown, the context counts as modified exactly when the path names an
    // existing regular file.
    GetContext()->SetModified(FileExists());
}

bool TFrameObjectDisk::FileExists() const
{
    std::error_code error;
    // The error_code overload keeps a bad or unreadable path from throwing; such a path simply
    // counts as no file.
    return std::filesystem::is_regular_file(S(edtFileName_->text()), error);
}

void TFrameObjectDisk::StoreToObjects(bool)
{
    // The flag is ignored: the caption always goes to the language it was loaded for, before
    // LoadFromObjects moves nameLang_ on.
    names_[nameLang_] = S(edtCaption_->text());
}

void TFrameObjectDisk::LoadFromObjects(bool)
{
    nameLang_ = GetContext()->GetCurrentLangCode();
    const auto found = names_.find(nameLang_);
    // A language with no caption yet shows an empty field rather than another language's text.
    edtCaption_->setText(found == names_.end() ? QString() : Q(found->second));
}

void TFrameObjectDisk::Choose()
{
    std::string fileName;
    // Cancelling the file dialog leaves every field and the modified state untouched.
    if (!GetContext()->Services().Gui.SelectOpenFile("Select File", "", "All files (*.*)|*", fileName))
        return;
    FileChosen(fileName);
    SetModified();
    GetContext()->SetModified(true);
}

void TFrameObjectDisk::FileChosen(const std::string& fileName)
{
    const std::filesystem::path path(fileName);
    edtFileName_->setText(Q(fileName));
    // A new file overwrites the caption of the current language only; other languages keep theirs.
    // For "/docs/report v2.pdf" the caption becomes "report v2.pdf" and the alternative name is
    // the filtered form of "report v2".
    names_[nameLang_] = path.filename().string();
    edtCaption_->setText(Q(path.filename().string()));
    edtAltFileName_->setText(Q(TImageInsertModel::FilterAltFileName(path.stem().string())));
    UpdateControls();
}

// Keeps only the letters, digits, "-" and "_" a published file name takes:
// a typed character outside them is dropped, and a pasted text is filtered
// rather than refused whole.
void TFrameObjectDisk::AltFileNameEdited(const QString& text)
{
    const QString kept = Q(TImageInsertModel::FilterAltFileName(S(text)));
    if (kept != text) {
        // The cursor moves back by the number of characters filtering removed, clamped at 0: with
        // the cursor at 7 and two characters dropped, it ends at 5.
        const int cursor = edtAltFileName_->cursorPosition() - static_cast<int>(text.size() - kept.size());
        edtAltFileName_->setText(kept);
        edtAltFileName_->setCursorPosition(std::max(0, cursor));
    }
    SetModified();
}

void TFrameObjectDisk::UpdateControls()
{
    const std::vector<std::string>* params = GetContext() ? GetContext()->GetParams() : nullptr;
    // The panel needs an embeddable file and a parameter list; without parameters, or with
    // DontShowInsert set to "yes", it stays hidden.
    pnlObject_->setVisible(TBinaryObjectStore::IsEmbeddable(S(edtFileName_->text())) && params &&
                           ValueOfName(*params, "DontShowInsert") != "yes");
    // Width and height are editable only while "Insert as an object" is ticked.
    sbWidth_->setEnabled(cbInsertAsObject_->isChecked());
    sbHeight_->setEnabled(cbInsertAsObject_->isChecked());
}

bool TFrameObjectDisk::Save()
{
    // With no existing file there is nothing to store, so only the base save runs.
    if (!FileExists())
        return TTolvexFrameEditor::Save();
    StoreToObjects(false);
    TItemEditingContext& context = *GetContext();
    TCommonGui& gui = context.Services().Gui;
    std::vector<std::string> ownParams;
    // Without context parameters the results go into ownParams and are dropped when Save returns.
    std::vector<std::string>& params = context.GetParams() ? *context.GetParams() : ownParams;
    TCatalogData& data = *context.Data();
    const TBinaryObjectStore::TServices services{context.Services().Root.Catalog(), context.GetObjectFactory(),
                                                 &data.GetFolders()};

    TBinaryObjectStore::TRequest request;
    request.FileName = S(edtFileName_->text());
    // Only non-empty captions are sent, as "lang=name" entries: {en: "Logo", fr: ""} yields just
    // "en=Logo".
    for (const auto& [lang, name] : names_)
        if (!name.empty())
            request.Names.push_back(lang + "=" + name);
    request.AltFileName = TImageInsertModel::FilterAltFileName(S(edtAltFileName_->text()));
    request.FolderName = ValueOfName(params, "FolderName");
    request.LangCode = context.GetCurrentLangCode();
    const std::string caption = S(edtCaption_->text());
    const int sameName = TBinaryObjectStore(services, context.GetConnection(), context.GetCatalogCode()).FindByCaption(caption);
    // A non-zero id means an object with this caption exists: Cancel aborts the save, Yes replaces
    // that object, and No stores a second one beside it.
    if (sameName != 0) {
        const std::string question = TTranslation::OrEnglish(Translation)
                                         .Format("You already have an object with caption \"$1\". Replace with this object?",
                                                 {caption});
        const int answer = gui.AskYesNoCancel(question, "", false, "");
        if (answer == mrCancel)
            return false;
        if (answer == mrYes)
            request.ReplaceItemId = sameName;
    }
    TBinaryObjectStore::TResult stored;
    try {
        // The commit is told which item id is being replaced, if any, and runs the store on the
        // connection it supplies; the callback returns whether a new item was created.
        TItemWrites::Through(context).CommitItems(
            request.ReplaceItemId ? std::vector<int>{request.ReplaceItemId} : std::vector<int>{},
            [&](TAbstractDBConnection& connection) {
                stored = TBinaryObjectStore(services, connection, context.GetCatalogCode()).Store(request);
                return stored.Created;
            });
    } catch (const ECriticalTolvexException& error) {
        gui.ShowError(error.what(), false);
        return false;
    }
    using editor_params::SetValue;
    SetValue(params, "Caption", caption);
    SetValue(params, "FileName", stored.FileName);
    SetValue(params, "AltFileName", request.AltFileName);
    SetValue(params, "ObjectItemId", std::to_string(stored.ItemId));
    SetValue(params, "ObjectMimeType", stored.MimeType);
    SetValue(params, "ObjectBytes", std::to_string(stored.Bytes));
    // The insert keys are written only when the panel is visible, the box is ticked and both sizes
    // are positive.
    if (pnlObject_->isVisible() && cbInsertAsObject_->isChecked() && sbWidth_->value() > 0 && sbHeight_->value() > 0) {
        SetValue(params, "InsertAsObject", "yes");
        SetValue(params, "ObjectWidth", std::to_string(sbWidth_->value()));
        SetValue(params, "ObjectHeight", std::to_string(sbHeight_->value()));
    }
    return TTolvexFrameEditor::Save();
}
