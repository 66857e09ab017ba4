// The colouring view's painted-areas file ("CA_<view>.xml" in the data folder): which areas
// the player has painted. Whatever it holds, an area is marked painted only with its own
// colour, nothing painted is ever unmarked, and what the writer makes of the result reads
// back to the same areas.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "colouring/ColorAreaFiles.h"

namespace {

using Area = tv::ColorAreaFiles::Area;

// A view shaped like a built one: 40 areas over six colours, every fifth one painted already.
std::vector<Area> View() {
    std::vector<Area> areas(40);
    for (size_t i = 0; i < areas.size(); ++i) {
        areas[i].colorInd = static_cast<int>(i % 6);
        areas[i].manuallyColored = i % 5 == 0;
    }
    return areas;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tv;
    fuzz::QuietLog();
    static const std::vector<Area> view = View();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<Area> areas = view;
    if (!ColorAreaFiles::ApplyAreaXml(text, areas)) return 0;
    FUZZ_CHECK(areas.size() == view.size());
    for (size_t i = 0; i < areas.size(); ++i) {
        FUZZ_CHECK(areas[i].colorInd == view[i].colorInd);
        if (view[i].manuallyColored) FUZZ_CHECK(areas[i].manuallyColored);
    }
    // Saved and read over an unpainted view, the same areas come out painted.
    std::vector<Area> again = view;
    for (Area& a : again) a.manuallyColored = false;
    FUZZ_CHECK(ColorAreaFiles::ApplyAreaXml(ColorAreaFiles::AreaXml(areas), again));
    for (size_t i = 0; i < areas.size(); ++i)
        FUZZ_CHECK(again[i].manuallyColored == areas[i].manuallyColored);
    return 0;
}
