/*
 * Fills a layout from its JSON; missing keys keep the header's defaults.
 */
#include "scenes/LevelPathLayout.h"

namespace tv {

LevelPathLayout LevelPathLayout::Load(const Engine& engine) {
    LevelPathLayout l;
    SceneData::Load(SceneData::UiFile(engine, "level_selection"), l);
    return l;
}

}  // namespace tv
