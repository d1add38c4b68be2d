/*
 * Builds the service editor's member-form tabs from lists of TMemberField descriptions and adds
 * what the generic form lacks: notes under fields, enabling rules and refusals checked before
 * anything is stored. TFrameMemberForm builds the rows and stores the members; the frames here
 * work on the created controls by object name, such as "edtGuid" or "chkEnds". The price tab shows
 * its one-time flag as two radio buttons over a hidden check box. It derives its "ends" box from
 * the maximum periods, and each load and each untick of that box set both limits to 0. Where a
 * refusal applies, saving stops with an error on the offending control before
 * TFrameMemberForm::Save runs.
 */
#include "editors/business/services/ServiceFrames.h"

#include "editors/framework/TabsEditor.h"
#include "catalog/CatalogData.h"
#include "catalog/Singletons.h"
#include "catalog/Tolvex.h"
#include "catalog/TranslatedText.h"
#include "common/AsciiText.h"
#include "common/Translation.h"
#include "common/WellKnownIds.h"
#include "editors/framework/TolvexUIEditor.h"
#include "editors/framework/FrameContext.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/business/services/VisitorNotes.h"
#include "gui/UiText.h"
#include "storage/AbstractCObject.h"
#include "storage/AbstractObjectCollection.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QUuid>

#include <algorithm>

namespace {

TMemberField Name(const char* caption)
{
    TMemberField name = MemberField("edtName", caption, "CommonNames", "ItemName");
    name.OnlyWhenChanged = true;
    return name;
}

// Each choice pairs a caption with the value stored. Only the main period offers "infinite"; the
// trial periods pass false.
TMemberField Period(const char* control, const char* caption, const char* member, bool infinite)
{
    TMemberField period = MemberField(control, caption, "Service", member, TMemberField::Choice);
    period.Choices = {{"Day", "day"}, {"Week", "week"}, {"Month", "month"}, {"Quater", "quater"}, {"Year", "year"}};
    if (infinite)
        period.Choices.push_back({"Infinite", "infinite"});
    return period;
}

// A number of periods or of ordered units: a blank one says nothing the
// service could keep, so it is refused rather than stored as 0.
TMemberField Count(const char* control, const char* caption, const char* classTag, const char* member)
{
    TMemberField count = MemberField(control, caption, classTag, member, TMemberField::Integer);
    count.BlankRefused = true;
    return count;
}

std::vector<TMemberField> PropertiesFields()
{
    // chkActive is bound to IsNotActive as an InvertedBoolean, so the box shows the opposite of
    // the member.
    return {Name("Service name"),
            MemberField("edtGuid", "Service GUID", "Service", "GUID"),
            MemberField("memDescription", "Description", "Service", "Description", TMemberField::Memo),
            MemberField("chkActive", "Is Active Service", "Service", "IsNotActive", TMemberField::InvertedBoolean),
            MemberField("chkAskConfirmation", "Confirmate usage of the service", "Service", "AskConfirmation",
                        TMemberField::Boolean),
            MemberField("edtConfirmation", "Confirmate string", "Service", "Confirmation"),
            MemberField("chkOnlyInPackages", "Allowed only in packages", "Service", "AllowOnlyInPackages",
                        TMemberField::Boolean),
            MemberField("edtOnlyForCatalog", "Available Only For Catalog", "Service", "OnlyForCatalog")};
}

std::vector<TMemberField> PriceFields()
{
    TMemberField currency = MemberField("cbCurrency", "Currency", "Service", "CurrencyCode", TMemberField::Choice);
    currency.Currencies = true;
    currency.DefaultProperty = kPropertyDefaultCurrency;
    // chkEnds is bound to no member (empty name), so its state lives only in the control and is
    // derived from edtMaxPeriods on load.
    return {MemberField("chkOneTime", "One Time Service (otherwise a subscription/recurring service)", "Service",
                        "IsOneTimeService", TMemberField::Boolean),
            MemberField("edtCost", "Cost", "Service", "Cost", TMemberField::Amount),
            currency,
            MemberField("edtUnits", "Units", "Service", "Units"),
            Period("cbPeriod", "Time Period", "Period", true),
            MemberField("chkMultiple", "Allow Multiply Instances of the Service", "Service", "AllowMultipleInstances",
                        TMemberField::Boolean),
            MemberField("chkEnds", "Subscription will end after certain number of periods", "Service", "",
                        TMemberField::Boolean),
            MemberField("edtMinPeriods", "Minimum periods", "Service", "MinPeriods", TMemberField::Integer),
            MemberField("edtMaxPeriods", "Maximum periods", "Service", "MaxPeriods", TMemberField::Integer),
            MemberField("edtInstallationCost", "Installation cost", "Service", "InstallationCost",
                        TMemberField::Amount),
            Count("edtFreeTrialNumPeriods", "Free trial: number of periods", "Service", "FreeTrialNumPeriods"),
            Period("cbFreeTrialPeriod", "Free trial: time period", "FreeTrialPeriod", false),
            Count("edtTrialNumPeriods", "Trial: number of periods", "Service", "TrialNumPeriods"),
            Period("cbTrialPeriod", "Trial: time period", "TrialPeriod", false),
            MemberField("edtTrialCost", "Trial: cost", "Service", "TrialCost", TMemberField::Amount)};
}

// False for a missing control or for one that is not a QCheckBox.
bool Checked(QWidget* control)
{
    auto* box = qobject_cast<QCheckBox*>(control);
    return box && box->isChecked();
}

}  // namespace

