#pragma once

namespace tv {

class Engine;
class SoundManager;
struct SoundTuning;

/// Makes the game's one sound manager among the objects that survive scene loads, its
/// clips and values taken from assets/tuning/sound.json, and wakes it (it then reads
/// the two switches and starts the music). Call once at start-up, before the first
/// scene; when a manager exists already, that one is returned.
SoundManager* CreateSoundManager(Engine& engine);
/// The same with the values given.
SoundManager* CreateSoundManager(Engine& engine, const SoundTuning& tuning);

}  // namespace tv
