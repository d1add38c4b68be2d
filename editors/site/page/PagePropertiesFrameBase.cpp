/*
 * Builds the controls shared by the page properties tabs and keeps them in step with a
 * TPagePropertiesModel that holds the values; subclasses supply the model through CreateModel and
 * add their own rows. InitControls must run first, since it creates the model and every widget the
 * other methods use. Each LoadFromObjects replaces the model with a fresh one, dropping unsaved
 * edits except pending visibility on a language switch. StoreToObjects, Save and AfterSave pass
 * the work to that model. TrackChanges is off while controls are filled, so the visibility box's
 * toggled signal does not mark the frame modified.
 */
#include "editors/site/page/PagePropertiesFrameBase.h"
#include "gui/FieldInput.h"

#include "common/MemberTypes.h"
#include "editors/framework/EditorParams.h"
#include "editors/framework/ui/QtFrameSite.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/TolvexUIEditor.h"
#include "editors/site/page/PagePropertiesModel.h"
#include "editors/framework/ItemWrites.h"
#include "editors/framework/FrameContext.h"
#include "gui/TranslateControl.h"
#include "gui/UiText.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

using UiText::Q;
using UiText::S;

TPagePropertiesFrameBase::TPagePropertiesFrameBase(TFrameSite& site, const char* objectName, const QString& nameCaption)
    : nameCaption_(nameCaption)
{
    setObjectName(objectName);
    TQtFrameSite::PlaceInto(site, this);
}

TPagePropertiesFrameBase::~TPagePropertiesFrameBase() = default;

// The model's visibility write is redirected from its default direct writes to
// TItemWrites::Through the frame's context.
std::unique_ptr<TPagePropertiesModel> TPagePropertiesFrameBase::NewModel()
{
    std::unique_ptr<TPagePropertiesModel> model = CreateModel(ModelContextOf(*this));
    model->UseWrites(TItemWrites::Through(*GetContext()));
    return model;
}

void TPagePropertiesFrameBase::InitControls()
{
    // The model is made before the widgets because ShowsVisibleBox decides whether the Visible
    // Page box appears at all.
    model_ = NewModel();
    edtName_ = new QLineEdit(this);
    edtName_->setObjectName("edtName");
    TFieldInput::Limit(*edtName_, kMaxShortTextLength);
    // NameEdit refers to the same widget as edtName_.
    NameEdit = edtName_;
    btnNameAllLanguages_ = new QToolButton(this);
    btnNameAllLanguages_->setObjectName("btnNameAllLanguages");
    btnNameAllLanguages_->setText("...");
    btnNameAllLanguages_->setToolTip(tr("Edit the name in all languages"));
    edtAltFileName_ = new QLineEdit(this);
    edtAltFileName_->setObjectName("edtAltFileName");
    lblPageUrl_ = new QLabel(this);
    lblPageUrl_->setObjectName("lblPageUrl");
    lblPageUrl_->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // Rich text, so the address can be a link; ShowUrl escapes everything it puts in.
    lblPageUrl_->setTextFormat(Qt::RichText);
    lblPageUrl_->setWordWrap(true);
    chkVisible_ = new QCheckBox(tr("&Visible Page"), this);
    chkVisible_->setObjectName("chkVisible");
    chkVisible_->setVisible(model_->ShowsVisibleBox());

    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    // The form makes each field its caption's buddy.
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(edtName_);
    nameRow->addWidget(btnNameAllLanguages_);
    lblName_ = new QLabel(nameCaption_, this);
    lblName_->setObjectName("lblName");
    lblName_->setBuddy(edtName_);
    form->addRow(lblName_, nameRow);
    lblAltFileName_ = new QLabel(tr("&Alternative Page File Name:"), this);
    lblAltFileName_->setObjectName("lblAltFileName");
    lblAltFileName_->setBuddy(edtAltFileName_);
    form->addRow(lblAltFileName_, edtAltFileName_);
    form->addRow(tr("Page URL:"), lblPageUrl_);
    // An empty label keeps the checkbox in the field column.
    form->addRow(QString(), chkVisible_);
    // Subclass rows go after the common ones and before the stretch, so they sit directly below.
    AddRows(*form);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch();
    setTabOrder(edtName_, btnNameAllLanguages_);
    setTabOrder(btnNameAllLanguages_, edtAltFileName_);
    setTabOrder(edtAltFileName_, chkVisible_);

    // textEdited fires only on user edits, not on setText. The name goes into the objects at once,
    // so the caption follows the typing.
    connect(edtName_, &QLineEdit::textEdited, this, [this](const QString& text) {
        model_->SetName(S(text));
        ShowNameInCaption();
        Changed();
    });
    connect(btnNameAllLanguages_, &QToolButton::clicked, this, [this] { EditNameInAllLanguages(); });
    connect(lblPageUrl_, &QLabel::linkActivated, this, [this] { OpenPageUrl(); });
    connect(edtAltFileName_, &QLineEdit::textEdited, this, [this](const QString& text) {
        model_->SetAltFileName(S(text));
        // The model keeps only what a file name may hold; the edit shows it.
        if (Q(model_->AltFileName()) != text) {
            const int cursor = edtAltFileName_->cursorPosition();
            edtAltFileName_->setText(Q(model_->AltFileName()));
            edtAltFileName_->setCursorPosition(std::min<int>(cursor, edtAltFileName_->text().size()));
        }
        Changed();
    });
    connect(chkVisible_, &QCheckBox::toggled, this, [this](bool visible) {
        // toggled also fires when LoadFromObjects sets the box; with tracking off, that is not
        // taken as a user change.
        if (!TrackChanges)
            return;
        model_->SetVisible(visible);
        Changed();
    });
}

