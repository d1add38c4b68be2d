/*
 * Builds and runs the form of a company frame. InitControls creates a model only to learn whether
 * the record is read-only and which fields become lists, then makes one control per field in field
 * order, keeps them in controls_ and lets a subclass add rows. LoadFromObjects creates a fresh
 * model, loads it and copies each member into its control. StoreToObjects copies the controls back
 * and has the model store. Edits reach the modified state only through Changed.
 */
#include "editors/site/company/CompanyFrameBase.h"

#include "editors/framework/EmailNote.h"
#include "editors/framework/ui/QtFrameSite.h"
#include "editors/framework/TolvexUIEditor.h"
#include "editors/site/company/CompanyInfoModel.h"
#include "editors/framework/FrameContext.h"
#include "gui/UiText.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using UiText::Q;
using UiText::S;

// One form row: the field and one non-null control pointer, picked by the field's kind after any
// city or state field has been turned into a line; the widgets have the frame as their Qt parent.
struct TCompanyFrameBase::TControl {
    TField Field;
    QLineEdit* Line = nullptr;
    QPlainTextEdit* Memo = nullptr;
    QComboBox* Combo = nullptr;
};

TCompanyFrameBase::TCompanyFrameBase(TFrameSite& site, const char* objectName, std::vector<TField> fields)
    : fields_(std::move(fields))
{
    setObjectName(objectName);
    TQtFrameSite::PlaceInto(site, this);
}

TCompanyFrameBase::~TCompanyFrameBase() = default;

void TCompanyFrameBase::InitControls()
{
    // This model only answers layout questions; LoadFromObjects replaces it before any value is
    // read.
    model_ = CreateModel(ModelContextOf(*this));
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    auto* layout = new QVBoxLayout(this);
    if (model_->IsMemberCatalog()) {
        // Where the member's record comes from, and how it changes.
        auto* note = new QLabel(tr("The member's own company details, read from its catalog on the hosting "
                                   "service. They are changed there; \"Refresh catalog information from host "
                                   "database\" on the \"CoC Member Info\" tab reads them again."),
                                this);
        note->setObjectName("lblReadOnlyNote");
        note->setWordWrap(true);
        layout->addWidget(note);
    } else if (const QString text = RecordNote(); !text.isEmpty()) {
        auto* note = new QLabel(text, this);
        note->setObjectName("lblRecordNote");
        note->setWordWrap(true);
        layout->addWidget(note);
    }
    QWidget* previous = nullptr;
    for (const TField& field : fields_) {
        TControl control{field};
        QWidget* widget = nullptr;
        TFieldKind kind = field.Kind;
        // A city or state field becomes a list only when the model says the catalog chooses from
        // one; otherwise it stays a line, and Fill and Read handle it through its Line pointer.
        if (kind == fkCity && !model_->UsesCityList())
            kind = fkLine;
        if (kind == fkState && !model_->UsesStateList())
            kind = fkLine;
        if (kind == fkLine || kind == fkEmail) {
            control.Line = new QLineEdit(this);
            control.Line->setReadOnly(model_->IsReadOnly());
            connect(control.Line, &QLineEdit::textChanged, this, [this] { Changed(); });
            widget = control.Line;
        } else if (kind == fkMemo) {
            control.Memo = new QPlainTextEdit(this);
            control.Memo->setReadOnly(model_->IsReadOnly());
            control.Memo->setTabChangesFocus(true);
            connect(control.Memo, &QPlainTextEdit::textChanged, this, [this] { Changed(); });
            widget = control.Memo;
        } else {
            control.Combo = new QComboBox(this);
            // Only country, city and state reach here, so the state list is the fallback. Each
            // entry keeps its caption as text and its code as item data, which Fill and Read match
            // on.
            const std::vector<TCompanyInfoModel::TChoice> choices =
                kind == fkCountry ? TCompanyInfoModel::Countries()
                : kind == fkCity  ? TCompanyInfoModel::CityChoices()
                                  : TCompanyInfoModel::StateChoices();
            for (const TCompanyInfoModel::TChoice& choice : choices)
                control.Combo->addItem(Q(choice.Caption), Q(choice.Code));
            control.Combo->setEnabled(!model_->IsReadOnly());
            connect(control.Combo, &QComboBox::currentIndexChanged, this, [this] { Changed(); });
            widget = control.Combo;
        }
        // Names are "edt" plus the member, e.g. edtCompanyName, which a subclass can look up with
        // findChild.
        widget->setObjectName(Q("edt" + field.Member));
        if (model_->IsReadOnly())
            ShowReadOnly(*widget);
        auto* label = new QLabel(tr(field.Caption.c_str()) + ":", this);
        label->setBuddy(widget);
        form->addRow(label, widget);
        if (kind == fkEmail) {
            // What the site shows for a text that is no address, said as it is typed or loaded.
            auto* note = new QLabel(this);
            note->setObjectName("lblEmailNote");
            note->setWordWrap(true);
            note->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
            note->hide();
            form->addRow(QString(), note);
            // An empty result hides the note; this is not routed through Changed, so it also
            // follows text that Fill sets.
            connect(control.Line, &QLineEdit::textChanged, note, [note](const QString& text) {
                const std::string said = visitor_notes::Email(S(text));
                note->setText(Q(said));
                note->setVisible(!said.empty());
            });
        }
        // Tab then moves through the fields in the order of fields_.
        if (previous)
            setTabOrder(previous, widget);
        previous = widget;
        controls_.push_back(control);
    }
    AddExtraRows(*form);
    layout->addLayout(form);
    layout->addStretch();
}

