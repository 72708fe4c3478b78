// The check behind the rule that every setter of a drawn value marks DrawChanges: a picture that
// differs from the last one although no change was marked since is a forgotten mark (a platform
// that skips unmarked frames would have kept the old picture on screen). The first one is logged
// as an error; all are counted. The SDL platform checks the frames it would skip (debug builds),
// the headless platform every frame when asked (the test harness, the simulator's monkey).
#pragma once

#include <cstdint>

namespace Engine {

class RedrawCheck {
  public:
    // A frame's picture, by its draw list's hash; true when it changed without a mark.
    bool Check(std::uint64_t hash);
    // A picture known to have changed without a mark.
    void ReportUnmarked();
    // The next picture is the new reference (the screen size changed, which draws differently
    // without a mark).
    void Forget() { known_ = false; }
    long UnmarkedChanges() const { return unmarked_; }

  private:
    bool known_ = false;
    std::uint64_t hash_ = 0, stamp_ = 0;
    long unmarked_ = 0;
};

}  // namespace Engine
