/*
 * Exercises playback through AudioDevice: temporary players addressed by handles, AudioSource
 * objects that own a channel, and a looping MusicPlayer. The fixture opens a device for each test,
 * and sounds then run in real time, so the tests either poll with WaitFor or use clips long enough
 * to outlast their checks. Some checks ask SDL_mixer directly for channel state, to see what the
 * mixer really holds. The last test uses no fixture, since it needs the device to fail to open.
 */
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "TestTone.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MusicPlayer.h"
#include "engine/core/Log.h"

using namespace tv;

namespace {

// Headless runs use SDL's dummy audio driver unless the caller chose another.
const bool kDummyAudio = (setenv("SDL_AUDIODRIVER", "dummy", 0), true);

// Needs an open device at the time of the call, because a clip made without one stays unloaded.
std::shared_ptr<AudioClip> Tone(double seconds, double hz = 440.0) {
    const auto wav = tvtest::SineWav(seconds, hz);
    return AudioClip::FromMemory(wav.data(), wav.size(), "tone");
}

// Polls until pred holds or the timeout passes; the dummy driver plays in real time.
template <typename Pred>
bool WaitFor(Pred pred, double seconds) {
    // The steady clock is not moved by changes to the system time, so the timeout keeps its
    // length.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (pred()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // One last look catches a condition that came true during the final sleep.
    return pred();
}

class AudioDeviceTest : public ::testing::Test {
protected:
    AudioDevice device;
    void SetUp() override { ASSERT_TRUE(device.IsOpen()) << "the dummy audio driver should open"; }
};

TEST_F(AudioDeviceTest, TemporaryPlayersOverlapOnTheirOwnChannels) {
    auto a = Tone(1.0);
    auto b = Tone(1.0, 660);
    const SoundHandle ha = device.PlayTemporary(a, 0.5f);
    const SoundHandle hb = device.PlayTemporary(b, 1.0f);
    ASSERT_TRUE(ha.Started());
    ASSERT_TRUE(hb.Started());
    EXPECT_NE(ha.channel, hb.channel);
    EXPECT_TRUE(device.IsPlaying(ha));
    EXPECT_TRUE(device.IsPlaying(hb));
    EXPECT_EQ(device.PlayingCount(), 2);
    // A volume of -1 asks for the current value without changing it. The mixer's scale ends at
    // 128, so 0.5 becomes 64.
    EXPECT_EQ(Mix_Volume(ha.channel, -1), MIX_MAX_VOLUME / 2);
    EXPECT_EQ(Mix_Volume(hb.channel, -1), MIX_MAX_VOLUME);
    device.Stop(ha);
    EXPECT_FALSE(device.IsPlaying(ha));
    EXPECT_TRUE(device.IsPlaying(hb));
}

TEST_F(AudioDeviceTest, TemporaryPlayerEndsWithItsClipAndItsHandleGoesStale) {
    auto clip = Tone(0.05);
    const auto start = std::chrono::steady_clock::now();
    const SoundHandle first = device.PlayTemporary(clip);
    ASSERT_TRUE(first.Started());
    EXPECT_NEAR(first.seconds, 0.05f, 0.001f);
    ASSERT_TRUE(WaitFor([&] { return !device.IsPlaying(first); }, 2.0));
    // The limit is below the clip's 0.05 s to leave room for timing slack, yet a sound that ended
    // at once would still fail.
    EXPECT_GE(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 0.03);
    // The freed player is reused; the old handle must not report the new sound.
    const SoundHandle second = device.PlayTemporary(Tone(1.0));
    // Both sounds use the same channel number, so the number alone cannot tell them apart and a
    // handle has to identify the individual sound.
    EXPECT_EQ(second.channel, first.channel);
    EXPECT_TRUE(device.IsPlaying(second));
    EXPECT_FALSE(device.IsPlaying(first));
    device.Stop(first);  // stale: must not cut the new sound
    EXPECT_TRUE(device.IsPlaying(second));
}

TEST_F(AudioDeviceTest, TemporaryPlayerKeepsItsClipAliveAfterTheCallerDropsIt) {
    // Declared outside the block so that the handle outlives the test's only reference to the
    // clip.
    SoundHandle h;
    {
        auto clip = Tone(0.5);
        h = device.PlayTemporary(clip);
    }
    EXPECT_TRUE(device.IsPlaying(h));
}

TEST_F(AudioDeviceTest, RunningOutOfTemporaryPlayersCutsTheOldest) {
    auto clip = Tone(2.0);
    std::vector<SoundHandle> handles;
    // Starts one sound more than there are players. The clip lasts 2 s, so none should end by
    // itself while the loop runs.
    for (int i = 0; i < AudioDevice::kTemporaryChannels + 1; ++i) handles.push_back(device.PlayTemporary(clip));
    EXPECT_FALSE(device.IsPlaying(handles.front()));
    EXPECT_TRUE(device.IsPlaying(handles.back()));
    EXPECT_EQ(device.PlayingCount(), AudioDevice::kTemporaryChannels);
}

TEST_F(AudioDeviceTest, PitchResamplesTheClip) {
    auto clip = Tone(0.4);
    struct Case {
        float pitch;
        float seconds;
    };
    // The length is divided by the pitch: 0.4 s at 1.25 lasts 0.32 s, and at 0.5 it lasts 0.8 s.
    for (const Case c : {Case{1.0f, 0.4f}, Case{2.0f, 0.2f}, Case{0.5f, 0.8f}, Case{1.25f, 0.32f}}) {
        const SoundHandle h = device.PlayTemporary(clip, 1.0f, c.pitch);
        EXPECT_NEAR(h.seconds, c.seconds, 0.002f) << "pitch " << c.pitch;
    }
    EXPECT_EQ(clip->CachedVariants(), 3);  // normal pitch plays the clip itself
    EXPECT_NEAR(clip->Length(), 0.4f, 0.001f);
}

TEST_F(AudioDeviceTest, RandomPitchUsesTheRangeAndTheCacheStaysBounded) {
    auto clip = Tone(0.2);
    float next = 0.0f;
    // The lambda reads next by reference, so assigning to next picks the value for the following
    // play.
    device.SetRandomSource([&] { return next; });
    next = 0.0f;
    EXPECT_NEAR(device.PlayTemporary(clip, 1.0f, 0.8f, 1.6f).seconds, 0.2f / 0.8f, 0.002f);
    next = 0.5f;
    // The random value runs linearly from the lower pitch to the upper: 0.8 + 0.5 * (1.6 - 0.8) =
    // 1.2, so the 0.2 s clip lasts about 0.167 s.
    EXPECT_NEAR(device.PlayTemporary(clip, 1.0f, 0.8f, 1.6f).seconds, 0.2f / 1.2f, 0.002f);
    device.StopAll();
    // Asks for 100 pitches from 0.5 to 1.49 in steps of 0.01. The checks after it want the cache
    // to stay within its limit while still holding more than one variant.
    for (int i = 0; i < 100; ++i) {
        next = static_cast<float>(i) / 100.0f;
        device.PlayTemporary(clip, 1.0f, 0.5f, 1.5f);
    }
    EXPECT_LE(clip->CachedVariants(), AudioClip::kMaxVariants);
    EXPECT_GT(clip->CachedVariants(), 1);
}

TEST_F(AudioDeviceTest, EffectsPlayerCutsItsPreviousSound) {
    AudioSource effects(device);
    auto first = Tone(1.0);
    auto second = Tone(1.0, 880);
    effects.Play(first);
    ASSERT_TRUE(effects.IsPlaying());
    effects.Play(second);
    EXPECT_TRUE(effects.IsPlaying());
    EXPECT_EQ(effects.Clip(), second);
    EXPECT_EQ(device.PlayingCount(), 1);
    effects.Play();  // the same clip again restarts rather than doubles
    EXPECT_EQ(device.PlayingCount(), 1);
    // A one-shot overlaps instead of cutting.
    EXPECT_TRUE(device.IsPlaying(effects.PlayOneShot(first)));
    EXPECT_TRUE(effects.IsPlaying());
    EXPECT_EQ(device.PlayingCount(), 2);
    effects.Stop();
    EXPECT_FALSE(effects.IsPlaying());
    // The one-shot is still playing: stopping the source silences only the source's own channel.
    EXPECT_EQ(device.PlayingCount(), 1);
}

TEST_F(AudioDeviceTest, SourcesHaveSeparateChannelsAndReleaseThem) {
    auto clip = Tone(1.0);
    {
        // The inner block ends both sources while their clip still has time left, so silence
        // afterwards comes from their destruction.
        AudioSource a(device), b(device);
        a.Play(clip);
        b.Play(clip);
        EXPECT_TRUE(a.IsPlaying());
        EXPECT_TRUE(b.IsPlaying());
        EXPECT_EQ(device.PlayingCount(), 2);
    }
    EXPECT_EQ(device.PlayingCount(), 0);  // a destroyed source falls silent
    // Every owned channel can be claimed again after release.
    std::vector<std::unique_ptr<AudioSource>> sources;
    // Claims as many channels as exist. Had the two sources above kept theirs, the last ones here
    // would find none free.
    for (int i = 0; i < AudioDevice::kOwnedChannels; ++i) {
        sources.push_back(std::make_unique<AudioSource>(device));
        sources.back()->Play(clip);
        EXPECT_TRUE(sources.back()->IsPlaying()) << i;
    }
}

TEST_F(AudioDeviceTest, SourceVolumeReachesTheSoundThatIsPlaying) {
    AudioSource source(device);
    source.Play(Tone(1.0));
    source.SetVolume(0.25f);
    // The owned channel is the only one playing.
    int playing = -1;
    // Sources play on the channels numbered from 0 up to kOwnedChannels, so the search covers just
    // those.
    for (int ch = 0; ch < AudioDevice::kOwnedChannels; ++ch)
        if (Mix_Playing(ch)) playing = ch;
    ASSERT_GE(playing, 0);
    EXPECT_EQ(Mix_Volume(playing, -1), MIX_MAX_VOLUME / 4);
}

TEST_F(AudioDeviceTest, MusicLoopsUntilStoppedAndANewTrackStopsTheOld) {
    MusicPlayer music(device);
    auto track = Tone(0.08);
    music.SetTrack(track);
    music.SetVolume(0.5f);
    music.Play();
    // 300 ms is more than three times the 80 ms track, so only looping can keep it playing.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(music.IsPlaying()) << "a looping track outlives its length";
    music.SetTrack(track);  // the same track keeps playing
    EXPECT_TRUE(music.IsPlaying());
    music.SetTrack(Tone(0.08, 220));
    EXPECT_FALSE(music.IsPlaying()) << "a new track waits for Play";
    music.SetLoop(false);
    music.Play();
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_TRUE(WaitFor([&] { return !music.IsPlaying(); }, 2.0)) << "without loop the track ends";
}

TEST_F(AudioDeviceTest, ASecondDeviceStaysSilentAndLeavesTheFirstWorking) {
    auto clip = Tone(1.0);
    {
        // Opened while the fixture's device is in use, so it must refuse. Its destruction at the
        // end of the block must not shut down the audio the first device is using.
        AudioDevice second;
        EXPECT_FALSE(second.IsOpen());
        EXPECT_FALSE(second.PlayTemporary(clip).Started());
    }
    EXPECT_TRUE(device.PlayTemporary(clip).Started());
}

// Restores an environment variable when the test ends.
class EnvGuard {
public:
    EnvGuard(const char* name, const char* value) : name_(name) {
        // Copied before setenv, which may invalidate the pointer from getenv. The optional keeps
        // an unset variable apart from one set to empty text, so the destructor knows whether to
        // unset it.
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~EnvGuard() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the guard, as a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(AudioSilentTest, NoDeviceMeansOneLogLineAndSilentNoOps) {
    // Set before the device is built, so that opening it meets a driver that does not exist.
    EnvGuard env("SDL_AUDIODRIVER", "no-such-driver");
    std::vector<std::string> lines;
    Log::SetSink([&](LogLevel level, std::string_view line) {
        // Lines below Info are left out, so debug output does not disturb the count.
        if (level >= LogLevel::Info) lines.emplace_back(line);
    });
    {
        // The block destroys the players and the device while the sink is still in place, so
        // anything they log on the way out is counted too.
        AudioDevice device;
        EXPECT_FALSE(device.IsOpen());
        const auto wav = tvtest::SineWav(0.2);
        auto clip = AudioClip::FromMemory(wav.data(), wav.size());
        EXPECT_FALSE(clip->IsLoaded());
        EXPECT_EQ(clip->Length(), 0.0f);
        EXPECT_TRUE(clip->Samples().empty());

        AudioSource effects(device);
        effects.SetVolume(0.5f);
        effects.Play(clip);
        EXPECT_FALSE(effects.IsPlaying());
        // The volume is remembered even though nothing can play.
        EXPECT_EQ(effects.Volume(), 0.5f);
        EXPECT_FALSE(effects.PlayOneShot(clip).Started());
        MusicPlayer music(device);
        music.SetTrack(clip);
        music.Play();
        EXPECT_FALSE(music.IsPlaying());
        const SoundHandle h = device.PlayTemporary(clip, 1.0f, 0.9f, 1.1f);
        EXPECT_FALSE(h.Started());
        EXPECT_FALSE(device.IsPlaying(h));
        device.Stop(h);
        device.PauseAll();
        device.ResumeAll();
        EXPECT_EQ(device.PlayingCount(), 0);
    }
    // The sink writes into lines by reference, so it is removed before lines goes out of scope.
    Log::SetSink(nullptr);
    // One line for the whole sequence: opening reports the problem, and none of the calls after it
    // adds another.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("silent"), std::string::npos) << lines[0];
    // Afterwards a device with a working driver opens again.
    EnvGuard dummy("SDL_AUDIODRIVER", "dummy");
    // Destroyed before both guards, which then undo their changes in reverse order and bring back
    // the variable's first value.
    AudioDevice device;
    EXPECT_TRUE(device.IsOpen());
}

}  // namespace
