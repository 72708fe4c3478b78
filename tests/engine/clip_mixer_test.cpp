// The engine mixes its sound effects itself, after the music: the sum must be the one the mixer
// library made of the same clips on its own channels, while a mono clip is held in one channel.
#include "engine/audio/clip_mixer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Engine::ClipMixer;

std::vector<std::int16_t> Stereo(std::size_t frames, int seed, bool sameOnBoth) {
    std::vector<std::int16_t> s(frames * 2);
    std::uint32_t x = static_cast<std::uint32_t>(seed) * 2654435761u + 1;
    for (std::size_t f = 0; f < frames; ++f) {
        x = x * 1664525u + 1013904223u;
        s[f * 2] = static_cast<std::int16_t>(x >> 16);
        s[f * 2 + 1] = sameOnBoth ? s[f * 2] : static_cast<std::int16_t>(x & 0xFFFF);
    }
    return s;
}

// What the mixer library does for one channel: SDL's own add with volume, clamped.
void MixLikeTheLibrary(std::vector<std::int16_t>& out, const std::vector<std::int16_t>& clip,
                       int volume, bool loop) {
    std::size_t at = 0;
    for (std::size_t done = 0; done < out.size() && at < clip.size();) {
        const std::size_t run = std::min(out.size() - done, clip.size() - at);
        SDL_MixAudioFormat(reinterpret_cast<Uint8*>(out.data() + done),
                           reinterpret_cast<const Uint8*>(clip.data() + at), AUDIO_S16SYS,
                           static_cast<Uint32>(run * 2), volume);
        done += run;
        at += run;
        if (at == clip.size() && loop) at = 0;
    }
}

TEST(ClipMixer, SumsAsTheMixerLibraryDoesWithAMonoClipHeldOnce) {
    const auto music = Stereo(3000, 1, false);
    const auto mono = Stereo(700, 2, true);    // a looping effect, the same on both sides
    const auto wide = Stereo(1800, 3, false);  // a stereo one that ends inside the stream
    const ClipMixer::Clip loopClip = ClipMixer::Compact(mono.data(), mono.size(), 2);
    const ClipMixer::Clip wideClip = ClipMixer::Compact(wide.data(), wide.size(), 2);
    EXPECT_EQ(loopClip.channels, 1);
    EXPECT_EQ(loopClip.samples.size(), mono.size() / 2);
    EXPECT_EQ(wideClip.channels, 2);

    ClipMixer mixer(2, 8);
    ASSERT_TRUE(mixer.Start(1, loopClip, 77, true));
    ASSERT_TRUE(mixer.Start(2, wideClip, ClipMixer::kMaxVolume, false));
    std::vector<std::int16_t> got = music;
    // The device asks in blocks of its own size, which need not divide a clip.
    for (std::size_t at = 0, block = 512; at < 3000; at += block)
        mixer.MixInto(got.data() + at * 2, std::min<std::size_t>(block, 3000 - at));

    std::vector<std::int16_t> expected = music;
    MixLikeTheLibrary(expected, mono, 77, true);
    MixLikeTheLibrary(expected, wide, ClipMixer::kMaxVolume, false);
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) ASSERT_EQ(got[i], expected[i]) << "sample " << i;
    EXPECT_TRUE(mixer.IsPlaying(1)) << "a loop plays on";
    EXPECT_FALSE(mixer.IsPlaying(2)) << "a clip that reached its end is gone";
}

TEST(ClipMixer, PausedVoicesHoldTheirPlaceAndBusyVoicesDropNewSounds) {
    const auto mono = Stereo(100, 4, true);
    const ClipMixer::Clip clip = ClipMixer::Compact(mono.data(), mono.size(), 2);
    ClipMixer mixer(2, 2);
    ASSERT_TRUE(mixer.Start(1, clip, ClipMixer::kMaxVolume, false));
    mixer.SetPaused(true);
    ASSERT_TRUE(mixer.Start(2, clip, ClipMixer::kMaxVolume, false)) << "started while paused";
    EXPECT_FALSE(mixer.Start(3, clip, ClipMixer::kMaxVolume, false)) << "both voices are busy";
    std::vector<std::int16_t> silence(200, 0);
    mixer.MixInto(silence.data(), 100);
    EXPECT_EQ(silence, std::vector<std::int16_t>(200, 0)) << "nothing plays while paused";

    mixer.SetPaused(false);
    mixer.Stop(2);
    mixer.SetVolume(1, 64);
    std::vector<std::int16_t> got(200, 0);
    mixer.MixInto(got.data(), 100);
    std::vector<std::int16_t> expected(200, 0);
    MixLikeTheLibrary(expected, mono, 64, false);
    EXPECT_EQ(got, expected) << "the paused voice starts from its beginning, once";
    EXPECT_FALSE(mixer.IsPlaying(1));
    EXPECT_FALSE(mixer.IsPlaying(2));
}

}  // namespace
