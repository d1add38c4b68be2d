/*
 * Builds the Basic options tab from Qt widgets and mirrors it onto a TFrameOptionsEditorModel,
 * which holds the values and rules. InitControls creates the model and the controls;
 * LoadFromObjects reloads the model and ShowValues pushes its values into the controls. Each edit
 * or toggle goes through ControlsChanged back into the model, and ShowState then redraws the ticks
 * and enabled fields the model decided. TrackChanges is switched off while code sets controls, so
 * those signals do not mark the item modified. Save checks the image sizes before the base save,
 * and AfterSave lets the model apply a stored password and the new home page.
 */
#include "editors/site/options/FrameOptionsEditor.h"
#include "gui/FieldInput.h"

#include "catalog/Singletons.h"
#include "catalog/Tolvex.h"
#include "common/CommonProcedures.h"
#include "editors/framework/EmailNote.h"
#include "editors/framework/ui/QtFrameSite.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/html/DialogParams.h"
#include "editors/site/options/FrameOptionsEditorModel.h"
#include "editors/framework/ItemWrites.h"
#include "editors/framework/FrameContext.h"
#include "editors/framework/TolvexUIEditor.h"
#include "gui/UiText.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using UiText::Q;
using UiText::S;

using TModel = TFrameOptionsEditorModel;

// Without RootObject this counts as basic mode: only the two basic cart choices are offered and
// the other-cart name stays hidden.
bool AdvancedMode() { return RootObject && RootObject->IsAdvancedMode(); }

// Object names of the cart radio buttons, one per TCart value; a value outside the switch gets an
// empty name.
const char* CartButtonName(TModel::TCart cart)
{
    switch (cart) {
    case TModel::ctNone: return "rbNoCart";
    case TModel::ctPayPal: return "rbPayPal";
    case TModel::ctPayPalBuyItNow: return "rbPayPalBuyItNow";
    case TModel::ctRequestForQuote: return "rbRequestForQuote";
    case TModel::ctCustom: return "rbCustomCart";
    case TModel::ctOther: return "rbOtherCart";
    }
    return "";
}

}  // namespace

TFrameOptionsEditor::TFrameOptionsEditor(TFrameSite& site)
{
    setObjectName("TFrameOptionsEditor");
    TQtFrameSite::PlaceInto(site, this);
}

TFrameOptionsEditor::~TFrameOptionsEditor() = default;

void TFrameOptionsEditor::CreateModel()
{
    // A fresh model on each full load; the user name is empty without RootObject. Its catalog
    // writes then go through the editing context instead of straight to the connection.
    model_ = std::make_unique<TModel>(ModelContextOf(*this), RootObject ? RootObject->GetUserName() : "",
                                      GetContext()->GetUserRole());
    model_->UseWrites(TItemWrites::Through(*GetContext()));
}

