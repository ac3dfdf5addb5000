#pragma once
// Debug log and the native message box, both behind seams tests can replace.

#include <functional>
#include <string>

namespace engine {

/// printf-style; writes one line to stderr (or to the installed sink).
void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

/// Replaces where log lines go (tests capture them); an empty function restores stderr.
void setLogSink(std::function<void(const std::string& line)> sink);

/// Shows the installed message box (the SDL backend installs the native one); without one it
/// only logs "title: text".
void messageBox(const char* text, const char* title);

/// Installs the message box (native backend, tests record calls); an empty function logs only.
void setMessageBoxHandler(std::function<void(const std::string& text, const std::string& title)> handler);

}  // namespace engine
