/*
 * Qt "Meta Tags" tab over TFramePageMetaTagsModel, with one sub-tab per member group. Each sub-tab
 * may have a "Use parent's properties" box, then one control per member of the kind KindOf picks;
 * the "Other" page adds expiry rows. Every member control is listed in values_ with its group,
 * member and kind. A user's change goes through ValueChanged into the model, and ShowValues
 * redraws all controls from the model with TrackChanges off, so the redraw is not taken as new
 * edits. LoadFromObjects replaces the model and shows it, and StoreToObjects writes it when
 * modified.
 */
#include "editors/site/page/FramePageMetaTags.h"

#include "common/CaptionValue.h"
#include "editors/framework/ui/QtFrameSite.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/site/page/FramePageMetaTagsModel.h"
#include "editors/framework/FrameContext.h"
#include "editors/framework/TolvexUIEditor.h"
#include "editors/site/page/TransitionEffects.h"
#include "gui/ControlOperations.h"
#include "gui/UiText.h"
#include "storage/References.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <map>

using UiText::Q;
using UiText::S;
using UiText::Tr;
using TMetaTagsModel = TFramePageMetaTagsModel;

namespace {

// Indexed by group number, so this order must match the model's group numbering.
const char* const kGroupCaptions[] = {"Basic", "Document", "Languages", "Search Engine", "Effects", "Other"};

// The reference list of each member chosen from one.
const std::map<std::string, int>& ReferenceLists()
{
    // Each number is the reference list passed to FillReferenceList for that member.
    static const std::map<std::string, int> lists{
        {"Class", 1}, {"Rights", 2},        {"CacheControl", 3},    {"Rating", 4},  {"State", 5},   {"Distribution", 6},
        {"Type", 7},  {"Classification", 8}, {"Robot", 9},          {"Dialect", 10}, {"Charset", 11}};
    return lists;
}

// The captions of the fields; other members are captioned by their words.
const std::map<std::string, const char*>& Captions()
{
    static const std::map<std::string, const char*> captions{
        {"MetaDescription", "Description"},
        {"MetaKeywords", "Keywords"},
        {"UseParentKeywords", "Parent's keywords"},
        {"Class", "Document class"},
        {"Rights", "Document rights"},
        {"Type", "Document type"},
        {"State", "Document state"},
        {"CacheControl", "Cache control"},
        {"Robot", "Robot searching"},
        {"Revisit", "Revisit every (days)"},
        {"AtomzAbstract", "Abstract"},
        {"AtomzTarget", "Target"},
        {"LanguageOther", "Other language"},
        {"CharsetOther", "Other charset"},
        {"DialectOther", "Other dialect"},
        {"CharsetWindowTarget", "Window target"},
        {"Enter", "Enter Effect"},
        {"Exit", "Exit Effect"},
        {"EnterTime", "Enter Time"},
        {"ExitTime", "Exit Time"},
        {"Refresh", "Refresh after, seconds"},
        {"RefreshURL", "Refresh URL"},
        {"ReferalURL", "Referral URL"},
        {"ReferalGenerator", "Generator"},
        {"ReferalPragma", "Pragma: no-cache"},
    };
    return captions;
}

// "AuthorEmail" -> "Author Email": the caption of a member without one of its own.
QString Caption(const std::string& member)
{
    if (const auto found = Captions().find(member); found != Captions().end())
        return Tr(found->second);
    QString caption;
    for (std::size_t i = 0; i < member.size(); ++i) {
        const char c = member[i];
        // A space goes only between a lower-case letter and a following capital. "AuthorEmail"
        // becomes "Author Email", while a run such as "URLBase" stays joined.
        if (i > 0 && c >= 'A' && c <= 'Z' && member[i - 1] >= 'a' && member[i - 1] <= 'z')
            caption += ' ';
        caption += QChar(c);
    }
    return Tr(S(caption));
}

bool IsBoolean(const std::string& member)
{
    // These three members are shown as check boxes holding "1" or "0".
    return member == "CharsetWindowTarget" || member == "ReferalGenerator" || member == "ReferalPragma";
}

QDateTime ToQt(const TMetaTagsModel::TDateTime& value)
{
    // No time zone is given, so the value is taken as local time.
    return QDateTime(QDate(value.Year, value.Month, value.Day), QTime(value.Hour, value.Minute, value.Second));
}

TMetaTagsModel::TDateTime FromQt(const QDateTime& value)
{
    const QDate day = value.date();
    const QTime time = value.time();
    return {day.year(), day.month(), day.day(), time.hour(), time.minute(), time.second()};
}

}  // namespace

