/*
 * Turns colour texts into colours and back. Parse goes by the first character: without a "#" the
 * text is looked up in the name table in any letter case, with one it is read as hex digits.
 * ToHexRGBA writes digits that Parse accepts once a "#" is put in front.
 */
#include "colouring/HtmlColor.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <utility>

namespace tv {

namespace {

// Gives -1 for a character that is no hex digit, on which Parse gives up.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Keys must be lower case, since Parse lowers the text before comparing.
constexpr std::array<std::pair<std::string_view, Color>, 22> kNames{{
    {"red", {1, 0, 0}},
    {"cyan", {0, 1, 1}},
    {"blue", {0, 0, 1}},
    {"darkblue", {0, 0, 0.627f}},
    {"lightblue", {0.678f, 0.847f, 0.902f}},
    {"purple", {0.502f, 0, 0.502f}},
    {"yellow", {1, 1, 0}},
    {"lime", {0, 1, 0}},
    {"fuchsia", {1, 0, 1}},
    {"white", {1, 1, 1}},
    {"silver", {0.753f, 0.753f, 0.753f}},
    {"grey", {0.502f, 0.502f, 0.502f}},
    {"black", {0, 0, 0}},
    {"orange", {1, 0.647f, 0}},
    {"brown", {0.647f, 0.165f, 0.165f}},
    {"maroon", {0.502f, 0, 0}},
    {"green", {0, 0.502f, 0}},
    {"olive", {0.502f, 0.502f, 0}},
    {"navy", {0, 0, 0.502f}},
    {"teal", {0, 0.502f, 0.502f}},
    {"aqua", {0, 1, 1}},
    {"magenta", {1, 0, 1}},
}};

}  // namespace

std::optional<Color> HtmlColor::Parse(std::string_view text) {
    if (text.empty()) return std::nullopt;
    if (text[0] != '#') {
        std::string lower;
        // std::tolower is undefined for negative values, which a plain char may hold, hence the
        // cast to unsigned char.
        for (char c : text) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        for (const auto& [n, c] : kNames)
            if (n == lower) return c;
        return std::nullopt;
    }
    const std::string_view digits = text.substr(1);
    const size_t n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
    // Alpha starts at 255, so texts of 3 or 6 digits come out opaque.
    std::array<int, 4> ch{0, 0, 0, 255};
    const bool shortForm = n <= 4;
    const size_t channels = shortForm ? n : n / 2;
    for (size_t i = 0; i < channels; ++i) {
        if (shortForm) {
            const int d = HexDigit(digits[i]);
            if (d < 0) return std::nullopt;
            // Times 17 doubles the digit: 8 becomes 136 (88 in hex) and F becomes 255.
            ch[i] = d * 17;
        } else {
            const int hi = HexDigit(digits[2 * i]), lo = HexDigit(digits[2 * i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            ch[i] = hi * 16 + lo;
        }
    }
    return Color::FromBytes(static_cast<uint8_t>(ch[0]), static_cast<uint8_t>(ch[1]),
                            static_cast<uint8_t>(ch[2]), static_cast<uint8_t>(ch[3]));
}

std::string HtmlColor::ToHexRGBA(Color c) {
    // Eight digits and the closing zero.
    char buf[9];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", Color::ToByte(c.r), Color::ToByte(c.g),
                  Color::ToByte(c.b), Color::ToByte(c.a));
    return buf;
}

}  // namespace tv
