/*
 * Implements the design model. Load picks the page the view shows from the template's XSL.
 * CheckRoundTrip converts the browser's unedited tree back into XSL and compares it with the
 * original to choose Editable or ReadOnly. Converted turns an edited tree into XSL only in the
 * Editable state, so Load, then CheckRoundTrip, must run before a design can be stored. LinkAction
 * is static and decides on the addresses alone.
 */
#include "editors/media/templates/visual/TemplateDesignModel.h"

#include "common/CommonFunctions.h"
#include "common/WellKnownIds.h"
#include "editors/framework/html/DesignDocument.h"

namespace {

// Joins the names with ", " between them, e.g. {"a", "b c"} gives "a, b c"; an empty list gives an
// empty string.
std::string Joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

}  // namespace

void TTemplateDesignModel::Load(const std::string& xsl, int itemType)
{
    xsl_ = xsl;
    itemType_ = itemType;
    // A reason from the previous template is dropped, so a read-only explanation never outlives a
    // new load.
    reason_.clear();
    const bool isTemplate = itemType == kMasterTemplateType || itemType == kBodyTemplateType;
    // Anything but a master or body template, or an empty XSL, gets an empty document and the
    // Blank state, which CheckRoundTrip then leaves unchanged.
    if (!isTemplate || xsl.empty()) {
        document_.clear();
        state_ = TState::Blank;
        return;
    }
    // Stays Loading until CheckRoundTrip sees the tree the view parsed; Converted refuses while in
    // this state.
    state_ = TState::Loading;
    // A body template's editable HTML is the whole document, with no extra style rules or body
    // tag.
    if (itemType != kMasterTemplateType) {
        document_ = TDesignDocument::Document(TConverterHtml2Xsl::EditableHtml(xsl, itemType), "", true, "");
        return;
    }
    // A master shows its body, under its own body tag and style rules.
    std::string css;
    std::string bodyTag;
    std::string content;
    // When the master cannot be split into style rules, body tag and body content, it falls back
    // to the same whole-HTML document a body template gets.
    if (TConverterHtml2Xsl::EditableMasterParts(xsl, css, bodyTag, content))
        document_ = TDesignDocument::Document(content, css, bodyTag);
    else
        document_ = TDesignDocument::Document(TConverterHtml2Xsl::EditableHtml(xsl, itemType), "", true, "");
}

void TTemplateDesignModel::CheckRoundTrip(const TDesignNode& unedited)
{
    // A blank page has nothing to check, so the state stays Blank with no reason.
    if (state_ == TState::Blank)
        return;
    TConverterHtml2Xsl::TResult result;
    std::string difference;
    // Conversion fails when the template holding the body cannot be found, and the message names
    // what a master or a body template lacks.
    if (!TConverterHtml2Xsl::Convert(xsl_, itemType_, unedited, result)) {
        difference = itemType_ == kMasterTemplateType ? "it has no template matching \"/\" with a body element"
                                                      : "it has no template named \"body\"";
    } else if (!result.RejectedNames.empty()) {
        difference = "it holds names that XSL cannot hold: " + Joined(result.RejectedNames);
    } else if (TConverterHtml2Xsl::SameStyleSheet(xsl_, result.Xsl, difference)) {
        state_ = TState::Editable;
        reason_.clear();
        return;
    }
    state_ = TState::ReadOnly;
    reason_ = "This template is shown read-only: the web browser's HTML parser would change it, so saving it "
              "from the visual editor would damage it (" +
              difference + "). Edit it in the source editor.";
}

bool TTemplateDesignModel::Converted(const TDesignNode& edited, std::string& xsl, std::string& refusal) const
{
    refusal.clear();
    // Loading, Blank and ReadOnly all refuse: ReadOnly repeats its round-trip reason, the others
    // get a generic message.
    if (state_ != TState::Editable) {
        refusal = reason_.empty() ? "The template cannot be edited visually." : reason_;
        return false;
    }
    TConverterHtml2Xsl::TResult result;
    if (!TConverterHtml2Xsl::Convert(xsl_, itemType_, edited, result)) {
        refusal = "The template's body cannot be found.";
        return false;
    }
    if (!result.RejectedNames.empty()) {
        refusal = "The edited template holds names that XSL cannot hold (" + Joined(result.RejectedNames) +
                  "). It was not stored.";
        return false;
    }
    int position = 0;
    std::string reason;
    // A last check that the converted text parses as XML; the position is filled in but only the
    // reason reaches the user.
    if (!TCommonFunctions::CheckXml(result.Xsl, position, reason)) {
        refusal = "The edited template is no well-formed XML (" + reason + "). It was not stored.";
        return false;
    }
    // The caller's xsl is written only on success; any refusal leaves it as it was.
    xsl = std::move(result.Xsl);
    return true;
}

TTemplateDesignModel::TLink TTemplateDesignModel::LinkAction(const std::string& address, const std::string& current,
                                                             int treeItemId)
{
    if (address == "about:blank")
        return TLink::Stay;
    // An address with a fragment is followed only when its part before the last '#' equals the
    // current address without its fragment, e.g. "/12.html#top" while on "/12.html#a" or
    // "/12.html".
    const std::size_t hash = address.rfind('#');
    if (hash != std::string::npos) {
        const std::string page = address.substr(0, hash);
        if (page == current.substr(0, current.find('#')))
            return TLink::Follow;
    }
    // Checked after anchors: on item 12, "/12.html" stays, while "/12.html#x" reached from another
    // page also stays because the page part differed above.
    if (address.find("/" + std::to_string(treeItemId) + ".html") != std::string::npos)
        return TLink::Stay;
    return TLink::Refuse;
}
