/*
 * Passes web addresses to one replaceable handler, or logs them when none is installed.
 */
#include "engine/platform/Platform.h"

#include "engine/core/Log.h"

namespace engine {

namespace {

// Being local to the function, the handler is constructed on first use, whatever the order of
// static initialisation.
std::function<void(const std::string&, PageNotShown)>& urlHandler() {
    static std::function<void(const std::string&, PageNotShown)> handler;
    return handler;
}

}  // namespace

void openURL(const std::string& url, PageNotShown notShown) {
    if (urlHandler()) {
        urlHandler()(url, std::move(notShown));
        return;
    }
    log("openURL: %s", url.c_str());
}

void setOpenUrlHandler(std::function<void(const std::string& url, PageNotShown notShown)> handler) {
    urlHandler() = std::move(handler);
}

}  // namespace engine
