// A picture's definition as the picture builder writes it ("pictures/<index>_<Name>.json"):
// its name, images, colours and stages. A definition the reader accepts is one the levels and
// the colouring scene can play: its stages take the colours in order, and no stage asks for a
// colour the picture does not have.
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "colouring/Colorizer.h"
#include "colouring/PictureDefinitions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tv;
    fuzz::QuietLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::shared_ptr<Colorizer> c = PictureDefinitions::ParseOne(text, 3, "fuzz.json");
    if (!c) return 0;
    FUZZ_CHECK(c->myIndex == 3 && !c->name.empty());
    FUZZ_CHECK(!c->colorInds.empty() && c->colorInds.size() <= 64);
    FUZZ_CHECK(!c->stages.empty() && c->stages.size() <= 20);
    int next = 0;
    for (const ColorizerStage& s : c->stages) {
        FUZZ_CHECK(!s.indexes.empty() && s.gameTarget > 0);
        for (int i : s.indexes) {
            FUZZ_CHECK(i == next++);
            FUZZ_CHECK(c->IndexInRange(i));
        }
        (void)c->GetStageColorIndexes(static_cast<int>(&s - c->stages.data()));
    }
    for (size_t i = 0; i < c->colorInds.size(); ++i) FUZZ_CHECK(c->colorInds[i].index == static_cast<int>(i));
    return 0;
}