// ---- properties --------------------------------------------------------------------------------

TFrameServiceProperties::TFrameServiceProperties(TFrameSite& site)
    : TFrameMemberForm(site, "TFrameServiceProperties", PropertiesFields())
{
    NameField = "edtName";
}

void TFrameServiceProperties::InitControls()
{
    // The base builds the rows first, because AddNoteBelow needs the name row to exist.
    TFrameMemberForm::InitControls();
    lblNameNote_ = AddNoteBelow(NameField, "lblNameNote");
    // In the advanced version the name note is all that is added.
    if (RootObject && RootObject->IsAdvancedMode())
        return;
    // The tabs the catalog keeps for the advanced version, said where the user looks for them.
    auto* advanced = new QLabel(
        tr("The initial state of an ordered service, the service's fields and its custom templates are on tabs of "
           "the advanced version. To show them, tick \"Advanced Version\" in Edit \u203a Program Settings and start "
           "the program again."),
        this);
    advanced->setObjectName("lblAdvancedTabs");
    advanced->setWordWrap(true);
    Form->addRow(advanced);
}

std::string TFrameServiceProperties::NewGuid()
{
    // Id128 gives the 32 hexadecimal digits without braces or hyphens, and toUpper makes them
    // upper case.
    return QUuid::createUuid().toString(QUuid::Id128).toUpper().toStdString();
}

void TFrameServiceProperties::AfterLoad()
{
    // Runs the name-change handling once so the note matches the loaded name. The confirmation
    // text is enabled only when the loaded box is ticked.
    FieldChanged(NameField);
    SetFieldEnabled("edtConfirmation", Checked(Control("chkAskConfirmation")));
    if (Model()->HasObject("edtGuid") && Model()->Value("edtGuid").empty()) {
        // A service without an identifier gets one, saved with the next save.
        SetFieldText("edtGuid", NewGuid());
        // Marking the frame modified makes Save run CheckGuid on the generated identifier and then
        // store it.
        TrackChanges = true;
        SetModified();
    }
}

std::string TFrameServiceProperties::CheckGuid(const TModelContext& context, const std::string& guid)
{
    const TTranslation& text = TTranslation::OrEnglish(Translation);
    // A GUID of only spaces is refused like an empty one.
    if (ascii_text::Trim(guid).empty())
        return text.Format("Service GUID must not be empty", {});
    std::vector<std::string> ids;
    context.Data.GetQueries().GetItemIdsOfType(3301, ids, true, context.Connection, context.CatalogCode);
    for (const std::string& id : ids) {
        const int other = std::atoi(id.c_str());
        // The service being edited is skipped, so its own stored GUID is not counted as a clash.
        if (other == context.ItemId)
            continue;
        TAbstractCObject* service = context.Objects.GetObject(other, "Service");
        // The first other service whose GUID in the current language matches ends the search with
        // its refusal.
        if (service && ascii_text::SameText(service->GetLangString("GUID", context.LangCode, 0), guid))
            return text.Format("Another service has the GUID \"$1\".", {guid});
    }
    return {};
}

bool TFrameServiceProperties::Save()
{
    // Only a modified form is checked, so an unchanged one skips the query. A refusal marks
    // edtGuid and returns false before the base save, so nothing is stored.
    if (Model() && IsModified() && Model()->HasObject("edtGuid")) {
        const std::string error = CheckGuid(ModelContextOf(*this), Model()->Value("edtGuid"));
        if (!error.empty()) {
            ShowFrameError(error);
            GetUIEditor()->SetInvalidControl(Control("edtGuid"));
            return false;
        }
    }
    return TFrameMemberForm::Save();
}

