/*
 * Turns page bytes from memory, a file or an HTTP client into a libxml2 HTML tree, and offers
 * static helpers to walk, read and serialize such trees. Every load ends in LoadFromMemory. It
 * checks the size limit, picks an encoding (EncodingOf) and converts to UTF-8, replacing
 * unreadable bytes (DecodeToUtf8). It then feeds libxml2's push parser in chunks, checking the
 * deadline and the Stopped callback between chunks. The deadline counts from started_, which
 * LoadFromFile and LoadFromUrl set before reading, so the read time counts too. Serialized output
 * passes through RepairUtf8 and is always valid UTF-8.
 */
#include "publishing/HtmlLoader.h"

#include "common/AsciiText.h"
#include "common/FileContent.h"
#include "publishing/HttpClient.h"

#include <libxml/HTMLparser.h>
#include <libxml/HTMLtree.h>
#include <libxml/encoding.h>
#include <libxml/parserInternals.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <sstream>
#include <vector>

#include <iconv.h>

namespace {

// The page is handed to the parser in pieces, so that the time limit and a
// stop are seen while a large page is parsed.
constexpr std::size_t kChunkBytes = 64 * 1024;

// Recovers from broken markup, silences errors and warnings, and forbids network access while
// parsing.
constexpr int kParseOptions =
    HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET | HTML_PARSE_COMPACT;

// A null libxml2 string becomes an empty string.
std::string ToString(const xmlChar* text) { return text ? reinterpret_cast<const char*>(text) : std::string(); }

// Meta elements that name a charset name UTF-8, the encoding the text is written in.
void MarkUtf8(xmlNode* node)
{
    // Walks the whole subtree depth-first. A charset attribute is overwritten only where one
    // exists, and an http-equiv content-type meta (any case) gets a complete content value.
    for (xmlNode* child = node ? node->children : nullptr; child; child = child->next) {
        if (THtmlLoader::IsElement(child, "meta")) {
            if (xmlHasProp(child, BAD_CAST "charset"))
                xmlSetProp(child, BAD_CAST "charset", BAD_CAST "utf-8");
            const std::string equiv = ascii_text::LowerCase(THtmlLoader::Attribute(child, "http-equiv"));
            if (equiv == "content-type")
                xmlSetProp(child, BAD_CAST "content", BAD_CAST "text/html; charset=utf-8");
        }
        MarkUtf8(child);
    }
}

// The length of the valid UTF-8 sequence at At; 0 when none starts there.
std::size_t Utf8SequenceAt(const std::string& text, std::size_t at)
{
    const auto c = static_cast<unsigned char>(text[at]);
    // The lead byte gives the length: 0xxxxxxx gives 1, 110xxxxx gives 2, 1110xxxx gives 3 and
    // 11110xxx gives 4. For example, 0xC3 gives 2, while a continuation byte from 0x80 to 0xBF
    // gives 0.
    const std::size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    // A sequence cut off by the end of the text gives 0.
    if (length == 0 || at + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80)
            return 0;
    return length;
}

bool IsUtf8(const std::string& bytes)
{
    // Steps by each sequence's length. The first position where no sequence starts makes the whole
    // text not UTF-8, and empty text counts as UTF-8.
    for (std::size_t at = 0, length = 0; at < bytes.size(); at += length)
        if ((length = Utf8SequenceAt(bytes, at)) == 0)
            return false;
    return true;
}

// Text that is UTF-8 whatever it held: a byte that starts no valid sequence
// becomes U+FFFD.
std::string RepairUtf8(std::string text)
{
    // Valid text is returned as it is, without being copied into a new string.
    if (IsUtf8(text))
        return text;
    std::string result;
    for (std::size_t at = 0; at < text.size();) {
        if (const std::size_t length = Utf8SequenceAt(text, at)) {
            result.append(text, at, length);
            at += length;
        } else {
            // For example, "a\xFFb" becomes "a", EF BF BD, "b": one replacement for each bad byte,
            // and the scan resumes at the next byte.
            result += "\xEF\xBF\xBD";
            ++at;
        }
    }
    return result;
}

std::string DumpNodes(xmlDoc* doc, const xmlNode* first)
{
    // Serializes the first node and every sibling after it into one memory buffer, in UTF-8 and
    // without added formatting.
    xmlOutputBuffer* out = xmlAllocOutputBuffer(nullptr);
    if (!out)
        return {};
    for (const xmlNode* node = first; node; node = node->next)
        htmlNodeDumpFormatOutput(out, doc, const_cast<xmlNode*>(node), "UTF-8", 0);
    xmlOutputBufferFlush(out);
    std::string text(reinterpret_cast<const char*>(xmlOutputBufferGetContent(out)), xmlOutputBufferGetSize(out));
    xmlOutputBufferClose(out);
    return RepairUtf8(std::move(text));
}


// The charset a meta element near the start of the page declares, as
// browsers look for it before they parse; empty when none does.
std::string MetaCharset(const std::string& bytes)
{
    // Only the first 4096 bytes are searched, in lower case, so the name returned is lower case.
    // For `<meta http-equiv="content-type" content="text/html; charset=KOI8-R">`, "charset" is
    // found inside the content value and the result is "koi8-r".
    const std::string head = ascii_text::LowerCase(bytes.substr(0, 4096));
    for (std::size_t meta = head.find("<meta"); meta != std::string::npos; meta = head.find("<meta", meta + 5)) {
        const std::size_t end = head.find('>', meta);
        // A tag without a closing '>' runs to the end of the searched text.
        const std::string tag = head.substr(meta, end == std::string::npos ? std::string::npos : end - meta);
        const std::size_t charset = tag.find("charset");
        if (charset == std::string::npos)
            continue;
        std::size_t at = tag.find_first_not_of(" \t\r\n", charset + 7);
        // A "charset" not followed by '=' (after whitespace) skips that whole meta, not just that
        // one occurrence.
        if (at == std::string::npos || tag[at] != '=')
            continue;
        at = tag.find_first_not_of(" \t\r\n\"'", at + 1);
        if (at == std::string::npos)
            continue;
        // The value ends at whitespace, a quote, a semicolon or a slash.
        const std::size_t stop = tag.find_first_of(" \t\r\n\"';/", at);
        return tag.substr(at, stop == std::string::npos ? std::string::npos : stop - at);
    }
    return {};
}

bool HasNonAscii(const std::string& bytes)
{
    return std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// The encoding of a page, as browsers choose it: a byte-order mark is final
// (Skip gets its length); else the charset the server sent, else a meta
// element's charset, else UTF-8 when the bytes are UTF-8 and windows-1252
// (which browsers read for ISO-8859-1) when they are not. Real sites
// declare wrongly: bytes that are UTF-8 and hold letters outside ASCII are
// UTF-8 whatever is declared (no legacy text reads as UTF-8 by chance), and
// a page said to be UTF-8 whose bytes are not is read as windows-1252.
std::string EncodingOf(const std::string& bytes, const std::string& contentType, std::size_t& skip)
{
    skip = 0;
    struct TMark {
        const char* Bytes;
        const char* Encoding;
    };
    static const TMark kMarks[] = {{"\xEF\xBB\xBF", "UTF-8"}, {"\xFF\xFE", "UTF-16LE"}, {"\xFE\xFF", "UTF-16BE"}};
    // Each mark is tested as a prefix. The UTF-8 mark skips 3 bytes, and the two UTF-16 marks skip
    // 2.
    for (const TMark& mark : kMarks)
        if (bytes.rfind(mark.Bytes, 0) == 0) {
            skip = std::char_traits<char>::length(mark.Bytes);
            return mark.Encoding;
        }
    // The server's charset takes precedence over a meta element's.
    std::string encoding = THtmlLoader::Charset(contentType);
    if (encoding.empty())
        encoding = MetaCharset(bytes);
    const std::string lower = ascii_text::LowerCase(encoding);
    // A declared UTF-16 bypasses the UTF-8 override and goes on to the converter probe.
    const bool utf16 = lower.rfind("utf-16", 0) == 0 || lower.rfind("utf16", 0) == 0;
    // A page declared "iso-8859-1" whose bytes hold "é" as C3 A9 is read as UTF-8. A pure-ASCII
    // page keeps its declared encoding, because HasNonAscii is false.
    if (!utf16 && HasNonAscii(bytes) && IsUtf8(bytes))
        return "UTF-8";
    if (encoding.empty() || lower == "utf-8" || lower == "utf8")
        return IsUtf8(bytes) ? "UTF-8" : "windows-1252";
    // These names are all read as windows-1252.
    if (lower == "iso-8859-1" || lower == "latin1" || lower == "us-ascii" || lower == "ascii")
        return "windows-1252";
    // A name the converter does not know counts as none.
    if (iconv_t probe = iconv_open("UTF-8", encoding.c_str()); probe != reinterpret_cast<iconv_t>(-1)) {
        iconv_close(probe);
        return encoding;
    }
    return IsUtf8(bytes) ? "UTF-8" : "windows-1252";
}

// The text in UTF-8, from its start at Skip: every byte that cannot be read
// in the encoding becomes U+FFFD and the rest is read on, so that a page is
// never cut at a stray byte.
std::string DecodeToUtf8(const std::string& bytes, std::size_t skip, const std::string& encoding)
{
    // Compared against the exact spelling EncodingOf returns for its UTF-8 choices. No converter
    // is needed in that case.
    if (encoding == "UTF-8")
        return RepairUtf8(bytes.substr(skip));
    const iconv_t converter = iconv_open("UTF-8", encoding.c_str());
    // If the converter cannot be opened, the bytes are treated as UTF-8 and repaired.
    if (converter == reinterpret_cast<iconv_t>(-1))
        return RepairUtf8(bytes.substr(skip));
    std::string result;
    // A quarter more than the input is reserved, because letters above ASCII in single-byte
    // encodings take two or three bytes in UTF-8.
    result.reserve(bytes.size() + bytes.size() / 4);
    std::vector<char> buffer(16 * 1024);
    char* in = const_cast<char*>(bytes.data()) + skip;
    std::size_t inLeft = bytes.size() - skip;
    // Each pass converts into a 16 KiB buffer and appends whatever was written. E2BIG only means
    // the buffer filled up, so the loop continues with the remaining input.
    while (inLeft > 0) {
        char* out = buffer.data();
        std::size_t outLeft = buffer.size();
        const std::size_t done = iconv(converter, &in, &inLeft, &out, &outLeft);
        result.append(buffer.data(), buffer.size() - outLeft);
        if (done == static_cast<std::size_t>(-1) && errno != E2BIG) {
            // An unreadable byte (EILSEQ), or an incomplete sequence at the
            // end (EINVAL): one replacement character, and on.
            result += "\xEF\xBF\xBD";
            ++in;
            --inLeft;
            // Resets the converter's shift state after the skipped byte, so a stateful encoding
            // starts again from its initial state.
            iconv(converter, nullptr, nullptr, nullptr, nullptr);
        }
    }
    iconv_close(converter);
    // The conversion result is checked once more, so the returned text is always valid UTF-8.
    return RepairUtf8(std::move(result));
}

}  // namespace

// The limits apply to the next load. LoadFromUrl also hands them to the client.
void THtmlLoader::SetLimits(std::int64_t maxBytes, long timeoutSeconds)
{
    maxBytes_ = maxBytes;
    timeoutSeconds_ = timeoutSeconds;
}

// A stop is checked before the clock, so a stop is reported as a stop even past the deadline.
// Either case sets error_, which Error() reports.
bool THtmlLoader::TimeIsUp(std::chrono::steady_clock::time_point deadline)
{
    if (Stopped && Stopped()) {
        error_ = "The load was stopped";
        return true;
    }
    if (std::chrono::steady_clock::now() > deadline) {
        error_ = "The page took longer than " + std::to_string(timeoutSeconds_) + " seconds to load";
        return true;
    }
    return false;
}

xmlNode* THtmlLoader::LoadFromMemory(const std::string& bytes, const std::string& url, const std::string& contentType)
{
    // A zero started_ means a direct call, so the clock starts now. It is cleared right away so
    // that the next load starts its own clock.
    if (started_ == std::chrono::steady_clock::time_point{})
        started_ = std::chrono::steady_clock::now();
    // A load started at time T with a timeout of 30 seconds has its deadline at T + 30 s.
    const auto deadline = started_ + std::chrono::seconds(timeoutSeconds_);
    started_ = {};
    // The previous document is dropped before any check, so a failed load leaves Root() null.
    doc_.reset();
    error_.clear();
    // The limit applies to the raw bytes, before decoding.
    if (static_cast<std::int64_t>(bytes.size()) > maxBytes_) {
        error_ = "The page is larger than " + std::to_string(maxBytes_) + " bytes";
        return nullptr;
    }
    if (bytes.empty()) {
        error_ = "The page is empty";
        return nullptr;
    }
    std::size_t skip = 0;
    // The parser reads UTF-8 only: what the page's encoding cannot read is
    // a replacement character, never the end of the page.
    const std::string encoding = EncodingOf(bytes, contentType, skip);
    const std::string text = DecodeToUtf8(bytes, skip, encoding);
    htmlParserCtxtPtr context =
        htmlCreatePushParserCtxt(nullptr, nullptr, nullptr, 0, url.empty() ? nullptr : url.c_str(), XML_CHAR_ENCODING_NONE);
    if (!context) {
        error_ = "The HTML parser cannot be started";
        return nullptr;
    }
    TXmlParserPtr owner(context);
    int options = kParseOptions;
    // The text is already UTF-8, so the parser is switched to UTF-8 and told to ignore any
    // encoding the page itself declares. Otherwise a meta charset could make libxml2 reinterpret
    // the converted bytes.
    if (xmlCharEncodingHandler* handler = xmlFindCharEncodingHandler("UTF-8")) {
        xmlSwitchToEncoding(context, handler);
        options |= HTML_PARSE_IGNORE_ENC;
    }
    htmlCtxtUseOptions(context, options);
    // A 150 KiB text is fed as 64, 64 and 22 KiB chunks, with a deadline and stop check before
    // each one.
    for (std::size_t at = 0; at < text.size(); at += kChunkBytes) {
        if (TimeIsUp(deadline)) {
            // On a timeout or a stop, the partial document is freed and detached from the context.
            xmlFreeDoc(context->myDoc);
            context->myDoc = nullptr;
            return nullptr;
        }
        const std::size_t size = std::min(kChunkBytes, text.size() - at);
        htmlParseChunk(context, text.data() + at, static_cast<int>(size), 0);
    }
    // The terminate flag finishes the parse and closes any open elements.
    htmlParseChunk(context, nullptr, 0, 1);
    // doc_ takes the document over from the context, and the context's pointer is cleared.
    doc_.reset(context->myDoc);
    context->myDoc = nullptr;
    // A parse that produced no root element counts as a failure.
    if (!Root()) {
        doc_.reset();
        error_ = "The page holds no HTML";
        return nullptr;
    }
    return Root();
}

xmlNode* THtmlLoader::LoadFromFile(const std::string& fileName)
{
    // The clock starts before reading, so reading the file counts against the timeout.
    started_ = std::chrono::steady_clock::now();
    std::error_code sizeError;
    const auto size = std::filesystem::file_size(fileName, sizeError);
    // An oversize file is refused before it is read. If its size cannot be determined, the check
    // is left to LoadFromMemory after reading.
    if (!sizeError && static_cast<std::int64_t>(size) > maxBytes_) {
        doc_.reset();
        error_ = "The page is larger than " + std::to_string(maxBytes_) + " bytes";
        return nullptr;
    }
    const std::optional<std::string> content = ReadFileContent(fileName);
    if (!content) {
        doc_.reset();
        error_ = "Cannot read the file " + fileName;
        return nullptr;
    }
    return LoadFromMemory(*content, fileName);
}

xmlNode* THtmlLoader::LoadFromUrl(const std::string& url, THttpClient& client, THttpResponse* response)
{
    // The clock starts before the download, so the transfer time counts against the same timeout
    // as the parse.
    started_ = std::chrono::steady_clock::now();
    doc_.reset();
    client.SetLimits(maxBytes_, timeoutSeconds_);
    std::ostringstream page;
    const THttpResponse answer = client.Get(url, page);
    // The response is copied out before the status check, so callers see the final URL, Location
    // and type even when the status is refused.
    if (response)
        *response = answer;
    if (answer.StatusCode < 200 || answer.StatusCode > 299) {
        error_ = "HTTP status " + std::to_string(answer.StatusCode);
        // Cleared here because LoadFromMemory, which would normally reset it, is not reached.
        started_ = {};
        return nullptr;
    }
    return LoadFromMemory(page.str(), url, answer.ContentType);
}

xmlNode* THtmlLoader::Root() const
{
    return doc_ ? xmlDocGetRootElement(doc_.get()) : nullptr;
}

xmlNode* THtmlLoader::Body() const
{
    // The search starts at the document node, so the first body element anywhere in the tree is
    // found.
    return doc_ ? FindElement(reinterpret_cast<xmlNode*>(doc_.get()), "body") : nullptr;
}

std::string THtmlLoader::Html() const
{
    if (!doc_)
        return {};
    // The charset metas are rewritten in the tree itself, so Html changes the document it
    // serializes.
    MarkUtf8(reinterpret_cast<xmlNode*>(doc_.get()));
    // Dumping from the document's children includes any doctype node before the root.
    return DumpNodes(doc_.get(), doc_->children);
}

void THtmlLoader::DeclareUtf8()
{
    // Does nothing when there is no root element.
    xmlNode* root = Root();
    if (!root)
        return;
    std::vector<xmlNode*> metas;
    CollectElements(reinterpret_cast<xmlNode*>(doc_.get()), "meta", metas);
    // If any meta already declares a charset, either as an attribute or as http-equiv
    // content-type, nothing is added.
    for (xmlNode* meta : metas)
        if (xmlHasProp(meta, BAD_CAST "charset") ||
            ascii_text::LowerCase(Attribute(meta, "http-equiv")) == "content-type")
            return;
    // Without a head element, a new one is inserted as the root's first child.
    xmlNode* head = FindElement(root, "head");
    if (!head) {
        head = xmlNewDocNode(doc_.get(), nullptr, BAD_CAST "head", nullptr);
        if (root->children)
            xmlAddPrevSibling(root->children, head);
        else
            xmlAddChild(root, head);
    }
    // The new meta becomes the head's first child.
    xmlNode* meta = xmlNewDocNode(doc_.get(), nullptr, BAD_CAST "meta", nullptr);
    xmlNewProp(meta, BAD_CAST "charset", BAD_CAST "utf-8");
    if (head->children)
        xmlAddPrevSibling(head->children, meta);
    else
        xmlAddChild(head, meta);
}

// ---- walking a tree ------------------------------------------------------------------------

bool THtmlLoader::IsElement(const xmlNode* node, const char* name)
{
    // Names match in any case, and a non-element node never matches.
    return node && node->type == XML_ELEMENT_NODE && xmlStrcasecmp(node->name, BAD_CAST name) == 0;
}

void THtmlLoader::CollectElements(xmlNode* node, const char* name, std::vector<xmlNode*>& found)
{
    // Pre-order, in document order; the starting node itself is never tested. BodyOf relies on
    // this order when freeing scripts.
    for (xmlNode* child = node ? node->children : nullptr; child; child = child->next) {
        if (IsElement(child, name))
            found.push_back(child);
        CollectElements(child, name, found);
    }
}

xmlNode* THtmlLoader::FindElement(xmlNode* node, const char* name)
{
    // Returns the first match in pre-order depth-first order, searching below the starting node
    // only.
    for (xmlNode* child = node ? node->children : nullptr; child; child = child->next) {
        if (IsElement(child, name))
            return child;
        if (xmlNode* inner = FindElement(child, name))
            return inner;
    }
    return nullptr;
}

std::string THtmlLoader::Attribute(const xmlNode* node, const char* name)
{
    // A missing attribute gives an empty string, the same as an empty value.
    const TXmlStringPtr value(xmlGetProp(node, BAD_CAST name));
    return ToString(value.get());
}

std::string THtmlLoader::Text(const xmlNode* node)
{
    const TXmlStringPtr text(xmlNodeGetContent(node));
    // The text of the node and all its descendants, made valid UTF-8.
    return RepairUtf8(ToString(text.get()));
}

std::string THtmlLoader::InnerHtml(xmlDoc* doc, const xmlNode* node)
{
    // Serializes the node's children only; a null node gives an empty string.
    return node ? DumpNodes(doc, node->children) : std::string();
}

std::string THtmlLoader::AddressAsWritten(const std::string& address)
{
    // Builds a throwaway document holding a single link, so libxml2's HTML serializer writes the
    // address as it writes href values.
    const TXmlDocPtr doc(htmlNewDocNoDtD(nullptr, nullptr));
    xmlNode* link = xmlNewDocNode(doc.get(), nullptr, BAD_CAST "a", nullptr);
    xmlDocSetRootElement(doc.get(), link);
    xmlSetProp(link, BAD_CAST "href", BAD_CAST address.c_str());
    const std::string html = DumpNodes(doc.get(), link);
    const std::size_t open = html.find('"');
    const std::size_t close = open == std::string::npos ? open : html.find('"', open + 1);
    // Takes the text between the first two double quotes. If the serializer output has no such
    // pair, the address comes back unchanged.
    return close == std::string::npos ? address : html.substr(open + 1, close - open - 1);
}

// ---- content types ----------------------------------------------------------------------------

std::string THtmlLoader::MediaType(const std::string& contentType)
{
    // The text before the first ';', trimmed and lower-cased: "Text/HTML; charset=UTF-8" gives
    // "text/html", and an empty input gives an empty string.
    return ascii_text::LowerCase(ascii_text::Trim(contentType.substr(0, contentType.find(';'))));
}

std::string THtmlLoader::Charset(const std::string& contentType)
{
    // Walks the ';'-separated parameters, and the first one named charset (in any case) wins. For
    // `text/html; Charset="utf-8"` the result is utf-8 with one pair of surrounding quotes
    // removed, and the value keeps its case.
    std::size_t at = contentType.find(';');
    while (at != std::string::npos) {
        const std::size_t next = contentType.find(';', at + 1);
        // On the last parameter next is npos, and npos - at - 1 still exceeds what is left, so
        // substr takes the rest of the string.
        const std::string parameter = ascii_text::Trim(contentType.substr(at + 1, next - at - 1));
        const std::size_t equals = parameter.find('=');
        if (equals != std::string::npos &&
            ascii_text::LowerCase(ascii_text::Trim(parameter.substr(0, equals))) == "charset") {
            std::string value = ascii_text::Trim(parameter.substr(equals + 1));
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                value = value.substr(1, value.size() - 2);
            return value;
        }
        at = next;
    }
    return {};
}