TFramePageMetaTags::TFramePageMetaTags(TFrameSite& site)
{
    setObjectName("TFramePageMetaTags");
    TQtFrameSite::PlaceInto(site, this);
}

TFramePageMetaTags::~TFramePageMetaTags() = default;

TFramePageMetaTags::TKind TFramePageMetaTags::KindOf(const std::string& member)
{
    // The tests run in order, so a member matched earlier never reaches a later kind. Anything
    // unmatched becomes a line edit.
    if (member == "MetaKeywords" || member == "MetaDescription" || member == "AtomzAbstract")
        return ckMemo;
    if (IsBoolean(member))
        return ckCheck;
    if (member == "Revisit" || member == "EnterTime" || member == "ExitTime")
        return ckEditableChoice;
    if (ReferenceLists().count(member) || member == "Language" || member == "Enter" || member == "Exit" ||
        member == "UseParentKeywords")
        return ckChoice;
    return ckEdit;
}

void TFramePageMetaTags::InitControls()
{
    // Tracking stays off while controls are made, so signals fired during setup change nothing.
    TrackChanges = false;
    // This model only answers ShowsParentBoxes and Members while the pages are built;
    // LoadFromObjects replaces it.
    model_ = std::make_unique<TMetaTagsModel>(ModelContextOf(*this));
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("pcMetaTags");
    // One slot per group; slots stay null when no parent boxes are shown, and ShowValues skips
    // null slots.
    parentBoxes_.assign(TMetaTagsModel::mgGroupCount, nullptr);
    for (int group = 0; group < TMetaTagsModel::mgGroupCount; ++group)
        AddGroupPage(*tabs_, group);
    tabs_->setCurrentIndex(TMetaTagsModel::mgBasic);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tabs_);
    TrackChanges = true;
}

void TFramePageMetaTags::AddGroupPage(QTabWidget& tabs, int group)
{
    auto* page = new QWidget(&tabs);
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    if (model_->ShowsParentBoxes()) {
        auto* parent = new QCheckBox(Tr("Use parent's properties"), page);
        parent->setObjectName(QString("chkUseParent%1").arg(group));
        form->addRow(QString(), parent);
        parentBoxes_[group] = parent;
        connect(parent, &QCheckBox::toggled, this, [this, group](bool checked) {
            if (!TrackChanges)
                return;
            model_->SetUseParent(static_cast<TMetaTagsModel::TGroup>(group), checked);
            // Redrawing after the switch enables or disables the group's controls and shows the
            // parent's or the page's values.
            ShowValues();
            SetModified();
        });
    }
    for (const std::string& member : TMetaTagsModel::Members(static_cast<TMetaTagsModel::TGroup>(group))) {
        const TKind kind = KindOf(member);
        QWidget* control = MakeControl(*page, group, member, kind);
        // A check box carries its own caption, so it gets no label.
        if (kind == ckCheck) {
            form->addRow(QString(), control);
            continue;
        }
        auto* label = new QLabel(Caption(member) + ":", page);
        label->setBuddy(control);
        form->addRow(label, control);
    }
    if (group == TMetaTagsModel::mgOther)
        AddExpiryRows(*page, *form);
    auto* column = new QVBoxLayout(page);
    column->addLayout(form);
    column->addStretch();
    tabs.addTab(page, Tr(kGroupCaptions[group]));
}

