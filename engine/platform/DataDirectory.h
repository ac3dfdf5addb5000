#pragma once
#include <string>

namespace engine {
namespace platform {

// The user's per-application data directory (SDL's pref path for org "RadishIsles",
// app "radish-isles"), ending without a separator; "" when the platform cannot give one.
std::string defaultDataDirectory();

}  // namespace platform
}  // namespace engine
