/*
 * Formats each log line and passes it to the installed sink or else to stderr; message boxes go to
 * their handler or else to the log.
 */
#include "engine/core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace engine {

namespace {

std::function<void(const std::string&)>& logSink() {
    // Built on first use, so logging from another file's static initialiser finds it ready.
    static std::function<void(const std::string&)> sink;
    return sink;
}

std::function<void(const std::string&, const std::string&)>& boxHandler() {
    static std::function<void(const std::string&, const std::string&)> handler;
    return handler;
}

std::string formatLine(const char* fmt, va_list args) {
    // The measuring pass uses up its argument list, so it runs on a copy and leaves args for the
    // real write.
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    // Empty output and format errors both give an empty string; log() still emits that as an empty
    // line.
    if (n <= 0) return {};
    std::vector<char> buf(static_cast<size_t>(n) + 1);
    std::vsnprintf(buf.data(), buf.size(), fmt, args);
    return std::string(buf.data(), static_cast<size_t>(n));
}

}  // namespace

void log(const char* fmt, ...) {
    if (!fmt) return;
    va_list args;
    va_start(args, fmt);
    const std::string line = formatLine(fmt, args);
    va_end(args);
    if (logSink()) {
        logSink()(line);
        return;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
}

void setLogSink(std::function<void(const std::string& line)> sink) { logSink() = std::move(sink); }

void messageBox(const char* text, const char* title) {
    const std::string t = text ? text : "";
    const std::string ti = title ? title : "";
    if (boxHandler()) {
        boxHandler()(t, ti);
        return;
    }
    // The text is passed as an argument, so a percent sign in it is printed literally.
    log("%s: %s", ti.c_str(), t.c_str());
}

void setMessageBoxHandler(std::function<void(const std::string& text, const std::string& title)> handler) {
    boxHandler() = std::move(handler);
}

}  // namespace engine
