/*
 * Keeps one flat list of listeners in starting order, which post filters by name and stopListening
 * by owner.
 */
#include "engine/runtime/Notices.h"

#include <algorithm>
#include <vector>

#include "engine/runtime/Director.h"

namespace engine {
namespace notices {

namespace {

struct Listener {
    std::string name;
    // Only compared, never followed, so it serves purely as an identity.
    const void* owner;
    std::function<void()> heard;
};

std::vector<Listener>& listeners() {
    static std::vector<Listener> all;
    // The hook is added once, on first use of the list; the director keeps its steps, so the list
    // is emptied at each teardown.
    static const bool hooked = [] {
        Director::addTeardownStep([] { all.clear(); });  // listeners go with the scenes
        return true;
    }();
    (void)hooked;
    return all;
}

}  // namespace

void post(const std::string& name) {
    // A copy: a listener may start or stop listening while it is called.
    const std::vector<Listener> now = listeners();
    for (const Listener& l : now) {
        if (l.name == name) l.heard();
    }
}

// Nothing is merged: listening twice to one name means two calls per post.
void listen(const std::string& name, const void* owner, std::function<void()> heard) {
    listeners().push_back(Listener{name, owner, std::move(heard)});
}

void stopListening(const void* owner) {
    std::vector<Listener>& all = listeners();
    all.erase(std::remove_if(all.begin(), all.end(), [owner](const Listener& l) { return l.owner == owner; }),
              all.end());
}

size_t listenerCount(const std::string& name) {
    const std::vector<Listener>& all = listeners();
    return size_t(std::count_if(all.begin(), all.end(), [&name](const Listener& l) { return l.name == name; }));
}

}  // namespace notices
}  // namespace engine