void TFrameOptionsEditor::InitControls()
{
    CreateModel();
    // Each line edit reports only textEdited, which Qt emits for typing but not for setText, so
    // filling the boxes from the model never marks the tab modified.
    auto edit = [this](const char* name, int maxLength) {
        auto* line = new QLineEdit(this);
        line->setObjectName(name);
        TFieldInput::Limit(*line, maxLength);
        connect(line, &QLineEdit::textEdited, this, [this] { ControlsChanged(); });
        return line;
    };
    edtMainImageSize_ = edit("edtMainImageSize", 9);
    edtThumbnailImageSize_ = edit("edtThumbnailImageSize", 9);
    edtLogoImageSize_ = edit("edtLogoImageSize", 9);
    edtFullImageSize_ = edit("edtFullImageSize", 9);
    chkOriginalSize_ = new QCheckBox(tr("Store full sized images at &original size"), this);
    chkOriginalSize_->setObjectName("chkOriginalSize");
    chkDefaultSize_ = new QCheckBox(tr("Store full sized image at &default size:"), this);
    chkDefaultSize_->setObjectName("chkDefaultSize");
    // toggled also fires when code ticks a box, which is why ShowValues and ShowState turn
    // TrackChanges off around it.
    for (QCheckBox* box : {chkOriginalSize_, chkDefaultSize_})
        connect(box, &QCheckBox::toggled, this, [this] { ControlsChanged(); });

    auto* images = new QGroupBox(tr("Image Sizes (pixels)"), this);
    auto* imageGrid = new QGridLayout(images);
    auto sizeRow = [&](int row, const QString& caption, QLineEdit* line) {
        auto* label = new QLabel(caption, images);
        label->setBuddy(line);
        imageGrid->addWidget(label, row, 0);
        imageGrid->addWidget(line, row, 1);
    };
    sizeRow(0, tr("&Main image:"), edtMainImageSize_);
    sizeRow(1, tr("&Thumbnail:"), edtThumbnailImageSize_);
    sizeRow(2, tr("&Logo:"), edtLogoImageSize_);
    imageGrid->addWidget(chkOriginalSize_, 3, 0, 1, 2);
    imageGrid->addWidget(chkDefaultSize_, 4, 0);
    imageGrid->addWidget(edtFullImageSize_, 4, 1);
    // The empty third column takes the spare width, keeping the size boxes narrow.
    imageGrid->setColumnStretch(2, 1);

    edtDefaultPage_ = new QLineEdit(this);
    edtDefaultPage_->setObjectName("edtDefaultPage");
    // The page is chosen only through the dialog behind btnSelectPage_, so the box is read-only
    // and the label's shortcut goes to the button.
    edtDefaultPage_->setReadOnly(true);
    btnSelectPage_ = new QToolButton(this);
    btnSelectPage_->setObjectName("btnSelectPage");
    btnSelectPage_->setText("...");
    btnSelectPage_->setToolTip(tr("Choose the home page"));
    connect(btnSelectPage_, &QToolButton::clicked, this, [this] { SelectPage(); });
    auto* pageRow = new QHBoxLayout;
    auto* pageLabel = new QLabel(tr("Default &web page:"), this);
    pageLabel->setBuddy(btnSelectPage_);
    pageRow->addWidget(pageLabel);
    pageRow->addWidget(edtDefaultPage_, 1);
    pageRow->addWidget(btnSelectPage_);

    // Outside the advanced mode only "no cart" and the PayPal cart are offered.
    auto* shopping = new QGroupBox(tr("Shopping Cart"), this);
    auto* cartGrid = new QGridLayout(shopping);
    grpCart_ = new QButtonGroup(this);
    int row = 0;
    // Each radio's group id is its TCart value, which ShowValues and ControlsChanged use to map
    // between model and controls; ctOther comes last in advanced mode, so the other-cart name
    // lands beside its radio in the row before row.
    for (const auto& [caption, cart] : TModel::CartChoices(AdvancedMode())) {
        auto* radio = new QRadioButton(tr(caption.c_str()), shopping);
        radio->setObjectName(CartButtonName(cart));
        grpCart_->addButton(radio, static_cast<int>(cart));
        cartGrid->addWidget(radio, row++, 0);
    }
    edtOtherCart_ = edit("edtOtherCart", 255);
    edtOtherCart_->setParent(shopping);
    edtOtherCart_->setVisible(AdvancedMode());
    if (AdvancedMode())
        cartGrid->addWidget(edtOtherCart_, row - 1, 1);
    // The account row follows the radios, and its note takes the row after.
    edtPayPalAccount_ = edit("edtPayPalAccount", 255);
    edtPayPalAccount_->setParent(shopping);
    auto* payPalLabel = new QLabel(tr("PayPal &account e-mail:"), shopping);
    payPalLabel->setBuddy(edtPayPalAccount_);
    cartGrid->addWidget(payPalLabel, row, 0);
    cartGrid->addWidget(edtPayPalAccount_, row, 1);
    // What the pages do with an account that is no address, said as it is typed or loaded.
    auto* payPalNote = new QLabel(shopping);
    payPalNote->setObjectName("lblPayPalNote");
    payPalNote->setWordWrap(true);
    payPalNote->hide();
    cartGrid->addWidget(payPalNote, row + 1, 0, 1, 2);
    // Unlike textEdited, textChanged also fires on setText, so the note is refreshed when
    // ShowValues loads an account.
    connect(edtPayPalAccount_, &QLineEdit::textChanged, payPalNote, [payPalNote](const QString& text) {
        const std::string said = visitor_notes::PayPalAccount(UiText::S(text));
        payPalNote->setText(UiText::Q(said));
        payPalNote->setVisible(!said.empty());
    });
    cartGrid->setColumnStretch(1, 1);
    // One click toggles two radios, the one unticked and the one ticked; only the ticked one is
    // passed on, so each click updates the model once.
    connect(grpCart_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            ControlsChanged();
    });

    // The caption names the user the model was created for, and the button is disabled when the
    // model allows no change.
    btnChangePassword_ = new QPushButton(Q(model_->PasswordButtonCaption()), this);
    btnChangePassword_->setObjectName("btnChangePassword");
    btnChangePassword_->setEnabled(model_->CanChangePassword());
    connect(btnChangePassword_, &QPushButton::clicked, this, [this] { ChangePassword(); });
    auto* passwordRow = new QHBoxLayout;
    passwordRow->addWidget(btnChangePassword_);
    passwordRow->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(images);
    layout->addLayout(pageRow);
    layout->addWidget(shopping);
    layout->addLayout(passwordRow);
    layout->addStretch();
}

