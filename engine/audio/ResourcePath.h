#pragma once
#include <string>

namespace engine {

// A sound name resolved in the packaged resources; "" when there is no such file.
std::string resolveResourcePath(const std::string& file);

}  // namespace engine
