#include "editors/site/html/HtmlUIEditors.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogDefinition.h"
#include "catalog/Tolvex.h"
#include "common/AsciiText.h"
#include "editors/framework/EditorParams.h"
#include "editors/framework/FrameClass.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/html/FrameHtmlDataEditor.h"
#include "editors/site/html/dialogs/FrameSiteDialog.h"
#include "editors/site/html/dialogs/HyperlinkFrame.h"
#include "editors/framework/html/DialogParams.h"
#include "editors/framework/html/FrameSourcesDataEditor.h"

namespace {

const TFrameClassOf<TFrameSourcesEditor> kSourcesFrame("", "TFrameSourcesEditor");
const TFrameClassOf<TFrameHtmlEditor> kHtmlFrame("", "TFrameHtmlEditor");
const TFrameClassOf<TFrameHtmlPageEditor> kHtmlPageFrame("", "TFrameHtmlPageEditor");
const TFrameClassOf<TFrameSourcesPageEditor> kSourcesPageFrame("", "TFrameSourcesPageEditor");
const TFrameClassOf<TFrameCommonHtmlEditor> kCommonHtmlFrame("", "TFrameCommonHtmlEditor");
const TFrameClassOf<TFrameInsertTableRef> kInsertTableFrame("", "TFrameInsertTableRef");
const TFrameClassOf<TFrameHyperlinkRef> kHyperlinkFrame("", "TFrameHyperlinkRef");
const TFrameClassOf<TFrameSelectPage> kSelectPageFrame("", "TFrameSelectPage");

void SetSize(int& width, int& height, int w, int h)
{
    width = w;
    height = h;
}

}  // namespace

void TSourcesEditor::CreatePages()
{
    // One class serves the XSL, CSS, script and HTML sources: the catalog
    // definition names each one's tab.
    std::string caption;
    if (GetContext())
        caption = GetContext()->Services().Root.Catalog().GetDefinition().GetFilterValue(GetName(), "TabCaption");
    AddTab(caption.empty() ? "Sources" : caption, "SourcesEditor-basic", &kSourcesFrame);
}

THTMLEditor::THTMLEditor(std::string name, std::string params)
    : TTolvexUIEditor(std::move(name), std::move(params))
{
    ActiveTabOnly = true;
}

void THTMLEditor::CreatePages()
{
    AddTab("Design", "HTMLEditor-html", &kHtmlFrame);
    AddTab("HTML", "SourcesEditor-basic", &kSourcesFrame);
}

THTMLDataEditor::THTMLDataEditor(std::string name, std::string params)
    : TTolvexUIEditor(std::move(name), std::move(params))
{
    ActiveTabOnly = true;
}

void THTMLDataEditor::CreatePages()
{
    // A server-side page (ASP, JSP, PHP, SHTML) is code for its server, not
    // a document: a design view would write it back as the browser parsed it
    // and break the code ("<?php ... ?>", "<% ... %>", "<!--#include ... -->").
    if (!IsServerSidePage(GetContext()->GetItemType()))
        AddTab("Design", "HTMLEditor-html", &kHtmlPageFrame);
    AddTab("HTML", "SourcesEditor-basic", &kSourcesPageFrame);
}

void TCommonHtmlEditor::CreatePages()
{
    const std::vector<std::string> params = editor_params::Split(GetParams());
    std::string tabName = ascii_text::Trim(ValueOfName(params, "tabname"));
    std::string caption = ascii_text::Trim(ValueOfName(params, "tabcaption"));
    AddTab(caption.empty() ? "Design" : caption, tabName.empty() ? "Design" : tabName, &kCommonHtmlFrame);
}

void TInsertTableRef::CreatePages() { AddTab("Insert Table", "InsertTable-basic", &kInsertTableFrame); }
void TInsertTableRef::GetPreferredSize(int& width, int& height) const { SetSize(width, height, 290, 385); }

void TEnterHyperlinkRef::CreatePages() { AddTab("Enter Hyperlink", "EnterHyperlink-basic", &kHyperlinkFrame); }
void TEnterHyperlinkRef::GetPreferredSize(int& width, int& height) const
{
    // Linking a picture asks for no caption: the window is as low as what it shows.
    const std::vector<std::string>* params = GetContext() ? GetContext()->GetParams() : nullptr;
    const bool captionHidden = params && TDialogParams(*params).IsYes("DontShowCaption");
    SetSize(width, height, 340, captionHidden ? 240 - THyperlinkFrame::CaptionRowHeight() : 240);
}

void TSelectPageRef::CreatePages() { AddTab("Select Page", "SelectPage-basic", &kSelectPageFrame); }

TSelectPageOrHyperlinkRef::TSelectPageOrHyperlinkRef(std::string name, std::string params)
    : TTolvexUIEditor(std::move(name), std::move(params))
{
    // Only the tab shown answers.
    ActiveTabOnly = true;
}

void TSelectPageOrHyperlinkRef::CreatePages()
{
    // The address first: a link being edited opens on what it most often is.
    AddTab("Enter Hyperlink", "SelectPageorHyperlink-hyperlink", &kHyperlinkFrame);
    AddTab("Select Page", "SelectPageorHyperlink-page", &kSelectPageFrame);
}
