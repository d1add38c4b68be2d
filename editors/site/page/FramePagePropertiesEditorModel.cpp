/*
 * Holds the template selections and publishing flags of the full page properties tab and maps them
 * to the page's CommonWebPage and PublishingSettings objects. TemplateChoices builds the offered
 * list from the item type's template folder. LoadObjects compares each stored id with that list
 * and decides whether the id is selected, kept as the page's own extra choice, or dropped to -1.
 * StoreObjects writes the selections back, turning -1 into 0. The editor pushes user changes in
 * through SelectTemplate and SetDontPublish, and both of them mark the model modified.
 */
#include "editors/site/page/FramePagePropertiesEditorModel.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogData.h"
#include "catalog/CatalogDefinition.h"
#include "catalog/CatalogPageGeneration.h"
#include "catalog/Singletons.h"
#include "common/Translation.h"
#include "generation/Templates.h"
#include "storage/AbstractCObject.h"

#include <algorithm>
#include <cstdlib>

TFramePagePropertiesEditorModel::TFramePagePropertiesEditorModel(const TModelContext& context, bool advancedMode)
    : TPagePropertiesModel(context), advancedMode_(advancedMode)
{
}

const char* TFramePagePropertiesEditorModel::MemberOf(TTemplateKind kind)
{
    // Names the CommonWebPage member that stores each kind's template id; any kind other than
    // master or body falls to the script member.
    return kind == tkMaster ? "MasterTemplate" : kind == tkBody ? "BodyTemplate" : "LinkedJSP";
}

int& TFramePagePropertiesEditorModel::Selected(TTemplateKind kind)
{
    // Returns a reference so that SelectTemplate and LoadObjects write straight into the matching
    // field.
    return kind == tkMaster ? master_ : kind == tkBody ? body_ : script_;
}

std::vector<TFramePagePropertiesEditorModel::TTemplateChoice>
TFramePagePropertiesEditorModel::TemplateChoices(TTemplateKind kind) const
{
    // A folder of 0 means the item type has none for this kind, and the list then stays empty.
    const int folder = Context().Catalog.GetDefinition().GetItemTypeTemplateId(Context().ItemType, kind);
    std::vector<std::string> lines;
    if (folder != 0)
        Context().Data.GetPageGeneration().GetTemplates().GetTemplateList(lines, folder, Context().Connection);
    std::vector<TTemplateChoice> choices;
    // With no templates listed, the result is empty rather than a lone default entry, and the
    // editor takes that as the cue to hide the kind.
    if (lines.empty())
        return choices;
    const TTranslation& texts = TTranslation::OrEnglish(Translation);
    // The default entry comes first with id 0; its caption is translated, falling back to English.
    choices.push_back({texts.Translate(kind == tkScript ? "[Default Script]" : "[Default Template]"), 0});
    for (const std::string& line : lines) {
        // Each line is read as caption=id, split at the last '=' so that a caption holding '='
        // stays whole: "Home=Page=12" gives caption "Home=Page" and id 12. Lines without '=' are
        // skipped, and atoi gives 0 for a non-numeric id.
        const std::size_t equals = line.rfind('=');
        if (equals != std::string::npos)
            choices.push_back({line.substr(0, equals), std::atoi(line.c_str() + equals + 1)});
    }
    return choices;
}

std::optional<TFramePagePropertiesEditorModel::TTemplateChoice>
TFramePagePropertiesEditorModel::OwnTemplate(TTemplateKind kind) const
{
    // Reuses the non-const accessor and returns a copy, so callers cannot change the stored own
    // choice.
    return const_cast<TFramePagePropertiesEditorModel*>(this)->Own(kind);
}

std::optional<TFramePagePropertiesEditorModel::TTemplateChoice>& TFramePagePropertiesEditorModel::Own(TTemplateKind kind)
{
    return kind == tkMaster ? ownMaster_ : kind == tkBody ? ownBody_ : ownScript_;
}

int TFramePagePropertiesEditorModel::SelectedTemplate(TTemplateKind kind) const
{
    return const_cast<TFramePagePropertiesEditorModel*>(this)->Selected(kind);
}

void TFramePagePropertiesEditorModel::SelectTemplate(TTemplateKind kind, int templateId)
{
    Selected(kind) = templateId;
    MarkModified();
}

void TFramePagePropertiesEditorModel::SetAltFileName(const std::string& text)
{
    // The text is filtered to file-name characters before the base class keeps it.
    TPagePropertiesModel::SetAltFileName(FilterFileName(text));
}

void TFramePagePropertiesEditorModel::SetDontPublish(bool item, bool children)
{
    dontPublishItem_ = item;
    dontPublishChildren_ = children;
    MarkModified();
}

bool TFramePagePropertiesEditorModel::HasObjects() const
{
    // PublishingSettings is also required, because LoadObjects and StoreObjects dereference it.
    return TPagePropertiesModel::HasObjects() && Object("PublishingSettings");
}

void TFramePagePropertiesEditorModel::LoadObjects()
{
    TAbstractCObject& page = *Object("CommonWebPage");
    for (TTemplateKind kind : {tkMaster, tkBody, tkScript}) {
        // A page without the member reads as 0, the default template.
        const int id = page.GetInteger(MemberOf(kind), 0);
        const std::vector<TTemplateChoice> choices = TemplateChoices(kind);
        const bool offered = std::any_of(choices.begin(), choices.end(),
                                         [id](const TTemplateChoice& choice) { return choice.TemplateId == id; });
        std::optional<TTemplateChoice>& own = Own(kind);
        // Reset first, so that an own choice from an earlier load does not linger.
        own.reset();
        // A template of the page's own outside its type's list stays the
        // page's: showing no selection would store the default at the next
        // save, whatever the user changed.
        if (!offered && id > 0 && !choices.empty() &&
            Context().Catalog.ItemExists(id, Context().CatalogCode, Context().Connection))
            own = TTemplateChoice{Context().Data.GetItemName(id, Context().Connection, "XXX"), id};
        // Stored 12 and listed gives 12. Stored 12, unlisted but still an existing item, gives 12
        // plus an own choice. Stored 12, unlisted and gone, gives -1. A stored 0 matches the
        // default entry whenever the list is non-empty; with an empty list it becomes -1.
        Selected(kind) = offered || own ? id : -1;
    }
    TAbstractCObject& publishing = *Object("PublishingSettings");
    dontPublishItem_ = publishing.GetBoolean("DontPublishItem", 0);
    dontPublishChildren_ = publishing.GetBoolean("DontPublishChildren", 0);
}

void TFramePagePropertiesEditorModel::StoreObjects()
{
    TAbstractCObject& page = *Object("CommonWebPage");
    page.SetBoolean("NotVisible", !IsVisible(), 0);
    for (TTemplateKind kind : {tkMaster, tkBody, tkScript})
        page.SetNumber(MemberOf(kind), std::max(0, Selected(kind)), 0);
    TAbstractCObject& publishing = *Object("PublishingSettings");
    publishing.SetBoolean("DontPublishItem", dontPublishItem_, 0);
    publishing.SetBoolean("DontPublishChildren", dontPublishChildren_, 0);
}
