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

/// A TestHost (dummy audio driver) and the game's sound manager made as at boot.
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
    /// Creates the manager (it wakes at once) and steps one frame.
    SoundManager* Boot() {
        SoundManager* m = CreateSoundManager(Host().engine());
        host->Step();
        return m;
    }
    AudioDevice& device() { return host->runtime().audio(); }
    uint64_t plays() { return device().PlaysStarted(); }
    std::string lastPlayed() { return device().RecentStarts().empty() ? "" : device().RecentStarts().back(); }

    std::unique_ptr<TestHost> host;
};

}  // namespace tv::test
