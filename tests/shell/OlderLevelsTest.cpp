// The older level pickers: the level grid and the level list, reached from the developer
// panel, unlocked by the one persisted number of unlocked pictures.
#include <cstdlib>
#include <memory>

#include "colouring/Colorizer.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "hud/UIStageIndic.h"
#include "levels/LevelSelectButton.h"
#include "levels/LevelSelectionManager.h"
#include "levels/StageColorIndicator.h"
#include "levels/StageInLevel.h"
#include "levels/StageSelectionPanel.h"
#include "levels/UILevelButton.h"
#include "levels/UILevelDetail.h"
#include "levels/UILevelPanel.h"
#include "levels/UIStage.h"
#include "levels/UIStageList.h"
#include "session/SceneLoading.h"
#include "shell/DeveloperSettings.h"
#include "shell/ShellFixture.h"

namespace tv::test {
namespace {

// The spelling is part of the stored key. The tests write and read the settings under this exact
// string, so it has to match the one the pickers use, or a stored count would unlock nothing.
constexpr const char* kKey = "lastUnlcokedLevel";

class OlderLevelsTest : public ShellTest {
protected:
    // The options are static and are set before the first test's host is made. A window is asked
    // for only when the variable is set, because captures are wanted only then.
    static void SetUpTestSuite() {
        hostOptions = {};
        hostOptions.window = std::getenv("TOVANEL_TEST_SHOTS") != nullptr;
    }
    // Puts the defaults back, so that a later suite in the same process does not inherit the
    // window.
    static void TearDownTestSuite() { hostOptions = {}; }

    // Does nothing unless the variable names a folder. The half second of real time passes only
    // when shots are taken, so the checks after a call must hold with and without it.
    void Shot(const char* name) {
        const char* dir = std::getenv("TOVANEL_TEST_SHOTS");
        if (!dir) return;
        host.AdvanceRealtime(0.5);
        ImageCodec::Save(host.Capture(), std::string(dir) + "/" + name + ".png");
    }