void TFrameOptionsEditor::LoadFromObjects(bool languageSwitch)
{
    // Tracking is off while the model reloads and its values are shown, so loading never marks the
    // tab modified.
    TrackChanges = false;
    // A language switch keeps the values (and a changed password); only the
    // page's name is shown in the new language.
    if (!languageSwitch || !model_) {
        CreateModel();
        model_->Load();
    } else {
        // Only the language of the page name changes; the values, an unsaved password change among
        // them, stay in the model.
        model_->SetLangCode(ModelContextOf(*this).LangCode);
    }
    ShowValues();
    TrackChanges = true;
}

void TFrameOptionsEditor::ShowValues()
{
    // ShowValues runs both during loading (tracking off) and from SelectPage (tracking on), so the
    // earlier state is restored rather than set to true.
    const bool tracking = TrackChanges;
    TrackChanges = false;
    const TModel::TValues& values = model_->Values();
    edtMainImageSize_->setText(Q(values.MainImageSize));
    edtThumbnailImageSize_->setText(Q(values.ThumbnailImageSize));
    edtLogoImageSize_->setText(Q(values.LogoImageSize));
    edtFullImageSize_->setText(Q(values.FullImageSize));
    edtDefaultPage_->setText(Q(model_->DefaultPageName()));
    // A cart that has no radio in this mode, such as a custom cart outside advanced mode, finds no
    // button and no radio is changed.
    if (QAbstractButton* radio = grpCart_->button(static_cast<int>(values.Cart)))
        radio->setChecked(true);
    edtOtherCart_->setText(Q(values.OtherCartName));
    edtPayPalAccount_->setText(Q(values.PayPalAccount));
    TrackChanges = tracking;
    ShowState();
}

void TFrameOptionsEditor::ShowState()
{
    // Saved and restored because ShowState also runs from ControlsChanged with tracking on;
    // ticking the boxes would otherwise re-enter ControlsChanged.
    const bool tracking = TrackChanges;
    TrackChanges = false;
    chkOriginalSize_->setChecked(model_->Values().StoreOriginalSize);
    chkDefaultSize_->setChecked(model_->Values().StoreDefaultSize);
    edtFullImageSize_->setEnabled(model_->IsFullSizeEnabled());
    edtOtherCart_->setEnabled(model_->IsOtherCartNameEnabled());
    edtPayPalAccount_->setEnabled(model_->IsPayPalAccountEnabled());
    TrackChanges = tracking;
}

