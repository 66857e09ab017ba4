/*
 * Reads the gift file into a list of pictures with prizes and works out which of those gifts are
 * still to be taken. GetGiftIndexes drives the path: GetGiftsXml finds the file through the
 * engine's Paths, Parse checks it entry by entry, and Taken filters the result against the
 * settings store. A bad entry or prize is reported and dropped while its neighbours are kept. The
 * pending list is static, so it is shared by all callers and rebuilt on each GetGiftIndexes call.
 */
#include "gallery/PicturesGifts.h"

#include <algorithm>
#include <charconv>
#include <pugixml.hpp>

#include "colouring/ColorizersProgression.h"
#include "engine/core/Engine.h"
#include "engine/io/Paths.h"
#include "engine/io/SettingsStore.h"

namespace tv {

const std::string PicturesGifts::commonGiftKeyPrefix = "giftInd";
std::vector<int> PicturesGifts::giftPicsIndexes;

namespace {

// A whole number and nothing else around it but spaces.
bool WholeNumber(std::string_view text, int& out) {
    // std::from_chars does not skip leading white space, so it has to be trimmed first.
    while (!text.empty() &&
           (text.front() == ' ' || text.front() == '\t' || text.front() == '\n' || text.front() == '\r'))
        text.remove_prefix(1);
    while (!text.empty() &&
           (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' || text.back() == '\r'))
        text.remove_suffix(1);
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // Both tests are needed: "12x" parses as 12 without an error but leaves ptr on the x, while a
    // number too large for int sets ec.
    return ec == std::errc() && ptr == end;
}

std::string At(const pugi::xml_node& node, std::string_view what) {
    return std::string(what) + " (byte " + std::to_string(node.offset_debug()) + ")";
}

bool KnownKind(std::string_view name) {
    return std::find(PicturesGifts::kPrizeKinds.begin(), PicturesGifts::kPrizeKinds.end(), name) !=
           PicturesGifts::kPrizeKinds.end();
}

// A gift of more than this of one kind is a typing slip, not a prize.
constexpr int kMaxCount = 1000;

}  // namespace

std::filesystem::path PicturesGifts::GiftsFile(const Paths& paths) {
    return paths.AssetDir() / "gifts.xml";
}

std::vector<PictureGift> PicturesGifts::Parse(const std::filesystem::path& file, int pictureCount,
                                              DataLoader::Report& report) {
    std::vector<PictureGift> gifts;
    pugi::xml_document doc;
    if (!DataLoader::ReadXml(file, doc, report)) return gifts;
    const pugi::xml_node list = doc.child("GiftsList");
    if (!list) {
        report.Fail("no \"GiftsList\" element at the top");
        return gifts;
    }
    for (const pugi::xml_node& entry : list.children()) {
        // Children can also be plain text nodes; only elements are gifts.
        if (entry.type() != pugi::node_element) continue;
        const std::string where = At(entry, std::string("<") + entry.name() + ">");
        const pugi::xml_attribute first = entry.first_attribute();
        PictureGift gift;
        if (!first || !WholeNumber(first.value(), gift.pictureIndex) || gift.pictureIndex < 0) {
            report.Skip(where, "its first attribute is not a picture index");
            continue;
        }
        // With 10 pictures, index 9 is kept and 10 is dropped.
        if (pictureCount >= 0 && gift.pictureIndex >= pictureCount) {
            report.Skip(where, "picture " + std::to_string(gift.pictureIndex) + " is not in the game (" +
                                   std::to_string(pictureCount) + " pictures)");
            continue;
        }
        for (const pugi::xml_node& prize : entry.children()) {
            if (prize.type() != pugi::node_element) continue;
            const std::string p = At(prize, where + " <" + prize.name() + ">");
            int count = 0;
            // The kind is tested first, so a prize of an unknown kind gets one report whatever its
            // count.
            if (!KnownKind(prize.name())) {
                report.Skip(p, "not a kind of prize");
            } else if (!WholeNumber(prize.text().get(), count) || count < 1 || count > kMaxCount) {
                report.Skip(p, std::string("count \"") + prize.text().get() +
                                   "\" is not a whole number from 1 to " + std::to_string(kMaxCount));
            } else {
                gift.prizes.push_back({prize.name(), count});
            }
        }
        // Added whether or not a prize survived the checks, so callers must allow for an empty
        // prizes list.
        gifts.push_back(std::move(gift));
    }
    return gifts;
}

std::vector<PictureGift> PicturesGifts::GetGiftsXml(const Engine& engine) {
    const Paths* paths = engine.Get<Paths>();
    if (!paths) return {};
    // Without a progression the number of pictures is unknown, and the -1 passed below turns off
    // the upper bound in Parse.
    const ColorizersProgression* p = ColorizersProgression::Instance.get();
    const std::filesystem::path file = GiftsFile(*paths);
    DataLoader::Report report(file.string());
    return Parse(file, p ? p->ColorizerCount() : -1, report);
}

std::vector<int> PicturesGifts::GetGiftIndexes(const Engine& engine) {
    giftPicsIndexes.clear();
    for (const PictureGift& g : GetGiftsXml(engine)) {
        if (Taken(engine, g.pictureIndex)) continue;
        // Repeated entries collapse into one index: a file listing 4, 2, 4 with gift 2 already
        // taken gives just 4.
        if (std::find(giftPicsIndexes.begin(), giftPicsIndexes.end(), g.pictureIndex) ==
            giftPicsIndexes.end())
            giftPicsIndexes.push_back(g.pictureIndex);
    }
    // The caller gets a copy, which stays as it is when a later call rebuilds the static list.
    return giftPicsIndexes;
}

bool PicturesGifts::Taken(const Engine& engine, int pictureIndex) {
    const SettingsStore* s = engine.Get<SettingsStore>();
    // Only the stored value 1 counts as taken; without a settings store every gift reads as
    // pending.
    return s && s->GetInt(GiftKey(pictureIndex)) == 1;
}

}  // namespace tv
