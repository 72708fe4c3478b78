// Sound: WAV and Ogg Vorbis headers read for length (and refused when broken), a clip read from
// whichever of its file types exists, audio sources on the recording backend, and the SDL mixer
// on the dummy driver reporting an unplayable clip once.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <limits>

#include "engine/assets/resource_files.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/register_audio_types.h"
#include "engine/core/errors.h"
#include "engine/platform/sdl/sdl_audio_backend.h"
#include "support/headless_app.h"

namespace {

using namespace Engine;
using SlidefallTest::HeadlessApp;

// The four characters come from a braced list, not a C string, so zero bytes survive: Le32(16) is
// the bytes 16, 0, 0, 0, lowest first as RIFF and Ogg both store numbers. The last shift leaves
// only eight bits and needs no mask.
std::string Le32(std::uint32_t v) {
    return {static_cast<char>(v & 255), static_cast<char>((v >> 8) & 255),
            static_cast<char>((v >> 16) & 255), static_cast<char>(v >> 24)};
}
std::string Le16(std::uint16_t v) {
    return {static_cast<char>(v & 255), static_cast<char>(v >> 8)};
}

// A PCM WAV header (plus `dataBytes` of silence unless `declaredOnly`).
std::string Wav(int channels, int rate, int bits, std::uint32_t dataBytes, std::uint16_t format = 1,
                bool declaredOnly = false) {
    // Bytes for one sample across the channels: stereo at 16 bits gives 4, so 44100 Hz makes a
    // byte rate of 176400. With zero channels both come out as 0, which the "zero channels" case
    // feeds to the parser.
    const int block = channels * bits / 8;
    std::string fmt =
        "fmt " + Le32(16) + Le16(format) + Le16(static_cast<std::uint16_t>(channels)) +
        Le32(static_cast<std::uint32_t>(rate)) + Le32(static_cast<std::uint32_t>(rate * block)) +
        Le16(static_cast<std::uint16_t>(block)) + Le16(static_cast<std::uint16_t>(bits));
    // The chunk states `dataBytes` as its size even when `declaredOnly` leaves the samples out, so
    // a caller can append fewer bytes than the header promises.
    std::string data =
        "data" + Le32(dataBytes) + (declaredOnly ? "" : std::string(dataBytes, '\0'));
    // The RIFF size counts what follows it: "WAVE" (4), the format chunk (24) and the data chunk
    // (8 plus samples). The samples therefore start at byte 44, and the tests below cut and splice
    // at offsets 12, 24, 36 and 44 of this layout.
    return "RIFF" + Le32(static_cast<std::uint32_t>(4 + fmt.size() + data.size())) + "WAVE" + fmt +
           data;
}

TEST(AudioClipHeader, LengthComesFromTheHeaderAndBrokenFilesAreRefused) {
    // Expected lengths are sample bytes over the byte rate: 88200 / 176400 is 0.5 s for the stereo
    // case. The truncated case declares 8000 bytes at 8000 a second but holds 4000, so it lasts
    // 0.5 s, not 1. Cutting at 36 ends just after the format chunk; cutting at 24 leaves 4 of its
    // 16 content bytes.
    struct Case {
        const char* what;
        std::string bytes;
        bool ok;
        double seconds;
    } cases[] = {
        {"mono 16-bit", Wav(1, 22050, 16, 44100), true, 1.0},
        {"stereo 16-bit", Wav(2, 44100, 16, 44100 * 4 / 2), true, 0.5},
        {"truncated data plays what is there",
         Wav(1, 8000, 8, 8000, 1, true) + std::string(4000, '\0'), true, 0.5},
        {"empty", "", false, 0},
        {"not RIFF", "RIFX" + Wav(1, 8000, 8, 10).substr(4), false, 0},
        {"compressed format", Wav(1, 8000, 8, 10, 2), false, 0},
        {"no data chunk", Wav(1, 8000, 8, 10).substr(0, 36), false, 0},
        {"header cut inside the format chunk", Wav(1, 8000, 8, 10).substr(0, 24), false, 0},
        {"zero channels", Wav(0, 8000, 8, 10), false, 0},
    };
    for (const Case& c : cases) {
        const auto info = AudioClip::ParseWav(c.bytes);
        EXPECT_EQ(info.ok, c.ok) << c.what << ": " << info.problem;
        if (c.ok) {
            EXPECT_NEAR(info.lengthSeconds, c.seconds, 1e-9) << c.what;
        }
    }
}

TEST(AudioClipHeader, AFileGivesWhatItsBytesGiveWithoutBeingReadWhole) {
    // A long chunk ahead of the samples pushes them past the part of the file read first.
    const std::string wav = Wav(2, 44100, 16, 44100 * 4 * 4);  // 4 s, 700 kB
    // The size is even, so the chunk needs no padding byte before the next one. It goes in at
    // offset 12, right after "WAVE", so a reader has to step over 100008 bytes to reach the format
    // chunk.
    const std::string list = "LIST" + Le32(100000) + std::string(100000, 'x');
    const std::string listed = wav.substr(0, 12) + list + wav.substr(12);
    // The cut file keeps the 44 header bytes and 176400 bytes of samples, one second at this byte
    // rate, though its header still declares four seconds.
    struct Case {
        const char* what;
        std::string bytes;
        bool ok;
        double seconds;
    } cases[] = {
        {"a long clip", wav, true, 4.0},
        {"a long chunk before the format", listed, true, 4.0},
        {"cut short inside its samples", wav.substr(0, 44 + 44100 * 4), true, 1.0},
        {"not a WAV", "RIFX" + wav.substr(4), false, 0},
    };
    const auto dir = SlidefallTest::MakeTempFolder("slidefall-wav");
    for (const Case& c : cases) {
        const auto file = dir / "clip.wav";
        // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
        // before LoadFile opens the same path. Each case overwrites the one before it.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
        // LoadFile reports a broken file by throwing DataError where ParseWav returns `ok` false.
        // Both ways out are checked: loading a file that should be refused fails the assertion,
        // and refusing a good one fails in the handler.
        try {
            auto loaded = AudioClip::LoadFile(file, "Audio/clip");
            auto* clip = dynamic_cast<AudioClip*>(loaded.get());
            ASSERT_TRUE(c.ok) << c.what << ": loaded";
            ASSERT_NE(clip, nullptr);
            EXPECT_NEAR(clip->Length(), c.seconds, 1e-9) << c.what;
        } catch (const DataError& e) {
            EXPECT_FALSE(c.ok) << c.what << ": " << e.what();
        }
    }
    std::filesystem::remove_all(dir);
}

// Low half first, matching Le32's byte order; the cast drops the upper 32 bits, which the second
// call then writes. For 441000 the second half is four zero bytes.
std::string Le64(std::uint64_t v) {
    return Le32(static_cast<std::uint32_t>(v)) + Le32(v >> 32);
}

// An Ogg page: the header (granule position `granule`), a one-segment table, the packet.
std::string OggPage(std::uint64_t granule, const std::string& packet) {
    // The packet's length is written as one byte in a one-entry segment table, so packets must
    // stay under 255 bytes; in Ogg, 255 means the packet continues in the next segment. The
    // header, table included, takes 28 bytes, so the packet starts at offset 28. The checksum
    // field is left at zero.
    return "OggS" + std::string(1, '\0') + std::string(1, '\2') + Le64(granule) + Le32(1) +
           Le32(0) + Le32(0) + std::string(1, '\1') +
           std::string(1, static_cast<char>(packet.size())) + packet;
}

// An Ogg Vorbis stream's first page (its identification header) and a last page at `samples`.
std::string Ogg(int channels, int rate, std::uint64_t samples) {
    const std::string id = "\x01vorbis" + Le32(0) + std::string(1, static_cast<char>(channels)) +
                           Le32(static_cast<std::uint32_t>(rate)) + std::string(13, '\0');
    // The filler separates the two pages, so the last one is not found directly behind the first.
    // The length is the last page's granule position over the sample rate: 441000 / 44100 is 10 s.
    return OggPage(0, id) + std::string(3000, 'a') + OggPage(samples, "audio");
}

TEST(AudioClipHeader, OggVorbisLengthComesFromTheLastPageAndOtherFilesAreRefused) {
    // Offsets follow OggPage's 28-byte header: byte 28 is the packet type and "vorbis" fills bytes
    // 29 to 34, which is what the "theora" case overwrites. Cutting at 36 keeps only 8 bytes of
    // the packet, ending before the channel count and rate.
    struct Case {
        const char* what;
        std::string bytes;
        bool ok;
        double seconds;
    } cases[] = {
        {"stereo 44.1 kHz", Ogg(2, 44100, 441000), true, 10.0},
        {"mono 22.05 kHz", Ogg(1, 22050, 11025), true, 0.5},
        {"a WAV", Wav(1, 8000, 8, 10), false, 0},
        {"Ogg but not Vorbis", Ogg(2, 44100, 10).replace(29, 6, "theora"), false, 0},
        {"cut inside the identification header", Ogg(2, 44100, 10).substr(0, 36), false, 0},
        {"no channels", Ogg(0, 44100, 10), false, 0},
    };
    for (const Case& c : cases) {
        // Both arguments get the complete stream, so the first page and the last page can be found
        // in either of them.
        const auto info = AudioClip::ParseOgg(c.bytes, c.bytes);
        EXPECT_EQ(info.ok, c.ok) << c.what << ": " << info.problem;
        if (c.ok) {
            EXPECT_NEAR(info.lengthSeconds, c.seconds, 1e-9) << c.what;
        }
    }
}

TEST(AudioClipHeader, AClipLoadsFromItsWavOrElseItsOggFile) {
    const auto dir = SlidefallTest::MakeTempFolder("slidefall-clips");
    std::filesystem::create_directories(dir / "Audio");
    // The two files of the same name differ in length, 1 s for the WAV and 2 s for the Ogg, so the
    // clip's length shows which one was read.
    std::ofstream(dir / "Audio/both.wav", std::ios::binary) << Wav(1, 8000, 8, 8000);
    std::ofstream(dir / "Audio/both.ogg", std::ios::binary) << Ogg(1, 8000, 16000);
    std::ofstream(dir / "Audio/music.ogg", std::ios::binary) << Ogg(2, 44100, 44100 * 30);
    Resources::Clear();
    Resources::SetRoot(dir);
    RegisterAudioTypes();
    auto* both = dynamic_cast<AudioClip*>(Resources::LoadKind("clip", "Audio/both"));
    auto* music = dynamic_cast<AudioClip*>(Resources::LoadKind("clip", "Audio/music"));
    ASSERT_NE(both, nullptr);
    ASSERT_NE(music, nullptr);
    EXPECT_NEAR(both->Length(), 1.0, 1e-9) << "the WAV first";
    EXPECT_NEAR(music->Length(), 30.0, 1e-9);
    EXPECT_EQ(music->Channels(), 2);
    EXPECT_TRUE(music->Bytes().empty()) << "a long clip streams from its file";
    // A name with neither file gives null instead of an exception.
    EXPECT_EQ(Resources::LoadKind("clip", "Audio/none"), nullptr);
    // The root is set through static calls and would outlast this test, so the cache is emptied
    // and the usual root put back before the temporary folder goes.
    Resources::Clear();
    Resources::ResetRoot();
    std::filesystem::remove_all(dir);
}

TEST(AudioSourcePlayback, SourcesAndOneShotsGoToTheBackend) {
    HeadlessApp app;
    auto clip = AudioClip::Make("Audio/place", 0.5);
    SceneObject* o = app.World().CreateObject("Speaker");
    o->transform().SetPosition({1, 2, 3});
    auto* src = o->AddComponent<AudioSource>();
    src->Play();  // no clip: silent, nothing recorded
    EXPECT_TRUE(app.Sounds().empty());
    src->SetClip(clip.get());
    src->SetVolume(0.35f);
    src->Play();
    EXPECT_TRUE(src->IsPlaying());
    // Longer than the 0.5 s clip, so a play without looping has ended. The looping play below runs
    // for two clip lengths and must still be going.
    app.RunFor(0.6);
    EXPECT_FALSE(src->IsPlaying()) << "a clip ends after its length";
    src->SetLoop(true);
    src->Play();
    app.RunFor(1.0);
    EXPECT_TRUE(src->IsPlaying());
    o->SetActive(false);
    EXPECT_FALSE(src->IsPlaying()) << "disabling a source stops it";
    AudioSource::PlayClipAtPoint(clip.get(), {4, 5, 6}, 2.0f);
    AudioSource::PlayClipAtPoint(nullptr, {4, 5, 6});
    // Three plays are recorded: the first, the looping one and the one-shot at a point. The play
    // without a clip and the one-shot with a null clip add nothing.
    ASSERT_EQ(app.Sounds().size(), 3u);
    EXPECT_EQ(app.Sounds()[0].clip, "Audio/place");
    EXPECT_FLOAT_EQ(app.Sounds()[0].volume, 0.35f);
    EXPECT_EQ(app.Sounds()[0].position, (Vector3{1, 2, 3}));
    EXPECT_TRUE(app.Sounds()[1].loop);
    EXPECT_EQ(app.Sounds()[2].position, (Vector3{4, 5, 6}));
    EXPECT_FLOAT_EQ(app.Sounds()[2].volume, 1.0f) << "volume is clamped";
}

// A run of many sounds (the simulator's thousands of games, the game with no sound device) holds
// only the voices still playing and a bounded record of plays.
TEST(AudioSourcePlayback, FinishedVoicesAndOldRecordsAreDropped) {
    HeadlessApp app;
    auto clip = AudioClip::Make("Audio/place", 0.1);
    RecordingAudioBackend& recorder = app.Platform().Recorder();
    // Starts the record from empty, so the count of 101 below is exactly the looping play plus the
    // hundred one-shots.
    recorder.ClearPlays();
    const int looping = recorder.Play(*clip, 1, true, {});
    int last = 0;
    // Each clip lasts 0.1 s and each round runs 0.2 s, so every one-shot is over before the next
    // begins. That leaves at most the looping voice and the last one-shot to be held.
    for (int i = 0; i < 100; ++i) {
        last = recorder.Play(*clip, 1, false, {});
        app.RunFor(0.2);
    }
    EXPECT_LE(recorder.VoiceCount(), 2u) << "finished one-shots are forgotten";
    EXPECT_TRUE(recorder.IsPlaying(looping)) << "a looping voice plays until stopped";
    EXPECT_FALSE(recorder.IsPlaying(last));
    recorder.Stop(looping);
    EXPECT_FALSE(recorder.IsPlaying(looping));
    EXPECT_EQ(recorder.Plays().size(), 101u);

    auto tick = AudioClip::Make("Audio/tick", 0.0);
    // The record already holds 101 plays, so this loop is certain to pass the limit. Afterwards it
    // must be no longer than the limit, yet still hold at least half of it: old entries may be
    // dropped, but not the whole record.
    for (std::size_t i = 0; i < RecordingAudioBackend::kMaxRecords; ++i)
        recorder.Play(*tick, 1, false, {});
    EXPECT_LE(recorder.Plays().size(), RecordingAudioBackend::kMaxRecords);
    EXPECT_GE(recorder.Plays().size(), RecordingAudioBackend::kMaxRecords / 2);

    RecordingAudioBackend silent(false);
    const int voice = silent.Play(*clip, 1, false, {});
    EXPECT_TRUE(silent.IsPlaying(voice)) << "a silent backend still times its voices";
    EXPECT_TRUE(silent.Plays().empty());
}

TEST(SdlMixer, PlaysOnTheDummyDriverAndReportsABadClipOnce) {
    // The final 0 keeps a driver already chosen in the environment. SDL reads the variable when
    // its audio starts, so it has to be set before the mixer is constructed.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto logs = std::make_shared<CapturingSink>();
    ScopedLogSink scope(logs);
    const auto dir = SlidefallTest::MakeTempFolder("slidefall-audio");
    {
        std::ofstream(dir / "tone.wav", std::ios::binary) << Wav(1, 22050, 16, 22050 * 2);
        std::ofstream(dir / "bad.wav", std::ios::binary) << "RIFF....WAVEjunk";
        SdlAudioBackend mixer;
        ASSERT_TRUE(mixer.IsOpen());
        AudioClip tone(dir / "tone.wav", "Audio/tone", AudioClip::ParseWav(Wav(1, 22050, 16, 4)));
        // Built directly with empty info, because LoadFile would throw for this file. The bytes
        // begin like a WAV but hold no usable chunks, so the failure surfaces only when the mixer
        // tries to play it.
        AudioClip bad(dir / "bad.wav", "Audio/bad", {});
        const int voice = mixer.Play(tone, 1, true, {});
        EXPECT_GT(voice, 0);
        EXPECT_TRUE(mixer.IsPlaying(voice));
        mixer.Stop(voice);
        EXPECT_FALSE(mixer.IsPlaying(voice));
        // Voice numbers are above zero, and 0 means nothing was started. The second, identical
        // call is there to show that the failure is logged only the first time.
        EXPECT_EQ(mixer.Play(bad, 1, false, {}), 0);
        EXPECT_EQ(mixer.Play(bad, 1, false, {}), 0);
        int reports = 0;
        for (const auto& e : logs->Entries())
            if (e.level == LogLevel::Error && e.message.find("Audio/bad") != std::string::npos)
                ++reports;
        EXPECT_EQ(reports, 1);
    }
    // The inner block has ended, so the mixer and the clips are destroyed before the files they
    // use are removed.
    std::filesystem::remove_all(dir);
}

// A 6 s clip, long enough to stream, written to `dir`/music.wav; its bytes.
std::string WriteMusic(const std::filesystem::path& dir) {
    // 8000 samples a second at 2 bytes each for 6 s makes 96000 bytes.
    const std::string music = Wav(1, 8000, 16, 8000 * 2 * 6);
    std::ofstream(dir / "music.wav", std::ios::binary) << music;
    return music;
}

TEST(SdlMixer, ALongLoopStreamsAndASecondOnePlaysAsAClip) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const auto dir = SlidefallTest::MakeTempFolder("slidefall-audio");
    {
        const std::string music = WriteMusic(dir);
        SdlAudioBackend mixer;
        ASSERT_TRUE(mixer.IsOpen());
        AudioClip first(dir / "music.wav", "Audio/music", AudioClip::ParseWav(music));
        // A separate clip under its own name, though it reads the same file, so the mixer is asked
        // for a second long loop while the first still holds the stream.
        AudioClip second(dir / "music.wav", "Audio/music_again", AudioClip::ParseWav(music));
        ASSERT_GT(first.Length(), 5);
        const int streamed = mixer.Play(first, 0.5f, true, {});
        const int chunk = mixer.Play(second, 0.5f, true, {});
        ASSERT_GT(streamed, 0);
        ASSERT_GT(chunk, 0);
        EXPECT_NE(streamed, chunk);
        EXPECT_EQ(mixer.StreamedVoice(), streamed);
        EXPECT_TRUE(mixer.IsPlaying(streamed));
        EXPECT_TRUE(mixer.IsPlaying(chunk));
        // These calls have no direct result to check; what matters is that changing the volume,
        // pausing and resuming lose neither voice, as the expectation on `chunk` after the stop
        // shows.
        mixer.SetVolume(streamed, 0.2f);
        mixer.SetPaused(true);
        mixer.SetPaused(false);
        mixer.Stop(streamed);
        EXPECT_EQ(mixer.StreamedVoice(), 0);
        EXPECT_FALSE(mixer.IsPlaying(streamed));
        EXPECT_TRUE(mixer.IsPlaying(chunk)) << "stopping the stream stops nothing else";
        // The stream is free again for the next long loop.
        const int again = mixer.Play(first, 1, true, {});
        EXPECT_EQ(mixer.StreamedVoice(), again);
        EXPECT_TRUE(mixer.IsPlaying(again));
        mixer.Stop(chunk);
        mixer.Stop(again);
        EXPECT_FALSE(mixer.IsPlaying(again));
    }
    std::filesystem::remove_all(dir);
}

