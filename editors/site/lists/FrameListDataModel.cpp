/*
 * Keeps one item's sub-objects of a single class as editable rows. The class and columns come from
 * a lookup of definition values. Load reads each instance's member texts into two parallel
 * vectors: shown texts in rows_ and raw values in values_. It also snapshots both as the loaded
 * state. ApplyDialog and Delete never change the vectors directly: each pushes a TRowCommand whose
 * redo and undo call Replace with its before and after entries swapped. Store compares the current
 * rows with the snapshot by instance id to delete, create or rewrite objects, then calls Load,
 * which also clears the undo history.
 */
#include "editors/site/lists/FrameListDataModel.h"

#include "catalog/Singletons.h"
#include "catalog/Tolvex.h"
#include "common/ParamList.h"
#include "common/Translation.h"
#include "storage/AbstractCClassDefinition.h"
#include "storage/AbstractCObject.h"
#include "storage/AbstractObjectCollection.h"
#include "storage/NameValueLines.h"
#include "storage/TolvexObjectContext.h"

#include <QUndoCommand>

#include <algorithm>
#include <cstdlib>

namespace {

// Class tag used when the lookup gives none. Only for this class do missing column lines fall back
// to the single ItemName column.
constexpr const char* kNamesClass = "CommonNames";

}  // namespace

// A row added (no Before), edited, or deleted (no After).
class TFrameListDataModel::TRowCommand : public QUndoCommand {
public:
    // The command holds whole entries by value, so undo and redo need not read the model's current
    // rows. Index is the row's position when the command was made.
    TRowCommand(TFrameListDataModel& model, int index, std::optional<TEntry> before, std::optional<TEntry> after)
        : model_(model), index_(index), before_(std::move(before)), after_(std::move(after))
    {
    }
    // QUndoStack::push calls redo at once, so pushing a command applies it. Undo swaps before and
    // after, so an insertion becomes a removal at the same index, and the reverse.
    void redo() override { model_.Replace(index_, before_, after_); }
    void undo() override { model_.Replace(index_, after_, before_); }

private:
    TFrameListDataModel& model_;
    int index_;
    std::optional<TEntry> before_;
    std::optional<TEntry> after_;
};

TFrameListDataModel::TFrameListDataModel(const TModelContext& context, const TLookup& value) : context_(context)
{
    const std::string question = value("DeleteQuestion");
    deleteQuestion_ = TTranslation::OrEnglish(Translation)
                          .Translate(question.empty() ? "Do you really want to delete the item?" : question);
    classTag_ = value("ClassXmlTag");
    if (classTag_.empty())
        classTag_ = kNamesClass;
    // atoi gives 0 for an empty or non-numeric value, and ShowsAddAndEdit takes 0 as no dialog.
    dialogItemType_ = std::atoi(value("EditItemType").c_str());
    // Columns are read from MemberXmlTagForColumn1 upward, at most kMaxColumns of them. The first
    // empty line ends the list, so a gap drops every later column. The name part of a line becomes
    // the member and its value part the caption.
    for (int n = 1; n <= kMaxColumns; ++n) {
        const std::string line = value("MemberXmlTagForColumn" + std::to_string(n));
        if (line.empty())
            break;
        columns_.push_back({TParamList::NameOf(line), TParamList::ValueOf(line)});
    }
    if (columns_.empty() && classTag_ == kNamesClass)
        columns_.push_back({"ItemName", "Name"});
}

TFrameListDataModel::~TFrameListDataModel()
{
    // The stack's commands go with it; nobody is told.
    undoStack_.blockSignals(true);
}

void TFrameListDataModel::Load()
{
    rows_.clear();
    values_.clear();
    // QUndoStack::clear leaves the stack clean, so IsModified is false right after a load.
    undoStack_.clear();
    // With no columns no rows are read, and the snapshots Store compares against stay empty.
    if (columns_.empty())
        return;
    const int classId = RootObject->ObjectContext().GetClassId(classTag_);
    std::vector<std::string> instances;
    context_.Objects.GetInstanceIds(context_.ItemId, classId, instances);
    for (const std::string& text : instances) {
        // Instance ids arrive as text. An id with no object behind it is skipped.
        TAbstractCObject* object = context_.Objects.GetObjectByInstance(context_.ItemId, std::atoi(text.c_str()));
        if (!object)
            continue;
        TRow row;
        row.InstanceId = object->GetInstanceId();
        std::vector<std::string> raw;
        for (std::size_t column = 0; column < columns_.size(); ++column) {
            const std::string& member = columns_[column].Member;
            // values_ keeps every column as the first call gives it. The shown text differs only
            // in its last argument, which is true for every column after the first; ShownTexts
            // repeats that rule for rows from the dialog.
            raw.push_back(object->GetValueText(member, context_.LangCode, 0, false));
            row.Texts.push_back(object->GetValueText(member, context_.LangCode, 0, column > 0));
        }
        rows_.push_back(row);
        values_.push_back(raw);
    }
    // The snapshot Store uses to find deleted rows and rows whose values changed.
    loadedRows_ = rows_;
    loadedValues_ = values_;
}

