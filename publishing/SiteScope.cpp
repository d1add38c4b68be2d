#include "publishing/SiteScope.h"

#include "common/AsciiText.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

// The five parts of an address or a reference (RFC 3986, appendix B); the
// scheme is empty where the text has none (or one that is not a scheme).
struct TUriParts {
    std::string scheme;
    bool hasAuthority = false;
    std::string authority;
    std::string path;
    bool hasQuery = false;
    std::string query;

    std::string Compose() const
    {
        return (scheme.empty() ? "" : scheme + ":") + (hasAuthority ? "//" + authority : "") + path +
               (hasQuery ? "?" + query : "");
    }
};

bool IsSchemeLetter(char c, bool first)
{
    const auto u = static_cast<unsigned char>(c);
    return std::isalpha(u) || (!first && (std::isdigit(u) || c == '+' || c == '-' || c == '.'));
}

TUriParts SplitUri(std::string text)
{
    TUriParts parts;
    text = text.substr(0, text.find('#'));
    const std::size_t colon = text.find(':');
    if (colon != std::string::npos && colon > 0 && colon < text.find_first_of("/?")) {
        bool scheme = true;
        for (std::size_t at = 0; at < colon; ++at)
            scheme = scheme && IsSchemeLetter(text[at], at == 0);
        if (scheme) {
            parts.scheme = text.substr(0, colon);
            text.erase(0, colon + 1);
        }
    }
    if (text.starts_with("//")) {
        const std::size_t end = std::min(text.find_first_of("/?", 2), text.size());
        parts.hasAuthority = true;
        parts.authority = text.substr(2, end - 2);
        text.erase(0, end);
    }
    const std::size_t question = text.find('?');
    parts.path = text.substr(0, question);
    if (question != std::string::npos) {
        parts.hasQuery = true;
        parts.query = text.substr(question + 1);
    }
    return parts;
}

bool IsUnreserved(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_' || c == '~';
}

// "host" or "host:port" without user name, the host in lower case and the
// default port left out; empty when the host is none or holds what a host
// name cannot ("[" only around an IPv6 address of hex digits, ":" and ".").
std::string NormalAuthority(const std::string& authority, int defaultPort)
{
    const std::size_t at = authority.rfind('@');
    const std::string hostPort = at == std::string::npos ? authority : authority.substr(at + 1);
    std::string host;
    std::string port;
    if (hostPort.starts_with("[")) {
        const std::size_t close = hostPort.find(']');
        if (close == std::string::npos || close == 1)
            return {};
        host = hostPort.substr(0, close + 1);
        for (std::size_t i = 1; i < close; ++i)
            if (!std::isxdigit(static_cast<unsigned char>(host[i])) && host[i] != ':' && host[i] != '.')
                return {};
        const std::string rest = hostPort.substr(close + 1);
        if (!rest.empty() && rest[0] != ':')
            return {};
        port = rest.empty() ? "" : rest.substr(1);
    } else {
        const std::size_t colon = hostPort.find(':');
        host = hostPort.substr(0, colon);
        port = colon == std::string::npos ? "" : hostPort.substr(colon + 1);
        for (char c : host)
            if (!IsUnreserved(c))
                return {};
    }
    if (host.empty() || port.size() > 5)
        return {};
    for (char c : port)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return {};
    const int number = port.empty() ? defaultPort : std::stoi(port);
    if (number <= 0 || number > 65535)
        return {};
    return ascii_text::LowerCase(host) + (number == defaultPort ? "" : ":" + std::to_string(number));
}

bool IsHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int HexValue(char c)
{
    return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
}

// Every escape read as its byte.
std::string DecodeAll(const std::string& path)
{
    std::string result;
    for (std::size_t at = 0; at < path.size(); ++at) {
        if (path[at] == '%' && at + 2 < path.size() && IsHex(path[at + 1]) && IsHex(path[at + 2])) {
            result += static_cast<char>(HexValue(path[at + 1]) * 16 + HexValue(path[at + 2]));
            at += 2;
        } else {
            result += path[at];
        }
    }
    return result;
}

