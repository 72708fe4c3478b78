// The platform without a window: a fixed frame time, a scripted pointer and keys, sound recorded
// instead of played. Tests, the simulator and benchmarks run the real engine on it.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/render/draw_list.h"
#include "engine/render/redraw_check.h"

namespace Engine {

class HeadlessPlatform final : public Platform {
  public:
    explicit HeadlessPlatform(Vector2Int screen = {1080, 1920}) : screen_(screen) {}

    void PollEvents(World& world) override;
    double FrameDelta() override { return frameTime_; }
    Vector2Int ScreenSize() const override { return screen_; }
    AudioBackend& Audio() override { return audio_; }
    bool OpenURL(const std::string& url) override;
    // Keeps the text as the clipboard's.
    Shared ShareText(const std::string& text) override {
        clipboard_ = text;
        return Shared::Copied;
    }
    // The last text shared ("" before any).
    const std::string& Clipboard() const { return clipboard_; }
    bool IsHeadless() const override { return true; }
    bool HasFocus() const override { return focused_; }
    // Off unless asked for: a test reads what a frame saved right after that frame.
    bool CanRunThreads() const override { return threads_; }
    void SetThreads(bool threads) { threads_ = threads; }
    // Records the rumble and reports a device, so the game's vibration can be tested. Only the
    // latest rumbles are kept, so a long simulated run does not grow with every break.
    bool Rumble(float strength, int milliseconds) override {
        if (rumbles_.size() >= kRumblesKept) rumbles_.erase(rumbles_.begin());
        rumbles_.push_back({strength, milliseconds});
        return true;
    }
    static constexpr std::size_t kRumblesKept = 256;
    struct RumbleRecord {
        float strength;
        int milliseconds;
    };
    // The rumbles asked for (the latest kRumblesKept), in order.
    const std::vector<RumbleRecord>& Rumbles() const { return rumbles_; }

    // Seconds each frame lasts (default 1/60).
    void SetFrameTime(double seconds) { frameTime_ = seconds; }
    void SetScreenSize(Vector2Int size) {
        screen_ = size;
        redrawCheck_.Forget();
    }
    // Builds every frame's draw list and reports (as an error, counted here) a picture that
    // changed without a change mark. Off by default: it costs the building of the list.
    void SetCheckRedraw(bool on) { checkRedraw_ = on; }
    long UnmarkedChanges() const { return redrawCheck_.UnmarkedChanges(); }
    void Render(World& world) override;
    void SetFocus(bool focused) {
        focused_ = focused;
        audio_.SetPaused(!focused);
    }
    // Queues pointer and key events for the next frame's event step (screen pixels, y up).
    void Down(Vector2 screen);
    void Move(Vector2 screen);
    void Up(Vector2 screen);
    void Key(KeyCode key);
    // A game controller's button pressed and released, as Key; the first one also connects a
    // controller (PadCount 1) the way a hot-plugged pad arrives.
    void Pad(PadButton button);
    // One pointer event of a burst.
    struct PointerEvent {
        enum class Kind { Down, Move, Up } kind;
        Vector2 at;
    };
    // Queues pointer events that all arrive in one frame, as a flick faster than a frame does.
    void InOneFrame(const std::vector<PointerEvent>& events);
    // Whether events are still waiting for a frame.
    bool HasQueuedEvents() const { return !events_.empty(); }
    RecordingAudioBackend& Recorder() { return audio_; }
    // URLs the game asked to open, in order.
    const std::vector<std::string>& OpenedURLs() const { return opened_; }

  private:
    Vector2Int screen_;
    double frameTime_ = 1.0 / 60.0;
    bool focused_ = true;
    bool threads_ = false;
    std::string clipboard_;
    RecordingAudioBackend audio_;
    struct Queued {
        std::function<void()> apply;
        bool withNext = false;  // delivered in the same frame as the event after it
    };
    std::deque<Queued> events_;
    std::vector<std::string> opened_;
    std::vector<RumbleRecord> rumbles_;
    bool checkRedraw_ = false;
    RedrawCheck redrawCheck_;
    DrawList list_;
};

}  // namespace Engine