// The music played as a scene loads starts when the load prepares it, at the end of its first
// frame: its file is not opened before, the voice counts as playing from the play on, and a stop
// in between leaves nothing to start. Outside a load the stream opens at the play, as before.
TEST(SdlMixer, ALongLoopPlayedInALoadOpensItsFileWhenPrepared) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const auto dir = SlidefallTest::MakeTempFolder("slidefall-audio");
    {
        const std::string music = WriteMusic(dir);
        AudioClip clip(dir / "music.wav", "Audio/music", AudioClip::ParseWav(music));
        AudioClip other(dir / "music.wav", "Audio/other", AudioClip::ParseWav(music));
        SdlAudioBackend mixer;
        ASSERT_TRUE(mixer.IsOpen());
        mixer.StartStreamsWhenPrepared();

        // The loading state is shared by the whole process, so it is remembered here and restored
        // at the end, after EndLoad has cleared it.
        const bool wasLoading = ResourceFiles::Loading();
        ResourceFiles::BeginLoad();
        // Opens() is a running total, so the checks compare differences from a value taken just
        // before the step they test.
        std::uint64_t opens = ResourceFiles::Opens();
        const int voice = mixer.Play(clip, 0.5f, true, {});
        ASSERT_GT(voice, 0);
        EXPECT_EQ(ResourceFiles::Opens(), opens) << "opened at the play, not at its preparing";
        EXPECT_EQ(mixer.StreamedVoice(), voice);
        EXPECT_TRUE(mixer.IsPlaying(voice));
        // The voice has no open file yet, but it must already accept a volume change.
        mixer.SetVolume(voice, 0.2f);
        mixer.Prepare(other);
        EXPECT_TRUE(mixer.IsPlaying(voice)) << "another clip's preparing starts nothing";
        mixer.Prepare(clip);
        // `opens` dates from before both Prepare calls: one open for `other` and one for `clip`.
        // Preparing opens a clip's file even when no voice is waiting for it.
        EXPECT_EQ(ResourceFiles::Opens(), opens + 2);
        EXPECT_TRUE(mixer.IsPlaying(voice)) << "the stream plays once prepared";
        EXPECT_EQ(mixer.StreamedVoice(), voice);
        mixer.Stop(voice);
        EXPECT_FALSE(mixer.IsPlaying(voice));

        // Stopped before its preparing: the load still opens it, and nothing plays.
        AudioClip late(dir / "music.wav", "Audio/late", AudioClip::ParseWav(music));
        // Playing before the preparing and stopping in between must cancel the pending start, or
        // the later Prepare would bring a stopped voice back to life.
        const int stopped = mixer.Play(late, 1, true, {});
        ASSERT_GT(stopped, 0);
        mixer.Stop(stopped);
        EXPECT_EQ(mixer.StreamedVoice(), 0);
        opens = ResourceFiles::Opens();
        mixer.Prepare(late);
        EXPECT_EQ(ResourceFiles::Opens(), opens + 1);
        EXPECT_FALSE(mixer.IsPlaying(stopped));
        EXPECT_EQ(mixer.StreamedVoice(), 0);
        ResourceFiles::EndLoad();

        // Outside a load a stream not opened yet opens at once.
        AudioClip unprepared(dir / "music.wav", "Audio/unprepared", AudioClip::ParseWav(music));
        opens = ResourceFiles::Opens();
        const int now = mixer.Play(unprepared, 1, true, {});
        EXPECT_EQ(ResourceFiles::Opens(), opens + 1);
        EXPECT_TRUE(mixer.IsPlaying(now));
        mixer.Stop(now);
        if (wasLoading) ResourceFiles::BeginLoad();
    }
    std::filesystem::remove_all(dir);
}

