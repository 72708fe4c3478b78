// A number shown on screen that moves to each new value over a short time instead of jumping;
// a new target while counting starts from the number shown at that moment.
#pragma once

#include <algorithm>
#include <cmath>

class CountUp {
  public:
    // Jumps to v at once (a new game, a screen that was off).
    void Set(int v) {
        from_ = target_ = shown_ = v;
        elapsed_ = duration_ = 0;
    }
    // Starts moving to v over `seconds` (0 or less jumps).
    void To(int v, float seconds) {
        if (v == target_) return;
        from_ = shown_;
        target_ = v;
        elapsed_ = 0;
        duration_ = seconds;
        if (seconds <= 0) shown_ = v;
    }
    // Advances by dt seconds; true when the number shown changed.
    bool Advance(float dt) {
        if (shown_ == target_) return false;
        elapsed_ += dt;
        const float u = duration_ > 0 ? std::min(1.0f, elapsed_ / duration_) : 1.0f;
        const int next = from_ + static_cast<int>(std::lround((target_ - from_) * u));
        const bool changed = next != shown_;
        shown_ = next;
        return changed;
    }
    // The number on screen now, and the one it is moving to.
    int Shown() const { return shown_; }
    int Target() const { return target_; }

  private:
    int from_ = 0, target_ = 0, shown_ = 0;
    float elapsed_ = 0, duration_ = 0;
};
