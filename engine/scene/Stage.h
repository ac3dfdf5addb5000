#pragma once
// What every node works with while it lives, whoever drives the frames: the action runner its
// actions go to, the scheduler its ticks go to, the touch dispatcher layers register with, and the
// window size layers and scenes take. The director steps them each frame.

#include "engine/core/Geometry.h"

namespace engine {

class ActionRunner;
class Scheduler;
class TouchDispatcher;

namespace stage {

/// Where nodes' actions run.
[[nodiscard]] ActionRunner* actions();
/// Where nodes' per-frame ticks and interval selectors run.
[[nodiscard]] Scheduler* scheduler();
/// Where layers and menus register for touches and keys.
[[nodiscard]] TouchDispatcher* touches();

/// The logical window size (default 720 x 1280).
[[nodiscard]] Size windowSize();
/// Sets the logical window size; sizes that are not positive are ignored.
void setWindowSize(Size size);

}  // namespace stage
}  // namespace engine
