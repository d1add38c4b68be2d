/*
 * Holds an editor's tabs and the frames on them, and passes each editing step from the container
 * down to those frames. SetContext must come first, because AddTab, CreateFrame and most steps go
 * through the stored context and container pointers. AddTab records each tab and adds a page for
 * it; when both the editor and the container show a single page, it creates the tab's frame at
 * once instead. Otherwise TabActivated creates a tab's frame the first time its page becomes
 * active. Broadcast steps reach every created frame, or in ActiveTabOnly mode only the frame of
 * currentTabName_.
 */
#include "editors/framework/TolvexUIEditor.h"

#include "catalog/AbstractFrameClass.h"
#include "editors/framework/EditorPages.h"
#include "editors/framework/EditorPanel.h"
#include "editors/framework/FrameClass.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/ItemEditorContainer.h"
#include "editors/framework/TolvexFrameEditor.h"

TTolvexUIEditor::TTolvexUIEditor(std::string name, std::string params)
    : name_(std::move(name)), params_(std::move(params))
{
}

TTolvexUIEditor::~TTolvexUIEditor()
{
    // Frames release their controls while every frame still exists; clearing tabs_ then destroys
    // the frames that the tabs own.
    for (TTolvexFrameEditor* frame : CreatedFrames())
        frame->ReleaseControls();
    tabs_.clear();
}

void TTolvexUIEditor::SetContext(TItemEditingContext& context, TItemEditorContainer& container)
{
    context_ = &context;
    container_ = &container;
}

std::vector<TTolvexFrameEditor*> TTolvexUIEditor::CreatedFrames() const
{
    std::vector<TTolvexFrameEditor*> frames;
    for (const TTab& tab : tabs_)
        if (tab.frame)
            frames.push_back(tab.frame.get());
    return frames;
}

std::vector<TTolvexFrameEditor*> TTolvexUIEditor::BroadcastFrames() const
{
    if (!ActiveTabOnly)
        return CreatedFrames();
    std::vector<TTolvexFrameEditor*> frames;
    for (const TTab& tab : tabs_)
        if (tab.frame && tab.name == currentTabName_)
            frames.push_back(tab.frame.get());
    return frames;
}

TTolvexFrameEditor* TTolvexUIEditor::CreateFrame(TTab& tab, TFrameSite& site)
{
    // The frame is bound and told it is shown straight away, so a newly made frame and a reshown
    // one both pass through TabShown.
    tab.frame = TFrameClass::CreateFrameOf(*tab.frameClass, site);
    tab.frame->Bind(tab.name, *context_, *this);
    tab.frame->TabShown();
    return tab.frame.get();
}

void TTolvexUIEditor::AddTab(const std::string& caption, const std::string& tabName,
                             const TAbstractFrameClass* frameClass)
{
    TTab tab;
    tab.name = tabName;
    tab.caption = context_->Translate(caption);
    tab.frameClass = frameClass;
    // Single-frame mode needs both this editor and the container to agree; the tab then keeps page
    // -1 and gets no page.
    if (IsSingleFrame() && container_->IsSinglePage()) {
        tabs_.push_back(std::move(tab));
        // The window is named after its only tab before the frame is made,
        // so that a frame naming the window itself has the last word.
        container_->RefreshCaption();
        if (frameClass)
            CreateFrame(tabs_.back(), container_->GetHostPanel().CreateSingleSite());
        return;
    }
    // Without a page control the tab keeps page -1, which TabActivated, SelectTab and
    // GetActiveTabName skip.
    if (TEditorPages* pages = container_->GetPageControl())
        tab.page = pages->AddPage(tab.caption);
    tabs_.push_back(std::move(tab));
}

std::string TTolvexUIEditor::ReportedName(const TTab& tab) const
{
    if (!tab.frame)
        return tab.name;
    const std::string nested = tab.frame->GetNestedTabName();
    // A frame with tabs of its own reports them too: tab "Ed-props" whose frame returns "General"
    // gives "Ed-props;General".
    return nested.empty() ? tab.name : tab.name + ";" + nested;
}

void TTolvexUIEditor::TabActivated()
{
    TEditorPages* pages = container_->GetPageControl();
    if (!pages)
        return;
    const int active = pages->ActivePage();
    for (TTab& tab : tabs_) {
        // Only the tab on the active page reacts; tabs with no page (-1) never match.
        if (tab.page < 0 || tab.page != active)
            continue;
        // Switching tabs in ActiveTabOnly mode stores the tab being left and reloads the new tab's
        // existing frame, so the new tab shows what was just stored.
        if (ActiveTabOnly && currentTabName_ != tab.name) {
            StoreTab(currentTabName_);
            if (tab.frame)
                tab.frame->Reload();
        }
        // A tab without a frame class gets no frame but still becomes the current tab.
        if (tab.frameClass) {
            if (tab.frame)
                tab.frame->TabShown();
            else
                CreateFrame(tab, pages->PageSite(tab.page));
        }
        const std::string reported = ReportedName(tab);
        container_->SetActiveTabName(reported);
        // This is updated only after StoreTab above, which needs the name of the tab being left.
        currentTabName_ = reported;
        return;
    }
}