void TFrameServiceProperties::FieldChanged(const std::string& control)
{
    if (control == NameField && Model()->HasObject(NameField))
        ShowNote(lblNameNote_, visitor_notes::Name(Model()->Value(NameField)));
    if (control == "chkAskConfirmation")
        SetFieldEnabled("edtConfirmation", Checked(Control(control)));
}

// ---- price terms -----------------------------------------------------------------------------

TFrameTolvexServices::TFrameTolvexServices(TFrameSite& site)
    : TFrameMemberForm(site, "TFrameTolvexServices", PriceFields())
{
}

void TFrameTolvexServices::InitControls()
{
    TFrameMemberForm::InitControls();
    // The radio buttons stand in for chkOneTime, whose row is hidden but kept so the base form
    // still loads and saves the member.
    rbOneTime_ = new QRadioButton(tr("One Time Service"), this);
    rbOneTime_->setObjectName("rbOneTime");
    rbRecurring_ = new QRadioButton(tr("Subscribtion/Recurring Service"), this);
    rbRecurring_->setObjectName("rbRecurring");
    auto* kinds = new QHBoxLayout;
    kinds->addWidget(rbOneTime_);
    kinds->addWidget(rbRecurring_);
    kinds->addStretch();
    QWidget* box = Control("chkOneTime");
    Form->setRowVisible(box, false);
    // Row 0 puts the kind choice above every member row.
    Form->insertRow(0, QString(), kinds);
    // The note goes below the currency, the row after the cost.
    lblPriceNote_ = AddNoteBelow("cbCurrency", "lblPriceNote");
    connect(rbOneTime_, &QRadioButton::clicked, this, [this] { KindChosen(true); });
    connect(rbRecurring_, &QRadioButton::clicked, this, [this] { KindChosen(false); });
}

