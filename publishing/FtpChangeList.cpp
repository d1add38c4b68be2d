/*
 * Holds the change list in memory as a vector of name and CRC-text pairs in document order, an
 * index from name to position in that vector, and a separate map from name to path. Load fills all
 * three from the compressed document. Record, Restore and Forget edit the vector and keep the
 * index in step. Xml and Compressed write the list back out in vector order. The index must always
 * give each name's position in entries_, which is why Forget rebuilds it after removing entries.
 */
#include "publishing/FtpChangeList.h"

#include "common/AsciiText.h"
#include "common/CommonFunctions.h"
#include "common/Exceptions.h"
#include "storage/RecordsetXmlInput.h"
#include "storage/RecordsetXmlOutput.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <sstream>

namespace {

struct TDocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
struct TXmlFree {
    void operator()(xmlChar* text) const { xmlFree(text); }
};

// Sets present when the attribute exists, so an empty value can be told apart from a missing
// attribute. The libxml string is freed on return.
std::string Attribute(xmlNode* node, const char* name, bool& present)
{
    std::unique_ptr<xmlChar, TXmlFree> value(xmlGetProp(node, reinterpret_cast<const xmlChar*>(name)));
    present = value != nullptr;
    return value ? std::string(reinterpret_cast<const char*>(value.get())) : std::string();
}

// An attribute value: EncodeXmlText drops blank text, which a name never is
// but a catalog code might be.
std::string AttributeText(const std::string& text)
{
    return TCommonFunctions::EncodeXmlText(text);
}

}  // namespace

// Clears everything first, so a failed unpack or parse leaves an empty list with HasRoot false.
// Only EPublisherTolvexException from the unpacking is caught.
void TFtpChangeList::Load(const std::string& compressed)
{
    hasRoot_ = false;
    catalogCode_.clear();
    entries_.clear();
    index_.clear();
    paths_.clear();
    std::string text;
    try {
        std::istringstream stream(compressed);
        text = ReadRecordsetXmlInput(stream, true, kMaxDocumentBytes);
    } catch (const EPublisherTolvexException&) {
        return;
    }
    // The unpacked text goes through AnsiToWide before libxml parses it, with network access and
    // error output turned off.
    text = TCommonFunctions::AnsiToWide(text);
    std::unique_ptr<xmlDoc, TDocFree> doc(xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr,
                                                        XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    xmlNode* root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    if (!root)
        return;
    hasRoot_ = true;
    bool present = false;
    catalogCode_ = Attribute(root, "CatalogCode", present);
    // Only direct File children count. A File without Name is skipped, a missing CRC32 is kept as
    // empty text, and a non-empty Path is remembered. A repeated Name keeps its first position but
    // takes the later CRC.
    for (xmlNode* node = root->children; node; node = node->next) {
        if (node->type != XML_ELEMENT_NODE || xmlStrcmp(node->name, reinterpret_cast<const xmlChar*>("File")) != 0)
            continue;
        bool hasName = false;
        const std::string name = Attribute(node, "Name", hasName);
        bool hasCrc = false;
        const std::string crc = Attribute(node, "CRC32", hasCrc);
        if (!hasName)
            continue;
        bool hasPath = false;
        const std::string path = Attribute(node, "Path", hasPath);
        if (hasPath && !path.empty())
            paths_[name] = path;
        auto found = index_.find(name);
        if (found != index_.end()) {
            entries_[found->second].second = crc;
        } else {
            index_.emplace(name, entries_.size());
            entries_.emplace_back(name, crc);
        }
    }
}

// Sets the code only when no root was loaded; a loaded list keeps its own code.
void TFtpChangeList::EnsureRoot(const std::string& catalogCode)
{
    if (hasRoot_)
        return;
    hasRoot_ = true;
    catalogCode_ = catalogCode;
}

bool TFtpChangeList::IsChanged(const std::string& name, std::uint32_t crc) const
{
    auto found = index_.find(name);
    // Compared as text against CrcText, so an entry with an empty CRC counts as changed for every
    // value.
    return found == index_.end() || entries_[found->second].second != CrcText(crc);
}

void TFtpChangeList::Record(const std::string& name, std::uint32_t crc)
{
    auto found = index_.find(name);
    if (found != index_.end()) {
        entries_[found->second].second = CrcText(crc);
        return;
    }
    index_.emplace(name, entries_.size());
    entries_.emplace_back(name, CrcText(crc));
}

void TFtpChangeList::Restore(const std::string& name, const std::string& crcText)
{
    auto found = index_.find(name);
    if (found != index_.end()) {
        entries_[found->second].second = crcText;
        return;
    }
    index_.emplace(name, entries_.size());
    entries_.emplace_back(name, crcText);
}

// Splits the entries in one pass and keeps the survivors in order, then rebuilds the index because
// the positions shift. Paths of removed names stay in paths_.
std::map<std::string, std::string> TFtpChangeList::Forget(const std::set<std::string>& names)
{
    std::map<std::string, std::string> removed;
    std::vector<std::pair<std::string, std::string>> kept;
    for (auto& entry : entries_) {
        if (names.count(entry.first))
            removed.insert(std::move(entry));
        else
            kept.push_back(std::move(entry));
    }
    entries_ = std::move(kept);
    index_.clear();
    for (std::size_t i = 0; i < entries_.size(); ++i)
        index_.emplace(entries_[i].first, i);
    return removed;
}

std::string TFtpChangeList::PathOf(const std::string& name) const
{
    const auto found = paths_.find(name);
    return found == paths_.end() ? std::string() : found->second;
}

// A path is written only for a name that has an entry; a path without an entry stays in memory but
// is not stored.
std::string TFtpChangeList::Xml() const
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Files CatalogCode=\"" +
                      AttributeText(catalogCode_) + "\">";
    for (const auto& [name, crc] : entries_)
    {
        xml += "<File Name=\"" + AttributeText(name) + "\" CRC32=\"" + AttributeText(crc) + "\"";
        if (const auto path = paths_.find(name); path != paths_.end())
            xml += " Path=\"" + AttributeText(path->second) + "\"";
        xml += "/>";
    }
    xml += "</Files>\r\n";
    return xml;
}

// Written through TRecordsetXmlOutput in its compressing mode, the same form that Load reads back.
std::string TFtpChangeList::Compressed() const
{
    std::ostringstream stream;
    TRecordsetXmlOutput output(stream, true);
    const std::string xml = Xml();
    output.Write(xml.data(), xml.size());
    output.Finish();
    return stream.str();
}

// Reinterprets the bits as signed: 0xFFFFFFFF gives "-1" and 0x7FFFFFFF gives "2147483647".
std::string TFtpChangeList::CrcText(std::uint32_t crc)
{
    return std::to_string(static_cast<std::int64_t>(static_cast<std::int32_t>(crc)));
}

// Lower-cases both strings, strips the folder prefix when the name starts with it, turns slashes
// into backslashes and ensures one leading backslash. For example, folder "/tmp/Site" and file
// "/tmp/Site/EN/Index.html" give "\en\index.html".
std::string TFtpChangeList::EntryName(const std::string& stagingFolder, const std::string& fileName)
{
    std::string name = ascii_text::LowerCase(fileName);
    const std::string folder = ascii_text::LowerCase(stagingFolder);
    if (name.compare(0, folder.size(), folder) == 0)
        name.erase(0, folder.size());
    std::replace(name.begin(), name.end(), '/', '\\');
    if (name.empty() || name.front() != '\\')
        name.insert(name.begin(), '\\');
    return name;
}