bool TTolvexUIEditor::CanLeaveTab()
{
    for (TTolvexFrameEditor* frame : CreatedFrames())
        if (!frame->CanLeaveTab())
            return false;
    return true;
}

bool TTolvexUIEditor::SelectTab(const std::string& tabName)
{
    if (tabName.empty())
        return false;
    TEditorPages* pages = container_->GetPageControl();
    for (const TTab& tab : tabs_) {
        if (tab.name != tabName || tab.page < 0)
            continue;
        // False when there is no page control or the page control refuses the page.
        return pages && pages->ActivatePage(tab.page);
    }
    return false;
}

bool TTolvexUIEditor::Save()
{
    bool result = true;
    for (const TTab& tab : tabs_) {
        if (!tab.frame)
            continue;
        if (ActiveTabOnly && tab.name != currentTabName_) {
            tab.frame->ClearModified();
            continue;
        }
        // After the first failed save the remaining frames are skipped, while in ActiveTabOnly
        // mode the frames of other tabs still drop their modified state.
        if (result)
            result = tab.frame->Save();
    }
    return result;
}

void TTolvexUIEditor::Cancel()
{
    for (TTolvexFrameEditor* frame : CreatedFrames())
        frame->Cancel();
}

void TTolvexUIEditor::LanguageChanged()
{
    // Text is UTF-8 throughout: no font charset follows the language.
    for (TTolvexFrameEditor* frame : BroadcastFrames())
        frame->LanguageChanged();
}

bool TTolvexUIEditor::NameChanged(int itemId, const std::string& newName)
{
    for (TTolvexFrameEditor* frame : CreatedFrames())
        if (frame->NameChanged(itemId, newName))
            return true;
    return false;
}

void TTolvexUIEditor::GoToPreviousTab()
{
    container_->GoToPreviousTab();
}

std::string TTolvexUIEditor::GetActiveTabName()
{
    TEditorPages* pages = container_->GetPageControl();
    if (!pages)
        return tabs_.empty() ? std::string() : tabs_.front().name;
    const int active = pages->ActivePage();
    for (const TTab& tab : tabs_)
        if (tab.page >= 0 && tab.page == active)
            return ReportedName(tab);
    return {};
}

std::string TTolvexUIEditor::GetStartTabName() const
{
    return container_->GetStartTabName();
}

void TTolvexUIEditor::SendCommand(const std::string& command)
{
    for (TTolvexFrameEditor* frame : CreatedFrames())
        frame->ExecuteCommand(command);
}

std::string TTolvexUIEditor::GetHelpKeyword(int level)
{
    TEditorPages* pages = container_->GetPageControl();
    for (const TTab& tab : tabs_) {
        if (!tab.frame)
            continue;
        // The first created frame on the active page answers one level deeper; with no page
        // control, the first created frame answers.
        if (!pages || tab.page == pages->ActivePage())
            return tab.frame->GetHelpKeyword(level + 1);
    }
    return {};
}

void TTolvexUIEditor::Reload()
{
    for (TTolvexFrameEditor* frame : BroadcastFrames())
        frame->Reload();
}

void TTolvexUIEditor::StoreControls()
{
    for (TTolvexFrameEditor* frame : BroadcastFrames())
        frame->StoreControls();
}

void TTolvexUIEditor::NotifyDataChanged(int id, int kind)
{
    for (TTolvexFrameEditor* frame : BroadcastFrames())
        frame->NotifyDataChanged(id, kind);
}

void TTolvexUIEditor::AfterSave()
{
    for (TTolvexFrameEditor* frame : BroadcastFrames())
        frame->AfterSave();
}

void TTolvexUIEditor::SetInvalidControl(void* control)
{
    container_->SetInvalidControl(control);
}

void TTolvexUIEditor::StoreTab(const std::string& tabName)
{
    for (const TTab& tab : tabs_)
        if (tab.frame && tab.name == tabName)
            tab.frame->StoreIfModified();
}

bool TTolvexUIEditor::FreeFirstFrame()
{
    for (TTab& tab : tabs_) {
        if (!tab.frame)
            continue;
        // Taking the frame out of its tab first leaves tab.frame null, so the next call moves on
        // to the next tab, and a later TabActivated would create the frame again.
        std::unique_ptr<TTolvexFrameEditor> frame = std::move(tab.frame);
        frame->ReleaseControls();
        frame.reset();
        return true;
    }
    return false;
}

TTolvexFrameEditor* TTolvexUIEditor::FrameOfTab(const std::string& tabName) const
{
    for (const TTab& tab : tabs_)
        if (tab.name == tabName && tab.frame)
            return tab.frame.get();
    return nullptr;
}
