// The gift file ("gifts.xml" among the assets): which finished pictures hand out a one-time
// gift and what it holds. Whatever the file says, a kept gift belongs to a picture of the
// game and holds only known prizes with a count from 1 up to the cap; reading it for a game
// of N pictures keeps exactly the entries that reading it for any number of pictures keeps
// below N, in the same order and with the same prizes.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "gallery/PicturesGifts.h"

namespace {

using tv::PictureGift;

constexpr int kPictures = 10;

bool Same(const PictureGift& a, const PictureGift& b) {
    if (a.pictureIndex != b.pictureIndex || a.prizes.size() != b.prizes.size()) return false;
    for (size_t i = 0; i < a.prizes.size(); ++i)
        if (a.prizes[i].kind != b.prizes[i].kind || a.prizes[i].count != b.prizes[i].count) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tv;
    fuzz::QuietLog();
    // The reader takes a path, so the input is written to a file of this process's own.
    static const std::filesystem::path file = fuzz::ScratchFolder() / "gifts.xml";
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    DataLoader::Report report("fuzz gifts");
    const std::vector<PictureGift> gifts = PicturesGifts::Parse(file, kPictures, report);
    DataLoader::Report anyReport("fuzz gifts, any picture");
    const std::vector<PictureGift> any = PicturesGifts::Parse(file, -1, anyReport);

    for (const PictureGift& g : any) {
        FUZZ_CHECK(g.pictureIndex >= 0);
        for (const PictureGift::Prize& p : g.prizes) {
            FUZZ_CHECK(p.count >= 1 && p.count <= 1000);
            bool known = false;
            for (std::string_view kind : PicturesGifts::kPrizeKinds) known = known || kind == p.kind;
            FUZZ_CHECK(known);
        }
    }
    size_t next = 0;
    for (const PictureGift& g : any) {
        if (g.pictureIndex >= kPictures) continue;
        FUZZ_CHECK(next < gifts.size() && Same(gifts[next], g));
        ++next;
    }
    FUZZ_CHECK(next == gifts.size());
    return 0;
}