// Escapes of letters, digits and "-._~" stand for the characters themselves
// (RFC 3986, 6.2.2.2), as servers read them: "%2E%2E" is a ".." segment.
// Every other escape stays.
std::string DecodeUnreserved(const std::string& path)
{
    std::string result;
    for (std::size_t at = 0; at < path.size(); ++at) {
        if (path[at] == '%' && at + 2 < path.size()) {
            const char c = static_cast<char>(HexValue(path[at + 1]) * 16 + HexValue(path[at + 2]));
            if (IsUnreserved(c)) {
                result += c;
                at += 2;
                continue;
            }
        }
        result += path[at];
    }
    return result;
}

// RFC 3986, 5.2.4: "." and ".." segments removed ("/a/b/../c" -> "/a/c");
// every other byte, empty segments included, stays, so that a path without
// dot segments comes back unchanged.
std::string RemoveDotSegments(std::string input)
{
    std::string output;
    const auto dropLastSegment = [&output] { output.erase(std::min(output.size(), output.rfind('/'))); };
    while (!input.empty()) {
        if (input.starts_with("../"))
            input.erase(0, 3);
        else if (input.starts_with("./"))
            input.erase(0, 2);
        else if (input.starts_with("/./"))
            input.erase(0, 2);
        else if (input == "/.")
            input = "/";
        else if (input.starts_with("/../")) {
            input.erase(0, 3);
            dropLastSegment();
        } else if (input == "/..") {
            input = "/";
            dropLastSegment();
        } else if (input == "." || input == "..")
            input.clear();
        else {
            const std::size_t next = input.find('/', input[0] == '/' ? 1 : 0);
            output += input.substr(0, next);
            input.erase(0, next == std::string::npos ? input.size() : next);
        }
    }
    return output.empty() || output[0] != '/' ? "/" + output : output;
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
    const TUriParts parts = SplitUri(EscapeUnsafe(ascii_text::Trim(address)));
    const std::string scheme = ascii_text::LowerCase(parts.scheme);
    if ((scheme != "http" && scheme != "https") || !parts.hasAuthority)
        return {};
    const std::string authority = NormalAuthority(parts.authority, scheme == "http" ? 80 : 443);
    if (authority.empty())
        return {};
    std::string result = scheme + "://" + authority;
    result += RemoveDotSegments(parts.path.empty() ? "/" : DecodeUnreserved(parts.path));
    if (parts.hasQuery && !parts.query.empty())
        result += "?" + parts.query;
    return result;
}

std::string TSiteScope::Resolve(const std::string& base, const std::string& reference)
{
    const std::string trimmed = EscapeUnsafe(ascii_text::Trim(reference));
    if (trimmed.empty() || trimmed[0] == '#')
        return {};
    // RFC 3986, 5.2.2, without decoding anything: "x%2Fy.html" stays one
    // segment. The result's dot segments go in Normalize.
    const TUriParts ref = SplitUri(trimmed);
    if (!ref.scheme.empty())
        return Normalize(ref.Compose());
    const TUriParts baseParts = SplitUri(Normalize(base));
    if (baseParts.scheme.empty())
        return {};
    TUriParts target;
    target.scheme = baseParts.scheme;
    target.hasAuthority = true;
    if (ref.hasAuthority) {
        target.authority = ref.authority;
        target.path = ref.path;
        target.hasQuery = ref.hasQuery;
        target.query = ref.query;
    } else {
        target.authority = baseParts.authority;
        if (ref.path.empty()) {
            target.path = baseParts.path;
            target.hasQuery = ref.hasQuery || baseParts.hasQuery;
            target.query = ref.hasQuery ? ref.query : baseParts.query;
        } else {
            target.path = ref.path[0] == '/' ? ref.path
                                             : baseParts.path.substr(0, baseParts.path.rfind('/') + 1) + ref.path;
            target.hasQuery = ref.hasQuery;
            target.query = ref.query;
        }
    }
    return Normalize(target.Compose());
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
    // A server that reads "%2F" as "/" reads "..%2F" as a step up: the path
    // must lie below the folder read either way.
    const auto below = [this](const std::string& path) { return path == exactPath_ || path.rfind(folder_, 0) == 0; };
    const std::string path = PathOf(address);
    return below(path) && below(RemoveDotSegments(DecodeAll(path)));
}
