#include "engine/scene/Stage.h"

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/ActionRunner.h"
#include "engine/scene/Scheduler.h"

namespace engine {
namespace stage {
namespace {

constexpr Size kDefaultWindowSize{720.0f, 1280.0f};

struct Parts {
    ActionRunner actions;
    Scheduler scheduler;
    TouchDispatcher touches;
    Size windowSize = kDefaultWindowSize;
};

Parts& parts() {
    // Never destroyed: a node released while the program exits still unregisters here.
    static Parts* p = new Parts();
    return *p;
}

}  // namespace

ActionRunner* actions() { return &parts().actions; }
Scheduler* scheduler() { return &parts().scheduler; }
TouchDispatcher* touches() { return &parts().touches; }

Size windowSize() { return parts().windowSize; }

void setWindowSize(Size size) {
    if (size.width > 0.0f && size.height > 0.0f) parts().windowSize = size;
}

}  // namespace stage
}  // namespace engine
