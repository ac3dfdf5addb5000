#pragma once
// Opening a web address in the system browser, behind a seam: the SDL backend installs the
// native opener, tests install a recorder; with none installed the address is only logged.
#include <functional>
#include <string>

namespace engine {

/// Called on the game's thread, at once or a little later, when no program could show the page.
using PageNotShown = std::function<void()>;

void openURL(const std::string& url, PageNotShown notShown = {});

// An empty function returns to logging only.
void setOpenUrlHandler(std::function<void(const std::string& url, PageNotShown notShown)> handler);

}  // namespace engine
