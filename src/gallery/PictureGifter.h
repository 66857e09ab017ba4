#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "hud/PowerResourcePrize.h"

namespace tv {

/// Hands out a picture's gift: credits every prize the gift file lists for the picture
/// to the player's power resources, marks the gift as taken ("giftInd" + index = 1) and
/// tells the caller what was given.
class PictureGifter : public Behaviour {
public:
    // The kinds of prize, as the gift file names them.
    std::string extraLines = "ExtraLines";
    std::string slowdowns = "Slowdowns";
    std::string upgrades = "Upgrades";
    std::string continues = "FreeContinues";
    std::string freeSpins = "FreeSpins";
    std::string fullProtection = "FullProtection";
    std::string sideProtectinon = "SideProtection";

    using GiftCallback = std::function<void(const std::vector<PowerResourcePrize>&)>;

    /// Hands out the gift of picture `indexOfPicture` and calls `callback` with its prizes
    /// (an empty list too). Every entry of the picture counts. A gift already taken gives
    /// nothing again, and without the player's power resources nothing is given or marked.
    void CheckGift(int indexOfPicture, const GiftCallback& callback);
    /// Credits `count` of kind `giftName` and appends its record; an unknown kind credits
    /// nothing and adds no record.
    void AddPrize(std::vector<PowerResourcePrize>& prizes, const std::string& giftName, int count);

    /// "3 extra lines!", "1 upgrade!", "2 full protections!".
    static std::string Description(ResourceType type, int count);
};

}  // namespace tv
