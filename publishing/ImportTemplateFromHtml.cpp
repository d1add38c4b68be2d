/*
 * Builds a new page template from an HTML page and a copy of an existing template's XSL. Import
 * loads the skeleton and empties the rule that XPath picks for the template type. TConvertHtml2Xml
 * then fills that rule with the page while collecting picture, style sheet and script addresses,
 * and XmlProblem checks that the result would parse before any item is created. ImportImage and
 * ImportAsset store each agreed file as an item and point matching template attributes at its
 * published path through ReplaceAttributeValue. Only after that are braces escaped and the XSL
 * text written; NotTaken and NotLoaded report references that were not read.
 */
#include "publishing/ImportTemplateFromHtml.h"

#include "catalog/CatalogData.h"
#include "catalog/CatalogPageGeneration.h"
#include "catalog/Tolvex.h"
#include "common/AsciiText.h"
#include "common/BlankText.h"
#include "common/CommonFunctions.h"
#include "common/CommonGui.h"
#include "common/CommonImages.h"
#include "common/Exceptions.h"
#include "common/FileContent.h"
#include "common/WellKnownIds.h"
#include "common/XmlPtr.h"
#include "generation/Templates.h"
#include "publishing/ConvertHtml2Xml.h"
#include "publishing/ImportedItems.h"
#include "publishing/LocalReference.h"
#include "storage/AbstractDBConnectionFactory.h"
#include "storage/CatalogTables.h"
#include "storage/IdRanges.h"

#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Bound to the prefix "xsl" for the rule paths given to FindRule.
constexpr const char* kXslNamespace = "http://www.w3.org/1999/XSL/Transform";

// What differs between importing a style sheet and a script: the item type and text class tag the
// file is stored under, the element and attribute that refer to it, the folder and extension of
// the published reference, and the three log messages.
struct TAssetKind {
    int ItemType;
    const char* ClassTag;
    const char* Element;
    const char* Attribute;
    const char* Folder;
    const char* Extension;
    const char* Empty;
    const char* Updated;
    const char* Created;
};

const TAssetKind kStyleSheet{kColorStyleSheetType, "CSSData", "link", "href", "../css/", ".css", "Empty CSS file",
                             "Update CSS with ID $1", "New CSS with ID $1 was created"};
const TAssetKind kScript{kScriptItemType,     "JavaScript", "script", "src", "../js/", ".js", "Empty JavaScript file",
                         "Update JavaScript with ID $1", "New JavaScript with ID $1 was created"};

// The address's last part without its extension.
std::string BaseNameOf(const std::string& address)
{
    // Both slash kinds separate, so "css\main.min.css" and "css/main.min.css" both give
    // "main.min"; only the last dot is cut.
    const std::size_t slash = address.find_last_of("/\\");
    std::string name = slash == std::string::npos ? address : address.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// In every element below Node (named Element, or any when null), every
// attribute whose value is exactly Old gets New.
void ReplaceAttributeValue(xmlNode* node, const char* element, const std::string& oldValue,
                           const std::string& newValue)
{
    // Recurses into every element child, so matches at any depth below Node are replaced; text and
    // comment nodes are passed over.
    for (xmlNode* child = node ? node->children : nullptr; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE)
            continue;
        // Element names are compared without regard to case, so "LINK" matches "link"; a null
        // Element matches every element.
        if (!element || xmlStrcasecmp(child->name, BAD_CAST element) == 0)
            for (xmlAttr* attribute = child->properties; attribute; attribute = attribute->next) {
                // The whole value, however its text nodes are split, is compared with Old, and
                // only an exact match is replaced.
                const TXmlStringPtr value(xmlNodeListGetString(child->doc, attribute->children, 1));
                if (value && oldValue == reinterpret_cast<const char*>(value.get()))
                    xmlSetProp(child, attribute->name, BAD_CAST newValue.c_str());
            }
        ReplaceAttributeValue(child, element, oldValue, newValue);
    }
}

// Braces in the attributes of the page's elements are literal: in a style
// sheet's literal result elements they would be read as expressions.
void EscapeBraces(xmlNode* node)
{
    for (xmlNode* child = node ? node->children : nullptr; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE)
            continue;
        // Elements in any namespace, the XSL ones among them, keep their attributes as they are;
        // only plain page elements are escaped.
        if (!child->ns)
            for (xmlAttr* attribute = child->properties; attribute; attribute = attribute->next) {
                const TXmlStringPtr value(xmlNodeListGetString(child->doc, attribute->children, 1));
                std::string text = value ? reinterpret_cast<const char*>(value.get()) : "";
                if (text.find_first_of("{}") == std::string::npos)
                    continue;
                std::string escaped;
                // Each brace is doubled, the XSLT escape for a literal brace: "a{b}" becomes
                // "a{{b}}".
                for (char c : text) {
                    escaped += c;
                    if (c == '{' || c == '}')
                        escaped += c;
                }
                xmlSetProp(child, attribute->name, BAD_CAST escaped.c_str());
            }
        // A second pass over the same tree would double the braces again, so each tree must be
        // escaped only once.
        EscapeBraces(child);
    }
}

