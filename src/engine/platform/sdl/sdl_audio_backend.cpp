#include "engine/platform/sdl/sdl_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"

namespace Engine {

namespace {
constexpr int kMaxChannels = 64;
// Looping clips longer than this stream from their file.
constexpr double kStreamSeconds = 5;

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
    channelVoice_.assign(static_cast<std::size_t>(Mix_AllocateChannels(16)), 0);
}

SdlAudioBackend::~SdlAudioBackend() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    StopStream();
    for (auto& [voice, chunk] : transient_) Mix_FreeChunk(chunk);
    for (auto& [path, chunk] : chunks_) Mix_FreeChunk(chunk);
    chunks_.clear();
    Mix_CloseAudio();
    if (ownsAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::ChunkFor(AudioClip& clip) {
    if (auto it = chunks_.find(clip.Path()); it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = Decode(clip);
    if (chunk) chunks_[clip.Path()] = chunk;
    return chunk;
}

Mix_Chunk* SdlAudioBackend::Decode(AudioClip& clip) {
    if (failed_.count(clip.Path())) return nullptr;
    Mix_Chunk* chunk = clip.File().empty() ? nullptr : Mix_LoadWAV(clip.File().string().c_str());
    if (!chunk) {
        failed_.insert(clip.Path());
        Log::Error(fmt::format("Cannot play the sound {}: {}", clip.Path(),
                               clip.File().empty() ? "it has no file" : Mix_GetError()));
        return nullptr;
    }
    return chunk;
}

int SdlAudioBackend::PlayStreamed(AudioClip& clip, float volume) {
    if (streamVoice_ || clip.File().empty() || failed_.count(clip.Path())) return 0;
    stream_ = Mix_LoadMUS(clip.File().string().c_str());
    if (!stream_) return 0;
    Mix_VolumeMusic(static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    if (Mix_PlayMusic(stream_, -1) != 0) {
        Mix_FreeMusic(stream_);
        stream_ = nullptr;
        return 0;
    }
    if (paused_) Mix_PauseMusic();
    streamVoice_ = ++nextVoice_;
    return streamVoice_;
}

void SdlAudioBackend::StopStream() {
    if (!stream_) return;
    Mix_HaltMusic();
    Mix_FreeMusic(stream_);
    stream_ = nullptr;
    streamVoice_ = 0;
}

int SdlAudioBackend::Play(AudioClip& clip, float volume, bool loop, Vector3) {
    if (!open_) return 0;
    // A long loop streams; a second one at the same time (there is one stream) is decoded for
    // as long as it plays, not kept.
    const bool longLoop = loop && clip.Length() > kStreamSeconds;
    if (longLoop)
        if (const int voice = PlayStreamed(clip, volume)) return voice;
    Mix_Chunk* chunk = longLoop ? Decode(clip) : ChunkFor(clip);
    if (!chunk) return 0;
    const int voice = PlayChunk(chunk, volume, loop);
    if (longLoop) {
        if (voice)
            transient_[voice] = chunk;
        else
            Mix_FreeChunk(chunk);
    }
    return voice;
}

int SdlAudioBackend::PlayChunk(Mix_Chunk* chunk, float volume, bool loop) {
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 && static_cast<int>(channelVoice_.size()) < kMaxChannels) {
        const int n = Mix_AllocateChannels(
            std::min(kMaxChannels, static_cast<int>(channelVoice_.size()) * 2));
        channelVoice_.resize(static_cast<std::size_t>(n), 0);
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (channel < 0) return 0;  // every voice busy: this sound is dropped, as phones do
    Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    if (paused_) Mix_Pause(channel);
    const int voice = ++nextVoice_;
    channelVoice_[static_cast<std::size_t>(channel)] = voice;
    return voice;
}

int SdlAudioBackend::ChannelOf(int voice) const {
    if (voice <= 0) return -1;
    for (std::size_t c = 0; c < channelVoice_.size(); ++c)
        if (channelVoice_[c] == voice) return static_cast<int>(c);
    return -1;
}

void SdlAudioBackend::Stop(int voice) {
    if (voice > 0 && voice == streamVoice_) {
        StopStream();
        return;
    }
    const int c = ChannelOf(voice);
    if (c < 0) return;
    Mix_HaltChannel(c);
    channelVoice_[static_cast<std::size_t>(c)] = 0;
    if (auto it = transient_.find(voice); it != transient_.end()) {
        Mix_FreeChunk(it->second);
        transient_.erase(it);
    }
}

bool SdlAudioBackend::IsPlaying(int voice) const {
    if (voice > 0 && voice == streamVoice_) return Mix_PlayingMusic() != 0;
    const int c = ChannelOf(voice);
    return c >= 0 && Mix_Playing(c) != 0;
}

void SdlAudioBackend::SetVolume(int voice, float volume) {
    if (voice > 0 && voice == streamVoice_) {
        Mix_VolumeMusic(static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
        return;
    }
    const int c = ChannelOf(voice);
    if (c >= 0) Mix_Volume(c, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

void SdlAudioBackend::SetPaused(bool paused) {
    if (paused == paused_ || !open_) return;
    paused_ = paused;
    if (paused) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

}  // namespace Engine
