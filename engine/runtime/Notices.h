#pragma once
// Named notices posted by hosts and heard by whoever listens for them: a notice carries only its
// name. Listeners are kept by owner, so an owner that goes away stops listening in one call.

#include <functional>
#include <string>

namespace engine {
namespace notices {

/// Calls every listener of `name`, in the order they started listening.
void post(const std::string& name);
/// `owner` hears `name` from now on; `heard` runs on each post.
void listen(const std::string& name, const void* owner, std::function<void()> heard);
/// `owner` hears nothing any more.
void stopListening(const void* owner);
/// Number of listeners of `name`.
[[nodiscard]] size_t listenerCount(const std::string& name);

}  // namespace notices
}  // namespace engine