std::string TFrameTolvexServices::EndRefusal(bool ends, const std::string& maxPeriods)
{
    // The end is no member of its own: a maximum above 0 says the subscription ends. A maximum that
    // is no number at all is refused by the count's own rule.
    const std::string typed = ascii_text::Trim(maxPeriods);
    // Worked cases with the box ticked: "" and "0" are refused (digits only, atoi gives 0), "12"
    // passes, and "abc" passes here and is left to the field's own rule. At most nine digits are
    // read, so atoi cannot overflow an int.
    if (!ends || typed.size() > 9 ||
        !std::all_of(typed.begin(), typed.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
        std::atoi(typed.c_str()) > 0)
        return {};
    return translated_text::Text("\"$1\" must be above 0 for a subscription that ends after a number of periods.",
                                 {translated_text::Text("Maximum periods")});
}

bool TFrameTolvexServices::Save()
{
    // Checked only when the form is modified. A refusal marks edtMaxPeriods and returns before the
    // base save.
    if (Model() && IsModified() && Model()->HasObject("edtMaxPeriods"))
        if (const std::string refusal = EndRefusal(Checked(Control("chkEnds")), Model()->Value("edtMaxPeriods"));
            !refusal.empty()) {
            ShowFrameError(refusal);
            GetUIEditor()->SetInvalidControl(Control("edtMaxPeriods"));
            return false;
        }
    return TFrameMemberForm::Save();
}

void TFrameTolvexServices::ShowPriceNote()
{
    if (!Model())
        return;
    // Without a cost field the note is cleared. Otherwise the cost, the currency and the catalog's
    // shopping-cart option decide its text.
    ShowNote(lblPriceNote_, Model()->HasObject("edtCost")
                                ? visitor_notes::ServicePrice(Model()->Value("edtCost"), Model()->Value("cbCurrency"),
                                                              GetContext()->GetCatalogOption(kPropertyShoppingCart))
                                : std::string());
}

void TFrameTolvexServices::KindChosen(bool oneTime)
{
    // The hidden box is set in code rather than clicked, so the model value, the modified flag and
    // the enabling are updated here by hand.
    if (auto* box = qobject_cast<QCheckBox*>(Control("chkOneTime")))
        box->setChecked(oneTime);
    if (Model())
        Model()->SetValue("chkOneTime", oneTime ? "1" : "0");
    SetModified();
    UpdateEnabling();
}

void TFrameTolvexServices::AfterLoad()
{
    // The radio buttons mirror the loaded check box.
    const bool oneTime = Checked(Control("chkOneTime"));
    rbOneTime_->setChecked(oneTime);
    rbRecurring_->setChecked(!oneTime);
    // The end of the subscription is no member of its own: a maximum above 0.
    // A subscription that does not end keeps no period limits.
    const bool ends = std::atoi(Model()->Value("edtMaxPeriods").c_str()) > 0;
    if (auto* box = qobject_cast<QCheckBox*>(Control("chkEnds")))
        box->setChecked(ends);
    if (!ends) {
        SetFieldText("edtMinPeriods", "0");
        SetFieldText("edtMaxPeriods", "0");
    }
    // Enabling runs after chkEnds is set, since the limits depend on it.
    UpdateEnabling();
    ShowPriceNote();
}

void TFrameTolvexServices::FieldChanged(const std::string& control)
{
    // Ticking chkEnds changes only the enabling; unticking it also sets both limits to 0.
    if (control == "chkEnds" && !Checked(Control(control))) {
        // A subscription that does not end keeps no period limits.
        SetFieldText("edtMinPeriods", "0");
        SetFieldText("edtMaxPeriods", "0");
    }
    if (control == "edtCost" || control == "cbCurrency")
        ShowPriceNote();
    UpdateEnabling();
}

void TFrameTolvexServices::UpdateEnabling()
{
    // Example: a one-time service disables every recurring control. Because ends also needs
    // recurring, it disables the period limits too, whatever chkEnds shows.
    const bool recurring = !Checked(Control("chkOneTime"));
    for (const char* control : {"cbPeriod", "chkEnds", "edtFreeTrialNumPeriods", "cbFreeTrialPeriod",
                                "edtTrialNumPeriods", "cbTrialPeriod", "edtTrialCost"})
        SetFieldEnabled(control, recurring);
    const bool ends = recurring && Checked(Control("chkEnds"));
    for (const char* control : {"edtMinPeriods", "edtMaxPeriods", "edtInstallationCost"})
        SetFieldEnabled(control, ends);
}

// ---- groups ----------------------------------------------------------------------------------

TFrameServicesGroup::TFrameServicesGroup(TFrameSite& site)
    : TFrameMemberForm(site, "TFrameServicesGroup",
                       {Name("Group name"), MemberField("chkExclusive", "Group contains mutually exclusive services",
                                                        "ServiceGroup", "IsExclusive", TMemberField::Boolean)})
{
    NameField = "edtName";
}

// ---- initialisation ----------------------------------------------------------------------------

namespace {

TMemberField Status(const char* control, const char* caption, const char* member, const char* listClass,
                    const char* listMember)
{
    // Unlike Period, the choices are not listed here but named by a class and a member.
    TMemberField status = MemberField(control, caption, "InitService", member, TMemberField::NumberChoice);
    status.ChoicesOf = {listClass, listMember};
    return status;
}

std::vector<TMemberField> InitFields()
{
    TMemberField expiry = MemberField("cbExpirationPeriod", "Expiration After: period", "InitService",
                                      "ExpirationPeriod", TMemberField::Choice);
    // Unlike Period, an empty value captioned "None" is offered first.
    expiry.Choices = {{"None", ""},        {"Day", "day"},   {"Week", "week"},         {"Month", "month"},
                      {"Quater", "quater"}, {"Year", "year"}, {"Infinite", "infinite"}};
    TMemberField guid = MemberField("edtServiceGuid", "Service GUID", "InitService", "ServiceGUID");
    // Only the service GUID is marked Trimmed; the provider GUID field is not.
    guid.Trimmed = true;
    return {MemberField("edtServiceProviderGuid", "Service Provider GUID", "InitService", "ServiceProviderGUID"),
            guid,
            Status("cbInitStatus", "Initial Status", "InitStatus", "TransactionStatus", "Status"),
            Status("cbPaymentStatus", "Payment Status", "InitPaymentStatus", "TransactionStatus", "PaymentStatus"),
            Status("cbShippingStatus", "Shipping Status", "InitShippingStatus", "TransactionStatus",
                   "ShippingStatus"),
            Status("cbOrderedItemType", "Type of Service", "OrderedItemType", "OrderedItem", "ItemType"),
            Count("edtExpirationTerm", "Expiration After", "InitService", "ExpirationTerm"),
            expiry,
            Count("edtQuantity", "Quantity", "InitService", "Quantity")};
}

}  // namespace

TFrameInitService::TFrameInitService(TFrameSite& site) : TFrameMemberForm(site, "TFrameInitService", InitFields()) {}
