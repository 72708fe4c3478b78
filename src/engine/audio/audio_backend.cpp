/*
 * Stands in for playback by bookkeeping alone: Play notes the clip when recording is on and opens
 * a voice, and whether that voice still plays is worked out from its start, the clip length and
 * Time::unscaledTime.
 */
#include "engine/audio/audio_backend.h"

#include <limits>

#include "engine/audio/audio_clip.h"
#include "engine/core/time.h"

namespace Engine {

int RecordingAudioBackend::Play(AudioClip& clip, float volume, bool loop, Vector3 position) {
    if (recordPlays_) {
        // At the limit the older half goes in one erase, so the list stays bounded without
        // shifting on each play.
        if (plays_.size() >= kMaxRecords)
            plays_.erase(plays_.begin(),
                         plays_.begin() + static_cast<std::ptrdiff_t>(kMaxRecords / 2));
        plays_.push_back({clip.Path(), position, volume, loop});
    }
    // Voices that ran out are removed here, as nobody has to call Stop for them.
    std::erase_if(voices_, [this](const auto& entry) { return Finished(entry.second); });
    // Ids are never reused, so a stale id held by a source reads as not playing.
    if (nextVoice_ == std::numeric_limits<int>::max()) nextVoice_ = 0;
    const int voice = ++nextVoice_;
    voices_[voice] = {Time::unscaledTime, clip.Length(), loop};
    return voice;
}

void RecordingAudioBackend::Stop(int voice) {
    voices_.erase(voice);
}

bool RecordingAudioBackend::Finished(const Voice& v) const {
    // A clip of length 2 started at 10 is finished from 12 on; a looping voice ends only through
    // Stop.
    return !v.loop && Time::unscaledTime - v.start >= v.length;
}

bool RecordingAudioBackend::IsPlaying(int voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && !Finished(it->second);
}

void RecordingAudioBackend::SetVolume(int, float) {}

std::vector<std::string> RecordingAudioBackend::PlayedClips() const {
    std::vector<std::string> out;
    for (const auto& p : plays_) out.push_back(p.clip);
    return out;
}

}  // namespace Engine
