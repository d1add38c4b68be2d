/*
 * Builds the supplier profile tab and the three supplier row dialogs. The profile tab is a member
 * form over the kProfile class with the image editor nested below its fields. A row dialog reads
 * its start values from the editing context's parameter list and builds one control per entry of
 * RowControls for its kind, keeping each in controls_ under its key. Save reads the controls back
 * by the keys of supplier_rows::Keys and passes them to supplier_rows::Apply, which writes them
 * into the same list and decides whether the row is refused. For each kind, RowControls and Keys
 * list the same keys, so every key Save asks for has a control.
 */
#include "editors/business/supplier/SupplierFrames.h"
#include "gui/FieldInput.h"

#include "catalog/Catalog.h"
#include "catalog/Singletons.h"
#include "catalog/Tolvex.h"
#include "editors/business/FrameImageMemberTab.h"
#include "editors/framework/FrameClass.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/ui/QtFrameSite.h"
#include "editors/framework/FrameContext.h"
#include "gui/UiText.h"
#include "storage/ObjectFactory.h"
#include "storage/NameValueLines.h"
#include "storage/References.h"
#include "storage/TolvexObject.h"
#include "storage/TolvexObjectContext.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <cstdlib>

using UiText::Q;
using UiText::S;
using supplier_rows::TKind;

namespace {

// The class whose members the profile fields edit; the image editor's parameter text names the
// same class on its own.
constexpr const char* kProfile = "ZUDISupplierProfile";

// Each entry ties a control name and caption to a member of kProfile, with the kind of value it
// holds.
std::vector<TMemberField> ProfileFields()
{
    return {
        MemberField("cbTypeOfActivity", "Type of &activity:", kProfile, "TypeOfActivity", TMemberField::Choice),
        MemberField("cbLegalStatus", "&Legal status:", kProfile, "LegalStatus", TMemberField::Choice),
        MemberField("edtYearOfFoundation", "&Year of foundation:", kProfile, "YearOfFoundation",
                    TMemberField::Integer),
        MemberField("edtTotalNumberOfEmployees", "&Number of employees:", kProfile, "TotalNumberOfEmployees",
                    TMemberField::Integer),
        MemberField("memOtherInfo", "&Other information:", kProfile, "OtherInfo", TMemberField::Memo),
    };
}

// One control of a row dialog. Key is both the name of its value in the parameter list and its key
// in controls_.
struct TRowControl {
    const char* Key;
    const char* Caption;
    enum { Line, Year, Memo, Choice, Product } Kind;
    const char* ChoicesClass = nullptr;  // allowed values of its member "Type"; null: the countries
};

// The controls of each kind, in form order. The Reference case breaks out to the shared return, so
// any other value also gets the reference controls.
std::vector<TRowControl> RowControls(TKind kind)
{
    switch (kind) {
    case TKind::Export:
        return {{"ProductCode", "&Product:", TRowControl::Product},
                {"Year", "&Year:", TRowControl::Year},
                {"Volume", "&Volume:", TRowControl::Line},
                {"Unit", "&Unit:", TRowControl::Line},
                {"CountryCode", "&Country:", TRowControl::Choice},
                {"Note", "&Note:", TRowControl::Memo}};
    case TKind::Certificate:
        return {{"Name", "&Name:", TRowControl::Line},
                {"Year", "&Year:", TRowControl::Year},
                {"Type", "&Type:", TRowControl::Choice, "ZUDISupplierCertificateAward"},
                {"Description", "&Description:", TRowControl::Memo}};
    case TKind::Reference:
        break;
    }
    return {{"Name", "&Name:", TRowControl::Line},
            {"Address", "&Address:", TRowControl::Line},
            {"Type", "&Type:", TRowControl::Choice, "ZUDISupplierReferences"}};
}

}  // namespace

// ---- the profile ---------------------------------------------------------------------------------

TFrameSupplierInfo::TFrameSupplierInfo(TFrameSite& site) : TFrameMemberForm(site, "TFrameSupplierInfo", ProfileFields())
{
}

// The base builds the field controls first. The image editor then goes on the page below them,
// with the profile class and its SupplierImage member named in its parameter text.
void TFrameSupplierInfo::InitControls()
{
    TFrameMemberForm::InitControls();
    // The image dialog is asked for nothing in particular.
    NestEditor(PageBelowFields("pnlSupplierImage"), TFrameImageMemberTab::kEditorName,
               "class=ZUDISupplierProfile&member=SupplierImage&foldername=&savelarge=no&tabcaption=Image"
               "&tabname=Image-SupplierImage&selectcaption=Select Image&deletecaption=Delete");
}

// ---- the row dialogs -----------------------------------------------------------------------------

TSupplierRowDialog::TSupplierRowDialog(TFrameSite& site, const char* objectName, TKind kind) : kind_(kind)
{
    setObjectName(objectName);
    TQtFrameSite::PlaceInto(site, this);
}

QWidget* TSupplierRowDialog::Control(const std::string& key) const
{
    const auto found = controls_.find(key);
    return found == controls_.end() ? nullptr : found->second;
}

