/*
 * Keeps a company record as a map from member name to text. Load fills the map, Value and SetValue
 * read and change it under a modified flag, and Store writes every member back. For a member
 * catalog, Load first builds the record's code from the member item; WithObject then has the
 * factory build a stand-alone object under that code, which is released straight after the read,
 * and Store never writes it. A city code is held on a separate hotel object.
 */
#include "editors/site/company/CompanyInfoModel.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogData.h"
#include "catalog/Tolvex.h"
#include "common/CaptionValue.h"
#include "common/WellKnownIds.h"
#include "storage/AbstractCObject.h"
#include "storage/AbstractObjectCollection.h"
#include "storage/ObjectFactory.h"
#include "storage/References.h"
#include "storage/TolvexObjectContext.h"

#include <algorithm>

namespace {

constexpr const char* kCompanyClass = "CommonCompanyInfo";
constexpr const char* kReadOnlyEditor = "VendorInfo";
constexpr const char* kHotelClass = "HotelInfo";
constexpr const char* kCity = "CompanyAddressCity";
constexpr int kCityList = 13;
constexpr int kStateList = 14;

// Keeps only reference lines in which CaptionValue finds a value, each split into caption and
// code.
std::vector<TCompanyInfoModel::TChoice> ReferenceChoices(int refType)
{
    std::vector<std::string> lines;
    RootObject->References().FillReferenceList(refType, lines, true, "");
    std::vector<TCompanyInfoModel::TChoice> choices;
    for (const std::string& line : lines)
        if (CaptionValue::HasValue(line))
            choices.push_back({CaptionValue::CaptionOf(line), CaptionValue::ValueOf(line)});
    return choices;
}

}  // namespace

// A member catalog's record is always read from the company item, whatever item the frame names.
TCompanyInfoModel::TCompanyInfoModel(const TModelContext& context, std::vector<std::string> members,
                                     int frameItemId, const std::string& editorName)
    : context_(context),
      members_(std::move(members)),
      frameItemId_(context.ItemType == kMemberCatalogItemType ? kCompanyItemId : frameItemId),
      // A member catalog's record is never written, whichever editor shows it.
      readOnly_(editorName == kReadOnlyEditor || context.ItemType == kMemberCatalogItemType),
      memberCatalog_(context.ItemType == kMemberCatalogItemType)
{
}

TCompanyInfoModel::~TCompanyInfoModel() = default;

std::vector<TCompanyInfoModel::TChoice> TCompanyInfoModel::Countries()
{
    return CodeNameChoices(RootObject->References().GetCountries());
}

std::vector<TCompanyInfoModel::TChoice> TCompanyInfoModel::CodeNameChoices(const std::vector<std::string>& lines)
{
    std::vector<TChoice> choices;
    for (const std::string& line : lines) {
        // Splits at the first '=': "US=United States" gives caption "United States" and code "US";
        // a line with no '=' is dropped.
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos)
            choices.push_back({line.substr(equals + 1), line.substr(0, equals)});
    }
    return choices;
}

bool TCompanyInfoModel::UsesCityList() const
{
    // A model without the city member never uses the list, even in a hotel booking catalog.
    return context_.Data.GetCatalogType() == kHotelBookingCatalogType &&
           std::find(members_.begin(), members_.end(), kCity) != members_.end();
}

bool TCompanyInfoModel::UsesStateList() const { return context_.Data.GetCatalogType() == kAssociationCatalogType; }

std::vector<TCompanyInfoModel::TChoice> TCompanyInfoModel::CityChoices() { return ReferenceChoices(kCityList); }

std::vector<TCompanyInfoModel::TChoice> TCompanyInfoModel::StateChoices() { return ReferenceChoices(kStateList); }

void TCompanyInfoModel::SetCityCode(const std::string& code)
{
    // A code matching no entry changes nothing. A match marks the model modified even when the
    // caption is already the city.
    for (const TChoice& city : CityChoices())
        if (city.Code == code) {
            cityCode_ = code;
            SetValue(kCity, city.Caption);
            modified_ = true;
        }
}

TAbstractCObject* TCompanyInfoModel::AcquireObject()
{
    // The context's object is returned as it is; a member catalog's object is owned by standAlone_
    // and valid only until ReleaseObject.
    if (!memberCatalog_)
        return context_.Objects.GetObject(frameItemId_, kCompanyClass);
    const int classId = RootObject->ObjectContext().GetClassId(kCompanyClass);
    standAlone_ = context_.Catalog.GetObjectFactory().GetObject(kCompanyItemId, classId, context_.Connection,
                                                                recordCode_);
    return standAlone_.get();
}

void TCompanyInfoModel::ReleaseObject() { standAlone_.reset(); }

void TCompanyInfoModel::Load()
{
    values_.clear();
    modified_ = false;
    if (memberCatalog_) {
        // The member's code, from the member item's own object.
        TAbstractCObject* member = context_.Objects.GetObject(context_.ItemId, "CoCMember");
        // Set before WithObject because AcquireObject builds the object under this code; with no
        // member object it is "c#" alone.
        recordCode_ = "c#" + (member ? member->GetLangString("CatalogCode", context_.LangCode, 0) : std::string());
    }
    WithObject([this](TAbstractCObject* object) {
        // Without an object the values stay empty, and subclasses check HasObject before setting
        // defaults.
        hasObject_ = object != nullptr;
        if (!object)
            return;
        for (const std::string& member : members_)
            values_[member] = object->GetValueText(member, context_.LangCode, 0, false);
    });
    cityCode_.clear();
    if (UsesCityList())
        if (TAbstractCObject* hotel = context_.Objects.GetObject(kCompanyItemId, kHotelClass))
            cityCode_ = hotel->GetString("HotelCityCode", 0);
}

std::string TCompanyInfoModel::Value(const std::string& member) const
{
    const auto found = values_.find(member);
    return found == values_.end() ? std::string() : found->second;
}

void TCompanyInfoModel::SetValue(const std::string& member, const std::string& text)
{
    // An unchanged text leaves the model unmodified; setting an absent member to empty adds no
    // entry.
    if (Value(member) == text)
        return;
    values_[member] = text;
    modified_ = true;
}

void TCompanyInfoModel::Store()
{
    // Each member is written, one absent from the map as empty text; if the object is missing the
    // model stays modified.
    if (!modified_ || memberCatalog_ || context_.LangCode.empty())
        return;
    TAbstractCObject* object = context_.Objects.GetObject(frameItemId_, kCompanyClass);
    if (!object)
        return;
    for (const std::string& member : members_)
        object->SetValueText(member, context_.LangCode, Value(member), 0);
    if (UsesCityList())
        if (TAbstractCObject* hotel = context_.Objects.GetObject(kCompanyItemId, kHotelClass))
            hotel->SetString("HotelCityCode", cityCode_, 0);
    modified_ = false;
}
