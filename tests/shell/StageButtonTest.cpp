/*
 * Checks the button that stands for one stage of a picture: how many indicators it shows for the
 * colours still missing, how they are spread over its three rows, and what a click does to
 * progression, session and scene. Buttons are built from the same templates and layout type the
 * scenes use, on a canvas in an empty scene. The layout is read when a button is made, so tests
 * adjust it first and call Make() afterwards. A last test covers the video icon of the bonus level
 * button.
 */
#include "colouring/Colorizer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "hud/UIStageIndic.h"
#include "levels/BonusLevelButton.h"
#include "levels/StageButton.h"
#include "scenes/ResultPanelTemplates.h"
#include "scenes/kit/UiKit.h"
#include "session/SceneLoading.h"
#include "shell/ShellFixture.h"

namespace tv::test {
namespace {

class StageButtonTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(host.Load("Empty"));
        kit = std::make_shared<UiKit>(host.scene(), UiTheme::Load(host.engine()));
        root = kit->Canvas("Canvas");
        layout = ResultButtonsLayout::Load(host.engine());
    }
    // Passes the fixture's current `layout` to the template, so changes to it count only for
    // buttons made afterwards.
    StageButton* Make() {
        GameObject* go =
            host.scene().Instantiate(MakeStageButtonTemplate(kit, layout, ColorNumberStyle{}), root);
        return go->GetComponent<StageButton>();
    }
    /// `missing` colours still to collect among `done` collected ones, collected first.
    static std::vector<ColorIndex> Colours(int missing, int done = 2) {
        std::vector<ColorIndex> list;
        for (int i = 0; i < done + missing; ++i)
            list.emplace_back(i, Color::FromHSV(static_cast<float>(i) / 12, 0.7f, 1), i < done, false);
        return list;
    }
    // A hidden row counts as 0, whatever children it still has.
    int InRow(StageButton* b, size_t row) {
        GameObject* r = b->stageIndPanels[row].get();
        return r->activeSelf() ? static_cast<int>(r->transform()->childCount()) : 0;
    }

    std::shared_ptr<UiKit> kit;
    Transform* root = nullptr;
    ResultButtonsLayout layout;
};

TEST_F(StageButtonTest, MissingColoursPickTheLayoutAndFillTheRowsInTurn) {
    struct Case {
        int missing, maxPerRow;  // with this layout's indicators per row
        std::vector<int> rows;   // indicators per shown row
        float scale;
    };
    // The first layout below 4 missing, the second below 9, the third from 9.
    const Case cases[] = {
        {3, 3, {3, 0, 0}, 1.0f}, {4, 4, {4, 0, 0}, 0.8f},  {6, 4, {4, 2, 0}, 0.8f},
        {8, 4, {4, 4, 0}, 0.8f}, {9, 5, {5, 4, 0}, 0.65f}, {12, 5, {5, 5, 2}, 0.65f},
    };
    // Each is a scale and a number of indicators per row, fixed here so that the expected rows do
    // not depend on the loaded data.
    layout.layout1 = {1.0f, 3};
    layout.layout2 = {0.8f, 4};
    layout.layout3 = {0.65f, 5};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.missing) + " missing");
        StageButton* b = Make();
        b->SetMyIndics(Colours(c.missing), 1, "3.2");
        EXPECT_EQ(b->myLevelNameTxt->text(), "lvl 3.2");
        ASSERT_EQ(static_cast<int>(b->indicators().size()), c.missing);
        // Rows fill up to the layout's limit in turn: 12 missing colours use the third layout with
        // 5 per row and give 5, 5 and 2, while 9 give 5 and 4 and leave the last row hidden.
        for (size_t r = 0; r < 3; ++r) EXPECT_EQ(InRow(b, r), c.rows[r]) << "row " << r;
        EXPECT_FLOAT_EQ(b->stageIndPanelsParent->transform()->localScale().x, c.scale);
        const auto* v = b->stageIndPanelsParent->GetComponent<VerticalLayoutGroup>();
        EXPECT_EQ(v->spacing == 0, c.rows[1] == 0);  // no second row: no gap
        // Each indicator stands for its colour: index, tint and number.
        const UIStageIndic* first = b->indicators().front().get();
        // Colours() puts two collected ones first, at indexes 0 and 1. The first missing one
        // therefore has index 2, and its label is one higher, 3.
        EXPECT_EQ(first->myCIIndex, 2);
        EXPECT_EQ(first->myNumber->text(), "3");
        EXPECT_EQ(StageButton::LayoutNumber(c.missing), c.missing < 4 ? 1 : c.missing < 9 ? 2 : 3);
    }
}

TEST_F(StageButtonTest, MoreColoursThanRowsHoldAreLeftOut) {
    layout.layout3 = {0.6f, 2};
    StageButton* b = Make();
    // Ten missing colours select the third layout, so the other two can keep their loaded values;
    // four of the ten get no indicator.
    b->CreateColorIndics(Colours(10, 0));
    EXPECT_EQ(b->indicators().size(), 6u);  // three rows of two
}

TEST_F(StageButtonTest, AClickRestartsItsStageOfTheCurrentPicture) {
    // Starts at picture 1, stage 0, so the click has to move the stage to the button's 2 and leave
    // the picture alone.
    progression().SetCurrentColorizerIndex(1);
    progression().SetCurrentColorizerStageIndex(0);
    StageButton* b = Make();
    b->SetMyIndics(Colours(3), 2, "1.3");
    b->SetMyOriginalScale();
    b->GetComponent<Button>()->Press();
    EXPECT_EQ(progression().GetCurrentColorizerIndex(), 1);
    EXPECT_EQ(progression().GetCurrentColorizerStageIndex(), 2);
    EXPECT_EQ(session().gameMode, ModeGame::undefined);
    EXPECT_TRUE(session().nullifyTargetForSession);
    EXPECT_TRUE(session().stageChosenFromCompletionList);
    EXPECT_FALSE(session().CheckCompletionOnStart());
    EXPECT_EQ(session().currentColorizerStage, 2);
    EXPECT_EQ(SceneLoading::lastSceneName, "DotGameScene");
    ASSERT_TRUE(StepUntilScene("DotGameScene"));
    // `scenes` lists the scenes in the order they came up, so the last but one is what led into
    // the game.
    EXPECT_EQ(scenes.end()[-2], "Loading");
}

TEST_F(StageButtonTest, TheBonusButtonsVideoIconCanBeHidden) {
    GameObject* go = host.scene().Instantiate(MakeBonusLevelButtonTemplate(kit, layout), root);
    auto* b = go->GetComponent<BonusLevelButton>();
    ASSERT_TRUE(b && b->videoIcon);
    EXPECT_TRUE(b->videoIcon->activeSelf());
    b->DisableVideoIcon();
    EXPECT_FALSE(b->videoIcon->activeSelf());
}

}  // namespace
}  // namespace tv::test