// With nothing playing the device stops mixing; the next sound wakes it before it starts, and a
// looping voice or the music keeps it going. A clip prepared at a scene load is decoded from the
// bytes it was loaded with, which it then lets go, and plays without opening its file.
TEST(SdlMixer, TheDeviceRestsWhileNothingPlaysAndPreparedClipsPlayWithoutTheirFiles) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const auto dir = SlidefallTest::MakeTempFolder("slidefall-audio");
    {
        std::ofstream(dir / "tone.wav", std::ios::binary) << Wav(1, 22050, 16, 22050 * 2);
        SdlAudioBackend mixer;
        ASSERT_TRUE(mixer.IsOpen());
        ASSERT_NE(mixer.Device(), 0u);
        auto loaded = AudioClip::LoadFile(dir / "tone.wav", "Audio/tone");
        auto& tone = dynamic_cast<AudioClip&>(*loaded);
        ASSERT_FALSE(tone.Bytes().empty()) << "a short clip holds its bytes until decoded";
        mixer.Prepare(tone);
        EXPECT_TRUE(tone.Bytes().empty());
        // With the file gone, a later play can succeed only from the samples decoded in Prepare.
        // The open count taken next is compared at the end to confirm that nothing tried the disk.
        std::filesystem::remove(dir / "tone.wav");
        const std::uint64_t opens = ResourceFiles::Opens();

        // Infinity means there is no moment of silence to wait for. It is returned both when
        // nothing plays and when a looping voice never ends, so it does not tell the two apart;
        // SilentPaused after PauseWhenSilent does.
        EXPECT_EQ(mixer.SecondsUntilSilent(), std::numeric_limits<double>::infinity());
        mixer.PauseWhenSilent();
        EXPECT_TRUE(mixer.SilentPaused());
        EXPECT_EQ(SDL_GetAudioDeviceStatus(mixer.Device()), SDL_AUDIO_PAUSED);
        const int once = mixer.Play(tone, 1, false, {});
        ASSERT_GT(once, 0) << "the prepared clip needs its file";
        EXPECT_FALSE(mixer.SilentPaused());
        EXPECT_EQ(SDL_GetAudioDeviceStatus(mixer.Device()), SDL_AUDIO_PLAYING);
        // The tone is 44100 bytes at 44100 bytes a second, so 1 s. The bounds leave room for time
        // already passed and for a margin past the clip's end.
        EXPECT_GT(mixer.SecondsUntilSilent(), 0.9);
        EXPECT_LT(mixer.SecondsUntilSilent(), 1.2);
        mixer.PauseWhenSilent();
        EXPECT_FALSE(mixer.SilentPaused()) << "paused under a playing sound";
        mixer.Stop(once);
        mixer.PauseWhenSilent();
        EXPECT_TRUE(mixer.SilentPaused());

        const int looped = mixer.Play(tone, 1, true, {});
        EXPECT_EQ(mixer.SecondsUntilSilent(), std::numeric_limits<double>::infinity());
        mixer.PauseWhenSilent();
        EXPECT_FALSE(mixer.SilentPaused());
        mixer.Stop(looped);
        EXPECT_EQ(ResourceFiles::Opens(), opens);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
