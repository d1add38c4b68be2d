/*
 * Shows the members of the item's object of one class as rows of text, lets the caller edit the
 * rows that are not read-only, and writes the changed rows back. Load fills rows_ and keeps a copy
 * in loaded_. IsModified and Store compare the two row by row, so Load must run first. Store
 * writes only the changed rows and then loads again, so the rows show what was stored.
 */
#include "editors/media/definitions/ObjectEditorModel.h"

#include "common/BinaryDataInfo.h"
#include "common/MemberTypes.h"
#include "storage/AbstractCClassDefinition.h"
#include "storage/AbstractCObject.h"
#include "storage/AbstractObjectCollection.h"
#include "storage/MemberValueText.h"

TObjectEditorModel::TObjectEditorModel(const TModelContext& context, std::string classXmlTag)
    : context_(context), classTag_(std::move(classXmlTag))
{
}

TAbstractCObject* TObjectEditorModel::Object() const
{
    // An empty class tag means no class is configured, and no lookup is made.
    return classTag_.empty() ? nullptr : context_.Objects.GetObject(context_.ItemId, classTag_);
}

void TObjectEditorModel::Load()
{
    rows_.clear();
    TAbstractCObject* object = Object();
    TAbstractCClassDefinition* definition = object ? object->GetClassDefinition() : nullptr;
    // Store relies on this flag, so it never writes when Load found no object or definition.
    hasObject_ = definition != nullptr;
    const std::string& lang = context_.LangCode;
    // The definition test in the condition makes the loop run only when both the object and its
    // definition exist; otherwise rows_ stays empty.
    for (int index = 0; definition && index < definition->GetMemberCount(); ++index) {
        const int memberId = definition->GetMemberIdByIndex(index);
        const int type = definition->GetMemberType(memberId);
        TRow row;
        row.Member = definition->GetMemberXmlTag(memberId);
        // When GetBinaryInfoById fails, the read-only row keeps an empty text.
        if (type >= kFirstBinaryMemberType) {
            row.ReadOnly = true;
            TBinaryDataInfo info;
            if (object->GetBinaryInfoById(memberId, lang, 0, &info))
                row.Text = info.MimeType + ", " + std::to_string(info.Bytes) + " bytes";
        } else if (type >= kFirstFloatMemberType && type <= kLastFloatMemberType) {
            row.Text = TMemberValueText::FormatGeneral(object->GetNumberById(memberId, lang, 0));
        } else {
            row.Text = object->GetValueText(row.Member, lang, 0, false);
        }
        rows_.push_back(row);
    }
    // loaded_ always has the same length as rows_, which lets IsModified and Store index both by
    // i.
    loaded_ = rows_;
}

void TObjectEditorModel::SetText(int row, const std::string& text)
{
    if (row >= 0 && row < static_cast<int>(rows_.size()) && !rows_[row].ReadOnly)
        rows_[row].Text = text;
}

bool TObjectEditorModel::IsModified() const
{
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].Text != loaded_[i].Text)
            return true;
    return false;
}

void TObjectEditorModel::Store()
{
    TAbstractCObject* object = hasObject_ ? Object() : nullptr;
    if (!object)
        return;
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (!rows_[i].ReadOnly && rows_[i].Text != loaded_[i].Text)
            object->SetValueText(rows_[i].Member, context_.LangCode, rows_[i].Text, 0);
    // Read back: the texts show what was stored.
    Load();
}