void TCompanyFrameBase::ShowReadOnly(QWidget& widget)
{
    // A box that cannot be typed into does not look like one that can: the
    // window's colour instead of the white of an edit, and no stop for Tab
    // (a click still selects its text to copy).
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    widget.setPalette(palette);
    widget.setFocusPolicy(Qt::ClickFocus);
}

void TCompanyFrameBase::Fill(TControl& control)
{
    const std::string& member = control.Field.Member;
    if (control.Line)
        control.Line->setText(Q(model_->Value(member)));
    else if (control.Memo)
        control.Memo->setPlainText(Q(model_->Value(member)));
    else {
        // A city list selects by the model's city code, other lists by the member's value used as
        // a code. An unknown code makes findData return -1, which leaves no selection.
        const std::string code = control.Field.Kind == fkCity ? model_->CityCode() : model_->Value(member);
        control.Combo->setCurrentIndex(control.Combo->findData(Q(code)));
    }
}

void TCompanyFrameBase::Read(const TControl& control)
{
    const std::string& member = control.Field.Member;
    // A city field turned into a line is stored as text, while a city list goes through
    // SetCityCode, which stores the chosen caption as the city.
    if (control.Line)
        model_->SetValue(member, S(control.Line->text()));
    else if (control.Memo)
        model_->SetValue(member, S(control.Memo->toPlainText()));
    else if (control.Field.Kind == fkCity)
        model_->SetCityCode(S(control.Combo->currentData().toString()));
    else
        model_->SetValue(member, S(control.Combo->currentData().toString()));
}

void TCompanyFrameBase::LoadFromObjects(bool /*languageSwitch*/)
{
    // Tracking is off while the controls are filled, so the change signals that Fill raises do not
    // mark the frame modified.
    TrackChanges = false;
    model_ = CreateModel(ModelContextOf(*this));
    model_->Load();
    for (TControl& control : controls_)
        Fill(control);
    LoadExtra();
    TrackChanges = true;
    // A model that set defaults while loading asks for them to be saved.
    if (model_->IsModified())
        SetModified();
}

void TCompanyFrameBase::StoreToObjects(bool /*languageSwitch*/)
{
    // Nothing is written unless an edit or a loaded default marked the frame modified.
    if (!model_ || !IsModified())
        return;
    for (const TControl& control : controls_)
        Read(control);
    model_->Store();
}

void TCompanyFrameBase::Changed()
{
    if (TrackChanges)
        SetModified();
}