QWidget* TFramePageMetaTags::MakeControl(QWidget& page, int group, const std::string& member, TKind kind)
{
    QWidget* control = nullptr;
    switch (kind) {
    case ckMemo: {
        auto* memo = new QPlainTextEdit(&page);
        memo->setTabChangesFocus(true);
        // Memos are capped at five lines of the current font.
        memo->setMaximumHeight(memo->fontMetrics().lineSpacing() * 5);
        connect(memo, &QPlainTextEdit::textChanged, this,
                [this, group, member, memo] { ValueChanged(group, member, S(memo->toPlainText())); });
        control = memo;
        break;
    }
    case ckChoice:
    case ckEditableChoice: {
        auto* combo = new QComboBox(&page);
        combo->setEditable(kind == ckEditableChoice);
        FillChoices(*combo, member);
        // A fixed choice reports the selected item's value; an editable one reports the text as
        // typed.
        if (kind == ckChoice)
            connect(combo, &QComboBox::currentIndexChanged, this, [this, group, member, combo] {
                ValueChanged(group, member, S(ControlOperations::GetComboBoxValue(combo)));
            });
        else
            connect(combo, &QComboBox::currentTextChanged, this,
                    [this, group, member](const QString& text) { ValueChanged(group, member, S(text)); });
        control = combo;
        break;
    }
    case ckCheck: {
        auto* box = new QCheckBox(Caption(member), &page);
        connect(box, &QCheckBox::toggled, this,
                [this, group, member](bool checked) { ValueChanged(group, member, checked ? "1" : "0"); });
        control = box;
        break;
    }
    case ckEdit: {
        auto* edit = new QLineEdit(&page);
        connect(edit, &QLineEdit::textEdited, this,
                [this, group, member](const QString& text) { ValueChanged(group, member, S(text)); });
        control = edit;
        break;
    }
    }
    // The name is the kind prefix plus the member, such as "memMetaKeywords".
    control->setObjectName(Q((kind == ckCheck ? "chk" : kind == ckEdit ? "edt" : kind == ckMemo ? "mem" : "cmb") +
                             member));
    // values_ keeps creation order, which is the order ShowValues redraws in.
    values_.push_back({group, member, kind, control});
    return control;
}

bool TFramePageMetaTags::Save()
{
    // A time text that is neither a time word nor a number would be stored
    // as 0 seconds and shown as "Medium": it is refused instead.
    for (const TValueControl& value : values_)
        if ((value.Member == "EnterTime" || value.Member == "ExitTime") && value.Control->isEnabled())
            if (const std::string refusal = TTransitionEffects::TimeRefusal(
                    S(static_cast<QComboBox*>(value.Control)->currentText()), S(Caption(value.Member)));
                !refusal.empty()) {
                ShowFrameError(refusal);
                GetUIEditor()->SetInvalidControl(value.Control);
                return false;
            }
    // Only when every time passes does the base save run.
    return TTolvexFrameEditor::Save();
}

void TFramePageMetaTags::FillChoices(QComboBox& combo, const std::string& member)
{
    std::vector<std::string> entries;
    // Reference lists, languages, effects and keyword choices are built as "caption===value"
    // entries and added below. Revisit days and time words go in directly as plain items with no
    // value.
    if (const auto list = ReferenceLists().find(member); list != ReferenceLists().end())
        GetContext()->GetReferences().FillReferenceList(list->second, entries, true, "EN");
    else if (member == "Language")
        GetContext()->GetReferences().FillLanguages(entries);
    else if (member == "Enter" || member == "Exit")
        for (const auto& [caption, number] : TTransitionEffects::Effects())
            entries.push_back(caption + "===" + std::to_string(number));
    else if (member == "UseParentKeywords")
        entries = {"Include parent's keywords===0", "Do not include parent's keywords===1"};
    else if (member == "Revisit")
        for (const char* days : {"1", "3", "5", "7", "15", "30", "60", "90", "180"})
            combo.addItem(days);
    else
        for (const std::string& word : TTransitionEffects::TimeWords())
            combo.addItem(Tr(word));
    // Only the caption is translated; the value stays as the entry gave it.
    for (const std::string& entry : entries)
        ControlOperations::AddComboBoxItem(&combo, Tr(CaptionValue::CaptionOf(entry)),
                                           Q(CaptionValue::ValueOf(entry)));
}

