// The picture state file ("Colorizer_<name>.xml" in the data folder): the player's progress,
// so anything a crash, a full disk or a hand edit can leave there must load without harm.
// A document the reader refuses leaves the picture exactly as authored; one it accepts
// saves back to a document that reads to the same state. (The colours themselves come from
// the definition: the writer stores them without the "#" the reader would need.)
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "colouring/Colorizer.h"
#include "colouring/HtmlColor.h"

namespace {

using namespace tv;

// A picture shaped like the built ones: six colours (read from "#RRGGBBAA", as definitions
// give them) over three stages.
Colorizer Authored() {
    Colorizer c;
    c.name = "Fuzz";
    const char* colours[] = {"#FF0000FF", "#FF8000FF", "#FFE000FF", "#40C040FF", "#2080FFFF", "#8040C0FF"};
    for (int i = 0; i < 6; ++i) c.colorInds.emplace_back(i, *HtmlColor::Parse(colours[i]), false, false);
    for (int s = 0; s < 3; ++s) {
        ColorizerStage stage;
        stage.indexes = {2 * s, 2 * s + 1};
        stage.gameTarget = 100;
        c.stages.push_back(stage);
    }
    return c;
}

// Every flag and every stage the same; the colours too unless `colours` is false.
bool SameState(const Colorizer& a, const Colorizer& b, bool colours = true) {
    if (a.allColorsCompleted != b.allColorsCompleted || a.allTargetsCompleted != b.allTargetsCompleted ||
        a.totallyPainted != b.totallyPainted || a.stages.size() != b.stages.size() ||
        a.colorInds.size() != b.colorInds.size())
        return false;
    for (size_t i = 0; i < a.colorInds.size(); ++i) {
        ColorIndex x = a.colorInds[i];
        if (!colours) x.color = b.colorInds[i].color;
        if (!(x == b.colorInds[i])) return false;
    }
    for (size_t i = 0; i < a.stages.size(); ++i)
        if (a.stages[i].stagePassed != b.stages[i].stagePassed || a.stages[i].indexes != b.stages[i].indexes)
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    static const Colorizer authored = Authored();
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    Colorizer c = authored;
    bool rewrite = false;
    const std::string defect = c.ApplyStateXml(text, &rewrite);
    if (!defect.empty()) {
        FUZZ_CHECK(SameState(c, authored));
        return 0;
    }
    FUZZ_CHECK(c.stages.size() == authored.stages.size() && c.colorInds.size() == authored.colorInds.size());
    for (size_t i = 0; i < c.colorInds.size(); ++i) FUZZ_CHECK(c.colorInds[i].index == static_cast<int>(i));

    const std::string saved = c.StateXmlText();
    Colorizer again = authored;
    bool againRewrite = true;
    FUZZ_CHECK(again.ApplyStateXml(saved, &againRewrite).empty());
    FUZZ_CHECK(!againRewrite);
    FUZZ_CHECK(SameState(again, c, false));
    for (size_t i = 0; i < again.colorInds.size(); ++i)
        FUZZ_CHECK(again.colorInds[i].color == authored.colorInds[i].color);
    // From there on, saving and loading changes nothing.
    const std::string resaved = again.StateXmlText();
    Colorizer third = authored;
    FUZZ_CHECK(third.ApplyStateXml(resaved).empty());
    FUZZ_CHECK(SameState(third, again) && third.StateXmlText() == resaved);
    return 0;
}
