/*
 * Lists the template types of TCustomTemplatesModel with check boxes, next to an XML source editor
 * that shows the current type's text. The editor holds only one row's text; KeepShown copies it
 * back into the model before another row is shown, before storing and before the save check.
 * TrackChanges is switched off around each change the code makes to the list or the editor, so
 * those changes neither mark the frame modified nor copy texts. Save refuses while any changed
 * row's text is not well-formed XML, and shows that row with its fault.
 */
#include "editors/business/services/FrameCustomTemplate.h"

#include "catalog/Singletons.h"
#include "common/CommonGui.h"
#include "common/CommonProcedures.h"
#include "editors/business/services/CustomTemplatesModel.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/TolvexUIEditor.h"
#include "editors/framework/ui/QtFrameSite.h"
#include "editors/framework/FrameContext.h"
#include "editors/framework/html/SourceTextEdit.h"
#include "generation/Templates.h"
#include "gui/FindReplace.h"
#include "gui/UiText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

using UiText::Q;

TFrameCustomTemplate::TFrameCustomTemplate(TFrameSite& site)
{
    setObjectName("TFrameCustomTemplate");
    TQtFrameSite::PlaceInto(site, this);
}

TFrameCustomTemplate::~TFrameCustomTemplate() = default;

void TFrameCustomTemplate::InitControls()
{
    lvTypes_ = new QListWidget(this);
    lvTypes_->setObjectName("lvTypes");
    lvTypes_->setMaximumWidth(220);
    edtTemplate_ = new TSourceTextEdit(this);
    edtTemplate_->setObjectName("edtTemplate");
    edtTemplate_->SetColouring(TSourceColouring::Xml);
    btnValidate_ = new QPushButton(tr("&Validate XML"), this);
    btnValidate_->setObjectName("btnValidateXml");
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(tr("Template Type"), this));
    left->addWidget(lvTypes_, 1);
    left->addWidget(btnValidate_);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(edtTemplate_, 1);
    connect(lvTypes_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!TrackChanges)
            return;
        // The shown text goes back into the row that was shown before the switch. An unchanged
        // text leaves that row unmarked, because SetText ignores equal text, so browsing the types
        // changes nothing.
        KeepShown();
        TrackChanges = false;
        ShowRow(row);
        TrackChanges = true;
    });
    connect(lvTypes_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (!TrackChanges || !model_)
            return;
        // The list is built in the model's row order, so the list row is also the model row.
        model_->SetUsed(static_cast<std::size_t>(lvTypes_->row(item)), item->checkState() == Qt::Checked);
        SetModified();
    });
    connect(edtTemplate_, &QsciScintilla::textChanged, this, [this] {
        if (TrackChanges)
            SetModified();
    });
    // Checks only the text in the editor, not the other rows.
    auto validate = [this] {
        if (ValidateShown())
            CommonProcedures->Gui().ShowInformation("XML correctly formatted", true);
    };
    connect(btnValidate_, &QPushButton::clicked, this, validate);
    // The editor's own menu (cut, copy, paste, delete, select all) with the
    // program's find and replace dialogs and the check added.
    edtTemplate_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(edtTemplate_, &QWidget::customContextMenuRequested, this, [this, validate](const QPoint& at) {
        // The menu is owned by the unique_ptr and deleted when the handler returns.
        std::unique_ptr<QMenu> menu(edtTemplate_->createStandardContextMenu());
        if (!menu)
            return;
        menu->addSeparator();
        TFindReplace* find = TFindReplace::Current();
        QAction* findAction = menu->addAction(tr("Find"));
        findAction->setShortcut(QKeySequence::Find);
        findAction->setEnabled(find != nullptr);
        QAction* findNext = menu->addAction(tr("Find Next"));
        findNext->setShortcut(QKeySequence::FindNext);
        // Find Next is enabled only when a find dialog exists and already holds a search text.
        findNext->setEnabled(find && find->HasFindText());
        QAction* replace = menu->addAction(tr("Replace"));
        replace->setShortcut(QKeySequence::Replace);
        replace->setEnabled(find != nullptr);
        menu->addSeparator();
        QAction* check = menu->addAction(tr("Validate XML"));
        // exec blocks until the menu closes; it returns null when the menu is dismissed.
        QAction* chosen = menu->exec(edtTemplate_->mapToGlobal(at));
        if (!chosen)
            return;
        if (chosen == check) {
            validate();
        } else if (chosen == findAction && find) {
            find->ShowFindDialog(edtTemplate_);
        } else if (chosen == findNext && find) {
            edtTemplate_->setFocus();
            find->FindNext();
        } else if (chosen == replace && find) {
            find->ShowReplaceDialog(edtTemplate_);
        }
    });
}

