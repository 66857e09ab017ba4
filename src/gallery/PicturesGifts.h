#pragma once
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/DataLoader.h"

namespace tv {

class Engine;
class Paths;

/// One entry of the gift file: the picture it belongs to and its prizes, each a kind
/// (the element's name) and a count, in the file's order.
struct PictureGift {
    struct Prize {
        std::string kind;
        int count = 0;
    };
    int pictureIndex = -1;
    std::vector<Prize> prizes;
};

/// The gift file, assets/gifts.xml: which pictures carry a one-time gift of power
/// resources and what each holds.
///
///   <GiftsList>
///     <Gift picture="2"> <ExtraLines>3</ExtraLines> <Upgrades>1</Upgrades> </Gift>
///   </GiftsList>
///
/// Every child of "GiftsList" is one picture's gift: its first attribute (whatever its
/// name) is the picture's index, each child element a prize named by its kind with its
/// count as text. A picture may be listed more than once; its gift is then all of them.
/// The key "giftInd" + index is 1 once that picture's gift was taken.
class PicturesGifts {
public:
    static const std::string commonGiftKeyPrefix;  // "giftInd"
    /// The pending gifts found by the last GetGiftIndexes.
    static std::vector<int> giftPicsIndexes;
    /// The prize kinds a gift may hold, as the file names them.
    static constexpr std::array<std::string_view, 7> kPrizeKinds{
        "ExtraLines", "Slowdowns",      "Upgrades",      "FreeContinues",
        "FreeSpins",  "FullProtection", "SideProtection"};

    static std::filesystem::path GiftsFile(const Paths& paths);
    static std::string GiftKey(int pictureIndex) {
        return commonGiftKeyPrefix + std::to_string(pictureIndex);
    }

    /// The gift file, checked as it is read: an entry whose first attribute is not a
    /// picture index of this game (0 up to `pictureCount` - 1; any index when
    /// `pictureCount` < 0) is left out, and so is a prize of an unknown kind or with a
    /// count that is not a whole number from 1 up. What is left out is logged with
    /// where it is in the file. A missing or broken file gives no gifts.
    static std::vector<PictureGift> Parse(const std::filesystem::path& file, int pictureCount,
                                          DataLoader::Report& report);
    /// The game's gift file, for the pictures of the progression.
    static std::vector<PictureGift> GetGiftsXml(const Engine& engine);
    /// The pictures, in file order and each once, whose gift has not been taken; also kept
    /// in giftPicsIndexes.
    static std::vector<int> GetGiftIndexes(const Engine& engine);
    static bool Taken(const Engine& engine, int pictureIndex);
};

}  // namespace tv
