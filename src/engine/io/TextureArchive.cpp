/*
 * Reads a ustar archive held in memory into a flat set of named byte ranges, and writes such
 * archives. Open checks the file's size and loads it, then Parse walks the 512-byte headers,
 * validates each one and records where its content lies. Parsing is all or nothing: a failed check
 * goes through Refuse, which empties the object and keeps the reason. Find then searches an index
 * sorted by name and returns a view into the archive's own buffer, so views must not be used after
 * the next Open or Parse. WriteTar uses no object state and lays out the same header fields that
 * Parse reads.
 */
#include "engine/io/TextureArchive.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <system_error>

namespace tv {
namespace {

constexpr std::size_t kBlock = 512;

// ustar header layout (offsets into the 512-byte block).
constexpr std::size_t kNameOff = 0, kNameLen = 100;
constexpr std::size_t kModeOff = 100;
constexpr std::size_t kUidOff = 108;
constexpr std::size_t kGidOff = 116;
constexpr std::size_t kSizeOff = 124, kSizeLen = 12;
constexpr std::size_t kMtimeOff = 136;
constexpr std::size_t kSumOff = 148, kSumLen = 8;
constexpr std::size_t kTypeOff = 156;
constexpr std::size_t kMagicOff = 257;
constexpr std::size_t kVersionOff = 263;
constexpr std::size_t kPrefixOff = 345, kPrefixLen = 155;

bool AllZero(const std::uint8_t* p, std::size_t n) {
    return std::all_of(p, p + n, [](std::uint8_t b) { return b == 0; });
}

// Octal field: optional leading spaces, digits, then NUL/space padding to the end.
std::optional<std::uint64_t> ParseOctal(const std::uint8_t* p, std::size_t n) {
    // For example, the eight bytes "0000644" plus NUL give 6*64 + 4*8 + 4 = 420. A field without
    // digits is refused, not read as zero.
    std::size_t i = 0;
    while (i < n && p[i] == ' ') ++i;
    std::uint64_t value = 0;
    std::size_t digits = 0;
    for (; i < n && p[i] >= '0' && p[i] <= '7'; ++i, ++digits) {
        // Checked before the shift, since a larger value would lose its top bits when multiplied
        // by 8.
        if (value > (UINT64_MAX >> 3)) return std::nullopt;
        value = (value << 3) | static_cast<std::uint64_t>(p[i] - '0');
    }
    if (digits == 0) return std::nullopt;
    for (; i < n; ++i)
        if (p[i] != 0 && p[i] != ' ') return std::nullopt;
    return value;
}

bool ChecksumMatches(const std::uint8_t* h) {
    const std::optional<std::uint64_t> stored = ParseOctal(h + kSumOff, kSumLen);
    if (!stored) return false;
    std::uint64_t unsignedSum = 0;
    std::int64_t signedSum = 0;  // some old writers summed signed chars
    for (std::size_t i = 0; i < kBlock; ++i) {
        const bool inSum = i >= kSumOff && i < kSumOff + kSumLen;
        // The checksum is defined with its own field read as eight spaces, which add 8 * 32 = 256
        // to the sum.
        const std::uint8_t b = inSum ? std::uint8_t(' ') : h[i];
        unsignedSum += b;
        // The two sums differ only for bytes from 0x80 up: 0xE9 adds 233 to one and -23 to the
        // other.
        signedSum += static_cast<signed char>(b);
    }
    return *stored == unsignedSum || static_cast<std::int64_t>(*stored) == signedSum;
}

void WriteOctal(std::uint8_t* p, std::size_t n, std::uint64_t value) {
    // n-1 digits, zero padded, then NUL.
    for (std::size_t i = n - 1; i-- > 0;) {
        p[i] = static_cast<std::uint8_t>('0' + (value & 7));
        value >>= 3;
    }
    p[n - 1] = 0;
}

}  // namespace

bool TextureArchive::IsSafeEntryName(std::string_view name) {
    if (name.empty() || name == ".") return false;
    // Two dots are refused anywhere in the name, so "a..b" fails as well as "..".
    if (name.find("..") != std::string_view::npos) return false;
    // With a signed char, bytes from 0x80 up would be negative and fail the `< 0x20` test;
    // unsigned lets UTF-8 names through.
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == ':') return false;
    }
    return true;
}

