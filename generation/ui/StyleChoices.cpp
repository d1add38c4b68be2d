/*
 * Reads the open catalog's styles and their color, font and background choices from the definition
 * database, and generates a preview page for a style. The constructor builds two catalog codes
 * from the catalog type: styleCode_ for the style catalog and previewCode_ for the style-preview
 * catalog. Styles, preview tabs and templates are read through definition_ with styleCode_.
 * GeneratePreview looks for the page in either the style-preview catalog or the catalog's own.
 * GeneratePage then transforms that page with the chosen templates, stores the HTML in the
 * transform cache and returns the address that shows it.
 */
#include "generation/ui/StyleChoices.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogData.h"
#include "catalog/CatalogDefinition.h"
#include "catalog/CatalogPageGeneration.h"
#include "common/WellKnownIds.h"
#include "generation/Templates.h"
#include "storage/AbstractDBConnectionFactory.h"
#include "catalog/Tolvex.h"
#include "common/Exceptions.h"
#include "generation/PreviewResolver.h"
#include "generation/Transformer.h"
#include "storage/CatalogTables.h"
#include "storage/ObjectCollection.h"
#include "storage/ObjectFactory.h"
#include "storage/TolvexObject.h"

#include <cstdlib>
#include <memory>

namespace {

constexpr int kCommentClass = 16;
constexpr int kPreviewClass = 516;
constexpr int kCatalogInfoClass = 601;
// The catalog property with the style-preview catalog's home page.

int ToInt(const std::string& text)
{
    // Parses base 10 and stops at the first non-digit, so "12abc" gives 12 and text that does not
    // start with a number gives 0. Callers treat 0 as no item.
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

// A caption as a tab shows it: each "&" doubled, so that none marks a shortcut.
std::string TabText(const std::string& caption)
{
    // For example, "R&D" becomes "R&&D".
    std::string doubled;
    for (char c : caption) {
        doubled += c;
        if (c == '&')
            doubled += '&';
    }
    return doubled;
}

}  // namespace

TStyleChoices::TStyleChoices(TTolvex& root, TAbstractDBConnection& definition) : root_(root), definition_(definition)
{
    // Data() throws when no catalog is open, so construction throws too. For catalog type 3 the
    // codes are "t#3" and "p#3".
    const std::string type = std::to_string(Data().GetCatalogType());
    styleCode_ = "t#" + type;
    previewCode_ = "p#" + type;
}

TCatalogData& TStyleChoices::Data()
{
    TCatalogData* data = root_.GetCatalogData();
    if (!data)
        throw EDeveloperTolvexException("Style choices without an open catalog");
    return *data;
}

// Names come back as "id=name" entries, and the text after the first "=" is returned. "42=Blue"
// gives "Blue". The result is empty when there is no entry or the entry has no "=".
std::string TStyleChoices::NameOf(int itemId, const std::string& catalogCode, TAbstractDBConnection& connection)
{
    std::vector<std::string> names;
    Data().GetQueries().GetItemNamesInLanguage({itemId}, names, connection, kNoLanguageCode, catalogCode);
    if (names.empty())
        return {};
    const std::string& entry = names.front();
    const std::size_t equals = entry.find('=');
    return equals == std::string::npos ? std::string() : entry.substr(equals + 1);
}

// Walks the style tree from kStylesRootItemId, naming each child and reading its children in turn.
// A child whose id parses to 0 is skipped together with its subtree.
std::vector<TStyleChoices::TNode> TStyleChoices::ReadTree()
{
    struct TReader {
        TStyleChoices& self;
        std::vector<TNode> Children(int parentId, int depth)
        {
            std::vector<TNode> nodes;
            // Below depth 16 no children are read, so parent links that form a cycle cannot
            // recurse without end.
            if (depth > 16)
                return nodes;
            std::vector<std::string> ids;
            self.root_.Catalog().GetChildItemIds(parentId, ids, self.styleCode_, self.definition_, true);
            for (const std::string& id : ids) {
                TNode node;
                node.ItemId = ToInt(id);
                if (node.ItemId == 0)
                    continue;
                node.Name = self.NameOf(node.ItemId, self.styleCode_, self.definition_);
                node.Children = Children(node.ItemId, depth + 1);
                nodes.push_back(std::move(node));
            }
            return nodes;
        }
    };
    return TReader{*this}.Children(kStylesRootItemId, 0);
}

// Returns nullopt when the item has no object of the style class. Integer members that are missing
// read as 0.
std::optional<TStyleChoices::TStyle> TStyleChoices::ReadStyle(int itemId)
{
    TTolvexObjectFactory& factory = root_.Catalog().GetObjectFactory();
    std::unique_ptr<TTolvexObject> object = factory.GetObjectTyped(itemId, kStyleClassId, definition_, styleCode_);
    if (!object)
        return std::nullopt;
    object->Load();
    TStyle style;
    style.ItemId = itemId;
    style.MasterTemplateItemId = object->GetInteger("MasterTemplateItemId", 0);
    style.ColorCssItemId = object->GetInteger("ColorCssItemId", 0);
    style.FontCssItemId = object->GetInteger("FontCssItemId", 0);
    style.BackgroundImage = object->GetInteger("BackgroundImage", 0);
    // Reads a list member as item ids, dropping values that parse to 0.
    const auto ids = [&](const char* member) {
        std::vector<std::string> values;
        object->GetLangValues(member, kNoLanguageCode, nullptr, values);
        std::vector<int> result;
        for (const std::string& value : values)
            if (const int id = ToInt(value))
                result.push_back(id);
        return result;
    };
    style.ColorStyles = ids("ColorStyles");
    style.FontStyles = ids("FontStyles");
    style.Backgrounds = ids("Backgrounds");
    object->GetLangValues("DefaultStyles", kNoLanguageCode, nullptr, style.DefaultStyles);
    object->GetLangValues("IncludeStyles", kNoLanguageCode, nullptr, style.IncludeStyles);
    // The short comment is a separate object on the same item; when it is absent, ShortComment
    // stays empty.
    if (std::unique_ptr<TTolvexObject> comment =
            factory.GetObjectTyped(itemId, kCommentClass, definition_, styleCode_)) {
        comment->Load();
        style.ShortComment = comment->GetString("ShortComment", 0);
    }
    return style;
}

// Only styles with the given master template compete. The score is 75 when the color matches and
// 50 otherwise, plus 10 for the font and 5 for the background. A color match therefore outweighs
// font and background together (75 against 65). Ties keep the earlier id.
int TStyleChoices::FindBestStyle(const std::vector<int>& ids, int masterTemplateId, const TChosen& current)
{
    int best = 0;
    int bestScore = -1;
    for (int id : ids) {
        const std::optional<TStyle> style = ReadStyle(id);
        if (!style || style->MasterTemplateItemId != masterTemplateId)
            continue;
        int score = style->ColorCssItemId == current.Color ? 75 : 50;
        if (style->FontCssItemId == current.Font)
            score += 10;
        if (style->BackgroundImage == current.Background)
            score += 5;
        if (score > bestScore) {
            best = id;
            bestScore = score;
        }
    }
    // When no style has the master template, the first id is returned, or 0 for an empty list.
    if (bestScore < 0)
        return ids.empty() ? 0 : ids.front();
    return best;
}

// Builds the list for one kind from the style's ids, with wanted 0 standing for the style's own
// item.
TStyleChoices::TChoiceList TStyleChoices::Choices(const TStyle& style, TKind kind, int wanted)
{
    const std::vector<int>* ids = &style.ColorStyles;
    int own = style.ColorCssItemId;
    if (kind == TKind::Font) {
        ids = &style.FontStyles;
        own = style.FontCssItemId;
    } else if (kind == TKind::Background) {
        ids = &style.Backgrounds;
        own = style.BackgroundImage;
    }
    if (wanted == 0)
        wanted = own;

    TChoiceList list;
    std::vector<std::string> names;
    Data().GetQueries().GetItemNamesInLanguage(*ids, names, definition_, kNoLanguageCode, styleCode_);
    // Pairs ids and names by position; an item whose name is empty or lacks "=" is left out of the
    // list.
    for (std::size_t i = 0; i < ids->size() && i < names.size(); ++i) {
        const std::size_t equals = names[i].find('=');
        const std::string name = equals == std::string::npos ? std::string() : names[i].substr(equals + 1);
        if (!name.empty())
            list.Entries.emplace_back((*ids)[i], name);
    }
    const auto indexOf = [&](int id) {
        for (std::size_t i = 0; i < list.Entries.size(); ++i)
            if (list.Entries[i].first == id)
                return static_cast<int>(i);
        return -1;
    };
    // Selects the wanted item, else the style's own, else nothing (-1).
    list.Selected = indexOf(wanted);
    if (list.Selected < 0)
        list.Selected = indexOf(own);
    // Backgrounds get a leading "(none)" entry with id 0, so the selection moves down one. A
    // selection at index 2 becomes 3, and no selection becomes "(none)" at 0.
    if (kind == TKind::Background) {
        list.Entries.insert(list.Entries.begin(), {0, "(none)"});
        list.Selected = list.Selected < 0 ? 0 : list.Selected + 1;
    }
    return list;
}

// A preview item becomes a tab only when its page can be found and it has a caption. The page is
// looked up by id in the own or style-preview catalog, or by type. For the own catalog the type
// search runs relative to the home page; for the style-preview catalog the first item of the type
// is taken.
std::vector<TStyleChoices::TPreviewTab> TStyleChoices::ReadPreviewTabs()
{
    std::vector<TPreviewTab> tabs;
    std::vector<std::string> items;
    Data().GetQueries().GetItemIdsOfType(kPreviewItemType, items, false, definition_, styleCode_);
    TCatalog& catalog = root_.Catalog();
    TAbstractDBConnection& own = Data().GetConnectionFactory().GetConnection();
    const std::string ownCode = Data().GetCatalogCode();
    for (const std::string& text : items) {
        const int itemId = ToInt(text);
        std::unique_ptr<TTolvexObject> preview =
            catalog.GetObjectFactory().GetObjectTyped(itemId, kPreviewClass, definition_, styleCode_);
        if (!preview)
            continue;
        preview->Load();
        const int pageId = preview->GetInteger("PreviewItemId", 0);
        const int pageType = preview->GetInteger("PreviewItemType", 0);
        const bool hasPage = (pageId != 0 && (catalog.ItemExists(pageId, ownCode, own) ||
                                              catalog.ItemExists(pageId, previewCode_, definition_))) ||
                             (pageType != 0 &&
                              (catalog.FindOtherItemOfType(pageType, root_.GetHomePageId(), ownCode, own) != 0 ||
                               catalog.FindFirstItemOfType(pageType, previewCode_, definition_) != 0));
        if (!hasPage)
            continue;
        std::string caption = NameOf(itemId, styleCode_, definition_);
        if (caption.empty())
            continue;
        tabs.push_back({itemId, TabText(caption)});
    }
    return tabs;
}

// Looks in the catalog's own database: first the page id, then another item of the page type
// relative to the home page.
std::optional<TStyleChoices::TPage> TStyleChoices::FindOwnPage(int pageId, int pageType)
{
    TAbstractDBConnection& own = Data().GetConnectionFactory().GetConnection();
    const std::string code = Data().GetCatalogCode();
    TCatalog& catalog = root_.Catalog();
    if (pageId != 0 && catalog.ItemExists(pageId, code, own))
        return TPage{pageId, Data().GetQueries().GetItemType(pageId, code, own), false};
    if (pageType != 0)
        if (const int other = catalog.FindOtherItemOfType(pageType, root_.GetHomePageId(), code, own))
            return TPage{other, pageType, false};
    return std::nullopt;
}

// Same search as FindOwnPage, but in the style-preview catalog through definition_, and the page
// is marked as belonging to that catalog.
std::optional<TStyleChoices::TPage> TStyleChoices::FindStylePreviewPage(int pageId, int pageType)
{
    TCatalog& catalog = root_.Catalog();
    if (pageId != 0 && catalog.ItemExists(pageId, previewCode_, definition_))
        return TPage{pageId, Data().GetQueries().GetItemType(pageId, previewCode_, definition_), true};
    if (pageType != 0) {
        // The home page comes from the preview catalog's property; when it is missing or not a
        // number, kHomePageItemId is used.
        int home = ToInt(TCatalog::GetCatalogProperty(kPropertyHomePage, definition_, previewCode_));
        if (home == 0)
            home = kHomePageItemId;
        if (const int other = catalog.FindOtherItemOfType(pageType, home, previewCode_, definition_))
            return TPage{other, pageType, true};
    }
    return std::nullopt;
}

// Finds the body template kind for the page type. Then, searching DefaultStyles before
// IncludeStyles, it returns the first style item whose parent is that template item. It returns 0
// when the type has no such template or no item matches.
int TStyleChoices::BodyTemplateOf(const TStyle& style, int pageType)
{
    const int templateItem = root_.Catalog().GetDefinition().GetItemTypeTemplateId(pageType, kBodyTemplateKind);
    if (templateItem == 0)
        return 0;
    for (const std::vector<std::string>* list : {&style.DefaultStyles, &style.IncludeStyles})
        for (const std::string& text : *list) {
            const int id = ToInt(text);
            if (id != 0 && root_.Catalog().GetParentItemId(id, styleCode_, definition_) == templateItem)
                return id;
        }
    return 0;
}

// Reads string member 2 of the style-preview catalog's info object, falling back to the catalog's
// default language when the object or value is missing.
std::string TStyleChoices::StylePreviewLanguage()
{
    std::unique_ptr<TTolvexObject> info = root_.Catalog().GetObjectFactory().GetObjectTyped(
        kCatalogInfoClass, kCatalogInfoClass, definition_, previewCode_);
    if (info) {
        info->Load();
        const std::string lang = info->GetStringById(2, kNoLanguageCode, 0);
        if (!lang.empty())
            return lang;
    }
    return Data().GetDefaultLangCode();
}

std::string TStyleChoices::GeneratePreview(const TStyle& style, const TChosen& chosen, int previewItemId, int mode,
                                           bool* pageFound)
{
    if (pageFound)
        *pageFound = false;
    // Cleared before any early return, so the flag set by an earlier GeneratePage for a
    // style-preview page does not stay on.
    Data().SetStylePreview(false);
    std::unique_ptr<TTolvexObject> preview =
        root_.Catalog().GetObjectFactory().GetObjectTyped(previewItemId, kPreviewClass, definition_, styleCode_);
    if (!preview)
        return {};
    preview->Load();
    const int pageId = preview->GetInteger("PreviewItemId", 0);
    const int pageType = preview->GetInteger("PreviewItemType", 0);
    // Mode 0 tries the style-preview catalog first and the own catalog second; any other mode
    // tries them in the reverse order.
    std::optional<TPage> page = mode == 0 ? FindStylePreviewPage(pageId, pageType) : FindOwnPage(pageId, pageType);
    if (!page)
        page = mode == 0 ? FindOwnPage(pageId, pageType) : FindStylePreviewPage(pageId, pageType);
    // Reports whether a page was found even when nothing is generated because the style has no
    // master template.
    if (pageFound)
        *pageFound = page.has_value();
    if (!page || style.MasterTemplateItemId == 0)
        return {};
    return GeneratePage(style, chosen, *page);
}

std::string TStyleChoices::GeneratePage(const TStyle& style, const TChosen& chosen, const TPage& page)
{
    TCatalogData& data = Data();

    // A chosen id of 0 keeps the style's own color, font or background.
    const int color = chosen.Color != 0 ? chosen.Color : style.ColorCssItemId;
    const int font = chosen.Font != 0 ? chosen.Font : style.FontCssItemId;
    const int background = chosen.Background != 0 ? chosen.Background : style.BackgroundImage;
    const int body = BodyTemplateOf(style, page.ItemType);

    std::string code = data.GetCatalogCode();
    TAbstractDBConnection* connection = &data.GetConnectionFactory().GetConnection();
    std::string lang = data.GetDefaultLangCode();
    // A page from the style-preview catalog is generated with that catalog's code, the definition
    // connection and the preview language.
    if (page.InStylePreviewCatalog) {
        code = previewCode_;
        connection = &definition_;
        lang = StylePreviewLanguage();
        // The page's images and sheets come from the definition database.
        data.SetStylePreview(true);
    }

    TObjectCollection collection(root_.ObjectContext());
    collection.Open(code, *connection);
    TTransformer transformer(data.GetPageGeneration(), code, nullptr);
    transformer.SetPageNumber(0);
    transformer.SetTemplates(style.MasterTemplateItemId, body, color, font, background);
    // Templates are read from the style catalog, whichever catalog the page comes from.
    transformer.SetTemplateSource(styleCode_, definition_);
    const bool generated =
        transformer.GeneratePage(page.ItemId, page.ItemId, page.ItemType, lang, collection, *connection, "");
    // Takes the result HTML when the page was generated or the transformation failed, and the
    // error text otherwise.
    const std::string result = generated || transformer.TransformFailed() ? transformer.GetResultHtml()
                                                                           : transformer.GetErrorText();
    // Stored under the fixed style-preview page id with the language.
    data.GetTransformCache().PutTransformResult(TPreviewResolver::kStylePreviewPageId, 0, result, lang);

    // The address carries the chosen ids, with bodyid always 0. For master 7, color 3, font 0 and
    // background 0 it ends in "masterid=7&bodyid=0&colorid=3&fontid=0&background=0".
    return std::string(TTolvex::kStylePreviewHost) + "/preview/" + lang +
           "/stylepreview.jsp?action=show&masterid=" + std::to_string(style.MasterTemplateItemId) +
           "&bodyid=0&colorid=" + std::to_string(color) + "&fontid=" + std::to_string(font) +
           "&background=" + std::to_string(background);
}

// A negative color, font or background stands for the style's own in params and is not added to
// itemIds, while 0 is added. With color -1, font 5 and background 0, params hold the style's
// color, font=5 and background=0, and "5" and "0" follow the member list ids.
void TStyleChoices::CollectSelection(const TStyle& style, int color, int font, int background,
                                     std::vector<std::string>& itemIds, std::vector<std::string>& defaultTemplateIds,
                                     std::vector<std::string>& params)
{
    itemIds.clear();
    defaultTemplateIds.clear();
    params.clear();
    params.push_back("color=" + std::to_string(color >= 0 ? color : style.ColorCssItemId));
    params.push_back("font=" + std::to_string(font >= 0 ? font : style.FontCssItemId));
    params.push_back("background=" + std::to_string(background >= 0 ? background : style.BackgroundImage));
    TCatalogQueries& queries = Data().GetQueries();
    // Member list 1 of the style gives the item ids; member list 2, read below, gives the default
    // template ids.
    queries.ReadStringMemberList(itemIds, style.ItemId, kStyleClassId, 1, styleCode_, kNoLanguageCode, definition_);
    for (int id : {font, color, background})
        if (id >= 0)
            itemIds.push_back(std::to_string(id));
    queries.ReadStringMemberList(defaultTemplateIds, style.ItemId, kStyleClassId, 2, styleCode_, kNoLanguageCode,
                                 definition_);
}
