#pragma once
// Opening a web address in the system browser, behind a seam: the SDL backend installs the
// native opener, tests install a recorder; with none installed the address is only logged.
#include <functional>
#include <string>

namespace engine {

void openURL(const std::string& url);

// An empty function returns to logging only.
void setOpenUrlHandler(std::function<void(const std::string& url)> handler);

}  // namespace engine