// Always returns false so that a check can fail in one statement. `why` is taken by value, so a
// message built from names_ is complete before names_ is cleared.
bool TextureArchive::Refuse(std::string why) {
    data_.clear();
    data_.shrink_to_fit();
    names_.clear();
    slots_.clear();
    byName_.clear();
    error_ = std::move(why);
    return false;
}

bool TextureArchive::Parse(std::span<const std::uint8_t> data) {
    // Copies the bytes, because the slots refer to a buffer this object must own.
    return Parse(std::vector<std::uint8_t>(data.begin(), data.end()));
}

bool TextureArchive::Parse(std::vector<std::uint8_t>&& data) {
    // Used here as a reset: it drops the previous archive and leaves the error empty.
    Refuse({});
    data_ = std::move(data);
    const std::size_t total = data_.size();
    std::size_t pos = 0;
    std::size_t sum = 0;
    bool ended = false;

    // pos never passes total, so the unsigned subtraction cannot wrap.
    while (total - pos >= kBlock) {
        const std::uint8_t* h = data_.data() + pos;
        if (AllZero(h, kBlock)) {
            ended = true;
            break;
        }
        const std::string where = "entry " + std::to_string(names_.size() + 1);
        if (!ChecksumMatches(h)) return Refuse(where + ": bad header checksum");
        if (std::memcmp(h + kMagicOff, "ustar", 5) != 0) return Refuse(where + ": not a ustar header");
        const std::uint8_t type = h[kTypeOff];
        if (type != '0' && type != 0) return Refuse(where + ": not a regular file");
        if (!AllZero(h + kPrefixOff, kPrefixLen)) return Refuse(where + ": name has a folder prefix");

        const std::uint8_t* nameBegin = h + kNameOff;
        const std::uint8_t* nameEnd = std::find(nameBegin, nameBegin + kNameLen, std::uint8_t(0));
        // A name may fill all 100 bytes with no NUL; nameEnd is then the field's end and the range
        // checked here is empty.
        if (!AllZero(nameEnd, static_cast<std::size_t>(nameBegin + kNameLen - nameEnd)))
            return Refuse(where + ": bytes after the name's end");
        std::string name(nameBegin, nameEnd);
        if (!IsSafeEntryName(name)) return Refuse(where + ": unsafe name");

        const std::optional<std::uint64_t> size = ParseOctal(h + kSizeOff, kSizeLen);
        if (!size) return Refuse(where + ": bad size field");
        if (*size > limits_.maxEntryBytes) return Refuse(where + ": entry too large");
        // Compares with the room left instead of adding, which could overflow. With a limit of 100
        // and 90 already used, a size of 20 is refused because 20 > 10.
        if (*size > limits_.maxTotalBytes - std::min(sum, limits_.maxTotalBytes))
            return Refuse("archive content too large");
        if (names_.size() >= limits_.maxEntries) return Refuse("too many entries");
        pos += kBlock;
        const std::size_t n = static_cast<std::size_t>(*size);
        // Has to come before the slot is recorded: Find builds its span from the offset and size
        // without checking them again.
        if (n > total - pos) return Refuse(where + ": truncated");
        slots_.push_back({pos, n});
        names_.push_back(std::move(name));
        sum += n;
        // Content is padded to whole blocks: 600 bytes take (600 + 511) / 512 * 512 = 1024, and an
        // empty entry takes none.
        const std::size_t padded = (n + kBlock - 1) / kBlock * kBlock;
        // The padding of a last entry may be cut short; stopping at total keeps pos in range, and
        // the missing end block is then reported below.
        pos += std::min(padded, total - pos);
    }
    // A download cut at an entry boundary would otherwise pass as a shorter archive.
    if (!ended) return Refuse("truncated: no end-of-archive block");

    byName_.resize(names_.size());
    for (std::size_t i = 0; i < byName_.size(); ++i) byName_[i] = i;
    std::sort(byName_.begin(), byName_.end(),
              [&](std::size_t a, std::size_t b) { return names_[a] < names_[b]; });
    // Sorting puts equal names side by side, so comparing neighbours finds every duplicate.
    for (std::size_t i = 1; i < byName_.size(); ++i) {
        if (names_[byName_[i]] == names_[byName_[i - 1]])
            return Refuse("duplicate entry " + names_[byName_[i]]);
    }
    return true;
}

