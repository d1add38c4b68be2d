#include "publishing/SiteScope.h"

#include "common/AsciiText.h"
#include "common/XmlPtr.h"

#include <libxml/uri.h>

#include <cctype>
#include <memory>
#include <vector>

namespace {

struct TUriFree {
    void operator()(xmlURI* uri) const { xmlFreeURI(uri); }
};

std::string Text(const char* text) { return text ? text : ""; }

// RFC 3986, 5.2.4: "." and ".." segments removed ("/a/b/../c" -> "/a/c").
std::string RemoveDotSegments(const std::string& path)
{
    std::vector<std::string> segments;
    std::size_t start = 1;
    const bool trailing = path.size() > 1 && (path.back() == '/' || path.ends_with("/.") || path.ends_with("/.."));
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string segment = path.substr(start, end - start);
        if (segment == "..") {
            if (!segments.empty())
                segments.pop_back();
        } else if (segment != "." && !(segment.empty() && end == path.size())) {
            segments.push_back(segment);
        }
        start = end + 1;
    }
    std::string result;
    for (const std::string& segment : segments)
        result += "/" + segment;
    if (result.empty() || (trailing && result.back() != '/'))
        result += "/";
    return result;
}

// The path part of a normal-form address (from the first "/" after the host, without the query).
std::string PathOf(const std::string& address)
{
    const std::size_t host = address.find("://");
    const std::size_t slash = address.find('/', host == std::string::npos ? 0 : host + 3);
    if (slash == std::string::npos)
        return "/";
    return address.substr(slash, address.find('?', slash) - slash);
}

bool IsHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// What a browser escapes in a link before it asks for it: blanks, controls,
// bytes outside ASCII and the characters an address cannot hold; a "%" that
// starts no escape. Escapes already there keep their bytes, in upper case.
std::string EscapeUnsafe(const std::string& text)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string result;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (c == '%' && at + 2 < text.size() && IsHex(text[at + 1]) && IsHex(text[at + 2])) {
            result += '%';
            result += static_cast<char>(std::toupper(static_cast<unsigned char>(text[at + 1])));
            result += static_cast<char>(std::toupper(static_cast<unsigned char>(text[at + 2])));
            at += 2;
        } else if (c <= 0x20 || c >= 0x7F || c == '%' || c == '"' || c == '<' || c == '>' || c == '\\' ||
                   c == '^' || c == '`' || c == '{' || c == '|' || c == '}') {
            result += '%';
            result += kHex[c >> 4];
            result += kHex[c & 0xF];
        } else {
            result += static_cast<char>(c);
        }
    }
    return result;
}

std::string HostOf(const std::string& address)
{
    const std::size_t host = address.find("://");
    if (host == std::string::npos)
        return {};
    std::string name = address.substr(host + 3, address.find('/', host + 3) - host - 3);
    name = name.substr(0, name.rfind(':') == std::string::npos || name.back() == ']' ? name.size() : name.rfind(':'));
    return name.rfind("www.", 0) == 0 ? name.substr(4) : name;
}

std::string OriginOf(const std::string& address)
{
    const std::size_t host = address.find("://");
    return address.substr(0, address.find('/', host == std::string::npos ? 0 : host + 3));
}

}  // namespace

TSiteScope::TSiteScope(const std::string& startUrl, bool onlyUnderlying)
    : start_(Normalize(startUrl)), onlyUnderlying_(onlyUnderlying)
{
    origin_ = OriginOf(start_);
    const std::size_t host = origin_.find("://");
    hostName_ = host == std::string::npos ? origin_ : origin_.substr(host + 3);
    const std::string path = PathOf(start_);
    const std::size_t lastSlash = path.rfind('/');
    const std::string last = path.substr(lastSlash + 1);
    if (last.empty()) {
        folder_ = path;
    } else if (last.find('.') != std::string::npos) {
        folder_ = path.substr(0, lastSlash + 1);  // a file: its folder
    } else {
        folder_ = path + "/";  // a folder named without its "/"
        exactPath_ = path;
    }
}

std::string TSiteScope::Normalize(const std::string& address)
{
    const std::string trimmed = EscapeUnsafe(ascii_text::Trim(address));
    // Raw: the pieces keep their escapes.
    const std::unique_ptr<xmlURI, TUriFree> uri(xmlParseURIRaw(trimmed.c_str(), 1));
    if (!uri)
        return {};
    const std::string scheme = ascii_text::LowerCase(Text(uri->scheme));
    const std::string host = ascii_text::LowerCase(Text(uri->server));
    if ((scheme != "http" && scheme != "https") || host.empty() || uri->opaque)
        return {};
    std::string result = scheme + "://" + host;
    const int defaultPort = scheme == "http" ? 80 : 443;
    if (uri->port > 0 && uri->port != defaultPort)
        result += ":" + std::to_string(uri->port);
    result += RemoveDotSegments(uri->path && *uri->path ? uri->path : "/");
    if (uri->query_raw && *uri->query_raw)
        result += "?" + Text(uri->query_raw);
    return result;
}

std::string TSiteScope::Resolve(const std::string& base, const std::string& reference)
{
    const std::string trimmed = EscapeUnsafe(ascii_text::Trim(reference));
    if (trimmed.empty() || trimmed[0] == '#')
        return {};
    const TXmlStringPtr absolute(xmlBuildURI(BAD_CAST trimmed.c_str(), BAD_CAST base.c_str()));
    if (!absolute)
        return {};
    std::string text = reinterpret_cast<const char*>(absolute.get());
    text = text.substr(0, text.find('#'));
    return Normalize(text);
}

std::string TSiteScope::FragmentOf(const std::string& reference)
{
    const std::size_t hash = reference.find('#');
    return hash == std::string::npos ? std::string() : ascii_text::Trim(reference.substr(hash));
}

bool TSiteScope::SameSite(const std::string& address) const
{
    return !address.empty() && !origin_.empty() && OriginOf(address) == origin_;
}

bool TSiteScope::SameHost(const std::string& address) const
{
    return !address.empty() && !start_.empty() && HostOf(address) == HostOf(start_);
}

bool TSiteScope::Contains(const std::string& address) const
{
    if (!SameSite(address))
        return false;
    if (!onlyUnderlying_)
        return true;
    const std::string path = PathOf(address);
    return path == exactPath_ || path.rfind(folder_, 0) == 0;
}
