/*
 * Imports an XHTML page as a new master or body template beside an existing one, and stores the
 * files it links. Execute converts the page with xhtml_template::FromXhtml, refuses text that
 * libxml cannot parse, and creates the template item with that text. Then, each after a question,
 * it imports pictures, scripts and style sheets through ImportAsset, which finds an item by base
 * name or makes one and stores the picture or text. The first two marked sheets become the colour
 * and font schemes, whose ids a master template's object records. The stored template text is not
 * rewritten: its links keep their addresses.
 */
#include "publishing/ImportTemplateFromXhtml.h"

#include "catalog/CatalogData.h"
#include "catalog/CatalogDefinition.h"
#include "catalog/CatalogPageGeneration.h"
#include "catalog/Catalog.h"
#include "catalog/Tolvex.h"
#include "common/CommonFunctions.h"
#include "common/CommonGui.h"
#include "common/Exceptions.h"
#include "common/FileContent.h"
#include "common/RegexPattern.h"
#include "common/WellKnownIds.h"
#include "common/XmlPtr.h"
#include "storage/AbstractDBConnectionFactory.h"
#include "generation/Templates.h"
#include "publishing/ImportedItems.h"
#include "publishing/LocalReference.h"
#include "publishing/XhtmlTemplateText.h"
#include "storage/IdRanges.h"
#include "storage/ObjectFactory.h"
#include "storage/TolvexObject.h"
#include "storage/TolvexObjectContext.h"

#include <libxml/parser.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <strings.h>

namespace fs = std::filesystem;

namespace {

// The addresses of an attribute in the tags the pattern finds, sorted without regard to case, once each.
std::vector<std::string> Addresses(const std::string& text, const char* tagPattern, const char* attribute)
{
    const TRegexPattern tags(tagPattern);
    // The value may be double-quoted, single-quoted or bare up to whitespace or ">", captured in
    // group 2, 3 or 4; e.g. <img alt="" src='a.png'> gives "a.png".
    const TRegexPattern value(std::string("\\b") + attribute + "\\s*=\\s*(\"([^\"]*)\"|'([^']*)'|([^\\s>]+))");
    std::vector<std::string> found;
    tags.ForEachMatch(text, [&](const TRegexMatch& tag) {
        const std::string tagText = tag.Group(text);
        TRegexMatch m(value);
        // Only the first occurrence in each tag counts, and an empty value is not kept.
        if (value.Match(tagText, 0, m) > 0)
            for (int group : {2, 3, 4})
                if (std::string v = m.Group(tagText, group); !v.empty()) {
                    found.push_back(v);
                    break;
                }
    });
    // Sorting and removing duplicates both ignore case, so "Logo.png" and "logo.png" leave one
    // entry.
    std::sort(found.begin(), found.end(),
              [](const std::string& a, const std::string& b) { return ::strcasecmp(a.c_str(), b.c_str()) < 0; });
    found.erase(std::unique(found.begin(), found.end(),
                            [](const std::string& a, const std::string& b) { return ::strcasecmp(a.c_str(), b.c_str()) == 0; }),
                found.end());
    return found;
}

// The file an address names: in the folder or below, or in the export's folders beside it.
std::optional<std::string> FileOf(const std::string& folder, const std::string& address)
{
    // A "../" address is followed only into the css, js or images folder beside the page's folder:
    // with folder "/site/pages", "../css/a.css" is looked up as "css/a.css" in "/site"; any other
    // "../" address gives nothing.
    if (address.rfind("../", 0) == 0) {
        const std::string rest = address.substr(3);
        for (const char* beside : {"css/", "js/", "images/"})
            if (rest.rfind(beside, 0) == 0)
                return TLocalReference::FileOf(fs::path(folder).parent_path().string(), rest);
        return std::nullopt;
    }
    return TLocalReference::FileOf(folder, address);
}

// Which scheme a linked sheet is: the type of the catalog's sheet it names,
// else the colour scheme for the first link and the font scheme after it. A
// master with a font scheme alone exports one link, to its font sheet.
int SchemeType(TImportedItems& items, const std::string& address, bool first)
{
    const std::string baseName = xhtml_template::BaseName(address);
    // A sheet already stored under either type keeps that type; the colour type is checked first.
    if (items.ItemForBaseName(baseName, kColorStyleSheetType) != 0)
        return kColorStyleSheetType;
    if (items.ItemForBaseName(baseName, kFontStyleSheetType) != 0)
        return kFontStyleSheetType;
    return first ? kColorStyleSheetType : kFontStyleSheetType;
}

bool IsPictureName(const std::string& address)
{
    // The extension is compared without regard to case, so "A.PNG" counts, while ".svg" does not.
    const std::string ext = fs::path(address).extension().string();
    for (const char* known : {".gif", ".jpeg", ".jpg", ".bmp", ".png"})
        if (::strcasecmp(ext.c_str(), known) == 0)
            return true;
    return false;
}

}  // namespace