void TSupplierRowDialog::InitControls()
{
    Form = new QFormLayout(this);
    Form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    std::vector<std::string> none;
    // Without a parameter list, every control starts with no stored value.
    std::vector<std::string>& params = GetContext()->GetParams() ? *GetContext()->GetParams() : none;
    for (const TRowControl& row : RowControls(kind_)) {
        const QString value = Q(ValueOfName(params, row.Key));
        QWidget* control = nullptr;
        QWidget* field = nullptr;
        switch (row.Kind) {
        case TRowControl::Line:
        case TRowControl::Year: {
            auto* edit = new QLineEdit(value, this);
            if (row.Kind == TRowControl::Year) {
                // Digits only; a year of more or fewer than four is refused with the
                // reason on OK, never cut short as it is typed.
                TFieldInput::Characters(*edit, QRegularExpression("[0-9]*"), tr("digits"));
                // The width of eight zeros leaves a four-digit year room with margin to spare.
                edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance("00000000"));
            }
            control = edit;
            break;
        }
        // The edit is read-only, so the product changes only through PickProduct. The edit and its
        // button share a container, which becomes the form's field, while the edit alone is the
        // keyed control Save reads.
        case TRowControl::Product: {
            auto* edit = new QLineEdit(value, this);
            edit->setReadOnly(true);
            auto* pick = new QPushButton(QStringLiteral("..."), this);
            pick->setObjectName("btnSelectProduct");
            pick->setToolTip(tr("Choose the product"));
            // The width is the text's width plus 24 pixels of padding.
            pick->setMaximumWidth(pick->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
            connect(pick, &QPushButton::clicked, this, [this] { PickProduct(); });
            field = new QWidget(this);
            auto* line = new QHBoxLayout(field);
            line->setContentsMargins(0, 0, 0, 0);
            line->addWidget(edit, 1);
            line->addWidget(pick);
            control = edit;
            break;
        }
        case TRowControl::Memo: {
            auto* memo = new QPlainTextEdit(value, this);
            memo->setTabChangesFocus(true);
            memo->setMinimumHeight(memo->fontMetrics().lineSpacing() * 4);
            control = memo;
            break;
        }
        case TRowControl::Choice: {
            auto* combo = new QComboBox(this);
            // The allowed values are language-neutral.
            const std::vector<std::string> lines = row.ChoicesClass ? MemberListValues(row.ChoicesClass, "Type", "XXX")
                                                                    : RootObject->References().GetCountries();
            // Each choice shows its caption and carries its code as item data, and Save writes
            // that data back.
            for (const TMemberField::TChoice& choice : CodeTextChoices(lines))
                combo->addItem(Q(choice.Caption), Q(choice.Code));
            // findData answers -1 when the stored code is missing or unknown. max(0, -1) then
            // selects the first choice, so an empty value is saved as the first choice's code
            // unless the user changes it.
            combo->setCurrentIndex(std::max(0, combo->findData(value)));
            control = combo;
            break;
        }
        }
        // For example, "edtProductCode"; memos and combos get the same prefix.
        control->setObjectName(QString("edt") + row.Key);
        controls_[row.Key] = control;
        // A product row adds its container (edit and button); every other row adds its control.
        Form->addRow(tr(row.Caption), field ? field : control);
    }
    SetModified();
}

void TSupplierRowDialog::PickProduct()
{
    // The same list carries the allowed item types into the dialog and brings PageId back out of
    // it.
    std::vector<std::string> params = {"AllowItemType=3000", "AllowItemType=4001", "AllowItemType=4002"};
    TItemEditingContext& context = *GetContext();
    if (!context.RunDialog("selectpage", params))
        return;
    // atoi gives 0 for a missing or non-numeric PageId, and the field is then left as it was.
    const int pageId = std::atoi(ValueOfName(params, "PageId").c_str());
    if (pageId == 0)
        return;
    TTolvexObjectContext& objects = RootObject->ObjectContext();
    std::unique_ptr<TTolvexObject> product = RootObject->Catalog().GetObjectFactory().GetObjectTyped(
        pageId, objects.GetClassId("Product"), context.GetConnection(), context.GetCatalogCode());
    // If no Product object is found for that page, the field is left as it was.
    if (!product)
        return;
    const std::string lang = context.GetCurrentLangCode();
    // Only the export kind has a ProductCode row, and that row's control is a QLineEdit. The field
    // stores the caption, so name "Oak table" with code "T-12" becomes "Oak table (T-12)".
    static_cast<QLineEdit*>(Control("ProductCode"))
        ->setText(Q(supplier_rows::ProductCaption(product->GetLangString("Name", lang, 0),
                                                  product->GetLangString("Code", "XXX", 0))));
}

bool TSupplierRowDialog::Save()
{
    // Without a parameter list there is nowhere to write, so the dialog closes as if it had saved.
    std::vector<std::string>* params = GetContext()->GetParams();
    if (!params)
        return true;
    std::vector<std::pair<std::string, std::string>> values;
    for (const std::string& key : supplier_rows::Keys(kind_)) {
        QWidget* control = Control(key);
        std::string text;
        // Line edits are tried first; the Year and Product rows are line edits too. A key with no
        // control is stored as empty text.
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            text = S(edit->text());
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
            text = S(memo->toPlainText());
        else if (auto* combo = qobject_cast<QComboBox*>(control))
            text = S(combo->currentData().toString());
        values.emplace_back(key, text);
    }
    const std::string problem = supplier_rows::Apply(kind_, values, *params);
    if (problem.empty())
        return true;
    // Apply's message is untranslated, so it is translated here. Answering false keeps the dialog
    // open with what was typed.
    ShowFrameError(GetContext()->Translate(problem));
    return false;
}
