/*
 * Compares each picture's hash and change stamp with those of the picture before; the first one,
 * or the first after Forget(), only sets the reference.
 */
#include "engine/render/redraw_check.h"

#include "engine/core/draw_changes.h"
#include "engine/core/log.h"

namespace Engine {

bool RedrawCheck::Check(std::uint64_t hash) {
    const std::uint64_t stamp = DrawChanges::Stamp();
    // Worked out before the fields below take the new picture's values.
    const bool unmarked = known_ && stamp == stamp_ && hash != hash_;
    known_ = true;
    hash_ = hash;
    stamp_ = stamp;
    if (unmarked) ReportUnmarked();
    return unmarked;
}

void RedrawCheck::ReportUnmarked() {
    if (++unmarked_ == 1)
        Log::Error(
            "The picture changed without a change mark: a setter of a drawn value does not call "
            "DrawChanges::Mark");
}

}  // namespace Engine
