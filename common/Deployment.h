#pragma once
// Addresses of this installation's deployment: the maker's sites, its
// cookie domain and the support address. They are configuration values;
// the paths and queries the program appends to them are fixed elsewhere.
#include <string>

namespace Deployment {
inline const std::string kUpdateSite = "http://www.example.com";
inline const std::string kHostingSite = "http://www.example.com";
inline const std::string kMakerSite = "http://www.example.com";
inline const std::string kMakerDomain = "example.com";
inline const std::string kSupportAddress = "support@example.com";

// Whether an address names a host reserved for examples (example.com,
// .org and .net and names below them, and the top-level names .example,
// .invalid, .test and .localhost): an installation whose sites are not
// configured has these, and they are nobody's address.
inline bool IsPlaceholder(const std::string& address)
{
    std::string host = address;
    if (const std::size_t scheme = host.find("://"); scheme != std::string::npos)
        host.erase(0, scheme + 3);
    host = host.substr(0, host.find_first_of("/:?#"));
    for (char& c : host)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    const auto endsWith = [&host](const std::string& tail) {
        return host == tail.substr(1) || (host.size() > tail.size() && host.compare(host.size() - tail.size(), tail.size(), tail) == 0);
    };
    return host.empty() || endsWith(".example.com") || endsWith(".example.org") || endsWith(".example.net") ||
           endsWith(".example") || endsWith(".invalid") || endsWith(".test") || endsWith(".localhost");
}
}  // namespace Deployment
