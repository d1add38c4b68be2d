/*
 * A modal dialog that edits one language-string member of a stored object in every catalog
 * language. Fill builds one line edit per language, and the current language's row is seeded with
 * the caller's text. Ok runs WriteValues, which writes every row into the object through
 * SetLangString. The static Edit then reads the current language's row back into the caller's
 * value. Fill creates the dialog's layout, so it must run once, before exec.
 */
#include "editors/framework/ui/frmEditValueAllLanguages.h"

#include "catalog/CatalogData.h"
#include "catalog/Singletons.h"
#include "catalog/Tolvex.h"
#include "common/Translation.h"
#include "editors/framework/ItemEditingContext.h"
#include "gui/UiText.h"
#include "storage/AbstractCObject.h"
#include "storage/ObjectCollection.h"
#include "storage/References.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using UiText::Q;

TfrmEditValueAllLanguages::TfrmEditValueAllLanguages(TItemEditingContext& context, QWidget* owner)
    : QDialog(owner), context_(context)
{
    setObjectName("frmEditValueAllLanguages");
    setWindowTitle(Q(context.Translate("Value for all languages")));
    // Wide enough for a page name or a title to be read whole as it is typed.
    setMinimumWidth(440);
}

void TfrmEditValueAllLanguages::Fill(int itemId, const std::string& classXmlTag, const std::string& memberXmlTag,
                                     const std::string& currentValue)
{
    itemId_ = itemId;
    classXmlTag_ = classXmlTag;
    memberXmlTag_ = memberXmlTag;
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    // When the object or the catalog data is missing, no rows are made and the dialog shows only
    // its buttons.
    TAbstractCObject* object = context_.GetObjectCollection().GetObject(itemId, classXmlTag);
    TCatalogData* data = context_.Data();
    const std::string current = context_.GetCurrentLangCode();
    if (object && data) {
        int index = 0;
        for (const std::string& code : data->GetLanguages()) {
            auto* edit = new QLineEdit(this);
            // Edits are named by their position in the language list: fvl0, fvl1, and so on.
            edit->setObjectName(QString("fvl%1").arg(index++));
            // The current language shows the caller's unsaved text; the other languages show the
            // stored text.
            edit->setText(Q(code == current ? currentValue : object->GetLangString(memberXmlTag, code, 0)));
            const std::string name = context_.GetReferences().GetLanguageName(code);
            // The label falls back to the code when the references give no name.
            form->addRow(Q(name.empty() ? code : name), edit);
            rows_.emplace_back(code, edit);
        }
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    // Pairs each standard button with its object name and its untranslated caption.
    const std::pair<QDialogButtonBox::StandardButton, std::pair<const char*, const char*>> names[] = {
        {QDialogButtonBox::Ok, {"btnAllLanguagesOk", "Ok"}},
        {QDialogButtonBox::Cancel, {"btnAllLanguagesCancel", "Cancel"}},
        {QDialogButtonBox::Help, {"btnAllLanguagesHelp", "Help"}}};
    for (const auto& [which, name] : names) {
        QPushButton* button = buttons->button(which);
        button->setObjectName(name.first);
        // The program's own captions, in the interface language, as in the editor window.
        button->setText(Q(context_.Translate(name.second)));
    }
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        std::string value;
        // The text written out here is discarded; the static Edit reads the row instead. If
        // WriteValues fails, the dialog stays open.
        if (WriteValues(value))
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, [this] { context_.ShowHelp(); });
    // Typing starts in the first language's row.
    if (!rows_.empty())
        rows_.front().second->setFocus();
}

bool TfrmEditValueAllLanguages::WriteValues(std::string& currentValue)
{
    // The object is looked up again at Ok; when it is no longer found, nothing is written and
    // false keeps the dialog open.
    TAbstractCObject* object = context_.GetObjectCollection().GetObject(itemId_, classXmlTag_);
    if (!object)
        return false;
    const std::string current = context_.GetCurrentLangCode();
    for (const auto& [code, edit] : rows_) {
        const std::string text = edit->text().toUtf8().toStdString();
        object->SetLangString(memberXmlTag_, code, text, 0);
        // If no row has the current code, currentValue is left as it was.
        if (code == current)
            currentValue = text;
    }
    return true;
}

QLineEdit* TfrmEditValueAllLanguages::Edit(const std::string& langCode) const
{
    // Returns the first row with that code, or null.
    for (const auto& [code, edit] : rows_)
        if (code == langCode)
            return edit;
    return nullptr;
}

bool TfrmEditValueAllLanguages::Edit(TItemEditingContext& context, QWidget* owner, int itemId,
                                     const std::string& classXmlTag, const std::string& memberXmlTag,
                                     std::string& value)
{
    TfrmEditValueAllLanguages dialog(context, owner);
    dialog.Fill(itemId, classXmlTag, memberXmlTag, value);
    // Cancel, Escape or closing the window all return false and leave value untouched.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // If the current language has no row, true is still returned and value keeps what was passed
    // in.
    if (QLineEdit* edit = dialog.Edit(context.GetCurrentLangCode()))
        value = edit->text().toUtf8().toStdString();
    return true;
}
