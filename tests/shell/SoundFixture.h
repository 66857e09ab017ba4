#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "host/TestHost.h"
#include "shell/MusicCrossfader.h"
#include "shell/SoundBoot.h"
#include "shell/SoundManager.h"

namespace tv::test {

/// A TestHost (dummy audio driver) and the game's sound manager, which the boot makes.
/// The manager's static instance is cleared before and after each test.
class SoundTest : public ::testing::Test {
protected:
    void SetUp() override { SoundManager::instance.Reset(); }
    void TearDown() override {
        host.reset();
        SoundManager::instance.Reset();
    }
    /// Makes the host (with `options`) unless there is one.
    TestHost& Host(const TestHost::Options& options = {}) {
        if (!host) host = std::make_unique<TestHost>(options);
        return *host;
    }
    /// The manager the boot made, after one frame.
    SoundManager* Boot() {
        SoundManager* m = CreateSoundManager(Host().engine());  // the boot's one, when there is one
        host->Step();
        return m;
    }
    /// A new start of the sound: the boot's manager goes and a fresh one wakes with what
    /// the settings store holds now.
    SoundManager* Restart() {
        Boot();
        if (SoundManager* old = SoundManager::instance.get()) host->engine().Destroy(old->gameObject());
        host->Step();
        return Boot();
    }
    AudioDevice& device() { return host->runtime().audio(); }
    uint64_t plays() { return device().PlaysStarted(); }
    std::string lastPlayed() { return device().RecentStarts().empty() ? "" : device().RecentStarts().back(); }

    std::unique_ptr<TestHost> host;
};

}  // namespace tv::test
