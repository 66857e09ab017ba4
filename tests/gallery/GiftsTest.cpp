/*
 * Follows a picture's gift from its entry in the gift file to the player's credited resources. The
 * parsing tests hand small files to PicturesGifts::Parse and compare what is kept with what the
 * report lists as skipped. The others work in a running game, with the shipped gifts or with a
 * file put in place by UseGifts before anything asks for a gift. They look at both ends of a
 * hand-out: the resource counters, and the stored "giftInd" flag that marks a picture's gift as
 * taken. A gift can be opened from the gallery card or the level path, and both must lead to the
 * same payment.
 */
#include <unistd.h>

#include "GalleryFixture.h"
#include "colouring/ColorizersProgression.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "gallery/PictureGifter.h"
#include "gallery/PicturesGifts.h"
#include "levels/GalleryPicLS.h"
#include "levels/LevelSelectionFlags.h"
#include "levels/LevelSelectionScene.h"
#include "rewards/PrizeDescriptionLine.h"
#include "shell/MessageBoxCanvas.h"

namespace tv::test {
namespace {

namespace fs = std::filesystem;

// Turns each prize into text such as "ExtraLines 3", so one vector comparison covers the kinds,
// the counts and their order.
std::vector<std::string> Kinds(const PictureGift& g) {
    std::vector<std::string> out;
    for (const auto& p : g.prizes) out.push_back(p.kind + " " + std::to_string(p.count));
    return out;
}

TEST(GiftFile, KeepsWhatIsSoundAndReportsTheRest) {
    // The process id in the name keeps test processes running side by side from overwriting each
    // other's file.
    const fs::path file = fs::temp_directory_path() / ("gifts-" + std::to_string(::getpid()) + ".xml");
    ASSERT_TRUE(Files::Write(file, R"(<GiftsList>
  <Gift picture="1"><ExtraLines>3</ExtraLines><Upgrades> 1 </Upgrades></Gift>
  <Gift index="1"><FullProtection>2</FullProtection></Gift>
  <Gift picture="one"><Slowdowns>1</Slowdowns></Gift>
  <Gift><Slowdowns>1</Slowdowns></Gift>
  <Gift picture="9"><Slowdowns>1</Slowdowns></Gift>
  <Gift picture="2"><Coins>5</Coins><Slowdowns>-2</Slowdowns><FreeSpins>two</FreeSpins><FreeSpins>0</FreeSpins><SideProtection>4</SideProtection></Gift>
  <Gift picture="3"/>
</GiftsList>)"));
    DataLoader::Report report(file.string());
    // The 8 is the number of pictures, against which each entry's picture is checked.
    const std::vector<PictureGift> gifts = PicturesGifts::Parse(file, 8, report);
    // Removed before the first check on the result, so a failing ASSERT leaves no file behind.
    fs::remove(file);
    // Seven entries go in and three name no usable picture, which leaves four.
    ASSERT_EQ(gifts.size(), 4u);
    // Any attribute name: the first one is the picture.
    EXPECT_EQ(gifts[0].pictureIndex, 1);
    // The blanks around the count are accepted: " 1 " reads as 1.
    EXPECT_EQ(Kinds(gifts[0]), (std::vector<std::string>{"ExtraLines 3", "Upgrades 1"}));
    // Parse keeps two entries for one picture apart; they are joined only when the gift is handed
    // out.
    EXPECT_EQ(gifts[1].pictureIndex, 1);
    EXPECT_EQ(Kinds(gifts[1]), (std::vector<std::string>{"FullProtection 2"}));
    // An unknown kind, a negative, a worded and a zero count are left out; the rest stays.
    EXPECT_EQ(gifts[2].pictureIndex, 2);
    EXPECT_EQ(Kinds(gifts[2]), (std::vector<std::string>{"SideProtection 4"}));
    // An entry without prizes is still a gift.
    EXPECT_EQ(gifts[3].pictureIndex, 3);
    EXPECT_TRUE(gifts[3].prizes.empty());
    // "one", no attribute, picture 9 of 8; Coins, -2, "two", 0.
    EXPECT_EQ(report.skipped.size(), 7u);
}

TEST(GiftFile, ABrokenFileGivesNoGifts) {
    const fs::path file = fs::temp_directory_path() / ("gifts-broken-" + std::to_string(::getpid()) + ".xml");
    // The first text breaks off before its closing tags; the second is well-formed XML, but its
    // root has another name.
    for (const char* text : {"<GiftsList><Gift picture=\"1\">", "<Gifts><Gift picture=\"1\"/></Gifts>"}) {
        ASSERT_TRUE(Files::Write(file, text));
        DataLoader::Report report(file.string());
        EXPECT_TRUE(PicturesGifts::Parse(file, 8, report).empty()) << text;
        EXPECT_FALSE(report.clean()) << text;
    }
    // With the file gone, the last Parse covers a path that doesn't exist: it must give an empty
    // list too.
    fs::remove(file);
    DataLoader::Report report("none");
    EXPECT_TRUE(PicturesGifts::Parse(file, 8, report).empty());
}

TEST(GiftDescriptions, CountKindAndPlural) {
    struct Case {
        ResourceType type;
        int count;
        const char* text;
    };
    const Case cases[] = {
        {ResourceType::ExtraLine, 3, "3 extra lines!"},
        {ResourceType::Slowdown, 1, "1 time slowdown!"},
        {ResourceType::Upgrade, 1, "1 upgrade!"},
        {ResourceType::FreeContinue, 2, "2 instant continues!"},
        {ResourceType::FortuneWheelSpin, 1, "1 instant spin!"},
        {ResourceType::FullProtection, 2, "2 full protections!"},
        {ResourceType::SideProtection, 1, "1 side protection!"},
    };
    // A count of 1 takes the singular and a larger one the plural, and the wording is the game's
    // own: a FortuneWheelSpin reads "instant spin".
    for (const Case& c : cases) EXPECT_EQ(PictureGifter::Description(c.type, c.count), c.text);
}

class GiftsTest : public GalleryFixture {
protected:
    PictureGifter* Gifter() {
        // Made on first use, in the scene current at that moment, then kept as a plain pointer.
        // The tests that use it load no scene afterwards; one that did would need a new gifter.
        if (!gifter_) gifter_ = host.scene().CreateGameObject("Gifter")->AddComponent<PictureGifter>();
        return gifter_;
    }
    // Returns what CheckGift passes to its callback. The lambda writes to locals by reference, so
    // this works only while CheckGift calls back before it returns. An empty result alone doesn't
    // show whether the callback ran, hence the optional counter.
    std::vector<PowerResourcePrize> Hand(int picture, int* calls = nullptr) {
        std::vector<PowerResourcePrize> got;
        Gifter()->CheckGift(picture, [&](const std::vector<PowerResourcePrize>& p) {
            got = p;
            if (calls) ++*calls;
        });
        return got;
    }
    bool Taken(int picture) { return store().GetInt("giftInd" + std::to_string(picture)) == 1; }
    PictureGifter* gifter_ = nullptr;
};

TEST_F(GiftsTest, TheShippedGiftsAreSound) {
    const fs::path file = PicturesGifts::GiftsFile(host.paths());
    const int pictures = progression().ColorizerCount();
    DataLoader::Report report(file.string());
    const std::vector<PictureGift> gifts = PicturesGifts::Parse(file, pictures, report);
    EXPECT_TRUE(report.clean());
    ASSERT_FALSE(gifts.empty());
    for (const PictureGift& g : gifts) {
        EXPECT_FALSE(g.prizes.empty()) << g.pictureIndex;
        // The last picture has no bended stick on the path to hang a gift on.
        EXPECT_LT(g.pictureIndex, pictures - 1);
    }
}

TEST_F(GiftsTest, APictureListedTwiceGetsTheGiftsOfBothEntriesAtOnce) {
    UseGifts(R"(<GiftsList>
      <Gift picture="2"><ExtraLines>3</ExtraLines></Gift>
      <Gift picture="4"><Upgrades>9</Upgrades></Gift>
      <Gift picture="2"><FullProtection>2</FullProtection><FreeSpins>1</FreeSpins></Gift>
    </GiftsList>)");
    // Starting with one line shows that a gift adds to what the player has and doesn't replace it:
    // 1 + 3 makes the 4 expected below.
    resources().AddExtraLines(1);
    int calls = 0;
    const std::vector<PowerResourcePrize> prizes = Hand(2, &calls);
    EXPECT_EQ(calls, 1);
    // One prize from the first entry and two from the third, in file order, with picture 4's entry
    // between them left out.
    ASSERT_EQ(prizes.size(), 3u);
    EXPECT_EQ(prizes[0].resourceType, ResourceType::ExtraLine);
    EXPECT_EQ(prizes[1].resourceType, ResourceType::FullProtection);
    EXPECT_EQ(prizes[1].count, 2);
    EXPECT_EQ(prizes[1].description, "2 full protections!");
    EXPECT_EQ(prizes[2].resourceType, ResourceType::FortuneWheelSpin);
    // Credited, and in the store at once.
    EXPECT_EQ(resources().extraLines, 4);
    EXPECT_EQ(resources().fullProtection, 2);
    EXPECT_EQ(store().GetInt("fullProtection"), 2);
    EXPECT_EQ(store().GetInt("freeSpins"), 1);
    EXPECT_EQ(resources().upgrades, 0) << "another picture's gift stays where it is";
    EXPECT_TRUE(Taken(2));
    EXPECT_FALSE(Taken(4));
    // Both the fresh answer and the static list must have dropped picture 2, now that its flag is
    // set.
    EXPECT_EQ(PicturesGifts::GetGiftIndexes(host.engine()), std::vector<int>{4});
    EXPECT_EQ(PicturesGifts::giftPicsIndexes, std::vector<int>{4});
}

TEST_F(GiftsTest, AGiftIsPaidOnceHoweverOftenItIsAskedFor) {
    UseGifts(R"(<GiftsList><Gift picture="2"><Slowdowns>2</Slowdowns></Gift></GiftsList>)");
    EXPECT_EQ(Hand(2).size(), 1u);
    int calls = 0;
    EXPECT_TRUE(Hand(2, &calls).empty());
    EXPECT_EQ(calls, 1) << "the caller still hears, with nothing";
    // Still 2: a second payment would have made it 4.
    EXPECT_EQ(resources().slowdowns, 2);
}

TEST_F(GiftsTest, AnEntryWithoutPrizesIsTakenAndOpensNoPanel) {
    UseGifts(R"(<GiftsList><Gift picture="2"/></GiftsList>)");
    Reach(2);
    // Finish saves the painted state, so it has to come before Open, where the gallery builds its
    // cards from what is stored.
    Finish(2);
    ASSERT_NE(Open(), nullptr);
    GiftButton* gift = Entry(2)->myGiftButton.get();
    ASSERT_NE(gift, nullptr);
    EXPECT_TRUE(gift->unlockedLook());
    Tap(gift->gameObject());
    host.Step(20);
    EXPECT_TRUE(Taken(2));
    EXPECT_FALSE(gallery->giftPrizePanel->shown());
    // Asked through the card's own reference, since the local gift pointer may no longer be used
    // once the button is gone.
    EXPECT_FALSE(Entry(2)->myGiftButton.Alive());
}

TEST_F(GiftsTest, AFinishedPicturesGiftOpensInTheGalleryAndIsGoneForGood) {
    Reach(3);
    Finish(2);
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(Entry(2)->myGiftButton.Alive());
    GiftButton* gift = Entry(2)->myGiftButton.get();
    EXPECT_TRUE(gift->unlockedLook());
    EXPECT_EQ(gift->myImage->sprite(), gift->coloredSprite);
    Tap(gift->gameObject());
    host.Step(30);
    // The shipped gift of picture 2: two upgrades and two slowdowns.
    EXPECT_EQ(resources().upgrades, 2);
    EXPECT_EQ(resources().slowdowns, 2);
    GiftPrizePanel* panel = gallery->giftPrizePanel.get();
    EXPECT_TRUE(panel->shown());
    ASSERT_EQ(panel->prizeDescriptionLines.size(), 2u);
    EXPECT_EQ(panel->prizeDescriptionLines[0]->myDescriptionText->text(), "2 upgrades!");
    EXPECT_EQ(panel->prizeDescriptionLines[1]->myDescriptionText->text(), "2 time slowdowns!");
    // The lines follow the panel's heading.
    EXPECT_EQ(panel->prizeDescriptionLines[0]->transform()->GetSiblingIndex(), 2);
    EXPECT_FALSE(Entry(2)->myGiftButton.Alive());
    EXPECT_NE(Find("GiftSparks"), nullptr) << "the opened gift bursts";

    Tap(panel->okButton.get());
    host.Step(30);
    EXPECT_FALSE(panel->shown());
    // Closing drops the lines, so the next gift shown doesn't start with this one's prizes.
    EXPECT_TRUE(panel->prizeDescriptionLines.empty());

    // Neither the gallery nor the level path shows it again.
    ASSERT_NE(Open(), nullptr);
    EXPECT_FALSE(Entry(2)->myGiftButton.Alive());
    ASSERT_TRUE(Entry(4)->myGiftButton.Alive()) << "an unfinished picture's gift still waits";
    ASSERT_TRUE(host.Load("LevelSelection"));
    host.Step(2);
    // Displays for pictures 0, 4 and 6 still carry their shipped gifts; picture 2 has none because
    // its flag is now stored.
    auto* path = host.scene().FindObjectOfType<LevelSelectionScene>();
    for (const auto& d : path->galleryPicLSList)
        EXPECT_EQ(d->myGiftButton.Alive(), d->myColorizer->myIndex == 0 || d->myColorizer->myIndex == 4 ||
                                               d->myColorizer->myIndex == 6)
            << d->myColorizer->myIndex;
}

TEST_F(GiftsTest, ALockedGiftOnlySaysWhatOpensIt) {
    // Picture 2 is within reach but not painted, as there is no Finish here, and that alone keeps
    // its gift locked.
    Reach(3);
    ASSERT_NE(Open(), nullptr);
    GiftButton* gift = Entry(2)->myGiftButton.get();
    ASSERT_NE(gift, nullptr);
    EXPECT_FALSE(gift->unlockedLook());
    EXPECT_EQ(gift->myImage->sprite(), gift->whiteSprite);
    EXPECT_EQ(gift->myImage->color(), gift->colorForLocked);
    Tap(gift->gameObject());
    host.Step(30);
    EXPECT_NE(host.scene().FindObjectOfType<MessageBoxCanvas>(), nullptr) << "the message shows";
    EXPECT_FALSE(Taken(2));
    EXPECT_EQ(resources().upgrades, 0);
    EXPECT_TRUE(Entry(2)->myGiftButton.Alive());
    EXPECT_FALSE(gallery->giftPrizePanel->shown());
}

TEST_F(GiftsTest, OnThePathAPaintedPicturesGiftWaitsForItsStickToFill) {
    Reach(3);
    Finish(2);
    // Names picture 2 as just coloured. It must be set before the load, so that the path scene
    // starts with the fill still to play and the gift shut.
    LevelSelectionFlags::wasColoredPicsInds = {2};
    ASSERT_TRUE(host.Load("LevelSelection"));
    host.Step();
    auto* path = host.scene().FindObjectOfType<LevelSelectionScene>();
    GalleryPicLS* display = nullptr;
    for (const auto& d : path->galleryPicLSList)
        if (d->myColorizer->myIndex == 2) display = d.get();
    ASSERT_NE(display, nullptr);
    GiftButton* gift = display->myGiftButton.get();
    ASSERT_NE(gift, nullptr);
    // On the bended stick, plain and shut while the fill climbs up to it.
    EXPECT_EQ(gift->transform()->parent(), display->myBendedStick->transform());
    EXPECT_FALSE(gift->myButton->interactable());
    EXPECT_EQ(gift->myImage->sprite(), gift->whiteSprite);
    bool unlocking = false;
    // Waits at most 240 steps and stops as soon as the button opens. The fade is a passing state,
    // so it is noted on the way; after the loop it could no longer be seen.
    for (int i = 0; i < 240 && !gift->myButton->interactable(); ++i) {
        host.Step();
        unlocking = unlocking || gift->unlocking();
    }
    EXPECT_TRUE(unlocking) << "it fades into colour";
    EXPECT_TRUE(gift->myButton->interactable());
    EXPECT_NEAR(gift->myColorImage->color().a, 1, 0.01);
    // The list is static and outlives the scene, so it is emptied here to keep later tests from
    // starting with picture 2 as just coloured.
    LevelSelectionFlags::wasColoredPicsInds.clear();

    gift->myButton->Press();  // wherever the path has scrolled to
    host.Step(30);
    EXPECT_EQ(resources().upgrades, 2);
    EXPECT_TRUE(path->giftPrizePanel->shown());
    // Opened from the path, the gift sets the same flag as in the gallery, so neither place can
    // pay it a second time.
    EXPECT_TRUE(Taken(2));
}

}  // namespace
}  // namespace tv::test