bool TImportTemplateFromXhtml::AskYes(const std::string& question)
{
    return Gui().AskQuestion(Tr(question)) == mrYes;
}

void TImportTemplateFromXhtml::Execute()
{
    TCatalogData* data = OpenCatalog();
    if (!data)
        return;
    const std::string fileName = Param("filename");
    const std::optional<std::string> read = ReadFileContent(fileName);
    // An unreadable or empty file counts as an error, and nothing is created.
    if (!read || read->empty()) {
        WriteLog(Tr("Empty XHTML data"), 3);
        ++errorCount_;
        return;
    }
    const std::string prepared = xhtml_template::FromXhtml(*read);
    // The template must be well-formed XSL: a broken file is never stored.
    {
        // The converted text is parsed with network access off and libxml's own messages silenced;
        // the document is dropped when the block ends.
        TXmlDocPtr doc(xmlReadMemory(prepared.data(), static_cast<int>(prepared.size()), nullptr, nullptr,
                                     XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
        if (!doc) {
            const xmlError* error = xmlGetLastError();
            // The last error gives the line and message; trailing newlines are cut so the log line
            // stays whole.
            const std::string line = error ? std::to_string(error->line) : "?";
            std::string message = error && error->message ? error->message : "";
            while (!message.empty() && message.back() == '\n')
                message.pop_back();
            WriteLog(Format("The file is not well-formed XSL (line $1): $2", {line, message}), 3);
            ++errorCount_;
            return;
        }
    }
    const std::string code = data->GetCatalogCode();
    // The template and its files are written at once on the catalog's main
    // connection, as the templates tree and the page generation read them.
    TAbstractDBConnection& connection = data->GetConnectionFactory().GetConnection();
    TImportedItems items(*Root(), connection, code, Gui());
    const int original = std::atoi(Param("original").c_str());
    const int itemType = items.ItemType(original);
    // Only a master or body template can serve as the original; anything else is an error before
    // any item is made.
    if (itemType != kMasterTemplateType && itemType != kBodyTemplateType) {
        WriteLog(Tr("Please select master or body template."), 3);
        ++errorCount_;
        return;
    }
    const int parentId = items.ParentOf(original);
    // The new template gets the original's type and parent.
    templateId_ = items.Create(itemType, parentId);
    WriteLog(Format("New template was created with ID $1", {std::to_string(templateId_)}));
    items.SetName(templateId_, items.UniqueName(fs::path(fileName).filename().string()));
    items.SetText(templateId_, "XmlData", "XXX", prepared);

    const std::string folder = fs::path(fileName).parent_path().string();
    // Picture and script addresses come from the converted text, sheet addresses from the page as
    // read.
    const std::vector<std::string> images = Addresses(prepared, "<(img|input)\\s+[^>]*src=[^>]*>", "src");
    if (!images.empty() && AskYes("Load/Update images for the template?"))
        for (const std::string& address : images)
            ImportAsset(items, TAsset::Image, kImageItemType, kImagesRootId, address, folder);
    const std::vector<std::string> scripts = Addresses(prepared, "<script\\s+[^>]*src=[^>]*>", "src");
    if (!scripts.empty() && AskYes("Load/Update JavaScripts for the template?"))
        for (const std::string& address : scripts)
            ImportAsset(items, TAsset::Script, kScriptItemType, templateId_, address, folder);

    // The style sheets between the markers name the colour and font schemes: by the sheet each names, else in file order.
    const std::vector<std::string> schemes = xhtml_template::LinkedStyleSheets(*read);
    std::vector<std::string> sheets = Addresses(*read, "<link\\s+[^>]*href=[^>]*>", "href");
    int colorScheme = 0;
    int fontScheme = 0;
    if (!sheets.empty() && AskYes("Load/Update CSS files for the template?")) {
        TCatalogDefinition& definition = Root()->Catalog().GetDefinition();
        // At most the first two marked sheets are schemes: the first defaults to colour and the
        // second to font, unless the catalog already has the sheet under one type; two sheets of
        // one type leave the later id.
        for (std::size_t i = 0; i < schemes.size() && i < 2; ++i) {
            const int type = SchemeType(items, schemes[i], i == 0 && colorScheme == 0);
            const int id = ImportAsset(items, TAsset::StyleSheet, type, definition.GetItemTypeParentId(type),
                                       schemes[i], folder);
            (type == kColorStyleSheetType ? colorScheme : fontScheme) = id;
        }
        // Any other linked sheet is imported as a font sheet under that type's parent.
        for (const std::string& address : sheets)
            if (std::find(schemes.begin(), schemes.end(), address) == schemes.end())
                ImportAsset(items, TAsset::StyleSheet, kFontStyleSheetType,
                            definition.GetItemTypeParentId(kFontStyleSheetType), address, folder);
    }
    // Only a master template records the schemes, and only when at least one of them got a nonzero
    // id.
    if (itemType == kMasterTemplateType && (colorScheme != 0 || fontScheme != 0)) {
        TTolvexObjectFactory factory(Root()->ObjectContext());
        std::unique_ptr<TTolvexObject> master = factory.GetObjectTyped(templateId_, kMasterTemplateClass, connection, code);
        // When the new template has no object instance yet, one is created with the master
        // template class before loading.
        if (master->GetInstanceId() == 0)
            master = factory.CreateObjectTyped(templateId_, kMasterTemplateClass, 0, connection, code);
        master->Load();
        // A scheme that was not imported stays 0 in its field.
        master->SetNumber("ColorScheme", colorScheme, 0);
        master->SetNumber("FontScheme", fontScheme, 0);
        master->Save();
    }
    data->GetPageGeneration().GetTemplates().ResetTemplateList();
    Root()->QueueAction("Action=Refresh&Name=TermplatesTree&ItemId=" + std::to_string(parentId), false);
    success_ = errorCount_ == 0;
}

int TImportTemplateFromXhtml::ImportAsset(TImportedItems& items, TAsset kind, int itemType, int parentId,
                                          const std::string& address, const std::string& folder)
{
    const std::optional<std::string> file = FileOf(folder, address);
    const std::string baseName = xhtml_template::BaseName(address);
    // Addresses with no base name, and image addresses without a picture extension, are skipped
    // before any reading and give 0.
    if (baseName.empty() || (kind == TAsset::Image && !IsPictureName(address)))
        return 0;
    // A file the template names that is not in its folder is skipped
    // without a word.
    if (!file)
        return 0;
    const std::optional<std::string> bytes = ReadFileContent(*file);
    // An unreadable file likewise gives 0.
    if (!bytes)
        return 0;
    struct TTexts {
        const char* Updated;
        const char* Created;
    };
    const TTexts texts = kind == TAsset::Image    ? TTexts{"Update image with ID $1", "New image with ID $1 was created"}
                         : kind == TAsset::Script ? TTexts{"Update JavaScript with ID $1",
                                                           "New JavaScript with ID $1 was created"}
                                                  : TTexts{"Update CSS with ID $1", "New CSS with ID $1 was created"};
    // A colour or font sheet named by its id or file name is found under either type.
    int itemId = items.ItemForBaseName(baseName, itemType);
    if (itemId == 0 && kind == TAsset::StyleSheet)
        itemId = items.ItemForBaseName(baseName, itemType == kColorStyleSheetType ? kFontStyleSheetType : kColorStyleSheetType);
    try {
        std::optional<TImportedItems::TEncodedPicture> picture;
        if (kind == TAsset::Image) {
            // The picture is decoded before any item is made, so an undecodable file creates
            // nothing; its throw lands in the catch below.
            picture = TImportedItems::PreparePicture(*bytes, TCommonFunctions::GetMimeTypeByFileName(*file));
            if (!picture)
                throw ECriticalTolvexException("the file holds no picture of a known format");
        }
        if (itemId != 0) {
            WriteLog(Format(texts.Updated, {std::to_string(itemId)}));
        } else {
            itemId = items.Create(itemType, parentId);
            items.SetName(itemId, baseName);
            items.SetAltFileName(itemId, baseName);
            WriteLog(Format(texts.Created, {std::to_string(itemId)}));
        }
        // Pictures are stored as pictures; scripts and sheets are stored as text under
        // "JavaScript" or "CSSData", with the same language code as the template text.
        if (picture)
            items.StorePicture(itemId, *picture);
        else
            items.SetText(itemId, kind == TAsset::Script ? "JavaScript" : "CSSData", "XXX", *bytes);
    } catch (const ETolvexException& e) {
        // Named by its address: the message alone does not say which file of the template it was.
        WriteLog(address + ": " + e.what(), 3);
    }
    // After a logged failure, the id already found or made is still returned.
    return itemId;
}
