#include "engine/platform/sdl/sdl_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/assets/resource_files.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"

namespace Engine {

namespace {
constexpr int kMaxVoices = 64;

// Whether any sound output could be there. Where none can, trying the real drivers only makes
// the sound libraries print their own complaints (ALSA's "cannot find card") to the terminal.
bool SoundOutputPossible() {
    const char* asked = SDL_getenv("SDL_AUDIODRIVER");
    if (asked && *asked) return true;
#if defined(__linux__) && !defined(__ANDROID__)
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("/dev/snd", ec))
        if (e.path().filename().string().rfind("pcm", 0) == 0) return true;
    const char* pulse = SDL_getenv("PULSE_SERVER");
    if (pulse && *pulse) return true;
    if (const char* run = SDL_getenv("XDG_RUNTIME_DIR"); run && *run) {
        const std::filesystem::path dir(run);
        for (const char* socket : {"pulse/native", "pipewire-0"})
            if (std::filesystem::exists(dir / socket, ec)) return true;
    }
    return false;
#else
    return true;
#endif
}

int MixVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME);
}

// Runs on the audio thread after the mixer has mixed its music into the stream.
void MixEffects(void* mixer, Uint8* stream, int bytes) {
    auto* effects = static_cast<ClipMixer*>(mixer);
    const std::size_t frameBytes = sizeof(std::int16_t) * effects->DeviceChannels();
    effects->MixInto(reinterpret_cast<std::int16_t*>(stream),
                     static_cast<std::size_t>(bytes) / frameBytes);
}

bool TryOpen() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}
}  // namespace

SdlAudioBackend::SdlAudioBackend() {
    const bool possible = SoundOutputPossible();
    open_ = possible && TryOpen();
    if (!open_) {
        Log::Info(possible
                      ? fmt::format("No sound device ({}); sound runs silently", SDL_GetError())
                      : std::string("No sound device; sound runs silently"));
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        open_ = TryOpen();
    }
    ownsAudioSubsystem_ = open_;
    if (!open_) {
        Log::Warning(fmt::format("The sound mixer cannot start: {}", Mix_GetError()));
        return;
    }
    if (const char* d = SDL_GetCurrentAudioDriver()) driver_ = d;
    // The device keeps the 16-bit samples asked for; its rate and channel count may differ.
    int frequency = 0, channels = 2;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    frequency_ = frequency > 0 ? frequency : 44100;
    // The mixer library keeps the id of the device it opened to itself; it is the one open
    // device of this process (ids start at 2; 1 is SDL's legacy device).
    for (SDL_AudioDeviceID id = 2; id < 64 && !device_; ++id)
        if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) device_ = id;
    deviceChannels_ = std::max(1, channels);
    effects_ = std::make_unique<ClipMixer>(deviceChannels_, kMaxVoices);
    Mix_SetPostMix(MixEffects, effects_.get());
}

