/*
 * Writes a default for each setting the store lacks, testing every key on its own, and then hands
 * the store to GlobalData.
 */
#include "shell/SettingsInitializer.h"

#include "engine/io/SettingsStore.h"

namespace tv {

void SettingsInitializer::Initialize(SettingsStore& store) {
    if (!store.HasKey(GlobalData::ballSpeedPPS)) store.SetFloat(GlobalData::ballSpeedPPS, defaultBallSpeed);
    if (!store.HasKey(GlobalData::camSpeedPPS)) store.SetFloat(GlobalData::camSpeedPPS, defaultCamSpeed);
    if (!store.HasKey(GlobalData::stepToColorPPS))
        store.SetInt(GlobalData::stepToColorPPS, defaultStepToColor);
    if (!store.HasKey(GlobalData::controlTypePPS))
        store.SetString(GlobalData::controlTypePPS, ToString(defaultControlType));
    // Comes last, so that on a first start the defaults are already there to read.
    GlobalData::InitializeSettings(store);
}

}  // namespace tv
