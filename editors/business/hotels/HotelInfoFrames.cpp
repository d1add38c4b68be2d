/*
 * Builds the hotel, room and restaurant tabs on TFrameMemberForm, each fed its field list from
 * hospitality_fields. Several tabs only construct. The others hook the form's steps: InitControls
 * rearranges or adds controls, AfterLoad runs once values are shown, FieldChanged runs for an
 * edited control, and Save/AfterStore wrap storing. The room price tab reads typed dates through a
 * TSeasonDates built in InitControls. It compares them with the hotel's seasons through a
 * TSeasonsModel rebuilt at every AfterLoad. Its date note stays silent until InitControls has made
 * both the parser and the label.
 */
#include "editors/business/hotels/HotelInfoFrames.h"

#include "catalog/CatalogData.h"
#include "common/WellKnownIds.h"
#include "editors/business/FrameImageMemberTab.h"
#include "editors/business/ItemNames.h"
#include "editors/business/hotels/HospitalityFields.h"
#include "editors/business/hotels/SeasonDates.h"
#include "editors/business/hotels/SeasonsModel.h"
#include "editors/business/services/VisitorNotes.h"
#include "catalog/TranslatedText.h"
#include "editors/framework/FrameContext.h"
#include "catalog/Singletons.h"
#include "catalog/Tolvex.h"
#include "storage/References.h"
#include "gui/UiText.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/TolvexUIEditor.h"
#include "editors/framework/TolvexItemManager.h"
#include "storage/ObjectCollection.h"
#include "storage/MemberValueText.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QLineEdit>

using namespace hospitality_fields;

TFrameHotelInfo::TFrameHotelInfo(TFrameSite& site) : TFrameMemberForm(site, "TFrameHotelInfo", HotelInfo()) {}

// ---- the hotel booking site's hotel ------------------------------------------------------------

TFrameZOZHotelInfo::TFrameZOZHotelInfo(TFrameSite& site) : TFrameMemberForm(site, "TFrameZOZHotelInfo", ZOZHotelInfo())
{
}

// The allotment is enabled only when the checkbox exists, is enabled and is checked. A disabled
// checkbox therefore keeps the allotment off even when it is ticked.
void TFrameZOZHotelInfo::AfterLoad()
{
    auto* instant = qobject_cast<QCheckBox*>(Control("chkInstantConfirmation"));
    SetFieldEnabled("edtAllotment", instant && instant->isEnabled() && instant->isChecked());
}

// Unlike AfterLoad, this ignores whether the checkbox is enabled. Unticking it also empties the
// allotment, so an allotment never stays beside a switched-off instant confirmation.
void TFrameZOZHotelInfo::FieldChanged(const std::string& control)
{
    if (control != "chkInstantConfirmation")
        return;
    auto* instant = qobject_cast<QCheckBox*>(Control(control));
    const bool on = instant && instant->isChecked();
    SetFieldEnabled("edtAllotment", on);
    if (!on)
        SetFieldText("edtAllotment", "");
}

// These three names must match the Integer fields of ZOZHotelInfo(). A missing control, or one
// that is not a line edit, is skipped.
void TFrameZOZHotelInfo::AfterStore()
{
    // The counts show the whole numbers they were stored as.
    for (const char* count : {"edtNumberRooms", "edtSmokingRooms", "edtAllotment"})
        if (auto* edit = qobject_cast<QLineEdit*>(Control(count)))
            edit->setText(QString::number(TMemberValueText::ReadInteger(edit->text().toStdString())));
}

TFrameVIDOHotelInfo::TFrameVIDOHotelInfo(TFrameSite& site)
    : TFrameMemberForm(site, "TFrameVIDOHotelInfo", VIDOHotelInfo())
{
}

TFrameHotelMeta::TFrameHotelMeta(TFrameSite& site) : TFrameMemberForm(site, "TFrameHotelMeta", HotelMeta()) {}

// ---- facilities --------------------------------------------------------------------------------

TFrameHotelFacilities::TFrameHotelFacilities(TFrameSite& site)
    : TFrameMemberForm(site, "TFrameHotelFacilities", Facilities())
{
}

// In association catalogs the facilities tab edits the company item instead of the open item. In
// every other catalog it returns 0.
int TFrameHotelFacilities::EditedItemId()
{
    return CatalogType() == kAssociationCatalogType ? kCompanyItemId : 0;
}

// ---- rooms ---------------------------------------------------------------------------------------

TFrameRoomInfo::TFrameRoomInfo(TFrameSite& site) : TFrameMemberForm(site, "TFrameRoomInfo", RoomInfo())
{
    // Set in the constructor because InitControls, FieldChanged and AfterLoad all refer to it.
    NameField = "edtRoomName";
}