void TPagePropertiesFrameBase::LoadFromObjects(bool languageSwitch)
{
    TrackChanges = false;
    // The old model is kept only to carry over an unsaved visibility change on a language switch;
    // its other pending edits are dropped with it.
    std::unique_ptr<TPagePropertiesModel> earlier = std::move(model_);
    model_ = NewModel();
    model_->Load();
    if (languageSwitch && earlier)
        model_->KeepPendingVisibility(*earlier);
    // Without the page's objects, the edits are cleared instead of bound.
    if (TAbstractCObject* names = model_->Names()) {
        // The values in the content language, with the captions and hints of the members.
        SetupMemberControls(*names, "ItemName", model_->LangCode(), edtName_, lblName_);
        SetupMemberControls(*names, "AltFileName", model_->LangCode(), edtAltFileName_, lblAltFileName_);
    } else {
        edtName_->clear();
        edtAltFileName_->clear();
    }
    chkVisible_->setChecked(model_->IsVisible());
    ShowUrl();
    LoadRows();
    // Tracking resumes only once every control holds the loaded values.
    TrackChanges = true;
}

void TPagePropertiesFrameBase::ShowUrl()
{
    // A page's address is the one it has on the hosting service: without a
    // hosting service there is none to build, and nothing to follow.
    if (model_->PageUrl().empty()) {
        // Escaped because the label renders rich text.
        lblPageUrl_->setText(tr("No address: a page's address is the one it has on the hosting service, and this "
                                "installation names no hosting service (\"Host=\" under [PublishOnTolvex] in "
                                "tolvex.ini).")
                                 .toHtmlEscaped());
        return;
    }
    // The href is a fixed placeholder; the linkActivated handler ignores it and OpenPageUrl takes
    // the address from the model.
    lblPageUrl_->setText(QString("<a href=\"page\">%1</a>").arg(Q(model_->PageUrl()).toHtmlEscaped()));
}

void TPagePropertiesFrameBase::OpenPageUrl()
{
    // An address without '/' counts as unpublished, and the error is shown instead of opening a
    // browser.
    const std::string error = model_->PageUrlError();
    if (!error.empty()) {
        ShowFrameError(error);
        return;
    }
    QDesktopServices::openUrl(QUrl(Q(model_->PageUrl())));
}

void TPagePropertiesFrameBase::EditNameInAllLanguages()
{
    // The dialog shows the name as typed here for the editing language and
    // writes every language into the names object; the edit then shows the
    // editing language's text.
    std::string name = S(edtName_->text());
    // The call fills name in place; if it returns false, the tab is left as it was.
    if (!GetContext()->EditValueInAllLanguages(GetContext()->GetItemId(), "CommonNames", name, "ItemName"))
        return;
    edtName_->setText(Q(name));
    model_->SetName(name);
    ShowNameInCaption();
    // Marks the frame modified directly, regardless of TrackChanges.
    SetModified();
}

void TPagePropertiesFrameBase::StoreToObjects(bool /*languageSwitch*/)
{
    // Nothing is written unless the frame was modified.
    if (!model_ || !IsModified())
        return;
    StoreRows();
    std::string newName;
    model_->Store(&newName);
    if (!newName.empty()) {
        if (std::vector<std::string>* params = GetContext()->GetParams()) {
            // The new name and RenamedItemId go into the editor params, which subclasses may point
            // at the tree place rather than the opened item.
            editor_params::SetValue(*params, "NameChanged", newName);
            editor_params::SetValue(*params, "NameChangedItemId", std::to_string(RenamedItemId()));
        }
    }
    // Store rebuilds the address from the stored alternative name, so the label is refreshed.
    ShowUrl();
}

bool TPagePropertiesFrameBase::Save()
{
    // A new page is checked even untouched: it may have come without a name.
    if (model_ && (IsModified() || GetContext()->IsNewItem())) {
        TPagePropertiesModel::TInvalid invalid = TPagePropertiesModel::ivNone;
        const std::string error = model_->Validate(&invalid);
        if (!error.empty()) {
            ShowFrameError(error);
            // Only the control the model names is marked invalid; with ivNone the error shows and
            // no control is marked.
            if (invalid == TPagePropertiesModel::ivName)
                GetUIEditor()->SetInvalidControl(edtName_);
            else if (invalid == TPagePropertiesModel::ivAltFileName)
                GetUIEditor()->SetInvalidControl(edtAltFileName_);
            return false;
        }
    }
    // The base save runs only after validation passes or is skipped.
    return TTolvexFrameEditor::Save();
}

void TPagePropertiesFrameBase::AfterSave()
{
    // Lets the model stop re-queuing its visibility write now that the save was committed.
    if (model_)
        model_->Saved();
}

void TPagePropertiesFrameBase::SetNameEditText(const std::string& name)
{
    // The previous tracking state is restored rather than set to true, so a call made during
    // loading does not turn tracking on early.
    const bool tracking = TrackChanges;
    TrackChanges = false;
    edtName_->setText(Q(name));
    if (model_) {
        // NameChanged ignores other item ids, so a rename of another item only changes the edit's
        // text.
        model_->NameChanged(GetContext()->GetItemId(), name);
        model_->ApplyNameToObjects();
    }
    TrackChanges = tracking;
}

void TPagePropertiesFrameBase::ShowNameInCaption()
{
    // The name goes into the objects before the caption refresh so that the caption reads the new
    // name.
    model_->ApplyNameToObjects();
    RefreshEditorCaption();
}

void TPagePropertiesFrameBase::Changed()
{
    if (TrackChanges)
        SetModified();
}