SdlAudioBackend::~SdlAudioBackend() {
    if (!open_) return;
    StopStream();
    for (auto& [path, music] : streams_) Mix_FreeMusic(music);
    Mix_SetPostMix(nullptr, nullptr);
    Mix_CloseAudio();
    if (ownsAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const ClipMixer::Clip* SdlAudioBackend::ClipFor(AudioClip& clip) {
    if (auto it = clips_.find(clip.Path()); it != clips_.end()) return it->second.get();
    std::unique_ptr<Clip> decoded = Decode(clip);
    if (!decoded) return nullptr;
    return (clips_[clip.Path()] = std::move(decoded)).get();
}

std::unique_ptr<ClipMixer::Clip> SdlAudioBackend::Decode(AudioClip& clip) {
    if (failed_.count(clip.Path())) return nullptr;
    // The mixer library decodes to the device's layout, exactly the samples it would play; only
    // what differs from it is kept.
    Mix_Chunk* chunk = nullptr;
    if (!clip.Bytes().empty()) {
        chunk = Mix_LoadWAV_RW(
            SDL_RWFromConstMem(clip.Bytes().data(), static_cast<int>(clip.Bytes().size())), 1);
    } else if (!clip.File().empty()) {
        ResourceFiles::Opened(clip.Path() + ".wav");
        chunk = Mix_LoadWAV(clip.File().string().c_str());
    }
    if (!chunk) {
        failed_.insert(clip.Path());
        Log::Error(fmt::format(
            "Cannot play the sound {}: {}", clip.Path(),
            clip.File().empty() && clip.Bytes().empty() ? "it has no file" : Mix_GetError()));
        return nullptr;
    }
    auto decoded = std::make_unique<Clip>(
        ClipMixer::Compact(reinterpret_cast<const std::int16_t*>(chunk->abuf),
                           chunk->alen / sizeof(std::int16_t), deviceChannels_));
    Mix_FreeChunk(chunk);
    return decoded;
}

Mix_Music* SdlAudioBackend::StreamFor(AudioClip& clip) {
    if (auto it = streams_.find(clip.Path()); it != streams_.end()) return it->second;
    if (clip.File().empty() || failed_.count(clip.Path())) return nullptr;
    ResourceFiles::Opened(clip.Path() + ".wav");
    Mix_Music* music = Mix_LoadMUS(clip.File().string().c_str());
    if (music) streams_[clip.Path()] = music;
    return music;
}

int SdlAudioBackend::PlayStreamed(AudioClip& clip, float volume) {
    if (streamVoice_) return 0;
    if (streamsWhenPrepared_ && ResourceFiles::Loading() && !streams_.count(clip.Path()) &&
        !clip.File().empty() && !failed_.count(clip.Path())) {
        pendingStream_ = clip.Path();
        pendingVolume_ = volume;
        streamVoice_ = ++nextVoice_;
        return streamVoice_;
    }
    Mix_Music* music = StreamFor(clip);
    if (!music || !StartStream(music, volume)) return 0;
    streamVoice_ = ++nextVoice_;
    return streamVoice_;
}

bool SdlAudioBackend::StartStream(Mix_Music* music, float volume) {
    WakeDevice();
    Mix_VolumeMusic(MixVolume(volume));
    if (Mix_PlayMusic(music, -1) != 0) return false;
    stream_ = music;
    if (paused_) Mix_PauseMusic();
    return true;
}

void SdlAudioBackend::StopStream() {
    pendingStream_.clear();
    streamVoice_ = 0;
    if (!stream_) return;
    Mix_HaltMusic();
    stream_ = nullptr;
}

void SdlAudioBackend::Prepare(AudioClip& clip) {
    if (!open_) return;
    if (clip.Length() >= AudioClip::kStreamSeconds) {
        Mix_Music* music = StreamFor(clip);
        if (pendingStream_ != clip.Path()) return;
        pendingStream_.clear();
        if (music && StartStream(music, pendingVolume_)) return;
        streamVoice_ = 0;
        failed_.insert(clip.Path());
        Log::Error(fmt::format("Cannot play the sound {}: {}", clip.Path(), Mix_GetError()));
        return;
    }
    if (ClipFor(clip)) clip.ReleaseBytes();
}

int SdlAudioBackend::Play(AudioClip& clip, float volume, bool loop, Vector3) {
    if (!open_) return 0;
    // A long loop streams; a second one at the same time (there is one stream) is decoded for
    // as long as it plays, not kept.
    const bool longLoop = loop && clip.Length() >= AudioClip::kStreamSeconds;
    if (longLoop) {
        if (const int voice = PlayStreamed(clip, volume)) return voice;
        std::unique_ptr<Clip> decoded = Decode(clip);
        if (!decoded) return 0;
        const int voice = PlayClip(*decoded, volume, loop);
        if (voice) transient_[voice] = std::move(decoded);
        return voice;
    }
    const Clip* kept = ClipFor(clip);
    return kept ? PlayClip(*kept, volume, loop) : 0;
}

void SdlAudioBackend::PauseWhenSilent() {
    if (!open_ || silentPaused_) return;
    // In the background everything is held: nothing is heard until the voices resume.
    if (!paused_ && (effects_->Playing().voices > 0 || Mix_PlayingMusic())) return;
    if (!device_) return;
    SDL_PauseAudioDevice(device_, 1);
    silentPaused_ = true;
}

double SdlAudioBackend::SecondsUntilSilent() const {
    constexpr double kNever = std::numeric_limits<double>::infinity();
    if (!open_ || silentPaused_ || paused_) return kNever;
    const ClipMixer::Activity playing = effects_->Playing();
    if (stream_ || playing.looping || (playing.voices == 0 && !Mix_PlayingMusic())) return kNever;
    // A voice leaves the mixer a buffer after its planned end: looked at again a little later.
    constexpr double kRecheck = 0.01;
    return std::max(kRecheck, silentAt_ - SDL_GetTicks64() / 1000.0);
}

void SdlAudioBackend::WakeDevice() {
    if (!silentPaused_) return;
    silentPaused_ = false;
    SDL_PauseAudioDevice(device_, 0);
}

int SdlAudioBackend::PlayClip(const Clip& clip, float volume, bool loop) {
    WakeDevice();
    const int voice = nextVoice_ + 1;
    // Every voice busy: this sound is dropped, as phones do.
    if (!effects_->Start(voice, clip, MixVolume(volume), loop)) return 0;
    nextVoice_ = voice;
    // The mixer's buffer of lead: the voice ends that much after its samples do.
    constexpr double kBufferSeconds = 1024.0 / 44100;
    const double ends = SDL_GetTicks64() / 1000.0 +
                        static_cast<double>(clip.Frames()) / frequency_ + kBufferSeconds;
    silentAt_ = std::max(silentAt_, ends);
    return voice;
}

void SdlAudioBackend::Stop(int voice) {
    if (voice > 0 && voice == streamVoice_) {
        StopStream();
        return;
    }
    if (voice <= 0 || !effects_) return;
    effects_->Stop(voice);
    transient_.erase(voice);
}

bool SdlAudioBackend::IsPlaying(int voice) const {
    if (voice > 0 && voice == streamVoice_) return !pendingStream_.empty() || Mix_PlayingMusic();
    return voice > 0 && effects_ && effects_->IsPlaying(voice);
}

void SdlAudioBackend::SetVolume(int voice, float volume) {
    if (voice > 0 && voice == streamVoice_) {
        pendingVolume_ = volume;
        Mix_VolumeMusic(MixVolume(volume));
        return;
    }
    if (voice > 0 && effects_) effects_->SetVolume(voice, MixVolume(volume));
}

void SdlAudioBackend::SetPaused(bool paused) {
    if (paused == paused_ || !open_) return;
    paused_ = paused;
    if (!paused) WakeDevice();
    effects_->SetPaused(paused);
    if (paused)
        Mix_PauseMusic();
    else
        Mix_ResumeMusic();
}

}  // namespace Engine
