/*
 * Builds the widgets of the simple Meta Tags tab: keywords with the parent-keywords choice, a
 * description, a refresh delay and a refresh URL, plus an optional "Use parent's properties" box,
 * all backed by TFrameSimplePageMetaTagsModel. LoadFromObjects makes a fresh model, loads it and
 * fills the widgets while TrackChanges is off. After that, every edit rebuilds the whole value set
 * from the widgets and hands it to the model. StoreToObjects lets the model write only when the
 * frame is marked modified, and a checked parent box disables the value widgets.
 */
#include "editors/site/page/FrameSimplePageMetaTags.h"
#include "gui/FieldInput.h"

#include "editors/framework/ui/QtFrameSite.h"
#include "editors/site/page/FrameSimplePageMetaTagsModel.h"
#include "editors/framework/FrameContext.h"
#include "gui/UiText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using UiText::Q;
using UiText::S;
using UiText::Tr;

TFrameSimplePageMetaTags::TFrameSimplePageMetaTags(TFrameSite& site)
{
    setObjectName("TFrameSimplePageMetaTags");
    TQtFrameSite::PlaceInto(site, this);
}

TFrameSimplePageMetaTags::~TFrameSimplePageMetaTags() = default;

void TFrameSimplePageMetaTags::InitControls()
{
    // The model is created here so that ShowsParentBox is known while the widgets are built;
    // LoadFromObjects replaces it with a fresh one.
    model_ = std::make_unique<TFrameSimplePageMetaTagsModel>(ModelContextOf(*this));
    chkUseParent_ = new QCheckBox(Tr("Use parent's properties"), this);
    chkUseParent_->setObjectName("chkUseParent");
    // The box is always added to the form but stays hidden when the parent rule does not apply.
    chkUseParent_->setVisible(model_->ShowsParentBox());
    memKeywords_ = new QPlainTextEdit(this);
    memKeywords_->setObjectName("memKeywords");
    // Tab moves the focus on instead of inserting a tab character.
    memKeywords_->setTabChangesFocus(true);
    cbParentKeywords_ = new QComboBox(this);
    cbParentKeywords_->setObjectName("cbParentKeywords");
    cbParentKeywords_->addItems({Tr("Include parent's keywords"), Tr("Do not include parent's keywords")});
    memDescription_ = new QPlainTextEdit(this);
    memDescription_->setObjectName("memDescription");
    memDescription_->setTabChangesFocus(true);
    edtRefresh_ = new QLineEdit(this);
    edtRefresh_->setObjectName("edtRefresh");
    // Up to seven digits are accepted, and an empty field is allowed.
    TFieldInput::Characters(*edtRefresh_, QRegularExpression("[0-9]{0,7}"), Tr("a whole number of seconds"));
    edtRefreshUrl_ = new QLineEdit(this);
    edtRefreshUrl_->setObjectName("edtRefreshUrl");

    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setRowWrapPolicy(QFormLayout::WrapLongRows);
    // The label's buddy is always the field itself, even when the row holds a layout around it, as
    // the keywords row does with its combo underneath.
    auto row = [&](const char* caption, QWidget* field, QLayout* fields = nullptr) {
        auto* label = new QLabel(Tr(caption) + ":", this);
        label->setBuddy(field);
        if (fields)
            form->addRow(label, fields);
        else
            form->addRow(label, field);
    };
    form->addRow(QString(), chkUseParent_);
    auto* keywords = new QVBoxLayout;
    keywords->addWidget(memKeywords_);
    keywords->addWidget(cbParentKeywords_);
    row("Keywords (separated by commas)", memKeywords_, keywords);
    row("Description (Used only by search engines)", memDescription_);
    row("Refresh after, seconds", edtRefresh_);
    row("Refresh URL", edtRefreshUrl_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch();

    // The model is updated before EnableValues, because EnableValues reads UsesParent from the
    // model.
    connect(chkUseParent_, &QCheckBox::toggled, this, [this](bool checked) {
        if (!TrackChanges)
            return;
        model_->SetUseParent(checked);
        EnableValues();
        SetModified();
    });
    connect(memKeywords_, &QPlainTextEdit::textChanged, this, [this] { ValuesEdited(); });
    // currentIndexChanged and textChanged also fire on the setters in LoadFromObjects, which is
    // why ValuesEdited checks TrackChanges. textEdited fires for user typing only.
    connect(cbParentKeywords_, &QComboBox::currentIndexChanged, this, [this] { ValuesEdited(); });
    connect(memDescription_, &QPlainTextEdit::textChanged, this, [this] { ValuesEdited(); });
    connect(edtRefresh_, &QLineEdit::textEdited, this, [this] { ValuesEdited(); });
    connect(edtRefreshUrl_, &QLineEdit::textEdited, this, [this] { ValuesEdited(); });
}

void TFrameSimplePageMetaTags::ValuesEdited()
{
    if (!TrackChanges)
        return;
    TFrameSimplePageMetaTagsModel::TValues values;
    values.MetaKeywords = S(memKeywords_->toPlainText());
    // currentIndex is -1 only for an empty combo and is clamped to 0, so the stored text is "0" or
    // "1".
    values.UseParentKeywords = std::to_string(std::max(0, cbParentKeywords_->currentIndex()));
    values.MetaDescription = S(memDescription_->toPlainText());
    values.Refresh = S(edtRefresh_->text());
    values.RefreshURL = S(edtRefreshUrl_->text());
    // The whole value set is replaced at once, not only the field that changed.
    model_->SetValues(values);
    SetModified();
}

void TFrameSimplePageMetaTags::EnableValues()
{
    // The value widgets are editable only while the page keeps its own values.
    const bool own = !model_->UsesParent();
    for (QWidget* control : std::initializer_list<QWidget*>{memKeywords_, cbParentKeywords_, memDescription_,
                                                            edtRefresh_, edtRefreshUrl_})
        control->setEnabled(own);
}

void TFrameSimplePageMetaTags::LoadFromObjects(bool /*languageSwitch*/)
{
    // Keeps the signals fired by the setters below from counting as edits.
    TrackChanges = false;
    // A fresh model per load drops any unsaved values and the model's modified flag.
    model_ = std::make_unique<TFrameSimplePageMetaTagsModel>(ModelContextOf(*this));
    model_->Load();
    const TFrameSimplePageMetaTagsModel::TValues& values = model_->Values();
    chkUseParent_->setChecked(model_->UsesParent());
    memKeywords_->setPlainText(Q(values.MetaKeywords));
    // Only "1" selects "Do not include"; any other text, including an empty one, shows "Include".
    cbParentKeywords_->setCurrentIndex(values.UseParentKeywords == "1" ? 1 : 0);
    memDescription_->setPlainText(Q(values.MetaDescription));
    edtRefresh_->setText(Q(values.Refresh));
    edtRefreshUrl_->setText(Q(values.RefreshURL));
    EnableValues();
    TrackChanges = true;
}

void TFrameSimplePageMetaTags::StoreToObjects(bool /*languageSwitch*/)
{
    // model_ is null only before InitControls. The model's Store checks its own modified flag as
    // well.
    if (model_ && IsModified())
        model_->Store();
}
