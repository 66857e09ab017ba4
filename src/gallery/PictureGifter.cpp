/*
 * Pays out the gift of a picture and reports it as a list of prizes with ready-made texts.
 * CheckGift decides whether the gift may be paid, passes each matching prize to AddPrize, sets the
 * taken flag and then calls back. AddPrize turns the kind's name into a credit on the shared
 * PlayerPowerResources and a record for the list.
 */
#include "gallery/PictureGifter.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/SettingsStore.h"
#include "gallery/PicturesGifts.h"
#include "hud/PlayerPowerResources.h"

namespace tv {

std::string PictureGifter::Description(ResourceType type, int count) {
    std::string what;
    switch (type) {
        case ResourceType::ExtraLine:
            what = " extra line";
            break;
        case ResourceType::Slowdown:
            what = " time slowdown";
            break;
        case ResourceType::Upgrade:
            what = " upgrade";
            break;
        case ResourceType::FreeContinue:
            what = " instant continue";
            break;
        case ResourceType::FortuneWheelSpin:
            what = " instant spin";
            break;
        case ResourceType::FullProtection:
            what = " full protection";
            break;
        case ResourceType::SideProtection:
            what = " side protection";
            break;
    }
    // The plural s starts at two: an upgrade with count 1 reads "1 upgrade!", with count 2 "2
    // upgrades!".
    return std::to_string(count) + what + (count >= 2 ? "s" : "") + "!";
}

void PictureGifter::AddPrize(std::vector<PowerResourcePrize>& prizes, const std::string& giftName,
                             int count) {
    PlayerPowerResources* r = PlayerPowerResources::Instance.get();
    if (!r) return;
    ResourceType type;
    // Each branch pairs the credit with its resource type. A new kind needs both here, and a text
    // in Description, or its record will not match what was credited.
    if (giftName == extraLines) {
        r->AddExtraLines(count);
        type = ResourceType::ExtraLine;
    } else if (giftName == slowdowns) {
        r->AddSlowdowns(count);
        type = ResourceType::Slowdown;
    } else if (giftName == upgrades) {
        r->AddUpgrades(count);
        type = ResourceType::Upgrade;
    } else if (giftName == continues) {
        r->AddFreeContinues(count);
        type = ResourceType::FreeContinue;
    } else if (giftName == freeSpins) {
        r->AddFreeSpins(count);
        type = ResourceType::FortuneWheelSpin;
    } else if (giftName == fullProtection) {
        r->AddFulProtection(count);
        type = ResourceType::FullProtection;
    } else if (giftName == sideProtectinon) {
        r->AddSideProtection(count);
        type = ResourceType::SideProtection;
    } else {
        return;
    }
    prizes.push_back({type, count, Description(type, count)});
}

void PictureGifter::CheckGift(int indexOfPicture, const GiftCallback& callback) {
    std::vector<PowerResourcePrize> prizes;
    SettingsStore* store = engine().Get<SettingsStore>();
    const std::string key = PicturesGifts::GiftKey(indexOfPicture);
    // The buttons go once the gift is taken; this keeps a second way in (another scene's
    // button, a double press) from paying it out twice.
    if (PicturesGifts::Taken(engine(), indexOfPicture)) {
        Log::Warning("gifts: the gift of picture " + std::to_string(indexOfPicture) + " was taken already");
    } else if (!PlayerPowerResources::Instance || !store) {
        // The store is required before crediting, because without it the gift could not be marked
        // as taken. Nothing is marked in this branch, so a later call can still pay.
        Log::Error("gifts: no power resources to credit; the gift of picture " +
                   std::to_string(indexOfPicture) + " waits");
    } else {
        for (const PictureGift& g : PicturesGifts::GetGiftsXml(engine())) {
            // The search goes on after a match, so two entries for the same picture with 2 and 1
            // known prizes give three records.
            if (g.pictureIndex != indexOfPicture) continue;
            for (const PictureGift::Prize& p : g.prizes) AddPrize(prizes, p.kind, p.count);
        }
        // Marked before anyone hears of it: whatever the callback does, the gift is paid once.
        store->SetInt(key, 1);
        Log::Info("gifts: picture " + std::to_string(indexOfPicture) + " gave " +
                  std::to_string(prizes.size()) + " prizes");
    }
    // Reached on all three branches: a gift already taken, or one that has to wait, reports an
    // empty list.
    if (callback) callback(prizes);
}

}  // namespace tv
