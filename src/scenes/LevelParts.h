#pragma once
#include <memory>
#include <vector>

#include "engine/core/Scene.h"

namespace tv {

class Dot;
class Engine;
class Sprite;
class SquareGhostManager;
class Texture;
struct GameSceneTuning;

/// Parts of the level that other scenes build too (the tutorial scene demonstrates the box
/// control with the level's ball, lines and ghosts): the level's sprites, the pool of line
/// ghosts and the ball, each from the game scene's tuning.
struct LevelArt {
    // Dash with its pivot at the left end and in the middle, the ring, a plain white
    // sliver, the particle, the field backdrop, the ball's looks.
    std::shared_ptr<Sprite> dashLeft, dashCenter, corner, white, particle, background;
    std::vector<std::shared_ptr<Sprite>> balls;
    std::shared_ptr<Texture> particleTexture;
};

LevelArt LoadLevelArt(Engine& engine, const GameSceneTuning& t);
/// The pool of ghosts that fading lines and boxes use, with its manager.
SquareGhostManager* BuildGhosts(Scene& scene, const GameSceneTuning& t, const LevelArt& art);
/// The ball ("Dot", tagged so) at the tuning's start height, with its trail and look.
Dot* BuildBall(Scene& scene, const GameSceneTuning& t, const LevelArt& art);

}  // namespace tv
