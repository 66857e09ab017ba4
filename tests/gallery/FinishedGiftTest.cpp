// A picture's gift in the colouring scene: painting its last area brings the gift onto
// the finished card, where it opens once.
#include <gtest/gtest.h>

#include "colouring/ColouringFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "gallery/GiftButton.h"
#include "gallery/GiftPrizePanel.h"
#include "hud/PlayerPowerResources.h"
#include "rewards/PrizeDescriptionLine.h"

namespace tv::test {
namespace {

constexpr int kHarbour = 2;  // the shipped gift: two upgrades and two slowdowns
constexpr int kOwl = 3;      // no gift

/// Opens `picture` with all but its last area painted and paints that one.
void PaintTheLastArea(ColouringHost& h, int picture) {
    const PictureViewTemplate t = ViewOf(picture);
    const size_t last = t.colorAreas.size() - 1;
    WritePainted(h.host->dataDir(), picture, [&](size_t k) { return k != last; });
    ASSERT_TRUE(h.Open(picture));
    h.TapSwatch(h.EntryOf(t.colorAreas[last].colorInd));
    h.Tap(h.NumberPoint(last));
    ASSERT_TRUE(h.view()->myColorizer->IsTotallyPainted());
}

GiftButton* GiftOnTheCard(ColouringHost& h) {
    ColorizerSceneManager* m = h.manager();
    return m && m->posForGift ? m->posForGift->gameObject()->GetComponentInChildren<GiftButton>(true)
                              : nullptr;
}

TEST(FinishedPictureGift, OpensOnTheFinishedCardOnceAndCreditsItsPrizes) {
    ColouringHost h;
    PreparePicture(h.host->dataDir(), h.host->settings(), kHarbour);
    PaintTheLastArea(h, kHarbour);
    GiftButton* gift = GiftOnTheCard(h);
    ASSERT_NE(gift, nullptr) << "the pending gift comes with the finished card";
    EXPECT_FALSE(gift->myButton->interactable()) << "shut while it turns to colour";
    h.host->Step(90);  // the card has opened, the gift is in colour
    ASSERT_TRUE(gift->myButton->interactable());
    EXPECT_NEAR(gift->myColorImage->color().a, 1, 0.01);

    h.Tap(h.OnScreen(gift->transform()));
    h.host->Step(30);
    PlayerPowerResources& res = *PlayerPowerResources::Instance;
    EXPECT_EQ(res.upgrades, 2);
    EXPECT_EQ(res.slowdowns, 2);
    EXPECT_EQ(h.host->settings().GetInt("giftInd2"), 1);
    GiftPrizePanel* panel = h.manager()->giftPrizePanel.get();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->shown());
    ASSERT_EQ(panel->prizeDescriptionLines.size(), 2u);
    EXPECT_EQ(panel->prizeDescriptionLines[0]->myDescriptionText->text(), "2 upgrades!");
    EXPECT_EQ(GiftOnTheCard(h), nullptr) << "an opened gift is gone";
    // The picture's card keeps its buttons: the panel closes back onto it.
    h.Tap(h.OnScreen(panel->okButton->transform()));
    h.host->Step(40);
    EXPECT_FALSE(panel->shown());
    EXPECT_TRUE(h.manager()->pictureColoredPanel->activeSelf());
}

TEST(FinishedPictureGift, NoGiftOnTheCardWithoutOneWaiting) {
    struct Case {
        int picture;
        bool takenBefore;
    };
    for (const Case c : {Case{kOwl, false}, Case{kHarbour, true}}) {
        ColouringHost h;
        PreparePicture(h.host->dataDir(), h.host->settings(), c.picture);
        if (c.takenBefore) h.host->settings().SetInt("giftInd" + std::to_string(c.picture), 1);
        PaintTheLastArea(h, c.picture);
        h.host->Step(90);
        EXPECT_TRUE(h.manager()->pictureColoredPanel->activeSelf()) << c.picture;
        EXPECT_EQ(GiftOnTheCard(h), nullptr) << c.picture;
        EXPECT_EQ(PlayerPowerResources::Instance->upgrades, 0) << c.picture;
    }
}

}  // namespace
}  // namespace tv::test
