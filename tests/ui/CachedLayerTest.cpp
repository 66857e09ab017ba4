// A cached layer shows what its graphics would, draws them again only when one changes,
// and leaves what lies outside it alone.
#include "UiFixture.h"
#include "engine/ui/CachedLayer.h"
#include "engine/ui/Text.h"

namespace tv::test {
namespace {

class CachedLayerTest : public UiFixture {
protected:
    // A bar of an opaque ground, a tinted picture and a label, with or without a layer.
    void Build(bool cached) {
        bar = ImageAt(root(), "Bar", {0, -600}, {1080, 400}, Color(0.9f, 0.92f, 0.95f, 1));
        if (cached) layer = bar->gameObject()->AddComponent<CachedLayer>();
        dot = ImageAt(bar->gameObject(), "Dot", {-200, 0}, {160, 160}, Color(0.8f, 0.2f, 0.3f, 1));
        dot->SetSprite(Sprite::Create(Solid(16, 16, Color::White())));
        RectTransform* rt = Rect(bar->gameObject(), "Label", {200, 0}, {400, 120});
        label = rt->gameObject()->AddComponent<Text>();
        label->SetText("Colours");
        label->fontSize = 60;
        label->SetColor(Color(0.1f, 0.1f, 0.2f, 1));
        Step(2);
    }
    UIImage* bar = nullptr;
    UIImage* dot = nullptr;
    Text* label = nullptr;
    CachedLayer* layer = nullptr;
};

TEST_F(CachedLayerTest, ShowsWhatItsGraphicsWouldAndDrawsThemOnlyWhenOneChanges) {
    Build(false);
    const Image plain = window->ReadPixels();
    engine.scenes().LoadScene("Empty");
    Step();
    canvas = MakeCanvas("Canvas", 0);
    Build(true);
    const Image cached = window->ReadPixels();
    ASSERT_EQ(plain.rgba.size(), cached.rgba.size());
    size_t differ = 0;
    for (size_t i = 0; i < plain.rgba.size(); ++i) differ += std::abs(plain.rgba[i] - cached.rgba[i]) > 2;
    EXPECT_EQ(differ, 0u);
    const int drawn = layer->redraws();
    Step(5);
    EXPECT_EQ(layer->redraws(), drawn) << "nothing changed";
    EXPECT_GE(layer->reuses(), 5);
    // Each kind of change draws it again, once.
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"a colour", [&] { dot->SetColor(Color(0.2f, 0.7f, 0.3f, 1)); }},
        {"a text", [&] { label->SetText("Paint"); }},
        {"a place",
         [&] {
             dot->rectTransform()->SetAnchoredPosition({-250, 0});
         }},
        {"hidden", [&] { dot->gameObject()->SetActive(false); }},
    };
    for (const auto& c : changes) {
        const int before = layer->redraws();
        c.change();
        Step(3);
        EXPECT_EQ(layer->redraws(), before + 1) << c.what;
    }
    // What it shows now is what its graphics show now.
    const Image now = window->ReadPixels();
    layer->SetEnabled(false);
    Step(2);
    const Image direct = window->ReadPixels();
    differ = 0;
    for (size_t i = 0; i < now.rgba.size(); ++i) differ += std::abs(now.rgba[i] - direct.rgba[i]) > 2;
    EXPECT_EQ(differ, 0u);
}

}  // namespace
}  // namespace tv::test
