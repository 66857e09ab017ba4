/*
 * Decodes tones made in memory, as WAV and where an encoder is available as Ogg Vorbis, and checks
 * the length, samples and peak of the resulting AudioClip. The fixture opens an AudioDevice before
 * each test body, because the clips are decoded for the device's format. Bad input is expected to
 * give an empty clip, not a null pointer or an exception.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "TestTone.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

#ifdef TOVANEL_HAVE_VORBISENC
#include <vorbis/vorbisenc.h>
#endif

using namespace tv;

namespace {

// Headless runs use SDL's dummy audio driver unless the caller chose another.
const bool kDummyAudio = (setenv("SDL_AUDIODRIVER", "dummy", 0), true);

class AudioClipTest : public ::testing::Test {
protected:
    // Built anew for each test and destroyed after the test body's own clips are gone.
    AudioDevice device;
    void SetUp() override { ASSERT_TRUE(device.IsOpen()); }
};

TEST_F(AudioClipTest, WavDecodesToStereoAtTheDeviceRate) {
    const auto wav = tvtest::SineWav(0.25, 441.0, 0.5);
    auto clip = AudioClip::FromMemory(wav.data(), wav.size(), "sine");
    ASSERT_TRUE(clip->IsLoaded());
    EXPECT_EQ(clip->Name(), "sine");
    EXPECT_EQ(clip->Frames(), 11025);
    EXPECT_NEAR(clip->Length(), 0.25f, 1e-4f);
    // Left and right alternate, so frame n sits at 2n and 2n + 1. Frame 125 is 1.25 cycles in at
    // 100 frames per cycle, which is a crest, and it lies past the tone's fade-in of about 88
    // frames, so it should reach the full amplitude of about 16383.
    const auto s = clip->Samples();
    ASSERT_EQ(s.size(), 2u * 11025u);
    EXPECT_EQ(s[200], s[201]) << "a mono clip plays the same on both sides";
    EXPECT_NEAR(clip->Peak(), 0.5f, 0.01f);
    // Exactly 100 samples per cycle at 441 Hz: the sample rate was kept.
    EXPECT_NEAR(s[2 * 125], 0.5 * 32767, 40);
}

TEST_F(AudioClipTest, FileLoadsAndBadInputLeavesAnEmptyClip) {
    // The random suffix keeps test runs at the same time out of each other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("tovanel_clip_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    const auto wav = tvtest::SineWav(0.1);
    {
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // the clip loads them.
        std::ofstream(dir / "tone.wav", std::ios::binary).write(reinterpret_cast<const char*>(wav.data()),
                                                                static_cast<std::streamsize>(wav.size()));
        std::ofstream(dir / "junk.wav", std::ios::binary) << "RIFF this is not a wave file at all";
    }
    auto good = AudioClip::FromFile((dir / "tone.wav").string());
    EXPECT_TRUE(good->IsLoaded());
    EXPECT_EQ(good->Name(), "tone");
    EXPECT_NEAR(good->Length(), 0.1f, 1e-4f);

    // One file exists but cannot be decoded, the other does not exist; both must end in the same
    // empty state.
    for (const char* bad : {"junk.wav", "missing.wav"}) {
        auto clip = AudioClip::FromFile((dir / bad).string());
        EXPECT_FALSE(clip->IsLoaded()) << bad;
        EXPECT_EQ(clip->Length(), 0.0f) << bad;
        EXPECT_EQ(clip->Peak(), 0.0f) << bad;
    }
    auto empty = AudioClip::FromMemory(nullptr, 0);
    EXPECT_FALSE(empty->IsLoaded());
    // Reloading replaces the previous sound.
    ASSERT_TRUE(good->LoadMemory(wav.data(), wav.size()));
    // The line before loaded a valid tone, so an empty clip afterwards shows that a failed load
    // drops the old sound too.
    EXPECT_FALSE(good->LoadFile((dir / "junk.wav").string()));
    EXPECT_FALSE(good->IsLoaded());
    std::filesystem::remove_all(dir);
}

#ifdef TOVANEL_HAVE_VORBISENC
// Encodes a stereo sine as Ogg Vorbis in memory.
std::vector<uint8_t> EncodeOgg(double seconds, double hz) {
    // Each structure is set up from the one before it: the info feeds the analysis state, which
    // feeds the block. They are cleared in the opposite order at the end.
    vorbis_info vi;
    vorbis_info_init(&vi);
    EXPECT_EQ(vorbis_encode_init_vbr(&vi, 2, 44100, 0.4f), 0);
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 1);
    std::vector<uint8_t> out;
    // A page only points into memory owned by the stream, which later calls may reuse, so its
    // header and body are copied at once.
    auto append = [&](const ogg_page& og) {
        out.insert(out.end(), og.header, og.header + og.header_len);
        out.insert(out.end(), og.body, og.body + og.body_len);
    };
    ogg_packet header, comm, code;
    // A Vorbis stream must begin with these three packets in this order, ahead of any audio.
    vorbis_analysis_headerout(&vd, &vc, &header, &comm, &code);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comm);
    ogg_stream_packetin(&os, &code);
    // Flushing forces the headers out even when they do not fill a page, so the audio starts on a
    // page of its own.
    ogg_page og;
    while (ogg_stream_flush(&os, &og)) append(og);

    const auto total = static_cast<long>(std::lround(seconds * 44100));
    long done = 0;
    bool eos = false;
    // Feeds up to 1024 frames a turn: 22050 frames make 21 full chunks and one of 546. The next
    // turn has nothing left and signals the end, which leads to the last page and stops the loop.
    while (!eos) {
        const long n = std::min<long>(1024, total - done);
        if (n > 0) {
            float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (long i = 0; i < n; ++i) {
                // Counting from done keeps the phase running across chunks, so there is no click
                // at their borders.
                const float v = 0.5f * static_cast<float>(std::sin(2 * M_PI * hz * (done + i) / 44100.0));
                buf[0][i] = v;
                buf[1][i] = v;
            }
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            done += n;
        } else {
            // Writing zero frames marks the end of the stream. Without it no page would carry the
            // end flag and the loop would not finish.
            vorbis_analysis_wrote(&vd, 0);
        }
        // One write can complete no block or several, so the encoder is drained before more input
        // is given.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og)) {
                    append(og);
                    if (ogg_page_eos(&og)) eos = true;
                }
            }
        }
    }
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

TEST_F(AudioClipTest, OggDecodes) {
    const auto ogg = EncodeOgg(0.5, 440.0);
    ASSERT_GT(ogg.size(), 100u);
    ASSERT_EQ(std::string(ogg.begin(), ogg.begin() + 4), "OggS");
    auto clip = AudioClip::FromMemory(ogg.data(), ogg.size(), "ogg");
    ASSERT_TRUE(clip->IsLoaded());
    EXPECT_NEAR(clip->Length(), 0.5f, 0.005f);
    EXPECT_NEAR(clip->Peak(), 0.5f, 0.05f);
}
#else
TEST_F(AudioClipTest, OggDecodes) { GTEST_SKIP() << "no Vorbis encoder to make a test file"; }
#endif

}  // namespace
