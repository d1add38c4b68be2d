/*
 * Binds a source editor to one language string of one class object. ChooseMode keeps what
 * TSourceEditorMode::Choose derives from the editor's name, but fixes the class, the member and
 * the top-only view to DataClassTag and DataMemberTag. Loading and storing then read and write
 * that member in the content language. The page-source editor sets both tags in InitControls from
 * the item type, before the base InitControls builds the widget and asks ChooseMode.
 */
#include "editors/framework/html/FrameSourcesDataEditor.h"

#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/TolvexUIEditor.h"
#include "editors/framework/html/SourcesEditorWidget.h"
#include "storage/AbstractCObject.h"

std::string PageSourceClassOf(int itemType)
{
    switch (itemType) {
    case 401: return "HtmlData";
    case 402: return "ASPData";
    case 403: return "JSPData";
    case 404: return "PHPData";
    case 405: return "SHtmlData";
    // Any other item type gives an empty class, and TFrameSourcesPageEditor::InitControls then
    // leaves DataClassTag as it was.
    default: return {};
    }
}

bool IsServerSidePage(int itemType) { return itemType >= 402 && itemType <= 405; }

TSourceEditorMode TFrameSourcesDataEditor::ChooseMode()
{
    // The colouring follows the editor's name and the class; the value is always the member's.
    const std::string name = GetUIEditor() ? GetUIEditor()->GetName() : std::string();
    TSourceEditorMode mode = TSourceEditorMode::Choose(name, DataClassTag, DataMemberTag, true);
    // The tags are written again after Choose, so whatever Choose picked, the value edited is
    // DataClassTag's DataMemberTag, in the top editor only.
    mode.ClassTag = DataClassTag;
    mode.MemberTag = DataMemberTag;
    mode.TopOnly = true;
    return mode;
}

void TFrameSourcesDataEditor::LoadFromObjects(bool)
{
    // TrackChanges is off while the text is set, so the widget's Modified signal caused by loading
    // does not mark EditedSinceLoad (the base InitControls handler checks it).
    TrackChanges = false;
    EditedSinceLoad = false;
    // An empty class tag or a missing object loads an empty text instead of keeping what was
    // shown.
    TAbstractCObject* object = DataClassTag.empty() ? nullptr : GetObject(DataClassTag);
    Editor()->SetTopText(object ? object->GetLangString(DataMemberTag, ContentLangCode(), 0) : "");
    TrackChanges = true;
}

void TFrameSourcesDataEditor::StoreToObjects(bool)
{
    // Nothing is written unless the user edited since loading, and never without a language or a
    // class; StoredText lets the mode turn the shown text into its stored form.
    if (!EditedSinceLoad || ContentLangCode().empty() || DataClassTag.empty())
        return;
    if (TAbstractCObject* object = GetObject(DataClassTag))
        object->SetLangString(DataMemberTag, ContentLangCode(), Editor()->Mode().StoredText(Editor()->TopText()), 0);
}

void TFrameSourcesPageEditor::InitControls()
{
    // For example, item type 403 gives "JSPData". For other types, a DataClassTag set before
    // InitControls stays, and both tags must be set before the base InitControls calls ChooseMode.
    const std::string pageClass = PageSourceClassOf(GetContext()->GetItemType());
    if (!pageClass.empty())
        DataClassTag = pageClass;
    DataMemberTag = "SourceCode";
    TFrameSourcesDataEditor::InitControls();
}
