/*
 * Gives scene changes one shared spelling for each target, as compile-time constants that own no
 * storage at run time. SceneLoading::Load takes std::string, and a string_view does not convert to
 * that implicitly, so callers must construct the string.
 */
#pragma once
#include <string_view>

namespace tv::SceneNames {

// Every scene change names its target with one of these.
inline constexpr std::string_view Intro = "Intro";
inline constexpr std::string_view Home = "Home";
inline constexpr std::string_view Loading = "Loading";
inline constexpr std::string_view LevelSelection = "LevelSelection";
inline constexpr std::string_view DotGameScene = "DotGameScene";
inline constexpr std::string_view ColorizerScene = "ColorizerScene";
inline constexpr std::string_view Gallery = "Gallery";
inline constexpr std::string_view Tutorial = "Tutorial";
inline constexpr std::string_view FortuneWheel = "FortuneWheel";
inline constexpr std::string_view About = "About";

}  // namespace tv::SceneNames