// Gives one member=value line per column from the raw values, and an empty list for an
// out-of-range row. For example, columns ItemName and Kind with raw values Box and certificate
// give ItemName=Box and Kind=certificate.
std::vector<std::string> TFrameListDataModel::EditParams(int row) const
{
    std::vector<std::string> params;
    if (row < 0 || row >= static_cast<int>(rows_.size()))
        return params;
    for (std::size_t column = 0; column < columns_.size(); ++column)
        params.push_back(columns_[column].Member + "=" + values_[row][column]);
    return params;
}

// The index must fit the operation: at most the size for an insertion, below the size otherwise.
// Undo and redo run in stack order, so each command's index still fits when it is replayed.
void TFrameListDataModel::Replace(int index, const std::optional<TEntry>& from, const std::optional<TEntry>& to)
{
    if (!from) {
        rows_.insert(rows_.begin() + index, to->Row);
        values_.insert(values_.begin() + index, to->Values);
    } else if (!to) {
        rows_.erase(rows_.begin() + index);
        values_.erase(values_.begin() + index);
    } else {
        rows_[index] = to->Row;
        values_[index] = to->Values;
    }
}

std::vector<std::string> TFrameListDataModel::ShownTexts(const std::vector<std::string>& raw) const
{
    // As Load shows a stored row: the first column as it is, a list code of
    // the others as its list text ("certificate" reads "Certificate").
    std::vector<std::string> shown = raw;
    TAbstractCClassDefinition* definition =
        RootObject ? RootObject->ObjectContext().GetClassDefinition(RootObject->ObjectContext().GetClassId(classTag_))
                   : nullptr;
    // Without a root object or a class definition, the raw values are shown unchanged.
    if (!definition)
        return shown;
    for (std::size_t column = 1; column < columns_.size() && column < shown.size(); ++column) {
        const int memberId = definition->GetMemberId(columns_[column].Member);
        // A member id of 0 is skipped. Only list members are translated, with the raw code as the
        // key.
        if (memberId != 0 && (definition->GetMemberFlags(memberId) & mfIsList))
            shown[column] = definition->GetListText(memberId, context_.LangCode, raw[column]);
    }
    return shown;
}

bool TFrameListDataModel::ApplyDialog(int row, const std::vector<std::string>& params)
{
    auto value = [&params](const std::string& name) { return ValueOfName(params, name); };
    // A reedit answer leaves the model untouched and returns false, so the dialog is shown again.
    if (!value("reedit").empty())
        return false;
    // With no columns, or a row past the end, the answer is accepted but nothing changes.
    if (columns_.empty() || row >= static_cast<int>(rows_.size()))
        return true;
    std::vector<std::string> raw;
    for (const TColumn& column : columns_)
        raw.push_back(value(column.Member));
    const std::vector<std::string> shown = ShownTexts(raw);
    if (row < 0) {
        // A new row is appended with instance id 0, which tells Store to create its object.
        undoStack_.push(new TRowCommand(*this, static_cast<int>(rows_.size()), std::nullopt, TEntry{{0, shown}, raw}));
    } else {
        // An edited row keeps its instance id; only its texts and raw values are replaced.
        TEntry after{rows_[row], raw};
        after.Row.Texts = shown;
        undoStack_.push(new TRowCommand(*this, row, TEntry{rows_[row], values_[row]}, std::move(after)));
    }
    return true;
}

void TFrameListDataModel::Delete(int row)
{
    if (row < 0 || row >= static_cast<int>(rows_.size()))
        return;
    // The removed entry stays inside the command, so undo reinserts it at the same index.
    undoStack_.push(new TRowCommand(*this, row, TEntry{rows_[row], values_[row]}, std::nullopt));
}

void TFrameListDataModel::Store()
{
    // The stack counts as clean again after every edit is undone, so Store then writes nothing.
    if (!IsModified())
        return;
    // First, each loaded instance that no current row refers to is deleted.
    for (const TRow& loaded : loadedRows_)
        if (std::none_of(rows_.begin(), rows_.end(),
                         [&](const TRow& row) { return row.InstanceId == loaded.InstanceId; }))
            context_.Objects.DeleteObject(context_.ItemId, loaded.InstanceId);
    const int classId = RootObject->ObjectContext().GetClassId(classTag_);
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        TAbstractCObject* object = nullptr;
        // Rows with id 0 get a new object. A nonzero id only comes from Load, so it is found among
        // the loaded rows. An existing object is fetched, and so rewritten, only when its raw
        // values differ from the snapshot.
        if (rows_[i].InstanceId == 0) {
            object = context_.Objects.CreateObject(context_.ItemId, classId, 0);
        } else {
            const auto loaded = std::find_if(loadedRows_.begin(), loadedRows_.end(),
                                             [&](const TRow& row) { return row.InstanceId == rows_[i].InstanceId; });
            if (loadedValues_[loaded - loadedRows_.begin()] != values_[i])
                object = context_.Objects.GetObjectByInstance(context_.ItemId, rows_[i].InstanceId);
        }
        if (!object)
            continue;
        // Every column of a written row is set, including the ones that did not change.
        for (std::size_t column = 0; column < columns_.size(); ++column)
            object->SetValueText(columns_[column].Member, context_.LangCode, values_[i][column], 0);
    }
    // The rows are read back from the objects, so that the added rows carry
    // their instances and a second Store changes nothing.
    Load();
}
