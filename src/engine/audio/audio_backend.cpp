#include "engine/audio/audio_backend.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/time.h"

namespace Engine {

int RecordingAudioBackend::Play(AudioClip& clip, float volume, bool loop, Vector3 position) {
    plays_.push_back({clip.Path(), position, volume, loop});
    voices_.push_back({Time::unscaledTime, clip.Length(), loop, false});
    return static_cast<int>(voices_.size());
}

void RecordingAudioBackend::Stop(int voice) {
    if (voice > 0 && voice <= static_cast<int>(voices_.size())) voices_[voice - 1].stopped = true;
}

bool RecordingAudioBackend::IsPlaying(int voice) const {
    if (voice <= 0 || voice > static_cast<int>(voices_.size())) return false;
    const Voice& v = voices_[voice - 1];
    return !v.stopped && (v.loop || Time::unscaledTime - v.start < v.length);
}

void RecordingAudioBackend::SetVolume(int, float) {}

std::vector<std::string> RecordingAudioBackend::PlayedClips() const {
    std::vector<std::string> out;
    for (const auto& p : plays_) out.push_back(p.clip);
    return out;
}

}  // namespace Engine
