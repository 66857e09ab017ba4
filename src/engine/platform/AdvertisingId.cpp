/*
 * Provides a random identifier that stays the same between runs by keeping it in a file in the
 * data directory. The constructor accepts the stored text only if it is a well-formed lowercase
 * version 4 UUID; a file that cannot be read or does not pass leads to a new id, which is written
 * back. The id in memory is set before the write, so it is usable even if that fails.
 */
#include "engine/platform/AdvertisingId.h"

#include <array>
#include <random>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/PlatformFiles.h"

namespace tv {
namespace fs = std::filesystem;

AdvertisingId::AdvertisingId(const fs::path& dataDir) {
    const fs::path file = dataDir / kFileName;
    std::string stored;
    if (platform_files::ReadAll(file, stored)) {
        while (!stored.empty() && (stored.back() == '\n' || stored.back() == '\r' || stored.back() == ' '))
            stored.pop_back();
        if (IsUuidV4(stored)) {
            id_ = stored;
            return;
        }
        Log::Warning("advertising id file is damaged; making a new id");
    }
    id_ = NewUuidV4();
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    // A failed write only costs a different id on the next run.
    platform_files::WriteAtomically(file, id_ + "\n");
}

std::string AdvertisingId::NewUuidV4() {
    std::random_device rd;
    std::array<unsigned char, 16> b{};
    for (size_t i = 0; i < b.size(); i += 4) {
        const unsigned v = rd();
        for (size_t k = 0; k < 4; ++k) b[i + k] = static_cast<unsigned char>(v >> (8 * k));
    }
    // Only the high four bits change: 0xab becomes 0x4b, so the text has '4' at index 14.
    b[6] = static_cast<unsigned char>((b[6] & 0x0f) | 0x40);  // version 4
    // Only the top two bits change: 0xff becomes 0xbf, and the digit at index 19 is 8, 9, a or b.
    b[8] = static_cast<unsigned char>((b[8] & 0x3f) | 0x80);  // RFC 4122 variant
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < b.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back('-');
        out.push_back(hex[b[i] >> 4]);
        out.push_back(hex[b[i] & 0x0f]);
    }
    return out;
}

bool AdvertisingId::IsUuidV4(std::string_view t) {
    // 32 hex digits and 4 dashes; this also keeps the fixed indexes below in range.
    if (t.size() != 36) return false;
    for (size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') return false;
        } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return t[14] == '4' && (t[19] == '8' || t[19] == '9' || t[19] == 'a' || t[19] == 'b');
}

}  // namespace tv
