/*
 * Hosts one TSourcesEditorWidget in a page of an item's editor and moves text between it and the
 * value named by the mode chosen when the controls are built. That value is the design object's
 * top and bottom HTML, the opened item's "SourceHtml_<language>" parameter, or a class member's
 * language string. Edits set EditedSinceLoad through the widget's Modified signal unless a load is
 * running (TrackChanges), and only edited text is stored. TabShown reloads an unedited page and
 * CanLeaveTab stores an edited one, which keeps the page in step with the item's other pages.
 * LoadFromObjects needs the widget built by InitControls.
 */
#include "editors/framework/html/FrameSourcesEditor.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogDefinition.h"
#include "catalog/Tolvex.h"
#include "common/WellKnownIds.h"
#include "editors/framework/EditorParams.h"
#include "editors/framework/ui/QtFrameSite.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/TolvexUIEditor.h"
#include "editors/framework/html/SourcesEditorWidget.h"
#include "storage/AbstractCObject.h"

#include <QVBoxLayout>

namespace {

// One parameter per content language, e.g. "SourceHtml_en" for the language code "en".
std::string HtmlParamsName(const std::string& langCode) { return "SourceHtml_" + langCode; }

// The status panel that shows the caret's row and column; panel 0 keeps the
// item's own status text.
constexpr int kPositionPanel = 2;

}  // namespace

TFrameSourcesEditor::TFrameSourcesEditor(TFrameSite& site)
{
    setObjectName("TFrameSourcesEditor");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The editor widget itself is added to this layout later, in InitControls.
    TQtFrameSite::PlaceInto(site, this);
}

std::vector<std::string> TFrameSourcesEditor::EditorParams() const
{
    return GetUIEditor() ? editor_params::Split(GetUIEditor()->GetParams()) : std::vector<std::string>{};
}

TSourceEditorMode TFrameSourcesEditor::ChooseMode()
{
    const std::vector<std::string> params = EditorParams();
    bool onlyTop = false;
    // Any line that is exactly "OnlyTop" turns on the top-only view; all lines also go to
    // Configured.
    for (const std::string& line : params)
        onlyTop = onlyTop || line == "OnlyTop";
    const std::string name = GetUIEditor() ? GetUIEditor()->GetName() : std::string();
    const TCatalogDefinition& definition = GetContext()->Services().Root.Catalog().GetDefinition();
    // Looks up the catalog definition's filter values for this editor's name, one key at a time,
    // when Configured asks.
    const auto defined = [&definition, &name](const std::string& key) { return definition.GetFilterValue(name, key); };
    const std::vector<std::string>* opened = GetContext()->GetParams();
    // Configured combines the catalog's values, the parameters the item was opened with (an empty
    // list when there are none) and the UI editor's own parameters into the class and member.
    const TSourceEditorMode::TConfigured configured =
        TSourceEditorMode::Configured(defined, opened ? *opened : std::vector<std::string>{}, params);
    return TSourceEditorMode::Choose(name, configured.ClassTag, configured.MemberTag, onlyTop);
}

void TFrameSourcesEditor::InitControls()
{
    editor_ = new TSourcesEditorWidget(GetContext()->Services().Gui, this);
    layout()->addWidget(editor_);
    // The mode is applied before the signals are connected, so nothing the widget emits while
    // applying it marks the frame modified.
    editor_->ApplyMode(ChooseMode());
    connect(editor_, &TSourcesEditorWidget::Modified, this, [this] {
        // SetModified runs on every change, even while loading. Only EditedSinceLoad is held back
        // while TrackChanges is off, so text set by LoadFromObjects is never stored as an edit.
        if (TrackChanges)
            EditedSinceLoad = true;
        SetModified();
    });
    connect(editor_, &TSourcesEditorWidget::StatusText, this, [this](const QString& text) {
        // The caret position goes to its own status panel as UTF-8.
        GetContext()->SetStatusText(kPositionPanel, text.toUtf8().toStdString());
    });
}

void TFrameSourcesEditor::ReleaseControls()
{
    // The position belongs to this frame's editors: it goes with them. Only
    // a frame still shown has a status bar to clear: when the program ends,
    // the window's status bar may be gone before the editors.
    if (GetContext() && isVisible())
        GetContext()->SetStatusText(kPositionPanel, "");
}

void TFrameSourcesEditor::LoadFromObjects(bool)
{
    // TrackChanges is off for the whole load, so the texts set below do not count as edits.
    TrackChanges = false;
    EditedSinceLoad = false;
    const TSourceEditorMode& mode = editor_->Mode();
    const std::string& lang = ContentLangCode();
    // Without its object the editors keep what they show: there is nothing to read.
    if (mode.Mode == smDesign) {
        if (TAbstractCObject* design = GetObject(kCommonDesignClass)) {
            editor_->SetTopText(design->GetLangString("TopHTMLValue", lang, 0));
            editor_->SetBottomText(design->GetLangString("BottomHTMLValue", lang, 0));
        }
    } else if (mode.Mode == smHtmlParams) {
        std::vector<std::string>* params = GetContext()->GetParams();
        // Without an opened-item parameter list the top shows empty text.
        editor_->SetTopText(params ? ValueOfName(*params, HtmlParamsName(lang)) : "");
    } else if (TAbstractCObject* object = GetObject(mode.ClassTag)) {
        editor_->SetTopText(object->GetLangString(mode.MemberTag, lang, 0));
    }
    TrackChanges = true;
}

void TFrameSourcesEditor::TabShown()
{
    TTolvexFrameEditor::TabShown();
    // Reloads only when nothing was edited, so an edit not yet stored is never replaced by the
    // stored value.
    if (editor_ && !EditedSinceLoad)
        LoadFromObjects(false);
}

bool TFrameSourcesEditor::CanLeaveTab()
{
    if (editor_ && EditedSinceLoad) {
        // After storing, EditedSinceLoad is cleared, so the next TabShown reloads the value, which
        // now holds this edit. Leaving is never refused.
        StoreToObjects(false);
        EditedSinceLoad = false;
    }
    return true;
}

void TFrameSourcesEditor::StoreToObjects(bool)
{
    // This also makes a store before InitControls do nothing.
    if (!EditedSinceLoad || !editor_)
        return;
    const TSourceEditorMode& mode = editor_->Mode();
    const std::string& lang = ContentLangCode();
    if (mode.Mode == smDesign) {
        if (TAbstractCObject* design = GetObject(kCommonDesignClass)) {
            // StoredDesignPart converts each part's text. The bottom is written only when the mode
            // shows it, so a top-only editor leaves the stored bottom as it was.
            design->SetLangString("TopHTMLValue", lang, TSourceEditorMode::StoredDesignPart(editor_->TopText()), 0);
            if (!mode.TopOnly)
                design->SetLangString("BottomHTMLValue", lang,
                                      TSourceEditorMode::StoredDesignPart(editor_->BottomText()), 0);
        }
    } else if (mode.Mode == smHtmlParams) {
        // Nothing is stored when the item was opened without a parameter list.
        if (std::vector<std::string>* params = GetContext()->GetParams())
            editor_params::SetValue(*params, HtmlParamsName(lang), editor_->TopText());
    } else if (TAbstractCObject* object = GetObject(mode.ClassTag)) {
        // A missing object of the mode's class stores nothing.
        object->SetLangString(mode.MemberTag, lang, mode.StoredText(editor_->TopText()), 0);
    }
}