void TFrameOptionsEditor::ControlsChanged()
{
    // Ignored while code fills the controls, and before a model exists.
    if (!TrackChanges || !model_)
        return;
    // Starts from the model's values so fields without a control, such as DefaultPageId, keep
    // theirs.
    TModel::TValues values = model_->Values();
    values.MainImageSize = S(edtMainImageSize_->text());
    values.ThumbnailImageSize = S(edtThumbnailImageSize_->text());
    values.LogoImageSize = S(edtLogoImageSize_->text());
    values.FullImageSize = S(edtFullImageSize_->text());
    values.StoreOriginalSize = chkOriginalSize_->isChecked();
    values.StoreDefaultSize = chkDefaultSize_->isChecked();
    // A cart that is not offered in this mode stays as it was.
    if (grpCart_->checkedId() >= 0)
        values.Cart = static_cast<TModel::TCart>(grpCart_->checkedId());
    values.OtherCartName = S(edtOtherCart_->text());
    values.PayPalAccount = S(edtPayPalAccount_->text());
    model_->SetValues(values);
    // The model unticks the other full-size box; the controls follow.
    ShowState();
    SetModified();
}

void TFrameOptionsEditor::StoreToObjects(bool /*languageSwitch*/)
{
    // Writes happen only after a change; the model's Store also returns early when nothing
    // changed.
    if (model_ && model_->IsModified())
        model_->Store();
}

bool TFrameOptionsEditor::Save()
{
    if (model_ && model_->IsModified()) {
        TModel::TSizeBox box = TModel::TSizeBox::None;
        // Only a modified model is checked, as an unchanged one writes nothing; Validate names the
        // first bad box in Main, Thumbnail, Logo, Full order.
        if (const std::string error = model_->Validate(&box); !error.empty()) {
            ShowFrameError(error);
            // Indexed by the TSizeBox value, so the array must follow that enum's order with None
            // at 0, where no box is focused.
            QLineEdit* const edits[] = {nullptr, edtMainImageSize_, edtThumbnailImageSize_, edtLogoImageSize_,
                                        edtFullImageSize_};
            GetUIEditor()->SetInvalidControl(edits[static_cast<int>(box)]);
            return false;
        }
    }
    return TTolvexFrameEditor::Save();
}

void TFrameOptionsEditor::AfterSave()
{
    // Runs once the save is committed; the model then updates the session credentials and the
    // cached home page.
    if (model_)
        model_->AfterSave();
}

void TFrameOptionsEditor::SelectPage()
{
    std::vector<std::string> params;
    // A cancelled dialog, or a PageId of 0, leaves the default page as it was.
    if (!GetContext()->RunDialog("SelectPage", params))
        return;
    const int pageId = static_cast<int>(TDialogParams(params).Number("PageId"));
    if (pageId == 0)
        return;
    model_->SelectDefaultPage(pageId);
    // ShowValues refreshes the page name; SetModified is needed because the read-only box emits no
    // edit signal.
    ShowValues();
    SetModified();
}

void TFrameOptionsEditor::ChangePassword()
{
    std::string password;
    // The dialog fills password; cancelling it changes nothing.
    if (!CommonProcedures->Gui().ChangePassword(password))
        return;
    std::string information;
    // The model refuses a password that is too short, returning the message; otherwise it keeps
    // the password until Store and AfterSave, and information carries any further notice for the
    // user.
    const std::string error = model_->ChangePassword(password, information);
    if (!error.empty()) {
        ShowFrameError(error);
        return;
    }
    SetModified();
    if (!information.empty())
        CommonProcedures->Gui().ShowInformation(information, false);
}
