/*
 * Hands each address to the one installed handler, or logs it while the handler is empty.
 */
#include "engine/platform/Platform.h"

#include "engine/core/Log.h"

namespace engine {

namespace {

std::function<void(const std::string&)>& urlHandler() {
    // Built on first use, so installing a handler does not depend on initialisation order between
    // source files.
    static std::function<void(const std::string&)> handler;
    return handler;
}

}  // namespace

void openURL(const std::string& url) {
    if (urlHandler()) {
        urlHandler()(url);
        return;
    }
    log("openURL: %s", url.c_str());
}

void setOpenUrlHandler(std::function<void(const std::string& url)> handler) { urlHandler() = std::move(handler); }

}  // namespace engine
