// The desktop games service's file in the data folder: sign-in, best scores by board and
// unlocked achievements. A file it reads writes back to a file that reads the same.
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "engine/platform/GamesServiceState.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tv;
    fuzz::QuietLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<GamesServiceState> state = GamesServiceState::FromJson(text);
    if (!state) return 0;
    const std::string saved = state->ToJson();
    const std::optional<GamesServiceState> again = GamesServiceState::FromJson(saved);
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(again->ToJson() == saved);
    return 0;
}
