/*
 * Maps each rewarded-video result to its enumerator's name; a value outside the enum, possible
 * through a cast, falls past the switch to "?".
 */
#include "engine/platform/IRewardedVideoService.h"

namespace tv {

const char* ToString(RewardedVideoResult result) {
    switch (result) {
        case RewardedVideoResult::Finished: return "Finished";
        case RewardedVideoResult::Skipped: return "Skipped";
        case RewardedVideoResult::Failed: return "Failed";
        case RewardedVideoResult::NotFound: return "NotFound";
    }
    return "?";
}

}  // namespace tv
