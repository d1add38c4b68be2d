/*
 * Holds one text value per field of a definition record, read from the objects of one item in one
 * language and written back only where they changed. Load fills values_ and snapshots them in
 * loaded_; SetValue edits values_; Store compares the two, writes the differences and then takes a
 * new snapshot.
 */
#include "editors/media/definitions/DefinitionRecordModel.h"

#include "storage/AbstractCObject.h"
#include "storage/AbstractObjectCollection.h"
#include "storage/MemberValueText.h"

TDefinitionRecordModel::TDefinitionRecordModel(const TModelContext& context, std::vector<TField> fields,
                                               std::vector<std::string> required)
    : context_(context), fields_(std::move(fields)), required_(std::move(required))
{
}

TAbstractCObject* TDefinitionRecordModel::Object(const std::string& classTag) const
{
    return context_.Objects.GetObject(context_.ItemId, classTag);
}

void TDefinitionRecordModel::Load()
{
    hasObjects_ = true;
    // With any required object missing, nothing is read or stored; an empty required list counts
    // as all present.
    for (const std::string& classTag : required_)
        hasObjects_ = hasObjects_ && Object(classTag) != nullptr;
    values_.assign(fields_.size(), std::string());
    if (hasObjects_)
        for (std::size_t i = 0; i < fields_.size(); ++i) {
            TAbstractCObject* object = Object(fields_[i].ClassTag);
            // A field whose own object is missing keeps an empty value.
            if (!object)
                continue;
            values_[i] = fields_[i].Number
                             ? std::to_string(object->GetLangInteger(fields_[i].Member, context_.LangCode, 0))
                             : object->GetLangString(fields_[i].Member, context_.LangCode, 0);
        }
    loaded_ = values_;
}

void TDefinitionRecordModel::SetValue(std::size_t field, const std::string& text)
{
    if (field < values_.size())
        values_[field] = text;
}

void TDefinitionRecordModel::Write(const std::string& classTag, const std::string& member, bool number,
                                   const std::string& text, std::string* newName)
{
    TAbstractCObject* object = Object(classTag);
    if (!object)
        return;
    // The item name is written through WriteItemName and reported through newName instead of
    // through the plain member write.
    if (classTag == "CommonNames" && member == "ItemName") {
        WriteItemName(*object, context_.LangCode, text);
        if (newName)
            *newName = text;
        return;
    }
    if (number)
        object->SetLangNumber(member, context_.LangCode, TMemberValueText::ReadInteger(text), 0);
    else
        object->SetLangString(member, context_.LangCode, text, 0);
}

void TDefinitionRecordModel::WriteItemName(TAbstractCObject& names, const std::string& langCode,
                                           const std::string& name)
{
    // The name is set under the "XXX" code as well as under the given language.
    names.SetLangString("ItemName", "XXX", name, 0);
    names.SetLangString("ItemName", langCode, name, 0);
}

void TDefinitionRecordModel::Store(std::string* newName)
{
    if (!hasObjects_)
        return;
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        // Unchanged fields are skipped, so a Store right after Load writes nothing.
        if (values_[i] == loaded_[i])
            continue;
        const TField& field = fields_[i];
        Write(field.ClassTag, field.Member, field.Number, values_[i], newName);
        // The second target always receives the text as a string, even for a number field.
        if (!field.AlsoClassTag.empty())
            Write(field.AlsoClassTag, field.AlsoMember, false, values_[i], newName);
        // A number shows as it was stored.
        if (field.Number)
            values_[i] = std::to_string(TMemberValueText::ReadInteger(values_[i]));
    }
    loaded_ = values_;
}
