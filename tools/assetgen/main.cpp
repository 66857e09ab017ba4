// tovanel_assetgen OUT_DIR            paint the sprites and synthesise the sounds into OUT_DIR
// tovanel_assetgen --preview OUT_DIR FILE.png
//                                     compose the sprites already in OUT_DIR into one picture
#include <cstdio>
#include <cstring>
#include <string>

#include "ColouringArt.h"
#include "GiftArt.h"
#include "PictureDownloadArt.h"
#include "PromoArt.h"
#include "RewardArt.h"
#include "Sounds.h"
#include "Sprites.h"
#include "TutorialArt.h"
#include "UiArt.h"

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--preview") == 0) {
        return tvgen::WritePreview(argv[2], argv[3]) ? 0 : 1;
    }
    if (argc != 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: %s OUT_DIR | --preview OUT_DIR FILE.png\n", argv[0]);
        return 2;
    }
    if (!tvgen::WriteRewardArt(argv[1]) || !tvgen::WritePromoArt(argv[1])) return 1;
    const std::string out = argv[1];
    if (!tvgen::WriteSprites(out) || !tvgen::WriteUiArt(out) || !tvgen::WriteSounds(out)) return 1;
    if (!tvgen::WritePictureDownloadArt(out)) return 1;
    if (!tvgen::WriteTutorialArt(out)) return 1;
    if (!tvgen::WriteColouringArt(out)) return 1;
    if (!tvgen::WriteGiftArt(out)) return 1;
    return 0;
}
