/*
 * Keeps started voices in a list and adds their samples onto whatever a device buffer already
 * holds. Control calls and MixInto share that list and the pause flag under one mutex, so a mix
 * pass never sees a half-made change. Voices point at clips they do not own; a clip may go only
 * after its voices have been stopped or have run out.
 */
#include "engine/audio/clip_mixer.h"

#include <algorithm>

namespace Engine {

ClipMixer::ClipMixer(int deviceChannels, int maxVoices)
    : deviceChannels_(std::max(1, deviceChannels)),
      maxVoices_(static_cast<std::size_t>(std::max(1, maxVoices))) {
    // Start never goes past this size, so adding a voice never reallocates while the lock is held.
    voices_.reserve(maxVoices_);
}

ClipMixer::Clip ClipMixer::Compact(const std::int16_t* samples, std::size_t count,
                                   int deviceChannels) {
    Clip clip;
    const std::size_t n = static_cast<std::size_t>(std::max(1, deviceChannels));
    const std::size_t frames = count / n;
    bool same = true;
    for (std::size_t f = 0; f < frames && same; ++f)
        for (std::size_t c = 1; c < n; ++c)
            if (samples[f * n + c] != samples[f * n]) {
                same = false;
                break;
            }
    if (same) {
        clip.channels = 1;
        clip.samples.resize(frames);
        for (std::size_t f = 0; f < frames; ++f) clip.samples[f] = samples[f * n];
    } else {
        clip.channels = static_cast<int>(n);
        clip.samples.assign(samples, samples + frames * n);
    }
    return clip;
}

bool ClipMixer::Start(int id, const Clip& clip, int volume, bool loop) {
    std::lock_guard lock(mutex_);
    if (voices_.size() >= maxVoices_) return false;
    voices_.push_back({id, &clip, 0, std::clamp(volume, 0, kMaxVolume), loop});
    return true;
}

void ClipMixer::Stop(int id) {
    std::lock_guard lock(mutex_);
    // MixInto holds the lock for its whole pass, so once this returns no mix is still reading the
    // clip for this voice.
    std::erase_if(voices_, [&](const Voice& v) { return v.id == id; });
}

bool ClipMixer::IsPlaying(int id) const {
    std::lock_guard lock(mutex_);
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == id; });
}

ClipMixer::Activity ClipMixer::Playing() const {
    std::lock_guard lock(mutex_);
    Activity a;
    a.voices = voices_.size();
    a.looping = std::any_of(voices_.begin(), voices_.end(), [](const Voice& v) { return v.loop; });
    return a;
}

void ClipMixer::SetVolume(int id, int volume) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (v.id == id) v.volume = std::clamp(volume, 0, kMaxVolume);
}

void ClipMixer::SetPaused(bool paused) {
    std::lock_guard lock(mutex_);
    paused_ = paused;
}

void ClipMixer::MixInto(std::int16_t* out, std::size_t frames) {
    std::lock_guard lock(mutex_);
    // The buffer and the voices' positions stay as they are, so resuming carries on from the same
    // frame.
    if (paused_) return;
    const std::size_t n = static_cast<std::size_t>(deviceChannels_);
    for (Voice& v : voices_) {
        const Clip& clip = *v.clip;
        const std::size_t length = clip.Frames();
        const bool spread = clip.channels == 1;
        std::size_t done = 0;
        while (done < frames && length > 0 && v.frame < length) {
            // A looping 100-frame clip at frame 80, asked for 50, gives 20, returns to 0 and gives
            // 30 more.
            const std::size_t run = std::min(frames - done, length - v.frame);
            std::int16_t* dst = out + done * n;
            for (std::size_t f = 0; f < run; ++f)
                for (std::size_t c = 0; c < n; ++c) {
                    const std::size_t at = spread ? v.frame + f : (v.frame + f) * n + c;
                    // As the mixer library scales and adds a channel: truncated, then clamped.
                    const int scaled = clip.samples[at] * v.volume / kMaxVolume;
                    const int sum = scaled + dst[f * n + c];
                    // Clamping after each voice makes their order matter: 30000, 10000 and -10000
                    // end at 22767, not 30000.
                    dst[f * n + c] = static_cast<std::int16_t>(std::clamp(sum, -32768, 32767));
                }
            done += run;
            v.frame += run;
            if (v.frame >= length && v.loop) v.frame = 0;
        }
    }
    // A looping voice was set back to 0 and stays; one with an empty clip goes even when looping.
    std::erase_if(voices_, [](const Voice& v) { return v.frame >= v.clip->Frames(); });
}

}  // namespace Engine