void TFrameRoomInfo::InitControls()
{
    TItemEditingContext& context = *GetContext();
    TCatalogData* data = context.Data();
    // A new room with no name in the default language gets the item manager's new-item caption.
    // This happens before the base InitControls sets up the controls.
    if (context.IsNewItem() && data) {
        const std::string lang = data->GetDefaultLangCode();
        TAbstractObjectCollection& objects = context.GetObjectCollection();
        if (TItemNames::NameOf(objects, context.GetItemId(), lang).empty()) {
            const std::string caption =
                TTolvexItemManager::ForItemType(context.Services(), context.GetItemType()).GetNewItemCaption(context);
            TItemNames::SetName(objects, context.GetItemId(), lang, caption);
        }
    }
    TFrameMemberForm::InitControls();
    // Association catalogs use a room code and other catalogs use a category, so each hides the
    // other's field.
    if (CatalogType() == kAssociationCatalogType)
        HideField("cbCategory");
    else
        HideField("edtRoomCode");
    // Added after the base InitControls, because the note is placed below the name control, which
    // must already exist.
    lblNameNote_ = AddNoteBelow(NameField, "lblNameNote");
}

void TFrameRoomInfo::FieldChanged(const std::string& control)
{
    // Only the name field triggers the note, and only while the model holds that field.
    if (control == NameField && Model() && Model()->HasObject(NameField))
        ShowNote(lblNameNote_, visitor_notes::Name(Model()->Value(NameField)));
}

void TFrameRoomInfo::AfterLoad()
{
    // Shows the note for the loaded name. A new room's name is then selected, so what the user
    // types first replaces it.
    FieldChanged(NameField);
    if (!GetContext()->IsNewItem())
        return;
    if (auto* name = qobject_cast<QLineEdit*>(Control(NameField)))
        name->selectAll();
}

TFrameRoomPrice::TFrameRoomPrice(TFrameSite& site) : TFrameMemberForm(site, "TFrameRoomPrice", RoomPrice()) {}

void TFrameRoomPrice::InitControls()
{
    // The base form lays out all 17 fields first. Their rows are then taken out and set into a
    // grid: row 0 holds the season headers, each later row one price field, and column = period
    // number.
    TFrameMemberForm::InitControls();
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("High season"), this), 0, 1);
    grid->addWidget(new QLabel(tr("Low season"), this), 0, 2);
    const std::pair<const char*, const char*> rows[] = {
        {"edtPrice", "Price"},
        {"edtPriceText", "Description"},
        {"edtPriceExt", "Extra Price"},
        {"edtPriceExtText", "Extra Price Description"},
        {"edtPriceAdd", "Price For Additional Person"},
        {"edtPriceValidStart", "Period of Validity Start"},
        {"edtPriceValidEnd", "End"}};
    int row = 1;
    for (const auto& [control, caption] : rows) {
        grid->addWidget(new QLabel(tr(caption), this), row, 0);
        for (int period = 1; period <= 2; ++period) {
            QWidget* field = Control(control + std::to_string(period));
            if (!field)
                continue;
            // The grid's first column supplies the row captions, so the form's own label widget is
            // deleted. The field's layout item is deleted too, but the widget itself is kept and
            // re-added to the grid.
            const QFormLayout::TakeRowResult taken = Form->takeRow(field);
            if (taken.labelItem) {
                delete taken.labelItem->widget();
                delete taken.labelItem;
            }
            delete taken.fieldItem;
            grid->addWidget(field, row, period);
        }
        ++row;
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    // Inserted at index 1. The date note and the hint follow at indexes 2 and 3, in that order.
    Layout->insertLayout(1, grid);
    lblDateNote_ = new QLabel(this);
    lblDateNote_->setObjectName("lblDateNote");
    lblDateNote_->setWordWrap(true);
    lblDateNote_->hide();
    Layout->insertWidget(2, lblDateNote_);
    // This type keeps two periods a room; where a season of the hotel gets a price.
    auto* hint = new QLabel(tr("A room has two prices here, for the high and the low season. To show a season of "
                               "Hotel \u203a Seasons with its dates, type its name as the period's Description. "
                               "The pages show no season without a price."),
                            this);
    hint->setObjectName("lblPeriodsHint");
    hint->setWordWrap(true);
    Layout->insertWidget(3, hint);
    Layout->addStretch();
    std::vector<std::string> months;
    // The month names come from the reference list in the current language. TSeasonDates reads and
    // writes dates with them.
    RootObject->References().FillReferenceList(TSeasonsModel::kMonthNames, months, false,
                                               GetContext()->GetCurrentLangCode());
    dates_ = std::make_unique<TSeasonDates>(months);
    for (const char* name : {"edtPriceValidStart1", "edtPriceValidEnd1", "edtPriceValidStart2", "edtPriceValidEnd2"})
        if (auto* edit = qobject_cast<QLineEdit*>(Control(name)))
            connect(edit, &QLineEdit::editingFinished, this, [this, control = std::string(name)] { DateLeft(control); });
}

