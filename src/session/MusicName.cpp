/*
 * Gives a music track its name as text; a number outside the enum, such as 3, reads as
 * GameplayMusic.
 */
#include "session/MusicName.h"

namespace tv {

std::string_view ToString(MusicName name) {
    switch (name) {
        case MusicName::GameplayMusic:
            return "GameplayMusic";
        case MusicName::IntroMusic:
            return "IntroMusic";
        case MusicName::MenuMusic:
            return "MenuMusic";
    }
    return "GameplayMusic";
}

}  // namespace tv
