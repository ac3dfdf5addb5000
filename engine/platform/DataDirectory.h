#pragma once
// Where the player's record is kept by default. The backend installs the provider at start-up
// (SDL's pref path on the desktop).
#include <functional>
#include <string>

namespace engine {
namespace platform {

/// Installs the provider of the per-user data directory; an empty function removes it.
void setDataDirectoryProvider(std::function<std::string()> provider);

/// The user's per-application data directory, ending without a separator; "" when no provider is
/// installed or the platform cannot give one.
std::string defaultDataDirectory();

}  // namespace platform
}  // namespace engine
