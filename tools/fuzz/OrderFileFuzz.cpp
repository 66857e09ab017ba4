// The colouring view's painting-order file ("ColorizeOrder_<view>.xml" in the data folder):
// the areas in the order they were painted, replayed when the picture opens. The reader adds
// the ids it finds in their order, and what the writer makes of them reads back the same.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "colouring/ColorAreaFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tv;
    fuzz::QuietLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<int> before = {3, 1, 4};
    std::vector<int> ids = before;
    if (!ColorAreaFiles::ApplyOrderXml(text, ids)) return 0;
    FUZZ_CHECK(ids.size() >= before.size() && std::equal(before.begin(), before.end(), ids.begin()));
    std::vector<int> again;
    FUZZ_CHECK(ColorAreaFiles::ApplyOrderXml(ColorAreaFiles::OrderXml(ids), again));
    FUZZ_CHECK(again == ids);
    return 0;
}
