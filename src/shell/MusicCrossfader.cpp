/*
 * Plays music on two looping voices, so that one track can fade out while the next fades in.
 * SetTrack and Stop retire the playing voice and make the other one current; Play starts the
 * current voice from silence. They set levels, targets and rates, and Tick, which has to be called
 * regularly, moves the levels and writes the volumes. Muting is a separate factor over both
 * voices, so the tracks run on beneath it.
 */
#include "shell/MusicCrossfader.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace tv {
namespace {

constexpr float kHalfPi = 1.5707963f;

// Seconds to a change of level per second; no time means at once.
float RateFor(float seconds) {
    // 1e9 doubles as the mark for "at once" that Tick tests for.
    return seconds > 0 ? 1.0f / seconds : 1e9f;
}

}  // namespace

MusicCrossfader::MusicCrossfader(AudioDevice& device) {
    for (Voice& v : voices_) {
        v.source = std::make_unique<AudioSource>(device);
        v.source->SetLoop(true);
        v.source->SetVolume(0);
    }
}

MusicCrossfader::~MusicCrossfader() = default;

const std::shared_ptr<AudioClip>& MusicCrossfader::Track() const {
    return Current().source->Clip();
}

float MusicCrossfader::Volume() const {
    return Current().volume;
}

bool MusicCrossfader::IsPlaying() const {
    return Current().source->IsPlaying();
}

bool MusicCrossfader::IsFadingOut() const {
    return Other().source->IsPlaying();
}

float MusicCrossfader::CurrentOutput() const {
    return Current().source->Volume();
}

// At the midpoint both levels are 0.5: each voice gets about 0.707 of its volume, and the squares
// add up to 1.
void MusicCrossfader::Apply(Voice& v) const {
    // Equal power: two tracks crossing keep the loudness steady.
    const float shape = std::sin(std::clamp(v.level, 0.0f, 1.0f) * kHalfPi);
    v.source->SetVolume(v.volume * shape * mute_);
}

void MusicCrossfader::Retire(float seconds) {
    Voice& out = Current();
    Voice& in = Other();
    // A track still fading out from an earlier change gives way at once; it is nearly silent.
    in.source->Stop();
    // The new current voice keeps the clip and volume, so after Stop Track() still names the track
    // and Play can start it again.
    in.source->SetClip(out.source->Clip());
    in.volume = out.volume;
    in.level = in.target = 0;
    in.stopWhenSilent = false;
    out.target = 0;
    out.rate = RateFor(seconds);
    out.stopWhenSilent = true;
    current_ = 1 - current_;
    if (seconds <= 0) Tick(0);
}

void MusicCrossfader::SetTrack(std::shared_ptr<AudioClip> track, float volume, float crossfadeSeconds) {
    Voice& cur = Current();
    // The same clip goes on undisturbed; just its volume changes.
    if (cur.source->Clip() == track) {
        cur.volume = volume;
        Apply(cur);
        return;
    }
    if (cur.source->IsPlaying()) {
        Retire(crossfadeSeconds);
        // Kept for the next Play, which uses it instead of its own fade time, so the new track
        // rises over the same time as the old one falls.
        pendingFadeIn_ = crossfadeSeconds;
    }
    Voice& now = Current();
    now.source->SetClip(std::move(track));
    now.volume = volume;
    now.level = now.target = 0;
    Apply(now);
}

void MusicCrossfader::Play(float fadeInSeconds) {
    Voice& cur = Current();
    if (cur.source->IsPlaying() || !cur.source->Clip()) return;
    // Negative means nothing is pending; 0 is a real value and starts at full level.
    const float seconds = pendingFadeIn_ >= 0 ? pendingFadeIn_ : fadeInSeconds;
    pendingFadeIn_ = -1;
    cur.level = 0;
    cur.target = 1;
    cur.rate = RateFor(seconds);
    cur.stopWhenSilent = false;
    Apply(cur);  // starts silent and rises on Tick
    cur.source->Play();
    if (seconds <= 0) Tick(0);
}

void MusicCrossfader::Stop(float fadeOutSeconds) {
    pendingFadeIn_ = -1;
    if (Current().source->IsPlaying()) Retire(fadeOutSeconds);
}

void MusicCrossfader::SetMuted(bool muted, float fadeSeconds) {
    muted_ = muted;
    muteRate_ = RateFor(fadeSeconds);
    if (fadeSeconds <= 0) Tick(0);
}

void MusicCrossfader::Move(float& value, float target, float rate, float dt) {
    const float step = rate * dt;
    // The min and max stop it at the target: 0.9 towards 1 by 0.25 gives 1.
    value = value < target ? std::min(target, value + step) : std::max(target, value - step);
}

void MusicCrossfader::Tick(float realSeconds) {
    const float dt = std::max(realSeconds, 0.0f);
    // A zero-length fade lands at once even on a tick of no time.
    const auto land = [](float rate) { return rate >= 1e9f; };
    if (land(muteRate_))
        mute_ = muted_ ? 0.0f : 1.0f;
    else
        Move(mute_, muted_ ? 0.0f : 1.0f, muteRate_, dt);
    for (Voice& v : voices_) {
        if (land(v.rate))
            v.level = v.target;
        else
            Move(v.level, v.target, v.rate, dt);
        Apply(v);
        // The flag spares a voice that has just begun to rise from 0.
        if (v.stopWhenSilent && v.level <= 0) {
            v.source->Stop();
            v.source->SetClip(nullptr);  // a forgotten track is freed once it has faded
            v.stopWhenSilent = false;
        }
    }
}

}  // namespace tv
