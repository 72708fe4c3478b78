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
    for (auto& [path, chunk] : chunks_) Mix_FreeChunk(chunk);
    chunks_.clear();
    Mix_CloseAudio();
    if (ownsAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::ChunkFor(AudioClip& clip) {
    if (auto it = chunks_.find(clip.Path()); it != chunks_.end()) return it->second;
    if (failed_.count(clip.Path())) return nullptr;
    Mix_Chunk* chunk = clip.File().empty() ? nullptr : Mix_LoadWAV(clip.File().string().c_str());
    if (!chunk) {
        failed_.insert(clip.Path());
        Log::Error(fmt::format("Cannot play the sound {}: {}", clip.Path(),
                               clip.File().empty() ? "it has no file" : Mix_GetError()));
        return nullptr;
    }
    chunks_[clip.Path()] = chunk;
    return chunk;
}

int SdlAudioBackend::Play(AudioClip& clip, float volume, bool loop, Vector3) {
    if (!open_) return 0;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return 0;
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
    const int c = ChannelOf(voice);
    if (c < 0) return;
    Mix_HaltChannel(c);
    channelVoice_[static_cast<std::size_t>(c)] = 0;
}

bool SdlAudioBackend::IsPlaying(int voice) const {
    const int c = ChannelOf(voice);
    return c >= 0 && Mix_Playing(c) != 0;
}

void SdlAudioBackend::SetVolume(int voice, float volume) {
    const int c = ChannelOf(voice);
    if (c >= 0) Mix_Volume(c, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

void SdlAudioBackend::SetPaused(bool paused) {
    if (paused == paused_ || !open_) return;
    paused_ = paused;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

}  // namespace Engine