void TFramePageMetaTags::ValueChanged(int group, const std::string& member, const std::string& text)
{
    if (!TrackChanges)
        return;
    model_->SetValue(static_cast<TMetaTagsModel::TGroup>(group), member, text);
    // A choice may have emptied its "Other" text, or the other way round.
    ShowValues();
    SetModified();
}

std::string TFramePageMetaTags::TextOf(const TValueControl& value) const
{
    return model_->Value(static_cast<TMetaTagsModel::TGroup>(value.Group), value.Member);
}

void TFramePageMetaTags::ShowValue(const TValueControl& value)
{
    // Each control is compared before it is set. ValueChanged redraws everything on each key, and
    // setting the same text again would move the cursor in the control being typed in.
    const QString text = Q(TextOf(value));
    switch (value.Kind) {
    case ckEdit:
        if (auto* edit = static_cast<QLineEdit*>(value.Control); edit->text() != text)
            edit->setText(text);
        break;
    case ckMemo:
        if (auto* memo = static_cast<QPlainTextEdit*>(value.Control); memo->toPlainText() != text)
            memo->setPlainText(text);
        break;
    case ckChoice: {
        auto* combo = static_cast<QComboBox*>(value.Control);
        // A page with no keyword choice includes the parent's keywords; one
        // with neither a language nor another one typed shows the
        // placeholder language "XXX" (a typed one leaves the list unselected).
        QString shown = text;
        if (text.isEmpty() && value.Member == "UseParentKeywords")
            shown = "0";
        else if (text.isEmpty() && value.Member == "Language" &&
                 model_->Value(static_cast<TMetaTagsModel::TGroup>(value.Group), "LanguageOther").empty())
            shown = "XXX";
        // The value is selected in the combo by its data, with -1 passed as the fallback index.
        ControlOperations::SelectComboBoxValue(combo, shown, -1);
        break;
    }
    case ckEditableChoice:
        if (auto* combo = static_cast<QComboBox*>(value.Control); combo->currentText() != text)
            combo->setCurrentText(text);
        break;
    case ckCheck:
        // Only "1" checks the box; an empty value or "0" leaves it clear.
        static_cast<QCheckBox*>(value.Control)->setChecked(text == "1");
        break;
    }
}

void TFramePageMetaTags::ShowValues()
{
    // The previous tracking state is restored at the end, so this can run from inside tracked
    // handlers as well as after a load.
    const bool tracking = TrackChanges;
    TrackChanges = false;
    for (int group = 0; group < TMetaTagsModel::mgGroupCount; ++group)
        if (parentBoxes_[group])
            parentBoxes_[group]->setChecked(model_->UsesParent(static_cast<TMetaTagsModel::TGroup>(group)));
    for (const TValueControl& value : values_) {
        ShowValue(value);
        const auto group = static_cast<TMetaTagsModel::TGroup>(value.Group);
        bool enabled = model_->IsEditable(group);
        // The charset fields follow IsCharsetEnabled rather than their group's editability.
        if (value.Member == "Charset" || value.Member == "CharsetOther")
            enabled = model_->IsCharsetEnabled();
        value.Control->setEnabled(enabled);
    }
    ShowExpiry();
    TrackChanges = tracking;
}