// Defined here because the header only forward-declares TSeasonDates and TSeasonsModel. Their
// unique_ptrs need complete types where they are destroyed.
TFrameRoomPrice::~TFrameRoomPrice() = default;

void TFrameRoomPrice::AfterLoad()
{
    // Rebuilt and reloaded on every load, so the note reflects the hotel's seasons as they are
    // now.
    seasons_ = std::make_unique<TSeasonsModel>(ModelContextOf(*this));
    seasons_->Load();
    ShowDateNote();
}

void TFrameRoomPrice::FieldChanged(const std::string& control)
{
    if (control.starts_with("edtPriceText") || control.starts_with("edtPriceValid"))
        ShowDateNote();
}

std::string TFrameRoomPrice::PeriodRefusal(int period) const
{
    const auto read = [this, period](const char* field) {
        auto* edit = qobject_cast<QLineEdit*>(Control(field + std::to_string(period)));
        return edit && dates_ ? dates_->Read(UiText::S(edit->text())) : TSeasonDates::TReading{};
    };
    const TSeasonDates::TReading start = read("edtPriceValidStart");
    const TSeasonDates::TReading end = read("edtPriceValidEnd");
    // A date that cannot be read, a missing control or a missing parser gives no refusal. Such
    // text is stored as typed.
    if (!start.Read || !end.Read)
        return {};
    TSeasonsModel::TDates dates;
    dates.FromDay = start.Date.Day;
    dates.FromMonth = start.Date.Month;
    dates.FromYear = start.Date.Year;
    dates.ToDay = end.Date.Day;
    dates.ToMonth = end.Date.Month;
    dates.ToYear = end.Date.Year;
    if (!TSeasonsModel::EndsBeforeStart(dates))
        return {};
    // For example, a start of "01 July 2027" and an end of "01 March 2027" for period 1 give "The
    // high season ends before it starts: 01 March 2027 is before 01 July 2027." The end comes
    // first as $2.
    return translated_text::Text("The $1 ends before it starts: $2 is before $3.",
                                 {translated_text::Text(period == 1 ? "high season" : "low season"),
                                  dates_->Text(end.Date), dates_->Text(start.Date)});
}

bool TFrameRoomPrice::Save()
{
    // Checked only when the form is modified. Period 1 is checked before period 2, and the first
    // refusal stops the save and marks that period's end field.
    if (IsModified())
        for (int period = 1; period <= 2; ++period)
            if (const std::string refusal = PeriodRefusal(period); !refusal.empty()) {
                ShowFrameError(refusal);
                GetUIEditor()->SetInvalidControl(Control("edtPriceValidEnd" + std::to_string(period)));
                return false;
            }
    return TFrameMemberForm::Save();
}

void TFrameRoomPrice::DateLeft(const std::string& control)
{
    auto* edit = qobject_cast<QLineEdit*>(Control(control));
    if (!edit || !dates_ || !Model())
        return;
    const TSeasonDates::TReading reading = dates_->Read(UiText::S(edit->text()));
    if (reading.Read) {
        const std::string shown = dates_->Text(reading.Date);
        // The text is rewritten and marked modified only when the standard form differs from what
        // was typed. Leaving a field unchanged therefore never flags the form.
        if (UiText::S(edit->text()) != shown) {
            SetFieldText(control, shown);
            SetModified();
        }
    }
    ShowDateNote();
}

// For each period: the season of the hotel whose dates the pages show for
// it, or that it ends before it starts; then the first validity text that is
// no date (the pages show it as typed).
void TFrameRoomPrice::ShowDateNote()
{
    if (!lblDateNote_ || !dates_)
        return;
    QStringList notes;
    for (int period = 1; period <= 2; ++period) {
        const QString caption = period == 1 ? tr("High season") : tr("Low season");
        auto* description = qobject_cast<QLineEdit*>(Control("edtPriceText" + std::to_string(period)));
        const TSeasonsModel::TRow* season =
            seasons_ && description ? seasons_->Named(UiText::S(description->text())) : nullptr;
        // A period whose description names a season gets only that note. Its refusal is not shown,
        // because the season's dates replace the typed ones on the pages.
        if (season)
            notes << tr("%1: the pages show the dates of the season \"%2\" of Hotel \u203a Seasons (%3 - %4), "
                        "not the dates typed here.")
                         .arg(caption, UiText::Q(season->Name), UiText::Q(season->From), UiText::Q(season->To));
        else if (const std::string refusal = PeriodRefusal(period); !refusal.empty())
            notes << UiText::Q(refusal);
    }
    // Empty fields and readable dates pass. Only the first unreadable text gets a line, because
    // the loop stops after it.
    for (const char* name : {"edtPriceValidStart1", "edtPriceValidEnd1", "edtPriceValidStart2", "edtPriceValidEnd2"}) {
        auto* edit = qobject_cast<QLineEdit*>(Control(name));
        if (!edit || edit->text().trimmed().isEmpty() || dates_->Read(UiText::S(edit->text())).Read)
            continue;
        notes << tr("\"%1\" is not a date such as %2: the pages show it as typed.")
                     .arg(edit->text().trimmed(), UiText::Q(dates_->Text({15, 9, 2027})));
        break;
    }
    lblDateNote_->setText(notes.join("\n"));
    // With no notes, the label is hidden instead of showing an empty line.
    lblDateNote_->setVisible(!notes.isEmpty());
}