void TFrameCustomTemplate::LoadFromObjects(bool /*languageSwitch*/)
{
    TrackChanges = false;
    // The model is rebuilt on each load, so row texts that were not stored are dropped.
    model_ = std::make_unique<TCustomTemplatesModel>(ModelContextOf(*this));
    model_->Load();
    const int current = lvTypes_->currentRow();
    lvTypes_->clear();
    for (const TCustomTemplatesModel::TRow& row : model_->Rows()) {
        auto* item = new QListWidgetItem(Q(row.Caption), lvTypes_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(row.Used ? Qt::Checked : Qt::Unchecked);
    }
    // The previous current row is kept when it still exists; otherwise the first row is used, or
    // -1 for an empty list. For example, a previous row 3 with two rows now gives row 0.
    const int row = current >= 0 && current < lvTypes_->count() ? current : (lvTypes_->count() ? 0 : -1);
    lvTypes_->setCurrentRow(row);
    // ShowRow is called directly, because the currentRowChanged handler ignores the change while
    // TrackChanges is false.
    ShowRow(row);
    TrackChanges = true;
}

void TFrameCustomTemplate::ShowRow(int row)
{
    // shownRow_ is recorded even when it is out of range; at -1 the default text is shown and
    // KeepShown skips copying.
    shownRow_ = row;
    if (model_ && row >= 0 && row < static_cast<int>(model_->Rows().size()))
        edtTemplate_->SetText(model_->Rows()[static_cast<std::size_t>(row)].Text);
    else
        edtTemplate_->SetText(TTemplates::GetDefaultCustomXsl());
}

void TFrameCustomTemplate::KeepShown()
{
    if (model_ && shownRow_ >= 0)
        model_->SetText(static_cast<std::size_t>(shownRow_), edtTemplate_->Text());
}

void TFrameCustomTemplate::StoreToObjects(bool /*languageSwitch*/)
{
    // An unmodified frame stores nothing, not even rows already marked Changed.
    if (!model_ || !IsModified())
        return;
    KeepShown();
    model_->Store();
}

bool TFrameCustomTemplate::ValidateShown()
{
    const TCustomTemplatesModel::TXmlFault fault = TCustomTemplatesModel::Check(edtTemplate_->Text());
    if (!fault.Found)
        return true;
    // The caret is placed at the fault's byte offset, with an empty selection.
    edtTemplate_->SelectBytes(static_cast<std::size_t>(fault.Offset), 0);
    edtTemplate_->setFocus();
    ShowFrameError(GetContext()->TranslateFmt("Line $1: $2", {std::to_string(fault.Line), fault.Reason}));
    return false;
}

bool TFrameCustomTemplate::Save()
{
    if (model_ && IsModified()) {
        // The editor's text goes into its row first, so the row being edited is checked too.
        KeepShown();
        TCustomTemplatesModel::TXmlFault fault;
        const int row = model_->FirstFault(fault);
        if (row >= 0) {
            TrackChanges = false;
            lvTypes_->setCurrentRow(row);
            ShowRow(row);
            TrackChanges = true;
            ValidateShown();
            // Besides the error message, the editor is marked as the invalid control.
            GetUIEditor()->SetInvalidControl(edtTemplate_);
            return false;
        }
    }
    return TTolvexFrameEditor::Save();
}
