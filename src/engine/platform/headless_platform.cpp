/*
 * Replays scripted input into Input and checks redraws without a window. The pointer, key and pad
 * calls only append closures to events_, so Input sees nothing until PollEvents runs them in
 * order. Render shows nothing; when checking is on, it builds the draw list and hands its hash to
 * redrawCheck_.
 */
#include "engine/platform/headless_platform.h"

#include "engine/platform/application.h"
#include "engine/render/frame_builder.h"

namespace Engine {

void HeadlessPlatform::PollEvents(World&) {
    // One queued event per frame, so a scripted down-move-up spans frames as a finger does; a
    // burst queued by InOneFrame arrives whole.
    bool more = true;
    while (!events_.empty() && more) {
        // Moved out before the pop destroys the queue's entry, since withNext is still read after
        // apply.
        Queued e = std::move(events_.front());
        events_.pop_front();
        e.apply();
        more = e.withNext;
    }
}

void HeadlessPlatform::Render(World& world) {
    if (!checkRedraw_) return;
    FrameBuilder::Build(world, screen_, {}, list_);
    redrawCheck_.Check(list_.Hash());
}

void HeadlessPlatform::Down(Vector2 p) {
    events_.push_back({[p] { Input::PointerPressed(p); }});
}
void HeadlessPlatform::Move(Vector2 p) {
    events_.push_back({[p] { Input::PointerMoved(p); }});
}
void HeadlessPlatform::Up(Vector2 p) {
    events_.push_back({[p] { Input::PointerReleased(p); }});
}
void HeadlessPlatform::Key(KeyCode k) {
    // Two entries without withNext, so press and release reach Input in separate PollEvents calls.
    events_.push_back({[k] { Input::KeyPressed(k); }});
    events_.push_back({[k] { Input::KeyReleased(k); }});
}

void HeadlessPlatform::InOneFrame(const std::vector<PointerEvent>& burst) {
    for (std::size_t i = 0; i < burst.size(); ++i) {
        const PointerEvent e = burst[i];
        switch (e.kind) {
            case PointerEvent::Kind::Down:
                Down(e.at);
                break;
            case PointerEvent::Kind::Move:
                Move(e.at);
                break;
            case PointerEvent::Kind::Up:
                Up(e.at);
                break;
        }
        // Each call above appends exactly one entry, so back() is this event's. Three events get
        // true, true, false, which ends the burst at its last.
        events_.back().withNext = i + 1 < burst.size();
    }
}

void HeadlessPlatform::Pad(PadButton b) {
    events_.push_back({[b] {
        // Tested on delivery, not when queued, so a pad count set meanwhile is kept.
        if (Input::PadCount() == 0) Input::SetPadCount(1);
        Input::PadPressed(b);
    }});
    events_.push_back({[b] { Input::PadReleased(b); }});
}

bool HeadlessPlatform::OpenURL(const std::string& url) {
    opened_.push_back(url);
    return true;
}

}  // namespace Engine
