/*
 * Runs each insertion command's named dialog through the services and turns the answers into
 * markup through THtmlInsertions. The dialog's pairs are seeded from catalog options or from the
 * current selection. A cancelled dialog yields an empty string, so nothing is inserted. The two
 * EditHtmlSource overloads chain: the object overload loads each language's member into a map, the
 * map overload runs the source dialog and drops the unchanged entries, and the object overload
 * writes back what remains.
 */
#include "editors/framework/html/HtmlInsertionCommands.h"

#include "common/CommonGui.h"
#include "common/WellKnownIds.h"
#include "storage/AbstractCObject.h"

std::string THtmlInsertionCommands::InsertPicture()
{
    TDialogParams pairs({"MainImageSize=" + services_.CatalogOption(kPropertyMainImageSize),
                         "LargeImageSize=" + services_.CatalogOption(kPropertyLargeImageSize), "CanLargeCopy=yes",
                         "FolderName=Design images"});
    if (!services_.RunDialog("HtmlImage", pairs))
        return {};
    return THtmlInsertions(services_.Translation).Picture(pairs);
}

std::string THtmlInsertionCommands::PopupImageAddress(std::string& caption)
{
    TDialogParams pairs({"MainImageSize=" + services_.CatalogOption(kPropertyMainImageSize), "FolderName=Pop-up images"});
    if (!services_.RunDialog("Image", pairs))
        return {};
    // The caption is set even when the dialog returns no picture id and the address comes back
    // empty, so callers decide by the address.
    caption = pairs.Value("Caption");
    return THtmlInsertions::PopupImageAddress(pairs);
}

std::string THtmlInsertionCommands::InsertObject()
{
    TDialogParams pairs;
    if (!services_.RunDialog("InsertBinaryObject", pairs))
        return {};
    return THtmlInsertions(services_.Translation).Object(pairs);
}

std::string THtmlInsertionCommands::InsertTable()
{
    TDialogParams pairs;
    if (!services_.RunDialog("InsertTable", pairs))
        return {};
    return THtmlInsertions::Table(THtmlInsertions::TableFromAnswers(pairs));
}

std::string THtmlInsertionCommands::InsertLink(int kind, const TSelection& selection, std::string& address)
{
    // Cleared first so that every early return, including a cancel, leaves Address empty.
    address.clear();
    if (!selection.Linkable) {
        if (services_.Gui)
            services_.Gui->ShowWarning("Cannot create hyperlink for the selection");
        return {};
    }
    THtmlLink link;
    // Kind 2 asks only for a name, seeded with the enclosing link's address. Every kind other than
    // 1 and 2 takes the page-link branch.
    if (kind == 2) {
        std::string name = selection.Address;
        if (!services_.Gui || !services_.Gui->InputValue("Insert Anchor", "Name of Anchor", name))
            return {};
        link = THtmlInsertions::Anchor(name, selection.Text);
    } else {
        TDialogParams pairs;
        // A control has no caption text, so the dialog is told to hide the caption. For text, the
        // selected text seeds the caption.
        if (selection.Control)
            pairs.Set("DontShowCaption", "yes");
        else
            pairs.Set("InitCaption", selection.Text);
        pairs.Set("InitTitle", selection.Title);
        pairs.Set("InitURL", selection.Address);
        if (kind == 1) {
            if (!services_.RunDialog("EnterHyperlink", pairs) || pairs.Value("URL").empty())
                return {};
            link = THtmlInsertions::HyperlinkFromAnswers(pairs);
        } else {
            pairs.Set("ShowCaptionPanel", "yes");
            // A PageId of 0 counts as no page chosen, even after OK.
            if (!services_.RunDialog("SelectPage", pairs) || pairs.Number("PageId") == 0)
                return {};
            const std::string file = services_.PageFileName(static_cast<int>(pairs.Number("PageId")),
                                                            static_cast<int>(pairs.Number("PageType")));
            link = THtmlInsertions::PageLinkFromAnswers(pairs, file);
        }
    }
    address = link.Address;
    // For a control only Address is reported, and the editor puts the link on the control.
    if (selection.Control)
        return {};
    return THtmlInsertions::Link(link);
}

std::string THtmlInsertionCommands::ImportHtml(bool fromWeb)
{
    TDialogParams pairs;
    if (fromWeb)
        pairs.Set("FromWeb", "yes");
    if (!services_.RunDialog("ImportHtmlData", pairs))
        return {};
    return pairs.Value("HtmlData");
}

bool THtmlInsertionCommands::EditHtmlSource(std::map<std::string, std::string>& htmlByLanguage)
{
    TDialogParams pairs;
    for (const auto& [language, html] : htmlByLanguage)
        pairs.Set("SourceHtml_" + language, html);
    if (!services_.RunDialog("EditHtmlSource", pairs))
        return false;
    // erase returns the next iterator, so removing while walking stays valid. With {"de": "b",
    // "en": "a"} and answers "c" and "a", the map ends as {"de": "c"}.
    for (auto entry = htmlByLanguage.begin(); entry != htmlByLanguage.end();) {
        std::string answer = pairs.Value("SourceHtml_" + entry->first);
        if (answer == entry->second) {
            entry = htmlByLanguage.erase(entry);
            continue;
        }
        entry->second = std::move(answer);
        ++entry;
    }
    return true;
}

bool THtmlInsertionCommands::EditHtmlSource(TAbstractCObject& object, const std::string& member,
                                            const std::vector<std::string>& languages)
{
    std::map<std::string, std::string> htmlByLanguage;
    for (const std::string& language : languages)
        htmlByLanguage[language] = object.GetLangString(member, language, 0);
    if (!EditHtmlSource(htmlByLanguage))
        return false;
    for (const auto& [language, html] : htmlByLanguage)
        object.SetLangString(member, language, html, 0);
    // An OK with no edits empties the map, writes nothing and returns false.
    return !htmlByLanguage.empty();
}
