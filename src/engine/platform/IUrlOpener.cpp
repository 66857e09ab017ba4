/*
 * Checks an address by plain text tests, without parsing it: length, forbidden bytes, scheme, then
 * the first byte after the scheme.
 */
#include "engine/platform/IUrlOpener.h"

#include <cctype>

namespace tv {
namespace {

// Only `s` is lowercased, so `prefix` must already be lowercase.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

bool IUrlOpener::IsOpenable(std::string_view url) {
    if (url.size() > 8192) return false;
    for (char c : url) {
        // Unsigned, so UTF-8 bytes from 0x80 up do not turn negative and get refused as control
        // characters.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    size_t rest;
    if (StartsWithNoCase(url, "https://")) rest = 8;
    else if (StartsWithNoCase(url, "http://")) rest = 7;
    else return false;
    // "https://" alone, or "https:///path", names no host.
    return rest < url.size() && url[rest] != '/';
}

}  // namespace tv
