/*
 * Points the visual HTML editor at one member of one object instead of the design's two parts.
 * Each subclass's InitControls sets DataClassTag, DataMemberTag, DataItemId and WholeDocument
 * before calling the shared InitControls, which builds the editor and then hides the bottom part.
 * LoadFromObjects and StoreToObjects move the member's text for the content language between that
 * object and the editor. They use the base class's change tracking and waiting read.
 */
#include "editors/framework/html/FrameHtmlDataEditor.h"

#include "catalog/CatalogData.h"
#include "editors/framework/EditorParams.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/TolvexUIEditor.h"
#include "editors/framework/html/FrameSourcesDataEditor.h"
#include "editors/framework/html/HtmlEditorWidget.h"
#include "editors/framework/html/HtmlInsertionCommands.h"
#include "storage/AbstractCObject.h"
#include "storage/ObjectCollection.h"

void TFrameHtmlDataEditor::InitControls()
{
    TFrameHtmlEditor::InitControls();
    // Must follow the base call, which creates the editor widget.
    ShowTopOnly();
}

TAbstractCObject* TFrameHtmlDataEditor::DataObject()
{
    // A zero id is replaced by the opened item's id on first use and kept.
    if (DataItemId == 0)
        DataItemId = GetContext()->GetItemId();
    if (DataClassTag.empty())
        return nullptr;
    return GetContext()->GetObjectCollection().GetObject(DataItemId, DataClassTag);
}

void TFrameHtmlDataEditor::LoadFromObjects(bool)
{
    // Change signals raised while the text loads are not counted as the user's edits.
    TrackChanges = false;
    EditedSinceLoad = false;
    TAbstractCObject* object = DataObject();
    const std::string value = object ? object->GetLangString(DataMemberTag, ContentLangCode(), 0) : "";
    // A body's HTML goes into the top part, with an empty bottom and the page style applied.
    if (WholeDocument)
        Editor()->LoadWholeDocument(value, ContentLangCode());
    else
        Editor()->LoadParts(value, "", PageStyle.Css, PageStyle.BackgroundFile, ContentLangCode());
    TrackChanges = true;
}

void TFrameHtmlDataEditor::StoreToObjects(bool)
{
    // A part that shows its start-up error keeps the stored text.
    if (!Editor() || ContentLangCode().empty() || !Editor()->IsPartEditable(true) || !WasEdited())
        return;
    TAbstractCObject* object = DataObject();
    if (!object)
        return;
    // Held by the callbacks rather than the stack, so an answer arriving after WaitForRead gave up
    // still writes into live storage.
    auto value = std::make_shared<std::string>();
    const bool read = WaitForRead([&](std::function<void()> finished) {
        if (WholeDocument)
            Editor()->ReadDocument([value, finished](const std::string& document) {
                *value = document;
                finished();
            });
        else
            Editor()->ReadParts([value, finished](const std::string& top, const std::string&) {
                *value = top;
                finished();
            });
    });
    // A timed-out read leaves the member untouched and flags ViewsUnread for Save to report.
    if (read)
        object->SetLangString(DataMemberTag, ContentLangCode(), *value, 0);
    else
        ViewsUnread = true;
}

void TFrameHtmlDataEditor::EditHtmlSource()
{
    // The other languages come from and go to the opened item's object of the class.
    TAbstractCObject* object = DataClassTag.empty() ? nullptr : GetObject(DataClassTag);
    if (!object)
        return;
    TCatalogData* data = GetContext()->Data();
    // The views' text is stored first so the source editor starts from what the user sees; a
    // failed read stops here.
    if (!data || !StoreViews())
        return;
    if (!Commands().EditHtmlSource(*object, DataMemberTag, data->GetLanguages()))
        return;
    SetModified();
    // Reloading shows the text the source editor saved.
    LoadFromObjects(false);
}

void TFrameHtmlPageEditor::InitControls()
{
    // These fields are set before the shared InitControls, which builds the editor from them.
    WholeDocument = true;
    const std::string pageClass = PageSourceClassOf(GetContext()->GetItemType());
    // Without a page source class for the item type, DataClassTag keeps its previous value.
    if (!pageClass.empty())
        DataClassTag = pageClass;
    DataMemberTag = "SourceCode";
    TFrameHtmlDataEditor::InitControls();
}

void TFrameCommonHtmlEditor::InitControls()
{
    const std::vector<std::string> params =
        editor_params::Split(GetUIEditor() ? GetUIEditor()->GetParams() : std::string());
    DataClassTag = ValueOfName(params, "class");
    DataMemberTag = ValueOfName(params, "member");
    TItemEditingContext& context = *GetContext();
    const std::string itemId = ValueOfName(params, "itemid");
    // An "itemid" parameter is resolved against the opened item and its tree item. Without one, or
    // without catalog data, the opened item is used.
    DataItemId = itemId.empty() || !context.Data()
                     ? context.GetItemId()
                     : context.Data()->ResolveItemId(itemId, context.GetItemId(), context.GetTreeItemId());
    // Set before the base call, which passes it to OfferSourceEdit.
    SourceEditEnabled = true;
    TFrameHtmlDataEditor::InitControls();
}
