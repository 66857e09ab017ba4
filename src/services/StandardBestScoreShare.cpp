/*
 * Writes the current best score into the label as plain digits, if a label is linked.
 */
#include "services/StandardBestScoreShare.h"

#include <string>

#include "engine/ui/Text.h"
#include "hud/ScoreManager.h"

namespace tv {

void StandardBestScoreShare::Set() {
    if (Text* t = myText.get()) t->SetText(std::to_string(ScoreManager::GetBestScore(engine())));
}

}  // namespace tv
