#pragma once
#include <cstdint>
#include <string_view>

namespace tv {

/// The music tracks of the sound manager. Values are part of the game's data, keep them.
enum class MusicName : int32_t {
    GameplayMusic = 0,
    IntroMusic = 1,
    MenuMusic = 2,
};

/// The member's name, as the logs and the sound settings write it.
std::string_view ToString(MusicName name);

}  // namespace tv
