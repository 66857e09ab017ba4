#pragma once

namespace tv::TutorialHintKeys {

// Settings-store flags (1 once shown) of the one-time hints that point a new player at one
// control in a scene. The in-game tutorial owns them; the level's panels read them here.
inline constexpr const char* goGalFromGamOv = "goGalFromGamOv";      // result panel: colour it now
inline constexpr const char* tutColor1Gallery = "tutColor1Gallery";  // colouring: pick the first colour
inline constexpr const char* tutPicColorized = "tutPicColorized";    // colouring: the picture is done
inline constexpr const char* win1LvlSel = "win1LvlSel";              // level path: after the first win

}  // namespace tv::TutorialHintKeys