    /// A picture of `stages` stages, `perStage` colours each, the colours in `done` collected.
    static std::shared_ptr<Colorizer> Picture(int stages, int perStage, std::initializer_list<int> done) {
        auto c = std::make_shared<Colorizer>();
        c->name = "Test";
        // Colours are numbered through the whole picture, not per stage. The red part grows by 0.1
        // per index and repeats after ten, so neighbouring colours differ and a comparison can
        // tell which one a widget took.
        for (int i = 0; i < stages * perStage; ++i)
            c->colorInds.emplace_back(i, Color{0.1f * static_cast<float>(i % 10), 0.5f, 0.9f, 1}, false,
                                      false);
        // The indexes are not checked here: each must lie below stages * perStage.
        for (int i : done) c->colorInds[static_cast<size_t>(i)].done = true;
        for (int s = 0; s < stages; ++s) {
            ColorizerStage st;
            // Stages take consecutive runs of colours. Picture(2, 4, ...) gives stage 0 the
            // indexes 0 to 3 and stage 1 the indexes 4 to 7.
            for (int k = 0; k < perStage; ++k) st.indexes.push_back(s * perStage + k);
            c->stages.push_back(st);
        }
        return c;
    }
    // Puts a lone component on a new object of the current scene, so a scene must be loaded first;
    // the tests that use it load "Empty". Fields are filled in after the component was added.
    template <class T>
    T* Make(const std::string& name) {
        return host.scene().CreateGameObject(name)->AddComponent<T>();
    }
};

// The order of reading and writing shows here: the first visit stores 1, yet its buttons still go
// by the 0 they started with. Only the second visit reads the 1 and opens a picture.
TEST_F(OlderLevelsTest, OnAFirstRunTheKeyIsWrittenAsOneAndTheButtonsUnlockTheNextTime) {
    ASSERT_FALSE(store().HasKey(kKey));
    ASSERT_TRUE(host.Load("LevelGrid"));
    host.Step();
    EXPECT_EQ(store().GetInt(kKey), 1);
    auto grid = host.scene().FindObjectsOfType<LevelSelectButton>();
    ASSERT_EQ(grid.size(), static_cast<size_t>(progression().ColorizerCount()));
    for (LevelSelectButton* b : grid) EXPECT_TRUE(b->locked()) << "the scene's own value is 0 the first time";
    Shot("older_grid_first_run");

    ASSERT_TRUE(host.Load("LevelGrid"));
    host.Step();
    // The second load built new buttons, so the list has to be fetched again; the earlier pointers
    // belong to the scene that was left.
    grid = host.scene().FindObjectsOfType<LevelSelectButton>();
    EXPECT_FALSE(grid[0]->locked());
    EXPECT_TRUE(grid[0]->meAsButton->IsInteractable());
    // A picture is open when its index is below the stored number. With 1 stored that is index 0
    // alone, and every later one stays locked.
    for (size_t i = 1; i < grid.size(); ++i) EXPECT_TRUE(grid[i]->locked()) << i;

    // The level list reads the same key: its first picture is open too.
    ASSERT_TRUE(host.Load("LevelList"));
    host.Step();
    auto list = host.scene().FindObjectsOfType<UILevelButton>();
    ASSERT_EQ(list.size(), grid.size());
    EXPECT_FALSE(list[0]->locked());
    EXPECT_TRUE(list[1]->locked());
    EXPECT_FALSE(list[1]->meAsButton->IsInteractable());
    // Locked ones wear the inactive colours the panel published.
    auto* panel = host.scene().FindObjectOfType<UILevelPanel>();
    EXPECT_EQ(list[1]->myText->color(), panel->inactiveTextColor);
    EXPECT_EQ(list[0]->myText->color(), panel->activeTextColor);
}

TEST_F(OlderLevelsTest, AStageOfTheGridStartsThatPictureAndStageAndBackLeadsToThePath) {
    // With 2 stored, pictures 0 and 1 are open and 2 is the first locked one, which is why at
    // least three buttons are needed below.
    store().SetInt(kKey, 2);
    ASSERT_TRUE(host.Load("LevelGrid"));
    host.Step();
    auto buttons = host.scene().FindObjectsOfType<LevelSelectButton>();
    ASSERT_GE(buttons.size(), 3u);
    EXPECT_FALSE(buttons[1]->locked());
    EXPECT_TRUE(buttons[2]->locked());
    auto* manager = host.scene().FindObjectOfType<LevelSelectionManager>();
    GameObject* panel = buttons[1]->myStagesPnl.get();
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->activeSelf());
    // A locked picture does not open.
    Tap(buttons[2]->gameObject());
    EXPECT_FALSE(buttons[2]->myStagesPnl->activeSelf());
    EXPECT_FALSE(manager->darkPanel->activeSelf());
    Tap(buttons[1]->gameObject());
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(manager->darkPanel->activeSelf());
    EXPECT_EQ(manager->currentButton.get(), buttons[1]);
    auto* stages = panel->GetComponent<StageSelectionPanel>();
    ASSERT_EQ(stages->levelStages.size(), progression().colorizers[1]->stages.size());
    EXPECT_EQ(stages->myColorizer->myIndex, 1);
    Shot("older_grid_stage_panel");
    // A tap on the dark cover beside the card closes the panel; the picture opens again.
    host.pointer().Tap({270, 940});
    // This tap goes to a screen point through the pointer itself, not through the Tap helper, so
    // the gesture is finished and a frame stepped by hand before the panel is looked at.
    host.FinishGestures();
    host.Step();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(manager->darkPanel->activeSelf());
    Tap(buttons[1]->gameObject());
    ASSERT_TRUE(panel->activeSelf());