bool TextureArchive::Open(const std::filesystem::path& file) {
    std::error_code ec;
    const std::uintmax_t fileSize = std::filesystem::file_size(file, ec);
    if (ec) return Refuse("cannot read " + file.string());
    // Content plus a header and padding per entry, the end blocks and a tar record's slack.
    const std::uintmax_t cap = static_cast<std::uintmax_t>(limits_.maxTotalBytes) +
                               (static_cast<std::uintmax_t>(limits_.maxEntries) * 2 + 2) * kBlock +
                               20 * kBlock;
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (fileSize > cap) return Refuse("archive file too large");
    std::ifstream in(file, std::ios::binary);
    if (!in) return Refuse("cannot read " + file.string());
    std::vector<std::uint8_t> data(static_cast<std::size_t>(fileSize));
    // A file that shrank after its size was taken fails this read. An empty file skips it and is
    // refused by Parse for having no end block.
    if (!data.empty() &&
        !in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size())))
        return Refuse("cannot read " + file.string());
    return Parse(std::move(data));
}

std::optional<std::span<const std::uint8_t>> TextureArchive::Find(std::string_view name) const {
    // byName_ holds indices, so the comparison looks each name up in names_. lower_bound gives the
    // first name not less than the one sought, hence the equality test after it.
    auto it = std::lower_bound(byName_.begin(), byName_.end(), name,
                               [&](std::size_t i, std::string_view n) { return names_[i] < n; });
    if (it == byName_.end() || names_[*it] != name) return std::nullopt;
    const Slot& s = slots_[*it];
    return std::span<const std::uint8_t>(data_.data() + s.offset, s.size);
}

std::vector<std::uint8_t> TextureArchive::WriteTar(const std::vector<Entry>& entries) {
    std::vector<std::uint8_t> out;
    for (const Entry& e : entries) {
        // The size field holds 11 octal digits, or 33 bits, so 2^33 is the first size that does
        // not fit. An empty result means failure, since even an archive without entries has 1024
        // bytes.
        if (e.name.size() > kNameLen || e.bytes.size() >= (std::uint64_t{1} << 33)) return {};
        std::uint8_t h[kBlock] = {};
        std::memcpy(h + kNameOff, e.name.data(), e.name.size());
        WriteOctal(h + kModeOff, 8, 0644);
        WriteOctal(h + kUidOff, 8, 0);
        WriteOctal(h + kGidOff, 8, 0);
        WriteOctal(h + kSizeOff, kSizeLen, e.bytes.size());
        WriteOctal(h + kMtimeOff, 12, 0);  // fixed so equal input gives equal bytes
        h[kTypeOff] = '0';
        // Six bytes are copied so that the NUL ending the magic is included.
        std::memcpy(h + kMagicOff, "ustar", 6);
        std::memcpy(h + kVersionOff, "00", 2);
        // The sum must be taken last, with the other fields filled in and this one set to spaces,
        // as ChecksumMatches recomputes it.
        std::memset(h + kSumOff, ' ', kSumLen);
        std::uint64_t sum = 0;
        for (std::uint8_t b : h) sum += b;
        // Six digits are enough: 512 * 255 = 130560 is 377000 in octal. The field ends with a NUL
        // and then a space.
        WriteOctal(h + kSumOff, 7, sum);
        h[kSumOff + 7] = ' ';
        out.insert(out.end(), h, h + kBlock);
        out.insert(out.end(), e.bytes.begin(), e.bytes.end());
        // Each entry starts on a block boundary, so rounding up the whole output pads just this
        // entry.
        out.resize((out.size() + kBlock - 1) / kBlock * kBlock, 0);
    }
    // Two zero blocks end the archive; Parse stops at the first.
    out.resize(out.size() + 2 * kBlock, 0);
    return out;
}

}  // namespace tv
