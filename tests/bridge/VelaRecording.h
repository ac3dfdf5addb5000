// Recording stand-in for the services bridge: every Vela* call is kept with its arguments as text.
#pragma once

#include <string>
#include <vector>

namespace vela_recording {

/// One bridge call: the function name and each argument written as text ("(null)" for a null text).
struct Call {
    std::string name;
    std::vector<std::string> args;
    bool operator==(const Call& o) const { return name == o.name && args == o.args; }
};

/// Every call since the last clear, in call order.
const std::vector<Call>& calls();
/// Forgets the recorded calls.
void clear();
/// The recorded calls of one function, in order.
std::vector<Call> callsOf(const std::string& name);
/// How many times one function was called.
size_t count(const std::string& name);
/// Human-readable list of every call, for failure messages.
std::string dump();

}  // namespace vela_recording