    // Stage entries count from zero, so the second entry starts stage 1. The session must hold
    // both picture and stage by the time the loading scene is up, since the game scene comes after
    // it.
    Tap(stages->levelStages[1]->gameObject());
    ASSERT_TRUE(session().currentColorizer);
    EXPECT_EQ(session().currentColorizer->myIndex, 1);
    EXPECT_EQ(session().currentColorizerStage, 1);
    // The scene to go back to is the path, "LevelSelection", although the tap was made in
    // "LevelGrid".
    EXPECT_EQ(SceneLoading::lastSceneName, "LevelSelection");
    EXPECT_EQ(active(), "Loading");
    EXPECT_TRUE(StepUntilScene("DotGameScene"));
}

TEST_F(OlderLevelsTest, AStageEntrysDotsShowWhichColoursAreDone) {
    ASSERT_TRUE(host.Load("Empty"));
    auto* entry = Make<StageInLevel>("Entry");
    // Wires one dot by hand. Each dot gets two sprites of its own, so comparing pointers tells
    // which of the two was chosen.
    auto dot = [&](int index) {
        auto* ind = Make<StageColorIndicator>("Dot");
        ind->index = index;
        ind->myImage = ind->gameObject()->AddComponent<UIImage>();
        ind->finishedSprite = std::make_shared<Sprite>();
        ind->notFinishedSprite = std::make_shared<Sprite>();
        entry->colorIndicators.emplace_back(ind);
        return ind;
    };
    StageColorIndicator* done = dot(1);
    StageColorIndicator* open = dot(2);
    StageColorIndicator* beyond = dot(9);  // not a colour of the picture
    // Black is no colour of the picture, so any write to this dot would show. Its index 9 lies
    // outside the picture's 0 to 2, and such a dot must be skipped, not looked up.
    beyond->myImage->SetColor(Color::Black());
    const auto picture = Picture(1, 3, {1});
    entry->SetMyColorizer(picture);
    EXPECT_TRUE(done->finished());
    // The sprite tells done from open, while the colour is the picture's own in both cases: dot 2
    // is not collected and still wears colour 2.
    EXPECT_EQ(done->myImage->sprite(), done->finishedSprite);
    EXPECT_EQ(done->myImage->color(), picture->colorInds[1].color);
    EXPECT_FALSE(open->finished());
    EXPECT_EQ(open->myImage->sprite(), open->notFinishedSprite);
    EXPECT_EQ(open->myImage->color(), picture->colorInds[2].color);
    EXPECT_EQ(beyond->myImage->color(), Color::Black()) << "left as it was";
}

TEST_F(OlderLevelsTest, TwoStagesInThreeSlotsHideTheThirdAndFourColoursInSixWidgetsHideTheLastTwo) {
    ASSERT_TRUE(host.Load("Empty"));
    auto* list = Make<UIStageList>("List");
    std::vector<UIStage*> slots;
    for (int j = 0; j < 3; ++j) {
        auto* slot = Make<UIStage>("Slot" + std::to_string(j));
        // Differs from every colour Picture makes, whose blue is 0.9, so a filled widget cannot
        // pass for an empty one.
        slot->stageIndicInactiveColor = {0.2f, 0.2f, 0.3f, 1};
        for (int k = 0; k < 6; ++k) {
            auto* w = Make<UIStageIndic>("Widget");
            w->myImage = w->gameObject()->AddComponent<UIImage>();
            slot->uiStageIndics.emplace_back(w);
        }
        list->uiStages.emplace_back(slot);
        slots.push_back(slot);
    }
    // Two stages of four colours; the first two colours of the second stage are collected.
    list->myColorizer = Picture(2, 4, {4, 5});
    // Slot j takes stage j. With two stages, slots 0 and 1 are shown, while slot 2 is hidden and
    // left without a picture.
    list->SetUIStages();
    EXPECT_TRUE(slots[0]->gameObject()->activeSelf());
    EXPECT_TRUE(slots[1]->gameObject()->activeSelf());
    EXPECT_FALSE(slots[2]->gameObject()->activeSelf());
    EXPECT_FALSE(slots[2]->colorizer);
    EXPECT_EQ(slots[1]->stageIndex, 1);
    ASSERT_TRUE(slots[1]->stage);
    EXPECT_EQ(slots[1]->stage->indexes, (std::vector<int>{4, 5, 6, 7}));
    // The inactive colour is one static value shared by the widgets, and it must hold the slot's
    // colour when they are painted.
    EXPECT_EQ(UIStageIndic::colorInactive, slots[1]->stageIndicInactiveColor);
    const auto& w = slots[1]->uiStageIndics;
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(w[static_cast<size_t>(k)]->gameObject()->activeSelf()) << k;
    EXPECT_FALSE(w[4]->gameObject()->activeSelf());
    EXPECT_FALSE(w[5]->gameObject()->activeSelf());
    // Widget k stands for the k-th index of its stage. Widget 0 of this slot is colour 4,
    // collected, so it wears its own colour; widget 2 is colour 6, still open, so it wears the
    // inactive one.
    EXPECT_TRUE(w[0]->filled);
    EXPECT_EQ(w[0]->myImage->color(), list->myColorizer->colorInds[4].color);
    EXPECT_FALSE(w[2]->filled);
    EXPECT_EQ(w[2]->myImage->color(), slots[1]->stageIndicInactiveColor);
    // The index kept is the one in the whole picture, 6, not the place within the stage, 2.
    EXPECT_EQ(w[2]->myCIIndex, 6);
}

TEST_F(OlderLevelsTest, TheListOpensAPicturesDetailAndKeepsItsViewForTheSamePicture) {
    store().SetInt(kKey, 3);
    ASSERT_TRUE(host.Load("LevelList"));
    host.Step();
    auto* panel = host.scene().FindObjectOfType<UILevelPanel>();
    // The detail starts inactive, so the search has to include inactive objects.
    auto* detail = host.scene().FindObjectOfType<UILevelDetail>(true);
    ASSERT_TRUE(panel && detail);
    EXPECT_FALSE(detail->gameObject()->activeSelf());
    // The two calls stand just outside both ends of the list, -1 and its size. Neither may open
    // the detail or read a picture.
    panel->OpenPanel(-1);
    panel->OpenPanel(static_cast<int>(panel->colorizers.size()));
    EXPECT_FALSE(detail->gameObject()->activeSelf()) << "no picture there";

    Tap(host.scene().FindObjectsOfType<UILevelButton>()[2]->gameObject());
    ASSERT_TRUE(detail->gameObject()->activeSelf());
    const Colorizer& picture = *panel->colorizers[2];
    EXPECT_EQ(detail->titleText->text(), picture.name);
    GameObject* view = detail->uiPictureColorizer.get();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->name(), picture.name);
    // One slot per stage of this picture, the rest hidden.
    UIStageList* list = detail->uiStageList.get();
    int shown = 0;
    for (const auto& s : list->uiStages) shown += s->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, static_cast<int>(picture.stages.size()));
    Shot("older_list_detail");

    panel->OpenPanel(2);
    EXPECT_EQ(detail->uiPictureColorizer.get(), view) << "the same picture keeps its view";
    panel->OpenPanel(1);
    host.Step();
    // Only the address of the earlier view is compared; after another picture was opened it must
    // not be read through.
    EXPECT_NE(detail->uiPictureColorizer.get(), view);
    EXPECT_EQ(detail->uiPictureColorizer->name(), panel->colorizers[1]->name);
    detail->CloseButton();
    EXPECT_FALSE(detail->gameObject()->activeSelf());
    // Home is one press away, straight, without the loading scene.
    Tap(Find("HomeButton"));
    EXPECT_EQ(active(), "Home");
}

TEST_F(OlderLevelsTest, TheDeveloperPanelLeadsToBothPickers) {
    // Each name serves twice: as the scene to arrive in and, with "Button" added, as the button to
    // press.
    for (const char* which : {"LevelGrid", "LevelList"}) {
        SCOPED_TRACE(which);
        ASSERT_TRUE(host.Load("Home"));
        host.Step();
        host.scene().FindObjectOfType<DeveloperSettings>(true)->Open();
        // The panel gets half a second of real time after opening before its button is tapped.
        host.AdvanceRealtime(0.5);
        Tap(Find(std::string(which) + "Button"));
        EXPECT_TRUE(StepUntilScene(which));
        EXPECT_EQ(SceneLoading::lastSceneName, "Home");
    }
}

}  // namespace
}  // namespace tv::test