// ---- restaurants ----------------------------------------------------------------------------

namespace {

std::vector<TMemberField> RestaurantFields()
{
    // Info first, then the address. InitControls later moves the address controls out by walking
    // RestaurantAddress(), so both lists must stay in step.
    std::vector<TMemberField> fields = RestaurantInfo();
    const std::vector<TMemberField> address = RestaurantAddress();
    fields.insert(fields.end(), address.begin(), address.end());
    return fields;
}

}  // namespace

TFrameRestaurantProperties::TFrameRestaurantProperties(TFrameSite& site)
    : TFrameMemberForm(site, "TFrameRestaurantProperties", RestaurantFields())
{
}

void TFrameRestaurantProperties::InitControls()
{
    TFrameMemberForm::InitControls();
    auto* pages = new QTabWidget(this);
    pages->setObjectName("pcRestaurant");
    auto* info = new QWidget(pages);
    info->setObjectName("tabInfo");
    // The form built by the base class becomes the Info tab's content. The address rows are then
    // moved out of it into their own tab.
    Layout->removeItem(Form);
    auto* infoLayout = new QVBoxLayout(info);
    infoLayout->addLayout(Form);
    pages->addTab(info, tr("Info"));
    auto* address = new QWidget(pages);
    address->setObjectName("tabAddress");
    auto* addressForm = new QFormLayout;
    addressForm->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    for (const TMemberField& field : RestaurantAddress()) {
        QWidget* control = Control(field.Control);
        const QFormLayout::TakeRowResult taken = Form->takeRow(control);
        // Unlike in the room price grid, the label widget is kept and reused on the Address tab.
        // Only the layout items are deleted.
        QWidget* label = taken.labelItem ? taken.labelItem->widget() : nullptr;
        delete taken.labelItem;
        delete taken.fieldItem;
        addressForm->addRow(label, control);
    }
    auto* addressLayout = new QVBoxLayout(address);
    addressLayout->addLayout(addressForm);
    addressLayout->addStretch();
    pages->addTab(address, tr("Address"));
    auto image = [&](const char* name, const char* caption, const char* member) {
        auto* page = new QWidget(pages);
        page->setObjectName(name);
        pages->addTab(page, tr(caption));
        NestEditor(*page, TFrameImageMemberTab::kEditorName,
                   TFrameImageMemberTab::Params("Restaurant", member, "Restaurant Photos", true, caption));
    };
    // The description tabs hold the item's nested editors of kinds 1 and 2. The image tabs nest
    // the image member editor on a Restaurant member.
    auto described = [&](const char* name, const QString& caption, int kind) {
        auto* page = new QWidget(pages);
        page->setObjectName(name);
        pages->addTab(page, caption);
        NestEditors(*page, kind);
    };
    image("tabPhoto", "Photo", "RestaurantPhoto");
    described("tabDescription", tr("Description"), 1);
    image("tabMainDishesPhoto", "Main Dishes Photo", "MainDishesPhoto");
    described("tabMainDishesDescription", tr("Main Dishes Description"), 2);
    image("tabMap", "Map", "RestaurantMap");
    pages->setCurrentIndex(0);
    // Placed at the top of the layout with stretch 1. The email note is added afterwards, because
    // edtEmail stays on the Info tab.
    Layout->insertWidget(0, pages, 1);
    lblEmailNote_ = AddNoteBelow("edtEmail", "lblEmailNote");
}

void TFrameRestaurantProperties::AfterLoad()
{
    ShowEmailNote();
}

void TFrameRestaurantProperties::FieldChanged(const std::string& control)
{
    if (control == "edtEmail")
        ShowEmailNote();
}

void TFrameRestaurantProperties::ShowEmailNote()
{
    if (Model())
        ShowNote(lblEmailNote_, visitor_notes::Email(Model()->Value("edtEmail")));
}