void TFramePageMetaTags::AddExpiryRows(QWidget& page, QFormLayout& form)
{
    chkExpires_ = new QCheckBox(Tr("Expires"), &page);
    chkExpires_->setObjectName("chkExpires");
    rbAbsolute_ = new QRadioButton(Tr("Absolute date/time"), &page);
    rbAbsolute_->setObjectName("rbExpiresAbsolute");
    rbRfc850_ = new QRadioButton(Tr("RFC850 format"), &page);
    rbRfc850_->setObjectName("rbExpiresRfc850");
    auto* choices = new QButtonGroup(&page);
    choices->addButton(rbAbsolute_);
    choices->addButton(rbRfc850_);
    // Absolute date is the default choice before anything is loaded.
    rbAbsolute_->setChecked(true);
    // The picker starts at the current date and time.
    dtExpires_ = new QDateTimeEdit(QDateTime::currentDateTime(), &page);
    dtExpires_->setObjectName("dtExpires");
    // Shown day first, with seconds, and with a calendar popup for choosing.
    dtExpires_->setDisplayFormat("dd/MM/yyyy HH:mm:ss");
    dtExpires_->setCalendarPopup(true);
    edtExpires_ = new QLineEdit(&page);
    edtExpires_->setObjectName("edtExpiresRfc850");
    edtExpires_->setPlaceholderText("Saturday, 01-Jan-00 10:30:00 GMT");
    form.addRow(QString(), chkExpires_);
    form.addRow(rbAbsolute_, dtExpires_);
    form.addRow(rbRfc850_, edtExpires_);

    connect(chkExpires_, &QCheckBox::toggled, this, [this] { ExpiryChosen(); });
    // In an exclusive group, checking either radio button toggles rbAbsolute_, so this one
    // connection covers both.
    connect(rbAbsolute_, &QRadioButton::toggled, this, [this] { ExpiryChosen(); });
    connect(dtExpires_, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime& value) {
        if (!TrackChanges)
            return;
        model_->SetExpiryDate(FromQt(value));
        SetModified();
    });
    connect(edtExpires_, &QLineEdit::textEdited, this, [this](const QString& text) {
        // No tracking test is needed, because textEdited never fires for the setText in
        // ShowExpiry.
        model_->SetExpiryText(S(text));
        SetModified();
    });
}

void TFramePageMetaTags::ExpiryChosen()
{
    if (!TrackChanges)
        return;
    // An unchecked "Expires" box means no expiry, whichever radio button is on.
    if (!chkExpires_->isChecked())
        model_->SetExpiry(TMetaTagsModel::exNone);
    else
        model_->SetExpiry(rbRfc850_->isChecked() ? TMetaTagsModel::exRfc850 : TMetaTagsModel::exAbsolute);
    ShowExpiry();
    SetModified();
}

void TFramePageMetaTags::ShowExpiry()
{
    const bool tracking = TrackChanges;
    TrackChanges = false;
    const TMetaTagsModel::TExpiry expiry = model_->Expiry();
    chkExpires_->setChecked(expiry != TMetaTagsModel::exNone);
    // With no expiry the radio buttons keep their last state and are only disabled below.
    if (expiry != TMetaTagsModel::exNone)
        (expiry == TMetaTagsModel::exRfc850 ? rbRfc850_ : rbAbsolute_)->setChecked(true);
    // The date and the RFC850 text are always shown from the model, even while disabled.
    dtExpires_->setDateTime(ToQt(model_->ExpiryDate()));
    edtExpires_->setText(Q(model_->ExpiryText()));
    const bool open = model_->IsEditable(TMetaTagsModel::mgOther);
    const bool expires = open && expiry != TMetaTagsModel::exNone;
    chkExpires_->setEnabled(open);
    rbAbsolute_->setEnabled(expires);
    rbRfc850_->setEnabled(expires);
    // The date is editable only with the absolute choice, and the text only with RFC850.
    dtExpires_->setEnabled(expires && rbAbsolute_->isChecked());
    edtExpires_->setEnabled(expires && rbRfc850_->isChecked());
    TrackChanges = tracking;
}

void TFramePageMetaTags::LoadFromObjects(bool /*languageSwitch*/)
{
    // A new model per load drops the values of the previous load.
    model_ = std::make_unique<TMetaTagsModel>(ModelContextOf(*this));
    // The picker's current value goes to the model before Load; on the first load that is the
    // moment AddExpiryRows created the picker.
    model_->StartExpiryAt(FromQt(dtExpires_->dateTime()));
    model_->Load();
    ShowValues();
}

void TFramePageMetaTags::StoreToObjects(bool /*languageSwitch*/)
{
    // Nothing is stored before a load or without a change.
    if (model_ && IsModified())
        model_->Store();
}
