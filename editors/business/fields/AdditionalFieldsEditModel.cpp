/*
 * Builds one editable row per custom field definition and pairs each with the product's value
 * object. Store then writes back only the rows whose value differs from what was loaded. Load
 * fills rows_ and a parallel loaded_ snapshot, SetValue changes rows_, and IsModified and Store
 * compare the two index by index, so Load must run before either. Store moves each written value
 * into loaded_, so a second Store with no edits in between writes nothing.
 */
#include "editors/business/fields/AdditionalFieldsEditModel.h"

#include "catalog/CatalogData.h"
#include "editors/business/BusinessIds.h"
#include "storage/AbstractCObject.h"
#include "storage/AbstractObjectCollection.h"

#include <cstdlib>
#include <map>
#include <utility>

TAdditionalFieldsEditModel::TAdditionalFieldsEditModel(const TModelContext& context) : context_(context) {}

void TAdditionalFieldsEditModel::Load()
{
    rows_.clear();
    std::vector<std::string> definitions;
    context_.Data.GetQueries().ListChildren(business_ids::kFieldsRoot, definitions, business_ids::kFieldType,
                                            context_.Connection, context_.LangCode, context_.CatalogCode);
    // The product's values by field, from its objects (unsaved ones included).
    std::map<int, std::pair<int, std::string>> values;
    std::vector<std::string> instances;
    context_.Objects.GetInstanceIds(context_.ItemId, business_ids::kFieldValueClass, instances);
    for (const std::string& text : instances) {
        const int instanceId = std::atoi(text.c_str());
        TAbstractCObject* object = context_.Objects.GetObjectByInstance(context_.ItemId, instanceId);
        if (!object)
            continue;
        const int fieldId = object->GetLangInteger("AdditionalField", context_.LangCode, 0);
        // Only the first object seen for a field counts: later objects with the same field id are
        // ignored, and objects whose field id is 0 are skipped.
        if (fieldId != 0 && !values.count(fieldId))
            values[fieldId] = {instanceId, object->GetLangString("FieldData", context_.LangCode, 0)};
    }
    for (const std::string& line : definitions) {
        // A definition line is read as id=caption, so "12=Colour" gives field 12 with caption
        // Colour. A line with no '=' goes whole to atoi and leaves the caption empty.
        const std::size_t equals = line.find('=');
        TRow row;
        row.FieldId = std::atoi(line.substr(0, equals).c_str());
        row.Caption = equals == std::string::npos ? std::string() : line.substr(equals + 1);
        if (const auto found = values.find(row.FieldId); found != values.end()) {
            row.InstanceId = found->second.first;
            row.Value = found->second.second;
        }
        rows_.push_back(row);
    }
    // The snapshot is taken after all rows are built, so right after Load IsModified is false
    // until SetValue changes a row.
    loaded_.clear();
    for (const TRow& row : rows_)
        loaded_.push_back(row.Value);
}

void TAdditionalFieldsEditModel::SetValue(int row, const std::string& value)
{
    // An out-of-range row index is ignored without any report.
    if (row >= 0 && row < static_cast<int>(rows_.size()))
        rows_[static_cast<std::size_t>(row)].Value = value;
}

bool TAdditionalFieldsEditModel::IsModified() const
{
    // Indexes loaded_ by the row position, which holds because Load builds both vectors with the
    // same length.
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].Value != loaded_[i])
            return true;
    return false;
}

void TAdditionalFieldsEditModel::Store()
{
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        TRow& row = rows_[i];
        if (row.Value == loaded_[i])
            continue;
        TAbstractCObject* object =
            row.InstanceId ? context_.Objects.GetObjectByInstance(context_.ItemId, row.InstanceId) : nullptr;
        const bool defaultLanguage = context_.LangCode == context_.Data.GetDefaultLangCode();
        // Clearing a value in the default language deletes the whole object, so the field loses
        // its value in every language. InstanceId 0 then makes a later non-empty value create a
        // fresh object.
        if (row.Value.empty() && defaultLanguage) {
            if (object)
                context_.Objects.DeleteObject(context_.ItemId, row.InstanceId);
            row.InstanceId = 0;
        } else if (row.Value.empty()) {
            // Cleared in another language: the default language's value shows again there.
            if (object)
                object->SetLangString("FieldData", context_.LangCode, std::string(), 0);
        } else {
            // A row with no object, or whose instance no longer resolves, gets a new object, and
            // the field id is written only at that point.
            if (!object) {
                object = context_.Objects.CreateObject(context_.ItemId, business_ids::kFieldValueClass, 0);
                // If the object cannot be created, the snapshot is left as it was, so the row
                // still counts as modified and the next Store tries again.
                if (!object)
                    continue;
                row.InstanceId = object->GetInstanceId();
                object->SetLangNumber("AdditionalField", context_.LangCode, row.FieldId, 0);
            }
            object->SetLangString("FieldData", context_.LangCode, row.Value, 0);
        }
        loaded_[i] = row.Value;
    }
}
