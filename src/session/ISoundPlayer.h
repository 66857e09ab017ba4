#pragma once
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "session/SoundName.h"

namespace tv {

class AudioClip;

/// How the level plays its sounds without knowing who plays them. The sound manager
/// implements it and registers itself with Engine::Provide<ISoundPlayer> while it
/// lives; `Of(engine)` is null when there is none, and every caller then stays silent.
/// Each call does nothing while the player's sounds are switched off, and a missing
/// (null or empty) clip plays nothing.
class ISoundPlayer {
public:
    virtual ~ISoundPlayer() = default;

    static ISoundPlayer* Of(const Engine& engine) { return engine.Get<ISoundPlayer>(); }
    /// Shorthands for a caller that plays one sound when there is a player.
    static void Play(const Engine& engine, std::shared_ptr<AudioClip> clip) {
        if (ISoundPlayer* s = Of(engine)) s->PlaySound(std::move(clip));
    }
    static void Play(const Engine& engine, SoundName name) {
        if (ISoundPlayer* s = Of(engine)) s->PlaySoundByType(name);
    }
    static void Click(const Engine& engine) {
        if (ISoundPlayer* s = Of(engine)) s->PlaySingle();
    }

    /// The button click (clip null) or clip on the shared effects player; a new call cuts the previous one.
    virtual void PlaySingle(std::shared_ptr<AudioClip> clip = nullptr) = 0;
    virtual void PlaySingleByName(SoundName name) = 0;
    /// An overlapping one-shot.
    virtual void PlaySound(std::shared_ptr<AudioClip> clip) = 0;
    /// The same at a random pitch in [pitchLower, pitchHigher]; volume has no effect.
    virtual void PlaySound(std::shared_ptr<AudioClip> clip, float pitchLower, float pitchHigher,
                           float volume) = 0;
    /// PlaySound with one of clips chosen uniformly at random. The choice uses the sound
    /// player's own random numbers, so a sound never shifts the game's random sequence.
    virtual void PlayRandomSound(const std::vector<std::shared_ptr<AudioClip>>& clips) = 0;
    virtual void PlaySoundByType(SoundName name) = 0;
    virtual void PlaySoundByType(SoundName name, float pitchLower, float pitchHigher, float volume) = 0;
    /// A one-shot that plays at most once per 0.05 s of game time (many small hits at once).
    virtual void PlayIntervaledSound(SoundName name) = 0;
    /// One of clips at random, at a slightly random pitch, on the shared effects player.
    virtual void RandomizeSfx(const std::vector<std::shared_ptr<AudioClip>>& clips) = 0;

protected:
    ISoundPlayer() = default;
    ISoundPlayer(const ISoundPlayer&) = default;
    ISoundPlayer& operator=(const ISoundPlayer&) = default;
};

}  // namespace tv
