#include "shell/GuiControlRules.h"

#include "common/ItemDescription.h"
#include "common/ParamList.h"

#include <charconv>
#include <cmath>

namespace GuiControlRules {

namespace {

std::vector<std::string> SplitCommas(const std::string& list)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t comma = list.find(',', start);
        parts.push_back(list.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            return parts;
        start = comma + 1;
    }
}

int DecimalOr0(const std::string& text)
{
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end ? value : 0;
}

bool StartsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

}  // namespace

bool CheckCondition(const std::string& condition, const int* nodeItemId, const std::string& catalogCode)
{
    if (condition.empty())
        return true;
    for (const std::string& field : TParamList::SplitFields(condition, '&', true)) {
        if (StartsWith(field, "ItemId=")) {
            const int itemId = nodeItemId ? *nodeItemId : 0;
            bool found = false;
            for (const std::string& entry : SplitCommas(field.substr(7)))
                found = found || DecimalOr0(TParamList::UrlDecode(entry)) == itemId;
            if (!found)
                return false;
        } else if (StartsWith(field, "CatalogCode=")) {
            bool found = false;
            for (const std::string& entry : SplitCommas(field.substr(12)))
                found = found || entry == catalogCode;
            if (!found)
                return false;
        }
    }
    return true;
}

std::vector<int> StatusPanelWidths(int barWidth, int panelCount)
{
    std::vector<int> widths;
    if (panelCount <= 0)
        return widths;
    const int rest = barWidth - 110;
    if (panelCount == 1)
        return {110};
    if (panelCount == 2)
        return {rest, 110};
    widths.push_back((2 * rest) / 3);
    for (int i = 1; i < panelCount - 1; ++i)
        widths.push_back((rest / 3) / (panelCount - 2));
    widths.push_back(110);
    return widths;
}

int WebTreePanelHeight(int leftPaneHeight, int dockHeight, int splitterHeight, double share)
{
    return static_cast<int>(std::nearbyint((leftPaneHeight - dockHeight - splitterHeight) * share));
}

int BeforePlacementIndex(const std::vector<bool>& entryIsDynamic)
{
    for (size_t i = 0; i < entryIsDynamic.size(); ++i)
        if (!entryIsDynamic[i])
            return static_cast<int>(i);
    return static_cast<int>(entryIsDynamic.size());
}

std::string LanguageCodeOfMenuEntry(const std::string& actionString)
{
    const size_t at = actionString.rfind('=');
    return at == std::string::npos ? actionString : actionString.substr(at + 1, 8);
}

TWebTreeButtons WebTreeButtons(const TTreeNodeFacts& f)
{
    TWebTreeButtons b;
    if (!f.Node)
        return b;
    const TItemDescription& node = *f.Node;
    b.DeleteEnabled = !(node.Flags & ifNotDeletable) && !f.HasChildren;
    b.MoveUpEnabled = !f.IsFirst && node.OrderNum > 0 && (!f.Previous || f.Previous->OrderNum > 0);
    b.MoveDownEnabled = f.HasParent && !f.IsLast && node.OrderNum > 0;
    b.SortShown = f.HasChildren;
    b.SortPressed = !(node.Flags & ifManualOrder);
    b.MoveShown = f.Parent != nullptr;
    if (f.Parent && !(f.Parent->Flags & ifManualOrder)) {
        b.MoveUpEnabled = b.MoveDownEnabled = false;
        b.MoveUpHint = b.MoveDownHint = "Sorted Alphabetically";
    }
    return b;
}

TWebTreePopup WebTreePopup(const TTreeNodeFacts& f)
{
    TWebTreePopup p;
    if (!f.Node)
        return p;
    const TWebTreeButtons b = WebTreeButtons(f);
    // "Delete Page" stays enabled for a page with sub-pages: the deletion then says why it
    // cannot be done, where the greyed button could not.
    p.DeletePage = !(f.Node->Flags & ifNotDeletable);
    if (!p.DeletePage)
        p.DeleteHint = "Cannot be deleted";
    // The moves are the pop-up's own: enabled while the node keeps its own
    // sub-pages in manual order. They act through the tool bar's buttons, so
    // they are also off where a button could not act (at the top level, below
    // a parent that sorts): an entry never offers a move that does nothing.
    const bool manual = (f.Node->Flags & ifManualOrder) != 0;
    p.MovePageUp = manual && b.MoveShown && b.MoveUpEnabled;
    p.MovePageDown = manual && b.MoveShown && b.MoveDownEnabled;
    // An entry that is off says why where the page could move: below a
    // parent that sorts, at the top level, or (the entries' own rule) while
    // the page keeps its own sub-pages sorted, when the buttons still move it.
    if (f.Parent && !(f.Parent->Flags & ifManualOrder))
        p.MoveHint = b.MoveUpHint;
    else if (!f.Parent && (!f.IsFirst || !f.IsLast))
        p.MoveHint = "Pages at the top of the tree keep their order";
    else if (!manual && (b.MoveUpEnabled || b.MoveDownEnabled))
        p.MoveHint = "Its own sub-pages are sorted alphabetically: the Move Up and Move Down buttons above the tree "
                     "move it";
    // Sorting the node's own sub-pages alphabetically: enabled while it has
    // sub-pages in manual order.
    p.Sort = f.HasChildren && manual;
    if (f.HasChildren && !manual)
        p.SortHint = "Sorted Alphabetically";
    return p;
}

std::vector<std::string> ContextHelpAliases(const std::string& controlName, const std::string& parentName,
                                            bool hasControl, const std::string& editorKeyword)
{
    std::vector<std::string> aliases;
    const std::string suffix = controlName.empty() ? std::string() : "." + controlName;
    if (hasControl && !parentName.empty())
        aliases.push_back(parentName + suffix);
    if (editorKeyword.empty())
        return aliases;
    if (hasControl && !suffix.empty())
        aliases.push_back(editorKeyword + suffix);
    aliases.push_back(editorKeyword);
    if (const std::size_t dot = editorKeyword.find('.'); dot != std::string::npos)
        aliases.push_back(editorKeyword.substr(dot + 1));
    return aliases;
}

std::vector<TSlideStep> AutoHideSlide(int width, bool showing)
{
    const int t = width / 3;
    const int u = t / 3;
    if (showing)
        return {{0, -2 * t}, {20, -t}, {20, -2 * u}, {40, -u}, {60, 0}};
    return {{0, -t}, {20, -2 * t}, {20, -2 * t - u}, {40, -2 * t - 2 * u}, {60, 0}};
}

}  // namespace GuiControlRules
