/*
 * Keeps an item's chosen classification codes and, where it applies, the company's list, mirroring
 * every change straight into the stored objects. Load reads both lists; CheckAdd and
 * CheckAddFromCompany decide whether a code may be added, the Add methods append it to the item
 * and sometimes the company, and Remove deletes it and may prune the company list. Append and
 * Delete write a number or a string depending on the code system's member.
 */
#include "editors/business/codes/CodesEditorModel.h"

#include "storage/AbstractCObject.h"
#include "storage/MemberValueText.h"

#include <algorithm>

namespace {

bool Holds(const std::vector<TCodeEntry>& list, const std::string& code)
{
    return std::any_of(list.begin(), list.end(), [&](const TCodeEntry& e) { return e.Code == code; });
}

void Drop(std::vector<TCodeEntry>& list, const std::string& code)
{
    list.erase(std::remove_if(list.begin(), list.end(), [&](const TCodeEntry& e) { return e.Code == code; }),
               list.end());
}

}  // namespace

TCodesEditorModel::TCodesEditorModel(TCodeTree& tree, bool companyVariant, int itemId, int companyId,
                                     TServices services)
    : tree_(tree), companyVariant_(companyVariant), itemId_(itemId), companyId_(companyId),
      services_(std::move(services))
{
}

void TCodesEditorModel::Load()
{
    // The company list is read only when shown and a company exists; otherwise it stays empty, so
    // AddFromCompany refuses every code.
    company_ = ShowsCompanyList() && companyId_ > 0 ? Read(companyId_) : std::vector<TCodeEntry>{};
    chosen_ = Read(itemId_);
}

TCodeEntry TCodesEditorModel::EntryOf(const std::string& code)
{
    TCodeEntry entry;
    entry.Code = code;
    // A code missing from the code database keeps an empty name and the default IsTolvexCode flag.
    if (const std::optional<TCodeRow> row = tree_.Database().Find(code)) {
        entry.Name = row->Name;
        entry.IsTolvexCode = row->IsTolvexCode;
    }
    return entry;
}

std::vector<TCodeEntry> TCodesEditorModel::Read(int itemId)
{
    std::vector<TCodeEntry> list;
    TAbstractCObject* object = services_.Object(itemId);
    if (!object)
        return list;
    std::vector<std::string> values;
    object->GetLangValues(CodeSystemInfo(System()).Member, services_.Lang, nullptr, values);
    for (const std::string& value : values)
        if (!value.empty() && !Holds(list, value))
            list.push_back(EntryOf(value));
    return list;
}

bool TCodesEditorModel::IsChosen(const std::string& code) const
{
    return Holds(chosen_, code);
}

bool TCodesEditorModel::CanChooseMore() const
{
    // Only the EBay system is limited: once kMaxEBayCategories codes are chosen, further adds give
    // LimitReached.
    return System() != TCodeSystem::EBay || chosen_.size() < kMaxEBayCategories;
}

TCodesEditorModel::TAdd TCodesEditorModel::CheckAdd(const TCodeNode& node) const
{
    if (!tree_.IsChoosable(node))
        return TAdd::NotChoosable;
    if (IsChosen(node.Row.Code))
        return TAdd::AlreadyChosen;
    return CanChooseMore() ? TAdd::Added : TAdd::LimitReached;
}

TCodesEditorModel::TAdd TCodesEditorModel::AddFromTree(const TCodeNode& node)
{
    const TAdd check = CheckAdd(node);
    if (check != TAdd::Added)
        return check;
    // A code picked from the tree is also added to the company list, except in the company
    // variant.
    return Add({node.Row.Code, node.Row.Name, node.Row.IsTolvexCode}, !companyVariant_);
}

TCodesEditorModel::TAdd TCodesEditorModel::CheckAddFromCompany(const std::string& code) const
{
    if (!Holds(company_, code))
        return TAdd::NotChoosable;
    if (IsChosen(code))
        return TAdd::AlreadyChosen;
    return CanChooseMore() ? TAdd::Added : TAdd::LimitReached;
}

TCodesEditorModel::TAdd TCodesEditorModel::AddFromCompany(const std::string& code)
{
    const TAdd check = CheckAddFromCompany(code);
    if (check != TAdd::Added)
        return check;
    // CheckAddFromCompany has confirmed the code is in company_, so find_if finds it here.
    return Add(*std::find_if(company_.begin(), company_.end(), [&](const TCodeEntry& e) { return e.Code == code; }),
               false);
}

TCodesEditorModel::TAdd TCodesEditorModel::Add(const TCodeEntry& entry, bool alsoToCompany)
{
    chosen_.push_back(entry);
    Append(itemId_, entry.Code);
    // The company is skipped when it is the edited item itself or already holds the code, so no
    // duplicate value is written.
    if (alsoToCompany && companyId_ > 0 && companyId_ != itemId_ && !Holds(company_, entry.Code)) {
        company_.push_back(entry);
        Append(companyId_, entry.Code);
    }
    return TAdd::Added;
}

void TCodesEditorModel::Remove(const std::string& code)
{
    if (!IsChosen(code))
        return;
    Drop(chosen_, code);
    Delete(itemId_, code);
    // The company's partner categories are those its items use: each one
    // this item no longer holds that no other item uses leaves the
    // company's list, not only the code removed now.
    if (System() != TCodeSystem::Zarivuro || companyVariant_ || companyId_ <= 0 || itemId_ == companyId_ ||
        !services_.OtherUsers)
        return;
    // Iterates over a copy because Drop erases from company_ inside the loop.
    const std::vector<TCodeEntry> company = company_;
    for (const TCodeEntry& entry : company) {
        // A company code is kept while this item still holds it or OtherUsers reports a non-zero
        // count for it.
        if (IsChosen(entry.Code) || services_.OtherUsers(itemId_, TMemberValueText::ReadInteger(entry.Code)) != 0)
            continue;
        Drop(company_, entry.Code);
        Delete(companyId_, entry.Code);
    }
}

void TCodesEditorModel::Append(int itemId, const std::string& code)
{
    TAbstractCObject* object = services_.Object(itemId);
    if (!object)
        return;
    const TCodeSystemInfo& info = CodeSystemInfo(System());
    // Numeric systems store the code as the integer read from its text.
    if (info.Numeric)
        object->SetLangNumber(info.Member, services_.Lang, TMemberValueText::ReadInteger(code), -1);
    else
        object->SetLangString(info.Member, services_.Lang, code, -1);
}

void TCodesEditorModel::Delete(int itemId, const std::string& code)
{
    TAbstractCObject* object = services_.Object(itemId);
    if (!object)
        return;
    const TCodeSystemInfo& info = CodeSystemInfo(System());
    if (info.Numeric)
        object->DeleteNumberValue(info.Member, services_.Lang, TMemberValueText::ReadInteger(code), -1);
    else
        object->DeleteStringValue(info.Member, services_.Lang, code, -1);
}