xmlNode* FindRule(xmlDoc* doc, const char* path)
{
    const TXPathContextPtr context(xmlXPathNewContext(doc));
    xmlXPathRegisterNs(context.get(), BAD_CAST "xsl", BAD_CAST kXslNamespace);
    const TXPathObjectPtr found(xmlXPathEvalExpression(BAD_CAST path, context.get()));
    if (!found || !found->nodesetval || found->nodesetval->nodeNr == 0)
        return nullptr;
    // Only the first match is used, and only when it is an element; otherwise null.
    xmlNode* node = found->nodesetval->nodeTab[0];
    return node->type == XML_ELEMENT_NODE ? node : nullptr;
}

std::string XmlText(xmlDoc* doc)
{
    xmlChar* text = nullptr;
    int size = 0;
    // The encoding is named so the text is UTF-8 whatever the document declares; the owner frees
    // libxml's buffer on every path.
    xmlDocDumpMemoryEnc(doc, &text, &size, "UTF-8");
    const TXmlStringPtr owner(text);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size)) : std::string();
}

// Why the template as it would be stored (its rule's braces escaped) is no
// well-formed XML; empty when it is.
std::string XmlProblem(xmlDoc* xsl, const char* rulePath)
{
    // The escaping is tried on a deep copy, since escaping the real document here and again before
    // storing would turn "{" into "{{{{".
    const TXmlDocPtr copy(xmlCopyDoc(xsl, 1));
    if (!copy)
        return "it cannot be copied";
    if (xmlNode* rule = FindRule(copy.get(), rulePath))
        EscapeBraces(rule);
    const std::string text = XmlText(copy.get());
    const TXmlParserPtr context(xmlNewParserCtxt());
    if (!context)
        return "it cannot be read";
    // The serialized copy is parsed back with network access off and libxml's messages silenced;
    // the context keeps the last error for the returned text.
    const TXmlDocPtr parsed(xmlCtxtReadMemory(context.get(), text.data(), static_cast<int>(text.size()),
                                              "template.xsl", nullptr,
                                              XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (parsed)
        return {};
    const xmlError* error = xmlCtxtGetLastError(context.get());
    // A fixed text stands in when libxml gives no message.
    return error && error->message ? ascii_text::Trim(error->message) : std::string("it is no XML");
}

}  // namespace

void TImportTemplateFromHtml::Execute()
{
    // A missing catalog is thrown, whereas failed steps inside Import are logged and end the run
    // quietly.
    if (!Root() || !OpenCatalog())
        throw EPublisherTolvexException("No catalog is open");
    try {
        Import();
    } catch (const ETolvexException& error) {
        // Errors are logged unless the user cancelled, then passed on to the caller.
        if (!cancelled_)
            WriteLog(Format("Error: $1", {error.what()}), 3);
        throw;
    }
}

// A page brings only the files in its folder or below it; the template
// keeps the reference as written, and the log says why nothing was loaded.
void TImportTemplateFromHtml::NotLoaded(const std::string& address)
{
    // Logged at level 2, below the level-3 error lines of this file.
    WriteLog(Format("Not loaded: \"$1\" is no file in the page's folder or below it", {address}), 2);
}

bool TImportTemplateFromHtml::AskYes(const std::string& question)
{
    // Any answer but Yes, Cancel included, counts as No.
    return Gui().AskQuestion(question) == mrYes;
}

void TImportTemplateFromHtml::Import()
{
    const std::string fileName = Param("filename");
    const std::optional<std::string> page = ReadFileContent(fileName);
    // A missing, unreadable or blank page ends the run with a log line and success_ unchanged.
    if (!page || IsBlankText(*page)) {
        WriteLog(Tr("Empty HTML data"));
        return;
    }
    const std::string templateName = fs::path(fileName).filename().string();
    TCatalogData& data = *OpenCatalog();
    TAbstractDBConnection& connection = data.GetConnectionFactory().GetConnection();
    TImportedItems items(*Root(), connection, data.GetCatalogCode(), Gui());

    // atoi gives 0 for a missing or non-numeric id.
    const int original = std::atoi(Param("original").c_str());
    const std::string skeleton = items.GetText(original, "XmlData", kNoLanguageCode);
    // No network access, no external entities, no document type loaded.
    const TXmlDocPtr xsl(skeleton.empty() ? nullptr
                                          : xmlReadMemory(skeleton.data(), static_cast<int>(skeleton.size()),
                                                          "template.xsl", nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR |
                                                                                      XML_PARSE_NOWARNING));
    // A skeleton that is empty or does not parse ends the run before any item is made.
    if (!xsl) {
        WriteLog(Tr("Cannot load original template XML data"));
        return;
    }
    const int itemType = items.ItemType(original);
    const int parentId = items.ParentOf(original);
    bool bodyOnly = false;
    const char* path = nullptr;
    // A master template is filled in its rule matching "/", a body template in its rule named
    // "body" and then only with what the page's body holds; any other item type ends the run
    // silently.
    if (itemType == kMasterTemplateType) {
        path = "/xsl:stylesheet/xsl:template[ @match = \"/\" ]";
    } else if (itemType == kBodyTemplateType) {
        path = "/xsl:stylesheet/xsl:template[ @name = \"body\" ]";
        bodyOnly = true;
    } else {
        return;
    }
    xmlNode* rule = FindRule(xsl.get(), path);
    if (!rule) {
        WriteLog(Tr("Cannot find template node"));
        return;
    }
    // The rule's old content is unlinked and freed node by node, so the converter writes into an
    // empty rule.
    while (xmlNode* child = rule->children) {
        xmlUnlinkNode(child);
        xmlFreeNode(child);
    }
    std::vector<std::string> images, sheets, scripts;
    TConvertHtml2Xml converter;
    converter.Images = &images;
    converter.Scripts = &scripts;
    converter.StyleSheets = &sheets;
    converter.Log = [this](const std::string& line) { WriteLog(line); };
    // A failed conversion counts as an error, so even when the user goes on, the run ends with
    // success_ false.
    if (!converter.ConvertFile(fileName, rule, bodyOnly)) {
        WriteLog(Tr("Error: Cannot convert to well-formed format"), 3);
        ++errorCount_;
        if (!AskYes("Cannot convert to well-formed format. Continute anyway?"))
            return;
    }
    // The template is read back before anything is stored: a text that is
    // no XML would make every page generation fail afterwards.
    if (const std::string problem = XmlProblem(xsl.get(), path); !problem.empty()) {
        WriteLog(Format("Error: $1", {"The page gives no valid template: " + problem}), 3);
        ++errorCount_;
        success_ = false;
        return;
    }
    success_ = true;

    const std::string name = items.UniqueName(templateName);
    // The new template gets the original's item type and parent, so it appears beside it.
    const int templateId = items.Create(itemType, parentId);
    WriteLog(Format("New template \"$1\" was created with ID $2", {name, std::to_string(templateId)}));
    const std::string folder = fs::path(fileName).parent_path().string();
    // Each kind is asked about once; declining leaves those references as the page wrote them.
    if (!images.empty() && AskYes("Load/Update images for the template?"))
        for (const std::string& address : images)
            ImportImage(items, address, folder, templateName + " Template Images", xsl.get());
    if (!sheets.empty() && AskYes("Load/Update CSS styles for the template?"))
        for (const std::string& address : sheets)
            ImportAsset(items, TAsset::StyleSheet, templateId, address, xsl.get(), folder);
    if (!scripts.empty() && AskYes("Load/Update JavaScripts for the template?"))
        for (const std::string& address : scripts)
            ImportAsset(items, TAsset::Script, templateId, address, xsl.get(), folder);

    // Braces are escaped only after every reference was rewritten, because ReplaceAttributeValue
    // matches exact values and an address holding a brace would no longer match once doubled.
    EscapeBraces(rule);
    items.SetName(templateId, name);
    items.SetText(templateId, "XmlData", kNoLanguageCode, XmlText(xsl.get()));
    // The template list is reset so page generation sees the new template, and a refresh of the
    // parent's node is queued.
    data.GetPageGeneration().GetTemplates().ResetTemplateList();
    Root()->QueueAction("Action=Refresh&Name=TermplatesTree&ItemId=" + std::to_string(parentId), false);
    // success_ ends false when errorCount_ was raised, as by a conversion the user chose to keep.
    success_ = errorCount_ == 0;
}

// A file of the page's folder that is not there is skipped without a word, as
// a page's missing file is; a reference outside the folder is not read, and
// the log says why.
void TImportTemplateFromHtml::NotTaken(const std::string& folder, const std::string& address)
{
    std::error_code error;
    // A local address whose file is absent is passed over silently; anything else, such as an
    // address leaving the folder, is logged through NotLoaded.
    if (TLocalReference::IsLocal(address) && !std::filesystem::exists(std::filesystem::path(folder) / address, error))
        return;
    NotLoaded(address);
}

void TImportTemplateFromHtml::ImportAsset(TImportedItems& items, TAsset kind, int parentId,
                                          const std::string& address, xmlDoc* xsl, const std::string& folder)
{
    const TAssetKind& asset = kind == TAsset::StyleSheet ? kStyleSheet : kScript;
    // A file is yielded only for references inside the page's folder or below it.
    const std::optional<std::string> file = TLocalReference::FileOf(folder, address);
    if (!file) {
        NotTaken(folder, address);
        return;
    }
    const std::optional<std::string> text = ReadFileContent(*file);
    // An unreadable or blank file logs the kind's Empty message, and its reference stays as
    // written.
    if (!text || IsBlankText(*text)) {
        WriteLog(Tr(asset.Empty));
        return;
    }
    const std::string baseName = BaseNameOf(address);
    // An existing item of this type found by the base name is updated in place; otherwise a new
    // one under the template gets the base name as both its name and alternative file name.
    int itemId = items.ItemForBaseName(baseName, asset.ItemType);
    if (itemId != 0) {
        WriteLog(Format(asset.Updated, {std::to_string(itemId)}));
    } else {
        itemId = items.Create(asset.ItemType, parentId);
        items.SetName(itemId, baseName);
        items.SetAltFileName(itemId, baseName);
        WriteLog(Format(asset.Created, {std::to_string(itemId)}));
    }
    // Every element of the kind, at any depth of the XSL, with an attribute equal to the address
    // now points at the published file: "css/site.css" stored as item 300 becomes
    // "../css/300.css".
    ReplaceAttributeValue(xmlDocGetRootElement(xsl), asset.Element, address,
                          asset.Folder + std::to_string(itemId) + asset.Extension);
    items.SetText(itemId, asset.ClassTag, kNoLanguageCode, *text);
}

void TImportTemplateFromHtml::ImportImage(TImportedItems& items, const std::string& address, const std::string& folder,
                                          const std::string& pictureFolder, xmlDoc* xsl)
{
    const std::optional<std::string> file = TLocalReference::FileOf(folder, address);
    const std::size_t dot = address.rfind('.');
    // Addresses without a picture extension are dropped before the file is looked at, so they are
    // neither read nor logged.
    if (dot == std::string::npos || !TCommonImages::IsImageExtension(address.substr(dot + 1)))
        return;
    if (!file) {
        NotTaken(folder, address);
        return;
    }
    try {
        const std::optional<std::string> bytes = ReadFileContent(*file);
        const std::optional<TImportedItems::TEncodedPicture> picture =
            bytes ? TImportedItems::PreparePicture(*bytes, TCommonFunctions::GetMimeTypeByFileName(address))
                  : std::nullopt;
        // Throwing here sends an undecodable file to the same log line as a storage error, and
        // nothing is created for it.
        if (!picture)
            throw ECriticalTolvexException("the file holds no picture of a known format");
        const std::string baseName = BaseNameOf(address);
        int itemId = items.ItemForBaseName(baseName, kImageItemType);
        if (itemId != 0) {
            WriteLog(Format("Update image with ID $1", {std::to_string(itemId)}));
        } else {
            // New pictures go into the folder "<page file name> Template Images" under the images
            // root, found or made on first use.
            itemId = items.Create(kImageItemType, items.Folder(kImagesRootId, pictureFolder));
            items.SetName(itemId, baseName);
            items.SetAltFileName(itemId, baseName);
            WriteLog(Format("New image with ID $1 was created", {std::to_string(itemId)}));
        }
        items.StorePicture(itemId, *picture);
        // Any attribute of any element exactly equal to the address is rewritten, e.g. for item
        // 512 to "../images/512." followed by the extension of the picture's MIME type.
        ReplaceAttributeValue(xmlDocGetRootElement(xsl), nullptr, address,
                              "../images/" + std::to_string(itemId) + "." +
                                  TCommonFunctions::GetExtensionByMimeType(picture->MimeType, ""));
    } catch (const ECriticalTolvexException& error) {
        // Named by its address: the message alone does not say which picture of the page it was.
        WriteLog(address + ": " + error.what(), 3);
    }
}
