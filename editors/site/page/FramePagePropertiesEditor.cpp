/*
 * Builds the widgets of the full page properties tab through the overrides of
 * TPagePropertiesFrameBase, backed by a TFramePagePropertiesEditorModel that CreateModel supplies.
 * AddRows adds three template combo boxes and two publishing check boxes, and LoadRows refreshes
 * them from the model. The combo boxes carry template ids as item data, which is how a selection
 * reaches the model and comes back from it. User edits go into the model right away through the
 * widgets' signals, followed by Changed(), so StoreRows has nothing left to copy.
 */
#include "editors/site/page/FramePagePropertiesEditor.h"

#include "catalog/Tolvex.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/site/page/FramePagePropertiesEditorModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>

namespace {

using TKind = TFramePagePropertiesEditorModel::TTemplateKind;
// Index i ties each kind to its caption and object name in AddRows and to its slot in
// cbTemplates_, so these three arrays must stay in the same order.
constexpr std::array<TKind, 3> kKinds = {TFramePagePropertiesEditorModel::tkMaster, TFramePagePropertiesEditorModel::tkBody,
                                         TFramePagePropertiesEditorModel::tkScript};

}  // namespace

TFramePagePropertiesEditor::TFramePagePropertiesEditor(TFrameSite& site)
    : TPagePropertiesFrameBase(site, "TFramePagePropertiesEditor", tr("&Name - how it will appear on web browser:"))
{
}

std::unique_ptr<TPagePropertiesModel> TFramePagePropertiesEditor::CreateModel(const TModelContext& context)
{
    // The publishing boxes are offered only when a root object exists and reports the advanced
    // mode; without RootObject the model gets false.
    return std::make_unique<TFramePagePropertiesEditorModel>(context, RootObject && RootObject->IsAdvancedMode());
}

TFramePagePropertiesEditorModel& TFramePagePropertiesEditor::Page() const
{
    // The static_cast relies on Model() being the object made by CreateModel above.
    return static_cast<TFramePagePropertiesEditorModel&>(*Model());
}

void TFramePagePropertiesEditor::AddRows(QFormLayout& form)
{
    const char* captions[] = {"&Master Template:", "&Body Template:", "Server-Side &Script Template:"};
    const char* names[] = {"cbMasterTemplate", "cbBodyTemplate", "cbScriptTemplate"};
    for (std::size_t i = 0; i < kKinds.size(); ++i) {
        auto* combo = new QComboBox(this);
        combo->setObjectName(names[i]);
        for (const auto& choice : Page().TemplateChoices(kKinds[i]))
            combo->addItem(QString::fromUtf8(choice.Caption.c_str()), choice.TemplateId);
        cbTemplates_[i] = combo;
        // An empty list means the item type's folder offers no template of this kind. The combo is
        // still kept in cbTemplates_ so that LoadRows can index it, but it is hidden and gets no
        // label, row or signal.
        if (combo->count() == 0) {
            combo->hide();
            continue;
        }
        auto* label = new QLabel(tr(captions[i]), this);
        label->setBuddy(combo);
        form.addRow(label, combo);
        // activated fires only on a user's choice, not on the setCurrentIndex in LoadRows, so
        // loading never marks the page changed.
        connect(combo, &QComboBox::activated, this, [this, i, combo] {
            Page().SelectTemplate(kKinds[i], combo->currentData().toInt());
            Changed();
        });
    }
    chkDontPublishItem_ = new QCheckBox(tr("Don't &publish the page"), this);
    chkDontPublishItem_->setObjectName("chkDontPublishItem");
    chkDontPublishChildren_ = new QCheckBox(tr("Don't publish &children pages of the page"), this);
    chkDontPublishChildren_->setObjectName("chkDontPublishChildren");
    // Hidden boxes are still created, because LoadRows and the toggled slot read both of them
    // unconditionally.
    if (Page().ShowsPublishingBoxes()) {
        form.addRow(QString(), chkDontPublishItem_);
        form.addRow(QString(), chkDontPublishChildren_);
    } else {
        chkDontPublishItem_->hide();
        chkDontPublishChildren_->hide();
    }
    for (QCheckBox* box : {chkDontPublishItem_, chkDontPublishChildren_})
        connect(box, &QCheckBox::toggled, this, [this] {
            // setChecked in LoadRows also emits toggled, and TrackChanges keeps that from reaching
            // the model. Each toggle passes the state of both boxes, so the pair is always stored
            // together.
            if (!TrackChanges)
                return;
            Page().SetDontPublish(chkDontPublishItem_->isChecked(), chkDontPublishChildren_->isChecked());
            Changed();
        });
}

void TFramePagePropertiesEditor::LoadRows()
{
    for (std::size_t i = 0; i < kKinds.size(); ++i) {
        QComboBox* combo = cbTemplates_[i];
        // The list of the item type, then the page's own template when the list lacks it.
        const std::size_t listed = Page().TemplateChoices(kKinds[i]).size();
        // Removes whatever lies past the listed choices, which is the own template appended by an
        // earlier load; with 3 listed and 4 present, the 4th item goes.
        while (combo->count() > static_cast<int>(listed))
            combo->removeItem(combo->count() - 1);
        if (const auto own = Page().OwnTemplate(kKinds[i]))
            combo->addItem(QString::fromUtf8(own->Caption.c_str()), own->TemplateId);
        // findData gives -1 when the id is not among the items, for example a SelectedTemplate of
        // -1, and the combo then shows no selection.
        combo->setCurrentIndex(combo->findData(Page().SelectedTemplate(kKinds[i])));
    }
    chkDontPublishItem_->setChecked(Page().DontPublishItem());
    chkDontPublishChildren_->setChecked(Page().DontPublishChildren());
}

// Left empty because the slots in AddRows write every edit to the model as it happens.
void TFramePagePropertiesEditor::StoreRows() {}

// The full tab renames by the context's item id, whereas the simple tab uses the tree item id.
int TFramePagePropertiesEditor::RenamedItemId() const { return GetContext()->GetItemId(); }
